#include "RetourClavier.h"

#include "FenetreMenu.h"
#include "PlaceReelle.h"
#include "foundation/ui/OutilsFenetres.h"

#include <QApplication>
#include <QVariant>
#include <QWindow>
#include <algorithm>

namespace habillage_ui {

namespace {

// On a window: how many suspensions hold it, and whether they made it refuse the keyboard.
constexpr char ProprieteSuspensions[] = "quiltarSuspensionsClavier";
constexpr char ProprieteRefusee[] = "quiltarRefuseeParSuspension";

// The keyboards owed, the latest last.
QList<ClavierDu*>& Dus() {
    static QList<ClavierDu*> dus;
    return dus;
}

// The shown window that has the keyboard: Qt may still call active a window just hidden.
QWidget* FenetreAvecClavier() {
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

} // namespace

PlaceClavier PlaceClavier::Actuelle() {
    if (QWidget* active = FenetreAvecClavier()) return {active, active->focusWidget()};
    for (qsizetype i = Dus().size() - 1; i >= 0; --i)
        if (Dus()[i]->Du()) return Dus()[i]->place_;
    return {};
}

PlaceClavier PlaceClavier::De(QWidget* fenetre) {
    if (!fenetre) return {};
    QWidget* f = fenetre->window();
    return {f, f->focusWidget()};
}

bool PlaceClavier::Tenue() {
    return FenetreAvecClavier() != nullptr;
}

void RemettreClavier(const PlaceClavier& place) {
    QWidget* fenetre = place.fenetre;
    if (!fenetre || !fenetre->isVisible()) return;
    if (QWidget* modale = QApplication::activeModalWidget(); modale && modale != fenetre) return;
    // Set before the window is active: its activation then tells assistive tools of that control
    // only.
    if (QWidget* controle = place.controle;
        controle && controle->window() == fenetre && controle->isVisible() && controle->isEnabled())
        controle->setFocus(Qt::OtherFocusReason);
    fenetre->raise();
    DonnerClavier(*fenetre);
}

ActivationSuspendue::ActivationSuspendue(const QWidget* sauf) {
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        if (fenetre == sauf || !fenetre->isVisible() || fenetre->windowType() == Qt::Popup ||
            fenetre->windowType() == Qt::ToolTip)
            continue;
        fenetres_.append(fenetre);
        // A menu sees to its own activation, and lets its focus go without a word.
        if (auto* menu = qobject_cast<FenetreMenu*>(fenetre)) {
            ++menu->suspensions_;
            menu->AjusterClavier();
            continue;
        }
        // Counted on the window; one that refused already is left as it is.
        const int avant = fenetre->property(ProprieteSuspensions).toInt();
        fenetre->setProperty(ProprieteSuspensions, avant + 1);
        if (avant > 0 || fenetre->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) continue;
        fenetre->setProperty(ProprieteRefusee, true);
        fondation_ui::RefuserActivation(fenetre, true);
    }
}

ActivationSuspendue::~ActivationSuspendue() {
    for (const QPointer<QWidget>& fenetre : std::as_const(fenetres_)) {
        if (!fenetre) continue;
        if (auto* menu = qobject_cast<FenetreMenu*>(fenetre.data())) {
            --menu->suspensions_;
            menu->AjusterClavier();
            continue;
        }
        const int reste = std::max(0, fenetre->property(ProprieteSuspensions).toInt() - 1);
        fenetre->setProperty(ProprieteSuspensions, reste > 0 ? QVariant(reste) : QVariant());
        if (reste > 0 || !fenetre->property(ProprieteRefusee).toBool()) continue;
        fenetre->setProperty(ProprieteRefusee, QVariant());
        fondation_ui::RefuserActivation(fenetre, false);
    }
}

ClavierDu::ClavierDu(PlaceClavier place) : place_(std::move(place)) {
    Dus().append(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](const QWindow* fenetre) {
        if (fenetre) Liberer();
    });
}

ClavierDu::~ClavierDu() {
    Dus().removeOne(this);
}

void ClavierDu::Liberer() {
    du_ = false;
}

bool ClavierDu::EnAttente() {
    return std::any_of(Dus().cbegin(), Dus().cend(), [](const ClavierDu* du) { return du->Du(); });
}

} // namespace habillage_ui
