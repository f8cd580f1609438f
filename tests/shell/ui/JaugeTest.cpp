#include "ProgrammeEssai.h"
#include "foundation/FinSurSignal.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/FenetreHabillee.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/cls_Skin.h"
#include "shell/habillage/ui/comSkin.h"
#include "shell/ui/FrmChoixEditeur.h"
#include "shell/ui/FrmGauge.h"
#include "shell/ui/Frmoptions.h"
#include "shell/ui/frmBarre.h"
#include "support/Accessibles.h"
#include "support/BarreEtMessages.h"
#include "support/TextesEntiers.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <memory>

class JaugeTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void JaugeAvanceEtSArrete();
    void RechercheArreteeParLeBouton();
    void HabilleePlaceeEtMenuDesOptionsDessous();
    void MenuDesOptionsCacheParUnAutreOnglet();
    void RechercheArreteeAuClavier_data();
    void RechercheArreteeAuClavier();
    void RecherchesArreteesDitesSousLaBarre();
    // Last: the signal's end stays asked for the rest of the program.
    void RechercheArreteeParUnSignal();

private:
    std::unique_ptr<ProgrammeEssai> programme;
};

void JaugeTest::init() {
    programme = std::make_unique<ProgrammeEssai>();
    programme->installation.AjouterHabillage();
}

void JaugeTest::cleanup() {
    habillage_ui::RegistreFenetres::Declarer<programme_ui::frmBarre>({});
    habillage_ui::RegistreFenetres::Decharger<programme_ui::Frmoptions>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    programme.reset();
}

void JaugeTest::JaugeAvanceEtSArrete() {
    MessagesEnregistres& messages = programme->messages;
    programme_ui::JaugeRecherche jauge(messages);
    jauge.Demarrer(QStringLiteral("Recherche de soffice sur votre PC"), 100);
    programme_ui::FrmGauge* fenetre = jauge.Fenetre();
    QVERIFY(fenetre && fenetre->isVisible());
    QVERIFY(Controle<QLabel>(fenetre, QStringLiteral("Recherche de soffice sur votre PC"))->isVisible());
    // Assistive tools read the window by its title and the bar by what it measures, with what is
    // looked for.
    QCOMPARE(QAccessible::queryAccessibleInterface(fenetre)->text(QAccessible::Name),
             QStringLiteral("Recherche en cours"));
    auto* barre = Controle<QProgressBar>(fenetre, QStringLiteral("Avancement de la recherche"));
    QCOMPARE(QAccessible::queryAccessibleInterface(barre)->text(QAccessible::Description),
             QStringLiteral("Recherche de soffice sur votre PC"));
    const struct { int pourcentage, affiche; } cas[] = {{10, 10}, {100, 100}, {101, 97}, {250, 97}, {-3, 0}};
    for (const auto& c : cas) {
        jauge.AvancerJauge(c.pourcentage);
        QCOMPARE(barre->value(), c.affiche);
    }
    QVERIFY(!jauge.Annulee());
    QTest::mouseClick(Controle<QLabel>(fenetre, QStringLiteral("Aide")), Qt::LeftButton);
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, QStringLiteral("Aide pour la barre de progression."));
    QVERIFY(messages.bulles[0].style == fondation::Messages::Style::Erreur);
    // The cross stops as the button does: the window is hidden, not closed.
    QTest::mouseClick(Controle<QLabel>(fenetre, QStringLiteral("Fermer")), Qt::LeftButton);
    QVERIFY(jauge.Annulee());
    QVERIFY(jauge.Fenetre() != nullptr);
    jauge.Terminer();
    QVERIFY(jauge.Fenetre() == nullptr);
}

