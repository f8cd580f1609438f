#pragma once

#include "EnregistrementGraphique.h"

#include <QString>

class Messages;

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

// Fills `modele` from `code`. Fields the code does not reach keep what the model held.
LectureCodeGraphique LireCodeGraphique(EnregistrementGraphique& modele, const QString& code,
                                       Messages& messages);
// The same into slot `index` of the library.
LectureCodeGraphique LireCodeGraphique(int index, const QString& code, Messages& messages);

// The code of a model; its text fields are stored back without blanks at either end.
QString CodeDuGraphique(EnregistrementGraphique& modele);
// The code of model `GraphiqueCourant`; empty when there is none.
QString ConstruireCodeGraphique();
