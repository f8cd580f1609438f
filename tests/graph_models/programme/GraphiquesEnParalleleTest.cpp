// Two documents of graphs generated at once by two runs of the program in one installation: each
// must come out as it does alone, and no run leaves a picture file behind.

#include "support/Fixtures.h"
#include "support/Programmes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Sets both the graphs written into each model and the pictures demanded from each lone run, so
// the two counts move together.
constexpr int NbGraphiques = 15;
constexpr int NbTours = 3;

// A model of `NbGraphiques` graphs named after `nom`, each of them different.
QByteArray ModeleGraphiques(const char* nom, int typeGraphique) {
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n";
    // With `nom` "Barres" and type 2, the first turn writes the caption "Barres1" and then the tag
    // "#zqv(gph(Barres_1;2;0;0;0;;))#".
    for (int n = 1; n <= NbGraphiques; ++n)
        rtf += "\\pard " + QByteArray(nom) + QByteArray::number(n) + "\\par\n#zqv(gph(" + nom + "_" +
               QByteArray::number(n) + ";" + QByteArray::number(typeGraphique) + ";0;0;0;;))#\\par\n";
    return rtf + "}\n";
}

class Generation {
public:
    // Starts the program and returns without waiting for its end, so two objects built one after
    // the other have runs that overlap.
    Generation(const QString& programme, const QString& modele, const QString& resultat) {
        // Error output joins standard output, so the single readAll() in Attendre reports both.
        processus_.setProcessChannelMode(QProcess::MergedChannels);
        // The environment set below replaces the inherited one, hence the copy of the system's
        // variables before one is added.
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        processus_.setProcessEnvironment(environnement);
        processus_.start(programme, {QStringLiteral("INI"), modele, resultat, QStringLiteral("x"),
                                     QStringLiteral("remplacer")});
    }

    // Empty when the run wrote its result, else what went wrong.
    QString Attendre() {
        // The limit is in milliseconds: 300000 is five minutes.
        if (!processus_.waitForFinished(300000)) {
            processus_.kill();
            processus_.waitForFinished();
            return QStringLiteral("délai dépassé");
        }
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        if (processus_.exitStatus() == QProcess::NormalExit && processus_.exitCode() == 0) return {};
        return QStringLiteral("code %1 : ").arg(processus_.exitCode()) +
               QString::fromLocal8Bit(processus_.readAll());
    }

private:
    QProcess processus_;
};

} // namespace

TEST(GraphiquesEnParallele, ChaqueDocumentGardeSesGraphiques) {
    InstallationKalvo installation;
    installation.EcrireParamKalvo({}, 0);
    const QString racine = installation.Racine();
    const QString quiltar = installation.DossierProgramme() + QStringLiteral("/quiltar");
    ASSERT_TRUE(QDir().mkpath(installation.DossierProgramme()));
    ASSERT_TRUE(CopierProgramme(QStringLiteral(QUILTAR_EXECUTABLE), quiltar));
    const QString modeles[2] = {racine + QStringLiteral("Barres.QVT"),
                                racine + QStringLiteral("Secteurs.QVT")};
    installation.EcrireFichier(modeles[0], ModeleGraphiques("Barres", 2));
    installation.EcrireFichier(modeles[1], ModeleGraphiques("Secteurs", 11));

    QByteArray seul[2];
    for (int m = 0; m < 2; ++m) {
        const QString resultat = racine + QStringLiteral("seul%1.rtf").arg(m);
        ASSERT_EQ(Generation(quiltar, modeles[m], resultat).Attendre(), QString());
        seul[m] = LireFichier(resultat);
        // Without this count, two documents that both lack pictures would still compare equal
        // later.
        ASSERT_EQ(seul[m].count("{\\pict\\pngblip"), NbGraphiques);
    }
    // If the two references were alike, a run that took the other's graphs would go unnoticed.
    ASSERT_NE(seul[0], seul[1]);

    for (int tour = 1; tour <= NbTours; ++tour) {
        QString resultats[2];
        // A QProcess can be neither copied nor moved, so each run is held by pointer; leaving the
        // turn destroys both.
        std::unique_ptr<Generation> generations[2];
        for (int m = 0; m < 2; ++m) {
            resultats[m] = racine + QStringLiteral("tour%1-%2.rtf").arg(tour).arg(m);
            generations[m] = std::make_unique<Generation>(quiltar, modeles[m], resultats[m]);
        }
        // Waiting has a loop of its own: done in the loop above, it would end the first run before
        // the second started.
        for (int m = 0; m < 2; ++m) {
            ASSERT_EQ(generations[m]->Attendre(), QString()) << "tour " << tour;
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole documents, and
            // the other document is still checked.
            EXPECT_TRUE(LireFichier(resultats[m]) == seul[m])
                << "tour " << tour << " : " << resultats[m].toStdString()
                << " diffère du document généré seul";
        }
    }
    // Nothing was drawn through a file of the graph folder.
    EXPECT_TRUE(QDir(racine + QStringLiteral("ModelGraph")).entryList(QDir::Files).isEmpty());
}
