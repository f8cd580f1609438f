// SIGTERM, SIGHUP and SIGINT: a run with windows ends through its own function once an event loop
// runs, a run without windows dies of them. Each case runs in a process of its own.

#include "foundation/FinSurSignal.h"

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

int argc = 1;
char nom[] = "tests_foundation";
char* argv[] = {nom, nullptr};

enum class Moment { PendantLeChargement, AvantLaBoucle, PendantLaBoucle };

// The windowed run's start as the program makes it, `signal` sent at `moment`, then a second one
// while the run ends. Exits 0 when the end function ran once and the loop ended by it.
[[noreturn]] void RunAvecFenetres(int signal, Moment moment) {
    fondation::RetenirSignauxFin();
    if (moment == Moment::PendantLeChargement) std::raise(signal);
    fondation::IntercepterSignauxFin();
    QCoreApplication application(argc, argv);
    if (moment == Moment::AvantLaBoucle) std::raise(signal);
    int appels = 0;
    fondation::DefinirFinSurSignal([&appels, signal] {
        ++appels;
        std::raise(signal);
        QCoreApplication::exit(0);
    });
    if (moment == Moment::PendantLaBoucle) QTimer::singleShot(10, [signal] { std::raise(signal); });
    // Not ended by the signal: the bound ends the loop with another status.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(3); });
    const int statut = QCoreApplication::exec();
    QCoreApplication::processEvents();
    std::_Exit(statut == 0 && appels == 1 && fondation::FinSurSignalDemandee() ? 0 : 1);
}

} // namespace

TEST(FinSurSignal, UnRunAFenetresFinitUneFoisParSaFonctionQuandUneBoucleTourne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        for (const Moment moment :
             {Moment::PendantLeChargement, Moment::AvantLaBoucle, Moment::PendantLaBoucle})
            EXPECT_EXIT(RunAvecFenetres(signal, moment), ::testing::ExitedWithCode(0), "")
                << "signal " << signal << ", moment " << static_cast<int>(moment);
}

// Work that runs on the main thread away from the event loop (a generation) sees the end as soon as
// the signal comes, without a system call; the end function still runs once the loop runs.
TEST(FinSurSignal, UnTravailHorsDeLaBoucleVoitLaFinDesLeSignal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            fondation::RetenirSignauxFin();
            fondation::IntercepterSignauxFin();
            QCoreApplication application(argc, argv);
            int appels = 0;
            fondation::DefinirFinSurSignal([&appels] {
                ++appels;
                QCoreApplication::exit(0);
            });
            const bool avant = fondation::FinSurSignalDemandee();
            std::raise(SIGINT);
            const bool vue = fondation::FinSurSignalDemandee() && appels == 0;
            QTimer::singleShot(5000, [] { QCoreApplication::exit(3); });
            const int statut = QCoreApplication::exec();
            std::_Exit(!avant && vue && statut == 0 && appels == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(FinSurSignal, UnRunSansFenetreMeurtDuSignalMemeRetenu) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Held while the module loaded: given back with its default action.
    EXPECT_EXIT(
        {
            fondation::RetenirSignauxFin();
            std::raise(SIGHUP);
            fondation::IntercepterSignauxFin();
            fondation::LibererSignauxFin();
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGHUP), "");
    EXPECT_EXIT(
        {
            fondation::RetenirSignauxFin();
            fondation::IntercepterSignauxFin();
            fondation::LibererSignauxFin();
            std::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}
