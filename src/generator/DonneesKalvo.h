#pragma once

#include <QString>
#include <optional>

struct ContexteGeneration;

// The value of a Kalvo data code, read from the data files of case folder `dossier` (0 the
// current case, 1 to 9 the cases of a comparison): "PDE.DON+PDE-som12" (file, "+", series,
// "-", selector, line) or "@c12-som" (line of the current annual crop "c", perennial crop "p"
// or free-animal-activity model "a"). `tiret` is the position (from 0) of the dash before the
// selector. `indexAnnee` -1 lets the selector decide; 0 to 13 reads that value of the line (the
// code then has no selector), and a year selector stores the index it read there. `decimales`
// -1 asks for the line's own, which is stored there. Crop and activity codes come back without
// their "@" and kind letter.
// Returns plain text (not RTF): empty for a missing or empty file; nothing when the code must be
// abandoned (a number that is not one, an index out of range).
std::optional<QString> LireDonneeDossier(QString& code, qsizetype tiret, int& indexAnnee, int& decimales,
                                         int dossier, ContexteGeneration& contexte);
