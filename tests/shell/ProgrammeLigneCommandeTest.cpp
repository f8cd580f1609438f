// The program itself run on the command line, as a user or a script runs it.

#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "shell/Demarrage.h"
#include "support/FichiersAtypiques.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/Programmes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

using namespace Qt::StringLiterals;

#ifdef QUILTAR_EXECUTABLE

namespace {

// A user's run without a display, in a session of its own: its temporary folder starts empty.
class ProgrammeLigneCommande : public ::testing::Test {
protected:
    void SetUp() override {
        installation.EcrireParamKalvo({}, 0);
        quiltar = installation.DossierProgramme() + u"/quiltar"_s;
        ASSERT_TRUE(QDir().mkpath(installation.DossierProgramme()));
        ASSERT_TRUE(CopierProgramme(QStringLiteral(QUILTAR_EXECUTABLE), quiltar));
        installation.EcrireFichier(installation.Racine() + u"Modele.QVT"_s, "{\\rtf1 #zqv(saut2page)#}");
        // The user's options, as an earlier run left them.
        programme::InitialiserDossiers(installation.DossierProgramme());
        ASSERT_TRUE(fondation::LireOptions(messages));
        fondation::Fondation().Options.ModeInsertion = 1;
        ASSERT_TRUE(fondation::EcrireOptions(messages));
        environnement = QProcessEnvironment::systemEnvironment();
        for (const QString& nom : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
            environnement.remove(nom);
        environnement.insert(u"TMPDIR"_s, tmp.path());
        environnement.insert(u"XDG_RUNTIME_DIR"_s, execution.path());
    }

    ExecutionDeTest Executer(const QStringList& arguments) const {
        return ExecuterProgramme(quiltar, arguments, environnement, 60000);
    }
    QString Chemin(const QString& nom) const { return installation.Racine() + nom; }

    // The user's options name paths of the installation.
    InstallationKalvo installation{EmplacementInstallation::Court};
    MessagesEnregistres messages;
    QTemporaryDir tmp;
    QTemporaryDir execution;
    QString quiltar;
    QProcessEnvironment environnement;
};

// The file's identity on disk: a write through a temporary file gives a new one.
ino_t Inode(const QString& chemin) {
    struct stat etat {};
    return ::stat(QFile::encodeName(chemin).constData(), &etat) == 0 ? etat.st_ino : 0;
}

// Whether process group `groupe` has ended within a minute; one still there is then killed.
bool GroupeFini(pid_t groupe) {
    bool fini = false;
    for (int i = 0; i < 600 && !fini; ++i) {
        fini = ::kill(-groupe, 0) != 0 && errno == ESRCH;
        if (!fini) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!fini) ::kill(-groupe, SIGKILL);
    return fini;
}

} // namespace

TEST_F(ProgrammeLigneCommande, IniEcritLeResultatEtRienDAutre) {
    const ino_t options = Inode(fondation::CheminOptions());
    const ExecutionDeTest e = Executer({u"INI"_s, Chemin(u"Modele.QVT"_s), Chemin(u"Resultat.rtf"_s)});
    ASSERT_EQ(e.code, 0) << e.sortie.toStdString();
    EXPECT_EQ(LireFichier(Chemin(u"Resultat.rtf"_s)), QByteArray("{\\rtf1 \r\n\\page\r\n}\r\n"));
    EXPECT_TRUE(e.sortie.isEmpty()) << e.sortie.toStdString();
    // Options unchanged, so not written; no LibreOffice started, so no profile made for it.
    EXPECT_EQ(Inode(fondation::CheminOptions()), options);
    EXPECT_TRUE(QDir(tmp.path()).isEmpty()) << QDir(tmp.path()).entryList().join(u' ').toStdString();

    // An existing result: the question takes its default answer, the status says nothing was
    // written.
    const ExecutionDeTest encore = Executer({u"ini"_s, Chemin(u"Modele.QVT"_s), Chemin(u"Resultat.rtf"_s)});
    EXPECT_EQ(encore.code, 1);
    EXPECT_TRUE(encore.sortie.contains(u"Voulez-vous le remplacer ? -> Non"_s))
        << encore.sortie.toStdString();
    // A missing model: told in French, failure status.
    const ExecutionDeTest absent = Executer({u"INI"_s, Chemin(u"absent.QVT"_s), Chemin(u"autre.rtf"_s)});
    EXPECT_EQ(absent.code, 1);
    EXPECT_FALSE(absent.sortie.isEmpty());
    EXPECT_FALSE(QFile::exists(Chemin(u"autre.rtf"_s)));
    EXPECT_EQ(Inode(fondation::CheminOptions()), options);
}

TEST_F(ProgrammeLigneCommande, LeProgrammeNeLieQueQtCore) {
    // The dynamic loader lists what the program needs, then stops.
    QProcessEnvironment liste = environnement;
    liste.insert(u"LD_TRACE_LOADED_OBJECTS"_s, u"1"_s);
    QProcess processus;
    processus.setProcessEnvironment(liste);
    processus.start(quiltar, {});
    ASSERT_TRUE(processus.waitForFinished(60000));
    const QString bibliotheques = QString::fromLocal8Bit(processus.readAllStandardOutput());
    EXPECT_TRUE(bibliotheques.contains(u"libQt6Core"_s)) << bibliotheques.toStdString();
    // The windows, the drawing and LibreOffice come from modules, at their first use.
    for (const QString& nom : {u"libQt6Gui"_s, u"libQt6Widgets"_s, u"libxcb"_s, u"libcrypto"_s, u"libuno_"_s})
        EXPECT_FALSE(bibliotheques.contains(nom)) << nom.toStdString() << bibliotheques.toStdString();
    // Nor does the windows' module need the cryptography library, which only the administrator's
    // password uses, or Qt's print support, which only a print uses (the printing module's):
    // every window's start would wait for them.
    const auto dependances = [&](const char* fichier) {
        QProcess ldd;
        ldd.start(u"ldd"_s, {installation.DossierProgramme() + u'/' + QLatin1String(fichier)});
        EXPECT_TRUE(ldd.waitForFinished(60000));
        return QString::fromLocal8Bit(ldd.readAllStandardOutput());
    };
    const QString module = dependances(fondation::FichierModuleFenetres);
    EXPECT_TRUE(module.contains(u"libQt6Widgets"_s)) << module.toStdString();
    for (const QString& nom : {u"libcrypto"_s, u"libQt6PrintSupport"_s})
        EXPECT_FALSE(module.contains(nom)) << nom.toStdString() << module.toStdString();
    const QString impression = dependances(fondation::FichierModuleImpression);
    EXPECT_TRUE(impression.contains(u"libQt6PrintSupport"_s)) << impression.toStdString();
    // The modules are loaded without binding every symbol of the libraries they bring; each binds
    // its own references at load, so that one it lacks is still told when it is loaded.
    for (const char* fichier : {fondation::FichierModuleFenetres, fondation::FichierModuleDessin,
                                fondation::FichierModuleImpression}) {
        QProcess readelf;
        readelf.start(u"readelf"_s,
                      {u"-d"_s, installation.DossierProgramme() + u'/' + QLatin1String(fichier)});
        ASSERT_TRUE(readelf.waitForFinished(60000));
        const QString dynamique = QString::fromLocal8Bit(readelf.readAllStandardOutput());
        EXPECT_TRUE(dynamique.contains(u"BIND_NOW"_s)) << fichier << dynamique.toStdString();
    }
}

// The program without its modules: a generation without pictures needs none; one with a graph
// says which file is missing and writes the rest; the windows' modes say it and end.
TEST_F(ProgrammeLigneCommande, SansSesModulesLaGenerationSeFaitEtLeManqueEstDitEnFrancais) {
    for (const char* module : {fondation::FichierModuleFenetres, fondation::FichierModuleDessin})
        ASSERT_TRUE(QFile::remove(installation.DossierProgramme() + u'/' + QLatin1String(module)));

    const ExecutionDeTest simple = Executer({u"INI"_s, Chemin(u"Modele.QVT"_s), Chemin(u"Resultat.rtf"_s)});
    EXPECT_EQ(simple.code, 0) << simple.sortie.toStdString();
    EXPECT_TRUE(simple.sortie.isEmpty()) << simple.sortie.toStdString();

    installation.EcrireFichier(Chemin(u"Graphique.QVT"_s), "{\\rtf1 Avant #zqv(gph(Lait;2;1))# apr\\'e8s}");
    const ExecutionDeTest graphique =
        Executer({u"INI"_s, Chemin(u"Graphique.QVT"_s), Chemin(u"Graphique.rtf"_s)});
    EXPECT_EQ(graphique.code, 0) << graphique.sortie.toStdString();
    const QString dessin =
        installation.DossierProgramme() + u'/' + QLatin1String(fondation::FichierModuleDessin);
    EXPECT_TRUE(graphique.sortie.contains(u"Le fichier \""_s + dessin +
                                          u"\" du dessin de Quiltar est absent : réinstallez Quiltar."_s))
        << graphique.sortie.toStdString();
    EXPECT_TRUE(graphique.sortie.contains(u"Les logos et les graphiques ne sont pas insérés"_s))
        << graphique.sortie.toStdString();
    EXPECT_EQ(graphique.sortie.count(u"du dessin de Quiltar"_s), 1) << graphique.sortie.toStdString();
    // The text around the graph is written, the graph left out.
    const QByteArray ecrit = LireFichier(Chemin(u"Graphique.rtf"_s));
    EXPECT_TRUE(ecrit.startsWith("{\\rtf1 Avant ") && ecrit.contains(" apr\\'e8s}") &&
                !ecrit.contains("pict"))
        << ecrit.toStdString();

    const QString fenetres =
        installation.DossierProgramme() + u'/' + QLatin1String(fondation::FichierModuleFenetres);
    for (const QStringList& mots : {QStringList{}, QStringList{u"GRAPH"_s, installation.Racine()}}) {
        const ExecutionDeTest e = Executer(mots);
        EXPECT_EQ(e.code, 1) << e.sortie.toStdString();
        EXPECT_TRUE(e.sortie.contains(u"Le fichier \""_s + fenetres +
                                      u"\" des fenêtres de Quiltar est absent : réinstallez Quiltar."_s))
            << e.sortie.toStdString();
    }

    // A file in the module's place that is not one.
    installation.EcrireFichier(fenetres, "pas une bibliothèque");
    const ExecutionDeTest faux = Executer({});
    EXPECT_EQ(faux.code, 1);
    // Its cause in French, not in the system loader's English.
    EXPECT_TRUE(
        faux.sortie.contains(u"des fenêtres de Quiltar ne peut pas être chargé (réinstallez Quiltar) : "
                             u"ce n'est pas une bibliothèque partagée valide."_s))
        << faux.sortie.toStdString();
    EXPECT_FALSE(faux.sortie.contains(u"Cannot load"_s)) << faux.sortie.toStdString();
}

// What a generation's command line lacks or cannot do is said in French, the old result kept.
TEST_F(ProgrammeLigneCommande, CeQuiEmpecheLaGenerationEstDit) {
    const struct {
        QStringList mots;
        QString dit;
    } cas[] = {
        {{u"INI"_s}, u"Aucun modèle de document n'est indiqué"_s},
        {{u"INI"_s, u""_s, Chemin(u"Resultat.rtf"_s)}, u"Aucun modèle de document n'est indiqué"_s},
        {{u"INI"_s, Chemin(u"Modele.QVT"_s)}, u"Aucun document à créer n'est indiqué"_s},
    };
    for (const auto& c : cas) {
        const ExecutionDeTest e = Executer(c.mots);
        EXPECT_EQ(e.code, 1) << c.mots.join(u' ').toStdString();
        EXPECT_TRUE(e.sortie.contains(c.dit) && e.sortie.contains(u"Utilisation : quiltar INI"_s))
            << e.sortie.toStdString();
    }
    EXPECT_FALSE(QFile::exists(Chemin(u"Resultat.rtf"_s)));

    // A folder where the result goes.
    ASSERT_TRUE(QDir().mkpath(Chemin(u"Dossier.rtf"_s)));
    const ExecutionDeTest dossier = Executer({u"INI"_s, Chemin(u"Modele.QVT"_s), Chemin(u"Dossier.rtf"_s)});
    EXPECT_EQ(dossier.code, 1);
    EXPECT_TRUE(dossier.sortie.contains(u"c'est un dossier"_s)) << dossier.sortie.toStdString();

    // Past the file-size limit the writing fails and is told; nothing is left of it, the old
    // result stays, and a run that converts leaves no RTF text of its own either.
    QByteArray grand("{\\rtf1 ");
    grand += QByteArray(64 * 1024, 'a') + "}";
    installation.EcrireFichier(Chemin(u"Grand.QVT"_s), grand);
    for (const QString& resultat : {u"Ancien.rtf"_s, u"Ancien.doc"_s}) {
        installation.EcrireFichier(Chemin(resultat), "ancien");
        QProcess processus;
        processus.setProcessChannelMode(QProcess::MergedChannels);
        processus.setProcessEnvironment(environnement);
        processus.setChildProcessModifier([] {
            const rlimit limite{16 * 1024, 16 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limite);
        });
        processus.start(quiltar,
                        {u"INI"_s, Chemin(u"Grand.QVT"_s), Chemin(resultat), u"x"_s, u"remplacer"_s});
        ASSERT_TRUE(processus.waitForFinished(60000));
        const QString sortie = QString::fromLocal8Bit(processus.readAll());
        EXPECT_EQ(processus.exitStatus(), QProcess::NormalExit) << sortie.toStdString();
        EXPECT_EQ(processus.exitCode(), 1) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(u"fichier trop grand"_s)) << sortie.toStdString();
        EXPECT_EQ(LireFichier(Chemin(resultat)), QByteArray("ancien"));
        EXPECT_TRUE(QDir(installation.Racine()).entryList({u"Ancien.*.rtf"_s}, QDir::Files).isEmpty())
            << QDir(installation.Racine()).entryList().join(u' ').toStdString();
    }
}

