/*
 * Runs a real LibreOffice for a test and talks to it over a named pipe through UNO, to read or
 * select what its current document holds. Bureau opens the connection and caches one desktop per
 * pipe; the document queries go through AvecBureau, which reconnects once if that desktop has been
 * disposed. Processes are tracked by process group in groupes_, whether started by Demarrer or
 * found later by Suivre and SuivreCeuxDuTube, and Terminer ends them all. WriterLieDeTest puts
 * these steps in order: start LibreOffice, build the drivers on its configuration, set the
 * options, open a new document.
 */
#include "support/SofficeDeTest.h"

#include "foundation/Fondation.h"
#include "foundation/pilotes/ConversionSansTete.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/frame/XFramesSupplier.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

using namespace com::sun::star;

QString DepuisOU(const rtl::OUString& texte) {
    // Both types hold UTF-16 units of the same size, so the buffer is copied as it stands; the
    // explicit length keeps any null character inside the text.
    return QString(reinterpret_cast<const QChar*>(texte.getStr()), texte.getLength());
}

// One connection per pipe for the whole test, as a user's session would keep it.
QMap<QString, uno::Reference<frame::XDesktop2>>& Bureaux() {
    // Allocated once and never deleted, so no remote reference is released while static objects
    // are being destroyed at exit.
    static auto* bureaux = new QMap<QString, uno::Reference<frame::XDesktop2>>;
    return *bureaux;
}

uno::Reference<frame::XDesktop2> Bureau(const QString& tube) {
    static uno::Reference<uno::XComponentContext>* local = nullptr;
    if (!local) {
        // Must be set before the local context is created, since the bootstrap reads it then to
        // find LibreOffice's own configuration. The context is built once and serves every pipe.
        qputenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" QUILTAR_LIBREOFFICE_PROGRAMME "/fundamentalrc");
        local = new uno::Reference<uno::XComponentContext>(cppu::defaultBootstrap_InitialComponentContext());
    }
    // A cached desktop is returned without asking whether its LibreOffice still answers;
    // AvecBureau deals with one that has been disposed.
    if (const auto it = Bureaux().constFind(tube); it != Bureaux().constEnd()) return *it;
    const QString adresse = QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(tube);
    // Throws when nothing listens on the pipe. The cache is filled only after this succeeds, so a
    // failed attempt leaves no entry and the next call tries again.
    const uno::Reference<uno::XComponentContext> distant(
        bridge::UnoUrlResolver::create(*local)->resolve(
            rtl::OUString(reinterpret_cast<const sal_Unicode*>(adresse.utf16()), adresse.size())),
        uno::UNO_QUERY_THROW);
    const uno::Reference<frame::XDesktop2> bureau = frame::Desktop::create(distant);
    Bureaux().insert(tube, bureau);
    return bureau;
}

void OublierBureau(const QString& tube) {
    Bureaux().remove(tube);
}

// Under heavy load LibreOffice has dropped a connection it had just accepted: opened once more
// before the test fails. A LibreOffice that died still fails on the second try.
template <typename Appel> auto AvecBureau(const QString& tube, Appel&& appel) {
    // The call may run twice, so it must be harmless to repeat. Only a disposed connection leads
    // to a second try; another exception, such as the one for a missing document, goes straight to
    // the caller.
    try {
        return appel(Bureau(tube));
    } catch (const lang::DisposedException&) {
        OublierBureau(tube);
        return appel(Bureau(tube));
    }
}

uno::Reference<text::XTextViewCursor> Curseur(const QString& tube) {
    return AvecBureau(tube, [](const uno::Reference<frame::XDesktop2>& bureau) {
        // UNO_QUERY_THROW turns an absent document into an exception instead of an empty
        // reference. Only the steps that fetch the cursor are covered by the second try; what a
        // caller then does with the cursor is not.
        const uno::Reference<frame::XModel> modele(bureau->getCurrentComponent(), uno::UNO_QUERY_THROW);
        return uno::Reference<text::XTextViewCursorSupplier>(modele->getCurrentController(),
                                                             uno::UNO_QUERY_THROW)
            ->getViewCursor();
    });
}