void JaugeTest::RechercheArreteeParLeBouton() {
    QTemporaryDir arbre;
    for (int i = 0; i < 30; ++i)
        QDir().mkpath(arbre.filePath(QStringLiteral("d%1/e").arg(i)));
    MessagesEnregistres& messages = programme->messages;
    messages.boites.clear();
    programme_ui::JaugeRecherche jauge(messages);
    // The click comes while the search runs, as the window system delivers it, again until the gauge
    // has gone: one missed while it was being shown does not leave the search to its end.
    QTimer clic;
    connect(&clic, &QTimer::timeout, this, [&] {
        if (jauge.Fenetre() && jauge.Fenetre()->isVisible())
            QTest::mouseClick(Controle<habillage_ui::comSkin>(jauge.Fenetre(), QStringLiteral("Annuler")),
                              Qt::LeftButton);
    });
    clic.start(0);
    QCOMPARE(pilotes::ChercherExecutable(QStringLiteral("soffice"), jauge, messages, arbre.path()),
             QString());
    clic.stop();
    QCOMPARE(messages.boites, QStringList({QStringLiteral("Recherche de soffice annulée.")}));
    QVERIFY(jauge.Fenetre() == nullptr);
}

void JaugeTest::HabilleePlaceeEtMenuDesOptionsDessous() {
    // The tool bar on screen, its options menu open.
    programme_ui::frmBarre barre(programme->messages, programme->questions);
    MinuterieBarre(&barre)->stop();
    habillage_ui::RegistreFenetres::Declarer<programme_ui::frmBarre>([&barre] { return &barre; });
    habillage_ui::RegistreFenetres::Charger<programme_ui::frmBarre>();
    barre.show();
    habillage_ui::RegistreFenetres::Charger<programme_ui::Frmoptions>()->show();

    programme_ui::JaugeRecherche jauge(programme->messages);
    jauge.Demarrer(QStringLiteral("Recherche de wordpro.exe sur votre PC"), 100);
    programme_ui::FrmGauge* fenetre = jauge.Fenetre();
    QVERIFY(fenetre && fenetre->isVisible());
    QVERIFY(habillage_ui::RegistreFenetres::Trouver<programme_ui::Frmoptions>()->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(fenetre));

    // Dressed from the skin as the other dialogs, and set in the middle of the screen as they are.
    QVERIFY(programme->messages.boites.isEmpty());
    QVERIFY(fenetre->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Its button painted from the skin image: pressed (a right press, which clicks nothing), it
    // wears its other look.
    habillage_ui::comSkin* annuler = Controle<habillage_ui::comSkin>(fenetre, QStringLiteral("Annuler"));
    const QImage relache = annuler->grab().toImage();
    QTest::mousePress(annuler, Qt::RightButton);
    QVERIFY(annuler->grab().toImage() != relache);
    QTest::mouseRelease(annuler, Qt::RightButton);
    QCOMPARE(annuler->grab().toImage(), relache);
    QCOMPARE(TextesCoupes(fenetre), QStringList());
    ProgressionEnregistree sansJauge;
    programme_ui::FrmChoixEditeur choix(programme->messages, programme->questions, sansJauge,
                                        programme->installation.Racine() + QStringLiteral("disque"));
    choix.show();
    const QPoint ecart = fenetre->geometry().center() - choix.geometry().center();
    QVERIFY2(ecart.manhattanLength() <= 1, qPrintable(QStringLiteral("%1 %2").arg(ecart.x()).arg(ecart.y())));
    choix.hide();

    // The skin's painted cross stops the search as the window's own does.
    const auto croix = fenetre->Skin()->ZoneBoutonTitre(habillage::BoutonFin);
    QVERIFY(croix);
    QTest::mouseClick(fenetre, Qt::LeftButton, {}, croix->center());
    QVERIFY(jauge.Annulee());
    jauge.Terminer();
}

// While the search runs, the pointer rolled another tab's menu down, which hid the options menu:
// each search that follows leaves it hidden, and that menu stands alone.
void JaugeTest::MenuDesOptionsCacheParUnAutreOnglet() {
    programme_ui::frmBarre barre(programme->messages, programme->questions);
    MinuterieBarre(&barre)->stop();
    habillage_ui::RegistreFenetres::Declarer<programme_ui::frmBarre>([&barre] { return &barre; });
    habillage_ui::RegistreFenetres::Charger<programme_ui::frmBarre>();
    barre.show();
    barre.SelectionnerOnglet(5);
    barre.SelectionnerOnglet(0);
    auto* options = habillage_ui::RegistreFenetres::Trouver<programme_ui::Frmoptions>();
    QVERIFY(options && !options->isVisible());

    programme_ui::JaugeRecherche jauge(programme->messages);
    for (const char* executable : {"winword.exe", "wordpro.exe"}) {
        jauge.Demarrer(QStringLiteral("Recherche de %1 sur votre PC").arg(QLatin1String(executable)), 100);
        QVERIFY(jauge.Fenetre() && jauge.Fenetre()->isVisible());
        QStringList menusMontres;
        for (const habillage::MenuDeroulant& menu : habillage::MenusDeroulants())
            if (const QWidget* fenetre = habillage_ui::RegistreFenetres::Trouver(menu.Nom());
                fenetre && fenetre->isVisible())
                menusMontres << menu.Nom();
        QCOMPARE(menusMontres, QStringList{QStringLiteral("FrmDocument")});
        jauge.Terminer();
    }
}

void JaugeTest::RechercheArreteeAuClavier_data() {
    QTest::addColumn<QList<int>>("touches");
    QTest::newRow("Echap") << QList<int>{Qt::Key_Escape};
    // The window opens its focus on its button.
    QTest::newRow("Entrée sur Annuler") << QList<int>{Qt::Key_Return};
    QTest::newRow("Tab jusqu'à Annuler puis Espace") << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space};
}

