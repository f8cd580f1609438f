#include "FrmDate.h"

#include "LiensInsertion.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/ui/comSkin.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

namespace insertion_ui {

namespace {

constexpr int Largeur = 5700;
constexpr int Hauteur = 5580;
constexpr int Marge = 360;
constexpr int TopListe = 480;
// The 18 entries without scrolling.
constexpr int HauteurListe = 3900;
constexpr int TopCase = 4500;
constexpr int TopBoutons = 4980;

} // namespace

FrmDate::FrmDate(fondation::Messages& messages, fondation::Horloge horloge,
                 pilotes::PilotesTraitementTexte* pilotes, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent), pilotes_(pilotes) {
    setWindowTitle(QStringLiteral("Insérer la date et l'heure"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));

    ListFormatsDate = new QListWidget(this);
    ListFormatsDate->setAccessibleName(QStringLiteral("Format de la date ou de l'heure"));
    ListFormatsDate->setFont(QFont(QStringLiteral("Arial")));
    ListFormatsDate->setSortingEnabled(false);
    fondation_ui::PlacerControle(ListFormatsDate, Marge, TopListe, Largeur - 2 * Marge, HauteurListe);
    ListFormatsDate->installEventFilter(this);

    CheckMajAuto = new QCheckBox(QStringLiteral("Mettre à jour automatiquement"), this);
    CheckMajAuto->setAccessibleName(CheckMajAuto->text());
    CheckMajAuto->setChecked(true);
    CheckMajAuto->adjustSize();
    CheckMajAuto->move(fondation::TwipsVersPixels(Marge), fondation::TwipsVersPixels(TopCase));

    // The skinned buttons and the pictures beside them that act alike.
    static constexpr habillage_ui::BoutonEtImage<FrmDate> Boutons[] = {
        {&FrmDate::comAnnuler, u"Annuler", 900, &FrmDate::PictureCroix, u"Fermer.png", 420, TopBoutons,
         &FrmDate::Annuler},
        {&FrmDate::comInserer, u"Valider", Largeur - 2700, &FrmDate::PictureInserer, u"Puce.png",
         Largeur - 780, TopBoutons + 60, &FrmDate::Inserer},
    };
    PoserBoutons(Boutons, TopBoutons);
    // Nothing to insert until a format is picked.
    comInserer->hide();
    PictureInserer->hide();

    connect(ListFormatsDate, &QListWidget::itemSelectionChanged, this, [this] { AfficherInsertion(); });
    connect(ListFormatsDate, &QListWidget::itemDoubleClicked, this, [this] { Inserer(); });

    Charger();

    // One reading of the clock: every entry shows the same moment.
    const QDateTime maintenant = horloge ? horloge() : QDateTime::currentDateTime();
    for (int n = 0; n < fondation::NombreFormatsDate; ++n) {
        entrees_[n] = fondation::FormaterDateSelonCode(n, maintenant);
        ListFormatsDate->addItem(entrees_[n]);
    }
    ListFormatsDate->setCurrentRow(-1);
    ListFormatsDate->clearSelection();
}

void FrmDate::AfficherInsertion() {
    if (ListFormatsDate->selectedItems().isEmpty()) return;
    comInserer->show();
    PictureInserer->show();
}

bool FrmDate::eventFilter(QObject* objet, QEvent* evenement) {
    // Enter on the list does what a double click does, on the entry the keyboard stands on, which
    // Tab makes current without selecting it.
    if (objet == ListFormatsDate && evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            if (QListWidgetItem* courante = ListFormatsDate->currentItem()) courante->setSelected(true);
            Inserer();
            return true;
        }
    }
    return habillage_ui::FenetreHabillee::eventFilter(objet, evenement);
}

QString FrmDate::TexteAInserer() const {
    const QList<QListWidgetItem*> choisis = ListFormatsDate->selectedItems();
    if (choisis.isEmpty()) return {};
    const int n = ListFormatsDate->row(choisis.first());
    if (n < 0 || n >= fondation::NombreFormatsDate) return {};
    if (CheckMajAuto->isChecked()) return QStringLiteral("#zqv(date(%1))#").arg(n);
    return entrees_[n];
}

void FrmDate::Inserer() {
    const QString texte = TexteAInserer();
    // A double click or Enter away from any entry picks nothing.
    if (texte.isEmpty()) return;
    pilotes::PilotesTraitementTexte& pilotes = pilotes_ ? *pilotes_ : LiaisonFenetres(messages_).pilotes;
    // An empty font and a size of 0 keep the formatting at the cursor.
    if (pilotes::PiloteTraitementTexte* pilote = pilotes.PiloteLie())
        pilote->InsererTexte(texte, pilotes::MiseEnForme{});
    else
        pilotes::SignalerAucunEditeur(messages_, pilotes::ChoisirEditeur);
    Fermer();
}

void FrmDate::Annuler() {
    Fermer();
}

} // namespace insertion_ui
