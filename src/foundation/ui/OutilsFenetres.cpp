#include "OutilsFenetres.h"

#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QToolTip>
#include <QTreeView>
#include <QWidget>
#include <QWindow>
#include <QtEndian>
#include <algorithm>
#include <functional>

namespace fondation_ui {

namespace {

constexpr int HauteurOnglets = 400;
// The strip keeps this much of its width free of tabs.
constexpr int MargeOnglets = 80;

// Name of the validator that the digits-only style installs, so that turning it off removes
// that one and no other.
const QString NomValidateurChiffres = QStringLiteral("ValidateurChiffres");

} // namespace

void RefuserActivation(QWidget* fenetre, bool refuser) {
    if (!fenetre) return;
    QWidget* f = fenetre->window();
    if (f->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) == refuser) return;
    f->overrideWindowFlags(f->windowFlags().setFlag(Qt::WindowDoesNotAcceptFocus, refuser));
    if (QWindow* w = f->windowHandle()) w->setFlag(Qt::WindowDoesNotAcceptFocus, refuser);
}

void PremierPlan(QWidget* fenetre) {
    if (!fenetre) return;
    QWidget* f = fenetre->window();
    if (f->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
    // Changing a window's flags hides it: its geometry and visibility are put back.
    const bool visible = f->isVisible();
    const QRect cadre = f->geometry();
    f->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // A window not shown yet keeps its own placement and sizing at its first show.
    if (visible) {
        f->setGeometry(cadre);
        f->show();
    }
}

QRect CadreFenetre(const QWidget* fenetre) {
    if (!fenetre) return {};
    return fenetre->windowFlags().testFlag(Qt::FramelessWindowHint) ? fenetre->geometry()
                                                                    : fenetre->frameGeometry();
}

void PlacerControle(QWidget* controle, int gauche, int haut, int largeur, int hauteur) {
    if (!controle) return;
    controle->move(fondation::TwipsVersPixels(gauche), fondation::TwipsVersPixels(haut));
    // A drop-down list never sized keeps the height its style draws, not a new widget's 30 pixels,
    // which reach over the next row.
    const bool naturelle =
        hauteur == 0 && qobject_cast<QComboBox*>(controle) && !controle->testAttribute(Qt::WA_Resized);
    controle->resize(largeur != 0 ? fondation::TwipsVersPixels(largeur) : controle->width(),
                     hauteur != 0 ? fondation::TwipsVersPixels(hauteur)
                     : naturelle  ? controle->sizeHint().height()
                                  : controle->height());
}

namespace {

// `texte` cut (in its middle, at its end) to `place` pixels by its exact width; then, while `manque`
// tells how many pixels the control still lacks to show what is cut (it rounds a text's width up,
// with its last letter's overhang), that much shorter. Zero or less: it holds, or nothing shorter
// would help.
QString Abreger(const QFontMetrics& mesure, const QString& texte, Qt::TextElideMode mode, int place,
                const std::function<int(const QString&)>& manque) {
    for (int largeur = place;;) {
        const QString abrege = mesure.elidedText(texte, mode, std::max(largeur, 0));
        const int pixels = manque(abrege);
        if (pixels <= 0 || largeur <= 0) return abrege;
        largeur -= pixels;
    }
}

// The information box at a window's foot: a text longer than its fixed width ends in "…" and is
// shown whole in the tool tip, instead of stopping short in the middle of a word.
class InfoBas : public QLineEdit {
public:
    InfoBas(const QString& texte, QWidget* parent) : QLineEdit(texte, parent) {
        connect(this, &QLineEdit::textChanged, this, [this] { MettreAJourBulle(); });
    }

protected:
    void paintEvent(QPaintEvent* evenement) override {
        const QRect zone = ZoneTexte();
        if (fontMetrics().horizontalAdvance(text()) <= zone.width()) {
            QLineEdit::paintEvent(evenement);
            return;
        }
        QPainter peintre(this);
        QStyleOptionFrame option;
        initStyleOption(&option);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &peintre, this);
        peintre.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        peintre.drawText(zone, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, zone.width()));
    }
    void resizeEvent(QResizeEvent* evenement) override {
        QLineEdit::resizeEvent(evenement);
        MettreAJourBulle();
    }

private:
    QRect ZoneTexte() const {
        QStyleOptionFrame option;
        initStyleOption(&option);
        // QLineEdit keeps 2 pixels on each side of its text.
        return style()
            ->subElementRect(QStyle::SE_LineEditContents, &option, this)
            .marginsRemoved(textMargins())
            .adjusted(2, 0, -2, 0);
    }
    void MettreAJourBulle() {
        setToolTip(fontMetrics().horizontalAdvance(text()) > ZoneTexte().width() ? text().trimmed()
                                                                                 : QString());
    }
};

