/*
 * Puts the title buttons that a skin paints, which are not widgets, into the accessibility tree of
 * their window. Each one is a small QObject that passes questions of place and presses on to the
 * skin. Once the factory is installed, Qt gets from it an accessible face for such a button or for
 * a skinned window. The window's face lists its ordinary children first and then these buttons, so
 * numbering and lookup must keep the same order.
 */
#include "BoutonsTitreSkin.h"

#include "FenetreHabillee.h"
#include "cls_Skin.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QWidget>

namespace habillage_ui {

// The window must be the QObject parent: the accessible classes below find a button among the
// window's direct children, and its window through `parent()`.
BoutonTitreSkin::BoutonTitreSkin(cls_Skin& skin, habillage::BoutonTitre bouton, QWidget* fenetre)
    : QObject(fenetre), skin_(skin), bouton_(bouton) {}

QString BoutonTitreSkin::Nom() const {
    switch (bouton_) {
    case habillage::BoutonMenu:
        return QStringLiteral("Menu de la fenêtre");
    case habillage::BoutonMin:
        return QStringLiteral("Réduire");
    case habillage::BoutonMax:
        return QStringLiteral("Agrandir");
    case habillage::BoutonFin:
        return QStringLiteral("Fermer");
    case habillage::BoutonAucun:
        break;
    }
    return {};
}

std::optional<QRect> BoutonTitreSkin::Zone() const {
    return skin_.ZoneBoutonTitre(bouton_);
}

void BoutonTitreSkin::Presser() {
    skin_.PresserBoutonTitre(bouton_);
}

namespace {

// `isValid()` turns false once the button is deleted while a tool still holds this face, so each
// use of the button is guarded by it, directly or through `Fenetre()`.
class BoutonTitreAccessible : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit BoutonTitreAccessible(BoutonTitreSkin* bouton) : QAccessibleObject(bouton) {}

    QAccessibleInterface* parent() const override {
        return isValid() ? QAccessible::queryAccessibleInterface(object()->parent()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override {
        return isValid() && type == QAccessible::Name ? Bouton()->Nom() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State etat;
        const QWidget* fenetre = Fenetre();
        // The order matters: a null window stops the test before `Bouton()` is dereferenced.
        etat.invisible = !fenetre || !fenetre->isVisible() || !Bouton()->Zone();
        return etat;
    }
    QRect rect() const override {
        const QWidget* fenetre = Fenetre();
        const auto zone = fenetre ? Bouton()->Zone() : std::nullopt;
        // The zone is in window pixels and tools expect screen ones: a zone at (10, 4) in a window
        // whose origin is at (100, 50) is reported at (110, 54), its size unchanged.
        return zone ? QRect(fenetre->mapToGlobal(zone->topLeft()), zone->size()) : QRect();
    }
    QWindow* window() const override {
        const QWidget* fenetre = Fenetre();
        return fenetre ? fenetre->window()->windowHandle() : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast comes before the conversion to `void*` because the action base lies at its own
        // offset in the object; a bare `this` would give the caller a wrong pointer.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (isValid() && action == pressAction()) Bouton()->Presser();
    }
    // Each is reached from the keyboard through the window menu (Alt+Space), as a window system's
    // title buttons are.
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action != pressAction()) return {};
        return {QKeySequence(Qt::ALT | Qt::Key_Space).toString(QKeySequence::NativeText)};
    }

private:
    BoutonTitreSkin* Bouton() const { return static_cast<BoutonTitreSkin*>(object()); }
    QWidget* Fenetre() const { return isValid() ? qobject_cast<QWidget*>(object()->parent()) : nullptr; }
};

// A skinned dialog: its controls, then the title buttons its skin paints.
class FenetreHabilleeAccessible : public QAccessibleWidget {
public:
    explicit FenetreHabilleeAccessible(QWidget* fenetre) : QAccessibleWidget(fenetre, QAccessible::Dialog) {}

    int childCount() const override { return QAccessibleWidget::childCount() + int(Boutons().size()); }
    // With 5 controls and 4 title buttons, index 7 is the button at position 2, and index 9 gives
    // nullptr.
    QAccessibleInterface* child(int index) const override {
        const int controles = QAccessibleWidget::childCount();
        if (index < controles) return QAccessibleWidget::child(index);
        const QList<BoutonTitreSkin*> boutons = Boutons();
        return index - controles < boutons.size()
                   ? QAccessible::queryAccessibleInterface(boutons[index - controles])
                   : nullptr;
    }
    // The inverse of `child`: with 5 controls, the button at position 2 gives 7. A title button of
    // another window gives -1.
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        if (auto* bouton = enfant ? qobject_cast<BoutonTitreSkin*>(enfant->object()) : nullptr) {
            const qsizetype k = Boutons().indexOf(bouton);
            return k < 0 ? -1 : QAccessibleWidget::childCount() + int(k);
        }
        return QAccessibleWidget::indexOfChild(enfant);
    }

private:
    QList<BoutonTitreSkin*> Boutons() const {
        return widget()->findChildren<BoutonTitreSkin*>(QString(), Qt::FindDirectChildrenOnly);
    }
};

// Qt asks again with each base class name until a factory answers, so classes derived from
// `FenetreHabillee` are served too. Returning nullptr leaves the object to Qt's other factories.
QAccessibleInterface* FabriqueSkin(const QString& classe, QObject* objet) {
    if (auto* bouton = qobject_cast<BoutonTitreSkin*>(objet)) return new BoutonTitreAccessible(bouton);
    if (classe == QLatin1String(FenetreHabillee::staticMetaObject.className()) && objet &&
        objet->isWidgetType())
        return new FenetreHabilleeAccessible(static_cast<QWidget*>(objet));
    return nullptr;
}

} // namespace

void InstallerAccessibiliteSkin() {
    static const bool installee = [] {
        QAccessible::installFactory(FabriqueSkin);
        return true;
    }();
    Q_UNUSED(installee);
}

} // namespace habillage_ui
