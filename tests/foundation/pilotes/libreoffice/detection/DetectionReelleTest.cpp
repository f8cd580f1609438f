// The search of the whole disk, on a machine where LibreOffice is installed.

#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "shell/Demarrage.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

// Runs a full editor search against the installed machine, then the choice and the save, and
// checks that one path survives all three stages. The detected executable path is the reference:
// the options file must hold that same text once the choice is validated. The stages share the
// global options object and one message recorder, so they only work in this order.
TEST(DetectionReelle, TrouveLibreOfficeEtLeChoixLeLie) {
    InstallationKalvo installation;
    programme::InitialiserDossiers(installation.DossierProgramme());
    ASSERT_TRUE(QDir().mkpath(fondation::Fondation().Dossiers.RepQuiltar));
    MessagesEnregistres messages;
    ProgressionEnregistree jauge;
    const pilotes::EtatChoixEditeur etat =
        pilotes::DetecterEditeurs(fondation::Fondation().Options, jauge, messages);
    ASSERT_TRUE(etat.optionActive[pilotes::IndexOpenOffice]);
    EXPECT_FALSE(etat.optionActive[pilotes::IndexWord]);
    EXPECT_TRUE(etat.conversionActive);
    const QString trouve = pilotes::CheminsEditeursTrouves()[pilotes::IndexOpenOffice];
    EXPECT_TRUE(QFileInfo(trouve).isExecutable()) << trouve.toStdString();
    EXPECT_EQ(pilotes::EditeurDepuisNomExe(QFileInfo(trouve).fileName()), pilotes::Editeur::OpenOffice);

    // The user selects it and saves the choice.
    const std::optional<QString> choisi = pilotes::AfficherCheminEditeurChoisi({false, false, true});
    // Stops the test here when no path comes back, because the optional is dereferenced just
    // below.
    ASSERT_TRUE(choisi);
    FenetreEnregistree fenetre;
    pilotes::ValiderEditeur(fondation::Fondation().Options, *choisi, fenetre, messages,
                            [&messages] { fondation::EcrireOptions(messages); });
    EXPECT_EQ(fenetre.lblEditeur, QStringLiteral("Sun OpenOffice"));
    EXPECT_EQ(pilotes::EditeurLie(fondation::Fondation().Options), pilotes::Editeur::OpenOffice);
    // Record 1 of the options file: a 16-bit length, then the path.
    const QByteArray options = LireFichier(fondation::CheminOptions());
    // The low byte comes first, so bytes 44 and 1 give 44 + 256 = 300. The casts matter where char
    // is signed: a length byte of 200 would otherwise widen to -56 and spoil the result.
    const int longueur =
        static_cast<unsigned char>(options[0]) | (static_cast<unsigned char>(options[1]) << 8);
    EXPECT_EQ(QString::fromLatin1(options.mid(2, longueur)), trouve);
    EXPECT_TRUE(messages.boites.isEmpty());
}
