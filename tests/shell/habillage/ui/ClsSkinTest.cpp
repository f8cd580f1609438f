/*
 * Dresses real dialogs with cls_Skin and checks what is drawn, the window's flags, mask and
 * opacity, and the answers to the mouse. Ecrire puts a skin file beside the image made by
 * EcrireImage, Open_Skin applies it to the dialog, and a test then grabs pixels or calls
 * FormMouseDown, FormMouseUp and FormMouseMove itself. Those positions and the file's sizes are in
 * twips, 15 to a pixel, while Qt's own sizes are in pixels. The folder and the list of boxes are
 * renewed before each test, so no test depends on another.
 */
#include "shell/habillage/ui/cls_Skin.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/Fixtures.h"

#include <QDialog>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

struct Boite {
    QString texte, titre;
};

class MessagesBoites : public fondation::Messages {
public:
    QList<Boite> boites;
    void AfficherBulle(const QString&, const QString&, const QString&, Style) override {}
    void BoiteMessage(const QString& texte, const QString& titre, Icone) override {
        boites.append({texte, titre});
    }
};

// Records what the window system would have been asked, and answers the window menu from a script.
class SkinObserve : public habillage_ui::cls_Skin {
public:
    using habillage_ui::cls_Skin::cls_Skin;
    int deplacements = 0;
    QList<Qt::Edges> redimensionnements;
    // Name of the menu item to answer with, such as "mMax"; empty means that the menu was
    // dismissed.
    QString choixMenu;
    int menusAffiches = 0;
    // The left button, as the window system knows it when the press is handled.
    bool tenu = true;

protected:
    // The tests call FormMouseDown with no real press behind it, so the state of the button has to
    // come from tenu.
    bool BoutonTenu() const override { return tenu; }
    // Neither this method nor the next calls the base class: the request is recorded and the
    // window stays where it is.
    void DemarrerDeplacement() override { ++deplacements; }
    void DemarrerRedimensionnement(Qt::Edges bords) override { redimensionnements << bords; }
    QString ChoisirDansMenuFenetre() override {
        ++menusAffiches;
        return choixMenu;
    }
};

// The skin image, 40 x 40 pixels: column 0 red, the rest blue.
void EcrireImage(const QString& chemin) {
    // BMP keeps each pixel exact, which lets the tests compare colours for equality.
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 40; ++y)
        image.setPixel(0, y, qRgb(255, 0, 0));
    image.save(chemin, "BMP");
}

// In a window of 4500 twips the zones run from 4200 to 4400 for close, 3800 to 4200 for minimise,
// 3400 to 3800 for maximise and 30 to 300 for the menu. Close reaches down to 400, past the title
// limit of 300, so a point can lie in that button and outside the title zone.
const QByteArray TitreEtBoutons = "heighttitre=300\n"
                                  "bend=me.width-300,me.width-100,30,400\n"
                                  "bmin=me.width-700,me.width-300,30,250\n"
                                  "bmax=me.width-1100,me.width-700,30,250\n"
                                  "bmenu=30,300,30,250\n";

} // namespace

// QtTest runs the private slots in the order declared, with init() before each of the others.
class ClsSkinTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void PieceEtireeSurLaLargeur();
    void FichierEtImageIntrouvables();
    void TransparenceEtCleDeCouleur();
    void BoutonsHabilles();
    void ZoneDeTitreEtBoutonsDeTitre();
    void MenuDeFenetre();
    void BordsEtTailleMinimale();
    void PressionDejaRelachee();

private:
    // Writes to the same path each time, so opening the skin again after another call reads the
    // new contents. Needs the folder made by init().
    QString Ecrire(const QByteArray& contenu) {
        const QString chemin = dossier_->path() + QStringLiteral("/SkinQuiltar.ini");
        EcrireFichierTest(chemin, contenu);
        return chemin;
    }
    // Held by pointer so that init() can put a new folder in place; the old one leaves the disk
    // with its object.
    std::unique_ptr<QTemporaryDir> dossier_;
    MessagesBoites messages_;
};

