/*
 * Builds the RTF text of a financing plan in two parts: a table of investments with their loans
 * and grants, then a recap over five years. TabPlanFinancementCerfa writes the headings, loads the
 * linked tables once, and has LignesPlanFinancement turn each plan line into a group of rows. The
 * row count returned through a reference decides how many blank rows follow. The recap does not
 * use those groups: LigneRecapPlanFinancement takes its figures from IMMORES.DON through
 * ValeurAnnee, and its last column from PDE.DON.
 */
#include "PlanFinancementPDE.h"

#include "foundation/Interaction.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/Regional.h"
#include "generator/ContexteGeneration.h"
#include "generator/DonneesKalvo.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tableaux_invest {

namespace {

constexpr QLatin1StringView FinLignePlan("\\row\\pard\\plain ");
// Compared with the count kept by TabPlanFinancementCerfa, which runs higher than the number of
// rows really written.
constexpr int LignesParPage = 27;
// Absolute right edges of the fourteen columns. Indexes 0 to 4 describe the investment, 5 to 13
// its financing. The first two heading rows repeat edges such as 5500 and 15000 as literals, so a
// change here must be carried over there.
constexpr std::array<int, 14> Colonnes = {700,  1200,  2100,  4200,  5500,  6900,  8000,
                                          9000, 10400, 11000, 11800, 12500, 13700, 15000};
const QString Blanc = QStringLiteral(" ");

using Style = LigneRtf::Style;
constexpr Style Standard{.taille = 16, .fond = 8, .couleur = 1, .gras = false};
// Order is top, bottom, left, right. The boundary between indexes 4 and 5 takes the value 2 in
// several rows, as the right border of one cell or the left border of the other.
constexpr int Bords[4] = {1, 1, 1, 1};

QString EntetePlanFinancement1(const CadreTableau& cadre) {
    LigneRtf ligne(cadre.debutLigne, cadre.nbCouleurs);
    const Style titre{.taille = 20, .fond = 16, .couleur = 1, .gras = true};
    ligne.Cellule(QStringLiteral("Investissements"), 5500, u'c', {2, 2, 2, 2}, titre);
    ligne.Cellule(QStringLiteral("Financements"), 15000, u'c', {2, 2, 2, 2}, titre);
    return ligne.Terminer(FinLigne);
}

QString LigneSeparation(const CadreTableau& cadre) {
    LigneRtf ligne(cadre.debutLigne, cadre.nbCouleurs);
    ligne.Cellule(Blanc, 15000, u'c', {2, 1, 0, 0}, {.taille = 14, .fond = 8, .couleur = 1, .gras = true});
    return ligne.Terminer(FinLignePlan);
}

// Eleven cells stand over the fourteen columns because "Type de financement" covers four of them,
// from 5500 to 10400. The other cells have no bottom border and those under them in the third
// heading row no top border, so each pair looks like one tall cell.
QString EntetePlanFinancement2(const CadreTableau& cadre) {
    struct Cellule {
        int droit;
        char16_t alignement;
        int bords[4];
        int taille;
        const char16_t* texte;
    };
    static constexpr Cellule cellules[] = {
        {700, u'l', {1, 0, 1, 1}, 14, u" "},   {1200, u'c', {1, 0, 1, 1}, 14, u" "},
        {2100, u'l', {1, 0, 1, 1}, 14, u" "},  {4200, u'c', {1, 0, 1, 1}, 14, u" "},
        {5500, u'c', {1, 0, 1, 2}, 14, u" "},  {10400, u'c', {1, 1, 2, 1}, 16, u"Type de financement"},
        {11000, u'c', {1, 0, 1, 1}, 16, u" "}, {11800, u'c', {1, 0, 1, 1}, 14, u" "},
        {12500, u'c', {1, 0, 1, 1}, 14, u" "}, {13700, u'c', {1, 0, 1, 1}, 14, u" "},
        {15000, u'c', {1, 0, 1, 1}, 14, u" "},
    };
    LigneRtf ligne(cadre.debutLigne, cadre.nbCouleurs);
    for (const Cellule& c : cellules)
        ligne.Cellule(QString::fromUtf16(c.texte), c.droit, c.alignement, c.bords,
                      {.taille = c.taille, .fond = 16, .couleur = 1, .gras = true});
    return ligne.Terminer(FinLignePlan);
}

QString EntetePlanFinancement3(const CadreTableau& cadre) {
    static constexpr const char16_t* titres[] = {u"Exercice",
                                                 u"Code bien",
                                                 u"Code destination",
                                                 u"Libellé de l'investissement",
                                                 u"Montant de l'investissement",
                                                 u"Prêts bonifiés - MTS-JA",
                                                 u"Autres prêts",
                                                 u"PVE-PMBE",
                                                 u"Autres aides (PIDIL, Collectivités...)",
                                                 u"Taux",
                                                 u"Durée",
                                                 u"Différé",
                                                 u"Montant total de l'aide (1)",
                                                 u"Montant autofinancement"};
    LigneRtf ligne(cadre.debutLigne, cadre.nbCouleurs);
    for (std::size_t c = 0; c < Colonnes.size(); ++c) {
        // Counted from 1 here, unlike c. Columns 6 to 9 get a top border because they sit under
        // the shared "Type de financement" cell; columns 5 and 6 carry the value 2 on the edge
        // they share.
        const int colonne = int(c) + 1;
        int bords[4] = {0, 1, 1, 1};
        if (colonne == 5) bords[3] = 2;
        if (colonne == 6) std::ranges::copy(std::array{1, 1, 2, 1}, bords);
        if (colonne >= 7 && colonne <= 9) bords[0] = 1;
        ligne.Cellule(QString::fromUtf16(titres[c]), Colonnes[c], u'c', bords,
                      {.taille = 14, .fond = 16, .couleur = 1, .gras = true});
    }
    return ligne.Terminer(FinLignePlan);
}

QString LigneVidePlanFinancement(const CadreTableau& cadre, int bordHaut, int bordBas) {
    LigneRtf ligne(cadre.debutLigne, cadre.nbCouleurs);
    for (std::size_t c = 0; c < Colonnes.size(); ++c) {
        // Indexes 4 and 5 mark the boundary between investment and financing, so it runs on
        // through the blank rows.
        const int bords[4] = {bordHaut, bordBas, c == 5 ? 2 : 1, c == 4 ? 2 : 1};
        ligne.Cellule(Blanc, Colonnes[c], u'c', bords, Standard);
    }
    return ligne.Terminer(FinLignePlan);
}

// "Tracteur [2009]" gives the year "2009" and the label "Tracteur ".
void AnneeEtLibelle(const QString& libelle, QString& annee, QString& texte) {
    // Without a bracket pair the trimmed text stays whole and the year is empty, even if the
    // caller's string held one before. Whatever follows the opening bracket is cut from the label:
    // "Tracteur [2009] neuf" also gives "Tracteur ".
    texte = libelle.trimmed();
    annee.clear();
    const qsizetype crochet = texte.indexOf(u'[');
    if (crochet >= 0 && texte.indexOf(u']', crochet) >= 0) {
        annee = texte.mid(crochet + 1, 4);
        texte.truncate(crochet);
    }
}

// The row group of one plan line; `nbLignes` grows by the rows it closes.
QString LignesPlanFinancement(const CadreTableau& cadre, const EnregistrementPlanFinancement& plan,
                              const FichiersInvestissements& fichiers, int& nbLignes) {
    QString resultat;
    QString annee;
    QString libelle;
    AnneeEtLibelle(plan.Libelle, annee, libelle);
    bool premiereLigne = true;
    LigneRtf ligne(cadre.debutLigne, cadre.nbCouleurs);
    // Clearing premiereLigne here is what makes the next loan or grant start a new row instead of
    // adding cells to a finished one.
    const auto fermer = [&] {
        resultat += ligne.Terminer(FinLignePlan);
        premiereLigne = false;
        ++nbLignes;
    };
    // Replaces the current row with one whose five investment cells are blank, so the caller goes
    // on at index 5.
    const auto investissementVide = [&] {
        ligne = LigneRtf(cadre.debutLigne, cadre.nbCouleurs);
        for (std::size_t c = 0; c < 4; ++c)
            ligne.Cellule(Blanc, Colonnes[c], u'l', Bords, Standard);
        ligne.Cellule(Blanc, Colonnes[4], u'c', {1, 1, 1, 2}, Standard);
    };

    // These five cells open the first row and are left unfinished: the first loan or grant
    // completes them, the totals row replaces them, or the blank cells at the end fill them up.
    ligne.Cellule(annee, Colonnes[0], u'c', Bords, Standard);
    ligne.Cellule(Blanc, Colonnes[1], u'l', Bords, Standard);
    ligne.Cellule(Blanc, Colonnes[2], u'l', Bords, Standard);
    ligne.Cellule(libelle, Colonnes[3], u'l', Bords, Standard);
    float montant = 0;
    // From code 100 up the line carries its own amount; below that, linked assets are summed, so
    // 8000 and 2500 give 10500. The caller must have loaded the assets already, since fichiers is
    // const here.
    if (plan.CodeLigne >= 100) {
        montant = plan.MontantLigne;
    } else {
        for (const EnregistrementImmo& immo : fichiers.TabImmobilisations.LiesA(plan.NumeroLigne))
            montant += immo.Montant;
    }
    Style couleurMontant = Standard;
    couleurMontant.couleur = CouleurMontant(montant, cadre);
    ligne.Cellule(TexteMontant(montant, cadre, ZeroMontant::Blanc), Colonnes[4], u'c', {1, 1, 1, 2},
                  couleurMontant);

    float sommeJA = 0;
    float sommeAutres = 0;
    float sommeAides = 0;
    for (const EnregistrementEmprunt& emprunt : fichiers.TabEmprunts.LiesA(plan.NumeroLigne)) {
        if (!premiereLigne) investissementVide();
        // Only -1 sends a loan to the first financing column and to sommeJA; with another value it
        // goes to the second column and to sommeAutres. The two sums are kept apart for the totals
        // row.
        const bool ja = emprunt.PretJA == -1;
        (ja ? sommeJA : sommeAutres) += emprunt.Montant;
        const QString pret = fondation::TexteSimple(emprunt.Montant);
        // Nine texts for the columns at indexes 5 to 13, hence the c - 5 below. Adding a column
        // means adding an entry here and in the totals row.
        const QString textes[] = {
            ja ? pret : Blanc,
            ja ? Blanc : pret,
            Blanc,
            Blanc,
            fondation::TexteSimple(emprunt.Taux1) + QStringLiteral(" %"),
            TexteDuree(emprunt.Duree1 + emprunt.Duree2 + emprunt.DureeComplement, true, emprunt.Periodicite),
            fondation::TexteSimple(emprunt.Differe),
            Blanc,
            Blanc};
        for (std::size_t c = 5; c < Colonnes.size(); ++c)
            ligne.Cellule(textes[c - 5], Colonnes[c], u'c', Bords, Standard);
        fermer();
    }
    // Grants come after the loans, and share the opening row only if there was no loan.
    for (const EnregistrementImmo& subvention : fichiers.TabSubventions.LiesA(plan.NumeroLigne)) {
        if (!premiereLigne) investissementVide();
        sommeAides += subvention.Montant;
        // The amount goes to index 8, the other-aids column; the remaining financing cells are
        // blank but still written to keep the grid.
        for (std::size_t c = 5; c < Colonnes.size(); ++c)
            ligne.Cellule(c == 8 ? fondation::TexteSimple(subvention.Montant) : Blanc, Colonnes[c], u'c',
                          Bords, Standard);
        fermer();
    }

    // A zero amount gets no totals row, even when loans or grants were listed above.
    if (montant != 0) {
        // The totals row stands alone for a line with nothing linked to it.
        ligne = LigneRtf(cadre.debutLigne, cadre.nbCouleurs);
        AnneeEtLibelle(plan.Libelle, annee, libelle);
        Style gras = Standard;
        gras.gras = true;
        Style grasMontant = couleurMontant;
        grasMontant.gras = true;
        // The last cell is what remains to be self-financed: an amount of 50000 with 20000 in
        // sommeJA, 10000 in sommeAutres and 5000 of aid leaves 15000. It turns negative when the
        // financing exceeds the amount.
        const QString textes[] = {annee,
                                  Blanc,
                                  Blanc,
                                  QStringLiteral("totaux ") + libelle,
                                  TexteMontant(montant, cadre, ZeroMontant::Blanc),
                                  fondation::TexteSimple(sommeJA),
                                  fondation::TexteSimple(sommeAutres),
                                  Blanc,
                                  fondation::TexteSimple(sommeAides),
                                  Blanc,
                                  Blanc,
                                  Blanc,
                                  Blanc,
                                  fondation::TexteSimple(montant - sommeAutres - sommeJA - sommeAides)};
        for (std::size_t c = 0; c < Colonnes.size(); ++c) {
            const bool colonneMontant = c == 4;
            ligne.Cellule(textes[c], Colonnes[c], c == 1 || c == 2 || c == 3 ? u'l' : u'c',
                          {1, 2, 1, colonneMontant ? 2 : 1}, colonneMontant ? grasMontant : gras);
        }
        fermer();
    }
    // Reached only with a zero amount and nothing linked. The opening row still lacks its nine
    // financing cells, so they are added blank and the line keeps one row.
    if (premiereLigne) {
        ligne.Cellule(Blanc, Colonnes[5], u'c', {1, 1, 2, 1}, Standard);
        for (std::size_t c = 6; c < Colonnes.size(); ++c)
            ligne.Cellule(Blanc, Colonnes[c], u'c', Bords, Standard);
        fermer();
    }
    return resultat;
}

float ValeurAnnee(int numero, int annee, const CadreTableau& cadre,
                  generateur::ContexteGeneration& contexte) {
    // The recap counts a value the file does not give as 0.
    const auto I = [&](int ligne) {
        return static_cast<float>(ValeurImmores(annee, ligne, cadre.decimales, contexte).value_or(0));
    };
    switch (numero) {
    case 2:
        return I(122);
    case 3:
        return I(45) - I(122);
    case 4:
        return I(41);
    case 5:
        return I(64) - I(38) + I(53) + I(54);
    case 8:
        return I(44) - I(38) + I(53) + I(54);
    default:
        return 0;
    }
}

} // namespace

