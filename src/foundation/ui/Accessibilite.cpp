#include "Accessibilite.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace fondation_ui {

namespace {

// The kind of click of a declared control, kept on the control itself.
constexpr char ProprieteClic[] = "quiltarClic";
// The button a declared part stands for (a QPointer<QWidget>), kept on the part.
constexpr char ProprieteBouton[] = "quiltarBoutonDeLImage";
// The other parts a declared control's extent covers (a QList<QPointer<QWidget>>).
constexpr char ProprieteParties[] = "quiltarParties";

class ControleCliquableAccessible : public QAccessibleWidget {
public:
    explicit ControleCliquableAccessible(QWidget* controle)
        : QAccessibleWidget(controle, QAccessible::Button) {}

    // A part of a button (its picture, another part of its caption) is told as what it shows.
    QAccessible::Role role() const override {
        if (!BoutonDeLImage(widget())) return QAccessible::Button;
        const auto* etiquette = qobject_cast<const QLabel*>(widget());
        return etiquette && !etiquette->text().isEmpty() ? QAccessible::StaticText : QAccessible::Graphic;
    }
    QStringList actionNames() const override {
        QStringList noms = QAccessibleWidget::actionNames();
        if (Pressable()) noms.prepend(pressAction());
        return noms;
    }
    void doAction(const QString& action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (Pressable()) CliquerControle(widget());
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        return action == pressAction() ? QStringList() : QAccessibleWidget::keyBindingsForAction(action);
    }
    // A control whose caption lies in several labels covers them all, where assistive tools
    // frame it and point at it.
    QRect rect() const override {
        QRect etendue = QAccessibleWidget::rect();
        const QVariant parties = widget()->property(ProprieteParties);
        if (!parties.isValid() || etendue.isEmpty()) return etendue;
        for (const QPointer<QWidget>& partie : parties.value<QList<QPointer<QWidget>>>())
            if (partie && partie->isVisible())
                etendue |= QRect(partie->mapToGlobal(QPoint(0, 0)), partie->size());
        return etendue;
    }
    // A button's caption and icon are its look, told once by its name: not children of their own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

private:
    bool Pressable() const { return widget()->isEnabled() && !BoutonDeLImage(widget()); }
};

// The popup list of a drop-down list, closed, keeps its current item selected, as its opening
// selects it: assistive tools on Linux read a drop-down list's current item as the selected item
// of its list, and Qt otherwise leaves there the item last highlighted, or none.
class SuiviElementCourant : public QObject {
public:
    // Once for each list.
    static void Suivre(QComboBox* liste) {
        if (!liste || liste->property(ProprieteSuivi).isValid()) return;
        liste->setProperty(ProprieteSuivi, true);
        new SuiviElementCourant(liste);
    }

private:
    static constexpr char ProprieteSuivi[] = "quiltarSuiviCourant";

    explicit SuiviElementCourant(QComboBox* liste) : QObject(liste), liste_(liste), vue_(liste->view()) {
        connect(liste, &QComboBox::currentIndexChanged, this, &SuiviElementCourant::Aligner);
        // A list refilled with its signals blocked changes its current item silently: its model
        // still tells, and the list's own handling of it has run once control comes back.
        const QAbstractItemModel* modele = liste->model();
        connect(modele, &QAbstractItemModel::rowsInserted, this, &SuiviElementCourant::AlignerPlusTard);
        connect(modele, &QAbstractItemModel::rowsRemoved, this, &SuiviElementCourant::AlignerPlusTard);
        connect(modele, &QAbstractItemModel::rowsMoved, this, &SuiviElementCourant::AlignerPlusTard);
        connect(modele, &QAbstractItemModel::modelReset, this, &SuiviElementCourant::AlignerPlusTard);
        connect(modele, &QAbstractItemModel::layoutChanged, this, &SuiviElementCourant::AlignerPlusTard);
        // Closed by Escape, the popup keeps the item the user last highlighted.
        vue_->installEventFilter(this);
        Aligner();
    }

    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() == QEvent::Hide && objet == vue_) AlignerPlusTard();
        return false;
    }

    void AlignerPlusTard() {
        if (prevu_) return;
        prevu_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                prevu_ = false;
                Aligner();
            },
            Qt::QueuedConnection);
    }

    void Aligner() {
        // Open, the list shows the user's highlight.
        if (!vue_ || vue_->isVisible()) return;
        QItemSelectionModel* selection = vue_->selectionModel();
        if (!selection) return;
        const QModelIndex courant =
            liste_->model()->index(liste_->currentIndex(), liste_->modelColumn(), liste_->rootModelIndex());
        if (!courant.isValid()) {
            selection->clearSelection();
            return;
        }
        // Selected only: the view's current item stays, since moving it tells the list's
        // highlighted() as the user's highlight.
        if (!selection->isSelected(courant) || selection->selectedIndexes().size() != 1)
            selection->select(courant, QItemSelectionModel::ClearAndSelect);
    }

    // Its parent: it goes with it.
    QComboBox* liste_;
    QPointer<QAbstractItemView> vue_;
    bool prevu_ = false;
};

