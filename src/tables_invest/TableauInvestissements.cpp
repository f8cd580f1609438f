/*
 * Writes the investments list of the "inve1" code by running one model row several times, and
 * formats the yearly values its cells ask for. TabInvestissements writes a row for the loan
 * shares, then one for each selected asset, and closes with a single row for the others. Before
 * each asset row it sets the caller's current index, which ValeurInvestissement needs to find the
 * right record, so the index must be set before the row is calculated.
 */
#include "TableauxInvestissements.h"
#include "foundation/OutilsAffichage.h"
#include "generator/ContexteGeneration.h"
#include "generator/LignesDonnees.h"
#include "generator/Tableaux.h"
#include "rtf/TexteRtf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tableaux_invest {

namespace {

QString Definition(const QString& texte, const modeles_tableaux::CelluleTableau& cellule) {
    return texte + u';' + cellule.Style + u';' + cellule.Bordure;
}

constexpr int LigneParts = 38;
constexpr int LigneAutres = 113;
constexpr int ImmobilisationsListees = 5;

// One row: the model's label cells with `premier` as the first label, then its value cells
// read at `index` (0: the current asset). `premierBrut` is a label from Kalvo's file, written as
// plain text: its ";" or "%zqv(" must not be read as the cell's fields or codes.
std::optional<QString> Ligne(const modeles_tableaux::LigneTableau& ligne,
                             modeles_tableaux::ModeleTableau& modele, const QString& debutLigne,
                             const QString& premier, bool premierBrut, int index,
                             generateur::ContexteGeneration& contexte) {
    generateur::LigneEnCalcul calcul{.definitions = debutLigne, .choixAnnees = modele.ChoixAnnees};
    const int colonnes = std::clamp<int>(modele.NbColLibelles, 0, modeles_tableaux::NbColLibellesMax);
    for (int c = 1; c <= colonnes; ++c) {
        calcul.bordDroit += modele.LargeurLibelles[c];
        const bool brut = c == 1 && premierBrut;
        // A raw label goes through the calculation as a lone "x", so the cell gets its formatting
        // while the label itself is never parsed; the "x" is then cut off and the escaped label
        // put in its place.
        const QString texte = c == 1 ? (brut ? QStringLiteral("x") : premier) : ligne.Libelles[c].Texte;
        if (!generateur::CalculerLigneTableau(Definition(texte, ligne.Libelles[c]), calcul, contexte))
            return std::nullopt;
        if (brut) {
            // The placeholder's text, then its closing, are the last written.
            calcul.textes.chop(QStringLiteral("x}\\cell").size());
            // An empty label becomes one space, so the cell still holds some text.
            calcul.textes += premier.isEmpty() ? QStringLiteral(" ") : rtf::EchapperRtf(premier);
            calcul.textes += QStringLiteral("}\\cell");
        }
    }
    calcul.libelle = false;
    calcul.indexInvest = index;
    const bool ok =
        generateur::CalculerLigneTableau(Definition(ligne.Valeur.Texte, ligne.Valeur), calcul, contexte);
    // The year choice is written back before the failure test, so the next row starts from it even
    // if this one failed.
    modele.ChoixAnnees = static_cast<std::int16_t>(calcul.choixAnnees);
    if (!ok) return std::nullopt;
    return calcul.definitions + calcul.textes + QStringLiteral("\\row\\pard\\plain ");
}

} // namespace

std::optional<QString> TabInvestissements(int numLigne, const QString& debutLigne,
                                          generateur::ContexteGeneration& contexte,
                                          FichiersInvestissements& fichiers, int& indiceCourant) {
    generateur::TableauEnCours* tableau = contexte.tableau;
    if (!tableau || numLigne < 1 || numLigne > modeles_tableaux::NbLignesMax) return std::nullopt;
    modeles_tableaux::ModeleTableau& modele = tableau->modele;
    // Rows of the model are not changed by the rows written here; a copy keeps it so.
    const modeles_tableaux::LigneTableau ligne = modele.Ligne(numLigne);

    std::optional<QString> resultat = Ligne(
        ligne, modele, debutLigne, QStringLiteral("Parts sociales emprunts"), false, LigneParts, contexte);
    if (!resultat) return std::nullopt;
    const int n = fichiers.Lire(QStringLiteral("i"), contexte);
    int compte = 0;
    for (int i = 1; i <= n; ++i) {
        // Assets whose Nature is not 1 are skipped and do not count towards the five listed.
        if (fichiers.TabImmobilisations[std::size_t(i - 1)].Nature != 1) continue;
        indiceCourant = i;
        ++compte;
        // With eight assets of Nature 1, the first five get a row under their own label, the sixth
        // gives the "Autres immobilisations" row read at index 113, and the loop stops there.
        const bool autres = compte > ImmobilisationsListees;
        const std::optional<QString> rangee =
            autres
                ? Ligne(ligne, modele, debutLigne, QStringLiteral("Autres immobilisations"), false,
                        LigneAutres, contexte)
                : Ligne(ligne, modele, debutLigne,
                        fichiers.TabImmobilisations[std::size_t(i - 1)].Libelle.trimmed(), true, 0, contexte);
        if (!rangee) return std::nullopt;
        *resultat += *rangee;
        if (autres) break;
    }
    return resultat;
}

std::optional<QString> ValeurInvestissement(const QString& code, int colonne, int indice,
                                            const FichiersInvestissements& fichiers) {
    // The index counts from 1, so the initial 0, before a list row has been written, gives no
    // value.
    if (indice < 1 || std::size_t(indice) > fichiers.TabImmobilisations.size()) return std::nullopt;
    const auto& valeurs = fichiers.TabImmobilisations[std::size_t(indice - 1)].ValeursAnnuelles;
    if (colonne < 0 || std::size_t(colonne) >= valeurs.size()) return std::nullopt;
    int decimales = 7;
    // "abc:2" asks for 2 decimals and "abc" keeps 7; text after the colon that is not a whole
    // number fails the cell.
    if (const qsizetype deuxPoints = code.indexOf(u':'); deuxPoints >= 0) {
        bool ok = false;
        decimales = code.mid(deuxPoints + 1).trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    const double v = valeurs[std::size_t(colonne)];
    // Converting a finite double beyond float's range is undefined in C++, so such values are
    // replaced by an infinity of the same sign first.
    const float simple =
        std::isfinite(v) && std::abs(v) > double(std::numeric_limits<float>::max())
            ? (v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity())
            : static_cast<float>(v);
    return fondation::FormaterNombre(simple, decimales, false);
}

} // namespace tableaux_invest
