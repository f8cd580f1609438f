#include "FenetreMenu.h"

#include "PlaceReelle.h"
#include "RetourClavier.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/Accessibilite.h"
#include "foundation/ui/ClavierDialogues.h"
#include "foundation/ui/GardeAttente.h"
#include "foundation/ui/OrdreTabulation.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/CommandesBarre.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <optional>

namespace habillage_ui {

namespace {

// A label of an item, placed in twips, with the menu's item font.
QLabel* EtiquetteElement(QWidget* parent, const QString& texte, int left, int top, const QString& bulle) {
    auto* etiquette = new QLabel(texte, parent);
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPixelSize(12);
    police.setBold(true);
    etiquette->setFont(police);
    etiquette->setToolTip(bulle);
    etiquette->move(fondation::TwipsVersPixels(left), fondation::TwipsVersPixels(top));
    etiquette->adjustSize();
    etiquette->setMouseTracking(true);
    return etiquette;
}

const habillage::MenuDeroulant& MenuDuNom(QStringView nom) {
    // A name missing from the table is a slip of the program: a placeholder row keeps it alive.
    static constexpr habillage::MenuDeroulant inconnu{u"", u"", 3300, 0};
    const habillage::MenuDeroulant* menu = habillage::MenuDeroulantNomme(nom);
    Q_ASSERT(menu);
    return menu ? *menu : inconnu;
}

} // namespace

void SoulignerEtiquette(QLabel* etiquette, bool souligner) {
    if (!etiquette) return;
    QFont police = etiquette->font();
    if (police.underline() == souligner) return;
    police.setUnderline(souligner);
    etiquette->setFont(police);
}

FenetreMenu::FenetreMenu(QStringView nom, QWidget* parent) : FenetreMenu(MenuDuNom(nom), parent) {}

FenetreMenu::FenetreMenu(const habillage::MenuDeroulant& menu, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool), nom_(menu.Nom()),
      menu_(&menu) {
    setWindowTitle(QString::fromUtf16(menu.titre));
    // Return on an option or a check box of a menu presses none of its push buttons.
    fondation_ui::AppliquerClavierDialogues();
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xFA, 0xF7, 0xEE));
    palette.setColor(QPalette::WindowText, QColor(0x26, 0x32, 0x2B));
    setPalette(palette);
    DefinirLargeurTwips(menu.largeur);
    DefinirHauteurTwips(0);
}

void FenetreMenu::DefinirHauteurTwips(int twips) {
    hauteurTwips_ = twips;
    // Each step of a roll gives the place again: a resize is sent with the place the program
    // last heard of, and the window manager's notices of a window it shows or hides again may
    // have left it at 0, 0.
    if (place_ && pos() != *place_) move(*place_);
    // A window cannot be 0 pixels high: the first pixel stands for the closed window.
    setFixedHeight(std::max(1, fondation::TwipsVersPixels(twips)));
    // Each step of a roll: a menu the bar rolls up stops taking the keyboard at its first step.
    if (isVisible()) AjusterClavier();
}

void FenetreMenu::DefinirLargeurTwips(int twips) {
    largeurTwips_ = twips;
    setFixedWidth(std::max(1, fondation::TwipsVersPixels(twips)));
}

void FenetreMenu::PlacerTwips(int leftTwips, int topTwips) {
    place_ = QPoint(fondation::TwipsVersPixels(leftTwips), fondation::TwipsVersPixels(topTwips));
    move(*place_);
}

int FenetreMenu::LeftTwips() const {
    return fondation::PixelsVersTwips(x());
}

int FenetreMenu::TopTwips() const {
    return fondation::PixelsVersTwips(y());
}

habillage::CommandeBarre FenetreMenu::CommandeFermeture() const {
    return habillage::FermerMenu(*menu_);
}

void FenetreMenu::DemanderFermeture() {
    habillage::DemanderBarre(CommandeFermeture());
    AjusterClavier();
}

bool FenetreMenu::PrendLeClavier() const {
    const std::optional<habillage::CommandeBarre> commande = habillage::CommandeBarreDe(*menu_);
    return isVisible() && !actionEnCours_ && suspensions_ == 0 && !(commande && !commande->ouverture);
}