// A drop-down list named by its caption: Qt on Linux names a list by its current item and leaves
// the caption to a label relation, so a screen reader reads "tableau classique" where the user
// looks for "Type de tableau". Its current item is then told as screen readers look for it: the
// list's text (read-only), the selected item of its popup list (its child), and its value; Qt
// tells a change of the current item, which screen readers take as the list's selection change.
class ListeDeroulanteAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ListeDeroulanteAccessible(QComboBox* liste) : QAccessibleWidget(liste, QAccessible::ComboBox) {
        // Not within the face's making: the list may be asked for one while it is being built.
        QMetaObject::invokeMethod(
            liste, [liste] { SuiviElementCourant::Suivre(liste); }, Qt::QueuedConnection);
    }

    void* interface_cast(QAccessible::InterfaceType genre) override {
        if (genre == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(genre);
    }

    QString text(QAccessible::Text genre) const override {
        switch (genre) {
        case QAccessible::Name: {
            // Its own name, else its label's (the buddy), else its current item as Qt does.
            const QString nom = QAccessibleWidget::text(genre);
            return nom.isEmpty() ? Valeur() : nom;
        }
        case QAccessible::Value:
            return Valeur();
        case QAccessible::Accelerator:
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(genre);
        }
    }
    int childCount() const override { return Editeur() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(Liste()->view());
        if (index == 1 && Editeur()) return QAccessible::queryAccessibleInterface(Editeur());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        if (!enfant) return -1;
        if (enfant->object() == Liste()->view()) return 0;
        if (Editeur() && enfant->object() == Editeur()) return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (Editeur() && Editeur()->isVisible() &&
            QRect(Editeur()->mapToGlobal(QPoint()), Editeur()->size()).contains(x, y))
            return child(1);
        return nullptr;
    }
    // An editable list's line edit has the focus in its place.
    QAccessibleInterface* focusChild() const override { return Editeur() ? child(1) : nullptr; }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) return;
        if (Liste()->view()->isVisible())
            Liste()->hidePopup();
        else
            Liste()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The text: the current item, read only; no caret, no selection of its own.
    QString text(int debut, int fin) const override {
        const QString valeur = Valeur();
        debut = std::clamp(debut, 0, static_cast<int>(valeur.size()));
        fin = fin < 0 ? static_cast<int>(valeur.size())
                      : std::clamp(fin, debut, static_cast<int>(valeur.size()));
        return valeur.mid(debut, fin - debut);
    }
    int characterCount() const override { return static_cast<int>(Valeur().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* debut, int* fin) const override { *debut = *fin = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* debut, int* fin) const override {
        *debut = 0;
        *fin = characterCount();
        return {};
    }

private:
    QComboBox* Liste() const { return static_cast<QComboBox*>(widget()); }
    QLineEdit* Editeur() const { return Liste()->isEditable() ? Liste()->lineEdit() : nullptr; }
    QString Valeur() const { return Editeur() ? Editeur()->text() : Liste()->currentText(); }
};

