/*
 * Exercises the editor behind the tree of table models: clicking, selecting and deleting nodes,
 * renaming, filling rows with defaults and refusing row or table types that clash. The Editeur
 * fixture builds a small library, derives the tree from it and hands the same state objects to the
 * functions under test, so effects are read back from the models, the tree, the recorded messages
 * and the returned display values. Tree keys carry model numbers, so the tree must be rebuilt
 * after models are added by hand. The EditeurLignes tests need no library and check functions that
 * turn choices into texts, visibility or a guide path.
 */
#include "table_models/EditionTableaux.h"

#include "foundation/Fondation.h"
#include "support/Interactions.h"
#include "table_models/ArbreTableaux.h"
#include "table_models/BibliothequeTableaux.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Message boxes with their titles, the bubbles by their second line.
class Boites : public fondation::Messages {
public:
    // Keeps the icon and title beside the text, because some tests check how a refusal is
    // presented and not only its wording.
    struct Boite {
        QString texte, titre;
        Icone icone;
    };
    QList<Boite> boites;
    QStringList bulles;

    // The other arguments are dropped, so a test can't tell two bubbles apart by anything but
    // their second line.
    void AfficherBulle(const QString&, const QString& ligne2, const QString&, Style) override {
        bulles << ligne2;
    }
    void BoiteMessage(const QString& texte, const QString& titre, Icone icone) override {
        boites.append({texte, titre, icone});
    }
};

// Ventes (Produits; Bilan: Charges), Achats (Bilan: Stocks), Divers (Marges).
class Editeur : public ::testing::Test {
protected:
    // The framework calls this before each test; table-driven tests call Preparer again inside
    // their loop so that one case can't leak into the next.
    void SetUp() override { Preparer(); }

    // A fresh library, tree and editor.
    void Preparer() {
        // Assigning empty values also discards recorded messages and any scripted reply that the
        // previous case did not use.
        modeles = {};
        etat = {};
        bibliotheque = {};
        messages = {};
        questions = {};
        // The order of these calls fixes the numbers used everywhere below: Produits is model 1
        // (tab1), Charges 2, Stocks 3 and Marges 4. Reordering them would break the expected keys.
        Ajouter(u"Produits"_s, u"Ventes"_s, {});
        Ajouter(u"Charges"_s, u"Ventes"_s, u"Bilan"_s);
        // The final 1 makes Stocks the only comparison table of the library, which gives its node
        // a different image and ties its insertion to the second tab.
        Ajouter(u"Stocks"_s, u"Achats"_s, u"Bilan"_s, 1);
        Ajouter(u"Marges"_s, u"Divers"_s, {});
        Reconstruire();
        // This size and the alignment below reappear as the 10 and the l in the style strings
        // expected by LignesParDefaut.
        options.TaillePoliceTableau = 10;
        options.AlignementTableau = u"l"_s;
        // Each preset text names its own indexes, so a border found on a row shows which preset it
        // came from: P4.1 is preset 4, with j = 0 for the label border and j = 1 for the value
        // border.
        for (int k = 0; k < 6; ++k)
            for (int j = 0; j < 2; ++j)
                options.PresetsTableau[k][j] = u"P%1.%2"_s.arg(k).arg(j);
    }

    void Ajouter(const QString& nom, const QString& dossier, const QString& sousDossier, int multi = 0) {
        // The reference is valid only until the next model is appended, since growing the vector
        // may move its elements.
        modeles_tableaux::ModeleTableau& m = modeles.ModelesTableaux.emplace_back();
        m.Nom = nom;
        m.Dossier = dossier;
        m.SousDossier = sousDossier;
        m.MultiDossiers = static_cast<std::int16_t>(multi);
        m.NbDossiers = 3;
    }
    // Has to follow any direct change to the list of models, as the tree is not updated by
    // Ajouter.
    void Reconstruire() { modeles_tableaux::ReconstruireArbreTableaux(etat, modeles, messages); }
    // Takes the model number used in tree keys, so M(2) is the model of node tab2; there is no
    // range check.
    modeles_tableaux::ModeleTableau& M(int n) { return modeles.ModelesTableaux[static_cast<std::size_t>(n)]; }
    // Gives one Nom/Dossier/SousDossier text per model, in library order. The loop starts at 1
    // because slot 0 holds no model, and an empty sub-folder leaves a trailing slash, as in
    // Produits/Ventes/.
    QStringList Noms() {
        QStringList noms;
        for (std::size_t i = 1; i < modeles.ModelesTableaux.size(); ++i) {
            const modeles_tableaux::ModeleTableau& m = modeles.ModelesTableaux[i];
            noms << m.Nom + u'/' + m.Dossier + u'/' + m.SousDossier;
        }
        return noms;
    }

    modeles_tableaux::EtatModelesTableaux modeles;
    modeles_tableaux::EtatEditionTableaux etat;
    modeles_tableaux::EtatBibliothequeTableaux bibliotheque;
    fondation::OptionsEditeurSvg options;
    Boites messages;
    // Replies are queued in advance and the questions put to the user are kept in posees, so a
    // test can check both the wording and that nothing was asked.
    QuestionsScriptees questions;
};

} // namespace

