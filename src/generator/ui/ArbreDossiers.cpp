#include "ArbreDossiers.h"

#include "foundation/Fichiers.h"
#include "foundation/ui/Accessibilite.h"
#include "foundation/ui/OutilsFenetres.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace generateur_ui {

namespace {

QString AjouterSeparateur(const QString& dossier) {
    return dossier.endsWith(u'/') ? dossier : dossier + u'/';
}

} // namespace

bool DossierLisible(const QString& chemin) {
    if (chemin.trimmed().isEmpty() || !QFileInfo(chemin).isDir()) return false;
    return fondation::CauseDossierIllisible(chemin).isEmpty();
}

ArbreDossiers::ArbreDossiers(QWidget* parent) : QTreeView(parent), modele_(new QFileSystemModel(this)) {
    modele_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modele_->setReadOnly(true);
    modele_->setRootPath(QStringLiteral("/"));
    setModel(modele_);
    retraitNormal_ = indentation();
    // "/" is the one top item, as a drive's root was.
    for (int colonne = 1; colonne < modele_->columnCount(); ++colonne)
        hideColumn(colonne);
    setHeaderHidden(true);
    // A deep folder's long name ends in "…", whole in its tool tip.
    fondation_ui::AbregerNomsArbre(this);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { ElementCourantChange(index); });
    // The folders on the way to the chosen one are read in the background, and sorted after they
    // arrive: it is selected and brought into sight again as they come.
    connect(modele_, &QFileSystemModel::directoryLoaded, this, [this](const QString& dossier) {
        if (!chemin_.isEmpty() && (chemin_ + u'/').startsWith(AjouterSeparateur(dossier))) Suivre();
    });
    connect(modele_, &QAbstractItemModel::rowsInserted, this, [this] { Suivre(); });
    // The user's own scrolling, by the bars too, is left alone.
    for (QScrollBar* barre : {horizontalScrollBar(), verticalScrollBar()})
        connect(barre, &QAbstractSlider::actionTriggered, this, [this] { suivre_ = false; });
    connect(modele_, &QAbstractItemModel::layoutChanged, this, [this] { Suivre(); });
}

void ArbreDossiers::Suivre() {
    if (!suivre_ || suiviPrevu_) return;
    suiviPrevu_ = true;
    QTimer::singleShot(0, this, [this] {
        suiviPrevu_ = false;
        if (suivre_) Selectionner();
    });
}

void ArbreDossiers::mousePressEvent(QMouseEvent* evenement) {
    suivre_ = false;
    QTreeView::mousePressEvent(evenement);
}

void ArbreDossiers::keyPressEvent(QKeyEvent* evenement) {
    suivre_ = false;
    QTreeView::keyPressEvent(evenement);
}

void ArbreDossiers::wheelEvent(QWheelEvent* evenement) {
    suivre_ = false;
    QTreeView::wheelEvent(evenement);
}

void ArbreDossiers::focusInEvent(QFocusEvent* evenement) {
    QTreeView::focusInEvent(evenement);
    // Qt tells assistive tools the tree alone, once this event is through: its current folder is
    // told after that, as Qt tells it when the current folder changes.
    if (fondation_ui::AnnoncesEcoutees()) QTimer::singleShot(0, this, [this] { AnnoncerElementCourant(); });
}

void ArbreDossiers::AnnoncerElementCourant() {
    const QModelIndex courant = currentIndex();
    if (!hasFocus() || !courant.isValid() || !fondation_ui::AnnoncesEcoutees()) return;
    QAccessibleInterface* arbre = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* table = arbre ? arbre->tableInterface() : nullptr;
    if (!table) return;
    // Its row among those the tree shows.
    int ligne = 0;
    for (QModelIndex i = indexAbove(courant); i.isValid(); i = indexAbove(i))
        ++ligne;
    QAccessibleInterface* cellule = table->cellAt(ligne, courant.column());
    if (!cellule) return;
    QAccessibleEvent avis(this, QAccessible::Focus);
    avis.setChild(arbre->indexOfChild(cellule));
    fondation_ui::Annoncer(avis);
}

void ArbreDossiers::DefinirChemin(const QString& chemin) {
    const QString propre = chemin.trimmed().isEmpty() ? QString() : QDir::cleanPath(chemin.trimmed());
    const bool change = propre != chemin_;
    chemin_ = propre;
    suivre_ = true;
    Selectionner();
    if (change) emit CheminChange(chemin_);
}

void ArbreDossiers::Selectionner() {
    parProgramme_ = true;
    const QModelIndex index =
        DossierLisible(chemin_) || QFileInfo(chemin_).isDir() ? modele_->index(chemin_) : QModelIndex();
    if (index.isValid()) {
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            expand(parent);
        setCurrentIndex(index);
        MontrerDossier(index);
    } else {
        selectionModel()->clear();
    }
    parProgramme_ = false;
}

void ArbreDossiers::showEvent(QShowEvent* evenement) {
    QTreeView::showEvent(evenement);
    QTimer::singleShot(0, this, [this] {
        if (currentIndex().isValid()) MontrerDossier(currentIndex());
    });
}

void ArbreDossiers::AjusterRetrait(const QModelIndex& index) {
    // The branch of the top row ("/") takes a step too.
    int pas = 1;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ++pas;
    // The tree never scrolls sideways: a deep folder's row would start past its right edge, out of
    // sight. The steps narrow until the row starts within the tree's left half.
    const int retrait = std::min(retraitNormal_, std::max(RetraitMinimal, viewport()->width() / 2 / pas));
    if (retrait != indentation()) setIndentation(retrait);
}

void ArbreDossiers::MontrerDossier(const QModelIndex& index) {
    AjusterRetrait(index);
    scrollTo(index, QAbstractItemView::PositionAtCenter);
    // Centring also scrolls sideways a column wider than the tree, which would cut every name on
    // its left: the names are shown from their start, the deeper ones reached by scrolling.
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void ArbreDossiers::ElementCourantChange(const QModelIndex& index) {
    if (parProgramme_ || !index.isValid()) return;
    const QString choisi = QDir::cleanPath(modele_->filePath(index));
    if (choisi == chemin_) return;
    if (!DossierLisible(choisi)) {
        // Back to the folder it holds before anything is said.
        Selectionner();
        emit DossierIndisponible(choisi);
        return;
    }
    chemin_ = choisi;
    emit CheminChange(chemin_);
}

} // namespace generateur_ui
