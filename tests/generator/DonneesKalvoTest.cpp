#include "generator/DonneesKalvo.h"

#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/Interpreteur.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "tables_crops/ServicesCulturesTableaux.h"

#include <gtest/gtest.h>

namespace {

// A case studied over 2008 to 2011 whose PDE.DON holds:
//   line 1 "PB:0", "Produit brut|€": 100 the year before, then 5, 9, 9, 4 and 77 in year 5;
//   line 2 "RCU:2", "Revenu": 1234.5 in year 1, -2.25 in year 2;
//   line 3 "XX" (no default decimals): 6.5 in year 1.
struct Cas {
    InstallationKalvo installation;
    QString dossier;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    tableaux_cultures::ServicesCulturesTableaux cultures;
    generateur::ContexteGeneration contexte{
        fondation::Fondation(), messages, questions, progression, {.cultures = &cultures}};

    Cas() {
        fondation::EnregistrementDossier identite;
        identite.PremiereAnnee = 2008;
        identite.NbAnEtude = 4;
        dossier = installation.EcrireDossier(QStringLiteral("FERME.ZQV"), identite);
        fondation::EnregistrementDon produit{QStringLiteral("PB:0"), QStringLiteral("Produit brut|€"), {}};
        const float valeurs[] = {100, 5, 9, 9, 4, 77};
        std::copy(std::begin(valeurs), std::end(valeurs), produit.Valeurs.begin());
        fondation::EnregistrementDon revenu{QStringLiteral("RCU:2"), QStringLiteral("Revenu"), {}};
        revenu.Valeurs[1] = 1234.5f;
        revenu.Valeurs[2] = -2.25f;
        fondation::EnregistrementDon sansDecimales{QStringLiteral("XX"), QStringLiteral("Sans"), {}};
        sansDecimales.Valeurs[1] = 6.5f;
        installation.EcrireDonnees(dossier, QStringLiteral("PDE.DON"), {produit, revenu, sansDecimales});
        installation.EcrireFichier(dossier + QStringLiteral("VIDE.DON"), QByteArray());
        installation.Selectionner(dossier);
    }

    std::optional<QString> Lire(const QString& texte, int decimales = -1, int dossierSelection = 0) {
        QString code = texte;
        int annee = -1;
        return generateur::LireDonneeDossier(code, generateur::PositionTiretDonnee(code), annee, decimales,
                                             dossierSelection, contexte);
    }
};

// Numbers as the French formatter writes them.
QString Nombre(const char* texte) {
    return QString::fromUtf8(texte).replace(u' ', u'\u00A0');
}

} // namespace

TEST(LireDonneeDossier, SelecteursSurUnePetiteLigne) {
    Cas cas;
    const struct {
        const char* code;
        int decimales;
        std::optional<QString> attendu;
    } lignes[] = {
        // Year values: index 0 is the year before the study.
        {"PDE.DON+PDE-0a1", -1, QStringLiteral("100")},
        {"PDE.DON+PDE-2a1", -1, QStringLiteral("9")},
        {"PDE.DON+PDE-5a1", -1, QStringLiteral("77")},
        {"PDE.DON+PDE-13a1", -1, QStringLiteral("0")},
        {"PDE.DON+PDE-02a1", -1, QStringLiteral("9")},
        // Over the study years 1 to 4 only: index 5 stays out.
        {"PDE.DON+PDE-som1", -1, QStringLiteral("27")},
        {"PDE.DON+PDE-moy1", 2, QStringLiteral("6,75")},
        {"PDE.DON+PDE-min1", -1, QStringLiteral("4")},
        {"PDE.DON+PDE-max1", -1, QStringLiteral("9")},
        {"PDE.DON+PDE-mina1", -1, QStringLiteral("2011")},
        // Ties keep the first.
        {"PDE.DON+PDE-maxa1", -1, QStringLiteral("2009")},
        {"PDE.DON+PDE-i1", -1, QStringLiteral("produit brut")},
        {"PDE.DON+PDE-u1", -1, QStringLiteral("€")},
        {"PDE.DON+PDE-i2", -1, QStringLiteral("revenu")},
        {"PDE.DON+PDE-u2", -1, QString()},
        // The series prefix may hold a dash of its own.
        {"PDE.DON+A-B-1a2", -1, Nombre("1 234,50")},
        {"PDE.DON+PDE-2a2", 7, QStringLiteral("-2,25")},
        {"PDE.DON+PDE-2a2", 0, QStringLiteral("-2")},
        {"PDE.DON+PDE-1a3", 1, QStringLiteral("6,5")},
        // The file name is found without regard to case.
        {"pde.don+PDE-1a1", -1, QStringLiteral("5")},
        // Selectors that are not numbers, or years past 13: the code is abandoned.
        {"PDE.DON+PDE-14a1", -1, std::nullopt},
        {"PDE.DON+PDE-xa1", -1, std::nullopt},
        {"PDE.DON+PDE-2ax", -1, std::nullopt},
        {"PDE.DON+PDE-2a0", -1, std::nullopt},
        {"PDE.DON+PDE-som", -1, std::nullopt},
        {"PDE.DON+PDE-1a3", -1, std::nullopt},
        // A line beyond the last is a blank record.
        {"PDE.DON+PDE-1a99", 2, QStringLiteral("0,00")},
        {"PDE.DON+PDE-i99", -1, QString()},
        {"PDE.DON+PDE-1a99", -1, std::nullopt},
        // Missing, empty or outside files give an empty value.
        {"ABSENT.DON+PDE-som1", -1, QString()},
        {"VIDE.DON+PDE-som1", -1, QString()},
        {"../FERME.ZQV/PDE.DON+PDE-som1", -1, QString()},
        {"/etc/passwd+PDE-1a1", -1, QString()},
    };
    // Labels and units keep the padding of their field, as the value inserted is trimmed.
    for (const auto& l : lignes) {
        const std::optional<QString> lu = cas.Lire(QString::fromUtf8(l.code), l.decimales);
        EXPECT_EQ(lu ? std::optional<QString>(lu->trimmed()) : lu, l.attendu) << l.code;
    }
    EXPECT_EQ(cas.messages.Nombre(), 0);
}

