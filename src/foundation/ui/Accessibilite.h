#pragma once

#include <QList>
#include <QString>
#include <functional>

class QAccessibleEvent;
class QObject;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace fondation_ui {

// How the mouse clicks a control that Qt does not know as a button.
enum class GenreClic { Simple, Double };

// A control the user clicks that Qt does not know as a button (a label, a picture, a painted
// button): `nom`, its French caption or what it does, becomes its accessible name, and assistive
// tools see a button whose press action clicks it as the mouse does.
void DeclarerCliquable(QWidget* controle, const QString& nom, GenreClic clic = GenreClic::Simple);
// The accessible extent of a declared control covers `parties` too (the other words of a caption
// laid out as one label each), so that assistive tools frame the whole of it.
void EtendreAuxParties(QWidget* controle, const QList<QWidget*>& parties);
// True for a control declared so.
bool EstCliquable(const QWidget* controle);
// A declared control that takes no focus (a picture beside a button, a caption's other part) and
// bears the name of a button of its window is a part of that button: assistive tools see it as a
// plain picture (or text) without a press action, so that the button is not told twice; it keeps
// its accessible name and the mouse still clicks it. The keyboard reaches the button. Done on every
// such part of the window, once it is laid out (every skinned window and menu when shown).
void ApparierImagesEtBoutons(QWidget* fenetre);
// The button a part stands for, as `ApparierImagesEtBoutons` found it; nullptr for any other
// control.
QWidget* BoutonDeLImage(const QWidget* image);
// The mouse's left click (or double click) in the middle of the control, through its own event
// handlers and filters.
void CliquerControle(QWidget* controle);

// A tree whose nodes are chosen by clicking them: the arrow keys choose the node they reach as a
// click does. `choisir` runs for nodes reached from the keyboard only; clicks stay with itemClicked.
// Where the choice moves the current node elsewhere, the highlight follows it.
void SuivreClavier(QTreeWidget* arbre, std::function<void(QTreeWidgetItem*)> choisir);

// Every drop-down list, list, tree and table of the window without an accessible name takes the
// caption that the layout puts beside it (a label on its left on the same line, else just above
// it), which becomes the label's buddy; without such a label, the title of its frame. Assistive
// tools would otherwise read a list's current item as its name.
void NommerListesParLeurLibelle(QWidget* fenetre);

// What assistive tools are told goes through one filter for the whole program, installed as the
// application starts: they hear that a control, or an item inside it, has the keyboard only while
// it has it. Qt tells an item view's current item whenever it changes, wherever the keyboard is;
// a view (list, tree, table, a drop-down list's list) and its items are told only while the view
// has the keyboard, whatever sets its current item.
// What a control tells assistive tools of itself beyond what Qt tells (a tree's current folder
// once it has the keyboard) goes through `Annoncer`: through that filter to Qt's bridge while a
// tool listens there, and to the listener `EcouterAnnonces` installs (a test's: the offscreen
// platform has no bridge), which hears whatever Qt tells the tools too. `AnnoncesEcoutees` says
// whether anyone listens, so that a control builds nothing for no one.
using EcouteurAnnonces = std::function<void(QAccessibleEvent&)>;
// Installs `ecouteur` (empty: none) and gives back the one it replaces.
EcouteurAnnonces EcouterAnnonces(EcouteurAnnonces ecouteur);
bool AnnoncesEcoutees();
void Annoncer(QAccessibleEvent& avis);

// Runs `action` while assistive tools are told of no control of `controle` (the control or an
// item inside it) taking the keyboard: Qt tells them so of a control that lets the keyboard go
// (`clearFocus`). Whatever else Qt tells them goes on its way.
void SansAnnonceDeFocus(const QObject* controle, const std::function<void()>& action);
// Takes the keyboard from `controle` without a word to assistive tools: by then it may be hidden,
// without extent. What takes the keyboard next is announced as ever.
void LacherFocusSansAnnonce(QWidget* controle);

} // namespace fondation_ui
