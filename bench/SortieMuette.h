#pragma once

#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"

#include <QIODevice>

// A device that keeps nothing of what is written to it but its size: a result streamed as a run
// writes it, without the cost of a file.
class SortieMuette : public QIODevice {
public:
    SortieMuette() { open(QIODevice::WriteOnly); }
    qint64 octets = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 taille) override {
        octets += taille;
        return taille;
    }
};

// Makes case folder `nom` of `dossiers` (ending with "/") the current case and reads its identity.
inline void SelectionnerCasBanc(const QString& dossiers, const QString& nom) {
    fondation::EtatFondation& etat = fondation::Fondation();
    etat.RepDossier[0] = dossiers;
    etat.NomDossier[0] = nom;
    fondation::MessagesMuets messages;
    fondation::LireEnregistrementDossier(messages);
}

// One run of `modele` with `services`, as a creation writes it, its result counted and not kept:
// the bytes written. Each run reads the case's files again.
inline qint64 GenererSansSortie(const QByteArray& modele, generateur::ServicesGeneration services) {
    fondation::MessagesMuets messages;
    fondation::QuestionsParDefaut questions;
    fondation::ProgressionMuette progression;
    generateur::ContexteGeneration contexte(fondation::Fondation(), messages, questions, progression,
                                            services);
    generateur::LecteurMorceaux lecteur{QByteArrayView(modele)};
    SortieMuette sortie;
    generateur::TraiterMorceaux([&lecteur](QByteArray& morceau) { return lecteur.Lire(morceau); },
                                generateur::CompterBalises(modele), false, contexte, sortie);
    return sortie.octets;
}