// A drop-down list of a fixed width: see ListeAbregee.
class ListeFixe : public QComboBox {
public:
    explicit ListeFixe(QWidget* parent) : QComboBox(parent) {
        // What the window tests read to know the box elides.
        setProperty("texteAbrege", true);
        connect(this, &QComboBox::currentTextChanged, this, [this] { MettreAJourBulle(); });
    }

    void showPopup() override {
        // Items added since: the list drops down as wide as the longest.
        view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + 4);
        QComboBox::showPopup();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter peintre(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        peintre.drawComplexControl(QStyle::CC_ComboBox, option);
        option.currentText = TexteMontre(option);
        peintre.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
    void resizeEvent(QResizeEvent* evenement) override {
        QComboBox::resizeEvent(evenement);
        MettreAJourBulle();
    }

private:
    int Place(const QStyleOptionComboBox& option) const {
        int place = style()
                        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
                        .width() -
                    2;
        if (!option.currentIcon.isNull()) place -= option.iconSize.width() + 4;
        return place;
    }
    // The item shown, cut to the box's room as a text's room is measured.
    QString TexteMontre(const QStyleOptionComboBox& option) const {
        const int place = Place(option);
        return Abreger(
            fontMetrics(), option.currentText, Qt::ElideRight, place,
            [this, place](const QString& texte) { return fontMetrics().size(0, texte).width() - place; });
    }
    // Whole in the tool tip whenever the box shows it cut.
    void MettreAJourBulle() {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        setToolTip(TexteMontre(option) != currentText() ? currentText() : QString());
    }
};

} // namespace

void AjusterListe(QComboBox* liste) {
    // Measured here: the list's own size hint is kept from its first use, items added since aside.
    int texte = 0;
    bool icones = false;
    for (int i = 0; i < liste->count(); ++i) {
        texte = std::max(texte, liste->fontMetrics().horizontalAdvance(liste->itemText(i)));
        icones = icones || !liste->itemIcon(i).isNull();
    }
    if (icones) texte += liste->iconSize().width() + 4;
    QStyleOptionComboBox option;
    option.initFrom(liste);
    option.editable = liste->isEditable();
    option.frame = liste->hasFrame();
    const QSize voulue = liste->style()->sizeFromContents(
        QStyle::CT_ComboBox, &option, QSize(texte + 4, liste->fontMetrics().height()), liste);
    liste->resize(std::max(liste->width(), voulue.width()), voulue.height());
}

bool LibelleEntier(const QLabel* libelle) {
    if (libelle->wordWrap()) return libelle->heightForWidth(libelle->width()) <= libelle->height();
    const QSize besoin = libelle->sizeHint();
    return besoin.width() <= libelle->width() && besoin.height() <= libelle->height();
}

