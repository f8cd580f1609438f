#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "support/FichiersAtypiques.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/ProcessusDeTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct Execution {
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    generateur::ContexteGeneration contexte{fondation::Fondation(), messages, questions, progression, {}};

    QString Chemin(const QString& nom) const { return installation.Racine() + nom; }
    majdoc::ResultatGeneration Generer(const QString& modele, const QString& resultat, bool demander = true) {
        majdoc::ParametresGeneration p;
        p.cheminModele = Chemin(modele);
        p.cheminResultat = Chemin(resultat);
        p.demanderRemplacer = demander;
        return generateur::GenererDocument(p, contexte);
    }
};

QByteArray Traiter(const QByteArray& modele, generateur::ContexteGeneration& contexte) {
    return generateur::TraiterMorceaux(generateur::DecouperEnMorceaux(modele), false, contexte);
}

} // namespace

TEST(Creation, ModeleIlliblePasDeResultatTouche) {
    Execution run;
    run.installation.EcrireFichier(run.Chemin(QStringLiteral("res.rtf")), "ancien");
    EXPECT_EQ(run.Generer(QStringLiteral("absent.QVT"), QStringLiteral("res.rtf"), false),
              majdoc::ResultatGeneration::Echec);
    EXPECT_EQ(LireFichier(run.Chemin(QStringLiteral("res.rtf"))), QByteArray("ancien"));
    EXPECT_EQ(run.messages.bulles.size(), 1);
    EXPECT_TRUE(run.questions.posees.isEmpty());
    EXPECT_EQ(run.Generer(QStringLiteral("absent.QVT"), QStringLiteral("autre.rtf")),
              majdoc::ResultatGeneration::Echec);
    EXPECT_FALSE(QFile::exists(run.Chemin(QStringLiteral("autre.rtf"))));
}

TEST(Creation, ResultatQuiNePeutEtreEcritEnEntierNiGardeNiDitEcrit) {
    // The disk fills up (here: files may not pass 4 KB) while the result is written: the run
    // fails with the cause, and the old result stays whole.
    Execution run;
    run.installation.EcrireFichier(run.Chemin(QStringLiteral("m.QVT")),
                                   "{\\rtf1 " + QByteArray(10000, 'a') + "}");
    run.installation.EcrireFichier(run.Chemin(QStringLiteral("res.rtf")), "ancien");
    {
        const LimiteTailleFichiers limite(4096);
        EXPECT_EQ(run.Generer(QStringLiteral("m.QVT"), QStringLiteral("res.rtf"), false),
                  majdoc::ResultatGeneration::Echec);
    }
    EXPECT_EQ(LireFichier(run.Chemin(QStringLiteral("res.rtf"))), QByteArray("ancien"));
    ASSERT_EQ(run.messages.bulles.size(), 1);
    EXPECT_EQ(run.messages.bulles[0].ligne3,
              QStringLiteral("Description technique de l'erreur : fichier trop grand"));
}

TEST(Creation, ResultatExistantRemplaceSelonLaReponse) {
    Execution run;
    run.installation.EcrireFichier(run.Chemin(QStringLiteral("m.QVT")), "{\\rtf1 #zqv(saut2page)#}");
    run.installation.EcrireFichier(run.Chemin(QStringLiteral("res.rtf")), "ancien");
    run.questions.reponses << fondation::Reponse::Non;
    EXPECT_EQ(run.Generer(QStringLiteral("m.QVT"), QStringLiteral("res.rtf")),
              majdoc::ResultatGeneration::Abandonne);
    EXPECT_EQ(LireFichier(run.Chemin(QStringLiteral("res.rtf"))), QByteArray("ancien"));
    ASSERT_EQ(run.questions.posees.size(), 1);
    EXPECT_EQ(run.questions.posees[0],
              QStringLiteral("Le document demandé existe déjà !\rVoulez-vous le remplacer ?"));
    run.questions.reponses << fondation::Reponse::Oui;
    EXPECT_EQ(run.Generer(QStringLiteral("m.QVT"), QStringLiteral("res.rtf")),
              majdoc::ResultatGeneration::Ecrit);
    EXPECT_EQ(LireFichier(run.Chemin(QStringLiteral("res.rtf"))), QByteArray("{\\rtf1 \r\n\\page\r\n}\r\n"));
    // Without asking, an existing result is replaced at once.
    EXPECT_EQ(run.Generer(QStringLiteral("m.QVT"), QStringLiteral("res.rtf"), false),
              majdoc::ResultatGeneration::Ecrit);
    EXPECT_EQ(run.questions.posees.size(), 2);
    EXPECT_EQ(run.progression.valeurs.last(), 100);
    EXPECT_TRUE(run.progression.terminee);
    // An empty model path ends the run silently.
    majdoc::ParametresGeneration vide;
    vide.cheminModele = QStringLiteral("  ");
    vide.cheminResultat = run.Chemin(QStringLiteral("res.rtf"));
    EXPECT_EQ(generateur::GenererDocument(vide, run.contexte), majdoc::ResultatGeneration::Abandonne);
}

