/*
 * Writes arbitrary bytes as a skin file, reads it back into a ReglagesSkin, then passes those
 * settings through the geometry, hit-test, look and title functions. The file has to be written
 * and closed before the read, and the later calls work on whatever settings the read left. No
 * result is checked: a run succeeds if it ends.
 */
#include "foundation/Codec1252.h"
#include "foundation/Interaction.h"
#include "shell/habillage/FichierSkin.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static QTemporaryDir dossier;
    static const QString chemin = dossier.path() + QStringLiteral("/SkinQuiltar.ini");
    const QByteArray contenu(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
    {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(contenu);
    }
    fondation::MessagesMuets messages;
    habillage::ReglagesSkin reglages;
    habillage::LireFichierSkin(chemin, reglages, messages);
    // Everything the windows ask of what was read.
    std::array<int, 8> valeurs{};
    // Each call receives the values returned for the previous piece, and the chain carries on into
    // the button pieces.
    for (const habillage::PieceSkin& piece : reglages.Pieces)
        valeurs = habillage::ValeursPiece(piece, 4500, 3000, valeurs);
    for (const habillage::PieceSkin& piece : reglages.PiecesBoutons)
        valeurs = habillage::ValeursPiece(piece, 4500, 3000, valeurs);
    habillage::BoutonSousPoint(reglages, 100, 100, 4500, 3000);
    habillage::DansZoneTitre(reglages, 100, 100, 4500);
    // TranchesLook is reached only when the split text yields a rectangle.
    for (const QString& texte : {reglages.ReglagesBouton[0], reglages.ReglagesBouton[1]})
        if (const auto look = habillage::RectangleLook(habillage::DecouperLook(texte)))
            habillage::TranchesLook(*look, 1500);
    // The measure counts 90 per character, so the 64 bytes kept can reach 5760, well over the 3500
    // passed in.
    habillage::CouperTitre(fondation::DecoderAnsi(contenu.left(64)), 120, 3500,
                           [](const QString& s) { return 90.0 * s.size(); });
    return 0;
}
