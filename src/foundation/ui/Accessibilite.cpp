#include "Accessibilite.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidget>
#include <QWidget>

namespace {

// The kind of click of a declared control, kept on the control itself.
constexpr char ProprieteClic[] = "quiltarClic";

class ControleCliquableAccessible : public QAccessibleWidget {
public:
    explicit ControleCliquableAccessible(QWidget* controle)
        : QAccessibleWidget(controle, QAccessible::Button) {}

    QStringList actionNames() const override {
        QStringList noms = QAccessibleWidget::actionNames();
        if (widget()->isEnabled()) noms.prepend(pressAction());
        return noms;
    }
    void doAction(const QString& action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (widget()->isEnabled()) CliquerControle(widget());
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        return action == pressAction() ? QStringList() : QAccessibleWidget::keyBindingsForAction(action);
    }
};

QAccessibleInterface* FabriqueCliquables(const QString&, QObject* objet) {
    if (!objet || !objet->isWidgetType() || !objet->property(ProprieteClic).isValid()) return nullptr;
    return new ControleCliquableAccessible(static_cast<QWidget*>(objet));
}

} // namespace

void DeclarerCliquable(QWidget* controle, const QString& nom, GenreClic clic) {
    if (!controle) return;
    // Installed once the application has installed Qt's own factories, so that this one is asked
    // first.
    static const bool installee = [] {
        QAccessible::installFactory(FabriqueCliquables);
        return true;
    }();
    Q_UNUSED(installee);
    controle->setProperty(ProprieteClic, static_cast<int>(clic));
    controle->setAccessibleName(nom);
    // A label's construction already made and kept Qt's face of it (its text's change notice asks
    // for one): that face gives way to this one.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(controle);
    if (face && !dynamic_cast<ControleCliquableAccessible*>(face))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}

bool EstCliquable(const QWidget* controle) {
    return controle && controle->property(ProprieteClic).isValid();
}

void CliquerControle(QWidget* controle) {
    if (!controle) return;
    const bool double_ = controle->property(ProprieteClic).toInt() == static_cast<int>(GenreClic::Double);
    // The click may close and delete the control.
    const QPointer<QWidget> garde(controle);
    const QPointF centre = QRectF(controle->rect()).center();
    const QPointF global = controle->mapToGlobal(centre);
    const auto envoyer = [&](QEvent::Type type, Qt::MouseButtons boutons) {
        if (!garde) return;
        QMouseEvent evenement(type, centre, global, Qt::LeftButton, boutons, Qt::NoModifier);
        QCoreApplication::sendEvent(garde.data(), &evenement);
    };
    envoyer(QEvent::MouseButtonPress, Qt::LeftButton);
    envoyer(QEvent::MouseButtonRelease, Qt::NoButton);
    if (double_) {
        envoyer(QEvent::MouseButtonDblClick, Qt::LeftButton);
        envoyer(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

void SuivreClavier(QTreeWidget* arbre, std::function<void(QTreeWidgetItem*)> choisir) {
    QObject::connect(arbre, &QTreeWidget::currentItemChanged, arbre,
                     [arbre, choisir = std::move(choisir)](QTreeWidgetItem* element) {
                         // A click moves the current node too: it is told once, by itemClicked.
                         if (element && arbre->hasFocus() && QGuiApplication::mouseButtons() == Qt::NoButton)
                             choisir(element);
                     });
}
