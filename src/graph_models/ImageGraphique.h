#pragma once

#include <QString>

class Messages;

// A graph code of a document model turned into a picture file.

// Cleans `code` (the text between "gph(" and ")") as the code of a table is cleaned: blanks
// removed, RTF accent escapes decoded, "_" back to blanks; reads it into slot 1, draws it with
// the current case's values and writes the picture to RepModelGraph + "graphSvg.bmp". The
// path, or empty when nothing could be drawn or written (already reported).
QString GraphiqueVersImage(QString& code, Messages& messages);
