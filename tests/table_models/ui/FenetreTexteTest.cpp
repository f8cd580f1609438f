// The cell text dialog: each row type shown from its stored code and validated back into the
// model, the formatting bar on the whole text, the label columns, the border preview, the
// editor's buttons that open it and the texts shown whole.

#include "foundation/ArbreCles.h"
#include "foundation/CheminAbrege.h"
#include "foundation/Fondation.h"
#include "foundation/PresetsTableau.h"
#include "foundation/ui/ArbreClesQt.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/ArbresDeTest.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/TextesEntiers.h"
#include "table_models/BibliothequeTableaux.h"
#include "table_models/EditionTableaux.h"
#include "table_models/ui/ArbresLignes.h"
#include "table_models/ui/FrmDefCell.h"
#include "table_models/ui/FrmInserTab.h"
#include "table_models/ui/FrmTexte.h"
#include "table_models/ui/GrilleTableau.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A master series tree of one catalogue.
ArbreCles Maitre() {
    ArbreCles a;
    a.Vider(u"Racine"_s, u"Séries proposées"_s, u"RepWinKalvo"_s);
    a.Ajouter(u"Racine"_s, u"ECO"_s, u"Economie"_s, u"ECO"_s);
    a.Ajouter(u"ECO"_s, u"ECO.DON+12"_s, u"Produit brut"_s, u"puce"_s);
    a.Ajouter(u"ECO"_s, u"ECO.DON+30"_s, u"Charges"_s, u"puce"_s);
    return a;
}

} // namespace

class FenetreTexteTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void AllerRetourParLaFenetre();
    void FermetureSystemeRefusee();
    void SerieReouverteEtValidee();
    void TotalSimpleEtComplexe();
    void EnsemblesDeLignes();
    void IntituleDeDeuxAnnees();
    void ColonnesDeLibelles();
    void BarreDeMiseEnForme();
    void BordureEtToucheEntree();
    void OuvertureDepuisLaGrille();
    void TextesEntiers();
    void ApercuSansGuide();

private:
    std::unique_ptr<FrmTexte> Valeur(int type, int ligne) {
        EditionTableaux().LigneCourante = ligne;
        auto f = std::make_unique<FrmTexte>(messages, questions);
        f->PreparerValeur(contexte, type, maitre);
        f->show();
        return f;
    }
    std::unique_ptr<FrmTexte> Libelles(int ligne, int nbColonnes, bool info = false) {
        EditionTableaux().LigneCourante = ligne;
        contexte.nbColLibelles = nbColonnes;
        auto f = std::make_unique<FrmTexte>(messages, questions);
        f->PreparerLibelles(contexte, info);
        f->show();
        return f;
    }
    LigneTableau& Ligne(int n) { return modele.LigneModifiable(n); }

    std::unique_ptr<InstallationKalvo> installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ModeleTableau modele;
    FrmTexte::Contexte contexte;
    ArbreCles maitre;
};

void FenetreTexteTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    installation->AjouterHabillage();
    InitialiserDossiers(installation->DossierProgramme());
    EditionTableaux() = EtatEditionTableaux{};
    messages = {};
    questions.reponses.clear();
    questions.posees.clear();
    modele = {};
    // 1 header, 2 and 3 series, 4 header, 5 total, 6 free.
    Ligne(1).Valeur.Texte = u"entete:1:a&b"_s;
    Ligne(2).Valeur.Texte = u"serie:ECO.DON+30:0:0"_s;
    Ligne(3).Valeur.Texte = u"serie:ECO.DON+12:0:0"_s;
    Ligne(4).Valeur.Texte = u"entete:2:a&b"_s;
    Ligne(5).Valeur.Texte = u"totalS:LG2+LG3:0:2"_s;
    Ligne(6);
    contexte = {};
    contexte.modele = &modele;
    maitre = Maitre();
}

void FenetreTexteTest::cleanup() {
    installation.reset();
}

