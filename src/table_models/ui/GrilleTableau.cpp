/*
 * Shows the rows of one table model in a fixed-size five-column grid and reports what the user
 * does there, leaving the table model untouched. GrilleTableau is the view; ModeleGrilleTableau
 * holds a small display copy of each row (kind, list length, colour, preview), filled by
 * AfficherTableau and painted through data(). The grid's setters write that copy directly and then
 * announce the changed cell, so they tell no listener; a kind the user picks goes through setData
 * and ends as a TypeLigneChange signal. Signals leave through PlusTard, on a later turn of the
 * event loop. Public row and column numbers start at 1, Qt indexes at 0.
 */
#include "GrilleTableau.h"

#include "DeleguesGrilleTableau.h"
#include "foundation/OutilsAffichage.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace modeles_tableaux_ui {

namespace {

// The position of an entry in TypesLigne is the kind number itself, so the order of the table is
// part of the data. A comparison table's list is cut from the front, so its four kinds have to
// stay the first four entries.
struct TypeLigneDecrit {
    const char16_t* texte;
    // The red byte is the lowest: 0xFF is pure red and 0xFF0000 pure blue, the reverse of the
    // usual web order.
    std::uint32_t couleur; // &HBBGGRR
};
constexpr std::array<TypeLigneDecrit, NbTypesLigne> TypesLigne{{
    {u"    Intitulé   (de chaque colonne de valeurs)", 0x800080},
    {u"    Série          (de données Win-Kalvo 2008)", 0x800000},
    {u"    Espace       (avec ou sans commentaire)", 0x8080},
    {u"    Calcul  (sur des séries de données Kalvo)", 0xFF},
    {u"    Lignes pré-définies      (cultures, immo,...)", 0xFF0000},
    {u"    Série de données pour tableau de culture", 0x40C0},
    {u"    Série de données pour cultures pérennes", 0x8000},
    {u"    Série de données pour activités libres ani.", 0x4080},
    {u"    Saut à la page suivante", 0x000000},
}};

// Sizes in the units of the spreadsheet grid the editor was drawn with: widths in characters of
// its default font, heights in points.
struct ColonneDecrite {
    // The heading also sets a lower bound on the column's width: AjusterDimensions widens the
    // column when this text needs more room than `largeur` gives.
    const char16_t* entete;
    int largeur;
};
constexpr std::array<ColonneDecrite, GrilleTableau::NbColonnes> Colonnes{{
    {u"Esp.", 4},
    {u"Aperçu des libellés en 1ère colonne", 27},
    {u"Déf.", 4},
    {u"Type de ligne", 30},
    {u"Déf.", 4},
}};
constexpr int PixelsParCaractere = 7;
constexpr int HauteurLignes = 12;
constexpr int HauteurEntete = 11;
// Converts at 4/3 pixel per point and rounds up, in whole numbers: 12 points give 50 / 3 = 16
// pixels, and 11 points give 46 / 3 = 15.
constexpr int PointsVersPixels(int points) {
    return (points * 4 + 2) / 3;
}
constexpr std::uint32_t FondEnteteGris = 0xC0C0C0;

// Only the first column takes the "ère" ending; from 2 on the number is followed by "ème".
// AjusterDimensions measures the text for the highest column number to size the choice list.
QString TexteChoixColonne(int k) {
    return k == 1 ? u"  Aperçu des libellés en 1ère colonne"_s
                  : u"  Aperçu des libellés en "_s + QString::number(k) + u"ème colonne"_s;
}

// Ajouter builds this from a braced list, so the order of the fields matters there.
struct LigneGrille {
    int type = modeles_tableaux::AucunTypeLigne;
    // How many entries, from kind 0, the row's list offers. A chosen kind is kept below this
    // number: setData refuses a larger one, and DefinirTypeLigne and RemplirListeTypesLigne
    // replace it by AucunTypeLigne.
    int nbChoix = NbTypesLigne;
    // Stored rather than worked out from the kind when painting, so a new kind keeps the old
    // colour until ColorerLigneGrille is called.
    QColor couleur = Qt::black;
    QString apercu;
};

} // namespace

