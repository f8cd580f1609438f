/*
 * These tests build a small investment case on disk, have the financing plan table made from it as
 * RTF, and check the text. CasPlan writes the plan, asset, grant and loan files and, unless told
 * otherwise, the two .DON data files, so a test varies its input through the constructor or by
 * removing a file afterwards. The full table is compared with expected files for three page
 * fillings. The other tests count rows, cells and recorded messages for an absent plan, absent
 * data files and a table model whose row is replaced by the plan.
 */
#include "tables_invest/PlanFinancementPDE.h"

#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/Tableaux.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "tables_invest/ServicesInvestissementsTableaux.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The macro must expand to a string literal, since it is joined to the next one at compile time.
// The closing slash matters because file names are appended directly.
const QString Attendus = QStringLiteral(QUILTAR_DONNEES_TESTS "/tables_invest/");
// Row prefix handed to the table by the tests that call it without a model. Its gap of 70 differs
// from the 120 used in the model test, so the two prefixes can be told apart.
const QString DebutLigne = QStringLiteral("\\plain \\trowd\\trgaph70\\trleft0");

// A case whose plan has lines of every kind: assets and loans of both kinds with a grant, an
// amount of its own (assets pointing at it are ignored), a year written "[09]", a negative
// amount with a grant, text that RTF must escape, and lines standing for their totals alone.
// `pretsEnPlus` loans on line 5 add one counted line each.
struct CasPlan {
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    // Used as a bare prefix: file names are added to it with no separator in between.
    QString dossier;

    // The plan, asset, grant and loan files are written in either case; `donnees` at false leaves
    // out only IMMORES.DON and PDE.DON.
    explicit CasPlan(int pretsEnPlus, bool donnees = true) {
        dossier = installation.EcrireDossier(QStringLiteral("PLAN.ZQV"), fondation::EnregistrementDossier{});
        installation.Selectionner(dossier);
        std::vector<tableaux_invest::EnregistrementPlanFinancement> lignes;
        // Appends to `lignes` by reference, so the order of the calls is the order of the records
        // in the plan file.
        const auto ligne = [&](float numero, const QString& libelle, float code, float montant) {
            tableaux_invest::EnregistrementPlanFinancement l;
            l.NumeroLigne = numero;
            l.Libelle = libelle;
            l.CodeLigne = code;
            l.MontantLigne = montant;
            lignes.push_back(l);
        };
        ligne(11, QStringLiteral("Tracteur [2009]"), 0, 0);
        ligne(12, QStringLiteral("Bâtiment"), 100, 80000);
        ligne(13, QStringLiteral("Silo [09]"), 0, 0);
        ligne(14, QStringLiteral("Cheptel {lot\\1} [2026"), 100, -500);
        for (int i = 5; i <= 11; ++i)
            ligne(float(10 + i), QStringLiteral("Matériel %1").arg(i), 100, float(1000 * i));
        installation.EcrireFichier(dossier + QStringLiteral("PlanF.fin"),
                                   tableaux_invest::EncoderFichierPlan(lignes));

        std::vector<tableaux_invest::EnregistrementImmo> immos(3);
        immos[0].Montant = 30000;
        immos[0].LigneFinancement = 11;
        immos[1].Montant = 5000.5f;
        immos[1].LigneFinancement = 11;
        immos[2].Montant = 999;
        immos[2].LigneFinancement = 12;
        installation.EcrireFichier(dossier + QStringLiteral("Immo.imm"),
                                   tableaux_invest::EncoderFichierImmo(immos));

        std::vector<tableaux_invest::EnregistrementImmo> subventions(2);
        subventions[0].Montant = 3000;
        subventions[0].LigneFinancement = 11;
        subventions[1].Montant = 250;
        subventions[1].LigneFinancement = 14;
        installation.EcrireFichier(dossier + QStringLiteral("Sub.sub"),
                                   tableaux_invest::EncoderFichierImmo(subventions));

        std::vector<tableaux_invest::EnregistrementEmprunt> emprunts(2);
        emprunts[0].PretJA = -1;
        emprunts[0].Montant = 20000;
        emprunts[0].Taux1 = 2.5f;
        emprunts[0].Duree1 = 7;
        emprunts[0].Periodicite = 12;
        emprunts[0].Differe = 1;
        emprunts[0].LigneFinancement = 11;
        // Any other mark than -1 is another loan.
        emprunts[1].PretJA = 1;
        emprunts[1].Montant = 10000;
        emprunts[1].Taux1 = 4.25f;
        emprunts[1].Duree1 = 20;
        emprunts[1].Duree2 = 4;
        emprunts[1].Periodicite = 3;
        emprunts[1].LigneFinancement = 11;
        for (int i = 0; i < pretsEnPlus; ++i) {
            tableaux_invest::EnregistrementEmprunt e;
            e.Montant = 1500;
            e.Taux1 = 1;
            e.Duree1 = 5;
            e.Periodicite = 12;
            e.LigneFinancement = 15;
            emprunts.push_back(e);
        }
        installation.EcrireFichier(dossier + QStringLiteral("Emprunt.emp"),
                                   tableaux_invest::EncoderFichierEmprunts(emprunts));

        if (!donnees) return;
        // Record n sits at index n - 1. Each value tells its record and position: IMMORES-12 at
        // index 3 holds 12 * 100 + 3 + 0.4 = 1203.4, so a figure read from the wrong place shows
        // up in the expected files.
        QList<fondation::EnregistrementDon> immores(122);
        for (int n = 1; n <= 122; ++n) {
            fondation::EnregistrementDon& don = immores[n - 1];
            don.Code = QStringLiteral("IMMORES-%1").arg(n);
            for (std::size_t k = 0; k < don.Valeurs.size(); ++k)
                don.Valeurs[k] = float(n) * 100 + float(k) + 0.4f;
        }
        // Self-financing below zero in year 2.
        immores[37].Valeurs[3] = 900000;
        installation.EcrireDonnees(dossier, QStringLiteral("IMMORES.DON"), immores);
        // Same scheme in thousands, with PDE-2 at index 3 holding 2003.25, except that PDE-4 is
        // zero throughout.
        QList<fondation::EnregistrementDon> pde(7);
        for (int n = 1; n <= 7; ++n) {
            pde[n - 1].Code = QStringLiteral("PDE-%1").arg(n);
            for (std::size_t k = 0; k < pde[n - 1].Valeurs.size(); ++k)
                pde[n - 1].Valeurs[k] = n == 4 ? 0 : float(n) * 1000 + float(k) + 0.25f;
        }
        installation.EcrireDonnees(dossier, QStringLiteral("PDE.DON"), pde);
    }

