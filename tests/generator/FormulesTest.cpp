#include "generator/Formules.h"

#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/Evaluateur.h"
#include "generator/Tableaux.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Two cases: the current one, whose PDE.DON line 1 holds 10 times its index (0, 10, 20...), and
// a second one holding 100 times it.
struct Cas {
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    generateur::ContexteGeneration contexte{fondation::Fondation(), messages, questions, progression, {}};
    generateur::TableauEnCours tableau;

    Cas() {
        fondation::EnregistrementDossier identite;
        identite.PremiereAnnee = 2008;
        identite.NbAnEtude = 4;
        for (int k : {1, 2}) {
            const QString dossier = installation.EcrireDossier(QStringLiteral("CAS%1.ZQV").arg(k), identite);
            fondation::EnregistrementDon ligne{QStringLiteral("PB:0"), QStringLiteral("Produit|€"), {}};
            for (int i = 0; i < 14; ++i)
                ligne.Valeurs[i] = static_cast<float>(i * (k == 1 ? 10 : 100));
            fondation::EnregistrementDon sansLibelle{QStringLiteral("X:0"), QString(), {}};
            installation.EcrireDonnees(dossier, QStringLiteral("PDE.DON"), {ligne, sansLibelle});
            if (k == 1) installation.Selectionner(dossier, 0);
            installation.Selectionner(dossier, k);
        }
    }

    QString Calculer(const QString& formule, int colonne) {
        return generateur::CalculerFormule(formule, colonne, contexte).value_or(QStringLiteral("<abandon>"));
    }
    // The formula's references replaced as a run replaces them in value column `colonne`.
    std::optional<QString> LireEnValeurs(const QString& formule, int colonne) {
        generateur::ValeursRun valeurs(contexte);
        return modeles_tableaux::LireFormule(formule, modeles_tableaux::FormuleEnValeurs{colonne, valeurs},
                                             messages);
    }
    // The case's labels, as the dialogs that show a formula in words read them.
    modeles_tableaux::SourceLibelles Libelles() {
        return generateur::LibellesDonneesDossier(contexte.etat, messages);
    }
};

QString Nombre(const char* texte) {
    return QString::fromUtf8(texte).replace(u' ', u'\u00A0');
}

} // namespace

TEST(Evaluateur, ArithmetiqueDuTableur) {
    const struct {
        const char* expression;
        double valeur;
    } cas[] = {
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"10--1.5", 11.5},
        {"2^-1", 0.5},
        {"-2^2", 4},
        {"2^3^2", 64},
        {"---1", -1},
        {" 7 / 2 ", 3.5},
        {"5.", 5},
        {".5", 0.5},
        {"1.5E+02", 150},
        {"1,5", 0},
        {"ABS(-3)", 3},
        {"int(-2.5)", -3},
        {"ROUND(2.345;2)", 2.35},
        {"ROUND(-2.5)", -3},
        {"ROUND(1234;-2)", 1200},
        {"SQRT(16)", 4},
        {"EXP(0)", 1},
        {"LN(EXP(2))", 2},
        {"LOG(1000)", 3},
        {"LOG(8;2)", 3},
        {"SIN(0)+TAN(0)", 0},
        {"COS(0)", 1},
        {"PI()*2", 2 * 3.141592653589793},
        {"PI", 3.141592653589793},
        {"MIN(3;1;2)", 1},
        {"MAX(3;-1;2)", 3},
        {"SUM(1;2;3)", 6},
        {"(150 + COS(45)) * 10^4", (150 + std::cos(45.0)) * 1e4},
        // What cannot be computed gives 0.
        {"1/0", 0},
        {"0/0", 0},
        {"SQRT(-1)", 0},
        {"LN(0)", 0},
        {"10^400", 0},
        {"1+", 0},
        {"(1", 0},
        {"1)", 0},
        {"", 0},
        {"x", 0},
        {"MIN()", 0},
        {"ABS(1;2)", 0},
        {"LG3", 0},
        {"2 val", 0},
    };
    for (const auto& c : cas)
        EXPECT_NEAR(generateur::EvaluerExpression(QString::fromLatin1(c.expression)), c.valeur, 1e-9)
            << c.expression;
    // Nesting deeper than any formula is refused, not followed down the stack.
    EXPECT_EQ(generateur::EvaluerExpression(QString(100000, u'(') + u'1' + QString(100000, u')')), 0);
    EXPECT_EQ(generateur::EvaluerExpression(QString(100000, u'-') + u'1'), 1);
    EXPECT_EQ(generateur::EvaluerExpression(QStringLiteral("((((1))))")), 1);
}

