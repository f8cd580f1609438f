#include "ConversionSansTete.h"

#include "ConnexionOpenOffice.h"
#include "foundation/OutilsFichiers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <limits>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

// LibreOffice leaves its work to child processes, hence the group.
ExecutionProgramme ExecuterEnGroupe(const QString& programme, const QStringList& arguments, int delaiMs) {
    QProcess processus;
    processus.setProcessChannelMode(QProcess::MergedChannels);
    processus.setStandardInputFile(QProcess::nullDevice());
    processus.setEnvironment(EnvironnementSoffice());
    processus.setChildProcessModifier([] { ::setsid(); });
    processus.start(programme, arguments);
    if (!processus.waitForStarted(30000))
        return {false, programme + QStringLiteral(" : ") + processus.errorString()};
    const pid_t groupe = static_cast<pid_t>(processus.processId());
    const bool fini = processus.waitForFinished(delaiMs);
    if (!fini) ::kill(-groupe, SIGKILL);
    processus.waitForFinished(10000);
    if (fini && ::kill(-groupe, 0) == 0) ::kill(-groupe, SIGKILL);
    const QString sortie = QString::fromLocal8Bit(processus.readAll()).trimmed();
    if (!fini)
        return {false, QStringLiteral("LibreOffice n'a pas terminé en %1 secondes.").arg(delaiMs / 1000)};
    if (processus.exitStatus() != QProcess::NormalExit || processus.exitCode() != 0)
        return {false,
                QStringLiteral("LibreOffice a échoué (code %1) : %2").arg(processus.exitCode()).arg(sortie)};
    return {true, sortie};
}

namespace {

const QString PrefixeDossierPrive = QStringLiteral("quiltar-libreoffice-");

// The process named by a private folder ("quiltar-libreoffice-<pid>-XXXXXX"); 0 for any other
// name.
pid_t ProcessusDuDossier(const QString& nom) {
    static const QRegularExpression motif(
        QStringLiteral("^quiltar-libreoffice-([1-9][0-9]{0,9})-[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch m = motif.match(nom);
    if (!m.hasMatch()) return 0;
    bool ok = false;
    const qlonglong pid = m.captured(1).toLongLong(&ok);
    return ok && pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
}

// Only a process that certainly no longer exists: one of another user still does.
bool ProcessusTermine(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

LibreOfficePrive::LibreOfficePrive(const QString& soffice, int delaiMs)
    : prefere_(soffice), delaiMs_(delaiMs) {}

LibreOfficePrive::~LibreOfficePrive() = default;

const QString& LibreOfficePrive::Erreur() {
    Preparer();
    return erreur_;
}

bool LibreOfficePrive::Preparer() {
    if (prepare_) return erreur_.isEmpty();
    prepare_ = true;
    soffice_ = ProgrammeSoffice(prefere_);
    if (soffice_.isEmpty()) {
        erreur_ = QStringLiteral("LibreOffice est introuvable sur ce système.");
        return false;
    }
    SupprimerDossiersAbandonnes(QDir::tempPath());
    dossier_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + u'/' + PrefixeDossierPrive +
                                               QString::number(QCoreApplication::applicationPid()) +
                                               QStringLiteral("-XXXXXX"));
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
    int supprimes = 0;
    const QStringList noms =
        QDir(dossierTemporaire)
            .entryList({PrefixeDossierPrive + u'*'}, QDir::AllEntries | QDir::System | QDir::Hidden);
    for (const QString& nom : noms) {
        const pid_t pid = ProcessusDuDossier(nom);
        if (pid == 0 || !ProcessusTermine(pid)) continue;
        const QString chemin = dossierTemporaire + u'/' + nom;
        // The entry itself, not what a link would lead to.
        struct stat etat {};
        if (::lstat(QFile::encodeName(chemin).constData(), &etat) != 0 || !S_ISDIR(etat.st_mode) ||
            etat.st_uid != ::getuid())
            continue;
        // Links inside are removed, never followed.
        if (QDir(chemin).removeRecursively()) ++supprimes;
    }
    return supprimes;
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
        !EcrireFichierAtomique(dossier + QStringLiteral("/user/registrymodifications.xcu"), contenu,
                               &raison)) {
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
        *erreur = CauseErreurFichier(entree);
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
    QString raison;
    if (!EcrireFichierAtomique(copie, contenu, &raison) || !QDir().mkpath(sortie)) {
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
        delaiMs_);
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
    return EcrireFichierAtomique(cible, resultat, erreur, LienSymbolique::Suivre);
}