bool EnVie(qint64 groupe) {
    // A negative number addresses a whole process group, and signal 0 only tests that it exists. A
    // zombie not yet reaped still counts as a member.
    return ::kill(static_cast<pid_t>(-groupe), 0) == 0;
}

} // namespace

SofficeDeTest::SofficeDeTest() {
    static std::atomic<int> compteur{0};
    // The process number separates test programs running side by side and the counter separates
    // instances within one: the first in process 4321 ends in "4321-1". It is set before the early
    // return because Terminer uses it even when LibreOffice was not found.
    tube_ = QStringLiteral("quiltar-essai-%1-%2").arg(QCoreApplication::applicationPid()).arg(++compteur);
    soffice_ = pilotes::ProgrammeSoffice({}, fondation::Fondation().Options.CheminEditeur);
    if (soffice_.isEmpty()) {
        erreur_ = QStringLiteral("LibreOffice introuvable : lancer tools/dependances.sh");
        return;
    }
    if (!profil_.isValid() ||
        !pilotes::LibreOfficePrive::PreparerProfil(
            profil_.path(), pilotes::LibreOfficePrive::VersionInstallee(soffice_), &erreur_)) {
        // An invalid temporary folder skips PreparerProfil and so leaves no message; this supplies
        // one, without covering a more precise one.
        if (erreur_.isEmpty()) erreur_ = QStringLiteral("Profil LibreOffice impossible à créer");
    }
}

SofficeDeTest::~SofficeDeTest() {
    Terminer();
}

pilotes::ConfigurationOpenOffice SofficeDeTest::Configuration() const {
    pilotes::ConfigurationOpenOffice configuration;
    configuration.tube = tube_;
    configuration.soffice = soffice_;
    configuration.argumentsDemarrage = pilotes::LibreOfficePrive::ArgumentsSansTete(
        QUrl::fromLocalFile(profil_.path()).toString(QUrl::FullyEncoded));
    configuration.delaiConnexionMs = 60000;
#ifdef QUILTAR_PONT_UNO
    configuration.pontUno = QStringLiteral(QUILTAR_PONT_UNO);
#endif
    return configuration;
}

pilotes::ConfigurationOpenOffice SofficeDeTest::ConfigurationAffichee() const {
    pilotes::ConfigurationOpenOffice configuration = Configuration();
    // Replaces only the start arguments: pipe, profile, delay and program stay those of
    // Configuration. Without the headless arguments, LibreOffice can show its windows.
    configuration.argumentsDemarrage = {QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                                        QStringLiteral("-env:UserInstallation=") +
                                            QUrl::fromLocalFile(profil_.path()).toString(QUrl::FullyEncoded)};
    return configuration;
}

bool SofficeDeTest::Demarrer(QString* erreur) {
    processus_ = std::make_unique<QProcess>();
    processus_->setProcessChannelMode(QProcess::ForwardedChannels);
    processus_->setStandardInputFile(QProcess::nullDevice());
    // Runs in the child before the program starts. It makes the child the leader of a new group,
    // so its process number is also its group number, and a signal sent to that group cannot reach
    // the test itself.
    processus_->setChildProcessModifier([] { ::setsid(); });
    const pilotes::ConfigurationOpenOffice c = Configuration();
    processus_->start(soffice_, c.argumentsDemarrage +
                                    QStringList{QStringLiteral("--accept=pipe,name=%1;urp;").arg(tube_)});
    if (!processus_->waitForStarted(30000)) {
        *erreur = processus_->errorString();
        return false;
    }
    // Noted before the connection is tried, so Terminer can end a LibreOffice that started but
    // never answered.
    groupes_ << processus_->processId();
    QElapsedTimer attente;
    attente.start();
    // The process is up well before its pipe is. Until then a connection attempt throws and is
    // made again after 200 ms, for up to a minute; the one that succeeds leaves its desktop in the
    // cache for the later calls.
    while (attente.elapsed() < 60000) {
        try {
            Bureau(tube_);
            return true;
        } catch (const uno::Exception&) {
            QThread::msleep(200);
        }
    }
    *erreur = QStringLiteral("LibreOffice ne répond pas sur ") + tube_;
    return false;
}

