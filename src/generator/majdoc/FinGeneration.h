#pragma once

#include "Generation.h"
#include "LiaisonTraitementTexte.h"

#include <QString>

namespace fondation {
class Messages;
}

namespace majdoc {

// Where a creation run writes its RTF text: the result itself when its name is RTF or a model's
// (".qvt", RTF too) and the run does not convert it to DOC, or when no word processor is linked;
// otherwise a file of its own beside it (`NomProvisoire`, beside the DOC name with the conversion),
// so that a run killed or failing before the conversion ends leaves the old document whole, and
// the conversion never writes through the file of the result's RTF name. Either way it is written through a
// `fondation::FichierProvisoire`, which first removes the provisional files that ended runs left in that
// folder. Empty when the folder accepts no new file, with why in `cause`.
QString FichierRtfDeCreation(const ParametresGeneration& parametres, const LiaisonTraitementTexte* liaison,
                             QString* cause = nullptr);

// The end of a creation run, once the result's RTF text is written under `rtf`
// (`FichierRtfDeCreation`): the DOC conversion of the option "Conversion DOC avec OpenOffice", the opening in
// the linked word processor, the saving in the format the result's name asks for, and the removal of the
// intermediate RTF file (kept only when the word processor shows it after a failed save, under a plain name
// that no clean-up takes, `fondation::ConserverProvisoire`). The word processor
// works on the result only when the run opens it there; otherwise (no display, or `sansOuverture`) the
// program's own headless LibreOffice converts it. False when the result could not be given its format (the
// user has been told), or when the program ends on a signal meanwhile (nothing more is done). A name
// in ".rtf" or ".qvt" keeps the RTF text as the run wrote it (after a failed DOC conversion, a copy of
// it); any other but ".lwp" is written as a Word document. Without `liaison` the result stays as the run
// wrote it, and a name that asks for another format is only reported.
bool TerminerCreation(const ParametresGeneration& parametres, const QString& rtf,
                      fondation::Messages& messages, LiaisonTraitementTexte* liaison);

// The DOC file a creation run with `liaison` writes under the option "Conversion DOC avec
// OpenOffice", in the result's own folder: the result itself when its file name already ends in
// ".doc" in any case, otherwise its file name with "doc" for its last three characters, or with
// ".doc" after it when it has fewer. Empty without the option, without `liaison`, or when the path
// names no file (it ends with "/").
QString ResultatConvertiEnDoc(const QString& resultat, const LiaisonTraitementTexte* liaison);

// A document that cannot be opened because there is no display.
void SignalerOuvertureSansAffichage(const QString& chemin, fondation::Messages& messages);

} // namespace majdoc
