/*
 * Checks the text code of a table model in both directions: a code read into a ModeleTableau, and
 * a model written back as a code. Lire chains the library's three reading steps and Construire
 * wraps the writer with fixed arguments, so a case can read, rebuild, and read the result into a
 * second model to compare. Other cases feed incomplete or malformed codes and check what stands in
 * for the absent parts and how many rows are kept. Cases with blank styles first set the font size
 * and alignment in the shared fondation options, from which the writer fills them.
 */
#include "table_models/CodeTableau.h"

#include "foundation/Fondation.h"
#include "support/Interactions.h"

#include <gtest/gtest.h>

namespace {

// "a2" gives two folders, "p1" one label column, "c" centring, "r" negatives in red and the last
// "0" the year choice. The widths follow, one per label column and then the value column. The
// single row opens with [height;spacing], here 280 and 120, then has one bracketed cell per label
// column and one for the value. A cell holds its text, nine style fields and five border fields.
const QString Exemple = QStringLiteral("taba2p1cr0;larg2000;larg7200([280;120][Produit;5006;10;1;0;0;0;0;0;l;"
                                       "1;1;1;1;8][espace;5006;10;1;0;0;0;0;"
                                       "0;l;1;1;1;1;8])");

// A full read, as the library reads a code.
bool Lire(QString code, modeles_tableaux::ModeleTableau& modele) {
    // The steps run in this order on the same string, and && stops at the first that fails, so a
    // failed read leaves in the model what the earlier steps stored.
    return modeles_tableaux::LirePrefixeTypeTableau(code, modele) &&
           modeles_tableaux::LireEnteteTableau(code, modele) &&
           modeles_tableaux::LireLignesTableau(code, modele);
}

// The model is not const because writing can change it: blank styles and borders are filled in
// place.
QString Construire(modeles_tableaux::ModeleTableau& modele) {
    MessagesEnregistres messages;
    // 1 is the table number, quoted in the message about an incomplete definition. With true, an
    // incomplete model gives an empty string and no message, so such a failure shows here as an
    // empty code.
    return modeles_tableaux::ConstruireCodeTableau(modele, 1, true, messages);
}

// The cell as written in a code, style and border of the example.
QString Cellule(const QString& texte) {
    return u'[' + texte + QStringLiteral(";5006;10;1;0;0;0;0;0;l;1;1;1;1;8]");
}

} // namespace

TEST(CodeTableau, ExempleLuPuisReconstruit) {
    modeles_tableaux::ModeleTableau m;
    ASSERT_TRUE(Lire(Exemple, m));
    EXPECT_EQ(m.TypeTableau, 0);
    EXPECT_EQ(m.MultiDossiers, 0);
    EXPECT_EQ(m.NbDossiers, 2);
    EXPECT_EQ(m.NbColLibelles, 1);
    EXPECT_EQ(m.Centrer, 1);
    EXPECT_EQ(m.NegatifsEnRouge, 1);
    EXPECT_EQ(m.ChoixAnnees, 0);
    EXPECT_EQ(m.LargeurLibelles[1], 2000);
    EXPECT_EQ(m.LargeurValeurs, 7200);
    ASSERT_EQ(m.NbLignes, 1);
    EXPECT_EQ(m.Ligne(1).HauteurLigne, 280);
    EXPECT_EQ(m.Ligne(1).EspacementCellules, 120);
    EXPECT_EQ(m.Ligne(1).Libelles[1].Texte, QStringLiteral("Produit"));
    EXPECT_EQ(m.Ligne(1).Libelles[1].Style, QStringLiteral("5006;10;1;0;0;0;0;0;l"));
    EXPECT_EQ(m.Ligne(1).Libelles[1].Bordure, QStringLiteral("1;1;1;1;8"));
    EXPECT_EQ(m.Ligne(1).Valeur.Texte, QStringLiteral("espace"));
    EXPECT_EQ(Construire(m), Exemple);
}

