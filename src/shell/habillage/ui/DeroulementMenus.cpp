#include "DeroulementMenus.h"

#include "FenetreMenu.h"
#include "RegistreFenetres.h"
#include "foundation/OutilsAffichage.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace habillage_ui {

namespace {

std::function<QWidget*()>& TrouverBarre() {
    static std::function<QWidget*()> trouver;
    return trouver;
}

} // namespace

void DefinirBarreOutils(std::function<QWidget*()> trouver) {
    TrouverBarre() = std::move(trouver);
}

QWidget* BarreOutils() {
    return TrouverBarre() ? TrouverBarre()() : nullptr;
}

void DeroulerMenu(FenetreMenu& fenetre, int cible) {
    const habillage::PasRoulement pas = habillage::PasDeroulement(fenetre.HauteurTwips(), cible);
    fenetre.DefinirHauteurTwips(pas.hauteur);
    if (pas.fini) habillage::OublierCommandeBarre(fenetre.Menu());
}

void EnroulerMenu(FenetreMenu& fenetre) {
    const habillage::PasRoulement pas = habillage::PasEnroulement(fenetre.HauteurTwips());
    fenetre.DefinirHauteurTwips(pas.hauteur);
    if (pas.fini) {
        habillage::OublierCommandeBarre(fenetre.Menu());
        RegistreFenetres::Decharger(&fenetre);
    }
}

void TraiterMessageBarre() {
    // Every window asked for rolls one step. A step may unload a window, and what that runs may
    // ask the bar again: each command is looked at again before its step.
    for (const habillage::CommandeBarre& demandee : habillage::CommandesBarreDemandees()) {
        if (!demandee.menu || habillage::CommandeBarreDe(*demandee.menu) != demandee) continue;
        // A command for a window that is not loaded has nothing to roll; it waits for the next one.
        auto* fenetre = qobject_cast<FenetreMenu*>(RegistreFenetres::Trouver(demandee.menu->Nom()));
        if (!fenetre) continue;
        if (demandee.ouverture)
            DeroulerMenu(*fenetre, demandee.hauteurCible + fenetre->SupplementHauteurTwips());
        else
            EnroulerMenu(*fenetre);
    }
}

PlaceBarre PlaceBarreOutils() {
    const QWidget* barre = BarreOutils();
    if (!barre) return {};
    return {fondation::PixelsVersTwips(barre->x()), fondation::PixelsVersTwips(barre->y()),
            fondation::PixelsVersTwips(barre->height())};
}

namespace {

// The screen a window is placed on: that of `reference` (the tool bar or the owner), else the
// primary one; in twips.
QRect EcranTwips(const QWidget* reference) {
    const QScreen* ecran = reference ? reference->screen() : nullptr;
    if (!ecran) ecran = QGuiApplication::primaryScreen();
    if (!ecran) return {};
    const QRect g = ecran->geometry();
    return {fondation::PixelsVersTwips(g.x()), fondation::PixelsVersTwips(g.y()),
            fondation::PixelsVersTwips(g.width()), fondation::PixelsVersTwips(g.height())};
}

// The left edge that keeps a window of that width on the screen: its place moves left as far as
// the screen's right edge asks, never past the screen's left edge.
int LeftSurEcran(int left, int largeur, const QRect& ecran) {
    if (ecran.isEmpty()) return left;
    return std::max(ecran.x(), std::min(left, ecran.x() + ecran.width() - largeur));
}

} // namespace

void PlacerFenetreMenu(FenetreMenu& fenetre, int leftTwips, QWidget* proprietaire, bool pointerAide) {
    fenetre.DefinirHauteurTwips(0);
    if (leftTwips != -1) {
        const PlaceBarre barre = PlaceBarreOutils();
        const QRect ecran = EcranTwips(BarreOutils());
        // Under its tab: a Left on the bar, which stands at the screen's left edge.
        fenetre.PlacerTwips(LeftSurEcran(barre.left + leftTwips, fenetre.LargeurTwips(), ecran),
                            barre.top + barre.hauteur - 70);
        return;
    }
    const QRect ecran = EcranTwips(proprietaire);
    const int topProprietaire = proprietaire ? fondation::PixelsVersTwips(proprietaire->y()) : 0;
    int left = ecran.x() + ecran.width() / 2;
    const QWidget* aide =
        proprietaire ? proprietaire->findChild<QWidget*>(QStringLiteral("ImageAide")) : nullptr;
    const QWidget* pointe = fenetre.findChild<QWidget*>(QStringLiteral("ImagePointe"));
    // An owner without a help picture gets the place of a message shown alone.
    if (pointerAide && aide && pointe) {
        const int leftAide = fondation::PixelsVersTwips(aide->mapTo(proprietaire, QPoint(0, 0)).x());
        left = fondation::PixelsVersTwips(proprietaire->x()) + leftAide -
               fondation::PixelsVersTwips(pointe->x()) - fondation::PixelsVersTwips(pointe->width());
    }
    fenetre.PlacerTwips(LeftSurEcran(left, fenetre.LargeurTwips(), ecran), topProprietaire + 700);
}

} // namespace habillage_ui
