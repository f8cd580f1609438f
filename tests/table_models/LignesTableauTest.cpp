/*
 * Checks the operations that insert, add, delete, move and duplicate rows of a table model,
 * numbered from 1 to NbLignes with 511 at most. Total formulas name rows by number, so a change of
 * numbering has to rewrite them, or clear them and tell the user. The helpers build models whose
 * rows carry their original number in several fields, run one operation, then read the texts and
 * origins back in order. Messages go to a recorder, which lets the tests check both what was told
 * and that nothing was told.
 */
#include "table_models/LignesTableau.h"

#include "foundation/Interaction.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// Keeps what would be shown to the user, boxes and balloons apart, each in the order of the calls.
class Enregistreur : public fondation::Messages {
public:
    // The title is not kept, since BoiteMessage already requires it to be empty.
    struct Boite {
        QString texte;
        Icone icone;
    };
    QList<Boite> boites;
    QStringList bulles; // "line 1|line 2|line 3|style", the error look's style empty

    // The balloon is flattened into one string so that a whole list can be compared at once. An
    // error balloon without a third line ends in "||", as Plein does.
    void AfficherBulle(const QString& l1, const QString& l2, const QString& l3, Style style) override {
        const QString nom = style == Style::Erreur ? QString()
                            : style == Style::Aide ? u"Aide"_s
                                                   : u"seule"_s;
        bulles << l1 + u'|' + l2 + u'|' + l3 + u'|' + nom;
    }
    void BoiteMessage(const QString& texte, const QString& titre, Icone icone) override {
        // Checked inside the recorder, so a box with a title fails whichever test caused it.
        EXPECT_TRUE(titre.isEmpty());
        boites.append({texte, icone});
    }
    QStringList Textes() const {
        QStringList t;
        for (const Boite& b : boites)
            t << b.texte;
        return t;
    }
};

// Ends with an empty third line and the empty name of the error style.
const QString Plein =
    u"Edition - Insertion des Tableaux|Ajout impossible : les tableaux sont limités à 511 maxi !||"_s;

// A model whose rows carry these value texts; each row's label 1 names its original number, its
// height is 300 + that number and its NumDossier the number too, so whole rows can be followed.
modeles_tableaux::ModeleTableau Modele(std::initializer_list<const char16_t*> valeurs) {
    modeles_tableaux::ModeleTableau m;
    int n = 0;
    for (const char16_t* v : valeurs) {
        // Rows are numbered from 1, so the counter is raised before use.
        modeles_tableaux::LigneTableau& l = m.LigneModifiable(++n);
        l.Valeur = {QString::fromUtf16(v), u"style%1"_s.arg(n), u"bord%1"_s.arg(n)};
        l.Libelles[1].Texte = u"L%1"_s.arg(n);
        l.HauteurLigne = static_cast<std::int16_t>(300 + n);
        l.EspacementCellules = static_cast<std::int16_t>(n);
        l.NumDossier = static_cast<std::int16_t>(n);
    }
    // Valeurs and Origines read up to this count, so it must match the number of rows filled.
    m.NbLignes = static_cast<std::int16_t>(n);
    return m;
}

QStringList Valeurs(const modeles_tableaux::ModeleTableau& m) {
    QStringList v;
    for (int n = 1; n <= m.NbLignes; ++n)
        v << m.Ligne(n).Valeur.Texte;
    return v;
}

// Tells where each row came from: after an insertion before row 3, the list reads L1, L2, an empty
// text, L3, L4.
QStringList Origines(const modeles_tableaux::ModeleTableau& m) {
    QStringList v;
    for (int n = 1; n <= m.NbLignes; ++n)
        v << m.Ligne(n).Libelles[1].Texte;
    return v;
}