// What the reader fills in when the code leaves it out, and the code that says the same thing in
// full, which reads back to the same model.
TEST(CodeTableau, ValeursParDefautDuLecteur) {
    // "tab()" reads as two folders, one label column, year choice 0, a label width of 1000 and a
    // value width of 7200. Absent widths follow the label count: "taba2p2()" gets 1000 twice and
    // "taba1p0r2()", without label columns, just 7200. In a type prefix the first digit is the
    // header kind and the rest the numbering, so "culture15" means 1 and 5.
    const struct {
        const char* code;
        const char* complet;
    } cas[] = {
        // No folder count, label count, centring, red, year choice nor widths.
        {"tab()", "taba2p10;larg1000;larg7200()"},
        {"taba2p2()", "taba2p20;larg1000;larg1000;larg7200()"},
        {"tabd3()", "tabd3p10;larg1000;larg7200()"},
        {"taba1p0r2()", "taba1p0r2;larg7200()"},
        {"taba2c3;larg900;larg5000()", "taba2p1c3;larg900;larg5000()"},
        // Header kind 1 and no numbering after a bare type prefix.
        {"culturetab()", "culture1taba2p10;larg1000;larg7200()"},
        {"culture15tab()", "culture15taba2p10;larg1000;larg7200()"},
        {"cultper212tab()", "cultper212taba2p10;larg1000;larg7200()"},
        {"actlibr3tab()", "actlibr3taba2p10;larg1000;larg7200()"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.code);
        // A new model for each code keeps values of the previous case from passing for defaults.
        modeles_tableaux::ModeleTableau m;
        ASSERT_TRUE(Lire(QString::fromLatin1(c.code), m));
        EXPECT_EQ(Construire(m), QString::fromLatin1(c.complet));
        modeles_tableaux::ModeleTableau relu;
        ASSERT_TRUE(Lire(QString::fromLatin1(c.complet), relu));
        EXPECT_EQ(Construire(relu), QString::fromLatin1(c.complet));
    }
}

TEST(CodeTableau, PrefixeDeType) {
    // One model serves three reads in a row, so each has to set the type fields anew: after
    // "culture15tab()", "tab()" must bring the type back to 0 and the numbering to -1.
    modeles_tableaux::ModeleTableau m;
    ASSERT_TRUE(Lire(QStringLiteral("cultper212tab()"), m));
    EXPECT_EQ(m.TypeTableau, 2);
    EXPECT_EQ(m.TypeEntete, 2);
    EXPECT_EQ(m.PrefixeNumerotation, 12);
    ASSERT_TRUE(Lire(QStringLiteral("culture15tab()"), m));
    EXPECT_EQ(m.TypeTableau, 1);
    EXPECT_EQ(m.TypeEntete, 1);
    EXPECT_EQ(m.PrefixeNumerotation, 5);
    ASSERT_TRUE(Lire(QStringLiteral("tab()"), m));
    EXPECT_EQ(m.TypeTableau, 0);
    EXPECT_EQ(m.TypeEntete, 1);
    EXPECT_EQ(m.PrefixeNumerotation, -1);

    // A comparison table has no type prefix: it comes back as an ordinary table.
    m.TypeTableau = 1;
    // With this flag the code starts with "tabd" even though the type is 1, so the type is lost in
    // writing.
    m.MultiDossiers = 1;
    const QString code = Construire(m);
    EXPECT_TRUE(code.startsWith(QStringLiteral("tabd"))) << code.toStdString();
    modeles_tableaux::ModeleTableau relu;
    // Starting from 3 shows that the reader itself writes the 0.
    relu.TypeTableau = 3;
    ASSERT_TRUE(Lire(code, relu));
    EXPECT_EQ(relu.TypeTableau, 0);

    QString culture = QStringLiteral("cultper17tabx");
    QString entete = QStringLiteral("1");
    QString numero = QStringLiteral("-1");
    // The call edits its arguments in place: "17" leaves the text, 1 being the header kind and 7
    // the numbering, and "cultper" gives way to the prefix passed as second argument.
    modeles_tableaux::DecouperCodeCulture(culture, QStringLiteral("culture"), entete, numero);
    EXPECT_EQ(culture, QStringLiteral("culturetabx"));
    EXPECT_EQ(entete, QStringLiteral("1"));
    EXPECT_EQ(numero, QStringLiteral("7"));
}

TEST(CodeTableau, BlancsEcritsSoulignes) {
    modeles_tableaux::ModeleTableau m;
    ASSERT_TRUE(Lire(QStringLiteral("taba2p2;larg100;larg200;larg300([0;0]") +
                         Cellule(QStringLiteral("Total_des_charges")) + Cellule(QStringLiteral("un_peu")) +
                         Cellule(QStringLiteral("totalS:LG1+LG2:0:2")) + u')',
                     m));
    EXPECT_EQ(m.Ligne(1).Libelles[1].Texte, QStringLiteral("Total des charges"));
    // The two characters merge on writing, "a_b c" becoming "a_b_c", so the reader can no longer
    // tell them apart.
    m.LigneModifiable(1).Libelles[2].Texte = QStringLiteral("a_b c");
    const QString code = Construire(m);
    EXPECT_TRUE(code.contains(QStringLiteral("[Total_des_charges;"))) << code.toStdString();
    EXPECT_FALSE(code.contains(u' '));
    modeles_tableaux::ModeleTableau relu;
    ASSERT_TRUE(Lire(code, relu));
    // A "_" that was in a text comes back as a blank.
    EXPECT_EQ(relu.Ligne(1).Libelles[2].Texte, QStringLiteral("a b c"));
}

