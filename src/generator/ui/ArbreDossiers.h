#pragma once

#include <QString>
#include <QTreeView>

class QFileSystemModel;

namespace generateur_ui {

// A folder list as a tree of the file system's folders from "/": the folder it holds is its
// current item. A folder the user picks that is missing or cannot be read is refused and the
// previous one stays.
class ArbreDossiers : public QTreeView {
    Q_OBJECT
public:
    explicit ArbreDossiers(QWidget* parent = nullptr);

    // The folder, without a trailing "/" (but "/" itself); empty when none was given.
    QString Chemin() const { return chemin_; }
    // Goes to `chemin` (which may not exist: it is kept and shown as nothing chosen);
    // `CheminChange` follows when it is another folder.
    void DefinirChemin(const QString& chemin);

signals:
    void CheminChange(const QString& chemin);
    // The user picked a folder that is missing or cannot be read; the tree is back on `Chemin()`.
    void DossierIndisponible(const QString& chemin);

protected:
    // A tree scrolled while hidden is laid out again when it shows: the folder is brought back.
    void showEvent(QShowEvent* evenement) override;
    // Once the user acts on the tree, it stops following the folder given.
    void mousePressEvent(QMouseEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void wheelEvent(QWheelEvent* evenement) override;
    // Assistive tools are told the folder the keyboard lands on, as when it moves in the tree.
    void focusInEvent(QFocusEvent* evenement) override;

private:
    void Selectionner();
    void Suivre();
    // The folder's row in sight, the names from their left edge.
    void MontrerDossier(const QModelIndex& index);
    // Steps narrow enough for the row of `index` to start within the tree (down to a minimum).
    void AjusterRetrait(const QModelIndex& index);
    void ElementCourantChange(const QModelIndex& index);
    void AnnoncerElementCourant();

    // The narrowest step: a branch's arrow still tells one row's depth from the next.
    static constexpr int RetraitMinimal = 4;
    int retraitNormal_ = 0;
    QFileSystemModel* modele_;
    QString chemin_;
    bool parProgramme_ = false;
    // The folder given is brought back into sight as the folders read in the background arrive
    // and are sorted, until the user acts on the tree.
    bool suivre_ = false;
    bool suiviPrevu_ = false;
};

// True when the folder exists and its entries can be listed.
bool DossierLisible(const QString& chemin);

} // namespace generateur_ui
