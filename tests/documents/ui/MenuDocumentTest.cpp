/*
 * Clicks the items of the document menu window and checks which driver or callback each one calls,
 * what the user is told, and whether the close command was posted before or after that call. The
 * drivers and the link callbacks write to one shared journal, so its order is the order of the
 * calls. The fixture registers a factory with the window registry, and the tests load the menu
 * through it. The linked word processor is chosen by the path in the global options, which a test
 * sets before it clicks.
 */
#include "documents/ui/FrmDocument.h"
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "foundation/ui/Accessibilite.h"
#include "shell/Demarrage.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/DeroulementMenus.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "support/Accessibles.h"
#include "support/CommandesBarreEssai.h"
#include "support/FauxPilotes.h"
#include "support/TextesEntiers.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QtTest>
#include <memory>

namespace {

// A driver that records what it is asked, with the mailbox's command at that moment.
class PiloteEnregistre : public pilotes::PiloteTraitementTexte {
public:
    // Keeps a reference to the caller's journal, which must therefore outlive the driver.
    PiloteEnregistre(pilotes::Editeur type, QStringList& journal) : type_(type), journal_(journal) {}
    pilotes::Editeur Type() const override { return type_; }
    void NouveauDocument() override { Noter(QStringLiteral("Nouveau")); }
    bool OuvrirDocument(const QString& chemin) override {
        Noter(QStringLiteral("Ouvrir(%1)").arg(chemin));
        return true;
    }
    void EnregistrerDocument(bool sous, bool confirmer) override {
        // The flags are written as digits: sous true and confirmer false give "Enregistrer(1,0)".
        Noter(QStringLiteral("Enregistrer(%1,%2)").arg(sous).arg(confirmer));
    }
    void FermerDocument(std::int16_t reponse) override { Noter(QStringLiteral("Fermer(%1)").arg(reponse)); }
    // The calls from here down leave no entry in the journal.
    bool InsererTexte(const QString&, const pilotes::MiseEnForme&) override { return true; }
    QString TexteSelection() override { return {}; }
    bool EcrireDocumentSous(const QString&, pilotes::FormatDocument, bool, bool) override { return false; }
    void FermerSansEnregistrer() override {}

private:
    // Reads the bar's command at the moment of the call, which is how a test sees the order of the
    // two. A save on the Word driver with no command posted gives "Word.Enregistrer(0,0) []"; a
    // new document asked for after the close command gives "Word.Nouveau [fermer FrmDocument]".
    void Noter(const QString& appel) {
        const QString nom = type_ == pilotes::Editeur::Word      ? QStringLiteral("Word")
                            : type_ == pilotes::Editeur::WordPro ? QStringLiteral("WordPro")
                                                                 : QStringLiteral("OpenOffice");
        journal_ << nom + u'.' + appel + QStringLiteral(" [") + habillage::TexteCommandeBarre() + u']';
    }
    pilotes::Editeur type_;
    QStringList& journal_;
};

} // namespace

// QtTest runs init() and cleanup() around each test function and around each row of a data-driven
// one, so no row sees the journal of another. The members are destroyed in reverse order of
// declaration: `pilotes` goes before the drivers it was built on, and these go before the journal
// they write to.
class MenuDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ElementsSelonLEditeurLie_data();
    void ElementsSelonLEditeurLie();
    void SauverSousSoulignePartoutEtTientDansLeMenu();
    void ElementEntierSousLaSouris();
    void MenuEnrouleSousLeMessage();

private:
    // Loads the menu and shows it, or returns null if the registry gives none. Unloading goes
    // through the registry, so callers must not delete the pointer.
    documents_ui::FrmDocument* Menu();

    std::unique_ptr<BancPilotes> banc;
    QStringList journal;
    std::unique_ptr<PiloteEnregistre> word, wordPro, openOffice;
    std::unique_ptr<pilotes::PilotesTraitementTexte> pilotes;
};

