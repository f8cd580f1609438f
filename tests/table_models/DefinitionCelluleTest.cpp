/*
 * Checks the logic behind the dialog that defines one cell of a table: which dialog opens, how a
 * stored code fills its choices, and how validation writes the choices back. The DefinitionCellule
 * fixture supplies a small key tree, a six-row model whose row 6 is being edited, and recorders
 * for messages and scripted answers. AllerRetour carries the round trips: it validates a choice
 * into the model, then decodes the stored text and style into new objects to compare. Validation
 * works on the fixture's model, so within a test the later steps see the labels, codes and table
 * type left by the earlier ones.
 */
#include "table_models/DefinitionCellule.h"

#include "foundation/ArbreCles.h"
#include "support/Interactions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A series tree and the catalogue of the predefined rows, as small as the cases need.
fondation::ArbreCles ArbreFixture() {
    fondation::ArbreCles a;
    // Sets the root that the first-level Ajouter calls name as their parent. A branch is added
    // before the leaves that name it.
    a.Vider(u"Racine"_s, u"Séries proposées"_s, u"RepWinKalvo"_s);
    a.Ajouter(u"Racine"_s, u"ECO"_s, u"Economie"_s, u"rep"_s);
    // The ":" inside the key and the blanks around the text matter to later tests: a stored code
    // cuts the key at its ":", and the text is trimmed when it becomes a label.
    a.Ajouter(u"ECO"_s, u"ECO.DON+12:Produit brut"_s, u" Produit brut "_s, u"puce"_s);
    a.Ajouter(u"ECO"_s, u"ECO.DON+30"_s, u"Charges"_s, u"puce"_s);
    a.Ajouter(u"Racine"_s, u"cultu"_s, u"Cultures"_s, u"rep"_s);
    a.Ajouter(u"cultu"_s, u"Rendement"_s, u"Rendement"_s, u"puce"_s);
    a.Ajouter(u"Racine"_s, u"cultp"_s, u"Cultures pérennes"_s, u"rep"_s);
    a.Ajouter(u"cultp"_s, u"AssolemPer"_s, u"Assolement"_s, u"puce"_s);
    a.Ajouter(u"Racine"_s, u"imemp"_s, u"Immos - Emprunts"_s, u"rep"_s);
    // The keys ending in 0 are those that codes such as "imemp:immo1" or "imemp:subv2" lead back
    // to, the digit being held apart in ancienNouveau.
    for (const auto& [cle, texte] :
         {std::pair{u"inve1"_s, u"Investissements"_s},
          std::pair{u"inves"_s, u"Investissements - Financements"_s},
          std::pair{u"finan"_s, u"Plan de financement - PDE Cerfa"_s},
          std::pair{u"immo0"_s, u"Immobilisations"_s}, std::pair{u"subv0"_s, u"Subventions"_s},
          std::pair{u"empt0"_s, u"Emprunts"_s}, std::pair{u"empr2"_s, u"Emprunts - PDE Cerfa"_s}})
        a.Ajouter(u"imemp"_s, cle, texte, u"puce"_s);
    a.Ajouter(u"Racine"_s, u"prime"_s, u"Récapitulatifs primes"_s, u"rep"_s);
    a.Ajouter(u"prime"_s, u"pricf"_s, u"Primes cultures fourragères"_s, u"puce"_s);
    // This leaf and the next hang directly from the root; the series types other than LigneSerie
    // pick them by key.
    a.Ajouter(u"Racine"_s, u"RDT"_s, u"Rendement du blé"_s, u"puce"_s);
    a.Ajouter(u"Racine"_s, u"@12"_s, u"Nombre de têtes"_s, u"puce"_s);
    return a;
}

// GoogleTest builds a new object for each test, so the model edited by one is not seen by the
// next.
class DefinitionCellule : public ::testing::Test {
protected:
    void SetUp() override {
        arbre = ArbreFixture();
        // Rows 1 header, 2 and 3 series, 4 header, 5 total, 6 the row being defined.
        modele.LigneModifiable(1).Valeur.Texte = u"entete:1:a&b"_s;
        modele.LigneModifiable(2).Valeur.Texte = u"serie:ECO.DON+30:0:0"_s;
        // The leading blank does not keep this row out of totals: LignesPermisesTotal still lists
        // row 3.
        modele.LigneModifiable(3).Valeur.Texte = u" serie:ECO.DON+12:0:0"_s;
        modele.LigneModifiable(4).Valeur.Texte = u"entete:2:a&b"_s;
        modele.LigneModifiable(5).Valeur.Texte = u"totalS:LG2+LG3:0:2"_s;
        modele.LigneModifiable(6);
        etat.LigneCourante = 6;
        // Column 0 is the value cell; the tests on label cells switch it to 1 before they store
        // anything.
        etat.ColonneEditee = 0;
    }

