/*
 * Turns the code of one value cell into its text: the line number is cut from the code, the value
 * is read from the model's data file, and the decimals decide how it is written. The file is
 * looked for before the line number is checked, while the decimals are read last, so a missing
 * file still gives nothing when they are unreadable. The files already told are remembered in the
 * caller's EtatCultures.
 */
#include "ValeursActiLibres.h"

#include "SignalementsCultures.h"
#include "foundation/Interaction.h"
#include "foundation/OutilsAffichage.h"
#include "generator/ContexteGeneration.h"
#include "generator/DonneesKalvo.h"
#include "generator/NombresCode.h"

namespace tableaux_cultures {

namespace {

constexpr int DerniereColonne = 13;

// Every value cell of the model's rows asks for the same file: one message per run is enough.
void SignalerFichierManquant(const QString& nom, EtatCultures& etat,
                             generateur::ContexteGeneration& contexte) {
    const QString dossier = contexte.donnees.DossierCas(contexte.etat, 0);
    // The folder is part of the key, so the same file name missing from another case folder is
    // told again.
    const QString cle = dossier + nom;
    if (etat.ActiLibresSignales.contains(cle)) return;
    etat.ActiLibresSignales.insert(cle);
    contexte.messages.AfficherBulle(
        QStringLiteral("Données des activ. libres animales introuvable !"),
        QStringLiteral("Le fichier ") + nom +
            QStringLiteral(
                " contenant les données à récupérer pour construire le document RTF est introuvable !"),
        QStringLiteral("Répertoire de recherche (dossier Kalvo en cours) : ") + dossier,
        fondation::Messages::Style::Erreur);
}

} // namespace

std::optional<QString> LireValeurActiLibre(const QString& code, int colonne, EtatCultures& etat,
                                           generateur::ContexteGeneration& contexte) {
    // "@" + line [+ ":" + decimals]; the first character is not looked at.
    const qsizetype deuxPoints = code.indexOf(u':');
    if (deuxPoints == 0) return std::nullopt;
    // "@12:2" has its colon at 3, so two characters from position 1 give "12"; without a colon the
    // rest of the code is taken.
    const QStringView texteLigne = QStringView(code).mid(1, deuxPoints < 0 ? -1 : deuxPoints - 1);

    const QString nom = NomFichierActiLibre(etat);
    const generateur::FichierDonnees fichier = generateur::FichierDonneesDossier(0, nom, contexte);
    float valeur = 0.0f;
    if (fichier.chemin.isEmpty()) {
        // The line is not looked at: the cell reads 0 whatever it names.
        SignalerFichierManquant(nom, etat, contexte);
    } else {
        const std::optional<int> numero = generateur::Entier16(texteLigne);
        if (!numero || *numero < 1 || colonne < 0) return std::nullopt;
        // Tested before the line is fetched: column 14 is blank even when the file has no such
        // line.
        if (colonne > DerniereColonne) {
            SignalerAnneesAuDela(QStringLiteral("données des activités libres"), DerniereColonne, contexte);
            return QString();
        }
        const std::optional<fondation::EnregistrementDon> ligne = contexte.donnees.Ligne(fichier, *numero);
        if (!ligne) return std::nullopt;
        valeur = ligne->Valeurs[std::size_t(colonne)];
    }

    const std::optional<int> decimales = deuxPoints < 0
                                             ? std::optional<int>(fondation::DecimalesAutomatiques)
                                             : generateur::Entier16(QStringView(code).mid(deuxPoints + 1));
    if (!decimales) return std::nullopt;
    return fondation::FormaterNombre(valeur, *decimales, false);
}

} // namespace tableaux_cultures
