#include "frmBarre.h"

#include "AncrageBarre.h"
#include "FenetresModales.h"
#include "Frmoptions.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/Accessibilite.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/DeroulementMenus.h"
#include "shell/habillage/ui/FenetreMenu.h"
#include "shell/habillage/ui/FrmAide.h"
#include "shell/habillage/ui/PlaceReelle.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/RetourClavier.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace programme_ui {

namespace {

// Sized when the bar is first laid out (`Preparer`): measuring a text loads the fonts.
QLabel* Etiquette(QWidget* parent, const QString& texte, int left, int top, const QString& bulle) {
    auto* etiquette = new QLabel(texte, parent);
    QFont police(QStringLiteral("Liberation Mono"));
    police.setStyleHint(QFont::Monospace);
    police.setPixelSize(12);
    police.setBold(true);
    etiquette->setFont(police);
    etiquette->setToolTip(bulle);
    etiquette->move(fondation::TwipsVersPixels(left), fondation::TwipsVersPixels(top));
    etiquette->setMouseTracking(true);
    etiquette->setCursor(Qt::PointingHandCursor);
    return etiquette;
}

// The tabs, at Top 300 twips: caption ("|" cuts it into labels 105 twips apart), tooltip, Left.
struct OngletBarre {
    const char16_t* texte;
    const char16_t* bulle;
    int left;
};
constexpr OngletBarre Onglets[] = {
    {u"DOCUMENT", u"Gestion des documents ou modèles", 780},
    {u"INSERTION", u"Insertion dans un modèle", 2400},
    {u"CREATION DOC", u"Création d'un document depuis un modèle Quiltar et un dossier d'étude Kalvo", 4050},
    {u"MISE|A|JOUR", u"Mise à jour automatique des données d'un document résultat", 6030},
    {u"OUTILS", u"Gestion des modèles de tableau / graphique", 7890},
    {u"PROPRIETES", u"Paramétrage de Quiltar", 9060},
};

enum class Clic { Aucun, Simple, Double };

// A picture of the bar that the keyboard reaches: a dotted frame round it while it has the focus,
// as the labels are underlined.
class ImageBarre : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* evenement) override {
        QLabel::paintEvent(evenement);
        if (!hasFocus()) return;
        QPainter peintre(this);
        peintre.setRenderHint(QPainter::Antialiasing);
        peintre.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        peintre.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
};

// The pictures and the close label: member, picture of RepImages (none for a label), caption or
// what it does, tooltip, place in twips (`apres`: Left is the gap after the row before), click,
// whether the keyboard stops on it (otherwise it is the picture of the control of its name).
struct ControleBarre {
    QLabel* frmBarre::*membre;
    const char16_t* image;
    const char16_t* texte;
    const char16_t* bulle;
    int left, top;
    bool apres;
    Clic clic;
    bool clavier;
};

QString Texte(const char16_t* texte) {
    return texte ? QString::fromUtf16(texte) : QString();
}

} // namespace

struct frmBarre::Disposition {
    static constexpr ControleBarre Controles[] = {
        {&frmBarre::ImageAide, u"Aide.png", u"Aide", u"Affichage de l'aide Quiltar", 10350, 75, false,
         Clic::Simple, true},
        {&frmBarre::ImageLogoQuiltar, u"Logo.png", u"A propos de Quiltar", nullptr, 11100, 45, false,
         Clic::Double, true},
        {&frmBarre::ImageFermer, u"Fermer.png", u"Fermer Quiltar", nullptr, 11100, 150, false, Clic::Simple,
         true},
        {&frmBarre::lblFermer, nullptr, u"FERMER QUILTAR", u"Retirer la barre Quiltar", 14610, 240, false,
         Clic::Simple, true},
        {&frmBarre::ImageFermer2, u"Fermer.png", u"FERMER QUILTAR", u"Retirer la barre Quiltar", 90, 150,
         true, Clic::Simple, false},
        // Where the guide button stands on screens too narrow for it.
        {&frmBarre::imgDeco1152, u"Puce.png", nullptr, nullptr, 180, 225, true, Clic::Aucun, false},
    };
};

