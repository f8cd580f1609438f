#pragma once

#include "Diagramme.h"
#include "EnregistrementGraphique.h"

#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <random>

namespace modeles_graphiques {

// Drawing a graph model on a chart: the chart type, titles, legend, stacking, series with the
// values of a case (or example values in the editor), text layout, gaps, axes, and the stored
// rectangles and 3D view.

// Values 0 to 13 of a Kalvo data line; value r is drawn for study year r.
inline constexpr int NbValeursSerie = 14;
using ValeursDeSerie = std::array<float, NbValeursSerie>;
// The values of each series of a model, in its order.
using ValeursGraphique = std::array<ValeursDeSerie, NbSeriesMax>;

// The study years of a case: one row of the chart each.
struct AnneesEtude {
    int Nombre = 0;
    int Premiere = 0;
};

// Told of a file that is there but cannot be read (its path, the cause in French); none: silent.
using SignalementIllisible = std::function<void(const QString& chemin, const QString& cause)>;

// What a graph of a document takes from its case.
struct DossierGraphique {
    // The case folder whose data files hold the series' values; empty when there is no case.
    QString DossierCas;
    AnneesEtude Annees;
    // Told of a data file that is there but cannot be read, which is then read as missing.
    SignalementIllisible SignalerIllisible = {};
};

// Draws `modele` on `diagramme`, starting from a blank chart: one row per study year (one per
// series when the case has none), with the series' `valeurs`, or example values when there are
// none. Black series get random colours from `hasard`, each apart from the model's other
// series, kept in the model; texts are stored back trimmed.
void DessinerModeleGraphique(EnregistrementGraphique& modele, Diagramme& diagramme,
                             const std::optional<ValeursGraphique>& valeurs, const AnneesEtude& annees,
                             std::mt19937& hasard);

// A series without a colour of its own: all black, which the drawing colours.
inline bool SerieNoire(const SerieGraphique& serie) {
    return serie.Rouge == 0 && serie.Vert == 0 && serie.Bleu == 0;
}

// The colour a series is drawn in: its components cut to 0..255.
QColor CouleurDeSerie(const SerieGraphique& serie);

// A series' brush as the model keeps it (0 empty, 1 solid, 2 hatched) and the fill the chart
// draws; any other brush fills solid.
Remplissage RemplissageDeBrosse(int brosse);
std::int16_t BrosseDeRemplissage(Remplissage remplissage);

// Whether series `s` (1 to NbSeries) of `modele` has a colour that looks like another series'.
bool CouleurPrise(const EnregistrementGraphique& modele, int s);

// The values of the first line of data file `fichier` of case folder `dossierCas` whose code is
// `code`, both taken trimmed; zeros when there is no folder, no such file or no such line, and
// when the file cannot be read (then told to `signaler`).
ValeursDeSerie LireValeursDeSerie(const QString& dossierCas, const QString& fichier, const QString& code,
                                  const SignalementIllisible& signaler = {});
// The values of the series in use of `modele` from case folder `dossierCas`; their file names
// and codes are stored back trimmed.
ValeursGraphique LireValeursGraphique(EnregistrementGraphique& modele, const QString& dossierCas,
                                      const SignalementIllisible& signaler = {});

// The chart type of a model's `TypeGraphique` (1 to 12; anything else is the XY chart).
void AppliquerTypeGraphique(Diagramme& diagramme, int typeGraphique);
// The type of series `colonne` from a model's `TypeSerie`, for combination charts only.
void AppliquerTypeSerie(Diagramme& diagramme, int colonne, int typeSerie);
// The stored rectangles and 3D view of `modele`, when its plot rectangle is set.
void PositionnerElementsGraphique(const EnregistrementGraphique& modele, Diagramme& diagramme);

// A chart of documents as a picture: 7905 by 5865 twips, at twice the screen's resolution.
QImage ImageDiagrammeDocument(const Diagramme& diagramme);

// --- Edges over the program-wide state, for the graph editor ---

// The current case as the program knows it.
DossierGraphique DossierGraphiqueCourant();

// What the chart of a library model shows: example values (the editor opened from the tool bar),
// or the current case's (a document, the editor opened on a case from the command line).
enum class ValeursAffichees { Exemples, DossierCourant };

// Draws library model `index` (0 is taken as 1, and the caller's variable becomes 1) on
// `diagramme` with `valeurs` and the program's generator, and makes it the current model. False,
// with nothing drawn, for an index outside 1 to 50.
bool DessinerGraphique(int& index, ValeursAffichees valeurs, Diagramme& diagramme);

} // namespace modeles_graphiques
