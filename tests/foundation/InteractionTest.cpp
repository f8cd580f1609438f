#include "foundation/Interaction.h"

#include <gtest/gtest.h>

TEST(MessagesErreurStandard, UnRetourChariotCommenceUneLigne) {
    // On a terminal a carriage return alone would write the next line over the one before.
    fondation::MessagesErreurStandard messages;
    testing::internal::CaptureStderr();
    messages.BoiteMessage(QStringLiteral("Introuvable !\r\rVérifiez :\r\n/kalvo/"), QString(),
                          fondation::Messages::Icone::Aucune);
    messages.AfficherBulle(QStringLiteral("Titre"), QStringLiteral("un\rdeux"), QString(),
                           fondation::Messages::Style::Erreur);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Quiltar : Introuvable !\n\nVérifiez :\n/kalvo/\nTitre\nun\ndeux\n");
}

TEST(MessagesErreurStandard, RienACliquerSurUnTerminal) {
    // The message window's error title and the box that ends the program ask for a click; a
    // terminal has nothing to click.
    fondation::MessagesErreurStandard messages;
    testing::internal::CaptureStderr();
    messages.AfficherBulle(fondation::ErreurDetectee, QStringLiteral("Le document n'a pas été écrit."),
                           QStringLiteral("disque plein"), fondation::Messages::Style::Erreur);
    messages.BoiteMessage(QStringLiteral("Kalvo introuvable.\r\r") + fondation::CliquerOkPourFermer,
                          QString(), fondation::Messages::Icone::Aucune);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "Erreur détectée :\nLe document n'a pas été écrit.\ndisque plein\nQuiltar : Kalvo introuvable.\n");
}
