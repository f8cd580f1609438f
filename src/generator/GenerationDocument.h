#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct ContexteGeneration;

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

// Generates the result document of a model for the current case, or updates a result in place.
ResultatGeneration GenererDocument(const ParametresGeneration& parametres, ContexteGeneration& contexte);

// The model read into pieces of whole lines of about 1000 characters, and the number of markers
// it holds (the end of the progress gauge).
struct ModeleEnMorceaux {
    QList<QByteArray> morceaux;
    int nombreBalises = 0;
};
ModeleEnMorceaux DecouperEnMorceaux(const QByteArray& contenu);

// The piece loop of a creation run over pieces already read: returns the result's text.
QByteArray TraiterMorceaux(ModeleEnMorceaux modele, bool modeMaj, ContexteGeneration& contexte);
