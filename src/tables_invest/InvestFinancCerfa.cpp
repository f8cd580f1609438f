/*
 * Builds the RTF text of a table that sets each financing-plan line beside the grants and loans
 * linked to it. TabInvestFinancCerfa settles the number of years, writes two heading rows, then
 * asks LignesInvestFinancCerfa for the rows of each plan line in turn. That function reads the
 * tables it needs and fills a GroupeLigne, which decides when a new row starts. Two values passed
 * by reference run through all of this: the row count, which sets the blank filler, and the
 * invested total, which the totals lines need, so they come last.
 */
#include "InvestFinancCerfa.h"

#include "TotauxInvestFinancCerfa.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/Regional.h"
#include "foundation/VarGlobalesKalvo.h"
#include "generator/ContexteGeneration.h"

#include <cmath>
#include <tuple>

namespace tableaux_invest {

namespace {

using Style = LigneRtf::Style;

// \row ends the row, while \pard and \plain reset paragraph and character formatting so that
// nothing carries over into what follows. The trailing space delimits the last control word and is
// not printed.
constexpr QLatin1StringView FinRangee("\\row\\pard\\plain ");
constexpr QLatin1StringView FinTableau("\\par\\plain ");
// Border flags run top, bottom, left, right, so Cotes draws the two sides alone.
constexpr int Entoure[4] = {1, 1, 1, 1};
constexpr int Cotes[4] = {0, 0, 1, 1};
const QString Blanc = QStringLiteral(" ");

// The seven fixed columns; the study years follow, 950 twips each.
struct Colonne {
    int droit;
    char16_t alignement;
    const char16_t* titre;
};
// The index in this array is the column number given to CelluleFixe. Right edges are absolute and
// must keep rising; the last one, 9400, is also the base in FinAnnee, so the two must change
// together.
constexpr Colonne Fixes[] = {{2400, u'l', u" libellé des investissements"},
                             {3400, u'c', u"montant"},
                             {5200, u'c', u"type de financement"},
                             {7200, u'c', u"libellé du financement"},
                             {7900, u'c', u"taux"},
                             {8700, u'c', u"durée"},
                             {9400, u'c', u"différé"}};

// Year 1 ends at 10350 and year 3 at 12250. Year 0 gives 9400, the edge of the last fixed column,
// which lets the first heading row fit when no year is shown.
int FinAnnee(int annee) {
    return 9400 + 950 * annee;
}

Style Standard(int couleur = 1, bool gras = false) {
    return {.taille = 16, .fond = 8, .couleur = couleur, .gras = gras};
}

void CelluleMontant(LigneRtf& ligne, float valeur, int droit, const CadreTableau& cadre) {
    ligne.Cellule(TexteMontant(valeur, cadre, ZeroMontant::Blanc), droit, u'c', Entoure,
                  Standard(CouleurMontant(valeur, cadre)));
}

void CelluleFixe(LigneRtf& ligne, std::size_t colonne, const QString& texte,
                 const int (&bords)[4] = Entoure) {
    ligne.Cellule(texte, Fixes[colonne].droit, Fixes[colonne].alignement, bords, Standard());
}

// The first cell covers the label and amount columns up to 3400; the second runs from there to the
// last year, or to 9400 when nbAnnees is 0.
QString EnteteInvestFinancCerfa1(const CadreTableau& cadre, int nbAnnees) {
    const Style gris{.taille = 18, .fond = 16, .couleur = 1, .gras = true};
    LigneRtf ligne(cadre.debutLigne, cadre.nbCouleurs);
    ligne.Cellule(QStringLiteral("INVESTISSEMENTS"), 3400, u'c', Entoure, gris);
    ligne.Cellule(QStringLiteral("FINANCEMENTS"), FinAnnee(nbAnnees), u'c', Entoure, gris);
    return ligne.Terminer(FinLigne);
}

QString EnteteInvestFinancCerfa2(const CadreTableau& cadre, int nbAnnees) {
    LigneRtf ligne(cadre.debutLigne, cadre.nbCouleurs);
    for (const Colonne& c : Fixes)
        ligne.Cellule(QString::fromUtf16(c.titre), c.droit, c.alignement, Entoure, Standard(1, true));
    for (int y = 1; y <= nbAnnees; ++y)
        ligne.Cellule(QStringLiteral("exercice ") + QString::number(y), FinAnnee(y), u'c', Entoure,
                      Standard(1, true));
    return ligne.Terminer(FinRangee);
}

// Stacking three of these with borders (1, 0), (0, 0) and (0, 1) gives one tall empty box per
// column.
QString LigneVideInvestFinancCerfa(const CadreTableau& cadre, int nbAnnees, int bordHaut, int bordBas) {
    const int bords[4] = {bordHaut, bordBas, 1, 1};
    LigneRtf ligne(cadre.debutLigne, cadre.nbCouleurs);
    for (const Colonne& c : Fixes)
        ligne.Cellule(Blanc, c.droit, c.alignement, bords, Standard(1, true));
    for (int y = 1; y <= nbAnnees; ++y)
        ligne.Cellule(Blanc, FinAnnee(y), u'c', bords, Standard(1, true));
    return ligne.Terminer(FinRangee);
}

// The rows of one plan line: the first shows the label and the amount, each grant then each
// loan pointing at the line takes a row of its own.
class GroupeLigne {
public:
    GroupeLigne(const CadreTableau& cadre, int nbAnnees) : cadre_(cadre), nbAnnees_(nbAnnees) {}