// A result on a disk mounted read-only: nothing is written, and the run says why, with nothing to
// click on a terminal.
TEST_F(ProgrammeLigneCommande, ResultatSurUnDisqueEnLectureSeule) {
    const DisqueLectureSeule disque;
    if (disque.Racine().isEmpty()) GTEST_SKIP() << "aucun disque ne peut être monté ici";
    const QString dossier = QDir::toNativeSeparators(QFileInfo(disque.Racine()).absolutePath());
    const struct {
        QString nom;
        QString cause;
    } cas[] = {
        {u"Resultat.rtf"_s, u"Description technique de l'erreur : disque en lecture seule"_s},
        // Converted, its RTF text would first be written beside it.
        {u"Resultat.doc"_s,
         u"Le dossier \"%1\" n'accepte pas de nouveau fichier : disque en lecture seule."_s.arg(dossier)},
    };
    for (const auto& c : cas) {
        const ExecutionDeTest e = Executer({u"INI"_s, Chemin(u"Modele.QVT"_s), disque.Racine() + c.nom});
        EXPECT_EQ(e.code, 1) << e.sortie.toStdString();
        EXPECT_TRUE(e.sortie.contains(u"Erreur détectée :\n"_s)) << e.sortie.toStdString();
        EXPECT_TRUE(e.sortie.contains(c.cause + u'\n')) << e.sortie.toStdString();
        EXPECT_FALSE(e.sortie.contains(u"liquez"_s)) << e.sortie.toStdString();
    }
}

