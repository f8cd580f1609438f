#include "FrmBarreProgress.h"

#include "foundation/OutilsAffichage.h"
#include "foundation/ui/OutilsFenetres.h"

#include <QFrame>
#include <QLabel>

namespace {

constexpr int LargeurBarre = 2970;

int Pixels(int twips) {
    return twips / TwipsParPixel;
}

QLabel* Etiquette(QWidget* parent, const char* nom, const QString& texte) {
    auto* etiquette = new QLabel(texte, parent);
    etiquette->setObjectName(QString::fromLatin1(nom));
    return etiquette;
}

} // namespace

FrmBarreProgress::FrmBarreProgress(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FrmBarreProgress"));
    resize(Pixels(3900), Pixels(1500));

    PictureFond = new QFrame(this);
    PictureFond->setObjectName(QStringLiteral("PictureFond"));
    PictureFond->setGeometry(rect());
    Image1 = Etiquette(this, "Image1", QString());
    lblTitreBarre = Etiquette(this, "lblTitreBarre", QStringLiteral("Mise à jour du document RTF :"));
    lblInfos = Etiquette(this, "lblInfos", QStringLiteral("chemin inconnu"));
    lblProgress1 = Etiquette(this, "lblProgress1", QStringLiteral("Progression de la création :"));
    lblProgress2 = Etiquette(this, "lblProgress2", QString());
    lblProgress1b = Etiquette(this, "lblProgress1b", QStringLiteral("Progression de la création :"));
    lblProgress2b = Etiquette(this, "lblProgress2b", QString());
    PictureChargement = new QFrame(this);
    PictureChargement->setObjectName(QStringLiteral("PictureChargement"));
    PictureChargement->setFrameShape(QFrame::Box);
    PictureChargement2 = new QFrame(this);
    PictureChargement2->setObjectName(QStringLiteral("PictureChargement2"));
    PictureChargement2->setAutoFillBackground(true);
    QPalette palette = PictureChargement2->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Highlight));
    PictureChargement2->setPalette(palette);

    PlacerControle(lblTitreBarre, 130, 420, 3600, 315);
    PlacerControle(lblInfos, 130, 640, 3600, 255);
    PlacerControle(PictureChargement, 420, 930, LargeurBarre + 60, 335);
    PlacerControle(PictureChargement2, 450, 960, 0, 275);
    PictureChargement2->resize(0, PictureChargement2->height());
}

void FrmBarreProgress::Afficher(const QString& infos) {
    show();
    PlacerControle(PictureChargement, 420, 930, 0, 335);
    PlacerControle(lblProgress1, 130, 45, 2295, 315);
    PlacerControle(lblProgress2, 2470, 45, 480, 315);
    PlacerControle(PictureChargement2, 450, 960, 0, 275);
    PlacerControle(lblProgress1b, 120, 30, 2295, 315);
    PlacerControle(lblProgress2b, 2460, 30, 480, 315);
    PictureChargement->setVisible(true);
    PictureChargement2->setVisible(true);
    lblInfos->setText(infos);
    repaint();
}

void FrmBarreProgress::Avancer(const QString& pourcentage, int largeurTwips) {
    lblProgress2->setText(pourcentage);
    lblProgress2b->setText(lblProgress2->text());
    PictureChargement2->resize(Pixels(largeurTwips), PictureChargement2->height());
    repaint();
}

void FrmBarreProgress::Terminer(const QString& legende) {
    PictureChargement2->resize(Pixels(LargeurBarre), PictureChargement2->height());
    lblProgress1b->setText(legende);
    lblProgress2b->setText(QString());
    repaint();
}

void FrmBarreProgress::Fermer() {
    hide();
}