    // Builds a new context and a new set of files on each call, so nothing read by one call serves
    // the next. A test that needs a single run over several calls must make its own context.
    QString Tableau(int decimales = 0) {
        generateur::ContexteGeneration contexte{fondation::Fondation(), messages, questions, progression};
        tableaux_invest::CadreTableau cadre;
        cadre.decimales = decimales;
        cadre.debutLigne = DebutLigne;
        cadre.nbCouleurs = 3;
        cadre.negatifsEnRouge = true;
        tableaux_invest::FichiersInvestissements fichiers;
        return tableaux_invest::TabPlanFinancementCerfa(cadre, contexte, fichiers);
    }
};

// Splitting on "\\row" does not cut at "\\trowd", where a "t" follows the backslash. A cell that
// ends in two spaces matches both patterns, so equal counts of 14 mean that no cell of the row
// holds text at its end.
int NbLignesVides(const QString& tableau) {
    // A blank row of the plan: fourteen cells, all blank.
    int vides = 0;
    for (const QString& ligne : tableau.split(QStringLiteral("\\row")))
        if (ligne.count(QStringLiteral("}\\cell")) == 14 && ligne.count(QStringLiteral("  }\\cell")) == 14)
            ++vides;
    return vides;
}

} // namespace

// 26, 27 and 28 counted lines: one empty slot of three rows is left for 24, none from 25 on.
TEST(PlanFinancementPDE, PageRemplieSelonLesLignesComptees) {
    // Each extra loan adds one counted line to the 26 of the base case, hence the names of the
    // expected files.
    const struct {
        int pretsEnPlus;
        const char* attendu;
    } cas[] = {{0, "plan26.rtf"}, {1, "plan27.rtf"}, {2, "plan28.rtf"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attendu);
        CasPlan plan(c.pretsEnPlus);
        const QString tableau = plan.Tableau();
        EXPECT_EQ(NbLignesVides(tableau), 0);
        // One row a line, so that the expected files read as rows.
        ComparerAuFichierAttendu(
            Attendus + QString::fromLatin1(c.attendu),
            QString(tableau).replace(QStringLiteral("\\plain "), QStringLiteral("\\plain \n")).toLatin1());
        EXPECT_EQ(plan.messages.Nombre(), 0);
    }
}