// A run killed while LibreOffice converts its result ends the conversion with it; the RTF text
// it left beside the result goes with the next run's.
TEST_F(ProgrammeLigneCommande, UneConversionFinitAvecSonRun) {
    // A stand-in for soffice that tells its group and stays, until told to fail at once.
    const QString soffice = installation.Racine() + u"soffice/soffice"_s;
    installation.EcrireFichier(soffice, R"sh(#!/bin/sh
if [ "$1" = --version ]; then echo "LibreOffice 7.4.7.2 40(Build:2)"; exit 0; fi
ici="$(dirname "$0")"
[ -f "$ici/echouer" ] && exit 1
echo $$ > "$ici/groupe.tmp" && mv "$ici/groupe.tmp" "$ici/groupe"
exec sleep 600
)sh");
    QFile::setPermissions(soffice, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    fondation::Fondation().Options.CheminEditeur = soffice;
    ASSERT_TRUE(fondation::EcrireOptions(messages));

    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.setProcessEnvironment(environnement);
    run.start(quiltar, {u"INI"_s, Chemin(u"Modele.QVT"_s), Chemin(u"Resultat.doc"_s)});
    ASSERT_TRUE(run.waitForStarted());
    const QString fichierGroupe = installation.Racine() + u"soffice/groupe"_s;
    for (int i = 0; i < 600 && !QFile::exists(fichierGroupe); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const pid_t groupe = static_cast<pid_t>(LireFichier(fichierGroupe).trimmed().toLongLong());
    ASSERT_GT(groupe, 0) << QString::fromLocal8Bit(run.readAll()).toStdString();
    ::kill(static_cast<pid_t>(run.processId()), SIGKILL);
    run.waitForFinished();
    const bool fini = GroupeFini(groupe);
    EXPECT_TRUE(fini) << "la conversion du run tué tourne encore";

    const auto restes = [&] {
        return QDir(installation.Racine()).entryList({u"Resultat.*.rtf"_s}, QDir::Files | QDir::Hidden);
    };
    EXPECT_EQ(restes().size(), 1) << restes().join(u' ').toStdString();
    installation.EcrireFichier(installation.Racine() + u"soffice/echouer"_s, "");
    const ExecutionDeTest suivant = Executer({u"INI"_s, Chemin(u"Modele.QVT"_s), Chemin(u"Resultat.doc"_s)});
    EXPECT_EQ(suivant.code, 1) << suivant.sortie.toStdString();
    EXPECT_TRUE(restes().isEmpty()) << restes().join(u' ').toStdString();
}

// A run ended by a signal (Ctrl+C, `kill`, the terminal closed) while LibreOffice converts its
// result still dies of it at once, but first removes the RTF text it wrote beside the result: no
// run has to come after it. The old result stays and the conversion ends with the run.
TEST_F(ProgrammeLigneCommande, UnRunArreteParUnSignalNeLaisseRienDeProvisoire) {
    // The stand-in soffice tells its group and stays.
    const QString soffice = installation.Racine() + u"soffice/soffice"_s;
    installation.EcrireFichier(soffice, R"sh(#!/bin/sh
if [ "$1" = --version ]; then echo "LibreOffice 7.4.7.2 40(Build:2)"; exit 0; fi
ici="$(dirname "$0")"
echo $$ > "$ici/groupe.tmp" && mv "$ici/groupe.tmp" "$ici/groupe"
exec sleep 600
)sh");
    QFile::setPermissions(soffice, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    fondation::Fondation().Options.CheminEditeur = soffice;
    ASSERT_TRUE(fondation::EcrireOptions(messages));
    const QString resultat = Chemin(u"Résultat de l'été.doc"_s);
    installation.EcrireFichier(resultat, "ancien");
    const QString fichierGroupe = installation.Racine() + u"soffice/groupe"_s;

    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        QFile::remove(fichierGroupe);
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.setProcessEnvironment(environnement);
        run.start(quiltar, {u"INI"_s, Chemin(u"Modele.QVT"_s), resultat, u"-"_s, u"remplacer"_s});
        ASSERT_TRUE(run.waitForStarted());
        for (int i = 0; i < 600 && !QFile::exists(fichierGroupe); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const pid_t groupe = static_cast<pid_t>(LireFichier(fichierGroupe).trimmed().toLongLong());
        ASSERT_GT(groupe, 0) << QString::fromLocal8Bit(run.readAll()).toStdString();
        const QStringList pendant =
            QDir(installation.Racine()).entryList({u"Résultat de l'été*"_s}, QDir::Files);
        ::kill(static_cast<pid_t>(run.processId()), signal);
        const bool finiSeul = run.waitForFinished(10000);
        if (!finiSeul) run.kill();
        run.waitForFinished();
        EXPECT_TRUE(finiSeul) << "le run ne finit pas sur le signal";
        EXPECT_EQ(run.exitStatus(), QProcess::CrashExit);
        const bool fini = GroupeFini(groupe);
        EXPECT_TRUE(fini) << "la conversion du run arrêté tourne encore";
        // The RTF text was there while the conversion ran, and went with the run.
        EXPECT_EQ(pendant.size(), 2) << pendant.join(u' ').toStdString();
        EXPECT_EQ(QDir(installation.Racine())
                      .entryList({u"Résultat de l'été*"_s}, QDir::Files)
                      .join(u" | ")
                      .toStdString(),
                  "Résultat de l'été.doc");
        EXPECT_EQ(LireFichier(resultat), "ancien");
    }
}

#endif
