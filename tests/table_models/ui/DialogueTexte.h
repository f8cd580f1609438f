#pragma once

// The cell text dialog as a user reaches it: its controls by the names an assistive tool reads,
// its buttons clicked, and what it shows.

#include "Tabulation.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/Modales.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <stdexcept>

namespace dialogue_texte {

using namespace Qt::StringLiterals;

inline QTextEdit* TexteCellule(QWidget* f) {
    return Controle<QTextEdit>(f, u"Texte de la cellule"_s);
}
inline QTreeWidget* Series(QWidget* f) {
    return Controle<QTreeWidget>(f, u"Séries de données"_s);
}
inline QComboBox* Liste(QWidget* f, const QString& nom) {
    return Controle<QComboBox>(f, nom);
}
// A button of the formatting bar.
inline QToolButton* Mise(QWidget* f, const QString& nom) {
    return Controle<QToolButton>(f, nom);
}
inline bool ValidationMontree(QWidget* f) {
    return Controle<habillage_ui::comSkin>(f, u"Valider"_s)->isVisible();
}
inline void Valider(QWidget* f) {
    QTest::mouseClick(Controle<habillage_ui::comSkin>(f, u"Valider"_s), Qt::LeftButton);
}
inline void Annuler(QWidget* f) {
    QTest::mouseClick(Controle<habillage_ui::comSkin>(f, u"Annuler"_s), Qt::LeftButton);
}
// An item of a list chosen as the user chooses it.
inline void Choisir(QComboBox* liste, int index) {
    liste->setCurrentIndex(index);
    emit liste->activated(index);
}
// The total's tab strip, which assistive tools name by its current tab.
inline QTabBar* OngletsTotal(QWidget* f) {
    const QList<QTabBar*> onglets =
        Controles<QTabBar>(f, u"Formule simple"_s) + Controles<QTabBar>(f, u"Formule complexe"_s);
    if (onglets.size() != 1) throw std::runtime_error("onglets de la formule");
    return onglets.first();
}
inline void ChoisirOngletTotal(QWidget* f, int onglet) {
    QTabBar* onglets = OngletsTotal(f);
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(onglet).center());
}
// The series chosen, as the frame of the choice shows it (titled after the row's type).
inline bool SerieMontree(QWidget* f, const QString& libelle) {
    for (const QString& cadre : {u"Données Win-Kalvo"_s, u"Tableau win-Kalvo"_s})
        for (QGroupBox* choix : Controles<QGroupBox>(f, cadre))
            if (choix->isVisible() && Controles<QLabel>(choix, libelle).size() == 1) return true;
    return false;
}
// A line of the cell preview's border (LineH, LineH2, LineB, LineB2, LineG…, LineD…).
inline QFrame* Trait(QWidget* f, const QString& nom) {
    auto* trait = f->findChild<QFrame*>(nom);
    if (!trait) throw std::runtime_error(nom.toStdString());
    return trait;
}
// The colour of the cell's text, at its end.
inline QColor CouleurEncre(QWidget* f) {
    QTextCursor fin(TexteCellule(f)->document());
    fin.movePosition(QTextCursor::End);
    return fin.charFormat().foreground().color();
}
// The ink colour `couleur` (a name of the palette) chosen with the bar's button, clicked until the
// palette closes.
inline void ChoisirCouleur(QWidget* f, const QString& couleur) {
    // The dialog, when it is modal itself, is no palette.
    const QWidget* dessous = QApplication::activeModalWidget();
    const PiloteModales palette([couleur, dessous](QWidget* modale) {
        if (modale != dessous) Controle<QPushButton>(modale, couleur)->click();
    });
    Mise(f, u"Couleur encre"_s)->click();
}
// What the dialog shows: each visible control's name and value, the text's format at its end.
inline QStringList CeQueMontre(QWidget* f) {
    QStringList montre;
    for (QWidget* w : f->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(w);
        const QString nom = element ? element->text(QAccessible::Name) : QString();
        if (auto* liste = qobject_cast<QComboBox*>(w))
            montre << nom + u" = "_s + liste->currentText();
        else if (auto* boite = qobject_cast<QLineEdit*>(w))
            montre << nom + u" = "_s + boite->text();
        else if (auto* texte = qobject_cast<QTextEdit*>(w))
            montre << nom + u" = "_s + texte->toPlainText();
        else if (auto* bouton = qobject_cast<QAbstractButton*>(w); bouton && bouton->isCheckable())
            montre << nom + (bouton->isChecked() ? u" coché"_s : u" non coché"_s);
        else if (auto* arbre = qobject_cast<QTreeWidget*>(w))
            montre << nom + u" = "_s + (arbre->currentItem() ? arbre->currentItem()->text(0) : QString());
        else if (auto* libelle = qobject_cast<QLabel*>(w))
            montre << libelle->text();
    }
    QTextCursor fin(TexteCellule(f)->document());
    fin.movePosition(QTextCursor::End);
    const QTextCharFormat format = fin.charFormat();
    montre << format.font().family() + u" "_s + QString::number(format.font().pointSizeF()) + u" "_s +
                  format.foreground().color().name();
    return montre;
}

} // namespace dialogue_texte
