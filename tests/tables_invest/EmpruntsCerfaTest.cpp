// The loans table of the PDE form over a small case written here, through the table row that
// stands for it.

#include "tables_invest/EmpruntsCerfa.h"

#include "CasInvestissements.h"
#include "foundation/Fondation.h"
#include "foundation/Regional.h"
#include "generator/ContexteGeneration.h"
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

tableaux_invest::EnregistrementEmprunt Emprunt(float nature, std::int16_t pretJA, const QString& libelle,
                                               float montant) {
    tableaux_invest::EnregistrementEmprunt e;
    e.Nature = nature;
    e.PretJA = pretJA;
    e.Libelle = libelle;
    e.Montant = montant;
    for (std::size_t y = 0; y < e.Annuites.size(); ++y) {
        e.Annuites[y] = montant / 10 + float(y);
        e.Interets[y] = montant / 100 + float(y) / 4;
        e.CapitalRestantDu[y] = montant - 1000 * float(y);
    }
    return e;
}

// Loans of every kind for both tables: existing, new, a young farmer's loan of kind 2, a new
// loan marked young farmer's (not in that table), and a kind 2 loan not marked (in neither).
struct Cas : CasInvestissements {

    explicit Cas(int nbAnnees, bool fichier = true)
        : CasInvestissements(QStringLiteral("CERFA.ZQV"), nbAnnees) {
        if (!fichier) return;

        tableaux_invest::EnregistrementEmprunt ancien =
            Emprunt(0, 0, QStringLiteral("Prêt matériel de trente et un c"), 40000);
        ancien.Duree1 = 8;
        ancien.Differe = 1;
        ancien.Taux1 = 4.5f;
        ancien.DateRealisation = QStringLiteral("01/04/2019");
        // A negative annuity in year 2, and so a negative total for that year.
        ancien.Annuites[2] = -9000.5f;
        tableaux_invest::EnregistrementEmprunt silo = Emprunt(1, 0, QStringLiteral("Silo"), 12000);
        silo.DateRealisation = QStringLiteral("pas daté");
        tableaux_invest::EnregistrementEmprunt ja =
            Emprunt(2, -1, QStringLiteral("JA {install\\} 2026 à 1 %"), 25000);
        ja.Duree1 = 10.5f;
        ja.Taux1 = 1;
        ja.DateRealisation = QStringLiteral(" 1/9/2026");
        tableaux_invest::EnregistrementEmprunt nouveauJA = Emprunt(1, -1, QStringLiteral("Nouveau JA"), 5000);
        tableaux_invest::EnregistrementEmprunt aucun =
            Emprunt(2, 0, QStringLiteral("Dans aucun tableau"), 99999);
        installation.EcrireFichier(
            dossier + QStringLiteral("Emprunt.emp"),
            tableaux_invest::EncoderFichierEmprunts({ancien, silo, ja, nouveauJA, aucun}));
    }

    QString Generer(const QString& valeur, bool rouge = true) {
        contexte.fichiers.Oublier();
        contexte.donnees.Oublier();
        return generateur::ConstruireTableau(CodeTableau(valeur, rouge), contexte);
    }

    std::optional<QString> Table(bool pretsJA) {
        tableaux_invest::CadreTableau cadre;
        cadre.decimales = 0;
        cadre.debutLigne = QStringLiteral("\\trowd");
        cadre.nbCouleurs = contexte.NbCouleursRTF;
        tableaux_invest::FichiersInvestissements fichiers;
        return tableaux_invest::TabEmpruntsCerfa(cadre, pretsJA, contexte, fichiers);
    }
};

QString Attendu(const QString& nom) {
    return QStringLiteral(QUILTAR_DONNEES_TESTS "/tables_invest/") + nom + QStringLiteral(".rtf");
}

QStringList Rangees(const QString& rtf) {
    QStringList rangees = rtf.split(QStringLiteral("\\row"));
    rangees.removeLast();
    return rangees;
}

} // namespace

TEST(EmpruntsCerfa, TablesAttendues) {
    const struct {
        int nbAnnees;
        const char* valeur;
        const char* attendu;
    } tables[] = {
        {5, "imemp:empr2:0", "empr2_5"},
        {5, "imemp:empr3", "empr3_5"},
        {12, "imemp:empr2:2", "empr2_12"},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.attendu);
        Cas cas(t.nbAnnees);
        const QString rtf = cas.Generer(QString::fromLatin1(t.valeur));
        EXPECT_TRUE(DocumentRtfEntier(QByteArray("{") + rtf.toLatin1() + QByteArray("}")));
        ComparerAuFichierAttendu(Attendu(QString::fromLatin1(t.attendu)), RtfLisible(rtf));
        EXPECT_EQ(cas.messages.Nombre(), 0);
        EXPECT_TRUE(cas.questions.posees.isEmpty());
    }
}

