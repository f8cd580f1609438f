/*
 * Carries the driver's calls to a LibreOffice over a named pipe, starting one when nobody answers
 * there. A connection yields a remote context, from which a desktop object is made, and the
 * desktop hands out document objects that keep it for their own use. UNO exceptions raised by the
 * wrapped calls are turned into `ErreurAutomation`, with a separate code when the server itself
 * has gone. Bridge, desktop and documents share one watch on a freshly started LibreOffice, which
 * the first call through a desktop or document closes.
 */
#include "PontUno.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/frame/XFramesSupplier.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <csignal>
#include <unistd.h>

namespace pilotes {

namespace {

using namespace com::sun::star;
using rtl::OUString;

// Both string types hold UTF-16, so the units are copied without conversion; the explicit length
// keeps embedded null characters.
OUString VersOU(const QString& texte) {
    return OUString(reinterpret_cast<const sal_Unicode*>(texte.utf16()),
                    static_cast<sal_Int32>(texte.size()));
}

// The length is in UTF-16 units, as `QString` counts them, so a character outside the basic plane
// keeps both its halves.
QString DepuisOU(const OUString& texte) {
    return QString(reinterpret_cast<const QChar*>(texte.getStr()), texte.getLength());
}

// A property of a media descriptor, such as the filter a document is stored with.
beans::PropertyValue CreerPropertyValue(const QString& nom, const QString& valeur) {
    // `Value` is a UNO `Any`: `<<=` stores the text together with its type, which the receiver
    // checks when it extracts it. The other members keep their defaults.
    beans::PropertyValue propriete;
    propriete.Name = VersOU(nom);
    propriete.Value <<= VersOU(valeur);
    return propriete;
}

// Only the message survives the translation; the UNO exception's type is lost, so cases that need
// a code of their own must be caught before this one.
ErreurAutomation Traduire(const uno::Exception& e) {
    return ErreurAutomation(ErreurAutomationGenerale, DepuisOU(e.Message));
}

// Uses its own code, so that callers can tell a lost server from an operation that failed on a
// living one.
ErreurAutomation ServeurParti(const uno::Exception& e) {
    return ErreurAutomation(ErreurServeurIndisponible,
                            QStringLiteral("Le traitement de texte ne répond plus (") + DepuisOU(e.Message) +
                                u')');
}

// A LibreOffice the bridge started, from its start until the first call made to it returns: it
// holds nothing of the user's meanwhile, and the program is told so (`libreOfficeSansDocument`).
class LancementSansDocument {
public:
    // `signaler` may be null: the group is then still tracked, so `Eteindre` works, but nobody is
    // told.
    explicit LancementSansDocument(void (*signaler)(qint64, bool)) : signaler_(signaler) {}
    void Debuter(qint64 pid) {
        // Closes the watch of an earlier start first, so that each group announced with true is
        // also announced with false.
        Finir();
        // `getpgid` gives -1 when the process has already ended; the test below drops it. The same
        // test matters to `Eteindre`: negated, a group of 1 would make `kill` address every
        // process it may signal, and 0 the program's own group.
        const pid_t groupe = ::getpgid(static_cast<pid_t>(pid));
        // Started in a session of its own: never the program's own group.
        if (groupe <= 1 || groupe == ::getpgrp()) return;
        groupe_ = groupe;
        if (signaler_) signaler_(groupe_, true);
    }
    // May be called repeatedly: once `groupe_` is 0 nothing more is signalled. `FinAppel` relies
    // on this, since it runs after each call, not just the first.
    void Finir() {
        if (groupe_ != 0 && signaler_) signaler_(groupe_, false);
        groupe_ = 0;
    }
    // The program ends before it answered: nothing of the user's is there, and it goes too.
    void Eteindre() {
        // The negative number addresses the whole group, so processes that the started one
        // launched within it end too. It must come before `Finir`, which forgets the group.
        if (groupe_ != 0) ::kill(-groupe_, SIGTERM);
        Finir();
    }

private:
    void (*signaler_)(qint64, bool);
    pid_t groupe_ = 0;
};

// Ends the start's watch once a call returns, whatever it gave.
struct FinAppel {
    // Not owned: the object whose call is running holds the shared pointer that keeps it alive.
    LancementSansDocument* lancement;
    ~FinAppel() {
        if (lancement) lancement->Finir();
    }
};

// The program's own UNO context, made once. It is never destroyed: the UNO libraries may be gone
// when static objects are destroyed at the end of the program.
uno::Reference<uno::XComponentContext> ContexteLocal() {
    static uno::Reference<uno::XComponentContext>* contexte = nullptr;
    if (!contexte) {
        // Without it the first remote call fails inside the UNO libraries.
        qputenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" QUILTAR_LIBREOFFICE_PROGRAMME "/fundamentalrc");
        // When the bootstrap throws, `contexte` is still null, so the next connection tries again
        // instead of returning an empty context.
        try {
            contexte =
                new uno::Reference<uno::XComponentContext>(cppu::defaultBootstrap_InitialComponentContext());
        } catch (const cppu::BootstrapException& e) {
            throw ErreurAutomation(ErreurAutomationGenerale,
                                   QStringLiteral("Le lien UNO ne peut pas être établi : ") +
                                       DepuisOU(e.getMessage()));
        } catch (const uno::Exception& e) {
            throw Traduire(e);
        }
    }
    return *contexte;
}

// One open component, seen through whichever UNO interface each operation needs. The component
// need not be a text document: this shows only when an operation asks for an interface it lacks,
// and is then reported as an error.
class DocumentUno : public DocumentOpenOffice {
public:
    DocumentUno(uno::Reference<lang::XComponent> composant, uno::Reference<frame::XDesktop2> bureau,
                std::shared_ptr<LancementSansDocument> lancement)
        : composant_(std::move(composant)), bureau_(std::move(bureau)), lancement_(std::move(lancement)) {}

