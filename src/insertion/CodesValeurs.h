#pragma once

#include <QString>

namespace insertion {

// What the value dialog says of the datum to insert, as the code of a Kalvo value or of a
// formula is built from it.
struct ChoixValeur {
    // 1 "Valeur ou libellé", 2 "Champs", 3 the crop or activity lines.
    int onglet = 1;
    bool optionFormule = false;
    QString anneeFormule = QStringLiteral("1"); // "0" to "9"
    QString formule;
    int decimalesFormule = 7; // 0 to 6, 7 automatic
    bool optionIntitule = false;
    bool optionUnite = false;
    bool optionInfoGene = false;
    int indexInfoGene = -1; // 0 the unit, 1 the label, -1 none
    bool optionAnneeVal = false;
    int indexAnMinMax = 1; // 0 minimal, 1 maximal
    bool optionValeur = false;
    int indexValeur = 1; // 0 to 13
    int decimales = 7;   // 0 to 6, 7 automatic
    // The table editor's table type: 0 classic, 1 annual crops, 2 perennial crops, 3 activities.
    int typeTableau = 0;
};

// The code of a formula ("formule:" year "a:" formula ":" decimals) or of the Kalvo value of
// `cle` (a series key, a crop or activity line key "@…", or "@" alone), as the dialog's state
// asks.
QString CodeDonneeKalvo(const QString& cle, const ChoixValeur& choix);

// True when the dialog asks for a formula (first tab, formula option) whose text is blank: it is
// then told `FormuleNonRenseignee`, inserts nothing and stays open.
bool FormuleVide(const ChoixValeur& choix);
inline const QString FormuleNonRenseignee = QStringLiteral("La formule n'a pas été renseignée !");

} // namespace insertion