// The range check comes before the table access, so any number outside 0 to 8 gives an empty text
// instead of reading past the array.
QString TexteTypeLigne(int type) {
    if (type < 0 || type >= NbTypesLigne) return {};
    return QString::fromUtf16(TypesLigne[type].texte);
}

QColor CouleurTypeLigne(int type) {
    if (type < 0 || type >= NbTypesLigne) return Qt::black;
    return fondation::CouleurWindows(TypesLigne[type].couleur);
}

// Any value other than 1 and 2 falls back to the picture for no header.
QString ImageEnteteTableau(int typeEntete) {
    switch (typeEntete) {
    case 1:
        return u"EnteteTypeKalvo.gif"_s;
    case 2:
        return u"EnteteTypeCerfa.gif"_s;
    default:
        return u"SansEntete.gif"_s;
    }
}

// The grid's cells: what each row shows, never the table model's own data.
class ModeleGrilleTableau : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Row n of the grid is at index n - 1. GrilleTableau writes to the elements directly and must
    // then call Changer, or the view keeps the old cell on screen; rows are added or removed only
    // through Ajouter and Vider, which tell the view.
    std::vector<LigneGrille> lignes;
    // Follows no change by itself: after assigning it, call ChangerEntete so that the header is
    // drawn again.
    QString enteteApercu = QString::fromUtf16(Colonnes[1].entete);
    QIcon bouton1, bouton2;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(lignes.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : GrilleTableau::NbColonnes;
    }

    // Answers by column first, then by role; a pair not listed gives an empty value, which leaves
    // the choice to the view or the delegate. Column 4 answers the text for display but the kind's
    // number for editing, and hands the list of allowed texts over under RoleListeTypes.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        const LigneGrille& ligne = lignes[static_cast<std::size_t>(index.row())];
        const int colonne = index.column() + 1;
        const QString numero = QString::number(index.row() + 1);
        switch (colonne) {
        case GrilleTableau::ColonneApercu:
            if (role == Qt::DisplayRole) return ligne.apercu;
            if (role == Qt::ForegroundRole) return ligne.couleur;
            if (role == Qt::AccessibleTextRole) return ligne.apercu;
            break;
        case GrilleTableau::ColonneType:
            if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return TexteTypeLigne(ligne.type);
            if (role == Qt::EditRole) return ligne.type;
            if (role == Qt::ForegroundRole) return ligne.couleur;
            if (role == RoleListeTypes) return Liste(ligne.nbChoix);
            if (role == Qt::AccessibleDescriptionRole) return u"Type de la ligne "_s + numero;
            break;
        case GrilleTableau::ColonneEspacement:
            if (role == Qt::DecorationRole) return bouton1;
            if (role == Qt::AccessibleTextRole) return u"Espacements de la ligne "_s + numero;
            break;
        case GrilleTableau::ColonneDefLibelles:
            if (role == Qt::DecorationRole) return bouton2;
            if (role == Qt::AccessibleTextRole) return u"Définition des libellés de la ligne "_s + numero;
            break;
        case GrilleTableau::ColonneDefValeur:
            if (role == Qt::DecorationRole) return bouton2;
            if (role == Qt::AccessibleTextRole) return u"Définition de la valeur de la ligne "_s + numero;
            break;
        default:
            break;
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // The base class numbers the rows from 1, which matches the row numbers the grid uses in
        // its signals.
        if (orientation == Qt::Vertical) return QAbstractTableModel::headerData(section, orientation, role);
        if (section < 0 || section >= GrilleTableau::NbColonnes) return {};
        if (role == Qt::DisplayRole)
            return section + 1 == GrilleTableau::ColonneApercu ? enteteApercu
                                                               : QString::fromUtf16(Colonnes[section].entete);
        if (role == Qt::BackgroundRole &&
            (section + 1 == GrilleTableau::ColonneType || section + 1 == GrilleTableau::ColonneDefValeur))
            return fondation::CouleurWindows(FondEnteteGris);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags drapeaux = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Column 4 is the only editable one; without this flag the edit() call in OuvrirListeTypes
        // would open nothing.
        if (index.column() + 1 == GrilleTableau::ColonneType) drapeaux |= Qt::ItemIsEditable;
        return drapeaux;
    }

    // Only the kind list's editor writes: the user's choice.
    bool setData(const QModelIndex& index, const QVariant& valeur, int role) override {
        if (role != Qt::EditRole || !index.isValid() || index.column() + 1 != GrilleTableau::ColonneType)
            return false;
        LigneGrille& ligne = lignes[static_cast<std::size_t>(index.row())];
        const int type = valeur.toInt();
        // Choosing the kind already shown counts as no change, so no signal follows. The upper
        // bound is the row's own list: with nbChoix at 4, kinds 4 to 8 are refused.
        if (type < 0 || type >= ligne.nbChoix || type == ligne.type) return false;
        ligne.type = type;
        // The cell is announced before TypeChoisi, so the view already knows the new kind when the
        // grid hears of the choice.
        emit dataChanged(index, index);
        emit TypeChoisi(index.row() + 1, type);
        return true;
    }

    // A reset makes every index into the old rows invalid, so the grid has no current row
    // afterwards.
    void Vider() {
        beginResetModel();
        lignes.clear();
        endResetModel();
    }
    void Ajouter(int nbChoix) {
        const int n = rowCount();
        // The view must be told before the vector grows. First and last are both n because exactly
        // one row goes in at the end.
        beginInsertRows({}, n, n);
        lignes.push_back({modeles_tableaux::AucunTypeLigne, nbChoix, Qt::black, {}});
        endInsertRows();
    }
    // Takes numbers from 1 and checks nothing; the grid's methods check the row before they call
    // it.
    void Changer(int ligne, int colonne) {
        emit dataChanged(index(ligne - 1, colonne - 1), index(ligne - 1, colonne - 1));
    }
    void ChangerEntete() { emit headerDataChanged(Qt::Horizontal, 0, GrilleTableau::NbColonnes - 1); }

    // The k-th text belongs to kind k, since the list is the front part of TypesLigne. The second
    // bound keeps a larger nbChoix inside the table.
    static QStringList Liste(int nbChoix) {
        QStringList textes;
        for (int k = 0; k < nbChoix && k < NbTypesLigne; ++k)
            textes << TexteTypeLigne(k);
        return textes;
    }

