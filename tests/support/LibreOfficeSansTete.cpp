#include "LibreOfficeSansTete.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

struct Execution {
    bool reussie = false;
    QString sortie; // standard output and error, or why the program could not run
};

// Runs a program in a process group of its own: soffice leaves the work to child processes,
// and none of them may outlive the run, even after a timeout.
Execution Executer(const QString& programme, const QStringList& arguments, int delaiMs) {
    QProcess processus;
    processus.setProcessChannelMode(QProcess::MergedChannels);
    processus.setChildProcessModifier([] { ::setsid(); });
    processus.start(programme, arguments);
    if (!processus.waitForStarted(30000))
        return {false, programme + QStringLiteral(" : ") + processus.errorString()};
    const pid_t groupe = static_cast<pid_t>(processus.processId());
    const bool fini = processus.waitForFinished(delaiMs);
    if (!fini) ::kill(-groupe, SIGKILL);
    processus.waitForFinished(10000);
    // What the leader left behind (it is gone, but its group lives on while a member does).
    if (fini && ::kill(-groupe, 0) == 0) ::kill(-groupe, SIGKILL);
    const QString sortie = QString::fromLocal8Bit(processus.readAll());
    if (!fini)
        return {false,
                QStringLiteral("%1 n'a pas fini en %2 ms : %3").arg(programme).arg(delaiMs).arg(sortie)};
    if (processus.exitStatus() != QProcess::NormalExit || processus.exitCode() != 0)
        return {false, QStringLiteral("%1 a échoué (code %2) : %3")
                           .arg(programme)
                           .arg(processus.exitCode())
                           .arg(sortie)};
    return {true, sortie};
}

QString TrouverSoffice() {
    for (const char* nom : {"soffice", "libreoffice"})
        if (const QString chemin = QStandardPaths::findExecutable(QString::fromLatin1(nom));
            !chemin.isEmpty())
            return chemin;
    const QString debian = QStringLiteral("/usr/lib/libreoffice/program/soffice");
    return QFileInfo(debian).isExecutable() ? debian : QString();
}

// "major.minor", the form the profile keeps: from what soffice says, else from the
// "ProductKey" of its program folder.
QString VersionInstallee(const QString& soffice) {
    static const QRegularExpression version(QStringLiteral("\\b(\\d+\\.\\d+)(\\.\\d+)+\\b"));
    const Execution e = Executer(soffice, {QStringLiteral("--version")}, 30000);
    if (e.reussie)
        if (const QRegularExpressionMatch m = version.match(e.sortie); m.hasMatch()) return m.captured(1);
    QFile bootstrap(QFileInfo(QFileInfo(soffice).canonicalFilePath()).absolutePath() +
                    QStringLiteral("/bootstraprc"));
    if (bootstrap.open(QIODevice::ReadOnly)) {
        static const QRegularExpression cle(QStringLiteral("^ProductKey=\\D*(\\d+\\.\\d+)"),
                                            QRegularExpression::MultilineOption);
        if (const QRegularExpressionMatch m = cle.match(QString::fromUtf8(bootstrap.readAll())); m.hasMatch())
            return m.captured(1);
    }
    return {};
}

} // namespace

LibreOfficeSansTete::LibreOfficeSansTete() {
    soffice_ = TrouverSoffice();
    if (soffice_.isEmpty()) {
        erreur_ = QStringLiteral("LibreOffice introuvable (soffice) : lancer tools/dependances.sh");
        return;
    }
    version_ = VersionInstallee(soffice_);
    if (version_.isEmpty()) {
        erreur_ = QStringLiteral("Version de LibreOffice illisible pour ") + soffice_;
        return;
    }
    QFile reglages(profil_.filePath(QStringLiteral("user/registrymodifications.xcu")));
    if (!profil_.isValid() || !QDir().mkpath(profil_.filePath(QStringLiteral("user"))) ||
        !reglages.open(QIODevice::WriteOnly)) {
        erreur_ = QStringLiteral("Profil LibreOffice impossible à écrire dans ") + profil_.path();
        return;
    }
    reglages.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                   "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                   "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
                   "oor:op=\"fuse\"><value>" +
                   version_.toUtf8() + "</value></prop></item>\n</oor:items>\n");
}

QString LibreOfficeSansTete::Convertir(const QString& fichier, const QString& filtre,
                                       const QString& dossierSortie, QString* erreur, int delaiMs) {
    if (!erreur_.isEmpty()) {
        *erreur = erreur_;
        return {};
    }
    const QString cible =
        QDir(dossierSortie)
            .filePath(QFileInfo(fichier).completeBaseName() + u'.' + filtre.section(u':', 0, 0));
    // A file left by an earlier conversion must not pass for this one's.
    QFile::remove(cible);
    const Execution e =
        Executer(soffice_,
                 {QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--norestore"),
                  QStringLiteral("-env:UserInstallation=") +
                      QUrl::fromLocalFile(profil_.path()).toString(QUrl::FullyEncoded),
                  QStringLiteral("--convert-to"), filtre, QStringLiteral("--outdir"), dossierSortie, fichier},
                 delaiMs);
    if (!e.reussie) {
        *erreur = e.sortie;
        return {};
    }
    // soffice says nothing through its exit status when a filter fails.
    if (QFileInfo(cible).size() <= 0) {
        *erreur = QStringLiteral("LibreOffice n'a pas écrit ") + cible + QStringLiteral(" : ") + e.sortie;
        return {};
    }
    return cible;
}

QString TexteDuPdf(const QString& pdf, QString* erreur) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        *erreur = QStringLiteral("pdftotext introuvable (poppler-utils) : lancer tools/dependances.sh");
        return {};
    }
    QProcess processus;
    processus.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!processus.waitForFinished(60000) || processus.exitStatus() != QProcess::NormalExit ||
        processus.exitCode() != 0) {
        processus.kill();
        processus.waitForFinished();
        *erreur = QStringLiteral("pdftotext a échoué sur ") + pdf + QStringLiteral(" : ") +
                  QString::fromLocal8Bit(processus.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(processus.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

QList<NoteDocument> NotesDuDocumentPlat(const QString& fodt, QString* erreur) {
    static const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    static const QString texte = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    static const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    QFile fichier(fodt);
    if (!fichier.open(QIODevice::ReadOnly)) {
        *erreur = fichier.errorString();
        return {};
    }
    QList<NoteDocument> notes;
    QXmlStreamReader xml(&fichier);
    NoteDocument* note = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.namespaceUri() == office && xml.name() == u"annotation") {
            notes.append(NoteDocument{});
            note = &notes.last();
        } else if (xml.isEndElement() && xml.namespaceUri() == office && xml.name() == u"annotation") {
            note = nullptr;
        } else if (note && xml.isStartElement() && xml.namespaceUri() == dc && xml.name() == u"creator") {
            note->auteur = xml.readElementText();
        } else if (note && xml.isStartElement() && xml.namespaceUri() == texte && xml.name() == u"p") {
            if (!note->texte.isEmpty()) note->texte += u'\n';
            note->texte += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    if (xml.hasError()) *erreur = xml.errorString();
    return notes;
}
