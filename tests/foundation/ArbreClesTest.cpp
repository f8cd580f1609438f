/*
 * Checks a tree whose nodes name their parent by key and are read back as a flat list in insertion
 * order. Each test starts from the six-node tree of ArbreEntrelace, then looks at it through its
 * keys, its children lists or a single node. Additions report success as a boolean, and a refused
 * one must leave the tree as it was.
 */
#include "foundation/ArbreCles.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Racine = QStringLiteral("Racine");

// A root with two groups, whose children are added alternately.
fondation::ArbreCles ArbreEntrelace() {
    fondation::ArbreCles arbre;
    arbre.Vider(Racine, QStringLiteral("Séries proposées"));
    arbre.Ajouter(Racine, u"a"_s, u"A"_s, u"rep"_s);
    arbre.Ajouter(Racine, u"b"_s, u"B"_s, u"rep"_s);
    // The order a1, b1, a2 differs from a walk branch by branch (a, a1, a2, b, b1), so the test
    // can tell which of the two Noeuds follows.
    arbre.Ajouter(u"a"_s, u"a1"_s, u"A 1"_s, u"puce"_s);
    arbre.Ajouter(u"b"_s, u"b1"_s, u"B 1"_s, u"puce"_s);
    arbre.Ajouter(u"a"_s, u"a2"_s, u"A 2"_s, u"puce"_s);
    return arbre;
}

QStringList Cles(const fondation::ArbreCles& arbre) {
    QStringList cles;
    for (const fondation::NoeudArbre& noeud : arbre.Noeuds())
        cles.append(noeud.cle);
    return cles;
}

} // namespace

TEST(ArbreCles, GardeLOrdreDInsertion) {
    const fondation::ArbreCles arbre = ArbreEntrelace();
    EXPECT_EQ(arbre.Nombre(), 6);
    EXPECT_EQ(Cles(arbre), (QStringList{u"Racine"_s, u"a"_s, u"b"_s, u"a1"_s, u"b1"_s, u"a2"_s}));
    EXPECT_EQ(arbre.Enfants(Racine), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(arbre.Enfants(u"a"_s), (QStringList{u"a1"_s, u"a2"_s}));
    EXPECT_EQ(arbre.Enfants(u"a2"_s), QStringList());
    // The empty key stands for the level above the root: it lists the top-level nodes, and the
    // root gives it as its parent.
    EXPECT_EQ(arbre.Enfants(QString()), QStringList{Racine});

    const fondation::NoeudArbre* a2 = arbre.Trouver(u"a2"_s);
    ASSERT_NE(a2, nullptr);
    EXPECT_EQ(a2->texte, u"A 2"_s);
    EXPECT_EQ(a2->image, u"puce"_s);
    EXPECT_EQ(a2->parent, u"a"_s);
    EXPECT_EQ(arbre.Trouver(Racine)->parent, QString());
    EXPECT_EQ(arbre.Trouver(Racine)->texte, u"Séries proposées"_s);
}

TEST(ArbreCles, RefuseSansRienChanger) {
    // One broken rule per row. The duplicate row offers a1 under b although it exists under a:
    // keys are unique in the whole tree, not just among siblings.
    const struct {
        const char* cas;
        QString parent, cle;
    } refus[] = {
        {"clé en double", u"b"_s, u"a1"_s},  {"clé de la racine", u"a"_s, Racine},
        {"parent absent", u"c"_s, u"c1"_s},  {"parent d'une autre casse", u"racine"_s, u"c1"_s},
        {"sans parent", QString(), u"c1"_s}, {"clé vide", u"a"_s, QString()},
    };
    for (const auto& r : refus) {
        // A fresh tree per row keeps a wrongly accepted node from disturbing the next row.
        fondation::ArbreCles arbre = ArbreEntrelace();
        EXPECT_FALSE(arbre.Ajouter(r.parent, r.cle, u"autre"_s, u"puce"_s)) << r.cas;
        EXPECT_EQ(Cles(arbre), Cles(ArbreEntrelace())) << r.cas;
        // The existing a1 must be neither moved under b nor renamed "autre" by the refused
        // duplicate.
        EXPECT_EQ(arbre.Trouver(u"a1"_s)->parent, u"a"_s) << r.cas;
        EXPECT_EQ(arbre.Trouver(u"a1"_s)->texte, u"A 1"_s) << r.cas;
    }
}

TEST(ArbreCles, ClesCompareesTellesQuEcrites) {
    fondation::ArbreCles arbre = ArbreEntrelace();
    // A different case or a trailing space makes a different key, so both join a1 under the same
    // parent.
    EXPECT_TRUE(arbre.Ajouter(u"a"_s, u"A1"_s, u"autre"_s, u"puce"_s));
    EXPECT_TRUE(arbre.Ajouter(u"a"_s, u"a1 "_s, u"autre"_s, u"puce"_s));
    EXPECT_TRUE(arbre.Contient(u"A1"_s));
    EXPECT_FALSE(arbre.Contient(u"A2"_s));
    EXPECT_EQ(arbre.Trouver(u"racine"_s), nullptr);
    EXPECT_EQ(arbre.Enfants(u"a"_s), (QStringList{u"a1"_s, u"a2"_s, u"A1"_s, u"a1 "_s}));
}

TEST(ArbreCles, ViderLaisseUneSeuleRacine) {
    fondation::ArbreCles arbre = ArbreEntrelace();
    arbre.Vider(Racine, u"Tableaux enregistrés"_s);
    EXPECT_EQ(arbre.Nombre(), 1);
    EXPECT_FALSE(arbre.Contient(u"a"_s));
    EXPECT_EQ(arbre.Trouver(Racine)->texte, u"Tableaux enregistrés"_s);
    // The keys of the emptied nodes are free again.
    EXPECT_TRUE(arbre.Ajouter(Racine, u"a1"_s, u"A 1"_s, u"puce"_s));
    EXPECT_EQ(arbre.Enfants(Racine), QStringList{u"a1"_s});

    // A second top-level node is taken, a second one with the root's key is not.
    EXPECT_TRUE(arbre.AjouterRacine(u"autre"_s, u"Autre"_s));
    EXPECT_FALSE(arbre.AjouterRacine(Racine, u"Double"_s));
    EXPECT_EQ(arbre.Enfants(QString()), (QStringList{Racine, u"autre"_s}));
}