void ClsSkinTest::init() {
    dossier_ = std::make_unique<QTemporaryDir>();
    EcrireImage(dossier_->path() + QStringLiteral("/Skin.bmp"));
    messages_.boites.clear();
}

void ClsSkinTest::PieceEtireeSurLaLargeur() {
    QDialog fenetre;
    fenetre.resize(300, 200);
    habillage_ui::cls_Skin skin(messages_);
    // 65280 is pure green. The piece covers the whole width over 15 twips, one pixel, and is drawn
    // from the 10 by 15 twips at the image's corner, inside the red column.
    QVERIFY(skin.Open_Skin(&fenetre, Ecrire("fichier=skin.bmp\nbackcolor=65280\n"
                                            "pos=0,0,me.width,15,0,0,10,15\n")));
    QVERIFY(messages_.boites.isEmpty());
    QVERIFY(fenetre.windowFlags().testFlag(Qt::FramelessWindowHint));
    const QImage vue = fenetre.grab().toImage();
    // The red column is one pixel wide in the image, so red at both ends and in the middle proves
    // the stretching.
    for (const int x : {0, 150, 299})
        QCOMPARE(vue.pixel(x, 0), qRgb(255, 0, 0));
    // One row lower, past the piece, the background shows.
    QCOMPARE(vue.pixel(150, 1), qRgb(0, 255, 0));
    // The drawing stays after a repaint.
    fenetre.update();
    QCOMPARE(fenetre.grab().toImage().pixel(150, 0), qRgb(255, 0, 0));
}

