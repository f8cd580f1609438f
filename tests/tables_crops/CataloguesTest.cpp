/*
 * Checks the catalogues of crop values that the program adds to a key tree: which nodes they add,
 * in what order, under which parent and with which text and image. Each test starts from a tree
 * holding just its root, calls a catalogue function, then compares the node count and chosen nodes
 * with fixed expectations. The last two tests cover refusal: an addition stops at the first node
 * the tree will not take, returns false and leaves in place what was added before it.
 */
#include "tables_crops/Catalogues.h"

#include "foundation/ArbreCles.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Racine = u"Racine"_s;

// The root counts as a node, so the totals checked below are one more than the number of nodes a
// catalogue adds.
fondation::ArbreCles ArbreRacine() {
    fondation::ArbreCles arbre;
    arbre.Vider(Racine, u"Séries proposées"_s);
    return arbre;
}

QString Texte(const fondation::ArbreCles& arbre, const QString& cle) {
    const fondation::NoeudArbre* noeud = arbre.Trouver(cle);
    // Gives a visible marker instead of following a null pointer, so that a missing key fails the
    // comparison with a readable message and cannot be mistaken for an empty text.
    return noeud ? noeud->texte : u"<absent>"_s;
}

QString Parent(const fondation::ArbreCles& arbre, const QString& cle) {
    const fondation::NoeudArbre* noeud = arbre.Trouver(cle);
    return noeud ? noeud->parent : u"<absent>"_s;
}

// "@" + each record from `premier` to `dernier`.
QStringList Enregistrements(int premier, int dernier) {
    // Both ends are included: 180 to 185 gives six keys, "@180" to "@185".
    QStringList cles;
    for (int n = premier; n <= dernier; ++n)
        cles.append(u'@' + QString::number(n));
    return cles;
}

// Groups ("rep") hang from the root or from another group, values ("puce") from a group, at the
// depth the catalogue puts them (the root being at depth 0).
void VerifierFormes(const fondation::ArbreCles& arbre, int profondeurGroupesMax) {
    for (const fondation::NoeudArbre& noeud : arbre.Noeuds()) {
        // The root has no parent to climb to, so the rules below do not apply to it.
        if (noeud.cle == Racine) continue;
        int profondeur = 0;
        // Counts the nodes between this one and the root: 0 for a direct child of the root, 1 for
        // a child of such a group. The climb stops at Racine and nowhere else, so this check suits
        // trees built by ArbreRacine, where every chain of parents leads back to that key.
        for (QString p = noeud.parent; p != Racine; p = Parent(arbre, p))
            ++profondeur;
        const QString imageParent = arbre.Trouver(noeud.parent)->image;
        if (noeud.image == u"rep"_s) {
            // A limit of 1 allows groups directly under the root alone; a limit of 2 also allows
            // groups inside those.
            EXPECT_LT(profondeur, profondeurGroupesMax) << qPrintable(noeud.cle);
            // The root is accepted as a parent by its depth, because its image need not be "rep";
            // deeper down the parent has to be a group.
            EXPECT_TRUE(profondeur == 0 || imageParent == u"rep"_s) << qPrintable(noeud.cle);
        } else {
            EXPECT_EQ(noeud.image, u"puce"_s) << qPrintable(noeud.cle);
            EXPECT_EQ(imageParent, u"rep"_s) << qPrintable(noeud.cle);
            // A group holds values or groups, never both.
            for (const QString& frere : arbre.Enfants(noeud.parent))
                EXPECT_EQ(arbre.Trouver(frere)->image, u"puce"_s) << qPrintable(frere);
        }
    }
}

struct NoeudAttendu {
    QString cle, texte, parent;
};

void VerifierNoeuds(const fondation::ArbreCles& arbre, std::initializer_list<NoeudAttendu> attendus) {
    for (const NoeudAttendu& a : attendus) {
        // A missing node fails on both lines, with "<absent>" as its text and as its parent. The
        // key is printed because the line number is the same for the whole list.
        EXPECT_EQ(Texte(arbre, a.cle), a.texte) << qPrintable(a.cle);
        EXPECT_EQ(Parent(arbre, a.cle), a.parent) << qPrintable(a.cle);
    }
}

} // namespace

