/*
 * Checks how a list of table models becomes a keyed tree of folders, sub-folders and models, and
 * how single folder nodes are added and model numbers read back from keys. The tree tests that
 * need models build a list with Bibliotheque, hand it to the builder with a recording message
 * sink, then look at the nodes, flattened by Decrire where the whole tree matters. The builder may
 * rewrite blank names in the list it is given, so a test that needs this also checks the list
 * after the call.
 */
#include "table_models/ArbreTableaux.h"

#include "support/Interactions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Classement {
    const char16_t* nom;
    const char16_t* dossier;
    const char16_t* sousDossier;
    // Rows that leave this out get 0. In the test below the one row that sets 1 gets the image
    // tab2 where the others get tab1.
    int multi = 0;
};

// Rows are appended to a freshly built state and the tests find the first row at index 1, so the
// state already holds one element at index 0. Row n here is therefore model n and key "tabn".
modeles_tableaux::EtatModelesTableaux Bibliotheque(std::initializer_list<Classement> classements) {
    modeles_tableaux::EtatModelesTableaux etat;
    for (const Classement& c : classements) {
        modeles_tableaux::ModeleTableau& m = etat.ModelesTableaux.emplace_back();
        m.Nom = QString::fromUtf16(c.nom);
        m.Dossier = QString::fromUtf16(c.dossier);
        m.SousDossier = QString::fromUtf16(c.sousDossier);
        m.MultiDossiers = static_cast<std::int16_t>(c.multi);
    }
    return etat;
}

// Each node as "key|text|image|parent", in tree order.
QStringList Decrire(const fondation::ArbreCles& arbre) {
    // The root has no parent, so its line ends with a bare "|".
    QStringList lignes;
    for (const fondation::NoeudArbre& n : arbre.Noeuds())
        lignes << n.cle + u'|' + n.texte + u'|' + n.image + u'|' + n.parent;
    return lignes;
}

} // namespace

TEST(ArbreTableaux, BibliothequeVide) {
    modeles_tableaux::EtatModelesTableaux vide;
    MessagesEnregistres messages;
    EXPECT_EQ(Decrire(modeles_tableaux::ConstruireArbreTableaux(vide, messages)),
              QStringList({u"Racine|Tableaux enregistrés|RepWinKalvo|"_s,
                           u"tab0|Aucun enregistrement|Vide|Racine"_s}));
    EXPECT_EQ(messages.Nombre(), 0);
}

TEST(ArbreTableaux, DossiersSousDossiersEtModeles) {
    // Row 2 has blanks round "Charges" and "Ventes": the tree shows both trimmed, so it joins the
    // "Ventes" node of row 1. Row 5 comes after "Achats" and "Divers" yet hangs under the "Bilan"
    // of "Ventes", since the key holds the folder as well: "Bilan#ssDoss##Ventes#Doss".
    modeles_tableaux::EtatModelesTableaux etat = Bibliotheque({
        {u"Produits", u"Ventes", u""},
        {u"  Charges  ", u" Ventes ", u"Bilan"},
        {u"   ", u"Achats", u"Bilan", 1},
        {u"Marges", u"", u""},
        {u"Résultat", u"Ventes", u" Bilan "},
    });
    MessagesEnregistres messages;
    const fondation::ArbreCles arbre = modeles_tableaux::ConstruireArbreTableaux(etat, messages);
    // Folders and sub-folders once each, in the order of their first model; a sub-folder of the same
    // name under another folder is a node of its own.
    EXPECT_EQ(Decrire(arbre), QStringList({
                                  u"Racine|Tableaux enregistrés|RepWinKalvo|"_s,
                                  u"Ventes#Doss|Ventes|Doss|Racine"_s,
                                  u"tab1|Produits|tab1|Ventes#Doss"_s,
                                  u"Bilan#ssDoss##Ventes#Doss|Bilan|ssDoss|Ventes#Doss"_s,
                                  u"tab2|Charges|tab1|Bilan#ssDoss##Ventes#Doss"_s,
                                  u"Achats#Doss|Achats|Doss|Racine"_s,
                                  u"Bilan#ssDoss##Achats#Doss|Bilan|ssDoss|Achats#Doss"_s,
                                  u"tab3|Nouveau tableau|tab2|Bilan#ssDoss##Achats#Doss"_s,
                                  u"Divers#Doss|Divers|Doss|Racine"_s,
                                  u"tab4|Marges|tab1|Divers#Doss"_s,
                                  u"tab5|Résultat|tab1|Bilan#ssDoss##Ventes#Doss"_s,
                              }));
    // Blanks are replaced in the models themselves; other names are kept as they were.
    EXPECT_EQ(etat.ModelesTableaux[3].Nom, u"Nouveau tableau"_s);
    EXPECT_EQ(etat.ModelesTableaux[4].Dossier, u"Divers"_s);
    EXPECT_EQ(etat.ModelesTableaux[2].Nom, u"  Charges  "_s);
    EXPECT_EQ(messages.Nombre(), 0);
}