TEST(LireDonneeDossier, IndexAnneeEtDecimalesRendus) {
    Cas cas;
    QString code = QStringLiteral("PDE.DON+PDE-12a2");
    int annee = -1;
    int decimales = -1;
    EXPECT_EQ(generateur::LireDonneeDossier(code, 11, annee, decimales, 0, cas.contexte),
              QStringLiteral("0,00"));
    EXPECT_EQ(annee, 12);
    EXPECT_EQ(decimales, 2);
    // A year index given by the caller: the line follows the dash.
    code = QStringLiteral("PDE.DON+PDE-1");
    annee = 5;
    decimales = 3;
    EXPECT_EQ(generateur::LireDonneeDossier(code, 11, annee, decimales, 0, cas.contexte),
              QStringLiteral("77,000"));
    annee = 14;
    EXPECT_EQ(generateur::LireDonneeDossier(code, 11, annee, decimales, 0, cas.contexte), std::nullopt);
    // A line read after another never shows the other's values.
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-1a2"), 2), Nombre("1 234,50"));
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-1a4"), 2), QStringLiteral("0,00"));
}

TEST(LireDonneeDossier, AnneesEtudeHorsBornes) {
    Cas cas;
    // No study year: the value of year 1 alone, also for the mean.
    fondation::Fondation().InfoDossier.NbAnEtude = 0;
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-moy1")), QStringLiteral("5"));
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-som1")), QStringLiteral("5"));
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-maxa1")), QStringLiteral("2008"));
    fondation::Fondation().InfoDossier.NbAnEtude = 13;
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-som1")), QStringLiteral("104"));
    fondation::Fondation().InfoDossier.NbAnEtude = 14;
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-som1")), std::nullopt);
    // Year selectors do not depend on it.
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-5a1")), QStringLiteral("77"));
}

TEST(LireDonneeDossier, CodesMalFormesSignales) {
    Cas cas;
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON-som1")), QString());
    ASSERT_EQ(cas.messages.bulles.size(), 1);
    EXPECT_EQ(cas.messages.bulles[0].ligne2,
              QStringLiteral("Le code \"PDE.DON-som1\" est inconnu de l'interpréteur Quiltar."));
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-sum1")), QString());
    ASSERT_EQ(cas.messages.bulles.size(), 2);
    EXPECT_EQ(cas.messages.bulles[1].ligne1, QStringLiteral("Erreur détectée dans le modèle"));
    EXPECT_EQ(cas.messages.bulles[1].ligne2,
              QStringLiteral("Le code \"PDE.DON+PDE-sum1\" est erroné ( après le - ).\rCette portion de "
                             "code ne peut être traitée."));
    // A wrong aggregate in a missing file is not looked at.
    EXPECT_EQ(cas.Lire(QStringLiteral("ABSENT.DON+PDE-sum1")), QString());
    EXPECT_EQ(cas.messages.bulles.size(), 2);
}

TEST(LireDonneeDossier, DossiersDeLaSelection) {
    Cas cas;
    fondation::EnregistrementDossier autre;
    const QString dossier = cas.installation.EcrireDossier(QStringLiteral("AUTRE.ZQV"), autre);
    fondation::EnregistrementDon ligne{QStringLiteral("PB:0"), QStringLiteral("Produit"), {}};
    ligne.Valeurs[1] = 42;
    cas.installation.EcrireDonnees(dossier, QStringLiteral("PDE.DON"), {ligne});
    cas.installation.Selectionner(dossier, 3);
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-1a1"), -1, 3), QStringLiteral("42"));
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-1a1"), -1, 0), QStringLiteral("5"));
    // An entry without a case reads nothing; indexes outside the selection abandon the code.
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-1a1"), -1, 9), QString());
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-1a1"), -1, 10), std::nullopt);
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-1a1"), -1, -1), std::nullopt);
}