TEST(Creation, UnResultatDocNeSupprimeJamaisUnRtfEtranger) {
    Execution run;
    run.installation.EcrireFichier(run.Chemin(QStringLiteral("m.QVT")), "{\\rtf1 x}");
    run.installation.EcrireFichier(run.Chemin(QStringLiteral("res.rtf")), "\xe0 garder");
    EXPECT_EQ(run.Generer(QStringLiteral("m.QVT"), QStringLiteral("res.doc")),
              majdoc::ResultatGeneration::Ecrit);
    EXPECT_EQ(LireFichier(run.Chemin(QStringLiteral("res.rtf"))), QByteArray("\xe0 garder"));
    EXPECT_EQ(LireFichier(run.Chemin(QStringLiteral("res.doc"))), QByteArray("{\\rtf1 x}\r\n"));
    // No word processor can write the DOC format yet: the user is told.
    ASSERT_EQ(run.messages.bulles.size(), 1);
    EXPECT_EQ(run.messages.bulles[0].ligne2,
              QStringLiteral("Aucun traitement de texte n'est actuellement lié à Quiltar !"));
}

// A run killed while its result was converted left its RTF text in the folder: any later run that
// writes there removes it, whatever its own result's name or format, but never that of a run
// still going.
TEST(Creation, UnRunOteLesTextesDesRunsTerminesDuDossier) {
    const qint64 mort = ProcessusTermine();
    ASSERT_NE(mort, 0);
    const ProcessusVivant vivant;
    ASSERT_NE(vivant.Pid(), 0);
    Execution run;
    run.installation.EcrireFichier(run.Chemin(QStringLiteral("m.QVT")), "{\\rtf1 x}");
    // A converting run's text, and a result written in place.
    const QStringList abandonnes = {
        NomProvisoireDe(run.Chemin(QStringLiteral("Etude")), mort, QStringLiteral("AbC12z.rtf")),
        NomProvisoireDe(run.Chemin(QStringLiteral("Bilan.rtf")), mort, QStringLiteral("AbC12z"))};
    const QStringList gardes = {
        NomProvisoireDe(run.Chemin(QStringLiteral("Etude")), vivant.Pid(), QStringLiteral("AbC12z.rtf")),
        NomProvisoireDe(run.Chemin(QStringLiteral("Bilan.rtf")), vivant.Pid(), QStringLiteral("AbC12z")),
        run.Chemin(QStringLiteral("Etude.rtf.backup"))};
    for (const QString& f : abandonnes + gardes)
        run.installation.EcrireFichier(f, "{\\rtf1 texte}");
    EXPECT_EQ(run.Generer(QStringLiteral("m.QVT"), QStringLiteral("Bilan.rtf"), false),
              majdoc::ResultatGeneration::Ecrit);
    for (const QString& f : abandonnes)
        EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
    for (const QString& f : gardes)
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
    EXPECT_TRUE(QFile::exists(run.Chemin(QStringLiteral("Bilan.rtf"))));
}

