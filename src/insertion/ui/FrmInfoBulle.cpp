/*
 * Lays out the annotation dialog, checks what was typed and hands the annotation over. The
 * constructor builds the labels and fields from a table, and the insertion button leads to
 * Inserer, which takes the entries from Saisie and passes them to Verifier. A refusal goes to
 * Bulles as a message and leaves the dialog open; otherwise the annotation goes to the caller's
 * own function or, without one, to the insertion service, and the dialog closes through Annuler. A
 * custom drawing area for the comment box, with its accessibility face, keeps assistive tools on
 * the box itself.
 */
#include "FrmInfoBulle.h"

#include "LiensInsertion.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "shell/habillage/ui/comSkin.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <array>
#include <optional>

namespace insertion_ui {

namespace {

constexpr int Largeur = 7200;
constexpr int Hauteur = 5580;
constexpr int Marge = 360;
// The margin is taken on both sides: 7200 - 2 * 360 = 6480 twips for the wide fields.
constexpr int LargeurInterne = Largeur - 2 * Marge;
constexpr int TopBoutons = 4560;

// "After the previous control", for a Left of the table.
constexpr int Apres = -1;

// An entry: its label, placed at Left and Top, and its field (Left Apres: 90 twips after the
// label; a label Left Apres: 240 twips after the previous field).
struct SaisieDecrite {
    QLabel* FrmInfoBulle::*etiquette;
    const char16_t* libelle;
    int left, top;
    int leftChamp, topChamp, largeur, hauteur;
};
// Counted in UTF-16 units by QString::size. The refusal text in Verifier spells out 50 as well, so
// both have to change together.
constexpr int TitreMaximum = 50;

// The checked texts, in the order of the checks, with how the messages name them.
struct ChampVerifie {
    QString InfoBulle::*texte;
    const char16_t* sujet;
};
// Verifier walks this table twice, once for the colon and once for the reserved sequences; when
// several fields are at fault, the first row named here is the one reported.
constexpr ChampVerifie Champs[] = {
    {&InfoBulle::titre, u"Le titre"},
    {&InfoBulle::commentaire, u"L'annotation"},
    {&InfoBulle::texteAnnote, u"Le texte annoté"},
    {&InfoBulle::codeAffiche, u"Le code à afficher"},
};

using Refus = std::array<QString, 3>;

// Returns the first refusal found, as the three texts Inserer gives to AfficherBulle, or nothing
// when the annotation may go in. The order is title length, missing entries, colons, then reserved
// sequences, so the user corrects one thing at a time.
std::optional<Refus> Verifier(const InfoBulle& s) {
    const QString impossible = QStringLiteral("Insertion du commentaire impossible !");
    // The message gives the excess, not the length: a title of 53 characters is refused as 3 too
    // many, and one of exactly 50 passes.
    if (s.titre.size() > TitreMaximum)
        return Refus{
            impossible,
            QStringLiteral("Vous avez dépassé la taille maximale du titre de ") +
                QString::number(s.titre.size() - TitreMaximum) +
                QStringLiteral(" caractère(s) ( limite imposée par le RTF )."),
            QStringLiteral("Vous devez réduire votre titre à 50 caractères maximum pour pouvoir créer "
                           "l'info-bulle.")};
    // The marked text and the displayed code are not required here; they may be empty.
    if (s.titre.isEmpty() || s.commentaire.isEmpty())
        return Refus{impossible,
                     QStringLiteral("Vous devez inscrire un titre et un commentaire avant de valider "
                                    "l'insertion !"),
                     QString()};
    // The colon is looked for in all four fields before any reserved sequence is, so a colon in
    // the last field is reported ahead of a sequence in the first.
    for (const ChampVerifie& champ : Champs)
        if ((s.*champ.texte).contains(u':'))
            return Refus{
                QStringLiteral("Caractère réservé pour le codage de l'info-bulle"),
                QString::fromUtf16(champ.sujet) +
                    QStringLiteral(" ne doit pas contenir le caractère deux-points \":\"."),
                QStringLiteral("Merci de corriger pour pouvoir valider l'insertion de l'info-bulle.")};
    for (const ChampVerifie& champ : Champs)
        if (const std::optional<QString> reservee = insertion::SequenceReservee(s.*champ.texte))
            return Refus{QStringLiteral("Caractères réservés pour le codage de l'info-bulle"),
                         QString::fromUtf16(champ.sujet) +
                             QStringLiteral(" ne doit pas contenir la suite de caractères \"") + *reservee +
                             QStringLiteral("\"."),
                         QStringLiteral("Elle terminerait ou couperait le code de l'info-bulle : merci de "
                                        "corriger pour pouvoir valider l'insertion.")};
    return std::nullopt;
}

// A line break typed at the cursor would split the code in two paragraphs.
QString SansSautsDeLigne(QString texte) {
    // The pair goes first, so that "a\r\nb" becomes "a b"; replaced one by one, its two characters
    // would leave two spaces.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar saut : {QChar(u'\n'), QChar(u'\r'), QChar(QChar::LineSeparator),
                             QChar(QChar::ParagraphSeparator), QChar(u'\v'), QChar(u'\f')})
        texte.replace(saut, u' ');
    return texte;
}

