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
