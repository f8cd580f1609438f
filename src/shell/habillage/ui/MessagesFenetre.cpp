#include "MessagesFenetre.h"

#include "DeroulementMenus.h"
#include "FenetreMenu.h"
#include "FrmAide.h"
#include "PlaceReelle.h"
#include "RegistreFenetres.h"
#include "RetourClavier.h"
#include "foundation/FinSurSignal.h"
#include "foundation/ui/OutilsFenetres.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace habillage_ui {

QWidget* ProprietaireParDefaut() {
    return habillage_ui::BarreOutils();
}

namespace {

// An owner that is hidden (the tool bar, which the command line's modes never show) would leave
// the message alone at the top of the screen, laid out for an empty screen, away from the window
// the user watches (an update run's progress window): the visible window that appeared last takes
// its place.
QWidget* FenetreVisible(QWidget* proprietaire) {
    if (!proprietaire || proprietaire->isVisible()) return proprietaire;
    if (QWidget* apparue = FenetreDerniereApparue()) return apparue;
    return proprietaire;
}

// A message points at the help picture of the window the user is working in (the modal dialog
// that asked, else the window last pressed), whichever window's code asked; one without a help
// picture leaves it to the owner, the tool bar by default.
QWidget* ProprietaireBulle(QWidget* proprietaire) {
    for (QWidget* fenetre : {QApplication::activeModalWidget(), FenetreDerniereAction()})
        if (fenetre && fenetre->findChild<QWidget*>(QStringLiteral("ImageAide"))) return fenetre;
    return FenetreVisible(proprietaire ? proprietaire : ProprietaireParDefaut());
}

} // namespace

void MessagesFenetre::AfficherBulle(const QString& ligne1, const QString& ligne2, const QString& ligne3,
                                    Style style) {
    Montrer(OuvertureAide{nullptr, ligne1, ligne2, ligne3, style});
}

void MessagesFenetre::AfficherExplication(const QString& ligne1, const QString& ligne2, const QString& ligne3,
                                          const fondation::CodeExplique& explique) {
    Montrer(OuvertureAide{nullptr, ligne1, ligne2, ligne3, Style::Aide, explique});
}

void MessagesFenetre::Montrer(OuvertureAide ouverture) {
    if (fondation::FinSurSignalDemandee())
        return fondation::MessagesErreurStandard().AfficherBulle(ouverture.ligne1, ouverture.ligne2,
                                                                 ouverture.ligne3, ouverture.style);
    ouverture.proprietaire = ProprietaireBulle(proprietaire_);
    habillage_ui::AfficherBulle(std::move(ouverture));
}

namespace {

// A box belongs to the window the user is working in: the modal dialog that asked, else the
// window the user last acted in, else the active window, else the owner given, visible. Owned by
// the docked tool bar instead, it would stand over the bar, and a window manager may stack it
// under the dialog that is on top (openbox does when it refuses the box the focus), hiding the
// message.
QWidget* ProprietaireBoite(QWidget* proprietaire) {
    if (QWidget* modale = QApplication::activeModalWidget()) return modale;
    if (QWidget* action = FenetreDerniereAction()) return action;
    // Qt may still call active a window just hidden (a stopped search's gauge), which a box would
    // stand over unseen, and lose with it.
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    return FenetreVisible(proprietaire);
}

// A box at least as wide as its title, which the window manager would otherwise cut in its
// middle: the title is measured bold, as title bars draw it, beside room for their buttons.
constexpr int BoutonsBarreTitre = 120;
void ElargirPourTitre(QMessageBox& boite) {
    auto* grille = qobject_cast<QGridLayout*>(boite.layout());
    if (!grille) return;
    QFont police = boite.font();
    police.setBold(true);
    const int largeur = QFontMetrics(police).horizontalAdvance(boite.windowTitle()) + BoutonsBarreTitre;
    grille->addItem(new QSpacerItem(largeur, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grille->rowCount(),
                    0, 1, grille->columnCount());
}

// A box asked from a menu of the tool bar is about the document the user works on, which lies
// under the bar: centred on the menu's few items, it would stand at the screen's edge over the
// menu and the bar. It stands in the middle of the screen's room under the bar, placed once it
// knows its size and before the window system maps it. So does one that falls to the bar itself,
// the window the user acted in gone meanwhile (the gauge of a search the user stopped).
class BoitePlacee : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* evenement) override {
        QMessageBox::showEvent(evenement);
        const QWidget* proprietaire = parentWidget();
        const bool deLaBarre =
            qobject_cast<const FenetreMenu*>(proprietaire) || (proprietaire && proprietaire == BarreOutils());
        const QScreen* ecran = deLaBarre ? proprietaire->screen() : nullptr;
        if (!ecran) return;
        QRect zone = ecran->availableGeometry();
        if (const QWidget* barre = BarreOutils(); barre && barre->isVisible())
            zone.setTop(std::max(zone.top(), fondation_ui::CadreFenetre(barre).bottom() + 1));
        QRect cadre(QPoint(), fondation_ui::CadreFenetre(this).size());
        cadre.moveCenter(zone.center());
        move(cadre.topLeft());
    }
};

