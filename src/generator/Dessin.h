#pragma once

#include "ServicesGraphiques.h"

#include <QString>
#include <optional>

namespace fondation {
class Messages;
}

namespace generateur {

// What became of a picture file read for a document.
enum class EtatImage { Lue, Absente, Illisible, TropGrande, PasUneImage };

// A picture file as an RTF picture group (when read), or why there is none (in French).
struct ImageRtf {
    EtatImage etat = EtatImage::Absente;
    std::optional<QString> groupe;
    QString cause;
};

// What generation runs draw with Qt's graphical library: pictures of files and of graph codes.
// The drawing (graph_models/DessinQt.cpp) is linked into the windows and the tests; a
// command-line run loads it from its module at the first picture, so that a model without
// pictures never loads that library.
class Dessin {
public:
    virtual ~Dessin() = default;
    // A picture file (a logo): read through the regular-file reader, refused when too large for
    // memory, written as PNG.
    virtual ImageRtf ImageFichier(const QString& chemin) = 0;
    // Graph codes drawn into pictures.
    virtual ServicesGraphiques& Graphiques() = 0;
};

// The program's drawing, made at the first call. When its module cannot be loaded, one that
// draws nothing, after telling why once through `messages`: pictures are left out, the run goes on.
Dessin& DessinProgramme(fondation::Messages& messages);

// The graph service of the program: the drawing's, reached at the first graph only.
class ServicesGraphiquesDessin : public ServicesGraphiques {
public:
    std::optional<QString> ImageGraphique(const QString& code, ContexteGeneration& contexte) override;
    EtatCodeGraphique EtatCode(const QString& code, ContexteGeneration& contexte) override;
};

} // namespace generateur
