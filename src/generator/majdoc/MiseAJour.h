#pragma once

#include "Generation.h"
#include "LiaisonTraitementTexte.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace fondation {
class Messages;
}
namespace fondation {
class Questions;
}

namespace majdoc {

// Replaces the code marker "#zqv(" code ")#" held in the text by the code's current value; leaves
// the marker when the code cannot be evaluated.
using InterpreteurMarqueur = std::function<void(QByteArray&)>;

// The path as the progress window shows it: whole up to 32 characters, else its first 3, "..."
// and its last 30.
QString InfosChemin(const QString& chemin);

struct ResultatMiseAJour {
    QByteArray texte;
    int champsMisAJour = 0;
};

// The update loop over a document's pieces: every update block, "{\v #debdata#}", the value
// shown, "{\v #findata=" and the code's marker, is written again with the code's current value in
// place of the old one; a block whose code the interpreter leaves as it was (its marker) is
// copied unchanged and not counted. Everything else is copied. Each piece is written as one or
// more lines.
// `affichage` follows the codes done when the document holds markers. Once `abandonne` answers true
// (asked before each block) the loop stops; what it returns then is not to be written.
ResultatMiseAJour MettreAJourMorceaux(ModeleEnMorceaux modele, const InterpreteurMarqueur& interpreter,
                                      AffichageMiseAJour* affichage = nullptr,
                                      const std::function<bool()>& abandonne = {});

// What the update run uses of the generator.
struct OperationsGenerateur {
    std::function<ModeleEnMorceaux(const QByteArray&)> decouper;
    InterpreteurMarqueur interpreter;
    // True once the run was abandoned on the way (a choice given up, the program ending on a
    // signal): nothing more is evaluated, written, converted or opened. None: never.
    std::function<bool()> abandonne = {};
};

// The update run of a result document, in place: a Word document is first copied to RTF (with
// the user's consent), the blocks are updated, the document is written again (atomically),
// opened, and a Word document is saved back in its own format. `parametres` as the generation
// run receives them, with the document's path as both paths.
ResultatGeneration MettreAJourDocument(const ParametresGeneration& parametres, fondation::Messages& messages,
                                       fondation::Questions& questions, LiaisonTraitementTexte* liaison,
                                       const OperationsGenerateur& operations);

} // namespace majdoc
