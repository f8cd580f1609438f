#include "frmBarre.h"

#include "AncrageBarre.h"
#include "FenetresModales.h"
#include "Frmoptions.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/DeroulementMenus.h"
#include "shell/habillage/ui/FenetreMenu.h"
#include "shell/habillage/ui/FrmAide.h"
#include "shell/habillage/ui/RegistreFenetres.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

const std::array<MenuOnglet, 6>& MenusOnglets() {
    static const std::array<MenuOnglet, 6> menus{{
        {"FrmDocument", 210, "OPENDOC"},
        {"frmInsertion", 2050, "OPENINS"},
        {"FrmGenerer", 3700, "OPENCREER"},
        {"FrmMajDocRes", 5670, "OPENMAJ"},
        {"FrmOutils", 7480, "OPENOUTI"},
        {"Frmoptions", 8790, "OPENPROP"},
    }};
    return menus;
}

namespace {

QLabel* Etiquette(QWidget* parent, const QString& texte, int left, int top, const QString& bulle) {
    auto* etiquette = new QLabel(texte, parent);
    QFont police(QStringLiteral("Liberation Mono"));
    police.setStyleHint(QFont::Monospace);
    police.setPixelSize(12);
    police.setBold(true);
    etiquette->setFont(police);
    etiquette->setToolTip(bulle);
    etiquette->adjustSize();
    etiquette->move(TwipsVersPixels(left), TwipsVersPixels(top));
    etiquette->setMouseTracking(true);
    etiquette->setCursor(Qt::PointingHandCursor);
    return etiquette;
}

} // namespace

frmBarre::frmBarre(Messages& messages, Questions& questions, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), messages_(messages),
      questions_(questions) {
    setWindowTitle(QStringLiteral("Quiltar"));
    setMouseTracking(true);
    setObjectName(QStringLiteral("frmBarre"));

    picFrame = new QLabel(this);
    picFrame->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picFrame->setAutoFillBackground(true);
    picFrame->setMouseTracking(true);
    picFrame->installEventFilter(this);
    ImageDroite = new QLabel(this);
    ImageDroite->setMouseTracking(true);
    ImageDroite->installEventFilter(this);

    static const struct {
        const char16_t* texte;
        const char16_t* bulle;
        int left;
    } onglets[] = {
        {u"DOCUMENT", u"Gestion des documents ou modèles", 780},
        {u"INSERTION", u"Insertion dans un modèle", 2400},
        {u"CREATION DOC", u"Création d'un document depuis un modèle Quiltar et un dossier d'étude Kalvo",
         4050},
        {u"MISE", u"Mise à jour automatique des données d'un document résultat", 6030},
        {u"OUTILS", u"Gestion des modèles de tableau / graphique", 7890},
        {u"PROPRIETES", u"Paramétrage de Quiltar", 9060},
    };
    for (int i = 0; i < 6; ++i) {
        lblOnglet[i] = Etiquette(this, QString::fromUtf16(onglets[i].texte), onglets[i].left, 300,
                                 QString::fromUtf16(onglets[i].bulle));
        lblOnglet[i]->installEventFilter(this);
    }
    const int finMise = lblOnglet[3]->x() + lblOnglet[3]->width();
    lblOnglet3 =
        Etiquette(this, QStringLiteral("A"), PixelsVersTwips(finMise + 7), 300, lblOnglet[3]->toolTip());
    lblOnglet3b =
        Etiquette(this, QStringLiteral("JOUR"), PixelsVersTwips(lblOnglet3->x() + lblOnglet3->width() + 7),
                  300, lblOnglet[3]->toolTip());
    lblOnglet3->installEventFilter(this);
    lblOnglet3b->installEventFilter(this);

    ImageAide = ImageDuProgramme(this, QStringLiteral("Aide.png"), 10350, 75,
                                 QStringLiteral("Affichage de l'aide Quiltar"));
    ImageAide->setObjectName(QStringLiteral("ImageAide"));
    ImageAide->setCursor(Qt::PointingHandCursor);
    ImageAide->installEventFilter(this);
    ImageFermer = ImageDuProgramme(this, QStringLiteral("Fermer.png"), 11100, 150);
    ImageFermer->setCursor(Qt::PointingHandCursor);
    ImageFermer->installEventFilter(this);
    ImageLogoQuiltar = ImageDuProgramme(this, QStringLiteral("Logo.png"), 11100, 45);
    ImageLogoQuiltar->installEventFilter(this);
    lblFermer = Etiquette(this, QStringLiteral("FERMER QUILTAR"), 14610, 240,
                          QStringLiteral("Retirer la barre Quiltar"));
    lblFermer->installEventFilter(this);
    ImageFermer2 =
        ImageDuProgramme(this, QStringLiteral("Fermer.png"), 14610 + PixelsVersTwips(lblFermer->width()) + 90,
                         150, QStringLiteral("Retirer la barre Quiltar"));
    ImageFermer2->setCursor(Qt::PointingHandCursor);
    ImageFermer2->installEventFilter(this);
    cmdVoirGuide = new QPushButton(QStringLiteral("Afficher le guide utilisateur"), this);
    QFont petite = cmdVoirGuide->font();
    petite.setPixelSize(11);
    cmdVoirGuide->setFont(petite);
    cmdVoirGuide->adjustSize();
    cmdVoirGuide->move(ImageFermer2->x() + ImageFermer2->width() + 12,
                       (TwipsVersPixels(630) - cmdVoirGuide->height()) / 2);
    connect(cmdVoirGuide, &QPushButton::clicked, this, [this] { OuvrirGuide(this); });
    imgDeco1152 = ImageDuProgramme(this, QStringLiteral("Puce.png"), PixelsVersTwips(cmdVoirGuide->x()), 225);

    ChargerImagesOnglet(0);

    TimerMenuDeroul = new QTimer(this);
    TimerMenuDeroul->setInterval(15);
    connect(TimerMenuDeroul, &QTimer::timeout, this, [] { TraiterMessageBarre(); });
    TimerMenuDeroul->start();

    resize(800, 42);
}

