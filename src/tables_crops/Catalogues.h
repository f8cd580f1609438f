#pragma once

#include <QString>

namespace fondation {
class ArbreCles;
}

namespace tableaux_cultures {

// The fixed catalogues the row editor and the value dialog offer for crop and activity tables.
// Each adds its nodes below the node keyed `cleParent`, in catalogue order; groups carry the
// image "rep" and values, the only nodes that can be chosen, the image "puce". Each stops at the
// first node the tree refuses (parent absent, key taken) and returns false; the nodes added
// before it stay.

// The 28 keywords of an annual-crops line set, all values.
bool ListeLignesTableauCultures(fondation::ArbreCles& arbre, const QString& cleParent);
// The 23 value keys of an annual crop, then the 5 computed ones when `avecCalculs`.
bool ListeLignesCultureAnnuelle(fondation::ArbreCles& arbre, const QString& cleParent, bool avecCalculs);
// The 12 groups of a perennial crop's values, each followed by its values (118 nodes).
bool ListeLignesCulturePerenne(fondation::ArbreCles& arbre, const QString& cleParent);
// The free-animal-activity values: 5 groups, 20 sub-groups, 210 values keyed "@" + record.
bool AjouterArbreActiLibres(fondation::ArbreCles& arbre, const QString& cleParent);

} // namespace tableaux_cultures
