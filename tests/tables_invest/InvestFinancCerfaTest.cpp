// The investments-financing table of the PDE form over a small case written here, through the
// table row that stands for it and directly.

#include "tables_invest/InvestFinancCerfa.h"

#include "CasInvestissements.h"
#include "foundation/Enregistrement.h"
#include "foundation/Fondation.h"
#include "foundation/Regional.h"
#include "generator/ContexteGeneration.h"
#include "generator/DonneesKalvo.h"
#include "generator/Tableaux.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "tables_invest/ServicesInvestissementsTableaux.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString Style = QStringLiteral(";5006;10;1;0;0;0;0;0;r;1;1;1;1;8]");

QString CodeTableau(const QString& valeur, bool rouge) {
    return QStringLiteral("taba2p1%1;larg1500;larg7200([0;120][Libellé")
               .arg(rouge ? QStringLiteral("r") : QString()) +
           Style + u'[' + valeur + Style + u')';
}

tableaux_invest::EnregistrementPlanFinancement LignePlan(float numero, const QString& libelle, float code = 0,
                                                         float montant = 0) {
    tableaux_invest::EnregistrementPlanFinancement l;
    l.NumeroLigne = numero;
    l.Libelle = libelle.leftJustified(50);
    l.CodeLigne = code;
    l.MontantLigne = montant;
    return l;
}

tableaux_invest::EnregistrementImmo Immo(float ligne, float montant) {
    tableaux_invest::EnregistrementImmo i;
    i.Nature = 1;
    i.Libelle = QStringLiteral("Bien");
    i.Montant = montant;
    i.LigneFinancement = ligne;
    return i;
}

tableaux_invest::EnregistrementImmo Subvention(float ligne, const QString& libelle, double parAn) {
    tableaux_invest::EnregistrementImmo s;
    s.Libelle = libelle;
    s.LigneFinancement = ligne;
    for (std::size_t y = 0; y < s.ValeursAnnuelles.size(); ++y)
        s.ValeursAnnuelles[y] = parAn * double(y);
    return s;
}

tableaux_invest::EnregistrementEmprunt Emprunt(std::int16_t ligne, const QString& libelle, float parAn) {
    tableaux_invest::EnregistrementEmprunt e;
    e.Nature = 1;
    e.Libelle = libelle;
    e.LigneFinancement = ligne;
    for (std::size_t y = 0; y < e.FinancementsAnnuels.size(); ++y)
        e.FinancementsAnnuels[y] = parAn + float(y);
    return e;
}

// Plan: line 1 (assets) with a grant and two loans, line 2 with its own amount and no
// financing though an asset points at it, line 3 with a 31-character label escaped for RTF and
// a negative loan value, line 4 with a zero amount.
struct Cas : CasInvestissements {

    explicit Cas(int nbAnnees, bool immores = true)
        : CasInvestissements(QStringLiteral("FINAN.ZQV"), nbAnnees) {
        if (immores) {
            QList<fondation::EnregistrementDon> lignes(70);
            for (int n = 1; n <= 70; ++n) {
                lignes[n - 1].Code = QStringLiteral("IMMORES-%1").arg(n);
                for (std::size_t k = 0; k < lignes[n - 1].Valeurs.size(); ++k)
                    lignes[n - 1].Valeurs[k] = float(n) * 10 + float(k);
            }
            installation.EcrireDonnees(dossier, QStringLiteral("IMMORES.DON"), lignes);
        }
    }

    void EcrirePlan(const std::vector<tableaux_invest::EnregistrementPlanFinancement>& plan) {
        installation.EcrireFichier(dossier + QStringLiteral("PlanF.fin"),
                                   tableaux_invest::EncoderFichierPlan(plan));
    }

    void EcrireExemple() {
        EcrirePlan({LignePlan(1, QStringLiteral("  Bâtiment d'élevage  ")),
                    LignePlan(2, QStringLiteral("Fonds de roulement"), 100, 8000),
                    LignePlan(3, QStringLiteral("Matériel {neuf} \\ trente et un.")),
                    LignePlan(4, QStringLiteral("Rien"), 120, 0)});
        installation.EcrireFichier(dossier + QStringLiteral("Immo.imm"),
                                   tableaux_invest::EncoderFichierImmo(
                                       {Immo(1, 60000), Immo(3, 15000.5f), Immo(1, 40000), Immo(2, 999)}));
        installation.EcrireFichier(
            dossier + QStringLiteral("Sub.sub"),
            tableaux_invest::EncoderFichierImmo({Subvention(1, QStringLiteral(" DJA "), 1000)}));
        tableaux_invest::EnregistrementEmprunt ja = Emprunt(1, QStringLiteral("Prêt JA"), 5000);
        ja.Taux1 = 1.5f;
        ja.Duree1 = 10;
        ja.Duree2 = 2;
        ja.Periodicite = 12;
        ja.Differe = 1;
        tableaux_invest::EnregistrementEmprunt materiel = Emprunt(3, QStringLiteral("Prêt matériel"), -250);
        materiel.Periodicite = 3;
        materiel.Duree1 = 20;
        // The loan of line 1 comes first on disk; the grant still comes first in the table.
        installation.EcrireFichier(dossier + QStringLiteral("Emprunt.emp"),
                                   tableaux_invest::EncoderFichierEmprunts(
                                       {Emprunt(1, QStringLiteral("Complément"), 0), materiel, ja}));
    }