TEST(Creation, TablesDePolicesEtCouleursCompleteesUneSeuleFois) {
    Execution run;
    // The header piece ends with "#" among its last characters: it is carried into the next
    // piece and examined again.
    const QByteArray modele = "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;} x #\n"
                              "zqv(saut2page)# #zqv(saut2page)#}\n";
    const QByteArray resultat = Traiter(modele, run.contexte);
    EXPECT_EQ(resultat.count("{\\f5006\\fnil Arial;}"), 1);
    EXPECT_EQ(resultat.count("\\red192\\green192\\blue192"), 1);
    EXPECT_EQ(run.contexte.NbCouleursRTF, 1);
}

TEST(Creation, ParagrapheNeutraliseApresUneConditionFausse) {
    Execution run;
    const struct {
        const char* apres;
        const char* attendu;
    } cas[] = {
        {"x\\par }", "x\\p}"},
        {"x\\par abc", "x\\p abc"},
        {"x\\pard\\par\\pard y", "x\\pard\\p\\pard y"},
        {"x\\\\par\\par", "x\\\\par\\p"},
        {"\\par\\par", "\\p\\par"},
    };
    for (const auto& c : cas) {
        const QByteArray modele = QByteArray("#zqv(si(0<>0)alors:saut2page)#") + c.apres;
        const QByteArray resultat = Traiter(modele, run.contexte);
        EXPECT_EQ(resultat, QByteArray("\r\n\\v\r\n") + c.attendu + "\r\n") << c.apres;
    }
}

