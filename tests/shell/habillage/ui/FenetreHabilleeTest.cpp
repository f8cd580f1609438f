#include "shell/habillage/ui/FenetreHabillee.h"

#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/Accessibilite.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/FenetreMenu.h"
#include "shell/habillage/ui/cls_Skin.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <utility>
#include <xcb/xcb.h>

namespace {

class FenetreEssai : public habillage_ui::FenetreHabillee {
public:
    using habillage_ui::FenetreHabillee::DefinirBoutonsClavier;
    using habillage_ui::FenetreHabillee::RendreCliquable;
    FenetreEssai(fondation::Messages& messages, bool refuser)
        : habillage_ui::FenetreHabillee(messages), refuser_(refuser) {
        resize(300, 200);
        setWindowTitle(QStringLiteral("Essai"));
        DefinirImageAide(new QLabel(this));
        Charger();
    }
    int fermeturesSkin = 0;

protected:
    bool FermetureSystemeRefusee() const override { return refuser_; }
    void FermerParLeSkin() override {
        ++fermeturesSkin;
        habillage_ui::FenetreHabillee::FermerParLeSkin();
    }

private:
    bool refuser_;
};

// A dialog laid out as the program's are: its banner with the help picture, a field, and its
// bottom row of skinned buttons with their pictures.
class FenetreBandeau : public habillage_ui::FenetreHabillee {
public:
    using habillage_ui::FenetreHabillee::ActiverAide;
    explicit FenetreBandeau(fondation::Messages& messages) : habillage_ui::FenetreHabillee(messages) {
        setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(2400));
        PoserBandeau(QStringLiteral("- Essai -"), Largeur, [this] { ++aides; });
        champ = new QLineEdit(this);
        champ->setAccessibleName(QStringLiteral("Nom"));
        fondation_ui::PlacerControle(champ, 300, 900, 3000, 315);
        PoserBoutons(Boutons, 1800);
        Charger();
    }
    QLineEdit* champ;
    habillage_ui::comSkin* comAnnuler = nullptr;
    habillage_ui::comSkin* comValider = nullptr;
    QLabel* PictureCroix = nullptr;
    QLabel* PictureValider = nullptr;
    int aides = 0, annules = 0, valides = 0;

private:
    static constexpr int Largeur = 6000;
    void Annuler() { ++annules; }
    void Valider() { ++valides; }
    static constexpr habillage_ui::BoutonEtImage<FenetreBandeau> Boutons[] = {
        {&FenetreBandeau::comAnnuler, u"     Annuler", 600, &FenetreBandeau::PictureCroix, u"Fermer.png", 700,
         1800, &FenetreBandeau::Annuler},
        {&FenetreBandeau::comValider, u"    Valider", 3400, &FenetreBandeau::PictureValider, u"Puce.png",
         3500, 1860, &FenetreBandeau::Valider},
    };
};

// A window of the program left with the window manager's frame, as one is before its skin.
class FenetreTitree : public habillage_ui::FenetreHabillee {
public:
    explicit FenetreTitree(fondation::Messages& messages) : habillage_ui::FenetreHabillee(messages) {
        resize(300, 560);
        setWindowTitle(QStringLiteral("Titrée"));
    }
};

// The window system's notices handed over until the window's frame has stood still for a few
// rounds; its frame then, and whether it came to rest before the deadline.
std::pair<QRect, bool> CadreAuRepos(QWidget& fenetre) {
    const QDeadlineTimer limite(std::chrono::seconds(10));
    QRect avant;
    for (int calmes = 0; calmes < 5 && !limite.hasExpired();) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        // Read from the window system, title bar included.
        const QRect cadre = fenetre.windowHandle()->frameGeometry();
        calmes = cadre == avant ? calmes + 1 : 0;
        avant = cadre;
    }
    return {avant, !limite.hasExpired()};
}

// The window manager moves the window's frame there, as it does on its own.
std::pair<QRect, bool> DeplacerCadre(QWidget& fenetre, QPoint place) {
    fenetre.windowHandle()->setFramePosition(place);
    return CadreAuRepos(fenetre);
}

// What the X server tells the window, handed to the program's filters of native events as Qt's
// xcb platform hands them: the window manager takes its keyboard (a grab) or gives it back, or
// tells it where it now stands.
void FiltrerEvenementX(void* evenement) {
    qintptr resultat = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"),
                                                            evenement, &resultat);
}
void ClavierX(QWidget& fenetre, uint8_t type, uint8_t mode) {
    xcb_focus_in_event_t focus{};
    focus.response_type = type;
    focus.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    focus.event = static_cast<xcb_window_t>(fenetre.internalWinId());
    focus.mode = mode;
    FiltrerEvenementX(&focus);
}
void PlaceDiteX(QWidget& fenetre, QPoint place) {
    xcb_configure_notify_event_t configuration{};
    configuration.response_type = XCB_CONFIGURE_NOTIFY | 0x80; // sent by the window manager
    configuration.event = configuration.window = static_cast<xcb_window_t>(fenetre.internalWinId());
    configuration.x = static_cast<int16_t>(place.x());
    configuration.y = static_cast<int16_t>(place.y());
    configuration.width = static_cast<uint16_t>(fenetre.width());
    configuration.height = static_cast<uint16_t>(fenetre.height());
    FiltrerEvenementX(&configuration);
}

