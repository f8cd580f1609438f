#pragma once

#include "generator/DonneesKalvo.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

namespace generateur {
struct ContexteGeneration;
}
namespace fondation {
class EcrivainEnregistrement;
}

namespace tableaux_invest {

// One fixed asset of "Immo.imm" or one investment grant of "Sub.sub". Texts keep their padding.
struct EnregistrementImmo {
    static constexpr int Taille = 3096;
    float Nature = 0;   // 0 existing, 1 new
    float TypeImmo = 0; // assets: 0 to 6 "F", "A", "C", "I", "M", "S", "D"; grants: 0 "A terme", 1 "Lin."
    QString Libelle;    // 40
    QString DateRealisation; // 10
    float Montant = 0;
    float Duree = 0;
    float TypeAmortissement = 0;
    QString DateRevente; // 10; grants: the due date
    float MontantRevente = 0;
    float LigneFinancement = 0; // NumeroLigne of the plan line
    float Differe = 0;
    float MontantLSM = 0;
    double PlusValue1 = 0;
    double PlusValue2 = 0;
    std::array<double, 26> ValeursAnnuelles{};
};

// One loan of "Emprunt.emp".
struct EnregistrementEmprunt {
    static constexpr int Taille = 1096;
    using Serie = std::array<float, 27>;
    float Nature = 0;             // 0 existing, 1 new, 2 shown only among young farmers' loans
    std::int16_t TypeEmprunt = 0; // 0 "F", 1 "M", 2 "CT"
    QString Libelle;              // 40
    std::int16_t PretJA = 0;      // -1 for a young farmer's loan
    QString DateRealisation;      // 10
    QString DateFin;              // 10
    float Montant = 0;
    float Taux1 = 0;  // percent
    float Duree1 = 0; // repayment periods
    float Taux2 = 0;
    float Duree2 = 0;
    float DureeComplement = 0;
    float Periodicite = 0; // months per repayment period
    float Differe = 0;
    std::int16_t LigneFinancement = 0;
    Serie Annuites{};
    Serie Interets{};
    Serie CapitalRestantDu{};
    Serie FinancementsAnnuels{};
    float MontantDiffere = 0;
    float Echeance1 = 0;
    float Echeance2 = 0;
};

// One line of the financing plan "PlanF.fin".
struct EnregistrementPlanFinancement {
    static constexpr int Taille = 116;
    float NumeroLigne = 0;
    QString Libelle = QString(50, u' '); // blank after trimming: the line is not in use
    float CodeLigne = 0;                 // 100 or more: the line's amount is MontantLigne
    float MontantLigne = 0;
};

// The financing plan: lines 1 to 20 (element 0 is the blank line) and how many of them are in
// use. Used lines come first; builders take lines 1 to NbLignesUtilisees.
struct PlanFinancement {
    static constexpr int NbLignes = 20;
    std::array<EnregistrementPlanFinancement, NbLignes + 1> Lignes{};
    int NbLignesUtilisees = 0;
};

// The items of an asset, grant or loan file (a record of zeros is none), decoded as they are
// reached: whatever the file's size, only a window of its bytes and the items in use are held.
// The record count is the length over the record length rounded half to even; a partial last
// record reads its missing bytes as zeros (texts as blanks).
template <typename Enregistrement> class ListeEnregistrements {
public:
    // Goes once through the items in order, or through those linked to one financing plan line
    // (the others are not decoded). It reads the file through a window of its own, so that
    // several go through their files at once, and it outlives a list read again meanwhile.
    class Parcours {
    public:
        const Enregistrement& operator*() const { return *courant_; }
        const Enregistrement* operator->() const { return &*courant_; }
        Parcours& operator++() {
            Avancer();
            return *this;
        }
        bool Fini() const { return !courant_.has_value(); }
        bool operator==(std::default_sentinel_t) const { return Fini(); }

    private:
        friend class ListeEnregistrements;
        Parcours(const generateur::FichierDonnees& fichier, qint64 nombre, std::optional<float> ligne);
        void Avancer();

        generateur::EnregistrementsFichier enregistrements_;
        qint64 nombre_;
        qint64 numero_ = 0;
        std::optional<float> ligne_;
        std::optional<Enregistrement> courant_;
    };
    struct Plage {
        const ListeEnregistrements* liste;
        std::optional<float> ligne;
        Parcours begin() const { return Parcours(liste->fichier_, liste->nombre_, ligne); }
        std::default_sentinel_t end() const { return {}; }
    };

    ListeEnregistrements() = default;
    // The records of bytes already read.
    explicit ListeEnregistrements(const QByteArray& octets);
    // Goes through the file once to count its items; see Cause.
    explicit ListeEnregistrements(generateur::FichierDonnees fichier);

    std::size_t size() const { return taille_; }
    bool empty() const { return taille_ == 0; }
    Parcours begin() const { return Plage{this, std::nullopt}.begin(); }
    std::default_sentinel_t end() const { return {}; }
    // The items whose LigneFinancement is the plan line's NumeroLigne.
    Plage LiesA(float numeroLigne) const { return {this, numeroLigne}; }
    // Item i (from 0). Asking the same item again, or its neighbours, does not go through the file
    // again; a blank record past the items. The reference holds until the next call.
    const Enregistrement& operator[](std::size_t i) const;
    // Why the file could not be read while its items were counted; empty when it was read.
    const QString& Cause() const { return cause_; }

private:
    generateur::FichierDonnees fichier_;
    qint64 nombre_ = 0; // records, items or not
    std::size_t taille_ = 0;
    QString cause_;
    // The item asked last: its index and its record.
    struct Curseur {
        explicit Curseur(generateur::EnregistrementsFichier lus) : enregistrements(std::move(lus)) {}
        generateur::EnregistrementsFichier enregistrements;
        std::ptrdiff_t indice = -1;
        qint64 numero = 0;
        std::optional<Enregistrement> courant;
    };
    mutable std::optional<Curseur> curseur_;
};

extern template class ListeEnregistrements<EnregistrementImmo>;
extern template class ListeEnregistrements<EnregistrementEmprunt>;

// Decoding of whole files, in memory (fixtures and fuzzing).
std::vector<EnregistrementImmo> DecoderFichierImmo(const QByteArray& octets);
std::vector<EnregistrementEmprunt> DecoderFichierEmprunts(const QByteArray& octets);
// Records 1 to 20; missing ones are blank lines.
PlanFinancement DecoderFichierPlan(const QByteArray& octets);

// Writers of single records, for test fixtures.
void EncoderImmo(fondation::EcrivainEnregistrement& ecrivain, qsizetype position,
                 const EnregistrementImmo& immo);
void EncoderEmprunt(fondation::EcrivainEnregistrement& ecrivain, qsizetype position,
                    const EnregistrementEmprunt& emprunt);
void EncoderLignePlan(fondation::EcrivainEnregistrement& ecrivain, qsizetype position,
                      const EnregistrementPlanFinancement& ligne);
// Whole files of records in order.
QByteArray EncoderFichierImmo(const std::vector<EnregistrementImmo>& immos);
QByteArray EncoderFichierEmprunts(const std::vector<EnregistrementEmprunt>& emprunts);
QByteArray EncoderFichierPlan(const std::vector<EnregistrementPlanFinancement>& lignes);

// The files of the run's current case folder, found without regard to case, read as they are
// on disk. A missing, empty or unreadable file reads as no records (an unreadable one is told
// once per run); a missing plan reads as 20 blank lines and is not created.
ListeEnregistrements<EnregistrementImmo> LireImmobilisations(generateur::ContexteGeneration& contexte);
ListeEnregistrements<EnregistrementImmo> LireSubventions(generateur::ContexteGeneration& contexte);
ListeEnregistrements<EnregistrementEmprunt> LireEmprunts(generateur::ContexteGeneration& contexte);
PlanFinancement LirePlanFinancement(generateur::ContexteGeneration& contexte);

// LireFichierImmoEmpr by its one-letter kind ("i", "s", "e", "p", case-sensitive): the record
// count, or for "p" the number of used plan lines; 0 for any other letter.
struct FichiersInvestissements {
    ListeEnregistrements<EnregistrementImmo> TabImmobilisations;
    ListeEnregistrements<EnregistrementImmo> TabSubventions;
    ListeEnregistrements<EnregistrementEmprunt> TabEmprunts;
    PlanFinancement TabPlanFinancement;

    int Lire(const QString& typeFichier, generateur::ContexteGeneration& contexte);
};

} // namespace tableaux_invest
