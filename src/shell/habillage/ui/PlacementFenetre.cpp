#include "PlacementFenetre.h"

#include "DeroulementMenus.h"
#include "foundation/ui/OutilsFenetres.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace habillage_ui {

EcranOuverture EcranDeFenetre(const QWidget& fenetre) {
    const QScreen* ecran = fenetre.screen();
    if (!ecran) return {};
    EcranOuverture ouverture{ecran->geometry(), ecran->availableGeometry(), {}};
    if (const QWidget* barre = BarreOutils(); barre && barre != &fenetre && barre->isVisible()) {
        const QRect cadre = fondation_ui::CadreFenetre(barre);
        if (cadre.intersects(ouverture.ecran)) ouverture.barre = cadre.intersected(ouverture.ecran);
    }
    return ouverture;
}

QRect ZoneSousBarre(const EcranOuverture& ecran) {
    QRect zone = ecran.libre.isValid() ? ecran.libre : ecran.ecran;
    // An auto-hidden bar keeps only its bottom pixels on the screen, and so its strip.
    if (ecran.barre.isValid()) zone.setTop(std::max(zone.top(), ecran.barre.bottom() + 1));
    return zone;
}

QRect CadreEntier(QRect cadre, const EcranOuverture& ecran) {
    QRect zone = ZoneSousBarre(ecran);
    if (cadre.height() > zone.height()) {
        // The bar's strip joins the room; the window stands as low as it can, over as little of
        // the bar as it takes. One taller than the screen shows its top.
        if (ecran.barre.isValid()) zone.setTop(std::min(zone.top(), ecran.barre.top()));
        if (cadre.height() > zone.height()) zone = ecran.ecran;
        cadre.moveTop(std::max(zone.top(), zone.bottom() + 1 - cadre.height()));
    } else {
        cadre.moveBottom(std::min(cadre.bottom(), zone.bottom()));
        cadre.moveTop(std::max(cadre.top(), zone.top()));
    }
    cadre.moveRight(std::min(cadre.right(), zone.right()));
    cadre.moveLeft(std::max(cadre.left(), zone.left()));
    return cadre;
}

} // namespace habillage_ui
