// The program's windows: the tool bar, and the command line's modes that may open a window. The
// program loads this module when it needs them, so that a command-line generation never loads
// Qt's window libraries.
#include "foundation/FinSurSignal.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/LigneCommandeProgramme.h"
#include "foundation/OptionsQuiltar.h"
#include "generator/majdoc/LiaisonTraitementTexte.h"
#include "shell/Demarrage.h"
#include "shell/LigneCommande.h"
#include "shell/ServicesProgramme.h"
#include "shell/habillage/ui/FenetreHabillee.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/ui/AncrageBarre.h"
#include "shell/ui/FrmChoixEditeur.h"
#include "shell/ui/ProgrammeInteractif.h"
#include "shell/ui/frmBarre.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTranslator>
#include <malloc.h>

namespace {

// Qt's own dialogs in French ("Oui", "Non", "Annuler").
void TraduireQt(QCoreApplication& application) {
    auto* traducteur = new QTranslator(&application);
    if (traducteur->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducteur);
}

// The other verbs may open a window of theirs.
int ModeLigneCommande(bool affichage) {
    fondation::MessagesErreurStandard messagesConsole;
    fondation::QuestionsParDefaut questionsConsole;
    fondation::ProgressionMuette progression;
    habillage_ui::MessagesFenetre messagesFenetre;
    // Messages go to standard error; the windows of a verb use the message window.
    fondation::Messages& messages = messagesConsole;
    programme::ServicesProgramme programme;
    const generateur::ServicesGeneration services = programme.Services();
    if (!affichage)
        return programme::ExecuterLigneCommande(messages, questionsConsole, progression, services);
    habillage_ui::QuestionsFenetre questions;
    programme_ui::DeclarerFenetres(messagesFenetre, questions, programme_ui::Lancement::LigneCommande);
    programme_ui::RelierFenetresGeneration(programme, messagesFenetre);
    programme_ui::BarreLigneCommande barre(messagesFenetre, questions);
    const auto construireBarre = [&barre] { barre.Construire(); };
    return programme::ExecuterLigneCommande(
        messages, questionsConsole, progression, services,
        [&messagesFenetre, &construireBarre](const QString& verbe) {
            return programme_ui::OuvrirFenetreVerbe(verbe, messagesFenetre, construireBarre);
        },
        [&messagesFenetre, &construireBarre] {
            construireBarre();
            programme_ui::OuvrirChoixEditeur({}, messagesFenetre);
        });
}

// Ending on a signal: the open editors save what their own close saves, then the run quits as its
// user quits it; until the tool bar runs, the windows of the start close as cancelled.
void TerminerSurSignal(const std::function<void()>& quitter = [] { QCoreApplication::exit(0); }) {
    habillage_ui::FenetresAvantFinSurSignal();
    quitter();
}

} // namespace

extern "C" __attribute__((visibility("default"))) int quiltar_fenetres(int& argc, char** argv) {
    // One allocation arena for every thread: the program's threads (Qt's X and D-Bus readers, the
    // word processor's bridge) mostly wait, and an arena of their own would cost each one a fresh
    // reservation and its first pages before the first window shows.
    mallopt(M_ARENA_MAX, 1);
    fondation::IntercepterSignauxFin();
    // Once the run has returned, whichever way, what is left is the program's own end, never forced;
    // until then a call that holds the main thread (the windows' and drivers' teardown included) is.
    const auto sansFinForcee = qScopeGuard([] { fondation::SansFinForcee(); });
    QApplication application(argc, argv);
    const bool affichage = majdoc::AffichageDisponible();
    QApplication::setApplicationName(fondation::NomProgramme);
    QApplication::setQuitOnLastWindowClosed(false);
    TraduireQt(application);
    fondation::DefinirArgumentsProgramme(QCoreApplication::arguments().mid(1));
    if (affichage && (fondation::NombreArguments() == 0 ||
                      programme::VerbeAvecFenetre(fondation::ArgumentLigneCommande(1))))
        fondation::DefinirFinSurSignal([] { TerminerSurSignal(); });
    else
        fondation::LibererSignauxFin();

    fondation::MessagesErreurStandard messagesConsole;
    // An interactive start on a desktop shows what ends it; the command line writes it.
    habillage_ui::MessagesDemarrage messagesDemarrage;
    fondation::Messages& messagesDebut = fondation::NombreArguments() == 0 && affichage
                                             ? static_cast<fondation::Messages&>(messagesDemarrage)
                                             : messagesConsole;
    if (programme::DemarrerProgramme(QCoreApplication::applicationDirPath(), QString(), messagesDebut) ==
        programme::SuiteDemarrage::Terminer)
        return 1;
    if (fondation::NombreArguments() > 0) return ModeLigneCommande(affichage);

    if (!affichage) {
        messagesConsole.AfficherBulle(
            QStringLiteral("Quiltar a besoin d'un affichage"),
            QStringLiteral("La barre d'outils Quiltar s'affiche sur un bureau graphique. "
                           "Sans affichage, seuls les modes de la ligne de commande "
                           "fonctionnent, par exemple : quiltar INI modele.QVT "
                           "resultat.rtf"),
            QString(), fondation::Messages::Style::Erreur);
        return 2;
    }

    habillage_ui::MessagesFenetre messages;
    habillage_ui::QuestionsFenetre questions;
    programme_ui::DeclarerFenetres(messages, questions);
    programme::ServicesProgramme programme;
    programme_ui::RelierFenetresGeneration(programme, messages);
    // Built once the splash has shown.
    programme_ui::frmBarre* barre = nullptr;
    const auto construireBarre = [&barre, &messages, &questions]() -> programme_ui::frmBarre& {
        barre = new programme_ui::frmBarre(messages, questions);
        habillage_ui::RegistreFenetres::Declarer<programme_ui::frmBarre>([barre] { return barre; });
        habillage_ui::RegistreFenetres::Charger<programme_ui::frmBarre>();
        messages.DefinirProprietaire(barre);
        questions = habillage_ui::QuestionsFenetre(barre);
        return *barre;
    };
    if (programme_ui::DemarrageInteractif(construireBarre, messages) ==
        programme_ui::SuiteInteractive::Terminer)
        return 0;
    // A signal during the start: the start ended at once, and the bar quits without showing.
    if (fondation::FinSurSignalDemandee()) {
        barre->Quitter();
        return 0;
    }
    fondation::DefinirFinSurSignal([barre] { TerminerSurSignal([barre] { barre->Quitter(); }); });
    barre->show();
    const int statut = QApplication::exec();
    return statut;
}
