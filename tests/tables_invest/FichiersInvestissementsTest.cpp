/*
 * Encodes records of assets, loans and financing plan lines into bytes, then checks both the byte
 * layout and what the decoders make of it. The first four tests stay in memory: field offsets, the
 * record count taken from a file's length, the skipping of zeroed records, and the used lines of a
 * plan. The last two write the bytes into a temporary dossier and read them back through Lire,
 * which takes a one-letter code, fills the matching table and returns its count. Those two depend
 * on the dossier being selected before Lire is called, and on the messages recorded during the
 * run.
 */
#include "tables_invest/FichiersInvestissements.h"

#include "foundation/Enregistrement.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// The bytes are read at literal offsets as well as through the decoder. A round trip alone would
// still pass if encoder and decoder shared the same wrong offset, so the numbers here are what
// pins the layout on disk.
TEST(FichiersInvestissements, ChampsAuxPositionsDeKalvo) {
    tableaux_invest::EnregistrementImmo immo;
    immo.Nature = 1;
    immo.TypeImmo = 4;
    immo.Libelle = QStringLiteral("Tracteur équipé");
    immo.DateRealisation = QStringLiteral("15/03/2025");
    immo.Montant = -1200.5f;
    immo.LigneFinancement = 3;
    immo.PlusValue2 = 12.25;
    immo.ValeursAnnuelles[25] = 7.5;
    const QByteArray octets = tableaux_invest::EncoderFichierImmo({immo});
    ASSERT_EQ(octets.size(), tableaux_invest::EnregistrementImmo::Taille);
    const fondation::LecteurEnregistrement l(octets);
    EXPECT_EQ(l.Simple(12), 4.0f);
    EXPECT_EQ(l.Texte(16, 40).trimmed(), QStringLiteral("Tracteur équipé"));
    EXPECT_EQ(l.Simple(66), -1200.5f);
    EXPECT_EQ(l.Simple(92), 3.0f);
    EXPECT_EQ(l.Double(122), 12.25);
    // Yearly values are 8-byte doubles from byte 2886, so index 25 sits at 2886 + 200 = 3086.
    EXPECT_EQ(l.Double(2886 + 25 * 8), 7.5);
    const tableaux_invest::EnregistrementImmo relu = tableaux_invest::DecoderFichierImmo(octets).at(0);
    // The label comes back with its padding to the full 40 characters, which is why the other
    // label checks trim it first.
    EXPECT_EQ(relu.Libelle.size(), 40);
    EXPECT_EQ(relu.Montant, -1200.5f);
    EXPECT_EQ(relu.ValeursAnnuelles[25], 7.5);

    tableaux_invest::EnregistrementEmprunt emprunt;
    emprunt.TypeEmprunt = 2;
    emprunt.Libelle = QStringLiteral("Prêt bâtiment");
    emprunt.PretJA = -1;
    emprunt.DateFin = QStringLiteral("01/01/2035");
    emprunt.Taux1 = 4.5f;
    emprunt.Periodicite = 3;
    emprunt.LigneFinancement = 2;
    emprunt.FinancementsAnnuels[26] = 9;
    emprunt.Echeance2 = 321;
    const QByteArray e = tableaux_invest::EncoderFichierEmprunts({emprunt});
    ASSERT_EQ(e.size(), tableaux_invest::EnregistrementEmprunt::Taille);
    const fondation::LecteurEnregistrement le(e);
    EXPECT_EQ(le.Entier16(12), 2);
    EXPECT_EQ(le.Entier16(56), -1);
    EXPECT_EQ(le.Texte(88, 10), QStringLiteral("01/01/2035"));
    EXPECT_EQ(le.Simple(104), 4.5f);
    EXPECT_EQ(le.Simple(136), 3.0f);
    // A loan holds its plan line as a 16-bit integer, whereas an asset holds it as a Simple (byte
    // 92 above); the two must not be read the same way.
    EXPECT_EQ(le.Entier16(160), 2);
    // Yearly financing is in 4-byte Singles here, not doubles: index 26 is at 948 + 104 = 1052.
    EXPECT_EQ(le.Simple(948 + 26 * 4), 9.0f);
    EXPECT_EQ(le.Simple(1064), 321.0f);
    const tableaux_invest::EnregistrementEmprunt er = tableaux_invest::DecoderFichierEmprunts(e).at(0);
    EXPECT_EQ(er.Libelle.trimmed(), QStringLiteral("Prêt bâtiment"));
    EXPECT_EQ(er.Echeance2, 321.0f);

    tableaux_invest::EnregistrementPlanFinancement ligne;
    ligne.NumeroLigne = 7;
    ligne.Libelle = QStringLiteral("Bâtiment");
    ligne.CodeLigne = 100;
    ligne.MontantLigne = 5000;
    const QByteArray p = tableaux_invest::EncoderFichierPlan({ligne});
    ASSERT_EQ(p.size(), tableaux_invest::EnregistrementPlanFinancement::Taille);
    const fondation::LecteurEnregistrement lp(p);
    EXPECT_EQ(lp.Simple(54), 100.0f);
    EXPECT_EQ(lp.Simple(58), 5000.0f);
    const tableaux_invest::PlanFinancement plan = tableaux_invest::DecoderFichierPlan(p);
    EXPECT_EQ(plan.NbLignesUtilisees, 1);
    // Lignes counts from 1, so the first record of the file lands in Lignes[1]. The file ends
    // there, and the line after it is still given a blank label of full width.
    EXPECT_EQ(plan.Lignes[1].NumeroLigne, 7.0f);
    EXPECT_EQ(plan.Lignes[2].Libelle, QString(50, u' '));
}