void FenetreTexteTest::AllerRetourParLaFenetre() {
    // Each stored value cell shown in the dialog and validated unchanged gives back its code and
    // style, and shows again the same choices.
    const QString premiereCulture = ArbreValeursLigne(LigneSerieCulture, maitre).Enfants(u"Racine"_s).first();
    const QString premierePerenne = ArbreValeursLigne(LigneSerieCulturePerenne, maitre).Noeuds().at(2).cle;
    const QString premiereActivite = [&] {
        const ArbreCles a = ArbreValeursLigne(LigneSerieActiviteLibre, maitre);
        for (const NoeudArbre& n : a.Noeuds())
            if (n.image == u"puce") return n.cle;
        return QString();
    }();
    const QString culturesLignes = ArbreTableauxGeneriques().Enfants(u"cultu"_s).at(3);
    const struct {
        int type;
        QString code;
    } cas[] = {
        {LigneIntitule, u"entete:3:1ère année de prévision&Fin de prévision"_s},
        {LigneSerie, u"serie:ECO.DON+30:3:1"_s},
        {LigneSerie, u"serie:ECO.DON+12:0:3"_s},
        {LigneCalcul, u"totalS:LG2*LG3:2:0"_s},
        {LigneCalcul, u"totalS:LG5/LG2:7:2"_s},
        {LigneCalcul, u"totalC:(LG2+LG3)/2:0:3"_s},
        {::LignesPredefinies, u"imemp:immo1:7:2"_s},
        {::LignesPredefinies, u"imemp:empt2:3:1"_s},
        {::LignesPredefinies, u"imemp:finap:1:1"_s},
        {::LignesPredefinies, u"imemp:inve1:7:2"_s},
        {::LignesPredefinies, u"prime:pricf:4:3"_s},
        {::LignesPredefinies, u"cultp:AssolemPer:7:2"_s},
        {::LignesPredefinies, u"cultu:"_s + culturesLignes + u":2:2"_s},
        {LigneSerieCulture, u"scult:"_s + premiereCulture + u":2:2"_s},
        {LigneSerieCulturePerenne, u"scltp:"_s + premierePerenne + u":5:0"_s},
        {LigneSerieActiviteLibre, u"ALani:"_s + premiereActivite + u":1:1"_s},
    };
    const QString style = u"5006;11;6;1;0;1;0;1;r"_s;
    for (const auto& c : cas) {
        Ligne(6).Valeur.Texte = c.code;
        Ligne(6).Valeur.Style = style;
        auto f = Valeur(c.type, 6);
        const DialogueCellule avant = f->Etat();
        QVERIFY2(f->comValider->isVisible(), qPrintable(c.code));
        f->Valider();
        QCOMPARE(modele.Ligne(6).Valeur.Texte, c.code);
        QCOMPARE(modele.Ligne(6).Valeur.Style, style);
        f = Valeur(c.type, 6);
        QVERIFY2(f->Etat().valeur == avant.valeur, qPrintable(c.code));
        QCOMPARE(f->Etat().format, avant.format);
    }
    // Only the second series asked before replacing the first one's label.
    QCOMPARE(questions.posees.size(), 1);
}

void FenetreTexteTest::FermetureSystemeRefusee() {
    auto f = Valeur(LigneSerie, 2);
    f->close();
    QVERIFY(f->isVisible());
    f->Annuler();
    QVERIFY(!f->isVisible());
    QCOMPARE(modele.Ligne(2).Valeur.Texte, u"serie:ECO.DON+30:0:0"_s);
}