frmBarre::frmBarre(fondation::Messages& messages, fondation::Questions& questions, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), messages_(messages),
      questions_(questions) {
    setWindowTitle(QStringLiteral("Quiltar"));
    setMouseTracking(true);
    setObjectName(QStringLiteral("frmBarre"));
    setAccessibleDescription(RaccourciBarre + QStringLiteral(" : la barre Quiltar prend le clavier"));

    // The backgrounds and the decoration keep their names: no assistive tool reads them.
    picFrame = new QLabel(this);
    picFrame->setObjectName(QStringLiteral("picFrame"));
    picFrame->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picFrame->setAutoFillBackground(true);
    picFrame->setMouseTracking(true);
    picFrame->installEventFilter(this);
    ImageDroite = new QLabel(this);
    ImageDroite->setObjectName(QStringLiteral("ImageDroite"));
    ImageDroite->setMouseTracking(true);
    ImageDroite->installEventFilter(this);

    CreerOnglets();
    CreerImages();
    ImageAide->setObjectName(QStringLiteral("ImageAide"));
    imgDeco1152->setObjectName(QStringLiteral("imgDeco1152"));
    cmdVoirGuide = new QPushButton(QStringLiteral("Afficher le guide utilisateur"), this);
    cmdVoirGuide->setAccessibleName(cmdVoirGuide->text());
    QFont petite = cmdVoirGuide->font();
    petite.setPixelSize(11);
    cmdVoirGuide->setFont(petite);
    cmdVoirGuide->setFocusPolicy(Qt::TabFocus);
    cmdVoirGuide->installEventFilter(this);
    connect(cmdVoirGuide, &QPushButton::clicked, this, [this] { habillage_ui::OuvrirGuide(this); });
    // Tab goes as the arrows do: the tabs, then the right-hand group from left to right.
    const QList<QWidget*> arrets = ArretsClavier(true);
    for (qsizetype i = 0; i + 1 < arrets.size(); ++i)
        setTabOrder(arrets[i], arrets[i + 1]);

    TimerMenuDeroul = new QTimer(this);
    TimerMenuDeroul->setObjectName(QStringLiteral("TimerMenuDeroul"));
    TimerMenuDeroul->setInterval(15);
    connect(TimerMenuDeroul, &QTimer::timeout, this, [] { habillage_ui::TraiterMessageBarre(); });
    TimerMenuDeroul->start();

    resize(800, 42);
}

void frmBarre::CreerOnglets() {
    for (std::size_t i = 0; i < std::size(Onglets); ++i) {
        const QString bulle = QString::fromUtf16(Onglets[i].bulle);
        const QStringList mots = QString::fromUtf16(Onglets[i].texte).split(u'|');
        for (const QString& mot : mots) {
            QLabel* etiquette = Etiquette(this, mot, Onglets[i].left, 300, bulle);
            etiquette->installEventFilter(this);
            // Each word bears the whole caption; assistive tools see one button, the first word.
            if (etiquettesOnglets_[i].isEmpty())
                fondation_ui::DeclarerCliquable(etiquette, mots.join(u' '));
            else
                etiquette->setAccessibleName(mots.join(u' '));
            etiquettesOnglets_[i].append(etiquette);
        }
        lblOnglet[i] = etiquettesOnglets_[i].front();
        // One Tab stop per tab; a click leaves the focus where it is.
        lblOnglet[i]->setFocusPolicy(Qt::TabFocus);
        // Assistive tools frame the whole caption, not its first word only.
        fondation_ui::EtendreAuxParties(
            lblOnglet[i], QList<QWidget*>(etiquettesOnglets_[i].begin(), etiquettesOnglets_[i].end()));
    }
    lblOnglet3 = etiquettesOnglets_[3].value(1);
    lblOnglet3b = etiquettesOnglets_[3].value(2);
}

void frmBarre::CreerImages() {
    for (const ControleBarre& c : Disposition::Controles) {
        QLabel* controle = !c.image    ? Etiquette(this, Texte(c.texte), c.left, c.top, Texte(c.bulle))
                           : c.clavier ? new ImageBarre(this)
                                       : new QLabel(this);
        if (c.image) {
            controle->move(fondation::TwipsVersPixels(c.left), fondation::TwipsVersPixels(c.top));
            controle->setToolTip(Texte(c.bulle));
            controle->setMouseTracking(true);
        }
        if (c.clic == Clic::Simple) controle->setCursor(Qt::PointingHandCursor);
        if (c.clic != Clic::Aucun) controle->installEventFilter(this);
        if (c.clavier) {
            fondation_ui::DeclarerCliquable(controle, Texte(c.texte),
                                            c.clic == Clic::Double ? fondation_ui::GenreClic::Double
                                                                   : fondation_ui::GenreClic::Simple);
            controle->setFocusPolicy(Qt::TabFocus);
        } else if (c.texte) {
            controle->setAccessibleName(Texte(c.texte));
        }
        this->*c.membre = controle;
    }
}

