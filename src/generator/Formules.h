#pragma once

#include "table_models/FormuleCalcul.h"

#include <QString>
#include <QStringView>
#include <optional>
namespace fondation {
struct EtatFondation;
}
namespace fondation {
class Messages;
}

namespace generateur {

struct ContexteGeneration;

// Calculation formulas of total rows and of formula codes. A formula is evaluated in two
// stages: every reference "LG" n or "LG(" file "-" record ")" becomes a number, then the
// arithmetic left is computed. Faults in a formula are reported and the value still comes out
// (0 or what could be computed). Nothing comes back when a part of the formula that must be a
// number is not one: the code or the table row is then abandoned.

// The value of `formule` (optionally followed by ":" and the decimals, 7 for automatic), in value
// column `colonne` of the table being written, formatted for the document (plain text).
std::optional<QString> CalculerFormule(const QString& formule, int colonne, ContexteGeneration& contexte);

// The values a run's formulas read (FormuleEnValeurs): data-file records through
// ValeurReferenceFichier, rows from the run's row values.
class ValeursRun : public modeles_tableaux::ValeursFormule {
public:
    explicit ValeursRun(ContexteGeneration& contexte) : contexte_(contexte) {}
    std::optional<float> ValeurReference(const QString& reference, int colonne) override;
    float ValeurLigne(int ligne, int colonne) override;

private:
    ContexteGeneration& contexte_;
};

// The labels of the current case's data files, read outside any run (the dialogs that show a
// formula in words): each file read once for the source's life, a fault told as a run tells it.
modeles_tableaux::SourceLibelles LibellesDonneesDossier(const fondation::EtatFondation& etat,
                                                        fondation::Messages& messages);

// The value of the data-file record named by `reference` (what lies between "LG(" and ")") at
// value column `colonne`, "!A" followed by a year taking that year instead, "!A-1" the column
// before.
std::optional<float> ValeurReferenceFichier(const QString& reference, int colonne,
                                            ContexteGeneration& contexte);

} // namespace generateur
