#include "foundation/Fondation.h"
#include "foundation/LigneCommandeProgramme.h"
#include "foundation/ui/FrmLogo.h"
#include "foundation/ui/OrdreTabulation.h"
#include "foundation/ui/OutilsFenetres.h"
#include "support/Accessibles.h"
#include "support/Fixtures.h"
#include "support/ImagesGIF.h"
#include "support/TextesEntiers.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <limits>

using namespace Qt::StringLiterals;

class FenetresFondationTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void PremierPlanNeDeplaceRien();
    void PlacerControleSansTaille();
    void StyleOngletsDonneLesImagesDuTag();
    void StyleOngletsSansOngletsNiTag();
    void SaisieNumerique();
    void LogoAvance();
    void LogoEnLigneDeCommande();
    void LireImageParSonNomPuisSonContenu();
    void LireBmp32SansDecodage();
    void FondDuLogo();
    void GroupeDOptionsUnSeulArret();
    void CheminAuPixelPres();
};

void FenetresFondationTest::cleanup() {
    fondation_ui::AfficherLogo(0);
    fondation::DefinirLigneCommande(QString());
}

void FenetresFondationTest::PremierPlanNeDeplaceRien() {
    QWidget fenetre;
    fenetre.setGeometry(50, 60, 200, 100);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const QRect avant = fenetre.geometry();
    auto* enfant = new QLabel(&fenetre);
    fondation_ui::PremierPlan(enfant);
    QVERIFY(fenetre.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(fenetre.isVisible());
    QCOMPARE(fenetre.geometry(), avant);

    QWidget cachee;
    cachee.resize(120, 80);
    fondation_ui::PremierPlan(&cachee);
    QVERIFY(cachee.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!cachee.isVisible());
    QCOMPARE(cachee.size(), QSize(120, 80));
    // Not placed by us: the window system still places it at its first show.
    QVERIFY(!cachee.testAttribute(Qt::WA_Moved));
    fondation_ui::PremierPlan(nullptr);
}

void FenetresFondationTest::PlacerControleSansTaille() {
    QWidget parent;
    auto* controle = new QWidget(&parent);
    controle->setGeometry(10, 10, 50, 20);
    fondation_ui::PlacerControle(controle, 1500, 300, 0, 0);
    QCOMPARE(controle->geometry(), QRect(100, 20, 50, 20));
    fondation_ui::PlacerControle(controle, 15, 15, 1500, 0);
    QCOMPARE(controle->geometry(), QRect(1, 1, 100, 20));
    fondation_ui::PlacerControle(controle, 0, 0, 0, 450);
    QCOMPARE(controle->geometry(), QRect(0, 0, 100, 30));
    fondation_ui::PlacerControle(nullptr, 1, 2, 3, 4);
}

void FenetresFondationTest::StyleOngletsDonneLesImagesDuTag() {
    QPixmap rouge(16, 16);
    rouge.fill(Qt::red);
    QPixmap bleu(16, 16);
    bleu.fill(Qt::blue);
    const QMap<QString, QIcon> images{{QStringLiteral("a"), QIcon(rouge)},
                                      {QStringLiteral("b"), QIcon(bleu)}};

    QTabBar onglets;
    for (int i = 0; i < 4; ++i)
        onglets.addTab(QStringLiteral("Onglet %1").arg(i + 1));
    onglets.resize(400, 40);
    onglets.setProperty(fondation_ui::ProprieteTagOnglets, QStringLiteral("ba"));
    fondation_ui::StyleOnglets(&onglets, images);
    QVERIFY(!onglets.tabIcon(0).isNull());
    QCOMPARE(onglets.tabIcon(0).pixmap(16, 16).toImage().pixel(8, 8), QColor(Qt::blue).rgb());
    QCOMPARE(onglets.tabIcon(1).pixmap(16, 16).toImage().pixel(8, 8), QColor(Qt::red).rgb());
    QVERIFY(onglets.tabIcon(2).isNull());
    QVERIFY(onglets.tabIcon(3).isNull());
    QCOMPARE(onglets.font().family(), QStringLiteral("Comic Sans MS"));
    QVERIFY(onglets.font().bold());
    QCOMPARE(onglets.font().pointSize(), 9);
    onglets.show();
    QVERIFY(QTest::qWaitForWindowExposed(&onglets));
    // (400 px × 15 − 80) / 4 = 1480 twips = 99 px each; 400 twips high.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(onglets.tabRect(i).width(), 99);
        QCOMPARE(onglets.tabRect(i).height(), 27);
    }
}