void MenuDocumentTest::init() {
    banc = std::make_unique<BancPilotes>();
    programme::InitialiserDossiers(banc->installation.DossierProgramme());
    fondation::LireOptions(banc->messages);
    // The bar's command is global state: one left by an earlier test would show up between the
    // brackets of this test's entries.
    habillage::OublierCommandeBarre();
    journal.clear();
    // Replacing the drivers of the previous run leaves nothing pointing at them, because cleanup()
    // has already reset `pilotes`.
    word = std::make_unique<PiloteEnregistre>(pilotes::Editeur::Word, journal);
    wordPro = std::make_unique<PiloteEnregistre>(pilotes::Editeur::WordPro, journal);
    openOffice = std::make_unique<PiloteEnregistre>(pilotes::Editeur::OpenOffice, journal);
    pilotes =
        std::make_unique<pilotes::PilotesTraitementTexte>(*word, *wordPro, *openOffice, banc->environnement);
    documents_ui::LiensDocuments liens;
    // A borrowed pointer, copied with `liens` into the factory below: the menu has to be gone
    // before `pilotes` is reset.
    liens.pilotes = pilotes.get();
    // Notes the tag, the pending command and whether the registry still finds the menu. With an
    // empty tag, the close command posted and the menu unloaded, the entry is "ChoixEditeur()
    // [fermer FrmDocument] sans menu".
    liens.choixEditeur = [this](const QString& tag) {
        // The menu is unloaded before.
        journal << QStringLiteral("ChoixEditeur(%1) [%2]%3")
                       .arg(tag, habillage::TexteCommandeBarre(),
                            habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmDocument>()
                                ? QString()
                                : QStringLiteral(" sans menu"));
    };
    // Returns at once, as if the modal window had been opened and closed; the entry holds the
    // command pending at that time.
    liens.fenetreModale = [this](const QString& nom, const QString&) {
        journal << QStringLiteral("Fenetre(%1) [%2]").arg(nom, habillage::TexteCommandeBarre());
        return true;
    };
    // The factory outlives this function. Capturing this reference by reference binds to the
    // bench's own object, which stays valid after init() returns, while `liens` is captured by
    // value.
    fondation::Messages& messages = banc->messages;
    habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmDocument>(
        [&messages, liens] { return new documents_ui::FrmDocument(messages, liens); });
}

// The order matters: the window goes first, then the factory, then the objects both refer to.
void MenuDocumentTest::cleanup() {
    habillage_ui::RegistreFenetres::Decharger<documents_ui::FrmDocument>();
    // No event loop runs here, so a deletion still posted is carried out by hand while the drivers
    // and the messages exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An empty factory replaces the one that holds pointers to `pilotes` and to the bench's
    // messages.
    habillage_ui::RegistreFenetres::Declarer(QStringLiteral("FrmDocument"), {});
    // Reset before the bench, whose environment it was built with.
    pilotes.reset();
    banc.reset();
}

documents_ui::FrmDocument* MenuDocumentTest::Menu() {
    auto* menu = habillage_ui::RegistreFenetres::Charger<documents_ui::FrmDocument>();
    if (menu) {
        // The height is looked up by the menu's name and the result is dereferenced directly, so a
        // dropdown menu of that name must be declared.
        menu->DefinirHauteurTwips(habillage::MenuDeroulantNomme(u"FrmDocument")->hauteur);
        menu->show();
    }
    return menu;
}