TEST_F(Editeur, EtatsDesNoeuds) {
    using E = modeles_tableaux::AffichageNoeud::Etat;
    // Each case is a click on the key cle with the tab onglet showing; selectionne is the node
    // that ends up selected, which differs from cle for the root.
    const struct {
        const char16_t* cle;
        int onglet;
        const char16_t* selectionne;
        E etat;
        int numero;
        bool insertion;
    } cas[] = {
        // The root stands for its first child.
        {u"Racine", 1, u"Ventes#Doss", E::Dossier, 0, false},
        {u"Bilan#ssDoss##Ventes#Doss", 1, u"Bilan#ssDoss##Ventes#Doss", E::Dossier, 0, false},
        {u"tab2", 1, u"tab2", E::Tableau, 2, true},
        // A comparison table can be inserted from its own tab only.
        {u"tab3", 1, u"tab3", E::Tableau, 3, false},
        {u"tab3", 2, u"tab3", E::Tableau, 3, true},
    };
    for (const auto& c : cas) {
        // Starting from model 4, which no case clicks, makes it visible whether a click replaced
        // the current model or left it alone.
        etat.NumTableauCourant = 4;
        const modeles_tableaux::AffichageNoeud a =
            modeles_tableaux::ClicNoeudTableau(etat, modeles, QString::fromUtf16(c.cle), c.onglet);
        SCOPED_TRACE(QString::fromUtf16(c.cle).toStdString());
        EXPECT_EQ(etat.NoeudSelectionne, QString::fromUtf16(c.selectionne));
        EXPECT_EQ(a.etat, c.etat);
        EXPECT_EQ(a.numero, c.numero);
        EXPECT_EQ(a.insertionPossible, c.insertion);
        // Only a model becomes the current one.
        EXPECT_EQ(etat.NumTableauCourant, c.numero ? c.numero : 4);
    }
    // Clicking a folder gives a hint to pick a model instead of the details of one.
    EXPECT_EQ(modeles_tableaux::ClicNoeudTableau(etat, modeles, u"Achats#Doss"_s, 1).info,
              u"Sélectionnez un tableau dans la liste de gauche"_s);
    // A folder of a library written elsewhere may begin with "tab": still a folder.
    Ajouter(u"Soldes"_s, u"Tableaux"_s, {});
    // Without this the new folder would have no node, and the click below would be treated as an
    // unknown key.
    Reconstruire();
    EXPECT_EQ(modeles_tableaux::ClicNoeudTableau(etat, modeles, u"Tableaux#Doss"_s, 1).etat, E::Dossier);
    // A key the tree does not hold changes nothing.
    modeles_tableaux::ClicNoeudTableau(etat, modeles, u"tab9"_s, 1);
    EXPECT_EQ(etat.NoeudSelectionne, u"Tableaux#Doss"_s);

    // In an empty library the root's first child is the placeholder tab0. It has the form of a
    // model key but must be reported as no table at all, with nothing to insert.
    modeles_tableaux::EtatModelesTableaux vide;
    modeles_tableaux::ReconstruireArbreTableaux(etat, vide, messages);
    const modeles_tableaux::AffichageNoeud a = modeles_tableaux::ClicNoeudTableau(etat, vide, u"Racine"_s, 1);
    EXPECT_EQ(etat.NoeudSelectionne, u"tab0"_s);
    EXPECT_EQ(a.etat, E::AucunTableau);
    EXPECT_EQ(a.info, u"Cliquez le bouton ' Ajout ' pour créer un tableau"_s);
    EXPECT_FALSE(a.insertionPossible);
}

TEST_F(Editeur, SelectionnerNoeud) {
    // The last argument is the image the node must carry, and the result is 1 on a match and 0
    // otherwise.
    EXPECT_EQ(modeles_tableaux::SelectionnerNoeud(etat, u"Ventes#Doss"_s, u"doss"_s), 1);
    EXPECT_EQ(etat.NoeudSelectionne, u"Ventes#Doss"_s);
    // The key is exact, the image any case; a miss keeps the selection.
    EXPECT_EQ(modeles_tableaux::SelectionnerNoeud(etat, u"ventes#Doss"_s, u"doss"_s), 0);
    // Node tab3 is Stocks, a comparison table whose image is tab2. Asking for tab1, the image of
    // an ordinary table, therefore fails even though the key exists.
    EXPECT_EQ(modeles_tableaux::SelectionnerNoeud(etat, u"tab3"_s, u"tab1"_s), 0);
    EXPECT_EQ(etat.NoeudSelectionne, u"Ventes#Doss"_s);
    EXPECT_EQ(modeles_tableaux::SelectionnerNoeud(etat, u"tab3"_s, u"TAB2"_s), 1);
}

