/*
 * Runs command lines inside the test process through programme::ExecuterLigneCommande, then checks
 * the status, the recorded messages and questions, and the files on disk. The line, the options
 * and the current case are global state in fondation, so a test sets the line before a run and
 * clears it after. Most tests use the INI verb, which fills a model and writes the result, and
 * compare the result byte for byte. The last one runs the other verbs with a counting callback in
 * place of a window, and follows the current case both in memory and in the options file.
 */
#include "shell/LigneCommande.h"

#include "foundation/Fondation.h"
#include "foundation/LigneCommandeProgramme.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsTexte.h"
#include "generator/ContexteGeneration.h"
#include "shell/Demarrage.h"
#include "support/FichiersAtypiques.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/MotsLigneCommande.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Prepares an installation with one saved case and one model, and keeps the recorders that a run
// reports to. The recorders are not reset between runs, so their counts add up over a test unless
// it clears them.
struct Programme {
    // The user's current case is kept in the options file.
    InstallationKalvo installation{EmplacementInstallation::Court};
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;

    // The order matters. The program folder is set before the options are read, and the options
    // are read before the case is changed, because reading replaces the case held in memory.
    // Saving comes last, so the file ends up naming FERME.ZQV.
    Programme() {
        installation.EcrireParamKalvo({}, 0);
        installation.EcrireDossier(QStringLiteral("FERME.ZQV"), IdentiteSociete());
        // The user's current case, saved in the options.
        programme::InitialiserDossiers(installation.DossierProgramme());
        fondation::LireOptions(messages);
        // The directory ends with a slash and the case folder's name is held apart from it.
        fondation::Fondation().RepDossier[0] = installation.Racine() + QStringLiteral("Dossiers/");
        fondation::Fondation().NomDossier[0] = QStringLiteral("FERME.ZQV");
        fondation::EcrireOptions(messages);
        // The spaces in this path are deliberate: tests reach it with #esp# in place of each
        // space, or in quotes.
        installation.EcrireFichier(installation.Racine() + QStringLiteral("Mes modeles/Etude 2009.qvt"),
                                   "{\\rtf1 #zqv(saut2page)#}");
    }
    // Takes the status before clearing the global line, so that a later run does not find this
    // one's words. It passes no window callback, so it suits INI but not the verbs that need a
    // window.
    int Executer(const QString& ligne) {
        fondation::DefinirLigneCommande(ligne);
        const int statut = programme::ExecuterLigneCommande(messages, questions, progression, {});
        fondation::DefinirLigneCommande(QString());
        return statut;
    }
};

} // namespace

TEST(LigneCommandeIni, GenereSansPerdreLeDossierCourant) {
    Programme p;
    const QString racine = p.installation.Racine();
    // #esp# stands for a space in either case, so this names "Mes modeles/Etude 2009.qvt". The
    // verb is given in lower case below to show that its case does not matter either.
    const QString modele =
        MotLigneCommande(u"INI", racine) + QStringLiteral("Mes#esp#modeles/Etude#ESP#2009.qvt");
    EXPECT_EQ(p.Executer(QStringLiteral("ini ") + modele + u' ' +
                         MotLigneCommande(u"INI", racine + QStringLiteral("res.rtf"))),
              0);
    // The field becomes \page with a CRLF on each side, and one more CRLF follows the closing
    // brace.
    EXPECT_EQ(LireFichier(racine + QStringLiteral("res.rtf")), QByteArray("{\\rtf1 \r\n\\page\r\n}\r\n"));
    // The options file still holds the user's case, and so does the program.
    fondation::Fondation().NomDossier[0].clear();
    // The name was emptied in memory just before, so the value checked next can only come from the
    // file.
    fondation::LireOptions(p.messages);
    EXPECT_EQ(fondation::Fondation().NomDossier[0], QStringLiteral("FERME.ZQV"));
    EXPECT_EQ(p.messages.Nombre(), 0);
}

