#include "ConnexionOpenOffice.h"

#include "ChoixEditeur.h"
#include "foundation/Fondation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

QString TubeParDefaut() {
    return QStringLiteral("quiltar-%1").arg(::getuid());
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

QString ProgrammeSoffice(const QString& prefere) {
    if (!prefere.isEmpty()) return QFileInfo(prefere).isExecutable() ? prefere : QString();
    QString chemin = Fondation().Options.CheminEditeur.trimmed();
    while (chemin.endsWith(u'/'))
        chemin.chop(1);
    const QFileInfo info(chemin);
    if (!chemin.isEmpty() && EditeurDepuisNomExe(info.fileName()) == Editeur::OpenOffice) {
        // The launcher beside the program sets up its environment.
        const QFileInfo lanceur(info.absolutePath() + QStringLiteral("/soffice"));
        if (info.fileName().compare(QStringLiteral("soffice.bin"), Qt::CaseInsensitive) == 0 &&
            lanceur.isExecutable())
            return lanceur.absoluteFilePath();
        if (info.isFile() && info.isExecutable()) return info.absoluteFilePath();
    }
    for (const char* nom : {"soffice", "libreoffice"})
        if (const QString trouve = QStandardPaths::findExecutable(QString::fromLatin1(nom));
            !trouve.isEmpty())
            return trouve;
    const QFileInfo debian(QStringLiteral("/usr/lib/libreoffice/program/soffice"));
    return debian.isExecutable() ? debian.absoluteFilePath() : QString();
}

QStringList EnvironnementSoffice() {
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.remove(QStringLiteral("URE_BOOTSTRAP"));
    return environnement.toStringList();
}

bool LibreOfficeAvecInterface(const QString& soffice) {
    if (soffice.isEmpty()) return true;
    const QFileInfo programme(QFileInfo(soffice).canonicalFilePath());
    const QDir dossier = programme.absoluteDir();
    // Only a folder that is LibreOffice's own tells anything.
    if (programme.filePath().isEmpty() || !dossier.exists(QStringLiteral("soffice.bin"))) return true;
    return !dossier.entryList({QStringLiteral("libvclplug_*")}, QDir::Files).isEmpty();
}

QString TexteLibreOfficeSansInterface() {
    return QStringLiteral(
        "LibreOffice est installé sans interface graphique : il ne peut pas afficher de document.\r"
        "Installez le traitement de texte complet de LibreOffice, le paquet « libreoffice-writer » "
        "(par exemple avec la commande : sudo apt install libreoffice-writer), puis recommencez.");
}

namespace {

class PontAffichantDocuments : public PontOpenOffice {
public:
    PontAffichantDocuments(std::unique_ptr<PontOpenOffice> pont, QString soffice)
        : pont_(std::move(pont)), soffice_(std::move(soffice)) {}

    std::unique_ptr<BureauOpenOffice> CreerBureau() override {
        if (!LibreOfficeAvecInterface(ProgrammeSoffice(soffice_)))
            throw ErreurAutomation(ErreurLibreOfficeSansInterface, TexteLibreOfficeSansInterface());
        return pont_->CreerBureau();
    }

private:
    std::unique_ptr<PontOpenOffice> pont_;
    QString soffice_;
};

} // namespace

std::unique_ptr<PontOpenOffice> PontAffichant(std::unique_ptr<PontOpenOffice> pont,
                                              const ConfigurationOpenOffice& configuration) {
    if (configuration.argumentsDemarrage.contains(QStringLiteral("--headless"))) return pont;
    return std::make_unique<PontAffichantDocuments>(std::move(pont), configuration.soffice);
}
