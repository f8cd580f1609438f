/*
 * Supplies the page titles of the form as one shared, ordered list in which the position carries
 * the page number.
 */
#include "ListePagesPDE.h"

namespace generateur {

// The list is built at the first call and lives until the program ends, so callers may keep the
// reference.
const QStringList& ListePagesPDE() {
    // The whole-document entry at position 0 makes position 8 hold "8: ...". An entry inserted
    // before others would shift them away from the number in their title.
    static const QStringList pages = {
        QStringLiteral("Toutes les pages dans un même document Word"),
        QStringLiteral("1: Le candidat et le projet, MO, Surface, ... "),
        QStringLiteral("2: Charges, produits, marges brutes par activité"),
        QStringLiteral("3: Assolement, activités animales, autres activités"),
        QStringLiteral("4: Droits à primes, droits à produire et autres aides"),
        QStringLiteral("5: Marges brutes unitaires et globales"),
        QStringLiteral("6: Comptes de résultat, soldes interm. de gestion"),
        QStringLiteral("7: Comptes de résultat, soldes interm. de gestion"),
        QStringLiteral("8: Plan de financement de l'exploitation"),
        QStringLiteral("9: Tableau des emprunts en cours et prévus - J.A."),
        QStringLiteral("10: Budget de trésorerie courant"),
        QStringLiteral("11: Budget de trésorerie exceptionnel"),
        QStringLiteral("12: Bilans prévisionnels - situations financières"),
        QStringLiteral("13: Calcul du revenu dispo / UTAF-associé expl."),
        QStringLiteral("14: Fiche société : surfaces, capital et résultat"),
        QStringLiteral("15: Fiche société : comptes associés"),
    };
    return pages;
}

} // namespace generateur
