#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

struct ContexteGeneration;
class EcrivainEnregistrement;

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

// Decoding of whole files. The record count is the length over the record length rounded half
// to even; a partial last record reads its missing bytes as zeros (texts as blanks).
std::vector<EnregistrementImmo> DecoderFichierImmo(const QByteArray& octets);
std::vector<EnregistrementEmprunt> DecoderFichierEmprunts(const QByteArray& octets);
// Records 1 to 20; missing ones are blank lines.
PlanFinancement DecoderFichierPlan(const QByteArray& octets);

// Writers of single records, for test fixtures.
void EncoderImmo(EcrivainEnregistrement& ecrivain, qsizetype position, const EnregistrementImmo& immo);
void EncoderEmprunt(EcrivainEnregistrement& ecrivain, qsizetype position,
                    const EnregistrementEmprunt& emprunt);
void EncoderLignePlan(EcrivainEnregistrement& ecrivain, qsizetype position,
                      const EnregistrementPlanFinancement& ligne);
// Whole files of records in order.
QByteArray EncoderFichierImmo(const std::vector<EnregistrementImmo>& immos);
QByteArray EncoderFichierEmprunts(const std::vector<EnregistrementEmprunt>& emprunts);
QByteArray EncoderFichierPlan(const std::vector<EnregistrementPlanFinancement>& lignes);

// The files of the run's current case folder, found without regard to case, read as they are
// on disk. A missing, empty or unreadable file reads as no records (an unreadable one is told
// once per run); a missing plan reads as 20 blank lines and is not created.
std::vector<EnregistrementImmo> LireImmobilisations(ContexteGeneration& contexte);
std::vector<EnregistrementImmo> LireSubventions(ContexteGeneration& contexte);
std::vector<EnregistrementEmprunt> LireEmprunts(ContexteGeneration& contexte);
PlanFinancement LirePlanFinancement(ContexteGeneration& contexte);

// LireFichierImmoEmpr by its one-letter kind ("i", "s", "e", "p", case-sensitive): the record
// count, or for "p" the number of used plan lines; 0 for any other letter.
struct FichiersInvestissements {
    std::vector<EnregistrementImmo> TabImmobilisations;
    std::vector<EnregistrementImmo> TabSubventions;
    std::vector<EnregistrementEmprunt> TabEmprunts;
    PlanFinancement TabPlanFinancement;

    int Lire(const QString& typeFichier, ContexteGeneration& contexte);
};
