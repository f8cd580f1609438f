// The table writer's ties with the rest: comparison folder choice, the services of predefined
// rows and crop values, tables inside cells, and limits of what a code can ask.

#include "generator/Tableaux.h"

#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/LignesDonnees.h"
#include "support/FichiersAtypiques.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString Style = QStringLiteral(";5006;10;1;0;0;0;0;0;r;1;1;1;1;8]");

QString Ligne(const QString& libelle, const QString& valeur) {
    return QStringLiteral("[0;0][") + libelle + Style + u'[' + valeur + Style;
}

QString Tableau(const QString& entete, const QStringList& lignes) {
    return entete + u'(' + lignes.join(u'#') + u')';
}

// Records each choice of folders, and may change their number or keep them.
class ChoixEnregistre : public generateur::ChoixDossiersTableau {
public:
    QList<int> demandes;
    int nouveauNombre = 0;
    bool garder = false;
    bool ChoisirDossiers(std::int16_t& nbDossiers, int& nbDossiersMemes) override {
        demandes << nbDossiers;
        if (nouveauNombre) nbDossiers = static_cast<std::int16_t>(nouveauNombre);
        nbDossiersMemes = garder ? nbDossiers : 0;
        return true;
    }
};

// Predefined rows and crop values as their subsystems will give them.
class ServicesLignes : public generateur::ServicesCultures, public generateur::ServicesInvestissements {
public:
    QStringList appels;
    // The value code of each predefined row handed over.
    QStringList rangees;
    std::optional<QString> TableauImmoEmpr(int numLigne, const QString& debutLigne,
                                           generateur::ContexteGeneration& contexte) override {
        appels << QStringLiteral("imemp %1 ").arg(numLigne) + debutLigne;
        rangees << contexte.tableau->modele.Ligne(numLigne).Valeur.Texte;
        return QStringLiteral("<immos>");
    }
    std::optional<QString> TableauCultures(int numLigne, const QString&,
                                           generateur::ContexteGeneration& contexte) override {
        appels << QStringLiteral("cultu %1").arg(numLigne);
        rangees << contexte.tableau->modele.Ligne(numLigne).Valeur.Texte;
        return std::nullopt;
    }
    std::optional<QString> TableauCulturesPerennes(int numLigne, const QString&,
                                                   generateur::ContexteGeneration& contexte) override {
        rangees << contexte.tableau->modele.Ligne(numLigne).Valeur.Texte;
        return QString();
    }
    std::optional<QString> ValeurCodeCulture(const QString& code, int colonne, const QString& racine,
                                             generateur::ContexteGeneration&) override {
        appels << QStringLiteral("scult ") + code + u' ' + QString::number(colonne) + u' ' + racine;
        return QString::number(colonne * 10);
    }
    // The values of the other row kinds: all zero.
    std::optional<QString> LireValeurActiLibre(const QString& code, int colonne,
                                               generateur::ContexteGeneration&) override {
        return Zero(QStringLiteral("ALani "), code, colonne);
    }
    std::optional<QString> ValeurLigneCulture(const QString& code, int colonne,
                                              generateur::ContexteGeneration&) override {
        return Zero(QStringLiteral("cultu "), code, colonne);
    }
    std::optional<QString> ValeurLigneCulturePerenne(const QString& code, int colonne,
                                                     generateur::ContexteGeneration&) override {
        return Zero(QStringLiteral("cultp "), code, colonne);
    }
    std::optional<QString> ValeurCelluleInvest(const QString& code, int colonne,
                                               generateur::ContexteGeneration&) override {
        return Zero(QStringLiteral("imemp "), code, colonne);
    }

private:
    QString Zero(const QString& genre, const QString& code, int colonne) {
        appels << genre + code + u' ' + QString::number(colonne);
        return QStringLiteral("0");
    }
};

struct Cas {
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    ServicesLignes services;
    generateur::ContexteGeneration contexte{
        fondation::Fondation(), messages, questions, progression, {&services, &services}};

