/*
 * Drives the document transfer window, its conversion and renaming dialog, the folder chooser and
 * the tools menu through their own controls, and checks what reaches the disk, the lists and the
 * user. Each test starts from a new bench that holds a temporary installation, the messages shown
 * and the questions asked. Answers are queued on the bench before the click that raises the
 * question, and the files are then read back. The current case lives in the process-wide
 * Fondation(), so it is set again before each test. Helpers in the unnamed namespace find the
 * controls and report texts that are cut or covered.
 */
#include "documents/ui/FrmChgExtDoc.h"
#include "documents/ui/FrmExplor.h"
#include "documents/ui/FrmOutils.h"
#include "documents/ui/FrmTrfMdl.h"
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "generator/ui/ArbreDossiers.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/BarreOnglets.h"
#include "support/FauxPilotes.h"
#include "support/FocusSuccessifs.h"
#include "support/Modales.h"
#include "support/TextesEntiers.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Shared by three rows of refused names further down: a line feed, the character U+0001 and the
// Unicode line separator U+2028 must all give this one message.
const QString RefusControle =
    u"Le nouveau nom ne peut contenir ni retour à la ligne, ni tabulation, ni autre "
    "caractère de contrôle : un nom de document s'écrit sur une seule ligne."_s;

// The caption of a side, "Répertoire source : …" or "Répertoire dest. : …".
QLabel* Cote(QWidget* fenetre, const QString& prefixe) {
    // The first label whose text begins with the prefix wins. A missing one throws instead of
    // giving null, because the callers use the result without testing it.
    for (QLabel* libelle : fenetre->findChildren<QLabel*>())
        if (libelle->text().startsWith(prefixe)) return libelle;
    throw std::runtime_error("aucun libellé " + prefixe.toStdString());
}

// The program's folder may be cut in its middle: its caption shows it whole in its tooltip.
QString TextesCoupesSaufChemins(documents_ui::FrmTrfMdl& fenetre) {
    // Starts from every cut text of the window, then takes out the two captions whose tooltip
    // begins with what they show before the "…". With "Répertoire source : /tmp/a…/b", the tooltip
    // has to begin with "Répertoire source : /tmp/a"; the part after the "…" is not compared.
    QStringList coupes = TextesCoupes(&fenetre);
    for (const QLabel* cote :
         {Cote(&fenetre, u"Répertoire source : "_s), Cote(&fenetre, u"Répertoire dest. : "_s)})
        if (cote->text().contains(u'…') && cote->toolTip().startsWith(cote->text().section(u'…', 0, 0)))
            coupes.removeAll(cote->text());
    // The help picture shows no text, so the check above leaves it aside: nothing may lie over it.
    const QLabel* aide = Controle<QLabel>(&fenetre, u"Aide"_s);
    // Direct children only: a control nested in a frame is not examined by itself here. The
    // picture, hidden controls and those that textes_entiers::Controle turns down are left out.
    for (const QWidget* controle : fenetre.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (controle == aide || !controle->isVisibleTo(&fenetre) || !textes_entiers::Controle(controle))
            continue;
        // It is the drawn text that counts, not the control's whole rectangle: an empty part of a
        // control may lie over the picture.
        for (const QRect& encre : textes_entiers::Encre(controle))
            if (textes_entiers::Recouvre(encre, aide->geometry())) {
                coupes << textes_entiers::Designation(controle) + u" / Aide"_s;
                // One entry per control is enough, however many of its pieces of text touch the
                // picture.
                break;
            }
    }
    // Empty when nothing is cut or covered. Joined into one string so that a failed comparison
    // prints the culprits.
    return coupes.join(u"; "_s);
}

// The title of the frame around `controle`.
QString TitreCadre(const QWidget* controle) {
    // The walk begins with the control itself and goes up, so the innermost frame gives the title.
    for (const QWidget* w = controle; w; w = w->parentWidget())
        if (const auto* cadre = qobject_cast<const QGroupBox*>(w)) return cadre->title();
    // No frame on the way up: an empty title, which fails a comparison with an expected one.
    return {};
}

// Only the mode is set; the other fields of the opening keep their defaults.
documents_ui::OuvertureTrfMdl EnMode(documents::ModeTransfert mode) {
    documents_ui::OuvertureTrfMdl ouverture;
    ouverture.mode = mode;
    return ouverture;
}

// The folder typed here is the source when models are added and the destination when they are
// copied out.
QLineEdit* DossierChoisi(QWidget* f) {
    return Controle<QLineEdit>(f, u"Répertoire choisi"_s);
}
// The tests choose pages by index: 0 has the check box about copies of tables, 1 reads graph.txt,
// and 3 holds the documents with their "Ouvrir", "Convertir" and "Renommer" buttons.
QTabBar* OngletsModeles(QWidget* f) {
    return BarreOnglets(f, u"Documents Word"_s);
}
// Column 0 holds the name; on the graphs page, column 1 holds the type and column 2 the tick that
// marks a row for transfer.
QTableWidget* ListeSource(QWidget* f) {
    return Controle<QTableWidget>(f, u"Liste source"_s);
}
QPushButton* Bouton(QWidget* f, const QString& nom) {
    return Controle<QPushButton>(f, nom);
}
// Used both to find the check box and to name it as a starting point in the Ctrl+Tab test, so the
// two cannot drift apart.
const QString NomCaseClasser = u"Classer les copies des tableaux dans un dossier \"Copies - Ajouts\" ( "
                               "sous-dossier d'origine conservé )"_s;
