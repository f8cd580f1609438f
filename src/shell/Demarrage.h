#pragma once

#include <QString>

namespace fondation {
class Messages;
}

namespace programme {

// Sets the folder globals from the folder that holds the executable (without a trailing "/"):
// RepKalvo is what stands before the "Quiltar" folder, the others lie below it.
void InitialiserDossiers(const QString& dossierProgramme);
// RepGuide: the guide folder of RepQuiltar, or the online guide's address when that folder is
// missing.
void InitialiserRepGuide(const QString& adresseGuideEnLigne);

enum class SuiteDemarrage { Continuer, Terminer };

// The first steps of every start-up: folders, guide, options, Kalvo's parameters. Terminer
// when Kalvo's parameter folder is missing (the user has been told).
SuiteDemarrage DemarrerProgramme(const QString& dossierProgramme, const QString& adresseGuideEnLigne,
                                 fondation::Messages& messages);

} // namespace programme