    // Validates the value cell, then reads what was stored back into a fresh dialog.
    modeles_tableaux::ChoixValeurCellule AllerRetour(int type,
                                                     const modeles_tableaux::ChoixValeurCellule& choix,
                                                     const modeles_tableaux::FormatCellule& format,
                                                     QString* code = nullptr, QString* style = nullptr) {
        modeles_tableaux::DialogueCellule d;
        d.typeLigne = type;
        d.valeur = choix;
        d.format = format;
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions need a function that
        // returns void.
        EXPECT_TRUE(modeles_tableaux::ValiderDefinitionCellule(etat, modele, d, arbre, messages, questions));
        // Taken from the model and not from d, since validation may rewrite what was chosen, for
        // instance by cutting a key at its ":".
        const modeles_tableaux::CelluleTableau& v = modele.Ligne(6).Valeur;
        if (code) *code = v.Texte;
        if (style) *style = v.Style;
        // Starts from the defaults, so a choice that the code fails to carry shows up as a
        // difference in the caller.
        modeles_tableaux::ChoixValeurCellule relu;
        modeles_tableaux::LireCodeValeur(v.Texte, arbre, modeles_tableaux::LignesPermisesTotal(modele, 6),
                                         relu);
        // The style is stored apart from the value text and is checked here, which leaves the
        // caller just the choice to compare.
        modeles_tableaux::FormatCellule formatRelu;
        modeles_tableaux::LireStyleCellule(v.Style, formatRelu);
        EXPECT_EQ(formatRelu, format);
        return relu;
    }

    fondation::ArbreCles arbre;
    modeles_tableaux::ModeleTableau modele;
    modeles_tableaux::EtatEditionTableaux etat;
    MessagesEnregistres messages;
    // Answers queued in reponses serve the questions that validation asks, and posees keeps the
    // text of those questions.
    QuestionsScriptees questions;
};

TEST(StyleCellule, EcritEtRelitLesNeufChamps) {
    modeles_tableaux::FormatCellule f;
    f.fonte = 5006;
    f.taille = 10;
    f.couleur = 1;
    f.gras = true;
    f.souligne = true;
    // Nine fields are written: font, size, colour, five flags of 0 or 1, then the alignment. Bold
    // is the fourth field and underline the sixth, hence "1;0;1;0;0"; "c" is the alignment of a
    // new FormatCellule.
    EXPECT_EQ(modeles_tableaux::EcrireStyleCellule(f), u"5006;10;1;1;0;1;0;0;c"_s);
    // A null alignment leaves its field empty but keeps the separator before it, so the other
    // fields do not move.
    f.alignement = QChar();
    EXPECT_EQ(modeles_tableaux::EcrireStyleCellule(f), u"5006;10;1;1;0;1;0;0;"_s);

    // Only the fields present, and those that are numbers, change; past the ninth is ignored.
    modeles_tableaux::FormatCellule g;
    // Differs from the default "c", so that a style of three fields can be seen to leave the
    // alignment alone.
    g.alignement = u'r';
    modeles_tableaux::LireStyleCellule(u" 5010;12;6 "_s, g);
    EXPECT_EQ(g.fonte, 5010);
    EXPECT_EQ(g.taille, 12);
    EXPECT_EQ(g.couleur, 6);
    EXPECT_EQ(g.alignement, u'r');
    // "x" is not a number and leaves the font at 5010, the five flags turn on, and the tenth field
    // is ignored. An unknown letter such as "z" sets the centring instead of keeping the former
    // "r".
    modeles_tableaux::LireStyleCellule(u"x;;3;1;1;1;1;1;z;9"_s, g);
    EXPECT_EQ(g.fonte, 5010);
    EXPECT_EQ(g.couleur, 3);
    EXPECT_TRUE(g.gras && g.italique && g.souligne && g.barre && g.ombre);
    EXPECT_EQ(g.alignement, u'c');
    // A flag of 0 turns its attribute off, whereas an absent field would have left it on.
    modeles_tableaux::LireStyleCellule(u"1;8;1;0;0;0;0;0;l"_s, g);
    EXPECT_EQ(g.alignement, u'l');
    EXPECT_FALSE(g.gras);
}

TEST(BordureCellule, CotesEtFond) {
    const modeles_tableaux::BordureCellule b = modeles_tableaux::LireBordureCellule(u"1;2;0;0;8"_s);
    EXPECT_EQ(b.cotes, (std::array<int, 4>{1, 2, 0, 0}));
    EXPECT_EQ(b.fond, 8);
    // A side outside 0 to 2 or not a number leaves that side as it is.
    const modeles_tableaux::BordureCellule c = modeles_tableaux::LireBordureCellule(u"3;x;1"_s);
    // "3" is above the range, "x" does not convert, the third side takes its 1 and the fourth is
    // absent. Sides and background that were not read hold -1.
    EXPECT_EQ(c.cotes, (std::array<int, 4>{-1, -1, 1, -1}));
    EXPECT_EQ(c.fond, -1);
}

