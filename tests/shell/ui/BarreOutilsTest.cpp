#include "documents/ui/FrmDocument.h"
#include "documents/ui/FrmOutils.h"
#include "foundation/Fondation.h"
#include "foundation/LigneCommandeProgramme.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/OutilsFenetres.h"
#include "graph_models/ArbreSeries.h"
#include "insertion/ui/frmInsertion.h"
#include "kalvo/EcritureKalvo.h"
#include "shell/Demarrage.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/DeroulementMenus.h"
#include "shell/habillage/ui/FenetreMenu.h"
#include "shell/habillage/ui/FrmAide.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/ui/FrmAPropos.h"
#include "shell/ui/FrmDemarrage.h"
#include "shell/ui/FrmMajDocRes.h"
#include "shell/ui/Frmoptions.h"
#include "shell/ui/ProgrammeInteractif.h"
#include "shell/ui/frmBarre.h"
#include "support/Accessibles.h"
#include "support/BarreEtMessages.h"
#include "support/CommandesBarreEssai.h"
#include "support/Fixtures.h"
#include "support/FocusSuccessifs.h"
#include "support/Interactions.h"
#include "support/LanceurDeTest.h"
#include "support/Modales.h"
#include "support/TextesEntiers.h"
#include "table_models/ui/FrmParamTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QtTest>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A label of tab `i`, by the tab's caption: "MISE A JOUR" has three, `rang` picks one.
QLabel* Onglet(QWidget* barre, int i, int rang = 0) {
    static const char16_t* const Noms[] = {u"DOCUMENT",    u"INSERTION", u"CREATION DOC",
                                           u"MISE A JOUR", u"OUTILS",    u"PROPRIETES"};
    return Controle<QLabel>(barre, QString::fromUtf16(Noms[i]), rang);
}

// The bar's backgrounds and decoration, which no assistive tool reads, by their own names.
QLabel* Decor(QWidget* barre, const char* nom) {
    return barre->findChild<QLabel*>(QString::fromLatin1(nom));
}

habillage_ui::FenetreMenu* Menu(const char* nom) {
    return qobject_cast<habillage_ui::FenetreMenu*>(
        habillage_ui::RegistreFenetres::Trouver(QString::fromLatin1(nom)));
}

// Hands the message window's close to the timer and waits until it has rolled up.
void FermerMessage(habillage_ui::FrmAide* aide) {
    QTest::mouseClick(Controle<QLabel>(aide, u"FERMER"_s, 1), Qt::LeftButton);
}

// Reads the modal window of kind `T` shown next with `lire`, once, then closes it with `fermer`,
// again until it has closed; one still open once the driver's delay is over fails the test.
template <class T>
void PendantLaFenetreModale(std::function<void(T*)> lire, std::function<void(T*)> fermer = FermerMessage,
                            std::source_location ou = std::source_location::current()) {
    PiloterModale(
        [lire = std::move(lire), fermer = std::move(fermer), lu = false](QWidget* modale) mutable {
            QPointer<T> fenetre = qobject_cast<T*>(modale);
            if (!fenetre) return;
            if (!std::exchange(lu, true)) lire(fenetre);
            if (fenetre && fenetre->isVisible()) fermer(fenetre);
        },
        std::chrono::seconds(30), ou);
}

// The mouse passing over a widget, whatever the window's rolled height.
void Survoler(QWidget* widget) {
    const QPointF centre = QRectF(widget->rect()).center();
    QMouseEvent mouvement(QEvent::MouseMove, centre, widget->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &mouvement);
}

} // namespace

class BarreOutilsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void OngletDerouleSonMenuEtUnAutreLeRemplace();
    void OngletSurvolePendantUneFenetreDuMenu_data();
    void OngletSurvolePendantUneFenetreDuMenu();
    void ClavierApresUneFenetreDuMenu_data();
    void ClavierApresUneFenetreDuMenu();
    void FenetresOuvertesParLeurNomDeclarees();
    void CommandesSansFenetreAttendent();
    void AideMasqueLesMenusOuverts();
    void SeuilsDeLargeur();
    void DispositionSurChaqueLargeur();
    void ImagesLuesALaPremiereApparition();
    void MenusGardesSurLEcran();
    void MenusSansTexteCoupe();
    void FenetreDeMessageStylesEtPlace();
    void FenetreDeMessageEnLigneDeCommande();
    void MessagesAvantLaBarre();
    void PanneauDAideEtGuide();
    void MenuDesOptions();
    void MenuDeMiseAJour();
    void OngletEntierSousLaSouris();
    void FermetureRefusee();
    void SecondeInstanceRefuseePuisDemarrage();
    void MenusAuClavier();
    void GroupeDroitAuClavier();

private:
    std::unique_ptr<InstallationKalvo> installation;
    std::unique_ptr<MessagesEnregistres> messages;
    std::unique_ptr<QuestionsScriptees> questions;
    std::unique_ptr<programme_ui::frmBarre> barre;
};

void BarreOutilsTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    programme::InitialiserDossiers(installation->DossierProgramme());
    programme::InitialiserRepGuide(QString());
    fondation::DefinirLigneCommande(QString());
    habillage::OublierCommandeBarre();
    messages = std::make_unique<MessagesEnregistres>();
    fondation::LireOptions(*messages);
    questions = std::make_unique<QuestionsScriptees>();
    programme_ui::DeclarerFenetres(*messages, *questions);
    barre = std::make_unique<programme_ui::frmBarre>(*messages, *questions);
    programme_ui::frmBarre* b = barre.get();
    habillage_ui::RegistreFenetres::Declarer(QStringLiteral("frmBarre"), [b] { return b; });
    habillage_ui::RegistreFenetres::Charger(QStringLiteral("frmBarre"));
    // The timer is driven by hand, tick by tick.
    MinuterieBarre(barre.get())->stop();
    barre->setGeometry(0, 0, 1280, 42);
}

void BarreOutilsTest::cleanup() {
    for (const char* nom :
         {"FrmDocument", "frmInsertion", "FrmGenerer", "FrmMajDocRes", "FrmOutils", "Frmoptions", "FrmAide"})
        habillage_ui::RegistreFenetres::Decharger(QString::fromLatin1(nom));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    habillage_ui::RegistreFenetres::Declarer(QStringLiteral("frmBarre"), {});
    barre.reset();
}

// The windows that menus and windows open by name are all declared: none says "not available".
void BarreOutilsTest::FenetresOuvertesParLeurNomDeclarees() {
    for (const char* nom : {"FrmAPropos", "FrmCreerDoc", "FrmDemarrage", "FrmGraphik", "FrmInserTab",
                            "FrmOuvrDoc", "FrmTrfMdl", "FrmParamTab"})
        QVERIFY2(habillage_ui::RegistreFenetres::Existe(QString::fromLatin1(nom)), nom);
}

void BarreOutilsTest::OngletDerouleSonMenuEtUnAutreLeRemplace() {
    Survoler(Onglet(barre.get(), 1));
    habillage_ui::FenetreMenu* insertion = Menu("frmInsertion");
    QVERIFY(insertion && insertion->isVisible());
    QCOMPARE(insertion->HauteurTwips(), 0);
    QCOMPARE(insertion->LeftTwips(), fondation::PixelsVersTwips(fondation::TwipsVersPixels(2050)));
    QCOMPARE(insertion->TopTwips(), fondation::PixelsVersTwips(fondation::TwipsVersPixels(630 - 70)));
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Ouverture(u"frmInsertion"));
    QVERIFY(Onglet(barre.get(), 1)->font().underline());
    for (int attendu : {350, 700, 1050}) {
        habillage_ui::TraiterMessageBarre();
        QCOMPARE(insertion->HauteurTwips(), attendu);
    }
    // Passing over another tab hides the rolling menu where it stands and rolls the new one from 0.
    barre->SelectionnerOnglet(4);
    QVERIFY(!insertion->isVisible());
    QVERIFY(!Onglet(barre.get(), 1)->font().underline());
    habillage_ui::FenetreMenu* outils = Menu("FrmOutils");
    QVERIFY(outils && outils->isVisible());
    for (int attendu : {350, 700, 1050, 1400, 1905}) {
        habillage_ui::TraiterMessageBarre();
        QCOMPARE(outils->HauteurTwips(), attendu);
    }
    QCOMPARE(insertion->HauteurTwips(), 1050);
    QVERIFY(!habillage::CommandeBarreDemandee());
    // Passing again over the open tab changes nothing.
    barre->SelectionnerOnglet(4);
    QVERIFY(!habillage::CommandeBarreDemandee());
    QCOMPARE(outils->HauteurTwips(), 1905);
    // A menu opened again starts from 0.
    barre->SelectionnerOnglet(1);
    QCOMPARE(insertion->HauteurTwips(), 0);
    QVERIFY(!outils->isVisible());

    // The menu's closing item rolls it up by 300 and unloads it.
    habillage_ui::TraiterMessageBarre();
    QVERIFY(qobject_cast<insertion_ui::frmInsertion*>(insertion));
    QTest::mouseClick(PartieNommee(insertion, QStringLiteral("ANNULER"), QStringLiteral("ANNULER")),
                      Qt::LeftButton);
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Fermeture(u"frmInsertion"));
    habillage_ui::TraiterMessageBarre();
    QCOMPARE(insertion->HauteurTwips(), 50);
    habillage_ui::TraiterMessageBarre();
    QVERIFY(!habillage::CommandeBarreDemandee());
    QCOMPARE(Menu("frmInsertion"), nullptr);
}

