// The investments list: the model row's look repeated for the shares, up to five new assets and
// the other assets, values read from the assets and from IMMORES.DON.

#include "CasInvestissements.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/Tableaux.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "tables_invest/ServicesInvestissementsTableaux.h"
#include "tables_invest/TableauxInvestissements.h"

#include <gtest/gtest.h>

namespace {

// Closes every cell: each cell text opens with "[" and this tail, from ";" to "]", ends it, so a
// cell is written "[" + text + Style.
const QString Style = QStringLiteral(";5006;10;1;0;0;0;0;0;r;1;1;1;1;8]");

struct Cas : CasInvestissements {

    explicit Cas(int nouvelles) : CasInvestissements(QStringLiteral("INVEST.ZQV"), 2) {
        QList<fondation::EnregistrementDon> lignes(113);
        lignes[37].Valeurs = {380, 381, 382};
        lignes[112].Valeurs = {1130, 1131, 1132};
        installation.EcrireDonnees(dossier, QStringLiteral("IMMORES.DON"), lignes);
        std::vector<tableaux_invest::EnregistrementImmo> immos;
        // The old asset keeps the default Nature and comes first in the file, so the new ones
        // start at the second record. It must never give a row of its own: with no new asset, only
        // the shares row is expected.
        tableaux_invest::EnregistrementImmo ancienne;
        ancienne.Libelle = QStringLiteral("Ancienne");
        immos.push_back(ancienne);
        for (int i = 1; i <= nouvelles; ++i) {
            tableaux_invest::EnregistrementImmo e;
            e.Nature = 1;
            // The first label holds characters that the table code and RTF both give a meaning to,
            // ";", "%", "{" and "}". It must come out as plain text, with only the braces escaped.
            e.Libelle =
                i == 1 ? QStringLiteral("Cuve; %zqv(nomexp)% {1}") : QStringLiteral("Actif %1").arg(i);
            // Values tell the rows apart and cover a whole, a decimal and a negative number: asset
            // 5 gives 5, 52.5 and -501.25.
            e.ValeursAnnuelles = {double(i), i * 10.5, -i * 100.25};
            immos.push_back(e);
        }
        installation.EcrireFichier(dossier + QStringLiteral("Immo.imm"),
                                   tableaux_invest::EncoderFichierImmo(immos));
    }

    // Two label columns of 1500 and 1200 twips, years 0 to the last.
    QString Generer(const QString& valeur) {
        const QString code = QStringLiteral("taba2p21;larg1500;larg1200;larg7200([0;0][Premier") + Style +
                             QStringLiteral("[Second_texte") + Style + u'[' + valeur + Style + u')';
        return generateur::ConstruireTableau(code, contexte);
    }
};

} // namespace

TEST(TableauInvestissements, PartsCinqImmobilisationsEtAutres) {
    Cas cas(7);
    const QString rtf = cas.Generer(QStringLiteral("imemp:inve1:2"));
    QString lisible = rtf;
    // A line break after each row makes the expected file readable. The checks below use the
    // unbroken text.
    lisible.replace(QStringLiteral("\\row\\pard\\plain "), QStringLiteral("\\row\\pard\\plain \n"));
    ComparerAuFichierAttendu(QStringLiteral(QUILTAR_DONNEES_TESTS "/tables_invest/inve1_2.rtf"),
                             lisible.toLatin1());
    // Shares, five assets and the others; the seventh asset is not listed.
    EXPECT_EQ(rtf.count(QStringLiteral("\\row\\pard\\plain ")), 7);
    EXPECT_TRUE(rtf.contains(QStringLiteral(" Cuve; %zqv(nomexp)% \\{1\\}}\\cell")));
    EXPECT_FALSE(rtf.contains(QStringLiteral("Actif 6")));
    EXPECT_EQ(cas.services.IndiceInvestCourant, 7);
    EXPECT_EQ(cas.messages.Nombre(), 0);
}

TEST(TableauInvestissements, CinqImmobilisationsOuAucune) {
    Cas cinq(5);
    const QString rtf = cinq.Generer(QStringLiteral("imemp:inve1"));
    // Exactly five new assets is the limit: one shares row plus five makes 6, and the row for the
    // others must not appear.
    EXPECT_EQ(rtf.count(QStringLiteral("\\row\\pard\\plain ")), 6);
    EXPECT_FALSE(rtf.contains(QStringLiteral("Autres immobilisations")));
    // Automatic decimals without ":".
    EXPECT_TRUE(rtf.contains(QStringLiteral(" 52,5}\\cell"))) << rtf.toStdString();

    Cas aucune(0);
    const QString seule = aucune.Generer(QStringLiteral("imemp:inve1"));
    EXPECT_EQ(seule.count(QStringLiteral("\\row\\pard\\plain ")), 1);
    EXPECT_TRUE(seule.contains(QStringLiteral("Parts sociales emprunts")));
}

TEST(TableauInvestissements, ValeurHorsDesAnnees) {
    tableaux_invest::FichiersInvestissements fichiers;
    tableaux_invest::EnregistrementImmo immo;
    immo.ValeursAnnuelles[25] = 2.5;
    fichiers.TabImmobilisations = tableaux_invest::ListeEnregistrements<tableaux_invest::EnregistrementImmo>(
        tableaux_invest::EncoderFichierImmo({immo}));
    // Records count from 1 and year 25 is still within an asset's values.
    EXPECT_EQ(tableaux_invest::ValeurInvestissement(QStringLiteral("inve1:1"), 25, 1, fichiers),
              QStringLiteral("2,5"));
    // A zero inside the range is a value, written "0". No value at all is nullopt, as for year 26,
    // for record 2 of a one-record file, or for decimals that are not a number.
    EXPECT_EQ(tableaux_invest::ValeurInvestissement(QStringLiteral("inve1"), 0, 1, fichiers),
              QStringLiteral("0"));
    EXPECT_EQ(tableaux_invest::ValeurInvestissement(QStringLiteral("inve1"), 26, 1, fichiers), std::nullopt);
    EXPECT_EQ(tableaux_invest::ValeurInvestissement(QStringLiteral("inve1"), 0, 2, fichiers), std::nullopt);
    EXPECT_EQ(tableaux_invest::ValeurInvestissement(QStringLiteral("inve1:x"), 0, 1, fichiers), std::nullopt);
}
