#pragma once

#include <QString>
#include <QtGlobal>
#include <csignal>
#include <functional>

namespace fondation {

// A run with windows ends on SIGTERM, SIGHUP or SIGINT (a desktop's logout, `kill`, Ctrl+C)
// through its own quit path, as when its user closes it: what closing saves is saved and its lock
// is released. A run without windows dies of them, as any command-line tool does, once it has
// removed its provisional files.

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
// A run without windows: the signals end the process at once (`FinImmediateSurSignal`), one already
// come now.
void LibererSignauxFin();
// True once a signal asked the run to end, from the moment it comes, even while the main thread
// works away from its event loop: nothing may ask the user anything any more, and work under way
// stops at its next step, writes no result and starts nothing (no conversion, no opening, no word
// processor). One atomic load: cheap enough to ask between any two steps.
bool FinSurSignalDemandee();

// A forced end. A call to the word processor cannot be interrupted from the main thread, and one
// may last minutes (a large document loading): a windowed run that has not ended by itself
// `DelaiFinForcee` seconds after the signal is ended without it, by what a signal's handler may
// do: the provisional files of this process are removed (in every folder where it made one), the
// LibreOffice it started that holds nothing of the user's yet is ended, and the process dies of
// the signal that came. What closing saves is then not saved.
inline constexpr unsigned DelaiFinForcee = 4;
// A run without windows (a command-line generation) ends so at once: a signal removes its
// provisional files and ends the LibreOffice it started that holds nothing of the user's, then
// takes its default action. The signals are unblocked. Either way, the end signals that come while
// an end runs wait for it (a logout sends two): none starts another end, nor waits for one.
void FinImmediateSurSignal();
// The run has done its work (its event loop has returned): what is left of its end is the
// program's own, never forced.
void SansFinForcee();
// The folder of a provisional file this process makes (`ModeleFichierProvisoire` notes it).
void NoterDossierProvisoires(const QString& dossier);
// The process group of a LibreOffice this process started, from its start until it holds a
// document (`eteindre` true), then no more (false): a forced end ends the groups noted.
void EteindreSurFinForcee(qint64 groupe, bool eteindre);
// A file of the run's own that a forced end removes while this object lives, though it bears no
// provisional mark: the RTF text beside a result, renamed for the word processor that loads it;
// or, only when the forced end itself ends a LibreOffice noted above, the lock that LibreOffice
// leaves beside the document it was loading (a group already gone had handed the document to
// another Writer, which holds the lock).
enum class QuandRetirer { Toujours, SiLibreOfficeEteint };
class RetraitSurFinForcee {
public:
    explicit RetraitSurFinForcee(const QString& chemin, QuandRetirer quand = QuandRetirer::Toujours);
    ~RetraitSurFinForcee();
    RetraitSurFinForcee(const RetraitSurFinForcee&) = delete;
    RetraitSurFinForcee& operator=(const RetraitSurFinForcee&) = delete;

private:
    int emplacement_ = -1;
};

namespace fin_interne {
// The forced end itself (FinForcee.cpp), from a signal's handler: the process dies of `signal`.
[[noreturn]] void FinirDeForce(int signal);
// True once `SansFinForcee` was called.
bool FinForceeEcartee();
// The end signals and the alarm: what a handler that may end the process holds while it runs.
sigset_t SignauxRetenusPendantLaFin();
} // namespace fin_interne

} // namespace fondation