TEST_F(DefinitionCellule, BordureChoisie) {
    modeles_tableaux::BordureCellule b;
    b.cotes = {1, 2, 0, 9};
    b.fond = 6;
    // The side set to 9 is out of range and is written as 0.
    EXPECT_EQ(modeles_tableaux::EcrireBordureCellule(b), u"1;2;0;0;6"_s);
    EXPECT_EQ(modeles_tableaux::EcrireBordureCellule(modeles_tableaux::LireBordureCellule(u"2;1;1;0;16"_s)),
              u"2;1;1;0;16"_s);

    // Label cells of several columns keep it in the work arrays until validation; of one column,
    // in label cell 1; a value cell in itself.
    etat.ColonneEditee = 1;
    // The flag says that several label columns are being edited, and the last argument is the
    // column. Nothing reaches the model yet, as the empty border of its label cell 4 shows.
    modeles_tableaux::EnregistrerBordureCellule(etat, modele, u"2;2;2;2;3"_s, true, 4);
    EXPECT_EQ(etat.BorduresLibelles[4], u"2;2;2;2;3"_s);
    EXPECT_TRUE(modele.Ligne(6).Libelles[4].Bordure.isEmpty());
    // With the flag off the column number is not used: 4 is passed, yet label cell 1 changes.
    modeles_tableaux::EnregistrerBordureCellule(etat, modele, u"0;0;0;0;8"_s, false, 4);
    EXPECT_EQ(modele.Ligne(6).Libelles[1].Bordure, u"0;0;0;0;8"_s);
    etat.ColonneEditee = 0;
    modeles_tableaux::EnregistrerBordureCellule(etat, modele, u"1;1;1;1;7"_s, false, 1);
    EXPECT_EQ(modele.Ligne(6).Valeur.Bordure, u"1;1;1;1;7"_s);
}

TEST_F(DefinitionCellule, ChaqueTypeDeLigneFaitLAllerRetour) {
    // One format serves all the cases. Its font is left at the default, which is why the expected
    // style starts with 5006.
    modeles_tableaux::FormatCellule rouge;
    rouge.gras = true;
    rouge.couleur = 6;
    rouge.taille = 11;
    rouge.alignement = u'r';
    rouge.ombre = true;

    struct Cas {
        const char* nom;
        int type;
        modeles_tableaux::ChoixValeurCellule choix;
        QString code;
    };
    // Starts from the defaults and changes the fields a case names, so a code ending in ":7:2"
    // shows the default decimals and display.
    const auto choix = [](auto regler) {
        modeles_tableaux::ChoixValeurCellule c;
        regler(c);
        return c;
    };
    // Choices become text as follows. The presentation counts from 0 but is stored from 1, so 3
    // gives "entete:4". The ancienNouveau choice replaces the last digit of the key: "immo0" with
    // 1 gives "immo1", "subv0" with 2 gives "subv2". The plan type replaces the last letter of
    // "finan", 1 giving "finaa" and 2 "finap". For predefined rows the word before the first ":"
    // is the key of the parent branch, here imemp, prime or cultu.
    const Cas cas[] = {
        {"entete", modeles_tableaux::LigneIntitule, choix([](auto& c) { c.presentation = 3; }),
         u"entete:4:1ère année de prévision&Fin de prévision"_s},
        {"entete titres", modeles_tableaux::LigneIntitule, choix([](auto& c) {
             c.titre1 = u"Début"_s;
             c.titre2 = u"Fin"_s;
         }),
         u"entete:1:Début&Fin"_s},
        {"serie", modeles_tableaux::LigneSerie, choix([](auto& c) {
             c.cleNoeud = u"ECO.DON+30"_s;
             c.decimales = 3;
             c.affichage = 1;
         }),
         u"serie:ECO.DON+30:3:1"_s},
        {"serie auto", modeles_tableaux::LigneSerie, choix([](auto& c) { c.cleNoeud = u"ECO.DON+30"_s; }),
         u"serie:ECO.DON+30:7:2"_s},
        {"totalS", modeles_tableaux::LigneCalcul, choix([](auto& c) {
             c.ligne1 = 3;
             c.operateur = u'*';
             c.ligne2 = 5;
             c.decimales = 2;
             c.affichage = 2;
         }),
         u"totalS:LG3*LG5:2:2"_s},
        {"totalC", modeles_tableaux::LigneCalcul, choix([](auto& c) {
             c.formuleComplexe = true;
             c.formule = u"(LG2+LG3)*2"_s;
             c.decimales = 0;
             c.affichage = 3;
         }),
         u"totalC:(LG2+LG3)*2:0:3"_s},
        {"imemp immo anciens", modeles_tableaux::LignesPredefinies, choix([](auto& c) {
             c.cleNoeud = u"immo0"_s;
             c.ancienNouveau = 1;
         }),
         u"imemp:immo1:7:2"_s},
        {"imemp subv les deux", modeles_tableaux::LignesPredefinies, choix([](auto& c) {
             c.cleNoeud = u"subv0"_s;
             c.ancienNouveau = 2;
             c.decimales = 1;
         }),
         u"imemp:subv2:1:2"_s},
        {"fina sans exercices", modeles_tableaux::LignesPredefinies, choix([](auto& c) {
             c.cleNoeud = u"finan"_s;
             c.typePlanFinan = 1;
         }),
         u"imemp:finaa:7:2"_s},
        {"fina PDE", modeles_tableaux::LignesPredefinies, choix([](auto& c) {
             c.cleNoeud = u"finan"_s;
             c.typePlanFinan = 2;
         }),
         u"imemp:finap:7:2"_s},
        {"imemp inve1", modeles_tableaux::LignesPredefinies, choix([](auto& c) { c.cleNoeud = u"inve1"_s; }),
         u"imemp:inve1:7:2"_s},
        {"prime", modeles_tableaux::LignesPredefinies, choix([](auto& c) {
             c.cleNoeud = u"pricf"_s;
             c.affichage = 0;
         }),
         u"prime:pricf:7:0"_s},
        {"cultu", modeles_tableaux::LignesPredefinies, choix([](auto& c) { c.cleNoeud = u"Rendement"_s; }),
         u"cultu:Rendement:7:2"_s},
        {"scult", modeles_tableaux::LigneSerieCulture, choix([](auto& c) {
             c.cleNoeud = u"RDT"_s;
             c.decimales = 4;
         }),
         u"scult:RDT:4:2"_s},
        {"scltp", modeles_tableaux::LigneSerieCulturePerenne, choix([](auto& c) { c.cleNoeud = u"RDT"_s; }),
         u"scltp:RDT:7:2"_s},
        {"ALani", modeles_tableaux::LigneSerieActiviteLibre, choix([](auto& c) { c.cleNoeud = u"@12"_s; }),
         u"ALani:@12:7:2"_s},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QString code;
        QString style;
        // The cases run one after the other on the same row 6, each overwriting the code of the
        // one before.
        const modeles_tableaux::ChoixValeurCellule relu = AllerRetour(c.type, c.choix, rouge, &code, &style);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(style, u"5006;11;6;1;0;0;0;1;r"_s);
        // Covers the fields that the case left alone as well, so a decoder that altered a default
        // would fail here.
        EXPECT_EQ(relu, c.choix);
    }
    EXPECT_EQ(messages.Nombre(), 0);
    // The per-table series set the table type they need.
    EXPECT_EQ(modele.TypeTableau, 3);
}