void FenetreTexteTest::SerieReouverteEtValidee() {
    Ligne(6).Valeur.Texte = u"serie:eco.don+12:3:1"_s;
    Ligne(6).Valeur.Style = u"5006;12;6;1;0;0;0;0;r"_s;
    auto f = Valeur(LigneSerie, 6);
    QCOMPARE(f->windowTitle(), u"Définition d'une ligne de valeurs Kalvo"_s);
    QCOMPARE(CleDElement(f->TreeViewSeriesS->currentItem()), u"ECO.DON+12"_s);
    QCOMPARE(f->lblSerie->text(), u"Produit brut"_s);
    QCOMPARE(f->ComboNbDecimal->currentIndex(), 3);
    QCOMPARE(f->ComboAffTjsLigneVide->currentIndex(), 1);
    QVERIFY(f->comValider->isVisible());
    QVERIFY(f->FrameAnnee->isHidden());
    QVERIFY(f->btnGras->isChecked());
    QVERIFY(f->btnDroite->isChecked());
    QCOMPARE(f->FormatEditeur().couleur, 6);

    // Another series, two decimals: the empty first label takes its name.
    CliquerCle(f->TreeViewSeriesS, u"ECO.DON+30"_s);
    QCOMPARE(f->lblSerie->text(), u"Charges"_s);
    f->ComboNbDecimal->setCurrentIndex(2);
    f->Valider();
    QCOMPARE(f->result(), int(QDialog::Accepted));
    QCOMPARE(modele.Ligne(6).Valeur.Texte, u"serie:ECO.DON+30:2:1"_s);
    QCOMPARE(modele.Ligne(6).Valeur.Style, u"5006;12;6;1;0;0;0;0;r"_s);
    QCOMPARE(modele.Ligne(6).Libelles[1].Texte, u"Charges"_s);

    // A key absent from the tree: nothing chosen, nothing to validate; a group neither.
    Ligne(6).Valeur.Texte = u"serie:XYZ.DON+1:3:1"_s;
    f = Valeur(LigneSerie, 6);
    QVERIFY(!f->comValider->isVisible());
    QCOMPARE(f->lblSerie->text(), u"Aucune"_s);
    CliquerCle(f->TreeViewSeriesS, u"ECO"_s);
    QVERIFY(!f->comValider->isVisible());
    // The arrow keys choose as a click does.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    f->TreeViewSeriesS->setFocus();
    f->TreeViewSeriesS->expandAll();
    QTest::keyClick(f->TreeViewSeriesS, Qt::Key_Down);
    QCOMPARE(f->lblSerie->text(), u"Produit brut"_s);
    QVERIFY(f->comValider->isVisible());
    // A comparison table asks for the study year.
    contexte.multiDossiers = true;
    Ligne(6).NumDossier = 4;
    f = Valeur(LigneSerie, 6);
    QVERIFY(f->FrameAnnee->isVisible());
    QCOMPARE(f->ComboAnnee->currentText(), u"4"_s);
}

void FenetreTexteTest::TotalSimpleEtComplexe() {
    Ligne(6).Valeur.Texte = u"totalS:LG4+LG5:7:2"_s;
    auto f = Valeur(LigneCalcul, 6);
    QCOMPARE(f->ComboLigne1->count(), 3);
    QCOMPARE(f->ComboLigne1->itemText(2), u"5"_s);
    // Row 4 is a header: its list stays unchosen, so the validation stays hidden.
    QCOMPARE(f->ComboLigne1->currentIndex(), -1);
    QCOMPARE(f->ComboOperateur->currentText(), u"+"_s);
    QCOMPARE(f->ComboLigne2->currentText(), u"5"_s);
    QVERIFY(!f->comValider->isVisible());
    f->ComboLigne1->setCurrentIndex(1);
    f->ComboOperateur->setCurrentIndex(2);
    f->VerifierFormuleSimple();
    QVERIFY(f->comValider->isVisible());
    QCOMPARE(f->ComboOperateur->currentText(), u"x"_s);
    f->ComboNbDecimal->setCurrentIndex(2);
    f->Valider();
    QCOMPARE(modele.Ligne(6).Valeur.Texte, u"totalS:LG3*LG5:2:2"_s);

    // The complex tab shows the validation at once; a refused formula keeps the dialog open.
    f = Valeur(LigneCalcul, 6);
    f->ChoisirOngletTotal(1);
    QVERIFY(f->FrameTot2->isVisible());
    QVERIFY(f->comValider->isVisible());
    f->txtFormuleTot->setText(u"LG2:LG3"_s);
    f->Valider();
    QCOMPARE(f->result(), int(QDialog::Rejected));
    QVERIFY(f->isVisible());
    QCOMPARE(modele.Ligne(6).Valeur.Texte, u"totalS:LG3*LG5:2:2"_s);
    f->txtFormuleTot->setText(u"(lg2+lg3)/2"_s);
    f->Valider();
    QCOMPARE(modele.Ligne(6).Valeur.Texte, u"totalC:(LG2+LG3)/2:2:2"_s);
    // Back on the simple tab, validation waits for the three lists.
    f = Valeur(LigneCalcul, 6);
    QCOMPARE(f->OngletTotal->currentIndex(), 1);
    QCOMPARE(f->txtFormuleTot->text(), u"(LG2+LG3)/2"_s);
    f->ChoisirOngletTotal(0);
    QVERIFY(!f->comValider->isVisible());
    // The formula in clear names the rows by their first label.
    Ligne(2).Libelles[1].Texte = u"Charges"_s;
    Ligne(3).Libelles[1].Texte = u"Produit brut"_s;
    f->txtFormuleTot->setText(u"LG3-LG2"_s);
    f->cmdAffEnClair->click();
    QCOMPARE(messages.boites.size(), 1);
    QVERIFY2(messages.boites[0].startsWith(u"Formule en clair :\n\n"_s), qPrintable(messages.boites[0]));
    QVERIFY2(messages.boites[0].contains(u"Produit brut"_s) && messages.boites[0].contains(u"Charges"_s),
             qPrintable(messages.boites[0]));
    // A total on row 1 has nothing to add.
    f = Valeur(LigneCalcul, 1);
    QCOMPARE(f->ComboLigne1->count(), 0);
}

