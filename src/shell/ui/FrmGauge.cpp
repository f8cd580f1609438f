#include "FrmGauge.h"

#include "Frmoptions.h"
#include "foundation/FinSurSignal.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/OutilsFenetres.h"
#include "frmBarre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace programme_ui {

namespace {

// Twips; the skin's title band takes the top 300.
constexpr int Largeur = 5400;
constexpr int Hauteur = 1860;
constexpr int TopBouton = 1350;

} // namespace

FrmGauge::FrmGauge(fondation::Messages& messages, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent) {
    setObjectName(QStringLiteral("FrmGauge"));
    setWindowTitle(QStringLiteral("Recherche en cours"));
    // Above the others, and the one window the user acts in while the search runs: it takes the
    // keyboard, so that Escape and its "Annuler" stop the search rather than close the window behind
    // it, and it is usable whoever opened it, a modal dialog included.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));

    QLabel* aide = fondation_ui::ImageDuProgramme(this, QStringLiteral("Aide.png"), Largeur - 720, 330);
    DefinirImageAide(aide);
    RendreCliquable(aide, QStringLiteral("Aide"), [this] { AfficherAide(); });
    LabelGauge = new QLabel(this);
    LabelGauge->setObjectName(QStringLiteral("LabelGauge"));
    fondation_ui::PlacerControle(LabelGauge, 240, 450, Largeur - 1200, 300);
    Gauge = new QProgressBar(this);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setAccessibleName(QStringLiteral("Avancement de la recherche"));
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    fondation_ui::PlacerControle(Gauge, 240, 900, Largeur - 480, 300);

    comStopSearch = new habillage_ui::comSkin(this);
    comStopSearch->setObjectName(QStringLiteral("comStopSearch"));
    comStopSearch->setText(QStringLiteral("Annuler"));
    fondation_ui::PlacerControle(comStopSearch, Largeur - 2160, TopBouton, 1800, 360);
    connect(comStopSearch, &habillage_ui::comSkin::Click, this, &FrmGauge::Arreter);
    PictureCroix =
        fondation_ui::ImageDuProgramme(this, QStringLiteral("Fermer.png"), Largeur - 2580, TopBouton);
    RendreCliquable(PictureCroix, QStringLiteral("Fermer"), [this] { Arreter(); });

    Charger();
}

void FrmGauge::DefinirLegende(const QString& legende) {
    LabelGauge->setText(legende);
    // What is looked for, read with the bar's value.
    Gauge->setAccessibleDescription(legende);
}

void FrmGauge::Avancer(int pourcentage) {
    Gauge->setValue(fondation::ValeurJauge(pourcentage));
    Gauge->repaint();
}

void FrmGauge::Arreter() {
    hide();
}

void FrmGauge::AfficherAide() {
    messages_.AfficherBulle(
        QStringLiteral("Aide pour la barre de progression."),
        QStringLiteral("Veuillez patientez pendant le chargement. Merci."),
        QStringLiteral("Le bouton \"Annuler\" n'est à utiliser qu'en cas d'anomalie tel un chargement "
                       "interminable ou lorsque le chargement n'est pas utile (par exemple pour annuler la "
                       "recherche de Lotus Word Pro lorsque l'on souhaite utiliser OpenOffice !)."),
        fondation::Messages::Style::Erreur);
}

JaugeRecherche::JaugeRecherche(fondation::Messages& messages, QWidget* parent)
    : messages_(messages), parent_(parent) {}

JaugeRecherche::~JaugeRecherche() {
    if (curseurAttente_) QApplication::restoreOverrideCursor();
}

void JaugeRecherche::AfficherJauge(int afficher, const QString& legende) {
    if (afficher != 1) {
        fenetre_.reset();
        return;
    }
    fenetre_ = std::make_unique<FrmGauge>(messages_, parent_);
    fenetre_->DefinirLegende(legende);
    fenetre_->show();
    // With the tool bar on screen, the options menu stays in front, under the gauge. Only while the
    // bar shows it: one the bar hid for another tab's menu, or rolled up and unloaded, stays so, as
    // shown again here it would stand beside that menu, or unrolled, and its tab, seeing it shown,
    // would not roll it down.
    if (const auto* barre = habillage_ui::RegistreFenetres::Trouver<frmBarre>(); barre && barre->isVisible())
        if (auto* options = habillage_ui::RegistreFenetres::Trouver<Frmoptions>();
            options && options->isVisible())
            options->raise();
    fenetre_->raise();
    fenetre_->activateWindow();
    fenetre_->repaint();
}

void JaugeRecherche::AvancerJauge(int pourcentage) {
    if (!fenetre_) return;
    fenetre_->Avancer(pourcentage);
}

void JaugeRecherche::Demarrer(const QString& titre, int) {
    // The run ends on a signal: the searches still to come are not shown, and stop at once.
    if (fondation::FinSurSignalDemandee()) return;
    if (!curseurAttente_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        curseurAttente_ = true;
    }
    AfficherJauge(1, titre);
}

void JaugeRecherche::Avancer(int valeur) {
    AvancerJauge(valeur);
    // The stop button's click is taken here.
    QApplication::processEvents();
}

bool JaugeRecherche::Annulee() const {
    return fondation::FinSurSignalDemandee() || !fenetre_ || !fenetre_->isVisible();
}

void JaugeRecherche::Terminer() {
    AfficherJauge(0, QString());
    if (curseurAttente_) {
        QApplication::restoreOverrideCursor();
        curseurAttente_ = false;
    }
}

} // namespace programme_ui
