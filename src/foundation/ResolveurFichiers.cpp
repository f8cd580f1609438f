#include "ResolveurFichiers.h"

#include "OutilsFichiers.h"

#include <QDir>
#include <QFileInfo>

namespace {

QHash<QString, QString> Lister(const QString& dossier) {
    QHash<QString, QString> noms;
    const QStringList entrees = QDir(dossier).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entree : entrees)
        noms.insert(entree.toLower(), entree);
    return noms;
}

} // namespace

QString ResolveurFichiers::Resoudre(const QString& dossier, const QString& nom) {
    if (!EstNomSimple(nom)) return {};
    const QString base = AjouterAntislash(dossier);
    if (QFileInfo::exists(base + nom)) return base + nom;
    auto it = listings_.find(base);
    if (it == listings_.end()) it = listings_.insert(base, Lister(base));
    const auto trouve = it->constFind(nom.toLower());
    return trouve == it->constEnd() ? QString() : base + *trouve;
}

QString ResoudreNomFichier(const QString& dossier, const QString& nom) {
    ResolveurFichiers resolveur;
    return resolveur.Resoudre(dossier, nom);
}
