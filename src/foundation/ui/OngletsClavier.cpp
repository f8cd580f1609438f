#include "OngletsClavier.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabBar>
#include <QWidget>

namespace fondation_ui {

namespace {

// The next enabled tab `pas` away from the current one, round; -1 when there is none.
int OngletVoisin(const QTabBar& onglets, int pas) {
    const int nombre = onglets.count();
    for (int i = 1; i < nombre; ++i) {
        const int voisin = ((onglets.currentIndex() + pas * i) % nombre + nombre) % nombre;
        if (onglets.isTabEnabled(voisin)) return voisin;
    }
    return -1;
}

// The window's Tab stops that show, in its Tab order.
QList<QWidget*> ArretsMontres(QWidget* fenetre) {
    QList<QWidget*> arrets;
    for (QWidget* w = fenetre->nextInFocusChain(); w && w != fenetre; w = w->nextInFocusChain())
        if (w->window() == fenetre && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            arrets << w;
    return arrets;
}

// Chooses tab `index` and takes the keyboard into the page it shows, as a tab widget does: from
// the strip the focus stays on the strip; from elsewhere it goes to the first Tab stop the page
// shows, else to the strip when the control it was on is hidden. Left where it was, it would stay
// on a control outside the page (the window's buttons, another page's preview).
void Choisir(QTabBar* onglets, int index) {
    QWidget* fenetre = onglets->window();
    const QList<QWidget*> avant = ArretsMontres(fenetre);
    onglets->setCurrentIndex(index);
    QWidget* focus = fenetre->focusWidget();
    if (focus == onglets) return;
    for (QWidget* arret : ArretsMontres(fenetre))
        if (!avant.contains(arret)) {
            arret->setFocus(Qt::TabFocusReason);
            return;
        }
    if (!focus || !focus->isVisible() || !focus->isEnabled()) onglets->setFocus(Qt::TabFocusReason);
}

} // namespace

void ParcourirOngletsAuClavier(QWidget* fenetre, QTabBar* onglets) {
    const auto raccourci = [fenetre, onglets](QKeyCombination touches, int pas) {
        auto* r = new QShortcut(QKeySequence(touches), fenetre);
        QObject::connect(r, &QShortcut::activated, onglets, [onglets, pas] {
            if (!onglets->isVisible() || !onglets->isEnabled()) return;
            if (const int voisin = OngletVoisin(*onglets, pas); voisin >= 0) Choisir(onglets, voisin);
        });
    };
    raccourci(Qt::CTRL | Qt::Key_Tab, 1);
    raccourci(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1);
}

} // namespace fondation_ui