TEST_F(DefinitionCellule, LibellesDesLignesDeValeurs) {
    modeles_tableaux::DialogueCellule d;
    d.typeLigne = modeles_tableaux::LignesPredefinies;
    d.valeur.cleNoeud = u"subv0"_s;
    d.valeur.ancienNouveau = 0;
    ASSERT_TRUE(modeles_tableaux::ValiderDefinitionCellule(etat, modele, d, arbre, messages, questions));
    // A predefined row builds its label from the text of the parent branch, " : " and its own
    // text, and does so without a question.
    EXPECT_EQ(modele.Ligne(6).Libelles[1].Texte, u"Immos - Emprunts : Subventions"_s);

    // A series asks before replacing a label of its own; an empty one takes the series' text.
    d.typeLigne = modeles_tableaux::LigneSerie;
    // The key holds a ":" of its own, and ":" also separates the fields of a code, so "ECO.DON+12"
    // alone is stored.
    d.valeur.cleNoeud = u"ECO.DON+12:Produit brut"_s;
    // Answering no keeps the label, but the new code is stored and validation still succeeds.
    questions.reponses << fondation::Reponse::Non;
    ASSERT_TRUE(modeles_tableaux::ValiderDefinitionCellule(etat, modele, d, arbre, messages, questions));
    EXPECT_EQ(modele.Ligne(6).Valeur.Texte, u"serie:ECO.DON+12:7:2"_s);
    ASSERT_EQ(questions.posees.size(), 1);
    EXPECT_EQ(questions.posees[0],
              u"Remplacer le libellé actuel \"Immos - Emprunts : Subventions\" par \"Produit "
              "brut\" dans la première cellule ?"_s);
    EXPECT_EQ(modele.Ligne(6).Libelles[1].Texte, u"Immos - Emprunts : Subventions"_s);
    // A label made of blanks counts as empty: the trimmed text of the node goes in and no second
    // question is asked.
    modele.LigneModifiable(6).Libelles[1].Texte = u"  "_s;
    ASSERT_TRUE(modeles_tableaux::ValiderDefinitionCellule(etat, modele, d, arbre, messages, questions));
    EXPECT_EQ(modele.Ligne(6).Libelles[1].Texte, u"Produit brut"_s);
    EXPECT_EQ(questions.posees.size(), 1);
}

TEST_F(DefinitionCellule, NumDossierDUneSerieDeTableauMultiDossier) {
    modeles_tableaux::DialogueCellule d;
    d.typeLigne = modeles_tableaux::LigneSerie;
    d.valeur.cleNoeud = u"ECO.DON+30"_s;
    d.valeur.annee = 4;
    ASSERT_TRUE(modeles_tableaux::ValiderDefinitionCellule(etat, modele, d, arbre, messages, questions));
    // The year chosen in the dialog is dropped while the table is not multi-folder. The same
    // choice, validated again once the flag is set, is stored.
    EXPECT_EQ(modele.Ligne(6).NumDossier, 0);
    modele.MultiDossiers = 1;
    ASSERT_TRUE(modeles_tableaux::ValiderDefinitionCellule(etat, modele, d, arbre, messages, questions));
    EXPECT_EQ(modele.Ligne(6).NumDossier, 4);
}

