/*
 * Shows the path, percentage and bar of an update run in a fixed-size window laid out in twips.
 * The constructor builds and places the controls; Afficher then shows the window with its path,
 * Avancer moves the bar, Terminer fills it and changes the caption, and Fermer closes the window.
 * Each caption near the bar is a pair of labels, a white one behind and a normal one in front,
 * whose texts must stay equal.
 */
#include "FrmBarreProgress.h"

#include "foundation/OutilsAffichage.h"
#include "foundation/ui/OutilsFenetres.h"

#include <QFrame>
#include <QLabel>

namespace generateur_ui {

namespace {

// The bar's width when full, in twips: widths given to Avancer are measured against it, so 1485 is
// half way.
constexpr int LargeurBarre = 2970;
// Twips: the background, under the skin's title band (300) and inside its borders (60).
constexpr int LargeurFond = 3900;
constexpr int HauteurFond = 1380;
constexpr int BordSkin = 60;
constexpr int TitreSkin = 300;

QLabel* Etiquette(QWidget* parent, const char* nom, const QString& texte) {
    auto* etiquette = new QLabel(texte, parent);
    etiquette->setObjectName(QString::fromLatin1(nom));
    return etiquette;
}

} // namespace

FrmBarreProgress::FrmBarreProgress(fondation::Messages& messages, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent) {
    setObjectName(QStringLiteral("FrmBarreProgress"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // With the constants above: 3900 + 2 * 60 = 4020 twips wide and 300 + 1380 + 60 = 1740 high.
    setFixedSize(fondation::TwipsVersPixels(LargeurFond + 2 * BordSkin),
                 fondation::TwipsVersPixels(TitreSkin + HauteurFond + BordSkin));

    PictureFond = new QFrame(this);
    PictureFond->setObjectName(QStringLiteral("PictureFond"));
    fondation_ui::PlacerControle(PictureFond, BordSkin, TitreSkin, LargeurFond, HauteurFond);
    // The texts are measured for Arial 8 (its metric twin here).
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPointSize(8);
    // Set on the parent before the labels are created: they inherit it.
    PictureFond->setFont(police);
    Image1 = Etiquette(PictureFond, "Image1", QString());
    lblTitreBarre = Etiquette(PictureFond, "lblTitreBarre", QStringLiteral("Mise à jour du document RTF :"));
    lblInfos = Etiquette(PictureFond, "lblInfos", QStringLiteral("chemin inconnu"));
    // Creation order is stacking order among siblings: the white lblProgress1 and lblProgress2
    // must come before their "b" twins, or they would cover them.
    lblProgress1 = Etiquette(PictureFond, "lblProgress1", QStringLiteral("Progression de la création :"));
    lblProgress2 = Etiquette(PictureFond, "lblProgress2", QString());
    lblProgress1b = Etiquette(PictureFond, "lblProgress1b", QStringLiteral("Progression de la création :"));
    lblProgress2b = Etiquette(PictureFond, "lblProgress2b", QString());
    // lblProgress1 and lblProgress2 lie a pixel under the captions they light up from behind.
    for (QLabel* eclairage : {lblProgress1, lblProgress2}) {
        QPalette couleurs = eclairage->palette();
        couleurs.setColor(QPalette::WindowText, Qt::white);
        eclairage->setPalette(couleurs);
    }
    PictureChargement = new QFrame(PictureFond);
    PictureChargement->setObjectName(QStringLiteral("PictureChargement"));
    PictureChargement->setFrameShape(QFrame::Box);
    PictureChargement2 = new QFrame(PictureFond);
    PictureChargement2->setObjectName(QStringLiteral("PictureChargement2"));
    // Without this a plain child frame does not paint its own background, and the bar's Highlight
    // colour would not show.
    PictureChargement2->setAutoFillBackground(true);
    QPalette palette = PictureChargement2->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Highlight));
    PictureChargement2->setPalette(palette);
    // The bar, named as the caption above it names it.
    PictureChargement2->setAccessibleName(QStringLiteral("Progression de la création"));

    fondation_ui::PlacerControle(lblTitreBarre, 130, 420, 3600, 315);
    fondation_ui::PlacerControle(lblInfos, 130, 640, 3600, 255);
    // The frame leaves 30 twips around the full bar: it spans 420 to 3450 across, the bar 450 to
    // 3420.
    fondation_ui::PlacerControle(PictureChargement, 420, 930, LargeurBarre + 60, 335);
    fondation_ui::PlacerControle(PictureChargement2, 450, 960, 0, 275);
    PictureChargement2->resize(0, PictureChargement2->height());

    Charger();
}

void FrmBarreProgress::Afficher(const QString& infos) {
    show();
    fondation_ui::PlacerControle(PictureChargement, 420, 930, 0, 335);
    fondation_ui::PlacerControle(lblProgress1, 130, 45, 2295, 315);
    fondation_ui::PlacerControle(lblProgress2, 2470, 45, 480, 315);
    fondation_ui::PlacerControle(PictureChargement2, 450, 960, 0, 275);
    fondation_ui::PlacerControle(lblProgress1b, 120, 30, 2295, 315);
    fondation_ui::PlacerControle(lblProgress2b, 2460, 30, 480, 315);
    PictureChargement->setVisible(true);
    PictureChargement2->setVisible(true);
    lblInfos->setText(infos);
    // repaint draws at once, so the window is up to date even if the run does not return to the
    // event loop; update would wait for it.
    repaint();
}

// The width is used as given, with no limit applied: the caller keeps it between 0 and
// LargeurBarre. Only the width changes.
void FrmBarreProgress::Avancer(const QString& pourcentage, int largeurTwips) {
    lblProgress2->setText(pourcentage);
    lblProgress2b->setText(lblProgress2->text());
    PictureChargement2->resize(fondation::TwipsVersPixels(largeurTwips), PictureChargement2->height());
    repaint();
}

void FrmBarreProgress::Terminer(const QString& legende) {
    // Full width whatever the last step reached, so rounding in the steps leaves no gap.
    PictureChargement2->resize(fondation::TwipsVersPixels(LargeurBarre), PictureChargement2->height());
    lblProgress1b->setText(legende);
    lblProgress2b->setText(QString());
    // The lights behind follow, or the old caption and percentage would show around the new one.
    lblProgress1->setText(lblProgress1b->text());
    lblProgress2->setText(lblProgress2b->text());
    repaint();
}

void FrmBarreProgress::Fermer() {
    // The qualified name calls the window's own closing; a bare Fermer() would call this override
    // again without end.
    habillage_ui::FenetreHabillee::Fermer();
}

} // namespace generateur_ui