    QString Generer(const QString& valeur, bool rouge = true) {
        contexte.fichiers.Oublier();
        contexte.donnees.Oublier();
        return generateur::ConstruireTableau(CodeTableau(valeur, rouge), contexte);
    }

    std::optional<QString> Table(const QString& variante, bool rouge = true) {
        contexte.fichiers.Oublier();
        contexte.donnees.Oublier();
        tableaux_invest::CadreTableau cadre;
        cadre.decimales = 0;
        cadre.debutLigne = QStringLiteral("\\trowd");
        cadre.nbCouleurs = 0;
        cadre.negatifsEnRouge = rouge;
        tableaux_invest::FichiersInvestissements fichiers;
        return tableaux_invest::TabInvestFinancCerfa(cadre, variante, contexte, fichiers);
    }
};

QString Attendu(const QString& nom) {
    return QStringLiteral(QUILTAR_DONNEES_TESTS "/tables_invest/") + nom + QStringLiteral(".rtf");
}

// The table's rows, without the totals lines that follow its closing paragraph.
QStringList Rangees(const QString& rtf) {
    QStringList rangees =
        rtf.left(rtf.indexOf(QStringLiteral("\\par\\plain "))).split(QStringLiteral("\\row"));
    rangees.removeLast();
    return rangees;
}

QStringList Textes(const QString& rangee) {
    QStringList textes;
    for (const QString& cellule : rangee.split(QStringLiteral("}\\cell"))) {
        const qsizetype debut = cellule.indexOf(u' ', cellule.lastIndexOf(QStringLiteral("\\f5006")));
        textes += cellule.mid(debut + 1);
    }
    textes.removeLast();
    return textes;
}

} // namespace

TEST(InvestFinancCerfa, TablesAttendues) {
    const struct {
        const char* valeur;
        const char* attendu;
    } tables[] = {{"imemp:finan:0", "finan_5"}, {"imemp:finaa:0", "finaa_5"}};
    for (const auto& t : tables) {
        SCOPED_TRACE(t.attendu);
        Cas cas(5);
        cas.EcrireExemple();
        const QString rtf = cas.Generer(QString::fromLatin1(t.valeur));
        EXPECT_TRUE(DocumentRtfEntier(QByteArray("{") + rtf.toLatin1() + QByteArray("}")));
        ComparerAuFichierAttendu(Attendu(QString::fromLatin1(t.attendu)), RtfLisible(rtf));
        EXPECT_EQ(cas.messages.Nombre(), 0);
        EXPECT_TRUE(cas.questions.posees.isEmpty());
        EXPECT_EQ(cas.contexte.InfoDossier().NbAnEtude, 5);
    }
}