TEST_F(DefinitionCellule, LectureDesCodesSinguliers) {
    const QStringList permises = modeles_tableaux::LignesPermisesTotal(modele, 6);
    // These are the rows above row 6 without the headers 1 and 4. Row 5 is itself a total, so a
    // total can build on another one.
    EXPECT_EQ(permises, (QStringList{u"2"_s, u"3"_s, u"5"_s}));
    // Nothing stands above row 1, so a total there has no row to choose from.
    EXPECT_TRUE(modeles_tableaux::LignesPermisesTotal(modele, 1).isEmpty());

    // Row 4 is a header: its list keeps what it showed.
    modeles_tableaux::ChoixValeurCellule c;
    // A choice that the code does not supply keeps its value, so 0 marks one left untouched. For
    // the same reason c is reset before the cases that follow.
    c.ligne1 = 0;
    modeles_tableaux::LireCodeValeur(u"totalS:LG4+LG5:7:2"_s, arbre, permises, c);
    EXPECT_EQ(c.ligne1, 0);
    EXPECT_EQ(c.operateur, u'+');
    EXPECT_EQ(c.ligne2, 5);
    // Without an operator both rows read as 2.
    c = {};
    // The row number in "LG3" is not used, yet the fields after it are read: 1 decimal and display
    // 0.
    modeles_tableaux::LireCodeValeur(u"totalS:LG3:1:0"_s, arbre, permises, c);
    EXPECT_EQ(c.ligne1, 2);
    EXPECT_EQ(c.ligne2, 2);
    EXPECT_EQ(c.decimales, 1);
    EXPECT_EQ(c.affichage, 0);
    // A total ending with its second ":" keeps the defaults; one field gives the decimals only.
    c = {};
    modeles_tableaux::LireCodeValeur(u"totalC:LG2*3:4:"_s, arbre, permises, c);
    EXPECT_TRUE(c.formuleComplexe);
    EXPECT_EQ(c.formule, u"LG2*3"_s);
    // The 4 in the code is not taken, because nothing follows the second ":".
    EXPECT_EQ(c.decimales, 7);
    EXPECT_EQ(c.affichage, 2);
    c = {};
    // Keys are matched without regard to case, and the choice takes the spelling of the tree.
    modeles_tableaux::LireCodeValeur(u"serie:eco.don+30:5"_s, arbre, permises, c);
    EXPECT_EQ(c.cleNoeud, u"ECO.DON+30"_s);
    EXPECT_EQ(c.decimales, 5);
    EXPECT_EQ(c.affichage, 2);

    // A key cut at its ":" in the tree still finds its node.
    c = {};
    // Validation stores a key up to its ":", so the decoder has to match "ECO.DON+12" with the
    // longer key of the tree. The choice receives the full key, and the label text comes back
    // trimmed.
    modeles_tableaux::AffichageCodeValeur a =
        modeles_tableaux::LireCodeValeur(u"serie:ECO.DON+12:3:1"_s, arbre, permises, c);
    EXPECT_TRUE(a.noeudTrouve);
    EXPECT_EQ(a.texteNoeud, u"Produit brut"_s);
    EXPECT_EQ(c.cleNoeud, u"ECO.DON+12:Produit brut"_s);

    // A key absent from the tree leaves the choice and the label alone.
    c = {};
    c.cleNoeud = u"ECO.DON+30"_s;
    // The decimals stay at 7 although the code says 3: when the key is not found, the fields after
    // it are not applied either.
    a = modeles_tableaux::LireCodeValeur(u"serie:XYZ.DON+1:3:1"_s, arbre, permises, c);
    EXPECT_FALSE(a.noeudTrouve);
    EXPECT_EQ(c.cleNoeud, u"ECO.DON+30"_s);
    EXPECT_EQ(c.decimales, 7);

    // Old and odd imemp items, malformed fields.
    c = {};
    // The digit after "subv" goes to ancienNouveau and the key returns to "subv0"; capitals are
    // accepted.
    modeles_tableaux::LireCodeValeur(u"imemp:SUBV1:2:0"_s, arbre, permises, c);
    EXPECT_EQ(c.cleNoeud, u"subv0"_s);
    EXPECT_EQ(c.ancienNouveau, 1);
    c = {};
    // "emprt" carries no digit: it leads to "empt0" with choice 2.
    modeles_tableaux::LireCodeValeur(u"imemp:emprt"_s, arbre, permises, c);
    EXPECT_EQ(c.cleNoeud, u"empt0"_s);
    EXPECT_EQ(c.ancienNouveau, 2);
    c = {};
    // "x" is not a number and 9 is not accepted as a display, so both defaults stay, while the
    // node and the plan type are still taken from "finap".
    modeles_tableaux::LireCodeValeur(u"imemp:finap:x:9"_s, arbre, permises, c);
    EXPECT_EQ(c.cleNoeud, u"finan"_s);
    EXPECT_EQ(c.typePlanFinan, 2);
    EXPECT_EQ(c.decimales, 7);
    EXPECT_EQ(c.affichage, 2);
    c = {};
    // The whole choice is compared, so a header code without its second ":" must leave the titles
    // alone as well as the presentation.
    modeles_tableaux::LireCodeValeur(u"entete:abc"_s, arbre, permises, c);
    EXPECT_EQ(c, modeles_tableaux::ChoixValeurCellule{});
    c = {};
    modeles_tableaux::LireCodeValeur(u"entete:x:a&b"_s, arbre, permises, c);
    // The presentation does not convert and stays at 0, but the titles after it are still read.
    EXPECT_EQ(c.presentation, 0);
    EXPECT_EQ(c.titre2, u"b"_s);
    // Codes without parameters and empty ones read as the defaults.
    for (const QString& code : {u"espace"_s, u"newpg"_s, QString()}) {
        c = {};
        modeles_tableaux::LireCodeValeur(code, arbre, permises, c);
        EXPECT_EQ(c, modeles_tableaux::ChoixValeurCellule{});
    }
}