QCheckBox* CaseClasser(QWidget* f) {
    return Controle<QCheckBox>(f, NomCaseClasser);
}

} // namespace

// The tests share no window: each one builds its own or loads it through the register, on the
// bench that init() has just made.
class TransfertFenetreTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function, and before every data row of a function that
    // has rows.
    void init();
    void ImportListeEtCopieLesCoches();
    void ExportEtOngletDocuments();
    void RenommageDepuisLaFenetre();
    void ConversionEtRenommageRestentOuvertsSurUnRefus();
    void CheminDuDocumentAbrege_data();
    void CheminDuDocumentAbrege();
    void ChoixDuDossierDemande();
    void ExplicationDesCodesSelectionnes();
    void BibliothequeCoupeeCopieEtSuppression();
    void CtrlTabVaDroitALaListeSource();
    void CtrlTabNAnnoncePasLaListeDeDestination();

private:
    // Owns the messages and questions whose addresses the windows are given, so a window must be
    // gone before the next init() replaces the bench. Tests that load theirs through the register
    // therefore unload it before they end.
    std::unique_ptr<BancPilotes> banc;
};

// Puts the process-wide state back to a known start: folders and options from the new
// installation, and one current case, "Ferme Martin.ZQV".
void TransfertFenetreTest::init() {
    banc = std::make_unique<BancPilotes>();
    programme::InitialiserDossiers(banc->installation.DossierProgramme());
    fondation::LireOptions(banc->messages);
    banc->installation.AjouterHabillage();
    // Written again each time because ExportEtOngletDocuments overwrites both the folder and the
    // name. There is no separator at the end, so the tests add "/" before the name of the case.
    fondation::Fondation().RepDossier[0] = banc->installation.Racine() + u"Dossiers"_s;
    fondation::Fondation().NomDossier[0] = u"Ferme Martin.ZQV"_s;
    // A case is a folder here, despite its extension; the tests put their documents straight into
    // it.
    QDir().mkpath(fondation::Fondation().RepDossier[0] + u"/Ferme Martin.ZQV"_s);
}

// Adds one graph model from a chosen folder to the program's library, following the row from its
// listing through its tick to the copy, then checks how Tab leaves the list.
void TransfertFenetreTest::ImportListeEtCopieLesCoches() {
    const QString choisi = banc->installation.Racine() + u"choix/"_s;
    QDir().mkpath(choisi);
    // The library file is made of encoded records, so one record written alone is a valid library
    // of one model. Type 1 is the one the list must show as "barres 3D".
    modeles_graphiques::EnregistrementGraphique g;
    g.Titre = modeles_graphiques::ChampFixe(u"Marges brutes"_s,
                                            modeles_graphiques::EnregistrementGraphique::LargeurTitre);
    g.TypeGraphique = 1;
    banc->installation.EcrireFichier(choisi + u"graph.txt"_s, modeles_graphiques::EncoderGraphique(g));
    documents_ui::FrmTrfMdl fenetre(banc->messages, {}, &banc->questions);
    fenetre.Preparer(EnMode(documents::ModeTransfert::Ajout));
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // These pointers are kept because the same list and button are looked at before and after the
    // copy, while the button's caption changes.
    QTableWidget* source = ListeSource(&fenetre);
    QPushButton* toutTrf = Bouton(&fenetre, u"Tout Trf."_s);
    // Checked before the test types a folder of its own: the one proposed at opening already ends
    // with a separator.
    QVERIFY(DossierChoisi(&fenetre)->text().endsWith(u'/'));
    // The "=" button belongs to the copy mode alone; ExportEtOngletDocuments checks that it is
    // visible there.
    QVERIFY(!Bouton(&fenetre, u"Destination identique à la source"_s)->isVisible());
    // The folder is set before the graphs page is chosen, so that the page lists graph.txt from
    // that folder.
    DossierChoisi(&fenetre)->setText(choisi);
    OngletsModeles(&fenetre)->setCurrentIndex(1);
    QCOMPARE(source->rowCount(), 1);
    QCOMPARE(source->item(0, 1)->text(), u"barres 3D"_s);
    // A tick shows no text: assistive tools read what it chooses.
    QAccessibleInterface* tableau = QAccessible::queryAccessibleInterface(source);
    QVERIFY(tableau && tableau->tableInterface());
    // Column 2 is the tick. Its accessible name is built from the title in column 0, here
    // "Transférer Marges brutes".
    QAccessibleInterface* coche = tableau->tableInterface()->cellAt(0, 2);
    QVERIFY(coche);
    QCOMPARE(coche->text(QAccessible::Name), u"Transférer "_s + source->item(0, 0)->text());
    QCOMPARE(fenetre.windowTitle(), u"Ajout de modèle"_s);
    QCOMPARE(TitreCadre(Controle<QTableWidget>(&fenetre, u"Liste de destination"_s)),
             u"Modèles présents dans WinKalvo"_s);
    // Ticks every row and turns into its opposite, "Rien Trf."; once the copy has unticked the
    // row, the caption must go back to "Tout Trf.".
    toutTrf->click();
    QCOMPARE(toutTrf->text(), u"Rien Trf."_s);
    // Queued before the click, since the question is asked and answered while the click is being
    // handled.
    banc->questions.reponses.enqueue(fondation::Reponse::Oui);
    emit Controle<habillage_ui::comSkin>(&fenetre, u"Copier"_s)->Click();
    QCOMPARE(Controle<QTableWidget>(&fenetre, u"Liste de destination"_s)->rowCount(), 1);
    QCOMPARE(source->item(0, 2)->checkState(), Qt::Unchecked);
    QCOMPARE(toutTrf->text(), u"Tout Trf."_s);
    QCOMPARE(TextesCoupesSaufChemins(fenetre), QString());
    // Tab leaves a list that has rows, rather than going from cell to cell.
    QApplication::setActiveWindow(&fenetre);
    // The list needs both the focus and a current cell: with no cell to move on from, the Tab
    // below would not show that it leaves the list.
    source->setFocus();
    source->setCurrentCell(0, 0);
    QVERIFY(source->hasFocus());
    QTest::keyClick(source, Qt::Key_Tab);
    QVERIFY(!source->hasFocus());
}

