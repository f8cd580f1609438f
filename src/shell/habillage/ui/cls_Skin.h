#pragma once

#include "foundation/Interaction.h"
#include "shell/habillage/FichierSkin.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QMenu;

namespace habillage_ui {

class FondSkin;

class BoutonTitreSkin;

// Dresses one dialog from the skin file: no frame, the skin's colours and transparency, the pieces,
// title buttons and caption painted into the window's background, and the skinned buttons. It
// also gives back what the frame gave: moving by the title zone, resizing by the borders, the
// title buttons and the window menu. Coordinates are twips in the window's own coordinates.
class cls_Skin {
public:
    explicit cls_Skin(fondation::Messages& messages);
    virtual ~cls_Skin();
    cls_Skin(const cls_Skin&) = delete;
    cls_Skin& operator=(const cls_Skin&) = delete;

    // bouton: 1 left, 2 right, 4 middle.
    void FormMouseDown(int bouton, double x, double y, bool redimensionner = false);
    void FormMouseMove(double x, double y);
    void FormMouseUp(int bouton, double x, double y);
    // Paints the pieces, the title buttons and the caption again from the last reading.
    void FormResize();
    // True when the whole file was read and applied.
    bool Open_Skin(QWidget* form, const QString& cheminFichierSkin);
    // The skin's minimum size on this window (each window keeps its own).
    void Active_LimResize();
    void Desactive_LimResize();

    const habillage::ReglagesSkin& Reglages() const { return reglages_; }
    QWidget* Fenetre() const { return fenetre_; }
    QMenu* MenuFenetre() const { return menuFenetre_; }
    // The names of the window-menu items, in menu order ("" for the separator).
    const QStringList& NomsMenu() const { return nomsMenu_; }
    // A title button's place in the window's pixels; nothing when the skin places none.
    std::optional<QRect> ZoneBoutonTitre(habillage::BoutonTitre bouton) const;
    // What the mouse's release over that title button does.
    void PresserBoutonTitre(habillage::BoutonTitre bouton);
    // How a title button or the window menu unloads the window; closes it by default.
    std::function<void()> Decharger;
    // The user takes the window by its title zone or a border, to move or resize it: the window
    // manager is asked to, the button still held.
    std::function<void()> Empoignee;

protected:
    // What the window system is asked to do or tells; tests replace them.
    virtual void DemarrerDeplacement();
    virtual void DemarrerRedimensionnement(Qt::Edges bords);
    // Whether the left button is still held (`BoutonGaucheTenu`).
    virtual bool BoutonTenu() const;
    // Shows the window menu at the pointer; the name of the chosen item, "" when dismissed.
    virtual QString ChoisirDansMenuFenetre();

private:
    void RetirerBordure();
    bool AppliquerTransparence(int alpha, int couleurCle);
    void RetirerTransparence();
    void HabillerBoutons();
    void ColorerMenus(std::int32_t couleur);
    void AfficherMenuFenetre();
    void AjouterElementMenu(const QString& nom, const QString& texte, bool separateur);
    // Paints one piece onto the background; `valeurs` carries the last good values along.
    void PeindrePiece(const habillage::PieceSkin& piece, std::array<int, 8>& valeurs);
    void PeindreTitre();
    QPixmap* Fond();
    void MontrerFond();
    bool EtatNormal() const;
    double LargeurTwips() const;
    double HauteurTwips() const;

    fondation::Messages& messages_;
    QPointer<QWidget> fenetre_;
    habillage::ReglagesSkin reglages_;
    QImage ImageSkin;
    QPointer<FondSkin> fond_; // the window's painted background; it stays drawn
    QColor couleurFond_;
    bool couleurFondConnue_ = false;
    int cleActive_ = -1; // colour key applied, -1 for none
    QMenu* menuFenetre_;
    QStringList nomsMenu_;
    bool FermetureDemandee = false;
    // The title buttons as objects of the window, for assistive tools.
    std::array<QPointer<BoutonTitreSkin>, 4> boutonsTitre_;
    int appelsLimiteur_ = 0;
    QSize tailleMinPrecedente_;
};

} // namespace habillage_ui
