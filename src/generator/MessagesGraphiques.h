#pragma once

#include "MessagesGenerateur.h"

namespace generateur {

// A graph code that cannot be drawn: the title of the message, and its line naming the graph.
inline const QString GraphiqueErrone = QStringLiteral("Code d'un graphique erroné dans le modèle QVT");
inline QString GraphiqueComporteDesErreurs(const QString& titre) {
    return QStringLiteral("Le code du graphique ") + EntreGuillemets(fondation::Abrege(titre)) +
           QStringLiteral(" comporte des erreurs") +
           QStringLiteral(" dans le modèle de document en cours d'analyse.");
}

} // namespace generateur
