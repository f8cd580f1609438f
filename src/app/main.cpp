#include "foundation/ApplicationQt.h"
#include "foundation/FinSurSignal.h"
#include "foundation/Interaction.h"
#include "foundation/LigneCommandeProgramme.h"
#include "foundation/Modules.h"
#include "shell/Demarrage.h"
#include "shell/LigneCommande.h"
#include "shell/ServicesProgramme.h"
#include "shell/TracesQt.h"

#include <QStringList>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// The program links Qt Core and the core libraries only: a command-line generation loads nothing
// else unless it draws (the drawing's module). Every other mode runs in the windows' module.

namespace {

// "INI" opens no window: messages go to standard error, questions take their default answer.
int GenerationLigneCommande() {
    fondation::MessagesErreurStandard messages;
    fondation::QuestionsParDefaut questions;
    fondation::ProgressionMuette progression;
    programme::ServicesProgramme programme;
    return programme::ExecuterLigneCommande(messages, questions, progression, programme.Services());
}

// Ends a command-line run once its files are written and closed: the libraries' clean-up at exit
// would only read in code to free memory the system takes back anyway. Leaks are still looked for
// in a sanitized build.
[[noreturn]] void FinirProcessus(int code) {
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::_Exit(code);
}

using EntreeFenetres = int (*)(int& argc, char** argv);

int ModeFenetres(int& argc, char** argv) {
    const fondation::ModuleCharge module = fondation::ChargerModule(
        fondation::CheminModule(fondation::FichierModuleFenetres), fondation::EntreeModuleFenetres,
        {QStringLiteral("des fenêtres de Quiltar"), QStringLiteral("le module des fenêtres de Quiltar"),
         QString()});
    if (!module.entree) {
        fondation::MessagesErreurStandard messages;
        messages.AfficherBulle(QStringLiteral("Fenêtres de Quiltar indisponibles"), module.erreur,
                               QStringLiteral("Seule la génération en ligne de commande fonctionne, par "
                                              "exemple : quiltar INI modele.QVT resultat.rtf"),
                               fondation::Messages::Style::Erreur);
        return 1;
    }
    return reinterpret_cast<EntreeFenetres>(module.entree)(argc, argv);
}

} // namespace

int main(int argc, char* argv[]) {
    // Past a file-size limit a write fails and is told, with the old file kept, instead of the run
    // being killed without a word halfway through a temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
    programme::FiltrerTracesQt();
    // The words of the command line, to choose what to set up: a generation run ("INI") draws
    // graphs and writes files; it opens a window only when it opens its result on a desktop (the
    // editor choice, when no word processor is linked). Otherwise it needs no widgets.
    QStringList mots;
    for (int i = 1; i < argc; ++i)
        mots << QString::fromLocal8Bit(argv[i]);
    const bool ecran =
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const bool generation =
        mots.value(0).toUpper() == u"INI" && !(ecran && mots.value(3).toLower() == u"ouvrir");
    // Without a display (a server, a terminal) the command-line modes still run, on the offscreen
    // platform; so does a generation that shows nothing.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && (!ecran || generation))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!generation) {
        // Kept for the windows' module, which ends a windowed run on them through its quit path.
        fondation::RetenirSignauxFin();
        return ModeFenetres(argc, argv);
    }

    // An end signal removes the run's provisional files before it ends the run.
    fondation::FinImmediateSurSignal();
    // A generation makes its application only when it draws a graph or reads a picture: a small run
    // would spend most of its time setting one up.
    fondation::RetenirArgumentsApplication(argc, argv);
    fondation::DefinirArgumentsProgramme(mots);
    fondation::MessagesErreurStandard messages;
    if (programme::DemarrerProgramme(fondation::DossierExecutable(), QString(), messages) ==
        programme::SuiteDemarrage::Terminer)
        return 1;
    FinirProcessus(GenerationLigneCommande());
}