TEST(CodeTableau, ComparaisonAnneeDesSeries) {
    modeles_tableaux::ModeleTableau m;
    // "#" separates the rows. In the first value cell the number before "@" goes to NumDossier and
    // the rest stays as the text; the second has no "@" and reads as 0.
    ASSERT_TRUE(Lire(QStringLiteral("tabd3p1;larg1000;larg3000([0;0]") + Cellule(QStringLiteral("Produit")) +
                         Cellule(QStringLiteral("2@serie:RES.DON+RES-1:0:1")) + u'#' +
                         QStringLiteral("[0;0]") + Cellule(QStringLiteral("Total")) +
                         Cellule(QStringLiteral("totalS:LG1+LG1")) + u')',
                     m));
    EXPECT_EQ(m.Ligne(1).NumDossier, 2);
    EXPECT_EQ(m.Ligne(1).Valeur.Texte, QStringLiteral("serie:RES.DON+RES-1:0:1"));
    EXPECT_EQ(m.Ligne(2).NumDossier, 0);
    const QString code = Construire(m);
    // Only series rows carry their study year.
    EXPECT_TRUE(code.contains(QStringLiteral("[2@serie:RES.DON+RES-1:0:1;")));
    EXPECT_TRUE(code.contains(QStringLiteral("[totalS:LG1+LG1;")));
}

TEST(CodeTableau, ModeleIncomplet) {
    // The cells below have blank styles, so size and alignment must be set before the first write:
    // 10 and "l" give "5006;10;1;0;0;0;0;0;l".
    fondation::Fondation().Options.TaillePoliceTableau = 10;
    fondation::Fondation().Options.AlignementTableau = QStringLiteral("l");
    modeles_tableaux::ModeleTableau m;
    ASSERT_TRUE(
        Lire(QStringLiteral("taba2p1;larg1000;larg7200([0;0][A;;][serie:X-1;;]#[0;0][B;;][serie:X-2;;]#"
                            "[0;0][C_c;;][;;])"),
             m));
    m.Nom = QStringLiteral("Bilan");
    m.Dossier = QStringLiteral("Divers");
    MessagesEnregistres messages;
    // With true the caller has just the empty string to go by; with false, below, it gets a
    // message and the part of the code built so far.
    EXPECT_EQ(modeles_tableaux::ConstruireCodeTableau(m, 4, true, messages), QString());
    EXPECT_EQ(messages.Nombre(), 0);

    const QString partiel = modeles_tableaux::ConstruireCodeTableau(m, 4, false, messages);
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne1, QStringLiteral("Edition d'un tableau : définition incomplète !"));
    EXPECT_EQ(
        messages.bulles[0].ligne2,
        QStringLiteral("Il vous faut définir les cellules de la ligne 3 du tableau n°4 \"Bilan\" dans le "
                       "dossier \"Divers\"."));
    // Up to the label cells of row 3, blanks not replaced.
    EXPECT_TRUE(partiel.endsWith(QStringLiteral("[0;0][C c;5006;10;1;0;0;0;0;0;l;0;0;0;0;8])")))
        << partiel.toStdString();

    m.SousDossier = QStringLiteral("Synthèses");
    modeles_tableaux::ConstruireCodeTableau(m, 4, false, messages);
    EXPECT_TRUE(messages.bulles.last().ligne2.endsWith(QStringLiteral(", sous-dossier : \"Synthèses\".")));
}

