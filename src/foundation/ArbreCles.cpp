/*
 * Keeps the nodes in a list, in insertion order, beside a hash from each key to its list position.
 * Both ways of adding end in AjouterNoeud, where the two grow together; nodes leave only all at
 * once, so stored positions stay right.
 */
#include "ArbreCles.h"

namespace fondation {

bool ArbreCles::Ajouter(const QString& parent, const QString& cle, const QString& texte,
                        const QString& image) {
    if (!index.contains(parent)) return false;
    return AjouterNoeud({cle, texte, image, parent});
}

bool ArbreCles::AjouterRacine(const QString& cle, const QString& texte, const QString& image) {
    return AjouterNoeud({cle, texte, image, QString()});
}

bool ArbreCles::AjouterNoeud(NoeudArbre noeud) {
    // An empty key could never be found again, and an empty parent stands for "none".
    if (noeud.cle.isEmpty() || index.contains(noeud.cle)) return false;
    // The size before the append is the new node's position, 0 for the first, so the append must
    // come second.
    index.insert(noeud.cle, noeuds.size());
    noeuds.append(std::move(noeud));
    return true;
}

void ArbreCles::Vider(const QString& cleRacine, const QString& texteRacine, const QString& imageRacine) {
    Effacer();
    AjouterRacine(cleRacine, texteRacine, imageRacine);
}

void ArbreCles::Effacer() {
    noeuds.clear();
    index.clear();
}

const NoeudArbre* ArbreCles::Trouver(const QString& cle) const {
    const auto i = index.constFind(cle);
    return i == index.cend() ? nullptr : &noeuds[*i];
}

QStringList ArbreCles::Enfants(const QString& cle) const {
    QStringList enfants;
    for (const NoeudArbre& noeud : noeuds)
        if (noeud.parent == cle) enfants.append(noeud.cle);
    return enfants;
}

} // namespace fondation