// The program's graph library ends with bytes that make no model: a copy into it and a delete
// from it, through the window's buttons, keep it whole beside itself first and say so.
void TransfertFenetreTest::BibliothequeCoupeeCopieEtSuppression() {
    // The test runs the same damaged library through two operations in turn, an addition and a
    // deletion, and compares whole files byte for byte.
    const QString choisi = banc->installation.Racine() + u"choix/"_s;
    QDir().mkpath(choisi);
    // The same function makes the files written and the bytes expected, so a comparison fails only
    // on what the window changed.
    const auto modele = [](const QString& titre) {
        modeles_graphiques::EnregistrementGraphique g;
        g.Titre =
            modeles_graphiques::ChampFixe(titre, modeles_graphiques::EnregistrementGraphique::LargeurTitre);
        g.TypeGraphique = 2;
        return modeles_graphiques::EncoderGraphique(g);
    };
    banc->installation.EcrireFichier(choisi + u"graph.txt"_s, modele(u"Marges brutes"_s));
    const QString bibliotheque = fondation::Fondation().Dossiers.RepModelGraph + u"graph.txt"_s;
    // Two whole records followed by 600 bytes that make no model: the list shows two rows, while
    // the backup must hold all the bytes, tail included.
    const QByteArray coupee = modele(u"Un"_s) + modele(u"Deux"_s) + QByteArray(600, 'a');
    banc->installation.EcrireFichier(bibliotheque, coupee);
    documents_ui::FrmTrfMdl fenetre(banc->messages, {}, &banc->questions);
    fenetre.Preparer(EnMode(documents::ModeTransfert::Ajout));
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    DossierChoisi(&fenetre)->setText(choisi);
    OngletsModeles(&fenetre)->setCurrentIndex(1);
    QTableWidget* destination = Controle<QTableWidget>(&fenetre, u"Liste de destination"_s);
    QCOMPARE(destination->rowCount(), 2);
    Bouton(&fenetre, u"Tout Trf."_s)->click();
    // Emptied so that the message counted below can only come from this copy.
    banc->messages.bulles.clear();
    banc->questions.reponses.enqueue(fondation::Reponse::Oui);
    emit Controle<habillage_ui::comSkin>(&fenetre, u"Copier"_s)->Click();
    // The two readable models and the added one.
    QCOMPARE(destination->rowCount(), 3);
    QCOMPARE(LireFichier(bibliotheque + u".sauve"_s), coupee);
    QCOMPARE(banc->messages.bulles.size(), 1);
    QCOMPARE(banc->messages.bulles[0].ligne1, u"Bibliothèque de graphiques incomplète"_s);
    QVERIFY(banc->messages.bulles[0].ligne3.contains(u"\"graph.txt.sauve\""_s));

    // Cut again, then its first model deleted from the destination list: the first copy stays
    // and the second one takes the next name.
    banc->installation.EcrireFichier(bibliotheque, coupee);
    // The file was rewritten behind the window's back. Going to another page and back makes it
    // read the library again; choosing page 1 while it is already current would signal no change.
    OngletsModeles(&fenetre)->setCurrentIndex(0);
    OngletsModeles(&fenetre)->setCurrentIndex(1);
    QCOMPARE(destination->rowCount(), 2);
    // Row 0 is "Un", the first record of the file, as the question asked below confirms.
    destination->setCurrentCell(0, 0);
    banc->questions.reponses.enqueue(fondation::Reponse::Oui);
    Bouton(&fenetre, u"Sup. mod."_s)->click();
    QCOMPARE(banc->questions.posees.last(), u"Voulez-vous supprimer le modèle Un ?"_s);
    // What remains is exactly the second record: the deleted model and the unreadable tail are
    // both gone from the library, and only the backups still hold them.
    QCOMPARE(LireFichier(bibliotheque), modele(u"Deux"_s));
    QCOMPARE(LireFichier(bibliotheque + u".sauve"_s), coupee);
    QCOMPARE(LireFichier(bibliotheque + u".sauve2"_s), coupee);
    QCOMPARE(destination->rowCount(), 1);
    // The messages were not emptied since the copy, so this counts one for each of the two
    // operations.
    QCOMPARE(banc->messages.bulles.size(), 2);
    QVERIFY(banc->messages.bulles[1].ligne3.contains(u"\"graph.txt.sauve2\""_s));
}

