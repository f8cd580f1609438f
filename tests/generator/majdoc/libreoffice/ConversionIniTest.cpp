// A ".doc" result of the command line, without a display: converted by the program's own
// headless LibreOffice.

#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/LibreOfficeSansTete.h"
#include "support/Programmes.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

// Without a display: the conversion is made by a headless LibreOffice of the program's own.
ExecutionDeTest Executer(const QString& programme, const QStringList& arguments) {
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.remove(QStringLiteral("DISPLAY"));
    environnement.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environnement.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return ExecuterProgramme(programme, arguments, environnement, 240000);
}

// LibreOffice's own work folders ("lu<…>.tmp") anywhere under `dossier`, as paths inside it.
QStringList DossiersDeTravailLibreOffice(const QString& dossier) {
    QStringList trouves;
    QDirIterator i(dossier, {QStringLiteral("lu*.tmp")}, QDir::AllEntries | QDir::Hidden | QDir::System,
                   QDirIterator::Subdirectories);
    while (i.hasNext())
        trouves << QDir(dossier).relativeFilePath(i.next());
    return trouves;
}

} // namespace

TEST(ConversionSansTete, RtfEnDocEtRetour) {
    QTemporaryDir dossier;
    pilotes::LibreOfficePrive libreOffice(fondation::Fondation().Options);
    ASSERT_TRUE(libreOffice.Erreur().isEmpty()) << libreOffice.Erreur().toStdString();
    const QString source = dossier.filePath(QStringLiteral("a.doc"));
    EcrireFichierTest(source, "{\\rtf1\\ansi Bonjour\\par}");
    QString erreur;
    // In place: the RTF text under a ".doc" name becomes a Word document.
    ASSERT_TRUE(libreOffice.Convertir(source, source, pilotes::FormatDocument::Doc, &erreur))
        << erreur.toStdString();
    EXPECT_TRUE(LireFichier(source).startsWith("\xD0\xCF\x11\xE0"));
    const QString retour = dossier.filePath(QStringLiteral("b.rtf"));
    ASSERT_TRUE(libreOffice.Convertir(source, retour, pilotes::FormatDocument::Rtf, &erreur))
        << erreur.toStdString();
    EXPECT_TRUE(LireFichier(retour).contains("Bonjour"));
    // A source that cannot be read: a failure, and the target is left alone.
    EcrireFichierTest(retour, "ancien");
    EXPECT_FALSE(libreOffice.Convertir(dossier.filePath(QStringLiteral("absent.doc")), retour,
                                       pilotes::FormatDocument::Rtf, &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_EQ(LireFichier(retour), QByteArray("ancien"));
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files).size(), 2);
}

