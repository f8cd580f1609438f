/*
 * Builds the trees from which a row's value is chosen. `ArbreValeursLigne` picks the source by row
 * type: a copy of the master tree, the fixed catalogue made by `ArbreTableauxGeneriques`, or a
 * tree copied with the other flag, to which crop or activity values are added. The result is
 * returned by value, and `maitre` is only read.
 */
#include "ArbresLignes.h"

#include "graph_models/ArbreSeries.h"
#include "table_models/EditionTableaux.h"
#include "tables_crops/Catalogues.h"

using namespace Qt::StringLiterals;

namespace modeles_tableaux_ui {

fondation::ArbreCles ArbreTableauxGeneriques() {
    struct Noeud {
        const char16_t* parent;
        const char16_t* cle;
        const char16_t* texte;
        const char16_t* image;
    };
    // Entries are added one by one in this order, and a group stands before the entries that name
    // it as parent, as `cultp` does before `AssolemPer`. Keep that order when adding entries.
    static constexpr Noeud Groupes[] = {
        {u"Racine", u"cultu", u"Cultures", u"rep"},
        {u"Racine", u"cultp", u"Cultures pérennes", u"rep"},
        {u"cultp", u"AssolemPer", u"Assolement", u"puce"},
        {u"Racine", u"imemp", u"Immos - Emprunts", u"rep"},
        {u"imemp", u"inve1", u"Investissements", u"puce"},
        {u"imemp", u"inves", u"Investissements - Financements", u"puce"},
        {u"imemp", u"finan", u"Plan de financement - PDE Cerfa", u"puce"},
        {u"imemp", u"immo0", u"Immobilisations", u"puce"},
        {u"imemp", u"subv0", u"Subventions", u"puce"},
        {u"imemp", u"empt0", u"Emprunts", u"puce"},
        {u"imemp", u"empr2", u"Emprunts - PDE Cerfa", u"puce"},
        {u"imemp", u"empr3", u"Emprunts du JA - PDE Cerfa", u"puce"},
        {u"Racine", u"prime", u"Récapitulatifs primes", u"rep"},
        {u"prime", u"pricv", u"Primes cultures de vente", u"puce"},
        {u"prime", u"pricf", u"Primes cultures fourragères", u"puce"},
        {u"prime", u"pricm", u"Primes cultures maraîchères", u"puce"},
    };
    fondation::ArbreCles arbre;
    arbre.Vider(u"Racine"_s, u"Tableaux génériques proposés"_s, u"RepWinKalvo"_s);
    for (const Noeud& n : Groupes) {
        arbre.Ajouter(QString::fromUtf16(n.parent), QString::fromUtf16(n.cle), QString::fromUtf16(n.texte),
                      QString::fromUtf16(n.image));
        // The crop lines come right under their group, before the perennial crops.
        if (QStringView(n.cle) == u"cultu") tableaux_cultures::ListeLignesTableauCultures(arbre, u"cultu"_s);
    }
    return arbre;
}

fondation::ArbreCles ArbreValeursLigne(int typeLigne, const fondation::ArbreCles& maitre) {
    // The first two cases return a finished tree; the remaining types leave the switch and share
    // the copy made below.
    switch (typeLigne) {
    case modeles_tableaux::LigneSerie:
        return modeles_graphiques::CopierArbreSeries(maitre, QString(), false);
    case modeles_tableaux::LignesPredefinies:
        return ArbreTableauxGeneriques();
    default:
        break;
    }
    fondation::ArbreCles arbre = modeles_graphiques::CopierArbreSeries(maitre, QString(), true);
    const QString racine = u"Racine"_s;
    // At most one branch runs. A type that matches none keeps the tree as copied, so an unexpected
    // number gives a tree without additions and not an error.
    if (typeLigne == modeles_tableaux::LigneSerieCulture)
        tableaux_cultures::ListeLignesCultureAnnuelle(arbre, racine, true);
    else if (typeLigne == modeles_tableaux::LigneSerieCulturePerenne)
        tableaux_cultures::ListeLignesCulturePerenne(arbre, racine);
    else if (typeLigne == modeles_tableaux::LigneSerieActiviteLibre)
        tableaux_cultures::AjouterArbreActiLibres(arbre, racine);
    return arbre;
}

} // namespace modeles_tableaux_ui
