#pragma once

#include "EnregistrementGraphique.h"

#include <QString>
#include <QStringView>

namespace fondation {
class Messages;
}

namespace modeles_graphiques {

// The text form of a graph model, the part between "gph(" and ")": 45 general fields each
// followed by ";", then one group "[...]" per series. Decimal numbers follow the French
// settings (decimal comma); a point is read as well.

enum class LectureCodeGraphique {
    Lu,
    // A series group does not start with "[": reported; what was read stays in the model and
    // the graph can still be drawn.
    SeriesIncompletes,
    // A number field that is not a number, a series count outside 0 to 10 or a slot outside 1
    // to 50: reported; the model is left as it was.
    Refuse,
};

// How a code is taken: to be drawn, series missing or not, or whole, to become a model of the
// library, where a code with an error is refused.
enum class LectureGraphique { Dessin, Entiere };

// Fills `modele` from `code`. Fields the code does not reach keep what the model held.
LectureCodeGraphique LireCodeGraphique(EnregistrementGraphique& modele, const QString& code,
                                       fondation::Messages& messages,
                                       LectureGraphique lecture = LectureGraphique::Dessin);
// The same into slot `index` of the library.
LectureCodeGraphique LireCodeGraphique(int index, const QString& code, fondation::Messages& messages,
                                       LectureGraphique lecture = LectureGraphique::Dessin);

// The code of a model; its text fields are stored back without blanks at either end.
QString CodeDuGraphique(EnregistrementGraphique& modele);
// The code of model `GraphiqueCourant`; empty when there is none.
QString ConstruireCodeGraphique();

// What a text of a code cannot hold: ";" ends its fields, "[" and "]" its series groups, and
// "#" its marker in the document.
inline constexpr QStringView InterditsGraphique = u";[]#";

// The texts of a model a user can change.
enum class TexteGraphique { Titre, Note, Axe, Serie };
// Refuses, told to `messages`, `texte` for the text `quoi` of a model (`numero`: the axis 0 to 3
// or the series 1 to 10) when it holds one of those characters. True when refused.
bool RefuserTexteGraphique(const QString& texte, TexteGraphique quoi, int numero,
                           fondation::Messages& messages);
// The same for every such text of `modele` (its series in use): told once, for the first found.
bool RefuserTextesGraphique(const EnregistrementGraphique& modele, fondation::Messages& messages);

} // namespace modeles_graphiques