TEST(Catalogues, LignesDuTableauDesCultures) {
    fondation::ArbreCles arbre;
    arbre.Vider(u"cultu"_s, u"Cultures"_s);
    ASSERT_TRUE(tableaux_cultures::ListeLignesTableauCultures(arbre, u"cultu"_s));
    // 29 is the root plus its 28 children, so the count also shows that this catalogue is flat,
    // with nothing below the first level.
    EXPECT_EQ(arbre.Nombre(), 29);
    const QStringList enfants = arbre.Enfants(u"cultu"_s);
    ASSERT_EQ(enfants.size(), 28);
    // A few positions are checked besides the ends, as the order of the children is part of what
    // the catalogue promises.
    EXPECT_EQ(enfants.first(), u"Rendement"_s);
    EXPECT_EQ(enfants[2], u"QteReColte"_s);
    EXPECT_EQ(enfants[20], u"VarInv"_s);
    EXPECT_EQ(enfants.last(), u"Creance"_s);
    VerifierNoeuds(arbre, {
                              {u"QteReColte"_s, u"Quantité récoltée"_s, u"cultu"_s},
                              {u"VarInv"_s, u"Variation d'inventaire"_s, u"cultu"_s},
                              {u"Taxe1"_s, u"Taxes et cot. prof."_s, u"cultu"_s},
                              {u"Creance"_s, u"Créance"_s, u"cultu"_s},
                          });
    for (const QString& cle : enfants)
        EXPECT_EQ(arbre.Trouver(cle)->image, u"puce"_s) << qPrintable(cle);
}

TEST(Catalogues, ValeursDUneCultureAnnuelle) {
    {
        // Without the calculated values there are 23 children and the root. The last argument set
        // to true adds five more at the end, which brings the total from 24 to 29.
        fondation::ArbreCles arbre = ArbreRacine();
        ASSERT_TRUE(tableaux_cultures::ListeLignesCultureAnnuelle(arbre, Racine, false));
        EXPECT_EQ(arbre.Nombre(), 24);
        EXPECT_EQ(arbre.Enfants(Racine).last(), u"@65"_s);
        EXPECT_FALSE(arbre.Contient(u"@6-5"_s));
    }
    fondation::ArbreCles arbre = ArbreRacine();
    ASSERT_TRUE(tableaux_cultures::ListeLignesCultureAnnuelle(arbre, Racine, true));
    EXPECT_EQ(arbre.Nombre(), 29);
    const QStringList enfants = arbre.Enfants(Racine);
    EXPECT_EQ(enfants.first(), u"@1"_s);
    EXPECT_EQ(enfants[4], u"@4cession"_s);
    EXPECT_EQ(enfants[22], u"@65"_s);
    // Indices 0 to 22 are the values common to both forms, ending with "@65"; the calculated ones
    // start at 23.
    EXPECT_EQ(enfants.mid(23), (QStringList{u"@17x22/1"_s, u"@6-5"_s, u"@13x1"_s, u"@18x19"_s, u"@65/1"_s}));
    VerifierNoeuds(arbre, {
                              {u"@4cession"_s, u"Prix de cession"_s, Racine},
                              {u"@14"_s, u"Marge ou coût net opé. /ha"_s, Racine},
                              {u"@24"_s, u"Prélevé + achat"_s, Racine},
                              {u"@17x22/1"_s, u"Produit reçu (cession)"_s, Racine},
                              {u"@65/1"_s, u"Primes / divers"_s, Racine},
                          });
    for (const QString& cle : enfants)
        EXPECT_EQ(arbre.Trouver(cle)->image, u"puce"_s) << qPrintable(cle);
}