// Ctrl+Tab takes the keyboard straight to the page's list, in both modes: round the tabs and back
// from the list, and from a control that the next page hides (the documents' buttons, the tables'
// check box), by Ctrl+Tab or a click on the tab. No other control takes it on the way: a screen
// reader would announce "Sup. mod." or "Fermer", where Return deletes or closes.
void TransfertFenetreTest::CtrlTabVaDroitALaListeSource() {
    // A document in the case gives the documents page a row in copy mode.
    const QString cas = fondation::Fondation().RepDossier[0] + u"/Ferme Martin.ZQV/"_s;
    banc->installation.EcrireFichier(cas + u"rapport.rtf"_s, "{\\rtf1}");
    // The register needs to know how to make the window before Charger can be asked for it. The
    // function reads banc when it runs, so it must not outlive the bench's use by this test.
    habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmTrfMdl>(
        [this] { return new documents_ui::FrmTrfMdl(banc->messages, {}, &banc->questions); });
    const Qt::KeyboardModifiers avant = Qt::ControlModifier;
    const Qt::KeyboardModifiers arriere = Qt::ControlModifier | Qt::ShiftModifier;
    // Each row gives the page to start from, the control that has the keyboard, the keys and the
    // page expected. The order wraps round four pages: Ctrl+Tab from 3 leads to 0, and
    // Ctrl+Shift+Tab from 0 leads to 3.
    const struct {
        documents::ModeTransfert mode;
        int onglet;
        QString depart;
        Qt::KeyboardModifiers touches; // none: a click on the tab chosen
        int choisi;
    } departs[] = {
        {documents::ModeTransfert::Ajout, 3, u"Ouvrir"_s, avant, 0},
        {documents::ModeTransfert::Ajout, 3, u"Convertir"_s, arriere, 2},
        {documents::ModeTransfert::Copie, 3, u"Renommer"_s, avant, 0},
        {documents::ModeTransfert::Copie, 3, u"Ouvrir"_s, {}, 1},
        {documents::ModeTransfert::Copie, 0, NomCaseClasser, avant, 1},
        {documents::ModeTransfert::Copie, 0, NomCaseClasser, arriere, 3},
    };
    // Records every control that takes the keyboard, in order, so that a stop too short to be seen
    // at the end still shows.
    FocusSuccessifs focus;
    // The tab and the controls that took the keyboard once `agir` and what it left to do are done.
    const auto parcours = [&focus](QTabBar* onglets, const std::function<void()>& agir) {
        // Forgets the focus changes made while setting the scene, which are not part of the path
        // measured.
        focus.Oublier();
        agir();
        // Two rounds, so that work queued during the first one is also done before the path is
        // read.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QString pris;
        // A path reads "tab → control → control"; with no change of focus, only the tab's text is
        // returned.
        for (QWidget* w : focus.Pris())
            pris += u" → "_s + w->accessibleName();
        return onglets->tabText(onglets->currentIndex()) + pris;
    };
    // Gathered over both modes and compared once at the end, so a failure shows all the departures
    // together rather than the first wrong one.
    QStringList obtenus, attendus;
    for (const documents::ModeTransfert mode :
         {documents::ModeTransfert::Ajout, documents::ModeTransfert::Copie}) {
        auto* fenetre = habillage_ui::RegistreFenetres::Charger<documents_ui::FrmTrfMdl>(EnMode(mode));
        QVERIFY(fenetre);
        fenetre->show();
        // The focus checks below mean nothing until the window is the active one.
        QVERIFY(QTest::qWaitForWindowActive(fenetre));
        QTableWidget* source = ListeSource(fenetre);
        QTabBar* onglets = OngletsModeles(fenetre);
        const QString vers = u" → Liste source"_s;
        source->setFocus(Qt::TabFocusReason);
        QStringList tour;
        // Four steps forward make a full round and two steps back follow. The key goes to whatever
        // has the focus, so a stray focus would affect the following steps too.
        for (const Qt::KeyboardModifiers modificateurs : {avant, avant, avant, avant, arriere, arriere}) {
            tour << parcours(
                        onglets,
                        [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modificateurs); }) +
                        u" : "_s + QApplication::focusWidget()->accessibleName();
        }
        QStringList attendu;
        // From page 0, forward gives 1, 2, 3, 0, then back gives 3, 2. No "→" is expected: the
        // list keeps the keyboard throughout, so nothing takes it.
        for (int i : {1, 2, 3, 0, 3, 2})
            attendu << onglets->tabText(i) + u" : Liste source"_s;
        QCOMPARE(tour, attendu);
        for (const auto& d : departs) {
            if (d.mode != mode) continue;
            // The page comes first: the starting control is hidden on other pages and could not
            // take the focus there.
            onglets->setCurrentIndex(d.onglet);
            QWidget* depart = Controle(fenetre, d.depart);
            depart->setFocus(Qt::TabFocusReason);
            QVERIFY(depart->hasFocus());
            const QString arrivee = parcours(onglets, [&] {
                // No modifier stands for the mouse: the click lands in the middle of the expected
                // tab.
                if (d.touches == Qt::NoModifier)
                    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(d.choisi).center());
                else
                    QTest::keyClick(depart, Qt::Key_Tab, d.touches);
            });
            // Cut to 20 characters because the check box's caption is a whole sentence; the
            // expected text is cut the same way.
            obtenus << d.depart.left(20) + u" : "_s + arrivee;
            // A single arrow: the list must be the only control that took the keyboard, not merely
            // the last.
            attendus << d.depart.left(20) + u" : "_s + onglets->tabText(d.choisi) + vers;
        }
        // Unloaded before the other mode loads its own window, and before the next init() replaces
        // the messages and questions it was given.
        habillage_ui::RegistreFenetres::Decharger<documents_ui::FrmTrfMdl>();
    }
    QCOMPARE(obtenus.join(u"\n"_s), attendus.join(u"\n"_s));
}