TEST_F(Editeur, Suppressions) {
    // The library as Noms gives it, joined with bars. A case with an empty apres expects exactly
    // this text, meaning that nothing was changed.
    const QString initial = u"Produits/Ventes/|Charges/Ventes/Bilan|Stocks/Achats/Bilan|Marges/Divers/"_s;
    // Removing a folder or sub-folder never removes models here: they move to the default folder
    // Divers, or up into the parent folder. Charges keeps its sub-folder Bilan when Ventes is
    // deleted, becoming Charges/Divers/Bilan.
    const struct {
        const char16_t* noeud;
        fondation::Reponse reponse;
        const char16_t* question; // its start; empty: none asked
        const char16_t* refus;    // the box or bubble; empty: none
        const char16_t* apres;
        const char16_t* selectionne;
        // True when the node selected after the deletion must also be opened in the tree.
        bool developpe;
    } cas[] = {
        {u"Divers#Doss", fondation::Reponse::Oui, u"",
         u"' Divers ' est le dossier par défaut. Vous ne pouvez le supprimer !", u"", u"Divers#Doss", false},
        {u"Ventes#Doss", fondation::Reponse::Non, u"Les tableaux contenus dans le dossier ' Ventes '\n", u"",
         u"", u"Ventes#Doss", false},
        {u"Ventes#Doss", fondation::Reponse::Oui,
         u"Les tableaux contenus dans le dossier ' Ventes '\nseront placés dans le dossier par défaut : ' "
         u"Divers "
         u"'.\nSupprimer le dossier ' Ventes ' ?",
         u"", u"Produits/Divers/|Charges/Divers/Bilan|Stocks/Achats/Bilan|Marges/Divers/", u"Divers#Doss",
         true},
        // Only the sub-folder of that folder goes.
        {u"Bilan#ssDoss##Ventes#Doss", fondation::Reponse::Oui,
         u"Les tableaux contenus dans le sous-dossier ' Bilan '\nseront placés directement dans le dossier : "
         u"' "
         u"Ventes '.\nSupprimer le sous-dossier ' Bilan ' ?",
         u"", u"Produits/Ventes/|Charges/Ventes/|Stocks/Achats/Bilan|Marges/Divers/", u"Ventes#Doss", true},
        // The last model of its folder: the folder goes too, and the tree's second node is selected.
        {u"tab3", fondation::Reponse::Oui, u"Supprimer le tableau ' Stocks ' ?", u"",
         u"Produits/Ventes/|Charges/Ventes/Bilan|Marges/Divers/", u"Ventes#Doss", false},
        {u"tab1", fondation::Reponse::Oui, u"Supprimer le tableau ' Produits ' ?", u"",
         u"Charges/Ventes/Bilan|Stocks/Achats/Bilan|Marges/Divers/", u"Ventes#Doss", true},
        {u"Racine", fondation::Reponse::Oui, u"", u"Aucun tableau à supprimer !", u"", u"Racine", false},
    };
    for (const auto& c : cas) {
        Preparer();
        SCOPED_TRACE(QString::fromUtf16(c.noeud).toStdString());
        // The selection is set directly, without a click, because the deletion works from the
        // selected node.
        etat.NoeudSelectionne = QString::fromUtf16(c.noeud);
        // Queued even for cases that must be refused before any question; the next Preparer throws
        // the unused reply away.
        questions.reponses.enqueue(c.reponse);
        const modeles_tableaux::ResultatSuppression r =
            modeles_tableaux::SupprimerElementArbre(etat, modeles, bibliotheque, messages, questions);
        const QString question = QString::fromUtf16(c.question);
        // The empty case needs its own branch: every text starts with an empty one, so startsWith
        // would pass even if a question had been asked.
        if (question.isEmpty())
            EXPECT_TRUE(questions.posees.isEmpty());
        else
            EXPECT_TRUE(questions.posees.value(0).startsWith(question))
                << questions.posees.value(0).toStdString();
        const QString refus = QString::fromUtf16(c.refus);
        // A refusal may come as a box or as a bubble, so the box is looked at first. When neither
        // was shown, value(0) on the empty list gives an empty text, which equals an empty refus.
        EXPECT_EQ(messages.boites.isEmpty() ? messages.bulles.value(0) : messages.boites[0].texte, refus);
        const QString apres = QString::fromUtf16(c.apres);
        EXPECT_EQ(Noms().join(u'|'), apres.isEmpty() ? initial : apres);
        EXPECT_EQ(r.modifie, !apres.isEmpty());
        EXPECT_EQ(etat.NoeudSelectionne, QString::fromUtf16(c.selectionne));
        // When nothing is to be opened the returned key must be empty, not merely different from
        // the selection.
        EXPECT_EQ(r.noeudDeveloppe, c.developpe ? etat.NoeudSelectionne : QString());
    }
}