void BarreOutilsTest::OngletSurvolePendantUneFenetreDuMenu_data() {
    QTest::addColumn<int>("onglet");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<int>("autre"); // the tab the pointer rests on while the window waits
    QTest::newRow("INSERTION › DONNEE") << 1 << u"DONNEE"_s << u"FrmInserVal"_s << 0;
    QTest::newRow("INSERTION › TABLEAU") << 1 << u"TABLEAU"_s << u"FrmInserTab"_s << 0;
    QTest::newRow("INSERTION › DATE") << 1 << u"DATE"_s << u"FrmDate"_s << 0;
    QTest::newRow("OUTILS › COPIE") << 4 << u"COPIE"_s << u"FrmTrfMdl"_s << 0;
    QTest::newRow("DOCUMENT › OUVRIR") << 0 << u"OUVRIR"_s << u"FrmOuvrDoc"_s << 1;
}

// A menu item opens its window; while it waits, the pointer enters another tab, whose menu rolls
// down; the window is closed by Escape and its menu asks to roll up. One menu stands, whole: the
// tab's, the other gone.
void BarreOutilsTest::OngletSurvolePendantUneFenetreDuMenu() {
    QFETCH(int, onglet);
    QFETCH(QString, element);
    QFETCH(QString, fenetre);
    QFETCH(int, autre);
    const habillage::MenuDeroulant* ligneA = habillage::MenuDeroulantOnglet(onglet);
    const habillage::MenuDeroulant* ligneB = habillage::MenuDeroulantOnglet(autre);
    barre->show();
    barre->SelectionnerOnglet(onglet);
    const QPointer<habillage_ui::FenetreMenu> a = Menu(qPrintable(ligneA->Nom()));
    QVERIFY(a);
    for (int pas = 0; pas < 50 && habillage::CommandeBarreDemandee(); ++pas)
        habillage_ui::TraiterMessageBarre();
    QCOMPARE(a->HauteurTwips(), ligneA->hauteur);

    // Acts at every turn of the window's event loop until it has closed.
    bool survole = false;
    QTimer acteur;
    connect(&acteur, &QTimer::timeout, this, [&] {
        QWidget* modale = QApplication::activeModalWidget();
        if (!modale || modale != habillage_ui::RegistreFenetres::Trouver(fenetre)) return;
        if (!survole) {
            survole = true;
            Survoler(Onglet(barre.get(), autre));
            return;
        }
        QTest::keyClick(modale->focusWidget() ? modale->focusWidget() : modale, Qt::Key_Escape);
    });
    acteur.start(0);
    QTimer garde;
    garde.setSingleShot(true);
    connect(&garde, &QTimer::timeout, this, [] {
        if (QWidget* modale = QApplication::activeModalWidget()) modale->hide();
    });
    garde.start(60000);
    QTest::mouseClick(PartieNommee(a, element, element), Qt::LeftButton);
    acteur.stop();
    QVERIFY2(garde.isActive(), "Échap ne ferme pas la fenêtre");
    QVERIFY(survole);

    for (int pas = 0; pas < 100 && habillage::CommandeBarreDemandee(); ++pas)
        habillage_ui::TraiterMessageBarre();
    QCOMPARE(habillage::TexteCommandeBarre(), QString());
    habillage_ui::FenetreMenu* b = Menu(qPrintable(ligneB->Nom()));
    QVERIFY(b && b->isVisible());
    QCOMPARE(b->HauteurTwips(), ligneB->hauteur);
    QVERIFY(!a || !a->isVisible());
}

namespace {

// What takes the focus while `Noter` is on, as Qt tells it to assistive tools: the control's name
// and the menu window it stands in, if any.
struct PriseDeFocus {
    QString nom;
    bool dansUnMenu = false;
    QPointer<QWidget> fenetre;
};
QList<PriseDeFocus>& PrisesDeFocus() {
    static QList<PriseDeFocus> prises;
    return prises;
}
bool& Noter() {
    static bool noter = false;
    return noter;
}
void NoterFocus(QWidget* controle) {
    if (Noter() && controle)
        PrisesDeFocus().append({controle->accessibleName(),
                                qobject_cast<habillage_ui::FenetreMenu*>(controle->window()) != nullptr,
                                controle->window()});
}
// Where the platform tells assistive tools anything (X11 with the accessibility bus).
void NoterAnnonce(QAccessibleEvent* evenement) {
    if (evenement->type() == QAccessible::Focus) NoterFocus(qobject_cast<QWidget*>(evenement->object()));
}

} // namespace

void BarreOutilsTest::ClavierApresUneFenetreDuMenu_data() {
    QTest::addColumn<int>("onglet");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<bool>("auClavier");
    QTest::addColumn<int>("survole");      // the tab the pointer rests on while the window waits (-1 none)
    QTest::addColumn<bool>("resteOuvert"); // the menu stays once its item is done
    QTest::newRow("INSERTION › DONNEE au clavier")
        << 1 << u"DONNEE"_s << u"FrmInserVal"_s << true << -1 << false;
    QTest::newRow("OUTILS › COPIE au clavier") << 4 << u"COPIE"_s << u"FrmTrfMdl"_s << true << -1 << false;
    QTest::newRow("DOCUMENT › OUVRIR au clavier")
        << 0 << u"OUVRIR"_s << u"FrmOuvrDoc"_s << true << -1 << false;
    QTest::newRow("INSERTION › DATE au clavier, pointeur sur DOCUMENT")
        << 1 << u"DATE"_s << u"FrmDate"_s << true << 0 << false;
    QTest::newRow("INSERTION › DATE à la souris") << 1 << u"DATE"_s << u"FrmDate"_s << false << -1 << false;
    QTest::newRow("OUTILS › COPIE à la souris") << 4 << u"COPIE"_s << u"FrmTrfMdl"_s << false << -1 << false;
    // The options menu stays once its window has closed: the keyboard comes back to the item.
    QTest::newRow("PROPRIETES › A PROPOS au clavier")
        << 5 << u"A PROPOS"_s << u"FrmAPropos"_s << true << -1 << true;
}