TEST(ConversionSansTete, IniEcritUnVraiDocumentWord) {
    InstallationKalvo installation;
    installation.EcrireParamKalvo({}, 0);
    const QString quiltar = installation.DossierProgramme() + QStringLiteral("/quiltar");
    ASSERT_TRUE(QDir().mkpath(installation.DossierProgramme()));
    ASSERT_TRUE(CopierProgramme(QStringLiteral(QUILTAR_EXECUTABLE), quiltar));
    const QString modele = installation.Racine() + QStringLiteral("Modele.QVT");
    installation.EcrireFichier(
        modele, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Bonjour#zqv(saut2page)#Suite\\par}");
    const QString resultat = installation.Racine() + QStringLiteral("Resultat.doc");

    const ExecutionDeTest run = Executer(quiltar, {QStringLiteral("INI"), modele, resultat});
    ASSERT_TRUE(run.finie) << run.sortie.toStdString();
    ASSERT_EQ(run.code, 0) << run.sortie.toStdString();

    EXPECT_TRUE(LireFichier(resultat).startsWith("\xD0\xCF\x11\xE0"));
    QProcess file;
    file.start(QStringLiteral("file"), {QStringLiteral("-b"), resultat});
    ASSERT_TRUE(file.waitForFinished(30000));
    const QString type = QString::fromLocal8Bit(file.readAllStandardOutput());
    EXPECT_TRUE(type.contains(QStringLiteral("Composite Document File V2 Document"))) << type.toStdString();
    EXPECT_FALSE(QFile::exists(installation.Racine() + QStringLiteral("Resultat.rtf")));

    LibreOfficeSansTete lecteur;
    QString erreur;
    const QString txt = lecteur.Convertir(resultat, QStringLiteral("txt:Text (encoded):UTF8"),
                                          installation.Racine() + QStringLiteral("lu"), &erreur);
    ASSERT_FALSE(txt.isEmpty()) << erreur.toStdString();
    const QString texte = QString::fromUtf8(LireFichier(txt));
    EXPECT_TRUE(texte.contains(QStringLiteral("Bonjour"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Suite"))) << texte.toStdString();
}

// With the option « Conversion DOC avec OpenOffice », the command line's result of a short name is
// written as a Word document in its own folder, under its name with ".doc" after it; the file of
// the name the whole path would give, beside that folder, keeps its bytes. A folder given as the
// result is refused.
TEST(ConversionSansTete, IniAvecLaConversionDocEcritDansLeDossierDuResultat) {
    InstallationKalvo installation;
    installation.EcrireParamKalvo({}, 0);
    const QString quiltar = installation.DossierProgramme() + QStringLiteral("/quiltar");
    ASSERT_TRUE(QDir().mkpath(installation.DossierProgramme()));
    ASSERT_TRUE(CopierProgramme(QStringLiteral(QUILTAR_EXECUTABLE), quiltar));
    MessagesEnregistres messages;
    fondation::Fondation().Dossiers.RepQuiltar = installation.DossierProgramme() + u'/';
    fondation::LireOptions(messages);
    fondation::Fondation().Options.ConversionDocOpenOffice = 1;
    ASSERT_TRUE(fondation::EcrireOptions(messages));
    const QString modele = installation.Racine() + QStringLiteral("Modele.QVT");
    installation.EcrireFichier(modele, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Bonjour\\par}");
    const QString dossier = installation.Racine() + QStringLiteral("dd");
    ASSERT_TRUE(QDir().mkpath(dossier));
    installation.EcrireFichier(installation.Racine() + QStringLiteral("ddoc"), "une ligne de texte");

    const ExecutionDeTest run =
        Executer(quiltar, {QStringLiteral("INI"), modele, dossier + QStringLiteral("/r"), QStringLiteral("-"),
                           QStringLiteral("remplacer")});
    ASSERT_TRUE(run.finie) << run.sortie.toStdString();
    EXPECT_EQ(run.code, 0) << run.sortie.toStdString();
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("r.doc")});
    EXPECT_TRUE(LireFichier(dossier + QStringLiteral("/r.doc")).startsWith("\xD0\xCF\x11\xE0"));
    EXPECT_EQ(LireFichier(installation.Racine() + QStringLiteral("ddoc")), QByteArray("une ligne de texte"));

    for (const QString& resultat : {dossier + u'/', dossier}) {
        const ExecutionDeTest refuse = Executer(quiltar, {QStringLiteral("INI"), modele, resultat,
                                                          QStringLiteral("-"), QStringLiteral("remplacer")});
        ASSERT_TRUE(refuse.finie) << refuse.sortie.toStdString();
        EXPECT_EQ(refuse.code, 1) << refuse.sortie.toStdString();
        EXPECT_TRUE(refuse.sortie.contains(QStringLiteral("c'est un dossier")))
            << refuse.sortie.toStdString();
    }
    EXPECT_EQ(QDir(installation.Racine()).entryList({QStringLiteral("*doc*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("ddoc")});
    EXPECT_EQ(LireFichier(installation.Racine() + QStringLiteral("ddoc")), QByteArray("une ligne de texte"));
}

namespace {

// How a run is killed while its LibreOffice converts.
struct CasRunTue {
    const char* nom;
    // A stand-in for soffice, found first on the run's path; empty: the installed LibreOffice.
    QByteArray faux;
    // The run's watcher is killed first, as a kill of every process of the program by its name does.
    bool gardienTue = false;
};

// A stand-in whose first process hands the work to a child of its own and waits for it, as
// LibreOffice's launcher does: ending that first process ends nothing.
const QByteArray FauxTravailDelegue = R"sh(#!/bin/sh
if [ "$1" = --version ]; then echo "LibreOffice 7.4.7.2 40(Build:2)"; exit 0; fi
sh -c 'mkdir "$TMPDIR/lu$$.tmp"; while :; do sleep 1; done' travail "$@" &
wait
)sh";

// A stand-in that works in its first process.
const QByteArray FauxTravailPremier = R"sh(#!/bin/sh
if [ "$1" = --version ]; then echo "LibreOffice 7.4.7.2 40(Build:2)"; exit 0; fi
mkdir "$TMPDIR/lu$$.tmp"
while :; do sleep 1; done
)sh";

// The row's name in the tests' names.
void PrintTo(const CasRunTue& cas, std::ostream* sortie) {
    *sortie << cas.nom;
}

class RunTue : public ::testing::TestWithParam<CasRunTue> {};

} // namespace

// A kill of the run's whole process group, as a terminal's job control, `timeout -s KILL` or a
// session's end sends it, ends the run's conversion with it: nothing of that LibreOffice is left
// running, and what it left on disk lies in the run's private folder, which the next run removes.
// The run's watcher ends LibreOffice's group, where its first process has handed its work on; the
// first process ends with the run by itself, whatever became of the watcher.
TEST_P(RunTue, LaConversionFinitAvecLeRun) {
    const CasRunTue& cas = GetParam();
    InstallationKalvo installation;
    installation.EcrireParamKalvo({}, 0);
    const QString quiltar = installation.DossierProgramme() + QStringLiteral("/quiltar");
    ASSERT_TRUE(QDir().mkpath(installation.DossierProgramme()));
    ASSERT_TRUE(CopierProgramme(QStringLiteral(QUILTAR_EXECUTABLE), quiltar));
    // A long table: converted to Word, it keeps LibreOffice busy for tens of seconds.
    QByteArray modele("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}");
    for (int i = 0; i < 8000; ++i)
        modele += "\\trowd\\cellx2000\\cellx4000\\cellx6000 \\intbl a" + QByteArray::number(i) +
                  "\\cell b\\cell c\\cell\\row\n";
    modele += "\\pard fin\\par}";
    const QString cheminModele = installation.Racine() + QStringLiteral("Modele.QVT");
    installation.EcrireFichier(cheminModele, modele);

    QTemporaryDir temporaire;
    ASSERT_TRUE(temporaire.isValid());
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    for (const QString& nom :
         {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")})
        environnement.remove(nom);
    environnement.insert(QStringLiteral("TMPDIR"), temporaire.path());
    if (!cas.faux.isEmpty()) {
        const QString faux = installation.Racine() + QStringLiteral("faux/soffice");
        installation.EcrireFichier(faux, cas.faux);
        QFile::setPermissions(faux, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environnement.insert(QStringLiteral("PATH"), QFileInfo(faux).absolutePath() + u':' +
                                                         environnement.value(QStringLiteral("PATH")));
    }
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.setProcessEnvironment(environnement);
    // A group of its own, as a shell makes for each job.
    run.setChildProcessModifier([] { ::setpgid(0, 0); });
    run.start(quiltar,
              {QStringLiteral("INI"), cheminModele, installation.Racine() + QStringLiteral("Resultat.doc")});
    ASSERT_TRUE(run.waitForStarted());
    const pid_t groupe = static_cast<pid_t>(run.processId());

    // Its LibreOffice is known by its private profile, in the run's temporary folder.
    const QString marque = temporaire.path() + QStringLiteral("/quiltar-libreoffice-");
    bool auTravail = false;
    for (int i = 0; i < 1200 && !auTravail && run.state() == QProcess::Running; ++i) {
        auTravail =
            !ProcessusAvec(marque).isEmpty() && !DossiersDeTravailLibreOffice(temporaire.path()).isEmpty();
        if (!auTravail) QThread::msleep(50);
    }
    ASSERT_TRUE(auTravail) << QString::fromLocal8Bit(run.readAll()).toStdString();
    if (cas.gardienTue) {
        // The watcher is the run's copy: the one process but the run with the run's command line.
        QStringList gardiens = ProcessusAvec(cheminModele);
        gardiens.removeIf([groupe](const QString& p) { return p.section(u' ', 0, 0).toInt() == groupe; });
        ASSERT_EQ(gardiens.size(), 1) << gardiens.join(u'\n').toStdString();
        ASSERT_EQ(::kill(static_cast<pid_t>(gardiens[0].section(u' ', 0, 0).toInt()), SIGKILL), 0);
    }
    ASSERT_EQ(::kill(-groupe, SIGKILL), 0);
    run.waitForFinished();

    QStringList restes = ProcessusAvec(marque);
    for (int i = 0; i < 100 && !restes.isEmpty(); ++i) {
        QThread::msleep(50);
        restes = ProcessusAvec(marque);
    }
    EXPECT_TRUE(restes.isEmpty()) << "la conversion du run tué tourne encore :\n"
                                  << restes.join(u'\n').toStdString();
    for (const QString& reste : restes)
        ::kill(static_cast<pid_t>(reste.section(u' ', 0, 0).toInt()), SIGKILL);

    // What LibreOffice left goes with the private folder; the next run removes that.
    for (const QString& dossier : DossiersDeTravailLibreOffice(temporaire.path()))
        EXPECT_TRUE(dossier.startsWith(QStringLiteral("quiltar-libreoffice-%1-").arg(groupe)))
            << dossier.toStdString();
    EXPECT_EQ(pilotes::LibreOfficePrive::SupprimerDossiersAbandonnes(temporaire.path()), 1);
    const QStringList reste =
        QDir(temporaire.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    EXPECT_TRUE(reste.isEmpty()) << reste.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(ConversionSansTete, RunTue,
                         ::testing::Values(CasRunTue{"LibreOffice", {}, false},
                                           CasRunTue{"TravailDelegue", FauxTravailDelegue, false},
                                           CasRunTue{"GardienTue", FauxTravailPremier, true}),
                         [](const ::testing::TestParamInfo<CasRunTue>& ligne) {
                             return std::string(ligne.param.nom);
                         });