void FenetresFondationTest::StyleOngletsSansOngletsNiTag() {
    QTabBar vide;
    fondation_ui::StyleOnglets(&vide, {});
    QVERIFY(vide.font().bold());

    // A key the image map lacks gives no picture; keys beyond the last tab are ignored.
    QTabBar onglets;
    onglets.addTab(QStringLiteral("Un"));
    onglets.addTab(QStringLiteral("Deux"));
    onglets.setTabIcon(1, QIcon(QPixmap(8, 8)));
    onglets.setProperty(fondation_ui::ProprieteTagOnglets, QStringLiteral("zabc"));
    QPixmap image(8, 8);
    image.fill(Qt::green);
    fondation_ui::StyleOnglets(&onglets, {{QStringLiteral("a"), QIcon(image)}});
    QVERIFY(onglets.tabIcon(0).isNull());
    QVERIFY(!onglets.tabIcon(1).isNull());
    fondation_ui::StyleOnglets(nullptr, {});
}

void FenetresFondationTest::SaisieNumerique() {
    QLineEdit boite;
    fondation_ui::StyleSaisieNumerique(&boite, true);
    fondation_ui::StyleSaisieNumerique(&boite, true);
    QTest::keyClicks(&boite, QStringLiteral("12a-3,5"));
    QCOMPARE(boite.text(), QStringLiteral("1235"));
    fondation_ui::StyleSaisieNumerique(&boite, false);
    QVERIFY(boite.validator() == nullptr);
    QTest::keyClicks(&boite, QStringLiteral("x"));
    QCOMPARE(boite.text(), QStringLiteral("1235x"));

    // Turning the style off keeps a validator that the box had of its own.
    QLineEdit autre;
    QIntValidator entier(0, 50);
    autre.setValidator(&entier);
    fondation_ui::StyleSaisieNumerique(&autre, false);
    QCOMPARE(autre.validator(), &entier);
    fondation_ui::StyleSaisieNumerique(nullptr, true);
}

void FenetresFondationTest::LogoAvance() {
    fondation_ui::AvancerLogo(50); // not loaded: nothing to move
    QVERIFY(fondation_ui::Logo() == nullptr);
    QElapsedTimer montre;
    montre.start();
    fondation_ui::AfficherLogo(1);
    const qint64 attente = montre.elapsed();
    fondation_ui::FrmLogo* logo = fondation_ui::Logo();
    QVERIFY(logo && logo->isVisible());
    // Shown before the work it stands for goes on, so that its repaints reach the screen: exposed
    // once it returns, or after it waited its quarter of a second for a window manager slower than
    // that (a loaded machine's), which exposes it later.
    QVERIFY2(logo->windowHandle()->isExposed() || attente >= 240,
             qPrintable(QStringLiteral("ni exposé ni attendu (%1 ms)").arg(attente)));
    QTRY_VERIFY_WITH_TIMEOUT(logo->windowHandle()->isExposed(), 60000);
    // The splash's one bar.
    const auto* jauge = logo->findChild<QProgressBar*>();
    QVERIFY(jauge);
    QCOMPARE(jauge->minimum(), 0);
    QCOMPARE(jauge->maximum(), 100);
    const struct { int pourcentage, affiche; } cas[] = {{40, 40}, {100, 100}, {101, 97}, {250, 97}, {0, 0}};
    for (const auto& c : cas) {
        fondation_ui::AvancerLogo(c.pourcentage);
        QCOMPARE(jauge->value(), c.affiche);
    }
    // A second show keeps the one splash.
    fondation_ui::AfficherLogo(1);
    QCOMPARE(fondation_ui::Logo(), logo);
    QPointer<fondation_ui::FrmLogo> garde(logo);
    fondation_ui::AfficherLogo(0);
    QVERIFY(fondation_ui::Logo() == nullptr);
    QVERIFY(!garde || !garde->isVisible());
    QTRY_VERIFY(garde.isNull());
}