// The window manager moves the window's frame there and tells it so, then tells it where it stands
// once the program has handled the move, as it does on its own or for the user.
std::pair<QRect, bool> DeplacerParLeGestionnaire(QWidget& fenetre, QPoint place) {
    PlaceDiteX(fenetre, place);
    const auto resultat = DeplacerCadre(fenetre, place);
    PlaceDiteX(fenetre, resultat.first.topLeft());
    return resultat;
}

// On an X server: where the window stands on the root window, as the server has it now.
std::optional<QPoint> PlaceSurServeurX(QWidget& fenetre) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return std::nullopt;
    xcb_connection_t* connexion = x11->connection();
    const xcb_window_t id = static_cast<xcb_window_t>(fenetre.winId());
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(connexion)).data;
    xcb_translate_coordinates_reply_t* reponse = xcb_translate_coordinates_reply(
        connexion, xcb_translate_coordinates(connexion, id, ecran->root, 0, 0), nullptr);
    if (!reponse) return std::nullopt;
    const QPoint place(reponse->dst_x, reponse->dst_y);
    std::free(reponse);
    return place;
}

// Counts the times the window system exposes a window.
class CompteExpositions : public QObject {
public:
    explicit CompteExpositions(QWindow* fenetre) { fenetre->installEventFilter(this); }
    int expositions = 0;

protected:
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::Expose) ++expositions;
        return false;
    }
};

// The window manager's process stopped for as long as it lives, as a starved one is.
class GestionnaireArrete {
public:
    explicit GestionnaireArrete(pid_t processus) : processus_(processus) { ::kill(processus_, SIGSTOP); }
    ~GestionnaireArrete() { ::kill(processus_, SIGCONT); }
    GestionnaireArrete(const GestionnaireArrete&) = delete;
    GestionnaireArrete& operator=(const GestionnaireArrete&) = delete;

private:
    pid_t processus_;
};

QString Decrire(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A window manager that keeps its own place for the window: each move elsewhere is answered by
// putting the window back, `Patience` times at most.
class GestionnaireObstine : public QObject {
public:
    GestionnaireObstine(QWindow* fenetre, QPoint place) : fenetre_(fenetre), place_(place) {
        fenetre->installEventFilter(this);
    }
    static constexpr int Patience = 200;
    int retours = 0;

protected:
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::Move && fenetre_->framePosition() != place_ && retours < Patience) {
            ++retours;
            fenetre_->setFramePosition(place_);
        }
        return false;
    }

private:
    QWindow* fenetre_;
    QPoint place_;
};

// Every element of that role and name that an assistive tool finds in the window.
QList<QAccessibleInterface*> Accessibles(QWidget* fenetre, const QString& nom, QAccessible::Role role) {
    QList<QAccessibleInterface*> trouves;
    ParcourirAccessibles(QAccessible::queryAccessibleInterface(fenetre), [&](QAccessibleInterface* element) {
        if (element->role() == role && element->text(QAccessible::Name) == nom) trouves << element;
    });
    return trouves;
}

bool Pressable(QWidget* controle) {
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(controle);
    return element && element->actionInterface() &&
           element->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction());
}

void Bouger(QWidget* fenetre, QPoint position) {
    QMouseEvent evenement(QEvent::MouseMove, position, fenetre->mapToGlobal(position), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(fenetre, &evenement);
}

} // namespace

class FenetreHabilleeTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void FermetureSystemeRefusee();
    void FermetureParLaCroixDuSkin();
    void FermetureAcceptee();
    void CurseurDeLaZoneDeTitre();
    void TitreChangeRepeint();
    void ClavierEtOrdreDeTabulation();
    void EchapPresseToutGenreDAnnulation();
    void AideAuClavierEtParF1();
    void ImageDuBoutonVueCommeImage();
    void MenuDeLaFenetreParAltEspace();
    void EntreeSurUnBoutonLePresse();
    void ControlesGrisesInertes();
    void EntiereJusquAuDeplacementParLUtilisateur();
    void DeplaceeParLUtilisateurAuGestionnaire();
    void DeplaceeAvecLeClavierAilleurs();
    void EntiereQuandLeGestionnaireTarde();

private:
    std::unique_ptr<QTemporaryDir> dossier_;
    MessagesEnregistres messages_;
};

void FenetreHabilleeTest::init() {
    dossier_ = std::make_unique<QTemporaryDir>();
    const QString base = dossier_->path() + u'/';
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(base + QStringLiteral("skin.bmp"), "BMP");
    EcrireFichierTest(base + QStringLiteral("SkinQuiltar.ini"),
                      "fichier=skin.bmp\nheighttitre=300\nbend=me.width-300,me.width-100,30,250\n");
    fondation::Fondation().Dossiers.PrefixeSkin = base + QStringLiteral("SkinQuiltar");
    fondation::Fondation().Dossiers.RepImages = base;
    messages_.boites.clear();
}

