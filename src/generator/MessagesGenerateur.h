#pragma once

#include "foundation/Interaction.h"
#include "foundation/OutilsFichiers.h"

#include <QString>

// The texts the generator's messages share, each written once so that every message says it
// the same way.

// Titles.
inline const QString ErreurDetectee = QStringLiteral("Erreur détectée :  cliquez Fermer pour continuer");
inline const QString ErreurDansLeModele = QStringLiteral("Erreur détectée dans le modèle");
inline const QString DossierNonSelectionne = QStringLiteral("Dossier Kalvo non sélectionné !");

// What the user does about an error of the model.
inline const QString ModifierModele =
    QStringLiteral("Modifier le modèle de document pour que l'erreur n'apparaisse plus.");

// No word processor is linked: what is wrong, and how to choose one before opening again.
inline const QString AucunEditeurLie =
    QStringLiteral("Aucun traitement de texte n'est actuellement lié à Quiltar !");
inline const QString ChoisirEditeurPuisOuvrir =
    QStringLiteral("Sélectionnez un traitement de texte dans \"PROPRIETES\" puis cliquez à "
                   "nouveau sur \"DOCUMENT\" -> \"OUVRIR\".");

// An update run that cannot read what a block's code reads keeps what the block showed.
inline const QString ChampsConserves =
    QStringLiteral("Les champs qui en dépendent gardent la valeur qu'ils montraient.");

inline QString DocumentNonEcrit(const QString& chemin) {
    return QStringLiteral("Le document \"%1\" ne peut pas être écrit.").arg(chemin);
}

inline QString EntreGuillemets(const QString& texte) {
    return u'"' + texte + u'"';
}

// The start of the message about a part of the model's code that is wrongly written; the reason
// follows.
inline QString PortionMalRenseignee(const QString& portion) {
    return QStringLiteral("La portion de code ") + EntreGuillemets(portion) +
           QStringLiteral(" dans le modèle est mal renseignée : ");
}