TEST(CodeTableau, StylesEtBorduresBlancsCompletesDansLeModele) {
    fondation::Fondation().Options.TaillePoliceTableau = 12;
    fondation::Fondation().Options.AlignementTableau = QStringLiteral("c");
    modeles_tableaux::ModeleTableau m;
    // A style of a single blank, as in the label cell, and an empty one, as in the value cell,
    // both count as not given.
    ASSERT_TRUE(Lire(QStringLiteral("taba2p1;larg1000;larg7200([0;0][A; ; ][espace;;])"), m));
    // This call has to come before the checks: writing is what fills the model's blank styles and
    // borders.
    const QString premier = Construire(m);
    EXPECT_EQ(m.Ligne(1).Libelles[1].Style, QStringLiteral("5006;12;1;0;0;0;0;0;c"));
    EXPECT_EQ(m.Ligne(1).Libelles[1].Bordure, QStringLiteral("0;0;0;0;8"));
    EXPECT_EQ(m.Ligne(1).Valeur.Style, QStringLiteral("5006;12;1;0;0;0;0;0;c"));
    EXPECT_EQ(Construire(m), premier);
}

TEST(CodeTableau, LignesMalFormees) {
    // A "#" after the last row leaves nothing to read; an empty row between two "#" is counted
    // and ends the reading.
    modeles_tableaux::ModeleTableau m;
    ASSERT_TRUE(Lire(QStringLiteral("taba2p1;larg1000;larg7200([0;0]") + Cellule(QStringLiteral("A")) +
                         Cellule(QStringLiteral("espace")) + QStringLiteral("#)"),
                     m));
    EXPECT_EQ(m.NbLignes, 1);
    ASSERT_TRUE(
        Lire(QStringLiteral("taba2p1;larg1000;larg7200([0;0][A;s;b][espace;s;b]##[0;0][B;s;b][x;s;b])"), m));
    // Row 1 is read, the empty row is counted as the second, and B is not reached. The read still
    // succeeds.
    EXPECT_EQ(m.NbLignes, 2);

    // Missing cells, a height without spacing, a value cell without separators.
    ASSERT_TRUE(Lire(QStringLiteral("taba2p2;larg1;larg2;larg3([280][A;1;2;3;4;5;6;7;8;9;t;b;g;d;f])"), m));
    const modeles_tableaux::LigneTableau& l = m.Ligne(1);
    // "[280]" has no ";", so height and spacing both read as -1, the 280 included.
    EXPECT_EQ(l.HauteurLigne, -1);
    EXPECT_EQ(l.EspacementCellules, -1);
    EXPECT_EQ(l.Libelles[1].Style, QStringLiteral("1;2;3;4;5;6;7;8;9"));
    EXPECT_EQ(l.Libelles[1].Bordure, QStringLiteral("t;b;g;d;f"));
    // The absent second label reads as "-1" in its three parts, while the absent value cell has
    // "erreur" as its text, which is what ExtraireEntreCrochets returns when it finds no pair of
    // brackets.
    EXPECT_EQ(l.Libelles[2].Texte, QStringLiteral("-1"));
    EXPECT_EQ(l.Libelles[2].Style, QStringLiteral("-1"));
    EXPECT_EQ(l.Libelles[2].Bordure, QStringLiteral("-1"));
    EXPECT_EQ(l.Valeur.Texte, QStringLiteral("erreur"));
    EXPECT_EQ(l.Valeur.Style, QString());
    ASSERT_TRUE(Lire(QStringLiteral("taba2p1;larg1;larg3([0;0][A;s;b][newpg_x])"), m));
    // Without a ";" the whole cell is the text, and this value keeps its "_".
    EXPECT_EQ(m.Ligne(1).Valeur.Texte, QStringLiteral("newpg_x"));
}

TEST(CodeTableau, ErreursArretentLaLecture) {
    // Each reading stops at what does not convert and keeps what came before.
    const struct {
        const char* code;
        // A row is counted before its parts are converted: a bad height, or a year before "@" that
        // is not a number, leaves 1.
        int lignes;
    } cas[] = {
        {"tabax()", 0},                                  // folder count not a digit
        {"tabpx()", 0},                                  // label count not a digit
        {"taba2p2;larg10()", 0},                         // width list shorter than announced
        {"taba2p1;largx;larg7200()", 0},                 // width not a number
        {"taba2p1;larg10;larg7200", 0},                  // no rows part at all
        {"taba2p1;larg1;larg2([x;0][A;s;b][v;s;b])", 1}, // height not a number
        {"tabd2p1;larg1;larg2([0;0][A;s;b][x@serie;s;b])", 1},
        {"cultureXtab()", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.code);
        modeles_tableaux::ModeleTableau m;
        EXPECT_FALSE(Lire(QString::fromLatin1(c.code), m));
        EXPECT_EQ(m.NbLignes, c.lignes);
    }
    // A 512th row.
    QString code = QStringLiteral("taba2p1;larg1;larg2(");
    // The "#" after the last row does no harm, as LignesMalFormees shows, so it is the number of
    // rows that makes the read fail.
    for (int n = 0; n < 512; ++n)
        code += QStringLiteral("[0;0][A;s;b][espace;s;b]#");
    code += u')';
    modeles_tableaux::ModeleTableau m;
    EXPECT_FALSE(Lire(code, m));
    EXPECT_EQ(m.NbLignes, modeles_tableaux::NbLignesMax);
}