TEST(Catalogues, ValeursDUneCulturePerenne) {
    fondation::ArbreCles arbre = ArbreRacine();
    ASSERT_TRUE(tableaux_cultures::ListeLignesCulturePerenne(arbre, Racine));
    // One root, 12 groups and 106 values. VerifierFormes is called with a limit of 1, so no group
    // may sit inside another.
    EXPECT_EQ(arbre.Nombre(), 119);
    EXPECT_EQ(arbre.Enfants(Racine), (QStringList{u"caract"_s, u"produits"_s, u"charges"_s, u"marge"_s,
                                                  u"surface"_s, u"quantite"_s, u"gestock"_s, u"transfo"_s,
                                                  u"CHtransfo"_s, u"MBtransfo"_s, u"Invest"_s, u"Subv"_s}));
    VerifierFormes(arbre, 1);

    EXPECT_EQ(arbre.Enfants(u"transfo"_s).size(), 25);
    EXPECT_EQ(arbre.Enfants(u"charges"_s).size(), 19);
    EXPECT_EQ(arbre.Enfants(u"Subv"_s), (QStringList{u"@39"_s, u"@30"_s, u"@31"_s}));
    EXPECT_EQ(arbre.Enfants(u"transfo"_s).last(), u"@75-85+87/52t+53t+54t"_s);
    // Texts may repeat where keys may not: "@26" and "@27" both read "Charges" in the same group,
    // and "Stock début (valeur)" appears in two groups. This is why nodes are looked up by key.
    VerifierNoeuds(arbre, {
                              {u"caract"_s, u"Caractéristiques"_s, Racine},
                              {u"@63"_s, u"Qté au prix 1"_s, u"quantite"_s},
                              {u"@63t"_s, u"Prix 2"_s, u"transfo"_s},
                              {u"@78/46t"_s, u"Marge /U"_s, u"MBtransfo"_s},
                              {u"@26"_s, u"Charges"_s, u"charges"_s},
                              {u"@27"_s, u"Charges"_s, u"charges"_s},
                              {u"@82a-1"_s, u"Stock début (valeur)"_s, u"gestock"_s},
                              {u"@84a-1"_s, u"Stock début (valeur)"_s, u"transfo"_s},
                              {u"@58"_s, u"Main d'oeuvre"_s, u"charges"_s},
                              {u"@76"_s, u"Matière sèche"_s, u"CHtransfo"_s},
                          });
}

TEST(Catalogues, ValeursDesActivitesLibres) {
    fondation::ArbreCles arbre = ArbreRacine();
    ASSERT_TRUE(tableaux_cultures::AjouterArbreActiLibres(arbre, Racine));
    // The largest of the catalogues, and the one with groups inside groups, hence the limit of 2
    // given to VerifierFormes.
    EXPECT_EQ(arbre.Nombre(), 236);
    EXPECT_EQ(arbre.Enfants(Racine),
              (QStringList{u"inventaire"_s, u"effectif"_s, u"criteres"_s, u"marge"_s, u"prix"_s}));
    VerifierFormes(arbre, 2);
    // Inventory values lie right below their group, all others one level deeper.
    EXPECT_EQ(arbre.Enfants(u"inventaire"_s).size(), 13);
    EXPECT_EQ(arbre.Enfants(u"effectif"_s),
              (QStringList{u"effrepro"_s, u"femelles"_s, u"effmales"_s, u"ugb"_s}));
    EXPECT_EQ(arbre.Enfants(u"prix"_s).size(), 8);

    // Whole ranges are compared, so a record that is missing, doubled or out of order in one of
    // these groups makes the check fail.
    EXPECT_EQ(arbre.Enfants(u"consototal"_s), Enregistrements(180, 185));
    EXPECT_EQ(arbre.Enfants(u"consomales"_s), Enregistrements(177, 179));
    EXPECT_EQ(arbre.Enfants(u"product"_s), Enregistrements(36, 45));
    EXPECT_EQ(arbre.Enfants(u"venteprod"_s), Enregistrements(306, 315));
    EXPECT_EQ(arbre.Enfants(u"femelles"_s), Enregistrements(56, 81));
    EXPECT_EQ(arbre.Enfants(u"effmales"_s), Enregistrements(107, 132));

    // The same text is used in three groups for different records, so the search goes by text and
    // notes the parent and key of each match, in the order of the tree: "@175", then "@178", then
    // "@184".
    QStringList alimentsMoinsUnAn;
    for (const fondation::NoeudArbre& noeud : arbre.Noeuds())
        if (noeud.texte == u"Aliments - 1 an (kg)"_s)
            alimentsMoinsUnAn.append(noeud.parent + u':' + noeud.cle);
    EXPECT_EQ(alimentsMoinsUnAn,
              (QStringList{u"consofemel:@175"_s, u"consomales:@178"_s, u"consototal:@184"_s}));

    VerifierNoeuds(arbre, {
                              {u"@38"_s, u"Produit 3"_s, u"product"_s},
                              {u"@56"_s, u"Achat ani. 1"_s, u"femelles"_s},
                              {u"@80"_s, u"Vente ani. 10"_s, u"femelles"_s},
                              {u"@116"_s, u"Achat ani. 10"_s, u"effmales"_s},
                              {u"@287"_s, u"Achat mâle 1"_s, u"achatmale"_s},
                              {u"@296"_s, u"Achat mâle 10"_s, u"achatmale"_s},
                              {u"@24"_s, u"Valeur d'inventaire femelle adulte"_s, u"inventaire"_s},
                              {u"@429"_s, u"Achats femelles renouvellement"_s, u"produit"_s},
                              {u"@247"_s, u"Vente réformes (€)"_s, u"vente"_s},
                              {u"@304"_s, u"Aliments autres"_s, u"divers"_s},
                              {u"ugb"_s, u"U.G.B"_s, u"effectif"_s},
                              {u"criteres"_s, u"Critères techniques"_s, Racine},
                          });
}