TEST(InvestFinancCerfa, GroupesDeLignes) {
    Cas cas(5);
    cas.EcrireExemple();
    const QString table = *cas.Table(QStringLiteral("n"));
    const QStringList rangees = Rangees(table);
    // Two headers; line 1: grant then two loans; lines 2, 3, 4: one row each. Counted 4 + 2 + 2
    // + 2 = 10 lines, so five blank triples.
    ASSERT_EQ(rangees.size(), 2 + 3 + 1 + 1 + 1 + 15);
    for (const QString& rangee : rangees) {
        EXPECT_EQ(rangee.count(QStringLiteral("}\\cell")), rangee == rangees[0] ? 2 : 12);
        EXPECT_TRUE(rangee.contains(QStringLiteral("\\cellx14150")));
    }
    const QString blanc = QStringLiteral(" ");
    EXPECT_EQ(Textes(rangees[2]).mid(0, 7),
              (QStringList{QStringLiteral("B\\'e2timent d'\\'e9levage"), QStringLiteral("100\\'a0000"),
                           QStringLiteral("Subvention"), QStringLiteral("DJA"), blanc, blanc, blanc}));
    EXPECT_EQ(
        Textes(rangees[2]).mid(7),
        (QStringList{QStringLiteral("1\\'a0000"), QStringLiteral("2\\'a0000"), QStringLiteral("3\\'a0000"),
                     QStringLiteral("4\\'a0000"), QStringLiteral("5\\'a0000")}));
    // Continuation rows: blank label and amount without horizontal borders; a zero rate is 0 %,
    // a zero duration empty, a zero deferral 0.
    EXPECT_EQ(Textes(rangees[3]).mid(0, 7),
              (QStringList{blanc, blanc, QStringLiteral("Emprunt"), QStringLiteral("Compl\\'e9ment"),
                           QStringLiteral("0 %"), QString(), QStringLiteral("0")}));
    EXPECT_EQ(rangees[3].count(QStringLiteral("\\clbrdrt")), 10);
    EXPECT_EQ(Textes(rangees[4]).mid(2, 5),
              (QStringList{QStringLiteral("Emprunt"), QStringLiteral("Pr\\'eat JA"),
                           fondation::TexteSimple(1.5f) + QStringLiteral(" %"),
                           tableaux_invest::TexteDuree(12, true, 12), QStringLiteral("1")}));
    // Own amount although an asset points at the line; no financing: blank cells.
    EXPECT_EQ(Textes(rangees[5]),
              (QStringList{QStringLiteral("Fonds de roulement"), QStringLiteral("8\\'a0000"), blanc, blanc,
                           blanc, blanc, blanc, blanc, blanc, blanc, blanc, blanc}));
    // Thirty-one characters kept whole and escaped.
    EXPECT_EQ(Textes(rangees[6])[0], QStringLiteral("Mat\\'e9riel \\{neuf\\} \\\\ trente et un."));
    EXPECT_EQ(Textes(rangees[7])[1], blanc);
    // Investments total: 100 000 + 8 000 + 15 000.5 + 0 in Single, rounded half to even.
    EXPECT_TRUE(table.contains(QStringLiteral("TOTAL INVESTISSEMENTS}\\cell")));
    EXPECT_EQ(Textes(table.mid(table.indexOf(QStringLiteral("\\par\\plain "))))[1],
              QStringLiteral("123\\'a0000"));
}

TEST(InvestFinancCerfa, SansAnneesGardeLeNombreDAnnees) {
    Cas cas(5);
    cas.EcrireExemple();
    const QString table = *cas.Table(QStringLiteral("a"));
    const QStringList rangees = Rangees(table);
    ASSERT_EQ(rangees.size(), 2 + 6);
    for (const QString& rangee : rangees) {
        EXPECT_TRUE(rangee.contains(QStringLiteral("\\cellx9400")));
        EXPECT_FALSE(rangee.contains(QStringLiteral("\\cellx10350")));
    }
    EXPECT_TRUE(rangees[0].contains(QStringLiteral("\\cellx9400") + QString()));
    // Totals lines 1, 2, 4, 6 with the study's five years of sums, then the real count again.
    const QString totaux = table.mid(table.indexOf(QStringLiteral("\\par\\plain ")));
    EXPECT_EQ(totaux.count(QStringLiteral("\\row")), 4);
    EXPECT_TRUE(totaux.contains(QStringLiteral("TOTAL PRETS}\\cell")));
    EXPECT_EQ(cas.contexte.InfoDossier().NbAnEtude, 5);

    // Without IMMORES.DON, missing or empty, the plan lines stay, the totals lines keep their
    // labels and the investments total with blank values, and the file is told once in the run.
    for (const bool vide : {false, true}) {
        SCOPED_TRACE(vide ? "vide" : "absent");
        Cas sansDonnees(5, false);
        sansDonnees.EcrireExemple();
        if (vide)
            sansDonnees.installation.EcrireFichier(sansDonnees.dossier + QStringLiteral("IMMORES.DON"),
                                                   QByteArray());
        for (const QString& variante : {QStringLiteral("a"), QStringLiteral("n")}) {
            const QString sans = *sansDonnees.Table(variante);
            EXPECT_EQ(Rangees(sans), Rangees(*cas.Table(variante)));
            const QString lignesTotaux = sans.mid(sans.indexOf(QStringLiteral("\\par\\plain ")));
            EXPECT_EQ(lignesTotaux.count(QStringLiteral("\\row")), variante == u"a" ? 4 : 6);
            EXPECT_EQ(Textes(lignesTotaux)[1], QStringLiteral("123\\'a0000"));
            EXPECT_EQ(lignesTotaux.count(QStringLiteral("\\'a0")), 1);
        }
        EXPECT_EQ(sansDonnees.contexte.InfoDossier().NbAnEtude, 5);
        sansDonnees.messages.bulles.clear();
        const QString rtf = sansDonnees.Generer(QStringLiteral("imemp:finaa"));
        EXPECT_TRUE(rtf.contains(QStringLiteral("B\\'e2timent d'\\'e9levage}\\cell")));
        EXPECT_TRUE(rtf.contains(QStringLiteral("TOTAL PRETS}\\cell")));
        // The same run builds the other variant: the file is not told again.
        generateur::ConstruireTableau(CodeTableau(QStringLiteral("imemp:finan"), true), sansDonnees.contexte);
        ASSERT_EQ(sansDonnees.messages.Nombre(), 1);
        EXPECT_TRUE(sansDonnees.messages.bulles[0].ligne2.endsWith(
            QStringLiteral("IMMORES.DON\" ne peut pas être lu : ") +
            (vide ? QStringLiteral("il est vide.") : QStringLiteral("il est absent du dossier."))));
        EXPECT_EQ(sansDonnees.messages.bulles[0].ligne3,
                  QStringLiteral("Les valeurs qui en viennent restent vides dans les tableaux du PDE."));
    }
    // Kalvo's files are only read.
    Cas absent(5, false);
    absent.Generer(QStringLiteral("imemp:finan"));
    EXPECT_FALSE(QFile::exists(absent.dossier + QStringLiteral("IMMORES.DON")));
}

