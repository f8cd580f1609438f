#pragma once

#include "Cultures.h"
#include "generator/DonneesKalvo.h"

#include <QString>
#include <optional>

namespace generateur {
struct ContexteGeneration;
}

namespace tableaux_cultures {

// A crop list of the current case folder ("cult.clt" or "CltP.CpD"), read once per run through
// the run's data files. Records are numbered from 1; a missing file has none.
class ListeCultures {
public:
    static ListeCultures Annuelles(generateur::ContexteGeneration& contexte);
    static ListeCultures Perennes(generateur::ContexteGeneration& contexte);

    // Whole records; a short last one is past the end.
    qint64 Nombre() const { return enregistrements_.Fichier().taille / taille_; }
    // Record `n`; past the end, or when the file cannot be read there, a blank record.
    EnregistrementCulture Culture(qint64 n) const;
    EnregistrementCulturePerenne CulturePerenne(qint64 n) const;
    // A record of zero bytes only, as a file padded with zeros holds: no crop.
    bool EstVide(qint64 n) const;

private:
    ListeCultures(generateur::FichierDonnees fichier, int taille)
        : enregistrements_(std::move(fichier), taille), taille_(taille) {}
    QByteArray Octets(qint64 n) const;

    generateur::EnregistrementsFichier enregistrements_;
    int taille_;
};

// The value in `colonne` (0 to 13) of line `numero` of data file `nom` of the current case
// folder; nothing when the file is missing or cannot be read, 0 past its end.
std::optional<float> ValeurFichierCas(const QString& nom, int numero, int colonne,
                                      generateur::ContexteGeneration& contexte);

} // namespace tableaux_cultures
