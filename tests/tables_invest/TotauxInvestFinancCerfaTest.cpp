// The totals lines under the PDE form's investments-financing table, over a case whose
// IMMORES.DON is written here.

#include "tables_invest/TotauxInvestFinancCerfa.h"

#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/DonneesKalvo.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Line n of IMMORES.DON holds n × 100 + year + 0.4 for every year, except the lines set below.
struct Cas {
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    QString dossier;
    generateur::ContexteGeneration contexte{fondation::Fondation(), messages, questions, progression};

    int nbAnnees;

    explicit Cas(int annees, bool donnees = true, bool vide = false) : nbAnnees(annees) {
        fondation::EnregistrementDossier identite;
        identite.NbAnEtude = static_cast<std::int16_t>(nbAnnees);
        dossier = installation.EcrireDossier(QStringLiteral("TOTAUX.ZQV"), identite);
        installation.Selectionner(dossier);
        if (vide) installation.EcrireFichier(dossier + QStringLiteral("IMMORES.DON"), QByteArray());
        if (!donnees) return;
        QList<fondation::EnregistrementDon> immores(70);
        for (int n = 1; n <= 70; ++n) {
            fondation::EnregistrementDon& don = immores[n - 1];
            don.Code = QStringLiteral("IMMORES-%1").arg(n);
            for (std::size_t k = 0; k < don.Valeurs.size(); ++k)
                don.Valeurs[k] = float(n) * 100 + float(k) + 0.4f;
        }
        // Loans of 10.4 every year; investments below zero in year 2 only.
        for (float& v : immores[44].Valeurs)
            v = 10.4f;
        immores[43].Valeurs[2] = -9000;
        installation.EcrireDonnees(dossier, QStringLiteral("IMMORES.DON"), immores);
    }

    QString Ligne(int numero, const QString& variante = QStringLiteral("n"), float total = 1234.5f,
                  int decimales = 0, bool rouge = true) {
        tableaux_invest::CadreTableau cadre;
        cadre.decimales = decimales;
        cadre.debutLigne = QStringLiteral("\\trowd\\trgaph70");
        cadre.nbCouleurs = 0;
        cadre.negatifsEnRouge = rouge;
        return tableaux_invest::LigneTotalInvestFinancCerfa(cadre, numero, variante, total, nbAnnees,
                                                            contexte);
    }
};

const QString Blanc = QStringLiteral(" ");

QStringList Textes(const QString& ligne) {
    QStringList textes;
    for (QString cellule : ligne.split(QStringLiteral("}\\cell"))) {
        const qsizetype debut = cellule.indexOf(u' ', cellule.lastIndexOf(QStringLiteral("\\f5006")));
        textes += cellule.mid(debut + 1);
    }
    textes.removeLast();
    return textes;
}

QString Attendu(const QString& nom) {
    return QStringLiteral(QUILTAR_DONNEES_TESTS "/tables_invest/") + nom + QStringLiteral(".rtf");
}

} // namespace

TEST(TotauxInvestFinancCerfa, LignesAttendues) {
    const struct {
        const char* variante;
        std::vector<int> lignes;
        const char* attendu;
    } cas[] = {{"n", {1, 2, 3, 4, 5, 6}, "totaux_cerfa_n5"}, {"a", {1, 2, 4, 6}, "totaux_cerfa_a5"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attendu);
        Cas totaux(5);
        QString rtf;
        for (const int numero : c.lignes) {
            rtf += totaux.Ligne(numero, QString::fromLatin1(c.variante)) + u'\n';
        }
        EXPECT_TRUE(DocumentRtfEntier(QByteArray("{") + rtf.toLatin1() + QByteArray("}")));
        ComparerAuFichierAttendu(Attendu(QString::fromLatin1(c.attendu)), rtf.toLatin1());
        EXPECT_EQ(totaux.messages.Nombre(), 0);
    }
}