    Cas() {
        fondation::EnregistrementDossier identite;
        identite.PremiereAnnee = 2008;
        identite.NbAnEtude = 2;
        identite.DateDebut = QStringLiteral("01/01/2008");
        const QString dossier = installation.EcrireDossier(QStringLiteral("CAS.ZQV"), identite);
        fondation::EnregistrementDon ligne{QStringLiteral("PB:0"), QStringLiteral("Produit"), {}};
        ligne.Valeurs = {5, 10, 20};
        installation.EcrireDonnees(dossier, QStringLiteral("RES.DON"), {ligne});
        installation.Selectionner(dossier);
    }
};

} // namespace

TEST(Tableaux, ChoixDesDossiersComparés) {
    Cas cas;
    ChoixEnregistre choix;
    cas.contexte.choixDossiers = &choix;
    const QString ligne = Ligne(QStringLiteral("A"), QStringLiteral("entete:3:"));
    const QString trois = Tableau(QStringLiteral("tabd3p1;larg100;larg300"), {ligne});
    // Kept at the first table, the same folders serve the second one of three folders.
    choix.garder = true;
    generateur::ConstruireTableau(trois, cas.contexte);
    generateur::ConstruireTableau(trois, cas.contexte);
    EXPECT_EQ(choix.demandes, QList<int>({3}));
    // Four folders: asked again; an ordinary table never asks.
    choix.garder = false;
    generateur::ConstruireTableau(Tableau(QStringLiteral("tabd4p1;larg100;larg300"), {ligne}), cas.contexte);
    generateur::ConstruireTableau(Tableau(QStringLiteral("taba2p1;larg100;larg300"), {ligne}), cas.contexte);
    EXPECT_EQ(choix.demandes, QList<int>({3, 4}));
    EXPECT_EQ(cas.contexte.NbDossiersComparaison, 0);
    // The number of folders chosen is the table's.
    choix.nouveauNombre = 5;
    const QString rtf = generateur::ConstruireTableau(trois, cas.contexte);
    EXPECT_EQ(rtf.count(QStringLiteral("}\\cell")), 6);
    EXPECT_TRUE(rtf.contains(QStringLiteral(" H5}\\cell"))) << rtf.toStdString();
}

