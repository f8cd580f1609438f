/*
 * Sets up a complete case on disk and the context needed to generate tables from it. Building a
 * CasCultures writes the case folder, selects it and starts a run; a test then writes its crop or
 * data files through the writers and hands contexte to the code under test. The context refers to
 * the other members and reaches the crop tables through services, so the object must outlive
 * whatever uses it. If files change after a first read, NouveauRun has to be called before reading
 * them again. The free functions at the end build single crop records to pass to the writers.
 */
#pragma once

// A case folder written by a test, selected as the current case, with a run context whose crop
// tables are the program's own, and writers of Kalvo's crop files.

#include "foundation/Enregistrement.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "tables_crops/Cultures.h"
#include "tables_crops/ServicesCulturesTableaux.h"

#include <QList>

struct CasCultures {
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    tableaux_cultures::ServicesCulturesTableaux services;
    // Declared after messages, questions, progression and services because it is built from them,
    // and members are initialised in order of declaration.
    generateur::ContexteGeneration contexte{
        fondation::Fondation(), messages, questions, progression, {.cultures = &services}};
    QString dossier;

    explicit CasCultures(int nbAnnees = 3, std::int16_t devise = 1) {
        fondation::EnregistrementDossier identite;
        identite.NbAnEtude = static_cast<std::int16_t>(nbAnnees);
        identite.Devise = devise;
        dossier = installation.EcrireDossier(QStringLiteral("CULTURES.ZQV"), identite);
        installation.Selectionner(dossier);
        services.CommencerRun();
    }

    // The folder and the name are joined as they are, so dossier is expected to end with its
    // separator.
    void Ecrire(const QString& nom, const QByteArray& octets) const {
        installation.EcrireFichier(dossier + nom, octets);
    }

    void EcrireCultures(const QList<tableaux_cultures::EnregistrementCulture>& cultures,
                        const QString& nom = QStringLiteral("cult.clt")) const {
        QByteArray octets;
        for (const tableaux_cultures::EnregistrementCulture& c : cultures) {
            // Each record gets a writer of exactly one record length and is encoded at offset 0;
            // the results are then put end to end. Three crops make a file of 3 x Taille bytes,
            // and an empty list makes an empty file.
            fondation::EcrivainEnregistrement ecrivain(tableaux_cultures::EnregistrementCulture::Taille);
            tableaux_cultures::EncoderCulture(ecrivain, 0, c);
            octets += ecrivain.Resultat();
        }
        Ecrire(nom, octets);
    }

    void EcrireCulturesPerennes(const QList<tableaux_cultures::EnregistrementCulturePerenne>& cultures,
                                const QString& nom = QStringLiteral("CltP.CpD")) const {
        QByteArray octets;
        for (const tableaux_cultures::EnregistrementCulturePerenne& c : cultures) {
            fondation::EcrivainEnregistrement ecrivain(
                tableaux_cultures::EnregistrementCulturePerenne::Taille);
            tableaux_cultures::EncoderCulturePerenne(ecrivain, 0, c);
            octets += ecrivain.Resultat();
        }
        Ecrire(nom, octets);
    }

    // A data file whose line `numero` holds `valeurs` from column 0; lines before it are blank.
    void EcrireLignes(const QString& nom, const QList<std::pair<int, QList<float>>>& lignes) const {
        QList<fondation::EnregistrementDon> enregistrements;
        for (const auto& [numero, valeurs] : lignes) {
            // Line numbers start at 1. For numero 3 on an empty list three blank records are added
            // and index 2 is filled. Lines may come in any order, since the list is never
            // shortened. Values beyond the fourteenth are ignored.
            while (enregistrements.size() < numero)
                enregistrements.append(fondation::EnregistrementDon{});
            fondation::EnregistrementDon& ligne = enregistrements[numero - 1];
            ligne.Code = QStringLiteral("L") + QString::number(numero);
            for (qsizetype c = 0; c < valeurs.size() && c < 14; ++c)
                ligne.Valeurs[std::size_t(c)] = valeurs[c];
        }
        installation.EcrireDonnees(dossier, nom, enregistrements);
    }

    // The run starts again: files are read anew.
    void NouveauRun() {
        // The recorded questions and progression are left as they are; the message bubbles are
        // emptied.
        contexte.fichiers.Oublier();
        contexte.donnees.Oublier();
        contexte.NumeroFiche = 0;
        services.CommencerRun();
        messages.bulles.clear();
    }
};

inline tableaux_cultures::EnregistrementCulture Culture(float numero, const QString& nom,
                                                        std::int16_t typeLigne,
                                                        std::initializer_list<float> assolement = {}) {
    tableaux_cultures::EnregistrementCulture c;
    c.Numero = numero;
    c.Nom = nom;
    c.TypeLigne = typeLigne;
    c.UniteRendement = QStringLiteral("0");
    int annee = 0;
    // The areas go into series 1 from the first year on, with no check on their number, so the
    // list must not be longer than that series.
    for (float a : assolement)
        c.Series[1][std::size_t(annee++)] = a;
    return c;
}

inline tableaux_cultures::EnregistrementCulturePerenne CulturePerenne(std::int16_t numero, const QString& nom,
                                                                      std::int16_t typeLigne = 1) {
    tableaux_cultures::EnregistrementCulturePerenne c;
    c.Numero = numero;
    c.Nom = nom;
    c.TypeLigne = typeLigne;
    return c;
}