TEST(Formules, ReferencesAuxLignes) {
    Cas cas;
    cas.contexte.tableau = &cas.tableau;
    cas.contexte.ValeursLignes[1][3] = 2;
    cas.contexte.ValeursLignes[2][3] = 5;
    cas.contexte.ValeursLignes[1][4] = -1.5f;
    cas.contexte.ValeursLignes[3][3] = 1234567.5f;
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG1+LG2"), 3), QStringLiteral("7"));
    EXPECT_EQ(cas.Calculer(QStringLiteral("lg1+lg2:2"), 3), QStringLiteral("7,00"));
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG2/LG1"), 3), QStringLiteral("2,5"));
    // A stored value of minus one and a half: two minus signs in a row.
    EXPECT_EQ(cas.LireEnValeurs(QStringLiteral("10-LG1"), 4), QStringLiteral("10--1,5"));
    EXPECT_EQ(cas.Calculer(QStringLiteral("10-LG1"), 4), QStringLiteral("11,5"));
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG3"), 3), Nombre("1 234 568"));
    EXPECT_EQ(cas.Calculer(QStringLiteral("MAX(LG1;LG2)*2:1"), 3), QStringLiteral("10,0"));
    EXPECT_EQ(cas.Calculer(QStringLiteral("1/0"), 3), QStringLiteral("0"));
    EXPECT_EQ(cas.messages.Nombre(), 0);

    // Beyond the table: 0 and the formula message.
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG600+1"), 3), QStringLiteral("1"));
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG0+LGx+2"), 3), QStringLiteral("2"));
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG1+3"), 16), QStringLiteral("3"));
    ASSERT_EQ(cas.messages.bulles.size(), 4);
    EXPECT_EQ(cas.messages.bulles[0].ligne1, QStringLiteral("Tableau incorrect dans le modèle de document."));
    EXPECT_EQ(cas.messages.bulles[0].ligne2,
              QStringLiteral("La formule de calcul d'une ligne de total est erronée."));
    EXPECT_TRUE(cas.messages.bulles[0].ligne3.startsWith(QStringLiteral("Diagnostic : La ligne LG600")));
    EXPECT_TRUE(cas.messages.bulles[3].ligne3.contains(QStringLiteral("colonne")));

    // "LG" alone has no meaning: a message box and an empty formula.
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG+1"), 3), QStringLiteral("0"));
    ASSERT_EQ(cas.messages.boites.size(), 1);
    EXPECT_EQ(cas.messages.boites[0],
              QStringLiteral("Il manque le code après un LG qui n'a pas de sens écrit tout seul"));
    // Decimals that are not a number abandon the value.
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG1:x"), 3), QStringLiteral("<abandon>"));
}

TEST(Formules, ReferencesAuxFichiers) {
    Cas cas;
    cas.contexte.tableau = &cas.tableau;
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG(PDE-1)"), 3), QStringLiteral("30"));
    EXPECT_EQ(cas.Calculer(QStringLiteral("lg(pde-1)_+_1"), 0), QStringLiteral("1"));
    // A year given reads that year in every column; "!A-1" the column before.
    for (int colonne : {1, 3, 4})
        EXPECT_EQ(cas.Calculer(QStringLiteral("LG(PDE-1!A2)"), colonne), QStringLiteral("20"));
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG(PDE-1!A-1)"), 3), QStringLiteral("20"));
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG(PDE-1!A-1)"), 0), QStringLiteral("0"));
    // A missing file, a record beyond the last, a year beyond the record: 0.
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG(ABSENT-1)+LG(PDE-9)+LG(PDE-1!A14)+LG(../x-1)"), 1),
              QStringLiteral("0"));
    EXPECT_EQ(cas.messages.Nombre(), 0);
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG(PDE-x)"), 1), QStringLiteral("<abandon>"));
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG(PDE-1!Ax)"), 1), QStringLiteral("<abandon>"));

    // A table that starts with the year before the first cannot go one year further back.
    cas.tableau.modele.ChoixAnnees = 1;
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG(PDE-1!A-1)"), 3), QStringLiteral("30"));
    ASSERT_EQ(cas.messages.boites.size(), 1);
    EXPECT_TRUE(
        cas.messages.boites[0].startsWith(QStringLiteral("Erreur de conception du modèle de tableau")));

    // A comparison table reads each column's case folder at the row's study year.
    cas.tableau.modele.MultiDossiers = 1;
    cas.tableau.LigneGeneree = 1;
    cas.tableau.modele.LigneModifiable(1).NumDossier = 2;
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG(PDE-1)"), 1), QStringLiteral("20"));
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG(PDE-1)"), 2), QStringLiteral("200"));
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG(PDE-1!A3)"), 2), QStringLiteral("300"));
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG(PDE-1)"), 3), QStringLiteral("0"));
    ASSERT_EQ(cas.messages.bulles.size(), 1);
    EXPECT_EQ(cas.messages.bulles[0].ligne1, QStringLiteral("Dossier Kalvo non sélectionné !"));
}