void AfficherAbrege(QLabel* libelle, const QString& texte) {
    libelle->setToolTip(texte);
    libelle->setText(texte);
    if (LibelleEntier(libelle)) return;
    const QFontMetrics mesure = libelle->fontMetrics();
    // The room QLabel gives its text: inside its frame and margin, less the indent it takes by
    // itself beside a frame (an "x", as it measures what it needs).
    const int marge = libelle->margin();
    QRect place = libelle->contentsRect().adjusted(marge, marge, -marge, -marge);
    int retrait = libelle->indent();
    if (retrait < 0 && libelle->frameWidth() > 0) retrait = mesure.horizontalAdvance(u'x') - 2 * marge;
    if (retrait > 0 && (libelle->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        place.setWidth(place.width() - retrait);
    libelle->setText(Abreger(mesure, texte, Qt::ElideMiddle, place.width(), [libelle](const QString& abrege) {
        libelle->setText(abrege);
        if (LibelleEntier(libelle)) return 0;
        // A word-wrapped label is too wide only while its text takes more than one line.
        if (libelle->wordWrap())
            return libelle->heightForWidth(libelle->width()) > libelle->heightForWidth(QWIDGETSIZE_MAX) ? 1
                                                                                                        : 0;
        return libelle->sizeHint().width() - libelle->width();
    }));
}

QComboBox* ListeAbregee(QWidget* parent) {
    return new ListeFixe(parent);
}

namespace {

// The tool tip of a tree's names cut with "…": the whole name, unless the item has its own.
class BullesNomsAbreges : public QObject {
public:
    explicit BullesNomsAbreges(QTreeView* arbre) : QObject(arbre), arbre_(arbre) {}

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() != QEvent::ToolTip) return false;
        const auto* aide = static_cast<QHelpEvent*>(evenement);
        const QModelIndex index = arbre_->indexAt(aide->pos());
        if (!index.isValid() || !index.data(Qt::ToolTipRole).toString().isEmpty()) return false;
        const QString nom = index.data(Qt::DisplayRole).toString();
        const QRect place = arbre_->visualRect(index);
        if (nom.isEmpty() || arbre_->sizeHintForIndex(index).width() <= place.width()) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(aide->globalPos(), nom, static_cast<QWidget*>(objet), place);
        return true;
    }

private:
    QTreeView* arbre_;
};

} // namespace

void AbregerNomsArbre(QTreeView* arbre) {
    arbre->header()->setStretchLastSection(true);
    arbre->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    arbre->setTextElideMode(Qt::ElideRight);
    arbre->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // What the window tests read to know the tree's names may end in "…" on purpose.
    arbre->setProperty("texteAbrege", true);
    arbre->viewport()->installEventFilter(new BullesNomsAbreges(arbre));
}

QLineEdit* PoserInfoBas(QWidget* fenetre, const QString& texte, int gauche, int haut, int largeur,
                        int hauteur, const QString& nom) {
    auto* info = new InfoBas(texte, fenetre);
    info->setReadOnly(true);
    info->setFocusPolicy(Qt::NoFocus);
    info->setAccessibleName(nom.isEmpty() ? texte.trimmed() : nom);
    PlacerControle(info, gauche, haut, largeur, hauteur);
    return info;
}

int LeftApres(const QWidget* controle, int ecart) {
    return fondation::PixelsVersTwips(controle->x() + controle->width()) + ecart;
}

void JoindreMots(const QList<QLabel*>& mots) {
    for (qsizetype i = 0; i + 1 < mots.size(); ++i) {
        QLabel* mot = mots[i];
        const QLabel* suivant = mots[i + 1];
        if (mot && suivant && suivant->x() > mot->x() + mot->width())
            mot->resize(suivant->x() - mot->x(), mot->height());
    }
}

QList<QGroupBox*> CreerCadres(QWidget* fenetre, std::span<const CadreDecrit> cadres, int marge) {
    QList<QGroupBox*> crees;
    const int largeur = fondation::PixelsVersTwips(fenetre->width()) - 2 * marge;
    for (const CadreDecrit& c : cadres) {
        auto* cadre = new QGroupBox(QString::fromUtf16(c.titre), fenetre);
        PlacerControle(cadre, marge, c.top, largeur, c.hauteur);
        crees.append(cadre);
    }
    return crees;
}

