#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace fondation {

// One node of a keyed tree. A top-level node has an empty parent key.
struct NoeudArbre {
    QString cle;
    QString texte;
    QString image;
    QString parent;
};

// A tree whose nodes are found by a unique key, kept in the order they were added. It holds
// what a tree view shows (the catalogues, the series trees, the table editor's tree) so that
// the same rules apply everywhere: a key is taken once, a child needs its parent first, and a
// refused node leaves the tree as it was. Keys are compared exactly as written.
class ArbreCles {
public:
    // Adds a child of the node keyed `parent`. Refused (false, nothing added) when the parent
    // is absent, the key is empty or the key is already taken.
    bool Ajouter(const QString& parent, const QString& cle, const QString& texte, const QString& image);
    // Adds a top-level node, refused like a child.
    bool AjouterRacine(const QString& cle, const QString& texte, const QString& image = {});
    // Empties the tree down to a single top-level node.
    void Vider(const QString& cleRacine, const QString& texteRacine, const QString& imageRacine = {});
    void Effacer();

    qsizetype Nombre() const { return noeuds.size(); }
    bool Contient(const QString& cle) const { return index.contains(cle); }
    // Valid until the tree next changes; null for an absent key.
    const NoeudArbre* Trouver(const QString& cle) const;
    // Keys of the node's children, in the order they were added; an empty key gives the
    // top-level nodes.
    QStringList Enfants(const QString& cle) const;
    // Every node, in the order it was added: a parent always comes before its children.
    const QList<NoeudArbre>& Noeuds() const { return noeuds; }

private:
    bool AjouterNoeud(NoeudArbre noeud);

    QList<NoeudArbre> noeuds;
    QHash<QString, qsizetype> index;
};

} // namespace fondation
