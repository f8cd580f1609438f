// Kalvo's parameter file, a case's identity file and the options file, read from arbitrary bytes.

#include "foundation/DossierKalvo.h"
#include "foundation/Enregistrement.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/VarGlobalesKalvo.h"
#include "shell/Demarrage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {

// The file is closed when f goes out of scope, so a reader called next finds all the bytes on
// disk. If the open fails nothing is written, and the content left by an earlier input stays.
void Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(octets);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static QTemporaryDir dossier;
    static const QString racine = dossier.path() + u'/';
    // mkpath also creates missing parents and succeeds on a folder that already exists.
    static const bool pret = QDir().mkpath(racine + QStringLiteral("ParamLog")) &&
                             QDir().mkpath(racine + QStringLiteral("Quiltar")) &&
                             QDir().mkpath(racine + QStringLiteral("Dossiers/CAS.ZQV"));
    if (!pret) return 0;
    const QByteArray octets(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));

    // The decoders run first on the raw bytes, whatever their length, without the file readers in
    // between; their results are dropped.
    const fondation::LecteurEnregistrement lecteur(octets);
    fondation::DecoderDon(lecteur);
    fondation::DecoderDossier(lecteur);
    fondation::DecoderOrganisme(lecteur, 0);

    fondation::Fondation() = fondation::EtatFondation{};
    programme::InitialiserDossiers(racine + QStringLiteral("Quiltar"));
    // One input feeds all three files, so each reader mostly meets content meant for another
    // format.
    Ecrire(racine + QStringLiteral("ParamLog/Kalvo.par"), octets);
    Ecrire(racine + QStringLiteral("Quiltar/Editeur.svg"), octets);
    Ecrire(racine + QStringLiteral("Dossiers/CAS.ZQV/CAS.ZQV"), octets);
    fondation::MessagesMuets messages;
    fondation::LireParamKalvo(messages);
    fondation::LireOptions(messages);
    // Set after the two readers above, so that nothing they store in the state can point the
    // identity read away from the file just written.
    fondation::Fondation().RepDossier[0] = racine + QStringLiteral("Dossiers/");
    fondation::Fondation().NomDossier[0] = QStringLiteral("CAS.ZQV");
    fondation::LireEnregistrementDossier(messages);
    return 0;
}