TEST_F(Editeur, SuppressionBibliothequeVideEtModeleCourant) {
    // A separate empty library is paired with the shared tree state, so the tree has to be rebuilt
    // from it before the click.
    modeles_tableaux::EtatModelesTableaux vide;
    modeles_tableaux::ReconstruireArbreTableaux(etat, vide, messages);
    modeles_tableaux::ClicNoeudTableau(etat, vide, u"Racine"_s, 1);
    EXPECT_FALSE(
        modeles_tableaux::SupprimerElementArbre(etat, vide, bibliotheque, messages, questions).modifie);
    EXPECT_EQ(messages.bulles, QStringList{u"Aucun tableau à supprimer !"_s});
    // No reply is queued at this point; the deletion must stop with the bubble before it asks for
    // confirmation.
    EXPECT_TRUE(questions.posees.isEmpty());

    // Removing a model before the current one keeps the current one.
    Reconstruire();
    // Marges is model 4. Deleting model 2 shifts it to slot 3, so the current number has to drop
    // by one for it to remain the current model.
    etat.NumTableauCourant = 4;
    questions.reponses.enqueue(fondation::Reponse::Oui);
    etat.NoeudSelectionne = u"tab2"_s;
    ASSERT_TRUE(
        modeles_tableaux::SupprimerElementArbre(etat, modeles, bibliotheque, messages, questions).modifie);
    EXPECT_EQ(M(etat.NumTableauCourant).Nom, u"Marges"_s);
    // The remaining models are renumbered without a gap, so the tree now ends at tab3.
    EXPECT_TRUE(etat.Arbre.Contient(u"tab3"_s));
    EXPECT_FALSE(etat.Arbre.Contient(u"tab4"_s));
}

TEST_F(Editeur, NomsRefuses) {
    enum class Champ { Nom, Dossier, SousDossier };
    // Two kinds of bad input behave differently. Characters such as [ ] or # are refused and the
    // old name comes back. A folder name containing "tab" in any case, as in ÉTABLE, is reported
    // but still counts as accepted: the field is emptied, and the model goes to Divers or loses
    // its sub-folder.
    const struct {
        Champ champ;
        const char16_t* saisi;
        // Tells whether the entry was taken, which is not the same as having shown no message.
        bool accepte;
        const char16_t* affiche;
        // What the model holds afterwards. It can differ from the displayed text: for "Mes
        // Tableaux" the field is empty while the model is stored under Divers.
        const char16_t* stocke;
        const char16_t* message; // its start; empty: none
    } cas[] = {
        {Champ::Nom, u"  Bilan 2008 ", true, u"Bilan 2008", u"Bilan 2008", u""},
        {Champ::Nom, u"Bilan [2]", false, u"Charges", u"Charges",
         u"Le nom de votre tableau ne doit pas contenir les caractères [ ] ou # !"},
        {Champ::Nom, u"n#1", false, u"Charges", u"Charges", u"Le nom de votre tableau"},
        {Champ::Dossier, u" Stocks ", true, u"Stocks", u"Stocks", u""},
        {Champ::Dossier, u"Mes Tableaux", true, u"", u"Divers",
         u"Le nom de votre dossier ne doit pas contenir le mot \"tab\" qui est un mot-clé réservé "
         u"!\nVeuillez "
         u"nommer votre dossier différemment ! Merci."},
        {Champ::Dossier, u"Ventes]", false, u"Ventes", u"Ventes",
         u"Le nom de votre dossier ne doit pas contenir les"},
        {Champ::SousDossier, u"ÉTABLE", true, u"", u"",
         u"Le nom de votre sous-dossier ne doit pas contenir le mot \"tab\""},
        {Champ::SousDossier, u"[Bilan", false, u"Bilan", u"Bilan",
         u"Le nom de votre sous-dossier ne doit pas"},
        {Champ::SousDossier, u"Annexe", true, u"Annexe", u"Annexe", u""},
    };
    for (const auto& c : cas) {
        Preparer();
        SCOPED_TRACE(QString::fromUtf16(c.saisi).toStdString());
        // The current number and the selected node are set to the same model by hand, as a click
        // on tab2 would have done.
        etat.NumTableauCourant = 2;
        etat.NoeudSelectionne = u"tab2"_s;
        const QString saisi = QString::fromUtf16(c.saisi);
        modeles_tableaux::ResultatNom r;
        // Points at the field of model 2 that the case edits, so one comparison below serves all
        // three validators. It stays valid because no model is added or removed before it is read.
        QString* stocke = nullptr;
        switch (c.champ) {
        case Champ::Nom:
            r = modeles_tableaux::ValiderNomTableau(etat, modeles, saisi, messages);
            stocke = &M(2).Nom;
            break;
        case Champ::Dossier:
            r = modeles_tableaux::ValiderNomDossier(etat, modeles, saisi, 1, messages);
            stocke = &M(2).Dossier;
            break;
        case Champ::SousDossier:
            r = modeles_tableaux::ValiderSousDossier(etat, modeles, saisi, 1, messages);
            stocke = &M(2).SousDossier;
            break;
        }
        EXPECT_EQ(r.accepte, c.accepte);
        EXPECT_EQ(r.texte, QString::fromUtf16(c.affiche));
        EXPECT_EQ(*stocke, QString::fromUtf16(c.stocke));
        const QString message = QString::fromUtf16(c.message);
        if (message.isEmpty())
            EXPECT_TRUE(messages.boites.isEmpty());
        else
            EXPECT_TRUE(messages.boites.value(0).texte.startsWith(message))
                << messages.boites.value(0).texte.toStdString();
        // The tree follows an accepted name, and the model's node stays selected.
        const fondation::NoeudArbre* noeud = etat.Arbre.Trouver(u"tab2"_s);
        // Stops the test here if the node is missing, since the pointer is dereferenced next.
        ASSERT_TRUE(noeud);
        EXPECT_EQ(noeud->texte, M(2).Nom);
        EXPECT_EQ(etat.NoeudSelectionne, u"tab2"_s);
        const QString sous = M(2).SousDossier;
        // The parent is the sub-folder node when there is one, otherwise the folder node. The
        // sub-folder key includes its folder, which keeps the Bilan of Ventes apart from the Bilan
        // of Achats.
        EXPECT_EQ(noeud->parent, sous.isEmpty() ? modeles_tableaux::CleNoeudDossier(M(2).Dossier)
                                                : modeles_tableaux::CleNoeudSousDossier(sous, M(2).Dossier));
    }
}