// Builds 24 rows: four items for three linked editors (12), the same four for two paths that lead
// to no driver (8), then OUVRIR and ANNULER with and without an editor (4).
void MenuDocumentTest::ElementsSelonLEditeurLie_data() {
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("editeur");
    QTest::addColumn<QStringList>("appels");
    QTest::addColumn<QString>("conseil"); // the no-editor message's hint; empty: none
    QTest::addColumn<bool>("menuDecharge");

    const QString sansEditeur =
        QStringLiteral("Sélectionnez un traitement de texte dans \"PROPRIETES\" -> \"AUTRE CHOIX\".");
    const QString sansEditeurNouveau =
        QStringLiteral("Sélectionnez un traitement de texte dans \"PROPRIETES\" -> \"AUTRE CHOIX\" puis "
                       "cliquez à nouveau sur \"DOCUMENT\" -> \"NOUVEAU\".");
    struct Lie {
        const char* nom;
        QString chemin;
        QString pilote;
    };
    // The Word Pro path ends with a slash and must still lead to its driver.
    const Lie lies[] = {
        {"Word", QStringLiteral("/wine/Office/WINWORD.EXE"), QStringLiteral("Word")},
        {"Word Pro", QStringLiteral("/wine/lotus/wordpro.exe/"), QStringLiteral("WordPro")},
        {"OpenOffice", QStringLiteral("/usr/lib/libreoffice/program/soffice"), QStringLiteral("OpenOffice")},
    };
    for (const Lie& lie : lies) {
        const QString p = lie.pilote + u'.';
        // Fills the first two columns only. The caller has to stream the other three in the order
        // and with the types declared above: calls, hint, menu unloaded.
        const auto ligne = [&](const char* element) -> QTestData& {
            return QTest::addRow("%s %s", element, lie.nom) << QString::fromLatin1(element) << lie.chemin;
        };
        // NOUVEAU posts its command first, so that the menu rolls up while the word processor starts.
        ligne("NOUVEAU") << QStringList{p + QStringLiteral("Nouveau [fermer FrmDocument]")} << QString()
                         << false;
        // The empty brackets mean that saving reaches the driver before the close command is
        // posted.
        ligne("SAUVER") << QStringList{p + QStringLiteral("Enregistrer(0,0) []")} << QString() << false;
        ligne("SAUVER SOUS") << QStringList{p + QStringLiteral("Enregistrer(1,1) []")} << QString() << false;
        ligne("FERMER") << QStringList{p + QStringLiteral("Fermer(0) []")} << QString() << false;
    }
    // With none linked (or one the drivers do not know): the message, and for NOUVEAU and FERMER
    // the editor choice once the menu is unloaded.
    for (const QString& chemin : {QString(), QStringLiteral("/usr/bin/abiword")}) {
        const QByteArray nom = chemin.isEmpty() ? "aucun" : "inconnu";
        QTest::addRow("NOUVEAU %s", nom.constData())
            << QStringLiteral("NOUVEAU") << chemin
            << QStringList{QStringLiteral("ChoixEditeur() [fermer FrmDocument] sans menu")}
            << sansEditeurNouveau << true;
        // Saving with no editor calls nothing: the message is shown, and the menu stays loaded
        // with its close command pending.
        QTest::addRow("SAUVER %s", nom.constData())
            << QStringLiteral("SAUVER") << chemin << QStringList() << sansEditeur << false;
        QTest::addRow("SAUVER SOUS %s", nom.constData())
            << QStringLiteral("SAUVER SOUS") << chemin << QStringList() << sansEditeur << false;
        // FERMER posts its command after the choice.
        QTest::addRow("FERMER %s", nom.constData())
            << QStringLiteral("FERMER") << chemin
            << QStringList{QStringLiteral("ChoixEditeur() [] sans menu")} << sansEditeur << true;
    }
    // OUVRIR and ANNULER do not ask the word processor; OUVRIR closes the menu only once the
    // open-document window has closed.
    for (const QString& chemin : {QStringLiteral("/usr/bin/soffice"), QString()}) {
        const QByteArray nom = chemin.isEmpty() ? "aucun" : "OpenOffice";
        QTest::addRow("OUVRIR %s", nom.constData())
            << QStringLiteral("OUVRIR") << chemin << QStringList{QStringLiteral("Fenetre(FrmOuvrDoc) []")}
            << QString() << false;
        // An empty journal and no message: the close command is the only effect expected.
        QTest::addRow("ANNULER %s", nom.constData())
            << QStringLiteral("ANNULER") << chemin << QStringList() << QString() << false;
    }
}