void FenetresFondationTest::LogoEnLigneDeCommande() {
    // The caption under the logo, with or without command-line words.
    for (const QString& ligne : {QString(), QStringLiteral("INI modele.rtf resultat.rtf")}) {
        fondation::DefinirLigneCommande(ligne);
        fondation_ui::AfficherLogo(1);
        QVERIFY(Controle<QLabel>(fondation_ui::Logo(), QStringLiteral("Editeur de documents RTF pour Kalvo"))
                    ->isVisible());
    }
}

namespace {

// The bytes of a 20x10 dark green picture in a format Qt writes.
QByteArray ImageVerte(const char* format) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, format);
    return octets;
}

// An uncompressed 32-bit BMP of `image`, its rows from the top down or from the bottom up, the
// fourth byte of each pixel zero as most writers leave it.
QByteArray Bmp32(const QImage& image, bool descendant) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    QByteArray octets(54, '\0');
    auto* entete = reinterpret_cast<uchar*>(octets.data());
    entete[0] = 'B';
    entete[1] = 'M';
    qToLittleEndian<qint32>(54 + qint32(pixels.sizeInBytes()), entete + 2);
    qToLittleEndian<qint32>(54, entete + 10);
    qToLittleEndian<qint32>(40, entete + 14);
    qToLittleEndian<qint32>(pixels.width(), entete + 18);
    qToLittleEndian<qint32>(descendant ? -pixels.height() : pixels.height(), entete + 22);
    qToLittleEndian<quint16>(1, entete + 26);
    qToLittleEndian<quint16>(32, entete + 28);
    for (int i = 0; i < pixels.height(); ++i) {
        const int y = descendant ? i : pixels.height() - 1 - i;
        const auto* ligne = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            uchar pixel[4];
            qToLittleEndian<quint32>(ligne[x] & 0x00FFFFFFu, pixel);
            octets.append(reinterpret_cast<const char*>(pixel), 4);
        }
    }
    return octets;
}

// 20x10, dark green with a red top row: which way up it was read shows.
QImage ImageDeuxTons() {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    for (int x = 0; x < image.width(); ++x)
        image.setPixelColor(x, 0, Qt::red);
    return image;
}

// `octets` with the little-endian 32-bit `valeur` at `position`.
QByteArray Modifie(QByteArray octets, int position, qint32 valeur) {
    qToLittleEndian<qint32>(valeur, reinterpret_cast<uchar*>(octets.data()) + position);
    return octets;
}

} // namespace