// Describes a blank row, whether just inserted or left behind the last one after a deletion. Its
// values differ from those of Modele, where heights start at 301 and NumDossier at 1, so a row
// that kept old content is noticed.
void ExpectLigneNeuve(const modeles_tableaux::LigneTableau& l) {
    EXPECT_EQ(l.HauteurLigne, 280);
    EXPECT_EQ(l.EspacementCellules, 120);
    EXPECT_EQ(l.NumDossier, 0);
    for (int c = 1; c <= modeles_tableaux::NbColLibellesMax; ++c) {
        EXPECT_TRUE(l.Libelles[c].Texte.isEmpty());
        EXPECT_EQ(l.Libelles[c].Style, modeles_tableaux::StyleParDefaut());
        EXPECT_EQ(l.Libelles[c].Bordure, modeles_tableaux::BordureNouvelleCellule);
    }
    EXPECT_TRUE(l.Valeur.Texte.isEmpty());
    EXPECT_EQ(l.Valeur.Style, modeles_tableaux::StyleParDefaut());
    EXPECT_EQ(l.Valeur.Bordure, u"1;1;1;1;8"_s);
}

// Fills the table to its limit. The row number appears in both the text and the height, which
// shows later that the two moved together.
modeles_tableaux::ModeleTableau ModelePlein() {
    modeles_tableaux::ModeleTableau m;
    for (int n = 1; n <= modeles_tableaux::NbLignesMax; ++n) {
        m.LigneModifiable(n).Valeur.Texte = u"serie:%1"_s.arg(n);
        m.LigneModifiable(n).HauteurLigne = static_cast<std::int16_t>(n);
    }
    m.NbLignes = modeles_tableaux::NbLignesMax;
    return m;
}

} // namespace

// The total stands in row 4 and adds rows 2 and 3. References to rows at or below the new one rise
// by one: with the new row at 1 both change, with it at 3 only LG3 becomes LG4, and with it at 5
// neither does. "After 2" and "before 3" must give the same table.
TEST(LignesTableau, InsertionDeplaceLesLignesEntieresEtRenumeroteLesTotaux) {
    const struct {
        int position;
        modeles_tableaux::PositionLigne ou;
        int nouvelle;
        QStringList origines;
        QString total;
    } cas[] = {
        {1,
         modeles_tableaux::PositionLigne::Avant,
         1,
         {{}, u"L1"_s, u"L2"_s, u"L3"_s, u"L4"_s},
         u"totalS:LG3+LG4:2:1"_s},
        {2,
         modeles_tableaux::PositionLigne::Apres,
         3,
         {u"L1"_s, u"L2"_s, {}, u"L3"_s, u"L4"_s},
         u"totalS:LG2+LG4:2:1"_s},
        {3,
         modeles_tableaux::PositionLigne::Avant,
         3,
         {u"L1"_s, u"L2"_s, {}, u"L3"_s, u"L4"_s},
         u"totalS:LG2+LG4:2:1"_s},
        {4,
         modeles_tableaux::PositionLigne::Apres,
         5,
         {u"L1"_s, u"L2"_s, u"L3"_s, u"L4"_s, {}},
         u"totalS:LG2+LG3:2:1"_s},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nouvelle);
        modeles_tableaux::ModeleTableau m =
            Modele({u"serie:A", u"serie:B", u"serie:C", u"totalS:LG2+LG3:2:1"});
        Enregistreur messages;
        EXPECT_EQ(modeles_tableaux::InsererLigneTableau(m, c.position, c.ou, messages), c.nouvelle);
        EXPECT_EQ(m.NbLignes, 5);
        EXPECT_EQ(Origines(m), c.origines);
        ExpectLigneNeuve(m.Ligne(c.nouvelle));
        // Height, spacing, styles and the case-folder year go with their texts.
        for (int n = 1; n <= 5; ++n) {
            if (n == c.nouvelle) continue;
            // Rows above the new one keep their number and those below came from one place higher:
            // with the new row at 3, row 4 holds the former row 3.
            const int origine = n < c.nouvelle ? n : n - 1;
            EXPECT_EQ(m.Ligne(n).HauteurLigne, 300 + origine);
            EXPECT_EQ(m.Ligne(n).EspacementCellules, origine);
            EXPECT_EQ(m.Ligne(n).NumDossier, origine);
            EXPECT_EQ(m.Ligne(n).Valeur.Bordure, u"bord%1"_s.arg(origine));
        }
        // The total itself is pushed from 4 to 5, unless the new row goes in after it.
        const int ligneTotal = c.nouvelle <= 4 ? 5 : 4;
        EXPECT_EQ(m.Ligne(ligneTotal).Valeur.Texte, c.total);
        // A formula that keeps its numbers must not disturb the user with a box.
        if (c.total == u"totalS:LG2+LG3:2:1"_s) {
            EXPECT_TRUE(messages.boites.isEmpty());
        } else {
            ASSERT_EQ(messages.boites.size(), 1);
            EXPECT_EQ(messages.boites[0].icone, fondation::Messages::Icone::Information);
            // The message shows the bare formula: mid(7) removes "totalS:" and chopped(4) removes
            // ":2:1", leaving "LG3+LG4" in the first case.
            EXPECT_EQ(
                messages.boites[0].texte,
                u"La formule de total de la ligne n°5 a été mise à jour avec la nouvelle numérotation des "
                "lignes.\nFormule mise à jour : "_s +
                    c.total.mid(7).chopped(4));
        }
    }
}