TEST_F(Editeur, LignesParDefaut) {
    // The three styles differ only in their fourth and fifth fields, 1;0 for bold, 0;0 for plain
    // and 0;1 for italic.
    const QString gras = u"5006;10;1;1;0;0;0;0;l"_s;
    const QString normal = u"5006;10;1;0;0;0;0;0;l"_s;
    const QString italique = u"5006;10;1;0;1;0;0;0;l"_s;
    // One case per row type. Border presets do not follow the type number: types 2 and 8 use none,
    // so type 3 takes preset 2, type 4 preset 3, types 5 and 6 share preset 4, and type 7 takes
    // preset 5.
    const struct {
        int type;
        // The first label column and a later one are checked separately because a total row writes
        // TOTAL in column 1 only and leaves the others empty.
        QString libelle1, libelle2, styleLibelle, bordureLibelle;
        QString valeur, styleValeur, bordureValeur;
    } cas[] = {
        {0, u"Ventes"_s, u"Ventes"_s, gras, u"P0.0"_s, u"entete:1:1ère année de prévision&Fin de prévision"_s,
         italique, u"P0.1"_s},
        {1, u"Ventes"_s, u"Ventes"_s, gras, u"P1.0"_s, {}, normal, u"P1.1"_s},
        {2, u"Ventes"_s, u"Ventes"_s, gras, {}, u"espace"_s, {}, {}},
        {3, u"TOTAL"_s, {}, gras, u"P2.0"_s, {}, gras, u"P2.1"_s},
        {4, {}, {}, gras, u"P3.0"_s, {}, normal, u"P3.1"_s},
        {5, u"Ventes"_s, u"Ventes"_s, gras, u"P4.0"_s, {}, normal, u"P4.1"_s},
        {6, u"Ventes"_s, u"Ventes"_s, gras, u"P4.0"_s, {}, normal, u"P4.1"_s},
        {7, u"Ventes"_s, u"Ventes"_s, gras, u"P5.0"_s, {}, normal, u"P5.1"_s},
        {8, {}, {}, {}, {}, u"newpg"_s, {}, {}},
        // Any other type leaves the row as it was.
        {9, u"avant"_s, u"avant"_s, u"s"_s, u"b"_s, u"serie:x"_s, u"s"_s, u"b"_s},
    };
    // Only the selected node is set, not the current number: the row to fill is looked up from the
    // node key.
    etat.NoeudSelectionne = u"tab2"_s;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.type);
        // The row is filled through this reference and read through it again after the call, so
        // both refer to the same stored row.
        modeles_tableaux::LigneTableau& ligne = M(2).LigneModifiable(3);
        // Label columns count from 1. The filler values make a field that was cleared
        // distinguishable from one that was left alone, which is what the case of type 9 relies
        // on.
        for (int k = 1; k <= modeles_tableaux::NbColLibellesMax; ++k)
            ligne.Libelles[k] = {u"avant"_s, u"s"_s, u"b"_s};
        ligne.Valeur = {u"serie:x"_s, u"s"_s, u"b"_s};
        // The spaces around the label must be trimmed, as the expected text is Ventes. The
        // returned preview is the text of label column 1, so it is empty for types 4 and 8 and
        // stays "avant" for type 9.
        const std::optional<QString> apercu = modeles_tableaux::InitialiserLigneParDefaut(
            etat, modeles, c.type, 3, u"  Ventes "_s, options, messages);
        EXPECT_EQ(etat.LigneCourante, 3);
        EXPECT_EQ(apercu, c.libelle1);
        EXPECT_EQ(ligne.Libelles[1].Texte, c.libelle1);
        EXPECT_EQ(ligne.Libelles[9].Texte, c.libelle2);
        EXPECT_EQ(ligne.Libelles[9].Style, c.styleLibelle);
        EXPECT_EQ(ligne.Libelles[9].Bordure, c.bordureLibelle);
        EXPECT_EQ(ligne.Valeur.Texte, c.valeur);
        EXPECT_EQ(ligne.Valeur.Style, c.styleValeur);
        EXPECT_EQ(ligne.Valeur.Bordure, c.bordureValeur);
    }
    EXPECT_TRUE(messages.boites.isEmpty());

    // Without a model node selected, or past the last row, nothing is written.
    const std::pair<QString, int> refus[] = {{u"Ventes#Doss"_s, 1}, {u"tab0"_s, 1}, {u"tab2"_s, 512}};
    // Covers a folder, the placeholder tab0 and a row number that is too high. Each must give an
    // empty optional, which differs from the empty preview text of a successful call.
    for (const auto& [noeud, ligne] : refus) {
        etat.NoeudSelectionne = noeud;
        messages = {};
        EXPECT_FALSE(
            modeles_tableaux::InitialiserLigneParDefaut(etat, modeles, 1, ligne, u"x"_s, options, messages)
                .has_value());
        // Checked with an assertion because the next lines index the first box.
        ASSERT_EQ(messages.boites.size(), 1);
        EXPECT_EQ(messages.boites[0].texte,
                  u"Un problème inconnu empêche l'attribution normale des paramètres par défaut."_s);
        EXPECT_EQ(messages.boites[0].icone, fondation::Messages::Icone::Critique);
    }
    // Row 1 of the model was aimed at while other nodes were selected, so it must still be blank.
    EXPECT_EQ(M(2).Ligne(1).Valeur.Texte, QString());
}