// A window opened from a menu item closes, and the menu rolls up. The window system offers the
// keyboard back to the menu, as a window manager does, at once and again once the item is done:
// a menu that goes takes no activation, and nothing of it takes the focus, which assistive tools
// would be told of. The keyboard that ran the item comes back to the menu's tab, or to the tab
// whose menu the pointer rolled down meanwhile; after a click, to nothing of Quiltar. A menu that
// stays (the options') gives the keyboard that ran the item back to that item, and to nothing else
// of it: the window system's own choice would be its first control.
void BarreOutilsTest::ClavierApresUneFenetreDuMenu() {
    QFETCH(int, onglet);
    QFETCH(QString, element);
    QFETCH(QString, fenetre);
    QFETCH(bool, auClavier);
    QFETCH(int, survole);
    QFETCH(bool, resteOuvert);
    const habillage::MenuDeroulant* ligne = habillage::MenuDeroulantOnglet(onglet);
    barre->show();
    barre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(barre.get()));
    if (auClavier)
        barre->OuvrirMenuAuClavier(onglet);
    else
        barre->SelectionnerOnglet(onglet);
    const QPointer<habillage_ui::FenetreMenu> menu = Menu(qPrintable(ligne->Nom()));
    QVERIFY(menu);
    for (int pas = 0; pas < 50 && habillage::CommandeBarreDemandee(); ++pas)
        habillage_ui::TraiterMessageBarre();
    // The item's first label, which takes the keyboard.
    QLabel* cible = nullptr;
    for (QLabel* partie : Controles<QLabel>(menu, element))
        if (!cible && !partie->text().isEmpty()) cible = partie;
    QVERIFY(cible);
    if (auClavier) {
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == menu);
        for (int pas = 0; pas < 10 && QApplication::focusWidget() != cible; ++pas)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), cible);
    }

    PrisesDeFocus().clear();
    Noter() = false;
    const QMetaObject::Connection suivi = connect(qApp, &QApplication::focusChanged, this,
                                                  [](QWidget*, QWidget* controle) { NoterFocus(controle); });
    const QAccessible::UpdateHandler avant = QAccessible::installUpdateHandler(NoterAnnonce);
    const auto retablir = qScopeGuard([&] {
        QAccessible::installUpdateHandler(avant);
        disconnect(suivi);
        Noter() = false;
    });
    // What assistive tools are told from the closing of the window on (gone before the guard).
    std::optional<FocusSuccessifs> annonces;
    // The keyboard offered back to the menu, as the window manager offers it when a window closes:
    // a window that takes no activation is not given it.
    const auto rendreAuMenu = [&menu] {
        if (menu && menu->isVisible() && menu->windowHandle() &&
            !menu->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus))
            QApplication::setActiveWindow(menu);
    };
    QTimer acteur;
    connect(&acteur, &QTimer::timeout, this, [&] {
        QWidget* modale = QApplication::activeModalWidget();
        if (!modale || modale != habillage_ui::RegistreFenetres::Trouver(fenetre)) return;
        // Once the window has the keyboard, as a user finds it before closing it.
        if (QApplication::activeWindow() != modale) return;
        if (survole >= 0 && !Noter()) Survoler(Onglet(barre.get(), survole));
        if (!Noter()) annonces.emplace();
        Noter() = true;
        QTest::keyClick(modale->focusWidget() ? modale->focusWidget() : modale, Qt::Key_Escape);
        if (!modale->isVisible()) rendreAuMenu();
    });
    acteur.start(0);
    QTimer garde;
    garde.setSingleShot(true);
    connect(&garde, &QTimer::timeout, this, [] {
        if (QWidget* modale = QApplication::activeModalWidget()) modale->hide();
    });
    garde.start(60000);
    if (auClavier)
        QTest::keyClick(cible, Qt::Key_Return);
    else
        QTest::mouseClick(cible, Qt::LeftButton);
    acteur.stop();
    QVERIFY2(garde.isActive(), "Échap ne ferme pas la fenêtre");
    QVERIFY(Noter());
    rendreAuMenu();
    QCoreApplication::processEvents();
    if (resteOuvert) {
        QVERIFY(menu && menu->isVisible());
        QVERIFY(!habillage::CommandeBarreDemandee());
        if (auClavier) QTRY_COMPARE(QApplication::focusWidget(), cible);
    } else {
        QCOMPARE(habillage::CommandeBarreDemandee(), habillage::FermerMenu(*ligne));
    }

    // Nothing of the menu, which rolls up, took the focus since its window closed, and the menu
    // was not told active; of one that stays, only the item run from the keyboard took it.
    QStringList fautes;
    for (const PriseDeFocus& prise : std::as_const(PrisesDeFocus()))
        if (prise.dansUnMenu && (!prise.fenetre || prise.fenetre == menu) &&
            !(resteOuvert && prise.nom == element))
            fautes << prise.nom;
    QVERIFY(annonces);
    for (const Annonce& annonce : annonces->Annonces())
        if (!resteOuvert && annonce.genre == Annonce::Genre::FenetreActive && annonce.objet == menu)
            fautes << u"menu annoncé actif"_s;
    fautes << annonces->Fautes();
    QVERIFY2(fautes.isEmpty(),
             qPrintable(fautes.join(u", "_s) + u" ; annonces : "_s + annonces->Decrites().join(u", "_s)));
    if (resteOuvert) return;
    if (auClavier)
        QTRY_COMPARE(QApplication::focusWidget(), Onglet(barre.get(), survole >= 0 ? survole : onglet));
    else
        QVERIFY(!QApplication::focusWidget() || QApplication::focusWidget()->window() != menu);
    for (int pas = 0; pas < 50 && habillage::CommandeBarreDemandee(); ++pas)
        habillage_ui::TraiterMessageBarre();
    QVERIFY(!menu || !menu->isVisible());
}

void BarreOutilsTest::CommandesSansFenetreAttendent() {
    barre->SelectionnerOnglet(3);
    habillage_ui::FenetreMenu* maj = Menu("FrmMajDocRes");
    QVERIFY(maj);
    habillage::DemanderBarre(habillage::Ouverture(u"FrmMajDocRes"));
    for (int i = 0; i < 5; ++i)
        habillage_ui::TraiterMessageBarre();
    QCOMPARE(maj->HauteurTwips(), 1515);
    // A command that names no menu, or a menu not loaded, rolls nothing and waits for the next.
    for (const habillage::CommandeBarre attente :
         {habillage::CommandeBarre{}, habillage::Fermeture(u"FrmAide")}) {
        QVERIFY(!Menu("FrmAide"));
        habillage::DemanderBarre(attente);
        habillage_ui::TraiterMessageBarre();
        QCOMPARE(habillage::CommandeBarreDemandee(), attente);
        QCOMPARE(maj->HauteurTwips(), 1515);
    }
    habillage::DemanderBarre(habillage::Fermeture(u"FrmMajDocRes"));
    QList<int> hauteurs;
    while (Menu("FrmMajDocRes") && habillage::CommandeBarreDemandee()) {
        habillage_ui::TraiterMessageBarre();
        hauteurs << maj->HauteurTwips();
    }
    QCOMPARE(hauteurs, (QList<int>{1215, 915, 615, 315, 15}));
    QCOMPARE(Menu("FrmMajDocRes"), nullptr);
}

void BarreOutilsTest::AideMasqueLesMenusOuverts() {
    barre->SelectionnerOnglet(0);
    habillage_ui::FenetreMenu* document = Menu("FrmDocument");
    QCOMPARE(document->LargeurTwips(), 1845);
    habillage_ui::TraiterMessageBarre();
    barre->MasquerMenus();
    QVERIFY(!document->isVisible());
    QVERIFY(!Onglet(barre.get(), 0)->font().underline());
    // The mailbox is not touched: the roll goes on, hidden.
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Ouverture(u"FrmDocument"));
    QVERIFY(Menu("Frmoptions") != nullptr);
}

void BarreOutilsTest::SeuilsDeLargeur() {
    const struct {
        int pixels;
        bool fermer, guide, deco;
    } cas[] = {
        {800, true, false, false},
        {866, true, false, false},
        // Just past the threshold the close label and its cross take all the room after the help
        // icon: the decoration gives way (the logo's room is checked with its picture below).
        {867, false, false, false},
        {1024, false, false, true},
        {1152, false, false, true},
        {1153, false, true, false},
        {1280, false, true, false},
    };
    for (const auto& c : cas) {
        // Each width is reached from the other side of its threshold.
        barre->resize(c.fermer ? 1300 : 800, 42);
        barre->Redimensionner();
        barre->resize(c.pixels, 42);
        barre->Redimensionner();
        QCOMPARE(!Controle<QLabel>(barre.get(), u"Fermer Quiltar"_s)->isHidden(), c.fermer);
        if (!c.fermer) {
            QCOMPARE(!Controle<QPushButton>(barre.get(), u"Afficher le guide utilisateur"_s)->isHidden(),
                     c.guide);
            QCOMPARE(!Decor(barre.get(), "imgDeco1152")->isHidden(), c.deco);
        }
        QCOMPARE(Decor(barre.get(), "picFrame")->size(), barre->size());
    }
}