    bool isReadonly() override {
        return Appeler([&] { return Interface<frame::XStorable>(ErreurObjetRequis)->isReadonly(); });
    }
    bool hasLocation() override {
        return Appeler([&] { return Interface<frame::XStorable>(ErreurObjetRequis)->hasLocation(); });
    }
    bool isModified() override {
        return Appeler([&] { return Interface<util::XModifiable>(ErreurObjetRequis)->isModified(); });
    }
    void store() override {
        Appeler([&] { Interface<frame::XStorable>(ErreurObjetRequis)->store(); });
    }
    // `storeAsURL` makes the new location the document's own, so a later `store` writes there. The
    // filter name decides the file format.
    void storeAsURL(const QString& url, const QString& filtre) override {
        Appeler([&] {
            const beans::PropertyValue propriete = CreerPropertyValue(QStringLiteral("FilterName"), filtre);
            Interface<frame::XStorable>(ErreurObjetRequis)
                ->storeAsURL(VersOU(url), uno::Sequence<beans::PropertyValue>(&propriete, 1));
        });
    }
    // The character properties are set on the view cursor before the insertion, so that the new
    // text takes them. An empty `police` or a `taille` of 0 leaves that property as it stands at
    // the cursor.
    void InsererAuCurseur(const QString& texte, const QString& police, int taille) override {
        Appeler([&] {
            const uno::Reference<text::XTextViewCursor> curseur = CurseurDeVue();
            uno::Reference<beans::XPropertySet> proprietes(curseur, uno::UNO_QUERY_THROW);
            if (!police.isEmpty()) proprietes->setPropertyValue("CharFontName", uno::Any(VersOU(police)));
            // `CharHeight` is a float property in UNO, hence the conversion: 12 is passed as
            // 12.0f.
            if (taille != 0) proprietes->setPropertyValue("CharHeight", uno::Any(static_cast<float>(taille)));
            const uno::Reference<text::XTextRange> position(curseur, uno::UNO_QUERY_THROW);
            // With false, the text is inserted without replacing what the cursor's range covers.
            curseur->getText()->insertString(position, VersOU(texte), false);
        });
    }
    QString TexteCurseur() override {
        return Appeler([&] { return DepuisOU(CurseurDeVue()->getString()); });
    }
    // Looks for the document's own window first, through its controller, and falls back on the
    // desktop's active frame when it has none. With `proprietaire` true, whoever vetoes the
    // closing becomes responsible for closing later; the veto itself still arrives here as an
    // error.
    void FermerCadre(bool proprietaire) override {
        Appeler([&] {
            uno::Reference<frame::XFrame> cadre;
            if (const uno::Reference<frame::XModel> modele(composant_, uno::UNO_QUERY); modele.is())
                if (const uno::Reference<frame::XController> controleur = modele->getCurrentController();
                    controleur.is())
                    cadre = controleur->getFrame();
            if (!cadre.is())
                cadre =
                    uno::Reference<frame::XFramesSupplier>(bureau_, uno::UNO_QUERY_THROW)->getActiveFrame();
            if (!cadre.is())
                throw ErreurAutomation(ErreurObjetRequis, QStringLiteral("Aucune fenêtre à fermer."));
            uno::Reference<util::XCloseable>(cadre, uno::UNO_QUERY_THROW)->close(proprietaire);
        });
    }
    // Stays out of `Appeler`, which would turn a disposed document into an error, whereas here it
    // is the answer. A vanished server also raises `DisposedException` and so counts as closed, as
    // does a document left without a controller.
    bool EstFerme() override {
        const uno::Reference<frame::XModel> modele(composant_, uno::UNO_QUERY);
        if (!modele.is()) return true;
        try {
            return !modele->getCurrentController().is();
        } catch (const lang::DisposedException&) {
            return true;
        } catch (const uno::Exception& e) {
            throw Traduire(e);
        }
    }

private:
    // Asks the component for one interface and throws with the caller's code when it has none, so
    // the result can be used without a null test.
    template <class I> uno::Reference<I> Interface(int erreur) {
        uno::Reference<I> interface(composant_, uno::UNO_QUERY);
        if (!interface.is())
            throw ErreurAutomation(erreur,
                                   QStringLiteral("Le composant courant n'est pas un document texte."));
        return interface;
    }

