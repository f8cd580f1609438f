#pragma once

#include <QAccessible>
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <stdexcept>

// Every visible element under `element` in the accessibility tree, depth first.
inline void ParcourirAccessibles(QAccessibleInterface* element,
                                 const std::function<void(QAccessibleInterface*)>& visiter) {
    if (!element) return;
    for (int i = 0; i < element->childCount(); ++i) {
        QAccessibleInterface* enfant = element->child(i);
        if (!enfant || enfant->state().invisible) continue;
        visiter(enfant);
        ParcourirAccessibles(enfant, visiter);
    }
}

// The first visible element of the window of that role and name, as an assistive tool finds it;
// nullptr when there is none.
inline QAccessibleInterface* TrouverAccessible(QWidget* fenetre, const QString& nom, QAccessible::Role role) {
    QAccessibleInterface* trouve = nullptr;
    ParcourirAccessibles(QAccessible::queryAccessibleInterface(fenetre), [&](QAccessibleInterface* element) {
        if (!trouve && element->role() == role && element->text(QAccessible::Name) == nom) trouve = element;
    });
    return trouve;
}

// The control of type T under `dans` that an assistive tool names `nom`, shown or not: windows
// keep their controls to themselves, so tests reach them as a user of a screen reader does. When
// several share the name, `rang` picks one in creation order; otherwise the name must be unique.
// A missing or ambiguous name fails the test with the names that are there.
template <class T = QWidget> T* Controle(QWidget* dans, const QString& nom, int rang = -1) {
    QList<T*> trouves;
    QStringList presents;
    const auto examiner = [&](QWidget* w) {
        auto* controle = qobject_cast<T*>(w);
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(w);
        if (!controle || !element) return;
        const QString texte = element->text(QAccessible::Name);
        if (texte == nom)
            trouves << controle;
        else if (!texte.isEmpty())
            presents << texte;
    };
    examiner(dans);
    for (QWidget* w : dans->findChildren<QWidget*>())
        examiner(w);
    if (rang < 0 ? trouves.size() == 1 : rang < trouves.size()) return trouves.at(rang < 0 ? 0 : rang);
    const QString message =
        QStringLiteral("%1 contrôle(s) %2 nommé(s) « %3 » dans %4 ; noms présents : %5")
            .arg(trouves.size())
            .arg(QString::fromLatin1(T::staticMetaObject.className()), nom,
                 QString::fromLatin1(dans->metaObject()->className()), presents.join(QStringLiteral(" | ")));
    throw std::runtime_error(message.toStdString());
}

// Every control of type T under `dans` named `nom`, in creation order.
template <class T = QWidget> QList<T*> Controles(QWidget* dans, const QString& nom) {
    QList<T*> trouves;
    for (T* controle : dans->findChildren<T*>()) {
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(controle);
        if (element && element->text(QAccessible::Name) == nom) trouves << controle;
    }
    return trouves;
}

// The clickable picture under `dans` named `nom`, such as the one beside a skinned button that
// does what the button does: the button's own caption, a label inside it, bears the same name.
// nullptr when there is none.
inline QLabel* ImageNommee(QWidget* dans, const QString& nom) {
    for (QLabel* image : Controles<QLabel>(dans, nom))
        if (!image->parentWidget() || !image->parentWidget()->inherits("habillage_ui::comSkin")) return image;
    return nullptr;
}

// The label under `dans` named `nom` that shows `texte`, a picture when `texte` is empty: each
// part of a menu item (its labels, its picture) bears the item's whole caption. nullptr when
// there is none.
inline QLabel* PartieNommee(QWidget* dans, const QString& nom, const QString& texte = {}) {
    for (QLabel* partie : Controles<QLabel>(dans, nom))
        if (partie->text() == texte) return partie;
    return nullptr;
}

// The middle of the extent that assistive tools give `controle` (a caption of several labels is
// framed whole), where a tool that clicks it points; in the coordinates of its window.
inline QPoint MilieuAnnonce(QWidget* controle) {
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(controle);
    const QRect etendue =
        element ? element->rect() : QRect(controle->mapToGlobal(QPoint(0, 0)), controle->size());
    return controle->window()->mapFromGlobal(etendue.center());
}

// The middle of each blank between the words of a caption laid out as one label each, left to
// right, past the text of each word; in the coordinates of their window.
inline QList<QPoint> BlancsEntreMots(const QList<QLabel*>& mots) {
    QList<QPoint> blancs;
    for (qsizetype i = 0; i + 1 < mots.size(); ++i) {
        const QLabel* mot = mots[i];
        const int finTexte = mot->x() + mot->sizeHint().width();
        const QPoint milieu((finTexte + mots[i + 1]->x()) / 2, mot->y() + mot->height() / 2);
        blancs << mot->parentWidget()->mapTo(mot->window(), milieu);
    }
    return blancs;
}