void BarreOutilsTest::DispositionSurChaqueLargeur() {
    // The program's own pictures, as sizes matter here.
    installation->AjouterHabillage();
    programme_ui::frmBarre habillee(*messages, *questions);
    MinuterieBarre(&habillee)->stop();
    QList<QLabel*> onglets;
    for (QLabel* etiquette : habillee.findChildren<QLabel*>())
        if (etiquette->y() == Onglet(&habillee, 0)->y()) onglets << etiquette;
    QCOMPARE(onglets.size(), 8);
    for (int pixels : {800, 866, 867, 900, 1024, 1100, 1152, 1153, 1200, 1280, 1366, 1920}) {
        habillee.resize(pixels, 42);
        habillee.Redimensionner();
        const QString largeur = QString::number(pixels);
        // The right-hand background never covers a tab.
        QVERIFY(!Decor(&habillee, "ImageDroite")->pixmap().isNull());
        for (const QLabel* onglet : onglets)
            QVERIFY2(Decor(&habillee, "ImageDroite")->x() >= onglet->x() + onglet->width(),
                     qPrintable(largeur));
        // Every control shown lies whole on the bar, none over another.
        QList<QWidget*> visibles;
        for (QWidget* controle : habillee.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!controle->isHidden() && controle != Decor(&habillee, "picFrame") &&
                controle != Decor(&habillee, "ImageDroite"))
                visibles << controle;
        for (const QWidget* controle : visibles) {
            const QString nom = largeur + u' ' + controle->accessibleName();
            QVERIFY2(habillee.rect().contains(controle->geometry()), qPrintable(nom));
            for (const QWidget* autre : visibles)
                QVERIFY2(autre == controle || !autre->geometry().intersects(controle->geometry()),
                         qPrintable(nom + u'/' + autre->accessibleName()));
        }
        // A close control is always there, and the logo but where the close label just took its
        // room: whole on wide bars, where the group keeps its Left, and down to its mark at 800.
        QLabel* fermer = PartieNommee(&habillee, u"FERMER QUILTAR"_s, u"FERMER QUILTAR"_s);
        if (pixels <= 866)
            QVERIFY(visibles.contains(Controle<QLabel>(&habillee, u"Fermer Quiltar"_s)));
        else
            QVERIFY(visibles.contains(fermer) &&
                    visibles.contains(PartieNommee(&habillee, u"FERMER QUILTAR"_s)));
        QLabel* logo = Controle<QLabel>(&habillee, u"A propos de Quiltar"_s);
        QCOMPARE(visibles.contains(logo), pixels != 867 && pixels != 900);
        const QSize logoEntier = fondation_ui::LireImageDuProgramme(QStringLiteral("Logo.png")).size();
        if (pixels == 800) QCOMPARE(logo->size(), QSize(logoEntier.height(), logoEntier.height()));
        if (pixels >= 1280)
            QCOMPARE(
                logo->geometry(),
                QRect(QPoint(fondation::TwipsVersPixels(11100), fondation::TwipsVersPixels(45)), logoEntier));
        if (pixels >= 1366) QCOMPARE(fermer->x(), fondation::TwipsVersPixels(14610));
    }
}

// The bar reads its pictures and sizes its texts when it is first shown, not when it is made (the
// command line's windows keep it hidden): shown, it has them all, its texts whole.
void BarreOutilsTest::ImagesLuesALaPremiereApparition() {
    installation->AjouterHabillage();
    programme_ui::frmBarre habillee(*messages, *questions);
    MinuterieBarre(&habillee)->stop();
    const QList<QLabel*> images{Decor(&habillee, "picFrame"),
                                Decor(&habillee, "ImageDroite"),
                                Controle<QLabel>(&habillee, u"Aide"_s),
                                Controle<QLabel>(&habillee, u"A propos de Quiltar"_s),
                                Controle<QLabel>(&habillee, u"Fermer Quiltar"_s),
                                PartieNommee(&habillee, u"FERMER QUILTAR"_s),
                                Decor(&habillee, "imgDeco1152")};
    for (const QLabel* image : images)
        QVERIFY(image->pixmap().isNull());
    habillee.setGeometry(0, 0, 1280, 42);
    habillee.show();
    QVERIFY(QTest::qWaitForWindowExposed(&habillee));
    for (const QLabel* image : images)
        QVERIFY2(!image->pixmap().isNull(), qPrintable(image->accessibleName()));
    // The words of "MISE A JOUR" one after the other, a blank between their texts.
    QVERIFY(Onglet(&habillee, 3, 1)->x() >
            Onglet(&habillee, 3)->x() + Onglet(&habillee, 3)->sizeHint().width());
    QVERIFY(Onglet(&habillee, 3, 2)->x() >
            Onglet(&habillee, 3, 1)->x() + Onglet(&habillee, 3, 1)->sizeHint().width());
    QCOMPARE(TextesCoupes(&habillee), QStringList());
}

void BarreOutilsTest::MenusGardesSurLEcran() {
    QScreen* ecranEtroit = nullptr;
    for (QScreen* ecran : QGuiApplication::screens())
        if (ecran->name() == u"Ecran800") ecranEtroit = ecran;
    QVERIFY(ecranEtroit && QGuiApplication::primaryScreen()->geometry().width() == 1280);
    // On the wide screen the options menu stands at its own Left.
    barre->SelectionnerOnglet(5);
    QCOMPARE(Menu("Frmoptions")->LeftTwips(), fondation::PixelsVersTwips(fondation::TwipsVersPixels(8790)));

    // On an 800-pixel screen each menu and the message window stay whole on it.
    const QRect etroit = ecranEtroit->geometry();
    barre->setGeometry(etroit.x(), etroit.y(), etroit.width(), 42);
    const auto surEcran = [&etroit](const habillage_ui::FenetreMenu* fenetre) {
        const QRect place(fenetre->x(), fenetre->y(), fondation::TwipsVersPixels(fenetre->LargeurTwips()), 1);
        return etroit.contains(place);
    };
    for (int onglet = 0; onglet < 6; ++onglet) {
        barre->SelectionnerOnglet(onglet);
        const habillage::MenuDeroulant* menu = habillage::MenuDeroulantOnglet(onglet);
        const habillage_ui::FenetreMenu* fenetre = Menu(qPrintable(menu->Nom()));
        QVERIFY2(fenetre && surEcran(fenetre), qPrintable(menu->Nom()));
        // Moved left only as far as the screen's edge asks.
        QCOMPARE(fenetre->x(), std::min(etroit.x() + fondation::TwipsVersPixels(menu->left),
                                        etroit.right() + 1 - fondation::TwipsVersPixels(menu->largeur)));
    }
    barre->MasquerMenus();
    MinuterieBarre(barre.get())->start();
    for (const fondation::Messages::Style style :
         {fondation::Messages::Style::Erreur, fondation::Messages::Style::Seule}) {
        bool entier = false;
        PendantLaFenetreModale<habillage_ui::FrmAide>([&](habillage_ui::FrmAide* aide) {
            QCOMPARE(aide, habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>());
            entier = surEcran(aide);
        });
        habillage_ui::AfficherBulle(barre.get(), QStringLiteral("Erreur"), QString(), QString(), style);
        QVERIFY2(entier, style == fondation::Messages::Style::Seule ? "seule" : "erreur");
        QTRY_VERIFY(habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>() == nullptr);
    }
}

