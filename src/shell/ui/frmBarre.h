#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>
#include <array>
namespace habillage_ui {
class FenetreMenu;
}
namespace fondation {
class Messages;
}
namespace fondation {
class Questions;
}
class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;

namespace programme_ui {

// The tool bar: six tabs whose menus roll down under it, the help icon, the user guide, the logo
// and the close control. Its timer reads the command mailbox at every tick.
class frmBarre : public QWidget {
    Q_OBJECT
public:
    frmBarre(fondation::Messages& messages, fondation::Questions& questions, QWidget* parent = nullptr);
    ~frmBarre() override;

    // What passing over or clicking tab `i` does.
    void SelectionnerOnglet(int i);
    void OuvrirMenuOnglet(int i);
    // Passing over the help icon: every tab menu hidden, underlines removed.
    void MasquerMenus();
    void AfficherAide();
    // The tool bar's resize: the background follows, and narrow screens trade the logo for the
    // close picture, wide ones the decoration for the guide button.
    void Redimensionner();
    // The close request; true when the bar was removed.
    bool DemanderFermeture();
    // The bar's quit once agreed to, or asked by a signal: the options saved, the bar undocked,
    // every window closed and the event loops left.
    void Quitter();

    // From the keyboard: the tab whose menu is shown (else the first) takes the focus. Left and
    // Right (or Tab) go from tab to tab, on to the help icon, the logo, the close control and the
    // guide button, and round; on a tab, Down, Return or Space roll its menu down with its first
    // item focused, on the others Return or Space do what a click does. Alt and a tab's first
    // letter roll its menu down from anywhere in the bar, F10 comes back to the tabs, Escape hides
    // the menus and gives the keyboard back.
    void EntrerAuClavier();
    void OuvrirMenuAuClavier(int i);

protected:
    void resizeEvent(QResizeEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    // The layout tables of the .cpp, which name the controls below.
    struct Disposition;

    QLabel* picFrame;
    // The first label of each tab; "MISE A JOUR" goes on in lblOnglet3 and lblOnglet3b.
    std::array<QLabel*, 6> lblOnglet{};
    QLabel* lblOnglet3;
    QLabel* lblOnglet3b;
    QLabel* ImageDroite;
    QLabel* ImageAide;
    QPushButton* cmdVoirGuide;
    QLabel* ImageLogoQuiltar;
    QLabel* lblFermer;
    QLabel* ImageFermer;
    QLabel* ImageFermer2;
    QLabel* imgDeco1152;
    QTimer* TimerMenuDeroul;

    // A menu left from the keyboard: the neighbouring tab's menu (`pas` -1 or 1), or the focus
    // back on its tab (0).
    void MenuQuitteAuClavier(habillage_ui::FenetreMenu* menu, int pas);
    // The tab shown as the one the keyboard is on: its background and its underline (-1: none, the
    // background without a tab drawn as chosen, while the keyboard is on the right-hand group).
    void MarquerOnglet(int i);
    // What the keyboard stops on, from left to right: the tabs, the help icon, the logo, the close
    // control and the guide button; those shown, or all of them.
    QList<QWidget*> ArretsClavier(bool tous) const;
    // Left and Right go from stop to stop and round; on a tab, Down, Return or Space roll its menu
    // down; on the others Return or Space do what a click does.
    bool ToucheClavier(QObject* objet, const QKeyEvent& touche);
    void Activer(QObject* objet);
    void CreerOnglets();
    void CreerImages();
    // The texts' sizes, the places that follow from them and the pictures, done once when the bar
    // is first laid out or shown: a start that never shows the bar (the command line's windows)
    // reads none of its pictures, and the splash is shown before any font is loaded.
    void Preparer();
    int OngletDe(QObject* objet) const;
    // The bar's pictures with tab `i` drawn as chosen (-1: none).
    void ChargerImagesOnglet(int i);
    void PeindreFond();
    void PlacerFondDroit();
    // The right-hand controls, kept inside the bar.
    void PlacerDroite();
    // The logo in the room before `fin`, moved in as far as `debutMinimal`.
    void PlacerLogo(int fin, int debutMinimal);

    fondation::Messages& messages_;
    fondation::Questions& questions_;
    bool prepare_ = false;
    int ongletAffiche_ = -2; // none read yet
    QPixmap fondOnglet_;
    QPixmap logo_; // full size
    // Every label of each tab.
    std::array<QList<QLabel*>, 6> etiquettesOnglets_;
};

} // namespace programme_ui
