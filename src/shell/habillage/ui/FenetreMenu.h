#pragma once

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <utility>

class QLabel;
namespace habillage {
struct MenuDeroulant;
}
namespace habillage {
struct CommandeBarre;
}

namespace habillage_ui {

// One item of a menu as data: a picture of RepImages and a caption beside it.
struct ElementMenu {
    const char16_t* image;
    // "|" cuts the caption into labels set 90 twips apart (one caption in several labels).
    const char16_t* texte;
    const char16_t* bulle;
    int left; // twips: the picture's Left; the caption starts 330 twips further
    int top;  // twips: the caption's Top; the picture sits 15 twips lower
};

// A drop-down window of the tool bar: borderless, made visible at height 0 and rolled down and up
// by the tool bar's menu timer; it never closes itself. Each item is one or more labels with a
// picture beside it: passing over an item underlines it, clicking the picture does what clicking
// the label does.
class FenetreMenu : public QDialog {
    Q_OBJECT
public:
    // `nom`: its row of the menu table, which gives its title and width.
    explicit FenetreMenu(QStringView nom, QWidget* parent = nullptr);
    explicit FenetreMenu(const habillage::MenuDeroulant& menu, QWidget* parent = nullptr);

    // Removes the underline of every item.
    virtual void InitSoulign();

    // The height the rolls work on, in twips (the window itself is at least one pixel high).
    int HauteurTwips() const { return hauteurTwips_; }
    void DefinirHauteurTwips(int twips);
    void PlacerTwips(int leftTwips, int topTwips);
    int LeftTwips() const;
    int TopTwips() const;
    // What the contents need beyond the height of the menu's row, in twips: the roll goes that
    // much further.
    int SupplementHauteurTwips() const { return supplementHauteurTwips_; }
    void DefinirSupplementHauteurTwips(int twips) { supplementHauteurTwips_ = std::max(0, twips); }
    int LargeurTwips() const { return largeurTwips_; }
    void DefinirLargeurTwips(int twips);

    // Its row's registry name.
    const QString& Nom() const { return nom_; }
    const habillage::MenuDeroulant& Menu() const { return *menu_; }
    // What the closing item asks of the tool bar.
    habillage::CommandeBarre CommandeFermeture() const;
    // What the closing item does: its command into the mailbox.
    void DemanderFermeture();

    // An item built from its row: its picture and its labels, in the caption's order; clicking
    // either runs `action`.
    struct ElementCree {
        QLabel* image;
        QList<QLabel*> etiquettes;
    };
    ElementCree AjouterElement(const ElementMenu& element, std::function<void()> action,
                               QWidget* parent = nullptr);

    // A menu rolled down from the keyboard: its first item takes the focus. From there the arrows
    // go from item to item, Return or Space runs the item, Escape runs its closing item, Left and
    // Right ask for the neighbouring tab's menu.
    void EntrerAuClavier();

signals:
    // Left (-1) or Right (+1) pressed in the menu, or Escape (0) once the menu is closing.
    void SortieClavier(FenetreMenu* menu, int pas);

protected:
    bool event(QEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;

private:
    struct Element {
        QList<QLabel*> etiquettes;
        QLabel* image = nullptr;
        std::function<void()> action;
        bool fermeture = false; // the closing item, with the closing picture
    };
    const Element* ElementDe(QObject* objet) const;
    void Souligner(const Element& element);
    // The focus to the next shown item (`pas` 1) or the previous one (-1), round the menu.
    void AllerA(const Element& depart, int pas);
    // Runs an item as a click or a key does. What it opens may wait; meanwhile, and once the menu
    // rolls up after it, the menu takes no keyboard: the keyboard comes back to the item, or, when
    // the menu goes, to the bar when the item was run from the keyboard.
    void Lancer(const Element& element, bool auClavier);
    // The menu takes the keyboard while it is shown, open, not running an item and not held by an
    // `ActivationSuspendue` (RetourClavier.h); otherwise none
    // of its controls takes the focus, which the window system hands back to it when a window it
    // opened closes: assistive tools would be told of an item that is going. Nor does the window
    // take the activation then.
    bool PrendLeClavier() const;
    void AjusterClavier();

    QString nom_;
    const habillage::MenuDeroulant* menu_;
    int largeurTwips_ = 0;
    int hauteurTwips_ = 0;
    int supplementHauteurTwips_ = 0;
    std::optional<QPoint> place_; // where it was placed, in pixels
    QList<Element> elements_;
    bool actionEnCours_ = false;
    bool lanceAuClavier_ = false; // the last item was run from the keyboard
    // How many `ActivationSuspendue` hold the menu: it takes no keyboard meanwhile.
    int suspensions_ = 0;
    friend class ActivationSuspendue;
    // The focus policies set aside while the menu takes no keyboard.
    QList<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> politiquesFocus_;
};

// A row of a menu window's items table: the item, the members that keep its picture and labels,
// and the member function that clicking it runs.
template <class F> struct ElementDe {
    ElementMenu element;
    QLabel* F::*image;
    std::array<QLabel * F::*, 3> etiquettes; // one for each label of the caption
    void (F::*action)();
};

// Builds the items of `fenetre` from its table, in order.
template <class F>
void AjouterElements(F& fenetre, std::span<const ElementDe<F>> elements, QWidget* parent = nullptr) {
    for (const ElementDe<F>& ligne : elements) {
        const auto action = ligne.action;
        const FenetreMenu::ElementCree cree = fenetre.AjouterElement(
            ligne.element, [&fenetre, action] { (fenetre.*action)(); }, parent);
        fenetre.*ligne.image = cree.image;
        for (qsizetype i = 0; i < cree.etiquettes.size() && i < qsizetype(ligne.etiquettes.size()); ++i)
            if (ligne.etiquettes[i]) fenetre.*ligne.etiquettes[i] = cree.etiquettes[i];
    }
}

// Underlines a label or removes its underline.
void SoulignerEtiquette(QLabel* etiquette, bool souligner);

} // namespace habillage_ui
