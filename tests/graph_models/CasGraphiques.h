/*
 * Gives the graph tests a known starting point. Building a CasGraphiques writes a case file, then
 * points the global state of the foundation at it and empties that of the graphs, so it must exist
 * before a test touches either. The functions that fill records work by value and need no fixture;
 * DessinerCommeUnDocument relies on the current case.
 */
#pragma once

#include "foundation/Fondation.h"
#include "foundation/LigneCommandeProgramme.h"
#include "graph_models/EnregistrementGraphique.h"
#include "graph_models/GestGraph.h"
#include "graph_models/RenduGraphique.h"
#include "shell/Demarrage.h"
#include "support/Fixtures.h"

#include <QString>

// A Kalvo installation with one current case, the program's folders set from it, and the graph
// state and command line starting afresh.
struct CasGraphiques {
    InstallationKalvo installation;
    QString dossierCas;
    modeles_graphiques::AnneesEtude annees;

    // The year count comes first in AnneesEtude, the reverse of the parameters here: the defaults
    // give {5, 2021}.
    explicit CasGraphiques(std::int16_t premiereAnnee = 2021, std::int16_t nbAnnees = 5)
        : annees{nbAnnees, premiereAnnee} {
        programme::InitialiserDossiers(installation.DossierProgramme());
        fondation::EnregistrementDossier identite;
        identite.NomDuDossier = QStringLiteral("Ferme des Tilleuls");
        identite.NomExplSoc = QStringLiteral("Martin");
        identite.PremiereAnnee = premiereAnnee;
        identite.NbAnEtude = nbAnnees;
        dossierCas = installation.EcrireDossier(QStringLiteral("FERME.ZQV"), identite);
        fondation::EtatFondation& f = fondation::Fondation();
        f.RepDossier[0] = installation.Racine() + QStringLiteral("Dossiers/");
        // This must stay the name passed to EcrireDossier above, or the current case would name a
        // file that was not written.
        f.NomDossier[0] = QStringLiteral("FERME.ZQV");
        f.InfoDossier = identite;
        // The graph state is global and outlives a fixture: without this assignment a test would
        // find the slots its predecessor filled.
        modeles_graphiques::Graphiques() = modeles_graphiques::EtatGraphiques{};
        fondation::DefinirLigneCommande(QString());
    }

    QString RepModelGraph() const { return fondation::Fondation().Dossiers.RepModelGraph; }
    // The case as the graphs of a document take it.
    modeles_graphiques::DossierGraphique Dossier() const { return {dossierCas, annees}; }
};

// Draws `modele` as a document does: with the current case's values and the program's generator.
inline void DessinerCommeUnDocument(modeles_graphiques::EnregistrementGraphique& modele,
                                    modeles_graphiques::Diagramme& dessin) {
    const modeles_graphiques::DossierGraphique dossier = modeles_graphiques::DossierGraphiqueCourant();
    modeles_graphiques::DessinerModeleGraphique(
        modele, dessin, modeles_graphiques::LireValeursGraphique(modele, dossier.DossierCas), dossier.Annees,
        modeles_graphiques::Graphiques().Hasard);
}

inline fondation::EnregistrementDon Ligne(const QString& code, const QString& libelle,
                                          std::initializer_list<float> valeurs) {
    fondation::EnregistrementDon ligne;
    ligne.Code = code;
    ligne.Libelle = libelle;
    int i = 0;
    // The index moves only when a value is stored, so a fifteenth value is dropped without error;
    // with fewer, the remaining places keep what the record starts with.
    for (const float v : valeurs)
        if (i < 14) ligne.Valeurs[static_cast<size_t>(i++)] = v;
    return ligne;
}

// The values a new model gets.
inline modeles_graphiques::EnregistrementGraphique
ModeleNeuf(const QString& titre = QStringLiteral("Sans titre")) {
    // Fields not set below keep the record's defaults, NbSeries at 0 among them, so a caller that
    // fills series by hand must set the count too.
    modeles_graphiques::EnregistrementGraphique m;
    m.Titre = titre;
    m.TypeGraphique = 4;
    m.EspaceAnnees = 2;
    m.EspaceSeries = 5;
    m.FormatTitre = {1, 1, 0};
    m.FormatNote = {1, 1, 0};
    for (modeles_graphiques::AxeGraphique& axe : m.Axes) {
        axe.TaillePolice = 12;
        axe.Epaisseur = 30;
    }
    m.TaillePoliceTitre = 16;
    return m;
}

inline modeles_graphiques::SerieGraphique Serie(const QString& code, const QString& legende,
                                                const QString& fichier, int rouge, int vert, int bleu,
                                                std::int16_t type = 1) {
    modeles_graphiques::SerieGraphique s;
    s.Code = code;
    s.Legende = legende;
    s.TypeSerie = type;
    s.Fichier = fichier;
    // No limit to 255 is applied: a component of 298 is kept as 298.
    s.Rouge = static_cast<std::int16_t>(rouge);
    s.Vert = static_cast<std::int16_t>(vert);
    s.Bleu = static_cast<std::int16_t>(bleu);
    s.EpaisseurTrait = 30;
    s.Brosse = 1;
    return s;
}
