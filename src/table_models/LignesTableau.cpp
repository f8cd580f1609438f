/*
 * Adds, inserts, deletes, moves and duplicates the rows of a table model, and deals with the total
 * formulas that name rows by number. Insertion and deletion first shift the rows and set the
 * count, then pass the totals to RenumeroterFormuleLigne. A move clears the totals that name rows,
 * while adding and duplicating work at the end of the table, where no existing number changes.
 * When a total's references cannot be followed, its text is cleared and the old formula shown to
 * the user.
 */
#include "LignesTableau.h"

#include "FormuleCalcul.h"
#include "foundation/Interaction.h"

#include <algorithm>
#include <utility>

namespace modeles_tableaux {

namespace {

// A row count read from a file may be anything; past 511 the model is full.
int NbLignesUtiles(const ModeleTableau& modele) {
    return std::clamp<int>(modele.NbLignes, 0, NbLignesMax);
}

LigneTableau NouvelleLigne() {
    LigneTableau ligne;
    ligne.HauteurLigne = 280;
    ligne.EspacementCellules = 120;
    const QString style = StyleParDefaut();
    for (int c = 1; c <= NbColLibellesMax; ++c)
        ligne.Libelles[c] = {QString(), style, BordureNouvelleCellule};
    ligne.Valeur = {QString(), style, BordureNouvelleCellule};
    ligne.NumDossier = 0;
    return ligne;
}

bool ModelePlein(const ModeleTableau& modele, fondation::Messages& messages) {
    if (NbLignesUtiles(modele) < NbLignesMax) return false;
    messages.AfficherBulle(QStringLiteral("Edition - Insertion des Tableaux"),
                           QStringLiteral("Ajout impossible : les tableaux sont limités à ") +
                               QString::number(NbLignesMax) + QStringLiteral(" maxi !"),
                           QString(), fondation::Messages::Style::Erreur);
    return true;
}

// Moves row `de` to place `vers`, the rows between shifting by one towards `de`'s old place.
void DeplacerContenu(ModeleTableau& modele, int de, int vers) {
    modele.LigneModifiable(std::max(de, vers)); // room first: the references below stay valid
    // With `de` 2 and `vers` 4, rows 3 and 4 go to 2 and 3 and the old row 2 lands on 4. At most
    // one of the loops runs, starting at the emptied place so that no row is overwritten before it
    // has moved.
    LigneTableau gardee = std::move(modele.LigneModifiable(de));
    for (int i = de; i < vers; ++i)
        modele.LigneModifiable(i) = std::move(modele.LigneModifiable(i + 1));
    for (int i = de; i > vers; --i)
        modele.LigneModifiable(i) = std::move(modele.LigneModifiable(i - 1));
    modele.LigneModifiable(vers) = std::move(gardee);
}

// A total's formula and its ":" decimals ":" null-row ending, as the value text holds them.
struct FormuleTotal {
    QString formule;
    QString suffixe;
};

bool EstTotal(const QString& texte) {
    return texte.startsWith(QStringLiteral("total"));
}

// The first 7 characters are the prefix, which a caller writing the text back must put in front
// again. "LG1+LG2:2:0" splits into the formula "LG1+LG2" and the suffix ":2:0"; a text of 4
// characters or fewer is all formula.
FormuleTotal DecouperTotal(const QString& texte) {
    FormuleTotal t;
    t.formule = texte.mid(7).trimmed();
    if (t.formule.size() > 4) {
        t.suffixe = t.formule.right(4);
        t.formule.chop(4);
    }
    return t;
}

bool QueDesChiffres(QStringView texte) {
    return !texte.isEmpty() &&
           std::all_of(texte.begin(), texte.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool RenvoieAUneLigne(QStringView formule) {
    for (qsizetype p = ChercherLG(formule); p >= 0; p = ChercherLG(formule, p + 2))
        if (!EstReferenceFichier(formule, p)) return true;
    return false;
}

// The whole value text goes, prefix included, so the row is no longer a total. The message has to
// carry the old formula, which the row no longer holds.
void EffacerFormule(ModeleTableau& modele, int ligne, const QString& texte, fondation::Messages& messages) {
    modele.LigneModifiable(ligne).Valeur.Texte.clear();
    messages.BoiteMessage(texte, QString(), fondation::Messages::Icone::Exclamation);
}

} // namespace

int AjouterLigneTableau(ModeleTableau& modele, fondation::Messages& messages) {
    if (ModelePlein(modele, messages)) return 0;
    const int n = NbLignesUtiles(modele) + 1;
    modele.LigneModifiable(n) = NouvelleLigne();
    modele.NbLignes = static_cast<std::int16_t>(n);
    return n;
}

int InsererLigneTableau(ModeleTableau& modele, int position, PositionLigne ou,
                        fondation::Messages& messages) {
    if (ModelePlein(modele, messages)) return 0;
    const int nb = NbLignesUtiles(modele);
    // With `position` 3, Avant gives `apres` 2 and the new row 3; otherwise they are 3 and 4. The
    // clamp brings a position outside the table to its start or end.
    const int apres = std::clamp(ou == PositionLigne::Avant ? position - 1 : position, 0, nb);
    const int nouvelle = apres + 1;
    // The row past the last becomes the new one, the rows from `nouvelle` on go one down whole.
    modele.LigneModifiable(nb + 1) = NouvelleLigne();
    DeplacerContenu(modele, nb + 1, nouvelle);
    modele.NbLignes = static_cast<std::int16_t>(nb + 1);
    // Every total follows, also one above the new row that names a row below it.
    for (int r = 1; r <= nb + 1; ++r)
        if (r != nouvelle) RenumeroterFormuleLigne(modele, apres, r, false, messages);
    return nouvelle;
}

// The rows and NbLignes must already be in their new state: the formula still holds old numbers,
// but the new ones are checked against the table as it now is. `seuil` is the row after which one
// was inserted, or the number of the deleted row.
void RenumeroterFormuleLigne(ModeleTableau& modele, int seuil, int ligne, bool suppression,
                             fondation::Messages& messages) {
    if (ligne < 1 || ligne > NbLignesMax) return;
    const QString texte = modele.Ligne(ligne).Valeur.Texte;
    if (!EstTotal(texte)) return;
    const FormuleTotal total = DecouperTotal(texte);
    const QString numeroLigne = QString::number(ligne);
    const int nb = NbLignesUtiles(modele);

    QString formule = total.formule;
    bool change = false;
    for (qsizetype p = ChercherLG(formule); p >= 0; p = ChercherLG(formule, p + 2)) {
        if (EstReferenceFichier(formule, p)) continue;
        const qsizetype debut = p + 2;
        const qsizetype fin = FinNumeroLigne(formule, debut);
        const QStringView chiffres = QStringView(formule).sliced(debut, fin - debut);
        // No number, or letters in it: not a row this renumbering can follow.
        if (!QueDesChiffres(chiffres)) continue;
        // Capped past any row number: a long run of digits names no row either.
        int n = 0;
        // The cap of 512 keeps the product far from overflow: "LG99999" goes 9, 99, 512, 512, 512.
        // Shifted to 513 or 511, it is still past the rows in use and the formula is cleared
        // below.
        for (const QChar c : chiffres)
            n = std::min(n * 10 + (c.unicode() - u'0'), NbLignesMax + 1);
        if (n == 0) return;
        // Inserting after row 3 turns LG5 into LG6 and leaves LG3; deleting row 3 turns LG5 into
        // LG4 and leaves LG2.
        const int nouveau = n > seuil ? (suppression ? n - 1 : n + 1) : n;
        // A reference to the deleted row cannot be kept: its number may now belong to the row that
        // moved up, and the total would silently use that one.
        if (suppression && n == seuil) {
            EffacerFormule(modele, ligne,
                           QStringLiteral("La ligne supprimée était totalisée dans la ligne n°") +
                               numeroLigne + QStringLiteral(".\nLa formule de la ligne n°") + numeroLigne +
                               QStringLiteral(" est donc à ré-écrire !\nFormule invalide : ") + total.formule,
                           messages);
            return;
        }
        // A row with a blank value cannot be named in a total. As the callers go through the rows
        // in rising order, a total cleared here also causes the later ones that name it to be
        // cleared.
        if (nouveau < 1 || nouveau > nb || modele.Ligne(nouveau).Valeur.Texte.trimmed().isEmpty()) {
            EffacerFormule(modele, ligne,
                           QStringLiteral("La formule de la ligne n°") + numeroLigne +
                               QStringLiteral(" est à ré-écrire !\nFormule non valide : ") + total.formule,
                           messages);
            return;
        }
        if (nouveau != n) {
            const QString remplacement = QString::number(nouveau);
            formule.replace(debut, fin - debut, remplacement);
            // Resumes right after the new number, whose length may differ: in "LG9+LG2", LG9
            // becoming LG10 puts p at 2 and the next search at 4.
            p = debut + remplacement.size() - 2;
            change = true;
        }
    }
    // The model is written once, after the loop, so a return inside it leaves no half-renumbered
    // formula.
    if (!change) return;
    modele.LigneModifiable(ligne).Valeur.Texte = texte.left(7) + formule + total.suffixe;
    messages.BoiteMessage(QStringLiteral("La formule de total de la ligne n°") + numeroLigne +
                              QStringLiteral(" a été mise à jour avec la nouvelle numérotation des lignes.\n"
                                             "Formule mise à jour : ") +
                              formule,
                          QString(), fondation::Messages::Icone::Information);
}

bool SupprimerLigneTableau(ModeleTableau& modele, int ligne, bool sansRenumerotation,
                           fondation::Messages& messages) {
    const int nb = NbLignesUtiles(modele);
    if (nb == 0) {
        messages.AfficherBulle(QStringLiteral("Suppression impossible."),
                               QStringLiteral("Plus de ligne à supprimer !"), QString(),
                               fondation::Messages::Style::Erreur);
        return false;
    }
    if (ligne < 1 || ligne > nb) return false;
    // The deleted row goes last and is emptied: nothing of it stays past the table.
    DeplacerContenu(modele, ligne, nb);
    modele.LigneModifiable(nb) = NouvelleLigne();
    modele.NbLignes = static_cast<std::int16_t>(nb - 1);
    if (!sansRenumerotation)
        for (int r = 1; r < nb; ++r)
            RenumeroterFormuleLigne(modele, ligne, r, true, messages);
    return true;
}

int DeplacerLigneTableau(ModeleTableau& modele, int ligne, int cible, PositionLigne ou,
                         fondation::Messages& messages) {
    const int nb = NbLignesUtiles(modele);
    if (ligne < 1 || ligne > nb || cible < 1 || cible > nb || ligne == cible) return 0;
    // Places counted once the row is taken out of the table.
    const int voisine = ligne < cible ? cible - 1 : cible;
    // Moving row 2 next to row 5, the target counts as 4 once row 2 is out, so the place is 4
    // before it and 5 after it. From 5 to 2 the target keeps its number and the places are 2 and
    // 3.
    const int place = ou == PositionLigne::Avant ? voisine : voisine + 1;
    DeplacerContenu(modele, ligne, place);

    // Row numbers cannot be followed through a move: every total naming rows is re-typed by the user.
    for (int r = 1; r <= nb; ++r) {
        const QString& texte = modele.Ligne(r).Valeur.Texte;
        if (!EstTotal(texte)) continue;
        // Copied out before EffacerFormule empties the row, as the message shows it. Totals made
        // of data-file references alone are kept, since they hold no row number.
        const QString formule = DecouperTotal(texte).formule;
        if (!RenvoieAUneLigne(formule)) continue;
        EffacerFormule(
            modele, r,
            QStringLiteral("Du fait de la re-numérotation des lignes, la formule de la ligne de total n°") +
                QString::number(r) +
                QStringLiteral(" est à ré-écrire.\nMerci de noter la formule suivante et la re-saisir avec "
                               "une numérotation correcte des LGn :\n") +
                formule,
            messages);
    }
    return place;
}

int DupliquerLigneTableau(ModeleTableau& modele, int ligne, fondation::Messages& messages) {
    const int nb = NbLignesUtiles(modele);
    if (ligne < 1 || ligne > nb) return 0;
    if (ModelePlein(modele, messages)) return 0;
    // Copied before LigneModifiable, which may make the model grow and spoil a reference into it.
    // The formula is taken as it stands: the new row goes last, so the rows it names keep their
    // numbers.
    LigneTableau copie = modele.Ligne(ligne);
    modele.LigneModifiable(nb + 1) = std::move(copie);
    modele.NbLignes = static_cast<std::int16_t>(nb + 1);
    return nb + 1;
}

} // namespace modeles_tableaux
