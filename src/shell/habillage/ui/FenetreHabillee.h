#pragma once

#include "comSkin.h"
#include "foundation/Interaction.h"
#include "foundation/ui/OutilsFenetres.h"

#include <QCursor>
#include <QDeadlineTimer>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace habillage_ui {

class cls_Skin;

// A skinned button of a window's bottom row, 1800 x 360 twips at `left`, and the picture beside
// it that does the same.
template <class Fenetre> struct BoutonEtImage {
    comSkin* Fenetre::*bouton;
    const char16_t* texte;
    int left;
    QLabel* Fenetre::*image;
    const char16_t* fichier;
    int leftImage, topImage;
    void (Fenetre::*action)();
};

// The base of every skinned dialog: dressed from the skin file when the derived window has built
// its controls (`Charger`), dragged by its title zone, and closed only through `Fermer` when the
// window system's close is refused. From the keyboard, Tab follows the layout (the help picture
// first, the focus opening after it), Return presses the default button and Escape the cancel (or close)
// button, of whatever kind, found by their captions unless the window names them; without a cancel button,
// Escape does what the skin's painted close does. F1 does what the help picture does. Before the program ends
// on a signal, every skinned window shown does what it must
// (`AvantFinSurSignal`).
void FenetresAvantFinSurSignal();

class FenetreHabillee : public QDialog {
    Q_OBJECT
public:
    explicit FenetreHabillee(fondation::Messages& messages, QWidget* parent = nullptr);
    ~FenetreHabillee() override;

    // The window's own cancel button or cross closes it through here.
    void Fermer();
    cls_Skin* Skin() const { return skin_.get(); }
    // The shown and enabled button that Return presses, and the one that Escape presses: a
    // `comSkin`, a Qt button or a clickable picture; nullptr when there is none.
    QWidget* BoutonDefaut() const;
    QWidget* BoutonAnnulation() const;

public slots:
    void reject() override;

protected:
    // The end of the derived window's constructor: skins the window.
    void Charger();
    // True (the default) when the close of the window system (its close request, Escape) is
    // refused.
    virtual bool FermetureSystemeRefusee() const { return true; }
    // Names the buttons of Return and Escape instead of the captions' choice (any kind of button,
    // or a clickable picture); nullptr for none.
    void DefinirBoutonsClavier(QWidget* defaut, QWidget* annulation);
    // Gives the help picture its place and its name, and makes it a Tab stop: Return or Space
    // presses it, a dotted frame shows its focus.
    void DefinirImageAide(QWidget* image);
    // The help picture clickable or greyed; nothing when the window has none.
    void ActiverAide(bool active);
    // A picture (or label) of the window that does `action` when clicked, named `nom` for
    // assistive tools. Focused (the help picture), Return or Space does the same.
    void RendreCliquable(QWidget* image, const QString& nom, std::function<void()> action);
    // The banner of a dialog `largeur` twips wide: its title, bold and centred, and at its right
    // the help picture (tool tip `bulle`) that does `aide`. Returns the title.
    QLabel* PoserBandeau(const QString& titre, int largeur, std::function<void()> aide,
                         const QString& bulle = QStringLiteral("Affichage de l'aide Quiltar"));
    // The bottom row's buttons, at `top` twips, each kept in its member with its picture.
    template <class Fenetre, std::size_t N>
    void PoserBoutons(const BoutonEtImage<Fenetre> (&boutons)[N], int top) {
        Fenetre& fenetre = static_cast<Fenetre&>(*this);
        for (const BoutonEtImage<Fenetre>& b : boutons) {
            auto* bouton = new comSkin(this);
            // The caption's leading blanks leave room for the picture: a screen reader reads the
            // words only.
            const QString nom = QString::fromUtf16(b.texte).trimmed();
            bouton->setText(QString::fromUtf16(b.texte));
            bouton->setAccessibleName(nom);
            fondation_ui::PlacerControle(bouton, b.left, top, 1800, 360);
            connect(bouton, &comSkin::Click, &fenetre, b.action);
            fenetre.*b.bouton = bouton;
            QLabel* image =
                fondation_ui::ImageDuProgramme(this, QString::fromUtf16(b.fichier), b.leftImage, b.topImage);
            RendreCliquable(image, nom, [&fenetre, action = b.action] { (fenetre.*action)(); });
            fenetre.*b.image = image;
        }
    }
    // The skin's painted close button (and its window menu's "Fermer"): closes the window; a
    // window whose own cross asks first or only hides it does the same here.
    virtual void FermerParLeSkin() { Fermer(); }
    // The program ends on a signal (a logout, `kill`), asking nothing: an editor saves what its
    // own close saves, a search stops. By default nothing: the window goes as cancelled.
    virtual void AvantFinSurSignal() {}
    friend void FenetresAvantFinSurSignal();

    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    // The skin's title buttons act on release.
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    // The window opens whole on the screen, under the docked tool bar where it fits there, else
    // over it rather than past the screen's bottom edge; wherever the window manager puts it
    // meanwhile, until the user moves it.
    void showEvent(QShowEvent* evenement) override;
    void moveEvent(QMoveEvent* evenement) override;
    // A caption changed once skinned is painted again in the title band.
    void changeEvent(QEvent* evenement) override;

    fondation::Messages& messages_;

private:
    cls_Skin& SkinCree();

    // The help picture that the message window lines up with; named "ImageAide". May stay null.
    QWidget* ImageAide = nullptr;
    bool FermetureRefusee() const { return FermetureSystemeRefusee() && !fermetureAutorisee_; }

    std::unique_ptr<cls_Skin> skin_;
    QCursor curseurDeplacement_;
    bool curseurCharge_ = false;
    bool fermetureAutorisee_ = false;
    // Clicks the button as the mouse would: its own slot decides.
    void Presser(QWidget* bouton);
    // Runs the action of a clickable picture; false, doing nothing, when it is greyed or none.
    bool Cliquer(QObject* image);
    void MontrerFocusImage(QWidget* image, bool focus);
    // A window without a focus yet opens it on its first control, not on its help picture.
    void OuvrirFocusApresAide();

    QHash<const QObject*, std::function<void()>> clics_;
    // The window is kept whole from its opening until the user moves it, whenever the window manager
    // moves it on its own; unless the window manager puts it back where it was moved from
    // `RefusTolere` times, each within `DelaiRefus` of the last. The user moves it by its title zone
    // or a border, or through the window manager (`DeplaceeParLUtilisateur`).
    void GarderEntiere();
    static constexpr int RefusTolere = 10;
    static constexpr std::chrono::milliseconds DelaiRefus{1000};
    bool placeSuivie_ = false;
    // The frame's place of the last correction, how many times in a row the window manager put the
    // window back there, and until when a return there counts as one.
    std::optional<QPoint> placeQuittee_;
    int refus_ = 0;
    QDeadlineTimer refusRecent_;
    bool boutonsClavierDefinis_ = false;
    QPointer<QWidget> boutonDefaut_;
    QPointer<QWidget> boutonAnnulation_;
    QPointer<QWidget> cadreFocus_; // the help picture's focus frame
};

} // namespace habillage_ui
