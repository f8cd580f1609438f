#include "ConversionSansTete.h"

#include "ConnexionOpenOffice.h"
#include "foundation/Fichiers.h"
#include "foundation/FinSurSignal.h"
#include "foundation/Fondation.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pilotes {

namespace {

// Ends a program's group should its run end first, however the run ends: killed alone, or with
// its whole process group (a terminal's job control, `timeout -s KILL`, a session's end). A
// small process, made before the program starts, leaves the run's session so that no signal to
// the run's group reaches it; it learns the program's group through a pipe that only the run
// writes to, and ends that group once the pipe closes unsaid or the limit and its margin have
// passed.
class GardienGroupe {
public:
    explicit GardienGroupe(int delaiMs) {
        int tube[2];
        if (::pipe2(tube, O_CLOEXEC) != 0) return;
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Only what a forked copy of a threaded process may call.
            ::close(tube[1]);
            ::setsid();
            // A signal meant for the run (its user's or its session's interrupt) leaves this one
            // to end the program's group.
            ::signal(SIGINT, SIG_IGN);
            ::signal(SIGHUP, SIG_IGN);
            ::signal(SIGTERM, SIG_IGN);
            pid_t groupe = 0;
            ssize_t lu = -1;
            do
                lu = ::read(tube[0], &groupe, sizeof groupe);
            while (lu < 0 && errno == EINTR);
            // The run ended, or the program did not start: nothing to end.
            if (lu != static_cast<ssize_t>(sizeof groupe) || groupe <= 0) ::_exit(0);
            pollfd attente{tube[0], POLLIN, 0};
            int pret = -1;
            do
                pret = ::poll(&attente, 1, delaiMs + MargeMs);
            while (pret < 0 && errno == EINTR);
            char fin = 0;
            if (pret == 1 && ::read(tube[0], &fin, 1) == 1) ::_exit(0);
            ::kill(-groupe, SIGKILL);
            ::_exit(0);
        }
        ::close(tube[0]);
        if (pid < 0) {
            ::close(tube[1]);
            return;
        }
        ecriture_ = tube[1];
        gardien_ = pid;
    }
    // The program's group, once it has started.
    void Surveiller(pid_t groupe) const {
        if (gardien_ <= 0) return;
        [[maybe_unused]] const ssize_t ecrit = ::write(ecriture_, &groupe, sizeof groupe);
    }
    ~GardienGroupe() {
        if (gardien_ <= 0) return;
        const char fin = 1;
        [[maybe_unused]] const ssize_t ecrit = ::write(ecriture_, &fin, 1);
        ::close(ecriture_);
        while (::waitpid(gardien_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    GardienGroupe(const GardienGroupe&) = delete;
    GardienGroupe& operator=(const GardienGroupe&) = delete;

private:
    // The run's own wait for the group's end after its limit.
    static constexpr int MargeMs = 20000;
    int ecriture_ = -1;
    pid_t gardien_ = -1;
};

} // namespace

// LibreOffice leaves its work to child processes, hence the group.
ExecutionProgramme ExecuterEnGroupe(const QString& programme, const QStringList& arguments, int delaiMs,
                                    const QString& dossierTemporaire) {
    const ExecutionProgramme interrompue{false,
                                         QStringLiteral("Quiltar se termine : LibreOffice est arrêté.")};
    if (fondation::FinSurSignalDemandee()) return interrompue;
    QProcess processus;
    processus.setProcessChannelMode(QProcess::MergedChannels);
    processus.setStandardInputFile(QProcess::nullDevice());
    QStringList environnement = EnvironnementSoffice();
    if (!dossierTemporaire.isEmpty()) {
        static const QRegularExpression temporaire(QStringLiteral("^(TMPDIR|TMP|TEMP)="));
        environnement.removeIf([](const QString& v) { return temporaire.match(v).hasMatch(); });
        environnement << QStringLiteral("TMPDIR=") + dossierTemporaire;
    }
    processus.setEnvironment(environnement);
    const GardienGroupe gardien(delaiMs);
    const pid_t run = ::getpid();
    processus.setChildProcessModifier([run] {
        ::setsid();
        // The run's death ends the program's first process by itself: the watcher knows the group
        // only once it has started.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != run) ::_exit(127);
    });
    processus.start(programme, arguments);
    const pid_t groupe = static_cast<pid_t>(processus.processId());
    if (groupe > 0) gardien.Surveiller(groupe);
    if (!processus.waitForStarted(30000))
        return {false, programme + QStringLiteral(" : ") + processus.errorString()};
    // Waited for in short steps: the program's end does not wait for a long conversion.
    const QDeadlineTimer echeance(delaiMs);
    bool fini = false;
    bool interrompu = false;
    while (!fini && processus.state() != QProcess::NotRunning && !echeance.hasExpired() &&
           !(interrompu = fondation::FinSurSignalDemandee()))
        fini =
            processus.waitForFinished(static_cast<int>(std::clamp<qint64>(echeance.remainingTime(), 1, 100)));
    fini = fini || processus.state() == QProcess::NotRunning;
    if (!fini) ::kill(-groupe, SIGKILL);
    processus.waitForFinished(10000);
    if (fini && ::kill(-groupe, 0) == 0) ::kill(-groupe, SIGKILL);
    const QString sortie = QString::fromLocal8Bit(processus.readAll()).trimmed();
    if (interrompu) return interrompue;
    if (!fini)
        return {false, QStringLiteral("LibreOffice n'a pas terminé en %1 secondes.").arg(delaiMs / 1000)};
    if (processus.exitStatus() != QProcess::NormalExit || processus.exitCode() != 0)
        return {false,
                QStringLiteral("LibreOffice a échoué (code %1) : %2").arg(processus.exitCode()).arg(sortie)};
    return {true, sortie};
}

namespace {

const QString PrefixeDossierPrive = QStringLiteral("quiltar-libreoffice-");

} // namespace

LibreOfficePrive::LibreOfficePrive(const fondation::OptionsEditeurSvg& options, const QString& soffice,
                                   int delaiMs)
    : options_(options), prefere_(soffice), delaiMs_(delaiMs) {}

LibreOfficePrive::~LibreOfficePrive() = default;

const QString& LibreOfficePrive::Erreur() {
    Preparer();
    return erreur_;
}

bool LibreOfficePrive::Preparer() {
    if (prepare_) return erreur_.isEmpty();
    prepare_ = true;
    soffice_ = ProgrammeSoffice(prefere_, options_.CheminEditeur);
    if (soffice_.isEmpty()) {
        erreur_ = QStringLiteral("LibreOffice est introuvable sur ce système.");
        return false;
    }
    SupprimerDossiersAbandonnes(QDir::tempPath());
    dossier_ = std::make_unique<QTemporaryDir>(
        QDir::tempPath() + u'/' + fondation::ModeleTemporaireDuProcessus(PrefixeDossierPrive, QString()));
    if (!dossier_->isValid()) {
        erreur_ = QStringLiteral("Le profil privé de LibreOffice ne peut pas être créé : ") +
                  dossier_->errorString();
        dossier_.reset();
        return false;
    }
    return PreparerProfil(dossier_->filePath(QStringLiteral("profil")), VersionInstallee(soffice_), &erreur_);
}

QString LibreOfficePrive::ProfilUrl() const {
    if (!dossier_) return {};
    return QUrl::fromLocalFile(dossier_->filePath(QStringLiteral("profil"))).toString(QUrl::FullyEncoded);
}

int LibreOfficePrive::SupprimerDossiersAbandonnes(const QString& dossierTemporaire) {
    return fondation::SupprimerRestesDeProcessusTermines(dossierTemporaire, PrefixeDossierPrive, QString(),
                                                         fondation::GenreReste::Dossier);
}

QString LibreOfficePrive::VersionInstallee(const QString& soffice) {
    // The program folder's "bootstraprc" names the product, which is quicker than starting it.
    QFile bootstrap(QFileInfo(QFileInfo(soffice).canonicalFilePath()).absolutePath() +
                    QStringLiteral("/bootstraprc"));
    if (bootstrap.open(QIODevice::ReadOnly)) {
        static const QRegularExpression cle(QStringLiteral("^ProductKey=\\D*(\\d+\\.\\d+)"),
                                            QRegularExpression::MultilineOption);
        if (const QRegularExpressionMatch m = cle.match(QString::fromUtf8(bootstrap.readAll())); m.hasMatch())
            return m.captured(1);
    }
    static const QRegularExpression version(QStringLiteral("\\b(\\d+\\.\\d+)(\\.\\d+)+\\b"));
    const ExecutionProgramme e = ExecuterEnGroupe(soffice, {QStringLiteral("--version")}, 30000);
    if (const QRegularExpressionMatch m = version.match(e.sortie); e.reussie && m.hasMatch())
        return m.captured(1);
    return {};
}

bool LibreOfficePrive::PreparerProfil(const QString& dossier, const QString& version, QString* erreur) {
    // Without a version the profile is left empty: LibreOffice then sets it up itself, slower.
    if (version.isEmpty()) return true;
    const QByteArray contenu =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
        "oor:op=\"fuse\"><value>" +
        version.toUtf8() + "</value></prop></item>\n</oor:items>\n";
    QString raison;
    if (!QDir().mkpath(dossier + QStringLiteral("/user")) ||
        !fondation::EcrireFichierAtomique(dossier + QStringLiteral("/user/registrymodifications.xcu"),
                                          contenu, &raison)) {
        if (erreur)
            *erreur = QStringLiteral("Le profil privé de LibreOffice ne peut pas être écrit : ") + raison;
        return false;
    }
    return true;
}

QStringList LibreOfficePrive::ArgumentsSansTete(const QString& profilUrl) {
    return {QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--norestore"),
            QStringLiteral("-env:UserInstallation=") + profilUrl};
}

bool LibreOfficePrive::Convertir(const QString& source, const QString& cible, FormatDocument format,
                                 QString* erreur) {
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly)) {
        *erreur = fondation::CauseErreurFichier(entree);
        return false;
    }
    const QByteArray contenu = entree.readAll();
    entree.close();