void SofficeDeTest::Suivre(qint64 pid) {
    // Zero must not get into the list: negated, it would make kill address the test's own group.
    if (pid <= 0) return;
    // Started in a session of its own: its group outlives the launcher.
    const pid_t groupe = ::getpgid(static_cast<pid_t>(pid));
    // getpgid fails when the process has already gone; its own number is then kept, which is the
    // right group if it was the leader. The same group may be listed twice, which only repeats a
    // check or a signal.
    groupes_ << (groupe > 0 ? groupe : pid);
}

int SofficeDeTest::SuivreCeuxDuTube() {
    // The closing semicolon keeps a pipe whose name ends in "-1" from matching one that ends in
    // "-12".
    const QByteArray accepte = "pipe,name=" + tube_.toUtf8() + ';';
    int nombre = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool nombreLu = false;
        const qint64 n = pid.toLongLong(&nombreLu);
        // /proc also holds folders that are not processes, and links such as self, which would
        // count this process a second time.
        if (!nombreLu) continue;
        QFile ligne(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (ligne.open(QIODevice::ReadOnly) && ligne.readAll().contains(accepte)) {
            Suivre(n);
            ++nombre;
        }
    }
    // Counts matching processes, not groups: two processes of the same group give 2.
    return nombre;
}

void SofficeDeTest::SelectionnerTout() {
    try {
        const uno::Reference<text::XTextViewCursor> curseur = Curseur(tube_);
        // The first move drops any selection and the second extends from there to the end, so the
        // order matters.
        curseur->gotoStart(false);
        curseur->gotoEnd(true);
    } catch (const uno::Exception& e) {
        ADD_FAILURE() << "Sélection impossible : " << DepuisOU(e.Message).toStdString();
    }
}

QString SofficeDeTest::TexteDuDocument() {
    try {
        const uno::Reference<text::XTextViewCursor> curseur = Curseur(tube_);
        // Gives the text that the view cursor stands in, so the result depends on where the cursor
        // is.
        return DepuisOU(curseur->getText()->getString());
    } catch (const uno::Exception& e) {
        // Returned in place of the text without failing here, so that a comparison in the test
        // shows the reason.
        return QStringLiteral("<texte illisible : %1>").arg(DepuisOU(e.Message));
    }
}

QStringList SofficeDeTest::AnnotationsDuDocument() {
    QStringList textes;
    try {
        const uno::Reference<text::XTextFieldsSupplier> champs(
            AvecBureau(tube_, [](const auto& bureau) { return bureau->getCurrentComponent(); }),
            uno::UNO_QUERY_THROW);
        const uno::Reference<container::XEnumeration> liste = champs->getTextFields()->createEnumeration();
        while (liste->hasMoreElements()) {
            const uno::Reference<lang::XServiceInfo> champ(liste->nextElement(), uno::UNO_QUERY);
            // The enumeration yields fields of every kind, such as dates and page numbers, and
            // only the comments are kept. The plain query leaves an empty reference, where the
            // throwing form would end the whole reading.
            if (!champ.is() || !champ->supportsService("com.sun.star.text.TextField.Annotation")) continue;
            rtl::OUString contenu;
            uno::Reference<beans::XPropertySet>(champ, uno::UNO_QUERY_THROW)->getPropertyValue("Content") >>=
                contenu;
            textes << DepuisOU(contenu);
        }
    } catch (const uno::Exception& e) {
        ADD_FAILURE() << "Annotations illisibles : " << DepuisOU(e.Message).toStdString();
    }
    // After an exception this holds the comments read before it, and the test is already marked as
    // failed.
    return textes;
}

