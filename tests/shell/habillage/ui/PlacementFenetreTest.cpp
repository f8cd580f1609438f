#include "shell/habillage/ui/PlacementFenetre.h"

#include <QtTest>

class PlacementFenetreTest : public QObject {
    Q_OBJECT
private slots:
    void CadreEntierSurLEcran_data();
    void CadreEntierSurLEcran();
};

namespace {

const QRect Ecran800(0, 0, 800, 600);
const QRect Barre(0, 0, 800, 42);

} // namespace

// Where a window's frame stands whole on an 800x600 screen, whether the window manager has already
// taken the docked bar's strip off the free area or not: the same place either way.
void PlacementFenetreTest::CadreEntierSurLEcran_data() {
    QTest::addColumn<QRect>("libre");
    QTest::addColumn<QRect>("barre");
    QTest::addColumn<QRect>("cadre");
    QTest::addColumn<QPoint>("attendu");
    struct Cas {
        const char* nom;
        QRect libre;
        QRect barre;
        QRect cadre;
        QPoint attendu;
    };
    const Cas cas[] = {
        // The table editor, 793x577, frameless, then with a window manager's title bar of 20
        // pixels: taller than the room under the bar, as low as the screen lets it.
        {"éditeur de tableaux sous la barre", Ecran800, Barre, {3, 42, 793, 577}, {3, 23}},
        {"éditeur de tableaux, réserve connue", {0, 42, 800, 558}, Barre, {3, 42, 793, 577}, {3, 23}},
        {"éditeur de tableaux titré", {0, 42, 800, 558}, Barre, {3, 42, 793, 597}, {3, 3}},
        {"éditeur de tableaux au coin", Ecran800, Barre, {0, 0, 793, 577}, {0, 23}},
        // The graph editor is the screen's size: it covers it.
        {"éditeur de graphiques sous la barre", {0, 42, 800, 558}, Barre, {0, 42, 800, 600}, {0, 0}},
        {"éditeur de graphiques au-dessus", Ecran800, Barre, {0, -30, 800, 600}, {0, 0}},
        // A window that fits under the bar stays under it, moved no more than it takes.
        {"petite fenêtre sur la barre", Ecran800, Barre, {200, 10, 400, 300}, {200, 42}},
        {"petite fenêtre, réserve connue", {0, 42, 800, 558}, Barre, {200, 10, 400, 300}, {200, 42}},
        {"petite fenêtre au bord", Ecran800, Barre, {500, 400, 400, 300}, {400, 300}},
        {"petite fenêtre en place", Ecran800, Barre, {100, 100, 400, 300}, {100, 100}},
        {"fenêtre de la hauteur libre", Ecran800, Barre, {0, 0, 600, 558}, {0, 42}},
        // An auto-hidden bar keeps 2 pixels on the screen.
        {"barre masquée", Ecran800, {0, 0, 800, 2}, {200, 0, 400, 300}, {200, 2}},
        // A panel at the bottom: a tall window stays above it while it can.
        {"panneau en bas", {0, 42, 800, 528}, Barre, {0, 42, 500, 540}, {0, 30}},
        {"panneau en bas, fenêtre trop haute", {0, 42, 800, 528}, Barre, {3, 42, 793, 577}, {3, 23}},
        // Without a bar (the command line's windows), the whole screen.
        {"sans barre", Ecran800, {}, {0, 42, 800, 600}, {0, 0}},
        {"sans barre, petite fenêtre", Ecran800, {}, {200, 10, 400, 300}, {200, 10}},
        // Wider or taller than the screen: its top left corner shows.
        {"plus large que l'écran", Ecran800, Barre, {-50, 100, 900, 300}, {0, 100}},
        {"plus haute que l'écran", Ecran800, Barre, {0, 42, 800, 700}, {0, 0}},
    };
    for (const Cas& c : cas)
        QTest::newRow(c.nom) << c.libre << c.barre << c.cadre << c.attendu;
}

void PlacementFenetreTest::CadreEntierSurLEcran() {
    QFETCH(QRect, libre);
    QFETCH(QRect, barre);
    QFETCH(QRect, cadre);
    QFETCH(QPoint, attendu);
    const QRect place = habillage_ui::CadreEntier(cadre, {Ecran800, libre, barre});
    QCOMPARE(place.topLeft(), attendu);
    QCOMPARE(place.size(), cadre.size());
    // The same on a second screen to the right of a first one.
    const QPoint decalage(1280, 0);
    const QRect ailleurs = habillage_ui::CadreEntier(
        cadre.translated(decalage),
        {Ecran800.translated(decalage), libre.translated(decalage), barre.translated(decalage)});
    QCOMPARE(ailleurs.topLeft(), attendu + decalage);
}

QTEST_MAIN(PlacementFenetreTest)
#include "PlacementFenetreTest.moc"