void FenetreHabilleeTest::FermetureSystemeRefusee() {
    FenetreEssai fenetre(messages_, true);
    QVERIFY(messages_.boites.isEmpty());
    QVERIFY(fenetre.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The help picture carries the name the message window looks for.
    QVERIFY(fenetre.findChild<QWidget*>(QStringLiteral("ImageAide")) != nullptr);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QVERIFY(!fenetre.close());
    QVERIFY(fenetre.isVisible());
    fenetre.Fermer();
    QVERIFY(!fenetre.isVisible());
}

void FenetreHabilleeTest::FermetureParLaCroixDuSkin() {
    FenetreEssai fenetre(messages_, true);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    fenetre.Skin()->FormMouseUp(1, 4300, 100);
    QVERIFY(!fenetre.isVisible());
    // The mouse's own click on the painted cross (4200 to 4400 twips across, 30 to 250 down), its
    // press and then its release.
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTest::mouseClick(&fenetre, Qt::LeftButton, {}, QPoint(4300 / 15, 100 / 15));
    QVERIFY(!fenetre.isVisible());
    // Below the title zone the same place closes nothing.
    fenetre.show();
    QTest::mouseClick(&fenetre, Qt::LeftButton, {}, QPoint(4300 / 15, 400 / 15));
    QVERIFY(fenetre.isVisible());
}

void FenetreHabilleeTest::FermetureAcceptee() {
    FenetreEssai fenetre(messages_, false);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTest::keyClick(&fenetre, Qt::Key_Escape);
    QVERIFY(!fenetre.isVisible());
}

void FenetreHabilleeTest::CurseurDeLaZoneDeTitre() {
    {
        // No cursor file: the default pointer everywhere.
        FenetreEssai fenetre(messages_, true);
        Bouger(&fenetre, QPoint(100, 5));
        QCOMPARE(fenetre.cursor().shape(), Qt::ArrowCursor);
    }
    QImage icone(16, 16, QImage::Format_ARGB32);
    icone.fill(Qt::black);
    QVERIFY(icone.save(dossier_->path() + QStringLiteral("/deplace.ico"), "ICO"));
    FenetreEssai fenetre(messages_, true);
    Bouger(&fenetre, QPoint(100, 19)); // 285 twips
    QCOMPARE(fenetre.cursor().shape(), Qt::BitmapCursor);
    Bouger(&fenetre, QPoint(100, 20)); // 300 twips
    QCOMPARE(fenetre.cursor().shape(), Qt::ArrowCursor);
}

void FenetreHabilleeTest::TitreChangeRepeint() {
    EcrireFichierTest(dossier_->path() + QStringLiteral("/SkinQuiltar.ini"),
                      "fichier=skin.bmp\nheighttitre=300\nbmin=me.width-700,me.width-300,30,250\n"
                      "lbltitre.forecolor=16777215\nlbltitre.pos=90,30\n");
    FenetreEssai fenetre(messages_, true);
    const QRect bande(0, 0, fenetre.width() - 60, 20);
    const QImage avant = fenetre.grab(bande).toImage();
    // The same window opened for another use takes another caption.
    fenetre.setWindowTitle(QStringLiteral("Insertion de graphique"));
    const QImage apres = fenetre.grab(bande).toImage();
    QVERIFY(avant != apres);
    fenetre.setWindowTitle(QStringLiteral("Essai"));
    QCOMPARE(fenetre.grab(bande).toImage(), avant);
}

void FenetreHabilleeTest::ClavierEtOrdreDeTabulation() {
    FenetreEssai fenetre(messages_, true);
    fenetre.resize(400, 300);
    // Made in an order that is not the layout's: the buttons first, a frame's field last.
    const auto bouton = [&fenetre](const QString& texte, QWidget* parent, QRect place) {
        auto* b = new habillage_ui::comSkin(parent);
        b->setText(texte);
        b->setGeometry(place);
        return b;
    };
    habillage_ui::comSkin* annuler =
        bouton(QStringLiteral("     Annuler"), &fenetre, QRect(260, 250, 100, 24));
    habillage_ui::comSkin* valider = bouton(QStringLiteral("Valider"), &fenetre, QRect(140, 250, 100, 24));
    habillage_ui::comSkin* supprimer = bouton(QStringLiteral("Suppr."), &fenetre, QRect(20, 250, 100, 24));
    auto* cadre = new QGroupBox(&fenetre);
    cadre->setGeometry(200, 40, 180, 190);
    auto* bas = new QLineEdit(cadre);
    bas->setGeometry(10, 120, 150, 22);
    auto* haut = new QCheckBox(QStringLiteral("Option"), cadre);
    haut->setGeometry(10, 20, 150, 22);
    auto* liste = new QListWidget(&fenetre);
    liste->setGeometry(20, 40, 160, 190);
    liste->addItem(QStringLiteral("un"));
    auto* nom = new QLineEdit(&fenetre);
    nom->setGeometry(20, 10, 200, 22);
    fenetre.show();
    fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));

    // Tab: row by row, the frame as one block beside the list, the buttons left to right.
    // The help picture, in the top left corner here, comes first.
    auto* aide = fenetre.findChild<QWidget*>(QStringLiteral("ImageAide"));
    nom->setFocus(Qt::TabFocusReason);
    QList<QWidget*> ordre{nom};
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ordre << QApplication::focusWidget();
    }
    QCOMPARE(ordre, (QList<QWidget*>{nom, liste, haut, bas, supprimer, valider, annuler, aide, nom}));

    QSignalSpy valides(valider, &habillage_ui::comSkin::Click);
    QSignalSpy annules(annuler, &habillage_ui::comSkin::Click);
    QSignalSpy supprimes(supprimer, &habillage_ui::comSkin::Click);
    // Return presses the default button from a field, not from a list (Return is its double
    // click there), and a focused button presses itself.
    QTest::keyClick(nom, Qt::Key_Return);
    QCOMPARE(valides.size(), 1);
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Return);
    QCOMPARE(valides.size(), 1);
    supprimer->setFocus();
    QTest::keyClick(supprimer, Qt::Key_Return);
    QCOMPARE(supprimes.size(), 1);
    QCOMPARE(valides.size(), 1);
    // Escape presses the cancel button, whose own slot decides; the window stays.
    QTest::keyClick(bas, Qt::Key_Escape);
    QCOMPARE(annules.size(), 1);
    QVERIFY(fenetre.isVisible());
    // A hidden button is no default.
    valider->hide();
    QTest::keyClick(nom, Qt::Key_Return);
    QCOMPARE(valides.size(), 1);

    // A window naming none: Return does nothing; Escape does what the skin's painted close does.
    fenetre.DefinirBoutonsClavier(nullptr, nullptr);
    valider->show();
    QTest::keyClick(nom, Qt::Key_Return);
    QCOMPARE(valides.size(), 1);
    fenetre.DefinirBoutonsClavier(supprimer, nullptr);
    QTest::keyClick(nom, Qt::Key_Return);
    QCOMPARE(supprimes.size(), 2);
    QTest::keyClick(nom, Qt::Key_Escape);
    QCOMPARE(annules.size(), 1);
    QCOMPARE(fenetre.fermeturesSkin, 1);
    QVERIFY(!fenetre.isVisible());
}