TEST_F(Editeur, TypesEnConflit) {
    const QString cultures = u"Le tableau contient des séries de données pour les cultures"_s;
    // The function looks for the row type in the list of types in use. It returns 0 silently when
    // the type is absent, and -1 with a box when it is found.
    const struct {
        int type;
        QList<int> grille;
        // The table type the found rows call for: row types 5, 6 and 7 give 1, 2 and 3, and type 4
        // gives 0. It is -1 when the row type implies none, as for page breaks.
        int resultat, typeTableau;
        QString texte;
    } cas[] = {
        {5, {0, 1, -1}, 0, -1, {}},
        {4,
         {1, 4},
         -1,
         0,
         u"Vous devez d'abord supprimer les lignes pré-définies dans votre modèle de tableau"_s},
        {5, {5}, -1, 1, cultures},
        {6, {6}, -1, 2, cultures + u" pérennes !"_s},
        {7,
         {7},
         -1,
         3,
         u"Vous devez d'abord supprimer les lignes d'activités libres animales dans votre modèle de tableau"_s},
        {8, {8}, -1, -1, u"Vous devez d'abord supprimer les sauts de page dans votre modèle de tableau"_s},
        {2, {2}, -1, -1, cultures},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.type);
        // Cleared for each case so that the box count below refers to this call only.
        messages = {};
        const modeles_tableaux::Verification v =
            modeles_tableaux::VerifierTypeLigneAbsent(c.type, c.grille, messages);
        EXPECT_EQ(v.resultat, c.resultat);
        EXPECT_EQ(v.typeTableau, c.typeTableau);
        if (c.texte.isEmpty()) {
            EXPECT_TRUE(messages.boites.isEmpty());
        } else {
            ASSERT_EQ(messages.boites.size(), 1);
            EXPECT_EQ(messages.boites[0].texte, c.texte);
            EXPECT_EQ(messages.boites[0].titre, u"Choix impossible"_s);
        }
    }
}

