#pragma once

#include "table_models/BibliothequeTableaux.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace fondation {
class Messages;
}
class QTimer;
class QWidget;

namespace modeles_tableaux_ui {

// The table editor's timed save: a tick a minute while it is on, the library written silently
// once the ticks reach the period of the options. The editor open modal does not hold it; a
// dialog over the editor (a cell's definition, a message, a question) does, since a save may take
// in models saved elsewhere, which moves them in memory under the dialog: its ticks count, and
// the save they made due is written as soon as that dialog is gone.
class SauvegardeMinutee : public QObject {
    Q_OBJECT
public:
    // `editeur` owns it; `image` shows the saving picture while the library is written; `apres`
    // runs after each save tried, told whether it wrote.
    SauvegardeMinutee(QWidget& editeur, fondation::Messages& messages,
                      modeles_tableaux::EtatModelesTableaux& modeles,
                      modeles_tableaux::EtatBibliothequeTableaux& bibliotheque,
                      modeles_tableaux::ImageSauvegarde image, std::function<void(bool ecrit)> apres);

    // The ticks on or off.
    void Activer(bool actif);
    // What the option does, told in the help style, for a period of `minutes`.
    static void Expliquer(fondation::Messages& messages, const QString& minutes);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void Tic();
    // The save fallen due, unless a dialog still holds it.
    void EcrireSiDue();
    // EcrireSiDue once back in the event loop.
    void EcrireApres();
    // The modal dialog shown over the editor; nullptr when the editor is the top one.
    QWidget* DialogueAuDessus() const;
    void AttendreFermeture(QWidget* dialogue);
    void Apres(bool ecrit);

    QWidget& editeur_;
    fondation::Messages& messages_;
    modeles_tableaux::EtatModelesTableaux& modeles_;
    modeles_tableaux::EtatBibliothequeTableaux& bibliotheque_;
    modeles_tableaux::ImageSauvegarde image_;
    std::function<void(bool)> apres_;
    QTimer* minuterie_;
    QPointer<QWidget> attendu_;
};

} // namespace modeles_tableaux_ui
