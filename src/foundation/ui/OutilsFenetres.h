#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <span>

class QGroupBox;
class QLabel;
class QComboBox;
class QLineEdit;
class QTabBar;
class QTreeView;
class QWidget;

namespace fondation_ui {

// The dynamic property of a tab strip that holds its tab pictures: one image key (a single
// character) per tab, from the first tab on.
inline constexpr char ProprieteTagOnglets[] = "Tag";

// Keeps the widget's window above all others; its place, size and visibility do not change.
void PremierPlan(QWidget* fenetre);

// Whether the widget's window takes the activation (and the keyboard) the window system offers
// it: told to the window system as it stands, shown or not (setting a shown widget's flags would
// hide it).
void RefuserActivation(QWidget* fenetre, bool refuser);

// Where a top-level window stands with its frame. A frameless window is its own frame: Qt's frame
// of it, read from the window manager's wrapper, can stay 1x1 when read before the wrapper took
// the window's size.
QRect CadreFenetre(const QWidget* fenetre);

// Moves a control, positions in twips; a width or a height of 0 leaves it unchanged.
void PlacerControle(QWidget* controle, int gauche, int haut, int largeur, int hauteur);

// The information box at a window's foot: read-only, out of the tab order, at a place in twips;
// named `nom` for assistive tools, or by its words when `nom` is empty.
QLineEdit* PoserInfoBas(QWidget* fenetre, const QString& texte, int gauche, int haut, int largeur,
                        int hauteur, const QString& nom = QString());

// A drop-down list as wide as its longest item (never narrower than it was placed) and as tall as
// its style draws it.
void AjusterListe(QComboBox* liste);
// A drop-down list whose width is fixed: its items drop down whole, and the item shown, when it is
// longer than the box, ends in "…" and is whole in the tool tip.
QComboBox* ListeAbregee(QWidget* parent);

// A tree of fixed width whose names may be longer than it: each name too long for the room left
// after its indentation ends in "…" at the tree's right edge, whole in its tool tip (and for
// assistive tools, which read an item's whole text). The tree never scrolls sideways, which cut
// long names with nothing to tell it.
void AbregerNomsArbre(QTreeView* arbre);

// A path or a name in a label of fixed size: whole when its lines fit (a word-wrapped label breaks
// only at blanks, so a path may not), else cut in its middle on one line; whole in its tool tip.
// The label holds what it shows by its own measure (`LibelleEntier`).
void AfficherAbrege(QLabel* libelle, const QString& texte);
// Whether a label shows its whole text in its size, as the label itself measures what it needs: its
// size hint, or for a word-wrapped label the height it needs at its width.
bool LibelleEntier(const QLabel* libelle);

// The Left, in twips, of a control set `ecart` twips after the right edge of `controle`.
int LeftApres(const QWidget* controle, int ecart);
// The words of one caption, laid out left to right as one label each: each word but the last
// reaches the next one, so that the blanks between them take the mouse (a click, the pointer
// passing) as the words do, over the whole extent assistive tools frame. Called once they are placed.
void JoindreMots(const QList<QLabel*>& mots);

// A group frame of a window's table: its title, Top and height in twips.
struct CadreDecrit {
    const char16_t* titre;
    int top, hauteur;
};
// The frames of the table, across the window with `marge` twips on each side, in table order.
QList<QGroupBox*> CreerCadres(QWidget* fenetre, std::span<const CadreDecrit> cadres, int marge);

// A picture of RepImages read by the reader that its extension names, so that Qt loads no other
// picture plugin (reading by content loads them all, which a start-up would wait for); by its
// content when that fails. A null pixmap when the file is missing or unreadable.
QPixmap LireImageDuProgramme(const QString& fichier);
// The same reading of the picture at `chemin`, as an image: it may run on any thread. A ".bmp"
// that `LireBmp32` reads is not handed to Qt's readers.
QImage LireImageParSonExtension(const QString& chemin);
// An uncompressed 32-bit BMP holds the image's own bytes: it is read straight into the image,
// without Qt's picture plugins (the scan of their folder and a decoder cost a first window
// milliseconds). Opaque; a null image for any other file, or one that is short or malformed.
QImage LireBmp32(const QString& chemin);

// A picture of RepImages shown at a place in twips; an empty label of 16 pixels when the file is
// missing, so that what passes over or clicks it still works.
QLabel* ImageDuProgramme(QWidget* parent, const QString& fichier, int gauche, int haut,
                         const QString& bulle = QString());
// The same picture put into an existing label, sized as ImageDuProgramme sizes it.
void ChargerImageDuProgramme(QLabel* image, const QString& fichier);

// The common look of tab strips: bold "Comic Sans MS" 9, tabs of one fixed width sharing the
// strip's width less 80 twips, 400 twips high; tab i gets the picture of the i-th key of the
// strip's "Tag" property, as long as the key text lasts.
void StyleOnglets(QTabBar* onglets, const QMap<QString, QIcon>& imagesOnglets);

// On: the box accepts only the digits 0 to 9 when the user types; off: any text again.
void StyleSaisieNumerique(QLineEdit* boite, bool actif);

} // namespace fondation_ui