TEST_F(Editeur, TypeDeTableauEtTypeDeLigne) {
    etat.NumTableauCourant = 2;
    etat.NoeudSelectionne = u"tab2"_s;
    // The table type: a conflicting series brings the list back to the type of those rows.
    const struct {
        int type;
        QList<int> grille;
        // The type kept in both the list and the model; it equals the requested one unless a
        // conflicting row overrides it.
        int garde;
        // Expected to be true for table types 1 and 2, and false for 0 and 3.
        bool entete;
        int messages;
    } types[] = {
        {0, {1, 6}, 2, true, 1}, {0, {7, 5}, 1, true, 1}, {3, {6, 7}, 2, true, 1},
        {3, {7}, 3, false, 0},   {2, {1, 3}, 2, true, 0}, {0, {4, 8}, 0, false, 0},
    };
    for (const auto& t : types) {
        messages = {};
        const modeles_tableaux::ChoixTypeTableau choix =
            modeles_tableaux::ValiderTypeTableau(etat, modeles, t.type, t.grille, messages);
        EXPECT_EQ(choix.typeTableau, t.garde);
        EXPECT_EQ(choix.enteteActif, t.entete);
        EXPECT_EQ(M(2).TypeTableau, t.garde);
        EXPECT_EQ(messages.boites.size(), t.messages);
    }

    // A crop series row while an activity row exists: refused, the row untouched.
    M(2).TypeTableau = 3;
    messages = {};
    // The list of row types already contains the new choice, here 5 for row 2. The clash comes
    // from the 7 beside it, and the table keeps type 3.
    modeles_tableaux::ChoixTypeLigne choix =
        modeles_tableaux::ChoisirTypeLigne(etat, modeles, 2, 5, u"Blé"_s, 3, {1, 5, 7}, options, messages);
    EXPECT_FALSE(choix.accepte);
    EXPECT_EQ(choix.typeTableau, 3);
    EXPECT_EQ(M(2).TypeTableau, 3);
    EXPECT_EQ(M(2).Ligne(2).Valeur.Texte, QString());
    EXPECT_EQ(M(2).Ligne(2).Libelles[1].Texte, QString());
    ASSERT_EQ(messages.boites.size(), 1);
    EXPECT_EQ(messages.boites[0].titre, u"Choix impossible"_s);

    // A perennial crop row while a crop row exists: refused, the list shows the per-crop table.
    messages = {};
    // The type handed back is 1, the one the existing row of type 5 needs, and not the 0 that was
    // passed in.
    choix = modeles_tableaux::ChoisirTypeLigne(etat, modeles, 2, 6, u"Vigne"_s, 0, {5, 6}, options, messages);
    EXPECT_FALSE(choix.accepte);
    EXPECT_EQ(choix.typeTableau, 1);
    ASSERT_EQ(messages.boites.size(), 1);
    EXPECT_EQ(messages.boites[0].texte, u"Le tableau contient des séries de données pour les cultures"_s);

    // Accepted: the model takes the type the row needs, the row its defaults.
    choix = modeles_tableaux::ChoisirTypeLigne(etat, modeles, 2, 6, u"Vigne"_s, 0, {1, 6}, options, messages);
    EXPECT_TRUE(choix.accepte);
    EXPECT_EQ(choix.typeTableau, 2);
    EXPECT_TRUE(choix.enteteActif);
    EXPECT_EQ(M(2).TypeTableau, 2);
    EXPECT_EQ(choix.apercu, u"Vigne"_s);
    // P4.0 shows that the row was filled by the same defaults as in LignesParDefaut.
    EXPECT_EQ(M(2).Ligne(2).Libelles[1].Bordure, u"P4.0"_s);

    // Any other row type keeps the list's type.
    choix = modeles_tableaux::ChoisirTypeLigne(etat, modeles, 3, 3, u"x"_s, 2, {1, 6, 3}, options, messages);
    EXPECT_TRUE(choix.accepte);
    EXPECT_EQ(choix.typeTableau, 2);
    EXPECT_FALSE(choix.enteteActif);
    EXPECT_EQ(M(2).Ligne(3).Libelles[1].Texte, u"TOTAL"_s);
}

TEST_F(Editeur, OngletsDuTableau) {
    etat.NumTableauCourant = 2;
    etat.NoeudSelectionne = u"tab2"_s;
    // Moving to the second tab turns the model into a comparison table at once, in the library as
    // well as in the tree.
    modeles_tableaux::AffichageOnglets a =
        modeles_tableaux::BasculerOngletTypeTableau(etat, modeles, 2, {0, 1, 3}, 0, messages);
    EXPECT_EQ(a.onglet, 2);
    EXPECT_FALSE(a.refuse);
    EXPECT_EQ(M(2).MultiDossiers, 1);
    // One below the NbDossiers of 3 that Ajouter gives each model.
    EXPECT_EQ(a.indexNbDoss, 2);
    EXPECT_TRUE(a.multiDossier);
    EXPECT_FALSE(a.typeEtAnnees);
    EXPECT_EQ(a.topCheckOnglet2, 1180);
    // Key and image names look alike but are unrelated: the key tab2 means model 2, while the
    // image tab2 marks a comparison table. Back on the first tab the same node shows image tab1.
    EXPECT_EQ(etat.Arbre.Trouver(u"tab2"_s)->image, u"tab2"_s);
    EXPECT_TRUE(messages.boites.isEmpty());

    a = modeles_tableaux::BasculerOngletTypeTableau(etat, modeles, 1, {0, 1, 3}, 2, messages);
    EXPECT_EQ(a.onglet, 1);
    EXPECT_EQ(M(2).MultiDossiers, 0);
    // The choice 2 passed in the call appears as the text 2, in line with the table of choices at
    // the end of this test.
    EXPECT_EQ(a.nbColonnesValeurs, u"2"_s);
    EXPECT_EQ(etat.Arbre.Trouver(u"tab2"_s)->image, u"tab1"_s);

    // A page break keeps the table single-case-file.
    a = modeles_tableaux::BasculerOngletTypeTableau(etat, modeles, 2, {1, 8}, 0, messages);
    EXPECT_TRUE(a.refuse);
    // The refusal is reported by sending the display back to the first tab, with the model and its
    // image unchanged.
    EXPECT_EQ(a.onglet, 1);
    EXPECT_TRUE(a.checkOnglet1);
    EXPECT_TRUE(a.typeEtAnnees);
    EXPECT_EQ(M(2).MultiDossiers, 0);
    EXPECT_EQ(etat.Arbre.Trouver(u"tab2"_s)->image, u"tab1"_s);
    // Messages are not cleared in this test, so a count of 1 also proves that the two accepted
    // switches stayed silent.
    ASSERT_EQ(messages.boites.size(), 1);
    EXPECT_EQ(messages.boites[0].texte,
              u"Vous devez d'abord supprimer les sauts de page dans votre modèle de tableau"_s);
    // A crop series row also brings the table-type list back to its type.
    EXPECT_EQ(modeles_tableaux::BasculerOngletTypeTableau(etat, modeles, 2, {6}, 0, messages).typeTableau, 2);

    const std::pair<int, const char16_t*> colonnes[] = {
        {-1, u"n"}, {0, u"n"}, {1, u"n"}, {2, u"2"}, {3, u"0"}};
    // Without a selection the text is n, the same as for the first two choices. The last choice
    // gives 0 and not 3, so the index can't be used as the number of columns.
    for (const auto& [choix, texte] : colonnes)
        EXPECT_EQ(modeles_tableaux::AfficherNbColonnesValeurs(choix), QString::fromUtf16(texte));
}