// The count is the length divided by the record size, rounded to the nearest whole number, with an
// exact half going to the even one: 0.5 gives 0, 2.5 gives 2, but 3.5 gives 4. One byte past the
// half is enough to round 0.5 up to 1.
TEST(FichiersInvestissements, NombreDEnregistrementsArrondiAuPair) {
    tableaux_invest::EnregistrementImmo immo;
    immo.Montant = 10;
    const QByteArray trois = tableaux_invest::EncoderFichierImmo({immo, immo, immo});
    const int t = tableaux_invest::EnregistrementImmo::Taille;
    struct {
        qsizetype longueur;
        std::size_t attendu;
    } const cas[] = {{0, 0}, {t / 2, 0}, {t / 2 + 1, 1}, {3 * t, 3}, {2 * t + t / 2, 2}, {3 * t + t / 2, 4}};
    for (const auto& c : cas) {
        // Six records' worth of bytes, so that the longest case, three and a half, can be cut from
        // real data.
        QByteArray octets = (trois + trois).left(c.longueur);
        const auto immos = tableaux_invest::DecoderFichierImmo(octets);
        ASSERT_EQ(immos.size(), c.attendu) << c.longueur;
        // The partial record reads what is there and zeros beyond.
        if (!immos.empty() && c.longueur % t) {
            // Montant starts at byte 66, well inside half a record, so the amount survives the
            // cut. For 2.5 records the half is dropped and back() is the second whole record; for
            // 3.5 it is the fourth, cut one.
            EXPECT_EQ(immos.back().Montant, c.longueur % t > 66 ? 10.0f : 0.0f);
        }
    }
    // Half a record's length of a loan file: no loan, and the partial one reads as zeros.
    EXPECT_TRUE(tableaux_invest::DecoderFichierEmprunts(
                    QByteArray(tableaux_invest::EnregistrementEmprunt::Taille / 2, 'x'))
                    .empty());
    QByteArray debut(tableaux_invest::EnregistrementEmprunt::Taille / 2 + 1, '\0');
    // One nonzero byte keeps this record from being skipped as a zeroed one, so that the count of
    // 1 tests the rounding alone.
    debut[14] = 'P';
    const auto partiel = tableaux_invest::DecoderFichierEmprunts(debut);
    ASSERT_EQ(partiel.size(), 1u);
    EXPECT_EQ(partiel[0].Echeance1, 0.0f);
}

// Zeroed records are dropped wherever they stand, so an index in the decoded list is not a
// position in the file.
TEST(FichiersInvestissements, EnregistrementsDeZerosNeSontPasDesElements) {
    tableaux_invest::EnregistrementEmprunt pret;
    pret.Libelle = QStringLiteral("Tracteur");
    pret.Montant = 1000;
    const QByteArray un = tableaux_invest::EncoderFichierEmprunts({pret});
    const QByteArray zeros(tableaux_invest::EnregistrementEmprunt::Taille, '\0');
    // Zeros before, between and after the loans, and a file padded with zeros far beyond them.
    const auto prets = tableaux_invest::DecoderFichierEmprunts(zeros + un + zeros + zeros + un + zeros);
    // The two loans are the second and fifth records of the file, yet come back at indexes 0 and
    // 1.
    ASSERT_EQ(prets.size(), 2u);
    EXPECT_EQ(prets[1].Montant, 1000.0f);
    EXPECT_EQ(tableaux_invest::DecoderFichierEmprunts(
                  un + QByteArray(1000 * tableaux_invest::EnregistrementEmprunt::Taille, '\0'))
                  .size(),
              1u);
    // The 7 stray bytes round away, leaving ten records that are all zeros.
    EXPECT_TRUE(tableaux_invest::DecoderFichierEmprunts(
                    QByteArray(10 * tableaux_invest::EnregistrementEmprunt::Taille + 7, '\0'))
                    .empty());
    tableaux_invest::EnregistrementImmo immo;
    immo.Montant = 5;
    EXPECT_EQ(
        tableaux_invest::DecoderFichierImmo(QByteArray(tableaux_invest::EnregistrementImmo::Taille, '\0') +
                                            tableaux_invest::EncoderFichierImmo({immo}))
            .size(),
        1u);
}