void FenetreTexteTest::EnsemblesDeLignes() {
    Ligne(6).Valeur.Texte = u"imemp:subv1:1:0"_s;
    auto f = Valeur(::LignesPredefinies, 6);
    QCOMPARE(f->windowTitle(), u"Définition d'un ensemble de lignes"_s);
    QCOMPARE(CleDElement(f->TreeViewSeriesS->currentItem()), u"subv0"_s);
    QVERIFY(f->ComboAncNvx->isVisible());
    QCOMPARE(f->ComboAncNvx->currentIndex(), 1);
    QCOMPARE(f->lblImmoEmpSubv->text(), u"Subventions :"_s);
    QVERIFY(f->Toolbar1->isHidden());
    QVERIFY(f->cmdApercu->isVisible());
    f->ComboAncNvx->setCurrentIndex(2);
    f->Valider();
    QCOMPARE(modele.Ligne(6).Valeur.Texte, u"imemp:subv2:1:0"_s);
    QCOMPARE(modele.Ligne(6).Libelles[1].Texte, u"Immos - Emprunts : Subventions"_s);

    // A group hides the validation, a leaf shows it; the financing plan has its own list.
    f = Valeur(::LignesPredefinies, 6);
    CliquerCle(f->TreeViewSeriesS, u"imemp"_s);
    QVERIFY(!f->comValider->isVisible());
    QCOMPARE(f->lblSerie->text(), u"Aucune"_s);
    CliquerCle(f->TreeViewSeriesS, u"finan"_s);
    QVERIFY(f->comValider->isVisible());
    QVERIFY(f->cboTypePlanFinan->isVisible());
    QVERIFY(f->ComboAncNvx->isHidden());
    f->cboTypePlanFinan->setCurrentIndex(1);
    f->Valider();
    QCOMPARE(modele.Ligne(6).Valeur.Texte, u"imemp:finaa:1:0"_s);
    // The forage-crop premiums, with the formatting bar back.
    f = Valeur(::LignesPredefinies, 6);
    CliquerCle(f->TreeViewSeriesS, u"pricf"_s);
    QVERIFY(f->Toolbar1->isVisible());
    QVERIFY(f->FrameBas->isVisible());
    f->Valider();
    QCOMPARE(modele.Ligne(6).Valeur.Texte.left(12), u"prime:pricf:"_s);

    // The catalogue holds the crop lines under "Cultures"; a per-crop row gets the crop values
    // under a root without the master series.
    const ArbreCles generiques = ArbreTableauxGeneriques();
    QCOMPARE(generiques.Enfants(u"cultu"_s).size(), 28);
    QCOMPARE(generiques.Enfants(u"Racine"_s), (QStringList{u"cultu"_s, u"cultp"_s, u"imemp"_s, u"prime"_s}));
    const ArbreCles cultures = ArbreValeursLigne(LigneSerieCulture, maitre);
    QVERIFY(!cultures.Contient(u"ECO"_s));
    QCOMPARE(cultures.Enfants(u"Racine"_s).size(), 28);
    f = Valeur(LigneSerieCulture, 6);
    QCOMPARE(f->windowTitle(), u"Définition d'une ligne de valeurs pour les cultures"_s);
    const QString cle = cultures.Enfants(u"Racine"_s).first();
    CliquerCle(f->TreeViewSeriesS, cle);
    f->Valider();
    QCOMPARE(modele.Ligne(6).Valeur.Texte, u"scult:"_s + cle + u":7:2"_s);
    QCOMPARE(modele.TypeTableau, 1);
}

