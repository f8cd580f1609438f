/*
 * Shows the progress of a long search in a small frameless window and lets the user stop it.
 * `JaugeRecherche` drives the search side: `Demarrer` opens the window and sets the wait cursor,
 * `Avancer` moves the bar and lets pending clicks run, `Annulee` is asked between steps, and
 * `Terminer` undoes both. The two sides share no cancel flag: the window's visibility is the
 * signal.
 */
#include "FrmGauge.h"

#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The title zone, by which the window is dragged.
constexpr int HauteurZoneTitre = 300 / TwipsParPixel;

} // namespace

// The window floats above the others and refuses focus, so the keyboard stays where the user was
// working.
FrmGauge::FrmGauge(Messages& messages, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      messages_(messages) {
    setObjectName(QStringLiteral("FrmGauge"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Without tracking, move events would come only while a button is held, and the cursor could
    // not change on a plain hover.
    setMouseTracking(true);

    Gauge = new QProgressBar(this);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    LabelGauge = new QLabel(this);
    LabelGauge->setObjectName(QStringLiteral("LabelGauge"));
    comStopSearch = new QPushButton(QStringLiteral("Annuler"), this);
    comStopSearch->setObjectName(QStringLiteral("comStopSearch"));
    comStopSearch->setAccessibleName(comStopSearch->text());
    PictureCroix = new QToolButton(this);
    PictureCroix->setObjectName(QStringLiteral("PictureCroix"));
    PictureCroix->setText(QStringLiteral("×"));
    PictureCroix->setAutoRaise(true);
    // The buttons show a sign; assistive tools read what they do.
    PictureCroix->setAccessibleName(QStringLiteral("Fermer"));
    ImageAide = new QToolButton(this);
    ImageAide->setObjectName(QStringLiteral("ImageAide"));
    ImageAide->setText(QStringLiteral("?"));
    ImageAide->setAutoRaise(true);
    ImageAide->setAccessibleName(QStringLiteral("Aide"));

    auto* titre = new QHBoxLayout;
    titre->addWidget(ImageAide);
    titre->addStretch();
    titre->addWidget(PictureCroix);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(comStopSearch);
    auto* mise = new QVBoxLayout(this);
    mise->addLayout(titre);
    mise->addWidget(LabelGauge);
    mise->addWidget(Gauge);
    mise->addLayout(bas);
    setMinimumWidth(5400 / TwipsParPixel);

    // Stopping hides the window and keeps it loaded: the search reads its visibility.
    connect(comStopSearch, &QPushButton::clicked, this, &QWidget::hide);
    connect(PictureCroix, &QToolButton::clicked, this, &QWidget::hide);
    connect(ImageAide, &QToolButton::clicked, this, [this] {
        messages_.AfficherBulle(
            QStringLiteral("Aide pour la barre de progression."),
            QStringLiteral("Veuillez patientez pendant le chargement. Merci."),
            QStringLiteral(
                "Le bouton \"Annuler\" n'est à utiliser qu'en cas d'anomalie tel un chargement "
                "interminable ou lorsque le chargement n'est pas utile (par exemple pour annuler la "
                "recherche de Lotus Word Pro lorsque l'on souhaite utiliser OpenOffice !)."),
            QString());
    });
}

void FrmGauge::mousePressEvent(QMouseEvent* evenement) {
    // The native window exists only once the widget has been created on screen, hence the null
    // test; the move itself is left to the window system.
    if (evenement->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
    QWidget::mousePressEvent(evenement);
}

void FrmGauge::mouseMoveEvent(QMouseEvent* evenement) {
    const QString image = Fondation().Dossiers.RepImages + QStringLiteral("deplace.ico");
    if (evenement->position().y() <= HauteurZoneTitre && QFileInfo::exists(image))
        setCursor(QCursor(QPixmap(image)));
    else
        unsetCursor();
    QWidget::mouseMoveEvent(evenement);
}

// Keeps the value within the bar's 0 to 100 range, since `QProgressBar` ignores a value outside
// it. 100 stays 100, 130 gives 97 and -5 gives 0.
int ValeurJauge(int pourcentage) {
    if (pourcentage > 100) return 97;
    return std::max(pourcentage, 0);
}

JaugeRecherche::JaugeRecherche(Messages& messages, QWidget* parent) : messages_(messages), parent_(parent) {}

JaugeRecherche::~JaugeRecherche() {
    // Override cursors form a stack in Qt, so a search dropped without `Terminer` must still take
    // its own off.
    if (curseurAttente_) QApplication::restoreOverrideCursor();
}

void JaugeRecherche::AfficherJauge(int afficher, const QString& legende) {
    // Any value but 1 destroys the window, after which `Annulee` answers true.
    if (afficher != 1) {
        fenetre_.reset();
        return;
    }
    fenetre_ = std::make_unique<FrmGauge>(messages_, parent_);
    fenetre_->LabelGauge->setText(legende);
    fenetre_->show();
    fenetre_->raise();
    // Painted at once, because the caller goes on working without returning to the event loop.
    fenetre_->repaint();
}

void JaugeRecherche::AvancerJauge(int pourcentage) {
    if (!fenetre_) return;
    fenetre_->Gauge->setValue(ValeurJauge(pourcentage));
    fenetre_->Gauge->repaint();
}

void JaugeRecherche::Demarrer(const QString& titre, int) {
    // The flag keeps a second `Demarrer` from pushing another cursor that the single restore in
    // `Terminer` would leave behind.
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
    // True also before `Demarrer` and after `Terminer`, when there is no window, so it means a
    // cancel only between the two.
    return !fenetre_ || !fenetre_->isVisible();
}

void JaugeRecherche::Terminer() {
    // Can be called twice: the window is already gone and the flag stops a second cursor restore.
    AfficherJauge(0, QString());
    if (curseurAttente_) {
        QApplication::restoreOverrideCursor();
        curseurAttente_ = false;
    }
}
