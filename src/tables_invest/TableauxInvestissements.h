#pragma once

#include "FichiersInvestissements.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace generateur {
struct ContexteGeneration;
}

namespace tableaux_invest {

// One row of a predefined table: cells are appended one by one, each with its right edge,
// borders (top, bottom, left, right: 0 none, 1 single, 2 double), background and text colour
// as palette indexes, then the row is closed with its terminator.
class LigneRtf {
public:
    struct Style {
        int taille = 20; // half-points
        int fond = 8;    // palette index
        int couleur = 1; // palette index
        bool gras = false;
        bool italique = false;
    };

    LigneRtf(QString debut, int nbCouleurs) : debut_(std::move(debut)), nbCouleurs_(nbCouleurs) {}

    // `texte` is plain text, escaped here.
    void Cellule(const QString& texte, int bordDroit, char16_t alignement, const int (&bords)[4],
                 const Style& style);
    // The row: its prefix, cell definitions, cell texts and `fin`.
    QString Terminer(QLatin1StringView fin) const;

private:
    QString debut_;
    int nbCouleurs_;
    QString definitions_;
    QString textes_;
};

inline constexpr QLatin1StringView FinLigne("\\row\\pard \\plain ");
inline constexpr QLatin1StringView Paragraphe("\\par \\plain ");

// What the builders read of the table being written.
struct CadreTableau {
    int decimales = 7;
    QString debutLigne;
    int nbCouleurs = 0;
    bool negatifsEnRouge = false;
};
CadreTableau CadreDuTableau(int decimales, const QString& debutLigne,
                            const generateur::ContexteGeneration& contexte);
// The palette index of an amount's text: red (6) for a negative amount when the table shows
// negatives in red, else the text colour (1).
int CouleurMontant(float montant, const CadreTableau& cadre);
// How an amount of zero is shown: blank (the PDE forms, where most yearly cells are empty) or
// written with its decimals (the investment lists and their totals).
enum class ZeroMontant { Blanc, Ecrit };
// An amount with the table's decimals, thousands grouped.
QString TexteMontant(float montant, const CadreTableau& cadre, ZeroMontant zero);

// A Kalvo data file of the current case ("IMMORES.DON", "PDE.DON") that the tables of the PDE
// form read their values from: false when it is missing or empty, which is told once per run;
// the values read from it are then left blank.
bool DonneesPDEPresentes(const QString& nom, generateur::ContexteGeneration& contexte);

// A value of a Kalvo data file of the current case (`code` a data code such as
// "PDE.DON+PDE-1a3", its line number after character `tiret`) as the generator writes it with
// `decimales`, read back as a number, so that sums add rounded values. Nothing when the file
// gives no number: each caller says what a missing value means.
std::optional<double> NombreDonneeDossier(QString code, qsizetype tiret, int decimales,
                                          generateur::ContexteGeneration& contexte);
// Year `annee`, line `ligne` of the case's IMMORES.DON, read so.
std::optional<double> ValeurImmores(int annee, int ligne, int decimales,
                                    generateur::ContexteGeneration& contexte);

// The study years a table of the PDE form shows: the case's count, cut to `maximum`, the years
// its page or its data can hold. A cut is told each time the table is built, naming the table
// (`nom`, as the table editor offers it, and its code) and what is left out (`suite`).
int AnneesDuTableau(int maximum, const QString& nom, const QString& code, const QString& suite,
                    generateur::ContexteGeneration& contexte);

// A loan's duration worded with its repayment period (" mois", " trimestre"...); empty for 0.
QString TexteDuree(float duree, bool enPeriodes, float periodicite);

// The row prefix with its cell gap set to 5 twips; without a gap, one of 5 is given after
// "\trowd".
QString DebutLigneEspacement5(const QString& debutLigne);

// The investments-financing table: financing-plan lines, their assets (or own amount), grants
// and loans, a total row and the self-financing row.
QString TableauInvestFinancement(const CadreTableau& cadre, generateur::ContexteGeneration& contexte,
                                 FichiersInvestissements& fichiers);
QString EnteteInvestFinancement(const QString& debutLigne, bool masquerSubventions, bool masquerDifferes,
                                int nbCouleurs);

// The fixed-asset, grant and loan lists: `choix` '0' new items, '1' existing ones, '2' (and 's'
// for assets, 't' for grants and loans) both.
QString TableauImmobilisations(const CadreTableau& cadre, QChar choix,
                               generateur::ContexteGeneration& contexte, FichiersInvestissements& fichiers);
QString TableauSubventions(const CadreTableau& cadre, QChar choix, generateur::ContexteGeneration& contexte,
                           FichiersInvestissements& fichiers);
QString TableauEmprunts(const CadreTableau& cadre, QChar choix, generateur::ContexteGeneration& contexte,
                        FichiersInvestissements& fichiers);
// The two thin rows that close a list table `largeur` twips wide.
QString LignesFinTableau(int largeur, int nbCouleurs);

// The investments list of row `numLigne` in the model row's own look: "Parts sociales emprunts"
// (line 38 of IMMORES.DON), then up to five new assets with their yearly values, then "Autres
// immobilisations" (line 113) when there are more. `indiceCourant` receives the asset of each
// row, which ValeurInvestissement reads. Nothing when a row fails.
std::optional<QString> TabInvestissements(int numLigne, const QString& debutLigne,
                                          generateur::ContexteGeneration& contexte,
                                          FichiersInvestissements& fichiers, int& indiceCourant);
// Year `colonne` of asset `indice` (from 1) for the row value code `code` ("inve1", with
// ":" and its decimals); nothing when there is no such asset or year.
std::optional<QString> ValeurInvestissement(const QString& code, int colonne, int indice,
                                            const FichiersInvestissements& fichiers);

} // namespace tableaux_invest