    // The cursor belongs to the view, not to the text, so it is reached through the current
    // controller. A missing controller makes the query below come out empty and ends in the same
    // error as a component that is not text.
    uno::Reference<text::XTextViewCursor> CurseurDeVue() {
        const uno::Reference<frame::XModel> modele = Interface<frame::XModel>(ErreurSansDocumentOpenOffice);
        const uno::Reference<text::XTextViewCursorSupplier> fournisseur(modele->getCurrentController(),
                                                                        uno::UNO_QUERY);
        if (!fournisseur.is())
            throw ErreurAutomation(ErreurSansDocumentOpenOffice,
                                   QStringLiteral("Le composant courant n'est pas un document texte."));
        return fournisseur->getViewCursor();
    }

    // A disposed document and a disposed bridge raise the same exception: the desktop tells them
    // apart.
    bool BureauRepond() {
        // Needs a real remote call: the local reference stays non-null after the other side has
        // gone.
        try {
            uno::Reference<frame::XFramesSupplier>(bureau_, uno::UNO_QUERY_THROW)->getFrames();
            return true;
        } catch (const uno::Exception&) {
            return false;
        }
    }

    // Runs one remote operation and translates its failures. `fin` stands outside the `try`, so
    // the watch ends after the result or the error is ready, `BureauRepond` included.
    // `DisposedException` has to be caught before its base `uno::Exception`, or a closed document
    // would get the general code.
    template <class F> auto Appeler(F&& appel) -> decltype(appel()) {
        const FinAppel fin{lancement_.get()};
        try {
            return appel();
        } catch (const lang::DisposedException& e) {
            if (!BureauRepond()) throw ServeurParti(e);
            throw ErreurAutomation(ErreurObjetRequis, QStringLiteral("Le document a été fermé."));
        } catch (const uno::Exception& e) {
            throw Traduire(e);
        }
    }

    uno::Reference<lang::XComponent> composant_;
    uno::Reference<frame::XDesktop2> bureau_;
    std::shared_ptr<LancementSansDocument> lancement_;
};

// The desktop of the connected LibreOffice. Documents it returns share its reference and its
// watch, so they remain usable after this object is destroyed.
class BureauUno : public BureauOpenOffice {
public:
    BureauUno(uno::Reference<frame::XDesktop2> bureau, std::shared_ptr<LancementSansDocument> lancement)
        : bureau_(std::move(bureau)), lancement_(std::move(lancement)) {}

    int NombreCadres() override {
        return Appeler([&] {
            return static_cast<int>(uno::Reference<frame::XFramesSupplier>(bureau_, uno::UNO_QUERY_THROW)
                                        ->getFrames()
                                        ->getCount());
        });
    }
    // Null when the desktop has no current component; otherwise the component is wrapped whatever
    // its kind.
    std::shared_ptr<DocumentOpenOffice> CurrentComponent() override {
        return Appeler([&]() -> std::shared_ptr<DocumentOpenOffice> {
            uno::Reference<lang::XComponent> composant = bureau_->getCurrentComponent();
            if (!composant.is()) return nullptr;
            return std::make_shared<DocumentUno>(std::move(composant), bureau_, lancement_);
        });
    }
    std::shared_ptr<DocumentOpenOffice> loadComponentFromURL(const QString& url) override {
        return Appeler([&]() -> std::shared_ptr<DocumentOpenOffice> {
            // "_blank" asks for a new window, so a document already open is not replaced; the
            // search flags are then 0, and the empty descriptor leaves LibreOffice to detect the
            // format.
            uno::Reference<lang::XComponent> composant = bureau_->loadComponentFromURL(
                VersOU(url), "_blank", 0, uno::Sequence<beans::PropertyValue>());
            if (!composant.is()) return nullptr;
            // The desktop makes the new window its current one when the window system activates it,
            // later; the next operation reads the current document, which must be this one.
            if (const uno::Reference<frame::XModel> modele(composant, uno::UNO_QUERY); modele.is())
                if (const uno::Reference<frame::XController> controleur = modele->getCurrentController();
                    controleur.is() && controleur->getFrame().is())
                    controleur->getFrame()->activate();
            return std::make_shared<DocumentUno>(std::move(composant), bureau_, lancement_);
        });
    }

private:
    // Unlike in `DocumentUno`, a disposed object is taken at once as the server having gone, since
    // these calls go through the desktop itself.
    template <class F> auto Appeler(F&& appel) -> decltype(appel()) {
        const FinAppel fin{lancement_.get()};
        try {
            return appel();
        } catch (const lang::DisposedException& e) {
            throw ServeurParti(e);
        } catch (const uno::Exception& e) {
            throw Traduire(e);
        }
    }