void frmBarre::Preparer() {
    if (prepare_) return;
    prepare_ = true;
    for (std::size_t i = 0; i < std::size(Onglets); ++i) {
        int left = Onglets[i].left;
        for (QLabel* etiquette : etiquettesOnglets_[i]) {
            etiquette->adjustSize();
            etiquette->move(fondation::TwipsVersPixels(left), etiquette->y());
            left = fondation_ui::LeftApres(etiquette, 105);
        }
        fondation_ui::JoindreMots(etiquettesOnglets_[i]);
    }
    const QLabel* precedent = nullptr;
    for (const ControleBarre& c : Disposition::Controles) {
        QLabel* controle = this->*c.membre;
        if (c.image)
            fondation_ui::ChargerImageDuProgramme(controle, Texte(c.image));
        else
            controle->adjustSize();
        if (c.apres && precedent)
            controle->move(fondation::TwipsVersPixels(fondation_ui::LeftApres(precedent, c.left)),
                           controle->y());
        precedent = controle;
    }
    cmdVoirGuide->adjustSize();
    logo_ = ImageLogoQuiltar->pixmap();
    ChargerImagesOnglet(0);
}

frmBarre::~frmBarre() = default;

void frmBarre::ChargerImagesOnglet(int i) {
    Preparer();
    // Passing over a tab repeats this at every move: the pictures are those already shown.
    if (i == ongletAffiche_) return;
    ongletAffiche_ = i;
    fondOnglet_ = fondation_ui::LireImageDuProgramme(QStringLiteral("SelOnglet%1.bmp").arg(i + 1));
    PeindreFond();
    const QPixmap droite = fondation_ui::LireImageDuProgramme(QStringLiteral("FondDroit%1.bmp").arg(i + 1));
    ImageDroite->setPixmap(droite);
    ImageDroite->resize(droite.isNull() ? QSize(0, 0) : droite.size());
    PlacerFondDroit();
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

void frmBarre::showEvent(QShowEvent* evenement) {
    Preparer();
    QWidget::showEvent(evenement);
    // The other words of a tab's caption are parts of the tab, not buttons of their own.
    fondation_ui::ApparierImagesEtBoutons(this);
}

void frmBarre::Redimensionner() {
    Preparer();
    picFrame->setGeometry(0, 0, width(), height());
    PeindreFond();
    PlacerFondDroit();
    const int largeur = fondation::PixelsVersTwips(picFrame->width());
    // On a narrow bar the close picture stands for the close label, its cross and what follows
    // them, which would lie beyond the screen's edge.
    const bool etroite = largeur <= 13000;
    ImageFermer->setVisible(etroite);
    for (QWidget* controle :
         std::initializer_list<QWidget*>{lblFermer, ImageFermer2, cmdVoirGuide, imgDeco1152})
        controle->setHidden(etroite);
    if (!etroite) {
        cmdVoirGuide->setVisible(largeur > 17280);
        imgDeco1152->setVisible(largeur <= 17280);
    }
    ImageLogoQuiltar->show();
    PlacerDroite();
}

void frmBarre::PlacerFondDroit() {
    // Never over the tabs: on a narrow bar it starts at the help icon and its end is cut.
    ImageDroite->move(std::max(width() - ImageDroite->width(), ImageAide->x()), 0);
}

void frmBarre::PlacerDroite() {
    const int marge = fondation::TwipsVersPixels(90);
    const int limite = width() - marge;
    const int apresAide = ImageAide->x() + ImageAide->width() + marge;
    // Where the close controls begin: the logo takes the room before them.
    int left = 0;
    if (!ImageFermer->isHidden()) {
        // A narrow bar: the close picture at the bar's right edge, the logo between it and the
        // help icon.
        left = std::max(limite - ImageFermer->width(), apresAide);
        ImageFermer->move(left, ImageFermer->y());
    } else {
        // The close label, its cross, then the guide button or the decoration standing in its place.
        QWidget* dernier = cmdVoirGuide->isHidden() ? static_cast<QWidget*>(imgDeco1152) : cmdVoirGuide;
        const int ecartCroix = fondation::TwipsVersPixels(90);
        const int ecartDernier = fondation::TwipsVersPixels(180);
        const auto largeurGroupe = [&](bool avecDernier) {
            const int fermer = lblFermer->width() + ecartCroix + ImageFermer2->width();
            return avecDernier ? fermer + ecartDernier + dernier->width() : fermer;
        };
        // They keep their Left while they fit and end at the bar's right edge otherwise; where even
        // that would cover the help icon, the decoration gives way.
        const int leftPrevu = fondation::TwipsVersPixels(14610);
        left = std::min(leftPrevu, limite - largeurGroupe(true));
        if (left < apresAide && dernier == imgDeco1152) {
            imgDeco1152->hide();
            left = std::min(leftPrevu, limite - largeurGroupe(false));
        }
        left = std::max(left, apresAide);
        lblFermer->move(left, lblFermer->y());
        ImageFermer2->move(lblFermer->x() + lblFermer->width() + ecartCroix, ImageFermer2->y());
        const int leftDernier = ImageFermer2->x() + ImageFermer2->width() + ecartDernier;
        imgDeco1152->move(leftDernier, imgDeco1152->y());
        cmdVoirGuide->move(leftDernier, (height() - cmdVoirGuide->height()) / 2);
    }
    PlacerLogo(left - marge, apresAide);
}

void frmBarre::PlacerLogo(int fin, int debutMinimal) {
    // Without its picture the logo is the 16-pixel stand-in of a missing picture.
    const QSize naturelle = logo_.isNull() ? QSize(16, 16) : logo_.size();
    // Its mark: the square at its left, as high as the logo.
    const int marque = naturelle.height();
    // It keeps its Left while its mark fits there, and moves in after the help icon otherwise.
    int x = fondation::TwipsVersPixels(11100);
    if (fin - x < marque) x = debutMinimal;
    const int place = fin - x;
    // The whole logo, shrunk to the room when it is short, its mark alone when shorter still, and
    // left out when even that would not fit.
    QPixmap image = logo_;
    if (!logo_.isNull() && place < naturelle.width()) {
        if (place >= naturelle.width() / 2)
            image = logo_.scaledToWidth(place, Qt::SmoothTransformation);
        else if (place >= marque)
            image = logo_.copy(0, 0, marque, marque);
    }
    const QSize taille = image.isNull() ? naturelle : image.size();
    if (taille.width() > place) {
        ImageLogoQuiltar->hide();
        return;
    }
    if (!logo_.isNull()) ImageLogoQuiltar->setPixmap(image);
    ImageLogoQuiltar->setFixedSize(taille);
    // Centred on the full-size logo's middle.
    const int milieu = fondation::TwipsVersPixels(45) + naturelle.height() / 2;
    ImageLogoQuiltar->move(x, milieu - taille.height() / 2);
}

int frmBarre::OngletDe(QObject* objet) const {
    for (std::size_t i = 0; i < etiquettesOnglets_.size(); ++i)
        for (const QLabel* etiquette : etiquettesOnglets_[i])
            if (objet == etiquette) return static_cast<int>(i);
    return -1;
}

void frmBarre::SelectionnerOnglet(int i) {
    ChargerImagesOnglet(i);
    for (std::size_t j = 0; j < etiquettesOnglets_.size(); ++j)
        for (QLabel* etiquette : etiquettesOnglets_[j])
            habillage_ui::SoulignerEtiquette(etiquette, static_cast<int>(j) == i);
    OuvrirMenuOnglet(i);
}

void frmBarre::OuvrirMenuOnglet(int i) {
    const habillage::MenuDeroulant* menu = habillage::MenuDeroulantOnglet(i);
    if (!menu) return;
    auto* fenetre =
        qobject_cast<habillage_ui::FenetreMenu*>(habillage_ui::RegistreFenetres::Charger(menu->Nom()));
    if (!fenetre) return;
    connect(fenetre, &habillage_ui::FenetreMenu::SortieClavier, this, &frmBarre::MenuQuitteAuClavier,
            Qt::UniqueConnection);
    if (fenetre->isVisible()) return;
    for (const habillage::MenuDeroulant& autre : habillage::MenusDeroulants())
        if (autre.onglet >= 0 && &autre != menu)
            if (QWidget* f = habillage_ui::RegistreFenetres::Charger(autre.Nom())) f->hide();
    if (auto* options = qobject_cast<Frmoptions*>(fenetre)) options->AfficherOptionsMenu();
    habillage_ui::PlacerFenetreMenu(*fenetre, menu->left, nullptr, false);
    habillage::DemanderBarre(habillage::OuvrirMenu(*menu));
    fenetre->show();
    fenetre->raise();
}

void frmBarre::EntrerAuClavier() {
    int onglet = 0;
    for (std::size_t i = 0; i < lblOnglet.size(); ++i)
        if (const habillage::MenuDeroulant* menu = habillage::MenuDeroulantOnglet(static_cast<int>(i)))
            if (const QWidget* fenetre = habillage_ui::RegistreFenetres::Trouver(menu->Nom());
                fenetre && fenetre->isVisible())
                onglet = static_cast<int>(i);
    habillage_ui::DonnerClavier(*this);
    lblOnglet[onglet]->setFocus(Qt::ShortcutFocusReason);
}

void frmBarre::MarquerOnglet(int i) {
    // One mark at a time: on the right-hand group no tab stays drawn as chosen.
    ChargerImagesOnglet(i);
    for (std::size_t j = 0; j < etiquettesOnglets_.size(); ++j)
        for (QLabel* etiquette : etiquettesOnglets_[j])
            habillage_ui::SoulignerEtiquette(etiquette, static_cast<int>(j) == i);
}

void frmBarre::OuvrirMenuAuClavier(int i) {
    const habillage::MenuDeroulant* menu = habillage::MenuDeroulantOnglet(i);
    if (!menu) return;
    lblOnglet[i]->setFocus(Qt::ShortcutFocusReason);
    SelectionnerOnglet(i);
    auto* fenetre =
        qobject_cast<habillage_ui::FenetreMenu*>(habillage_ui::RegistreFenetres::Trouver(menu->Nom()));
    if (!fenetre) return;
    habillage_ui::DonnerClavier(*fenetre);
    fenetre->EntrerAuClavier();
}

void frmBarre::MenuQuitteAuClavier(habillage_ui::FenetreMenu* menu, int pas) {
    const habillage::MenuDeroulant* ligne = menu ? habillage::MenuDeroulantNomme(menu->Nom()) : nullptr;
    int onglet = ligne && ligne->onglet >= 0 ? ligne->onglet : 0;
    const int nombre = static_cast<int>(lblOnglet.size());
    if (pas != 0) {
        OuvrirMenuAuClavier((onglet + pas + nombre) % nombre);
        return;
    }
    // Back on its tab, or on the tab whose menu the pointer rolled down while the menu's window
    // waited.
    for (const habillage::MenuDeroulant& autre : habillage::MenusDeroulants())
        if (autre.onglet >= 0 && &autre != ligne)
            if (const QWidget* fenetre = habillage_ui::RegistreFenetres::Trouver(autre.Nom());
                fenetre && fenetre->isVisible())
                onglet = autre.onglet;
    habillage_ui::DonnerClavier(*this);
    lblOnglet[onglet]->setFocus(Qt::ShortcutFocusReason);
}

QList<QWidget*> frmBarre::ArretsClavier(bool tous) const {
    QList<QWidget*> arrets(lblOnglet.begin(), lblOnglet.end());
    arrets << ImageAide << ImageLogoQuiltar << ImageFermer << lblFermer << cmdVoirGuide;
    if (!tous) arrets.removeIf([](const QWidget* arret) { return arret->isHidden(); });
    return arrets;
}

bool frmBarre::ToucheClavier(QObject* objet, const QKeyEvent& touche) {
    const QList<QWidget*> arrets = ArretsClavier(false);
    const auto rang = arrets.indexOf(qobject_cast<QWidget*>(objet));
    if (rang < 0) return false;
    const int onglet = OngletDe(objet);
    switch (touche.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const auto nombre = arrets.size();
        arrets[(rang + (touche.key() == Qt::Key_Left ? -1 : 1) + nombre) % nombre]->setFocus(
            Qt::ShortcutFocusReason);
        return true;
    }
    case Qt::Key_Down:
        if (onglet < 0) return false;
        [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (onglet >= 0)
            OuvrirMenuAuClavier(onglet);
        else
            Activer(objet);
        return true;
    default:
        return false;
    }
}

void frmBarre::Activer(QObject* objet) {
    const QPointer<QWidget> controle = qobject_cast<QWidget*>(objet);
    if (objet == ImageAide) {
        // The panel runs modal: once shown it takes the keyboard, its first item focused.
        QTimer::singleShot(0, this, [] {
            if (auto* aide = habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>();
                aide && aide->isVisible()) {
                habillage_ui::DonnerClavier(*aide);
                aide->EntrerAuClavier();
            }
        });
        AfficherAide();
    } else if (objet == ImageLogoQuiltar) {
        OuvrirAPropos(messages_);
    } else if (objet == lblFermer || objet == ImageFermer) {
        if (DemanderFermeture()) return;
    } else if (objet == cmdVoirGuide) {
        cmdVoirGuide->click();
    }
    // The window it opened has closed: the keyboard comes back where it was, as a window manager
    // gives none back to a dock. Not while it is owed elsewhere (the help panel's guide asked a
    // launcher, whose failure's message gives it back).
    if (!controle || !isVisible() || habillage_ui::ClavierDu::EnAttente()) return;
    habillage_ui::DonnerClavier(*this);
    controle->setFocus(Qt::ShortcutFocusReason);
}

void frmBarre::keyPressEvent(QKeyEvent* evenement) {
    if (evenement->key() == Qt::Key_F10 && evenement->modifiers() == Qt::NoModifier) {
        EntrerAuClavier();
        return;
    }
    if (evenement->key() == Qt::Key_Escape) {
        MasquerMenus();
        RendreClavier();
        return;
    }
    // Alt and a tab's first letter.
    if (evenement->modifiers() == Qt::AltModifier && evenement->key() >= Qt::Key_A &&
        evenement->key() <= Qt::Key_Z) {
        const auto lettre = static_cast<char16_t>(evenement->key());
        for (std::size_t i = 0; i < std::size(Onglets); ++i)
            if (Onglets[i].texte[0] == lettre) {
                OuvrirMenuAuClavier(static_cast<int>(i));
                return;
            }
    }
    QWidget::keyPressEvent(evenement);
}

void frmBarre::MasquerMenus() {
    for (const QList<QLabel*>& etiquettes : etiquettesOnglets_)
        for (QLabel* etiquette : etiquettes)
            habillage_ui::SoulignerEtiquette(etiquette, false);
    // Only a loaded menu can be shown: one made here only to be hidden would never be.
    for (const habillage::MenuDeroulant& menu : habillage::MenusDeroulants())
        if (menu.onglet >= 0)
            if (QWidget* fenetre = habillage_ui::RegistreFenetres::Trouver(menu.Nom())) fenetre->hide();
}

void frmBarre::AfficherAide() {
    habillage_ui::OuvrirPanneauAide(this);
}

bool frmBarre::DemanderFermeture() {
    if (questions_.Demander(QStringLiteral("Retirer la barre d'outils Quiltar ?"),
                            QStringLiteral("Fermeture Quiltar"), fondation::Questions::Boutons::OuiNon,
                            fondation::Reponse::Oui,
                            fondation::Questions::Icone::Aucune) != fondation::Reponse::Oui) {
        habillage_ui::SoulignerEtiquette(lblFermer, lblFermer->hasFocus());
        return false;
    }
    Quitter();
    return true;
}

void frmBarre::Quitter() {
    fondation::EcrireOptions(messages_);
    RetirerBarre(*this);
    // Every other window goes with the bar.
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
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
    if (type == QEvent::KeyPress && ToucheClavier(objet, *static_cast<QKeyEvent*>(evenement))) return true;
    // The keyboard's place: its tab underlined, or none when it is on the right-hand group, where
    // the close label is underlined while focused.
    if (type == QEvent::FocusIn && ArretsClavier(true).contains(qobject_cast<QWidget*>(objet)))
        MarquerOnglet(onglet);
    if (objet == lblFermer && (type == QEvent::FocusIn || type == QEvent::FocusOut))
        habillage_ui::SoulignerEtiquette(lblFermer, type == QEvent::FocusIn);
    if (onglet >= 0 && (passage || clic)) {
        SelectionnerOnglet(onglet);
        return clic;
    }
    if (objet == picFrame || objet == ImageDroite) {
        if (passage) {
            ReleverBarre(*this);
            habillage_ui::SoulignerEtiquette(lblFermer, false);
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
            habillage_ui::SoulignerEtiquette(lblFermer, true);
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

} // namespace programme_ui