TEST(PlanFinancementPDE, PlanVideOuAbsent) {
    // No plan file at all: nine empty slots, and the file is not created.
    CasPlan plan(0);
    // The constructor has already written the plan, so it is removed before Tableau() reads the
    // case. The assets, grants and loans stay on disk and point at lines that no longer exist.
    QFile::remove(plan.dossier + QStringLiteral("PlanF.fin"));
    const QString tableau = plan.Tableau();
    // Nine slots of three rows each.
    EXPECT_EQ(NbLignesVides(tableau), 27);
    EXPECT_FALSE(QFile::exists(plan.dossier + QStringLiteral("PlanF.fin")));
    EXPECT_TRUE(tableau.contains(QStringLiteral("\\par\\plain \\par\\plain ")));
    EXPECT_EQ(tableau.count(QStringLiteral("\\row\\pard \\plain ")), 1 + 8);
}

TEST(PlanFinancementPDE, DonneesKalvoAbsentes) {
    // Without IMMORES.DON and PDE.DON the recap keeps its rows with blank values, and each
    // missing file is told once in the run.
    CasPlan plan(0, false);
    // One context for the two tables and the recap below: messages told once per run can be
    // checked only if the run is the same. Tableau() would start another each time.
    generateur::ContexteGeneration contexte{fondation::Fondation(), plan.messages, plan.questions,
                                            plan.progression};
    tableaux_invest::CadreTableau cadre;
    cadre.decimales = 2;
    cadre.debutLigne = DebutLigne;
    tableaux_invest::FichiersInvestissements fichiers;
    const QString premier = tableaux_invest::TabPlanFinancementCerfa(cadre, contexte, fichiers);
    tableaux_invest::TabPlanFinancementCerfa(cadre, contexte, fichiers);
    // An assertion rather than an expectation, because the lines below index both messages and
    // must not run if one is lacking.
    ASSERT_EQ(plan.messages.bulles.size(), 2);
    EXPECT_TRUE(plan.messages.bulles[0].ligne2.contains(QStringLiteral("IMMORES.DON")));
    EXPECT_TRUE(plan.messages.bulles[1].ligne2.contains(QStringLiteral("PDE.DON")));
    EXPECT_TRUE(plan.messages.bulles[0].ligne2.contains(QStringLiteral("il est absent du dossier")));
    const QString recap = tableaux_invest::LigneRecapPlanFinancement(cadre, 2, contexte);
    EXPECT_TRUE(recap.contains(QStringLiteral("MTS-JA}\\cell")));
    // The label, then the total, the five years and beyond: blank.
    EXPECT_EQ(recap.count(QStringLiteral("}\\cell")), 9);
    // Of the nine cells, eight are blank and only the one with the label text is filled.
    EXPECT_EQ(recap.count(QStringLiteral("  }\\cell")), 1 + 7);
    // Still two after the recap, which uses the same context and so repeats neither message.
    EXPECT_EQ(plan.messages.bulles.size(), 2);
}

TEST(PlanFinancementPDE, LigneDuModeleRemplacee) {
    // The row "imemp:finap" of a table model becomes the whole plan, on the row's own prefix.
    CasPlan plan(0);
    // The context keeps a pointer to this object, so it is declared first and outlives the
    // context.
    tableaux_invest::ServicesInvestissementsTableaux services;
    generateur::ContexteGeneration contexte{fondation::Fondation(),
                                            plan.messages,
                                            plan.questions,
                                            plan.progression,
                                            {.investissements = &services}};
    const QString style = QStringLiteral(";5006;10;1;0;0;0;0;0;r;1;1;1;1;8]");
    const QString rtf =
        generateur::ConstruireTableau(QStringLiteral("taba2p1r;larg1500;larg7200([0;120][Plan") + style +
                                          QStringLiteral("[imemp:finap:0") + style + u')',
                                      contexte);
    EXPECT_TRUE(rtf.contains(QStringLiteral("Investissements}\\cell")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("totaux Mat\\'e9riel 11")));
    // The 120 comes from "[0;120]" in the model, which shows that the plan's rows take their
    // prefix from the row they replace.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\trgaph120")));
    EXPECT_FALSE(rtf.contains(QStringLiteral("[imemp")));
    EXPECT_EQ(rtf.count(QStringLiteral("\\row")), 4 + 15 + 8);
    // The table is only a fragment, so braces are put around it to make the group that a whole RTF
    // document needs.
    EXPECT_TRUE(DocumentRtfEntier(QByteArray("{") + rtf.toLatin1() + QByteArray("}")));
    EXPECT_EQ(plan.messages.Nombre(), 0);
}
