#include "FenetresEnregistrees.h"
#include "ProgrammeEssai.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/ui/FenetreMenu.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/ui/frmBarre.h"
#include "support/BarreEtMessages.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWindow>
#include <QtTest>
#include <memory>

// Every window kind on an 800x600 screen under the docked tool bar (QT_QPA_PLATFORM names that
// screen): menus aside, which roll down under their tab (BarreOutilsTest).
class PlacementFenetresTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ChaqueFenetreEntiereSurUnEcranDe800();

private:
    std::unique_ptr<ProgrammeEssai> programme;
    std::unique_ptr<programme_ui::frmBarre> barre;
};

namespace {

constexpr int HauteurBarre = 42;

// When the window manager gets to a window, if ever: it puts a dialog's frame under the docked
// bar, whether it fits there or not, before the program's first look at the window or after it;
// or again and again, after the user pressed a key.
enum class GestionnaireFenetres { Absent, AvantLeProgramme, ApresLeProgramme, ApresUneTouche };
constexpr int RetoursSousLaBarre = 5;

void MettreSousLaBarre(QWidget* fenetre) {
    fenetre->windowHandle()->setFramePosition(QPoint(fondation_ui::CadreFenetre(fenetre).x(), HauteurBarre));
}

// The window system's notices handed over until the window stands still.
void LaisserReposer(QWidget* fenetre) {
    QRect avant;
    for (int tour = 0; tour < 20; ++tour) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        const QRect cadre = fondation_ui::CadreFenetre(fenetre);
        if (tour > 1 && cadre == avant) return;
        avant = cadre;
    }
}

QString Decrire(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

void PlacementFenetresTest::init() {
    programme = std::make_unique<ProgrammeEssai>();
    PreparerInstallationFenetres(*programme);
    barre = std::make_unique<programme_ui::frmBarre>(programme->messages, programme->questions);
    programme_ui::frmBarre* b = barre.get();
    habillage_ui::RegistreFenetres::Declarer<programme_ui::frmBarre>([b] { return b; });
    habillage_ui::RegistreFenetres::Charger<programme_ui::frmBarre>();
    MinuterieBarre(barre.get())->stop();
    barre->setGeometry(0, 0, 800, HauteurBarre);
    barre->show();
    QVERIFY(QTest::qWaitForWindowExposed(barre.get()));
}

void PlacementFenetresTest::cleanup() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    habillage_ui::RegistreFenetres::Declarer<programme_ui::frmBarre>({});
    barre.reset();
    programme.reset();
}

// Each window opens whole on the screen, under the bar where it fits there, else over it; taller
// than the room under the bar, it stands at the same place at every opening, whenever and however
// often the window manager puts it under the bar.
void PlacementFenetresTest::ChaqueFenetreEntiereSurUnEcranDe800() {
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(ecran.size(), QSize(800, 600));
    QStringList fautes;
    int hautes = 0;
    for (const QString& nom : habillage_ui::RegistreFenetres::Noms()) {
        if (nom == QStringLiteral("frmBarre")) continue;
        std::optional<QRect> premiere;
        for (const GestionnaireFenetres gestionnaire :
             {GestionnaireFenetres::Absent, GestionnaireFenetres::AvantLeProgramme,
              GestionnaireFenetres::ApresLeProgramme, GestionnaireFenetres::ApresUneTouche}) {
            QWidget* fenetre = ChargerFenetrePreparee(nom, *programme);
            if (!fenetre || qobject_cast<habillage_ui::FenetreMenu*>(fenetre)) break;
            fenetre->show();
            if (gestionnaire == GestionnaireFenetres::AvantLeProgramme) MettreSousLaBarre(fenetre);
            LaisserReposer(fenetre);
            if (gestionnaire == GestionnaireFenetres::ApresLeProgramme) {
                MettreSousLaBarre(fenetre);
                LaisserReposer(fenetre);
            }
            if (gestionnaire == GestionnaireFenetres::ApresUneTouche) {
                QTest::keyClick(fenetre, Qt::Key_Shift);
                for (int fois = 0; fois < RetoursSousLaBarre; ++fois) {
                    MettreSousLaBarre(fenetre);
                    LaisserReposer(fenetre);
                }
            }
            const QRect cadre = fondation_ui::CadreFenetre(fenetre);
            const QString ouverture =
                nom + QStringLiteral(" (ouverture %1) en ").arg(static_cast<int>(gestionnaire)) +
                Decrire(cadre);
            const bool haute = cadre.height() > ecran.height() - HauteurBarre;
            if (!ecran.contains(cadre))
                fautes << ouverture + QStringLiteral(" : pas entière sur l'écran");
            else if (!haute && cadre.top() < HauteurBarre)
                fautes << ouverture + QStringLiteral(" : sur la barre");
            else if (haute && premiere && cadre != *premiere)
                fautes << ouverture + QStringLiteral(" : ailleurs qu'en ") + Decrire(*premiere);
            if (haute) {
                if (!premiere) ++hautes;
                premiere = cadre;
            }
            habillage_ui::RegistreFenetres::Decharger(nom);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The graph and table editors at least.
    QVERIFY(hautes >= 2);
    QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(u'\n')));
}

QTEST_MAIN(PlacementFenetresTest)
#include "PlacementFenetresTest.moc"
