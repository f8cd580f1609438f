#pragma once

#include <QString>
#include <functional>

namespace fondation {
class Messages;
}
namespace pilotes {
class PilotesTraitementTexte;
}

namespace majdoc {

// Opens a file in the linked word processor. With none linked the user is told and the editor
// choice opens (`ouvrirChoixEditeur`, when given); the file stays unopened. True when opened.
bool OuvrirDocumentDansEditeur(const QString& chemin, pilotes::PilotesTraitementTexte& pilotes,
                               fondation::Messages& messages,
                               const std::function<void()>& ouvrirChoixEditeur = {});

// A filter in the "description|pattern|description|pattern" form as a file dialog takes it:
// entries separated by ";;", each pattern also in upper case since Linux names are case-sensitive.
QString FiltreQt(const QString& filtre);

} // namespace majdoc