frmBarre::~frmBarre() = default;

QString frmBarre::Tag() const {
    return MotCommandeBarre();
}

void frmBarre::setTag(const QString& mot) {
    EcrireCommandeBarre(mot);
}

void frmBarre::ChargerImagesOnglet(int i) {
    // Passing over a tab repeats this at every move: the pictures are those already shown.
    if (i == ongletAffiche_) return;
    ongletAffiche_ = i;
    const QString rep = Fondation().Dossiers.RepImages;
    fondOnglet_ = QPixmap(rep + QStringLiteral("SelOnglet%1.bmp").arg(i + 1));
    PeindreFond();
    const QPixmap droite(rep + QStringLiteral("FondDroit%1.bmp").arg(i + 1));
    ImageDroite->setPixmap(droite);
    ImageDroite->resize(droite.isNull() ? QSize(0, 0) : droite.size());
    ImageDroite->move(width() - ImageDroite->width(), 0);
}

void frmBarre::PeindreFond() {
    if (fondOnglet_.isNull()) {
        picFrame->setPixmap(QPixmap());
        return;
    }
    // Screens wider than the picture: its last column, the same all along, is stretched.
    QPixmap fond(std::max(width(), fondOnglet_.width()), fondOnglet_.height());
    QPainter peintre(&fond);
    peintre.drawPixmap(0, 0, fondOnglet_);
    if (fond.width() > fondOnglet_.width())
        peintre.drawPixmap(QRect(fondOnglet_.width(), 0, fond.width() - fondOnglet_.width(), fond.height()),
                           fondOnglet_, QRect(fondOnglet_.width() - 1, 0, 1, fondOnglet_.height()));
    peintre.end();
    picFrame->setPixmap(fond);
}

void frmBarre::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    Redimensionner();
}

void frmBarre::Redimensionner() {
    picFrame->setGeometry(0, 0, width(), height());
    PeindreFond();
    ImageDroite->move(width() - ImageDroite->width(), 0);
    const int largeur = PixelsVersTwips(picFrame->width());
    if (largeur <= 13000) {
        ImageFermer->show();
        ImageLogoQuiltar->hide();
    } else {
        ImageFermer->hide();
        ImageLogoQuiltar->show();
        cmdVoirGuide->setVisible(largeur > 17280);
        imgDeco1152->setVisible(largeur <= 17280);
    }
}