void FenetresFondationTest::LireImageParSonNomPuisSonContenu() {
    const QString repImages = fondation::Fondation().Dossiers.RepImages;
    QTemporaryDir dossier;
    fondation::Fondation().Dossiers.RepImages = dossier.path() + u'/';
    const QRect rectangle(0, 0, 20, 10);
    const struct {
        const char* nom;
        QByteArray octets; // none: no file
        bool lue;
    } cas[] = {
        {"a.png", ImageVerte("png"), true},
        {"b.bmp", ImageVerte("bmp"), true},
        // GIF is read by a plugin of its own.
        {"c.gif", ConstruireGIF(20, 10, {{rectangle, 1, 0}}), true},
        // A picture whose name lies is read by its content.
        {"d.png", ImageVerte("bmp"), true},
        {"E.PNG", ImageVerte("png"), true},
        {"absente.png", QByteArray(), false},
        {"illisible.png", QByteArray("pas une image"), false},
    };
    for (const auto& c : cas) {
        const QString nom = QString::fromLatin1(c.nom);
        if (!c.octets.isEmpty()) EcrireFichierTest(dossier.filePath(nom), c.octets);
        const QPixmap image = fondation_ui::LireImageDuProgramme(nom);
        QCOMPARE(image.isNull(), !c.lue);
        if (c.lue) {
            QCOMPARE(image.size(), QSize(20, 10));
            QVERIFY2(image.toImage().pixelColor(5, 5).green() > 0, c.nom);
        }
    }
    fondation::Fondation().Dossiers.RepImages = repImages;
}

void FenetresFondationTest::LireBmp32SansDecodage() {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("fond.bmp"));
    const QByteArray descendant = Bmp32(ImageDeuxTons(), true);
    const struct {
        const char* cas;
        QByteArray octets; // none: no file
        bool lue;
    } cas[] = {
        {"de haut en bas", descendant, true},
        {"de bas en haut", Bmp32(ImageDeuxTons(), false), true},
        // 24 bits a pixel, as Qt and most programs write it: left to Qt's reader.
        {"24 bits", ImageVerte("bmp"), false},
        {"absent", QByteArray(), false},
        {"pas un BMP", QByteArray(200, 'x'), false},
        {"en-tête coupé", descendant.left(40), false},
        {"pixels coupés", descendant.left(descendant.size() - 7), false},
        {"largeur démesurée", Modifie(descendant, 18, 100000), false},
        {"hauteur négative extrême", Modifie(descendant, 22, std::numeric_limits<qint32>::min()), false},
        {"compressé", Modifie(descendant, 30, 1), false},
        {"pixels avant l'en-tête", Modifie(descendant, 10, 20), false},
    };
    for (const auto& c : cas) {
        QFile::remove(fichier);
        if (!c.octets.isEmpty()) EcrireFichierTest(fichier, c.octets);
        const QImage direct = fondation_ui::LireBmp32(fichier);
        QVERIFY2(direct.isNull() == !c.lue, c.cas);
        if (!c.lue) continue;
        // The right way up, and opaque although the file's fourth bytes are zero.
        QCOMPARE(direct.size(), QSize(20, 10));
        QCOMPARE(direct.pixel(3, 0), qRgb(255, 0, 0));
        QCOMPARE(direct.pixel(3, 9), QColor(Qt::darkGreen).rgb());
        QCOMPARE(direct.convertToFormat(QImage::Format_ARGB32).pixelColor(3, 5).alpha(), 255);
        QCOMPARE(fondation_ui::LireImageParSonExtension(fichier), direct);
    }
    // The reading by extension takes any other BMP from Qt's reader.
    EcrireFichierTest(fichier, ImageVerte("bmp"));
    QCOMPARE(fondation_ui::LireImageParSonExtension(fichier).pixelColor(5, 5), QColor(Qt::darkGreen));
}