// Ctrl+Tab round the tabs from the source list fills both lists of each page: the keyboard stays
// on the source list, and assistive tools are told of no row of the destination list, whose
// current row the window sets.
void TransfertFenetreTest::CtrlTabNAnnoncePasLaListeDeDestination() {
    // Documents go into the case, the chosen folder and the program's own models, so that pages
    // have rows on both sides and a wrongly announced row has a chance to show.
    const QString cas = fondation::Fondation().RepDossier[0] + u"/Ferme Martin.ZQV/"_s;
    const QString choisi = banc->installation.Racine() + u"Clé d'été/"_s;
    for (const QString& dossier : {cas, choisi, fondation::Fondation().Dossiers.RepModlDocs}) {
        banc->installation.EcrireFichier(dossier + u"Rapport annuel.rtf"_s, "{\\rtf1}");
        banc->installation.EcrireFichier(dossier + u"Lettre à l'éleveur.qvt"_s, "{\\rtf1}");
    }
    habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmTrfMdl>(
        [this] { return new documents_ui::FrmTrfMdl(banc->messages, {}, &banc->questions); });
    auto* fenetre = habillage_ui::RegistreFenetres::Charger<documents_ui::FrmTrfMdl>(
        EnMode(documents::ModeTransfert::Ajout));
    QVERIFY(fenetre);
    fenetre->show();
    fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre));
    DossierChoisi(fenetre)->setText(choisi);
    QTableWidget* source = ListeSource(fenetre);
    QTableWidget* destination = Controle<QTableWidget>(fenetre, u"Liste de destination"_s);
    QTabBar* onglets = OngletsModeles(fenetre);
    source->setFocus(Qt::TabFocusReason);
    // Made after the list has received the focus, so that only what the Ctrl+Tab presses cause is
    // recorded.
    FocusSuccessifs annonces;
    // Guards against an empty success: if no page had rows in both lists, there would be nothing
    // to announce and the test would prove nothing.
    int remplies = 0;
    // As many presses as there are tabs, hence one full round that ends on the page it started
    // from.
    for (int i = 0; i < onglets->count(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        // Waits for the page to change instead of expecting it at once; the modulo takes the last
        // tab back to 0.
        QTRY_COMPARE(onglets->currentIndex(), (i + 1) % onglets->count());
        QCoreApplication::processEvents();
        // The cast gives both sides of the comparison the same pointer type, as QCOMPARE needs.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(source));
        if (destination->rowCount() > 0 && source->rowCount() > 0) ++remplies;
    }
    // The documents' and the models' pages list rows on both sides.
    QCOMPARE(remplies, 2);
    // Joined so that a failure names the faulty announcements.
    QCOMPARE(annonces.Fautes().join(u", "_s), QString());
    habillage_ui::RegistreFenetres::Decharger<documents_ui::FrmTrfMdl>();
}

// Opens three windows in turn on a case that changes: present, recorded with a Windows path, then
// absent. Each reads the global state as it stands, so the order of the steps matters.
void TransfertFenetreTest::ExportEtOngletDocuments() {
    const QString cas = fondation::Fondation().RepDossier[0] + u"/Ferme Martin.ZQV/"_s;
    banc->installation.EcrireFichier(cas + u"rapport.rtf"_s, "{\\rtf1}");
    documents_ui::FrmTrfMdl fenetre(banc->messages, {}, &banc->questions);
    fenetre.Preparer(EnMode(documents::ModeTransfert::Copie));
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QPushButton* egal = Bouton(&fenetre, u"Destination identique à la source"_s);
    QVERIFY(egal->isVisible());
    QVERIFY(CaseClasser(&fenetre)->isVisible());
    // The documents page swaps the tables' check box for its own buttons.
    OngletsModeles(&fenetre)->setCurrentIndex(3);
    QVERIFY(!CaseClasser(&fenetre)->isVisible());
    QVERIFY(Bouton(&fenetre, u"Renommer"_s)->isVisible());
    QVERIFY(Bouton(&fenetre, u"Sup. doc."_s));
    QCOMPARE(ListeSource(&fenetre)->rowCount(), 1);
    // The list shows the name without its extension.
    QCOMPARE(ListeSource(&fenetre)->item(0, 0)->text(), u"rapport"_s);
    // "=": the destination becomes the source folder shown.
    egal->click();
    // The folder taken over ends with "/", as the case path built above does.
    QCOMPARE(DossierChoisi(&fenetre)->text(), cas);
    // The case folder as Kalvo recorded it, a Windows one: its documents are found here.
    fondation::Fondation().RepDossier[0] = u"C:\\Kalvo\\Dossiers\\"_s;
    documents_ui::FrmTrfMdl kalvo(banc->messages, {}, &banc->questions);
    kalvo.Preparer(EnMode(documents::ModeTransfert::Copie));
    // This window is not shown: choosing the page is enough to fill its list.
    OngletsModeles(&kalvo)->setCurrentIndex(3);
    QCOMPARE(ListeSource(&kalvo)->rowCount(), 1);
    // Read from the tooltip, since the caption itself may be cut in its middle. The Windows folder
    // has been turned into the one of this installation.
    QCOMPARE(Cote(&kalvo, u"Répertoire source : "_s)->toolTip(), u"Répertoire source : "_s + cas);
    // No current case: the documents tab says so and lists nothing.
    fondation::Fondation().NomDossier[0].clear();
    documents_ui::FrmTrfMdl sansCas(banc->messages, {}, &banc->questions);
    sansCas.Preparer(EnMode(documents::ModeTransfert::Copie));
    OngletsModeles(&sansCas)->setCurrentIndex(3);
    QCOMPARE(ListeSource(&sansCas)->rowCount(), 0);
    QVERIFY(Cote(&sansCas, u"Répertoire source : "_s)->toolTip().endsWith(u"aucun dossier Kalvo choisi"_s));
    // "=" there: no folder to take, the chosen one stays.
    const QString choisi = DossierChoisi(&sansCas)->text();
    Bouton(&sansCas, u"Destination identique à la source"_s)->click();
    QCOMPARE(DossierChoisi(&sansCas)->text(), choisi);
    OngletsModeles(&fenetre)->setCurrentIndex(0);
    QCOMPARE(TextesCoupesSaufChemins(fenetre), QString());
    // Looked at under a real display.
    if (qEnvironmentVariableIsSet("QUILTAR_REGARDER")) {
        // The variable's value is the pause in milliseconds: 5000 keeps the window for five
        // seconds, and a value that is not a number gives 0.
        fenetre.move(0, 0);
        QTest::qWait(qEnvironmentVariableIntValue("QUILTAR_REGARDER"));
    }
}

