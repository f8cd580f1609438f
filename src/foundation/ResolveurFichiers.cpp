#include "ResolveurFichiers.h"

#include "Chemins.h"
#include "Fichiers.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <memory>

namespace fondation {

namespace {

// Read with the system's own listing: every run lists a folder or two at start, and Qt's listing
// (iterator, filters, sorting by file information) costs more to set up than the reading itself.
QHash<QString, QString> Lister(const QString& dossier) {
    QHash<QString, QString> noms;
    const std::unique_ptr<DIR, int (*)(DIR*)> flux(::opendir(QFile::encodeName(dossier).constData()),
                                                   ::closedir);
    if (!flux) return noms;
    QStringList entrees;
    while (const dirent* entree = ::readdir(flux.get())) {
        if (std::strcmp(entree->d_name, ".") == 0 || std::strcmp(entree->d_name, "..") == 0) continue;
        entrees << QFile::decodeName(entree->d_name);
    }
    // Names that differ only in case: the last in name order is kept, whatever order the disk
    // gives.
    std::sort(entrees.begin(), entrees.end());
    for (const QString& entree : std::as_const(entrees))
        noms.insert(entree.toLower(), entree);
    return noms;
}

} // namespace

QString ResolveurFichiers::Resoudre(const QString& dossier, const QString& nom) {
    if (!EstNomSimple(nom)) return {};
    const QString base = AjouterAntislash(dossier);
    if (FichierExiste(base + nom, AttributDossier)) return base + nom;
    auto it = listings_.find(base);
    if (it == listings_.end()) it = listings_.insert(base, Lister(base));
    const auto trouve = it->constFind(nom.toLower());
    return trouve == it->constEnd() ? QString() : base + *trouve;
}

QString ResoudreNomFichier(const QString& dossier, const QString& nom) {
    ResolveurFichiers resolveur;
    return resolveur.Resoudre(dossier, nom);
}

} // namespace fondation
