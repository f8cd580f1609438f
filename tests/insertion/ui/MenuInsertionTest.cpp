/*
 * Checks the tool bar's insertion menu by clicking and hovering its labels, with the dialogs
 * replaced by a recording lambda. init() builds a fresh bench and registers a menu factory, from
 * which Menu() loads and shows the menu. A click on an item with a dialog reaches the lambda,
 * which notes the call in journal and answers whether that dialog exists. The tests then compare
 * the journal, the document's text, the messages and the command left for the bar. The command
 * box, the insertion state and the registry outlive a test, so init() and cleanup() set them back.
 */
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/ui/Accessibilite.h"
#include "insertion/ServiceInsertion.h"
#include "insertion/ui/frmInsertion.h"
#include "shell/Demarrage.h"
#include "shell/habillage/CommandesBarre.h"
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

using namespace Qt::StringLiterals;

// Qt Test calls init() and cleanup() around each data row, not only around each function, so a row
// can change disponibles or dechargerPendant without touching the next one.
class MenuInsertionTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ElementsEtMotsDeLaBoite_data();
    void ElementsEtMotsDeLaBoite();
    void MenuDechargePendantLaFenetre_data();
    void MenuDechargePendantLaFenetre();
    void SautDePageSansTraitementDeTexte();
    void SoulignementEtPlace();

private:
    insertion_ui::frmInsertion* Menu();
    // An absent document reads as an empty text, so the comparisons need no null check of their
    // own.
    QString Tape() {
        auto document = banc->pont.lo.Actif();
        return document ? document->texte : QString();
    }

    // Owns the messages and drivers that the menu and its factory refer to, so it must outlive
    // both.
    std::unique_ptr<BancLiaison> banc;
    // One line for each dialog asked for, such as "Fenetre(FrmDate) [] cellule=1", where the cell
    // flag prints as 0 or 1. The brackets hold the bar's command at that moment; empty ones show
    // that nothing was asked of the bar before the dialog returned.
    QStringList journal;
    // The windows the registry has, by name; the others are told to be missing.
    QStringList disponibles;
    // The bar rolls the menu up and unloads it while the dialog is open.
    bool dechargerPendant = false;
};

