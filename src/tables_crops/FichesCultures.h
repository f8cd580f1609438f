#pragma once

#include "Cultures.h"

#include <QString>
#include <optional>

namespace generateur {
struct ContexteGeneration;
}
namespace generateur {
class FluxValeur;
}

namespace tableaux_cultures {

// The sheets of a "culture" (annual crops) or "cultper" (perennial crops) table code: the table
// once per crop of the case's list, each crop in turn the current one, with its sheet number,
// heading block or "ACTIVITE :" banner as the code's prefix asks. Under the condition
// "transfoperenne" only the perennial crops with a transformation get a sheet.
// Appended to `valeur` sheet by sheet; the QString forms return them whole.
void FichesCultures(const QString& code, generateur::FluxValeur& valeur, EtatCultures& etat,
                    generateur::ContexteGeneration& contexte);
QString FichesCultures(const QString& code, EtatCultures& etat, generateur::ContexteGeneration& contexte);
// The sheets of an "actlibr" table code: the table once per active model of "ModAniLib.ini".
void GenererTabActiLibres(const QString& code, generateur::FluxValeur& valeur, EtatCultures& etat,
                          generateur::ContexteGeneration& contexte);
QString GenererTabActiLibres(const QString& code, EtatCultures& etat,
                             generateur::ContexteGeneration& contexte);

// The heading blocks of the current annual and perennial crops, appended to `texte`, in font
// number `police` (the table's).
void EnTeteFicheCulture(QString& texte, const EtatCultures& etat, const QString& police,
                        generateur::ContexteGeneration& contexte);
void EnTeteFicheCulturePerenne(QString& texte, const EtatCultures& etat, int nbCouleurs,
                               const QString& police);
// The banner row "ACTIVITE :" and a name: the current annual crop's (`genre` 1), the current
// perennial crop's (2), else `nom`.
void LigneActivite(QString& texte, int genre, const QString& nom, const EtatCultures& etat, int nbCouleurs,
                   const QString& police);
// The first label of row `numLigne` of the table being written, "Coût net op." for the margin
// rows "@14" and "@15" of a forage crop.
std::optional<QString> LibelleLigneCulture(int numLigne, const EtatCultures& etat,
                                           generateur::ContexteGeneration& contexte);

} // namespace tableaux_cultures