void BarreOutilsTest::MenusSansTexteCoupe() {
    installation->AjouterHabillage();
    for (const habillage::MenuDeroulant& menu : habillage::MenusDeroulants()) {
        auto* fenetre =
            qobject_cast<habillage_ui::FenetreMenu*>(habillage_ui::RegistreFenetres::Charger(menu.Nom()));
        QVERIFY(fenetre);
        fenetre->DefinirHauteurTwips(menu.hauteur);
        fenetre->show();
        // Every text whole, every control within the rolled-down window.
        QCOMPARE(TextesCoupes(fenetre).join(u" | "), QString());
        for (const QWidget* controle : fenetre->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (controle->isVisibleTo(fenetre))
                QVERIFY2(fenetre->rect().contains(controle->geometry()),
                         qPrintable(menu.Nom() + u' ' + controle->accessibleName()));
        habillage_ui::RegistreFenetres::Decharger(fenetre);
    }
}

void BarreOutilsTest::FenetreDeMessageStylesEtPlace() {
    barre->move(0, 0);
    MinuterieBarre(barre.get())->start();
    struct Vu {
        QColor titre;
        QString l1, l2, l3;
        int left = 0, top = 0, hauteur = 0;
        QString mot;
    };
    const auto afficher = [this](const QString& l1, const QString& l2, const QString& l3,
                                 fondation::Messages::Style style) {
        auto vu = std::make_shared<Vu>();
        PendantLaFenetreModale<habillage_ui::FrmAide>([vu](habillage_ui::FrmAide* aide) {
            QCOMPARE(aide, habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>());
            const QList<QLabel*> lignes = LignesMessage(aide);
            vu->titre = lignes[0]->palette().color(QPalette::WindowText);
            vu->l1 = lignes[0]->text();
            vu->l2 = lignes[1]->text();
            vu->l3 = lignes[2]->text();
            vu->left = aide->LeftTwips();
            vu->top = aide->TopTwips();
            // The timer rolls it open while its caller waits.
            QTRY_COMPARE(aide->HauteurTwips(), 3150);
            vu->hauteur = aide->HauteurTwips();
        });
        habillage_ui::AfficherBulle(barre.get(), l1, l2, l3, style);
        return *vu;
    };
    const Vu erreur = afficher(QStringLiteral("Erreur"), QStringLiteral("deux"), QString(),
                               fondation::Messages::Style::Erreur);
    QCOMPARE(erreur.titre, QColor(0xC0, 0, 0));
    QCOMPARE(erreur.l3, QString());
    QCOMPARE(erreur.hauteur, 3150);
    // Beside the tool bar's help icon: the pointer's right end at the icon's left edge.
    const int pointe = fondation::PixelsVersTwips(32);
    QCOMPARE(erreur.left,
             fondation::PixelsVersTwips(fondation::TwipsVersPixels(
                 fondation::PixelsVersTwips(Controle<QLabel>(barre.get(), u"Aide"_s)->x()) - pointe)));
    QCOMPARE(erreur.top, fondation::PixelsVersTwips(fondation::TwipsVersPixels(700)));
    QVERIFY(habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>() == nullptr);

    const Vu aide = afficher(QStringLiteral("Aide pour X"), QStringLiteral("a"), QStringLiteral("b"),
                             fondation::Messages::Style::Aide);
    QCOMPARE(aide.titre, QColor(0, 0, 0));
    QCOMPARE(aide.l2, QStringLiteral("a"));

    const Vu seule = afficher(QStringLiteral("Application déjà ouverte !"), QString(), QString(),
                              fondation::Messages::Style::Seule);
    const int milieu = fondation::PixelsVersTwips(QGuiApplication::primaryScreen()->geometry().width()) / 2;
    QCOMPARE(seule.left, fondation::PixelsVersTwips(fondation::TwipsVersPixels(milieu)));

    // The help panel: an empty first line keeps the window's own texts.
    const Vu panneau =
        afficher(QString(), QStringLiteral("ignorée"), QString(), fondation::Messages::Style::Erreur);
    QCOMPARE(panneau.l1, QStringLiteral("         -  Bienvenue dans l'aide de Quiltar -"));
    QVERIFY(panneau.l2.startsWith(QStringLiteral("Le compagnon d'aide")));
}

void BarreOutilsTest::FenetreDeMessageEnLigneDeCommande() {
    fondation::DefinirLigneCommande(QStringLiteral("OUVRIR /x/Ferme doc"));
    programme_ui::DeclarerFenetres(*messages, *questions, programme_ui::Lancement::LigneCommande);
    MinuterieBarre(barre.get())->start();
    int left = -1, frame = -1, hauteur = -1;
    PendantLaFenetreModale<habillage_ui::FrmAide>([&](habillage_ui::FrmAide* aide) {
        QCOMPARE(aide, habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>());
        QCOMPARE(habillage::CommandeBarreDemandee(), habillage::OuvertureSeule(u"FrmAide"));
        left = aide->LeftTwips();
        // The frame that holds the lines.
        frame = fondation::PixelsVersTwips(LignesMessage(aide)[0]->parentWidget()->y());
        QTRY_COMPARE(aide->HauteurTwips(), 3915);
        hauteur = aide->HauteurTwips();
    });
    habillage_ui::AfficherBulle(barre.get(), QStringLiteral("Erreur"), QString(), QString(),
                                fondation::Messages::Style::Aide);
    const int milieu = fondation::PixelsVersTwips(QGuiApplication::primaryScreen()->geometry().width()) / 2;
    QCOMPARE(left, fondation::PixelsVersTwips(fondation::TwipsVersPixels(milieu)));
    QCOMPARE(frame, 750);
    QCOMPARE(hauteur, 3915);
}

void BarreOutilsTest::MessagesAvantLaBarre() {
    // Before the bar can roll the message window, its three lines come in a message box.
    habillage_ui::MessagesDemarrage demarrage;
    QString titre, texte;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    PendantLaFenetreModale<QMessageBox>(
        [&](QMessageBox* boite) {
            titre = boite->windowTitle();
            texte = boite->text();
            icone = boite->icon();
        },
        &QMessageBox::accept);
    demarrage.AfficherBulle(QStringLiteral("Lecture des options impossible"), QStringLiteral("Le fichier."),
                            QStringLiteral("Détail."), fondation::Messages::Style::Erreur);
    QCOMPARE(titre, QStringLiteral("Lecture des options impossible"));
    QCOMPARE(texte, QStringLiteral("Le fichier.\r\rDétail."));
    QCOMPARE(icone, QMessageBox::Warning);
    QVERIFY(habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>() == nullptr);
}

void BarreOutilsTest::PanneauDAideEtGuide() {
    LanceurDeTest lanceur;
    installation->EcrireFichier(installation->Racine() + QStringLiteral("Quiltar/GuideQuiltar/index.htm"),
                                "<html/>");
    programme::InitialiserRepGuide(QString());
    const QString guide = fondation::Fondation().Dossiers.RepGuide + QStringLiteral("index.htm");
    MinuterieBarre(barre.get())->start();
    bool fermee = false;
    // Should the guide leave the panel open, it is closed as a message is.
    PendantLaFenetreModale<habillage_ui::FrmAide>([&](habillage_ui::FrmAide* aide) {
        QCOMPARE(aide, habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>());
        QLabel* lien = Controle<QLabel>(aide, u"Voir le guide de l'utilisateur"_s, 1);
        Survoler(lien);
        QVERIFY(lien->font().underline());
        // The guide closes the panel at once, without rolling up.
        QTest::mouseClick(Controle<QLabel>(aide, u"Voir le guide de l'utilisateur"_s, 0), Qt::LeftButton);
        fermee = habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>() == nullptr;
    });
    barre->AfficherAide();
    QVERIFY(fermee);
    // The launcher got the guide's page and opened it: nothing to tell.
    QTRY_COMPARE(lanceur.Appels().size(), 1);
    QCOMPARE(lanceur.Appels()[0].size(), 1);
    QCOMPARE(QUrl(lanceur.Appels()[0][0]).toLocalFile(), guide);
    QTRY_VERIFY(lanceur.TousFinis());
    QCoreApplication::processEvents();
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>());

    // What the guide button shows: the lines of the message window, which a timer closes.
    auto messageDuGuide = [this] {
        QStringList lignes;
        bool clique = false;
        PendantLaFenetreModale<habillage_ui::FrmAide>([&lignes](habillage_ui::FrmAide* aide) {
            for (const QLabel* ligne : LignesMessage(aide))
                lignes << ligne->text();
        });
        // The click comes from the event loop, as the window system delivers it.
        QTimer::singleShot(0, qApp, [&] {
            QTest::mouseClick(Controle<QPushButton>(barre.get(), u"Afficher le guide utilisateur"_s),
                              Qt::LeftButton);
            clique = true;
        });
        QTest::qWait(10);
        [&] { QTRY_VERIFY(clique && !lignes.isEmpty()); }();
        return lignes;
    };

    // A launcher that fails (no browser on this desktop): the user learns that, and where the
    // guide is.
    for (const int statut : {3, 4}) {
        lanceur.DefinirStatut(statut);
        const QStringList nonOuvert = messageDuGuide();
        QCOMPARE(nonOuvert.size(), 3);
        QCOMPARE(nonOuvert[0], QStringLiteral("Guide de l'utilisateur impossible à ouvrir"));
        QVERIFY2(nonOuvert[2].contains(guide), qPrintable(nonOuvert[2]));
    }
    // No launcher at all: the same.
    lanceur.Absent();
    const QStringList sansLanceur = messageDuGuide();
    QCOMPARE(sansLanceur.value(0), QStringLiteral("Guide de l'utilisateur impossible à ouvrir"));
    QCOMPARE(lanceur.Appels().size(), 3);

    // Without a guide folder nor an online address, the user is told it is not installed.
    QDir(fondation::Fondation().Dossiers.RepGuide).removeRecursively();
    programme::InitialiserRepGuide(QString());
    QVERIFY(fondation::Fondation().Dossiers.RepGuide.isEmpty());
    const QStringList absent = messageDuGuide();
    QCOMPARE(absent.value(0), QStringLiteral("Guide de l'utilisateur non disponible"));
    QCOMPARE(lanceur.Appels().size(), 3);
}