// While the search runs, the gauge has the keyboard, over the options menu of the tool bar: its
// keys stop the search, and the menu behind it stays open.
void JaugeTest::RechercheArreteeAuClavier() {
    QFETCH(QList<int>, touches);
    programme_ui::frmBarre barre(programme->messages, programme->questions);
    MinuterieBarre(&barre)->stop();
    habillage_ui::RegistreFenetres::Declarer<programme_ui::frmBarre>([&barre] { return &barre; });
    habillage_ui::RegistreFenetres::Charger<programme_ui::frmBarre>();
    barre.show();
    auto* options = habillage_ui::RegistreFenetres::Charger<programme_ui::Frmoptions>();
    options->show();
    options->EntrerAuClavier();
    QTRY_VERIFY(options->isActiveWindow());
    habillage::OublierCommandeBarre();

    QTemporaryDir arbre;
    for (int i = 0; i < 200; ++i)
        QDir().mkpath(arbre.filePath(QStringLiteral("d%1/e").arg(i)));
    MessagesEnregistres& messages = programme->messages;
    messages.boites.clear();
    programme_ui::JaugeRecherche jauge(messages);
    QStringList focus;
    bool tapees = false, encoreOuverte = false;
    QTimer clavier;
    // The keys go where the keyboard is, once the gauge has it. A gauge still open after them is
    // stopped by its button, so that the search ends at once and the test fails.
    connect(&clavier, &QTimer::timeout, this, [&] {
        programme_ui::FrmGauge* fenetre = jauge.Fenetre();
        if (!fenetre || !fenetre->isVisible()) return;
        if (tapees) {
            encoreOuverte = true;
            QTest::mouseClick(Controle<habillage_ui::comSkin>(fenetre, QStringLiteral("Annuler")),
                              Qt::LeftButton);
            return;
        }
        if (!fenetre->isActiveWindow()) return;
        tapees = true;
        // The menu behind it takes no key while the search runs, whatever a window manager does.
        QTest::keyClick(options->windowHandle(), Qt::Key_Escape);
        for (int touche : touches) {
            QWidget* cible = QApplication::focusWidget();
            focus << (cible && cible->window() == fenetre ? cible->accessibleName() : QString());
            QTest::keyClick(QGuiApplication::focusWindow(), static_cast<Qt::Key>(touche));
        }
    });
    clavier.start(0);
    QCOMPARE(pilotes::ChercherExecutable(QStringLiteral("soffice"), jauge, messages, arbre.path()),
             QString());
    clavier.stop();
    QVERIFY2(!encoreOuverte, "les touches n'ont pas arrêté la recherche");
    QCOMPARE(messages.boites, QStringList({QStringLiteral("Recherche de soffice annulée.")}));
    QCOMPARE(focus.size(), touches.size());
    // Every key went to the gauge, the last one to its button.
    QVERIFY2(!focus.contains(QString()), qPrintable(focus.join(u',')));
    if (touches.last() != Qt::Key_Escape) QCOMPARE(focus.last(), QStringLiteral("Annuler"));
    QVERIFY(habillage_ui::RegistreFenetres::Trouver<programme_ui::Frmoptions>() == options);
    QVERIFY(!habillage::CommandeBarreDemandee());
}