TEST(ArbreTableaux, CleRefuseeArreteLeRemplissage) {
    // A folder named like a sub-folder's key (only a library written elsewhere holds one).
    modeles_tableaux::EtatModelesTableaux etat = Bibliotheque({
        {u"Un", u"A", u"B"},
        {u"Deux", u"B#ssDoss##A", u""},
        {u"Trois", u"C", u""},
    });
    // Sub-folder "B" of "A" has the key "B" + "#ssDoss##" + "A#Doss". Folder "B#ssDoss##A" with
    // "#Doss" added spells the same key, so row 2 is refused, and neither it nor row 3 reaches the
    // tree.
    MessagesEnregistres messages;
    const fondation::ArbreCles arbre = modeles_tableaux::ConstruireArbreTableaux(etat, messages);
    ASSERT_EQ(messages.boites.size(), 1);
    EXPECT_TRUE(messages.boites[0].startsWith(
        u"L'erreur suivante s'est produite au moment du remplissage de la liste des tableaux : \""_s));
    EXPECT_TRUE(messages.boites[0].endsWith(u"\"."_s));
    EXPECT_TRUE(arbre.Contient(u"tab1"_s));
    EXPECT_FALSE(arbre.Contient(u"tab2"_s));
    EXPECT_FALSE(arbre.Contient(u"C#Doss"_s));
}

TEST(ArbreTableaux, AjouterNoeudDossierUneFois) {
    fondation::ArbreCles arbre;
    arbre.Vider(modeles_tableaux::CleRacineTableaux, u"Tableaux enregistrés"_s, u"RepWinKalvo"_s);
    // True means the node is in the tree afterwards, whether this call added it or found it.
    // "DOSS" gives the same node as "Doss", so the count is 3: the root, Ventes and Bilan.
    EXPECT_TRUE(modeles_tableaux::AjouterNoeudDossier(arbre, u"Ventes"_s, u"Doss"_s, u"Racine"_s));
    EXPECT_TRUE(modeles_tableaux::AjouterNoeudDossier(arbre, u"Ventes"_s, u"DOSS"_s, u"Racine"_s));
    EXPECT_TRUE(modeles_tableaux::AjouterNoeudDossier(arbre, u"Bilan"_s, u"ssDoss"_s, u"Ventes#Doss"_s));
    EXPECT_TRUE(modeles_tableaux::AjouterNoeudDossier(arbre, u"Bilan"_s, u"ssDoss"_s, u"Ventes#Doss"_s));
    EXPECT_EQ(arbre.Nombre(), 3);
    // A sub-folder whose folder is not in the tree cannot be added.
    EXPECT_FALSE(modeles_tableaux::AjouterNoeudDossier(arbre, u"Bilan"_s, u"ssDoss"_s, u"Achats#Doss"_s));
}

TEST(ArbreTableaux, NumeroDeCle) {
    // Only "tab", in either case, followed by digits alone gives a number. Everything else gives
    // 0, the same as the "tab0" node of an empty library, so 0 means no model.
    const struct {
        const char16_t* cle;
        int numero;
    } cas[] = {{u"tab3", 3},  {u"TAB12", 12}, {u"tab0", 0},   {u"tab", 0},
               {u"tab2x", 0}, {u"tab-1", 0},  {u"Racine", 0}, {u"Ventes#Doss", 0}};
    for (const auto& c : cas)
        EXPECT_EQ(modeles_tableaux::NumeroDeCleTableau(QString::fromUtf16(c.cle)), c.numero)
            << QString::fromUtf16(c.cle).toStdString();
}
