#include "foundation/ApplicationQt.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsFichiers.h"
#include "generator/majdoc/LiaisonTraitementTexte.h"
#include "shell/Demarrage.h"
#include "shell/LigneCommande.h"
#include "shell/ServicesProgramme.h"
#include "shell/TracesQt.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/ui/AncrageBarre.h"
#include "shell/ui/FrmChoixEditeur.h"
#include "shell/ui/ProgrammeInteractif.h"
#include "shell/ui/frmBarre.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's own dialogs in French ("Oui", "Non", "Annuler").
void TraduireQt(QCoreApplication& application) {
    auto* traducteur = new QTranslator(&application);
    if (traducteur->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducteur);
}

// "INI" opens no window: messages go to standard error, questions take their default answer.
int GenerationLigneCommande() {
    MessagesErreurStandard messages;
    QuestionsParDefaut questions;
    ProgressionMuette progression;
    ServicesProgramme programme;
    return ExecuterLigneCommande(messages, questions, progression, programme.Services());
}

// The other verbs may open a window of theirs.
int ModeLigneCommande(bool affichage) {
    MessagesErreurStandard messagesConsole;
    QuestionsParDefaut questionsConsole;
    ProgressionMuette progression;
    MessagesFenetre messagesFenetre;
    // Messages go to standard error; the windows of a verb use the message window.
    Messages& messages = messagesConsole;
    ServicesProgramme programme;
    const ServicesGeneration services = programme.Services();
    if (!affichage) return ExecuterLigneCommande(messages, questionsConsole, progression, services);
    QuestionsFenetre questions;
    DeclarerFenetres(messagesFenetre, questions);
    RelierFenetresGeneration(programme, messagesFenetre);
    // The tool bar stays hidden; its timer rolls the message window.
    frmBarre barre(messagesFenetre, questions);
    RegistreFenetres::Declarer<frmBarre>([&barre] { return &barre; });
    RegistreFenetres::Charger<frmBarre>();
    messagesFenetre.DefinirProprietaire(&barre);
    return ExecuterLigneCommande(
        messages, questionsConsole, progression, services,
        [&messagesFenetre](const QString& verbe) { return OuvrirFenetreVerbe(verbe, messagesFenetre); },
        [&messagesFenetre] { OuvrirChoixEditeur(QString(), messagesFenetre); });
}

} // namespace

int main(int argc, char* argv[]) {
    FiltrerTracesQt();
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
    // A generation makes its application only when it draws a graph or reads a picture: a small run
    // would spend most of its time setting one up.
    if (generation) {
        RetenirArgumentsApplication(argc, argv);
        DefinirArgumentsProgramme(mots);
        MessagesErreurStandard messages;
        if (DemarrerProgramme(DossierExecutable(), QString(), messages) == SuiteDemarrage::Terminer) return 1;
        return GenerationLigneCommande();
    }

    QApplication application(argc, argv);
    const bool affichage = AffichageDisponible();
    QApplication::setApplicationName(NomProgramme);
    QApplication::setQuitOnLastWindowClosed(false);
    TraduireQt(application);
    DefinirArgumentsProgramme(QCoreApplication::arguments().mid(1));

    MessagesErreurStandard messagesConsole;
    // An interactive start on a desktop shows what ends it; the command line writes it.
    MessagesDemarrage messagesDemarrage;
    Messages& messagesDebut =
        NombreArguments() == 0 && affichage ? static_cast<Messages&>(messagesDemarrage) : messagesConsole;
    if (DemarrerProgramme(QCoreApplication::applicationDirPath(), QString(), messagesDebut) ==
        SuiteDemarrage::Terminer)
        return 1;

    if (NombreArguments() > 0) return ModeLigneCommande(affichage);

    if (!affichage) {
        messagesConsole.AfficherBulle(
            QStringLiteral("Quiltar a besoin d'un affichage"),
            QStringLiteral("La barre d'outils Quiltar s'affiche sur un bureau graphique. "
                           "Sans affichage, seuls les modes de la ligne de commande "
                           "fonctionnent, par exemple : quiltar INI modele.QVT "
                           "resultat.rtf"),
            QString(), QString());
        return 2;
    }

    MessagesFenetre messages;
    QuestionsFenetre questions;
    DeclarerFenetres(messages, questions);
    ServicesProgramme programme;
    RelierFenetresGeneration(programme, messages);
    auto* barre = new frmBarre(messages, questions);
    RegistreFenetres::Declarer<frmBarre>([barre] { return barre; });
    RegistreFenetres::Charger<frmBarre>();
    messages.DefinirProprietaire(barre);
    questions = QuestionsFenetre(barre);
    if (DemarrageInteractif(*barre, messages) == SuiteInteractive::Terminer) return 0;
    barre->show();
    const int statut = QApplication::exec();
    return statut;
}
