#pragma once

#include "foundation/ui/OutilsFenetres.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTableView>
#include <QTextLayout>
#include <QThread>
#include <QToolTip>
#include <QTreeView>
#include <QWidget>
#include <algorithm>

// Whether every text a window shows is shown whole: labels, buttons, combos (with their longest
// item), the items of trees, lists and tables with their headers, tabs and frame titles. A text
// elided on purpose counts as whole when its tool tip holds it. Controls that overlap one another
// are reported too ("A / B"), since one hides the other's text.
namespace textes_entiers {

// Protected members of Qt's widgets, reached through a derived class that only names them.
struct Entete : QHeaderView {
    using QHeaderView::sectionSizeFromContents;
};
struct Combo : QComboBox {
    using QComboBox::initStyleOption;
};
struct Onglets : QTabBar {
    using QTabBar::initStyleOption;
};
struct Bouton : QPushButton {
    using QPushButton::initStyleOption;
};
struct Case : QCheckBox {
    using QCheckBox::initStyleOption;
};
struct Radio : QRadioButton {
    using QRadioButton::initStyleOption;
};

inline int LargeurTexte(const QWidget* controle, const QString& texte) {
    return controle->fontMetrics().size(Qt::TextShowMnemonic, texte).width();
}

// The tool tip shows the whole of a text elided in its place.
inline bool ToolTipEntier(const QString& toolTip, const QString& texte) {
    return !texte.trimmed().isEmpty() && toolTip.contains(texte.trimmed());
}

// A box the user does not type into shows its whole text (what is typed may scroll).
inline bool LigneEntiere(const QLineEdit* ligne) {
    const int cadre = ligne->hasFrame() ? 2 * ligne->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    return !ligne->isReadOnly() ||
           ligne->fontMetrics().horizontalAdvance(ligne->text()) + 4 + cadre <= ligne->width() ||
           ToolTipEntier(ligne->toolTip(), ligne->text());
}

// By the measure the program shows a cut path with (`AfficherAbrege`): the label's own.
inline bool LabelEntier(const QLabel* etiquette) {
    return fondation_ui::LibelleEntier(etiquette);
}

inline bool BoutonEntier(const QAbstractButton* bouton) {
    QRect place;
    if (const auto* b = qobject_cast<const QPushButton*>(bouton)) {
        QStyleOptionButton option;
        (b->*&Bouton::initStyleOption)(&option);
        place = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    } else if (const auto* c = qobject_cast<const QCheckBox*>(bouton)) {
        QStyleOptionButton option;
        (c->*&Case::initStyleOption)(&option);
        place = c->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, c);
    } else if (const auto* r = qobject_cast<const QRadioButton*>(bouton)) {
        QStyleOptionButton option;
        (r->*&Radio::initStyleOption)(&option);
        place = r->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, r);
    } else {
        return true;
    }
    const int icone = bouton->icon().isNull() ? 0 : bouton->iconSize().width() + 4;
    return LargeurTexte(bouton, bouton->text()) + icone <= place.width() &&
           bouton->fontMetrics().height() <= place.height() + 2;
}

// The box shows any of its items whole (so its drop-down, never narrower, does too). A box whose
// width is fixed (ListeAbregee, property "texteAbrege") may instead drop down as wide as its longest
// item and elide the item shown, whole in its tool tip.
inline QString ComboCoupe(const QComboBox* combo) {
    QStyleOptionComboBox option;
    (combo->*&Combo::initStyleOption)(&option);
    const QRect champ =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    const auto besoin = [combo](int i) {
        return LargeurTexte(combo, combo->itemText(i)) +
               (combo->itemIcon(i).isNull() ? 0 : combo->iconSize().width() + 4);
    };
    const bool abrege = combo->property("texteAbrege").toBool();
    const bool deroulanteAuLarge =
        combo->style()->styleHint(QStyle::SH_ComboBox_Popup, &option, combo) && !combo->isEditable();
    for (int i = 0; i < combo->count(); ++i) {
        if (besoin(i) <= champ.width() - 2) continue;
        if (!abrege) return combo->itemText(i);
        if (!deroulanteAuLarge && combo->view()->minimumWidth() < besoin(i)) return combo->itemText(i);
        if (i == combo->currentIndex() && !ToolTipEntier(combo->toolTip(), combo->currentText()))
            return combo->itemText(i);
    }
    return {};
}