// Escape presses the window's cancel or close button whatever its kind, each click once, the
// button before a picture of the same caption; without one, the skin's painted close.
void FenetreHabilleeTest::EchapPresseToutGenreDAnnulation() {
    enum class Genre { Skin, Qt, Image, Nomme, Aucun };
    const struct {
        Genre genre;
        const char16_t* legende;
    } cas[] = {
        {Genre::Skin, u"     Annuler"}, {Genre::Qt, u"&Fermer"},   {Genre::Image, u"Quitter"},
        {Genre::Nomme, u"Abandonner"},  {Genre::Aucun, u"Retour"},
    };
    for (const auto& c : cas) {
        FenetreEssai fenetre(messages_, true);
        const QString legende = QString::fromUtf16(c.legende);
        auto* champ = new QLineEdit(&fenetre);
        champ->setGeometry(10, 40, 150, 22);
        int presses = 0;
        QWidget* bouton = nullptr;
        if (c.genre == Genre::Skin) {
            auto* skin = new habillage_ui::comSkin(&fenetre);
            skin->setText(legende);
            connect(skin, &habillage_ui::comSkin::Click, &fenetre, [&presses] { ++presses; });
            bouton = skin;
        } else if (c.genre == Genre::Image) {
            auto* image = new QLabel(&fenetre);
            fenetre.RendreCliquable(image, legende, [&presses] { ++presses; });
            bouton = image;
        } else {
            auto* qt = new QPushButton(legende, &fenetre);
            connect(qt, &QPushButton::clicked, &fenetre, [&presses] { ++presses; });
            bouton = qt;
            if (c.genre == Genre::Nomme) fenetre.DefinirBoutonsClavier(nullptr, qt);
        }
        bouton->setGeometry(160, 150, 100, 24);
        // A greyed button of the caption comes first and is passed over.
        auto* grise = new QPushButton(QStringLiteral("Annuler"), &fenetre);
        grise->setEnabled(false);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QTest::keyClick(champ, Qt::Key_Escape);
        const QString quoi = QStringLiteral("Échap, bouton ") + legende;
        QVERIFY2(presses == (c.genre == Genre::Aucun ? 0 : 1), qPrintable(quoi));
        QVERIFY2(fenetre.fermeturesSkin == (c.genre == Genre::Aucun ? 1 : 0), qPrintable(quoi));
        QVERIFY2(fenetre.isVisible() == (c.genre != Genre::Aucun), qPrintable(quoi));
        // With a modifier, Escape is not the window's.
        if (c.genre != Genre::Aucun) {
            QTest::keyClick(champ, Qt::Key_Escape, Qt::ShiftModifier);
            QVERIFY2(presses == 1, qPrintable(quoi));
        }
    }
    // A skinned button and its picture under one caption: the button is pressed.
    FenetreBandeau fenetre(messages_);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QSignalSpy clics(fenetre.comAnnuler, &habillage_ui::comSkin::Click);
    QTest::keyClick(fenetre.champ, Qt::Key_Escape);
    QCOMPARE(clics.size(), 1);
    QCOMPARE(fenetre.annules, 1);
}

