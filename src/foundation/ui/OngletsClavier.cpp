#include "OngletsClavier.h"

#include "Accessibilite.h"

#include <QEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>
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

// A control the keyboard can reach in `fenetre` now.
bool ArretMontre(const QWidget* w, const QWidget* fenetre) {
    return w && w->window() == fenetre && w->isVisible() && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// The first control of the page the strip shows: the first Tab stop after the strip, since a
// window lays a page out under its strip. The strip itself when nothing else takes the keyboard.
QWidget* PremierControleDeLaPage(QTabBar* onglets) {
    QWidget* fenetre = onglets->window();
    for (QWidget* w = onglets->nextInFocusChain(); w && w != onglets; w = w->nextInFocusChain())
        if (ArretMontre(w, fenetre)) return w;
    return onglets;
}

// While it lives, lets the keyboard go from `controle` when the window hides it (or what holds
// it): Qt would hand it on to the next control, outside the page (a button under it), and
// assistive tools announce each control that takes it. It goes without a word: the control is
// hidden by then, and only the page's control that takes the keyboard next is announced.
class LacherSiCache : public QObject {
public:
    LacherSiCache(QWidget* controle, QObject* parent = nullptr) : QObject(parent), controle_(controle) {
        if (controle) controle->installEventFilter(this);
    }
    ~LacherSiCache() override {
        if (controle_) controle_->removeEventFilter(this);
    }
    LacherSiCache(const LacherSiCache&) = delete;
    LacherSiCache& operator=(const LacherSiCache&) = delete;

protected:
    // A control hidden, or in what is hidden, is told before Qt looks for where its focus goes.
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() == QEvent::Hide && objet == controle_ && controle_->hasFocus())
            LacherFocusSansAnnonce(controle_);
        return false;
    }

private:
    QPointer<QWidget> controle_;
};

// Chooses tab `index` and takes the keyboard into the page it shows, as a tab widget does: from
// the strip the focus stays on the strip; from elsewhere it goes straight to the page's first
// control. Left where it was, it would stay on a control outside the page (the window's buttons,
// another page's preview), or slide there as the previous page's controls hide.
void Choisir(QTabBar* onglets, int index) {
    {
        const LacherSiCache lacher(onglets->window()->focusWidget());
        onglets->setCurrentIndex(index);
    }
    if (onglets->window()->focusWidget() == onglets) return;
    QWidget* cible = PremierControleDeLaPage(onglets);
    cible->setFocus(Qt::TabFocusReason);
    // A window may change its page once the event loop runs (a queued choice) and hide that
    // control: it lets the keyboard go meanwhile, and the focus goes back to the page's first
    // control, unless the user has moved it from a control still shown.
    const QPointer<LacherSiCache> lacher = new LacherSiCache(cible, onglets);
    QTimer::singleShot(0, onglets, [onglets, cible = QPointer<QWidget>(cible), index, lacher] {
        delete lacher.data();
        if (onglets->currentIndex() != index || !onglets->isVisible()) return;
        QWidget* fenetre = onglets->window();
        if (ArretMontre(cible, fenetre) && fenetre->focusWidget() != cible) return;
        PremierControleDeLaPage(onglets)->setFocus(Qt::TabFocusReason);
    });
}

// A click on tab `index` leaves the keyboard where it is, unless the window hides that control
// with the page it leaves: then the keyboard goes to the page shown, never on the way to the next
// control Qt would hand it to. The window may change its page once the event loop runs, so the
// control is watched until then.
void SuivreClic(QTabBar* onglets, int index) {
    QWidget* avant = onglets->window()->focusWidget();
    if (index < 0 || index == onglets->currentIndex() || !avant || avant == onglets) return;
    const QPointer<LacherSiCache> lacher = new LacherSiCache(avant, onglets);
    QTimer::singleShot(0, onglets, [onglets, lacher] {
        QTimer::singleShot(0, onglets, [onglets, lacher] {
            delete lacher.data();
            if (!onglets->window()->focusWidget() && onglets->isVisible())
                PremierControleDeLaPage(onglets)->setFocus(Qt::MouseFocusReason);
        });
    });
}

} // namespace

void ParcourirOngletsAuClavier(QWidget* fenetre, QTabBar* onglets) {
    QObject::connect(onglets, &QTabBar::tabBarClicked, onglets,
                     [onglets](int index) { SuivreClic(onglets, index); });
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