TEST(VariantesLignes, SelonLeNoeud) {
    // The variants depend on the node and not on its branch: "empr2" and "inves" both sit under
    // "imemp", yet only the first can be formatted.
    EXPECT_TRUE(modeles_tableaux::VariantesLignesPredefinies(u"pricf"_s).miseEnForme);
    EXPECT_TRUE(modeles_tableaux::VariantesLignesPredefinies(u"empr2"_s).miseEnForme);
    const modeles_tableaux::VariantesLigne inves = modeles_tableaux::VariantesLignesPredefinies(u"inves"_s);
    EXPECT_FALSE(inves.miseEnForme);
    EXPECT_TRUE(inves.apercu);
    EXPECT_FALSE(inves.ancienNouveau || inves.planFinan);
    const modeles_tableaux::VariantesLigne finan = modeles_tableaux::VariantesLignesPredefinies(u"finan"_s);
    EXPECT_TRUE(finan.planFinan);
    EXPECT_FALSE(finan.ancienNouveau);
    // A digit ending the key gives the default choice, 1 for "subv1"; "subvt" and "immos" end in a
    // letter and give 2.
    EXPECT_EQ(modeles_tableaux::VariantesLignesPredefinies(u"subv1"_s).ancienNouveauDefaut, 1);
    EXPECT_EQ(modeles_tableaux::VariantesLignesPredefinies(u"subvt"_s).ancienNouveauDefaut, 2);
    EXPECT_EQ(modeles_tableaux::VariantesLignesPredefinies(u"immos"_s).ancienNouveauDefaut, 2);
}

TEST_F(DefinitionCellule, RefusDesTextesEtDesFormules) {
    modeles_tableaux::DialogueCellule d;
    d.typeLigne = modeles_tableaux::LigneCalcul;
    d.valeur.formuleComplexe = true;
    // A known code is put in first, so that a refusal can be seen to leave it in place.
    modele.LigneModifiable(6).Valeur.Texte = u"totalC:LG2:7:2"_s;
    // ":", ";" and the brackets are separators of the stored code, row 4 is a header and so not
    // among the rows allowed in a total, and the last formula is empty.
    for (const QString& formule : {u"LG2:LG3"_s, u"LG2;3"_s, u"LG[2]"_s, u"LG4+1"_s, u""_s}) {
        SCOPED_TRACE(formule.toStdString());
        d.valeur.formule = formule;
        // Cleared at each turn so that the count of one message holds for each formula.
        messages.bulles.clear();
        EXPECT_FALSE(modeles_tableaux::ValiderDefinitionCellule(etat, modele, d, arbre, messages, questions));
        EXPECT_EQ(messages.bulles.size(), 1);
        EXPECT_EQ(modele.Ligne(6).Valeur.Texte, u"totalC:LG2:7:2"_s);
    }
    // Row names are accepted in lower case and stored in capitals; the blanks inside the formula
    // stay.
    d.valeur.formule = u"lg2 + lg5"_s;
    EXPECT_TRUE(modeles_tableaux::ValiderDefinitionCellule(etat, modele, d, arbre, messages, questions));
    EXPECT_EQ(modele.Ligne(6).Valeur.Texte, u"totalC:LG2 + LG5:7:2"_s);

    // A simple total needs its rows and operator; a series its leaf.
    d.valeur = {};
    // The reset also drops the complex formula, so this is a simple total with just its first row
    // set.
    d.valeur.ligne1 = 2;
    EXPECT_FALSE(modeles_tableaux::ValiderDefinitionCellule(etat, modele, d, arbre, messages, questions));
    d.typeLigne = modeles_tableaux::LigneSerie;
    // "ECO" is a branch of the tree, and a series has to name a leaf.
    d.valeur.cleNoeud = u"ECO"_s;
    EXPECT_FALSE(modeles_tableaux::ValiderDefinitionCellule(etat, modele, d, arbre, messages, questions));

    // Header titles: "&" becomes "et", ";" ",", "#" refused.
    d.typeLigne = modeles_tableaux::LigneIntitule;
    // "&" separates the two titles and ";" the parts of a cell, so neither can be stored inside a
    // title. The outer blanks go too: " Début & suite; " becomes "Début et suite,".
    d.valeur.titre1 = u" Début & suite; "_s;
    d.valeur.titre2 = u"Fin"_s;
    EXPECT_TRUE(modeles_tableaux::ValiderDefinitionCellule(etat, modele, d, arbre, messages, questions));
    EXPECT_EQ(modele.Ligne(6).Valeur.Texte, u"entete:1:Début et suite,&Fin"_s);
    // "#" separates the rows of a table code and is refused rather than replaced, which leaves the
    // former header in the cell.
    d.valeur.titre2 = u"Fin #2"_s;
    EXPECT_FALSE(modeles_tableaux::ValiderDefinitionCellule(etat, modele, d, arbre, messages, questions));
    EXPECT_EQ(modele.Ligne(6).Valeur.Texte, u"entete:1:Début et suite,&Fin"_s);

    // Space and page-break rows keep their code and take the style.
    for (const QString& code : {u"espace"_s, u"newpg"_s}) {
        // The code is put in the cell beforehand, since for these two row types validation leaves
        // the text as it finds it.
        modele.LigneModifiable(6).Valeur.Texte = code;
        d.typeLigne = code == u"espace" ? modeles_tableaux::LigneEspace : modeles_tableaux::LigneSautPage;
        d.format.gras = true;
        EXPECT_TRUE(modeles_tableaux::ValiderDefinitionCellule(etat, modele, d, arbre, messages, questions));
        EXPECT_EQ(modele.Ligne(6).Valeur.Texte, code);
        // Size 8 and the centring are defaults of FormatCellule; the 1 in fourth place is the bold
        // set above.
        EXPECT_EQ(modele.Ligne(6).Valeur.Style, u"5006;8;1;1;0;0;0;0;c"_s);
    }
}