signals:
    void TypeChoisi(int ligne, int type);
};

GrilleTableau::GrilleTableau(QWidget* parent, modeles_tableaux::EtatModelesTableaux& etatModeles)
    : QTableView(parent), etat(etatModeles), modele(new ModeleGrilleTableau(this)) {
    setObjectName(u"vaSpreadInsert"_s);
    setAccessibleName(u"Lignes du tableau"_s);
    setModel(modele);
    setItemDelegateForColumn(ColonneEspacement - 1, new DelegueBoutonGrille(this));
    setItemDelegateForColumn(ColonneDefLibelles - 1, new DelegueBoutonGrille(this));
    setItemDelegateForColumn(ColonneDefValeur - 1, new DelegueBoutonGrille(this));
    setItemDelegateForColumn(ColonneType - 1, new DelegueListeGrille(this));
    // The current cell shows by its focus frame; nothing is ever selected.
    setSelectionMode(QAbstractItemView::NoSelection);
    // No click or key opens an editor by itself; the kind list opens only through
    // OuvrirListeTypes, which calls edit() explicitly.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    // Tab leaves the grid, as it left the spreadsheet; arrows move between cells.
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);

    QFont police(u"Verdana"_s);
    police.setPointSize(7);
    setFont(police);

    // Beside the grid rather than in it: assistive tools see a table's cells and headers only.
    ComboVoirLibelleX = new QComboBox(parent ? parent : this);
    ComboVoirLibelleX->setObjectName(u"ComboVoirLibelleX"_s);
    ComboVoirLibelleX->setAccessibleName(u"Colonne de libellé affichée"_s);
    ComboVoirLibelleX->setFont(police);
    ComboVoirLibelleX->hide();
    // `activated` comes from the user's choice only, not from setCurrentIndex, so code that sets
    // the choice has to refresh the previews itself.
    connect(ComboVoirLibelleX, &QComboBox::activated, this, [this](int) { AfficherApercuLibelles(); });

    connect(modele, &ModeleGrilleTableau::TypeChoisi, this, [this](int ligne, int type) {
        // The choice arrives from inside the list editor's write to the model. Delaying the signal
        // lets that write finish before a handler rebuilds the rows.
        PlusTard([this, ligne, type] { emit TypeLigneChange(ligne, type); });
    });
    // Comes last because it measures with the grid's font and reads ComboVoirLibelleX, both set
    // just above.
    AjusterDimensions();
}