void BarreOutilsTest::MenuDesOptions() {
    fondation::Fondation().Options.ModeInsertion = 1;
    fondation::Fondation().Options.PopupDemarrageMasque = 0;
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice/");
    barre->SelectionnerOnglet(5);
    auto* options = habillage_ui::RegistreFenetres::Trouver<programme_ui::Frmoptions>();
    QVERIFY(options);
    QVERIFY(Controle<QRadioButton>(options, u"insertion à la ligne"_s)->isChecked());
    QVERIFY(Controle<QCheckBox>(options, u"Popup d'aide au démarrage"_s)->isChecked());
    // The word processor's name, shown under its frame's title.
    QVERIFY(Controle<QLabel>(options, u"Sun OpenOffice"_s)->isVisibleTo(options));
    Controle<QRadioButton>(options, u"insertion à la suite"_s)->click();
    QCOMPARE(fondation::Fondation().Options.ModeInsertion, 0);
    Controle<QRadioButton>(options, u"insertion à la ligne"_s)->click();
    QCOMPARE(fondation::Fondation().Options.ModeInsertion, 1);
    Controle<QCheckBox>(options, u"Popup d'aide au démarrage"_s)->click();
    QVERIFY(fondation::Fondation().Options.PopupDemarrageMasque != 0);
    // Return on an option or the check box presses no button of the menu; on the focused button,
    // it presses that one.
    options->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(options));
    for (QWidget* choix :
         {static_cast<QWidget*>(Controle<QRadioButton>(options, u"insertion à la suite"_s)),
          static_cast<QWidget*>(Controle<QCheckBox>(options, u"Popup d'aide au démarrage"_s))}) {
        choix->setFocus(Qt::TabFocusReason);
        QTest::keyClick(choix, Qt::Key_Return);
        QVERIFY2(messages->bulles.isEmpty(), qPrintable(choix->accessibleName()));
    }
    QVERIFY(fondation::Fondation().Options.PopupDemarrageMasque != 0);
    auto* resolution = Controle<QPushButton>(options, u"Résolution de liens avec MS Word"_s);
    QVERIFY(!resolution->isDefault());
    resolution->setFocus(Qt::TabFocusReason);
    QTest::keyClick(resolution, Qt::Key_Return);
    QCOMPARE(messages->bulles.size(), 1);
    QCOMPARE(messages->bulles[0].ligne1, QStringLiteral("Fonction non disponible"));
    // The about box opens modal.
    bool aPropos = false;
    PendantLaFenetreModale<programme_ui::FrmAPropos>(
        [&aPropos](programme_ui::FrmAPropos*) { aPropos = true; }, &programme_ui::FrmAPropos::FermerAPropos);
    QTest::mouseClick(Controle<QLabel>(options, u"A PROPOS"_s, 1), Qt::LeftButton);
    QVERIFY(aPropos);
    QTRY_VERIFY(!habillage_ui::RegistreFenetres::Trouver<programme_ui::FrmAPropos>());
    QCOMPARE(messages->bulles.size(), 1);
    // The table editor's settings open modal, above all windows.
    bool parametres = false;
    // Closed without writing the options, which FERMER writes below.
    PendantLaFenetreModale<modeles_tableaux_ui::FrmParamTab>(
        [&parametres](modeles_tableaux_ui::FrmParamTab* dialogue) {
            parametres = dialogue->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        },
        [](modeles_tableaux_ui::FrmParamTab* dialogue) { dialogue->Fermer(); });
    QTest::mouseClick(Controle<QLabel>(options, u"EDITEUR DE TABLEAU"_s, 0), Qt::LeftButton);
    QVERIFY(parametres);
    QTRY_VERIFY(!habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmParamTab>());
    QCOMPARE(messages->bulles.size(), 1);
    // This installation has no skin, as the dialog tells.
    QCOMPARE(messages->boites,
             QStringList(2, QStringLiteral("Fichier de configuration du skin introuvable !")));
    messages->boites.clear();

    // Passing over one label of an item underlines all of its labels.
    Survoler(Controle<QLabel>(options, u"EDITEUR DE TABLEAU"_s, 2));
    QVERIFY(Controle<QLabel>(options, u"EDITEUR DE TABLEAU"_s, 1)->font().underline() &&
            Controle<QLabel>(options, u"EDITEUR DE TABLEAU"_s, 3)->font().underline());

    // FERMER writes the options, docks the bar again and rolls the menu up.
    QFile::remove(fondation::CheminOptions());
    QTest::mouseClick(Controle<QLabel>(options, u"FERMER"_s, 1), Qt::LeftButton);
    QVERIFY(QFile::exists(fondation::CheminOptions()));
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Fermeture(u"Frmoptions"));
    QCOMPARE(fondation::Fondation().Options.CheminEditeur, QStringLiteral("/usr/bin/soffice/"));
    fondation::Fondation().Options.PopupDemarrageMasque = 0;
    fondation::LireOptions(*messages);
    QVERIFY(fondation::Fondation().Options.PopupDemarrageMasque != 0);
    QCOMPARE(fondation::Fondation().Options.ModeInsertion, 1);

    // With no word processor linked, every closing warns.
    fondation::Fondation().Options.CheminEditeur.clear();
    QTest::mouseClick(Controle<QLabel>(options, u"FERMER"_s, 1), Qt::LeftButton);
    QCOMPARE(messages->boites.size(), 1);
    QVERIFY(Controle<QLabel>(options, u"Aucun"_s)->isVisibleTo(options));
}

void BarreOutilsTest::MenuDeMiseAJour() {
    barre->SelectionnerOnglet(3);
    auto* maj = habillage_ui::RegistreFenetres::Trouver<programme_ui::FrmMajDocRes>();
    QVERIFY(maj);
    QTest::mouseClick(Controle<QLabel>(maj, u"SITE WEB"_s, 1), Qt::LeftButton);
    QCOMPARE(messages->bulles.size(), 1);
    QCOMPARE(messages->bulles[0].ligne1, QStringLiteral("Page de mise à jour non disponible"));
    QVERIFY(maj->isVisible());

    // An address given in Adresses.ini is opened whole, its query too, through the desktop's
    // launcher, and the menu stays open: a launcher that opened it tells nothing.
    LanceurDeTest lanceur;
    const QString adresse = u"https://exemple.org/quiltar/?version=2005&os=linux"_s;
    installation->EcrireFichier(fondation::Fondation().Dossiers.RepQuiltar + QStringLiteral("Adresses.ini"),
                                "[Adresses]\r\nMiseAJour=" + adresse.toUtf8() + "\r\n");
    QTest::mouseClick(Controle<QLabel>(maj, u"SITE WEB"_s, 0), Qt::LeftButton);
    QTRY_COMPARE(lanceur.Appels(), (QList<QStringList>{{adresse}}));
    QTRY_VERIFY(lanceur.TousFinis());
    QCoreApplication::processEvents();
    QCOMPARE(messages->bulles.size(), 1);
    QVERIFY(maj->isVisible());

    // A launcher that fails, as xdg-open does on a desktop without a browser: the user learns that,
    // and the address, as for the guide.
    lanceur.DefinirStatut(3);
    QTest::mouseClick(Controle<QLabel>(maj, u"SITE WEB"_s, 1), Qt::LeftButton);
    QTRY_COMPARE(messages->bulles.size(), 2);
    QCOMPARE(lanceur.Appels().size(), 2);
    QCOMPARE(messages->bulles[1].ligne1, QStringLiteral("Page de mise à jour impossible à ouvrir"));
    QVERIFY2(messages->bulles[1].ligne3.endsWith(adresse), qPrintable(messages->bulles[1].ligne3));
    QCOMPARE(messages->bulles[1].style, fondation::Messages::Style::Erreur);
    QVERIFY(maj->isVisible());

    QTest::mouseClick(Controle<QLabel>(maj, u"ANNULER"_s, 1), Qt::LeftButton);
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Fermeture(u"FrmMajDocRes"));
}

