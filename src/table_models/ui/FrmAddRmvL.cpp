/*
 * Runs a small window that puts one row operation of a table into a sentence whose gaps are
 * drop-down lists. The constructor builds the widgets once; Preparer then sets them up for a mode
 * letter and can be called again, since it refills the lists and replaces the stored mode and
 * operations. It ends in DisposerPhrase, which measures the lists and moves them into the
 * sentence, so texts, visibility and frame size have to be settled before that. Valider reads the
 * row numbers back from the lists' texts and calls the operation that fits the mode, unless
 * DeplacementRefuse turns a move down.
 */
#include "FrmAddRmvL.h"

#include "foundation/OutilsAffichage.h"
#include "foundation/ui/OutilsFenetres.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace modeles_tableaux_ui {

namespace {

// In twips, converted where the widgets are sized or placed; Espace below is the exception.
constexpr int Largeur = 5400;
constexpr int Hauteur = 2940;
constexpr int Marge = 240;
constexpr int TopBoutons = 2340;
// The frame of one line of sentence; a move's two lines take it 200 twips higher and 400 taller.
constexpr int TopCadre = 1200;
// A one-line sentence fills 1200 to 1980; a move's frame goes from 1000 to 1000 + 780 + 400 =
// 2180, still above the buttons at 2340.
constexpr int HauteurCadre = 780;
constexpr int TopLigne1 = 240;
constexpr int EcartLignes = 400;
// Between a piece of the sentence and the list that follows it, in pixels.
constexpr int Espace = 6;

// What each mode letter shows: the window's title and the sentence that the lists complete.
struct ModeDecrit {
    const char16_t* lettre;
    const char16_t* titre;
    const char16_t* info;
};
// The removal's look is the window's own, which any other letter keeps.
constexpr ModeDecrit ModeParDefaut = {u"s", u" Suppression d'une ligne du tableau", u"Supprimer la ligne n°"};
// The default is listed too, so that "s" is found like the other letters.
constexpr ModeDecrit Modes[] = {
    ModeParDefaut,
    // The blanks make room for the position list.
    {u"a", u"Ajout d'une ligne au tableau", u"Ajouter               la ligne"},
    {u"m", u"Déplacement d'une ligne du tableau", u"      Placer la ligne n°"},
    {u"d", u"Duplication d'une ligne du tableau", u"Dupliquer la ligne n°"},
};
// These pieces must match the start of the "a" and "m" sentences above exactly, blanks included:
// the length of the first cuts the text around the gap, and the width of the second aligns the
// move's two lines.
const QString DebutAjout = QStringLiteral("Ajouter");
const QString DebutDeplacement = QStringLiteral("      Placer ");
const QString LaLigne = QStringLiteral("la ligne n°");

// Decides the look only. Valider tests the mode itself, so an unknown letter gets the removal's
// title here and yet removes nothing.
const ModeDecrit& ModeDe(const QString& lettre) {
    for (const ModeDecrit& m : Modes)
        if (lettre == QString::fromUtf16(m.lettre)) return m;
    return ModeParDefaut;
}

// Row i is the item at index i - 1 and its text is the row number: Preparer selects by row - 1,
// Valider reads the text. With n at 0 the list stays empty.
void RemplirNumeros(QComboBox* liste, int n) {
    liste->clear();
    for (int i = 1; i <= n; ++i)
        liste->addItem(QString::number(i));
}

QComboBox* ListeNumeros(QWidget* parent, const QString& nom) {
    auto* liste = new QComboBox(parent);
    liste->setAccessibleName(nom);
    // Room for 511, whatever the rows of the model shown.
    liste->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    liste->setMinimumContentsLength(3);
    return liste;
}

// The sentence label: its run of blanks, where the position list lies, drawn as wide as that list
// needs whatever the font makes of a blank; otherwise a plain label.
class PhraseATrou : public QLabel {
public:
    using QLabel::QLabel;
    // The blanks after `debut` drawn `largeur` pixels wide; 0 draws the text as it stands.
    void DefinirTrou(const QString& debut, int largeur) {
        debut_ = debut;
        largeur_ = largeur;
        // The text itself has not changed, so the label has to be told that its size hint and its
        // drawing have.
        updateGeometry();
        update();
    }
    // Where the run of blanks starts and ends, in pixels from the label's left.
    std::pair<int, int> Trou() const {
        const int x = fontMetrics().horizontalAdvance(debut_);
        return {x, x + LargeurTrou()};
    }
    // The width is the sum of the three parts that paintEvent lays out: the start, the gap and the
    // rest. Only the height is still QLabel's.
    QSize sizeHint() const override {
        const QSize taille = QLabel::sizeHint();
        if (largeur_ <= 0) return taille;
        return {fontMetrics().horizontalAdvance(debut_) + LargeurTrou() +
                    fontMetrics().horizontalAdvance(Suite()),
                taille.height()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evenement) override {
        if (largeur_ <= 0) {
            QLabel::paintEvent(evenement);
            return;
        }
        // The two pieces are drawn apart, the second from the gap's right end, because plain text
        // drawing would give the blanks their font width and let the rest run under the list.
        QPainter peintre(this);
        peintre.setPen(palette().color(QPalette::WindowText));
        const QRect zone = contentsRect();
        peintre.drawText(zone, Qt::AlignLeft | Qt::AlignVCenter, debut_);
        peintre.drawText(zone.adjusted(Trou().second, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Suite());
    }

private:
    // For "Ajouter   la ligne" cut after "Ajouter", 11 characters remain and 8 once trimmed, so 3
    // are blanks. trimmed() strips both ends: the count is right only for a text that does not end
    // in a blank.
    QString Blancs() const {
        const QString apres = text().mid(debut_.size());
        return apres.left(apres.size() - apres.trimmed().size());
    }
    QString Suite() const { return text().mid(debut_.size() + Blancs().size()); }
    // The gap never gets narrower than its blanks are in the font.
    int LargeurTrou() const { return std::max(largeur_, fontMetrics().horizontalAdvance(Blancs())); }

    QString debut_;
    int largeur_ = 0;
};

} // namespace

// Nested in the class so that the table can name its private members. The confirm entries count
// back from Largeur: 5400 - 2520 = 2880.
struct FrmAddRmvL::Disposition {
    static constexpr habillage_ui::BoutonEtImage<FrmAddRmvL> Boutons[] = {
        {&FrmAddRmvL::comAnnuler, u"Annuler", 720, &FrmAddRmvL::PictureCroix, u"Fermer.png", 360, TopBoutons,
         &FrmAddRmvL::Annuler},
        {&FrmAddRmvL::comValider, u"Valider", Largeur - 2520, &FrmAddRmvL::PictureValider, u"Puce.png",
         Largeur - 660, TopBoutons + 60, &FrmAddRmvL::Valider},
    };
};

FrmAddRmvL::FrmAddRmvL(fondation::Messages& messages, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent) {
    setWindowTitle(QString::fromUtf16(ModeParDefaut.titre));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));

