#include "FrmMajDocRes.h"

#include "foundation/Interaction.h"
#include "foundation/OutilsAffichage.h"
#include "shell/AdressesWeb.h"
#include "shell/habillage/ui/FrmAide.h"

#include <QLabel>

FrmMajDocRes::FrmMajDocRes(Messages& messages, QWidget* parent)
    : FenetreMenu(QStringLiteral("CLOSEMAJ"), 3300, parent), messages_(messages) {
    setWindowTitle(QStringLiteral("Mise à jour"));
    lblIndicMaj = new QLabel(QStringLiteral("Rechercher une mise à jour sur :"), this);
    lblIndicMaj->move(TwipsVersPixels(180), TwipsVersPixels(150));
    lblIndicMaj->adjustSize();
    const QString bulle = QStringLiteral("Cliquer pour rechercher une mise à jour de Quiltar sur Internet");
    ImageMajDocRes = CreerImage(QStringLiteral("Web.png"), 300, 615, bulle);
    lblMajDocRes = CreerEtiquette(QStringLiteral("SITE WEB"), 630, 600, bulle);
    AjouterElement({lblMajDocRes}, ImageMajDocRes, [this] { OuvrirSiteWeb(); });
    ImageFermerMenu = CreerImage(QStringLiteral("PuceFermer.png"), 300, 1065,
                                 QStringLiteral("Cliquer pour fermer le menu"));
    lblFermerMenu =
        CreerEtiquette(QStringLiteral("ANNULER"), 630, 1050, QStringLiteral("Cliquer pour fermer le menu"));
    AjouterElement({lblFermerMenu}, ImageFermerMenu, [this] {
        InitSoulign();
        DemanderFermeture();
    });
}

void FrmMajDocRes::OuvrirSiteWeb() {
    // The menu stays open.
    const QString adresse = LireAdressesWeb().pageMiseAJour;
    if (adresse.isEmpty() || !OuvrirAdresse(adresse))
        messages_.AfficherBulle(
            QStringLiteral("Page de mise à jour non disponible"),
            QStringLiteral("Aucune adresse de page de mise à jour n'est renseignée pour Quiltar."),
            QStringLiteral("L'adresse se règle dans le fichier Adresses.ini du dossier de Quiltar "
                           "(section [Adresses], clé MiseAJour)."),
            QString());
}

FrmMenuProvisoire::FrmMenuProvisoire(const QString& titre, const QString& motFermeture, QWidget* parent)
    : FenetreMenu(motFermeture, 3300, parent) {
    setWindowTitle(titre);
    lblIndisponible =
        new QLabel(QStringLiteral("Le menu « %1 » n'est pas encore disponible dans cette version de "
                                  "Quiltar.")
                       .arg(titre),
                   this);
    lblIndisponible->setWordWrap(true);
    lblIndisponible->setGeometry(TwipsVersPixels(180), TwipsVersPixels(150), TwipsVersPixels(2940),
                                 TwipsVersPixels(750));
    const Fermeture fermeture =
        AjouterFermeture(QStringLiteral("FERMER"), QStringLiteral("Cliquer pour fermer le menu"), 300, 1050);
    lblFermerMenu = fermeture.etiquette;
    ImageFermerMenu = fermeture.image;
}