// The area a text box draws its text in. Assistive tools would see it inside the box as a
// nameless filler that has the focus too: its face bears the box's name and keeps out of their
// way, so that the box alone is read, as the editable text it is.
class SurfaceZoneTexte : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// Takes its name from the parent widget, the text box, read at each query; a name given to the box
// after ZoneTexte has run is therefore still found.
class SurfaceAccessible : public QAccessibleWidget {
public:
    explicit SurfaceAccessible(QWidget* surface) : QAccessibleWidget(surface, QAccessible::Client) {}
    QString text(QAccessible::Text genre) const override {
        const QWidget* zone = widget()->parentWidget();
        return genre == QAccessible::Name && zone ? zone->accessibleName() : QAccessibleWidget::text(genre);
    }
    // Keeps what Qt reports for the widget and overrides two flags. The widget itself stays
    // visible on screen: only its accessible description says otherwise.
    QAccessible::State state() const override {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.focused = false;
        etat.invisible = true;
        return etat;
    }
};

// Qt offers every accessible object to the installed factories, with a class name. Returning null
// for anything but the drawing area lets Qt go on to its other factories, so the other widgets
// keep their usual interfaces.
QAccessibleInterface* FabriqueSurfaces(const QString& classe, QObject* objet) {
    if (!objet || !objet->isWidgetType() ||
        classe != QLatin1String(SurfaceZoneTexte::staticMetaObject.className()))
        return nullptr;
    return new SurfaceAccessible(static_cast<QWidget*>(objet));
}

// The comment's box, of several lines.
QTextEdit* ZoneTexte(QWidget* parent) {
    // A local static is initialised once per run, so opening the dialog several times installs the
    // factory a single time.
    [[maybe_unused]] static const bool fabrique = [] {
        QAccessible::installFactory(&FabriqueSurfaces);
        return true;
    }();
    auto* zone = new QTextEdit(parent);
    // The area made as the box makes its own.
    auto* surface = new SurfaceZoneTexte;
    // The name is read while the box still has its first viewport; setViewport below replaces it
    // and gives the box ownership of the new one.
    surface->setObjectName(zone->viewport()->objectName());
    surface->setBackgroundRole(QPalette::Base);
    surface->setAutoFillBackground(true);
    surface->setCursor(Qt::IBeamCursor);
    zone->setViewport(surface);
    // The text is measured on the area it is drawn in.
    zone->document()->documentLayout()->setPaintDevice(surface);
    // Only the plain text is used.
    zone->setAcceptRichText(false);
    // Tab moves to the next field instead of typing a tab character into the comment.
    zone->setTabChangesFocus(true);
    return zone;
}

} // namespace

// The fields are created first, then placed by the table loop, which also creates their labels.
// The caller's links are moved into liens_ and must be read from there, not from the emptied
// parameter.
FrmInfoBulle::FrmInfoBulle(fondation::Messages& messages, LiensInfoBulle liens, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent), liens_(std::move(liens)) {
    // Created only when the caller gave no message target, which is exactly the case where Bulles
    // dereferences it.
    if (!liens_.messages) bullesFenetre_ = std::make_unique<habillage_ui::MessagesFenetre>(this);
    setWindowTitle(QStringLiteral(" Insertion d'une annotation "));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));

    LabelTitre = PoserBandeau(QStringLiteral("- Ajout d'une info-bulle dans le modèle -"), Largeur,
                              [this] { AfficherAide(); });

    // One line: Return confirms there, as in the other boxes of one line.
    RtbTitre = new QLineEdit(this);
    RtbNote = ZoneTexte(this);
    txtRepere = new QLineEdit(this);
    txtCode = new QLineEdit(QStringLiteral("INFO"), this);
    ComboTailleCode = new QComboBox(this);
    for (int taille = 1; taille <= 24; ++taille)
        ComboTailleCode->addItem(QString::number(taille));
    // Index n holds the size n + 1, so index 10 selects 11, the same default as InfoBulle::taille.
    ComboTailleCode->setCurrentIndex(10);

    static constexpr SaisieDecrite Saisies[] = {
        {&FrmInfoBulle::lblTitre, u"Titre de l'info-bulle :", Marge, 780, Marge, 1020, LargeurInterne, 375},
        {&FrmInfoBulle::lblNote, u"Commentaire de l'info-bulle :", Marge, 1500, Marge, 1740, LargeurInterne,
         1380},
        {&FrmInfoBulle::lblRepere, u"Texte sur lequel portera l'info-bulle :", Marge, 3240, Marge, 3480,
         LargeurInterne, 330},
        {&FrmInfoBulle::lblCode, u"Code à afficher :", Marge, 4005, Apres, 3960, 1500, 330},
        {&FrmInfoBulle::lblTaille, u"Taille du code ci-contre :", Apres, 4005, Apres, 3960, 750, 330},
    };
    // Paired with Saisies by position: row i describes champs[i]. The array takes its length from
    // the table, so an extra field does not compile, but a missing one would leave a null pointer
    // for the loop to use.
    const std::array<QWidget*, std::size(Saisies)> champs{RtbTitre, RtbNote, txtRepere, txtCode,
                                                          ComboTailleCode};
    // The last field placed, null on the first turn: the first row therefore needs a real Left. On
    // the last row the label goes 240 twips after txtCode, and the size list 90 twips after that
    // label.
    QWidget* precedent = nullptr;
    for (std::size_t i = 0; i < champs.size(); ++i) {
        const SaisieDecrite& s = Saisies[i];
        auto* etiquette = new QLabel(QString::fromUtf16(s.libelle), this);
        etiquette->adjustSize();
        fondation_ui::PlacerControle(
            etiquette, s.left == Apres ? fondation_ui::LeftApres(precedent, 240) : s.left, s.top, 0, 0);
        this->*s.etiquette = etiquette;
        QWidget* champ = champs[i];
        champ->setAccessibleName(etiquette->text());
        etiquette->setBuddy(champ);
        fondation_ui::PlacerControle(
            champ, s.leftChamp == Apres ? fondation_ui::LeftApres(etiquette, 90) : s.leftChamp, s.topChamp,
            s.largeur, s.hauteur);
        precedent = champ;
    }

    // The skinned buttons and the pictures beside them that act alike.
    static constexpr habillage_ui::BoutonEtImage<FrmInfoBulle> Boutons[] = {
        {&FrmInfoBulle::comAnnuler, u"Annuler", 900, &FrmInfoBulle::PictureCroix, u"Fermer.png", 420,
         TopBoutons, &FrmInfoBulle::Annuler},
        {&FrmInfoBulle::comInsertion, u"Insérer", Largeur - 2700, &FrmInfoBulle::PictureInsertion,
         u"Puce.png", Largeur - 780, TopBoutons + 60, &FrmInfoBulle::Inserer},
    };
    PoserBoutons(Boutons, TopBoutons);

    txtBasInfo = fondation_ui::PoserInfoBas(this, QStringLiteral(" Elaboration d'une info-bulle"), Marge,
                                            Hauteur - 540, LargeurInterne, 285,
                                            QStringLiteral("Elaboration d'une info-bulle"));

    Charger();
    RtbTitre->setFocus();
}

