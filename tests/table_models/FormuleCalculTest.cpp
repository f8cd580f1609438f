/*
 * Checks how total and table formulas are verified, searched and read, by giving the functions of
 * modeles_tableaux literal texts and comparing what they return. In these formulas LGn names a
 * table row and LG(file-record) a data-file reference, in upper or lower case. Faults are not
 * returned in detail: they go to a MessagesEnregistres recorder, whose balloons and boxes the
 * tests read after the call. The later tests go through LireFormule, which walks the formula and
 * takes the replacement for each reference from a reader object, either numeric values or labels
 * in words.
 */
#include "table_models/FormuleCalcul.h"

#include "support/Interactions.h"
#include "table_models/ModeleTableau.h"

#include <gtest/gtest.h>

// Rows 1, 2 and 4 are the known ones, so LG3 and LG9 are faults while LG1, lg2 and LG4 pass. The
// result is 1 for an accepted formula and 0 for a refused one.
TEST(FormuleCalcul, VerificationDuneFormuleComplexe) {
    const QStringList lignes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")};
    // With complexe false the row numbers are not compared with the list: LG3 alone passes
    // although row 3 is absent, while a blank formula is still refused. The ordinal in a message
    // counts both kinds of LG together, so in "LG(PDE3)+LG9" the row reference is the 2e.
    const struct {
        const char* formule;
        bool complexe;
        int resultat;
        QStringList secondesLignes;
    } cas[] = {
        {"(LG1+lg2)*2/LG4", true, 1, {}},
        {"LG(PDE-3!A2)+LG(res-1!a-1)*LG1", true, 1, {}},
        {"  ", true, 0, {QStringLiteral("Vous devez saisir une formule !")}},
        {"  ", false, 0, {QStringLiteral("Vous devez saisir une formule !")}},
        {"LG3", false, 1, {}},
        {"LG1+LG3", true, 0, {QStringLiteral("Le numéro de ligne \"3\" suivant le 2e LG est incorrect !")}},
        {"LG1+LG", true, 0, {QStringLiteral("Il manque un numéro de ligne après le dernier LG !")}},
        // A series reference at fault is reported and the references after it still examined.
        {"LG(PDE3)+LG9",
         true,
         0,
         {QStringLiteral(
              "Concernant le code entre parenthèse du 1e LG, il manque le tiret entre le nom du fichier et "
              "le numéro d'enregistrement !"),
          QStringLiteral("Le numéro de ligne \"9\" suivant le 2e LG est incorrect !")}},
        {"LG1+LG(PDE-3",
         true,
         0,
         {QStringLiteral("Il manque la parenthèse fermante après le code du 2e LG !")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.formule);
        // A new recorder for each case keeps the balloons of one formula out of the next
        // comparison.
        MessagesEnregistres messages;
        EXPECT_EQ(modeles_tableaux::VerifierFormuleTotal(QString::fromUtf8(c.formule), c.complexe, lignes,
                                                         messages),
                  c.resultat);
        // The second lines are compared as a whole list, in the order told. An accepted formula
        // expects an empty list, so a stray balloon fails the case as surely as a missing one.
        QStringList secondes;
        for (const auto& bulle : messages.bulles)
            secondes << bulle.ligne2;
        EXPECT_EQ(secondes, c.secondesLignes);
    }
}

// A number of 100000 digits fits no integer type, yet it must end in an ordinary refusal. The
// message quotes its first 50 digits and then "...", so the balloon stays readable.
TEST(FormuleCalcul, NumeroGeantAbregeDansLeMessage) {
    MessagesEnregistres messages;
    EXPECT_EQ(modeles_tableaux::VerifierFormuleTotal(QStringLiteral("LG") + QString(100000, u'7'), true, {},
                                                     messages),
              0);
    // The assertion stops the test here if no balloon came, since the next line reads element 0.
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne2, QStringLiteral("Le numéro de ligne \"") + QString(50, u'7') +
                                             QStringLiteral("...\" suivant le 1e LG est incorrect !"));
}