GrilleTableau::~GrilleTableau() = default;

// Model numbers start at 1 and entry 0 is not shown: with three entries, only 1 and 2 are valid.
// The model is looked up at each call instead of being kept, so callers see the list as it is now
// and must handle null.
const modeles_tableaux::ModeleTableau* GrilleTableau::ModeleCourant() const {
    const auto& modeles = etat.ModelesTableaux;
    if (numeroTableau < 1 || numeroTableau >= static_cast<int>(modeles.size())) return nullptr;
    return &modeles[static_cast<std::size_t>(numeroTableau)];
}

int GrilleTableau::AfficherTableau(int numero) {
    // Set before the grid is prepared, because the column choice and the length of each row's list
    // are read from the current model.
    numeroTableau = numero;
    PreparerGrilleTableau();
    const modeles_tableaux::ModeleTableau* m = ModeleCourant();
    if (!m) return -1;
    const int n = modeles_tableaux::LignesUtiles(*m);
    for (int i = 1; i <= n; ++i) {
        // The order in this loop matters: the row must exist before it can be filled, its list
        // length decides which kind is accepted, and the colour is taken from the kind stored.
        // Label cell 1 fits the column choice, which was just put back to its first entry.
        AjouterLigneGrille();
        const modeles_tableaux::LigneTableau& ligne = m->Ligne(i);
        DefinirTypeLigne(i, modeles_tableaux::TypeLigneDeCode(ligne.Valeur.Texte));
        ColorerLigneGrille(i);
        DefinirTexteApercu(i, ligne.Libelles[1].Texte);
    }
    return modeles_tableaux::TypeTableauDesLignes(*m);
}

void GrilleTableau::PreparerGrilleTableau() {
    modele->Vider();
    // Forgets a button still held down, so that a release arriving after the refill does not count
    // as a click on a new row.
    boutonEnfonce = QPersistentModelIndex();
    // Must come before AjusterDimensions, which reads this policy to decide whether the preview
    // column takes the scroll bar's room.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    modele->enteteApercu = QString::fromUtf16(Colonnes[ColonneApercu - 1].entete);
    modele->ChangerEntete();
    PreparerChoixColonneLibelle();
    AjusterDimensions();
}

void GrilleTableau::MasquerChoixColonneLibelle() {
    ComboVoirLibelleX->hide();
}

void GrilleTableau::PreparerChoixColonneLibelle() {
    const modeles_tableaux::ModeleTableau* m = ModeleCourant();
    // Without a model, one column is assumed, which leads to the plain header. The count is capped
    // at NbColLibellesMax, the limit ColonneLibelleApercue also applies.
    const int nbColonnes = m ? std::min<int>(m->NbColLibelles, modeles_tableaux::NbColLibellesMax) : 1;
    if (nbColonnes > 1) {
        ComboVoirLibelleX->clear();
        for (int k = 1; k <= nbColonnes; ++k)
            ComboVoirLibelleX->addItem(TexteChoixColonne(k));
        ComboVoirLibelleX->setCurrentIndex(0);
        PlacerChoixColonneLibelle();
        ComboVoirLibelleX->show();
        // The list may be a sibling of the grid, sharing its parent; raising it keeps it drawn
        // above the header it covers.
        ComboVoirLibelleX->raise();
        // Needed because setCurrentIndex sends no `activated`. While the grid is being prepared it
        // has no rows, so this call changes nothing then.
        AfficherApercuLibelles();
    } else {
        ComboVoirLibelleX->hide();
        modele->enteteApercu = QString::fromUtf16(Colonnes[ColonneApercu - 1].entete);
        modele->ChangerEntete();
    }
}

