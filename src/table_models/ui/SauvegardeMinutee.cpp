/*
 * Runs a one-minute timer whose tick hands the models and the library to the automatic save,
 * telling it whether a modal dialog stands over the editor. With no dialog, the result goes
 * straight to Apres, which announces a written library and then runs the caller's callback. With
 * one, the object filters that dialog's events; its hiding or destruction posts EcrireSiDue, which
 * looks for a dialog again before writing. `attendu_` holds the dialog being waited on, and the
 * timer stays idle until Activer(true).
 */
#include "SauvegardeMinutee.h"

#include "AvisTableaux.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OptionsQuiltar.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace modeles_tableaux_ui {

namespace {

// Read at each call, so a changed option counts from the next tick without restarting the timer.
int TempsSauvegarde() {
    return fondation::Fondation().Options.TempsSauvegardeTableau;
}

} // namespace

SauvegardeMinutee::SauvegardeMinutee(QWidget& editeur, fondation::Messages& messages,
                                     modeles_tableaux::EtatModelesTableaux& modeles,
                                     modeles_tableaux::EtatBibliothequeTableaux& bibliotheque,
                                     modeles_tableaux::ImageSauvegarde image,
                                     std::function<void(bool ecrit)> apres)
    : QObject(&editeur), editeur_(editeur), messages_(messages), modeles_(modeles),
      bibliotheque_(bibliotheque), image_(std::move(image)), apres_(std::move(apres)),
      minuterie_(new QTimer(this)) {
    // The one clock of the editor, found by its name by a test that ticks it.
    minuterie_->setObjectName(QStringLiteral("TimerSvgAuto"));
    minuterie_->setInterval(60000);
    connect(minuterie_, &QTimer::timeout, this, [this] { Tic(); });
}

// Starting a running timer restarts its minute. Stopping it does not cancel a wait on a dialog
// already begun.
void SauvegardeMinutee::Activer(bool actif) {
    if (actif)
        minuterie_->start();
    else
        minuterie_->stop();
}

void SauvegardeMinutee::Expliquer(fondation::Messages& messages, const QString& minutes) {
    messages.AfficherBulle(
        QStringLiteral("Activation / désactivation de la sauvegarde."),
        QStringLiteral("Quiltar sauvegarde continuellement les modifications apportées aux modèles."),
        QStringLiteral("Cependant, en cas de plantage ou de panne de courant par exemple, cette sauvegarde "
                       "temporaire serait perdue. La sauvegarde définitive dans le fichier des modèles ne se"
                       " fait que lorsque vous fermez l'éditeur en cliquant \"Annuler\" ou \"Insérer\"."
                       " L'option que vous avez cochée ou décochée provoque"
                       " cette sauvegarde sur fichier toutes les ") +
            minutes + QStringLiteral(" minutes."),
        fondation::Messages::Style::Aide);
}

QWidget* SauvegardeMinutee::DialogueAuDessus() const {
    QWidget* modale = QApplication::activeModalWidget();
    return modale && modale != editeur_.window() ? modale : nullptr;
}

void SauvegardeMinutee::Tic() {
    QWidget* dialogue = DialogueAuDessus();
    const bool ecrit = modeles_tableaux::SauvegardeAutomatique(TempsSauvegarde(), messages_, modeles_,
                                                               bibliotheque_, image_, dialogue != nullptr);
    if (dialogue)
        AttendreFermeture(dialogue);
    else
        Apres(ecrit);
}

void SauvegardeMinutee::EcrireSiDue() {
    // The editor closed meanwhile has saved as it closed.
    if (!editeur_.isVisible()) return;
    // Another dialog may have opened since the wait ended, or an outer one may remain; the save
    // then waits again.
    if (QWidget* dialogue = DialogueAuDessus()) {
        AttendreFermeture(dialogue);
        return;
    }
    Apres(modeles_tableaux::SauvegardeDue(TempsSauvegarde(), messages_, modeles_, bibliotheque_, image_));
}

void SauvegardeMinutee::AttendreFermeture(QWidget* dialogue) {
    // Later ticks under the same dialog end here, with the filter already in place.
    if (attendu_ == dialogue) return;
    if (attendu_) attendu_->removeEventFilter(this);
    attendu_ = dialogue;
    dialogue->installEventFilter(this);
    // Covers a dialog deleted without its Hide event being seen here; the unique connection keeps
    // a dialog waited on twice from being connected twice.
    connect(dialogue, &QObject::destroyed, this, &SauvegardeMinutee::EcrireApres, Qt::UniqueConnection);
}

void SauvegardeMinutee::EcrireApres() {
    // Once the code that showed the dialog is done with the model it worked on.
    QTimer::singleShot(0, this, [this] { EcrireSiDue(); });
}

bool SauvegardeMinutee::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == attendu_ && evenement->type() == QEvent::Hide) {
        attendu_->removeEventFilter(this);
        // Cleared so that the same dialog, shown again, is not taken by AttendreFermeture for one
        // already watched.
        attendu_ = nullptr;
        EcrireApres();
    }
    return QObject::eventFilter(objet, evenement);
}

void SauvegardeMinutee::Apres(bool ecrit) {
    if (ecrit) AvisTableaux::Instance().SignalerBibliothequeTableauxChangee();
    // An empty std::function throws when called, hence the test.
    if (apres_) apres_(ecrit);
}

} // namespace modeles_tableaux_ui