// The new row is row 2, so LG2 and higher numbers rise by one and LG1 stays. The case of each "lg"
// and the options after the formula are kept, but a number that changes is written anew without
// its leading zeros, LG0003 becoming LG4. Texts that are not total formulas, such as "serie:LG2",
// are left alone even if they contain an LG.
TEST(LignesTableau, RenumerotationDesReferences) {
    const struct {
        const char16_t* avant;
        const char16_t* apres; // after a row inserted after row 1
    } cas[] = {
        // Data-file references never move, even first in the formula.
        {u"totalC:LG(ANA-12)+LG2*2:1:0", u"totalC:LG(ANA-12)+LG3*2:1:0"},
        {u"totalS:LG(ANA-12!A2)/lg(b-1):0:0", u"totalS:LG(ANA-12!A2)/lg(b-1):0:0"},
        {u"totalS:lg2-Lg3:0:1", u"totalS:lg3-Lg4:0:1"},
        // Letters after "LG" are no row number; the rest still follows.
        {u"totalS:LGa+LG2b+LG3:0:0", u"totalS:LGa+LG2b+LG4:0:0"},
        // A row 0 stops the renumbering: nothing changes.
        {u"totalS:LG2+LG0+LG3:0:0", u"totalS:LG2+LG0+LG3:0:0"},
        // References at or above the threshold stay.
        {u"totalS:LG1*LG1:0:0", u"totalS:LG1*LG1:0:0"},
        {u"totalS:LG0003+LG1:0:0", u"totalS:LG4+LG1:0:0"},
        {u"total", u"total"},
        {u"serie:LG2", u"serie:LG2"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(QString::fromUtf16(c.avant).toStdString());
        modeles_tableaux::ModeleTableau m = Modele({u"serie:A", u"serie:B", u"serie:C", c.avant});
        Enregistreur messages;
        ASSERT_EQ(
            modeles_tableaux::InsererLigneTableau(m, 1, modeles_tableaux::PositionLigne::Apres, messages), 2);
        // The formula was in row 4 and the insertion moved it to row 5.
        EXPECT_EQ(m.Ligne(5).Valeur.Texte, QString::fromUtf16(c.apres));
        // Building a string_view makes this a comparison of characters; two bare pointers would
        // compare addresses. A box is expected exactly when the text changed.
        EXPECT_EQ(messages.boites.size(), c.avant == std::u16string_view(c.apres) ? 0 : 1);
    }
}

// The new row is 3. The total in row 1 does not move but its rows do, so LG3+LG4 becomes LG4+LG5.
// The last total moves but adds row 2, which does not, so its formula stays. Renumbering thus
// depends on the rows named and not on the place of the total.
TEST(LignesTableau, UnTotalAuDessusSuitAussiSesLignes) {
    // A total placed above the rows it adds, and one that names only rows above the new row.
    modeles_tableaux::ModeleTableau m =
        Modele({u"totalS:LG3+LG4:0:0", u"serie:A", u"serie:B", u"serie:C", u"totalS:LG2:0:0"});
    Enregistreur messages;
    ASSERT_EQ(modeles_tableaux::InsererLigneTableau(m, 2, modeles_tableaux::PositionLigne::Apres, messages),
              3);
    EXPECT_EQ(
        Valeurs(m),
        (QStringList{
            u"totalS:LG4+LG5:0:0"_s, u"serie:A"_s, {}, u"serie:B"_s, u"serie:C"_s, u"totalS:LG2:0:0"_s}));
    // One box for two totals, since one of the formulas kept its text.
    EXPECT_EQ(messages.boites.size(), 1);
}

// Deleting row 3 brings out the different outcomes for a total: LG1+LG4 is renumbered to LG1+LG3,
// LG3-LG1 is cleared because it added the deleted row, LG7*2 is cleared with another wording, and
// LG(X-1)+LG2 needs no change.
TEST(LignesTableau, SuppressionRenumeroteOuFaitReecrire) {
    modeles_tableaux::ModeleTableau m =
        Modele({u"serie:A", u"serie:B", u"serie:C", u"serie:D", u"totalS:LG1+LG4:2:1", u"totalC:LG3-LG1:0:0",
                u"", u"totalS:LG7*2:0:0", u"totalS:LG(X-1)+LG2:0:0"});
    // An unusual height marks the row to be deleted, so that it would be recognised if it stayed
    // in place.
    m.LigneModifiable(3).HauteurLigne = 500;
    Enregistreur messages;
    ASSERT_TRUE(modeles_tableaux::SupprimerLigneTableau(m, 3, false, messages));
    EXPECT_EQ(m.NbLignes, 8);
    EXPECT_EQ(Valeurs(m), (QStringList{u"serie:A"_s,
                                       u"serie:B"_s,
                                       u"serie:D"_s,
                                       u"totalS:LG1+LG3:2:1"_s,
                                       {},
                                       {},
                                       {},
                                       u"totalS:LG(X-1)+LG2:0:0"_s}));
    // The deleted row's height went with it.
    EXPECT_EQ(m.Ligne(3).HauteurLigne, 304);
    EXPECT_EQ(m.Ligne(3).NumDossier, 4);
    // Row 9 is now past the end of the table, and must be blank again in case the table grows back
    // over it.
    ExpectLigneNeuve(m.Ligne(9));
    // The boxes follow the order of the rows and give their numbers after the deletion: former
    // rows 5, 6 and 8 are told as 4, 5 and 7. An updated formula is shown with its new numbers, a
    // cleared one as it was before, so that the user can enter it again.
    EXPECT_EQ(
        messages.Textes(),
        (QStringList{
            u"La formule de total de la ligne n°4 a été mise à jour avec la nouvelle numérotation des lignes."
            "\nFormule mise à jour : LG1+LG3"_s,
            u"La ligne supprimée était totalisée dans la ligne n°5.\nLa formule de la ligne n°5 est donc à "
            "ré-écrire !\nFormule invalide : LG3-LG1"_s,
            u"La formule de la ligne n°7 est à ré-écrire !\nFormule non valide : LG7*2"_s,
        }));
    EXPECT_EQ(messages.boites[0].icone, fondation::Messages::Icone::Information);
    EXPECT_EQ(messages.boites[1].icone, fondation::Messages::Icone::Exclamation);
    EXPECT_EQ(messages.boites[2].icone, fondation::Messages::Icone::Exclamation);
}

// With true as third argument the formulas are left untouched: LG1 is kept although its total is
// now row 1 itself, and no box is shown.
TEST(LignesTableau, SuppressionSansRenumerotationEtTableauVide) {
    modeles_tableaux::ModeleTableau m = Modele({u"serie:A", u"totalS:LG1:0:0", u"serie:C"});
    Enregistreur messages;
    ASSERT_TRUE(modeles_tableaux::SupprimerLigneTableau(m, 1, true, messages));
    EXPECT_EQ(Valeurs(m), (QStringList{u"totalS:LG1:0:0"_s, u"serie:C"_s}));
    EXPECT_TRUE(messages.boites.isEmpty());
    // Out of the table: nothing done.
    EXPECT_FALSE(modeles_tableaux::SupprimerLigneTableau(m, 3, false, messages));
    EXPECT_EQ(m.NbLignes, 2);

    modeles_tableaux::ModeleTableau vide;
    EXPECT_FALSE(modeles_tableaux::SupprimerLigneTableau(vide, 1, false, messages));
    EXPECT_EQ(vide.NbLignes, 0);
    // The recorder has served since the start of the test, so this single balloon also shows that
    // the refusal of row 3 above was silent. Only the empty table is explained to the user.
    EXPECT_EQ(messages.bulles, QStringList{u"Suppression impossible.|Plus de ligne à supprimer !||"_s});
    // The editor's add button on a model without rows.
    EXPECT_EQ(modeles_tableaux::AjouterLigneTableau(vide, messages), 1);
    EXPECT_EQ(vide.NbLignes, 1);
    ExpectLigneNeuve(vide.Ligne(1));
}

// A move does not renumber: a total that names any row by number loses its formula, and the user
// is given the old text to enter again. A formula mixing both kinds of reference, such as
// LG(C-3)*LG1, is cleared as well.
TEST(LignesTableau, DeplacementEffaceLesTotauxParNumeroDeLigne) {
    // The place returned is counted once the row has left its old position. Moving row 1 before
    // row 3 gives 2, because the target has itself risen to 2; moving row 4 before row 2 gives 2,
    // because the rows above are not shifted.
    const struct {
        int ligne, cible;
        modeles_tableaux::PositionLigne ou;
        int place;
        QStringList origines;
    } cas[] = {
        {1, 3, modeles_tableaux::PositionLigne::Apres, 3, {u"L2"_s, u"L3"_s, u"L1"_s, u"L4"_s, u"L5"_s}},
        {1, 3, modeles_tableaux::PositionLigne::Avant, 2, {u"L2"_s, u"L1"_s, u"L3"_s, u"L4"_s, u"L5"_s}},
        {4, 2, modeles_tableaux::PositionLigne::Avant, 2, {u"L1"_s, u"L4"_s, u"L2"_s, u"L3"_s, u"L5"_s}},
        {2, 5, modeles_tableaux::PositionLigne::Apres, 5, {u"L1"_s, u"L3"_s, u"L4"_s, u"L5"_s, u"L2"_s}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne * 10 + c.cible);
        modeles_tableaux::ModeleTableau m = Modele({u"serie:A", u"serie:B", u"totalS:LG(A-1)+lg(B-2):1:0",
                                                    u"totalS:LG1+LG2:0:0", u"totalC:LG(C-3)*LG1:0:0"});
        Enregistreur messages;
        EXPECT_EQ(modeles_tableaux::DeplacerLigneTableau(m, c.ligne, c.cible, c.ou, messages), c.place);
        EXPECT_EQ(m.NbLignes, 5);
        EXPECT_EQ(Origines(m), c.origines);
        QStringList attendus;
        for (int n = 1; n <= 5; ++n) {
            const modeles_tableaux::LigneTableau& l = m.Ligne(n);
            // The original number is read back from the label, "L4" giving 4, since the row may
            // now stand anywhere.
            const int origine = l.Libelles[1].Texte.mid(1).toInt();
            EXPECT_EQ(l.HauteurLigne, 300 + origine);
            EXPECT_EQ(l.NumDossier, origine);
            // Formulas of data files only are kept, the others cleared.
            if (origine == 3) {
                EXPECT_EQ(l.Valeur.Texte, u"totalS:LG(A-1)+lg(B-2):1:0"_s);
            } else if (origine >= 4) {
                EXPECT_TRUE(l.Valeur.Texte.isEmpty());
                // Built while walking the moved table, so the boxes are expected in the new order
                // of rows. When row 4 goes before row 2, the first box names row 2 and the second
                // row 5.
                attendus
                    << u"Du fait de la re-numérotation des lignes, la formule de la ligne de total n°%1 est "
                       u"à "
                       "ré-écrire.\nMerci de noter la formule suivante et la re-saisir avec une numérotation "
                       "correcte des LGn :\n%2"_s.arg(n)
                           .arg(origine == 4 ? u"LG1+LG2"_s : u"LG(C-3)*LG1"_s);
            }
        }
        EXPECT_EQ(messages.Textes(), attendus);
        for (const auto& b : messages.boites)
            EXPECT_EQ(b.icone, fondation::Messages::Icone::Exclamation);
    }

    modeles_tableaux::ModeleTableau m = Modele({u"serie:A", u"totalS:LG1:0:0"});
    Enregistreur messages;
    // A row moved onto itself, or a row 3 in a table of two, returns 0 and must leave the total
    // formula in place, without any box.
    EXPECT_EQ(
        modeles_tableaux::DeplacerLigneTableau(m, 2, 2, modeles_tableaux::PositionLigne::Avant, messages), 0);
    EXPECT_EQ(
        modeles_tableaux::DeplacerLigneTableau(m, 3, 1, modeles_tableaux::PositionLigne::Avant, messages), 0);
    EXPECT_EQ(Valeurs(m), (QStringList{u"serie:A"_s, u"totalS:LG1:0:0"_s}));
    EXPECT_TRUE(messages.boites.isEmpty());
}

// The copy goes to the end, so no existing row changes number and its formula can be taken over as
// it is, without a message. Texts, styles, border, height, spacing and NumDossier all come from
// row 2.
TEST(LignesTableau, DuplicationALaFin) {
    modeles_tableaux::ModeleTableau m = Modele({u"serie:A", u"totalS:LG1:0:0", u"serie:C"});
    Enregistreur messages;
    EXPECT_EQ(modeles_tableaux::DupliquerLigneTableau(m, 2, messages), 4);
    EXPECT_EQ(m.NbLignes, 4);
    EXPECT_EQ(Origines(m), (QStringList{u"L1"_s, u"L2"_s, u"L3"_s, u"L2"_s}));
    const modeles_tableaux::LigneTableau& copie = m.Ligne(4);
    EXPECT_EQ(copie.Valeur.Texte, u"totalS:LG1:0:0"_s);
    EXPECT_EQ(copie.Valeur.Style, u"style2"_s);
    EXPECT_EQ(copie.Valeur.Bordure, u"bord2"_s);
    EXPECT_EQ(copie.HauteurLigne, 302);
    EXPECT_EQ(copie.EspacementCellules, 2);
    EXPECT_EQ(copie.NumDossier, 2);
    EXPECT_EQ(messages.Textes(), QStringList());
    // Row 5 does not exist in the table of four, so nothing is added.
    EXPECT_EQ(modeles_tableaux::DupliquerLigneTableau(m, 5, messages), 0);
    EXPECT_EQ(m.NbLignes, 4);
}

// At 511 rows the three ways of adding one are refused with the same balloon and return 0. Rows 3
// and 4 are then read again because a refused insertion must not have started to shift them.
TEST(LignesTableau, TableauPleinDe511Lignes) {
    Enregistreur messages;
    modeles_tableaux::ModeleTableau m = ModelePlein();
    EXPECT_EQ(modeles_tableaux::InsererLigneTableau(m, 3, modeles_tableaux::PositionLigne::Avant, messages),
              0);
    EXPECT_EQ(modeles_tableaux::AjouterLigneTableau(m, messages), 0);
    EXPECT_EQ(modeles_tableaux::DupliquerLigneTableau(m, 3, messages), 0);
    EXPECT_EQ(messages.bulles, (QStringList{Plein, Plein, Plein}));
    EXPECT_EQ(m.NbLignes, 511);
    EXPECT_EQ(m.Ligne(3).Valeur.Texte, u"serie:3"_s);
    EXPECT_EQ(m.Ligne(4).Valeur.Texte, u"serie:4"_s);

    // The last row is emptied, not left as a stale copy.
    ASSERT_TRUE(modeles_tableaux::SupprimerLigneTableau(m, 1, false, messages));
    EXPECT_EQ(m.NbLignes, 510);
    EXPECT_EQ(m.Ligne(1).Valeur.Texte, u"serie:2"_s);
    EXPECT_EQ(m.Ligne(510).Valeur.Texte, u"serie:511"_s);
    EXPECT_EQ(m.Ligne(510).HauteurLigne, 511);
    ExpectLigneNeuve(m.Ligne(511));

    // Room again for one row, then full once more.
    EXPECT_EQ(modeles_tableaux::InsererLigneTableau(m, 1, modeles_tableaux::PositionLigne::Avant, messages),
              1);
    EXPECT_EQ(m.NbLignes, 511);
    EXPECT_EQ(m.Ligne(511).Valeur.Texte, u"serie:511"_s);
    // A move needs no free row, so it works in a full table: row 511 comes first and the count
    // stays the same.
    EXPECT_EQ(
        modeles_tableaux::DeplacerLigneTableau(m, 511, 1, modeles_tableaux::PositionLigne::Avant, messages),
        1);
    EXPECT_EQ(m.Ligne(1).Valeur.Texte, u"serie:511"_s);
    EXPECT_EQ(m.NbLignes, 511);
    // Still the three refusals from the beginning, so neither the insertion into the freed place
    // nor the move was taken for an excess row.
    EXPECT_EQ(messages.bulles.size(), 3);
}