// The operator and its position come back through the two reference arguments, which are shared by
// all the calls below. Each call therefore has to overwrite what the one before it left.
TEST(FormuleCalcul, OperateurDuTotalSimple) {
    QString operateur;
    qsizetype position = 0;
    // The first operator in the order of trial wins, not the nearest.
    modeles_tableaux::ChercherOperateur(QStringLiteral("LG1-LG2+LG3"), 0, operateur, position, 0);
    // In "LG1-LG2+LG3" the minus stands at 3 and the plus at 7. Searching from 0 gives the plus,
    // because it is tried before the minus.
    EXPECT_EQ(operateur, QStringLiteral("+"));
    EXPECT_EQ(position, 7);
    // With 1 as last argument the search looks before the start: from 5 it reaches the minus at 3,
    // and the plus at 7 is out of its range.
    modeles_tableaux::ChercherOperateur(QStringLiteral("LG1-LG2+LG3"), 5, operateur, position, 1);
    EXPECT_EQ(operateur, QStringLiteral("-"));
    EXPECT_EQ(position, 3);
    modeles_tableaux::ChercherOperateur(QStringLiteral("LG1*LG2"), 0, operateur, position, 0);
    EXPECT_EQ(operateur, QStringLiteral("*"));
    // The word "AUCUN" written in the formula is itself found, whatever its case, and its position
    // 4 is returned. The operator text is then the same as when nothing is found, so only the
    // position, -1 in the last call, tells the two apart.
    modeles_tableaux::ChercherOperateur(QStringLiteral("LG1 AUCUN"), 0, operateur, position, 0);
    EXPECT_EQ(operateur, QStringLiteral("aucun"));
    EXPECT_EQ(position, 4);
    modeles_tableaux::ChercherOperateur(QStringLiteral("LG1"), 0, operateur, position, 0);
    EXPECT_EQ(operateur, QStringLiteral("aucun"));
    EXPECT_EQ(position, -1);
}

// The end returned is the index just past the last digit. From 2, the digits of LG12 fill 2 and 3,
// which gives 4. A superscript two is not taken as a digit, so the number starting at 7 ends at 8,
// and a number that closes the formula ends at its size.
TEST(FormuleCalcul, FinDuNumeroDeLigne) {
    const QString formule = QStringLiteral("LG12+LG3²:LG4;LG56 LG7");
    EXPECT_EQ(modeles_tableaux::FinNumeroLigne(formule, 2), 4);
    EXPECT_EQ(modeles_tableaux::FinNumeroLigne(formule, 7), 8);
    EXPECT_EQ(modeles_tableaux::FinNumeroLigne(formule, 12), 13);
    EXPECT_EQ(modeles_tableaux::FinNumeroLigne(formule, 16), 18);
    EXPECT_EQ(modeles_tableaux::FinNumeroLigne(formule, 21), formule.size());
    // The lower-case "lg(" and the mixed "lG" show that the prefix is recognised in either case.
    EXPECT_TRUE(modeles_tableaux::EstReferenceFichier(u"lg(PDE-1)", 0));
    EXPECT_EQ(modeles_tableaux::ChercherLG(u"x+lG3", 0), 2);
}

// The term is built from the text before ".DON" and the record after the dash: "PDE.DON+PDE-12"
// gives LG(PDE-12). The year adds nothing for EnCours, "!A-1" for Precedente and "!A" with
// anneeFixe for Fixe, which is why the "1" passed with the first two leaves no trace. An empty
// text means a known key without a term, whereas nullopt means a key that cannot be read.
TEST(FormuleCalcul, TermeDuneSerie) {
    const struct {
        const char* cle;
        modeles_tableaux::AnneeTerme annee;
        const char* anneeFixe;
        std::optional<QString> terme;
    } cas[] = {
        {"PDE.DON+PDE-12", modeles_tableaux::AnneeTerme::EnCours, "1", QStringLiteral("LG(PDE-12)")},
        {"PDE.DON+PDE-12", modeles_tableaux::AnneeTerme::Precedente, "1", QStringLiteral("LG(PDE-12!A-1)")},
        {"PDE.DON+PDE-12", modeles_tableaux::AnneeTerme::Fixe, "3", QStringLiteral("LG(PDE-12!A3)")},
        // The code's variant after a colon is not part of the record.
        {"ABC.DON+ABC-4:2", modeles_tableaux::AnneeTerme::EnCours, "1", QStringLiteral("LG(ABC-4)")},
        // The record part starts at the first dash after the stem, not before it.
        {"RES-X.DON+R-7", modeles_tableaux::AnneeTerme::EnCours, "1", QStringLiteral("LG(RES-X-7)")},
        // The root and the catalogues give no term.
        {"Racine", modeles_tableaux::AnneeTerme::EnCours, "1", QString()},
        {"ECO.cfg", modeles_tableaux::AnneeTerme::Fixe, "2", QString()},
        // Not a series key: nothing can be said.
        {"ECO", modeles_tableaux::AnneeTerme::EnCours, "1", std::nullopt},
        {"ECO.DON+12", modeles_tableaux::AnneeTerme::EnCours, "1", std::nullopt},
        {"", modeles_tableaux::AnneeTerme::EnCours, "1", std::nullopt},
    };
    for (const auto& c : cas)
        EXPECT_EQ(modeles_tableaux::TermeSerieFormule(QString::fromUtf8(c.cle), c.annee,
                                                      QString::fromUtf8(c.anneeFixe)),
                  c.terme)
            << c.cle;
}