// The help picture is a Tab stop with a visible focus, pressed by Return and Space; F1 anywhere in
// the window does what it does, nothing once it is greyed or where there is none.
void FenetreHabilleeTest::AideAuClavierEtParF1() {
    FenetreBandeau fenetre(messages_);
    fenetre.show();
    fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    auto* aide = fenetre.findChild<QLabel*>(QStringLiteral("ImageAide"));
    QVERIFY(aide);
    // The window opens its focus on its first control, the help picture coming before it.
    QCOMPARE(QApplication::focusWidget(), fenetre.champ);
    const QRect autour = aide->geometry().adjusted(-4, -4, 4, 4);
    const QImage sansFocus = fenetre.grab(autour).toImage();
    QTest::keyClick(fenetre.champ, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), aide);
    // A frame is drawn round it.
    QVERIFY(fenetre.grab(autour).toImage() != sansFocus);
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(aide);
    QCOMPARE(element->role(), QAccessible::Button);
    QCOMPARE(element->text(QAccessible::Name), QStringLiteral("Aide"));
    QVERIFY(element->state().focusable);
    QVERIFY(element->state().focused);
    QTest::keyClick(aide, Qt::Key_Return);
    QTest::keyClick(aide, Qt::Key_Space);
    QCOMPARE(fenetre.aides, 2);
    QCOMPARE(fenetre.valides, 0);
    QTest::keyClick(aide, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), fenetre.champ);
    QCOMPARE(fenetre.grab(autour).toImage(), sansFocus);
    QTest::keyClick(fenetre.champ, Qt::Key_F1);
    QTest::keyClick(fenetre.comValider, Qt::Key_F1);
    QCOMPARE(fenetre.aides, 4);
    fenetre.ActiverAide(false);
    QTest::keyClick(fenetre.champ, Qt::Key_F1);
    QCOMPARE(fenetre.aides, 4);

    // A window without a help picture: F1 does nothing.
    FenetreEssai sansAide(messages_, true);
    sansAide.show();
    QTest::keyClick(&sansAide, Qt::Key_F1);
    QVERIFY(sansAide.isVisible());
}

// A skinned button's picture is the button's: assistive tools see one button of the name, and a
// plain picture beside it that the mouse still clicks.
void FenetreHabilleeTest::ImageDuBoutonVueCommeImage() {
    FenetreBandeau fenetre(messages_);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    for (const auto& [nom, bouton, image] :
         {std::tuple{QStringLiteral("Valider"), fenetre.comValider, fenetre.PictureValider},
          std::tuple{QStringLiteral("Annuler"), fenetre.comAnnuler, fenetre.PictureCroix}}) {
        QCOMPARE(fondation_ui::BoutonDeLImage(image), bouton);
        QCOMPARE(image->accessibleName(), nom);
        const QList<QAccessibleInterface*> boutons = Accessibles(&fenetre, nom, QAccessible::Button);
        QCOMPARE(boutons.size(), 1);
        QCOMPARE(boutons.front()->object(), bouton);
        // The button's caption is its name, not a child told again.
        QCOMPARE(boutons.front()->childCount(), 0);
        QCOMPARE(Accessibles(&fenetre, nom, QAccessible::Graphic).size(), 1);
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(image);
        QCOMPARE(element->role(), QAccessible::Graphic);
        QVERIFY(!element->state().focusable);
        QVERIFY(!Pressable(image));
        QVERIFY(Pressable(bouton));
    }
    QVERIFY(!fondation_ui::BoutonDeLImage(fenetre.comValider));
    QVERIFY(!fondation_ui::BoutonDeLImage(fenetre.findChild<QLabel*>(QStringLiteral("ImageAide"))));
    QTest::mouseClick(fenetre.PictureValider, Qt::LeftButton);
    QCOMPARE(fenetre.valides, 1);
    // A picture no button shares its name with stays a button of its own.
    auto* seule = new QLabel(&fenetre);
    fondation_ui::DeclarerCliquable(seule, QStringLiteral("Imprimer"));
    fondation_ui::ApparierImagesEtBoutons(&fenetre);
    QVERIFY(!fondation_ui::BoutonDeLImage(seule));
    QCOMPARE(QAccessible::queryAccessibleInterface(seule)->role(), QAccessible::Button);
    QVERIFY(Pressable(seule));
}

// Moved by the window manager while it holds the window's keyboard, as it does for the user's
// Alt+drag or the keyboard move of its window menu, the window stays where the user puts it, even
// partly off the screen, at each step and after; a move without that grab is the window manager's
// own, and put back, as is every one once the window opens again. The keyboard taken and given
// back without a move (its window menu, dismissed) changes nothing.
void FenetreHabilleeTest::DeplaceeParLUtilisateurAuGestionnaire() {
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    FenetreEssai fenetre(messages_, true);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    const QPoint coin(ecran.right() + 1 - fenetre.width(), ecran.bottom() + 1 - fenetre.height());
    const QPoint dehors = coin + QPoint(100, 100);
    PlaceDiteX(fenetre, fenetre.windowHandle()->framePosition());
    ClavierX(fenetre, XCB_FOCUS_OUT, XCB_NOTIFY_MODE_GRAB);
    PlaceDiteX(fenetre, fenetre.windowHandle()->framePosition());
    ClavierX(fenetre, XCB_FOCUS_IN, XCB_NOTIFY_MODE_UNGRAB);
    QCOMPARE(DeplacerCadre(fenetre, dehors).first.topLeft(), coin);

    ClavierX(fenetre, XCB_FOCUS_OUT, XCB_NOTIFY_MODE_GRAB);
    for (const QPoint& etape : {coin + QPoint(40, 0), coin + QPoint(80, 50), dehors}) {
        const auto [cadre, repos] = DeplacerParLeGestionnaire(fenetre, etape);
        QVERIFY(repos);
        QVERIFY2(cadre.topLeft() == etape, qPrintable(Decrire(cadre)));
    }
    ClavierX(fenetre, XCB_FOCUS_IN, XCB_NOTIFY_MODE_UNGRAB);
    QCOMPARE(DeplacerCadre(fenetre, {-40, -30}).first.topLeft(), QPoint(-40, -30));

    fenetre.Fermer();
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QCOMPARE(DeplacerCadre(fenetre, dehors).first.topLeft(), coin);
}

