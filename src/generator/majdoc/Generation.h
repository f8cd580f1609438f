#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace majdoc {

// What a run is asked and how it ended, shared by the generator and its link with the word
// processor, which ends a creation run and runs an update.

// How a run ended.
enum class ResultatGeneration {
    Ecrit,     // the result was written
    Abandonne, // nothing to do, or the user chose not to replace the result
    Echec,     // the model could not be read or the result could not be written (reported)
};

struct ParametresGeneration {
    QString cheminModele;
    QString cheminResultat;
    bool modeMaj = false;
    bool sansOuverture = false;
    bool demanderRemplacer = true;
    // Forecast-study mode: the number of study years typed by the user.
    std::optional<QString> nbAnneesPde;
};

// The model read into pieces of whole lines of about 1000 characters, and the number of markers
// it holds (the end of the progress gauge).
struct ModeleEnMorceaux {
    QList<QByteArray> morceaux;
    int nombreBalises = 0;
};

// The message of a result that cannot be written.
inline QString DocumentNonEcrit(const QString& chemin) {
    return QStringLiteral("Le document \"%1\" ne peut pas être écrit.").arg(chemin);
}

} // namespace majdoc