    uno::Reference<frame::XDesktop2> bureau_;
    std::shared_ptr<LancementSansDocument> lancement_;
};

} // namespace

// The bridge's state, kept out of the header so that its users need no UNO headers. `distant` is
// empty until a connection succeeds and is kept between calls; `lancement` is shared because
// desktops and documents may outlive the bridge.
struct PontUno::Prive {
    ConfigurationOpenOffice configuration;
    TrouverSoffice trouver = nullptr;
    QString tube;
    uno::Reference<uno::XComponentContext> distant;
    qint64 processus = 0;
    std::shared_ptr<LancementSansDocument> lancement;

    // The remote context, or nothing when no one answers on the pipe.
    uno::Reference<uno::XComponentContext> Connecter() {
        QString raison;
        // Checked at each attempt, not once: the pipe may appear, or change hands, between two
        // turns of the waiting loop.
        if (!TubeDigneDeConfiance(tube, &raison)) throw ErreurAutomation(ErreurAutomationGenerale, raison);
        try {
            const uno::Reference<bridge::XUnoUrlResolver> resolveur =
                bridge::UnoUrlResolver::create(ContexteLocal());
            // For the tube "quiltar-1000-1" the address is
            // "uno:pipe,name=quiltar-1000-1;urp;StarOffice.ComponentContext".
            return uno::Reference<uno::XComponentContext>(
                resolveur->resolve(
                    VersOU(QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(tube))),
                uno::UNO_QUERY_THROW);
        } catch (const connection::NoConnectException&) {
            // Nobody listening is an expected answer, so it gives an empty reference and lets
            // `CreerBureau` start or keep waiting; other failures throw and stop the wait.
            return {};
        } catch (const uno::Exception& e) {
            throw Traduire(e);
        }
    }

    // `distant` stays set after LibreOffice has ended, so only a call that crosses the bridge
    // tells whether it still answers.
    bool EnVie() {
        if (!distant.is()) return false;
        try {
            return distant->getServiceManager().is();
        } catch (const uno::Exception&) {
            return false;
        }
    }

    // The name is pasted into the connection address and the `--accept` argument, where a comma or
    // semicolon would be read as a separator.
    void VerifierTube() const {
        if (!NomDeTubeValide(tube))
            throw ErreurAutomation(
                ErreurAutomationGenerale,
                QStringLiteral("Nom de tube de communication invalide : \"%1\".").arg(tube));
    }

    // Requires `distant` to be set. If the server went since the last test, the dead context is
    // dropped so that the next call connects afresh.
    std::unique_ptr<BureauOpenOffice> Bureau() {
        try {
            return std::make_unique<BureauUno>(frame::Desktop::create(distant), lancement);
        } catch (const lang::DisposedException& e) {
            distant.clear();
            throw ServeurParti(e);
        } catch (const uno::Exception& e) {
            throw Traduire(e);
        }
    }