void FenetreTexteTest::IntituleDeDeuxAnnees() {
    contexte.premiereEtDerniere = true;
    auto f = Valeur(LigneIntitule, 1);
    QVERIFY(f->FrameIntit2col->isVisible());
    QVERIFY(f->FrameEnTete->isHidden());
    QCOMPARE(f->txtCol1->text(), u"a"_s);
    f->txtCol1->setText(u"Début & fin & suite"_s);
    QCOMPARE(f->txtCol1->text(), u"Début et fin et suite"_s);
    f->Valider();
    QCOMPARE(modele.Ligne(1).Valeur.Texte, u"entete:1:Début et fin et suite&b"_s);

    contexte.premiereEtDerniere = false;
    contexte.multiDossiers = true;
    f = Valeur(LigneIntitule, 4);
    QVERIFY(f->FrameEnTete->isVisible());
    QCOMPARE(f->ComboType->count(), 6);
    QCOMPARE(f->ComboType->currentIndex(), 1);
    QCOMPARE(f->RtbNote->toPlainText(), u"Hypothèse 1"_s);
}

void FenetreTexteTest::ColonnesDeLibelles() {
    Ligne(6).Libelles[1].Texte = u"Surface"_s;
    Ligne(6).Libelles[3].Texte = u"ha"_s;
    Ligne(6).Libelles[3].Style = u"5006;9;2;0;1;0;0;0;l"_s;
    auto f = Libelles(6, 3);
    QCOMPARE(f->ComboChoixColLbl->count(), 3);
    QCOMPARE(f->ComboChoixColLbl->itemText(0), u"Définition de la colonne 1 \"Surface\""_s);
    QCOMPARE(f->ComboChoixColLbl->itemText(1), u"Définition de la colonne 2"_s);
    QVERIFY(f->cmdInserVal->isVisible());
    QCOMPARE(f->CheckOmbrage->text(), u"Texte ombré"_s);
    // Column 1 edited, then column 3 chosen: the first is kept in the work arrays.
    f->RtbNote->setPlainText(u"Surface; totale"_s);
    f->MemoriserColonne();
    f->ComboChoixColLbl->setCurrentIndex(2);
    f->AfficherColonneLibelle();
    QCOMPARE(f->RtbNote->toPlainText(), u"ha"_s);
    QVERIFY(f->btnItalique->isChecked());
    QCOMPARE(f->FormatEditeur().couleur, 2);
    f->RtbNote->setPlainText(u"hectares"_s);
    f->Valider();
    QCOMPARE(modele.Ligne(6).Libelles[1].Texte, u"Surface, totale"_s);
    QCOMPARE(modele.Ligne(6).Libelles[3].Texte, u"hectares"_s);
    QCOMPARE(modele.Ligne(6).Libelles[3].Style, u"5006;9;2;0;1;0;0;0;l"_s);
    // A column never shown keeps the default strings of the dialog.
    QCOMPARE(modele.Ligne(6).Libelles[2].Style, QString());

    // One column: no chooser; a refused character keeps the dialog open.
    f = Libelles(6, 1);
    QVERIFY(f->ComboChoixColLbl->isHidden());
    f->RtbNote->setPlainText(u"Prix [€]"_s);
    f->Valider();
    QVERIFY(f->isVisible());
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(modele.Ligne(6).Libelles[1].Texte, u"Surface, totale"_s);
    // A predefined row: a notice in place of the editor.
    f = Libelles(6, 1, true);
    QVERIFY(f->RtbNote->isHidden());
    QVERIFY(f->PictureInfo->isVisible());
    QVERIFY(f->cmdInserVal->isHidden());
}