TEST(InvestFinancCerfa, LignesVidesJusquALaPage) {
    // Counted lines -> blank rows: each plan line counts one more than its rows.
    const struct {
        int nbLignesPlan;
        int financementsParLigne;
        int vides;
    } cas[] = {{0, 0, 27}, {1, 0, 24}, {7, 3, 0}, {13, 0, 0}, {6, 3, 3}, {8, 0, 9}};
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.nbLignesPlan << " x " << c.financementsParLigne);
        Cas f(0);
        std::vector<tableaux_invest::EnregistrementPlanFinancement> plan;
        std::vector<tableaux_invest::EnregistrementEmprunt> emprunts;
        for (int i = 1; i <= c.nbLignesPlan; ++i) {
            plan.push_back(LignePlan(float(i), QStringLiteral("Ligne %1").arg(i), 100, 10));
            for (int k = 0; k < c.financementsParLigne; ++k)
                emprunts.push_back(Emprunt(std::int16_t(i), QStringLiteral("E"), 1));
        }
        f.EcrirePlan(plan);
        f.installation.EcrireFichier(f.dossier + QStringLiteral("Emprunt.emp"),
                                     tableaux_invest::EncoderFichierEmprunts(emprunts));
        const QString table = *f.Table(QStringLiteral("n"));
        const int lignes = c.nbLignesPlan * std::max(1, c.financementsParLigne);
        EXPECT_EQ(Rangees(table).size(), 2 + lignes + c.vides);
        // N = 0: the rows of the variant without years, plus all six totals lines.
        EXPECT_EQ(table.mid(table.indexOf(QStringLiteral("\\par\\plain "))).count(QStringLiteral("\\row")),
                  6);
        const QString sans = *f.Table(QStringLiteral("a"));
        EXPECT_EQ(Rangees(sans).size(), 2 + lignes);
        EXPECT_EQ(sans.mid(sans.indexOf(QStringLiteral("\\par\\plain "))).count(QStringLiteral("\\row")), 4);
    }
}

TEST(InvestFinancCerfa, NegatifsEnRougeSelonLeModele) {
    Cas cas(5);
    cas.EcrireExemple();
    // The loan of line 3: -249 to -245 over the five years; the total line reads positive values.
    const QString rouge = *cas.Table(QStringLiteral("n"), true);
    EXPECT_EQ(Rangees(rouge).join(QString()).count(QStringLiteral("\\cf6 ")), 5);
    EXPECT_EQ(cas.Table(QStringLiteral("n"), false)->count(QStringLiteral("\\cf6")), 0);
}

