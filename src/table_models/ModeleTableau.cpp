/*
 * Holds the table models in one list that lasts as long as the program, and gives each model a row
 * store that grows only when a row is written. Reading goes through `Ligne`, which never makes a
 * row; writing goes through `LigneModifiable`, which fills the gap up to the row asked for.
 */
#include "ModeleTableau.h"

#include "foundation/Fondation.h"

#include <algorithm>

namespace modeles_tableaux {

namespace {

std::size_t NumeroLigne(int n) {
    return n >= 0 && n <= NbLignesMax ? std::size_t(n) : 0;
}

} // namespace

const LigneTableau& ModeleTableau::Ligne(int n) const {
    static const LigneTableau vide;
    const std::size_t i = NumeroLigne(n);
    return i < Lignes.size() ? Lignes[i] : vide;
}

// The resize can move the rows, so a reference from an earlier call holds only until a higher row
// is made: with 4 entries held, asking for row 6 resizes to 7.
LigneTableau& ModeleTableau::LigneModifiable(int n) {
    const std::size_t i = NumeroLigne(n);
    if (i >= Lignes.size()) Lignes.resize(i + 1);
    return Lignes[i];
}

void ModeleTableau::PrevoirLignes(int n) {
    Lignes.reserve(NumeroLigne(n) + 1);
}

int ModeleTableau::NbLignesFaites() const {
    return std::max(static_cast<int>(Lignes.size()) - 1, 0);
}

void ModeleTableau::Vider() {
    std::vector<LigneTableau> lignes = std::move(Lignes);
    // Clearing destroys the rows but keeps the vector's capacity, which the reset would drop if
    // the vector stayed in place.
    lignes.clear();
    *this = ModeleTableau();
    Lignes = std::move(lignes);
}

EtatModelesTableaux& ModelesTableaux() {
    static EtatModelesTableaux etat;
    return etat;
}

int NbTableaux() {
    return static_cast<int>(ModelesTableaux().ModelesTableaux.size()) - 1;
}

QString StyleParDefaut() {
    const fondation::OptionsEditeurSvg& options = fondation::Fondation().Options;
    return QStringLiteral("5006;") + QString::number(options.TaillePoliceTableau) +
           QStringLiteral(";1;0;0;0;0;0;") + options.AlignementTableau;
}

int NouveauModeleTableau() {
    std::vector<ModeleTableau>& modeles = ModelesTableaux().ModelesTableaux;
    // `m` stays valid because nothing else is appended here, and the number returned is its index:
    // the first model makes the list 2 long, so 1.
    ModeleTableau& m = modeles.emplace_back();
    m.Nom = QStringLiteral("Nouveau tableau");
    m.NbLignes = 1;
    m.Centrer = 1;
    m.TypeEntete = 1;
    m.PrefixeNumerotation = -1;
    m.MultiDossiers = 0;
    m.NbDossiers = 2;
    m.ChoixAnnees = 0;
    m.NbColValeurs = 0;
    m.TypeTableau = 0;
    m.NbColLibelles = 1;
    m.LargeurLibelles.fill(2000);
    m.LargeurLibelles[0] = 0;
    m.LargeurValeurs = 7200;
    m.Dossier = QStringLiteral("Divers");
    m.SousDossier.clear();
    m.NegatifsEnRouge = 1;
    // Every row, not only the first: rows added later start from filled cells.
    for (int n = 1; n <= NbLignesMax; ++n) {
        LigneTableau& ligne = m.LigneModifiable(n);
        ligne.HauteurLigne = 280;
        ligne.EspacementCellules = 120;
        for (int c = 1; c <= NbColLibellesMax; ++c)
            ligne.Libelles[c] = {QString(), StyleParDefaut(), BordureNouvelleCellule};
        ligne.Valeur = {QString(), StyleParDefaut(), BordureNouvelleCellule};
    }
    return NbTableaux();
}

} // namespace modeles_tableaux