    if (!Preparer()) {
        *erreur = erreur_;
        return false;
    }
    // The work is done on copies inside the private folder, which goes with a killed run's.
    QTemporaryDir travail(dossier_->filePath(QStringLiteral("travail-XXXXXX")));
    if (!travail.isValid()) {
        *erreur = travail.errorString();
        return false;
    }
    const QString extension = contenu.startsWith("{\\rtf")           ? QStringLiteral("rtf")
                              : QFileInfo(source).suffix().isEmpty() ? QStringLiteral("doc")
                                                                     : QFileInfo(source).suffix().toLower();
    const QString copie = travail.filePath(QStringLiteral("document.") + extension);
    const QString sortie = travail.filePath(QStringLiteral("sortie"));
    const QString temporaire = travail.filePath(QStringLiteral("temporaire"));
    QString raison;
    if (!fondation::EcrireFichierAtomique(copie, contenu, &raison) || !QDir().mkpath(sortie) ||
        !QDir().mkpath(temporaire)) {
        *erreur = raison;
        return false;
    }
    const bool rtf = format == FormatDocument::Rtf;
    const ExecutionProgramme e = ExecuterEnGroupe(
        soffice_,
        ArgumentsSansTete(ProfilUrl()) +
            QStringList{QStringLiteral("--convert-to"),
                        rtf ? QStringLiteral("rtf:Rich Text Format") : QStringLiteral("doc:MS Word 97"),
                        QStringLiteral("--outdir"), sortie, copie},
        delaiMs_, temporaire);
    if (!e.reussie) {
        *erreur = e.sortie;
        return false;
    }
    QFile produit(sortie + (rtf ? QStringLiteral("/document.rtf") : QStringLiteral("/document.doc")));
    const QByteArray resultat = produit.open(QIODevice::ReadOnly) ? produit.readAll() : QByteArray();
    // LibreOffice says nothing through its exit status when a filter fails.
    const bool attendu = rtf ? resultat.startsWith("{\\rtf") : resultat.startsWith("\xD0\xCF\x11\xE0");
    if (!attendu) {
        *erreur = QStringLiteral("LibreOffice n'a pas écrit le document converti. ") + e.sortie;
        return false;
    }
    return fondation::EcrireFichierAtomique(cible, resultat, erreur, fondation::LienSymbolique::Suivre);
}

} // namespace pilotes