int frmBarre::OngletDe(QObject* objet) const {
    for (int i = 0; i < 6; ++i)
        if (objet == lblOnglet[i]) return i;
    if (objet == lblOnglet3 || objet == lblOnglet3b) return 3;
    return -1;
}

void frmBarre::SelectionnerOnglet(int i) {
    ChargerImagesOnglet(i);
    for (QLabel* onglet : lblOnglet)
        SoulignerEtiquette(onglet, false);
    SoulignerEtiquette(lblOnglet[i], true);
    SoulignerEtiquette(lblOnglet3, i == 3);
    SoulignerEtiquette(lblOnglet3b, i == 3);
    OuvrirMenuOnglet(i);
}

void frmBarre::OuvrirMenuOnglet(int i) {
    const MenuOnglet& menu = MenusOnglets()[i];
    auto* fenetre = qobject_cast<FenetreMenu*>(RegistreFenetres::Charger(QString::fromLatin1(menu.fenetre)));
    if (!fenetre || fenetre->isVisible()) return;
    for (int j = 0; j < 6; ++j)
        if (j != i)
            if (QWidget* autre = RegistreFenetres::Charger(QString::fromLatin1(MenusOnglets()[j].fenetre)))
                autre->hide();
    if (i == 5)
        if (auto* options = qobject_cast<Frmoptions*>(fenetre)) options->AfficherOptionsMenu();
    PlacerFenetreMenu(*fenetre, menu.left, nullptr, QString());
    EcrireCommandeBarre(QString::fromLatin1(menu.mot));
    if (i == 0) fenetre->DefinirLargeurTwips(1845);
    fenetre->show();
    fenetre->raise();
}

void frmBarre::MasquerMenus() {
    for (QLabel* onglet : lblOnglet)
        SoulignerEtiquette(onglet, false);
    SoulignerEtiquette(lblOnglet3, false);
    SoulignerEtiquette(lblOnglet3b, false);
    for (const MenuOnglet& menu : MenusOnglets())
        if (QWidget* fenetre = RegistreFenetres::Charger(QString::fromLatin1(menu.fenetre))) fenetre->hide();
}

void frmBarre::AfficherAide() {
    AfficherBulle(this, QString(), QString(), QString(), QString());
}

bool frmBarre::DemanderFermeture() {
    if (questions_.Demander(QStringLiteral("Retirer la barre d'outils Quiltar ?"),
                            QStringLiteral("Fermeture Quiltar"), Questions::Boutons::OuiNon,
                            Reponse::Oui) != Reponse::Oui) {
        SoulignerEtiquette(lblFermer, false);
        return false;
    }
    EcrireOptions(messages_);
    RetirerBarre(*this);
    // Every other window goes with the bar.
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
    return true;
}

void frmBarre::closeEvent(QCloseEvent* evenement) {
    // The window system's close goes through the same question.
    evenement->ignore();
}

bool frmBarre::eventFilter(QObject* objet, QEvent* evenement) {
    const QEvent::Type type = evenement->type();
    const bool passage = type == QEvent::MouseMove || type == QEvent::Enter;
    const bool clic = type == QEvent::MouseButtonRelease &&
                      static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton;
    const int onglet = OngletDe(objet);
    if (onglet >= 0 && (passage || clic)) {
        SelectionnerOnglet(onglet);
        return clic;
    }
    if (objet == picFrame || objet == ImageDroite) {
        if (passage) {
            ReleverBarre(*this);
            SoulignerEtiquette(lblFermer, false);
        }
    } else if (objet == ImageAide) {
        if (passage)
            MasquerMenus();
        else if (clic) {
            AfficherAide();
            return true;
        }
    } else if (objet == lblFermer || objet == ImageFermer2 || objet == ImageFermer) {
        if (passage && objet != ImageFermer)
            SoulignerEtiquette(lblFermer, true);
        else if (clic) {
            DemanderFermeture();
            return true;
        }
    } else if (objet == ImageLogoQuiltar && type == QEvent::MouseButtonDblClick) {
        OuvrirAPropos(messages_);
        return true;
    }
    return QWidget::eventFilter(objet, evenement);
}
