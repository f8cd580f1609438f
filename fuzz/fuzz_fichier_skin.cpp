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
    MessagesMuets messages;
    ReglagesSkin reglages;
    LireFichierSkin(chemin, reglages, messages);
    // Everything the windows ask of what was read.
    std::array<int, 8> valeurs{};
    for (const PieceSkin& piece : reglages.Pieces)
        valeurs = ValeursPiece(piece, 4500, 3000, valeurs);
    for (const PieceSkin& piece : reglages.PiecesBoutons)
        valeurs = ValeursPiece(piece, 4500, 3000, valeurs);
    BoutonSousPoint(reglages, 100, 100, 4500, 3000);
    DansZoneTitre(reglages, 100, 100, 4500);
    for (const QString& texte : {reglages.ReglagesBouton[0], reglages.ReglagesBouton[1]})
        if (const auto look = RectangleLook(DecouperLook(texte))) TranchesLook(*look, 1500);
    CouperTitre(DecoderAnsi(contenu.left(64)), 120, 3500, [](const QString& s) { return 90.0 * s.size(); });
    return 0;
}
