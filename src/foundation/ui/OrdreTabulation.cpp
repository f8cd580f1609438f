#include "OrdreTabulation.h"

#include <QAbstractScrollArea>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

namespace {

bool PrendTab(const QWidget* controle) {
    return (controle->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// The children of `parent` in reading order: rows from the top (a child whose top lies above the
// middle of the row's first child belongs to that row), left to right in a row.
QList<QWidget*> EnOrdreDeLecture(QList<QWidget*> enfants) {
    std::stable_sort(enfants.begin(), enfants.end(),
                     [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    QList<QWidget*> ordre;
    for (qsizetype debut = 0; debut < enfants.size();) {
        const QRect premier = enfants[debut]->geometry();
        const int milieu = premier.top() + premier.height() / 2;
        qsizetype fin = debut + 1;
        while (fin < enfants.size() && enfants[fin]->y() < std::max(milieu, premier.top() + 1))
            ++fin;
        QList<QWidget*> rangee(enfants.begin() + debut, enfants.begin() + fin);
        std::stable_sort(rangee.begin(), rangee.end(), [](const QWidget* a, const QWidget* b) {
            return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y();
        });
        ordre += rangee;
        debut = fin;
    }
    return ordre;
}

QList<QWidget*> EnfantsDirects(const QWidget* parent) {
    QList<QWidget*> enfants;
    for (QObject* objet : parent->children())
        if (auto* enfant = qobject_cast<QWidget*>(objet); enfant && !enfant->isWindow()) enfants << enfant;
    return enfants;
}

void Recueillir(QWidget* conteneur, QList<QWidget*>& chaine);

void RecueillirControle(QWidget* controle, QList<QWidget*>& chaine) {
    if (auto* onglets = qobject_cast<QTabWidget*>(controle)) {
        chaine << onglets->tabBar();
        for (int i = 0; i < onglets->count(); ++i)
            if (QWidget* page = onglets->widget(i)) Recueillir(page, chaine);
        return;
    }
    if (auto* pile = qobject_cast<QStackedWidget*>(controle)) {
        for (int i = 0; i < pile->count(); ++i)
            if (QWidget* page = pile->widget(i)) {
                if (PrendTab(page))
                    RecueillirControle(page, chaine);
                else
                    Recueillir(page, chaine);
            }
        return;
    }
    if (auto* defilement = qobject_cast<QScrollArea*>(controle)) {
        if (PrendTab(defilement)) chaine << defilement;
        if (QWidget* contenu = defilement->widget()) Recueillir(contenu, chaine);
        return;
    }
    if (PrendTab(controle)) {
        // A text box passes Tab on instead of typing it, so that it is no trap.
        if (auto* texte = qobject_cast<QTextEdit*>(controle)) texte->setTabChangesFocus(true);
        if (auto* texte = qobject_cast<QPlainTextEdit*>(controle)) texte->setTabChangesFocus(true);
        // A compound control (a combo, a spin box, a list) orders its own parts.
        chaine << controle;
        return;
    }
    Recueillir(controle, chaine);
}

void Recueillir(QWidget* conteneur, QList<QWidget*>& chaine) {
    for (QWidget* enfant : EnOrdreDeLecture(EnfantsDirects(conteneur)))
        RecueillirControle(enfant, chaine);
}

} // namespace

void OrdonnerTabulation(QWidget* fenetre) {
    if (!fenetre) return;
    QList<QWidget*> chaine;
    Recueillir(fenetre, chaine);
    for (qsizetype i = 1; i < chaine.size(); ++i)
        QWidget::setTabOrder(chaine[i - 1], chaine[i]);
}