TEST_F(DefinitionCellule, CellulesDeLibelles) {
    etat.ColonneEditee = 1;
    modeles_tableaux::DialogueCellule d;
    d.texte = u"Produit;\nbrut"_s;
    d.format.taille = 10;
    // One label column: paragraphs joined without a blank, ";" as ",".
    ASSERT_TRUE(modeles_tableaux::ValiderDefinitionCellule(etat, modele, d, arbre, messages, questions));
    EXPECT_EQ(modele.Ligne(6).Libelles[1].Texte, u"Produit,brut"_s);
    EXPECT_EQ(modele.Ligne(6).Libelles[1].Style, u"5006;10;1;0;0;0;0;0;c"_s);

    // Several columns: the work arrays go to the row, the column shown joined with a blank.
    for (std::size_t k = 1; k <= 9; ++k) {
        // Label columns count from 1 to 9. The work arrays hold edits not yet validated, including
        // those of columns that the dialog does not show.
        etat.TextesLibelles[k] = u"T%1"_s.arg(k);
        etat.StylesLibelles[k] = modeles_tableaux::StyleColonneLibelle;
        etat.BorduresLibelles[k] = u"1;1;1;1;%1"_s.arg(k);
    }
    d.plusieursColonnes = true;
    // Column 2 is the one shown, so its text and style come from the dialog and replace "T2",
    // while the other columns are copied from the arrays.
    d.colonne = 2;
    d.texte = u" Surface\nen ha "_s;
    ASSERT_TRUE(modeles_tableaux::ValiderDefinitionCellule(etat, modele, d, arbre, messages, questions));
    const modeles_tableaux::LigneTableau& l = modele.Ligne(6);
    EXPECT_EQ(l.Libelles[1].Texte, u"T1"_s);
    EXPECT_EQ(l.Libelles[2].Texte, u" Surface en ha "_s);
    EXPECT_EQ(l.Libelles[2].Style, u"5006;10;1;0;0;0;0;0;c"_s);
    EXPECT_EQ(l.Libelles[9].Bordure, u"1;1;1;1;9"_s);
    // The work array gets the trimmed text, whereas the row above kept its outer blanks.
    EXPECT_EQ(etat.TextesLibelles[2], u"Surface en ha"_s);

    // "[", "]" and "#" are refused, in the column shown or in another one; nothing is stored.
    d.texte = u"Prix [€]"_s;
    EXPECT_FALSE(modeles_tableaux::ValiderDefinitionCellule(etat, modele, d, arbre, messages, questions));
    d.texte = u"Prix"_s;
    // Column 5 is not shown, yet its text blocks validation, and the message names the column. The
    // check comes before the storing: the valid "Prix" does not reach column 2 either.
    etat.TextesLibelles[5] = u"n#5"_s;
    EXPECT_FALSE(modeles_tableaux::ValiderDefinitionCellule(etat, modele, d, arbre, messages, questions));
    EXPECT_EQ(modele.Ligne(6).Libelles[2].Texte, u" Surface en ha "_s);
    EXPECT_EQ(modele.Ligne(6).Libelles[5].Texte, u"T5"_s);
    ASSERT_EQ(messages.bulles.size(), 2);
    EXPECT_TRUE(messages.bulles[1].ligne2.contains(u"colonne 5"_s));
}

TEST(CodeSelectionCellule, MarqueurEntier) {
    // The marker runs from "%zqv(", in capitals or not, to ")%", and its content is returned
    // whole, with its own ":" and "+".
    EXPECT_EQ(modeles_tableaux::CodeSelectionCellule(u"Total %ZQV(formule:2a:LG1+LG2:3)% ha"_s),
              u"formule:2a:LG1+LG2:3"_s);
    EXPECT_EQ(modeles_tableaux::CodeSelectionCellule(u"Surface"_s), QString());
    // The marker is opened but has no ")%", so there is no code to return.
    EXPECT_EQ(modeles_tableaux::CodeSelectionCellule(u"%zqv(nomexpl"_s), QString());
    // A ")%" standing before the opening does not count as its end.
    EXPECT_EQ(modeles_tableaux::CodeSelectionCellule(u")% %zqv(a)%"_s), u"a"_s);
}

