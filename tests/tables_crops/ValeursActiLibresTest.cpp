// Values of "ALani" rows read from the current activity model's data file, and the message of a
// missing one.

#include "tables_crops/ValeursActiLibres.h"

#include "CasCultures.h"
#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"
#include "generator/ContexteGeneration.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "tables_crops/ServicesCulturesTableaux.h"

#include <gtest/gtest.h>

namespace {

// 30 lines; line n holds facteur × n + c / 4 in column c.
QList<fondation::EnregistrementDon> Lignes(float facteur) {
    QList<fondation::EnregistrementDon> lignes;
    for (int n = 1; n <= 30; ++n) {
        fondation::EnregistrementDon ligne{
            QStringLiteral("A%1").arg(n), QStringLiteral("Ligne %1").arg(n), {}};
        for (int c = 0; c < 14; ++c)
            ligne.Valeurs[std::size_t(c)] = facteur * float(n) + float(c) / 4;
        lignes << ligne;
    }
    return lignes;
}

// Models 5, 7 and 12 have their data files, under names whose case differs from the built one.
struct CasActivites : CasCultures {
    CasActivites() {
        installation.EcrireDonnees(dossier, QStringLiteral("AL05AL.don"), Lignes(100));
        installation.EcrireDonnees(dossier, QStringLiteral("al07al.DON"), Lignes(1000));
        installation.EcrireDonnees(dossier, QStringLiteral("AL12AL.DON"), Lignes(10));
    }

    std::optional<QString> Valeur(std::int16_t modele, const QString& code, int colonne) {
        services.etat.ModeleActiLibreCourant = modele;
        return tableaux_cultures::LireValeurActiLibre(code, colonne, services.etat, contexte);
    }
};

} // namespace

TEST(ValeursActiLibres, LigneEtColonneDuModeleCourant) {
    CasActivites cas;
    struct Cas {
        std::int16_t modele;
        const char16_t* code;
        int colonne;
        QString attendu;
    };
    const Cas table[] = {
        {5, u"@24:2", 3, QStringLiteral("2\u00A0400,75")},
        {7, u"@24:2", 3, QStringLiteral("24\u00A0000,75")},
        {12, u"@24:2", 3, QStringLiteral("240,75")},
        {5, u"@24:0", 3, QStringLiteral("2\u00A0401")},
        {5, u"@2:2", 13, QStringLiteral("203,25")},
        // No decimals, or 7: automatic.
        {5, u"@24", 3, fondation::FormaterNombre(2400.75f, fondation::DecimalesAutomatiques, false)},
        {5, u"@24:7", 3, fondation::FormaterNombre(2400.75f, fondation::DecimalesAutomatiques, false)},
        // A line beyond the end of the file reads 0.
        {5, u"@31:2", 0, QStringLiteral("0,00")},
        {5, u"@32767:2", 0, QStringLiteral("0,00")},
    };
    for (const Cas& c : table)
        EXPECT_EQ(cas.Valeur(c.modele, QString::fromUtf16(c.code), c.colonne), c.attendu)
            << "modèle " << c.modele << ' ' << qPrintable(QString::fromUtf16(c.code)) << " colonne "
            << c.colonne;
    EXPECT_EQ(cas.messages.Nombre(), 0);
}

TEST(ValeursActiLibres, CodesQuiNePeuventEtreLus) {
    CasActivites cas;
    const std::pair<const char16_t*, int> table[] = {
        {u"@24:2", -1}, {u"@0:2", 0}, {u"@-3:2", 0}, {u"@32768:2", 0}, {u"@abc:2", 0}, {u"@:2", 0},
        {u":2", 0},     {u"", 0},     {u"@24:x", 0}, {u"@24:", 0},     {u"@2 4:2", 0},
    };
    for (const auto& [code, colonne] : table)
        EXPECT_EQ(cas.Valeur(5, QString::fromUtf16(code), colonne), std::nullopt)
            << qPrintable(QString::fromUtf16(code)) << " colonne " << colonne;
    // Beyond the last column a data file holds, the cell is blank.
    EXPECT_EQ(cas.Valeur(5, QStringLiteral("@24:2"), 14), QString());
    EXPECT_EQ(cas.messages.Nombre(), 0);
}

TEST(ValeursActiLibres, FichierManquantSignaleUneFoisParFichierEtParRun) {
    CasActivites cas;
    // Every cell of model 3's rows reads 0, whatever line it names; one message only.
    for (const char16_t* code : {u"@24:2", u"@25:2", u"@abc:2"})
        for (int colonne = 0; colonne < 14; ++colonne)
            EXPECT_EQ(cas.Valeur(3, QString::fromUtf16(code), colonne), QStringLiteral("0,00"));
    EXPECT_EQ(cas.Valeur(3, QStringLiteral("@24"), 0), QStringLiteral("0"));
    ASSERT_EQ(cas.messages.bulles.size(), 1);
    const MessagesEnregistres::Bulle& bulle = cas.messages.bulles[0];
    EXPECT_EQ(bulle.ligne1, QStringLiteral("Données des activ. libres animales introuvable !"));
    EXPECT_EQ(bulle.ligne2, QStringLiteral("Le fichier AL03AL.don contenant les données à récupérer pour "
                                           "construire le document RTF est introuvable !"));
    EXPECT_EQ(bulle.ligne3,
              QStringLiteral("Répertoire de recherche (dossier Kalvo en cours) : ") + cas.dossier);
    EXPECT_EQ(bulle.style, fondation::Messages::Style::Erreur);

    // Decimals that are no number: the message comes first, then the cell fails.
    EXPECT_EQ(cas.Valeur(4, QStringLiteral("@24:x"), 0), std::nullopt);
    // Another missing file is told once as well; a model with its file tells nothing.
    EXPECT_EQ(cas.Valeur(4, QStringLiteral("@24:1"), 0), QStringLiteral("0,0"));
    EXPECT_EQ(cas.Valeur(5, QStringLiteral("@1:0"), 0), QStringLiteral("100"));
    EXPECT_EQ(cas.Valeur(3, QStringLiteral("@1:0"), 0), QStringLiteral("0"));
    ASSERT_EQ(cas.messages.bulles.size(), 2);
    EXPECT_TRUE(cas.messages.bulles[1].ligne2.contains(u"AL04AL.don"));

    // The next run tells it again.
    cas.services.CommencerRun();
    EXPECT_EQ(cas.Valeur(3, QStringLiteral("@24:2"), 0), QStringLiteral("0,00"));
    EXPECT_EQ(cas.Valeur(3, QStringLiteral("@24:2"), 1), QStringLiteral("0,00"));
    EXPECT_EQ(cas.messages.bulles.size(), 3);
}