inline void TabsCoupes(const QTabBar* barre, QStringList& coupes) {
    for (int i = 0; i < barre->count(); ++i) {
        if (!barre->isTabVisible(i) || barre->tabText(i).isEmpty()) continue;
        QStyleOptionTab option;
        (barre->*&Onglets::initStyleOption)(&option, i);
        const QRect place = barre->style()->subElementRect(QStyle::SE_TabBarTabText, &option, barre);
        if (LargeurTexte(barre, barre->tabText(i)) > place.width() &&
            !ToolTipEntier(barre->tabToolTip(i), barre->tabText(i)))
            coupes << barre->tabText(i);
    }
}

inline void EntetesCoupees(const QHeaderView* entete, QStringList& coupes) {
    const QAbstractItemModel* modele = entete->model();
    if (!modele) return;
    for (int i = 0; i < entete->count(); ++i) {
        if (entete->isSectionHidden(i) || entete->sectionSize(i) == 0) continue;
        const QString texte = modele->headerData(i, entete->orientation()).toString();
        if (texte.isEmpty()) continue;
        const QSize voulue = (entete->*&Entete::sectionSizeFromContents)(i);
        const int besoin = entete->orientation() == Qt::Horizontal ? voulue.width() : voulue.height();
        if (besoin > entete->sectionSize(i) &&
            !ToolTipEntier(modele->headerData(i, entete->orientation(), Qt::ToolTipRole).toString(), texte))
            coupes << texte;
    }
}

// The items a user can see by scrolling (those of collapsed branches are not), each in its column.
inline void ElementsCoupes(const QAbstractItemView* vue, const QModelIndex& parent, int profondeur,
                           QStringList& coupes) {
    const QAbstractItemModel* modele = vue->model();
    const auto* arbre = qobject_cast<const QTreeView*>(vue);
    const auto* table = qobject_cast<const QTableView*>(vue);
    const auto* liste = qobject_cast<const QListView*>(vue);
    for (int ligne = 0; ligne < modele->rowCount(parent); ++ligne) {
        if (arbre && arbre->isRowHidden(ligne, parent)) continue;
        if (table && table->isRowHidden(ligne)) continue;
        if (liste && liste->isRowHidden(ligne)) continue;
        for (int colonne = 0; colonne < modele->columnCount(parent); ++colonne) {
            const QModelIndex index = modele->index(ligne, colonne, parent);
            const QString texte = index.data(Qt::DisplayRole).toString();
            if (texte.isEmpty() || vue->indexWidget(index)) continue;
            int place = 0;
            int besoin = vue->sizeHintForIndex(index).width();
            if (arbre) {
                if (arbre->isColumnHidden(colonne)) continue;
                // A tree that ends its long names in "…" gives them whole in their tool tip, as
                // long as it truly does: it elides, and it never scrolls sideways to show them.
                if (arbre->property("texteAbrege").toBool() && arbre->textElideMode() != Qt::ElideNone &&
                    arbre->horizontalScrollBar()->maximum() == 0)
                    continue;
                // A column wider than the tree shows only what the tree's width holds: a name
                // beyond it is cut, whatever scrolling sideways might show.
                place = std::min(arbre->columnWidth(colonne),
                                 arbre->viewport()->width() - arbre->header()->sectionPosition(colonne));
                if (colonne == arbre->treePosition() || (arbre->treePosition() < 0 && colonne == 0))
                    besoin += arbre->indentation() * (profondeur + (arbre->rootIsDecorated() ? 1 : 0));
            } else if (table) {
                if (table->isColumnHidden(colonne)) continue;
                place = table->columnWidth(colonne);
            } else if (liste) {
                if (colonne != liste->modelColumn() || liste->viewMode() != QListView::ListMode) continue;
                place = liste->viewport()->width();
            } else {
                continue;
            }
            if (besoin > place && !ToolTipEntier(index.data(Qt::ToolTipRole).toString(), texte))
                coupes << texte;
        }
        const QModelIndex premier = modele->index(ligne, 0, parent);
        if (arbre && modele->hasChildren(premier) && arbre->isExpanded(premier))
            ElementsCoupes(vue, premier, profondeur + 1, coupes);
    }
}