void MenuDocumentTest::ElementsSelonLEditeurLie() {
    QFETCH(QString, element);
    QFETCH(QString, editeur);
    QFETCH(QStringList, appels);
    QFETCH(QString, conseil);
    QFETCH(bool, menuDecharge);
    // Set after init() has read the options, so it replaces the value they gave.
    fondation::Fondation().Options.CheminEditeur = editeur;

    documents_ui::FrmDocument* menu = Menu();
    QVERIFY(menu);
    // Every part of an item carries its whole caption, its picture first: the first label is the
    // next, and "SAUVER SOUS ..." has three labels and a hidden picture.
    const QString nom = element == u"SAUVER SOUS" ? QStringLiteral("SAUVER SOUS ...") : element;
    const bool sous = element == u"SAUVER SOUS";
    // For "SAUVER SOUS ..." the parts are 0 the picture, 1 "SAUVER", 2 "SOUS" and 3 "...", so this
    // clicks the second word; for the other items it clicks the caption.
    fondation_ui::CliquerControle(Controle<QLabel>(menu, nom, sous ? 2 : 1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(journal, appels);
    // The item only posts the command. The bar's processing does not run in this test, which is
    // why the menu can still be loaded at this point.
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Fermeture(u"FrmDocument"));
    QCOMPARE(habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmDocument>() == nullptr, menuDecharge);
    if (conseil.isEmpty()) {
        QCOMPARE(banc->messages.Nombre(), 0);
    } else {
        QCOMPARE(banc->messages.bulles.size(), 1);
        const MessagesEnregistres::Bulle& bulle = banc->messages.bulles[0];
        QCOMPARE(bulle.ligne1, QStringLiteral("Erreur détectée :  cliquez Fermer pour continuer"));
        QCOMPARE(bulle.ligne2,
                 QStringLiteral("Aucun traitement de texte n'est actuellement lié à Quiltar !"));
        QCOMPARE(bulle.ligne3, conseil);
        QCOMPARE(bulle.style, fondation::Messages::Style::Erreur);
    }

    // The item's picture (or another of its labels) does the same.
    if (menuDecharge) return;
    // The menu is still loaded here, so `menu` can be used again. Emptying the journal and the
    // command makes the second click earn its own results instead of passing on those of the
    // first.
    journal.clear();
    banc->messages.bulles.clear();
    habillage::OublierCommandeBarre();
    fondation_ui::CliquerControle(Controle<QLabel>(menu, nom, sous ? 3 : 0));
    QCOMPARE(journal, appels);
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Fermeture(u"FrmDocument"));
}

// NOUVEAU with no word processor: the menu asks to roll up, then tells the user; while the message
// waits, the bar rolls the menu up and unloads it. The editor choice still opens, the menu gone.
void MenuDocumentTest::MenuEnrouleSousLeMessage() {
    // Does the bar's work inside the message call, so the menu is destroyed while its own click is
    // still being handled.
    struct MessagesLus : MessagesEnregistres {
        bool menuParti = false;
        void AfficherBulle(const QString& l1, const QString& l2, const QString& l3, Style style) override {
            MessagesEnregistres::AfficherBulle(l1, l2, l3, style);
            // The bar's timer ticks while the user reads; the menu goes in the message's event loop.
            const QPointer<QWidget> menu =
                habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmDocument>();
            // Stops as soon as the registry no longer finds the menu; the limit of 50 turns keeps
            // a menu that never rolls up from blocking the test.
            for (int i = 0; i < 50 && habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmDocument>();
                 ++i)
                habillage_ui::TraiterMessageBarre();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The QPointer becomes null when the widget is destroyed, so this checks for real
            // destruction, not just removal from the registry.
            menuParti = !menu;
        }
    } messages;
    documents_ui::LiensDocuments liens;
    liens.pilotes = pilotes.get();
    liens.choixEditeur = [this](const QString&) { journal << QStringLiteral("ChoixEditeur"); };
    // Replaces the factory set by init() so that the menu reports to the local `messages`. Nothing
    // may load the menu through it after this function returns; cleanup() clears it.
    habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmDocument>(
        [&messages, liens] { return new documents_ui::FrmDocument(messages, liens); });
    fondation::Fondation().Options.CheminEditeur.clear();

    // The menu is destroyed during this click, so its pointer is deliberately not kept.
    fondation_ui::CliquerControle(Controle<QLabel>(Menu(), QStringLiteral("NOUVEAU"), 1));
    QVERIFY(messages.menuParti);
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(journal, QStringList{QStringLiteral("ChoixEditeur")});
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmDocument>());
}