// The blanks between the words of "MISE A JOUR", within the extent assistive tools frame, take
// the pointer as its words do, through the window system as a user's mouse: its menu rolls down,
// the whole tab underlined.
void BarreOutilsTest::OngletEntierSousLaSouris() {
    barre->show();
    QVERIFY(QTest::qWaitForWindowExposed(barre.get()));
    const QList<QLabel*> mots = Controles<QLabel>(barre.get(), u"MISE A JOUR"_s);
    QCOMPARE(mots.size(), 3);
    QList<QPoint> points = BlancsEntreMots(mots);
    points.prepend(MilieuAnnonce(mots.front()));
    const QPoint document = MilieuAnnonce(Onglet(barre.get(), 0));
    for (const QPoint& point : std::as_const(points)) {
        const QByteArray ou = QByteArray::number(point.x()) + ',' + QByteArray::number(point.y());
        QTest::mouseMove(barre->windowHandle(), document);
        QVERIFY(Menu("FrmDocument") && Menu("FrmDocument")->isVisible());
        QTest::mouseMove(barre->windowHandle(), point);
        QVERIFY2(Menu("FrmMajDocRes") && Menu("FrmMajDocRes")->isVisible(), ou.constData());
        QVERIFY2(!Menu("FrmDocument")->isVisible(), ou.constData());
        for (QLabel* mot : mots)
            QVERIFY2(mot->font().underline(), ou.constData());
    }
}

void BarreOutilsTest::FermetureRefusee() {
    QLabel* fermer = PartieNommee(barre.get(), u"FERMER QUILTAR"_s, u"FERMER QUILTAR"_s);
    habillage_ui::SoulignerEtiquette(fermer, true);
    questions->reponses.enqueue(fondation::Reponse::Non);
    QVERIFY(!barre->DemanderFermeture());
    QCOMPARE(questions->posees, QStringList{QStringLiteral("Retirer la barre d'outils Quiltar ?")});
    QVERIFY(!fermer->font().underline());
}

void BarreOutilsTest::SecondeInstanceRefuseePuisDemarrage() {
    QTemporaryDir execution;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(execution.path()));
    QFile::setPermissions(execution.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Another Quiltar holds the lock.
    auto autre = std::make_unique<QLockFile>(execution.filePath(QStringLiteral("quiltar.lock")));
    QVERIFY(autre->tryLock(0));
    MinuterieBarre(barre.get())->start();
    modeles_graphiques::ArbreSeriesMaitre().Effacer();
    modeles_graphiques::EnregistrementCfg entete, serie;
    entete.Libelle = QStringLiteral("Plan");
    entete.Actif = serie.Actif = 1;
    serie.Code = QStringLiteral("PDE-1:0");
    serie.Libelle = QStringLiteral("Investissements");
    installation->EcrireFichier(fondation::Fondation().Dossiers.RepDatacfg + QStringLiteral("PDE.CFG"),
                                OctetsCatalogue({entete, serie}));
    // The bar is built for the message alone; on a start, once the splash has read the series tree.
    QList<int> seriesALaBarre;
    const auto construireBarre = [this, &seriesALaBarre]() -> programme_ui::frmBarre& {
        seriesALaBarre.append(modeles_graphiques::ArbreSeriesMaitre().Nombre());
        return *barre;
    };
    MessagesEnregistres::Bulle vue;
    PendantLaFenetreModale<habillage_ui::FrmAide>([&vue](habillage_ui::FrmAide* aide) {
        QCOMPARE(aide, habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>());
        const QList<QLabel*> lignes = LignesMessage(aide);
        vue = {lignes[0]->text(), lignes[1]->text(), lignes[2]->text(), fondation::Messages::Style::Erreur};
    });
    QCOMPARE(programme_ui::DemarrageInteractif(construireBarre, *messages),
             programme_ui::SuiteInteractive::Terminer);
    QCOMPARE(vue.ligne1, QStringLiteral("Application déjà ouverte !"));
    QCOMPARE(vue.ligne2,
             QStringLiteral("Application déjà ouverte !  En cas de problème, faire Ctrl+Alt+Suppr -> "
                            "cliquer \"Quiltar\" puis le bouton \"Fin de tâche\"."));
    QCOMPARE(vue.ligne3, QString());
    QCOMPARE(modeles_graphiques::ArbreSeriesMaitre().Nombre(), 0);
    QCOMPARE(seriesALaBarre, QList<int>{0});

    // Once the other has ended, the start-up docks the bar and pre-loads the menus hidden.
    autre.reset();
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice");
    // The start-up popup shows modal first, while it is not switched off.
    fondation::Fondation().Options.PopupDemarrageMasque = 0;
    bool popup = false;
    PendantLaFenetreModale<programme_ui::FrmDemarrage>(
        [&popup](programme_ui::FrmDemarrage*) { popup = true; },
        [](programme_ui::FrmDemarrage* demarrage) {
            Controle<QPushButton>(demarrage, u"Fermer"_s)->click();
        });
    QCOMPARE(programme_ui::DemarrageInteractif(construireBarre, *messages),
             programme_ui::SuiteInteractive::Continuer);
    QVERIFY(popup);
    QCOMPARE(fondation::Fondation().Options.CheminEditeur, QStringLiteral("/usr/bin/soffice/"));
    // The master series tree is built from the installation's catalogues.
    QVERIFY(modeles_graphiques::ArbreSeriesMaitre().Contient(QStringLiteral("PDE.DON+PDE-1:0")));
    QCOMPARE(seriesALaBarre.size(), 2);
    QCOMPARE(seriesALaBarre[1], modeles_graphiques::ArbreSeriesMaitre().Nombre());
    for (const char* nom : {"FrmDocument", "frmInsertion", "FrmMajDocRes", "FrmOutils", "Frmoptions"}) {
        QVERIFY2(Menu(nom) != nullptr, nom);
        QVERIFY(!Menu(nom)->isVisible());
    }
    QCOMPARE(barre->geometry(), QRect(QGuiApplication::primaryScreen()->geometry().topLeft(),
                                      QSize(QGuiApplication::primaryScreen()->geometry().width(), 42)));
    // This process now holds the lock: a second start would be refused.
    QVERIFY(!programme_ui::AutreInstanceOuverte());
    QLockFile troisieme(execution.filePath(QStringLiteral("quiltar.lock")));
    QVERIFY(!troisieme.tryLock(0));
}

// The keyboard alone, keys sent where the focus is: F10 reaches the tabs, the arrows go from tab
// to tab and roll a menu down with its first item focused, move from item to item and round, and
// from menu to menu; Return runs an item, Escape closes the menu and comes back to its tab; Alt and
// a tab's first letter roll its menu down.
void BarreOutilsTest::MenusAuClavier() {
    barre->show();
    barre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(barre.get()));
    const auto presser = [](Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, touche, modificateurs);
    };
    QTest::keyClick(barre.get(), Qt::Key_F10);
    QTRY_COMPARE(QApplication::focusWidget(), Onglet(barre.get(), 0));
    QVERIFY(Onglet(barre.get(), 0)->font().underline());
    // Moving along the tabs rolls nothing down.
    presser(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), Onglet(barre.get(), 1));
    QVERIFY(Onglet(barre.get(), 1)->font().underline());
    QVERIFY(!Onglet(barre.get(), 0)->font().underline());
    QVERIFY(!habillage::CommandeBarreDemandee());

    presser(Qt::Key_Down);
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Ouverture(u"frmInsertion"));
    auto* insertion = qobject_cast<insertion_ui::frmInsertion*>(Menu("frmInsertion"));
    QVERIFY(insertion && insertion->isVisible());
    const auto etiquette = [insertion](const char* mot) {
        return PartieNommee(insertion, QString::fromLatin1(mot), QString::fromLatin1(mot));
    };
    QTRY_COMPARE(QApplication::focusWidget(), etiquette("DONNEE"));
    QVERIFY(etiquette("DONNEE")->font().underline());
    for (int i = 0; i < 5; ++i)
        habillage_ui::TraiterMessageBarre();
    presser(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), etiquette("TABLEAU"));
    QVERIFY(etiquette("TABLEAU")->font().underline());
    QVERIFY(!etiquette("DONNEE")->font().underline());
    presser(Qt::Key_Up);
    presser(Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), etiquette("ANNULER"));
    // Escape: the closing item's word, and the keyboard back on the tab.
    presser(Qt::Key_Escape);
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Fermeture(u"frmInsertion"));
    QTRY_COMPARE(QApplication::focusWidget(), Onglet(barre.get(), 1));
    while (Menu("frmInsertion"))
        habillage_ui::TraiterMessageBarre();

    // Alt+O: the tools menu; Left goes to the update menu, Right twice to the properties menu.
    presser(Qt::Key_O, Qt::AltModifier);
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Ouverture(u"FrmOutils"));
    auto* outils = qobject_cast<documents_ui::FrmOutils*>(Menu("FrmOutils"));
    QVERIFY(outils);
    QTRY_COMPARE(QApplication::focusWidget(), Controle<QLabel>(outils, QStringLiteral("COPIE"), 1));
    presser(Qt::Key_Left);
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Ouverture(u"FrmMajDocRes"));
    QVERIFY(!outils->isVisible());
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == Menu("FrmMajDocRes"));
    presser(Qt::Key_Right);
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Ouverture(u"FrmOutils"));
    QTRY_COMPARE(QApplication::focusWidget(), Controle<QLabel>(outils, QStringLiteral("COPIE"), 1));
    presser(Qt::Key_Right);
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Ouverture(u"Frmoptions"));
    auto* options = qobject_cast<programme_ui::Frmoptions*>(Menu("Frmoptions"));
    QVERIFY(options && options->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), Controle<QLabel>(options, u"AUTRE CHOIX"_s, 1));
    // Right from the last tab comes round to the first: Return on its closing item.
    presser(Qt::Key_Right);
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Ouverture(u"FrmDocument"));
    auto* document = qobject_cast<documents_ui::FrmDocument*>(Menu("FrmDocument"));
    QVERIFY(document);
    QTRY_COMPARE(QApplication::focusWidget(), Controle<QLabel>(document, QStringLiteral("NOUVEAU"), 1));
    presser(Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), Controle<QLabel>(document, QStringLiteral("ANNULER"), 1));
    presser(Qt::Key_Return);
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Fermeture(u"FrmDocument"));
    QVERIFY(messages->bulles.isEmpty());
    habillage::OublierCommandeBarre();

    // Escape on the bar hides what is still shown.
    barre->EntrerAuClavier();
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == barre.get());
    presser(Qt::Key_Escape);
    QVERIFY(!document->isVisible());
}

