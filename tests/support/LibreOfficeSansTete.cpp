/*
 * Finds an installed LibreOffice, gives it a private profile and runs it once per conversion, then
 * reads what a test wants to check: the text of a PDF, the comments of a flat document, the
 * command lines in /proc. The constructor does the lookup and the seeding once and keeps its
 * failure in erreur_, which each conversion tests before starting anything. Failures reach the
 * caller through the erreur pointer, which is left untouched on success.
 */
#include "LibreOfficeSansTete.h"

#include "foundation/pilotes/ConversionSansTete.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

QString CheminSofficeDeTest() {
    // The search path comes first, soffice before libreoffice; the fixed path below is tried only
    // when neither name is found. An empty result means that no executable was found.
    for (const char* nom : {"soffice", "libreoffice"})
        if (const QString chemin = QStandardPaths::findExecutable(QString::fromLatin1(nom));
            !chemin.isEmpty())
            return chemin;
    const QString debian = QStringLiteral("/usr/lib/libreoffice/program/soffice");
    return QFileInfo(debian).isExecutable() ? debian : QString();
}

} // namespace

LibreOfficeSansTete::LibreOfficeSansTete() {
    soffice_ = CheminSofficeDeTest();
    if (soffice_.isEmpty()) {
        erreur_ = QStringLiteral("LibreOffice introuvable (soffice) : lancer tools/dependances.sh");
        return;
    }
    // Read before the profile is prepared, because PreparerProfil takes the version as an
    // argument.
    version_ = pilotes::LibreOfficePrive::VersionInstallee(soffice_);
    if (version_.isEmpty()) {
        erreur_ = QStringLiteral("Version de LibreOffice illisible pour ") + soffice_;
        return;
    }
    if (!profil_.isValid()) {
        erreur_ = QStringLiteral("Profil LibreOffice impossible à créer : ") + profil_.errorString();
        return;
    }
    // The outcome is kept only through erreur_, the string that Convertir tests.
    pilotes::LibreOfficePrive::PreparerProfil(profil_.path(), version_, &erreur_);
}

QString LibreOfficeSansTete::Convertir(const QString& fichier, const QString& filtre,
                                       const QString& dossierSortie, QString* erreur, int delaiMs) {
    if (!erreur_.isEmpty()) {
        *erreur = erreur_;
        return {};
    }
    // The output name is worked out here, not read from the program's output: the last suffix is
    // dropped and the filter's part before its first colon replaces it. For lettre.v2.doc and
    // "txt:Text (encoded):UTF8" this gives lettre.v2.txt.
    const QString cible =
        QDir(dossierSortie)
            .filePath(QFileInfo(fichier).completeBaseName() + u'.' + filtre.section(u':', 0, 0));
    // A file left by an earlier conversion must not pass for this one's.
    QFile::remove(cible);
    // The profile is passed as a percent-encoded file URL, so a blank in its path becomes %20.
    const pilotes::ExecutionProgramme e =
        pilotes::ExecuterEnGroupe(soffice_,
                                  pilotes::LibreOfficePrive::ArgumentsSansTete(
                                      QUrl::fromLocalFile(profil_.path()).toString(QUrl::FullyEncoded)) +
                                      QStringList{QStringLiteral("--convert-to"), filtre,
                                                  QStringLiteral("--outdir"), dossierSortie, fichier},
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
    // Waiting also collects the output, so a long text cannot fill the pipe and stall the program.
    // A program that could not start makes the wait return false as well.
    if (!processus.waitForFinished(60000) || processus.exitStatus() != QProcess::NormalExit ||
        processus.exitCode() != 0) {
        // Ends a run that timed out; the second wait lets the remaining error output arrive before
        // it is read. Neither call matters to a process that has already ended.
        processus.kill();
        processus.waitForFinished();
        *erreur = QStringLiteral("pdftotext a échoué sur ") + pdf + QStringLiteral(" : ") +
                  QString::fromLocal8Bit(processus.readAllStandardError());
        return {};
    }
    // Form KC turns the single ligature character U+FB01 into the two letters "fi" and a no-break
    // space into a plain one, so a test can search for ordinary text.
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
    // note is set only between the start and end tags of an annotation. Paragraphs of the body are
    // therefore passed over without being read, which matters because reading one whole would
    // swallow the annotations anchored inside it.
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
            // A comment's paragraph may be cut into formatted spans; without this flag the first
            // child element would be an error.
            note->texte += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    // After malformed XML the notes gathered so far are still returned, so the caller must look at
    // erreur and not at the list alone.
    if (xml.hasError()) *erreur = xml.errorString();
    return notes;
}

QStringList ProcessusAvec(const QString& marque) {
    QStringList trouves;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile ligne(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!ligne.open(QIODevice::ReadOnly)) continue;
        const QByteArray commande = ligne.readAll();
        // Arguments in cmdline are separated by null bytes, and the search runs before these
        // become blanks: marque has to lie within a single argument.
        if (commande.contains(marque.toUtf8()))
            trouves << pid + u' ' + QString::fromUtf8(commande).replace(u'\0', u' ');
    }
    return trouves;
}