// Each search for word processors that the user stops from the options menu is told in a box in
// the middle of the screen under the bar, as the menu's own boxes are: the gauge the user acted in
// is gone by then, and the box falls to the bar, over which it would stand at the screen's top.
void JaugeTest::RecherchesArreteesDitesSousLaBarre() {
    programme_ui::frmBarre barre(programme->messages, programme->questions);
    MinuterieBarre(&barre)->stop();
    habillage_ui::RegistreFenetres::Declarer<programme_ui::frmBarre>([&barre] { return &barre; });
    habillage_ui::RegistreFenetres::Charger<programme_ui::frmBarre>();
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    barre.setGeometry(ecran.x(), ecran.y(), ecran.width(), 42);
    barre.show();
    habillage_ui::RegistreFenetres::Charger<programme_ui::Frmoptions>()->show();

    QTemporaryDir arbre;
    for (int i = 0; i < 30; ++i)
        QDir().mkpath(arbre.filePath(QStringLiteral("d%1/e").arg(i)));
    // The program's own messages, which fall to the bar.
    habillage_ui::MessagesFenetre messages(&barre);
    programme_ui::JaugeRecherche jauge(messages);
    QList<QRect> boites;
    QTimer acteur;
    connect(&acteur, &QTimer::timeout, this, [&] {
        if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            boite && boite->isVisible()) {
            boites << fondation_ui::CadreFenetre(boite);
            boite->accept();
            return;
        }
        if (programme_ui::FrmGauge* fenetre = jauge.Fenetre(); fenetre && fenetre->isVisible())
            QTest::mouseClick(Controle<habillage_ui::comSkin>(fenetre, QStringLiteral("Annuler")),
                              Qt::LeftButton);
    });
    acteur.start(0);
    pilotes::DetecterEditeurs(fondation::Fondation().Options, jauge, messages, arbre.path());
    acteur.stop();

    QCOMPARE(boites.size(), 3);
    QRect zone = ecran;
    zone.setTop(fondation_ui::CadreFenetre(&barre).bottom() + 1);
    for (const QRect& cadre : boites)
        QVERIFY2((cadre.center() - zone.center()).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("boîte en %1,%2 %3x%4")
                                .arg(cadre.x())
                                .arg(cadre.y())
                                .arg(cadre.width())
                                .arg(cadre.height())));
}

// A signal that ends the run during the search for word processors ends every search still to
// come at once, without showing the gauge again, as it ends the current one.
void JaugeTest::RechercheArreteeParUnSignal() {
    QTemporaryDir arbre;
    for (int i = 0; i < 30; ++i)
        QDir().mkpath(arbre.filePath(QStringLiteral("d%1/e").arg(i)));
    MessagesEnregistres& messages = programme->messages;
    messages.boites.clear();
    fondation::IntercepterSignauxFin();
    // The end closes the gauge shown when the signal came; it is never shown again after that.
    bool finie = false;
    fondation::DefinirFinSurSignal([&finie] {
        finie = true;
        habillage_ui::FenetresAvantFinSurSignal();
    });
    programme_ui::JaugeRecherche jauge(messages);
    int montrees = 0;
    QTimer suivi;
    connect(&suivi, &QTimer::timeout, this, [&jauge, &montrees, &finie] {
        if (jauge.Fenetre() && jauge.Fenetre()->isVisible() && finie) ++montrees;
    });
    suivi.start(0);
    // The signal comes while the first search runs, as a logout's does.
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    pilotes::DetecterEditeurs(fondation::Fondation().Options, jauge, messages, arbre.path());
    // Ended by itself, as the program once its event loop returns: not ended by force later.
    fondation::SansFinForcee();
    QVERIFY(fondation::FinSurSignalDemandee());
    QVERIFY(finie);
    QCOMPARE(messages.boites.size(), static_cast<qsizetype>(pilotes::NomsExecutablesCherches().size()));
    for (const QString& boite : messages.boites)
        QVERIFY2(boite.endsWith(QStringLiteral(" annulée.")), qPrintable(boite));
    QCOMPARE(montrees, 0);
    QVERIFY(!jauge.Fenetre() || !jauge.Fenetre()->isVisible());
}

QTEST_MAIN(JaugeTest)
#include "JaugeTest.moc"