QImage LireBmp32(const QString& chemin) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    // The file header (14 bytes), then the information header's first 40 bytes.
    unsigned char entete[54];
    if (fichier.read(reinterpret_cast<char*>(entete), sizeof entete) != qint64(sizeof entete)) return {};
    const auto mot = [&entete](int i) { return qFromLittleEndian<quint16>(entete + i); };
    const auto entier = [&entete](int i) { return qint64(qFromLittleEndian<qint32>(entete + i)); };
    constexpr qint64 CoteMaximal = 16384;
    const qint64 debut = entier(10);
    const qint64 largeur = entier(18);
    // Rows are stored from the bottom up, or from the top down when the height is negative.
    const bool descendant = entier(22) < 0;
    const qint64 lignes = descendant ? -entier(22) : entier(22);
    const qint64 parLigne = largeur * 4;
    if (entete[0] != 'B' || entete[1] != 'M' || entier(14) < 40 || mot(26) != 1 || mot(28) != 32 ||
        entier(30) != 0 || largeur <= 0 || largeur > CoteMaximal || lignes <= 0 || lignes > CoteMaximal ||
        debut < qint64(sizeof entete) || fichier.size() < debut + parLigne * lignes || !fichier.seek(debut))
        return {};
    QImage image(int(largeur), int(lignes), QImage::Format_RGB32);
    if (image.isNull()) return {};
    // A row of the image is a row of the file: 4 bytes a pixel, no padding.
    if (descendant) {
        if (fichier.read(reinterpret_cast<char*>(image.bits()), parLigne * lignes) != parLigne * lignes)
            return {};
    } else {
        for (qint64 y = lignes - 1; y >= 0; --y)
            if (fichier.read(reinterpret_cast<char*>(image.scanLine(int(y))), parLigne) != parLigne)
                return {};
    }
    // The fourth byte is unused in such a file; the image's is its opacity.
    auto* pixel = reinterpret_cast<QRgb*>(image.bits());
    for (qint64 i = 0; i < largeur * lignes; ++i)
        pixel[i] |= 0xFF000000u;
    return image;
}

QImage LireImageParSonExtension(const QString& chemin) {
    const QByteArray extension = QFileInfo(chemin).suffix().toLower().toLatin1();
    if (extension == "bmp")
        if (QImage image = LireBmp32(chemin); !image.isNull()) return image;
    QImageReader lecteur(chemin, extension);
    lecteur.setAutoDetectImageFormat(false);
    QImage image = lecteur.read();
    if (image.isNull() && QFileInfo::exists(chemin)) image = QImageReader(chemin).read();
    return image;
}

QPixmap LireImageDuProgramme(const QString& fichier) {
    return QPixmap::fromImage(LireImageParSonExtension(fondation::Fondation().Dossiers.RepImages + fichier));
}

void ChargerImageDuProgramme(QLabel* image, const QString& fichier) {
    const QPixmap dessin = LireImageDuProgramme(fichier);
    if (!dessin.isNull()) image->setPixmap(dessin);
    image->setFixedSize(dessin.isNull() ? QSize(16, 16) : dessin.size());
}

QLabel* ImageDuProgramme(QWidget* parent, const QString& fichier, int gauche, int haut,
                         const QString& bulle) {
    auto* image = new QLabel(parent);
    ChargerImageDuProgramme(image, fichier);
    image->move(fondation::TwipsVersPixels(gauche), fondation::TwipsVersPixels(haut));
    image->setToolTip(bulle);
    image->setMouseTracking(true);
    return image;
}

void StyleOnglets(QTabBar* onglets, const QMap<QString, QIcon>& imagesOnglets) {
    if (!onglets) return;
    QFont police(QStringLiteral("Comic Sans MS"), 9);
    police.setBold(true);
    onglets->setFont(police);
    onglets->setExpanding(false);
    const int nombre = onglets->count();
    const int hauteur = fondation::TwipsVersPixels(HauteurOnglets);
    // A strip without tabs keeps its tab width: there is nothing to share.
    if (nombre > 0) {
        const double largeurTwips =
            static_cast<double>(fondation::PixelsVersTwips(onglets->width()) - MargeOnglets) / nombre;
        const int largeur = std::max(fondation::TwipsVersPixels(largeurTwips), 0);
        onglets->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; max-width: %1px; "
                                              "min-height: %2px; max-height: %2px; padding: 0px; }")
                                   .arg(largeur)
                                   .arg(hauteur));
    }
    const QString cles = onglets->property(ProprieteTagOnglets).toString();
    for (int i = 0; i < nombre && i < cles.size(); ++i)
        onglets->setTabIcon(i, imagesOnglets.value(cles.mid(i, 1)));
}

void StyleSaisieNumerique(QLineEdit* boite, bool actif) {
    if (!boite) return;
    const QValidator* actuel = boite->validator();
    const bool chiffres = actuel && actuel->objectName() == NomValidateurChiffres;
    if (actif && !chiffres) {
        auto* validateur =
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), boite);
        validateur->setObjectName(NomValidateurChiffres);
        boite->setValidator(validateur);
    } else if (!actif && chiffres) {
        boite->setValidator(nullptr);
        delete actuel;
    }
    boite->update();
}

} // namespace fondation_ui