int GrilleTableau::ColonneLibelleApercue() const {
    // isHidden tells whether the list itself was hidden, not whether it is on screen, so the
    // user's column still counts while the window around it is not shown.
    if (ComboVoirLibelleX->isHidden()) return 1;
    // An empty list has index -1, which gives 0 and is raised to 1.
    return std::clamp(ComboVoirLibelleX->currentIndex() + 1, 1, modeles_tableaux::NbColLibellesMax);
}

void GrilleTableau::AfficherApercuLibelles() {
    const modeles_tableaux::ModeleTableau* m = ModeleCourant();
    if (!m) return;
    const int k = ColonneLibelleApercue();
    // The grid and the model can differ in length, for example just after AjouterLigneGrille; the
    // smaller count keeps both accesses in range, and rows beyond it keep their text.
    const int n = std::min(modeles_tableaux::LignesUtiles(*m), NombreLignes());
    for (int i = 1; i <= n; ++i)
        DefinirTexteApercu(i, m->Ligne(i).Libelles[static_cast<std::size_t>(k)].Texte);
}

void GrilleTableau::AjouterLigneGrille() {
    const modeles_tableaux::ModeleTableau* m = ModeleCourant();
    modele->Ajouter(m && m->MultiDossiers != 0 ? NbTypesLigneMultiDossiers : NbTypesLigne);
    // True only once, when row 13 arrives: the bar appears and the columns are laid out again.
    // Later rows find the policy already set and skip the costly measuring.
    if (NombreLignes() > LignesVisibles && verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOn) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        AjusterDimensions();
    }
}

void GrilleTableau::RemplirListeTypesLigne(int ligne) {
    if (ligne < 1 || ligne > NombreLignes()) return;
    const modeles_tableaux::ModeleTableau* m = ModeleCourant();
    LigneGrille& l = modele->lignes[static_cast<std::size_t>(ligne - 1)];
    l.nbChoix = m && m->MultiDossiers != 0 ? NbTypesLigneMultiDossiers : NbTypesLigne;
    // A row of kind 5 whose list shrinks from nine entries to four loses its kind, while a row of
    // kind 2 keeps it. The colour is left as it was, so call ColorerLigneGrille to bring it in
    // line.
    if (l.type >= l.nbChoix) l.type = modeles_tableaux::AucunTypeLigne;
    modele->Changer(ligne, ColonneType);
}

// Reads the stored kind, so it has to be called after DefinirTypeLigne or after the user's choice.
// Both coloured columns are announced separately.
void GrilleTableau::ColorerLigneGrille(int ligne) {
    if (ligne < 1 || ligne > NombreLignes()) return;
    LigneGrille& l = modele->lignes[static_cast<std::size_t>(ligne - 1)];
    l.couleur = CouleurTypeLigne(l.type);
    modele->Changer(ligne, ColonneType);
    modele->Changer(ligne, ColonneApercu);
}

int GrilleTableau::NombreLignes() const {
    return modele->rowCount();
}

int GrilleTableau::LigneCourante() const {
    const QModelIndex courant = currentIndex();
    return courant.isValid() ? courant.row() + 1 : 0;
}

void GrilleTableau::DefinirLigneCourante(int ligne) {
    if (ligne < 1 || ligne > NombreLignes()) return;
    // Keeps the user's column when moving to another row; with no current cell, the preview column
    // is used.
    const int colonne = currentIndex().isValid() ? currentIndex().column() : ColonneApercu - 1;
    setCurrentIndex(modele->index(ligne - 1, colonne));
}

int GrilleTableau::TypeLigne(int ligne) const {
    if (ligne < 1 || ligne > NombreLignes()) return modeles_tableaux::AucunTypeLigne;
    return modele->lignes[static_cast<std::size_t>(ligne - 1)].type;
}