    // No help here: the logo takes the help picture's place.
    ImageLogo = fondation_ui::ImageDuProgramme(this, QStringLiteral("Logo.png"), 0, 360);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    // Set against the right edge by the picture's width in pixels; the height it was given on
    // creation is kept.
    ImageLogo->move(width() - ImageLogo->width() - fondation::TwipsVersPixels(Marge), ImageLogo->y());

    FrameCadre = new QGroupBox(this);
    // Held as a QLabel but always created as a PhraseATrou: DisposerPhrase casts it back without a
    // check.
    lblInfo = new PhraseATrou(QString::fromUtf16(ModeParDefaut.info), FrameCadre);
    ComboLignes = ListeNumeros(FrameCadre, QStringLiteral("Ligne"));
    ComboAvantApres = new QComboBox(FrameCadre);
    ComboAvantApres->setAccessibleName(QStringLiteral("Avant ou après"));
    // Its items come and go with the mode, and DisposerPhrase takes its width from the size hint.
    ComboAvantApres->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblLigne2 = new QLabel(LaLigne, FrameCadre);
    ComboVoisine = ListeNumeros(FrameCadre, QStringLiteral("Ligne voisine"));

    PoserBoutons(Disposition::Boutons, TopBoutons);
    Charger();
    // An empty opening gives the removal's look, empty lists and no operations, so confirming then
    // would merely close the window.
    Preparer({});
}

