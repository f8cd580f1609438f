/*
 * Lists the files or sub-folders of a folder and formats their sizes. Both public listings go
 * through one function that first proves the folder opens, then keeps the entries whose name
 * passes the caller's test; each supplies just its kind of entry and that test.
 */
#include "ListesFichiers.h"

#include "Regional.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dirent.h>
#include <functional>

namespace fondation {

namespace {

std::optional<QList<ElementListe>> Lister(const QString& dossier, QDir::Filters filtre,
                                          const std::function<bool(const QString&)>& retenu, QString* cause) {
    const QDir repertoire(dossier);
    const QFileInfo info(dossier);
    // Readable when it opens: permission bits say nothing of what the superuser may read.
    DIR* ouvert = info.isDir() ? ::opendir(QFile::encodeName(dossier).constData()) : nullptr;
    // Opened merely as a probe: QDir gives an empty list for a folder it cannot read, which would
    // pass for an empty folder.
    if (ouvert) ::closedir(ouvert);
    if (!ouvert) {
        // Existence is tested first, since `isDir` is false for a missing folder too.
        if (cause)
            *cause = !info.exists()  ? QStringLiteral("le dossier n'existe pas")
                     : !info.isDir() ? QStringLiteral("ce n'est pas un dossier")
                                     : QStringLiteral("Quiltar n'a pas le droit de le lire");
        return std::nullopt;
    }
    QList<ElementListe> elements;
    for (const QFileInfo& entree :
         repertoire.entryInfoList(filtre | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted))
        if (retenu(entree.fileName()))
            elements.append({entree.fileName(), entree.isFile() ? entree.size() : 0, entree.lastModified()});
    return elements;
}

} // namespace

std::optional<QList<ElementListe>> ListerFichiers(const QString& dossier, const QStringList& extensions,
                                                  QString* cause) {
    return Lister(
        dossier, QDir::Files,
        [&extensions](const QString& nom) {
            const qsizetype point = nom.lastIndexOf(u'.');
            // Refuses a name without a dot and one whose only dot comes first: ".qvt" has no
            // extension here, "a.b.qvt" has "qvt".
            if (point <= 0) return false;
            const QStringView extension = QStringView(nom).sliced(point + 1);
            for (const QString& e : extensions)
                if (extension.compare(e, Qt::CaseInsensitive) == 0) return true;
            return false;
        },
        cause);
}

std::optional<QList<ElementListe>> ListerDossiersKalvo(const QString& dossier, QString* cause) {
    return Lister(
        dossier, QDir::Dirs,
        [](const QString& nom) {
            // Something must precede the suffix: a folder named just ".zqv" is left out.
            return nom.size() > 4 && nom.endsWith(QStringLiteral(".zqv"), Qt::CaseInsensitive);
        },
        cause);
}

QString TailleKo(qint64 octets) {
    // "####0.0": tenths of a kilobyte, rounded half away from zero, never grouped.
    const long long dixiemes = (octets * 10 + 500) / 1000;
    // 1450 bytes give (14500 + 500) / 1000 = 15 tenths, "1,5 ko" in French; 1449 give 14, "1,4
    // ko".
    return FormaterDecimalExact(dixiemes, 1, false) + QStringLiteral(" ko");
}

} // namespace fondation
