/*
 * Builds the loans table as RTF text, row by row: three stacked header rows, the loan rows, then
 * the totals. Columns are placed by their right edges, computed from the year number, so header,
 * loan and total rows line up only because they share the same edge functions. Loan and total rows
 * both fill a Montants and go through Ligne, and both apply Retenu, which keeps the total equal to
 * the sum of the rows shown. The loans are read once into the caller's FichiersInvestissements and
 * walked twice.
 */
#include "EmpruntsCerfa.h"

#include "foundation/OutilsAffichage.h"
#include "foundation/Regional.h"
#include "generator/ContexteGeneration.h"
#include "generator/Tableaux.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tableaux_invest {

namespace {

using Style = LigneRtf::Style;

// Ends the row, then resets paragraph and character formatting so that the row's settings do not
// reach the text after it.
constexpr QLatin1StringView FinLigneEmprunts("\\row\\pard\\plain ");
// The three border sets differ in their first two flags only; the last two are set in each of
// them.
constexpr int Bords1[4] = {1, 0, 1, 1};
constexpr int BordsBas[4] = {0, 1, 1, 1};
constexpr int BordsCotes[4] = {0, 0, 1, 1};
const QString Blanc = QStringLiteral(" ");

// The seven fixed columns, then two per study year, then the capital owed at the end.
struct Colonne {
    // An edge position, not a width: the second fixed column runs from 1700 to 2550.
    int droit;
    char16_t alignement;
};
constexpr Colonne Fixes[] = {{1700, u'l'}, {2550, u'l'}, {3050, u'l'}, {3400, u'l'},
                             {4000, u'l'}, {4550, u'l'}, {5750, u'c'}};

// Year 1 ends at 7100 and year 2 at 8450. Year 0 gives 5750, the edge of the last fixed column, so
// that value has to change together with Fixes.
constexpr int FinAnnee(int annee) {
    return 5750 + 1350 * annee;
}

// For 5 years the yearly columns end at 12500 and the last column at 13700.
constexpr int DerniereColonne(int nbAnnees) {
    return FinAnnee(nbAnnees) + 1200;
}

// The two tables do not overlap: one drops nature 2, the other drops natures 0 and 1. A loan of
// nature 1 with PretJA set therefore stays in the general table.
bool Retenu(const EnregistrementEmprunt& e, bool pretsJA) {
    if (!pretsJA) return e.Nature != 2.0f;
    return e.Nature != 0.0f && e.Nature != 1.0f && e.PretJA != 0;
}

Style Gris(int taille, bool gras = true) {
    return {.taille = taille, .fond = 16, .couleur = 1, .gras = gras};
}

Style Blanche(bool gras, int couleur = 1) {
    return {.taille = 16, .fond = 8, .couleur = couleur, .gras = gras};
}

// The suffix goes with the number: a zero rate gives an empty cell, not a lone " %".
QString SimpleSiNonNul(float valeur, const QString& suite = {}) {
    return valeur != 0 ? fondation::TexteSimple(valeur) + suite : QString();
}

// The year of the date; a text that is not a date stays as it is.
QString Annee(const QString& texte) {
    // Record texts keep their padding, which is removed before the date is parsed.
    const QString date = texte.trimmed();
    const QDate lue = fondation::LireDate(date);
    return lue.isValid() ? lue.toString(QStringLiteral("yyyy")) : date;
}

QString Entete1(const CadreTableau& cadre, int nbAnnees) {
    LigneRtf ligne(cadre.debutLigne, cadre.nbCouleurs);
    // One cell covers the first six columns, up to 4550, where the sixth column of the third
    // header row ends.
    ligne.Cellule(QStringLiteral(" caractéristiques"), 4550, u'l', Bords1, Gris(18));
    ligne.Cellule(QStringLiteral("capital restant"), 5750, u'c', Bords1, Gris(16));
    // Each year has one cell here, spanning the annuity and interest columns that the third header
    // row splits.
    for (int y = 1; y <= nbAnnees; ++y)
        ligne.Cellule(QStringLiteral("remboursement"), FinAnnee(y), u'c', Bords1, Gris(16));
    ligne.Cellule(QStringLiteral("capital restant"), DerniereColonne(nbAnnees), u'c', Bords1, Gris(16));
    return ligne.Terminer(FinLigneEmprunts);
}

QString Entete2(const CadreTableau& cadre, int nbAnnees) {
    LigneRtf ligne(cadre.debutLigne, cadre.nbCouleurs);
    // This wide cell already takes the border set of the third header row, unlike its neighbours,
    // which continue the cells above.
    ligne.Cellule(QString(), 4550, u'l', BordsBas, Gris(18));
    ligne.Cellule(QStringLiteral("dû en début"), 5750, u'c', BordsCotes, Gris(16));
    for (int y = 1; y <= nbAnnees; ++y)
        ligne.Cellule(QStringLiteral("exercice ") + QString::number(y), FinAnnee(y), u'c', BordsCotes,
                      Gris(16));
    ligne.Cellule(QStringLiteral("dû en fin"), DerniereColonne(nbAnnees), u'c', BordsCotes, Gris(16));
    return ligne.Terminer(FinLigneEmprunts);
}

QString Entete3(const CadreTableau& cadre, int nbAnnees) {
    static const QString titres[] = {QStringLiteral(" objet"),      QStringLiteral(" montant"),
                                     QStringLiteral("durée"),       QStringLiteral("diff"),
                                     QStringLiteral(" taux"),       QStringLiteral("année"),
                                     QStringLiteral("de prévision")};
    LigneRtf ligne(cadre.debutLigne, cadre.nbCouleurs);
    // Titles and columns are paired by index, so a column added to Fixes needs its title at the
    // same place.
    for (std::size_t i = 0; i < std::size(Fixes); ++i)
        ligne.Cellule(titres[i], Fixes[i].droit, Fixes[i].alignement, BordsBas, Gris(16));
    for (int y = 1; y <= nbAnnees; ++y) {
        // 675 is half of a year's 1350: in year 1 the annuity runs from 5750 to 6425 and the
        // interest from there to 7100.
        ligne.Cellule(QStringLiteral("annuité"), FinAnnee(y) - 675, u'c', BordsBas, Gris(16, false));
        ligne.Cellule(QStringLiteral("intérêts"), FinAnnee(y), u'c', BordsBas, Gris(16, false));
    }
    ligne.Cellule(QStringLiteral("de prévision"), DerniereColonne(nbAnnees), u'c', BordsBas, Gris(16));
    return ligne.Terminer(FinLigneEmprunts);
}

// The amounts of a loan row or of the totals row, in column order from the seventh column.
struct Montants {
    // Year y sits at index y - 1 in both vectors, which must have the same length: Ligne takes the
    // number of years from the annuities and indexes the interest with it.
    float montant = 0;
    float debut = 0;
    std::vector<float> annuites;
    std::vector<float> interets;
    float fin = 0;
};

// The row's cells: the first six texts, then the amounts, each in its colour.
QString Ligne(const CadreTableau& cadre, const QString (&textes)[6], const Montants& m, bool gras) {
    // The text and the colour of an amount are both worked out from the same value, so the two
    // lambdas are called in pairs below.
    const auto montant = [&](float valeur) { return TexteMontant(valeur, cadre, ZeroMontant::Blanc); };
    const auto style = [&](float valeur) { return Blanche(gras, CouleurMontant(valeur, cadre)); };
    LigneRtf ligne(cadre.debutLigne, cadre.nbCouleurs);
    ligne.Cellule(textes[0], Fixes[0].droit, Fixes[0].alignement, BordsBas, Blanche(gras));
    // The second column is the amount, so textes[1] is never written; it only keeps the texts
    // aligned with the column numbers.
    ligne.Cellule(montant(m.montant), Fixes[1].droit, Fixes[1].alignement, BordsBas, style(m.montant));
    for (std::size_t i = 2; i < 6; ++i)
        ligne.Cellule(textes[i], Fixes[i].droit, Fixes[i].alignement, BordsBas, Blanche(gras));
    ligne.Cellule(montant(m.debut), Fixes[6].droit, Fixes[6].alignement, BordsBas, style(m.debut));
    const int nbAnnees = int(m.annuites.size());
    for (int y = 1; y <= nbAnnees; ++y) {
        const float annuite = m.annuites[std::size_t(y - 1)];
        const float interets = m.interets[std::size_t(y - 1)];
        ligne.Cellule(montant(annuite), FinAnnee(y) - 675, u'c', BordsBas, style(annuite));
        ligne.Cellule(montant(interets), FinAnnee(y), u'c', BordsBas, style(interets));
    }
    ligne.Cellule(montant(m.fin), DerniereColonne(nbAnnees), u'c', BordsBas, style(m.fin));
    return ligne.Terminer(FinLigneEmprunts);
}

// The record's series start at year 0. For 5 years, annuities and interest come from elements 1 to
// 5, the capital at the start from element 0 and the capital at the end from element 5.
QString LigneEmpruntCerfa(const CadreTableau& cadre, const EnregistrementEmprunt& e, int nbAnnees) {
    // The label field is 40 characters wide; only its first 16 go into the narrow first column.
    const QString textes[6] = {e.Libelle.left(16),
                               QString(),
                               SimpleSiNonNul(e.Duree1),
                               SimpleSiNonNul(e.Differe),
                               SimpleSiNonNul(e.Taux1, QStringLiteral(" %")),
                               Annee(e.DateRealisation)};
    Montants m;
    m.montant = e.Montant;
    m.debut = e.CapitalRestantDu[0];
    for (int y = 1; y <= nbAnnees; ++y) {
        m.annuites.push_back(e.Annuites[std::size_t(y)]);
        m.interets.push_back(e.Interets[std::size_t(y)]);
    }
    m.fin = e.CapitalRestantDu[std::size_t(nbAnnees)];
    return Ligne(cadre, textes, m, false);
}

// Adds up the records themselves rather than the written cells. With no loan kept, the sums stay 0
// and the row is still written.
QString LigneTotalEmpruntsCerfa(const CadreTableau& cadre,
                                const ListeEnregistrements<EnregistrementEmprunt>& emprunts, bool pretsJA,
                                int nbAnnees) {
    Montants m;
    // Sized before the loop because the sums are added by index, and because Ligne draws its
    // yearly columns from this size even when no loan is kept.
    m.annuites.assign(std::size_t(nbAnnees), 0.0f);
    m.interets.assign(std::size_t(nbAnnees), 0.0f);
    for (const EnregistrementEmprunt& e : emprunts) {
        if (!Retenu(e, pretsJA)) continue;
        m.montant += e.Montant;
        m.debut += e.CapitalRestantDu[0];
        for (int y = 1; y <= nbAnnees; ++y) {
            m.annuites[std::size_t(y - 1)] += e.Annuites[std::size_t(y)];
            m.interets[std::size_t(y - 1)] += e.Interets[std::size_t(y)];
        }
        m.fin += e.CapitalRestantDu[std::size_t(nbAnnees)];
    }
    const QString textes[6] = {QStringLiteral("TOTAL GENERAL"), QString(), Blanc, Blanc, Blanc, Blanc};
    return Ligne(cadre, textes, m, true);
}

} // namespace