TEST(LigneCommandeIni, RemplacerEtQuestionParDefaut) {
    Programme p;
    const QString racine = p.installation.Racine();
    // Here quotes keep the spaces of the path inside one word, instead of #esp#.
    const QString modele = u'"' + racine + QStringLiteral("Mes modeles/Etude 2009.qvt\"");
    const QString resultat = MotLigneCommande(u"INI", racine + QStringLiteral("res.rtf"));
    p.installation.EcrireFichier(racine + QStringLiteral("res.rtf"), "ancien");
    // The default answer keeps the existing result: nothing was written, the status says so.
    EXPECT_EQ(p.Executer(QStringLiteral("INI ") + modele + u' ' + resultat + QStringLiteral(" OUVRIR")), 1);
    EXPECT_EQ(p.questions.posees.size(), 1);
    EXPECT_EQ(LireFichier(racine + QStringLiteral("res.rtf")), QByteArray("ancien"));
    // The x fills the fourth place so that Remplacer is the fifth word: INI, model, result, x,
    // Remplacer. The question count stays at 1 below, so this run replaced the file without
    // asking.
    EXPECT_EQ(p.Executer(QStringLiteral("INI ") + modele + u' ' + resultat + QStringLiteral(" x Remplacer")),
              0);
    EXPECT_EQ(p.questions.posees.size(), 1);
    EXPECT_EQ(LireFichier(racine + QStringLiteral("res.rtf")), QByteArray("{\\rtf1 \r\n\\page\r\n}\r\n"));
    // A missing model: a message and a failure status.
    EXPECT_EQ(p.Executer(QStringLiteral("INI ") +
                         MotLigneCommande(u"INI", racine + QStringLiteral("absent.qvt")) + u' ' +
                         MotLigneCommande(u"INI", racine + QStringLiteral("r2.rtf"))),
              1);
    EXPECT_FALSE(QFile::exists(racine + QStringLiteral("r2.rtf")));
}

// The arguments a shell passes stay whole: a quote in the result's name is kept in it, and a
// result of another name is never touched.
TEST(LigneCommandeIni, GuillemetDansUnCheminGarde) {
    Programme p;
    const QString racine = p.installation.Racine();
    // This is the name the result would get if the quote were dropped, so its content shows
    // whether the wrong file was written.
    p.installation.EcrireFichier(racine + QStringLiteral("cd.rtf"), "autre");
    // The words arrive already separated, unlike a single line that has to be cut up, so the quote
    // has no role as a delimiter. #esp# is still turned into a space in them.
    fondation::DefinirArgumentsProgramme(
        {QStringLiteral("INI"), racine + QStringLiteral("Mes#esp#modeles/Etude#esp#2009.qvt"),
         racine + QStringLiteral("c\"d.rtf"), QStringLiteral("x"), QStringLiteral("remplacer")});
    EXPECT_EQ(programme::ExecuterLigneCommande(p.messages, p.questions, p.progression, {}), 0);
    fondation::DefinirLigneCommande(QString());
    EXPECT_EQ(LireFichier(racine + QStringLiteral("c\"d.rtf")), QByteArray("{\\rtf1 \r\n\\page\r\n}\r\n"));
    EXPECT_EQ(LireFichier(racine + QStringLiteral("cd.rtf")), QByteArray("autre"));
}

TEST(LigneCommandeIni, OuvrirSansTraitementDeTexteLieOuvreLeChoixDeLEditeur) {
    Programme p;
    // With no editor path in the options, "ouvrir" has nothing to open the result with.
    fondation::Fondation().Options.CheminEditeur.clear();
    const QString racine = p.installation.Racine();
    // Ends with a space so that the suffix given to executer starts at the fourth word.
    const QString ligne = QStringLiteral("INI \"") + racine +
                          QStringLiteral("Mes modeles/Etude 2009.qvt\" ") +
                          MotLigneCommande(u"INI", racine + QStringLiteral("res.rtf")) + u' ';
    int verbes = 0;
    int choix = 0;
    const programme::FenetreVerbe fenetreVerbe = [&](const QString&) {
        ++verbes;
        return 0;
    };
    // Passes the two callbacks that Programme::Executer leaves out: one for verbs that open a
    // window, one for the choice of the editor.
    auto executer = [&](const QString& suite) {
        fondation::DefinirLigneCommande(ligne + suite);
        const int statut = programme::ExecuterLigneCommande(p.messages, p.questions, p.progression, {},
                                                            fenetreVerbe, [&] { ++choix; });
        fondation::DefinirLigneCommande(QString());
        return statut;
    };
    // On a desktop, the result is written, then the user is told and the editor choice opens.
    EXPECT_EQ(executer(QStringLiteral("ouvrir remplacer")), 0);
    EXPECT_EQ(choix, 1);
    ASSERT_EQ(p.messages.bulles.size(), 1);
    EXPECT_EQ(p.messages.bulles[0].ligne2,
              QStringLiteral("Aucun traitement de texte n'est actuellement lié à Quiltar !"));
    EXPECT_EQ(LireFichier(racine + QStringLiteral("res.rtf")), QByteArray("{\\rtf1 \r\n\\page\r\n}\r\n"));
    // Without "ouvrir" nothing is opened, so nothing is asked.
    EXPECT_EQ(executer(QStringLiteral("x remplacer")), 0);
    // The counter is cumulative: still 1 means that this second run did not open the choice again.
    EXPECT_EQ(choix, 1);
    EXPECT_EQ(verbes, 0);
    // "remplacer" counts only as the fifth word: fourth, the question is asked and its default
    // answer keeps the result.
    EXPECT_TRUE(p.questions.posees.isEmpty());
    EXPECT_EQ(executer(QStringLiteral("remplacer")), 1);
    EXPECT_EQ(p.questions.posees.size(), 1);
    EXPECT_EQ(choix, 1);
}