void FenetreMenu::AjusterClavier() {
    // Nor does the window take the activation the window system offers it then: assistive tools
    // would be told a menu that rolls up is the active window.
    fondation_ui::RefuserActivation(this, !PrendLeClavier());
    if (PrendLeClavier()) {
        for (const auto& [controle, politique] : std::as_const(politiquesFocus_))
            if (controle) controle->setFocusPolicy(politique);
        politiquesFocus_.clear();
        return;
    }
    if (QWidget* focus = focusWidget()) fondation_ui::LacherFocusSansAnnonce(focus);
    for (QWidget* controle : findChildren<QWidget*>())
        if (controle->focusPolicy() != Qt::NoFocus) {
            politiquesFocus_.append({controle, controle->focusPolicy()});
            controle->setFocusPolicy(Qt::NoFocus);
        }
}

void FenetreMenu::Lancer(const Element& element, bool auClavier) {
    // Copied before it runs: the action may open a modal window, while which the menu may go.
    const std::function<void()> action = element.action;
    const QPointer<QLabel> etiquette = element.etiquettes.value(0);
    if (!action) return;
    const fondation_ui::GardeAttente garde{this};
    lanceAuClavier_ = auClavier;
    actionEnCours_ = true;
    AjusterClavier();
    const QPointer<QWidget> apparueAvant = FenetreDerniereApparue();
    {
        // Run from the keyboard, the keyboard comes back to the item: as what the item opened
        // closes (a dialog, the editor choice), the window manager gives it to none of the
        // program's other windows, the bar among them.
        std::optional<ActivationSuspendue> autres;
        if (auClavier) autres.emplace(this);
        action();
    }
    if (!garde.Intacts()) return;
    actionEnCours_ = false;
    AjusterClavier();
    if (!PrendLeClavier()) {
        // The menu goes: the keyboard that ran the item goes back to the bar, as Escape sends it.
        if (auClavier) emit SortieClavier(this, 0);
        return;
    }
    if (auClavier && etiquette && etiquette->isVisible() && etiquette->isEnabled()) {
        etiquette->setFocus(Qt::OtherFocusReason);
        // What the item showed has closed (a message, a dialog), and the window manager, which
        // found the menu refusing the keyboard meanwhile, gave it to none: it comes back here. A
        // window the item opened that is still shown keeps it.
        if (!isActiveWindow() && FenetreDerniereApparue() == apparueAvant) DonnerClavier(*this);
    }
}

void FenetreMenu::InitSoulign() {
    for (const Element& element : elements_)
        for (QLabel* etiquette : element.etiquettes)
            SoulignerEtiquette(etiquette, false);
}

FenetreMenu::ElementCree FenetreMenu::AjouterElement(const ElementMenu& element, std::function<void()> action,
                                                     QWidget* parent) {
    QWidget* conteneur = parent ? parent : this;
    const QString bulle = element.bulle ? QString::fromUtf16(element.bulle) : QString();
    const QStringList mots = QString::fromUtf16(element.texte).split(u'|');
    // Assistive tools read the whole caption on each part of the item.
    const QString nom = mots.join(u' ');
    ElementCree cree{fondation_ui::ImageDuProgramme(conteneur, QString::fromUtf16(element.image),
                                                    element.left, element.top + 15, bulle),
                     {}};
    int left = element.left + 330;
    for (const QString& mot : mots) {
        QLabel* etiquette = EtiquetteElement(conteneur, mot, left, element.top, bulle);
        left = fondation_ui::LeftApres(etiquette, 90);
        cree.etiquettes.append(etiquette);
    }
    fondation_ui::JoindreMots(cree.etiquettes);
    for (QLabel* controle : cree.etiquettes + QList<QLabel*>{cree.image}) {
        controle->installEventFilter(this);
        controle->setCursor(Qt::PointingHandCursor);
        fondation_ui::DeclarerCliquable(controle, nom);
    }
    // One Tab stop per item, its first label, underlined while it has the focus; the mouse
    // leaves the focus where it is.
    if (!cree.etiquettes.isEmpty()) {
        cree.etiquettes.front()->setFocusPolicy(Qt::TabFocus);
        // Assistive tools frame the whole caption, not its first word only.
        fondation_ui::EtendreAuxParties(cree.etiquettes.front(),
                                        QList<QWidget*>(cree.etiquettes.begin(), cree.etiquettes.end()));
    }
    elements_.append(Element{cree.etiquettes, cree.image, std::move(action),
                             QStringView(element.image) == u"PuceFermer.png"});
    return cree;
}

void FenetreMenu::EntrerAuClavier() {
    activateWindow();
    for (const Element& element : elements_)
        if (QLabel* etiquette = element.etiquettes.value(0); etiquette && etiquette->isVisibleTo(this)) {
            etiquette->setFocus(Qt::TabFocusReason);
            Souligner(element);
            return;
        }
    setFocus(Qt::TabFocusReason);
}