void FenetresFondationTest::FondDuLogo() {
    const QString repImages = fondation::Fondation().Dossiers.RepImages;
    QTemporaryDir dossier;
    fondation::Fondation().Dossiers.RepImages = dossier.path() + u'/';
    const QString fichier = dossier.filePath(QStringLiteral("FondLogo.bmp"));
    const struct {
        QByteArray octets;
        bool image;
    } cas[] = {
        // No picture, or one that cannot be read: a plain white background behind the captions.
        {QByteArray(), false},
        {QByteArray("pas une image"), false},
        {Bmp32(ImageDeuxTons(), true), true},
        // Replaced by a picture that Qt reads.
        {ImageVerte("bmp"), true},
    };
    for (const auto& c : cas) {
        QFile::remove(fichier);
        if (!c.octets.isEmpty()) EcrireFichierTest(fichier, c.octets);
        const QString nom = QStringLiteral("%1 octets").arg(c.octets.size());
        // Read as the splash shows.
        fondation_ui::AfficherLogo(1);
        const auto* fond = fondation_ui::Logo()->findChild<QLabel*>(QStringLiteral("PictureFond"));
        if (c.image) {
            QCOMPARE(fond->pixmap().size(), QSize(20, 10));
            QCOMPARE(fond->pixmap().toImage().pixelColor(5, 5), QColor(Qt::darkGreen));
            QVERIFY2(!fond->autoFillBackground(), qPrintable(nom));
        } else {
            QVERIFY2(fond->pixmap().isNull(), qPrintable(nom));
            QVERIFY(fond->autoFillBackground());
            QCOMPARE(fond->palette().color(QPalette::Window), QColor(255, 255, 255));
        }
        fondation_ui::AfficherLogo(0);
    }
    fondation::Fondation().Dossiers.RepImages = repImages;
}

// A path about as wide as the room of a label or a drop-down list of fixed width, at each width a
// pixel or two either side of what it needs: shown whole, or cut in a way the control holds, and
// whole in its tool tip. A text's width is fractional; what the control needs is rounded up.
void FenetresFondationTest::CheminAuPixelPres() {
    QWidget fenetre;
    fenetre.resize(900, 200);
    auto* simple = new QLabel(&fenetre);
    QFont gras = simple->font();
    gras.setBold(true);
    simple->setFont(gras);
    auto* encadre = new QLabel(&fenetre);
    encadre->setFrameShape(QFrame::StyledPanel);
    encadre->setMargin(2);
    encadre->move(0, 40);
    QComboBox* liste = fondation_ui::ListeAbregee(&fenetre);
    liste->move(0, 80);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const QStringList chemins{u"/tmp/Mes documents/Dossier é tmp/Quiltar-hzhsGY/Dossier/FERME.ZQV/"_s,
                              u"/home/éleveur/Kalvo/Dossier/Ferme Martin.ZQV/"_s,
                              u"/srv/Données partagées/Kalvo 2024/GAEC des Prés.ZQV/"_s};
    QStringList fautes;
    for (QLabel* libelle : {simple, encadre})
        for (const QString& chemin : chemins) {
            libelle->setText(chemin);
            const QSize juste = libelle->sizeHint();
            for (int largeur = juste.width() - 2; largeur <= juste.width() + 1; ++largeur) {
                libelle->resize(largeur, juste.height());
                fondation_ui::AfficherAbrege(libelle, chemin);
                const QString montre = libelle->text();
                const bool entier = montre == chemin;
                if (entier != (largeur >= juste.width()) || libelle->sizeHint().width() > largeur ||
                    libelle->toolTip() != chemin || (!entier && !montre.contains(u'…')))
                    fautes << u"%1 px : « %2 », qui en demande %3"_s.arg(largeur).arg(montre).arg(
                        libelle->sizeHint().width());
            }
        }
    for (const QString& chemin : chemins) {
        liste->clear();
        liste->addItem(chemin);
        const int texte = liste->fontMetrics().horizontalAdvance(chemin);
        for (int largeur = texte; largeur <= texte + 60; ++largeur) {
            liste->resize(largeur, liste->height());
            if (const QString coupe = textes_entiers::ComboCoupe(liste); !coupe.isEmpty())
                fautes << u"liste de %1 px : « %2 » coupé, bulle « %3 »"_s.arg(largeur).arg(coupe,
                                                                                            liste->toolTip());
        }
    }
    QCOMPARE(fautes.join(u'\n'), QString());
}

QTEST_MAIN(FenetresFondationTest)
#include "FenetresFondationTest.moc"

