#include "table_models/FormuleCalcul.h"

#include "support/Interactions.h"

#include <gtest/gtest.h>

TEST(FormuleCalcul, VerificationDuneFormuleComplexe) {
    const QStringList lignes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")};
    const struct {
        const char* formule;
        bool complexe;
        int resultat;
        QStringList secondesLignes;
    } cas[] = {
        {"(LG1+lg2)*2/LG4", true, 1, {}},
        {"LG(PDE-3!A2)+LG(res-1!a-1)*LG1", true, 1, {}},
        {"  ", true, 0, {QStringLiteral("Vous devez saisir une formule !")}},
        {"  ", false, 0, {QStringLiteral("Vous devez saisir une formule !")}},
        {"LG3", false, 1, {}},
        {"LG1+LG3", true, 0, {QStringLiteral("Le numéro de ligne \"3\" suivant le 2e LG est incorrect !")}},
        {"LG1+LG", true, 0, {QStringLiteral("Il manque un numéro de ligne après le dernier LG !")}},
        // A series reference at fault is reported and the references after it still examined.
        {"LG(PDE3)+LG9",
         true,
         0,
         {QStringLiteral(
              "Concernant le code entre parenthèse du 1e LG, il manque le tiret entre le nom du fichier et "
              "le numéro d'enregistrement !"),
          QStringLiteral("Le numéro de ligne \"9\" suivant le 2e LG est incorrect !")}},
        {"LG1+LG(PDE-3",
         true,
         0,
         {QStringLiteral("Il manque la parenthèse fermante après le code du 2e LG !")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.formule);
        MessagesEnregistres messages;
        EXPECT_EQ(VerifierFormuleTotal(QString::fromUtf8(c.formule), c.complexe, lignes, messages),
                  c.resultat);
        QStringList secondes;
        for (const auto& bulle : messages.bulles)
            secondes << bulle.ligne2;
        EXPECT_EQ(secondes, c.secondesLignes);
    }
}

TEST(FormuleCalcul, NumeroGeantAbregeDansLeMessage) {
    MessagesEnregistres messages;
    EXPECT_EQ(VerifierFormuleTotal(QStringLiteral("LG") + QString(100000, u'7'), true, {}, messages), 0);
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne2, QStringLiteral("Le numéro de ligne \"") + QString(50, u'7') +
                                             QStringLiteral("...\" suivant le 1e LG est incorrect !"));
}

TEST(FormuleCalcul, OperateurDuTotalSimple) {
    QString operateur;
    qsizetype position = 0;
    // The first operator in the order of trial wins, not the nearest.
    ChercherOperateur(QStringLiteral("LG1-LG2+LG3"), 0, operateur, position, 0);
    EXPECT_EQ(operateur, QStringLiteral("+"));
    EXPECT_EQ(position, 7);
    ChercherOperateur(QStringLiteral("LG1-LG2+LG3"), 5, operateur, position, 1);
    EXPECT_EQ(operateur, QStringLiteral("-"));
    EXPECT_EQ(position, 3);
    ChercherOperateur(QStringLiteral("LG1*LG2"), 0, operateur, position, 0);
    EXPECT_EQ(operateur, QStringLiteral("*"));
    ChercherOperateur(QStringLiteral("LG1 AUCUN"), 0, operateur, position, 0);
    EXPECT_EQ(operateur, QStringLiteral("aucun"));
    EXPECT_EQ(position, 4);
    ChercherOperateur(QStringLiteral("LG1"), 0, operateur, position, 0);
    EXPECT_EQ(operateur, QStringLiteral("aucun"));
    EXPECT_EQ(position, -1);
}

TEST(FormuleCalcul, FinDuNumeroDeLigne) {
    const QString formule = QStringLiteral("LG12+LG3²:LG4;LG56 LG7");
    EXPECT_EQ(FinNumeroLigne(formule, 2), 4);
    EXPECT_EQ(FinNumeroLigne(formule, 7), 8);
    EXPECT_EQ(FinNumeroLigne(formule, 12), 13);
    EXPECT_EQ(FinNumeroLigne(formule, 16), 18);
    EXPECT_EQ(FinNumeroLigne(formule, 21), formule.size());
    EXPECT_TRUE(EstReferenceFichier(u"lg(PDE-1)", 0));
    EXPECT_EQ(ChercherLG(u"x+lG3", 0), 2);
}

TEST(FormuleCalcul, TermeDuneSerie) {
    const struct {
        const char* cle;
        AnneeTerme annee;
        const char* anneeFixe;
        std::optional<QString> terme;
    } cas[] = {
        {"PDE.DON+PDE-12", AnneeTerme::EnCours, "1", QStringLiteral("LG(PDE-12)")},
        {"PDE.DON+PDE-12", AnneeTerme::Precedente, "1", QStringLiteral("LG(PDE-12!A-1)")},
        {"PDE.DON+PDE-12", AnneeTerme::Fixe, "3", QStringLiteral("LG(PDE-12!A3)")},
        // The code's variant after a colon is not part of the record.
        {"ABC.DON+ABC-4:2", AnneeTerme::EnCours, "1", QStringLiteral("LG(ABC-4)")},
        // The record part starts at the first dash after the stem, not before it.
        {"RES-X.DON+R-7", AnneeTerme::EnCours, "1", QStringLiteral("LG(RES-X-7)")},
        // The root and the catalogues give no term.
        {"Racine", AnneeTerme::EnCours, "1", QString()},
        {"ECO.cfg", AnneeTerme::Fixe, "2", QString()},
        // Not a series key: nothing can be said.
        {"ECO", AnneeTerme::EnCours, "1", std::nullopt},
        {"ECO.DON+12", AnneeTerme::EnCours, "1", std::nullopt},
        {"", AnneeTerme::EnCours, "1", std::nullopt},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TermeSerieFormule(QString::fromUtf8(c.cle), c.annee, QString::fromUtf8(c.anneeFixe)),
                  c.terme)
            << c.cle;
}
