#pragma once

#include <QString>
#include <optional>
#include <vector>
namespace modeles_tableaux {
struct LigneTableau;
}

namespace generateur {

struct ContexteGeneration;
struct LigneEnCalcul;

// One value cell of the row being computed.
struct CelluleValeur {
    // The row's value code, its kind (what comes before the first ":") and its parameters, the
    // null-row mode taken off.
    const QString& texte;
    const QString& genre;
    const QString& parametres;
    // The cell's study year (0 the year before the first) or, in a comparison table, compared
    // case folder.
    int colonne;
    bool multiDossiers;
    int choixAnnees;
    // The model's row, and the row being written.
    const modeles_tableaux::LigneTableau& ligneModele;
    LigneEnCalcul& ligne;

    // The decimals written after the first ":" of the parameters, automatic without one; nothing
    // when they are not a number.
    std::optional<int> Decimales() const;
};

// A kind of value of a table row ("serie", "entete"...): which kinds it takes and the text of
// its cells. The kinds are tried in the order of TypesValeursLigne().
class TypeValeurLigne {
public:
    virtual ~TypeValeurLigne() = default;

    virtual bool Accepte(const QString& genre) const = 0;
    // The RTF text of one value cell; nothing abandons the row.
    virtual std::optional<QString> Cellule(const CelluleValeur& cellule,
                                           ContexteGeneration& contexte) const = 0;
    // Whether the value code may end with the null-row mode (after its second ":").
    virtual bool PorteModeNul() const { return true; }
    // Whether a row whose values are all zero is left out or asked about, by its null-row mode.
    virtual bool TesteValeursNulles() const { return true; }
};

// The kinds whose cells are computed values: blank reads 0, the number is kept for the row
// references of formulas, a negative one may turn red, zero prints as a blank.
class TypeValeurCalculee : public TypeValeurLigne {
public:
    std::optional<QString> Cellule(const CelluleValeur& cellule, ContexteGeneration& contexte) const final;

protected:
    // The value, as plain text; nothing abandons the row.
    virtual std::optional<QString> Valeur(const CelluleValeur& cellule,
                                          ContexteGeneration& contexte) const = 0;
    // The value column the row references read the number from.
    virtual int ColonneReferences(int colonne) const { return colonne; }
};

// The kinds in the order they are tried: the first that accepts a row's kind computes its cells.
const std::vector<const TypeValeurLigne*>& TypesValeursLigne();

// The kind that computes a row of kind `genre`: the first of TypesValeursLigne() that accepts it,
// else the plain text written in every cell.
const TypeValeurLigne& TypeValeurLignePour(const QString& genre);

} // namespace generateur
