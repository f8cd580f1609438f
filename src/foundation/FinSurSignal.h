#pragma once

#include <csignal>
#include <functional>

namespace fondation {

// A run with windows ends on SIGTERM, SIGHUP or SIGINT (a desktop's logout, `kill`, Ctrl+C)
// through its own quit path, as when its user closes it: what closing saves is saved and its lock
// is released. A run without windows dies of them, as any command-line tool does.

// Those signals, and their set.
inline constexpr int SignauxFin[] = {SIGTERM, SIGHUP, SIGINT};
sigset_t EnsembleSignauxFin();

// The program, before it loads the windows' module: those signals are held, so that one sent
// while the module loads is kept for it.
void RetenirSignauxFin();
// The windows' module, first thing: their handler only writes to a pipe, and what was held
// reaches it. Then the run says which way it goes, once it knows whether it shows windows.
void IntercepterSignauxFin();
// A run with windows: `terminer` is called on the main thread as soon as an event loop runs (the
// application's, or a modal window's during the start), once, however many signals come. A later
// call replaces the function, for what the run becomes.
void DefinirFinSurSignal(std::function<void()> terminer);
// A run without windows: the signals get their default action back, and one already come ends
// the process now.
void LibererSignauxFin();
// True once a signal asked the run to end, from the moment it comes, even while the main thread
// works away from its event loop: nothing may ask the user anything any more, and work under way
// stops at its next step, writes no result and starts nothing (no conversion, no opening, no word
// processor). One atomic load: cheap enough to ask between any two steps.
bool FinSurSignalDemandee();

} // namespace fondation