    void DemarrerSoffice() {
        // Without a finder the configured program is used as it stands; an empty result in either
        // case means there is nothing to start.
        const QString programme =
            trouver ? trouver(configuration.soffice, CheminEditeurLie(configuration)) : configuration.soffice;
        if (programme.isEmpty())
            throw ErreurAutomation(ErreurAutomationGenerale,
                                   QStringLiteral("LibreOffice est introuvable sur ce système."));
        QProcess soffice;
        soffice.setProgram(programme);
        soffice.setArguments(configuration.argumentsDemarrage +
                             QStringList{QStringLiteral("--accept=pipe,name=%1;urp;").arg(tube)});
        // `ContexteLocal` has already set `URE_BOOTSTRAP` in this process for the program's own
        // UNO libraries; `EnvironnementSoffice` removes it, so LibreOffice does not inherit it.
        soffice.setEnvironment(EnvironnementSoffice());
        // The word processor outlives the program: it keeps none of its terminal.
        soffice.setStandardInputFile(QProcess::nullDevice());
        soffice.setStandardOutputFile(QProcess::nullDevice());
        soffice.setStandardErrorFile(QProcess::nullDevice());
        qint64 pid = 0;
        // Success means only that the process was launched: it does not listen on the pipe yet,
        // which is why `CreerBureau` goes on to poll.
        if (!soffice.startDetached(&pid))
            throw ErreurAutomation(
                ErreurAutomationGenerale,
                QStringLiteral("%1 ne peut pas être lancé : %2").arg(programme, soffice.errorString()));
        processus = pid;
        lancement->Debuter(pid);
    }
};

// Opens no connection and does not check the tube's name; both wait for the first request for a
// desktop. Ignoring SIGPIPE holds for the whole process, not just for this bridge.
PontUno::PontUno(ConfigurationOpenOffice configuration, TrouverSoffice trouver)
    : d_(std::make_unique<Prive>()) {
    // The bridge writes into a pipe that LibreOffice closes when it ends or dies: the write must
    // fail and be reported, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    d_->configuration = std::move(configuration);
    d_->trouver = trouver;
    d_->lancement = std::make_shared<LancementSansDocument>(d_->configuration.libreOfficeSansDocument);
    d_->tube = d_->configuration.tube.isEmpty() ? TubeParDefaut() : d_->configuration.tube;
}

// The watch has to be ended explicitly: desktops and documents may still share it, and its
// destruction signals nothing.
PontUno::~PontUno() {
    // What LibreOffice holds from now on is the user's.
    d_->lancement->Finir();
}

// Keeps the number of the last start, even once that process has ended or handed its request to a
// LibreOffice already running.
qint64 PontUno::ProcessusDemarre() const {
    return d_->processus;
}

// Reuses the live connection, else connects to whoever listens, else starts LibreOffice and polls
// until it answers, the delay runs out or the wait is abandoned.
std::unique_ptr<BureauOpenOffice> PontUno::CreerBureau() {
    d_->VerifierTube();
    if (!d_->EnVie()) {
        d_->distant = d_->Connecter();
        if (!d_->distant.is()) {
            // A LibreOffice already running takes the request over; otherwise this one starts.
            d_->DemarrerSoffice();
            QElapsedTimer attente;
            attente.start();
            const auto abandonnee = d_->configuration.attenteAbandonnee;
            // The delay is tested before each turn, so the wait can exceed it by one pause and one
            // attempt: with 1000 ms, a turn begun at 990 still connects at about 1030. A delay of
            // 0 gives up without a single attempt after the start.
            while (!d_->distant.is() && attente.elapsed() < d_->configuration.delaiConnexionMs) {
                // Connecting to a pipe nobody listens on fails at once: ask often, so that the
                // first document waits no longer than LibreOffice takes to start.
                QThread::msleep(40);
                if (abandonnee && abandonnee()) {
                    d_->lancement->Eteindre();
                    throw ErreurAutomation(
                        ErreurAutomationGenerale,
                        QStringLiteral("Quiltar se termine : LibreOffice n'est plus attendu."));
                }
                d_->distant = d_->Connecter();
            }
            if (!d_->distant.is()) {
                // Left as it is, as a LibreOffice slow to start that the user may yet use.
                d_->lancement->Finir();
                // A later call can still succeed: `distant` is empty, so it connects first and
                // finds this LibreOffice if it has come up meanwhile.
                throw ErreurAutomation(
                    ErreurAutomationGenerale,
                    QStringLiteral("LibreOffice ne répond pas sur le tube \"%1\".").arg(d_->tube));
            }
        }
    }
    return d_->Bureau();
}

// Never starts anything: null means that nobody answers on the pipe. An invalid name or a refused
// pipe still throws.
std::unique_ptr<BureauOpenOffice> PontUno::RejoindreBureau() {
    d_->VerifierTube();
    if (!d_->EnVie()) d_->distant = d_->Connecter();
    if (!d_->distant.is()) return nullptr;
    return d_->Bureau();
}

// The plugin's entry point.
extern "C" Q_DECL_EXPORT PontOpenOffice* quiltar_creer_pont_uno(const ConfigurationOpenOffice& configuration,
                                                                TrouverSoffice trouver) {
    // The caller receives ownership of the bridge; the configuration is copied into it, so the
    // argument need not outlive this call.
    return new PontUno(configuration, trouver);
}

} // namespace pilotes
