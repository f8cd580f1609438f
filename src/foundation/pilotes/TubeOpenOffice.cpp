#include "TubeOpenOffice.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <sys/stat.h>
#include <unistd.h>

namespace pilotes {

QString TubeDeLAffichage(const QString& affichage) {
    const QString tube = QStringLiteral("quiltar-%1").arg(::getuid());
    // ":1.0" and ":1" are one X server; only the screen differs.
    QString nom = affichage;
    static const QRegularExpression ecran(QStringLiteral(":([0-9]+)\\.[0-9]+$"));
    nom.replace(ecran, QStringLiteral(":\\1"));
    if (nom.startsWith(u':')) nom.remove(0, 1);
    static const QRegularExpression interdit(QStringLiteral("[^A-Za-z0-9._-]"));
    nom.replace(interdit, QStringLiteral("_"));
    if (nom.isEmpty()) return tube;
    return tube + u'-' + nom.left(48);
}

QString TubeParDefaut() {
    // Each display of the user has its own Writer: X11's, else Wayland's, else none.
    QString affichage = qEnvironmentVariable("DISPLAY");
    if (affichage.isEmpty()) affichage = qEnvironmentVariable("WAYLAND_DISPLAY");
    return TubeDeLAffichage(affichage);
}

bool NomDeTubeValide(const QString& tube) {
    static const QRegularExpression nom(QStringLiteral("^[A-Za-z0-9._-]{1,80}$"));
    return nom.match(tube).hasMatch();
}

QString CheminDuTube(const QString& tube) {
    // LibreOffice's own rule: the user's number and the name, in /tmp when it can write there.
    const QString dossier = ::access("/tmp", W_OK) == 0 ? QStringLiteral("/tmp") : QStringLiteral("/var/tmp");
    return QStringLiteral("%1/OSL_PIPE_%2_%3").arg(dossier).arg(::getuid()).arg(tube);
}

bool TubeDigneDeConfiance(const QString& tube, QString* raison) {
    const QByteArray chemin = QFile::encodeName(CheminDuTube(tube));
    struct stat etat {};
    if (::lstat(chemin.constData(), &etat) != 0) return true;
    if (S_ISSOCK(etat.st_mode) && etat.st_uid == ::getuid()) return true;
    // Whoever answers there would receive the documents: only the user's own LibreOffice may.
    if (raison)
        *raison = QStringLiteral(
                      "Le tube de communication \"%1\" n'appartient pas à l'utilisateur : Quiltar refuse "
                      "de s'y connecter.")
                      .arg(QString::fromLocal8Bit(chemin));
    return false;
}

QStringList EnvironnementSoffice() {
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.remove(QStringLiteral("URE_BOOTSTRAP"));
    return environnement.toStringList();
}

} // namespace pilotes