// Renames a document from the list through the modal dialog and checks the file on disk, the
// refreshed list and the dialog's departure.
void TransfertFenetreTest::RenommageDepuisLaFenetre() {
    const QString cas = fondation::Fondation().RepDossier[0] + u"/Ferme Martin.ZQV/"_s;
    banc->installation.EcrireFichier(cas + u"rapport.rtf"_s, "{\\rtf1}");
    habillage_ui::RegistreFenetres::Declarer<documents_ui::FrmChgExtDoc>(
        [this] { return new documents_ui::FrmChgExtDoc(banc->messages); });
    documents_ui::FrmTrfMdl fenetre(banc->messages, {}, &banc->questions);
    fenetre.Preparer(EnMode(documents::ModeTransfert::Copie));
    OngletsModeles(&fenetre)->setCurrentIndex(3);
    ListeSource(&fenetre)->setCurrentCell(0, 0);
    // Filled while the dialog is open and compared after it has closed, since the dialog no longer
    // exists by then.
    QString titre, cadre;
    // Typed and validated again until the dialog has closed.
    PiloterModale([&](QWidget* modale) {
        documents_ui::FrmChgExtDoc* dialogue =
            habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmChgExtDoc>();
        // Acts on the renaming dialog alone; any other modal window is left as it is.
        if (!dialogue || dialogue != modale) return;
        titre = dialogue->windowTitle();
        cadre = Controle<QGroupBox>(dialogue, u"Document à renommer"_s)->title();
        // The spaces around the name are dropped, the one inside is kept and the extension is
        // added: the file becomes "bilan 2026.rtf".
        Controle<QLineEdit>(dialogue, u"Nouveau nom"_s)->setText(u"  bilan 2026 "_s);
        emit Controle<habillage_ui::comSkin>(dialogue, u"Valider"_s)->Click();
    });
    // This click returns only once the modal dialog has closed, which is why the answers had to be
    // prepared above.
    Bouton(&fenetre, u"Renommer"_s)->click();
    QCOMPARE(titre, u"Renommer un document texte"_s);
    QCOMPARE(cadre, u"Document à renommer"_s);
    QVERIFY(QFile::exists(cas + u"bilan 2026.rtf"_s));
    QVERIFY(!QFile::exists(cas + u"rapport.rtf"_s));
    // The list shows the new name once the dialog is gone.
    QCOMPARE(ListeSource(&fenetre)->rowCount(), 1);
    QCOMPARE(ListeSource(&fenetre)->item(0, 0)->text(), u"bilan 2026"_s);
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<documents_ui::FrmChgExtDoc>());
}