TEST(Formules, ReferencesMalEcrites) {
    Cas cas;
    // The formula as replaced so far goes to the engine, which cannot compute it.
    EXPECT_EQ(cas.LireEnValeurs(QStringLiteral("LG(PDE-1)+LG(PDE-1"), 1), QStringLiteral("10+LG(PDE-1"));
    EXPECT_EQ(cas.Calculer(QStringLiteral("2+LG(PDE1)"), 1), QStringLiteral("0"));
    ASSERT_EQ(cas.messages.bulles.size(), 2);
    EXPECT_EQ(cas.messages.bulles[0].ligne3,
              QStringLiteral("Diagnostic : Il manque la parenthèse fermante après le code d'un LG."));
    EXPECT_EQ(cas.messages.bulles[1].ligne3,
              QStringLiteral(
                  "Diagnostic : Concernant le code entre parenthèse d'un LG, il manque le tiret entre le "
                  "nom du fichier et le numéro d'enregistrement."));
    EXPECT_EQ(modeles_tableaux::LireFormule(QStringLiteral("LG(PDE1)"),
                                            modeles_tableaux::FormuleEnClairTableau{cas.Libelles()},
                                            cas.messages)
                  .value_or(QString()),
              QStringLiteral("LG(PDE1)"));
    EXPECT_EQ(cas.messages.bulles.last().ligne1, QStringLiteral("Formule de total incorrecte."));

    // No current case: a series reference gives 0 after the message.
    fondation::Fondation().NomDossier[0].clear();
    EXPECT_EQ(cas.Calculer(QStringLiteral("LG(PDE-1)+1"), 1), QStringLiteral("1"));
    EXPECT_EQ(cas.messages.bulles.last().ligne1, QStringLiteral("Dossier Kalvo non sélectionné !"));
}

TEST(Formules, FormulesEnClair) {
    Cas cas;
    modeles_tableaux::ModeleTableau edite;
    edite.LigneModifiable(3).Libelles[2].Texte = QStringLiteral("Lg total");
    edite.LigneModifiable(4).Libelles[3].Texte = QStringLiteral("  ");
    // A label holding the letters "lg" is not taken for a reference.
    EXPECT_EQ(modeles_tableaux::LireFormule(QStringLiteral("LG3*2+LG4"),
                                            modeles_tableaux::FormuleEnClairTableau{cas.Libelles(), &edite},
                                            cas.messages),
              QStringLiteral("Lg total*2+  "));
    EXPECT_EQ(modeles_tableaux::LireFormule(QStringLiteral("LG(PDE-1!A2)+LG(PDE-2)+LG(PDE-7)"),
                                            modeles_tableaux::FormuleEnClairTableau{cas.Libelles()},
                                            cas.messages),
              QStringLiteral("Produit|€+Enregistrement n°2 de PDE+Enregistrement n°7 de PDE"));
    EXPECT_EQ(cas.messages.Nombre(), 0);
    // In the value dialog row references are refused.
    EXPECT_EQ(modeles_tableaux::LireFormule(QStringLiteral("LG3+LG(PDE-1)"),
                                            modeles_tableaux::FormuleEnClairHorsTableau{cas.Libelles()},
                                            cas.messages),
              QStringLiteral("LG3+Produit|€"));
    ASSERT_EQ(cas.messages.boites.size(), 1);
    EXPECT_TRUE(cas.messages.boites[0].startsWith(QStringLiteral("Votre formule contient le code LGn")));
}

TEST(Formules, LibellesHorsDuneGeneration) {
    Cas cas;
    MessagesEnregistres messages;
    const modeles_tableaux::SourceLibelles libelles =
        generateur::LibellesDonneesDossier(fondation::Fondation(), messages);
    EXPECT_EQ(libelles(QStringLiteral("PDE-1!A-1")), QStringLiteral("Produit|€"));
    EXPECT_EQ(libelles(QStringLiteral("pde-2")), QStringLiteral("Enregistrement n°2 de pde"));
    EXPECT_EQ(libelles(QStringLiteral("ABSENT-1")), QStringLiteral("Enregistrement n°1 de ABSENT"));
    EXPECT_EQ(messages.Nombre(), 0);
    // A record that is not a number, then no current case: told, and no label.
    EXPECT_EQ(libelles(QStringLiteral("PDE-x")), QString());
    EXPECT_EQ(messages.bulles.last().ligne1, QStringLiteral("Formule de total erronée."));
    const QString courant = fondation::Fondation().NomDossier[0];
    fondation::Fondation().NomDossier[0].clear();
    EXPECT_EQ(libelles(QStringLiteral("PDE-1")), QString());
    EXPECT_EQ(messages.bulles.last().ligne1, QStringLiteral("Dossier Kalvo non sélectionné !"));
    // The table editor's reading in words, with the case's labels and the edited table's rows.
    fondation::Fondation().NomDossier[0] = courant;
    modeles_tableaux::ModeleTableau edite;
    edite.LigneModifiable(2).Libelles[1].Texte = QStringLiteral("Charges");
    EXPECT_EQ(modeles_tableaux::AfficherFormuleEnClair(
                  QStringLiteral("LG(PDE-1)-LG2"), modeles_tableaux::FormuleEnClairTableau{libelles, &edite},
                  messages)
                  .texte,
              QStringLiteral("Formule en clair :\n\nProduit|€-Charges"));
}