void FenetreTexteTest::BarreDeMiseEnForme() {
    auto f = Libelles(6, 1);
    QTest::keyClicks(f->RtbNote, u"Produit brut"_s);
    // Only a word selected: bold goes to the whole text.
    QTextCursor c = f->RtbNote->textCursor();
    c.setPosition(0);
    c.setPosition(7, QTextCursor::KeepAnchor);
    f->RtbNote->setTextCursor(c);
    f->btnGras->trigger();
    f->ChoisirCouleur(6);
    f->btnDroite->trigger();
    QTextCursor fin(f->RtbNote->document());
    fin.movePosition(QTextCursor::End);
    QCOMPARE(fin.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(fin.charFormat().foreground().color(), CouleurIndex(6));
    QVERIFY(f->btnGras->isChecked());
    QVERIFY(!f->btnCentre->isChecked());
    f->Valider();
    QCOMPARE(modele.Ligne(6).Libelles[1].Style, u"5006;8;6;1;0;0;0;0;r"_s);
    // The border dialog starts from the cell's border; its choice is stored and shown.
    RegistreFenetres::Declarer<FrmDefCell>([this] { return new FrmDefCell(messages); });
    Ligne(5).Valeur.Bordure = u"1;1;1;1;8"_s;
    f = Valeur(LigneCalcul, 5);
    QTimer::singleShot(0, [] {
        FrmDefCell* d = RegistreFenetres::Trouver<FrmDefCell>();
        QVERIFY(d);
        QVERIFY(d->OptionH[1]->isChecked());
        d->OptionH[2]->click();
        d->OptionB[0]->click();
        d->Valider();
    });
    f->btnCellule->trigger();
    QCOMPARE(modele.Ligne(5).Valeur.Bordure, u"2;0;1;1;8"_s);
    QVERIFY(f->LineH2->isVisible());
    QVERIFY(f->LineB->isHidden());
    QCOMPARE(f->RtbNote->palette().color(QPalette::Base), CouleurIndex(8));
    // Several label columns: the border waits in the work arrays for the validation.
    f = Libelles(6, 3);
    QTimer::singleShot(0, [] {
        FrmDefCell* d = RegistreFenetres::Trouver<FrmDefCell>();
        QVERIFY(d);
        d->OptionD[2]->click();
        d->Valider();
    });
    f->btnCellule->trigger();
    QCOMPARE(EditionTableaux().BorduresLibelles[1], u"0;0;0;2;8"_s);
    f->Valider();
    QCOMPARE(modele.Ligne(6).Libelles[1].Bordure, u"0;0;0;2;8"_s);
}

void FenetreTexteTest::BordureEtToucheEntree() {
    Ligne(6).Libelles[1].Bordure = u"1;2;0;0;8"_s;
    auto f = Libelles(6, 1);
    QVERIFY(f->LineH->isVisible());
    QVERIFY(f->LineH2->isHidden());
    QVERIFY(f->LineB->isVisible() && f->LineB2->isVisible());
    QVERIFY(f->LineG->isHidden() && f->LineD->isHidden() && f->LineD2->isHidden());
    QCOMPARE(f->RtbNote->palette().color(QPalette::Base), CouleurIndex(8));
    // A side out of range leaves that side as it was.
    f->AppliquerChaineBordure(u"9;0"_s);
    QVERIFY(f->LineH->isVisible());
    QVERIFY(f->LineB->isHidden());

    f->RtbNote->setFocus();
    QTest::keyClicks(f->RtbNote, u"ab"_s);
    QTest::keyClick(f->RtbNote, Qt::Key_Return);
    QTest::keyClicks(f->RtbNote, u"cd"_s);
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne1, u"Touche <Entrée> incorrecte."_s);
    QCOMPARE(f->RtbNote->toPlainText(), u"ab\ncd"_s);
    f->Valider();
    QCOMPARE(modele.Ligne(6).Libelles[1].Texte, u"abcd"_s);
}