QString LigneRecapPlanFinancement(const CadreTableau& cadre, int numero,
                                  generateur::ContexteGeneration& contexte) {
    static constexpr const char16_t* libelles[] = {
        u"Financement",           u"Total prêts MTS-JA",
        u"Total autres prêts",    u"Total autres financements",
        u"Total autofinancement", u"",
        u"Investissement",        u"Volume total des investissements"};
    // Guards the libelles[numero - 1] lookup below; a number outside 1 to 8 gives an empty text.
    if (numero < 1 || numero > 8) return {};
    // Rows 1 and 7 are headings and 6 is a gap. The other five, 2 to 5 and 8, carry figures, and
    // the files are consulted for those alone.
    const bool entete = numero == 1 || numero == 7;
    const bool separation = numero == 6;
    const bool valeurs = !entete && !separation;
    if (valeurs) {
        // A missing or empty file leaves its values blank, and is told once per run.
        DonneesPDEPresentes(QStringLiteral("IMMORES.DON"), contexte);
        DonneesPDEPresentes(QStringLiteral("PDE.DON"), contexte);
    }
    const Style fondGris{.taille = 16, .fond = 16, .couleur = 1, .gras = true};
    const Style fondBlanc{.taille = 16, .fond = 8, .couleur = 1, .gras = false};

    LigneRtf ligne(cadre.debutLigne, cadre.nbCouleurs);
    // A cell without borders, there to shift the recap 1400 to the right.
    ligne.Cellule(Blanc, 1400, u'c', {0, 0, 0, 0}, fondBlanc);
    const QString libelle = QString::fromUtf16(libelles[numero - 1]);
    if (entete) {
        ligne.Cellule(libelle, 4700, u'c', Bords, fondGris);
    } else if (separation) {
        Style gras = fondBlanc;
        gras.gras = true;
        ligne.Cellule(Blanc, 4700, u'c', {0, 0, 0, 0}, gras);
    } else {
        Style style = fondBlanc;
        style.gras = numero == 8;
        ligne.Cellule(libelle, 4700, u'l', Bords, style);
    }

    // Zero at the start matters for row 6, which computes nothing but still passes total to
    // TexteMontant below, with zero asked for as blank.
    std::array<float, 5> annees{};
    float total = 0;
    // Five years are read whatever the length of the study; a year without a value adds 0 to the
    // total.
    if (valeurs)
        for (int k = 1; k <= 5; ++k) {
            annees[std::size_t(k - 1)] = ValeurAnnee(numero, k, cadre, contexte);
            total += annees[std::size_t(k - 1)];
        }
    if (entete) {
        ligne.Cellule(QStringLiteral("Montant"), 6100, u'c', {1, 1, 0, 1}, fondGris);
    } else {
        Style style = fondBlanc;
        style.gras = true;
        style.couleur = CouleurMontant(total, cadre);
        ligne.Cellule(TexteMontant(total, cadre, ZeroMontant::Blanc), 6100, u'c', {1, 1, 0, 0}, style);
    }
    for (int k = 1; k <= 5; ++k) {
        // The edges run from 7500 for year 1 to 13100 for year 5, the figure from which
        // droitAuDela starts, so the three numbers must change together.
        const int droit = 6100 + 1400 * k;
        if (entete) {
            ligne.Cellule(QStringLiteral("exercice ") + QString::number(k), droit, u'c', Bords, fondGris);
        } else if (separation) {
            ligne.Cellule(Blanc, droit, u'c', {1, 1, 0, 0}, fondBlanc);
        } else {
            Style style = fondBlanc;
            style.couleur = CouleurMontant(annees[std::size_t(k - 1)], cadre);
            ligne.Cellule(TexteMontant(annees[std::size_t(k - 1)], cadre, ZeroMontant::Blanc), droit, u'c',
                          Bords, style);
        }
    }
    constexpr int droitAuDela = 13100 + 2200;
    if (entete) {
        ligne.Cellule(numero == 1 ? QStringLiteral("au-delà de l'exercice 5 (2)")
                                  : QStringLiteral("au-delà de l'exercice 5"),
                      droitAuDela, u'c', Bords, fondGris);
    } else if (separation) {
        ligne.Cellule(Blanc, droitAuDela, u'c', {1, 1, 0, 0}, fondBlanc);
    } else {
        // The keys are consecutive although the row numbers are not: rows 2 to 5 ask for 3 to 6
        // and row 8 for 7. Row 4, for instance, looks up "PDE.DON+PDE-1a5".
        const int m = numero == 8 ? 7 : numero + 1;
        const std::optional<double> auDela = NombreDonneeDossier(
            QStringLiteral("PDE.DON+PDE-1a") + QString::number(m), 11, cadre.decimales, contexte);
        // An absent value leaves this cell blank, whereas in the year columns it counts as 0. This
        // figure is not part of the total either, which covers the five years alone.
        ligne.Cellule(auDela ? fondation::TexteSimple(static_cast<float>(*auDela)) : Blanc, droitAuDela, u'c',
                      Bords, fondBlanc);
    }
    return ligne.Terminer(FinLigne);
}