// Tab and Shift+Tab reach a group of options at its checked option, once, whether the group is a
// button group across frames or options side by side; the arrows move the choice, and the stop
// with it.
void FenetresFondationTest::GroupeDOptionsUnSeulArret() {
    QDialog fenetre;
    fenetre.resize(400, 320);
    const auto cadre = [&fenetre](QRect place) {
        auto* c = new QGroupBox(&fenetre);
        c->setGeometry(place);
        return c;
    };
    const auto option = [](QWidget* parent, const QString& texte, QPoint place) {
        auto* o = new QRadioButton(texte, parent);
        o->move(place);
        o->adjustSize();
        return o;
    };
    // Made out of the layout's order, the frames last.
    auto* fin = new QPushButton(QStringLiteral("Fin"), &fenetre);
    fin->setGeometry(10, 280, 80, 24);
    auto* nom = new QLineEdit(&fenetre);
    nom->setGeometry(10, 10, 200, 22);
    QGroupBox* a = cadre({10, 40, 180, 100});
    QGroupBox* b = cadre({200, 40, 180, 100});
    QGroupBox* c = cadre({10, 150, 370, 60});
    QGroupBox* d = cadre({10, 215, 370, 60});
    QRadioButton* a1 = option(a, QStringLiteral("A1"), {10, 20});
    QRadioButton* a2 = option(a, QStringLiteral("A2"), {10, 55});
    QRadioButton* b1 = option(b, QStringLiteral("B1"), {10, 20});
    auto* champ = new QLineEdit(b);
    champ->setGeometry(10, 60, 150, 22);
    auto* groupe = new QButtonGroup(&fenetre);
    for (QRadioButton* o : {a1, a2, b1})
        groupe->addButton(o);
    QRadioButton* c1 = option(c, QStringLiteral("C1"), {10, 20});
    QRadioButton* c2 = option(c, QStringLiteral("C2"), {120, 20});
    QRadioButton* c3 = option(c, QStringLiteral("C3"), {230, 20});
    // None checked: the first option holds the stop.
    QRadioButton* d1 = option(d, QStringLiteral("D1"), {10, 20});
    option(d, QStringLiteral("D2"), {120, 20});
    b1->setChecked(true);
    c3->setChecked(true);
    fenetre.show();
    fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    fondation_ui::OrdonnerTabulation(&fenetre);

    const auto tour = [&nom](Qt::KeyboardModifiers touches) {
        nom->setFocus(Qt::TabFocusReason);
        QList<QWidget*> arrets{nom};
        do {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, touches);
            arrets << QApplication::focusWidget();
        } while (arrets.last() != nom && arrets.size() < 20);
        return arrets;
    };
    QCOMPARE(tour(Qt::NoModifier), (QList<QWidget*>{nom, b1, champ, c3, d1, fin, nom}));
    QCOMPARE(tour(Qt::ShiftModifier), (QList<QWidget*>{nom, fin, d1, c3, champ, b1, nom}));
    // The mouse still gives an unchecked option the focus.
    QVERIFY(a2->focusPolicy() & Qt::ClickFocus);

    // The arrows move the choice within the group, across frames too, and the stop follows.
    b1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b1, Qt::Key_Left);
    QVERIFY(a1->isChecked());
    QCOMPARE(QApplication::focusWidget(), a1);
    c3->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c3, Qt::Key_Left);
    QVERIFY(c2->isChecked());
    QCOMPARE(tour(Qt::NoModifier), (QList<QWidget*>{nom, a1, champ, c2, d1, fin, nom}));
    // A click too; and the focus given to an unchecked option leaves the stop with the checked
    // one once it goes.
    QTest::mouseClick(c1, Qt::LeftButton);
    a2->setFocus(Qt::OtherFocusReason);
    QCOMPARE(tour(Qt::ShiftModifier), (QList<QWidget*>{nom, fin, d1, c1, champ, a1, nom}));
}