void FrmAddRmvL::Preparer(OuvertureAddRmvL ouverture) {
    mode_ = std::move(ouverture.mode);
    operations_ = std::move(ouverture.operations);
    const QString& mode = mode_;
    const int nombreLignes = ouverture.nombreLignes;
    const int ligneActive = ouverture.ligneActive;
    // The guard on the count below also keeps the bounds of std::clamp in order. With 5 rows,
    // active row 0 selects index 0 and active row 9 selects index 4.
    RemplirNumeros(ComboLignes, std::max(nombreLignes, 0));
    // The grid's active row; its first row when it has none.
    if (ComboLignes->count() > 0) ComboLignes->setCurrentIndex(std::clamp(ligneActive, 1, nombreLignes) - 1);
    // Emptied in every mode and refilled only where the sentence uses them, so nothing is left
    // from an earlier opening.
    ComboAvantApres->clear();
    ComboVoisine->clear();

    const ModeDecrit& m = ModeDe(mode);
    setWindowTitle(QString::fromUtf16(m.titre));
    lblInfo->setText(QString::fromUtf16(m.info));
    const bool position = mode == u"a" || mode == u"m";
    if (position) {
        // The order matters: Valider and DeplacementRefuse read index 0 as before and index 1 as
        // after.
        ComboAvantApres->addItems({QStringLiteral("avant"), QStringLiteral("après")});
        ComboAvantApres->setCurrentIndex(1);
    }
    const bool deplacement = mode == u"m";
    if (deplacement) {
        RemplirNumeros(ComboVoisine, std::max(nombreLignes, 0));
        if (ComboVoisine->count() > 0) ComboVoisine->setCurrentIndex(0);
    }
    // Shown or hidden before the sentence is laid out, since DisposerPhrase centres only the
    // pieces that are to show.
    ComboAvantApres->setVisible(position);
    ComboVoisine->setVisible(deplacement);
    lblLigne2->setVisible(deplacement);
    fondation_ui::PlacerControle(FrameCadre, Marge, deplacement ? TopCadre - 200 : TopCadre,
                                 Largeur - 2 * Marge,
                                 deplacement ? HauteurCadre + EcartLignes : HauteurCadre);
    DisposerPhrase();
}

void FrmAddRmvL::DisposerPhrase() {
    // Sized first: everything below works from the lists' actual widths and heights.
    for (QComboBox* liste : {ComboLignes, ComboAvantApres, ComboVoisine})
        liste->resize(liste->sizeHint());
    const int hauteur = std::max(ComboLignes->height(), lblInfo->sizeHint().height());
    const int y1 = fondation::TwipsVersPixels(TopLigne1);
    const int y2 = y1 + fondation::TwipsVersPixels(EcartLignes);
    // Centres a widget in the line's height: one 20 pixels high in a line of 24 at y = 10 goes to
    // y = 12.
    const auto placer = [hauteur](QWidget* w, int x, int y) { w->move(x, y + (hauteur - w->height()) / 2); };
    // Labels as high as the lists, their text in the middle, so that the sentence reads on one line.
    for (QLabel* libelle : {lblInfo, lblLigne2})
        libelle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* phrase = static_cast<PhraseATrou*>(lblInfo);
    // Closes the gap an earlier insertion may have left, as the other modes draw the sentence
    // whole.
    phrase->DefinirTrou({}, 0);
    if (mode_ == u"a") {
        // The list's width plus a margin on either side: a 60-pixel list asks for a gap of 72 and
        // starts 6 pixels into it.
        phrase->DefinirTrou(DebutAjout, ComboAvantApres->width() + 2 * Espace);
        lblInfo->resize(lblInfo->sizeHint().width(), hauteur);
        const int x0 = fondation::TwipsVersPixels(Marge);
        placer(lblInfo, x0, y1);
        placer(ComboAvantApres, x0 + phrase->Trou().first + Espace, y1);
        placer(ComboLignes, x0 + lblInfo->width() + Espace, y1);
    } else if (mode_ == u"m") {
        // "la ligne n°" of both lines one above the other, and so are the two row lists.
        const QFontMetrics fm(font());
        const int x0 = fondation::TwipsVersPixels(Marge);
        // Where "la ligne n°" starts on both lines: clear of the word before it on the first line
        // and of the before/after list on the second. With x0 = 16, a 70-pixel start and an
        // 80-pixel list, it is max(86, 102) = 102, and the first label starts at 32.
        const int colonne =
            std::max(x0 + fm.horizontalAdvance(DebutDeplacement), x0 + ComboAvantApres->width() + Espace);
        lblInfo->resize(lblInfo->sizeHint().width(), hauteur);
        lblLigne2->resize(lblLigne2->sizeHint().width(), hauteur);
        placer(lblInfo, colonne - fm.horizontalAdvance(DebutDeplacement), y1);
        placer(ComboAvantApres, x0, y2);
        placer(lblLigne2, colonne, y2);
        // The row lists start after the wider of the two "la ligne n°"; the first is measured as
        // the whole sentence less its start.
        const int listes =
            colonne +
            std::max(fm.horizontalAdvance(lblInfo->text()) - fm.horizontalAdvance(DebutDeplacement),
                     fm.horizontalAdvance(LaLigne)) +
            Espace;
        placer(ComboLignes, listes, y1);
        placer(ComboVoisine, listes, y2);
    } else {
        const QFontMetrics fm(font());
        lblInfo->resize(lblInfo->sizeHint().width(), hauteur);
        placer(lblInfo, fondation::TwipsVersPixels(Marge), y1);
        placer(ComboLignes, lblInfo->x() + fm.horizontalAdvance(lblInfo->text()) + Espace, y1);
    }

    // The sentence in the middle of its frame.
    int gauche = FrameCadre->width();
    int droite = 0;
    // They are tested with isVisibleTo because the window may not be on screen yet, when isVisible
    // would be false for them all.
    const QList<QWidget*> morceaux = {lblInfo, ComboLignes, ComboAvantApres, lblLigne2, ComboVoisine};
    for (QWidget* w : morceaux)
        if (w->isVisibleTo(FrameCadre)) {
            gauche = std::min(gauche, w->x());
            droite = std::max(droite, w->x() + w->width());
        }
    // In a frame of 300, pieces from 20 to 220 move by (300 - 200) / 2 - 20 = 30 and end up from
    // 50 to 250.
    const int decalage = (FrameCadre->width() - (droite - gauche)) / 2 - gauche;
    for (QWidget* w : morceaux)
        w->move(w->x() + decalage, w->y());
}

