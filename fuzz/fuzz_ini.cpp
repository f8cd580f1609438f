/*
 * Parses arbitrary bytes as an INI file twice: directly in memory, then through clsINI from a file
 * on disk. The second path lists the sections, then the keys of each, and looks up each key found,
 * so the lookups follow names the content itself supplied.
 */
#include "foundation/Interaction.h"
#include "foundation/clsINI.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static QTemporaryDir dossier;
    static const QString chemin = dossier.path() + QStringLiteral("/donnees.INI");
    const QByteArray contenu(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
    fondation::AnalyserIni(fondation::LignesIni(contenu));
    {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(contenu);
    }
    fondation::MessagesMuets messages;
    fondation::clsINI ini(&messages);
    ini.SetFilename(chemin);
    const auto sections = ini.GetAllSectionsFromInifile({}, true);
    // Without a section list the run ends here, before the fixed lookup with an accented section
    // name.
    if (!sections) return 0;
    for (const QString& section : *sections) {
        for (const fondation::EntreeIni& entree : ini.GetAllKeysFromSection(section, {}, true, true))
            ini.GetKeyFromSection(entree.first, section);
    }
    ini.GetKeyFromSection(QStringLiteral("Contact"), QStringLiteral("Région"));
    return 0;
}