// A box made on the heap: its owner may be closed and unloaded while the box waits (a menu the bar
// rolls up meanwhile), and takes its child with it; a box on the stack would then be deleted twice.
class BoiteGardee {
public:
    template <class... Arguments>
    explicit BoiteGardee(Arguments&&... arguments)
        : boite_(new BoitePlacee(std::forward<Arguments>(arguments)...)) {}
    ~BoiteGardee() { delete boite_.data(); }
    BoiteGardee(const BoiteGardee&) = delete;
    BoiteGardee& operator=(const BoiteGardee&) = delete;
    QMessageBox* operator->() const { return boite_.data(); }
    // Null once its owner has taken it away.
    QMessageBox* Boite() const { return boite_.data(); }

private:
    QPointer<QMessageBox> boite_;
};

// Shows the box centred on its owner and above it; once it is closed, the owner is on top again
// and has the keyboard, as it had before: the window manager would otherwise hand them to any
// window, a stays-on-top editor over the modal dialog that asked among them, or the tool bar. So
// while the box stands, the program's windows take no activation (a menu that asked sees to its
// own): as it closes, the window manager would hand the keyboard on at once, before the asker has
// done what the answer asks. The owner has it back once the asker has done that: an owner that
// closes on it (an editor the user quits) is not given the keyboard on its way out, which
// assistive tools would be told of.
void Montrer(const BoiteGardee& boite) {
    const QPointer<QWidget> proprietaire = boite->parentWidget() ? boite->parentWidget()->window() : nullptr;
    // Centred on where the owner really stands.
    if (proprietaire) SuivrePlaceReelle(proprietaire, true);
    // That wait lets the timers run: the owner may have gone, with the box.
    if (!boite.Boite()) return;
    boite->setWindowFlag(Qt::WindowStaysOnTopHint);
    ElargirPourTitre(*boite.Boite());
    {
        const ActivationSuspendue autres(qobject_cast<FenetreMenu*>(proprietaire.data()));
        boite->exec();
    }
    QTimer::singleShot(0, qApp, [proprietaire] {
        if (proprietaire) RemettreClavier(PlaceClavier::De(proprietaire));
    });
}

QMessageBox::Icon IconeBoite(fondation::Messages::Icone icone) {
    switch (icone) {
    case fondation::Messages::Icone::Aucune:
        break;
    case fondation::Messages::Icone::Information:
        return QMessageBox::Information;
    case fondation::Messages::Icone::Exclamation:
        return QMessageBox::Warning;
    case fondation::Messages::Icone::Critique:
        return QMessageBox::Critical;
    case fondation::Messages::Icone::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Ending on a signal, nobody may be there to answer: what would show goes to standard error.
void MontrerBoite(const QString& texte, const QString& titre, fondation::Messages::Icone icone,
                  QWidget* proprietaire) {
    if (fondation::FinSurSignalDemandee())
        return fondation::MessagesErreurStandard().BoiteMessage(texte, titre, icone);
    const BoiteGardee boite(IconeBoite(icone), titre.isEmpty() ? fondation::NomProgramme : titre, texte,
                            QMessageBox::Ok, ProprietaireBoite(proprietaire));
    Montrer(boite);
}

} // namespace

void MessagesFenetre::BoiteMessage(const QString& texte, const QString& titre, Icone icone) {
    MontrerBoite(texte, titre, icone, proprietaire_);
}

void MessagesDemarrage::AfficherBulle(const QString& ligne1, const QString& ligne2, const QString& ligne3,
                                      Style style) {
    QStringList lignes{ligne2, ligne3};
    lignes.removeAll(QString());
    MontrerBoite(lignes.join(QStringLiteral("\r\r")), ligne1,
                 style == Style::Erreur ? Icone::Exclamation : Icone::Information, nullptr);
}

void MessagesDemarrage::BoiteMessage(const QString& texte, const QString& titre, Icone icone) {
    MontrerBoite(texte, titre, icone, nullptr);
}

fondation::Reponse QuestionsFenetre::Demander(const QString& texte, const QString& titre, Boutons boutons,
                                              fondation::Reponse parDefaut, Icone icone) {
    if (fondation::FinSurSignalDemandee())
        return fondation::QuestionsParDefaut().Demander(texte, titre, boutons, parDefaut, icone);
    const BoiteGardee boite(IconeBoite(icone), titre.isEmpty() ? fondation::NomProgramme : titre, texte,
                            QMessageBox::NoButton, ProprietaireBoite(proprietaire_));
    const bool ok = boutons == Boutons::OkAnnuler;
    QPushButton* oui = ok ? boite->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole)
                          : boite->addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    QPushButton* non = ok ? nullptr : boite->addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    QPushButton* annuler = nullptr;
    if (boutons != Boutons::OuiNon)
        annuler = boite->addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    boite->setDefaultButton(parDefaut == fondation::Reponse::Oui          ? oui
                            : parDefaut == fondation::Reponse::Non && non ? non
                            : annuler                                     ? annuler
                                                                          : non);
    boite->setEscapeButton(annuler ? annuler : non);
    Montrer(boite);
    // A box gone with its owner was answered as its Escape answers.
    if (!boite.Boite()) return annuler ? fondation::Reponse::Annuler : fondation::Reponse::Non;
    if (boite->clickedButton() == oui) return fondation::Reponse::Oui;
    if (annuler && boite->clickedButton() == annuler) return fondation::Reponse::Annuler;
    return fondation::Reponse::Non;
}

} // namespace habillage_ui