TEST(FichiersInvestissements, LignesUtiliseesDuPlan) {
    std::vector<tableaux_invest::EnregistrementPlanFinancement> lignes(4);
    lignes[0].Libelle = QStringLiteral("Un");
    lignes[1].Libelle = QStringLiteral("Deux");
    lignes[2].Libelle = QString(50, u' ');
    lignes[3].Libelle = QStringLiteral("Quatre");
    const tableaux_invest::PlanFinancement plan =
        tableaux_invest::DecoderFichierPlan(tableaux_invest::EncoderFichierPlan(lignes));
    // A blank line lowers the count while the lines after it keep their places.
    EXPECT_EQ(plan.NbLignesUtilisees, 3);
    // lignes[3] becomes Lignes[4], beyond the count of 3. A loop that stopped at NbLignesUtilisees
    // would end on the blank third line and miss this one.
    EXPECT_EQ(plan.Lignes[4].Libelle.trimmed(), QStringLiteral("Quatre"));
    EXPECT_EQ(tableaux_invest::DecoderFichierPlan({}).NbLignesUtilisees, 0);
}

TEST(FichiersInvestissements, LusDansLeDossierDuCas) {
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    // The interaction objects are declared before the context that reports through them, so they
    // outlive it.
    generateur::ContexteGeneration contexte{fondation::Fondation(), messages, questions, progression};
    fondation::EnregistrementDossier identite;
    const QString dossier = installation.EcrireDossier(QStringLiteral("CAS.ZQV"), identite);
    // Lire is given no path, so the dossier just written has to be the selected one.
    installation.Selectionner(dossier);
    tableaux_invest::EnregistrementImmo immo;
    immo.Libelle = QStringLiteral("Hangar");
    // Kalvo writes the names in any case.
    installation.EcrireFichier(dossier + QStringLiteral("IMMO.IMM"),
                               tableaux_invest::EncoderFichierImmo({immo, immo}));
    // A loan left at its defaults still counts as one below, unlike a record of zero bytes.
    installation.EcrireFichier(dossier + QStringLiteral("emprunt.emp"),
                               tableaux_invest::EncoderFichierEmprunts({{}}));

    tableaux_invest::FichiersInvestissements fichiers;
    EXPECT_EQ(fichiers.Lire(QStringLiteral("i"), contexte), 2);
    EXPECT_EQ(fichiers.TabImmobilisations[1].Libelle.trimmed(), QStringLiteral("Hangar"));
    EXPECT_EQ(fichiers.Lire(QStringLiteral("e"), contexte), 1);
    EXPECT_EQ(fichiers.Lire(QStringLiteral("s"), contexte), 0);
    // The code is case-sensitive even though file names are not: "I" reads nothing, although the
    // assets file is there.
    EXPECT_EQ(fichiers.Lire(QStringLiteral("I"), contexte), 0);
    // A missing plan reads as blank lines and is never created: Kalvo's files are only read.
    EXPECT_EQ(fichiers.Lire(QStringLiteral("p"), contexte), 0);
    EXPECT_EQ(fichiers.TabPlanFinancement.Lignes[20].Libelle, QString(50, u' '));
    EXPECT_FALSE(QFile::exists(dossier + QStringLiteral("PlanF.fin")));
    // Missing grant and plan files give 0 without a message; being absent is not an error here.
    EXPECT_EQ(messages.Nombre(), 0);

    // A grant file that cannot be read is told once and read as a missing one.
    QDir().mkpath(dossier + QStringLiteral("Sub.sub"));
    // A directory now bears the grant file's name, so it exists but cannot be read as a file. What
    // the run remembers is dropped first, as "s" was already read above when nothing was there.
    contexte.fichiers.Oublier();
    contexte.donnees.Oublier();
    EXPECT_EQ(fichiers.Lire(QStringLiteral("s"), contexte), 0);
    EXPECT_EQ(fichiers.Lire(QStringLiteral("s"), contexte), 0);
    EXPECT_EQ(messages.Nombre(), 1);
}