TEST(EditeurLignes, ValidationDuTotal) {
    // The button may appear only once both rows and the operator are chosen. Index 0 is a real
    // choice and -1 means none, so {0, 0, -1} stays hidden while {0, 1, 3} shows.
    const struct {
        int ligne1, operateur, ligne2;
        bool visible;
    } cas[] = {
        {-1, -1, -1, false}, {-1, 0, -1, false}, {0, 0, -1, false}, {2, -1, 0, false}, {0, 1, 3, true}};
    for (const auto& c : cas)
        EXPECT_EQ(modeles_tableaux::AfficherValidationTotal(c.ligne1, c.operateur, c.ligne2), c.visible);
}

TEST(EditeurLignes, ExemplesDePresentation) {
    // The flag selects between two separate lists of formats, so the same index has different
    // examples: 0 is a date for a single case file and a file name for several.
    const struct {
        bool multi;
        int choix;
        // No value, as opposed to an empty text, is expected for an index outside the list, such
        // as -1 or 7.
        std::optional<QString> exemple;
    } cas[] = {
        {false, 0, u"2008/07"_s},
        {false, 1, u"6-2008"_s + QString(13, u' ') + u"5-2009"_s},
        {false, 2, u"Jui.2008  Mai.2009"_s},
        {false, 4, u"exercice 1"_s},
        {false, 5, u"situation au     1/5/2008"_s},
        {false, 6, u"1"_s},
        {false, 7, std::nullopt},
        {false, -1, std::nullopt},
        {true, 0, u"MonDossier"_s},
        {true, 4, u"Dossier n°1"_s},
        {true, 3, u"Dossier Kalvo n°1"_s},
        {true, 6, std::nullopt},
    };
    for (const auto& c : cas)
        EXPECT_EQ(modeles_tableaux::AfficherExemplePresentation(c.multi, c.choix), c.exemple)
            << c.multi << ' ' << c.choix;
    // Agrees with the cases above: index 6 still has an example and index 7 has none.
    EXPECT_EQ(modeles_tableaux::FormatsPresentation(false).size(), 7);
    EXPECT_EQ(modeles_tableaux::FormatsPresentation(true).at(1).format,
              u"[Hypothèse n] avec n = 1,2,3,..."_s);
}

TEST(EditeurLignes, ApercuDesTableauxPredefinis) {
    // Keys are compared with their exact case: emprt shows no message, while EMPRT is treated like
    // an unknown key and gets the general one.
    const struct {
        const char16_t* cle;
        const char16_t* message;
    } cas[] = {
        {u"inve1",
         u"Pas encore d'aperçu pour ce tableau.\nIl est utilisé pour le tableau en page 11 du PDE Cerfa"},
        {u"finaa", u"Pour avoir un aperçu de ce tableau, veuillez consulter la page 8 du PDE. Merci."},
        {u"emprt", u""},
        {u"empr3", u""},
        {u"EMPRT", u"Pas d'aperçu pour ce tableau."},
        {u"cultu", u"Pas d'aperçu pour ce tableau."},
    };
    for (const auto& c : cas) {
        // A new recorder for each key, since the whole list of boxes is compared below.
        MessagesEnregistres messages;
        // The path to the guide's index page is returned for each of these keys, whether or not a
        // message is shown.
        EXPECT_EQ(modeles_tableaux::ApercuTableauPredefini(QString::fromUtf16(c.cle),
                                                           u"/opt/Quiltar/Guide/"_s, messages),
                  u"/opt/Quiltar/Guide/index.htm"_s);
        const QString message = QString::fromUtf16(c.message);
        EXPECT_EQ(messages.boites, message.isEmpty() ? QStringList() : QStringList{message});
    }
    // A guide online keeps its address whole.
    MessagesEnregistres messages;
    // The double slash after the scheme must survive, so the address can't be tidied up like a
    // file path.
    EXPECT_EQ(modeles_tableaux::ApercuTableauPredefini(u"emprt"_s, u"https://guide.exemple.fr/quiltar/"_s,
                                                       messages),
              u"https://guide.exemple.fr/quiltar/index.htm"_s);
    // A folder given without its final slash gets one before the page name, so both spellings lead
    // to the same path.
    EXPECT_EQ(modeles_tableaux::ApercuTableauPredefini(u"emprt"_s, u"/opt/Quiltar/Guide"_s, messages),
              u"/opt/Quiltar/Guide/index.htm"_s);
}
