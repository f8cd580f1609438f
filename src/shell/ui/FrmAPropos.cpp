/*
 * Builds a fixed-size box where a name scrolls across a band, above the executable's date and a
 * row of buttons. The constructor lays everything out in twips, calls Charger, then starts the
 * timer, whose ticks move the label through AvancerNom. The button, the cross picture and the
 * skin's close all lead to FermerAPropos, which stops the timer before closing. Administrator
 * access is asked for in a separate dialog taken from the registry.
 */
#include "FrmAPropos.h"

#include "FrmMotDePasse.h"
#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/Regional.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/ui/RegistreFenetres.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QTimer>

namespace programme_ui {

namespace {

constexpr int Largeur = 6660;
constexpr int Hauteur = 3120;
constexpr int TopBoutons = 2460;
// The name restarts from the left once past the band's right part.
constexpr int LeftMaxNom = 6000;
// Negative, so the name starts partly hidden behind the band's left edge and slides into view.
constexpr int LeftDepartNom = -1600;
// At 96 dpi a pixel is 15 twips, so a step is a pixel and a third. That fraction would be lost if
// the position were read back from the label.
constexpr int PasNom = 20;
// A timer of 1 ms ticks at the system's timer resolution, about 16 ms.
constexpr int IntervalleNom = 16;

// One row per button. The member pointer lets the constructor's loop store each button in its own
// field.
struct BoutonAPropos {
    habillage_ui::comSkin* FrmAPropos::*membre;
    const char16_t* texte;
    int left;
    void (FrmAPropos::*action)();
};

} // namespace

QString TexteVersion(const QString& chemin) {
    const QFileInfo executable(chemin);
    // A missing path and a directory both fail isFile(), and give the "inconnue" text instead of a
    // date.
    if (!executable.isFile()) return QStringLiteral("Version du : inconnue");
    // French whatever the system's locale, as every date the program shows.
    const QDateTime moment = executable.lastModified();
    return QStringLiteral("Version du : ") + fondation::FormaterDate(moment.date()) + u' ' +
           moment.time().toString(QStringLiteral("HH:mm:ss"));
}

FrmAPropos::FrmAPropos(fondation::Messages& messages, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent) {
    static constexpr BoutonAPropos Boutons[] = {
        {&FrmAPropos::comCancelPropos, u"Fermer", 720, &FrmAPropos::FermerAPropos},
        {&FrmAPropos::comSysInfo, u"Infos système...", 2640, &FrmAPropos::StartSysInfo},
        {&FrmAPropos::comAccesTotal, u"Accès admin.", 4560, &FrmAPropos::AccesAdmin},
    };

    setWindowTitle(QStringLiteral(" A propos de Quiltar"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));

    BandeKalvo = new QFrame(this);
    BandeKalvo->setFrameShape(QFrame::Panel);
    BandeKalvo->setFrameShadow(QFrame::Sunken);
    // A plain child widget does not paint its palette's Window colour unless this is set.
    BandeKalvo->setAutoFillBackground(true);
    QPalette bande = BandeKalvo->palette();
    bande.setColor(QPalette::Window, QColor(0x1F, 0x3A, 0x6E));
    bande.setColor(QPalette::WindowText, Qt::white);
    BandeKalvo->setPalette(bande);
    fondation_ui::PlacerControle(BandeKalvo, 300, 480, Largeur - 600, 780);
    LabelKalvo = new QLabel(QStringLiteral("  Quiltar 2008"), BandeKalvo);
    QFont nom = LabelKalvo->font();
    nom.setPointSize(20);
    nom.setBold(true);
    LabelKalvo->setFont(nom);
    LabelKalvo->setAccessibleName(QStringLiteral("Quiltar 2008"));
    // Sized after the font is set and before the move below, which needs the final height to
    // centre the label in the band.
    LabelKalvo->adjustSize();
    LeftKalvo = LeftDepartNom;
    LabelKalvo->move(fondation::TwipsVersPixels(LeftKalvo),
                     (BandeKalvo->height() - LabelKalvo->height()) / 2);

    Labelversion = new QLabel(TexteVersion(QCoreApplication::applicationFilePath()), this);
    Labelversion->setAlignment(Qt::AlignCenter);
    fondation_ui::PlacerControle(Labelversion, 300, 1500, Largeur - 600, 300);
    auto* outil = new QLabel(QStringLiteral("Création de documents à partir des dossiers Kalvo"), this);
    outil->setAlignment(Qt::AlignCenter);
    fondation_ui::PlacerControle(outil, 300, 1860, Largeur - 600, 300);

    for (const BoutonAPropos& b : Boutons) {
        auto* bouton = new habillage_ui::comSkin(this);
        bouton->setText(QString::fromUtf16(b.texte));
        fondation_ui::PlacerControle(bouton, b.left, TopBoutons, 1800, 360);
        connect(bouton, &habillage_ui::comSkin::Click, this, b.action);
        // These fields have no initial value and hold a button only once this loop has run.
        this->*b.membre = bouton;
    }
    PictureCroix = fondation_ui::ImageDuProgramme(this, QStringLiteral("Fermer.png"), 300, TopBoutons + 60);
    RendreCliquable(PictureCroix, QStringLiteral("Fermer"), [this] { FermerAPropos(); });

    TimerKalvo = new QTimer(this);
    TimerKalvo->setObjectName(QStringLiteral("TimerKalvo"));
    connect(TimerKalvo, &QTimer::timeout, this, &FrmAPropos::AvancerNom);
    Charger();
    TimerKalvo->start(IntervalleNom);
}

int LeftNomSuivant(int left) {
    // The test comes before the step: 5980 gives 6000, 6000 gives 6020, and 6020 restarts at -1600
    // + 20 = -1580. A full crossing takes 381 ticks, about six seconds at 16 ms.
    return (left > LeftMaxNom ? LeftDepartNom : left) + PasNom;
}

void FrmAPropos::AvancerNom() {
    LeftKalvo = LeftNomSuivant(LeftKalvo);
    LabelKalvo->move(fondation::TwipsVersPixels(LeftKalvo), LabelKalvo->y());
}

void FrmAPropos::StartSysInfo() {
    // No system-information tool here.
    messages_.BoiteMessage(QStringLiteral("Les informations système ne sont pas disponibles actuellement"),
                           QString(), fondation::Messages::Icone::Aucune);
}

void FrmAPropos::AccesAdmin() {
    if (fondation::Fondation().AccesTotal) {
        messages_.BoiteMessage(QStringLiteral("Vous avez déjà l'accès total !"),
                               QStringLiteral("Saisie du mot de passe inutile"),
                               fondation::Messages::Icone::Exclamation);
        return;
    }
    // The dialog is unloaded by type once exec() returns, so the next request loads it again. When
    // the registry gives none, the click does nothing.
    if (FrmMotDePasse* motDePasse = habillage_ui::RegistreFenetres::Charger<FrmMotDePasse>()) {
        fondation_ui::PremierPlan(motDePasse);
        motDePasse->exec();
        habillage_ui::RegistreFenetres::Decharger<FrmMotDePasse>();
    }
}

void FrmAPropos::FermerAPropos() {
    TimerKalvo->stop();
    Fermer();
}

} // namespace programme_ui