    // Must come before Financement, and once per group: it puts the first two cells into the row
    // that Financement hands out on its first call.
    void Ouvrir(const QString& libelle, float montant) {
        CelluleFixe(ligne_, 0, libelle);
        CelluleMontant(ligne_, montant, Fixes[1].droit, cadre_);
    }

    // Continuation rows leave the first two columns blank and open at top and bottom, so that
    // the group reads as one block.
    LigneRtf& Financement() {
        if (!premiereLigne_) {
            ligne_ = LigneRtf(cadre_.debutLigne, cadre_.nbCouleurs);
            CelluleFixe(ligne_, 0, Blanc, Cotes);
            CelluleFixe(ligne_, 1, Blanc, Cotes);
        }
        return ligne_;
    }

    // Each row taken from Financement must be closed here before the next is asked for; otherwise
    // a second financing would add its cells to the first row.
    void Fermer(int& nbLignes) {
        resultat_ += ligne_.Terminer(FinRangee);
        premiereLigne_ = false;
        ++nbLignes;
    }

    QString Terminer(int& nbLignes) {
        // Still being on the first row means that no grant or loan was written, so the opened row
        // is filled up with blanks and closed. A plan line thus yields at least one row.
        if (premiereLigne_) {
            for (std::size_t c = 2; c < std::size(Fixes); ++c)
                CelluleFixe(ligne_, c, Blanc);
            for (int y = 1; y <= nbAnnees_; ++y)
                ligne_.Cellule(Blanc, FinAnnee(y), u'c', Entoure, Standard());
            Fermer(nbLignes);
        }
        return resultat_;
    }

private:
    // Held by reference, so the frame must outlive the group. It must also stay declared before
    // ligne_, which is initialised from it.
    const CadreTableau& cadre_;
    int nbAnnees_;
    LigneRtf ligne_{cadre_.debutLigne, cadre_.nbCouleurs};
    bool premiereLigne_ = true;
    QString resultat_;
};

QString LignesInvestFinancCerfa(const CadreTableau& cadre, int nbAnnees, int numeroLigne, float& totalInvest,
                                int& nbLignes, generateur::ContexteGeneration& contexte,
                                FichiersInvestissements& fichiers) {
    // Taken as a copy, so the Lire calls below cannot change it while the rows are built.
    const EnregistrementPlanFinancement plan = fichiers.TabPlanFinancement.Lignes[std::size_t(numeroLigne)];
    GroupeLigne groupe(cadre, nbAnnees);

    float montant = 0;
    // Below code 100 the amount is the sum of the linked assets, for example 12000 + 3000 = 15000;
    // from 100 up it is the line's own MontantLigne.
    if (plan.CodeLigne < 100) {
        fichiers.Lire(QStringLiteral("i"), contexte);
        for (const EnregistrementImmo& immo : fichiers.TabImmobilisations.LiesA(plan.NumeroLigne))
            montant += immo.Montant;
    } else {
        montant = plan.MontantLigne;
    }
    totalInvest += montant;
    groupe.Ouvrir(plan.Libelle.trimmed(), montant);

    fichiers.Lire(QStringLiteral("s"), contexte);
    for (const EnregistrementImmo& subvention : fichiers.TabSubventions.LiesA(plan.NumeroLigne)) {
        LigneRtf& ligne = groupe.Financement();
        CelluleFixe(ligne, 2, QStringLiteral("Subvention"));
        CelluleFixe(ligne, 3, subvention.Libelle.trimmed());
        // Rate, duration and deferral stay blank for a grant, but their cells must exist, or the
        // first year's cell would stretch back over them.
        for (std::size_t c = 4; c < std::size(Fixes); ++c)
            CelluleFixe(ligne, c, Blanc);
        for (int y = 1; y <= nbAnnees; ++y)
            CelluleMontant(ligne, static_cast<float>(subvention.ValeursAnnuelles[std::size_t(y)]),
                           FinAnnee(y), cadre);
        groupe.Fermer(nbLignes);
    }

    fichiers.Lire(QStringLiteral("e"), contexte);
    for (const EnregistrementEmprunt& emprunt : fichiers.TabEmprunts.LiesA(plan.NumeroLigne)) {
        LigneRtf& ligne = groupe.Financement();
        CelluleFixe(ligne, 2, QStringLiteral("Emprunt"));
        CelluleFixe(ligne, 3, emprunt.Libelle.trimmed());
        CelluleFixe(ligne, 4, fondation::TexteSimple(emprunt.Taux1).trimmed() + QStringLiteral(" %"));
        // The three parts of the duration are added before formatting: 5, 2 and 1 are shown as one
        // duration of 8.
        CelluleFixe(
            ligne, 5,
            TexteDuree(emprunt.Duree1 + emprunt.Duree2 + emprunt.DureeComplement, true, emprunt.Periodicite));
        CelluleFixe(ligne, 6, fondation::TexteSimple(emprunt.Differe));
        for (int y = 1; y <= nbAnnees; ++y)
            CelluleMontant(ligne, emprunt.FinancementsAnnuels[std::size_t(y)], FinAnnee(y), cadre);
        groupe.Fermer(nbLignes);
    }
    return groupe.Terminer(nbLignes);
}

} // namespace

std::optional<QString> TabInvestFinancCerfa(const CadreTableau& cadre, const QString& variante,
                                            generateur::ContexteGeneration& contexte,
                                            FichiersInvestissements& fichiers) {
    const bool sansAnnees = variante == u"a";
    // The totals read IMMORES.DON, whose lines hold years 0 to 13: a longer study shows its
    // first 13 years (the page's 16-bit right edges would hold 24).
    constexpr int anneesMax = int(std::tuple_size_v<decltype(fondation::EnregistrementDon::Valeurs)>) - 1;
    const int nbAnneesDossier =
        sansAnnees
            ? AnneesDuTableau(
                  anneesMax, QStringLiteral("EPI Cerfa sans exercices"), QStringLiteral("imemp:finaa"),
                  QStringLiteral("Ses totaux ne portent que sur les exercices 1 à %1.").arg(anneesMax),
                  contexte)
            : AnneesDuTableau(anneesMax, QStringLiteral("EPI Cerfa avec exercices"),
                              QStringLiteral("imemp:finan"),
                              QStringLiteral("Seuls les exercices 1 à %1 sont écrits ; les totaux ne portent "
                                             "que sur eux.")
                                  .arg(anneesMax),
                              contexte);
    // A negative count stops here, before any plan line is read or any row is written.
    if (nbAnneesDossier < 0) return std::nullopt;
    // The variant without years builds its rows as for a study of no year; its totals lines
    // still add up the study's years.
    const int nbAnnees = sansAnnees ? 0 : nbAnneesDossier;

    QString resultat = EnteteInvestFinancCerfa1(cadre, nbAnnees) + EnteteInvestFinancCerfa2(cadre, nbAnnees);
    int nbLignes = 0;
    float totalInvest = 0;
    const int n = fichiers.Lire(QStringLiteral("p"), contexte);
    for (int i = 1; i <= n; ++i) {
        // This one comes on top of the rows the group closes, so a plan line with two loans counts
        // for three.
        ++nbLignes;
        resultat += LignesInvestFinancCerfa(cadre, nbAnnees, i, totalInvest, nbLignes, contexte, fichiers);
    }
    if (!sansAnnees) {
        // With a count of 10, 17 / 3.0 is rounded down to 5 boxes, that is 15 blank rows. Past 27
        // the result is negative and the loop does not run.
        const int k = static_cast<int>(std::floor((27 - nbLignes) / 3.0));
        for (int j = 1; j <= k; ++j) {
            resultat += LigneVideInvestFinancCerfa(cadre, nbAnnees, 1, 0);
            resultat += LigneVideInvestFinancCerfa(cadre, nbAnnees, 0, 0);
            resultat += LigneVideInvestFinancCerfa(cadre, nbAnnees, 0, 1);
        }
    }
    resultat += FinTableau;

    // totalInvest is complete only once every plan line has been written, so this loop must stay
    // after that one.
    for (int numero = 1; numero <= 6; ++numero) {
        if (sansAnnees && (numero == 3 || numero == 5)) continue;
        resultat +=
            LigneTotalInvestFinancCerfa(cadre, numero, variante, totalInvest, nbAnneesDossier, contexte);
    }
    return resultat;
}

} // namespace tableaux_invest