// The keyboard reaches every item of the bar, on a wide bar and on a narrow one: Right (or Tab)
// goes on from the last tab to the help icon, the logo, the close control and the guide button,
// and round; each shows that it has the focus, and Return or Space does what the mouse does.
// Assistive tools see one button per item, each a stop of the keyboard.
void BarreOutilsTest::GroupeDroitAuClavier() {
    installation->AjouterHabillage();
    LanceurDeTest lanceur;
    installation->EcrireFichier(installation->Racine() + QStringLiteral("Quiltar/GuideQuiltar/index.htm"),
                                "<html/>");
    programme::InitialiserRepGuide(QString());
    MinuterieBarre(barre.get())->start();
    barre->show();
    barre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(barre.get()));
    const auto presser = [](Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, touche, modificateurs);
    };
    QLabel* aide = Controle<QLabel>(barre.get(), u"Aide"_s);
    QLabel* logo = Controle<QLabel>(barre.get(), u"A propos de Quiltar"_s);
    QLabel* fermer = PartieNommee(barre.get(), u"FERMER QUILTAR"_s, u"FERMER QUILTAR"_s);
    QLabel* croix = Controle<QLabel>(barre.get(), u"Fermer Quiltar"_s);
    auto* guide = Controle<QPushButton>(barre.get(), u"Afficher le guide utilisateur"_s);
    const QStringList onglets{u"DOCUMENT"_s,    u"INSERTION"_s, u"CREATION DOC"_s,
                              u"MISE A JOUR"_s, u"OUTILS"_s,    u"PROPRIETES"_s};

    for (const int pixels : {1280, 800}) {
        barre->setGeometry(0, 0, pixels, 42);
        barre->Redimensionner();
        const QList<QWidget*> droite =
            pixels == 1280 ? QList<QWidget*>{aide, logo, fermer, guide} : QList<QWidget*>{aide, logo, croix};
        QStringList attendus = onglets;
        for (const QWidget* controle : droite)
            attendus << controle->accessibleName();
        QStringList boutons;
        ParcourirAccessibles(QAccessible::queryAccessibleInterface(barre.get()),
                             [&](QAccessibleInterface* e) {
                                 if (e->role() != QAccessible::Button) return;
                                 const auto* controle = qobject_cast<QWidget*>(e->object());
                                 QVERIFY2(controle && controle->focusPolicy() & Qt::TabFocus,
                                          qPrintable(e->text(QAccessible::Name)));
                                 boutons << e->text(QAccessible::Name);
                             });
        QCOMPARE(boutons, attendus);

        barre->EntrerAuClavier();
        QTRY_COMPARE(QApplication::focusWidget(), Onglet(barre.get(), 0));
        presser(Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), droite.last());
        presser(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), Onglet(barre.get(), 0));
        // The last tab's place above the bar's bottom line, as drawn while the keyboard is on it
        // and while it is on another tab.
        const auto placeOnglet = [this] {
            QRect place = Onglet(barre.get(), 5)->geometry().adjusted(-4, -6, 4, 0);
            place.setBottom(std::min(place.bottom(), barre->height() - 8));
            return barre->grab(place).toImage();
        };
        const QImage ongletNonChoisi = placeOnglet();
        for (int i = 1; i < 6; ++i)
            presser(Qt::Key_Right);
        QVERIFY(Onglet(barre.get(), 5)->font().underline());
        QVERIFY(placeOnglet() != ongletNonChoisi);
        for (QWidget* controle : droite) {
            const QImage sansFocus = controle->grab().toImage();
            presser(Qt::Key_Right);
            QCOMPARE(QApplication::focusWidget(), controle);
            // The focus is shown: a frame round a picture, the close label underlined.
            QVERIFY2(controle == guide || controle->grab().toImage() != sansFocus,
                     qPrintable(controle->accessibleName()));
            QCOMPARE(fermer->font().underline(), controle == fermer);
            // One mark: the tab left is no longer drawn as chosen.
            QVERIFY(!Onglet(barre.get(), 5)->font().underline());
            QVERIFY(placeOnglet() == ongletNonChoisi);
        }
        presser(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), Onglet(barre.get(), 0));
        // Tab goes the same way.
        Onglet(barre.get(), 5)->setFocus(Qt::ShortcutFocusReason);
        for (QWidget* controle : droite) {
            presser(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), controle);
        }
        presser(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), droite[droite.size() - 2]);

        // Return on the close control asks first; refused, the bar stays, the keyboard on it.
        QWidget* fermeture = droite[2];
        fermeture->setFocus(Qt::ShortcutFocusReason);
        questions->reponses.enqueue(fondation::Reponse::Non);
        presser(Qt::Key_Return);
        QCOMPARE(questions->posees, QStringList{QStringLiteral("Retirer la barre d'outils Quiltar ?")});
        questions->posees.clear();
        QVERIFY(barre->isVisible());
        QCOMPARE(QApplication::focusWidget(), fermeture);
        QCOMPARE(fermer->font().underline(), fermeture == fermer);
    }

    // Return on the logo opens the about box.
    FermetureModale<programme_ui::FrmAPropos> aPropos(
        [](programme_ui::FrmAPropos* boite) { boite->FermerAPropos(); });
    logo->setFocus(Qt::ShortcutFocusReason);
    presser(Qt::Key_Return);
    QVERIFY(aPropos.vue);
    QTRY_COMPARE(QApplication::focusWidget(), logo);

    // Space on the help icon: the help panel, its first item focused; Escape closes it and gives
    // the keyboard back to the icon.
    bool panneau = false;
    PendantLaFenetreModale<habillage_ui::FrmAide>(
        [&](habillage_ui::FrmAide* fenetre) {
            QCOMPARE(fenetre, habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>());
            QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == fenetre);
            panneau = qobject_cast<QLabel*>(QApplication::focusWidget()) &&
                      QApplication::focusWidget()->font().underline();
        },
        // Pressed again while the panel has the keyboard: it gives it up once it rolls up.
        [&](habillage_ui::FrmAide* fenetre) {
            if (QApplication::focusWidget() && QApplication::focusWidget()->window() == fenetre)
                presser(Qt::Key_Escape);
        });
    aide->setFocus(Qt::ShortcutFocusReason);
    presser(Qt::Key_Space);
    QVERIFY(panneau);
    QTRY_COMPARE(QApplication::focusWidget(), aide);

    // Return on the guide button opens the guide.
    barre->setGeometry(0, 0, 1280, 42);
    barre->Redimensionner();
    guide->setFocus(Qt::ShortcutFocusReason);
    presser(Qt::Key_Return);
    QTRY_COMPARE(lanceur.Appels().size(), 1);
    QTRY_VERIFY(lanceur.TousFinis());
    QCoreApplication::processEvents();
    QVERIFY(messages->bulles.isEmpty());
}

QTEST_MAIN(BarreOutilsTest)
#include "BarreOutilsTest.moc"