TEST(Tableaux, FichierIllisibleDUnDossierCompareLuCommeAbsent) {
    // The second of three compared folders has a RES.DON that cannot be read: a pipe, a folder or
    // a file without read rights; or that folder itself cannot be read. Its column reads as a
    // missing file would (an empty value), the rows and the other folders' values stay, and the
    // file (or the folder) is named once for the run, with why.
    enum class Genre { Tube, Dossier, SansDroits, DossierCasSansDroits };
    for (const Genre genre : {Genre::Tube, Genre::Dossier, Genre::SansDroits, Genre::DossierCasSansDroits}) {
        Cas cas;
        fondation::EnregistrementDossier identite;
        identite.NbAnEtude = 2;
        const QString illisible = cas.installation.EcrireDossier(QStringLiteral("ILLISIBLE.ZQV"), identite);
        const QString chemin = illisible + QStringLiteral("RES.DON");
        std::optional<TubeNomme> tube;
        if (genre == Genre::Tube) tube.emplace(chemin);
        if (genre == Genre::Dossier) QDir().mkpath(chemin);
        if (genre == Genre::SansDroits) {
            fondation::EnregistrementDon ligne{QStringLiteral("PB:0"), QStringLiteral("Produit"), {}};
            ligne.Valeurs = {7, 70, 700};
            cas.installation.EcrireDonnees(illisible, QStringLiteral("RES.DON"), {ligne});
            RendreIllisible(chemin);
        }
        if (genre == Genre::DossierCasSansDroits) RendreIllisible(illisible);
        // Put back, so that the folder can be removed whoever runs the test.
        const auto rendreLisible = qScopeGuard([&] {
            QFile::setPermissions(illisible,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        const SansPassePartout sansPassePartout;
        if (genre >= Genre::SansDroits && !sansPassePartout.Efficace()) continue;
        const QString lisible = fondation::CheminDossierSelection(0);
        cas.installation.Selectionner(lisible, 1);
        cas.installation.Selectionner(illisible, 2);
        cas.installation.Selectionner(lisible, 3);

        // A row left out when all its values are zero, and one that would ask.
        const QString tableau =
            Tableau(QStringLiteral("tabd3p1;larg100;larg300"),
                    {Ligne(QStringLiteral("Produit"), QStringLiteral("serie:RES.DON+RES-1:0:1")),
                     Ligne(QStringLiteral("Suite"), QStringLiteral("serie:RES.DON+RES-1:0"))});
        for (int fois = 0; fois < 2; ++fois) {
            const QString rtf = generateur::ConstruireTableau(tableau, cas.contexte);
            EXPECT_EQ(rtf.count(QStringLiteral("\\row")), 2) << rtf.toStdString();
            EXPECT_EQ(rtf.count(QStringLiteral(" 5}\\cell")), 4) << rtf.toStdString();
            EXPECT_EQ(rtf.count(QStringLiteral("  }\\cell")), 2) << rtf.toStdString();
        }
        EXPECT_TRUE(cas.questions.posees.isEmpty());
        EXPECT_EQ(cas.messages.Nombre(), 1);
        const QString attendu = genre == Genre::DossierCasSansDroits
                                    ? QStringLiteral("Le dossier \"") + illisible.chopped(1) +
                                          QStringLiteral("\" ne peut pas être lu : accès refusé.")
                                    : QStringLiteral("Le fichier \"") + chemin;
        for (const auto& bulle : cas.messages.bulles)
            EXPECT_TRUE(bulle.ligne2.startsWith(attendu)) << qPrintable(bulle.ligne2);
        EXPECT_FALSE(tube && tube->Ouvert());
    }
}

TEST(Tableaux, LignesPredefiniesEtValeursDesCultures) {
    Cas cas;
    const QString rtf = generateur::ConstruireTableau(
        Tableau(QStringLiteral("taba2p1c;larg100;larg300"),
                {Ligne(QStringLiteral("A"), QStringLiteral("imemp:immo0:0:0")),
                 Ligne(QStringLiteral("B"), QStringLiteral("cultu:Rendement:0")),
                 Ligne(QStringLiteral("C"), QStringLiteral("scult:@6-5:0:0"))}),
        cas.contexte);
    EXPECT_EQ(cas.services.appels,
              QStringList({QStringLiteral("imemp 1 \\plain \\trowd\\trqc"), QStringLiteral("cultu 2"),
                           QStringLiteral("scult @6-5:0 1 cult"), QStringLiteral("scult @6-5:0 2 cult")}));
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("<immos>\\plain \\trowd"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral(" 10}\\cell"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral(" 20}\\cell"))) << rtf.toStdString();
}

TEST(Tableaux, DecimalesQuiNeSontPasUnNombre) {
    // The row is written with automatic decimals, whatever its kind, and its code is told once in
    // the run, though its table is written twice (a sheet per crop).
    const struct {
        const char* valeur;
        const char* recu; // what the row's service or cell receives
    } cas[] = {
        {"imemp:immo0:x", "imemp:immo0:7"},
        {"cultu:Rendement:deux", "cultu:Rendement:7"},
        {"cultp:AssolemPer:", "cultp:AssolemPer:7"},
        {"scult:@1:x:0", "scult @1:7 2 cult"},
        {"ALani:@24:1,5:0", "ALani @24:7 2"},
        {"serie:RES.DON+RES-1:x:0", " 20}\\cell"},
        {"totalC:5:x:0", " 5}\\cell"},
    };
    for (const auto& c : cas) {
        Cas banc;
        const QString valeur = QString::fromLatin1(c.valeur);
        const QString code =
            Tableau(QStringLiteral("taba2p1;larg100;larg300"), {Ligne(QStringLiteral("A"), valeur)});
        QString rtf = generateur::ConstruireTableau(code, banc.contexte);
        rtf += generateur::ConstruireTableau(code, banc.contexte);
        const QString recu = QString::fromLatin1(c.recu);
        EXPECT_TRUE(banc.services.rangees.contains(recu) || banc.services.appels.contains(recu) ||
                    rtf.contains(recu))
            << c.valeur << " " << rtf.toStdString();
        ASSERT_EQ(banc.messages.bulles.size(), 1) << c.valeur;
        EXPECT_EQ(banc.messages.bulles[0].ligne2,
                  QStringLiteral("La portion de code \"") + valeur +
                      QStringLiteral("\" dans le modèle est mal renseignée : les décimales \"") +
                      valeur.section(u':', 2, 2) +
                      QStringLiteral("\" ne sont pas un nombre ; les valeurs sont écrites avec des "
                                     "décimales automatiques."));
    }
}

TEST(Tableaux, TableauDansUneCellule) {
    Cas cas;
    // A cell's text cannot hold a whole table code (";" separates its fields), but a short one
    // gives a table all the same. It clears the values; the outer table goes on with its rows.
    const QString interieur = QStringLiteral("%zqv(taba2p1)%");
    const QString rtf = generateur::ConstruireTableau(
        Tableau(QStringLiteral("taba2p1;larg100;larg300"),
                {Ligne(QStringLiteral("Produit"), QStringLiteral("serie:RES.DON+RES-1:0:0")),
                 Ligne(interieur, QStringLiteral("totalS:LG1+LG1:0:0")),
                 Ligne(QStringLiteral("Fin"), QStringLiteral("serie:RES.DON+RES-1:0:0"))}),
        cas.contexte);
    EXPECT_EQ(rtf.count(QStringLiteral("\\row")), 4) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains(QStringLiteral(" 40}\\cell"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.endsWith(
        QStringLiteral("{\\fs20\\f5006\\cf1 Fin}\\cell\\qr\\intbl\\clvertalb{\\fs20\\f5006\\cf1 "
                       "10}\\cell\\qr\\intbl\\clvertalb{\\fs20\\f5006\\cf1 20}\\cell\\row\\pard\\plain ")))
        << rtf.toStdString();
    EXPECT_EQ(cas.contexte.tableau, nullptr);
}

TEST(Tableaux, UnTableauNeGardeRienDuPrecedent) {
    // A run keeps the room of its tables for the next ones: what a table set (a comparison over
    // three label columns, centred, red negatives, a row's study year) must not reach the next.
    const QString grand = QStringLiteral("tabd2p3cr1;larg100;larg100;larg100;larg300(") +
                          QStringLiteral("[280;120][A") + Style + QStringLiteral("[B") + Style +
                          QStringLiteral("[C") + Style + QStringLiteral("[2@serie:RES.DON+RES-1:0:0") +
                          Style + u'#' +
                          Ligne(QStringLiteral("D"), QStringLiteral("2@serie:RES.DON+RES-1:0:0")) + u')';
    const QString petit = Tableau(QStringLiteral("tabd2p1;larg100;larg300"),
                                  {Ligne(QStringLiteral("E"), QStringLiteral("serie:RES.DON+RES-1:0:0")),
                                   Ligne(QStringLiteral("F"), QStringLiteral("totalS:LG1+LG1:0:0"))});
    auto selectionner = [](Cas& cas) {
        for (int k = 1; k <= 2; ++k)
            cas.installation.Selectionner(cas.installation.Racine() + QStringLiteral("Dossiers/CAS.ZQV/"), k);
    };
    Cas neuf;
    selectionner(neuf);
    const QString attendu = generateur::ConstruireTableau(petit, neuf.contexte);
    ASSERT_TRUE(attendu.contains(QStringLiteral(" 5}\\cell"))) << attendu.toStdString();

    Cas cas;
    selectionner(cas);
    EXPECT_TRUE(generateur::ConstruireTableau(grand, cas.contexte).contains(QStringLiteral(" 20}\\cell")));
    EXPECT_EQ(generateur::ConstruireTableau(petit, cas.contexte).toStdString(), attendu.toStdString());
    EXPECT_EQ(cas.contexte.tableau, nullptr);
}

TEST(Tableaux, LimitesDesCodes) {
    Cas cas;
    // 512 rows: the table stops at 511.
    QStringList lignes;
    for (int n = 0; n < 512; ++n)
        lignes << Ligne(QString::number(n), QStringLiteral("entete:7:"));
    EXPECT_EQ(generateur::ConstruireTableau(Tableau(QStringLiteral("taba2p1;larg100;larg300"), lignes),
                                            cas.contexte)
                  .count(QStringLiteral("\\row")),
              511);
    // Columns beyond the sixteen a table keeps leave their row out; nothing is read beyond them.
    fondation::Fondation().InfoDossier.NbAnEtude = 20;
    const QString rtf = generateur::ConstruireTableau(
        Tableau(QStringLiteral("taba2p1;larg100;larg300"),
                {Ligne(QStringLiteral("A"), QStringLiteral("totalC:1:0:0")),
                 Ligne(QStringLiteral("B"), QStringLiteral("serie:RES.DON+RES-1")),
                 Ligne(QStringLiteral("C"), QStringLiteral("entete:7:"))}),
        cas.contexte);
    EXPECT_EQ(rtf.count(QStringLiteral("\\row")), 1);
    EXPECT_TRUE(rtf.contains(QStringLiteral(" 20}\\cell")));
}

TEST(Tableaux, DiagnosticDesTextesDeLigne) {
    Cas cas;
    generateur::ConstruireTableau(Tableau(QStringLiteral("taba2p1;larg100;larg300"),
                                          {Ligne(QStringLiteral("chatXXX"), QStringLiteral("entete:7:"))}),
                                  cas.contexte);
    // Once for the label, once for the whole row.
    ASSERT_EQ(cas.messages.boites.size(), 2);
    EXPECT_TRUE(cas.messages.boites[1].contains(QStringLiteral("chatXXX}\\cell")));
}

TEST(Tableaux, CodesDesCellules) {
    Cas cas;
    const struct {
        const char* texte;
        const char* rtf;
    } lignes[] = {
        {"{x} \xc3\xa9t\xc3\xa9", "\\{x\\} \\'e9t\\'e9"},
        {"a%zqv(saut2page)%b", "a\\page b"},
        {"a%ZQV(saut2page)% b", "a\\page  b"},
        {"%zqv(saut2page)%%zqv(saut2page)%", "\\page\\page"},
        {"%zqv(RES.DON+RES-1a1:0)%_%zqv(inconnu)%_%zqv(", "10_%zqv(inconnu)%_%zqv("},
        {"sans fin %zqv(RES.DON+RES-1a1", "sans fin %zqv(RES.DON+RES-1a1"},
    };
    for (const auto& l : lignes)
        EXPECT_EQ(generateur::InterpreterCodesCellule(QString::fromUtf8(l.texte), cas.contexte),
                  QString::fromUtf8(l.rtf))
            << l.texte;
    EXPECT_EQ(cas.messages.bulles.size(), 1);
}

TEST(Tableaux, GenresDeValeursDesLignes) {
    // Each row kind asks its own service for the value of each study year, keeps its numbers in
    // its own value columns, and is left out when all zero (null-row mode 1) or not, by its kind.
    const struct {
        const char* valeur;
        int indexInvest;
        QStringList appels;
        std::uint32_t colonnes;
        bool laissee;
    } cas[] = {
        {"scltp:X:0:1",
         0,
         {QStringLiteral("scult X:0 1 cltp"), QStringLiteral("scult X:0 2 cltp")},
         0b110,
         false},
        {"ALani:X:0:1", 0, {QStringLiteral("ALani X:0 1"), QStringLiteral("ALani X:0 2")}, 0b110, true},
        {"totalS:0:0:1", 0, {}, 0b110, true},
        {"cultu:X:0:1", 0, {QStringLiteral("cultu X:0 1"), QStringLiteral("cultu X:0 2")}, 0b1, false},
        {"cultp:X:0:1", 0, {QStringLiteral("cultp X:0 1"), QStringLiteral("cultp X:0 2")}, 0b1, false},
        {"imemp:X:0:1", 0, {QStringLiteral("imemp X:0 1"), QStringLiteral("imemp X:0 2")}, 0b1, false},
        // With an investment named, read from the folder's file (here missing: zero) instead.
        {"imemp:X:0:1", 3, {}, 0b1, false},
        {"entete:7:", 0, {}, 0, false},
        {"libre:0:0:1", 0, {}, 0, false},
    };
    for (const auto& c : cas) {
        Cas banc;
        generateur::TableauEnCours tableau;
        tableau.LigneGeneree = 1;
        banc.contexte.tableau = &tableau;
        generateur::LigneEnCalcul ligne{.libelle = false, .indexInvest = c.indexInvest};
        ASSERT_TRUE(
            generateur::CalculerLigneTableau(QString::fromLatin1(c.valeur) + Style, ligne, banc.contexte))
            << c.valeur;
        EXPECT_EQ(banc.services.appels, c.appels) << c.valeur;
        EXPECT_EQ(tableau.colonnesEcrites, c.colonnes) << c.valeur;
        EXPECT_EQ(ligne.textes == generateur::ValeursNulles, c.laissee) << c.valeur;
        banc.contexte.tableau = nullptr;
    }
}