TEST(InvestFinancCerfa, ExercicesAuDelaDeLaPage) {
    // A study longer than a table can hold: the years that fit are written, the rest is told,
    // naming the table. The totals read IMMORES.DON, whose lines hold 13 years;
    // the loans tables' 16-bit right edges hold 19.
    const char* const cerfa = "Seuls les exercices 1 à 13 sont écrits ; les totaux ne portent que sur eux.";
    const char* const emprunts =
        "Seuls les exercices 1 à 19 sont écrits ; le capital restant dû en fin est celui de "
        "l'exercice 19.";
    const struct {
        const char* valeur;
        int nbAnnees;
        int ecrites;
        const char* nom;
        const char* suite;
    } cas[] = {
        {"imemp:finan:0", 13, 13, nullptr, nullptr},
        {"imemp:finan:0", 14, 13, "EPI Cerfa avec exercices", cerfa},
        {"imemp:finan:0", 25, 13, "EPI Cerfa avec exercices", cerfa},
        {"imemp:finaa:0", 15, 0, "EPI Cerfa sans exercices",
         "Ses totaux ne portent que sur les exercices 1 à 13."},
        {"imemp:empr2:0", 19, 19, nullptr, nullptr},
        {"imemp:empr2:0", 20, 19, "Emprunts - PDE Cerfa", emprunts},
        {"imemp:empr3:0", 27, 19, "Emprunts du JA - PDE Cerfa", emprunts},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.valeur << " " << c.nbAnnees);
        Cas f(c.nbAnnees);
        f.EcrireExemple();
        const QString valeur = QString::fromLatin1(c.valeur);
        const QString rtf = f.Generer(valeur);
        EXPECT_TRUE(DocumentRtfEntier(QByteArray("{") + rtf.toLatin1() + QByteArray("}")));
        EXPECT_TRUE(rtf.contains(QStringLiteral("TOTAL")));
        const auto titre = [](int annee) { return QStringLiteral("exercice %1}\\cell").arg(annee); };
        if (c.ecrites > 0) {
            EXPECT_TRUE(rtf.contains(titre(c.ecrites)));
        }
        EXPECT_FALSE(rtf.contains(titre(c.ecrites + 1)));
        if (!c.nom) {
            EXPECT_EQ(f.messages.Nombre(), 0);
            continue;
        }
        ASSERT_EQ(f.messages.Nombre(), 1);
        EXPECT_EQ(f.messages.bulles[0].ligne2,
                  QStringLiteral(
                      "Le tableau \"%1\" (%2) ne tient compte que de %3 exercices ; le dossier en compte %4.")
                      .arg(QString::fromUtf8(c.nom), valeur.left(11))
                      .arg(c.ecrites == 0 ? 13 : c.ecrites)
                      .arg(c.nbAnnees));
        EXPECT_EQ(f.messages.bulles[0].ligne3, QString::fromUtf8(c.suite));
        // The same table again in the same run is not told again.
        f.Generer(valeur);
        EXPECT_EQ(f.messages.Nombre(), 1);
    }
    // Without year columns, the sums cover the first 13 years: line 45 holds 450 + y.
    Cas sans(15);
    sans.EcrireExemple();
    EXPECT_TRUE(sans.Generer(QStringLiteral("imemp:finaa:0")).contains(QStringLiteral("5\\'a0941}\\cell")));
}

TEST(InvestFinancCerfa, LibellesDeKalvoAvecCaracteresDeControle) {
    // A plan as Kalvo may leave it: unused lines all zeros, a label padded with NULs and holding
    // a tab, a loan label with a NUL and a control character inside.
    Cas cas(2);
    fondation::EcrivainEnregistrement plan(20 * tableaux_invest::EnregistrementPlanFinancement::Taille);
    tableaux_invest::EncoderLignePlan(plan, 0, LignePlan(1, QString(), 100, 500));
    plan.Octets(4, QByteArray("Hangar\tneuf").leftJustified(50, '\0'));
    cas.installation.EcrireFichier(cas.dossier + QStringLiteral("PlanF.fin"), plan.Resultat());
    tableaux_invest::EnregistrementEmprunt emprunt = Emprunt(1, QString(), 7);
    emprunt.Libelle =
        QStringLiteral("Pr") + QChar(0) + QStringLiteral("et") + QChar(1) + QStringLiteral(" CT");
    cas.installation.EcrireFichier(cas.dossier + QStringLiteral("Emprunt.emp"),
                                   tableaux_invest::EncoderFichierEmprunts({emprunt}));

    const QString table = *cas.Table(QStringLiteral("n"));
    // One used line: its label and its loan, then blank triples for the 25 lines left.
    const QStringList rangees = Rangees(table);
    ASSERT_EQ(rangees.size(), 2 + 1 + 24);
    EXPECT_EQ(Textes(rangees[2])[0], QStringLiteral("Hangar\\tab neuf"));
    EXPECT_EQ(Textes(rangees[2])[3], QStringLiteral("Pret CT"));
    for (const QChar c : table)
        ASSERT_GE(c.unicode(), 0x20) << "control character in the table";
}
