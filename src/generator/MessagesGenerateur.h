#pragma once

#include "foundation/Interaction.h"
#include "generator/majdoc/Generation.h"

#include <QString>

namespace generateur {

// The texts the generator's messages share, each written once so that every message says it
// the same way.

// Titles; `ErreurDetectee` is foundation's (Interaction.h).
inline const QString ErreurDansLeModele = QStringLiteral("Erreur détectée dans le modèle");
inline const QString DossierNonSelectionne = QStringLiteral("Dossier Kalvo non sélectionné !");

// What the user does about an error of the model.
inline const QString ModifierModele =
    QStringLiteral("Modifier le modèle de document pour que l'erreur n'apparaisse plus.");

// An update run that cannot read what a block's code reads keeps what the block showed.
inline const QString ChampsConserves =
    QStringLiteral("Les champs qui en dépendent gardent la valeur qu'ils montraient.");

inline QString EntreGuillemets(const QString& texte) {
    return u'"' + texte + u'"';
}

// The start of the message about a part of the model's code that is wrongly written; the reason
// follows.
inline QString PortionMalRenseignee(const QString& portion) {
    return QStringLiteral("La portion de code ") + EntreGuillemets(portion) +
           QStringLiteral(" dans le modèle est mal renseignée : ");
}

} // namespace generateur