bool SofficeDeTest::FenetreVisible() {
    try {
        const uno::Reference<frame::XModel> modele(
            AvecBureau(tube_, [](const auto& bureau) { return bureau->getCurrentComponent(); }),
            uno::UNO_QUERY_THROW);
        const uno::Reference<awt::XWindow2> fenetre(
            modele->getCurrentController()->getFrame()->getContainerWindow(), uno::UNO_QUERY_THROW);
        return fenetre->isVisible();
    } catch (const uno::Exception& e) {
        ADD_FAILURE() << "Fenêtre illisible : " << DepuisOU(e.Message).toStdString();
        // False may thus mean hidden or unreadable; only the second also records a failure.
        return false;
    }
}

int SofficeDeTest::NombreDeFenetres() {
    try {
        return AvecBureau(tube_, [](const uno::Reference<frame::XDesktop2>& bureau) {
            return uno::Reference<frame::XFramesSupplier>(bureau, uno::UNO_QUERY_THROW)
                ->getFrames()
                ->getCount();
        });
    } catch (const uno::Exception& e) {
        ADD_FAILURE() << "Fenêtres illisibles : " << DepuisOU(e.Message).toStdString();
        // Negative, so that a failed reading cannot pass for a LibreOffice with no window.
        return -1;
    }
}

void SofficeDeTest::Terminer() {
    bool vivant = false;
    for (qint64 g : groupes_)
        vivant = vivant || EnVie(g);
    // Skipped when no group is left, which makes a second call harmless, such as the destructor's
    // after an explicit one.
    if (vivant) {
        // Asked first, as a user would quit; killed when it does not go.
        try {
            // The answer is ignored and so is an exception, which may simply come from the
            // connection closing as LibreOffice quits. The loop below judges by the groups alone.
            Bureau(tube_)->terminate();
        } catch (const uno::Exception&) {
        }
        QElapsedTimer attente;
        attente.start();
        for (;;) {
            bool reste = false;
            for (qint64 g : groupes_)
                reste = reste || EnVie(g);
            // Tested before waiting, so a quick exit costs no delay; after 15 seconds the groups
            // still there are killed.
            if (!reste || attente.elapsed() > 15000) break;
            // The test's own LibreOffice is reaped here, or it would stay in its group as a zombie.
            if (processus_)
                processus_->waitForFinished(100);
            else
                QThread::msleep(100);
        }
        for (qint64 g : groupes_)
            if (EnVie(g)) ::kill(static_cast<pid_t>(-g), SIGKILL);
    }
    // Reaps the started process after a kill as well; it returns at once if that process has
    // already finished.
    if (processus_) processus_->waitForFinished(10000);
    // A killed LibreOffice runs no clean-up of its own, so the pipe's file is removed here.
    QFile::remove(pilotes::CheminDuTube(tube_));
}

WriterLieDeTest::WriterLieDeTest(fondation::Messages& messages) {
    erreur_ = soffice.Erreur();
    // Starts LibreOffice only if it was found and its profile prepared. The last test supplies a
    // message when the start failed without giving one.
    if (erreur_.isEmpty() && !soffice.Demarrer(&erreur_) && erreur_.isEmpty())
        erreur_ = QStringLiteral("LibreOffice n'a pas démarré");
    programme_ = std::make_unique<pilotes::PilotesProgramme>(
        pilotes::EnvironnementPilotes{messages, questions, dialogue, fondation::Fondation().Options,
                                      fondation::Fondation().Dossiers},
        soffice.Configuration());
    // These are the options shared by the whole process, not a copy, so other code that reads them
    // sees the new values too.
    fondation::Fondation().Options.CheminEditeur = CheminEditeur();
    fondation::Fondation().Options.ModeInsertion = 0;
    // Needs a LibreOffice that answers. After a failure the drivers exist but no document is
    // opened, so a test should look at the error first.
    if (erreur_.isEmpty()) Pilote().NouveauDocument();
}