// Uses the same dialog twice, first to convert and then to rename, and checks that a refusal
// leaves it open while a success closes it.
void TransfertFenetreTest::ConversionEtRenommageRestentOuvertsSurUnRefus() {
    const QString dossier = banc->installation.Racine() + u"docs"_s;
    banc->installation.EcrireFichier(dossier + u"/rapport.rtf"_s, "{\\rtf1}");
    banc->installation.EcrireFichier(dossier + u"/ancien.rtf"_s, "{\\rtf1}");
    int remplissages = 0;
    // Stands in for the word processor's converter, so the conversion can be checked without one.
    ConvertisseurEnregistre convertisseur;

    // Filled once and used again for the renaming dialog, with only the fields that differ
    // changed.
    documents_ui::OuvertureChgExtDoc ouverture;
    ouverture.dossier = dossier;
    ouverture.fichier = u"rapport.rtf"_s;
    ouverture.questions = &banc->questions;
    // Counts how often the dialog asks its caller to fill its list again.
    ouverture.remplir = [&] { ++remplissages; };
    ouverture.convertisseur = &convertisseur;
    documents_ui::FrmChgExtDoc conversion(banc->messages);
    conversion.Preparer(ouverture);
    conversion.show();
    const auto valider = [](documents_ui::FrmChgExtDoc& dialogue) {
        emit Controle<habillage_ui::comSkin>(&dialogue, u"Valider"_s)->Click();
    };
    QCOMPARE(conversion.windowTitle(), u"Changement du type de document"_s);
    QVERIFY(Controle<QRadioButton>(&conversion, u"Rich Text Format (.RTF)"_s)->isChecked());
    QVERIFY(!Controle<QGroupBox>(&conversion, u"Nouveau nom"_s)->isVisible());
    // Already RTF: told, nothing converted, still open.
    valider(conversion);
    QCOMPARE(banc->messages.boites.last(), u"Le document est déjà au format Rich Text Format (.RTF) !"_s);
    QVERIFY(conversion.isVisible());
    // "Non" to the question leaves it open as well.
    Controle<QRadioButton>(&conversion, u"Microsoft Word (.DOC)"_s)->setChecked(true);
    // Queued before validating, like every answer: the conversion to .DOC is confirmed by a
    // question.
    banc->questions.reponses.enqueue(fondation::Reponse::Non);
    valider(conversion);
    QVERIFY(conversion.isVisible());
    QVERIFY(!QFile::exists(dossier + u"/rapport.doc"_s));
    banc->questions.reponses.enqueue(fondation::Reponse::Oui);
    valider(conversion);
    QVERIFY(QFile::exists(dossier + u"/rapport.doc"_s));
    QVERIFY(!conversion.isVisible());
    // Three calls by now, after three validations: one refused, one answered "Non" and one carried
    // out.
    QCOMPARE(remplissages, 3);

    documents_ui::FrmChgExtDoc renommage(banc->messages);
    ouverture.renommer = true;
    // Renaming goes through no converter, so the dialog has to work without one.
    ouverture.convertisseur = nullptr;
    renommage.Preparer(ouverture);
    renommage.show();
    QVERIFY(Controle<QGroupBox>(&renommage, u"Nouveau nom"_s)->isVisible());
    QCOMPARE(TextesCoupes(&renommage).join(u"; "_s), QString());
    QVERIFY(!Controle<QGroupBox>(&renommage, u"Format de conversion"_s)->isVisible());
    QCOMPARE(Controles<QLabel>(&renommage, u"- Attribution d'un nouveau nom -"_s).size(), 1);
    QCOMPARE(Controle<QLineEdit>(&renommage, u"Information"_s)->text(), u"Renommer un document"_s);
    QLineEdit* nouveauNom = Controle<QLineEdit>(&renommage, u"Nouveau nom"_s);
    // Each name is paired with the exact message expected. "ancien" meets the file created at the
    // start of the test, which shows that the extension is added before looking for a namesake. "
    // -bilan" is refused for its dash despite the space before it.
    const struct {
        QString nom, message;
    } refus[] = {
        {u"   "_s, u"Vous devez d'abord indiquer un nouveau nom."_s},
        {u"ancien"_s, u"Le document "_s + dossier + u"/ancien.rtf existe déjà !"_s},
        {u"../ailleurs"_s, u"Le nouveau nom ne peut contenir ni \"/\", ni \"\\\", ni \"..\"."_s},
        {u"bilan\n2026"_s, RefusControle},
        {u"bilan\u00012026"_s, RefusControle},
        {u"bilan\u20282026"_s, RefusControle},
        {u"le \"bilan\""_s,
         u"Le nouveau nom ne peut contenir de guillemet (\") : Windows refuse ce caractère dans un nom de "
         "fichier."_s},
        {u" -bilan"_s,
         u"Le nouveau nom ne peut commencer par un tiret (-) : le traitement de texte le prendrait pour une "
         "option."_s},
        // 252 bytes and the extension's 4.
        {QString(126, u'é'),
         u"Le nouveau nom est trop long : un nom de fichier, extension comprise, compte au plus 255 octets "
         "(un caractère accentué en compte deux), celui-ci en compte 256."_s},
    };
    // Refused by the program itself, before the system or Qt has a word to say.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    // Return in the field validates like the button. All the names go through the same open
    // dialog, so each refusal must leave it usable for the next one.
    for (const auto& r : refus) {
        nouveauNom->setText(r.nom);
        QTest::keyClick(nouveauNom, Qt::Key_Return);
        QCOMPARE(banc->messages.boites.last(), r.message);
        QVERIFY(renommage.isVisible());
        // What the user typed is kept.
        QCOMPARE(nouveauNom->text(), r.nom);
    }
    // None of the refused names has touched the document.
    QVERIFY(QFile::exists(dossier + u"/rapport.rtf"_s));
    // 255 bytes in all is the system's limit, not beyond it.
    const QString plusLong(251, u'a');
    // 251 letters of one byte each and the 4 of ".rtf" make exactly 255, which must pass.
    nouveauNom->setText(plusLong);
    QTest::keyClick(nouveauNom, Qt::Key_Return);
    QVERIFY(!renommage.isVisible());
    QVERIFY(QFile::exists(dossier + u'/' + plusLong + u".rtf"_s));
    QCOMPARE(TextesCoupes(&conversion).join(u"; "_s), QString());
}