TEST(CodeTableau, SeparateursEtCrochets) {
    const QString cellule = QStringLiteral("T;1;2;3;4;5;6;7;8;9;a;b;c;d;e");
    EXPECT_EQ(modeles_tableaux::TexteAvantSeparateur(cellule, QStringLiteral(";"), 1), QStringLiteral("T"));
    EXPECT_EQ(modeles_tableaux::TexteApresSeparateur(cellule, QStringLiteral(";"), 10),
              QStringLiteral("a;b;c;d;e"));
    // A failed search gives "-1" and the next one starts again from the beginning.
    EXPECT_EQ(modeles_tableaux::TexteAvantSeparateur(QStringLiteral("a;b"), QStringLiteral(";"), 2),
              QStringLiteral("-1"));
    // The first search finds the one ";", the second fails, and the third starts over and finds it
    // again. An absent separator therefore does not give "-1" for every rank asked.
    EXPECT_EQ(modeles_tableaux::TexteAvantSeparateur(QStringLiteral("a;b"), QStringLiteral(";"), 3),
              QStringLiteral("a"));

    // The call shortens the text it is given, so repeated calls walk through the cells. The "x"
    // before the bracket is dropped along with "[un]". An opening bracket without its closing one
    // is consumed too, though the result is "erreur".
    QString texte = QStringLiteral("x[un]y[deux");
    EXPECT_EQ(modeles_tableaux::ExtraireEntreCrochets(texte), QStringLiteral("un"));
    EXPECT_EQ(texte, QStringLiteral("y[deux"));
    EXPECT_EQ(modeles_tableaux::ExtraireEntreCrochets(texte), QStringLiteral("erreur"));
    EXPECT_EQ(texte, QStringLiteral("deux"));
    // With no bracket left the text stays as it is, so the end shows in the returned "erreur" and
    // not in an empty text.
    EXPECT_EQ(modeles_tableaux::ExtraireEntreCrochets(texte), QStringLiteral("erreur"));
    EXPECT_EQ(texte, QStringLiteral("deux"));
}

// Odd cells read, written and read again come back as first read.
TEST(CodeTableau, CellulesBizarresRelues) {
    fondation::Fondation().Options.TaillePoliceTableau = 10;
    fondation::Fondation().Options.AlignementTableau = QStringLiteral("l");
    // A study year on a value cell without style belongs to the row, not to the text.
    modeles_tableaux::ModeleTableau m;
    ASSERT_TRUE(Lire(QStringLiteral("tabd2p1;larg1;larg3([0;0][A;s;b][1@serie:X-1])"), m));
    EXPECT_EQ(m.Ligne(1).NumDossier, 1);
    EXPECT_EQ(m.Ligne(1).Valeur.Texte, QStringLiteral("serie:X-1"));
    const QString code = Construire(m);
    EXPECT_TRUE(code.contains(QStringLiteral("[1@serie:X-1;"))) << code.toStdString();

    // A style short of its nine fields: the border is still found where it was written.
    ASSERT_TRUE(Lire(QStringLiteral("taba2p1;larg1;larg3([0;0][A;5;][x;5;6;7])"), m));
    // Writing can fill fields of m itself, so it comes before m is compared with relu.
    const QString ecrit = Construire(m);
    modeles_tableaux::ModeleTableau relu;
    ASSERT_TRUE(Lire(ecrit, relu));
    for (const auto& [a, b] : {std::pair{m.Ligne(1).Libelles[1], relu.Ligne(1).Libelles[1]},
                               std::pair{m.Ligne(1).Valeur, relu.Ligne(1).Valeur}}) {
        EXPECT_EQ(a.Style, b.Style);
        EXPECT_EQ(a.Bordure, b.Bordure);
    }
    EXPECT_EQ(relu.Ligne(1).Libelles[1].Bordure, QStringLiteral("0;0;0;0;8"));
    EXPECT_EQ(Construire(relu), ecrit);
}