namespace {

// Row n holds 10 n in every column; data-file references hold their record number, and "PDE-0"
// abandons.
class ValeursExemple : public modeles_tableaux::ValeursFormule {
public:
    // The request is noted before the number is examined, so an abandoned reference is recorded
    // too. For "PDE-7!A-1" the text after the first dash is "7!A-1", and cutting at "!" leaves 7.
    // A text that is not a number converts to 0 and so abandons like "PDE-0".
    std::optional<float> ValeurReference(const QString& reference, int colonne) override {
        demandes << reference + u'@' + QString::number(colonne);
        const int numero = reference.section(u'-', 1).section(u'!', 0, 0).toInt();
        if (numero == 0) return std::nullopt;
        return static_cast<float>(numero);
    }
    // The added half makes the decimals visible: row 12 gives 120.5, which must be written "120,5"
    // with a comma.
    float ValeurLigne(int ligne, int) override { return 10.0f * static_cast<float>(ligne) + 0.5f; }
    // References in the order asked, each as "reference@column".
    QStringList demandes;
};

// The brackets show exactly which text the reader hands to the label source: the inside of
// LG(...), year part included.
QString LibelleExemple(const QString& reference) {
    return u'<' + reference + u'>';
}

} // namespace

// References are replaced by their values and the rest of the text stays as it is, so nothing is
// calculated here. The limits are tried on both sides: row 511 and column 15 are read, while rows
// 0 and 512 and columns -1 and 16 give 0 with a diagnostic.
TEST(FormuleCalcul, LectureEnValeurs) {
    const struct {
        const char* formule;
        int colonne;
        const char* resultat; // "-" abandons
        const char* diagnostic;
    } cas[] = {
        {"(LG1+lg12)/2", 3, "(10,5+120,5)/2", ""},
        {"LG(PDE-7!A2)*LG2", 1, "7*20,5", ""},
        // "_" is a blank, inside references too.
        {"lg(pde-3)_+_1", 0, "3 + 1", ""},
        // Rows and columns beyond the table: 0 and the diagnostic.
        {"LG511+LG512", 15, "5110,5+0", "Diagnostic : La ligne LG512 n'existe pas"},
        {"LG0", 2, "0", "Diagnostic : La ligne LG0 n'existe pas"},
        {"LGx+1", 2, "0+1", "Diagnostic : La ligne LGx n'existe pas"},
        {"LG1", 16, "0", "Diagnostic : La colonne de valeurs 16 n'existe pas"},
        {"LG1", -1, "0", "Diagnostic : La colonne de valeurs -1 n'existe pas"},
        // A malformed data-file reference: what was read, then the rest as written.
        {"LG1+LG(PDE-2+LG3", 0, "10,5+LG(PDE-2+LG3", "Diagnostic : Il manque la parenthèse fermante"},
        {"LG(PDE2)+LG1", 0, "LG(PDE2)+LG1", "Diagnostic : Concernant le code entre parenthèse d'un LG"},
        {"1+LG(PDE-0)", 0, "-", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.formule);
        MessagesEnregistres messages;
        ValeursExemple valeurs;
        const std::optional<QString> lue = modeles_tableaux::LireFormule(
            QString::fromUtf8(c.formule), modeles_tableaux::FormuleEnValeurs{c.colonne, valeurs}, messages);
        // An abandoned reading returns no text at all; "-" stands for it so that the table can
        // hold plain strings.
        EXPECT_EQ(lue.value_or(QStringLiteral("-")), QString::fromUtf8(c.resultat));
        const QString diagnostic = QString::fromUtf8(c.diagnostic);
        // One balloon at most is expected for a formula, and the assertion protects the access to
        // element 0 below.
        ASSERT_EQ(messages.bulles.size(), diagnostic.isEmpty() ? 0 : 1);
        if (diagnostic.isEmpty()) continue;
        EXPECT_EQ(messages.bulles[0].ligne1, QStringLiteral("Tableau incorrect dans le modèle de document."));
        // The table holds just the beginning of the third line, hence a comparison by prefix.
        EXPECT_TRUE(messages.bulles[0].ligne3.startsWith(diagnostic))
            << messages.bulles[0].ligne3.toStdString();
    }
    // The year part goes to the source with the reference.
    MessagesEnregistres messages;
    ValeursExemple valeurs;
    modeles_tableaux::LireFormule(QStringLiteral("LG(PDE-7!A-1)"),
                                  modeles_tableaux::FormuleEnValeurs{4, valeurs}, messages);
    EXPECT_EQ(valeurs.demandes, QStringList{QStringLiteral("PDE-7!A-1@4")});
}