TEST(LireDonneeDossier, CeQuiEstGardeSuitLaSelection) {
    // The run keeps the last folder, file and line read; a case chosen again in the same entry,
    // or another line, is read afresh.
    Cas cas;
    fondation::EnregistrementDossier identite;
    for (const auto& [nom, valeur] : {std::pair{"UN.ZQV", 42.0f}, std::pair{"DEUX.ZQV", 7.0f}}) {
        const QString dossier = cas.installation.EcrireDossier(QString::fromLatin1(nom), identite);
        fondation::EnregistrementDon ligne{QStringLiteral("PB:0"), QStringLiteral("Produit"), {}};
        ligne.Valeurs[1] = valeur;
        cas.installation.EcrireDonnees(dossier, QStringLiteral("PDE.DON"), {ligne});
    }
    const QString dossiers = cas.installation.Racine() + QStringLiteral("Dossiers/");
    cas.installation.Selectionner(dossiers + QStringLiteral("UN.ZQV/"), 3);
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-1a1"), -1, 3), QStringLiteral("42"));
    cas.installation.Selectionner(dossiers + QStringLiteral("DEUX.ZQV/"), 3);
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-1a1"), -1, 3), QStringLiteral("7"));
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-1a1"), -1, 0), QStringLiteral("5"));
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-1a2")), Nombre("1 234,50"));
    EXPECT_EQ(cas.Lire(QStringLiteral("PDE.DON+PDE-2a1")), QStringLiteral("9"));
}

TEST(LireDonneeDossier, CodesDeCulturesEtActivites) {
    Cas cas;
    tableaux_cultures::EtatCultures& cultures = cas.cultures.etat;
    cultures.CultureCourante.Numero = 12;
    cultures.CultureCourante.Nom = QStringLiteral("Blé");
    cultures.CultureCourante.UniteSurface = 2;
    cultures.CulturePerenneCourante.Numero = 3;
    cultures.CulturePerenneCourante.Nom = QStringLiteral("Noyers");
    cultures.CulturePerenneCourante.UniteSurface = 1;
    cultures.ModeleActiLibreCourant = 7;
    cultures.NomModeleActiLibreCourant = QStringLiteral("Poules");
    auto ligne = [](const char* libelle, float annee1) {
        fondation::EnregistrementDon l{QStringLiteral("L:1"), QString::fromUtf8(libelle), {}};
        l.Valeurs[1] = annee1;
        l.Valeurs[2] = annee1 * 2;
        return l;
    };
    cas.installation.EcrireDonnees(cas.dossier, QStringLiteral("CULT12.DON"),
                                   {ligne("Surface|ha", 10), ligne("Rendement|qx", 70)});
    cas.installation.EcrireDonnees(cas.dossier, QStringLiteral("CltP3.don"), {ligne("Surface", 4)});
    cas.installation.EcrireDonnees(cas.dossier, QStringLiteral("AL07AL.don"), {ligne("Oeufs", 1.5f)});

    const struct {
        const char* code;
        int decimales;
        std::optional<QString> attendu;
    } lignes[] = {
        {"@c2-1a", -1, QStringLiteral("70,0")},
        // Without a kind letter the code is an annual crop's.
        {"@2-i", -1, QStringLiteral("rendement")},
        {"@c1-u", -1, QStringLiteral("ha")},
        {"@c1-som", 0, QStringLiteral("30")},
        {"@c-c", -1, QStringLiteral("m²")},
        {"@c-n", -1, QStringLiteral("Blé")},
        {"@p1-2a", -1, QStringLiteral("8,0")},
        {"@p-pc", -1, QStringLiteral("are")},
        {"@p-pn", -1, QStringLiteral("Noyers")},
        {"@a1-1a", -1, QStringLiteral("1,5")},
        {"@a-an", -1, QStringLiteral("Poules")},
        {"@a-ac", -1, QString()},
        // Crop formula keys are the crop formulas' to evaluate: nothing here.
        {"@c6-5-som", 2, QString()},
        {"@c82a-1-1a", 2, QString()},
        {"@p17x22/1-som", 2, QString()},
        // Anything else that is not a line number abandons the code.
        {"@cx-som", 2, std::nullopt},
        {"@a6-5-som", 2, std::nullopt},
        {"@c0-1a", 2, std::nullopt},
    };
    for (const auto& l : lignes) {
        const std::optional<QString> lu = cas.Lire(QString::fromUtf8(l.code), l.decimales);
        EXPECT_EQ(lu ? std::optional<QString>(lu->trimmed()) : lu, l.attendu) << l.code;
    }
    // The code comes back without "@" and kind letter.
    QString code = QStringLiteral("@p1-2a");
    int annee = -1;
    int decimales = -1;
    generateur::LireDonneeDossier(code, 3, annee, decimales, 0, cas.contexte);
    EXPECT_EQ(code, QStringLiteral("1-2a"));
    EXPECT_EQ(annee, 2);

    // Without its file, even the crop's name and unit are empty.
    cultures.CultureCourante.Numero = 13;
    EXPECT_EQ(cas.Lire(QStringLiteral("@c-c")), QString());
    EXPECT_EQ(cas.Lire(QStringLiteral("@c-n")), QString());
    EXPECT_EQ(cas.messages.Nombre(), 0);
}