TEST(OuvertureDefinition, RefusSelonLeTypeDeLigne) {
    using D = modeles_tableaux::OuvertureDefinition::Dialogue;
    modeles_tableaux::ModeleTableau m;
    // codes[i] goes with attendus[i], so a new code needs its dialog at the same place and a
    // higher loop bound.
    const QString codes[] = {u"imemp:inve1:7:2"_s,
                             u"imemp:immo0:7:2"_s,
                             u"cultu:Rendement"_s,
                             u"prime:pricf"_s,
                             u"newpg"_s,
                             u"serie:X:7:2"_s,
                             QString()};
    const D attendus[] = {D::LibellesInfo, D::Aucun,    D::LibellesInfo, D::LibellesInfo,
                          D::Aucun,        D::Libelles, D::Libelles};
    MessagesEnregistres messages;
    for (int i = 0; i < 7; ++i) {
        m.LigneModifiable(1).Valeur.Texte = codes[i];
        EXPECT_EQ(modeles_tableaux::OuvrirDefinitionLibelles(m, 1, messages).dialogue, attendus[i]) << i;
    }
    // The two messages match the two codes that open no dialog, "imemp:immo0" and "newpg"; the
    // first is checked below.
    ASSERT_EQ(messages.bulles.size(), 2);
    EXPECT_EQ(messages.bulles[0].ligne2,
              u"Ce modèle de tableau ne peut recevoir une mise en forme personnalisée."_s);

    messages.bulles.clear();
    // Indexed by type + 1, because the loop starts at -1, the value for no type selected in the
    // list.
    const D valeurs[] = {D::Aucun,          D::Intitule,       D::Serie,          D::Aucun,
                         D::Total,          D::EnsembleLignes, D::EnsembleLignes, D::EnsembleLignes,
                         D::EnsembleLignes, D::Aucun};
    for (int type = -1; type <= 8; ++type)
        EXPECT_EQ(modeles_tableaux::OuvrirDefinitionValeur(type, messages).dialogue, valeurs[type + 1])
            << type;
    // One message for each type that opens nothing: -1, 2 and 8.
    ASSERT_EQ(messages.bulles.size(), 3);
    EXPECT_EQ(messages.bulles[0].ligne2, u"Veuillez d'abord sélectionner un type de valeur dans la liste."_s);
    EXPECT_EQ(messages.bulles[2].ligne1, u"Edition - Insertion des  Tableaux"_s);
}

} // namespace

TEST(ContexteCellule, LuDansLeModele) {
    // What the cell dialog is told comes from the model whatever the editor's lists show.
    struct Cas {
        const char* nom;
        std::int16_t nbColLibelles, typeTableau, choixAnnees, multiDossiers;
        QStringList codes;
        int attenduLibelles, attenduType;
        bool attenduPremiereDerniere;
    };
    // "bornes" has no label column and type 9, which are brought to 1 and 3; 40 label columns come
    // down to 9. The first-and-last flag is set for year choice 2 but not for 0 or 1. In the last
    // case the stored type 0 gives way to the rows, and "ALani" after "scult" gives 3.
    const Cas cas[] = {
        {"simple", 3, 0, 0, 0, {u"serie:ECO.DON+30"_s}, 3, 0, false},
        {"bornes", 0, 9, 2, 0, {}, 1, 3, true},
        {"libelles au-dela", 40, 2, 1, 1, {}, 9, 2, false},
        // Crop-series rows decide the type, the last one winning, as the grid shows it.
        {"lignes de cultures", 1, 0, 0, 0, {u"scult:x"_s, u"total:LG1"_s, u"ALani:y"_s}, 1, 3, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        modeles_tableaux::ModeleTableau m;
        m.NbColLibelles = c.nbColLibelles;
        m.TypeTableau = c.typeTableau;
        m.ChoixAnnees = c.choixAnnees;
        m.MultiDossiers = c.multiDossiers;
        // The count comes from the same list that fills the rows, so the two agree; the cast
        // narrows the list size to the type of the field.
        m.NbLignes = static_cast<std::int16_t>(c.codes.size());
        for (int i = 0; i < c.codes.size(); ++i)
            m.LigneModifiable(i + 1).Valeur.Texte = c.codes[i];
        const modeles_tableaux::ContexteCellule contexte = modeles_tableaux::ContexteDefinitionCellule(m);
        // Compares addresses: the context points to the caller's model and holds no copy, so m has
        // to outlive it.
        EXPECT_EQ(contexte.modele, &m);
        EXPECT_EQ(contexte.nbColLibelles, c.attenduLibelles);
        EXPECT_EQ(contexte.typeTableau, c.attenduType);
        EXPECT_EQ(contexte.premiereEtDerniere, c.attenduPremiereDerniere);
        EXPECT_EQ(contexte.multiDossiers, c.multiDossiers == 1);
    }
}
