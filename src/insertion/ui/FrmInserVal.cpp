/*
 * Runs the dialog that builds a data code and inserts it into a document or a table cell. The
 * constructor creates the controls from the tables in FrmInserVal::Tables, connects them, then
 * fills the lists; Preparer afterwards sets the target cell, adds a third tab for some table types
 * and preselects the choices of an existing code. Tab and option clicks decide which frames show,
 * and ActualiserInserer shows the insertion button only while ChoixComplet holds. Inserer turns
 * the current choice into a code stored in the shared state returned by insertion::Insertion(),
 * and InsererPendant sends it and closes on success. That state also holds the target cell, which
 * is cleared when the dialog is hidden or destroyed.
 */
#include "FrmInserVal.h"

#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/ArbreClesQt.h"
#include "foundation/ui/OngletsClavier.h"
#include "foundation/ui/OutilsFenetres.h"
#include "generator/Formules.h"
#include "graph_models/ArbreSeries.h"
#include "graph_models/ui/ArbreSeriesQt.h"
#include "insertion/ui/LiensInsertion.h"
#include "shell/habillage/ui/comSkin.h"
#include "tables_crops/Catalogues.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <exception>

namespace insertion_ui {

// Private to this program's drags: SurveillanceFormule accepts a drop on the formula box by this
// type, so text dragged from elsewhere is refused.
const QString ArbreSeriesGlisse::TypeMime = QStringLiteral("application/x-quiltar-cle-serie");

QStringList ArbreSeriesGlisse::mimeTypes() const {
    return {TypeMime};
}

// Carries the key of the first dragged row, or no bytes when the list is empty. The drop handler
// tests the type alone and then works from the tree's selection, not from these bytes.
QMimeData* ArbreSeriesGlisse::mimeData(const QList<QTreeWidgetItem*>& elements) const {
    auto* donnees = new QMimeData;
    donnees->setData(TypeMime, elements.isEmpty() ? QByteArray()
                                                  : fondation_ui::CleDElement(elements.first()).toUtf8());
    return donnees;
}

namespace {

constexpr int Largeur = 9160;
constexpr int Hauteur = 7700;
constexpr int LeftOnglets = 380;
constexpr int TopOnglets = 1260;
constexpr int LargeurOnglets = 8400;
constexpr int TopPage = 1760;
constexpr int HauteurPage = 5000;
// The right column of tabs 1 and 3, beside the tree.
constexpr int LeftDroite = 3900;
// The right column ends where the tabs do: 380 + 8400 - 3900 = 4880 twips.
constexpr int LargeurDroite = LeftOnglets + LargeurOnglets - LeftDroite;
constexpr int TopFormule = 4380;
// Fills the page down to its bottom: 1760 + 5000 - 4380 = 2380 twips, ending at 6760, 200 above
// the bottom buttons.
constexpr int HauteurFormule = TopPage + HauteurPage - TopFormule;
constexpr int TopBoutons = 6960;

// A pointer to a member of the window, not to a control: the constant tables can name controls
// that do not exist yet, and the building loops store each new control through it.
template <class T> using Membre = T* FrmInserVal::*;

// The frames, on the window: member, caption, place in twips, and for one without a caption
// the name assistive tools read.
struct CadreInserVal {
    Membre<QGroupBox> membre;
    const char16_t* titre;
    int left, top, largeur, hauteur;
    const char16_t* nom = u"";
};

// Options, inside their frame: member, frame, caption, place; what clicking does.
struct OptionDecrite {
    Membre<QRadioButton> membre;
    Membre<QGroupBox> cadre;
    const char16_t* texte;
    int left, top;
    FrmInserVal::Option option;
};

// Choix passes the position in this list on, not the text. Inserting or moving an entry changes
// what the existing positions mean to the code builder.
constexpr const char16_t* ItemsValeur[] = {
    u"somme de la série",  u"moyenne de la série", u"minimale de la série", u"maximale de la série",
    u"pour l'année début", u"pour la 1ère année",  u"pour la 2e année",     u"pour la 3e année",
    u"pour la 4e année",   u"pour la 5e année",    u"pour la 6e année",     u"pour la 7e année",
    u"pour la 8e année",   u"pour la 9e année"};
constexpr const char16_t* ItemsAnMinMax[] = {u"minimale", u"maximale"};
// For the first seven entries the position is the number of decimals; AUTO is position 7, the one
// both decimal lists start on.
constexpr const char16_t* ItemsDecimales[] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"AUTO"};
// Used by their text: the formula's year and the year of an added series go into the code as the
// digit shown.
constexpr const char16_t* ItemsAnnees[] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"};
// Used by position, which IndiceChamp turns into the field's index: "début" gives 0 and the others
// their own number.
constexpr const char16_t* ItemsExercices[] = {u"début", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"};
// In this list and the other field lists, the caption itself is handed to
// DictionnaireInfosGenerales, and PrereglerCode compares it with the label the dictionary gives
// back. A reworded caption has to stay in step with the dictionary.
constexpr const char16_t* ItemsCaraExpl[] = {u"Nom exploitant/société",
                                             u"Nom exploitant/1er ass. JA",
                                             u"Nom de l'exploitant",
                                             u"Nom de la société",
                                             u"Situation exploitant/ass.JA",
                                             u"Age exploitant/1er ass. JA",
                                             u"Type indiv./société",
                                             u"Rue/lieu-dit",
                                             u"Commune",
                                             u"Numéro téléphone",
                                             u"Numéro de fax",
                                             u"Région agricole",
                                             u"Autre(s) activité(s)",
                                             u"Banque",
                                             u"Numéro d'adhérent"};
constexpr const char16_t* ItemsCaraAss[] = {
    u"Infos complètes associés", u"Nombre d'associés",   u"Nom des associés",      u"Associés nés le...",
    u"Situation des associés",   u"Nb associés J.A.",    u"Nom des associés J.A.", u"Nom du 1er associé",
    u"Nom du 2ème associé",      u"Nom du 3ème associé", u"Nom du 4ème associé",   u"Nom du 5ème associé",
    u"Nom du 6ème associé",      u"Nom du 7ème associé", u"Nom du 8ème associé",   u"Nom du 9ème associé",
    u"Nom du 10ème associé"};
constexpr const char16_t* ItemsCaraEtude[] = {u"Date début d'étude", u"Nb Année d'étude",
                                              u"Nom du Conseiller", u"Description projet"};
constexpr const char16_t* ItemsCaraDoss[] = {u"Nom du dossier",        u"Chemin du dossier",
                                             u"Date création dossier", u"Mois Rembours. TVA",
                                             u"Devise Euros/Francs",   u"Mode commercialisation"};
constexpr const char16_t* ItemsDateExe[] = {
    u"Date complète : début - fin", u"Année début sur 2 chiffres", u"Année fin sur 2 chiffres",
    u"Année début sur 4 chiffres",  u"Année fin sur 4 chiffres",   u"Mois début sur 2 chiffres",
    u"Mois fin sur 2 chiffres",     u"Mois début en clair",        u"Mois fin en clair"};
constexpr const char16_t* ItemsCoordsOrganisme[] = {
    u"Nom abrégé", u"Nom complet", u"Rue / Lieu-dit", u"C.P - Ville", u"Téléphone", u"Fax", u"Logo"};
// For the lists filled at run time: the organisations by RemplirListes, the general information by
// ConfigurerOngletsInserVal.
constexpr std::span<const char16_t* const> SansItems{};

// The lists: member, frame, accessible name, items, selection after set-up (-1 none), place.
struct ListeDecrite {
    Membre<QComboBox> membre;
    Membre<QGroupBox> cadre;
    const char16_t* nom;
    // A view, not a copy: it has to point to an array that lives as long as the program, as the
    // constants above do.
    std::span<const char16_t* const> items;
    int selection;
    int left, top, largeur;
};

// Captions that are not controls: frame, text, place (a Left below 0: after the control before),
// and the list that follows on the same row, if any.
struct LibelleDecrit {
    Membre<QGroupBox> cadre;
    const char16_t* texte;
    int left, top;
    Membre<QComboBox> liste = nullptr;
};

// Plain buttons of the formula editor: member, frame, caption, place (a Left below 0: after the
// button before), action.
struct BoutonDecrit {
    Membre<QPushButton> membre;
    Membre<QGroupBox> cadre;
    const char16_t* texte;
    int left, top;
    void (FrmInserVal::*action)();
};

// The third tab of cell mode, by table type 1 to 3: its caption and the two items of the
// general-information list.
struct TroisiemeOnglet {
    const char16_t* titre;
    const char16_t* unite;
    const char16_t* libelle;
    // Adds the rows of the third tab's tree under the given parent key.
    bool (*remplir)(fondation::ArbreCles&, const QString&);
};
// Fixes the third argument so that the function fits the signature of TroisiemeOnglet::remplir.
bool LignesCultureAnnuelle(fondation::ArbreCles& arbre, const QString& parent) {
    return tableaux_cultures::ListeLignesCultureAnnuelle(arbre, parent, false);
}
// Indexed by table type minus one, so the order of the rows is the order of the types;
// ConfigurerOngletsInserVal checks the range 1 to 3 before reading it.
constexpr TroisiemeOnglet OngletsCellule[] = {
    {u"Données Cultures", u" Unité de la culture", u" Libellé de la culture", &LignesCultureAnnuelle},
    {u"Données Cultures pérennes", u" Unité de la culture pérenne", u" Libellé de la culture pérenne",
     &tableaux_cultures::ListeLignesCulturePerenne},
    {u"Données Activités libres animales", u" Unité de l'activité libre ani.",
     u" Libellé de l'activité libre ani.", &tableaux_cultures::AjouterArbreActiLibres},
};

const QString AucunOrganisme =
    QStringLiteral("Aucun organisme n'est enregistré dans les paramètres de Kalvo.");

// The bullet picture is what tells a series from a heading in both trees. A null element, meaning
// nothing selected, is not a series.
bool EstSerie(const QTreeWidgetItem* element) {
    return element && fondation_ui::ImageDElement(element) == u"puce";
}

// Reads the selection and not the current row, because a tree can have a current row while nothing
// is selected. Null when the selection is empty.
QTreeWidgetItem* Selection(const QTreeWidget* vue) {
    const QList<QTreeWidgetItem*> choisis = vue->selectedItems();
    return choisis.isEmpty() ? nullptr : choisis.first();
}

// "LG(" stem + series part [+ "!A" year] + ")" of a series key "STEM.DON+STEM-12:2"; none when the
// key has no "." or no "-" after it.
std::optional<QString> ReferenceSerie(const QString& cle, const QString& annee) {
    // Traced on "STEM.DON+STEM-12:2": the dot is at 4, so the stem is "STEM"; the dash is at 13
    // and the colon at 16, so three characters, "-12", are kept. The result is "LG(STEM-12)", or
    // "LG(STEM-12!A3)" for the year 3.
    const qsizetype point = cle.indexOf(u'.');
    if (point < 0) return std::nullopt;
    // Searched from the dot onwards, so a dash inside the stem is not taken for the start of the
    // series part.
    const qsizetype tiret = cle.indexOf(u'-', point);
    if (tiret < 0) return std::nullopt;
    // The colon is optional: without one, the length of -1 keeps everything from the dash to the
    // end.
    const qsizetype deuxPoints = cle.indexOf(u':', tiret);
    QString reference =
        QStringLiteral("LG(") + cle.left(point) + cle.mid(tiret, deuxPoints < 0 ? -1 : deuxPoints - tiret);
    if (!annee.isEmpty()) reference += QStringLiteral("!A") + annee;
    return reference + u')';
}

// Watches the formula box: a click chooses the formula option (typing does too, see the
// constructor; reaching it with Tab does not), and a series dragged from the tree may be dropped
// there while that option is set.
class SurveillanceFormule : public QObject {
public:
    // `formuleChoisie`: whether the formula option is set; `choisirFormule` sets it;
    // `ajouterSerie` opens the addition of the series selected in the tree.
    SurveillanceFormule(QObject* parent, std::function<bool()> formuleChoisie,
                        std::function<void()> choisirFormule, std::function<void()> ajouterSerie)
        : QObject(parent), formuleChoisie_(std::move(formuleChoisie)),
          choisirFormule_(std::move(choisirFormule)), ajouterSerie_(std::move(ajouterSerie)) {}

protected:
    // Mouse presses go on to the box after the option is set, so the click still places the
    // cursor. Drag and drop events are answered here and stopped with true, which keeps the line
    // edit from handling the drop as ordinary text.
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        switch (evenement->type()) {
        case QEvent::MouseButtonPress:
            if (!formuleChoisie_()) choisirFormule_();
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events both derive from QDropEvent in Qt, so one cast serves the two.
            auto* glisse = static_cast<QDropEvent*>(evenement);
            if (Accepte(glisse)) {
                glisse->acceptProposedAction();
            } else {
                glisse->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* depot = static_cast<QDropEvent*>(evenement);
            if (Accepte(depot)) {
                depot->acceptProposedAction();
                // Nothing is written yet: the callback opens the frame where the user confirms the
                // series and may choose its year.
                ajouterSerie_();
            } else {
                depot->ignore();
            }
            return true;
        }
        default:
            break;
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    // Asked again at each move and at the drop, so the answer follows the option as it stands at
    // that moment.
    bool Accepte(const QDropEvent* evenement) const {
        return formuleChoisie_() && evenement->mimeData() &&
               evenement->mimeData()->hasFormat(ArbreSeriesGlisse::TypeMime);
    }

    std::function<bool()> formuleChoisie_;
    std::function<void()> choisirFormule_;
    std::function<void()> ajouterSerie_;
};

} // namespace

// The tables of controls: a member of the window, so that they name its private controls.
struct FrmInserVal::Tables {
    // FrameFormule, FrameAjoutSerie and FrameInser2 share one place, and FrameChamps covers the
    // whole page. CliquerOnglet, OuvrirAjoutSerie and FermerAjoutSerie decide which of them is
    // seen.
    static constexpr CadreInserVal Cadres[] = {
        {&FrmInserVal::FrameValeur, u"", LeftOnglets, TopPage, LeftDroite - LeftOnglets - 120, HauteurPage,
         u"Séries de données"},
        {&FrmInserVal::FrameInser1, u"Insérer pour la série de données sélectionnée", LeftDroite, TopPage,
         LargeurDroite, TopFormule - TopPage - 100},
        {&FrmInserVal::FrameFormule, u"", LeftDroite, TopFormule, LargeurDroite, HauteurFormule,
         u"Formule de calcul"},
        {&FrmInserVal::FrameAjoutSerie, u"", LeftDroite, TopFormule, LargeurDroite, HauteurFormule},
        {&FrmInserVal::FrameInser2, u"", LeftDroite, TopFormule, LargeurDroite, HauteurFormule,
         u"Ligne en cours"},
        {&FrmInserVal::FrameChamps, u"", LeftOnglets, TopPage, LargeurOnglets, HauteurPage, u"Champs"},
    };

    // Three frames, a single choice: PoserChoix puts all these buttons in one group. The last
    // column is what CliquerOption receives on a click.
    static constexpr OptionDecrite Options[] = {
        {&FrmInserVal::OptionValeur, &FrmInserVal::FrameInser1, u"la valeur", 180, 360,
         FrmInserVal::Option::Valeur},
        {&FrmInserVal::OptionIntitule, &FrmInserVal::FrameInser1, u"le libellé de la série de données", 180,
         780, FrmInserVal::Option::Intitule},
        {&FrmInserVal::OptionAnneeVal, &FrmInserVal::FrameInser1, u"l'année de valeur", 180, 1200,
         FrmInserVal::Option::AnneeVal},
        {&FrmInserVal::OptionUnite, &FrmInserVal::FrameInser1, u"l'unité de la série de données (€, ha,...)",
         180, 1620, FrmInserVal::Option::Unite},
        {&FrmInserVal::OptionFormule, &FrmInserVal::FrameFormule,
         u"Insérer une valeur résultant de la formule :", 180, 300, FrmInserVal::Option::Formule},
        {&FrmInserVal::OptionInfoGene, &FrmInserVal::FrameInser2, u" Insérer une information générale", 180,
         360, FrmInserVal::Option::InfoGene},
    };

    // In the order they are filled.
    static constexpr ListeDecrite Listes[] = {
        {&FrmInserVal::ComboAnMinMax, &FrmInserVal::FrameInser1, u"Année minimale ou maximale", ItemsAnMinMax,
         1, 2100, 1170, 1500},
        {&FrmInserVal::ComboValeur, &FrmInserVal::FrameInser1, u"Valeur", ItemsValeur, 1, 2100, 330, 2400},
        {&FrmInserVal::ComboNbDecimal, nullptr, u"Nombre de décimales :", ItemsDecimales, 7, 0, 0, 0},
        {&FrmInserVal::ComboNbDecimalFormule, &FrmInserVal::FrameFormule, u"Décimales :", ItemsDecimales, 7,
         0, 0, 1000},
        {&FrmInserVal::ComboCaraExpl, &FrmInserVal::FrameChamps, u"Caractéristiques de l'exploitation :",
         ItemsCaraExpl, -1, 4000, 480, 4200},
        {&FrmInserVal::ComboCaraAss, &FrmInserVal::FrameChamps, u"Caractéristiques associés :", ItemsCaraAss,
         -1, 4000, 1560, 4200},
        {&FrmInserVal::ComboCaraEtude, &FrmInserVal::FrameChamps, u"Caractéristiques de l'étude :",
         ItemsCaraEtude, -1, 4000, 1020, 4200},
        {&FrmInserVal::ComboCaraDoss, &FrmInserVal::FrameChamps, u"Caractéristiques du dossier :",
         ItemsCaraDoss, -1, 4000, 2100, 4200},
        {&FrmInserVal::ComboExercices, &FrmInserVal::FrameChamps, u"Date pour l'exercice", ItemsExercices, 0,
         2400, 2640, 1200},
        {&FrmInserVal::ComboDateExe, &FrmInserVal::FrameChamps, u"Date", ItemsDateExe, -1, 4000, 2640, 4200},
        {&FrmInserVal::ComboNumAnnee, &FrmInserVal::FrameFormule, u"Année d'étude :", ItemsAnnees, 1, 0, 0,
         700},
        {&FrmInserVal::ComboAnneeValeur, &FrmInserVal::FrameAjoutSerie, u"Année de la série", ItemsAnnees, 1,
         480, 1020, 700},
        {&FrmInserVal::ComboOrganisme, &FrmInserVal::FrameChamps, u"Coordonnées", SansItems, -1, 2400, 3180,
         1200},
        {&FrmInserVal::ComboCoordsOrganisme, &FrmInserVal::FrameChamps, u"Coordonnées de l'organisme",
         ItemsCoordsOrganisme, -1, 4000, 3180, 4200},
        {&FrmInserVal::ComboInfoGene, &FrmInserVal::FrameInser2, u"Information générale", SansItems, -1, 480,
         780, 3600},
    };

    // The order matters for a Left below 0: "(sauf exception)" is placed after the year list of
    // the row before it. A caption with a list also moves that list, overriding the place given in
    // Listes.
    static constexpr LibelleDecrit Libelles[] = {
        {&FrmInserVal::FrameFormule, u"Année d'étude :", 180, 1110, &FrmInserVal::ComboNumAnnee},
        {&FrmInserVal::FrameFormule, u"(sauf exception)", -1, 1110},
        {&FrmInserVal::FrameFormule, u"Décimales :", 180, 1530, &FrmInserVal::ComboNbDecimalFormule},
        {&FrmInserVal::FrameAjoutSerie, u"Exception possible :", 180, 330},
        {&FrmInserVal::FrameChamps, u"Caractéristiques de l'exploitation :", 240, 510},
        {&FrmInserVal::FrameChamps, u"Caractéristiques de l'étude :", 240, 1050},
        {&FrmInserVal::FrameChamps, u"Caractéristiques associés :", 240, 1590},
        {&FrmInserVal::FrameChamps, u"Caractéristiques du dossier :", 240, 2130},
        {&FrmInserVal::FrameChamps, u"Date pour l'exercice", 240, 2670},
        {&FrmInserVal::FrameChamps, u":", 3720, 2670},
        {&FrmInserVal::FrameChamps, u"Coordonnées", 240, 3210},
        {&FrmInserVal::FrameChamps, u":", 3720, 3210},
    };

    // The order matters here too: each button with a Left of -1 stands right after the row above
    // it, such as the cancel button of the added series after its confirmation button.
    static constexpr BoutonDecrit Boutons[] = {
        {&FrmInserVal::comAide, &FrmInserVal::FrameFormule, u"Aide", 180, 1920,
         &FrmInserVal::AfficherAideFormule},
        {&FrmInserVal::comAffEnClair, &FrmInserVal::FrameFormule, u"Afficher en clair", -1, 1920,
         &FrmInserVal::AfficherEnClair},
        {&FrmInserVal::comAjouteSerie, &FrmInserVal::FrameAjoutSerie, u"Ajouter en fin de formule", 180, 1560,
         &FrmInserVal::AjouterSerie},
        {&FrmInserVal::comAnnuleAjout, &FrmInserVal::FrameAjoutSerie, u"Annuler", -1, 1560,
         &FrmInserVal::FermerAjoutSerie},
        {&FrmInserVal::comAideAjoutVal, &FrmInserVal::FrameAjoutSerie, u"Aide", 3600, 240,
         &FrmInserVal::AfficherAideAjout},
    };
};

// The steps depend on one another: frames first, since the other controls are their children; the
// bottom buttons before the lists are connected, since a change of selection calls
// ActualiserInserer, which shows or hides them; the lists connected before they are filled. The
// last lines set the opening state: first tab, formula option, no pending code.
FrmInserVal::FrmInserVal(fondation::Messages& messages, std::function<insertion::LiaisonInsertion()> liaison,
                         QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent), liaison_(std::move(liaison)) {
    setWindowTitle(QStringLiteral("Insertion d'une donnée Kalvo"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));
    // The default is a function and not a ready link: InsererPendant calls it at each insertion,
    // so the link is obtained at that time and not when the dialog opens.
    if (!liaison_) liaison_ = [this] { return LiaisonFenetres(messages_); };

    LabelTitre =
        PoserBandeau(QStringLiteral("- Insertion d'une donnée Kalvo -"), Largeur, [this] { AfficherAide(); });

    OngletVal = new QTabBar(this);
    OngletVal->setAccessibleName(QStringLiteral("Onglets"));
    OngletVal->addTab(QStringLiteral("Valeur ou libellé"));
    OngletVal->addTab(QStringLiteral("Champs"));
    fondation_ui::PlacerControle(OngletVal, LeftOnglets, TopOnglets, LargeurOnglets, 400);
    fondation_ui::StyleOnglets(OngletVal, {});

    for (const CadreInserVal& c : Tables::Cadres) {
        auto* cadre = new QGroupBox(QString::fromUtf16(c.titre), this);
        cadre->setAccessibleName(QString::fromUtf16(c.nom));
        fondation_ui::PlacerControle(cadre, c.left, c.top, c.largeur, c.hauteur);
        this->*c.membre = cadre;
    }
    // A placeholder caption, which OuvrirAjoutSerie replaces before it shows the frame.
    FrameAjoutSerie->setTitle(QStringLiteral("Aucune série sélectionnée"));
    PoserArbres();
    PoserChoix();

    txtFormuleTot = new QLineEdit(FrameFormule);
    txtFormuleTot->setAccessibleName(QStringLiteral("Formule"));
    fondation_ui::PlacerControle(txtFormuleTot, 180, 630, LargeurDroite - 360, 360);
    // The filter is a child of the dialog, which deletes it. Its functions capture the dialog and
    // read OptionFormule when called, which PoserChoix has already created.
    txtFormuleTot->installEventFilter(new SurveillanceFormule(
        this, [this] { return OptionFormule->isChecked(); }, [this] { CliquerOption(Option::Formule); },
        [this] { OuvrirAjoutSerie(); }));
    // textEdited reports the user's typing and not setText, so a formula written by PrereglerCode
    // or AjouterSerie does not pass through here.
    connect(txtFormuleTot, &QLineEdit::textEdited, this, [this] {
        if (!OptionFormule->isChecked()) CliquerOption(Option::Formule);
    });
    PoserBoutonsCadres();
    PoserBas();
    Charger();
    ConnecterListes();

    // The dialog shows a tree copied from the shared master tree, without altering the master's
    // own.
    modeles_graphiques_ui::AfficherArbreSeries(
        *TreeViewSeriesS,
        modeles_graphiques::CopierArbreSeries(modeles_graphiques::ArbreSeriesMaitre(), QString(), false));
    CliquerOnglet(0);
    RemplirListes();
    CliquerOption(Option::Formule);
    // The insertion state outlives the dialog, so a code left from an earlier use is dropped
    // before anything is chosen.
    insertion::DefinirCode(insertion::Insertion(), QString());
}

// The series tree (dragged into a formula) and the crop catalogue's tree.
void FrmInserVal::PoserArbres() {
    lblSeries = new QLabel(QStringLiteral("Choisissez une série de données :"), FrameValeur);
    fondation_ui::PlacerControle(lblSeries, 120, 240, LeftDroite - LeftOnglets - 360, 300);
    TreeViewSeriesS = new ArbreSeriesGlisse(FrameValeur);
    TreeViewSeriesC = new QTreeWidget(FrameValeur);
    // Both trees take the same place in the same frame; CliquerOnglet shows the first on tab 1 and
    // the second on the third tab.
    for (QTreeWidget* vue : {static_cast<QTreeWidget*>(TreeViewSeriesS), TreeViewSeriesC}) {
        modeles_graphiques_ui::ConfigurerArbre(*vue);
        fondation_ui::PlacerControle(vue, 120, 600, LeftDroite - LeftOnglets - 360, HauteurPage - 720);
        vue->setAccessibleName(lblSeries->text());
        // Connected before the trees are filled, so the heading row is stepped over as soon as it
        // becomes current.
        connect(vue, &QTreeWidget::currentItemChanged, this, [this, vue] { PasserRacine(vue); });
    }
    // Rows leave this tree but nothing can be dropped on it. CliquerOption later switches dragging
    // on and off with the formula option.
    TreeViewSeriesS->setDragDropMode(QAbstractItemView::DragOnly);
    TreeViewSeriesC->hide();
    // Return on a series does what a double click does.
    connect(TreeViewSeriesS, &QTreeWidget::itemDoubleClicked, this, [this] { OuvrirAjoutSerie(); });
    // Where the platform also activates a row on a double click, both signals arrive; the second
    // call only sets the same titles and shows the same frame again.
    connect(TreeViewSeriesS, &QTreeWidget::itemActivated, this, [this] { OuvrirAjoutSerie(); });
}

// The options, their lists and the captions beside them.
void FrmInserVal::PoserChoix() {
    // One choice across three frames: one group, so that Tab stops once and the arrows move.
    auto* groupeOptions = new QButtonGroup(this);
    // Each click handler keeps its own copy of the table row, and calls CliquerOption so that the
    // frames and trees follow the button.
    for (const OptionDecrite& o : Tables::Options) {
        auto* option = new QRadioButton(QString::fromUtf16(o.texte), this->*o.cadre);
        option->setAccessibleName(option->text().trimmed());
        groupeOptions->addButton(option);
        fondation_ui::PlacerControle(option, o.left, o.top, 0, 0);
        option->adjustSize();
        connect(option, &QRadioButton::clicked, this, [this, o] { CliquerOption(o.option); });
        this->*o.membre = option;
    }

    // A container of its own, so that CliquerOption can show or hide the caption and its list
    // together.
    FrameNbDec = new QWidget(FrameInser1);
    FrameNbDec->setAccessibleName(QStringLiteral("Décimales de la valeur"));
    fondation_ui::PlacerControle(FrameNbDec, 180, 2040, LargeurDroite - 360, 420);
    auto* nbDec = new QLabel(QStringLiteral("Nombre de décimales :"), FrameNbDec);
    nbDec->adjustSize();
    fondation_ui::PlacerControle(nbDec, 0, 60, 0, 0);

    // Creates and places the lists, still empty; RemplirListes adds their items later from the
    // same table. A row without a frame, that of ComboNbDecimal, goes into FrameNbDec.
    for (const ListeDecrite& l : Tables::Listes) {
        auto* liste = new QComboBox(l.cadre ? static_cast<QWidget*>(this->*l.cadre) : FrameNbDec);
        liste->setAccessibleName(QString::fromUtf16(l.nom));
        fondation_ui::PlacerControle(liste, l.left, l.top, l.largeur, 360);
        this->*l.membre = liste;
    }
    // Its row in the table has no usable place: it depends on the width of the caption, known only
    // once the caption has sized itself.
    fondation_ui::PlacerControle(ComboNbDecimal, fondation_ui::LeftApres(nbDec, 120), 0, 1000, 360);
    // The year's list comes after its option's caption, never over it.
    ComboAnMinMax->move(std::max(ComboAnMinMax->x(), OptionAnneeVal->geometry().right() + 6),
                        ComboAnMinMax->y());

    // The last caption or list placed. On the year row it goes from the caption to ComboNumAnnee,
    // placed 90 twips after it, and "(sauf exception)" then comes 120 twips after the list.
    const QWidget* precedent = nullptr;
    for (const LibelleDecrit& l : Tables::Libelles) {
        auto* libelle = new QLabel(QString::fromUtf16(l.texte), this->*l.cadre);
        libelle->adjustSize();
        fondation_ui::PlacerControle(
            libelle, l.left < 0 && precedent ? fondation_ui::LeftApres(precedent, 120) : l.left, l.top, 0, 0);
        precedent = libelle;
        if (l.liste) {
            QComboBox* liste = this->*l.liste;
            // The list stands 30 twips higher than its caption, which lines up the caption with
            // the text inside the taller list: 1080 against 1110 on the year row.
            fondation_ui::PlacerControle(liste, fondation_ui::LeftApres(libelle, 90), l.top - 30, 0, 0);
            precedent = liste;
        }
    }
}

// The buttons of the frames, and the year box of a series added to a formula.
void FrmInserVal::PoserBoutonsCadres() {
    // Runs on across frames, so the first button of each frame needs a real Left; a negative one
    // would be measured from a button of another frame.
    const QWidget* boutonPrecedent = nullptr;
    for (const BoutonDecrit& b : Tables::Boutons) {
        auto* bouton = new QPushButton(QString::fromUtf16(b.texte), this->*b.cadre);
        bouton->setAccessibleName(bouton->text());
        // Never the dialog's default, which QDialog would make of the first one.
        bouton->setAutoDefault(false);
        bouton->adjustSize();
        fondation_ui::PlacerControle(
            bouton, b.left < 0 && boutonPrecedent ? fondation_ui::LeftApres(boutonPrecedent, 90) : b.left,
            b.top, 0, 0);
        boutonPrecedent = bouton;
        connect(bouton, &QPushButton::clicked, this, b.action);
        this->*b.membre = bouton;
    }

    CheckAnneeValeur =
        new QCheckBox(QStringLiteral("La valeur de cette série sera issue de l'année"), FrameAjoutSerie);
    CheckAnneeValeur->setAccessibleName(CheckAnneeValeur->text());
    fondation_ui::PlacerControle(CheckAnneeValeur, 180, 660, 0, 0);
    CheckAnneeValeur->adjustSize();
    // These three share their place with frames that the first tab shows, so they start hidden.
    FrameAjoutSerie->hide();
    FrameInser2->hide();
    FrameChamps->hide();
}

// The information line and the bottom buttons.
void FrmInserVal::PoserBas() {
    lblInfo = new QLabel(QStringLiteral(" Insertion dans un modèle"), this);
    lblInfo->setFrameShape(QFrame::StyledPanel);
    lblInfo->setAlignment(Qt::AlignCenter);
    // Wide enough for the caption of a table cell.
    fondation_ui::PlacerControle(lblInfo, 2760, TopBoutons, 3640, 360);

    comAnnuler = new habillage_ui::comSkin(this);
    comAnnuler->setText(QStringLiteral("Annuler"));
    fondation_ui::PlacerControle(comAnnuler, 900, TopBoutons, 1800, 360);
    connect(comAnnuler, &habillage_ui::comSkin::Click, this, &FrmInserVal::Annuler);
    comInserData = new habillage_ui::comSkin(this);
    comInserData->setText(QStringLiteral("Insérer"));
    fondation_ui::PlacerControle(comInserData, Largeur - 2700, TopBoutons, 1800, 360);
    connect(comInserData, &habillage_ui::comSkin::Click, this, &FrmInserVal::Inserer);
    PictureCroix = fondation_ui::ImageDuProgramme(this, QStringLiteral("Fermer.png"), 420, TopBoutons);
    // Each picture repeats its button, so a change to what a button does has to be made in both
    // connections.
    RendreCliquable(PictureCroix, QStringLiteral("Annuler"), [this] { Annuler(); });
    PictureInserData =
        fondation_ui::ImageDuProgramme(this, QStringLiteral("Puce.png"), Largeur - 780, TopBoutons + 60);
    RendreCliquable(PictureInserData, QStringLiteral("Insérer"), [this] { Inserer(); });
}

// A choice in a list selects its option or its field.
void FrmInserVal::ConnecterListes() {
    // currentChanged is also sent when code moves the tab, but not when the index stays the same;
    // that is why the constructor and PrereglerCode call CliquerOnglet themselves.
    connect(OngletVal, &QTabBar::currentChanged, this, [this](int i) { CliquerOnglet(i); });
    fondation_ui::ParcourirOngletsAuClavier(this, OngletVal);
    // Whatever sets an option, a series or a field, Insert follows it.
    for (QRadioButton* option :
         {OptionValeur, OptionIntitule, OptionAnneeVal, OptionUnite, OptionInfoGene, OptionFormule})
        connect(option, &QRadioButton::toggled, this, [this] { ActualiserInserer(); });
    for (QTreeWidget* vue : {static_cast<QTreeWidget*>(TreeViewSeriesS), TreeViewSeriesC})
        connect(vue, &QTreeWidget::itemSelectionChanged, this, [this] { ActualiserInserer(); });
    // The exercise and organisation lists are not fields, but ChampChoisi depends on them through
    // IndiceChamp, so a change there can also complete or undo a choice.
    for (QComboBox* liste : ListesChamps() + QList<QComboBox*>{ComboExercices, ComboOrganisme})
        connect(liste, &QComboBox::currentIndexChanged, this, [this] { ActualiserInserer(); });
    // activated is sent for a choice by the user, even of the entry already shown, and not for
    // setCurrentIndex. Filling or presetting the lists therefore leaves the options alone.
    connect(ComboValeur, &QComboBox::activated, this, [this] { CliquerOption(Option::Valeur); });
    connect(ComboAnMinMax, &QComboBox::activated, this, [this] { CliquerOption(Option::AnneeVal); });
    connect(ComboInfoGene, &QComboBox::activated, this, [this] { CliquerOption(Option::InfoGene); });
    connect(ComboNumAnnee, &QComboBox::activated, this, [this] { CliquerOption(Option::Formule); });
    for (QComboBox* liste : ListesChamps())
        connect(liste, &QComboBox::activated, this, [this, liste] { CliquerChamp(liste); });
    // A new exercise or organisation applies to the field beside it. CliquerChamp returns at once
    // when that field has no selection, so the other fields keep theirs.
    connect(ComboExercices, &QComboBox::activated, this, [this] { CliquerChamp(ComboDateExe); });
    connect(ComboOrganisme, &QComboBox::activated, this, [this] { CliquerChamp(ComboCoordsOrganisme); });
}

// Covers a dialog prepared with a cell and destroyed without having been shown, for which no hide
// event clears the shared state.
FrmInserVal::~FrmInserVal() {
    insertion::Insertion().InsertionDansCellule = false;
    insertion::Insertion().cellule = nullptr;
}

void FrmInserVal::hideEvent(QHideEvent* evenement) {
    habillage_ui::FenetreHabillee::hideEvent(evenement);
    // The cell belongs to its opener, which may go as soon as the dialog is gone from sight,
    // however it went (closed, cancelled, unloaded): it is not reached after that. A window
    // system's own hide (minimised) keeps it.
    if (evenement->spontaneous()) return;
    insertion::Insertion().InsertionDansCellule = false;
    insertion::Insertion().cellule = nullptr;
}

// Called to aim the dialog at a cell, or at the document when the cell is null. The shared state
// is set first because ConfigurerOngletsInserVal reads it, and the code is preset last because it
// acts on the tabs and lists in place.
void FrmInserVal::Preparer(OuvertureInserVal ouverture) {
    insertion::EtatInsertion& etat = insertion::Insertion();
    etat.cellule = ouverture.cellule;
    etat.InsertionDansCellule = ouverture.cellule != nullptr;
    ConfigurerOngletsInserVal(ouverture.typeTableau);
    const bool dansCellule = ouverture.cellule != nullptr;
    LabelTitre->setText(dansCellule ? QStringLiteral("- Insertion d'une donnée Kalvo dans un tableau -")
                                    : QStringLiteral("- Insertion d'une donnée Kalvo -"));
    lblInfo->setText(dansCellule ? QStringLiteral(" Insertion dans un modèle de tableau")
                                 : QStringLiteral(" Insertion dans un modèle"));
    PrereglerCode(ouverture.code);
}

// Brings the controls back to the choice behind an existing code. Three cases: a formula, a series
// recognised by ".DON+", and otherwise a keyword looked up in the field lists. An empty code
// changes nothing, and one that matches nothing leaves its tab open without a new choice.
void FrmInserVal::PrereglerCode(const QString& code) {
    if (code.isEmpty()) return;
    if (code.startsWith(QStringLiteral("formule:"), Qt::CaseInsensitive)) {
        OngletVal->setCurrentIndex(0);
        CliquerOnglet(0);
        CliquerOption(Option::Formule);
        // After the 8 characters of the prefix come one digit for the year, two characters that
        // are skipped, and the formula with underscores for spaces. With "2" first and "10_+_5"
        // from the fourth character, the year becomes 2 and the formula "10 + 5".
        const QString reste = code.mid(8);
        ComboNumAnnee->setCurrentText(reste.left(1));
        txtFormuleTot->setText(reste.mid(3).replace(u'_', u' '));
    } else if (code.toUpper().contains(QStringLiteral(".DON+"))) {
        OngletVal->setCurrentIndex(0);
        CliquerOnglet(0);
        // Without a dash, or without a colon before it, the code names no row to look for: the
        // first tab is shown and the tree's selection is left as it was.
        if (!code.contains(u'-')) return;
        const QString serie = code.section(u'-', 0, 0).toLower();
        if (!serie.contains(u':')) return;
        const QString cle = serie.section(u':', 0, 0);
        // Cleared before the search, so that a series absent from the tree leaves no other one
        // selected in its place.
        TreeViewSeriesS->clearSelection();
        // Walks the whole tree, nested rows included, and compares what stands before the colon
        // without regard to case. The first match wins; keys without a colon, such as headings may
        // have, are passed over.
        for (QTreeWidgetItemIterator it(TreeViewSeriesS); *it; ++it) {
            const QString c = fondation_ui::CleDElement(*it);
            if (c.contains(u':') && c.section(u':', 0, 0).toLower() == cle) {
                TreeViewSeriesS->setCurrentItem(*it);
                break;
            }
        }
    } else {
        OngletVal->setCurrentIndex(1);
        CliquerOnglet(1);
        // A scratch state: the dictionary is only being questioned here, and the pending code in
        // the shared state must not change with each try.
        insertion::EtatInsertion essai;
        const auto libelle = [&essai, &code](const QString& indice) {
            // Each lookup gets its own copy of the code, so nothing the dictionary does to the
            // text reaches the next lookup.
            QString motCle = code;
            return insertion::DictionnaireInfosGenerales(essai, motCle, indice);
        };
        // A list that does not hold the field keeps no selection: only the field found is chosen,
        // as a click chooses it, so that its keyword is the one pending.
        const auto chercher = [](QComboBox* liste, const QString& texte) {
            for (int i = 0; i < liste->count(); ++i)
                if (liste->itemText(i).trimmed() == texte) {
                    liste->setCurrentIndex(i);
                    return true;
                }
            return false;
        };
        // The four lists that take no index are tried first, with an empty one. Only then is the
        // last character of the code read as an exercise or organisation number.
        for (QComboBox* liste : {ComboCaraExpl, ComboCaraEtude, ComboCaraAss, ComboCaraDoss})
            if (chercher(liste, libelle(QString()))) {
                CliquerChamp(liste);
                return;
            }
        // A code ending in 3 selects position 3 of the companion list. A last character that is
        // not a digit converts to 0, the first entry.
        const QString indice = code.right(1);
        if (chercher(ComboDateExe, libelle(indice))) {
            // The companion list is set before CliquerChamp, which reads it through IndiceChamp to
            // build the keyword.
            ComboExercices->setCurrentIndex(indice.toInt());
            CliquerChamp(ComboDateExe);
        } else if (chercher(ComboCoordsOrganisme, libelle(indice))) {
            // A number beyond the organisations listed leaves that list without a selection, and
            // CliquerChamp then clears the field instead of keeping it.
            ComboOrganisme->setCurrentIndex(indice.toInt());
            CliquerChamp(ComboCoordsOrganisme);
        }
    }
}

// The lists among which a single field may be chosen. ComboExercices and ComboOrganisme are left
// out because they only complete a field; clearing them along with the others would remove its
// index.
QList<QComboBox*> FrmInserVal::ListesChamps() const {
    return {ComboCaraExpl, ComboCaraEtude, ComboCaraAss, ComboCaraDoss, ComboDateExe, ComboCoordsOrganisme};
}

void FrmInserVal::RemplirListes() {
    for (const ListeDecrite& l : Tables::Listes) {
        QComboBox* liste = this->*l.membre;
        for (const char16_t* item : l.items)
            liste->addItem(QString::fromUtf16(item));
        // Set after the items are added, because a QComboBox selects its first item by itself when
        // it was empty. The field lists go back to -1, so no field counts as chosen at the start.
        liste->setCurrentIndex(l.selection);
    }
    // The organisations up to the first without a short name; the current one when it is listed.
    for (const fondation::EnregistrementOrganisme& organisme : fondation::Fondation().Organismes) {
        const QString sigle = organisme.Sigle.trimmed();
        // Stops instead of skipping: the position in the list serves as the organisation's number,
        // in IndiceChamp and just below for the current one, so a gap would shift all those after
        // it. A short name of 20 characters or more ends the list as well.
        if (sigle.isEmpty() || sigle.size() >= 20) break;
        ComboOrganisme->addItem(sigle);
    }
    const int courant = fondation::Fondation().NumOrganisme;
    // An organisation number outside the list falls back to the first entry; with an empty list,
    // asking for 0 selects nothing.
    ComboOrganisme->setCurrentIndex(courant >= 0 && courant < ComboOrganisme->count() ? courant : 0);
    // Without an organisation its fields would name none: they cannot be chosen.
    const bool organismes = ComboOrganisme->count() > 0;
    for (QComboBox* liste : {ComboOrganisme, ComboCoordsOrganisme}) {
        liste->setEnabled(organismes);
        liste->setToolTip(organismes ? QString() : AucunOrganisme);
    }
}

// The table type is kept in all cases, because Choix passes it on. The third tab is added only for
// a cell, for types 1 to 3, and once: a later call finds more than two tabs and returns.
void FrmInserVal::ConfigurerOngletsInserVal(int typeTableau) {
    typeTableau_ = typeTableau;
    if (!insertion::Insertion().InsertionDansCellule || typeTableau < 1 || typeTableau > 3 ||
        OngletVal->count() > 2)
        return;
    const TroisiemeOnglet& onglet = OngletsCellule[typeTableau - 1];
    OngletVal->addTab(QString::fromUtf16(onglet.titre));
    fondation_ui::StyleOnglets(OngletVal, {});
    // Built from an empty tree, so that the third tab holds just the rows the table type's own
    // function adds.
    fondation::ArbreCles lignes =
        modeles_graphiques::CopierArbreSeries(fondation::ArbreCles(), QString(), true);
    onglet.remplir(lignes, QStringLiteral("Racine"));
    modeles_graphiques_ui::AfficherArbreSeries(*TreeViewSeriesC, lignes);
    ComboInfoGene->addItem(QString::fromUtf16(onglet.unite));
    ComboInfoGene->addItem(QString::fromUtf16(onglet.libelle));
    // One of the two entries is selected from the start, so the general-information option is
    // complete as soon as it is checked.
    ComboInfoGene->setCurrentIndex(0);
}

// Decides whether the insertion button shows. It changes nothing, and follows the same cases as
// Inserer: a formula or general information needs no series, while a value, label, year or unit
// needs a bulleted row in the tree of the current tab.
bool FrmInserVal::ChoixComplet() const {
    const bool optionValeur = OptionValeur->isChecked() || OptionIntitule->isChecked() ||
                              OptionAnneeVal->isChecked() || OptionUnite->isChecked();
    switch (OngletVal->currentIndex()) {
    case 0:
        // An added series awaits confirmation first.
        if (FrameAjoutSerie->isVisibleTo(this)) return false;
        // The formula counts as complete even while empty; its text is checked by FormuleAcceptee
        // when the user inserts.
        return OptionFormule->isChecked() || (optionValeur && EstSerie(Selection(TreeViewSeriesS)));
    case 1:
        return ChampChoisi() != nullptr;
    case 2:
        return OptionInfoGene->isChecked() || (optionValeur && EstSerie(Selection(TreeViewSeriesC)));
    default:
        return false;
    }
}

void FrmInserVal::ActualiserInserer() {
    const bool visible = ChoixComplet();
    comInserData->setVisible(visible);
    PictureInserData->setVisible(visible);
}

// Shows the frames and the tree of a tab. Index 0 is the series tab, 1 the fields and 2 the
// optional third tab, which shares the tree frame and the option frame with the first.
void FrmInserVal::CliquerOnglet(int index) {
    if (index > 0 && FrameAjoutSerie->isVisibleTo(this)) {
        messages_.AfficherBulle(QStringLiteral("Sélection d'un autre onglet impossible !"),
                                QStringLiteral("Vous devez d'abord valider ou annuler l'ajout d'une série de "
                                               "données en fin de formule !"),
                                QStringLiteral("Cliquer le bouton \"Ajouter en fin de formule\" pour insérer "
                                               "automatiquement le code Quiltar correspondant à la donnée "
                                               "choisie."),
                                fondation::Messages::Style::Aide);
        // Going back to the first tab would send currentChanged and run this method again; the
        // blocker keeps the return silent.
        const QSignalBlocker blocage(OngletVal);
        OngletVal->setCurrentIndex(0);
        return;
    }
    const bool champs = index == 1;
    FrameValeur->setVisible(!champs);
    FrameInser1->setVisible(!champs);
    FrameChamps->setVisible(champs);
    TreeViewSeriesS->setVisible(index == 0);
    TreeViewSeriesC->setVisible(index == 2);
    FrameFormule->setVisible(index == 0);
    FrameInser2->setVisible(index == 2);
    ActualiserInserer();
}

// The one place where an option is set, by a click or by code, so that the decimals, the third
// tab's tree and dragging follow it.
void FrmInserVal::CliquerOption(Option option) {
    const bool valeurs = option != Option::InfoGene && option != Option::Formule;
    const std::pair<QRadioButton*, Option> groupe[] = {
        {OptionValeur, Option::Valeur},     {OptionIntitule, Option::Intitule},
        {OptionAnneeVal, Option::AnneeVal}, {OptionUnite, Option::Unite},
        {OptionInfoGene, Option::InfoGene}, {OptionFormule, Option::Formule}};
    // The order of this loop does not matter: an exclusive group ignores the unchecking of its
    // checked button, and checking the chosen one releases the other. Each real change sends
    // toggled, which refreshes the insertion button.
    for (const auto& [bouton, genre] : groupe)
        bouton->setChecked(genre == option);
    FrameNbDec->setVisible(option == Option::Valeur);
    // The formula and the general information take no row of this tree, so it is greyed out with
    // them.
    TreeViewSeriesC->setEnabled(valeurs);
    // A series is dragged to the formula box only while a formula is being written.
    TreeViewSeriesS->setDragEnabled(option == Option::Formule);
}

// Three answers: an empty text for a field that takes no index, the position as digits for an
// exercise date or an organisation field, and nothing when the companion list has no selection.
// Callers must tell the empty text from no answer.
std::optional<QString> FrmInserVal::IndiceChamp(const QComboBox* liste) const {
    const QComboBox* indice = liste == ComboDateExe           ? ComboExercices
                              : liste == ComboCoordsOrganisme ? ComboOrganisme
                                                              : nullptr;
    if (!indice) return QString();
    if (indice->currentIndex() < 0) return std::nullopt;
    return QString::number(indice->currentIndex());
}

// Makes this list's field the single choice and puts its keyword in the shared state. Also called
// by PrereglerCode and when a companion list changes; a list without a selection is left alone.
void FrmInserVal::CliquerChamp(QComboBox* liste) {
    if (liste->currentText().trimmed().isEmpty()) return;
    const std::optional<QString> indice = IndiceChamp(liste);
    // An exercise date or an organisation field without its exercise or organisation names none.
    if (!indice) {
        liste->setCurrentIndex(-1);
        return;
    }
    // Setting the other lists to -1 does not send activated, so this method is not entered again
    // for each of them.
    for (QComboBox* autre : ListesChamps())
        if (autre != liste) autre->setCurrentIndex(-1);
    QString libelle = liste->currentText();
    insertion::DictionnaireInfosGenerales(insertion::Insertion(), libelle, *indice);
}

// The heading row cannot stay current while another row follows it. The iterator starts on the
// first row of the view and steps to the next in depth-first order; making that one current calls
// this method again, which returns because the key differs. A tree with the heading alone is left
// as it is.
void FrmInserVal::PasserRacine(QTreeWidget* vue) {
    if (fondation_ui::CleDElement(vue->currentItem()) != u"Racine") return;
    QTreeWidgetItemIterator suivant(vue);
    ++suivant;
    if (*suivant) vue->setCurrentItem(*suivant);
}

// A snapshot of the controls for CodeDonneeKalvo, which then needs no access to the window. Lists
// are given by position, except the formula's year, given as the text shown.
insertion::ChoixValeur FrmInserVal::Choix() const {
    insertion::ChoixValeur choix;
    // Tabs are counted from 1 here and from 0 in the tab bar: the third tab is 3, not 2.
    choix.onglet = OngletVal->currentIndex() + 1;
    choix.optionFormule = OptionFormule->isChecked();
    choix.anneeFormule = ComboNumAnnee->currentText();
    choix.formule = txtFormuleTot->text();
    choix.decimalesFormule = ComboNbDecimalFormule->currentIndex();
    choix.optionIntitule = OptionIntitule->isChecked();
    choix.optionUnite = OptionUnite->isChecked();
    choix.optionInfoGene = OptionInfoGene->isChecked();
    choix.indexInfoGene = ComboInfoGene->currentIndex();
    choix.optionAnneeVal = OptionAnneeVal->isChecked();
    choix.indexAnMinMax = ComboAnMinMax->currentIndex();
    choix.optionValeur = OptionValeur->isChecked();
    choix.indexValeur = ComboValeur->currentIndex();
    choix.decimales = ComboNbDecimal->currentIndex();
    choix.typeTableau = typeTableau_;
    return choix;
}

// Says why a formula is refused before returning false, so the caller just stops. A formula of
// spaces alone counts as empty.
bool FrmInserVal::FormuleAcceptee() {
    const QString formule = txtFormuleTot->text();
    if (formule.trimmed().isEmpty()) {
        messages_.BoiteMessage(QStringLiteral("La formule n'a pas été renseignée !"), QString(),
                               fondation::Messages::Icone::Exclamation);
        return false;
    }
    if (const std::optional<QString> refusee = insertion::SequenceReservee(formule)) {
        messages_.AfficherBulle(QStringLiteral("Formule refusée."),
                                QStringLiteral("La formule ne peut pas contenir la suite de caractères \"") +
                                    *refusee +
                                    QStringLiteral("\" : elle terminerait ou couperait le code inséré."),
                                QStringLiteral("Modifiez la formule puis cliquez à nouveau sur le bouton "
                                               "\"Insérer\"."),
                                fondation::Messages::Style::Erreur);
        return false;
    }
    return true;
}

// Sends the code already stored in the shared state, so it has to be defined just before by
// InsererDonneeKalvo or InsererChamp.
void FrmInserVal::InsererPendant() {
    insertion::LiaisonInsertion vers = liaison_();
    // Nothing arrived (no document, no word processor): what the user chose and typed stays.
    if (insertion::InsererCode(insertion::Insertion(), vers)) Fermer();
}

// The key is that of a series, or "@" when the option needs none. The formula is checked on the
// first tab alone, the one that shows its box; a refusal returns before the pending code is
// replaced.
void FrmInserVal::InsererDonneeKalvo(const QString& cle) {
    if (OngletVal->currentIndex() == 0 && OptionFormule->isChecked() && !FormuleAcceptee()) return;
    insertion::DefinirCode(insertion::Insertion(), insertion::CodeDonneeKalvo(cle, Choix()));
    InsererPendant();
}

// The first list with a selection decides: if its text is blank or its exercise or organisation is
// missing, the answer is null and the later lists are not tried. CliquerChamp keeps at most one
// field selected, so nothing is passed over.
QComboBox* FrmInserVal::ChampChoisi() const {
    for (QComboBox* liste : ListesChamps())
        if (liste->currentIndex() >= 0)
            return !liste->currentText().trimmed().isEmpty() && IndiceChamp(liste) ? liste : nullptr;
    return nullptr;
}

void FrmInserVal::InsererChamp() {
    // The keyword is built again from the list shown: a code left by an earlier choice, or
    // wrapped by a failed insertion, never goes in.
    QComboBox* liste = ChampChoisi();
    if (!liste) return;
    QString libelle = liste->currentText();
    // The index can be read without a test, since ChampChoisi returns a list only when IndiceChamp
    // gives an answer for it.
    insertion::DictionnaireInfosGenerales(insertion::Insertion(), libelle, *IndiceChamp(liste));
    InsererPendant();
}

// Checks again what is selected instead of relying on the button being hidden. The fields tab goes
// its own way; elsewhere a selected series gives its key, a formula or general information without
// a series goes in with "@", and the remaining cases get a message and leave the dialog open.
void FrmInserVal::Inserer() {
    try {
        const int onglet = OngletVal->currentIndex();
        if (onglet == 1) {
            InsererChamp();
            return;
        }
        const QTreeWidgetItem* choisi = Selection(onglet == 0 ? TreeViewSeriesS : TreeViewSeriesC);
        // With one of these two options a selected heading is no obstacle: it fails the test below
        // and the last insertion branch takes over with "@".
        const bool sansSerie = OptionFormule->isChecked() || OptionInfoGene->isChecked();
        if (choisi && !EstSerie(choisi) && !sansSerie) {
            // Only a series has a value, a label, a unit or a year.
            messages_.AfficherBulle(
                QStringLiteral("Insertion impossible : \"") + fondation::Abrege(choisi->text(0).trimmed()) +
                    QStringLiteral("\" n'est pas une série de données."),
                QStringLiteral("Vous devez d'abord sélectionner une série de données dans "
                               "l'arbre de choix (une ligne précédée d'une puce) !"),
                QStringLiteral("Vous pourrez alors cliquer à nouveau sur le bouton "
                               "\"Insérer\"."),
                fondation::Messages::Style::Erreur);
        } else if (choisi && EstSerie(choisi)) {
            // A selected series passes its key on even when the option is a formula; what becomes
            // of it is left to CodeDonneeKalvo, which also receives the options.
            InsererDonneeKalvo(fondation_ui::CleDElement(choisi).trimmed());
        } else if (sansSerie) {
            InsererDonneeKalvo(QStringLiteral("@"));
        } else {
            messages_.AfficherBulle(
                QStringLiteral("Insertion impossible : sélection imcomplète."),
                QStringLiteral("Vous devez d'abord sélectionner une série de données dans "
                               "l'arbre de choix !"),
                QStringLiteral("Vous pourrez alors cliquer à nouveau sur le bouton "
                               "\"Insérer\"."),
                fondation::Messages::Style::Erreur);
        }
    } catch (const std::exception& erreur) {
        // Qt does not support exceptions leaving a slot, so the failure is reported here. Fermer
        // comes after the insertion and has not run by then: the dialog keeps its entries.
        messages_.BoiteMessage(QStringLiteral("L'insertion a échoué : ") +
                                   QString::fromLocal8Bit(erreur.what()),
                               QString(), fondation::Messages::Icone::Critique);
    }
}

void FrmInserVal::Annuler() {
    Fermer();
}

void FrmInserVal::AfficherAide() {
    messages_.AfficherBulle(
        QStringLiteral("Aide pour l'insertion de données Kalvo."),
        QStringLiteral(
            "- Onglet \"Champs\" :\nSélectionnez un champ dans l'une des quatre listes proposées."),
        QStringLiteral(
            "- Onglet \"Valeur ou libellé\" :\nSélectionnez une série de données Kalvo dans la liste,"
            " puis choisissez d'insérer l'intitulé ou l'unité de la série ou bien une valeur pour une "
            "année d'exercice au choix, la moyenne de la série, une formule à calculer ( cliquer le "
            "bouton \"Aide\" ), ..."),
        fondation::Messages::Style::Aide);
}

// Reached by a drop on the formula box, a double click or the activation of a row, so it tests for
// itself that a series is selected and that a formula is being written. The confirmation frame
// then takes the place of the formula frame.
void FrmInserVal::OuvrirAjoutSerie() {
    const QTreeWidgetItem* choisi = Selection(TreeViewSeriesS);
    if (!EstSerie(choisi) || !OptionFormule->isChecked()) return;
    // A long series label is shortened in its middle to fit the frame, whole in the tool tip.
    const QString titre = QStringLiteral("Ajouter la série \"") + choisi->text(0) + QStringLiteral("\" ?");
    FrameAjoutSerie->setTitle(
        FrameAjoutSerie->fontMetrics().elidedText(titre, Qt::ElideMiddle, FrameAjoutSerie->width() - 24));
    FrameAjoutSerie->setToolTip(titre);
    FrameAjoutSerie->setAccessibleName(titre);
    FrameFormule->hide();
    FrameAjoutSerie->show();
    // Hides the insertion button for as long as the added series waits to be confirmed or
    // cancelled.
    ActualiserInserer();
}

void FrmInserVal::AjouterSerie() {
    // The selection may have moved with the keyboard while the frame was open: only a series adds.
    const QTreeWidgetItem* choisi = Selection(TreeViewSeriesS);
    if (!EstSerie(choisi)) return;
    // The year is passed only when its box is checked; otherwise the reference carries none and
    // the formula's own year is left to apply.
    const std::optional<QString> reference =
        ReferenceSerie(fondation_ui::CleDElement(choisi).trimmed(),
                       CheckAnneeValeur->isChecked() ? ComboAnneeValeur->currentText() : QString());
    // A key without the expected dot and dash gives no reference: the formula is unchanged and the
    // frame stays open, where the user can choose another series or cancel.
    if (!reference) return;
    // Added at the very end with no operator or space, wherever the cursor is: "10*" becomes
    // "10*LG(STEM-12)".
    txtFormuleTot->setText(txtFormuleTot->text() + *reference);
    FermerAjoutSerie();
}

// Ends both the confirmation and the cancelling of an added series, and lets the insertion button
// appear again.
void FrmInserVal::FermerAjoutSerie() {
    // Read before hiding, because Qt moves the focus elsewhere when the widget that holds it
    // disappears.
    const bool clavierDedans = FrameAjoutSerie->isAncestorOf(focusWidget());
    FrameAjoutSerie->hide();
    FrameFormule->show();
    ActualiserInserer();
    // The keyboard goes on in the formula the frame covered, not on the next control, Cancel.
    if (clavierDedans) txtFormuleTot->setFocus(Qt::OtherFocusReason);
}

void FrmInserVal::AfficherAideAjout() {
    messages_.AfficherBulle(
        QStringLiteral("Edition d'une formule de calcul"),
        QStringLiteral(
            "Cliquer le bouton \"Ajouter en fin de formule\" pour éditer le code correspondant à la "
            "donnée choisie."),
        QStringLiteral(
            "Si l'option \"Le calcul se fera sur la valeur de l'année X\" est cochée, pour cette série "
            "de données uniquement, Quiltar prendra la valeur correspondant à l'année d'étude choisie."),
        fondation::Messages::Style::Aide);
}

// Asking for help on formulas also selects the formula option, as clicking in the formula box
// does.
void FrmInserVal::AfficherAideFormule() {
    CliquerOption(Option::Formule);
    messages_.AfficherBulle(
        QStringLiteral("Aide pour l'édition d'une ligne de total"),
        QStringLiteral("Une formule peut être composée de valeurs constantes et de fonctions comme dans tout "
                       "tableur évolué. Ex: (150 + COS(45)) * 10^4."),
        QStringLiteral(
            "Elle permet par ailleurs d'intégrer des séries de données Kalvo. \nIl vous suffit pour "
            "cela de glisser-déplacer ou double-cliquer les séries proposées dans l'arbre de choix "
            "pour que Quiltar ajoute le code approprié en fin de formule."),
        fondation::Messages::Style::Aide);
}

void FrmInserVal::AfficherEnClair() {
    CliquerOption(Option::Formule);
    // Works on a copy of the text and shows the result in a message, so the formula in the box
    // keeps its codes. The labels are gathered anew at each click, from the program's state at
    // that moment.
    const modeles_tableaux::FormuleAfficheeEnClair enClair = modeles_tableaux::AfficherFormuleEnClair(
        txtFormuleTot->text(),
        modeles_tableaux::FormuleEnClairHorsTableau{
            generateur::LibellesDonneesDossier(fondation::Fondation(), messages_)},
        messages_);
    messages_.BoiteMessage(enClair.texte, enClair.titre, fondation::Messages::Icone::Information);
}

} // namespace insertion_ui