void FenetreTexteTest::OuvertureDepuisLaGrille() {
    RegistreFenetres::Declarer<FrmTexte>([this] { return new FrmTexte(messages, questions); });
    ModelesTableaux() = EtatModelesTableaux{};
    BibliothequeTableaux() = EtatBibliothequeTableaux{};
    FrmInserTab editeur(messages, questions);
    editeur.show();
    QTest::mouseClick(Controle<comSkin>(&editeur, u"Ajout"_s), Qt::LeftButton);
    GrilleTableau* grille = Controle<GrilleTableau>(&editeur, u"Lignes du tableau"_s);
    const int numero = grille->NumTableauCourant();
    QVERIFY(numero > 0);
    grille->DefinirLigneCourante(1);
    // No kind chosen: refused, nothing opened.
    messages = {};
    emit grille->BoutonClique(GrilleTableau::ColonneDefValeur, 1);
    QCOMPARE(messages.bulles.size(), 1);
    QCOMPARE(messages.bulles[0].ligne2, u"Veuillez d'abord sélectionner un type de valeur dans la liste."_s);
    // A page break refuses its label cells.
    ModelesTableaux().ModelesTableaux[static_cast<std::size_t>(numero)].LigneModifiable(1).Valeur.Texte =
        u"newpg"_s;
    emit grille->BoutonClique(GrilleTableau::ColonneDefLibelles, 1);
    QCOMPARE(messages.bulles.size(), 2);
    QVERIFY(!RegistreFenetres::Trouver<FrmTexte>());
    // A header row: the dialog opens, is validated, and the grid shows the label.
    ModelesTableaux()
        .ModelesTableaux[static_cast<std::size_t>(numero)]
        .LigneModifiable(1)
        .Valeur.Texte.clear();
    QTimer::singleShot(0, [] {
        FrmTexte* f = RegistreFenetres::Trouver<FrmTexte>();
        QVERIFY(f);
        f->RtbNote->setPlainText(u"Produits"_s);
        f->Valider();
    });
    emit grille->BoutonClique(GrilleTableau::ColonneDefLibelles, 1);
    QCOMPARE(ModelesTableaux().ModelesTableaux[static_cast<std::size_t>(numero)].Ligne(1).Libelles[1].Texte,
             u"Produits"_s);
    QCOMPARE(grille->TexteApercu(1), u"Produits"_s);
    QVERIFY(!RegistreFenetres::Trouver<FrmTexte>());
    editeur.Fermer();
}

void FenetreTexteTest::TextesEntiers() {
    Ligne(6).Valeur.Texte = u"imemp:immo1:7:2"_s;
    int apercus = 0;
    for (int type : {LigneIntitule, LigneSerie, LigneCalcul, ::LignesPredefinies, LigneSerieActiviteLibre}) {
        auto f = Valeur(type, 6);
        if (type == LigneCalcul) f->ChoisirOngletTotal(1);
        QVERIFY2(TextesCoupes(f.get()).isEmpty(), qPrintable(TextesCoupes(f.get()).join(u" | "_s)));
        // The cell preview's label never leaves its closing bracket alone.
        apercus += f->lblApercu->isHidden() ? 0 : 1;
        QVERIFY2(LignesOrphelines(f.get()).isEmpty(),
                 qPrintable(LignesAffichees(f->lblApercu).join(u" | "_s)));
    }
    QVERIFY(apercus >= 2);
    auto f = Libelles(6, 3);
    QVERIFY2(TextesCoupes(f.get()).isEmpty(), qPrintable(TextesCoupes(f.get()).join(u" | "_s)));
}

void FenetreTexteTest::ApercuSansGuide() {
    // The guide's folder is there, its pages are not.
    Fondation().Dossiers.RepGuide = installation->DossierProgramme() + u"/GuideQuiltar/"_s;
    QVERIFY(QDir().mkpath(Fondation().Dossiers.RepGuide));
    Ligne(6).Valeur.Texte = u"imemp:subv1:1:0"_s;
    auto f = Valeur(::LignesPredefinies, 6);
    QVERIFY(f->cmdApercu->isVisible());
    QTest::mouseClick(f->cmdApercu, Qt::LeftButton);
    QCOMPARE(messages.bulles.size(), 1);
    const MessagesEnregistres::Bulle& b = messages.bulles.last();
    QCOMPARE(b.ligne1, u"Aperçu du tableau impossible"_s);
    const QString page = QDir(Fondation().Dossiers.RepGuide).filePath(u"index.htm"_s);
    QCOMPARE(b.ligne2, u"La page du guide Quiltar \""_s + CheminAbrege(page) + u"\" est introuvable."_s);
    QVERIFY2(b.ligne2.contains(u"index.htm"_s), qPrintable(b.ligne2));
    QCOMPARE(b.ligne3, u"Vérifiez que le guide Quiltar est installé avec le programme."_s);
    QCOMPARE(b.style, QString());
}

QTEST_MAIN(FenetreTexteTest)
#include "FenetreTexteTest.moc"
