#include "ProgrammeInteractif.h"

#include "AncrageBarre.h"
#include "FenetresModales.h"
#include "FrmChoixEditeur.h"
#include "FrmMajDocRes.h"
#include "Frmoptions.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsFichiers.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "foundation/ui/FrmLogo.h"
#include "frmBarre.h"
#include "shell/habillage/ui/FrmAide.h"
#include "shell/habillage/ui/RegistreFenetres.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

void DeclarerFenetres(Messages& messages) {
    RegistreFenetres::Declarer<FrmAide>([] { return new FrmAide(); });
    RegistreFenetres::Declarer<FrmMajDocRes>([&messages] { return new FrmMajDocRes(messages); });
    RegistreFenetres::Declarer<Frmoptions>([&messages] { return new Frmoptions(messages); });
    // The menus of the other tabs come with later versions.
    static const struct {
        const char* nom;
        const char16_t* titre;
        const char* mot;
    } provisoires[] = {
        {"FrmDocument", u"Document", "CLOSEDOC"},
        {"frmInsertion", u"Insertion", "CLOSEINS"},
        {"FrmGenerer", u"Création doc", "CLOSECREER"},
        {"FrmOutils", u"Outils", "CLOSEOUTI"},
    };
    for (const auto& menu : provisoires) {
        const QString titre = QString::fromUtf16(menu.titre);
        const QString mot = QString::fromLatin1(menu.mot);
        RegistreFenetres::Declarer(QString::fromLatin1(menu.nom),
                                   [titre, mot] { return new FrmMenuProvisoire(titre, mot); });
    }
}

bool AutreInstanceOuverte() {
    static std::unique_ptr<QLockFile> verrou;
    if (verrou) return false;
    QString dossier = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dossier.isEmpty()) dossier = QDir::tempPath();
    auto essai = std::make_unique<QLockFile>(QDir(dossier).filePath(QStringLiteral("quiltar.lock")));
    // Never stale by age, as a running Quiltar keeps its lock all day; a lock whose process has
    // died is still taken over.
    essai->setStaleLockTime(0);
    if (!essai->tryLock(100)) return true;
    verrou = std::move(essai);
    return false;
}

SuiteInteractive DemarrageInteractif(frmBarre& barre, Messages& messages) {
    if (AutreInstanceOuverte()) {
        AfficherBulle(
            &barre, QStringLiteral("Application déjà ouverte !"),
            QStringLiteral("Application déjà ouverte !  En cas de problème, faire Ctrl+Alt+Suppr -> cliquer "
                           "\"Quiltar\" puis le bouton \"Fin de tâche\"."),
            QString(), QStringLiteral("seule"));
        return SuiteInteractive::Terminer;
    }
    // The splash stands while the start-up works.
    AfficherLogo(1);
    AvancerLogo(50);
    // With no word processor linked, the editor choice opens first.
    auto* options = RegistreFenetres::Charger<Frmoptions>();
    if (options) VerifierEditeur(*options, [&messages] { OuvrirChoixEditeur(QString(), messages); });
    AvancerLogo(100);
    AfficherLogo(0);
    AncrerBarre(barre);
    RegistreFenetres::Decharger(QStringLiteral("Frmoptions"));
    if (PopupDemarrageAAfficher() && RegistreFenetres::Existe(QStringLiteral("FrmDemarrage")))
        OuvrirFenetreModale(QStringLiteral("FrmDemarrage"), QStringLiteral("Démarrage"), messages);
    LireEnregistrementDossier(messages);
    for (const char* nom : {"FrmDocument", "frmInsertion", "FrmMajDocRes", "FrmOutils", "Frmoptions"})
        if (QWidget* menu = RegistreFenetres::Charger(QString::fromLatin1(nom))) menu->hide();
    return SuiteInteractive::Continuer;
}

int OuvrirFenetreVerbe(const QString& verbe, Messages& messages) {
    if (verbe == u"OUVRIR") {
        QString document = Remplacer(ArgumentLigneCommande(3), QStringLiteral("#zqv#"), QStringLiteral(" "));
        if (!document.right(4).toLower().endsWith(QStringLiteral(".rtf"))) document += QStringLiteral(".rtf");
        return OuvrirFenetreModale(QStringLiteral("FrmOuvrExport"),
                                   QStringLiteral("Ouvrir ou exporter : ") + document, messages)
                   ? 0
                   : 2;
    }
    if (verbe == u"CREER" || verbe == u"CERFA") {
        if (auto* options = RegistreFenetres::Charger<Frmoptions>())
            VerifierEditeur(*options, [&messages] { OuvrirChoixEditeur(QString(), messages); });
        return OuvrirFenetreModale(QStringLiteral("FrmCreerDoc"), QStringLiteral("Création d'un document"),
                                   messages)
                   ? 0
                   : 2;
    }
    if (verbe == u"GRAPH")
        return OuvrirFenetreModale(QStringLiteral("FrmGraphik"), QStringLiteral("Edition des graphiques"),
                                   messages)
                   ? 0
                   : 2;
    return 0;
}