void MenuDocumentTest::SauverSousSoulignePartoutEtTientDansLeMenu() {
    banc->installation.AjouterHabillage();
    documents_ui::FrmDocument* menu = Menu();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QCOMPARE(TextesCoupes(menu), QStringList());
    const QList<QLabel*> sauverSous = Controles<QLabel>(menu, QStringLiteral("SAUVER SOUS ..."));
    // Checked before the parts are indexed: a shorter list ends the test here.
    QCOMPARE(sauverSous.size(), 4);
    QCOMPARE(sauverSous[1]->text() + u' ' + sauverSous[2]->text() + u' ' + sauverSous[3]->text(),
             QStringLiteral("SAUVER SOUS ..."));
    // Every item inside the menu's width and height, one under the other.
    int basPrecedent = 0;
    for (const char16_t* nom :
         {u"NOUVEAU", u"OUVRIR", u"SAUVER", u"SAUVER SOUS ...", u"FERMER", u"ANNULER"}) {
        const QLabel* etiquette = Controle<QLabel>(menu, QString::fromUtf16(nom), 1);
        QVERIFY2(etiquette->y() >= basPrecedent, qPrintable(etiquette->text()));
        // QRect::bottom() is y + height - 1: a label at y 20 with height 10 gives 29, and the next
        // one must start at 29 or lower.
        basPrecedent = etiquette->geometry().bottom();
        QVERIFY2(menu->rect().contains(etiquette->geometry()), qPrintable(etiquette->text()));
    }
    // The loop looked only at the first word of this item; its last word is the one that could
    // pass the right edge.
    QVERIFY(menu->rect().contains(sauverSous[3]->geometry()));

    // Sent straight to the widget and handled before the call returns, so the underlining can be
    // read on the next line.
    const auto survoler = [](QWidget* cible) {
        QMouseEvent mouvement(QEvent::MouseMove, QPointF(2, 2), cible->mapToGlobal(QPointF(2, 2)),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cible, &mouvement);
    };
    const auto soulignees = [menu] {
        QStringList noms;
        for (QLabel* etiquette : menu->findChildren<QLabel*>())
            if (etiquette->font().underline()) noms << etiquette->text();
        return noms;
    };
    survoler(sauverSous[3]);
    QCOMPARE(soulignees(),
             (QStringList{QStringLiteral("SAUVER"), QStringLiteral("SOUS"), QStringLiteral("...")}));
    // Hovering a picture underlines its caption and must also clear the item hovered before.
    survoler(Controle<QLabel>(menu, QStringLiteral("FERMER"), 0));
    QCOMPARE(soulignees(), QStringList{QStringLiteral("FERMER")});
    survoler(menu);
    QCOMPARE(soulignees(), QStringList());
}

// Where assistive tools point at "SAUVER SOUS ..." (the middle of its whole caption) and the
// blanks between its words take the pointer and the click as its words do, through the window
// system as a user's mouse: the whole item underlined, then run.
void MenuDocumentTest::ElementEntierSousLaSouris() {
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/lib/libreoffice/program/soffice");
    documents_ui::FrmDocument* menu = Menu();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // Its picture first, then its words.
    const QList<QLabel*> mots = Controles<QLabel>(menu, QStringLiteral("SAUVER SOUS ...")).mid(1);
    QCOMPARE(mots.size(), 3);
    // The points are relative to the menu's window, as the QTest mouse calls on a window handle
    // expect.
    QList<QPoint> points = BlancsEntreMots(mots);
    points.prepend(MilieuAnnonce(mots.front()));
    for (const QPoint& point : std::as_const(points)) {
        const QByteArray ou = QByteArray::number(point.x()) + ',' + QByteArray::number(point.y());
        journal.clear();
        habillage::OublierCommandeBarre();
        // Leaves the item first, so that each point is reached by a new move.
        QTest::mouseMove(menu->windowHandle(), QPoint(1, 1));
        QTest::mouseMove(menu->windowHandle(), point);
        for (QLabel* mot : mots)
            QVERIFY2(mot->font().underline(), ou.constData());
        // The click goes to the window, and Qt finds the widget under the point. The menu stays
        // loaded afterwards because the bar does not act on the command, so the next point can use
        // it.
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
        QVERIFY2(journal == QStringList{QStringLiteral("OpenOffice.Enregistrer(1,1) []")},
                 (ou + ' ' + journal.join(u" | ").toUtf8()).constData());
    }
}

// The .moc include after this is needed because a Q_OBJECT class is defined in a source file.
QTEST_MAIN(MenuDocumentTest)
#include "MenuDocumentTest.moc"