TEST(TotauxInvestFinancCerfa, ValeursArrondiesEtCellules) {
    Cas totaux(5);
    // Yearly values rounded to the table's decimals before they are added.
    EXPECT_EQ(Textes(totaux.Ligne(2)).mid(2),
              (QStringList{QStringLiteral("TOTAL PRETS MTS-JA"), QStringLiteral("50"), QStringLiteral("10"),
                           QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("10"),
                           QStringLiteral("10")}));
    EXPECT_EQ(Textes(totaux.Ligne(2, QStringLiteral("a"), 0, 1)).mid(2),
              (QStringList{QStringLiteral("TOTAL PRETS"), QStringLiteral("52,0")}));
    // Lines 3 and 5: labels, a blank sum and blank years.
    EXPECT_EQ(Textes(totaux.Ligne(5)).mid(2),
              (QStringList{QStringLiteral("TOTAL AUTRES PRETS"), Blanc, Blanc, Blanc, Blanc, Blanc, Blanc}));
    // Line 1: a zero total is blank, the box beside the label empty.
    const QStringList premiere = Textes(totaux.Ligne(1, QStringLiteral("n"), 0));
    EXPECT_EQ(premiere.mid(0, 4), (QStringList{QStringLiteral("TOTAL INVESTISSEMENTS"), Blanc, {}, Blanc}));
    // 4401.4 - 3801.4 + 5301.4 + 5401.4 in year 1, each rounded first.
    EXPECT_EQ(premiere[4], QStringLiteral("11\\'a0302"));
}

TEST(TotauxInvestFinancCerfa, NegatifsEnRougeSelonLeModele) {
    Cas totaux(5);
    // Year 2 of line 1 is below zero; its sum is not; the year cells are never bold.
    const QString rouge = totaux.Ligne(1);
    EXPECT_EQ(rouge.count(QStringLiteral("\\cf6 ")), 1);
    EXPECT_EQ(rouge.count(QStringLiteral("\\cf6\\b")), 0);
    EXPECT_EQ(totaux.Ligne(1, QStringLiteral("n"), 1234.5f, 0, false).count(QStringLiteral("\\cf6")), 0);
    EXPECT_EQ(totaux.Ligne(1, QStringLiteral("n"), -5).count(QStringLiteral("\\cf6\\b")), 1);
}

TEST(TotauxInvestFinancCerfa, SansDonnees) {
    // No study year: nothing is read, so a missing IMMORES.DON does no harm.
    Cas zero(0, false);
    for (int numero = 1; numero <= 6; ++numero)
        EXPECT_TRUE(zero.Ligne(numero).contains(QStringLiteral("\\row"))) << numero;
    EXPECT_EQ(zero.messages.Nombre(), 0);

    // With years, a missing or empty file leaves the values and sums blank, keeps the
    // investments total and the labels, and is told once in the run.
    const struct {
        bool vide;
        const char* cause;
    } cas[] = {{false, "il est absent du dossier"}, {true, "il est vide"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cause);
        Cas cinq(5, false, c.vide);
        for (int numero = 1; numero <= 6; ++numero) {
            const QStringList textes = Textes(cinq.Ligne(numero));
            ASSERT_EQ(textes.size(), 4 + 5) << numero;
            EXPECT_EQ(textes.mid(3), QStringList(6, Blanc)) << numero;
        }
        EXPECT_EQ(Textes(cinq.Ligne(1))[0], QStringLiteral("TOTAL INVESTISSEMENTS"));
        EXPECT_NE(Textes(cinq.Ligne(1))[1], Blanc);
        EXPECT_EQ(Textes(cinq.Ligne(6, QStringLiteral("a")))[2], QStringLiteral("TOTAL AUTOFINANCEMENT"));
        ASSERT_EQ(cinq.messages.Nombre(), 1);
        EXPECT_EQ(cinq.messages.bulles[0].ligne2,
                  QStringLiteral("Le fichier \"") +
                      QDir(cinq.dossier).filePath(QStringLiteral("IMMORES.DON")) +
                      QStringLiteral("\" ne peut pas être lu : ") + QString::fromUtf8(c.cause) + u'.');
        EXPECT_EQ(cinq.messages.bulles[0].ligne3,
                  QStringLiteral("Les valeurs qui en viennent restent vides dans les tableaux du PDE."));
    }

    // A data line holds years 0 to 13: a year beyond is blank, and so is the sum.
    Cas quatorze(14);
    const QStringList textes = Textes(quatorze.Ligne(2));
    EXPECT_EQ(textes[3], Blanc);
    EXPECT_EQ(textes[4 + 12], QStringLiteral("10"));
    EXPECT_EQ(textes[4 + 13], Blanc);
}