TEST(LigneCommandeIni, FichiersQuiNeSontPasDesFichiersNommesSansBloquer) {
    // Pipes in place of Kalvo's parameter file, of donnees.INI and of a logo held the command
    // line for ever: each reads as missing, is named once, and the document is written.
    InstallationKalvo installation;
    const QString racine = installation.Racine();
    // Two fields read donnees.INI, so a single message about it below shows that the second lookup
    // does not repeat it.
    installation.EcrireFichier(racine + QStringLiteral("Quiltar/m.QVT"),
                               "{\\rtf1 #zqv(INI:Ville)# #zqv(INI:Rue)# #zqv(OrgaLogo1)#}");
    QDir().mkpath(racine + QStringLiteral("ParamLog"));
    const TubeNomme parametres(racine + QStringLiteral("ParamLog/Kalvo.par"));
    const TubeNomme ini(racine + QStringLiteral("Quiltar/donnees.INI"));
    const TubeNomme logo(racine + QStringLiteral("logo.png"));

    MessagesEnregistres messages;
    // An unreadable parameter file does not stop the start: it is told in a box, and the program
    // goes on with no parameters from it.
    ASSERT_EQ(programme::DemarrerProgramme(installation.DossierProgramme(), QString(), messages),
              programme::SuiteDemarrage::Continuer);
    ASSERT_EQ(messages.boites.size(), 1);
    EXPECT_TRUE(messages.boites[0].contains(racine + QStringLiteral("ParamLog/Kalvo.par")));
    // An organisation whose logo is the pipe, as another parameter file would give it.
    fondation::Fondation().Organismes[1].Logo =
        QStringLiteral("C:") + QString(racine).replace(u'/', u'\\') + QStringLiteral("logo.png");

    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    fondation::DefinirLigneCommande(QStringLiteral("INI ") +
                                    MotLigneCommande(u"INI", racine + QStringLiteral("Quiltar/m.QVT")) +
                                    u' ' + MotLigneCommande(u"INI", racine + QStringLiteral("r.rtf")));
    EXPECT_EQ(programme::ExecuterLigneCommande(messages, questions, progression, {}), 0);
    fondation::DefinirLigneCommande(QString());
    // Each of the three fields without a value becomes \~, RTF's non-breaking space, between two
    // CRLFs. The plain spaces between the fields are kept.
    EXPECT_EQ(LireFichier(racine + QStringLiteral("r.rtf")),
              QByteArray("{\\rtf1 \r\n\\~\r\n \r\n\\~\r\n \r\n\\~\r\n}\r\n"));
    QStringList nommes;
    for (const auto& bulle : messages.bulles)
        nommes << bulle.ligne2;
    // The parameter file was told in a box at the start, so only donnees.INI and the logo remain,
    // in the order of their fields.
    ASSERT_EQ(nommes.size(), 2) << qPrintable(nommes.join(u'\n'));
    EXPECT_TRUE(nommes[0].contains(racine + QStringLiteral("Quiltar/donnees.INI")));
    EXPECT_TRUE(nommes[1].contains(racine + QStringLiteral("logo.png")));
    // Opening a FIFO for reading normally blocks until a writer appears, so the kind of file has
    // to be known before it is opened.
    EXPECT_FALSE(parametres.Ouvert() || ini.Ouvert() || logo.Ouvert());
}