// Writes the row directly instead of going through setData, so no TypeLigneChange is sent and a
// handler can call it without being called back.
void GrilleTableau::DefinirTypeLigne(int ligne, int type) {
    if (ligne < 1 || ligne > NombreLignes()) return;
    LigneGrille& l = modele->lignes[static_cast<std::size_t>(ligne - 1)];
    // A kind that the row's list lacks cannot be chosen in it.
    l.type = type >= 0 && type < l.nbChoix ? type : modeles_tableaux::AucunTypeLigne;
    modele->Changer(ligne, ColonneType);
}

std::vector<int> GrilleTableau::TypesLignes() const {
    std::vector<int> types;
    types.reserve(modele->lignes.size());
    for (const LigneGrille& l : modele->lignes)
        types.push_back(l.type);
    return types;
}

QStringList GrilleTableau::ListeTypesLigne(int ligne) const {
    if (ligne < 1 || ligne > NombreLignes()) return {};
    return ModeleGrilleTableau::Liste(modele->lignes[static_cast<std::size_t>(ligne - 1)].nbChoix);
}

QColor GrilleTableau::CouleurLigne(int ligne) const {
    if (ligne < 1 || ligne > NombreLignes()) return Qt::black;
    return modele->lignes[static_cast<std::size_t>(ligne - 1)].couleur;
}

QString GrilleTableau::TexteApercu(int ligne) const {
    if (ligne < 1 || ligne > NombreLignes()) return {};
    return modele->lignes[static_cast<std::size_t>(ligne - 1)].apercu;
}

void GrilleTableau::DefinirTexteApercu(int ligne, const QString& texte) {
    if (ligne < 1 || ligne > NombreLignes()) return;
    modele->lignes[static_cast<std::size_t>(ligne - 1)].apercu = texte;
    modele->Changer(ligne, ColonneApercu);
}

void GrilleTableau::DefinirImagesBoutons(const QIcon& bouton1, const QIcon& bouton2) {
    modele->bouton1 = bouton1;
    modele->bouton2 = bouton2;
    // The pictures serve every row, so the whole visible area is repainted instead of announcing
    // each button cell.
    viewport()->update();
}

bool GrilleTableau::EstBouton(int colonne) const {
    return colonne == ColonneEspacement || colonne == ColonneDefLibelles || colonne == ColonneDefValeur;
}

// A zero delay runs the action once control is back in the event loop. Because the grid is the
// timer's context object, the action is dropped if the grid is destroyed first. Actions should
// capture row and column by value, since the locals they come from are gone by then.
void GrilleTableau::PlusTard(std::function<void()> action) {
    QTimer::singleShot(0, this, std::move(action));
}

void GrilleTableau::OuvrirListeTypes(const QModelIndex& index) {
    // Makes the cell current first, so that LigneCourante already answers this row while the list
    // is open.
    setCurrentIndex(index);
    edit(index);
}