QString TabPlanFinancementCerfa(const CadreTableau& cadre, generateur::ContexteGeneration& contexte,
                                FichiersInvestissements& fichiers) {
    QString resultat = EntetePlanFinancement1(cadre) + LigneSeparation(cadre) +
                       EntetePlanFinancement2(cadre) + EntetePlanFinancement3(cadre);
    // The count is capped at PlanFinancement::NbLignes, as i indexes the plan lines directly,
    // starting at 1.
    const int n = std::min(fichiers.Lire(QStringLiteral("p"), contexte), PlanFinancement::NbLignes);
    // Assets, loans and grants must be loaded before the loop, because LignesPlanFinancement only
    // looks them up. Without these calls it would work on whatever the tables held before.
    fichiers.Lire(QStringLiteral("i"), contexte);
    fichiers.Lire(QStringLiteral("e"), contexte);
    fichiers.Lire(QStringLiteral("s"), contexte);
    // Each line counts one more than the rows it closes.
    int nbLignes = 0;
    for (int i = 1; i <= n; ++i) {
        ++nbLignes;
        resultat += LignesPlanFinancement(cadre, fichiers.TabPlanFinancement.Lignes[std::size_t(i)], fichiers,
                                          nbLignes);
    }
    // Three plan lines of 2, 1 and 3 rows count 6 + 3 = 9, so (27 - 9) / 3.0 gives 6 groups of
    // three blank rows. Above 27 the result is negative and nothing is added.
    const int k = int(std::floor((LignesParPage - nbLignes) / 3.0));
    for (int j = 1; j <= k; ++j)
        resultat += LigneVidePlanFinancement(cadre, 1, 0) + LigneVidePlanFinancement(cadre, 0, 0) +
                    LigneVidePlanFinancement(cadre, 0, 1);
    // Two paragraphs close the plan and keep the recap rows from running on as part of the same
    // table.
    resultat += QLatin1String("\\par\\plain \\par\\plain ");
    for (int r = 1; r <= 8; ++r)
        resultat += LigneRecapPlanFinancement(cadre, r, contexte);
    return resultat;
}

} // namespace tableaux_invest