void MenuInsertionTest::init() {
    banc = std::make_unique<BancLiaison>();
    programme::InitialiserDossiers(banc->installation.DossierProgramme());
    // Read first, so that the reading cannot overwrite the editor path and insertion mode set
    // below.
    fondation::LireOptions(banc->messages);
    fondation::Fondation().Options.CheminEditeur = u"/usr/bin/soffice"_s;
    fondation::Fondation().Options.ModeInsertion = 0;
    banc->openOffice.NouveauDocument();
    habillage::OublierCommandeBarre();
    journal.clear();
    dechargerPendant = false;
    disponibles =
        QStringList{u"FrmInserVal"_s, u"FrmDate"_s, u"FrmInfoBulle"_s, u"FrmGraphik"_s, u"FrmInserTab"_s};
    insertion_ui::LiensMenuInsertion liens;
    liens.pilotes = &banc->pilotes;
    // The lambda goes through this, so a test can still change disponibles or dechargerPendant
    // after init() has registered the factory.
    liens.fenetreModale = [this](const QString& nom, const QString&) {
        // The dialog is on screen while the menu stays rolled down.
        journal << u"Fenetre(%1) [%2] cellule=%3"_s.arg(nom, habillage::TexteCommandeBarre())
                       .arg(insertion::Insertion().InsertionDansCellule);
        if (dechargerPendant) {
            // As the dialog's event loop would: the menu is deleted before the dialog returns.
            habillage_ui::RegistreFenetres::Decharger<insertion_ui::frmInsertion>();
            // Deferred deletions normally wait for an event loop, so they are delivered by hand,
            // while the click that asked for the dialog has not returned yet.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return disponibles.contains(nom);
    };
    fondation::Messages& messages = banc->messages;
    // The factory holds a reference to the bench's messages and, in its copy of liens, a pointer
    // to the bench's drivers.
    habillage_ui::RegistreFenetres::Declarer<insertion_ui::frmInsertion>(
        [&messages, liens] { return new insertion_ui::frmInsertion(messages, liens); });
}

// The order matters: the menu goes first, then its factory, and the bench last, because the first
// two refer to objects the bench owns.
void MenuInsertionTest::cleanup() {
    habillage_ui::RegistreFenetres::Decharger<insertion_ui::frmInsertion>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    habillage_ui::RegistreFenetres::Declarer(u"frmInsertion"_s, {});
    // This state is shared by the whole process, and ElementsEtMotsDeLaBoite raises its cell flag.
    insertion::Insertion() = insertion::EtatInsertion{};
    banc.reset();
}

insertion_ui::frmInsertion* MenuInsertionTest::Menu() {
    auto* menu = habillage_ui::RegistreFenetres::Charger<insertion_ui::frmInsertion>();
    if (menu) {
        // The menu takes the height declared for it under its name, so SoulignementEtPlace checks
        // the labels against that size.
        menu->DefinirHauteurTwips(habillage::MenuDeroulantNomme(u"frmInsertion")->hauteur);
        menu->show();
    }
    return menu;
}

// Qt Test calls this before init(), so the rows must not use banc, which is null at that point.
void MenuInsertionTest::ElementsEtMotsDeLaBoite_data() {
    // Each row has to stream its values in the order of these columns.
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("disponible"); // the dialog exists in this version
    QTest::addColumn<QStringList>("appels");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("indisponible"); // the window the user is told is missing
    QTest::addColumn<QString>("commande");     // what the tool bar's mailbox then holds

    const QString ferme = habillage::TexteCommandeBarre(habillage::Fermeture(u"frmInsertion"));
    // The value dialog always writes into the document from the menu, whatever a cell left set.
    QTest::newRow("DONNEE") << u"DONNEE"_s << true << QStringList{u"Fenetre(FrmInserVal) [] cellule=0"_s}
                            << QString() << QString() << ferme;
    // Unlike DONNEE, this item leaves the cell flag as the test raised it, hence cellule=1.
    QTest::newRow("DATE") << u"DATE"_s << true << QStringList{u"Fenetre(FrmDate) [] cellule=1"_s} << QString()
                          << QString() << ferme;
    // The annotation dialog rolls the menu up itself.
    QTest::newRow("INFO BULLE") << u"INFO BULLE"_s << true
                                << QStringList{u"Fenetre(FrmInfoBulle) [] cellule=1"_s} << QString()
                                << QString() << QString();
    // With the dialog missing, nothing has rolled the menu up, so here the item asks the bar for
    // it.
    QTest::newRow("INFO BULLE absent")
        << u"INFO BULLE"_s << false << QStringList{u"Fenetre(FrmInfoBulle) [] cellule=1"_s} << QString()
        << QString() << ferme;
    QTest::newRow("DONNEE absent") << u"DONNEE"_s << false
                                   << QStringList{u"Fenetre(FrmInserVal) [] cellule=0"_s} << QString()
                                   << QString() << ferme;
    QTest::newRow("TABLEAU") << u"TABLEAU"_s << true << QStringList{u"Fenetre(FrmInserTab) [] cellule=1"_s}
                             << QString() << QString() << ferme;
    QTest::newRow("GRAPHIQUE") << u"GRAPHIQUE"_s << true << QStringList{u"Fenetre(FrmGraphik) [] cellule=1"_s}
                               << QString() << QString() << ferme;
    // No dialog is involved: the marker goes straight into the document and the journal stays
    // empty.
    QTest::newRow("SAUT PAGE") << u"SAUT PAGE"_s << true << QStringList() << u"#zqv(saut2page)#"_s
                               << QString() << ferme;
    QTest::newRow("ANNULER") << u"ANNULER"_s << true << QStringList() << QString() << QString() << ferme;
}

void MenuInsertionTest::ElementsEtMotsDeLaBoite() {
    QFETCH(QString, element);
    QFETCH(bool, disponible);
    QFETCH(QStringList, appels);
    QFETCH(QString, tape);
    QFETCH(QString, indisponible);
    QFETCH(QString, commande);
    if (!disponible) disponibles.clear();

    insertion_ui::frmInsertion* menu = Menu();
    QVERIFY(menu);
    // Every part of an item does the same: each label and the picture.
    const QList<QLabel*> parties = Controles<QLabel>(menu, element);
    // One label for each word, plus the picture: "INFO BULLE" has one space, so 1 + 2 = 3 parts,
    // and "DATE" has 0 + 2 = 2.
    QCOMPARE(parties.size(), element.count(u' ') + 2);
    for (QLabel* partie : parties) {
        // The same menu serves for all the parts, so the traces of the previous click are wiped
        // before the next.
        banc->pont.lo.Actif()->texte.clear();
        banc->messages.bulles.clear();
        journal.clear();
        habillage::OublierCommandeBarre();
        // Raised before each click, so that cellule=0 in the journal can only come from the item
        // clearing it.
        insertion::Insertion().InsertionDansCellule = true;
        fondation_ui::CliquerControle(partie);
        QCOMPARE(journal, appels);
        QCOMPARE(Tape(), tape);
        QCOMPARE(habillage::TexteCommandeBarre(), commande);
        if (indisponible.isEmpty()) {
            QCOMPARE(banc->messages.Nombre(), 0);
        } else {
            QCOMPARE(banc->messages.bulles.size(), 1);
            QCOMPARE(banc->messages.bulles[0].ligne2, indisponible);
            QCOMPARE(banc->messages.bulles[0].style, fondation::Messages::Style::Aide);
        }
        // The menu is unloaded by the tool bar's roll, never by an item.
        QCOMPARE(habillage_ui::RegistreFenetres::Trouver<insertion_ui::frmInsertion>(), menu);
    }
}

// Ten rows: the five items that open a dialog, each with it present and missing, named like "DATE
// ouverte" and "DATE absente".
void MenuInsertionTest::MenuDechargePendantLaFenetre_data() {
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<bool>("disponible");
    for (const auto& [element, fenetre] : {std::pair{u"DONNEE"_s, u"FrmInserVal"_s},
                                           {u"TABLEAU"_s, u"FrmInserTab"_s},
                                           {u"GRAPHIQUE"_s, u"FrmGraphik"_s},
                                           {u"INFO BULLE"_s, u"FrmInfoBulle"_s},
                                           {u"DATE"_s, u"FrmDate"_s}})
        for (const bool disponible : {true, false})
            QTest::addRow("%s %s", qPrintable(element), disponible ? "ouverte" : "absente")
                << element << fenetre << disponible;
}

// While an item's dialog (or the message that it is missing) waits, the bar rolls the menu up and
// unloads it: the item goes on without the menu, and asks nothing more of the bar.
void MenuInsertionTest::MenuDechargePendantLaFenetre() {
    QFETCH(QString, element);
    QFETCH(QString, fenetre);
    QFETCH(bool, disponible);
    if (!disponible) disponibles.clear();
    dechargerPendant = true;
    // A QPointer turns null when its object is destroyed, which is how the check below sees the
    // unloading; a plain pointer would dangle.
    const QPointer<insertion_ui::frmInsertion> menu = Menu();
    QVERIFY(menu);
    fondation_ui::CliquerControle(Controle<QLabel>(menu, element, 0));
    QCOMPARE(journal.size(), 1);
    // Only the start is compared, because this test does not set the cell flag that ends the line.
    QVERIFY(journal[0].startsWith(u"Fenetre(%1)"_s.arg(fenetre)));
    QVERIFY(!menu);
    // Even with the dialog missing the box stays empty, whereas ElementsEtMotsDeLaBoite expects
    // the roll-up request when the menu is still there.
    QCOMPARE(habillage::TexteCommandeBarre(), QString());
}

void MenuInsertionTest::SautDePageSansTraitementDeTexte() {
    fondation::Fondation().Options.CheminEditeur.clear();
    insertion_ui::frmInsertion* menu = Menu();
    fondation_ui::CliquerControle(PartieNommee(menu, u"SAUT PAGE"_s, u"PAGE"_s));
    // The service says so, then the menu rolls up as usual.
    QCOMPARE(Tape(), QString());
    QCOMPARE(banc->messages.bulles.size(), 1);
    QCOMPARE(banc->messages.bulles[0].ligne2,
             u"Aucun traitement de texte n'est actuellement lié à Quiltar !"_s);
    QCOMPARE(habillage::CommandeBarreDemandee(), habillage::Fermeture(u"frmInsertion"));
}

void MenuInsertionTest::SoulignementEtPlace() {
    banc->installation.AjouterHabillage();
    insertion_ui::frmInsertion* menu = Menu();
    // Positions and text widths are read below, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QCOMPARE(TextesCoupes(menu), QStringList());
    int basPrecedent = 0;
    for (const auto& [element, mot] : {std::pair{u"DONNEE"_s, u"DONNEE"_s},
                                       {u"TABLEAU"_s, u"TABLEAU"_s},
                                       {u"GRAPHIQUE"_s, u"GRAPHIQUE"_s},
                                       {u"SAUT PAGE"_s, u"SAUT"_s},
                                       {u"INFO BULLE"_s, u"INFO"_s},
                                       {u"DATE"_s, u"DATE"_s},
                                       {u"ANNULER"_s, u"ANNULER"_s}}) {
        QLabel* etiquette = PartieNommee(menu, element, mot);
        QVERIFY2(etiquette, qPrintable(mot));
        // QRect::bottom() is y + height - 1: a label at y = 10 and 20 high gives 29, so the next
        // one must start at 29 or lower. Items of two words are followed by their first word.
        QVERIFY2(etiquette->y() >= basPrecedent, qPrintable(etiquette->text()));
        basPrecedent = etiquette->geometry().bottom();
        QVERIFY2(menu->rect().contains(etiquette->geometry()), qPrintable(etiquette->text()));
    }
    QLabel* bulle = PartieNommee(menu, u"INFO BULLE"_s, u"BULLE"_s);
    QLabel* page = PartieNommee(menu, u"SAUT PAGE"_s, u"PAGE"_s);
    QVERIFY(bulle && page);
    QVERIFY(menu->rect().contains(bulle->geometry()));
    QCOMPARE(PartieNommee(menu, u"SAUT PAGE"_s, u"SAUT"_s)->toolTip(),
             PartieNommee(menu, u"SAUT PAGE"_s)->toolTip());
    QCOMPARE(page->toolTip(), u"Saut de page dans le modèle en cours"_s);
    QVERIFY(!bulle->toolTip().isEmpty());

    // The move is sent straight to the widget, so neither a real pointer nor mouse tracking is
    // needed. sendEvent() delivers it at once, which lets the event live on the stack.
    const auto survoler = [](QWidget* cible) {
        QMouseEvent mouvement(QEvent::MouseMove, QPointF(2, 2), cible->mapToGlobal(QPointF(2, 2)),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cible, &mouvement);
    };
    // The labels come in findChildren() order, which the expected lists rely on: INFO before
    // BULLE, SAUT before PAGE.
    const auto soulignees = [menu] {
        QStringList noms;
        for (QLabel* etiquette : menu->findChildren<QLabel*>())
            if (etiquette->font().underline()) noms << etiquette->text();
        return noms;
    };
    // Each hover is compared with the full list of underlined labels, which also proves that the
    // item hovered before has lost its underline.
    survoler(PartieNommee(menu, u"INFO BULLE"_s));
    QCOMPARE(soulignees(), (QStringList{u"INFO"_s, u"BULLE"_s}));
    survoler(page);
    QCOMPARE(soulignees(), (QStringList{u"SAUT"_s, u"PAGE"_s}));
    survoler(PartieNommee(menu, u"DATE"_s, u"DATE"_s));
    QCOMPARE(soulignees(), QStringList{u"DATE"_s});
    survoler(menu);
    QCOMPARE(soulignees(), QStringList());
}

QTEST_MAIN(MenuInsertionTest)
#include "MenuInsertionTest.moc"
