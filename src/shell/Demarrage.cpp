/*
 * Runs the start-up sequence and fills the shared folder globals that its later steps rely on.
 * DemarrerProgramme derives the folders from the program's path, settles where the guide is, then
 * reads the options and Kalvo's parameters. Folder paths end with "/", so callers append names
 * directly.
 */
#include "Demarrage.h"

#include "AdressesWeb.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/ResolveurFichiers.h"

namespace programme {

namespace {

// A folder below `parent`, spelt as it is on disk when it exists in another case.
QString SousDossier(const QString& parent, const QString& nom) {
    // An empty parent is searched as "./", and that prefix is cut off again below: "./DATACFG"
    // found for "Datacfg" gives "DATACFG/". A folder that is not found keeps the spelling asked
    // for.
    const QString base = parent.isEmpty() ? QStringLiteral("./") : parent;
    const QString trouve = fondation::ResoudreNomFichier(base, nom);
    if (trouve.isEmpty() || !fondation::DossierExiste(trouve)) return parent + nom + u'/';
    return parent + trouve.mid(base.size()) + u'/';
}

} // namespace

void InitialiserDossiers(const QString& dossierProgramme) {
    fondation::DossiersProgramme& d = fondation::Fondation().Dossiers;
    // The last "quiltar" of the path is the program's own folder, whatever its parents are called.
    const qsizetype p = dossierProgramme.lastIndexOf(QStringLiteral("quiltar"), -1, Qt::CaseInsensitive);
    // "/opt/quiltar/app/Quiltar" gives "/opt/quiltar/app/". Without a match it is empty, and the
    // folders below become relative to the current directory.
    d.RepKalvo = p >= 0 ? dossierProgramme.left(p) : QString();
    d.RepDatacfg = SousDossier(d.RepKalvo, QStringLiteral("Datacfg"));
    d.RepModelGraph = SousDossier(d.RepKalvo, QStringLiteral("ModelGraph"));
    d.RepQuiltar = SousDossier(d.RepKalvo, QStringLiteral("Quiltar"));
    d.RepModlDocs = SousDossier(d.RepQuiltar, QStringLiteral("ModlDocs"));
    d.RepImages = SousDossier(d.RepQuiltar, QStringLiteral("Images"));
    // A prefix for file names, not a folder, hence no "/" at the end.
    d.PrefixeSkin = SousDossier(d.RepQuiltar, QStringLiteral("Skin")) + QStringLiteral("SkinQuiltar");
}

void InitialiserRepGuide(const QString& adresseGuideEnLigne) {
    fondation::DossiersProgramme& d = fondation::Fondation().Dossiers;
    d.RepGuide = SousDossier(d.RepQuiltar, QStringLiteral("GuideQuiltar"));
    if (!fondation::DossierExiste(d.RepGuide)) d.RepGuide = adresseGuideEnLigne;
}

SuiteDemarrage DemarrerProgramme(const QString& dossierProgramme, const QString& adresseGuideEnLigne,
                                 fondation::Messages& messages) {
    InitialiserDossiers(dossierProgramme);
    // Comes after InitialiserDossiers, since both calls here use RepQuiltar. An address given by
    // the caller wins, and the INI file is then not read.
    InitialiserRepGuide(adresseGuideEnLigne.isEmpty() ? LireAdressesWeb().guideEnLigne : adresseGuideEnLigne);
    fondation::LireOptions(messages);
    // Only a missing folder stops the start-up; any other result lets it go on.
    if (fondation::LireParamKalvo(messages) == fondation::ResultatParamKalvo::DossierAbsent)
        return SuiteDemarrage::Terminer;
    return SuiteDemarrage::Continuer;
}

} // namespace programme
