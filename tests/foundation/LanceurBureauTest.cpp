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
#include <QUrl>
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
// it is run.
TEST_F(LanceurBureau, LAdresseEstUnArgumentJamaisUneCommande) {
    LanceurDeTest lanceur;
    const QString piege = QDir::tempPath() + QStringLiteral("/quiltar-lanceur-piege");
    QFile::remove(piege);
    const QString adresse =
        QStringLiteral("https://exemple.org/a b?c=1&d=$(touch %1);touch %1 `touch %1`").arg(piege);
    const QString local = QDir::tempPath() + QStringLiteral("/page $(touch %1) é.htm").arg(piege);
    Fins fins;
    fondation::LancerAdresse(adresse, &contexte_, fins.Noter());
    fondation::LancerAdresse(local, &contexte_, fins.Noter());
    ASSERT_TRUE(Attendre([&] { return fins.recues.size() == 2; }));
    const QList<QStringList> appels = lanceur.Appels();
    ASSERT_EQ(appels.size(), 2);
    for (const QStringList& appel : appels)
        ASSERT_EQ(appel.size(), 1);
    EXPECT_EQ(appels[0][0], fondation::ArgumentLanceur(adresse));
    EXPECT_EQ(QUrl(appels[0][0]).host(), QStringLiteral("exemple.org"));
    EXPECT_EQ(QUrl(appels[1][0]).toLocalFile(), local);
    EXPECT_FALSE(QFileInfo::exists(piege));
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