// Only the folder and its separator count towards the limit, not the file name: the second row
// shows 51 characters in all and is still whole.
void TransfertFenetreTest::CheminDuDocumentAbrege_data() {
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QString>("affiche");
    QTest::newRow("court") << u"/home/conseil/cas"_s << u"/home/conseil/cas/rapport.rtf"_s;
    // 40 characters with the separator: shown whole.
    QTest::newRow("40") << u"/home/conseil/dossiers/ferme-du-moulin"_s + u"x"_s
                        << u"/home/conseil/dossiers/ferme-du-moulinx/rapport.rtf"_s;
    // 40 characters and the separator make 41, one too many: the first 35 are kept, followed by
    // "... " and then "/" with the file name.
    QTest::newRow("41") << u"/home/conseil/dossiers/ferme-du-moulinxy"_s
                        << u"/home/conseil/dossiers/ferme-du-mou... /rapport.rtf"_s;
}

// The function is static, so the shortening is checked without opening a window.
void TransfertFenetreTest::CheminDuDocumentAbrege() {
    QFETCH(QString, dossier);
    QFETCH(QString, affiche);
    QCOMPARE(documents_ui::FrmChgExtDoc::CheminAffiche(dossier, u"rapport.rtf"_s), affiche);
}

// Opens the folder chooser on a known folder and validates twice, answering "Non" and then "Oui".
void TransfertFenetreTest::ChoixDuDossierDemande() {
    const QString dossier = banc->installation.Racine() + u"choix"_s;
    QDir().mkpath(dossier);
    QString choisi;
    documents_ui::FrmExplor explorateur(banc->messages);
    documents_ui::OuvertureExplor ouverture;
    ouverture.chemin = dossier;
    ouverture.questions = &banc->questions;
    // The choice leaves the window through this function alone; while it has not been called,
    // choisi stays empty.
    ouverture.choisir = [&](const QString& chemin) { choisi = chemin; };
    explorateur.Preparer(ouverture);
    explorateur.show();
    QVERIFY(QTest::qWaitForWindowExposed(&explorateur));
    QCOMPARE(TextesCoupes(&explorateur).join(u"; "_s), QString());
    habillage_ui::comSkin* valider = Controle<habillage_ui::comSkin>(&explorateur, u"Valider"_s);
    // The tree starts on the folder asked for, and gives its path without a final separator.
    QCOMPARE(Controle<generateur_ui::ArbreDossiers>(&explorateur, u"Répertoires"_s)->Chemin(), dossier);
    // A "Non" must neither hand over the folder nor close the window, so that the user can choose
    // another.
    banc->questions.reponses.enqueue(fondation::Reponse::Non);
    emit valider->Click();
    QVERIFY(choisi.isEmpty());
    QVERIFY(explorateur.isVisible());
    QCOMPARE(banc->questions.posees.last(), u"Choisir le répertoire "_s + dossier + u" ?"_s);
    banc->questions.reponses.enqueue(fondation::Reponse::Oui);
    emit valider->Click();
    // The folder is handed over with a final "/", although the window was opened without one.
    QCOMPARE(choisi, dossier + u'/');
    QVERIFY(!explorateur.isVisible());
}

// "#ZQV ?" of the tools menu explains the codes selected in the linked word processor.
void TransfertFenetreTest::ExplicationDesCodesSelectionnes() {
    // This test needs a bench with a linked word processor, so the one from init() is let go
    // first; banc is null from here until the next init().
    banc.reset();
    BancLiaison liaison;
    programme::InitialiserDossiers(liaison.installation.DossierProgramme());
    fondation::LireOptions(liaison.messages);
    liaison.installation.AjouterHabillage();
    // Set after the options have been read, so that reading them cannot replace it.
    fondation::Fondation().Options.CheminEditeur = u"/usr/lib/libreoffice/program/soffice"_s;
    // The document has to exist first: the selection on the next line is placed in the active one.
    liaison.openOffice.NouveauDocument();
    // Two codes among ordinary words, one plain and one with a call inside: each must get its own
    // message, in the order of the text, and the other words none.
    liaison.pont.lo.Actif()->selection = u"Page #zqv(numPage2)# et #zqv(tabd3p1())# fin"_s;
    documents_ui::LiensDocuments liens;
    // The window reaches the word processor only through these links, so the bench's drivers have
    // to be put there before it is made.
    liens.pilotes = &liaison.pilotes;
    documents_ui::FrmOutils outils(liaison.messages, liens);
    outils.show();
    QVERIFY(QTest::qWaitForWindowExposed(&outils));
    QTest::mouseClick(Controle<QLabel>(&outils, u"#ZQV ?"_s, 1), Qt::LeftButton);
    QCOMPARE(liaison.messages.bulles.size(), 2);
    QVERIFY(liaison.messages.bulles[0].ligne2.startsWith(u"#zqv(numPage2)# est le code"_s));
    QCOMPARE(
        liaison.messages.bulles[1].ligne2,
        u"#zqv(tabd3p1())# est le code d'un tableau permettant de comparer les données de 3 dossiers."_s);
}

// Supplies main() with a QApplication, which the windows need. The .moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TransfertFenetreTest)
#include "TransfertFenetreTest.moc"