// What names a control in a report of overlapping ones.
inline QString Designation(const QWidget* controle) {
    QString texte;
    if (const auto* e = qobject_cast<const QLabel*>(controle))
        texte = e->text();
    else if (const auto* b = qobject_cast<const QAbstractButton*>(controle))
        texte = b->text();
    else if (const auto* c = qobject_cast<const QComboBox*>(controle))
        texte = c->currentText();
    else if (const auto* g = qobject_cast<const QGroupBox*>(controle))
        texte = g->title();
    if (texte.isEmpty()) texte = controle->accessibleName();
    if (texte.isEmpty()) texte = controle->objectName();
    return texte.isEmpty() ? QString::fromLatin1(controle->metaObject()->className()) : texte;
}

// A control that shows a text or is used: a bare picture or a container is not.
inline bool Controle(const QWidget* w) {
    if (const auto* e = qobject_cast<const QLabel*>(w)) return !e->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

// The pieces of a line of text drawn from (x, y), split at runs of blanks, in its parent.
inline QList<QRect> Morceaux(const QWidget* controle, const QString& texte, int x, int y) {
    const QFontMetrics mesure = controle->fontMetrics();
    QList<QRect> morceaux;
    qsizetype i = 0;
    while (i < texte.size()) {
        qsizetype fin = texte.indexOf(QStringLiteral("  "), i);
        if (fin < 0) fin = texte.size();
        if (fin > i) {
            const int x0 = x + mesure.horizontalAdvance(texte.left(i));
            const int x1 = x + mesure.horizontalAdvance(texte.left(fin));
            morceaux << QRect(x0, y, x1 - x0, mesure.height()).translated(controle->pos());
        }
        i = fin;
        while (i < texte.size() && texte[i] == u' ')
            ++i;
    }
    return morceaux;
}

// Where a control draws, in its parent: the whole of it, but for a label or a check box on one line
// the pieces of its text between runs of blanks (a box may sit in such a gap, as in
// "toutes les      minutes"), and a check box's own box.
inline QList<QRect> Encre(const QWidget* controle) {
    const auto* coche = qobject_cast<const QCheckBox*>(controle);
    const auto* radio = qobject_cast<const QRadioButton*>(controle);
    if (coche || radio) {
        QStyleOptionButton option;
        if (coche)
            (coche->*&Case::initStyleOption)(&option);
        else
            (radio->*&Radio::initStyleOption)(&option);
        const QRect texte = controle->style()->subElementRect(
            coche ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, controle);
        const QRect boite = controle->style()->subElementRect(
            coche ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, controle);
        QList<QRect> encre =
            Morceaux(controle, static_cast<const QAbstractButton*>(controle)->text(), texte.left(),
                     texte.top() + (texte.height() - controle->fontMetrics().height()) / 2);
        encre << boite.translated(controle->pos());
        return encre;
    }
    const auto* etiquette = qobject_cast<const QLabel*>(controle);
    // A label that lays its own text out (a sentence with a gap for a list) keeps its gaps free.
    if (etiquette && etiquette->sizeHint() != etiquette->QLabel::sizeHint()) return {};
    if (!etiquette || etiquette->wordWrap() || etiquette->textFormat() == Qt::RichText ||
        etiquette->text().contains(u'\n') || Qt::mightBeRichText(etiquette->text()))
        return {controle->geometry()};
    const QString texte = etiquette->text();
    const QFontMetrics mesure = etiquette->fontMetrics();
    const QRect dedans = etiquette->contentsRect().adjusted(etiquette->margin(), etiquette->margin(),
                                                            -etiquette->margin(), -etiquette->margin());
    const int largeur = mesure.horizontalAdvance(texte);
    const Qt::Alignment alignement =
        QStyle::visualAlignment(etiquette->layoutDirection(), etiquette->alignment());
    int debut = dedans.left() + std::max(etiquette->indent(), 0);
    if (alignement & Qt::AlignRight)
        debut = dedans.right() + 1 - largeur;
    else if (alignement & Qt::AlignHCenter)
        debut = dedans.left() + (dedans.width() - largeur) / 2;
    int haut = dedans.top();
    if (alignement & Qt::AlignBottom)
        haut = dedans.bottom() + 1 - mesure.height();
    else if (alignement & Qt::AlignVCenter)
        haut = dedans.top() + (dedans.height() - mesure.height()) / 2;
    return Morceaux(etiquette, texte, debut, haut);
}

// Over more than a pixel: twips rounded to pixels may make neighbours share an edge.
inline bool Recouvre(const QRect& a, const QRect& b) {
    const QRect commun = a.intersected(b);
    return commun.width() > 1 && commun.height() > 1;
}

inline bool Chevauchent(const QWidget* a, const QWidget* b) {
    if (!Recouvre(a->geometry(), b->geometry())) return false;
    // The same text twice, a little apart: a shadow.
    const auto* ea = qobject_cast<const QLabel*>(a);
    const auto* eb = qobject_cast<const QLabel*>(b);
    if (ea && eb && ea->text() == eb->text()) return false;
    for (const QRect& x : Encre(a))
        for (const QRect& y : Encre(b))
            if (Recouvre(x, y)) return true;
    return false;
}

} // namespace textes_entiers

