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

} // namespace

void ParcourirOngletsAuClavier(QWidget* fenetre, QTabBar* onglets) {
    const auto raccourci = [fenetre, onglets](QKeyCombination touches, int pas) {
        auto* r = new QShortcut(QKeySequence(touches), fenetre);
        QObject::connect(r, &QShortcut::activated, onglets, [onglets, pas] {
            if (!onglets->isVisible() || !onglets->isEnabled()) return;
            if (const int voisin = OngletVoisin(*onglets, pas); voisin >= 0) onglets->setCurrentIndex(voisin);
        });
    };
    raccourci(Qt::CTRL | Qt::Key_Tab, 1);
    raccourci(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1);
}

} // namespace fondation_ui
