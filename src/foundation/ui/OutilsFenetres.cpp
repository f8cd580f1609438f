#include "OutilsFenetres.h"

#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QWidget>

namespace {

constexpr int HauteurOnglets = 400;
// The strip keeps this much of its width free of tabs.
constexpr int MargeOnglets = 80;

// Name of the validator that the digits-only style installs, so that turning it off removes
// that one and no other.
const QString NomValidateurChiffres = QStringLiteral("ValidateurChiffres");

} // namespace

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

void PlacerControle(QWidget* controle, int gauche, int haut, int largeur, int hauteur) {
    if (!controle) return;
    controle->move(TwipsVersPixels(gauche), TwipsVersPixels(haut));
    controle->resize(largeur != 0 ? TwipsVersPixels(largeur) : controle->width(),
                     hauteur != 0 ? TwipsVersPixels(hauteur) : controle->height());
}

QLineEdit* PoserInfoBas(QWidget* fenetre, const QString& texte, int gauche, int haut, int largeur,
                        int hauteur, const QString& nom) {
    auto* info = new QLineEdit(texte, fenetre);
    info->setReadOnly(true);
    info->setFocusPolicy(Qt::NoFocus);
    info->setAccessibleName(nom.isEmpty() ? texte.trimmed() : nom);
    PlacerControle(info, gauche, haut, largeur, hauteur);
    return info;
}

int LeftApres(const QWidget* controle, int ecart) {
    return PixelsVersTwips(controle->x() + controle->width()) + ecart;
}

QList<QGroupBox*> CreerCadres(QWidget* fenetre, std::span<const CadreDecrit> cadres, int marge) {
    QList<QGroupBox*> crees;
    const int largeur = PixelsVersTwips(fenetre->width()) - 2 * marge;
    for (const CadreDecrit& c : cadres) {
        auto* cadre = new QGroupBox(QString::fromUtf16(c.titre), fenetre);
        PlacerControle(cadre, marge, c.top, largeur, c.hauteur);
        crees.append(cadre);
    }
    return crees;
}

QLabel* ImageDuProgramme(QWidget* parent, const QString& fichier, int gauche, int haut,
                         const QString& bulle) {
    auto* image = new QLabel(parent);
    const QPixmap dessin(Fondation().Dossiers.RepImages + fichier);
    if (!dessin.isNull()) image->setPixmap(dessin);
    image->setFixedSize(dessin.isNull() ? QSize(16, 16) : dessin.size());
    image->move(TwipsVersPixels(gauche), TwipsVersPixels(haut));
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
    const int hauteur = TwipsVersPixels(HauteurOnglets);
    // A strip without tabs keeps its tab width: there is nothing to share.
    if (nombre > 0) {
        const double largeurTwips =
            static_cast<double>(PixelsVersTwips(onglets->width()) - MargeOnglets) / nombre;
        const int largeur = std::max(TwipsVersPixels(largeurTwips), 0);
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