void ClsSkinTest::FichierEtImageIntrouvables() {
    QDialog fenetre;
    habillage_ui::cls_Skin skin(messages_);
    QVERIFY(!skin.Open_Skin(&fenetre, dossier_->path() + QStringLiteral("/absent.ini")));
    QCOMPARE(messages_.boites.size(), 1);
    QCOMPARE(messages_.boites[0].texte, QStringLiteral("Fichier de configuration du skin introuvable !"));
    QCOMPARE(messages_.boites[0].titre, QStringLiteral("Erreur Skin.ini"));
    // Without its file the skin changes nothing and the window keeps its frame, unlike the missing
    // image below.
    QVERIFY(!fenetre.windowFlags().testFlag(Qt::FramelessWindowHint));

    messages_.boites.clear();
    // The dialog owns the button and deletes it.
    auto* bouton = new habillage_ui::comSkin(&fenetre);
    // The button lines follow the name of the image, where the reading stops, so they are not
    // taken into account; "backcolor" comes before it and is.
    QVERIFY(!skin.Open_Skin(&fenetre, Ecrire("backcolor=255\nfichier=perdu.bmp\nbutton.mup=0,0,10,10\n"
                                             "button.mdown=0,0,10,10\nbutton.max=100,375\n")));
    QCOMPARE(messages_.boites.size(), 1);
    QCOMPARE(messages_.boites[0].texte, QStringLiteral("Le Fichier Image du Skin est introuvable !"));
    QCOMPARE(messages_.boites[0].titre, QStringLiteral("Erreur perdu.bmp"));
    // The frame is gone and the colour read before stays; the buttons are not dressed.
    QVERIFY(fenetre.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(fenetre.palette().color(QPalette::Window), QColor(255, 0, 0));
    // Neither held to the file's height nor painted: pressed, it keeps its face.
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    bouton->resize(bouton->width(), 40);
    QCOMPARE(bouton->height(), 40);
    // Taken before the press, to be compared with the face while the button is held.
    const QImage relache = bouton->grab().toImage();
    QTest::mousePress(bouton, Qt::RightButton);
    QCOMPARE(bouton->grab().toImage(), relache);
    QTest::mouseRelease(bouton, Qt::RightButton);
}

void ClsSkinTest::TransparenceEtCleDeCouleur() {
    QDialog fenetre;
    fenetre.resize(100, 100);
    habillage_ui::cls_Skin skin(messages_);
    QVERIFY(skin.Open_Skin(&fenetre, Ecrire("fichier=skin.bmp\ntransparence=false;true,128\n")));
    // The margin is wider than a step of 1/255, as the opacity may be kept on 8 bits.
    QVERIFY(qAbs(fenetre.windowOpacity() - 128.0 / 255.0) < 0.01);
    QVERIFY(fenetre.mask().isEmpty());

    // A second reading removes the transparency, then applies the file's: blue (&HFF0000) keyed out.
    QVERIFY(skin.Open_Skin(&fenetre, Ecrire("fichier=skin.bmp\ntransparence=true,16711680;false\n"
                                            "pos=0,0,750,750,15,0,150,150\n")));
    QCOMPARE(fenetre.windowOpacity(), 1.0);
    // The piece covers 50 x 50 pixels and is drawn from column 1 on, where the image is all blue,
    // so (10, 10) is cut out of the mask. (75, 75) lies past the piece, shows the background and
    // stays.
    QVERIFY(!fenetre.mask().contains(QPoint(10, 10)));
    QVERIFY(fenetre.mask().contains(QPoint(75, 75)));

    // With both parts off, the mask of the reading before must be taken away, not just left as it
    // was.
    QVERIFY(skin.Open_Skin(&fenetre, Ecrire("fichier=skin.bmp\ntransparence=false;false\n")));
    QCOMPARE(fenetre.windowOpacity(), 1.0);
    QVERIFY(fenetre.mask().isEmpty());
}

void ClsSkinTest::BoutonsHabilles() {
    QDialog fenetre;
    // Created before Open_Skin, which is given only the dialog and dresses the button found in it.
    auto* bouton = new habillage_ui::comSkin(&fenetre);
    habillage_ui::cls_Skin skin(messages_);
    QVERIFY(skin.Open_Skin(&fenetre, Ecrire("fichier=skin.bmp\nbutton.mdown=0,330,1200,330\n"
                                            "button.mup=0,0,1200,330\nbutton.max=2000,375\n"
                                            "button.lblcolor=&hFF,16711680\nbutton.lblgras=true\n")));
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // Held to 375 twips (the width of "button.max" is kept but never read).
    QCOMPARE(bouton->height(), 25);
    // 375 / 15 = 25 pixels, which a request for 40 does not change.
    bouton->resize(bouton->width(), 40);
    QCOMPARE(bouton->height(), 25);
    // Painted from the skin image: its red column at the left end, blue beyond.
    QCOMPARE(bouton->grab().toImage().pixel(0, 5), qRgb(255, 0, 0));
    QCOMPARE(bouton->grab().toImage().pixel(50, 5), qRgb(0, 0, 255));
    // The caption red when released, blue when pressed, bold in both.
    const QLabel* legende = Controle<QLabel>(bouton, u"Texte"_s);
    // The first value of "button.lblcolor", &hFF, is red and serves at rest; the second, 16711680,
    // is blue and serves while the button is held.
    QCOMPARE(legende->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(bouton->FontBold());
    QTest::mousePress(bouton, Qt::LeftButton, {}, QPoint(90, 5));
    QCOMPARE(legende->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(bouton->FontBold());
    QTest::mouseRelease(bouton, Qt::LeftButton, {}, QPoint(90, 5));
    QCOMPARE(legende->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

void ClsSkinTest::ZoneDeTitreEtBoutonsDeTitre() {
    QDialog fenetre;
    fenetre.resize(300, 200); // 4500 x 3000 twips
    fenetre.show();
    SkinObserve skin(messages_);
    int dechargements = 0;
    // The skin only reports that the window should go and leaves the rest to this callback, so the
    // dialog survives and the calls can be counted.
    skin.Decharger = [&] { ++dechargements; };
    QVERIFY(skin.Open_Skin(&fenetre, Ecrire("fichier=skin.bmp\n" + TitreEtBoutons)));

    // y = 300 is the last height of the title zone and x = 1000 is clear of the four buttons, so
    // this press starts a move.
    skin.FormMouseDown(1, 1000, 300);
    QCOMPARE(skin.deplacements, 1);
    skin.FormMouseDown(2, 1000, 100); // right press
    skin.FormMouseDown(1, 1000, 301); // below the title zone
    skin.FormMouseDown(1, 0, 100);    // on the left edge
    QCOMPARE(skin.deplacements, 1);

    // Close: the press does nothing, the release unloads; below the title zone it only repaints.
    skin.FormMouseDown(1, 4300, 100);
    QCOMPARE(skin.deplacements, 1);
    QCOMPARE(dechargements, 0);
    skin.FormMouseUp(1, 4300, 350);
    QCOMPARE(dechargements, 0);
    skin.FormMouseUp(2, 4300, 100);
    QCOMPARE(dechargements, 0);
    skin.FormMouseUp(1, 4300, 100);
    QCOMPARE(dechargements, 1);

    // Maximise, then restore.
    skin.FormMouseUp(1, 3600, 100);
    QVERIFY(fenetre.windowState() & Qt::WindowMaximized);
    // The same button goes both ways, according to the state of the window at the release.
    skin.FormMouseUp(1, 3600, 100);
    QVERIFY(!(fenetre.windowState() & Qt::WindowMaximized));
    skin.FormMouseUp(1, 4000, 100);
    QVERIFY(fenetre.windowState() & Qt::WindowMinimized);
    // On a minimised window this button brings back the normal size and does not maximise.
    skin.FormMouseUp(1, 3600, 100);
    QVERIFY(!(fenetre.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)));
}

void ClsSkinTest::MenuDeFenetre() {
    QDialog fenetre;
    fenetre.resize(300, 200);
    fenetre.show();
    SkinObserve skin(messages_);
    int dechargements = 0;
    skin.Decharger = [&] { ++dechargements; };
    QVERIFY(skin.Open_Skin(&fenetre, Ecrire("fichier=skin.bmp\n" + TitreEtBoutons)));
    // The names run in step with the actions read below; the empty one is the separator. choixMenu
    // answers with one of these names.
    QCOMPARE(skin.NomsMenu(), (QStringList{u"mRestaurer"_s, u"mMin"_s, u"mMax"_s, u""_s, u"mEnd"_s}));
    QStringList textes;
    for (const QAction* action : skin.MenuFenetre()->actions())
        textes << action->text();
    QCOMPARE(textes, (QStringList{u"Restaurer"_s, u"Réduire"_s, u"Agrandir"_s, u""_s, u"Fermer"_s}));

    skin.choixMenu = QStringLiteral("mRestaurer"); // on a normal window: nothing
    // (100, 100) lies in the menu's zone, 30 to 300 across and 30 to 250 down.
    skin.FormMouseUp(1, 100, 100);
    QVERIFY(!(fenetre.windowState() & Qt::WindowMaximized));
    skin.choixMenu = QStringLiteral("mMax");
    skin.FormMouseUp(1, 100, 100);
    QVERIFY(fenetre.windowState() & Qt::WindowMaximized);
    skin.FormMouseUp(1, 100, 100); // "Agrandir" on a maximised window: nothing
    QVERIFY(fenetre.windowState() & Qt::WindowMaximized);
    skin.choixMenu = QStringLiteral("mRestaurer");
    skin.FormMouseUp(1, 100, 100);
    QVERIFY(!(fenetre.windowState() & Qt::WindowMaximized));
    skin.choixMenu.clear(); // dismissed
    skin.FormMouseUp(1, 100, 100);
    QCOMPARE(dechargements, 0);
    skin.choixMenu = QStringLiteral("mEnd");
    skin.FormMouseUp(1, 100, 100);
    QCOMPARE(dechargements, 1);
    // Cleared so that the next release does not answer "mEnd" again; the count must stay at 1.
    skin.choixMenu.clear();
    skin.FormMouseUp(1, 100, 100);
    QCOMPARE(dechargements, 1);
}

void ClsSkinTest::BordsEtTailleMinimale() {
    QDialog fenetre;
    fenetre.resize(300, 200);
    fenetre.show();
    SkinObserve skin(messages_);
    QVERIFY(skin.Open_Skin(
        &fenetre,
        Ecrire("fichier=skin.bmp\ntaillebord=60\nminwidth=3000\nminheight=1500\n" + TitreEtBoutons)));
    // x = 2 is in the border of 60, halfway down a window of 3000 twips, so only the left edge is
    // taken. The last argument must be true for a border to resize: the same press with false adds
    // nothing.
    skin.FormMouseDown(1, 2, 1500, true);
    QCOMPARE(skin.redimensionnements, QList<Qt::Edges>{Qt::LeftEdge});
    skin.FormMouseDown(1, 2, 1500, false);
    skin.FormMouseDown(1, 1000, 1000, true);
    QCOMPARE(skin.redimensionnements.size(), 1);
    // A maximised window is not resized by its border. showNormal() then undoes this state before
    // the checks on the cursor.
    fenetre.showMaximized();
    skin.FormMouseDown(1, 2, 1500, true);
    QCOMPARE(skin.redimensionnements.size(), 1);
    fenetre.showNormal();

    skin.FormMouseMove(2, 1500);
    QCOMPARE(fenetre.cursor().shape(), Qt::SizeHorCursor);
    skin.FormMouseMove(1000, 1000);
    QCOMPARE(fenetre.cursor().shape(), Qt::ArrowCursor);

    skin.Active_LimResize();
    // 3000 / 15 = 200 and 1500 / 15 = 100 pixels.
    QCOMPARE(fenetre.minimumSize(), QSize(200, 100));
    skin.Desactive_LimResize();
    QCOMPARE(fenetre.minimumSize(), QSize(0, 0));
    // Lifting the limits does not lose the values read from the file, so they can be set again
    // without another Open_Skin.
    skin.Active_LimResize();
    QCOMPARE(fenetre.minimumSize(), QSize(200, 100));
}

// A press handled once its button is up (the press and its release delivered together to a busy
// program) takes nothing: the window manager, asked to move the window then, would leave it
// following the pointer. While the button is held, the title zone moves and a border resizes.
void ClsSkinTest::PressionDejaRelachee() {
    QDialog fenetre;
    fenetre.resize(300, 200);
    fenetre.show();
    SkinObserve skin(messages_);
    int prises = 0;
    // Called once for each press that is taken, whether it moves the window or resizes it.
    skin.Empoignee = [&prises] { ++prises; };
    QVERIFY(skin.Open_Skin(&fenetre, Ecrire("fichier=skin.bmp\ntaillebord=60\n" + TitreEtBoutons)));
    // The counters are not reset between the two turns, so the released case must come first,
    // while they are still at zero. With the button held, the two presses make one move, one
    // resize and two calls of Empoignee.
    for (const bool tenu : {false, true}) {
        skin.tenu = tenu;
        skin.FormMouseDown(1, 1000, 200);     // the title zone
        skin.FormMouseDown(1, 2, 1500, true); // the left border
        QCOMPARE(skin.deplacements, tenu ? 1 : 0);
        QCOMPARE(skin.redimensionnements.size(), tenu ? 1 : 0);
        QCOMPARE(prises, tenu ? 2 : 0);
    }
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(ClsSkinTest)
#include "ClsSkinTest.moc"
