#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace fondation {

// What the model, document and case-folder lists show of a file or a folder.
struct ElementListe {
    QString nom;
    qint64 octets = 0;
    QDateTime date;
};

// The files of `dossier` whose extension, without regard to case, is one of `extensions` (given
// without the dot: "qvt"), in the order the file system gives them. Nothing, with the cause in
// French, when the folder cannot be read.
std::optional<QList<ElementListe>> ListerFichiers(const QString& dossier, const QStringList& extensions,
                                                  QString* cause = nullptr);

// The Kalvo case folders of `dossier`: its sub-folders whose name ends in ".ZQV" in any case.
std::optional<QList<ElementListe>> ListerDossiersKalvo(const QString& dossier, QString* cause = nullptr);

// A size as the lists show it: the bytes divided by 1000, one decimal with the locale's
// separator, then " ko" ("1,5 ko").
QString TailleKo(qint64 octets);

} // namespace fondation
