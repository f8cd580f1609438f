#include "FrmAide.h"

#include "RegistreFenetres.h"
#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/OutilsFichiers.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/DeroulementMenus.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QUrl>

namespace {

// Room for the text lines; the rolls set the height.
constexpr int LargeurAide = 6600;

QLabel* Ligne(QWidget* parent, const QString& texte, int left, int top, int largeur, int hauteur, bool gras) {
    auto* etiquette = new QLabel(texte, parent);
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPixelSize(12);
    police.setBold(gras);
    etiquette->setFont(police);
    etiquette->setWordWrap(true);
    etiquette->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    etiquette->setGeometry(TwipsVersPixels(left), TwipsVersPixels(top), TwipsVersPixels(largeur),
                           TwipsVersPixels(hauteur));
    etiquette->setMouseTracking(true);
    return etiquette;
}

} // namespace

FrmAide::FrmAide(QWidget* parent) : FenetreMenu(QStringLiteral("CLOSEAIDE"), LargeurAide, parent) {
    setWindowTitle(QStringLiteral("Aide Quiltar"));
    FrameAide = new QWidget(this);
    FrameAide->setMouseTracking(true);
    FrameAide->setGeometry(0, 0, TwipsVersPixels(LargeurAide), TwipsVersPixels(3150));

    ImagePointe = new QLabel(FrameAide);
    ImagePointe->setObjectName(QStringLiteral("ImagePointe"));
    const QPixmap pointe(Fondation().Dossiers.RepImages + QStringLiteral("Pointe.png"));
    if (!pointe.isNull()) ImagePointe->setPixmap(pointe);
    ImagePointe->setGeometry(0, 0, pointe.isNull() ? 32 : pointe.width(),
                             pointe.isNull() ? 24 : pointe.height());

    lblTitreAide = Ligne(FrameAide, QStringLiteral("         -  Bienvenue dans l'aide de Quiltar -"), 540, 90,
                         LargeurAide - 700, 300, true);
    lblAide1 = Ligne(
        FrameAide,
        QStringLiteral("Le compagnon d'aide est présent dans chaque fenêtre de Quiltar. Cliquez-le pour "
                       "voir l'aide concernant la fenêtre en cours."),
        240, 480, LargeurAide - 480, 720, false);
    lblAide2 = Ligne(
        FrameAide,
        QStringLiteral(
            "Pour une première utilisation : créer un modèle de document en cliquant \"Document\" -> "
            "\"Nouveau\" ou \"Ouvrir\" puis éditer-le avec \"Insertion\". Sauvegarder le modèle au format "
            "QVT et choisissez un dossier Kalvo.    \"Créer Doc\" sert à créer un document à partir du "
            "modèle et du dossier."),
        240, 1230, LargeurAide - 480, 1080, false);

    ImageAideGene = CreerImage(QStringLiteral("Guide.png"), 240, 2370,
                               QStringLiteral("Visualiser l'aide générale de Quiltar"), FrameAide);
    lblAideGene = CreerEtiquette(QStringLiteral("Voir le guide de l'utilisateur"), 570, 2355,
                                 QStringLiteral("Visualiser l'aide générale de Quiltar"), FrameAide);
    AjouterElement({lblAideGene}, ImageAideGene, [this] { OuvrirGuideUtilisateur(); });

    ImageRecupTab = CreerImage(QStringLiteral("Tableau.png"), 240, 2610, QString(), FrameAide);
    lblRecupTab =
        CreerEtiquette(QStringLiteral("Reconstituer le modèle du tableau dans l'éditeur de Quiltar."), 570,
                       2595, QString(), FrameAide);
    AjouterElement({lblRecupTab}, ImageRecupTab, [this] {
        AfficherBulle(
            this, QStringLiteral("Fonction non disponible"),
            QStringLiteral("L'éditeur de tableaux n'est pas encore disponible dans cette version de "
                           "Quiltar."),
            QString(), QStringLiteral("Aide"));
    });
    lblRecupTab->hide();
    ImageRecupTab->hide();

    const Fermeture fermeture = AjouterFermeture(
        QStringLiteral("FERMER"), QStringLiteral("Cliquer pour fermer la fenêtre"), 240, 2835, FrameAide);
    lblFermerAide = fermeture.etiquette;
    ImageFermerAide = fermeture.image;

    // Writing the word at load is what rolls every message window open.
    if (NombreArguments() == 0) {
        FrameAide->move(0, 0);
        EcrireCommandeBarre(QStringLiteral("OPENAIDE"));
    } else {
        const QScreen* ecran = QGuiApplication::primaryScreen();
        PlacerTwips(ecran ? PixelsVersTwips(ecran->geometry().width()) / 2 : 0, TopTwips());
        FrameAide->move(0, TwipsVersPixels(750));
        EcrireCommandeBarre(QStringLiteral("OPENKALVO"));
    }
}

void FrmAide::OuvrirGuideUtilisateur() {
    QWidget* proprietaire = parentWidget();
    // The panel goes at once, without rolling up.
    RegistreFenetres::Decharger(this);
    OuvrirGuide(proprietaire);
}

void AfficherBulle(QWidget* proprietaire, const QString& ligne1, const QString& ligne2, const QString& ligne3,
                   const QString& style) {
    if (!RegistreFenetres::Existe(QStringLiteral("FrmAide")))
        RegistreFenetres::Declarer<FrmAide>([] { return new FrmAide(); });
    QPointer<FrmAide> fenetre = RegistreFenetres::Charger<FrmAide>();
    if (!fenetre) return;
    if (!ligne1.isEmpty()) {
        QPalette palette = fenetre->lblTitreAide->palette();
        palette.setColor(QPalette::WindowText, style.isEmpty() ? QColor(0xC0, 0, 0) : QColor(0, 0, 0));
        fenetre->lblTitreAide->setPalette(palette);
        fenetre->lblTitreAide->setText(ligne1);
        fenetre->lblAide1->setText(ligne2);
        fenetre->lblAide2->setText(ligne3);
    }
    PlacerFenetreMenu(*fenetre, -1, proprietaire, style);
    // A message asked while one is open replaces its texts: a dialog cannot run twice.
    if (fenetre->isVisible()) return;
    fenetre->exec();
}

bool OuvrirAdresse(const QString& adresse) {
    const QString propre = adresse.trimmed();
    if (propre.isEmpty()) return false;
    const QUrl url = propre.startsWith(u'/') ? QUrl::fromLocalFile(propre) : QUrl(propre);
    return url.isValid() && QDesktopServices::openUrl(url);
}

void OuvrirGuide(QWidget* proprietaire) {
    const QString rep = Fondation().Dossiers.RepGuide;
    if (rep.isEmpty() || !OuvrirAdresse(rep + QStringLiteral("index.htm")))
        AfficherBulle(
            proprietaire, QStringLiteral("Guide de l'utilisateur non disponible"),
            QStringLiteral("Le guide de l'utilisateur n'est pas installé dans le dossier de Quiltar et "
                           "aucune adresse de guide en ligne n'est renseignée."),
            QStringLiteral("L'adresse du guide en ligne se règle dans le fichier Adresses.ini du dossier "
                           "de Quiltar (section [Adresses], clé GuideEnLigne)."),
            QString());
}