// Three choices leave the row where it is: row 3 before row 4, row 3 after row 2, and a row next
// to itself. The first that applies shows its message; the caller must then neither move nor
// close.
bool FrmAddRmvL::DeplacementRefuse(int ligne, int voisine) {
    const QString pasDeDeplacement = QStringLiteral("Ce choix n'entraîne pas de déplacement !");
    if (ComboAvantApres->currentIndex() == 0 && voisine == ligne + 1)
        messages_.AfficherBulle(QStringLiteral("Edition des tableaux"), pasDeDeplacement, QString(),
                                fondation::Messages::Style::Erreur);
    else if (ComboAvantApres->currentIndex() == 1 && voisine == ligne - 1)
        messages_.AfficherBulle(QStringLiteral("Validation annulée : choix impossible."), pasDeDeplacement,
                                QString(), fondation::Messages::Style::Erreur);
    else if (ComboLignes->currentText() == ComboVoisine->currentText())
        messages_.AfficherBulle(QStringLiteral("Déplacement impossible"),
                                QStringLiteral("Déplacer la ligne ") + QString::number(ligne) + u' ' +
                                    ComboAvantApres->currentText() +
                                    QStringLiteral(" elle-même ?! impossible !"),
                                QString(), fondation::Messages::Style::Erreur);
    else
        return false;
    return true;
}

void FrmAddRmvL::Valider() {
    // An empty list has an empty text, which toInt turns into 0, below the first row.
    const int ligne = ComboLignes->currentText().toInt();
    // Without a before/after list the index is -1 and this gives Apres, which removal and
    // duplication do not use.
    const modeles_tableaux::PositionLigne ou = ComboAvantApres->currentIndex() == 0
                                                   ? modeles_tableaux::PositionLigne::Avant
                                                   : modeles_tableaux::PositionLigne::Apres;
    // A table without rows offers no row to act on.
    if (ligne >= 1) {
        if (mode_ == u"a") {
            // An operation the opener left unset is skipped: calling an empty std::function would
            // throw.
            if (operations_.inserer) operations_.inserer(ligne, ou);
        } else if (mode_ == u"s") {
            if (operations_.supprimer) operations_.supprimer(ligne);
        } else if (mode_ == u"d") {
            if (operations_.dupliquer) operations_.dupliquer(ligne);
        } else if (mode_ == u"m") {
            const int voisine = ComboVoisine->currentText().toInt();
            // Leaves before Fermer, so the window stays open with the choices as they were.
            if (DeplacementRefuse(ligne, voisine)) return;
            if (operations_.deplacer) operations_.deplacer(ligne, voisine, ou);
        }
    }
    Fermer();
}

void FrmAddRmvL::Annuler() {
    Fermer();
}

} // namespace modeles_tableaux_ui
