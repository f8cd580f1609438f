/*
 * Reads crop records from the two list files and single values from a named data file of the case.
 * The blank test and both decoders get their bytes through Octets, so its bounds check covers them
 * all.
 */
#include "FichiersCultures.h"

#include "foundation/Enregistrement.h"
#include "generator/ContexteGeneration.h"

#include <algorithm>

namespace tableaux_cultures {

// The size must match the file, as it sets the record count: 3400 bytes make 2 records of 1674,
// and the last 52 are ignored.
ListeCultures ListeCultures::Annuelles(generateur::ContexteGeneration& contexte) {
    return ListeCultures(generateur::FichierDonneesDossier(0, u"cult.clt", contexte),
                         EnregistrementCulture::Taille);
}

ListeCultures ListeCultures::Perennes(generateur::ContexteGeneration& contexte) {
    return ListeCultures(generateur::FichierDonneesDossier(0, u"CltP.CpD", contexte),
                         EnregistrementCulturePerenne::Taille);
}

QByteArray ListeCultures::Octets(qint64 n) const {
    // A short last record is past the end.
    if (n < 1 || n > Nombre()) return {};
    return enregistrements_.Octets(n);
}

bool ListeCultures::EstVide(qint64 n) const {
    const QByteArray octets = Octets(n);
    // True for no bytes at all, so a number outside the list counts as blank too.
    return std::all_of(octets.cbegin(), octets.cend(), [](char c) { return c == 0; });
}

EnregistrementCulture ListeCultures::Culture(qint64 n) const {
    return DecoderCulture(fondation::LecteurEnregistrement(Octets(n)));
}

EnregistrementCulturePerenne ListeCultures::CulturePerenne(qint64 n) const {
    return DecoderCulturePerenne(fondation::LecteurEnregistrement(Octets(n)));
}

std::optional<float> ValeurFichierCas(const QString& nom, int numero, int colonne,
                                      generateur::ContexteGeneration& contexte) {
    const generateur::FichierDonnees fichier = generateur::FichierDonneesDossier(0, nom, contexte);
    if (fichier.chemin.isEmpty()) return std::nullopt;
    const std::optional<fondation::EnregistrementDon> ligne = contexte.donnees.Ligne(fichier, numero);
    if (!ligne) return std::nullopt;
    // The line exists but lacks this column: 0, not the empty result of a failed read.
    if (colonne < 0 || colonne >= int(ligne->Valeurs.size())) return 0.0f;
    return ligne->Valeurs[std::size_t(colonne)];
}

} // namespace tableaux_cultures