// Whichever of the program's windows has the keyboard (a question over the window), a move the
// window manager makes while it holds that keyboard is the user's, and the window stays there. A
// list of the program's own that holds the keyboard makes no move the user's: the window manager's
// is put back, as one without any grab.
void FenetreHabilleeTest::DeplaceeAvecLeClavierAilleurs() {
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    const struct {
        const char* cas;
        bool clavierALaQuestion; // else in the window itself
        bool prisParUneListe;    // else by the window manager
        bool reste;
    } cas[] = {
        {"question, gestionnaire", true, false, true},
        {"fenêtre, sa liste", false, true, false},
        {"question, sa liste", true, true, false},
    };
    for (const auto& c : cas) {
        FenetreEssai fenetre(messages_, true);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QDialog question(&fenetre);
        auto* choix = new QComboBox(&question);
        question.show();
        QVERIFY(QTest::qWaitForWindowExposed(&question));
        QWidget& clavier = c.clavierALaQuestion ? static_cast<QWidget&>(question) : fenetre;
        QWidget& liste = *choix->view()->window();
        liste.winId();
        const QPoint coin(ecran.right() + 1 - fenetre.width(), ecran.bottom() + 1 - fenetre.height());
        const QPoint dehors = coin + QPoint(100, 100);
        QCOMPARE(DeplacerParLeGestionnaire(fenetre, dehors).first.topLeft(), coin);

        ClavierX(clavier, XCB_FOCUS_OUT, XCB_NOTIFY_MODE_GRAB);
        if (c.prisParUneListe) ClavierX(liste, XCB_FOCUS_IN, XCB_NOTIFY_MODE_GRAB);
        const auto [cadre, repos] = DeplacerParLeGestionnaire(fenetre, dehors);
        QVERIFY2(repos && cadre.topLeft() == (c.reste ? dehors : coin),
                 qPrintable(QStringLiteral("%1 : %2").arg(QString::fromUtf8(c.cas), Decrire(cadre))));
        if (c.prisParUneListe) ClavierX(liste, XCB_FOCUS_OUT, XCB_NOTIFY_MODE_UNGRAB);
        ClavierX(clavier, XCB_FOCUS_IN, XCB_NOTIFY_MODE_UNGRAB);
    }
}