TEST(EmpruntsCerfa, LignesRetenuesEtCellules) {
    Cas cas(5);
    // All loans: 1, 2 and 4; the young farmer's: 3 only; the last loan in neither.
    const QString tous = *cas.Table(false);
    const QString ja = *cas.Table(true);
    // Sixteen characters of the label as stored, blanks included.
    for (const char* libelle : {" Pr\\'eat mat\\'e9riel de}", " Silo            }", " Nouveau JA      }"})
        EXPECT_TRUE(tous.contains(QString::fromLatin1(libelle))) << libelle;
    EXPECT_FALSE(tous.contains(QStringLiteral(" JA \\{install")));
    EXPECT_TRUE(ja.contains(QStringLiteral(" JA \\{install\\\\\\} 20}\\cell")));
    EXPECT_FALSE(ja.contains(QStringLiteral("Silo")));
    EXPECT_FALSE(tous.contains(QStringLiteral("Dans aucun")) || ja.contains(QStringLiteral("Dans aucun")));

    const QStringList rangees = Rangees(tous);
    ASSERT_EQ(rangees.size(), 3 + 3 + 1);
    // Seven fixed cells, two a year and the capital owed at the end; the last edge is 13700.
    for (const QString& rangee : rangees.mid(3)) {
        EXPECT_EQ(rangee.count(QStringLiteral("}\\cell")), 18);
        EXPECT_TRUE(rangee.contains(QStringLiteral("\\cellx13700")));
    }
    // Loan cells are never bold, totals always.
    EXPECT_FALSE(rangees[3].contains(QStringLiteral("\\b ")) || rangees[3].contains(QStringLiteral("\\b\\")));
    EXPECT_TRUE(rangees[6].contains(QStringLiteral("TOTAL GENERAL}\\cell")));
    // Zero duration, deferral and rate are empty; a text that is not a date stays.
    const auto textes = [](const QString& rangee) {
        QStringList liste;
        for (const QString& cellule : rangee.split(QStringLiteral("}\\cell")).mid(0, 6))
            liste += cellule.mid(cellule.lastIndexOf(QStringLiteral("\\cf1 ")) + 5);
        return liste;
    };
    EXPECT_EQ(textes(rangees[4]).mid(2), (QStringList{{}, {}, {}, QStringLiteral("pas dat\\'e9")}));
    EXPECT_EQ(textes(rangees[3]).mid(2),
              (QStringList{QStringLiteral("8"), QStringLiteral("1"),
                           fondation::TexteSimple(4.5f) + QStringLiteral(" %"), QStringLiteral("2019")}));
    EXPECT_EQ(textes(Rangees(ja)[3]).mid(2), (QStringList{fondation::TexteSimple(10.5f),
                                                          {},
                                                          fondation::TexteSimple(1) + QStringLiteral(" %"),
                                                          QStringLiteral("2026")}));
}

TEST(EmpruntsCerfa, NegatifsEnRougeSelonLeModele) {
    Cas cas(5);
    const QString rouge = QStringLiteral("\\cf") + QString::number(cas.contexte.NbCouleursRTF + 6);
    // The negative annuity and the year's total, both below zero.
    EXPECT_EQ(cas.Generer(QStringLiteral("imemp:empr2:0"), true).count(rouge), 2);
    EXPECT_EQ(cas.Generer(QStringLiteral("imemp:empr2:0"), false).count(rouge), 0);
}

TEST(EmpruntsCerfa, SansEmprunt) {
    // No loan file: the headers and a total row of blank sums.
    Cas cas(3, false);
    const QString table = *cas.Table(false);
    const QStringList rangees = Rangees(table);
    ASSERT_EQ(rangees.size(), 4);
    EXPECT_EQ(rangees[3].count(QStringLiteral("  }\\cell")), 6 + 7);
    EXPECT_FALSE(QFile::exists(cas.dossier + QStringLiteral("Emprunt.emp")));
}

TEST(EmpruntsCerfa, AnneesAuDelaDesBords) {
    // Nineteen years fit in 16-bit right edges; twenty show the first nineteen, which is told.
    for (const int nbAnnees : {19, 20}) {
        Cas cas(nbAnnees);
        const auto table = cas.Table(false);
        ASSERT_TRUE(table);
        EXPECT_TRUE(table->contains(QStringLiteral("\\cellx32600")));
        EXPECT_TRUE(table->contains(QStringLiteral("exercice 19}\\cell")));
        EXPECT_FALSE(table->contains(QStringLiteral("exercice 20}\\cell")));
        EXPECT_EQ(cas.messages.Nombre(), nbAnnees - 19);
    }
}
