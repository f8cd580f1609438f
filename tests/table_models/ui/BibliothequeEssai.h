#pragma once

// The table library of the test installation, as the editor reads and writes it.

#include "foundation/Fondation.h"
#include "support/Interactions.h"
#include "table_models/BibliothequeTableaux.h"
#include "table_models/EditionTableaux.h"

#include <QString>
#include <QStringList>
#include <QtTest>

inline QString CheminBibliothequeEssai() {
    return modeles_tableaux::CheminFichierTableaux(fondation::Fondation().Dossiers.RepQuiltar);
}

// A library of models named `noms`, in one folder.
inline void EcrireBibliothequeEssai(const QStringList& noms) {
    modeles_tableaux::EtatModelesTableaux modeles;
    for (const QString& nom : noms) {
        modeles.ModelesTableaux.emplace_back();
        modeles.ModelesTableaux.back().Nom = nom;
        modeles.ModelesTableaux.back().Dossier = QStringLiteral("Finances");
    }
    MessagesEnregistres muets;
    modeles_tableaux::EtatBibliothequeTableaux etat;
    QVERIFY(modeles_tableaux::EcrireFichierTableaux(CheminBibliothequeEssai(), true, muets, modeles, etat));
}

// The program's table states as at start-up, over a library of models named `noms`.
inline void RepartirDeLaBibliothequeEssai(const QStringList& noms) {
    modeles_tableaux::ModelesTableaux() = modeles_tableaux::EtatModelesTableaux{};
    modeles_tableaux::EditionTableaux() = modeles_tableaux::EtatEditionTableaux{};
    modeles_tableaux::BibliothequeTableaux() = modeles_tableaux::EtatBibliothequeTableaux{};
    EcrireBibliothequeEssai(noms);
}
