#pragma once

#include "ServicesCodes.h"
#include "foundation/FormatsDate.h"
#include "foundation/Interaction.h"
#include "foundation/ResolveurFichiers.h"
#include "tables_crops/Cultures.h"

#include <QString>

// What one generation run needs and keeps: where it reports, the clock, the services of the
// other kinds of code, and the state that lives for the run.
struct ContexteGeneration {
    ContexteGeneration(Messages& m, Questions& q, Progression& p, ServicesCodes& s,
                       Horloge h = HorlogeSysteme())
        : messages(m), questions(q), progression(p), services(s), horloge(std::move(h)) {}

    Messages& messages;
    Questions& questions;
    Progression& progression;
    ServicesCodes& services;
    Horloge horloge;

    // The marked code being interpreted outside table cells, read to build annotations.
    QString BaliseCourante;
    bool TransfoPerenne = false;
    int NumeroFiche = 0;
    int NbCouleursRTF = 0;
    int NbDossiersComparaison = 0;
    bool tableFontesCompletee = false;
    bool tableCouleursCompletee = false;
    // The crop and activity model that crop codes read.
    EtatCultures cultures;
    // Names of Kalvo's files found without regard to case, each folder listed once per run.
    ResolveurFichiers fichiers;
};