// The tool tip an item of a view shows when the pointer rests on it: empty when none.
inline QString BulleElement(QAbstractItemView* vue, const QModelIndex& index) {
    // A tool tip goes after a delay: the one of another item must be gone first.
    QToolTip::hideText();
    for (int essai = 0; essai < 400 && QToolTip::isVisible(); ++essai) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    const QPoint point = vue->visualRect(index).center();
    QHelpEvent aide(QEvent::ToolTip, point, vue->viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(vue->viewport(), &aide);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// What is wrong with how a tree shows its current name, one longer than the room it has: empty
// when the name ends in "…" where the tree ends, the tree does not scroll sideways, and the tool
// tip holds the whole name.
inline QString NomCourantMalAbrege(QTreeView* arbre) {
    const QModelIndex index = arbre->currentIndex();
    const QString nom = index.data(Qt::DisplayRole).toString();
    if (arbre->horizontalScrollBar()->maximum() != 0) return QStringLiteral("the tree scrolls sideways");
    if (arbre->sizeHintForIndex(index).width() <= arbre->visualRect(index).width())
        return QStringLiteral("the name fits: ") + nom;
    if (arbre->textElideMode() == Qt::ElideNone) return QStringLiteral("cut without an ellipsis: ") + nom;
    const QString bulle = BulleElement(arbre, index);
    return bulle == nom ? QString() : QStringLiteral("tool tip \"%1\" for \"%2\"").arg(bulle, nom);
}

inline QStringList TextesCoupes(const QWidget* fenetre) {
    using namespace textes_entiers;
    QStringList coupes;
    const QList<QWidget*> controles = fenetre->findChildren<QWidget*>();
    for (const QWidget* controle : controles) {
        if (!controle->isVisibleTo(fenetre)) continue;
        if (const auto* etiquette = qobject_cast<const QLabel*>(controle)) {
            if (etiquette->text().isEmpty()) continue;
            // A frame's inside: under its title, within its edge.
            const auto* cadre = qobject_cast<const QGroupBox*>(etiquette->parentWidget());
            if (!LabelEntier(etiquette) || (cadre && !cadre->contentsRect().contains(etiquette->geometry())))
                coupes << etiquette->text();
        } else if (const auto* bouton = qobject_cast<const QAbstractButton*>(controle)) {
            if (!bouton->text().isEmpty() && !BoutonEntier(bouton) &&
                !ToolTipEntier(bouton->toolTip(), bouton->text()))
                coupes << bouton->text();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(controle)) {
            if (const QString texte = ComboCoupe(combo); !texte.isEmpty()) coupes << texte;
        } else if (const auto* barre = qobject_cast<const QTabBar*>(controle)) {
            TabsCoupes(barre, coupes);
        } else if (const auto* entete = qobject_cast<const QHeaderView*>(controle)) {
            EntetesCoupees(entete, coupes);
        } else if (const auto* vue = qobject_cast<const QAbstractItemView*>(controle)) {
            if (vue->model()) ElementsCoupes(vue, vue->rootIndex(), 0, coupes);
        } else if (const auto* cadre = qobject_cast<const QGroupBox*>(controle)) {
            if (LargeurTexte(cadre, cadre->title()) + 16 > cadre->width()) coupes << cadre->title();
        } else if (const auto* ligne = qobject_cast<const QLineEdit*>(controle)) {
            if (!LigneEntiere(ligne)) coupes << ligne->text();
        }
    }
    // One control over another, side by side in the same parent (a scroll area's inside aside).
    for (qsizetype i = 0; i < controles.size(); ++i) {
        const QWidget* controle = controles[i];
        if (!controle->isVisibleTo(fenetre) || !Controle(controle) ||
            qobject_cast<const QAbstractScrollArea*>(controle->parentWidget()))
            continue;
        for (qsizetype j = i + 1; j < controles.size(); ++j) {
            const QWidget* voisin = controles[j];
            if (voisin->parentWidget() == controle->parentWidget() && voisin->isVisibleTo(fenetre) &&
                Controle(voisin) && Chevauchent(controle, voisin))
                coupes << Designation(controle) + QStringLiteral(" / ") + Designation(voisin);
        }
    }
    return coupes;
}

// The lines of a word-wrapped label as it lays them out in its width.
inline QStringList LignesAffichees(const QLabel* etiquette) {
    const QString texte = etiquette->text();
    QTextLayout mise(texte, etiquette->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    mise.setTextOption(option);
    QStringList lignes;
    mise.beginLayout();
    for (QTextLine ligne = mise.createLine(); ligne.isValid(); ligne = mise.createLine()) {
        ligne.setLineWidth(etiquette->contentsRect().width() - 2 * etiquette->margin());
        lignes << texte.mid(ligne.textStart(), ligne.textLength());
    }
    mise.endLayout();
    return lignes;
}

// The word-wrapped labels of a window that leave a line of punctuation alone (a ")" under its
// words).
inline QStringList LignesOrphelines(const QWidget* fenetre) {
    QStringList orphelines;
    for (const QLabel* etiquette : fenetre->findChildren<QLabel*>()) {
        if (!etiquette->wordWrap() || !etiquette->isVisibleTo(fenetre)) continue;
        for (const QString& ligne : LignesAffichees(etiquette)) {
            const QString mots = ligne.simplified();
            if (!mots.isEmpty() &&
                std::none_of(mots.begin(), mots.end(), [](QChar c) { return c.isLetterOrNumber(); }))
                orphelines << etiquette->text();
        }
    }
    return orphelines;
}
