#include "FrmLogo.h"

#include "foundation/OutilsAffichage.h"
#include "foundation/ui/OutilsFenetres.h"

#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace fondation_ui {

namespace {

constexpr int LargeurLogo = 6000;
constexpr int HauteurLogo = 3600;

QPointer<FrmLogo>& Instance() {
    static QPointer<FrmLogo> logo;
    return logo;
}

// Ends `boucle` once `fenetre` is exposed.
class AttenteExposition : public QObject {
public:
    AttenteExposition(QWindow& fenetre, QEventLoop& boucle) : fenetre_(fenetre), boucle_(boucle) {
        fenetre_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        // The loop ends once the event is handled: the window has painted meanwhile.
        if (evenement->type() == QEvent::Expose && fenetre_.isExposed()) boucle_.quit();
        return QObject::eventFilter(objet, evenement);
    }

private:
    QWindow& fenetre_;
    QEventLoop& boucle_;
};

// A shown window is exposed once the window system says so (a window manager maps it first),
// which only the event loop hears; the start-up's long work runs before that loop, and its
// repaints would draw nothing. Waits for it, a quarter of a second at most, user input aside.
void AttendreExposition(QWidget& fenetre) {
    QWindow* systeme = fenetre.windowHandle();
    if (!systeme || systeme->isExposed()) return;
    QEventLoop boucle;
    const AttenteExposition attente(*systeme, boucle);
    QTimer::singleShot(250, &boucle, &QEventLoop::quit);
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
}

// Stored as the splash shows it, so that reading it decodes nothing (`LireBmp32`).
QString FichierFond() {
    return QStringLiteral("FondLogo.bmp");
}

QLabel* Etiquette(QWidget* parent, const char* nom, const QString& texte) {
    auto* etiquette = new QLabel(texte, parent);
    etiquette->setObjectName(QString::fromLatin1(nom));
    return etiquette;
}

int Px(int twips) {
    return fondation::TwipsVersPixels(twips);
}

} // namespace

FrmLogo::FrmLogo(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FrmLogo"));
    setFixedSize(Px(LargeurLogo), Px(HauteurLogo));

    PictureFond = Etiquette(this, "PictureFond", QString());
    PictureFond->setGeometry(rect());
    PictureFond->setScaledContents(true);

    Image1 = Etiquette(this, "Image1", QString());
    Image1->setGeometry(Px(240), Px(240), Px(LargeurLogo - 480), Px(1800));
    lblSousLogo = Etiquette(this, "lblSousLogo", QStringLiteral("Editeur de documents RTF pour Kalvo"));
    lblSousLogo->setAlignment(Qt::AlignCenter);
    lblSousLogo->setGeometry(Px(240), Px(2160), Px(LargeurLogo - 480), Px(360));
    lblMillesime = Etiquette(this, "lblMillesime", QString());
    lblMillesime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblMillesime->setGeometry(Px(240), Px(2520), Px(LargeurLogo - 480), Px(300));
    Gauge = new QProgressBar(this);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    Gauge->setTextVisible(false);
    Gauge->setGeometry(Px(240), Px(HauteurLogo - 540), Px(LargeurLogo - 480), Px(240));

    if (const QScreen* ecran = screen()) move(ecran->availableGeometry().center() - rect().center());
}

void AfficherLogo(int afficher) {
    QPointer<FrmLogo>& logo = Instance();
    if (afficher != 1) {
        if (FrmLogo* f = logo.data()) {
            logo.clear();
            f->hide();
            f->deleteLater();
        }
        return;
    }
    if (!logo) logo = new FrmLogo;
    logo->show();
    // Read while the window system maps the window: the first paint comes after that anyway.
    logo->ChargerFond();
    AttendreExposition(*logo);
    logo->repaint();
}

void AvancerLogo(int pourcentage) {
    FrmLogo* logo = Instance().data();
    if (!logo) return;
    logo->Avancer(pourcentage);
}

void FrmLogo::ChargerFond() {
    if (fondCharge_) return;
    fondCharge_ = true;
    const QPixmap image = LireImageDuProgramme(FichierFond());
    if (!image.isNull()) {
        PictureFond->setPixmap(image);
        return;
    }
    // No picture: a plain background, so that the captions stay readable.
    PictureFond->setAutoFillBackground(true);
    QPalette palette = PictureFond->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    PictureFond->setPalette(palette);
}

void FrmLogo::Avancer(int pourcentage) {
    Gauge->setValue(fondation::ValeurJauge(pourcentage));
    repaint();
}

FrmLogo* Logo() {
    return Instance().data();
}

} // namespace fondation_ui
