/*
 * Finds the LibreOffice program to start and builds the bridges through which documents are opened
 * in it. The bridge of `CreerPontOpenOffice` does its loading at its first call, and a load that
 * fails becomes a bridge that throws the reason on creation. `PontAffichant` can wrap a bridge so
 * that each creation first checks the installed program, found by the same search that the plugin
 * is handed. Bridges keep their own copy of the configuration, but its pointer to the linked path
 * is shared, so a link changed later is seen.
 */
#include "ConnexionOpenOffice.h"

#include "ChoixEditeur.h"
#include "foundation/Modules.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pilotes {

QString ProgrammeSoffice(const QString& prefere, const QString& editeurLie) {
    // A preferred program is final: one that cannot be run gives an empty result, with no fall
    // back to the linked word processor or the search path.
    if (!prefere.isEmpty()) return QFileInfo(prefere).isExecutable() ? prefere : QString();
    QString chemin = editeurLie.trimmed();
    // With a trailing separator the file name would be empty and match no word processor. A path
    // of "/" alone becomes empty and is passed over below.
    while (chemin.endsWith(u'/'))
        chemin.chop(1);
    const QFileInfo info(chemin);
    if (!chemin.isEmpty() && EditeurDepuisNomExe(info.fileName()) == Editeur::OpenOffice) {
        // The launcher beside the program sets up its environment.
        const QFileInfo lanceur(info.absolutePath() + QStringLiteral("/soffice"));
        // For example "/opt/lo/program/soffice.bin" gives "/opt/lo/program/soffice" when that can
        // be run, else "soffice.bin" itself.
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

namespace {

// A bridge that cannot be made: every use reports why, as a failed automation server would.
class PontAbsent : public PontOpenOffice {
public:
    explicit PontAbsent(QString raison) : raison_(std::move(raison)) {}
    std::unique_ptr<BureauOpenOffice> CreerBureau() override {
        throw ErreurAutomation(ErreurAutomationGenerale, raison_);
    }
    // Null rather than an exception: with no bridge there is nothing to join.
    std::unique_ptr<BureauOpenOffice> RejoindreBureau() override { return nullptr; }

private:
    QString raison_;
};

#ifdef QUILTAR_PONT_UNO
// The bridge over UNO, from the plugin loaded at its first use. The plugin stays loaded until
// the program ends: UNO keeps objects of its own until then.
std::unique_ptr<PontOpenOffice> ChargerPontUno(const ConfigurationOpenOffice& configuration) {
    const QString fichier = configuration.pontUno.isEmpty() ? CheminPontUno() : configuration.pontUno;
    const fondation::ModuleCharge module =
        fondation::ChargerModule(fichier, EntreePontUno,
                                 {QStringLiteral("du lien de Quiltar avec LibreOffice"),
                                  QStringLiteral("un lien de Quiltar avec LibreOffice"),
                                  QStringLiteral("LibreOffice est-il installé ?")});
    if (!module.entree) return std::make_unique<PontAbsent>(module.erreur);
    // The cast is unchecked, so the plugin's entry point must keep exactly the signature of
    // `FabriquePontUno`.
    const auto fabrique = reinterpret_cast<FabriquePontUno>(module.entree);
    return std::unique_ptr<PontOpenOffice>(fabrique(configuration, &ProgrammeSoffice));
}

// Loads the plugin at the first use of the bridge, not before.
class PontDiffere : public PontOpenOffice {
public:
    explicit PontDiffere(ConfigurationOpenOffice configuration) : configuration_(std::move(configuration)) {}
    std::unique_ptr<BureauOpenOffice> CreerBureau() override { return Pont().CreerBureau(); }
    std::unique_ptr<BureauOpenOffice> RejoindreBureau() override { return Pont().RejoindreBureau(); }

private:
    PontOpenOffice& Pont() {
        // A `PontAbsent` is kept like a real bridge, so a failed load is not tried again during
        // this object's life.
        if (!pont_) pont_ = ChargerPontUno(configuration_);
        return *pont_;
    }

    ConfigurationOpenOffice configuration_;
    std::unique_ptr<PontOpenOffice> pont_;
};
#endif

} // namespace

QString CheminPontUno() {
    return fondation::CheminModule(FichierPontUno);
}

std::unique_ptr<PontOpenOffice> CreerPontOpenOffice(const ConfigurationOpenOffice& configuration) {
#ifdef QUILTAR_PONT_UNO
    // The copy holds plain pointers: what `editeurLie` points to must outlive the bridge.
    return std::make_unique<PontDiffere>(configuration);
#else
    Q_UNUSED(configuration);
    // A build without LibreOffice's SDK (sanitizer and fuzz builds).
    return std::make_unique<PontAbsent>(
        QStringLiteral("Cette version de Quiltar a été construite sans le lien avec LibreOffice."));
#endif
}

bool PontUnoDisponible() {
#ifdef QUILTAR_PONT_UNO
    return true;
#else
    return false;
#endif
}

bool LibreOfficeAvecInterface(const QString& soffice) {
    if (soffice.isEmpty()) return true;
    // Links are resolved first: a "/usr/bin/soffice" that links to
    // "/usr/lib/libreoffice/program/soffice" is judged by the latter's folder. A missing file
    // gives an empty path, which counts as unable to tell.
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
    PontAffichantDocuments(std::unique_ptr<PontOpenOffice> pont, ConfigurationOpenOffice configuration)
        : pont_(std::move(pont)), configuration_(std::move(configuration)) {}

    std::unique_ptr<BureauOpenOffice> CreerBureau() override {
        // Searched anew at each creation, since the linked path may have changed. Throwing here
        // leaves `pont_` untouched, so a deferred plugin stays unloaded.
        if (!LibreOfficeAvecInterface(
                ProgrammeSoffice(configuration_.soffice, CheminEditeurLie(configuration_))))
            throw ErreurAutomation(ErreurLibreOfficeSansInterface, TexteLibreOfficeSansInterface());
        return pont_->CreerBureau();
    }
    // Joining starts nothing: a word processor that answers shows its documents.
    std::unique_ptr<BureauOpenOffice> RejoindreBureau() override { return pont_->RejoindreBureau(); }

private:
    std::unique_ptr<PontOpenOffice> pont_;
    ConfigurationOpenOffice configuration_;
};

} // namespace

std::unique_ptr<PontOpenOffice> PontAffichant(std::unique_ptr<PontOpenOffice> pont,
                                              const ConfigurationOpenOffice& configuration) {
    // Only a whole argument equal to "--headless" counts, in this exact case.
    if (configuration.argumentsDemarrage.contains(QStringLiteral("--headless"))) return pont;
    return std::make_unique<PontAffichantDocuments>(std::move(pont), configuration);
}

} // namespace pilotes