void FenetreMenu::AllerA(const Element& depart, int pas) {
    const qsizetype nombre = elements_.size();
    qsizetype i = &depart - elements_.constData();
    for (qsizetype n = 0; n < nombre; ++n) {
        i = (i + pas + nombre) % nombre;
        QLabel* etiquette = elements_[i].etiquettes.value(0);
        if (etiquette && etiquette->isVisibleTo(this) && etiquette->isEnabled()) {
            etiquette->setFocus(pas > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

const FenetreMenu::Element* FenetreMenu::ElementDe(QObject* objet) const {
    for (const Element& element : elements_)
        if (element.image == objet || element.etiquettes.contains(objet)) return &element;
    return nullptr;
}

void FenetreMenu::Souligner(const Element& element) {
    InitSoulign();
    for (QLabel* etiquette : element.etiquettes)
        SoulignerEtiquette(etiquette, true);
}

bool FenetreMenu::eventFilter(QObject* objet, QEvent* evenement) {
    const Element* element = ElementDe(objet);
    if (!element) return QDialog::eventFilter(objet, evenement);
    auto* cible = static_cast<QWidget*>(objet);
    if (evenement->type() == QEvent::FocusIn) {
        Souligner(*element);
    } else if (evenement->type() == QEvent::FocusOut) {
        for (QLabel* etiquette : element->etiquettes)
            SoulignerEtiquette(etiquette, false);
    } else if (evenement->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(evenement)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // As a click: the action may open a modal window.
            if (cible->isEnabled()) Lancer(*element, true);
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up:
            AllerA(*element, static_cast<QKeyEvent*>(evenement)->key() == Qt::Key_Down ? 1 : -1);
            return true;
        default:
            break;
        }
    } else if (evenement->type() == QEvent::MouseMove || evenement->type() == QEvent::Enter) {
        Souligner(*element);
        // Kept from the window's background, which removes every underline.
        return evenement->type() == QEvent::MouseMove;
    } else if (evenement->type() == QEvent::MouseButtonRelease) {
        auto* souris = static_cast<QMouseEvent*>(evenement);
        // Qt hands a greyed item its mouse all the same.
        if (souris->button() == Qt::LeftButton && cible->isEnabled() &&
            cible->rect().contains(souris->position().toPoint()))
            Lancer(*element, false);
        return true;
    }
    return QDialog::eventFilter(objet, evenement);
}

void FenetreMenu::mouseMoveEvent(QMouseEvent* evenement) {
    InitSoulign();
    QDialog::mouseMoveEvent(evenement);
}

void FenetreMenu::closeEvent(QCloseEvent* evenement) {
    // Only the rolls close a menu window.
    evenement->ignore();
}

bool FenetreMenu::event(QEvent* evenement) {
    // Before Qt hands the focus to a control of the window it activates.
    if (evenement->type() == QEvent::WindowActivate) {
        AjusterClavier();
        // Given the keyboard while it rolls up (the window system's choice when a window closes),
        // it sends the keyboard that ran its item back to the bar.
        if (!PrendLeClavier() && !actionEnCours_ && lanceAuClavier_ && isVisible())
            QMetaObject::invokeMethod(
                this, [this] { emit SortieClavier(this, 0); }, Qt::QueuedConnection);
    }
    return QDialog::event(evenement);
}

void FenetreMenu::showEvent(QShowEvent* evenement) {
    AjusterClavier();
    QDialog::showEvent(evenement);
    fondation_ui::OrdonnerTabulation(this);
    fondation_ui::NommerListesParLeurLibelle(this);
    fondation_ui::ApparierImagesEtBoutons(this);
}

void FenetreMenu::keyPressEvent(QKeyEvent* evenement) {
    switch (evenement->key()) {
    case Qt::Key_Escape: {
        // What the closing item does (the menu rolls up), never the dialog's own rejection.
        evenement->accept();
        std::function<void()> fermer;
        for (const Element& element : elements_)
            if (element.fermeture) fermer = element.action;
        // The closing item may wait for the user (a message), while which the menu may be unloaded.
        const fondation_ui::GardeAttente garde{this};
        lanceAuClavier_ = true;
        if (fermer)
            fermer();
        else
            DemanderFermeture();
        if (garde.Intacts()) emit SortieClavier(this, 0);
        return;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
        evenement->accept();
        emit SortieClavier(this, evenement->key() == Qt::Key_Left ? -1 : 1);
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(evenement);
}

} // namespace habillage_ui