TEST(FichiersInvestissements, GrandFichierLuParMorceaux) {
    // 4,000 loans, zeros, then a loan cut short, past what a run keeps in memory: the file is read
    // a piece at a time, and every loan comes back in order, whichever piece it falls across.
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    generateur::ContexteGeneration contexte{fondation::Fondation(), messages, questions, progression};
    const QString dossier =
        installation.EcrireDossier(QStringLiteral("CAS.ZQV"), fondation::EnregistrementDossier{});
    installation.Selectionner(dossier);
    std::vector<tableaux_invest::EnregistrementEmprunt> prets(4000);
    for (std::size_t n = 0; n < prets.size(); ++n) {
        prets[n].Libelle = QStringLiteral("Prêt %1").arg(n + 1);
        prets[n].Montant = float(n + 1);
        prets[n].LigneFinancement = n % 3 == 0 ? 7 : 0;
    }
    tableaux_invest::EnregistrementEmprunt dernier;
    dernier.Libelle = QStringLiteral("Hangar");
    dernier.Montant = 2000;
    installation.EcrireFichier(dossier + QStringLiteral("Emprunt.emp"),
                               tableaux_invest::EncoderFichierEmprunts(prets) +
                                   QByteArray(1000 * tableaux_invest::EnregistrementEmprunt::Taille, '\0') +
                                   tableaux_invest::EncoderFichierEmprunts({dernier}).first(600));

    tableaux_invest::FichiersInvestissements fichiers;
    // 4000 loans plus the cut one: its 600 bytes are more than half a record, so it rounds up to a
    // loan. The 1000 zeroed records before it are skipped, which puts it at index 4000.
    ASSERT_EQ(fichiers.Lire(QStringLiteral("e"), contexte), 4001);
    for (std::size_t n = 0; n < prets.size(); ++n)
        ASSERT_EQ(fichiers.TabEmprunts[n].Montant, float(n + 1)) << n;
    EXPECT_EQ(fichiers.TabEmprunts[3999].Libelle.trimmed(), QStringLiteral("Prêt 4000"));
    EXPECT_EQ(fichiers.TabEmprunts[4000].Libelle.trimmed(), QStringLiteral("Hangar"));
    EXPECT_EQ(fichiers.TabEmprunts[4000].Montant, 2000.0f);

    // Going through them, backwards by index, and the loans of one plan line, across the pieces.
    std::size_t k = 0;
    for (const tableaux_invest::EnregistrementEmprunt& pret : fichiers.TabEmprunts) {
        ASSERT_EQ(pret.Montant, k == 4000 ? 2000.0f : float(k + 1)) << k;
        ++k;
    }
    EXPECT_EQ(k, 4001u);
    // The test comes before the decrement takes effect in the body, so n runs from 4000 down to 0
    // without the unsigned index wrapping. Going backwards asks for pieces that the forward pass
    // has already left behind.
    for (std::size_t n = 4001; n-- > 0;)
        ASSERT_EQ(fichiers.TabEmprunts[n].Montant, n == 4000 ? 2000.0f : float(n + 1)) << n;
    // An index past the end gives an empty record, its label not even padded, and the next line
    // checks that ordinary access still works afterwards.
    EXPECT_EQ(fichiers.TabEmprunts[4001].Libelle, QString());
    EXPECT_EQ(fichiers.TabEmprunts[3000].Montant, 3001.0f);
    std::vector<float> lies;
    for (const tableaux_invest::EnregistrementEmprunt& pret : fichiers.TabEmprunts.LiesA(7))
        lies.push_back(pret.Montant);
    ASSERT_EQ(lies.size(), 1334u);
    // Every third loan was linked and loan n has the amount n + 1, so the amounts run 1, 4, 7 up
    // to 3 x 1333 + 1 = 4000.
    for (std::size_t l = 0; l < lies.size(); ++l)
        ASSERT_EQ(lies[l], float(3 * l + 1)) << l;
    EXPECT_TRUE(fichiers.TabEmprunts.LiesA(1).begin().Fini());
    EXPECT_EQ(messages.Nombre(), 0);
}