// On a desktop (the window manager's process named by QUILTAR_GESTIONNAIRE): the window manager
// moves the window partly off the screen, then lags (stopped) while the program asks to put it
// back and the window is exposed again and again meanwhile, as when another window passes over
// it. The program never asks for the place it is leaving, which the window manager would then
// take it back to: once the window manager goes on, the window stands whole, where it was put back.
void FenetreHabilleeTest::EntiereQuandLeGestionnaireTarde() {
    const pid_t gestionnaire = qEnvironmentVariableIntValue("QUILTAR_GESTIONNAIRE");
    if (gestionnaire <= 0 || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        QSKIP("sans serveur X ni gestionnaire de fenêtres");
    FenetreEssai fenetre(messages_, true);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QVERIFY(fenetre.windowFlags().testFlag(Qt::FramelessWindowHint));
    QWindow* natif = fenetre.windowHandle();
    QTRY_VERIFY(PlaceSurServeurX(fenetre) == natif->position());
    const QRect ecran = natif->screen()->geometry();
    const QPoint depart = natif->position();
    const QPoint coupee(depart.x(), ecran.bottom() - fenetre.height() / 2);

    // Moved by the window manager at another client's request, which Qt hears of only through the
    // window manager's notice, left unread until the window manager is stopped.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const quint32 valeurs[] = {static_cast<quint32>(coupee.x()), static_cast<quint32>(coupee.y())};
    xcb_configure_window(x11->connection(), static_cast<xcb_window_t>(fenetre.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, valeurs);
    xcb_flush(x11->connection());
    const QDeadlineTimer limite(std::chrono::seconds(30));
    while (PlaceSurServeurX(fenetre) != coupee && !limite.hasExpired())
        QThread::msleep(20);
    QCOMPARE(PlaceSurServeurX(fenetre), coupee);
    QPoint remise;
    {
        const GestionnaireArrete arret(gestionnaire);
        // Put back at once, the window manager's answer to come.
        QTRY_VERIFY(natif->position() != depart && natif->position() != coupee);
        remise = natif->position();
        QCOMPARE(remise, QPoint(depart.x(), ecran.bottom() + 1 - fenetre.height()));
        // A window that bypasses the window manager passes over it, a dozen times.
        CompteExpositions compte(natif);
        for (int passage = 0; passage < 12; ++passage) {
            QWidget voile(nullptr, Qt::ToolTip);
            voile.setGeometry(QRect(coupee, fenetre.size()));
            voile.show();
            QVERIFY(QTest::qWaitForWindowExposed(&voile));
            const int avant = compte.expositions;
            voile.hide();
            QTRY_VERIFY(compte.expositions > avant);
        }
    }
    QTRY_VERIFY2_WITH_TIMEOUT(
        PlaceSurServeurX(fenetre) == remise && natif->position() == remise,
        qPrintable(Decrire(QRect(PlaceSurServeurX(fenetre).value_or(QPoint()), fenetre.size()))), 30000);
}

QTEST_MAIN(FenetreHabilleeTest)
// A greyed control the user clicks does nothing, whatever its kind: a window's clickable picture,
// a skinned button, a menu's item and its picture. Qt hands the mouse (through the window system)
// and keys to a greyed control's event filters all the same. Given back, each acts again.
void FenetreHabilleeTest::ControlesGrisesInertes() {
    int actions = 0;
    const auto compter = [&actions] { ++actions; };
    FenetreEssai fenetre(messages_, true);
    auto* image = new QLabel(&fenetre);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    image->setPixmap(pixmap);
    image->setGeometry(20, 60, 16, 16);
    fenetre.RendreCliquable(image, QStringLiteral("Astuce"), compter);
    auto* bouton = new habillage_ui::comSkin(&fenetre);
    bouton->setText(QStringLiteral("Supprimer"));
    bouton->setGeometry(60, 60, 120, 24);
    connect(bouton, &habillage_ui::comSkin::Click, &fenetre, compter);
    habillage_ui::FenetreMenu menu(u"frmInsertion");
    const habillage_ui::FenetreMenu::ElementCree element =
        menu.AjouterElement({u"Puce.png", u"ESSAI", u"Essai", 200, 100}, compter);
    element.image->setPixmap(pixmap);
    menu.DefinirHauteurTwips(habillage::MenuDeroulantNomme(u"frmInsertion")->hauteur);
    fenetre.show();
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const auto cliquer = [](QWidget* controle) {
        QWidget* dans = controle->window();
        QTest::mouseClick(dans->windowHandle(), Qt::LeftButton, {},
                          controle->mapTo(dans, controle->rect().center()));
    };
    const struct {
        const char* quoi;
        QWidget* controle;
        bool touches; // Return and Space press it when it has the focus
    } cas[] = {
        {"image cliquable", image, true},
        {"bouton du skin", bouton, false},
        {"élément de menu", element.etiquettes.value(0), true},
        {"image d'un élément de menu", element.image, false},
    };
    for (const auto& c : cas) {
        QVERIFY2(c.controle, c.quoi);
        actions = 0;
        c.controle->setEnabled(false);
        cliquer(c.controle);
        if (c.touches)
            for (const Qt::Key touche : {Qt::Key_Space, Qt::Key_Return})
                QTest::keyClick(c.controle, touche);
        QVERIFY2(actions == 0, c.quoi);
        c.controle->setEnabled(true);
        cliquer(c.controle);
        QVERIFY2(actions == 1, c.quoi);
    }
}

#include "FenetreHabilleeTest.moc"

// Alt+Space, even from a field, opens the skin's window menu under its painted button, from which
// the keyboard reaches what the title buttons do; its "Fermer" closes as the painted cross does.
// The title buttons tell assistive tools that key.
void FenetreHabilleeTest::MenuDeLaFenetreParAltEspace() {
    // A skin that paints the menu's button at the left of the title band.
    EcrireFichierTest(fondation::Fondation().Dossiers.PrefixeSkin + QStringLiteral(".ini"),
                      "fichier=skin.bmp\nheighttitre=300\nbmenu=30,230,30,250\n"
                      "bend=me.width-300,me.width-100,30,250\n");
    FenetreEssai fenetre(messages_, true);
    auto* champ = new QLineEdit(&fenetre);
    champ->setGeometry(20, 60, 200, 24);
    fenetre.show();
    fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    const std::optional<QRect> bouton = fenetre.Skin()->ZoneBoutonTitre(habillage::BoutonMenu);
    QVERIFY(bouton);
    champ->setFocus();
    QPoint place;
    QStringList elements;
    // The menu is read once, then its "Fermer" chosen again until it has closed; one still open
    // after the delay is closed, and the test fails.
    bool lu = false;
    const QDeadlineTimer limite(std::chrono::seconds(30));
    QTimer choix;
    connect(&choix, &QTimer::timeout, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        if (limite.hasExpired()) {
            QTest::qFail("le menu de la fenêtre est resté ouvert ; fermé pour que le test finisse", __FILE__,
                         __LINE__);
            menu->close();
            return;
        }
        if (!std::exchange(lu, true)) {
            place = menu->pos();
            for (const QAction* a : menu->actions())
                if (!a->isSeparator()) elements << a->text().remove(u'&');
        }
        for (QAction* a : menu->actions())
            if (a->objectName() == u"mEnd") menu->setActiveAction(a);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    choix.start(10);
    QTest::keyClick(champ, Qt::Key_Space, Qt::AltModifier);
    choix.stop();
    QVERIFY2(elements.contains(QStringLiteral("Fermer")), qPrintable(elements.join(u", ")));
    QCOMPARE(place, fenetre.mapToGlobal(bouton->bottomLeft()));
    QVERIFY(champ->text().isEmpty());
    QCOMPARE(fenetre.fermeturesSkin, 1);
    QVERIFY(!fenetre.isVisible());

    fenetre.show();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&fenetre);
    QVERIFY(face);
    int titres = 0;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* enfant = face->child(i);
        if (!enfant || !enfant->object() || !enfant->object()->inherits("habillage_ui::BoutonTitreSkin"))
            continue;
        ++titres;
        QAccessibleActionInterface* action = enfant->actionInterface();
        QVERIFY(action);
        QCOMPARE(action->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{QKeySequence(Qt::ALT | Qt::Key_Space).toString(QKeySequence::NativeText)});
    }
    QVERIFY(titres > 0);
}

// Return on a button that has the focus presses that button, whatever its kind, never the window's
// default; from a field or a check box it still presses the default.
void FenetreHabilleeTest::EntreeSurUnBoutonLePresse() {
    FenetreBandeau fenetre(messages_);
    auto* autre = new QPushButton(QStringLiteral("Autre"), &fenetre);
    autre->setAutoDefault(false);
    autre->move(10, 10);
    auto* outil = new QToolButton(&fenetre);
    outil->setFocusPolicy(Qt::TabFocus);
    outil->move(60, 10);
    auto* coche = new QCheckBox(QStringLiteral("Coche"), &fenetre);
    coche->move(10, 40);
    fenetre.show();
    fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    QSignalSpy clicsAutre(autre, &QPushButton::clicked);
    QSignalSpy clicsOutil(outil, &QToolButton::clicked);
    for (QWidget* bouton : {static_cast<QWidget*>(autre), static_cast<QWidget*>(outil)}) {
        bouton->setFocus();
        QTest::keyClick(bouton, Qt::Key_Return);
    }
    QCOMPARE(clicsAutre.size(), 1);
    QCOMPARE(clicsOutil.size(), 1);
    QCOMPARE(fenetre.valides, 0);
    for (QWidget* depart : {static_cast<QWidget*>(fenetre.champ), static_cast<QWidget*>(coche)}) {
        depart->setFocus();
        QTest::keyClick(depart, Qt::Key_Return);
    }
    QCOMPARE(fenetre.valides, 2);
    QCOMPARE(clicsAutre.size(), 1);
}

// Wherever the window manager moves a window, before or after the user pressed keys or clicked in
// it and however many times, the window comes back whole on the screen, by its frame when it has
// one; from the moment the user takes it by its title zone, its place is theirs. A window manager
// that puts it back each time is not fought for ever.
void FenetreHabilleeTest::EntiereJusquAuDeplacementParLUtilisateur() {
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    {
        FenetreEssai fenetre(messages_, true);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        // Keys and clicks in the window, below its title zone: the window manager may come later.
        QTest::keyClick(&fenetre, Qt::Key_Shift);
        QTest::mouseClick(&fenetre, Qt::LeftButton, {}, QPoint(150, 150));
        // Past the right and bottom edges, past the top left corner, past the bottom edge.
        const QPoint coin(ecran.right() + 1 - fenetre.width(), ecran.bottom() + 1 - fenetre.height());
        const std::pair<QPoint, QPoint> deplacements[] = {
            {coin + QPoint(100, 100), coin},         {{-40, -30}, {0, 0}},
            {{120, coin.y() + 20}, {120, coin.y()}}, {coin + QPoint(100, 100), coin},
            {coin + QPoint(100, 100), coin},
        };
        for (const auto& [place, attendue] : deplacements) {
            const auto [cadre, repos] = DeplacerCadre(fenetre, place);
            QVERIFY(repos);
            QVERIFY2(cadre.topLeft() == attendue, qPrintable(Decrire(cadre)));
        }

        // Taken by its title zone, it stands where the user puts it, even partly off the screen.
        QTest::mousePress(&fenetre, Qt::LeftButton, {}, QPoint(200, 10));
        QTest::mouseRelease(&fenetre, Qt::LeftButton, {}, QPoint(200, 10));
        const auto [cadre, repos] = DeplacerCadre(fenetre, coin + QPoint(100, 100));
        QVERIFY(repos);
        QCOMPARE(cadre.topLeft(), coin + QPoint(100, 100));
        // Opened again, it is kept whole again.
        fenetre.Fermer();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QCOMPARE(DeplacerCadre(fenetre, coin + QPoint(100, 100)).first.topLeft(), coin);
    }
    {
        // The window manager's title bar is part of what stands whole.
        FenetreTitree fenetre(messages_);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QTest::keyClick(&fenetre, Qt::Key_Shift);
        const auto [cadre, repos] = DeplacerCadre(fenetre, {100, ecran.bottom() - 200});
        QVERIFY(repos);
        // The test's window system gives a framed window a frame.
        QVERIFY2(cadre.height() > fenetre.height(), qPrintable(Decrire(cadre)));
        QVERIFY2(ecran.contains(cadre), qPrintable(Decrire(cadre)));
        QCOMPARE(cadre.bottom(), ecran.bottom());
    }
    {
        FenetreEssai fenetre(messages_, true);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        const QPoint place(ecran.right() - 100, ecran.bottom() - 100);
        GestionnaireObstine gestionnaire(fenetre.windowHandle(), place);
        const auto [cadre, repos] = DeplacerCadre(fenetre, place);
        QVERIFY(repos);
        QVERIFY2(
            gestionnaire.retours < GestionnaireObstine::Patience && cadre.topLeft() == place,
            qPrintable(QStringLiteral("%1 retours, en %2").arg(gestionnaire.retours).arg(Decrire(cadre))));
    }
}