FrmInfoBulle::~FrmInfoBulle() = default;

// Messages about the annotation go here, while messages_ of the base window is what the insertion
// service receives through LiaisonFenetres.
fondation::Messages& FrmInfoBulle::Bulles() {
    return liens_.messages ? *liens_.messages : *bullesFenetre_;
}

// The values fill InfoBulle in the order its fields are declared; four of them are strings, so
// reordering the structure would swap texts without a compile error.
InfoBulle FrmInfoBulle::Saisie() const {
    return {SansSautsDeLigne(RtbTitre->text()), SansSautsDeLigne(RtbNote->toPlainText()), txtRepere->text(),
            txtCode->text(), ComboTailleCode->currentText().toInt()};
}

// The same copy is checked and handed over, so the checks apply to the text with its line breaks
// already turned into spaces.
void FrmInfoBulle::Inserer() {
    const InfoBulle saisie = Saisie();
    if (const std::optional<Refus> refus = Verifier(saisie)) {
        Bulles().AfficherBulle((*refus)[0], (*refus)[1], (*refus)[2], fondation::Messages::Style::Erreur);
        return;
    }
    if (liens_.inserer) {
        liens_.inserer(saisie);
    } else {
        insertion::LiaisonInsertion liaison = LiaisonFenetres(messages_);
        insertion::InsererInfoBulle(insertion::Insertion(), liaison, saisie.titre, saisie.commentaire,
                                    saisie.texteAnnote, saisie.codeAffiche, saisie.taille);
    }
    // A successful hand-over closes like a cancel, menu included.
    Annuler();
}

// Shared by the cancel button, its picture, the skin's close and the end of an insertion. The bar
// is asked to close the insertion menu only when a menu of that name is found.
void FrmInfoBulle::Annuler() {
    Fermer();
    if (const habillage::MenuDeroulant* menu = habillage::MenuDeroulantNomme(u"frmInsertion"))
        habillage::DemanderBarre(habillage::FermerMenu(*menu));
}

void FrmInfoBulle::AfficherAide() {
    Bulles().AfficherBulle(
        QStringLiteral("Insertion d'une info-bulle dans le modèle."),
        QStringLiteral("Cette fenêtre vous permet d'ajouter le code Quiltar permettant la création d'un "
                       "commentaire."),
        QStringLiteral(
            "L'annotation s'affichera dans le document résultat à chaque fois que la souris pointera "
            "le repère sur fond jaune concerné.") +
            QStringLiteral(
                "Vous pouvez créer une info-bulle directement depuis le traitement de texte, mais elle "
                "sera alors repérée par un code entre ") +
            QStringLiteral(
                "crochets visible à l'impression et vous n'aurez peut-être pas le choix du titre et du "
                "nom de repère dans le document."),
        fondation::Messages::Style::Aide);
}

#include "FrmInfoBulle.moc"

} // namespace insertion_ui
