#pragma once

#include "Diagramme.h"
#include "GestGraph.h"
#include "foundation/ArbreCles.h"

#include <QString>
#include <array>
#include <vector>

namespace fondation {
class Messages;
}

namespace modeles_graphiques {

// What the graph editor does to the library in memory: adding and removing models and their
// series, the model tree, and the rules of its number boxes. The library file is written only by
// EnregistrerFichierGraphiques.

// A new model: "Sans titre", 2D lines, no series, and the chart laid out automatically.
EnregistrementGraphique NouveauModeleGraphique();

// Appends a new model and returns its number; 0, told to `messages`, when the library already
// holds 50.
int AjouterGraphique(EtatGraphiques& etat, fondation::Messages& messages);
// Removes model `numero` (1 to NbGraphiques): the later ones move down a slot. False for any
// other number.
bool SupprimerGraphique(EtatGraphiques& etat, int numero);

// The model tree: root "Racine" "Graphiques", model n keyed "graph" + n with the picture of its
// chart type, or the placeholder "graph0" "Aucun enregistrement" of an empty library. Titles lose
// their leading blanks in the model.
fondation::ArbreCles ArbreGraphiques(EtatGraphiques& etat);
// The model number of a key of that tree: 0 for the placeholder and any other key.
int NumeroDeCleGraphique(const QString& cle);

// The series tree of a model: root "Racine" "Séries du graphique", one node per series keyed
// file + "+" + code, or the placeholder "vide". File, code and legend lose their leading blanks.
fondation::ArbreCles ArbreSeriesModele(EnregistrementGraphique& modele);

enum class AjoutSerie { Ajoutee, PasUneSerie, Limite, Doublon };

// Adds the series of source-tree key `cle` ("PDE.DON+PDE-1") named `texte` to `modele`. A key of
// a catalogue or a group (".CFG"), the root, a model already holding 10 series or the same key
// adds nothing. The new series keeps the colour and axis of the slot it fills, but no colour
// another series has: it is then black, to be given one apart when drawn.
AjoutSerie AjouterSerie(EnregistrementGraphique& modele, const QString& cle, const QString& texte);
// Removes series `position` (1 to NbSeries); the later ones move down. False for any other.
bool RetirerSerie(EnregistrementGraphique& modele, int position);

// The number boxes, as the editor reads them when they are left.
// A size or a thickness: blank gives `defaut`, more than 99 keeps its last two digits, and "00"
// is "0".
QString ControlerTaille(const QString& texte, int defaut);
// A gap: blank gives "0"; clamped to 0..32767.
QString ControlerEcart(const QString& texte);
// The value of a box: a blank or unreadable one reads as `defaut`; clamped to `min`..`max`.
int ValeurBoite(const QString& texte, int defaut, int min = 0, int max = 32767);

inline constexpr int TaillePoliceTitreMax = 50;
// What a blank box of the title's size, an axis' size or an axis' thickness reads as.
inline constexpr int TailleTitreDefaut = 12;
inline constexpr int TailleAxeDefaut = 11;
inline constexpr int EpaisseurAxeDefaut = 30;

// What the editor's parameter controls show of a model: the texts of its boxes, its check boxes,
// and the index in its lists of the chart type, of each text's orientation and of each series'
// type.
struct AxeAffiche {
    QString Titre;
    QString Taille;
    QString Epaisseur;
    bool operator==(const AxeAffiche&) const = default;
};
struct ParametresGraphique {
    QString Titre;
    QString TailleTitre;
    int Type = 0;
    bool Legende = false;
    bool Empilement = false;
    QString Note;
    // The title's, then the note's.
    std::array<bool, 2> RetourLigne{};
    std::array<int, 2> Orientation{};
    // One per series in use.
    std::vector<int> TypesSeries;
    bool Inversion = false;
    QString EspaceAnnees;
    QString EspaceBarres;
    QString EspaceSeries;
    std::array<AxeAffiche, NbAxes> Axes;
    bool operator==(const ParametresGraphique&) const = default;
};

// What the editor shows of `modele`.
ParametresGraphique ParametresDuModele(const EnregistrementGraphique& modele);

// The inverse of showing and drawing a model: `parametres`, as the user left the controls, and
// the chart `dessin` the model was drawn on, as the user left it, stored into `modele`. A text its
// code could not carry is refused, told to `messages`, and `parametres` gets back the model's; a
// title size above the largest is stored and shown as the largest. The chart's series (axis,
// colour, brush, width) and its layout (the places of its elements and its 3D view) are stored as
// the chart has them: a model shown and stored unchanged draws the same and shows the same.
void MemoriserParametresGraphique(EnregistrementGraphique& modele, ParametresGraphique& parametres,
                                  const Diagramme& dessin, fondation::Messages& messages);

} // namespace modeles_graphiques
