// The desktop's launcher of addresses, replaced by a stand-in first on the PATH: its end tells
// whether the address opened, the program does not wait for it, and the address reaches it as one
// argument, never read by a shell nor as an option.

#include "foundation/LanceurBureau.h"

#include "foundation/ApplicationQt.h"
#include "support/LanceurDeTest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs the event loop until `condition` holds or a deadline passes.
bool Attendre(const std::function<bool()>& condition) {
    const QDeadlineTimer delai(30000);
    while (!condition()) {
        if (delai.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// What `fin` was told, each time.
struct Fins {
    QList<bool> recues;
    std::function<void(bool)> Noter() {
        return [this](bool reussi) { recues.append(reussi); };
    }
};

class LanceurBureau : public ::testing::Test {
protected:
    void SetUp() override { fondation::AssurerApplicationQt(); }
    QObject contexte_;
};

} // namespace

TEST(ArgumentLanceur, UneAdresseDeviendraUnSeulArgumentQuiNEstJamaisUneOption) {
    const QString fichier = QStringLiteral("/tmp/guide d'essai é/index#1.htm");
    EXPECT_EQ(QUrl(fondation::ArgumentLanceur(fichier)).toLocalFile(), fichier);
    EXPECT_EQ(fondation::ArgumentLanceur(QStringLiteral("  https://exemple.org/quiltar/ ")),
              QStringLiteral("https://exemple.org/quiltar/"));
    EXPECT_EQ(fondation::ArgumentLanceur(QStringLiteral("exemple.org/guide/index.htm")),
              QStringLiteral("http://exemple.org/guide/index.htm"));
    for (const QString& rien : {QString(), QStringLiteral("   ")})
        EXPECT_TRUE(fondation::ArgumentLanceur(rien).isEmpty());
    for (const QString& option :
         {QStringLiteral("--help"), QStringLiteral("-x"), QStringLiteral(" --version")}) {
        const QString argument = fondation::ArgumentLanceur(option);
        EXPECT_FALSE(argument.startsWith(u'-')) << argument.toStdString();
    }
}

// The launcher's status is the answer: 0 opened the address, any other did not; the program is
// told once it has ended, never before, and has not waited for it meanwhile.
TEST_F(LanceurBureau, SonStatutDitSiLAdresseEstOuverte) {
    for (const int statut : {0, 3, 4}) {
        LanceurDeTest lanceur(statut);
        lanceur.Retenir();
        Fins fins;
        fondation::LancerAdresse(QStringLiteral("https://exemple.org/quiltar/"), &contexte_, fins.Noter());
        ASSERT_TRUE(Attendre([&] { return lanceur.Appels().size() == 1; })) << statut;
        EXPECT_EQ(lanceur.Appels()[0], QStringList{QStringLiteral("https://exemple.org/quiltar/")});
        // Still running: nothing said yet.
        QCoreApplication::processEvents();
        EXPECT_TRUE(fins.recues.isEmpty()) << statut;
        lanceur.Relacher();
        ASSERT_TRUE(Attendre([&] { return !fins.recues.isEmpty(); })) << statut;
        ASSERT_TRUE(Attendre([&] { return lanceur.TousFinis(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(fins.recues, QList<bool>{statut == 0}) << statut;
    }
}

// No launcher on the PATH, or no address: told as a launcher that failed, from the event loop.
TEST_F(LanceurBureau, SansLanceurNiAdresseRienNEstOuvert) {
    LanceurDeTest lanceur;
    for (const QString& adresse : {QStringLiteral("https://exemple.org/"), QString()}) {
        if (!adresse.isEmpty()) lanceur.Absent();
        Fins fins;
        fondation::LancerAdresse(adresse, &contexte_, fins.Noter());
        EXPECT_TRUE(fins.recues.isEmpty());
        ASSERT_TRUE(Attendre([&] { return !fins.recues.isEmpty(); })) << adresse.toStdString();
        EXPECT_EQ(fins.recues, QList<bool>{false});
    }
    EXPECT_TRUE(lanceur.Appels().isEmpty());
}

// What the address holds is data: the launcher gets it whole as its one argument, and nothing in
// it is run. Each address calls a command of the PATH that leaves a mark, as a shell would run it:
// its name has no blank, which the address's encoding would turn into "%20".
TEST_F(LanceurBureau, LAdresseEstUnArgumentJamaisUneCommande) {
    LanceurDeTest lanceur;
    QTemporaryDir piege(QDir::tempPath() + QStringLiteral("/piege é-XXXXXX"));
    ASSERT_TRUE(piege.isValid());
    const QString marque = piege.filePath(QStringLiteral("marque"));
    QFile commande(piege.filePath(QStringLiteral("quiltar-piege")));
    ASSERT_TRUE(commande.open(QIODevice::WriteOnly));
    commande.write("#!/bin/sh\n: >\"$(dirname \"$0\")/marque\"\n");
    commande.close();
    commande.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(piege.path()) + ':' + path);
    const auto remettre = qScopeGuard([&path] { qputenv("PATH", path); });

    const QString adresse =
        QStringLiteral("https://exemple.org/a b?c=1&d=$(quiltar-piege)&e=`quiltar-piege`;quiltar-piege");
    const QString local = QDir::tempPath() + QStringLiteral("/page $(quiltar-piege);quiltar-piege é.htm");
    // The arguments still hold what a shell would run.
    for (const QString& argument : {fondation::ArgumentLanceur(adresse), fondation::ArgumentLanceur(local)})
        ASSERT_TRUE(argument.contains(QStringLiteral("$(quiltar-piege)")) &&
                    argument.contains(QStringLiteral(";quiltar-piege")))
            << argument.toStdString();
    Fins fins;
    fondation::LancerAdresse(adresse, &contexte_, fins.Noter());
    fondation::LancerAdresse(local, &contexte_, fins.Noter());
    ASSERT_TRUE(Attendre([&] { return fins.recues.size() == 2; }));
    // Both launchers run at once: their calls come in either order.
    QList<QStringList> appels = lanceur.Appels();
    QList<QStringList> attendus{{fondation::ArgumentLanceur(adresse)}, {fondation::ArgumentLanceur(local)}};
    std::sort(appels.begin(), appels.end());
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(appels, attendus);
    EXPECT_EQ(QUrl(fondation::ArgumentLanceur(local)).toLocalFile(), local);
    EXPECT_FALSE(QFileInfo::exists(marque));
}

// A window gone before its launcher ends hears nothing of it.
TEST_F(LanceurBureau, RienNEstDitAUnContexteDisparu) {
    LanceurDeTest lanceur(4);
    Fins fins;
    auto contexte = std::make_unique<QObject>();
    fondation::LancerAdresse(QStringLiteral("https://exemple.org/"), contexte.get(), fins.Noter());
    contexte.reset();
    ASSERT_TRUE(Attendre([&] { return lanceur.Appels().size() == 1 && lanceur.TousFinis(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(fins.recues.isEmpty());
}
