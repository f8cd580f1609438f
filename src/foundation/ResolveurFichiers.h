#pragma once

#include <QHash>
#include <QString>

namespace fondation {

// Kalvo writes the same file as "Cult1.don" or "CULT1.DON": names inside a known folder are
// found without regard to case. One listing per folder is kept for the life of the resolver, so
// a generation run keeps one and lists each folder once.
class ResolveurFichiers {
public:
    // The path of the entry of `dossier` whose name equals `nom` without regard to case (the exact
    // name first); empty when there is none or when `nom` is not a bare name.
    QString Resoudre(const QString& dossier, const QString& nom);
    // Forgets the listings, after files were created or deleted.
    void Oublier() { listings_.clear(); }

private:
    // Folder -> (lower-case name -> real name).
    QHash<QString, QHash<QString, QString>> listings_;
};

// One look-up without a kept listing.
QString ResoudreNomFichier(const QString& dossier, const QString& nom);

} // namespace fondation