TEST(Catalogues, UnNoeudRefuseArreteLAjout) {
    // Gives the catalogues one common signature so that a single loop can test them. The annual
    // crop function takes a third argument, which the two lambdas fix to false and to true. The
    // count includes the root, as in the tests above.
    const struct {
        const char* nom;
        std::function<bool(fondation::ArbreCles&, const QString&)> ajouter;
        qsizetype nombre;
    } catalogues[] = {
        {"lignes de cultures", tableaux_cultures::ListeLignesTableauCultures, 29},
        {"culture annuelle",
         [](fondation::ArbreCles& a, const QString& p) {
             return tableaux_cultures::ListeLignesCultureAnnuelle(a, p, false);
         },
         24},
        {"culture annuelle et calculs",
         [](fondation::ArbreCles& a, const QString& p) {
             return tableaux_cultures::ListeLignesCultureAnnuelle(a, p, true);
         },
         29},
        {"culture pérenne", tableaux_cultures::ListeLignesCulturePerenne, 119},
        {"activités libres", tableaux_cultures::AjouterArbreActiLibres, 236},
    };
    for (const auto& c : catalogues) {
        // A second call fails on its first node, already present, and adds nothing.
        fondation::ArbreCles arbre = ArbreRacine();
        ASSERT_TRUE(c.ajouter(arbre, Racine)) << c.nom;
        EXPECT_EQ(arbre.Nombre(), c.nombre) << c.nom;
        // The nodes are copied before the second call; a count alone would not notice a node
        // replaced by another at the end of the list.
        const QList<fondation::NoeudArbre> avant = arbre.Noeuds();
        EXPECT_FALSE(c.ajouter(arbre, Racine)) << c.nom;
        EXPECT_EQ(arbre.Nombre(), c.nombre) << c.nom;
        EXPECT_EQ(arbre.Noeuds().last().cle, avant.last().cle) << c.nom;

        // So does a parent that is not in the tree.
        fondation::ArbreCles sansParent = ArbreRacine();
        // Keys are compared with their case: "racine" is not "Racine", so the parent is not found
        // and the tree keeps its root alone.
        EXPECT_FALSE(c.ajouter(sansParent, u"racine"_s)) << c.nom;
        EXPECT_EQ(sansParent.Nombre(), 1) << c.nom;
    }
}

TEST(Catalogues, LesNoeudsAvantLeRefusRestent) {
    // A key already in the tree stops the catalogue where it falls.
    fondation::ArbreCles annuelle = ArbreRacine();
    // "@4" is put in by hand first. The catalogue then adds "@1", "@2" and "@3", meets "@4" and
    // stops, which is why "@4" comes first among the children and keeps its own text.
    annuelle.Ajouter(Racine, u"@4"_s, u"Déjà là"_s, u"puce"_s);
    EXPECT_FALSE(tableaux_cultures::ListeLignesCultureAnnuelle(annuelle, Racine, true));
    EXPECT_EQ(annuelle.Enfants(Racine), (QStringList{u"@4"_s, u"@1"_s, u"@2"_s, u"@3"_s}));
    EXPECT_EQ(Texte(annuelle, u"@4"_s), u"Déjà là"_s);

    // Inside a sub-group: the groups opened before the refused value stay, empty.
    fondation::ArbreCles actiLibres = ArbreRacine();
    actiLibres.Ajouter(Racine, u"@15"_s, u"Déjà là"_s, u"puce"_s);
    EXPECT_FALSE(tableaux_cultures::AjouterArbreActiLibres(actiLibres, Racine));
    // Counted in order: the root and the "@15" placed by hand (2), the group "inventaire" (1), its
    // values (13), then the groups "effectif" and "effrepro" (2), which makes 18. The refused
    // "@15" is the first value of "effrepro", so that group stays empty.
    EXPECT_EQ(actiLibres.Nombre(), 2 + 1 + 13 + 2);
    EXPECT_EQ(actiLibres.Enfants(u"effectif"_s), QStringList{u"effrepro"_s});
    EXPECT_TRUE(actiLibres.Enfants(u"effrepro"_s).isEmpty());
    EXPECT_FALSE(actiLibres.Contient(u"@4"_s));
}
