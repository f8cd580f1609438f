// The program itself run on the command line, as a user or a script runs it.

#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "shell/Demarrage.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/Programmes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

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
        InitialiserDossiers(installation.DossierProgramme());
        ASSERT_TRUE(LireOptions(messages));
        Fondation().Options.ModeInsertion = 1;
        ASSERT_TRUE(EcrireOptions(messages));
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

    InstallationKalvo installation;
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

} // namespace

TEST_F(ProgrammeLigneCommande, IniEcritLeResultatEtRienDAutre) {
    const ino_t options = Inode(CheminOptions());
    const ExecutionDeTest e = Executer({u"INI"_s, Chemin(u"Modele.QVT"_s), Chemin(u"Resultat.rtf"_s)});
    ASSERT_EQ(e.code, 0) << e.sortie.toStdString();
    EXPECT_EQ(LireFichier(Chemin(u"Resultat.rtf"_s)), QByteArray("{\\rtf1 \r\n\\page\r\n}\r\n"));
    EXPECT_TRUE(e.sortie.isEmpty()) << e.sortie.toStdString();
    // Options unchanged, so not written; no LibreOffice started, so no profile made for it.
    EXPECT_EQ(Inode(CheminOptions()), options);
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
    EXPECT_EQ(Inode(CheminOptions()), options);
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
    const QString module = dependances(FichierModuleFenetres);
    EXPECT_TRUE(module.contains(u"libQt6Widgets"_s)) << module.toStdString();
    for (const QString& nom : {u"libcrypto"_s, u"libQt6PrintSupport"_s})
        EXPECT_FALSE(module.contains(nom)) << nom.toStdString() << module.toStdString();
    const QString impression = dependances(FichierModuleImpression);
    EXPECT_TRUE(impression.contains(u"libQt6PrintSupport"_s)) << impression.toStdString();
    // The modules are loaded without binding every symbol of the libraries they bring; each binds
    // its own references at load, so that one it lacks is still told when it is loaded.
    for (const char* fichier : {FichierModuleFenetres, FichierModuleDessin, FichierModuleImpression}) {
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
    for (const char* module : {FichierModuleFenetres, FichierModuleDessin})
        ASSERT_TRUE(QFile::remove(installation.DossierProgramme() + u'/' + QLatin1String(module)));

    const ExecutionDeTest simple = Executer({u"INI"_s, Chemin(u"Modele.QVT"_s), Chemin(u"Resultat.rtf"_s)});
    EXPECT_EQ(simple.code, 0) << simple.sortie.toStdString();
    EXPECT_TRUE(simple.sortie.isEmpty()) << simple.sortie.toStdString();

    installation.EcrireFichier(Chemin(u"Graphique.QVT"_s), "{\\rtf1 Avant #zqv(gph(Lait;2;1))# apr\\'e8s}");
    const ExecutionDeTest graphique =
        Executer({u"INI"_s, Chemin(u"Graphique.QVT"_s), Chemin(u"Graphique.rtf"_s)});
    EXPECT_EQ(graphique.code, 0) << graphique.sortie.toStdString();
    const QString dessin = installation.DossierProgramme() + u'/' + QLatin1String(FichierModuleDessin);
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

    const QString fenetres = installation.DossierProgramme() + u'/' + QLatin1String(FichierModuleFenetres);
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
    EXPECT_TRUE(
        faux.sortie.contains(u"des fenêtres de Quiltar ne peut pas être chargé (réinstallez Quiltar)"_s))
        << faux.sortie.toStdString();
}

#endif
