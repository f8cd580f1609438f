/*
 * Sets the Return key's behaviour in dialogs through one event filter on the application, which
 * sees each widget's events before the widget does. At polish time it turns off auto-default on
 * dialog push buttons outside button boxes; at key press it clicks the focused button itself.
 */
#include "ClavierDialogues.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace fondation_ui {

namespace {

bool DansUnDialogue(const QWidget* controle) {
    return qobject_cast<const QDialog*>(controle->window()) != nullptr;
}

bool DansUneBoiteDeBoutons(const QWidget* controle) {
    for (const QWidget* p = controle->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QDialogButtonBox*>(p)) return true;
    return false;
}

class ClavierDialogues : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (!objet->isWidgetType()) return false;
        switch (evenement->type()) {
        case QEvent::Polish:
            // Before the dialog shows, when Qt would pick its first auto-default push button.
            if (auto* bouton = qobject_cast<QPushButton*>(objet);
                bouton && DansUnDialogue(bouton) && !DansUneBoiteDeBoutons(bouton))
                bouton->setAutoDefault(false);
            break;
        case QEvent::KeyPress: {
            const auto* touche = static_cast<const QKeyEvent*>(evenement);
            if (touche->key() != Qt::Key_Return && touche->key() != Qt::Key_Enter) break;
            // Enter on the numeric keypad carries `KeypadModifier`, so that one is allowed;
            // Ctrl+Return and the like pass through.
            if ((touche->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) break;
            auto* bouton = qobject_cast<QAbstractButton*>(objet);
            // A check box or an option is no button: Return there is the window's.
            if (!bouton || qobject_cast<QCheckBox*>(bouton) || qobject_cast<QRadioButton*>(bouton)) break;
            if (!bouton->isEnabled() || !DansUnDialogue(bouton)) break;
            // A held key clicks once: its repeats are swallowed too, so none reaches the dialog's
            // default button.
            if (!touche->isAutoRepeat()) bouton->click();
            return true;
        }
        default:
            break;
        }
        return false;
    }
};

} // namespace

void AppliquerClavierDialogues() {
    static QPointer<QObject> filtre;
    // The application owns the filter, and the `QPointer` falls back to null when it is destroyed,
    // so repeated calls install one filter per application.
    if (filtre || !qApp) return;
    filtre = new ClavierDialogues(qApp);
    qApp->installEventFilter(filtre);
}

} // namespace fondation_ui