QAccessibleInterface* Fabrique(const QString&, QObject* objet) {
    if (!objet || !objet->isWidgetType()) return nullptr;
    if (objet->property(ProprieteClic).isValid())
        return new ControleCliquableAccessible(static_cast<QWidget*>(objet));
    if (auto* liste = qobject_cast<QComboBox*>(objet)) return new ListeDeroulanteAccessible(liste);
    return nullptr;
}

// Installed once the application has installed Qt's own factories, so that this one is asked
// first.
void InstallerFabrique() {
    static const bool installee = [] {
        QAccessible::installFactory(Fabrique);
        return true;
    }();
    Q_UNUSED(installee);
}

// Qt's face of a control made before this factory was asked gives way to this one.
template <class Face> void RemplacerFace(QWidget* controle) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(controle);
    if (face && !dynamic_cast<Face*>(face))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}

} // namespace

void DeclarerCliquable(QWidget* controle, const QString& nom, GenreClic clic) {
    if (!controle) return;
    InstallerFabrique();
    controle->setProperty(ProprieteClic, static_cast<int>(clic));
    controle->setAccessibleName(nom);
    // A label's construction already made and kept Qt's face of it (its text's change notice asks
    // for one).
    RemplacerFace<ControleCliquableAccessible>(controle);
}

void EtendreAuxParties(QWidget* controle, const QList<QWidget*>& parties) {
    if (!controle) return;
    QList<QPointer<QWidget>> gardees;
    for (QWidget* partie : parties)
        if (partie && partie != controle) gardees << partie;
    controle->setProperty(ProprieteParties, QVariant::fromValue(gardees));
}

bool EstCliquable(const QWidget* controle) {
    return controle && controle->property(ProprieteClic).isValid();
}