TEST(Creation, LignesJointesSansColler) {
    Execution run;
    const struct {
        const char* modele;
        const char* attendu;
    } cas[] = {
        // A line break delimits a control word: a blank takes its place.
        {"\\b\nMot\n", "\\b Mot\r\n"},
        {"\\fs24\r\nMot", "\\fs24 Mot\r\n"},
        {"\\li-120\nMot", "\\li-120 Mot\r\n"},
        {"\\b \nMot", "\\b Mot\r\n"},
        {"a\\\\b\nc", "a\\\\bc\r\n"},
        {"a\\'e9\nb", "a\\'e9b\r\n"},
        // A lone backslash before the line break is a paragraph mark.
        {"a\\\nb", "a\\par b\r\n"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Traiter(c.modele, run.contexte), QByteArray(c.attendu)) << c.modele;
}

TEST(Creation, MorceauxDeMilleCaracteresEtCompteDesBalises) {
    QByteArray modele;
    for (int i = 0; i < 30; ++i)
        modele += QByteArray(99, 'a') + (i % 10 == 0 ? "#ZQV(" : "") + '\n';
    modele += "#zqv(#zqv(\n";
    const majdoc::ModeleEnMorceaux m = generateur::DecouperEnMorceaux(modele);
    EXPECT_EQ(m.nombreBalises, 5);
    ASSERT_EQ(m.morceaux.size(), 3);
    EXPECT_EQ(m.morceaux[0].size(), 99 * 11 + 5 * 2);
}

TEST(Creation, AnneesDEtudeDUnPdePropresAuRun) {
    Execution run;
    fondation::EnregistrementDossier identite;
    identite.NbAnEtude = 6;
    run.installation.Selectionner(run.installation.EcrireDossier(QStringLiteral("PDE.ZQV"), identite));
    run.installation.EcrireFichier(run.Chemin(QStringLiteral("m.QVT")), "{\\rtf1 #zqv(nbAnEtude)#}");
    majdoc::ParametresGeneration p;
    p.cheminModele = run.Chemin(QStringLiteral("m.QVT"));
    p.cheminResultat = run.Chemin(QStringLiteral("r.rtf"));
    p.demanderRemplacer = false;
    p.nbAnneesPde = QStringLiteral("3");
    ASSERT_EQ(generateur::GenererDocument(p, run.contexte), majdoc::ResultatGeneration::Ecrit);
    EXPECT_EQ(LireFichier(p.cheminResultat), QByteArray("{\\rtf1 \r\n3\r\n}\r\n"));
    // The case keeps its own, and the next run without a PDE reads them.
    EXPECT_EQ(fondation::Fondation().InfoDossier.NbAnEtude, 6);
    p.nbAnneesPde.reset();
    ASSERT_EQ(generateur::GenererDocument(p, run.contexte), majdoc::ResultatGeneration::Ecrit);
    EXPECT_EQ(LireFichier(p.cheminResultat), QByteArray("{\\rtf1 \r\n6\r\n}\r\n"));
}

// donnees.INI is read once per run: a run after the file changed shows its new values.
TEST(Creation, DonneesIniLuesAChaqueRun) {
    Execution run;
    fondation::Fondation().Dossiers.RepQuiltar = run.installation.Racine();
    run.installation.EcrireFichier(run.Chemin(QStringLiteral("m.QVT")), "{\\rtf1 #zqv(INI:Ville)#}");
    run.installation.EcrireFichier(run.Chemin(QStringLiteral("donnees.INI")),
                                   "[G\xe9n\xe9ral]\r\nVille=Niort\r\n");
    ASSERT_EQ(run.Generer(QStringLiteral("m.QVT"), QStringLiteral("a.rtf"), false),
              majdoc::ResultatGeneration::Ecrit);
    EXPECT_TRUE(LireFichier(run.Chemin(QStringLiteral("a.rtf"))).contains("Niort"));
    run.installation.EcrireFichier(run.Chemin(QStringLiteral("donnees.INI")),
                                   "[G\xe9n\xe9ral]\r\nVille=Melle\r\n");
    ASSERT_EQ(run.Generer(QStringLiteral("m.QVT"), QStringLiteral("b.rtf"), false),
              majdoc::ResultatGeneration::Ecrit);
    EXPECT_TRUE(LireFichier(run.Chemin(QStringLiteral("b.rtf"))).contains("Melle"));
}

// A model is read by blocks of 1 MB: a marker, a line and a line break cut by the end of a block
// give what the same model read whole gives.
TEST(Creation, ModeleLuParBlocsCommeEntier) {
    Execution run;
    constexpr qsizetype Bloc = generateur::TailleBlocFichier;
    QByteArray modele = "{\\rtf1\\ansi\r\n";
    const auto remplirJusqua = [&modele](qsizetype taille) {
        while (modele.size() < taille - 100)
            modele += "\\pard du texte \\b gras\\b0 #zqv(saut2page)# et \\'e9\\par\r\n";
        modele += QByteArray(taille - modele.size(), 'x');
    };
    remplirJusqua(Bloc - 3);
    modele += "#zqv(saut2page)#\r\n"; // the marker straddles the first block's end
    remplirJusqua(2 * Bloc - 1);
    modele += "\r\n\\fs20 fin\\par\r\n\\"; // the line break is cut; a lone backslash ends the model
    run.installation.EcrireFichier(run.Chemin(QStringLiteral("gros.QVT")), modele);
    ASSERT_EQ(run.Generer(QStringLiteral("gros.QVT"), QStringLiteral("gros.rtf"), false),
              majdoc::ResultatGeneration::Ecrit);
    const QByteArray lu = LireFichier(run.Chemin(QStringLiteral("gros.rtf")));

    Execution entier;
    const majdoc::ModeleEnMorceaux morceaux = generateur::DecouperEnMorceaux(modele);
    EXPECT_EQ(morceaux.nombreBalises, modele.count("#zqv("));
    EXPECT_EQ(lu, Traiter(modele, entier.contexte));
    EXPECT_EQ(run.progression.valeurs.last(), 100);

    // Without a gauge the markers are not counted beforehand: the model is read once, and the
    // document is the same.
    Execution sansJauge;
    sansJauge.progression.montree = false;
    sansJauge.installation.EcrireFichier(sansJauge.Chemin(QStringLiteral("gros.QVT")), modele);
    ASSERT_EQ(sansJauge.Generer(QStringLiteral("gros.QVT"), QStringLiteral("gros.rtf"), false),
              majdoc::ResultatGeneration::Ecrit);
    EXPECT_EQ(LireFichier(sansJauge.Chemin(QStringLiteral("gros.rtf"))), lu);
    EXPECT_TRUE(sansJauge.progression.valeurs.isEmpty());
}

// The result goes out in blocks of 1 MB: a fragment larger than a block, and fragments that do
// not fit in what is left of one, keep their places.
TEST(Creation, FragmentsPlusGrandsQuUnBlocALeurPlace) {
    // A result starts in a small block that grows once to a whole one: fragments around both
    // sizes, and codes between them, keep their places.
    constexpr qsizetype Bloc = generateur::TailleBlocFichier;
    constexpr qsizetype Petit = 64 * 1024;
    const struct {
        qsizetype a, b;
    } cas[] = {{Bloc + 5, Bloc - 4},  {Petit - 10, 20}, {Petit - 10, Petit + 3},
               {Petit + 1, Bloc - 2}, {10, 2 * Bloc},   {Bloc - 2, 10}};
    for (const auto& c : cas) {
        Execution run;
        const QByteArray a(c.a, 'a');
        const QByteArray b(c.b, 'b');
        run.installation.EcrireFichier(run.Chemin(QStringLiteral("m.QVT")),
                                       "{\\rtf1 " + a + "#zqv(saut2page)#" + b + "#zqv(saut2page)#c}");
        ASSERT_EQ(run.Generer(QStringLiteral("m.QVT"), QStringLiteral("res.rtf"), false),
                  majdoc::ResultatGeneration::Ecrit)
            << c.a << " " << c.b;
        EXPECT_EQ(LireFichier(run.Chemin(QStringLiteral("res.rtf"))),
                  "{\\rtf1 " + a + "\r\n\\page\r\n" + b + "\r\n\\page\r\nc}\r\n")
            << c.a << " " << c.b;
    }
}

// What is not an RTF document, or not a file, is refused before anything is written; a pipe
// must not block the run.
TEST(Creation, ModeleQuiNEstPasUnDocumentRefuse) {
    Execution run;
    run.installation.EcrireFichier(run.Chemin(QStringLiteral("res.rtf")), "ancien");
    QDir(run.installation.Racine()).mkdir(QStringLiteral("dossier.QVT"));
    const QString tube = run.Chemin(QStringLiteral("tube.QVT"));
    ASSERT_EQ(mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    QByteArray hasard(4096, '\0');
    for (qsizetype i = 0; i < hasard.size(); ++i)
        hasard[i] = static_cast<char>((i * 7919 + 13) % 251);
    const struct {
        const char* nom;
        QByteArray contenu;
        const char* raison;
    } cas[] = {
        {"vide.QVT", "", "est vide."},
        {"blancs.QVT", " \r\n\t ", "n'est pas un document RTF."},
        {"hasard.QVT", hasard, "n'est pas un document RTF."},
        {"texte.QVT", "Bonjour #zqv(date(8))#", "n'est pas un document RTF."},
        {"coupe.QVT", QByteArray(300, ' ') + "{\\rt", "n'est pas un document RTF."},
        {"dossier.QVT", {}, "n'est pas un fichier."},
        {"tube.QVT", {}, "n'est pas un fichier."},
    };
    for (const auto& c : cas) {
        const QString nom = QString::fromLatin1(c.nom);
        if (!QFileInfo(run.Chemin(nom)).exists()) run.installation.EcrireFichier(run.Chemin(nom), c.contenu);
        run.messages.bulles.clear();
        EXPECT_EQ(run.Generer(nom, QStringLiteral("res.rtf"), false), majdoc::ResultatGeneration::Echec)
            << c.nom;
        EXPECT_EQ(LireFichier(run.Chemin(QStringLiteral("res.rtf"))), QByteArray("ancien")) << c.nom;
        ASSERT_EQ(run.messages.bulles.size(), 1) << c.nom;
        EXPECT_TRUE(run.messages.bulles[0].ligne2.endsWith(QString::fromUtf8(c.raison))) << c.nom;
    }
    // Blanks before the document are allowed, however many.
    for (const QByteArray& blancs : {QByteArray("\r\n  "), QByteArray(1000, ' ') + "\r\n"}) {
        run.installation.EcrireFichier(run.Chemin(QStringLiteral("m.QVT")),
                                       blancs + "{\\rtf1 #zqv(saut2page)#}");
        EXPECT_EQ(run.Generer(QStringLiteral("m.QVT"), QStringLiteral("res.rtf"), false),
                  majdoc::ResultatGeneration::Ecrit)
            << blancs.size();
    }
}
