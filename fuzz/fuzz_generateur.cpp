// The piece loop and the interpreter over arbitrary model bytes.

#include "foundation/Codec1252.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "generator/NettoyageCode.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const QByteArray modele(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
    // A folder that is not expected to exist, so that model bytes naming program files find none
    // there.
    fondation::Fondation().Dossiers.RepQuiltar = QStringLiteral("/nulle/part/");
    fondation::MessagesMuets messages;
    fondation::QuestionsParDefaut questions;
    fondation::ProgressionMuette progression;
    // The clock is fixed, so a model that prints the date or time gives the same result on each
    // run.
    generateur::ContexteGeneration contexte(fondation::Fondation(), messages, questions, progression, {},
                                            [] { return QDateTime(QDate(2008, 12, 13), QTime(14, 7, 9)); });
    generateur::TraiterMorceaux(generateur::DecouperEnMorceaux(modele), false, contexte);
    // The piece loop gets the whole input, but the cleaning only its first 4096 bytes, which
    // bounds its cost.
    QString code = fondation::DecoderAnsi(modele.left(4096));
    generateur::NettoyerCode(code);
    return 0;
}