namespace {

// A button's caption as assistive tools name it: its accessible name, else its words.
QString NomDeBouton(const QWidget* controle) {
    if (!controle->accessibleName().isEmpty()) return controle->accessibleName();
    if (const auto* bouton = qobject_cast<const QAbstractButton*>(controle)) {
        QString texte = bouton->text();
        return texte.remove(u'&').simplified();
    }
    return {};
}

bool PrendTab(const QWidget* controle) {
    return (controle->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// A button the keyboard reaches: a Qt button, or a declared control that is a Tab stop.
bool EstBouton(const QWidget* controle) {
    return qobject_cast<const QAbstractButton*>(controle) || (EstCliquable(controle) && PrendTab(controle));
}

} // namespace

void ApparierImagesEtBoutons(QWidget* fenetre) {
    if (!fenetre) return;
    const QList<QWidget*> controles = fenetre->findChildren<QWidget*>();
    for (QWidget* partie : controles) {
        if (!EstCliquable(partie) || PrendTab(partie) || partie->window() != fenetre->window()) continue;
        const QString nom = partie->accessibleName();
        QWidget* trouve = nullptr;
        if (!nom.isEmpty())
            for (QWidget* bouton : controles)
                if (bouton != partie && bouton->window() == partie->window() && EstBouton(bouton) &&
                    NomDeBouton(bouton) == nom && (!trouve || trouve->isHidden())) {
                    trouve = bouton;
                }
        partie->setProperty(ProprieteBouton,
                            trouve ? QVariant::fromValue(QPointer<QWidget>(trouve)) : QVariant());
    }
}

QWidget* BoutonDeLImage(const QWidget* image) {
    if (!image) return nullptr;
    return image->property(ProprieteBouton).value<QPointer<QWidget>>().data();
}

void CliquerControle(QWidget* controle) {
    if (!controle) return;
    const bool double_ = controle->property(ProprieteClic).toInt() == static_cast<int>(GenreClic::Double);
    // The click may close and delete the control.
    const QPointer<QWidget> garde(controle);
    const QPointF centre = QRectF(controle->rect()).center();
    const QPointF global = controle->mapToGlobal(centre);
    const auto envoyer = [&](QEvent::Type type, Qt::MouseButtons boutons) {
        if (!garde) return;
        QMouseEvent evenement(type, centre, global, Qt::LeftButton, boutons, Qt::NoModifier);
        QCoreApplication::sendEvent(garde.data(), &evenement);
    };
    envoyer(QEvent::MouseButtonPress, Qt::LeftButton);
    envoyer(QEvent::MouseButtonRelease, Qt::NoButton);
    if (double_) {
        envoyer(QEvent::MouseButtonDblClick, Qt::LeftButton);
        envoyer(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

void SuivreClavier(QTreeWidget* arbre, std::function<void(QTreeWidgetItem*)> choisir) {
    QObject::connect(arbre, &QTreeWidget::currentItemChanged, arbre,
                     [arbre, choisir = std::move(choisir)](QTreeWidgetItem* element) {
                         // A click moves the current node too: it is told once, by itemClicked.
                         if (element && arbre->hasFocus() &&
                             QGuiApplication::mouseButtons() == Qt::NoButton) {
                             choisir(element);
                             // A choice may move the current node elsewhere (a root chooses its first
                             // node) while the view is still handling the key: once it is done, the
                             // highlight joins the current node, so that one node is marked.
                             QTimer::singleShot(0, arbre, [arbre] {
                                 const QModelIndex courant = arbre->currentIndex();
                                 QItemSelectionModel* selection = arbre->selectionModel();
                                 if (courant.isValid() && selection && !selection->isSelected(courant) &&
                                     arbre->selectionMode() != QAbstractItemView::NoSelection)
                                     selection->select(courant, QItemSelectionModel::ClearAndSelect |
                                                                    QItemSelectionModel::Rows);
                             });
                         }
                     });
}

namespace {

// How far a caption may stand from its list, in pixels.
constexpr int EcartLibelleCote = 160;
constexpr int EcartLibelleDessus = 30;

// A label's words as a name: no mnemonic mark, no surrounding blanks.
QString NomDuLibelle(const QLabel& libelle) {
    QString texte = libelle.text();
    texte.remove(u'&');
    return texte.simplified();
}

// The caption the layout puts beside the control, or nothing. The distance favours a label on
// the same line.
QLabel* LibelleVoisin(QWidget* controle) {
    QWidget* parent = controle->parentWidget();
    if (!parent) return nullptr;
    const QRect zone = controle->geometry();
    QLabel* meilleur = nullptr;
    int meilleureDistance = 0;
    for (QLabel* libelle : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (libelle->isHidden() || libelle->textFormat() == Qt::RichText ||
            NomDuLibelle(*libelle).isEmpty() || (libelle->buddy() && libelle->buddy() != controle))
            continue;
        const QRect l = libelle->geometry();
        int distance = -1;
        const bool memeLigne = l.bottom() >= zone.top() && l.top() <= zone.bottom();
        if (memeLigne && l.left() < zone.left() && zone.left() - l.right() <= EcartLibelleCote)
            distance = std::max(0, zone.left() - l.right());
        else if (l.bottom() <= zone.top() + 2 && zone.top() - l.bottom() <= EcartLibelleDessus &&
                 l.left() >= zone.left() - 20 && l.left() < zone.right())
            distance = std::max(0, zone.top() - l.bottom()) + EcartLibelleCote / 2;
        if (distance >= 0 && (!meilleur || distance < meilleureDistance)) {
            meilleur = libelle;
            meilleureDistance = distance;
        }
    }
    return meilleur;
}

// A list inside another control (a drop-down list's own view, an item view's editor) is named by
// that control.
bool DansUnAutreControle(const QWidget* controle, const QWidget* fenetre) {
    for (const QWidget* w = controle->parentWidget(); w && w != fenetre; w = w->parentWidget())
        if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w)) return true;
    return false;
}

} // namespace

void NommerListesParLeurLibelle(QWidget* fenetre) {
    if (!fenetre) return;
    InstallerFabrique();
    for (QWidget* controle : fenetre->findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(controle)) RemplacerFace<ListeDeroulanteAccessible>(controle);
        if (!qobject_cast<QComboBox*>(controle) && !qobject_cast<QAbstractItemView*>(controle)) continue;
        if (!controle->accessibleName().isEmpty() || DansUnAutreControle(controle, fenetre)) continue;
        if (QLabel* libelle = LibelleVoisin(controle)) {
            libelle->setBuddy(controle);
            controle->setAccessibleName(NomDuLibelle(*libelle));
            continue;
        }
        for (QWidget* w = controle->parentWidget(); w && w != fenetre->parentWidget(); w = w->parentWidget())
            if (auto* cadre = qobject_cast<QGroupBox*>(w); cadre && !cadre->title().trimmed().isEmpty()) {
                QString titre = cadre->title();
                controle->setAccessibleName(titre.remove(u'&').simplified());
                break;
            }
    }
}

namespace {

EcouteurAnnonces& Ecouteur() {
    static EcouteurAnnonces ecouteur;
    return ecouteur;
}

// The controls of which nothing is told taking the keyboard, the innermost last.
QList<const QObject*>& Silences() {
    static QList<const QObject*> silences;
    return silences;
}

// The handler of Qt's notices found installed before the program's.
QAccessible::UpdateHandler& HandlerAvant() {
    static QAccessible::UpdateHandler avant = nullptr;
    return avant;
}

// Whether assistive tools may be told that the control of `avis`, or an item inside it, has the
// keyboard. Qt tells an item view's current item whenever it changes, wherever the keyboard is: a
// list refilled beside the tree the user walks, a tree rebuilt while a box has the keyboard, a
// drop-down list's closed list. One rule for every view: told only while it has the keyboard.
bool FocusAnnoncable(const QAccessibleEvent& avis) {
    const QObject* objet = avis.object();
    if (objet && Silences().contains(objet)) return false;
    if (const auto* vue = qobject_cast<const QAbstractItemView*>(objet)) return vue->hasFocus();
    return true;
}

// Every notice of Qt's and of `Annoncer` goes through here, to the listener and on to the tools.
void FiltrerAnnonce(QAccessibleEvent* avis) {
    if (avis->type() == QAccessible::Focus && !FocusAnnoncable(*avis)) return;
    if (Ecouteur()) Ecouteur()(*avis);
    if (!QAccessible::isActive()) return;
    if (HandlerAvant()) return HandlerAvant()(avis);
    // A table's change is already applied to its accessible face, which Qt would apply again on
    // the way below; the tools ask for the rows they need.
    if (avis->type() == QAccessible::TableModelChanged) return;
    // Qt's own way to the tools' bridge.
    const QAccessible::UpdateHandler filtre = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(avis);
    QAccessible::installUpdateHandler(filtre);
}

// Once for the program, as the application starts: the rule holds for every window. Nothing else
// installs it, a test's listener neither: a start that missed it shows in every test that listens.
void InstallerFiltreAnnonces() {
    static const bool installe = [] {
        HandlerAvant() = QAccessible::installUpdateHandler(&FiltrerAnnonce);
        return true;
    }();
    Q_UNUSED(installe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallerFiltreAnnonces)

EcouteurAnnonces EcouterAnnonces(EcouteurAnnonces ecouteur) {
    return std::exchange(Ecouteur(), std::move(ecouteur));
}

bool AnnoncesEcoutees() {
    return QAccessible::isActive() || Ecouteur();
}

void Annoncer(QAccessibleEvent& avis) {
    // Where no tool listens Qt hands its handler nothing: the listener hears it all the same.
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(&avis);
    else
        FiltrerAnnonce(&avis);
}

void SansAnnonceDeFocus(const QObject* controle, const std::function<void()>& action) {
    Silences().append(controle);
    const auto fin = qScopeGuard([] { Silences().removeLast(); });
    action();
}

void LacherFocusSansAnnonce(QWidget* controle) {
    if (controle) SansAnnonceDeFocus(controle, [controle] { controle->clearFocus(); });
}

} // namespace fondation_ui
