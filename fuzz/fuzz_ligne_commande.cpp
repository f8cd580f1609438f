/*
 * Checks the command-line splitter on arbitrary UTF-8 text: the argument count bounds the indices
 * tried, and the words gathered are joined and counted again. A broken rule aborts the process.
 */
#include "foundation/LigneCommandeProgramme.h"
#include "foundation/OutilsTexte.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const QString ligne =
        QString::fromUtf8(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
    const int n = fondation::NombreArguments(ligne);
    if (n < 0 || n > ligne.size()) std::abort();
    QStringList mots;
    // Goes one index past each end: with two arguments it asks for 0 to 3, and 0 and 3 must come
    // back empty.
    for (int i = 0; i <= n + 1; ++i) {
        const QString mot = fondation::ArgumentLigneCommande(ligne, i);
        if (mot.contains(u'"')) std::abort();
        if ((i == 0 || i > n) && !mot.isEmpty()) std::abort();
        if (i >= 1 && i <= n) mots << mot;
    }
    // Words without quotes survive a join and a new split.
    bool sansGuillemets = !ligne.contains(u'"');
    if (sansGuillemets) {
        const QString rejointe = fondation::LigneCommandeDepuisArguments(mots);
        if (fondation::NombreArguments(rejointe) != n) std::abort();
    }
    fondation::Remplacer(ligne, QStringLiteral("#zqv#"), QStringLiteral(" "));
    return 0;
}