std::optional<QString> TabEmpruntsCerfa(const CadreTableau& cadre, bool pretsJA,
                                        generateur::ContexteGeneration& contexte,
                                        FichiersInvestissements& fichiers) {
    // Right edges are 16-bit, which holds 19 years; the yearly series hold years 0 to 26. A
    // longer study shows its first years, and the capital owed at the end of the last of them.
    constexpr int anneesMax = std::min((std::numeric_limits<std::int16_t>::max() - DerniereColonne(0)) /
                                           (FinAnnee(1) - FinAnnee(0)),
                                       int(EnregistrementEmprunt::Serie().size()) - 1);
    // The limit works out to 19: (32767 - 6950) / 1350 is 19 rounded down, below the 26 of the
    // series. With 19 years the last edge is 32600; a twentieth would put it at 33950, past the
    // 16-bit maximum.
    const int nbAnnees = AnneesDuTableau(
        anneesMax,
        pretsJA ? QStringLiteral("Emprunts du JA - PDE Cerfa") : QStringLiteral("Emprunts - PDE Cerfa"),
        pretsJA ? QStringLiteral("imemp:empr3") : QStringLiteral("imemp:empr2"),
        QStringLiteral("Seuls les exercices 1 à %1 sont écrits ; le capital restant dû en fin est celui de "
                       "l'exercice %1.")
            .arg(anneesMax),
        contexte);
    if (nbAnnees < 0) return std::nullopt;
    QString resultat = Entete1(cadre, nbAnnees) + Entete2(cadre, nbAnnees) + Entete3(cadre, nbAnnees);
    // Replaces the loans held by the caller's object, and has to come before both walks below.
    fichiers.Lire(QStringLiteral("e"), contexte);
    for (const EnregistrementEmprunt& e : fichiers.TabEmprunts)
        if (Retenu(e, pretsJA)) {
            resultat += LigneEmpruntCerfa(cadre, e, nbAnnees);
            generateur::LivrerLignesEnCours(resultat, contexte);
        }
    // The total walks the list again, so it does not depend on what the row text holds after the
    // deliveries in the loop.
    return resultat + LigneTotalEmpruntsCerfa(cadre, fichiers.TabEmprunts, pretsJA, nbAnnees);
}

} // namespace tableaux_invest
