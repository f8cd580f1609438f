#include "DeroulementMenus.h"

#include "FenetreMenu.h"
#include "RegistreFenetres.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/OutilsFichiers.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void DeroulerMenu(FenetreMenu& fenetre, int cible) {
    const PasRoulement pas = PasDeroulement(fenetre.HauteurTwips(), cible);
    fenetre.DefinirHauteurTwips(pas.hauteur);
    if (pas.fini) MotCommandeBarre().clear();
}

void EnroulerMenu(FenetreMenu& fenetre) {
    const PasRoulement pas = PasEnroulement(fenetre.HauteurTwips());
    fenetre.DefinirHauteurTwips(pas.hauteur);
    if (pas.fini) {
        MotCommandeBarre().clear();
        RegistreFenetres::Decharger(&fenetre);
    }
}

void TraiterMessageBarre() {
    const auto commande = LireCommandeBarre(MotCommandeBarre());
    if (!commande) return;
    // A word about a window that is not loaded has nothing to roll; it waits for the next word.
    auto* fenetre = qobject_cast<FenetreMenu*>(RegistreFenetres::Trouver(commande->menu->Nom()));
    if (!fenetre) return;
    if (commande->ouverture)
        DeroulerMenu(*fenetre, commande->hauteurCible);
    else
        EnroulerMenu(*fenetre);
}

PlaceBarre PlaceBarreOutils() {
    const QWidget* barre = RegistreFenetres::Trouver(QStringLiteral("frmBarre"));
    if (!barre) return {};
    return {PixelsVersTwips(barre->y()), PixelsVersTwips(barre->height())};
}

namespace {

int LargeurEcranTwips() {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    return ecran ? PixelsVersTwips(ecran->geometry().width()) : 0;
}

} // namespace

void PlacerFenetreMenu(FenetreMenu& fenetre, int leftTwips, QWidget* proprietaire, const QString& style) {
    fenetre.DefinirHauteurTwips(0);
    if (leftTwips != -1) {
        const PlaceBarre barre = PlaceBarreOutils();
        fenetre.PlacerTwips(leftTwips, barre.top + barre.hauteur - 70);
        return;
    }
    const int topProprietaire = proprietaire ? PixelsVersTwips(proprietaire->y()) : 0;
    int left = LargeurEcranTwips() / 2;
    const QWidget* aide =
        proprietaire ? proprietaire->findChild<QWidget*>(QStringLiteral("ImageAide")) : nullptr;
    const QWidget* pointe = fenetre.findChild<QWidget*>(QStringLiteral("ImagePointe"));
    // An owner without a help picture gets the place of a message shown alone.
    if (NombreArguments() == 0 && style != u"seule" && aide && pointe) {
        const int leftAide = PixelsVersTwips(aide->mapTo(proprietaire, QPoint(0, 0)).x());
        left = PixelsVersTwips(proprietaire->x()) + leftAide - PixelsVersTwips(pointe->x()) -
               PixelsVersTwips(pointe->width());
    }
    fenetre.PlacerTwips(left, topProprietaire + 700);
}