TEST(FormuleCalcul, LectureEnClair) {
    // The labels sit in different columns to show that the first one that is not blank is used:
    // row 3 has only spaces in column 1, so "Charges" in column 2 is taken. The label "Lg
    // produits" begins like a reference and must come out as it is, not be read again.
    modeles_tableaux::ModeleTableau modele;
    modele.LigneModifiable(2).Libelles[1].Texte = QStringLiteral("Lg produits");
    modele.LigneModifiable(3).Libelles[1].Texte = QStringLiteral("  ");
    modele.LigneModifiable(3).Libelles[2].Texte = QStringLiteral("Charges");
    modele.LigneModifiable(4).Libelles[3].Texte = QStringLiteral("Marge");
    // The reader receives the address of modele, which therefore has to outlive it.
    const modeles_tableaux::FormuleEnClairTableau tableau{LibelleExemple, &modele};
    const modeles_tableaux::FormuleEnClairHorsTableau horsTableau{LibelleExemple};

    MessagesEnregistres messages;
    EXPECT_EQ(
        modeles_tableaux::LireFormule(QStringLiteral("LG2-LG3+lg4*LG(PDE-1!A2)+LG600"), tableau, messages),
        QStringLiteral("Lg produits-Charges+Marge*<PDE-1!A2>+"));
    // Without a table, rows have no label.
    EXPECT_EQ(modeles_tableaux::LireFormule(QStringLiteral("LG2+LG(RES-4)"),
                                            modeles_tableaux::FormuleEnClairTableau{LibelleExemple, nullptr},
                                            messages),
              QStringLiteral("+<RES-4>"));
    // Unlabelled rows and LG600, beyond the table, are left out silently. The recorder must still
    // be empty here, because the counts below start from it.
    EXPECT_EQ(messages.Nombre(), 0);

    // Outside a table a row reference is refused, told, and shown as written.
    EXPECT_EQ(modeles_tableaux::LireFormule(QStringLiteral("LG2+LG(PDE-1)"), horsTableau, messages),
              QStringLiteral("LG2+<PDE-1>"));
    ASSERT_EQ(messages.boites.size(), 1);
    EXPECT_TRUE(messages.boites[0].startsWith(QStringLiteral("Votre formule contient le code LGn")));

    // A fault in words is told as a total's.
    EXPECT_EQ(modeles_tableaux::LireFormule(QStringLiteral("LG(PDE1)"), tableau, messages),
              QStringLiteral("LG(PDE1)"));
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne1, QStringLiteral("Formule de total incorrecte."));

    // "LG" alone: a message box and nothing shown after the heading.
    MessagesEnregistres seul;
    // The faulty LG drops the whole text, including the "2*" before it and the correct reference
    // after it.
    const modeles_tableaux::FormuleAfficheeEnClair affichee =
        modeles_tableaux::AfficherFormuleEnClair(QStringLiteral("2*LG+LG(PDE-1)"), horsTableau, seul);
    EXPECT_EQ(affichee.texte, QStringLiteral("Formule en clair :\n\n"));
    EXPECT_EQ(seul.boites, QStringList{QStringLiteral(
                               "Il manque le code après un LG qui n'a pas de sens écrit tout seul")});
    const modeles_tableaux::FormuleAfficheeEnClair complete =
        modeles_tableaux::AfficherFormuleEnClair(QStringLiteral("LG4/2"), tableau, seul);
    EXPECT_EQ(complete.texte, QStringLiteral("Formule en clair :\n\nMarge/2"));
    EXPECT_EQ(complete.titre,
              QStringLiteral("Affichage de la formule avec les libellés des séries de données"));

    // A source without labels leaves the references out.
    EXPECT_EQ(modeles_tableaux::LireFormule(QStringLiteral("1+LG(PDE-1)"),
                                            modeles_tableaux::FormuleEnClairHorsTableau{}, seul),
              QStringLiteral("1+"));
}