void GrilleTableau::keyPressEvent(QKeyEvent* evenement) {
    const QModelIndex courant = currentIndex();
    // Column 0 stands for no current cell; it matches no column, so the tests below need no
    // separate check.
    const int colonne = courant.isValid() ? courant.column() + 1 : 0;
    if (evenement->key() == Qt::Key_Delete) {
        PlusTard([this] { emit SuppressionDemandee(); });
        return;
    }
    // A button cell is pressed by Space or Return, as a focused button is.
    const bool presser = evenement->key() == Qt::Key_Space || evenement->key() == Qt::Key_Return ||
                         evenement->key() == Qt::Key_Enter;
    // The keypad modifier is masked out because the Enter key of the number pad carries it; with
    // Shift, Ctrl or Alt held, the key is not a press.
    if (presser && (evenement->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && EstBouton(colonne)) {
        const int ligne = courant.row() + 1;
        PlusTard([this, colonne, ligne] { emit BoutonClique(colonne, ligne); });
        return;
    }
    // Space appears in both tests without conflict: button cells have already returned above, and
    // here only column 4 reacts.
    const bool ouvrir = evenement->key() == Qt::Key_Space || evenement->key() == Qt::Key_F4 ||
                        (evenement->key() == Qt::Key_Down && (evenement->modifiers() & Qt::AltModifier));
    if (ouvrir && colonne == ColonneType) {
        OuvrirListeTypes(courant);
        return;
    }
    // All other keys, the arrows among them, keep the standard table behaviour.
    QTableView::keyPressEvent(evenement);
}

void GrilleTableau::mousePressEvent(QMouseEvent* evenement) {
    const QModelIndex index = indexAt(evenement->position().toPoint());
    if (evenement->button() == Qt::LeftButton && index.isValid() && EstBouton(index.column() + 1)) {
        // Recorded so that the cell can be drawn pressed through BoutonEnfonce and so that the
        // release can be compared with it. The repaint is needed because the model has not
        // changed.
        boutonEnfonce = index;
        viewport()->update(visualRect(index));
    }
    QTableView::mousePressEvent(evenement);
}

void GrilleTableau::mouseReleaseEvent(QMouseEvent* evenement) {
    const QModelIndex index = indexAt(evenement->position().toPoint());
    // Copied because the member is cleared before the comparison below. The old cell is repainted
    // while its index is still known.
    const QPersistentModelIndex enfonce = boutonEnfonce;
    if (boutonEnfonce.isValid()) {
        viewport()->update(visualRect(boutonEnfonce));
        boutonEnfonce = QPersistentModelIndex();
    }
    QTableView::mouseReleaseEvent(evenement);
    if (evenement->button() != Qt::LeftButton || !index.isValid()) return;
    // A click needs press and release on the same cell: pressing the button of row 3 and letting
    // go on the button of row 4 sends nothing.
    if (enfonce.isValid() && enfonce == index) {
        const int colonne = index.column() + 1;
        const int ligne = index.row() + 1;
        PlusTard([this, colonne, ligne] { emit BoutonClique(colonne, ligne); });
    } else if (index.column() + 1 == ColonneType) {
        OuvrirListeTypes(index);
    }
}

// Qt delivers the second press of a double click here, so for two presses on the same cell the
// button is not recorded again, and a button cell gives one BoutonClique followed by DoubleClic.
void GrilleTableau::mouseDoubleClickEvent(QMouseEvent* evenement) {
    const QModelIndex index = indexAt(evenement->position().toPoint());
    QTableView::mouseDoubleClickEvent(evenement);
    if (evenement->button() != Qt::LeftButton || !index.isValid()) return;
    // Keeps the promise that the row of a DoubleClic is the current row by the time the signal is
    // sent.
    setCurrentIndex(index);
    const int colonne = index.column() + 1;
    const int ligne = index.row() + 1;
    PlusTard([this, colonne, ligne] { emit DoubleClic(colonne, ligne); });
}

// Qt calls this when the table's layout changes; the list over the header has to be moved along,
// because it is not part of the header.
void GrilleTableau::updateGeometries() {
    QTableView::updateGeometries();
    PlacerChoixColonneLibelle();
}

// A list that is a sibling of the grid does not move with it, so it is placed again here.
void GrilleTableau::moveEvent(QMoveEvent* evenement) {
    QTableView::moveEvent(evenement);
    PlacerChoixColonneLibelle();
}

void GrilleTableau::PlacerChoixColonneLibelle() {
    // Layouts come while the grid is being built.
    if (!ComboVoirLibelleX) return;
    const QHeaderView* entete = horizontalHeader();
    const int section = ColonneApercu - 1;
    // The header's position is in grid coordinates, while setGeometry expects those of the list's
    // parent, hence the mapping.
    const QPoint coin = mapTo(ComboVoirLibelleX->parentWidget(),
                              QPoint(entete->x() + entete->sectionViewportPosition(section), entete->y()));
    ComboVoirLibelleX->setGeometry(QRect(coin, QSize(entete->sectionSize(section), entete->height())));
}

// Works out every size from the font and the style, then fixes the size of the whole grid. It must
// run again whenever the scroll bar policy changes, and needs ComboVoirLibelleX to exist.
void GrilleTableau::AjusterDimensions() {
    const QFontMetrics mesure(font());
    const int margeEntete = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);

    // What a combo box of this height takes besides its text.
    QStyleOptionComboBox liste;
    liste.initFrom(this);
    liste.rect = QRect(0, 0, 1000, PointsVersPixels(HauteurLignes));
    liste.frame = true;
    // The style is asked for the text area of a list 1000 pixels wide; the rest is frame and
    // arrow, plus 4 pixels to spare. A text area of 975 would give 1000 - 975 + 4 = 29.
    const int bordsListe =
        1000 -
        style()->subControlRect(QStyle::CC_ComboBox, &liste, QStyle::SC_ComboBoxEditField, this).width() + 4;

    // Widths from the grid's units, widened where a fixed text would not show whole.
    largeurs.assign(NbColonnes, 0);
    // Column 1 starts from 4 x 7 = 28 pixels and column 4 from 30 x 7 = 210; a longer heading with
    // its margins wins over either.
    for (int c = 0; c < NbColonnes; ++c)
        largeurs[static_cast<std::size_t>(c)] = std::max(
            Colonnes[static_cast<std::size_t>(c)].largeur * PixelsParCaractere,
            mesure.horizontalAdvance(QString::fromUtf16(Colonnes[static_cast<std::size_t>(c)].entete)) +
                2 * margeEntete + 2);
    int texteTypes = 0;
    for (int k = 0; k < NbTypesLigne; ++k)
        texteTypes = std::max(texteTypes, mesure.horizontalAdvance(TexteTypeLigne(k)));
    // The longest of all nine kinds counts even for a comparison table, so the grid has the same
    // width for every model.
    largeurs[ColonneType - 1] = std::max(largeurs[ColonneType - 1], texteTypes + bordsListe + 1);
    QStyleOptionComboBox choix;
    choix.initFrom(ComboVoirLibelleX);
    choix.rect = QRect(0, 0, 1000, ComboVoirLibelleX->sizeHint().height());
    choix.frame = true;
    const int bordsChoix =
        1000 -
        ComboVoirLibelleX->style()
            ->subControlRect(QStyle::CC_ComboBox, &choix, QStyle::SC_ComboBoxEditField, ComboVoirLibelleX)
            .width() +
        4;
    // The preview column must also hold the choice list laid over its header, measured with its
    // longest numbered entry.
    largeurs[ColonneApercu - 1] =
        std::max(largeurs[ColonneApercu - 1],
                 QFontMetrics(ComboVoirLibelleX->font())
                         .horizontalAdvance(TexteChoixColonne(modeles_tableaux::NbColLibellesMax)) +
                     bordsChoix);

    // Rows as high as the grid's, or as the text and a list's frame need.
    const int hauteurLigne = std::max(PointsVersPixels(HauteurLignes), mesure.height() + 4);
    const int hauteurEntete = std::max({PointsVersPixels(HauteurEntete), mesure.height() + 2 * margeEntete,
                                        ComboVoirLibelleX->minimumSizeHint().height()});
    // Lowers the header's own minimum, so that it does not stand in the way of the row height
    // computed here.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(hauteurLigne);
    horizontalHeader()->setFixedHeight(hauteurEntete);
    // Row numbers up to 511 without the header growing as rows come.
    const int largeurNumeros = mesure.horizontalAdvance(u"511"_s) + 2 * margeEntete + 4;
    verticalHeader()->setFixedWidth(largeurNumeros);

    // The vertical scroll bar comes with the thirteenth row; until then the preview column takes
    // its room, so the grid keeps its size.
    largeurBarre = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const bool barre = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    for (int c = 0; c < NbColonnes; ++c)
        setColumnWidth(c, largeurs[static_cast<std::size_t>(c)] +
                              (c == ColonneApercu - 1 && !barre ? largeurBarre : 0));
    // The bar's width is counted whether or not the bar is shown. With 17 pixels, the preview
    // column is 17 wider without it, and the total stays the same when row 13 comes.
    int largeur = 2 * frameWidth() + largeurNumeros + largeurBarre;
    for (int l : largeurs)
        largeur += l;
    setFixedSize(largeur, 2 * frameWidth() + hauteurEntete + LignesVisibles * hauteurLigne);
    // The header's height and column positions have just changed, so the list is laid over them
    // again.
    PlacerChoixColonneLibelle();
}

#include "GrilleTableau.moc"

} // namespace modeles_tableaux_ui