// A pipe or a link to a device at the result's path is never replaced by the document: refused,
// told with the path, and the run fails.
TEST(LigneCommandeIni, ResultatQuiNEstPasUnFichierRefuse) {
    Programme p;
    const QString racine = p.installation.Racine();
    const TubeNomme tube(racine + QStringLiteral("tube.rtf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), racine + QStringLiteral("null.rtf")));
    for (const QString& nom : {QStringLiteral("tube.rtf"), QStringLiteral("null.rtf")}) {
        // Emptied for each name so that the count of 1 below concerns this run alone.
        p.messages.bulles.clear();
        // "remplacer" is the fifth word, so the refusal cannot come from the default answer to the
        // replacement question.
        EXPECT_EQ(p.Executer(QStringLiteral("INI ") + MotLigneCommande(u"INI", racine) +
                             QStringLiteral("Mes#esp#modeles/Etude#esp#2009.qvt ") +
                             MotLigneCommande(u"INI", racine + nom) + QStringLiteral(" x remplacer")),
                  1);
        ASSERT_EQ(p.messages.bulles.size(), 1) << qPrintable(nom);
        EXPECT_TRUE(p.messages.bulles[0].ligne2.contains(racine + nom))
            << qPrintable(p.messages.bulles[0].ligne2);
        EXPECT_TRUE(p.messages.bulles[0].ligne3.contains(QStringLiteral("pas un fichier ordinaire")))
            << qPrintable(p.messages.bulles[0].ligne3);
    }
    EXPECT_FALSE(QFileInfo(racine + QStringLiteral("tube.rtf")).isFile());
    // The link's target is checked too, since a write that followed the link would reach the
    // device itself.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/null")).isFile());
    EXPECT_FALSE(tube.Ouvert());
}

// A model given as its own result, however the result's name is written: refused before anything
// is asked or written, with a failure status, the model whole.
TEST(LigneCommandeIni, ModeleDonneCommeSonPropreResultatRefuse) {
    Programme p;
    const QString dossier = p.installation.Racine() + QStringLiteral("Modeles");
    const QByteArray modele = "{\\rtf1 #zqv(saut2page)# #zqv(nomSociete)#}";
    for (const char* nom : {"m.rtf", "same.QVT"})
        p.installation.EcrireFichier(dossier + u'/' + QLatin1String(nom), modele);
    ASSERT_TRUE(QDir().mkpath(dossier + QStringLiteral("/sous")));
    ASSERT_TRUE(QFile::link(dossier + QStringLiteral("/m.rtf"), dossier + QStringLiteral("/lien.rtf")));
    // A hard link has a path of its own but the same inode, so resolving links in the name is not
    // enough to recognise it as the model.
    ASSERT_EQ(::link(QFile::encodeName(dossier + QStringLiteral("/m.rtf")).constData(),
                     QFile::encodeName(dossier + QStringLiteral("/dur.rtf")).constData()),
              0);
    // Taken once all the files and links exist, so that a name added or lost by a run shows up.
    const QStringList presents = QDir(dossier).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Names written as the user types them in the model's folder.
    const struct Retour {
        // The working directory belongs to the whole process, so it is saved here and put back by
        // the destructor, even when an ASSERT leaves the test early. Declared after p, this object
        // is destroyed before it, so the process leaves the model's folder first.
        QString ici = QDir::currentPath();
        ~Retour() { QDir::setCurrent(ici); }
    } retour;
    ASSERT_TRUE(QDir::setCurrent(dossier));
    // Every pair names one file in two ways: the same word, a path through "." or "..", a symbolic
    // link on either side, or a hard link.
    const struct {
        const char *modele, *resultat;
    } cas[] = {
        {"m.rtf", "m.rtf"},   {"m.rtf", "./m.rtf"},     {"m.rtf", "sous/../m.rtf"},
        {"./m.rtf", "m.rtf"}, {"m.rtf", "lien.rtf"},    {"lien.rtf", "m.rtf"},
        {"m.rtf", "dur.rtf"}, {"same.QVT", "same.QVT"}, {"same.QVT", "../Modeles/same.QVT"},
    };
    for (const auto& c : cas)
        for (const QString& fin : {QString(), QStringLiteral(" x remplacer")}) {
            // Tried with and without "remplacer": permission to replace must not lift the refusal,
            // and without it the question must not come first.
            const QString ligne =
                QStringLiteral("INI %1 %2").arg(QLatin1String(c.modele), QLatin1String(c.resultat)) + fin;
            SCOPED_TRACE(ligne.toStdString());
            p.messages.bulles.clear();
            EXPECT_EQ(p.Executer(ligne), 1);
            EXPECT_TRUE(p.questions.posees.isEmpty());
            ASSERT_EQ(p.messages.bulles.size(), 1);
            // The message quotes the result as typed, such as "./m.rtf", not as resolved.
            EXPECT_EQ(p.messages.bulles[0].ligne2,
                      QStringLiteral("Le document à créer \"%1\" est le modèle de document lui-même : il "
                                     "n'a pas été créé.")
                          .arg(QLatin1String(c.resultat)));
            for (const char* nom : {"m.rtf", "same.QVT"})
                EXPECT_EQ(LireFichier(dossier + u'/' + QLatin1String(nom)), modele) << nom;
            // A document moved into place over this name would have turned the link into a regular
            // file.
            EXPECT_TRUE(QFileInfo(dossier + QStringLiteral("/lien.rtf")).isSymLink());
            EXPECT_EQ(QDir(dossier).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), presents);
        }
}

// The current case changes only when a verb runs on a case folder: an unknown verb, a verb that
// cannot run, or a path that is no case folder leaves it as it was.
TEST(LigneCommandeVerbes, LeDossierCourantNeChangeQueSurUnDossierKalvo) {
    Programme p;
    const QString racine = p.installation.Racine();
    p.installation.EcrireFichier(racine + QStringLiteral("passwd"), "root:x:0:0");
    // A folder with a case's extension but no identity file in it.
    QDir().mkpath(racine + QStringLiteral("Dossiers/VIDE.ZQV"));
    // The identity file has the same name as its case folder; here that name is taken by a
    // directory.
    QDir().mkpath(racine + QStringLiteral("Dossiers/DOSSIER.ZQV/DOSSIER.ZQV"));
    p.installation.EcrireDossier(QStringLiteral("AUTRE.ZQV"), IdentiteSociete());
    int fenetres = 0;
    const programme::FenetreVerbe fenetreVerbe = [&](const QString&) {
        ++fenetres;
        return 0;
    };
    const auto executer = [&](const QString& ligne, bool affichage) {
        fondation::DefinirLigneCommande(ligne);
        // Without a display the callback is an empty function, which is how the program learns
        // that no window can be opened.
        const int statut = programme::ExecuterLigneCommande(
            p.messages, p.questions, p.progression, {}, affichage ? fenetreVerbe : programme::FenetreVerbe());
        fondation::DefinirLigneCommande(QString());
        return statut;
    };
    const auto ligne = [&racine](const QString& verbe, const QString& chemin) {
        return verbe + u' ' + MotLigneCommande(verbe, racine + chemin);
    };
    // The statuses expected are 0 for an unknown verb, 1 for a path that is no case folder, and 2
    // for a valid case whose verb has no window to run in.
    const struct {
        QString ligne;
        bool affichage;
        int statut;
    } cas[] = {
        {QStringLiteral("BIDON /nonexistent/x"), true, 0},
        {ligne(QStringLiteral("OUVRIR"), QStringLiteral("passwd")), true, 1},
        {ligne(QStringLiteral("GRAPH"), QStringLiteral("Dossiers/VIDE.ZQV")), true, 1},
        {ligne(QStringLiteral("CREER"), QStringLiteral("Dossiers/DOSSIER.ZQV")), true, 1},
        {ligne(QStringLiteral("CREER"), QStringLiteral("Dossiers/AUTRE.ZQV")), false, 2},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(executer(c.ligne, c.affichage), c.statut) << qPrintable(c.ligne);
        EXPECT_EQ(fondation::Fondation().NomDossier[0], QStringLiteral("FERME.ZQV")) << qPrintable(c.ligne);
        // Emptied and read again to check the file as well as the memory. It also puts the saved
        // case back in memory for the next line.
        fondation::Fondation().NomDossier[0].clear();
        fondation::LireOptions(p.messages);
        EXPECT_EQ(fondation::Fondation().NomDossier[0], QStringLiteral("FERME.ZQV")) << qPrintable(c.ligne);
    }
    EXPECT_EQ(fenetres, 0);
    // The messages of all five lines have piled up in one list, so the expected one is searched
    // for rather than taken by position.
    EXPECT_TRUE(std::any_of(p.messages.bulles.begin(), p.messages.bulles.end(), [&](const auto& bulle) {
        return bulle.ligne2 ==
               u'"' + racine +
                   QStringLiteral("Dossiers/DOSSIER.ZQV\" n'est pas un dossier Kalvo : son fichier "
                                  "d'identité \"") +
                   racine + QStringLiteral("Dossiers/DOSSIER.ZQV/DOSSIER.ZQV\" n'est pas un fichier.");
    }));
    // The same line as the last refused one, now with a display: the window callback runs once and
    // the case changes, so the earlier refusal was due to the missing display alone.
    EXPECT_EQ(executer(ligne(QStringLiteral("CREER"), QStringLiteral("Dossiers/AUTRE.ZQV")), true), 0);
    EXPECT_EQ(fenetres, 1);
    EXPECT_EQ(fondation::Fondation().NomDossier[0], QStringLiteral("AUTRE.ZQV"));
}
