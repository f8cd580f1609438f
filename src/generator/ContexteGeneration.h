#pragma once

#include "ChoixDossiersTableau.h"
#include "DonneesKalvo.h"
#include "FluxValeur.h"
#include "ServicesCultures.h"
#include "ServicesGraphiques.h"
#include "ServicesInvestissements.h"
#include "foundation/FinSurSignal.h"
#include "foundation/Fondation.h"
#include "foundation/FormatsDate.h"
#include "foundation/Interaction.h"
#include "foundation/ResolveurFichiers.h"
#include "foundation/clsINI.h"
#include "table_models/ModeleTableau.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>
namespace majdoc {
struct LiaisonTraitementTexte;
}

namespace generateur {

struct TableauEnCours;

// Values of the cells of the table being written, rows 1 to 511 by value columns 0 to 15, read
// by the row references of formulas. Cleared at the start of every table; what the last table
// left is what the formula codes after it read.
using ValeursTableau = std::array<std::array<float, modeles_tableaux::NbColonnesValeurs>, 512>;

// The values of the rows of the table being written, by row and column. The 32 KB are made at the
// first table: a run without tables neither clears nor touches them.
class ValeursLignesTableau {
public:
    std::array<float, modeles_tableaux::NbColonnesValeurs>& operator[](std::size_t ligne) {
        if (!valeurs_) valeurs_ = std::make_unique<ValeursTableau>();
        return (*valeurs_)[ligne];
    }
    void Effacer() {
        if (valeurs_) valeurs_->fill({});
    }

private:
    std::unique_ptr<ValeursTableau> valeurs_;
};

// The other subsystems a run hands codes to; one that is not given answers nothing.
struct ServicesGeneration {
    ServicesCultures* cultures = nullptr;
    ServicesInvestissements* investissements = nullptr;
    ServicesGraphiques* graphiques = nullptr;
};

// What one generation run needs and keeps: the program's state it reads (folders, case
// selection, case identity, organisations, options), where it reports, the clock, the services
// of the other subsystems, and the state that lives for the run.
struct ContexteGeneration {
    ContexteGeneration(fondation::EtatFondation& e, fondation::Messages& m, fondation::Questions& q,
                       fondation::Progression& p, ServicesGeneration s = {},
                       fondation::Horloge h = fondation::HorlogeSysteme());
    ContexteGeneration(const ContexteGeneration&) = delete;
    ContexteGeneration& operator=(const ContexteGeneration&) = delete;
    ~ContexteGeneration();

    // The case identity the run reads: the case's own, or the run's copy when the run changes it
    // (the study years of a PDE).
    const fondation::EnregistrementDossier& InfoDossier() const {
        return infoDossierRun ? *infoDossierRun : etat.InfoDossier;
    }

    fondation::EtatFondation& etat;
    fondation::Messages& messages;
    fondation::Questions& questions;
    fondation::Progression& progression;
    ServicesCultures& cultures;
    ServicesInvestissements& investissements;
    ServicesGraphiques& graphiques;
    fondation::Horloge horloge;
    std::optional<fondation::EnregistrementDossier> infoDossierRun;
    // Who chooses the case folders of comparison tables.
    ChoixDossiersTableau* choixDossiers = &dossiersSelectionnes;

    // The text of the marked code being interpreted outside table cells, formatting taken off and
    // blanks kept, read to build annotations.
    QString CodeCourant;
    // Where the value of the marked code being interpreted goes as it is made: the result file,
    // during a creation run, for a marker written alone. Empty elsewhere (cells, update runs):
    // the value takes the marker's place.
    FluxValeur::Destination sortieValeur;
    bool TransfoPerenne = false;
    int NumeroFiche = 0;
    int NbCouleursRTF = 0;
    // The number of folders of a comparison table whose choice the following ones reuse; 0 none.
    int NbDossiersComparaison = 0;
    // A choice the run asked for was given up (the program ends meanwhile).
    bool choixAbandonne = false;
    // The run stops at its next step, writes no result and opens nothing: a choice was given up,
    // or the program ends on a signal, which may come at any time while the run works.
    bool Abandonne() const { return choixAbandonne || fondation::FinSurSignalDemandee(); }
    bool tableFontesCompletee = false;
    bool tableCouleursCompletee = false;
    // Names of Kalvo's files found without regard to case, each folder listed once per run.
    fondation::ResolveurFichiers fichiers;
    // The word processor, for the update run and the end of a creation run; none: the result
    // stays as the run wrote it.
    majdoc::LiaisonTraitementTexte* liaison = nullptr;
    // Kalvo's data files, each read once per run.
    DonneesEnMemoire donnees;
    // "donnees.INI" of the program's folder, read at the first INI code of the run (again only
    // if the folder changes).
    struct {
        std::optional<QString> dossier;           // the folder it was looked up in
        QString chemin;                           // the file found there
        std::optional<fondation::IndexIni> index; // none: the file is missing; empty when unreadable
        bool illisible = false;
        QHash<QString, std::optional<QString>> valeurs; // each code's value as inserted; none: no key
    } donneesIni;
    // What the code being interpreted could not read (a missing file or key) or why it is not
    // valid, in French; empty when a message has told it already. An update run leaves that
    // code's block as it was and tells each cause once (signalesRun).
    std::optional<QString> sourceIllisible;
    void SignalerSourceIllisible(const QString& cause = QString()) {
        if (!sourceIllisible || sourceIllisible->isEmpty()) sourceIllisible = cause;
    }
    // The date codes' values of the last second read from the clock, by format: a model's dates
    // are written many times within one second.
    struct {
        std::optional<std::pair<qint64, int>> seconde; // since the epoch, and the offset from UTC
        std::array<std::optional<QString>, 18> valeurs;
    } datesDuMoment;
    // The table being written, while one is; its rows read it.
    TableauEnCours* tableau = nullptr;
    // Tables written before, kept for the next ones: the room their rows took is cleared rather
    // than made again for each table.
    std::vector<std::unique_ptr<TableauEnCours>> tableauxLibres;
    ValeursLignesTableau ValeursLignes;
    // Faults of the model told during the run, by the code at fault: each is told once.
    QSet<QString> signalesRun;

private:
    DossiersTableauSelectionnes dossiersSelectionnes;
};

} // namespace generateur
