#include "Frmoptions.h"

#include "AncrageBarre.h"
#include "FenetresModales.h"
#include "FrmChoixEditeur.h"
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/ui/RegistreFenetres.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int LargeurOptions = 4200;

QGroupBox* Cadre(QWidget* parent, const QString& titre, int top, int hauteur) {
    auto* cadre = new QGroupBox(titre, parent);
    PlacerControle(cadre, 120, top, LargeurOptions - 240, hauteur);
    cadre->setMouseTracking(true);
    return cadre;
}

} // namespace

Frmoptions::Frmoptions(Messages& messages, QWidget* parent)
    : FenetreMenu(QStringLiteral("CLOSEPROP"), LargeurOptions, parent), messages_(messages) {
    setWindowTitle(QStringLiteral("Propriétés"));
    Cadre(this, QStringLiteral("Traitement de texte utilisé"), 60, 1080);
    lblEditeur = new QLabel(QStringLiteral("Aucun"), this);
    lblEditeur->setGeometry(TwipsVersPixels(300), TwipsVersPixels(390), TwipsVersPixels(3600),
                            TwipsVersPixels(270));
    QFont gras = lblEditeur->font();
    gras.setBold(true);
    lblEditeur->setFont(gras);
    const QString bulleChoix = QStringLiteral("Choix de l'éditeur de texte à utiliser avec Quiltar");
    ImageChoixEditeur = CreerImage(QStringLiteral("Editeur.png"), 300, 765, bulleChoix);
    lblChoixEditeur1 = CreerEtiquette(QStringLiteral("AUTRE"), 630, 750, bulleChoix);
    lblChoixEditeur2 = CreerEtiquette(QStringLiteral("CHOIX"),
                                      630 + PixelsVersTwips(lblChoixEditeur1->width()) + 90, 750, bulleChoix);
    AjouterElement({lblChoixEditeur1, lblChoixEditeur2}, ImageChoixEditeur, [this] { ChoisirEditeur(); });
    ListCherche = new QListWidget(this);
    ListCherche->hide();

    Cadre(this, QStringLiteral("Paramétrage "), 1200, 660);
    const QString bulleTableau = QStringLiteral("Paramétrage de l'éditeur de tableau");
    ImageParamTab = CreerImage(QStringLiteral("Tableau.png"), 300, 1515, bulleTableau);
    lblParamTab1 = CreerEtiquette(QStringLiteral("EDITEUR"), 630, 1500, bulleTableau);
    lblParamTab2 = CreerEtiquette(QStringLiteral("DE"), 630 + PixelsVersTwips(lblParamTab1->width()) + 90,
                                  1500, bulleTableau);
    lblParamTab3 =
        CreerEtiquette(QStringLiteral("TABLEAU"),
                       PixelsVersTwips(lblParamTab2->x() + lblParamTab2->width()) + 90, 1500, bulleTableau);
    AjouterElement({lblParamTab1, lblParamTab2, lblParamTab3}, ImageParamTab, [this] {
        OuvrirFenetreModale(QStringLiteral("FrmParamTab"),
                            QStringLiteral("Paramétrage de l'éditeur de tableau"), messages_);
    });

    Cadre(this, QStringLiteral("Insertion du code Quiltar"), 1920, 900);
    OptionInsert[0] = new QRadioButton(QStringLiteral("insertion à la ligne"), this);
    OptionInsert[0]->move(TwipsVersPixels(300), TwipsVersPixels(2220));
    OptionInsert[50] = new QRadioButton(QStringLiteral("insertion à la suite"), this);
    OptionInsert[50]->move(TwipsVersPixels(300), TwipsVersPixels(2490));
    // Setting a button from the program runs the same handler as the user's click.
    for (QRadioButton* option : OptionInsert) {
        option->adjustSize();
        connect(option, &QRadioButton::toggled, this,
                [this] { Fondation().Options.ModeInsertion = OptionInsert[0]->isChecked() ? 1 : 0; });
    }

    Cadre(this, QStringLiteral("Messagerie Quiltar"), 2880, 1020);
    CheckAffPopup = new QCheckBox(QStringLiteral("Popup d'aide au démarrage"), this);
    CheckAffPopup->move(TwipsVersPixels(300), TwipsVersPixels(3150));
    CheckAffPopup->adjustSize();
    connect(CheckAffPopup, &QCheckBox::toggled, this,
            [](bool coche) { MemoriserAffichagePopup(coche ? 1 : 0); });
    cmdResolMSWd = new QPushButton(QStringLiteral("Résolution de liens avec MS Word"), this);
    cmdResolMSWd->adjustSize();
    cmdResolMSWd->move(TwipsVersPixels(300), TwipsVersPixels(3450));
    connect(cmdResolMSWd, &QPushButton::clicked, this, [this] {
        SignalerNonDisponible(
            messages_, QStringLiteral("Résolution de liens avec MS Word"),
            QStringLiteral("Microsoft Word et ses librairies n'existent pas sous Linux : Quiltar y "
                           "travaille avec LibreOffice Writer."));
    });

    ImageApropos = CreerImage(QStringLiteral("APropos.png"), 300, 3990,
                              QStringLiteral("Cliquer pour ouvrir la fenêtre d'à propos"));
    lblApropos = CreerEtiquette(QStringLiteral("A PROPOS"), 630, 3975,
                                QStringLiteral("Cliquer pour ouvrir la fenêtre d'à propos"));
    AjouterElement({lblApropos}, ImageApropos, [this] { OuvrirAPropos(messages_); });
    const QString bulleFermer = QStringLiteral("Cliquer pour fermer la fenêtre des propriétés");
    ImageValidProp = CreerImage(QStringLiteral("PuceFermer.png"), 300, 4290, bulleFermer);
    lblValidProp = CreerEtiquette(QStringLiteral("FERMER"), 630, 4275, bulleFermer);
    AjouterElement({lblValidProp}, ImageValidProp, [this] { Valider(); });
}

void Frmoptions::AfficherOptionsMenu() {
    const EtatMenuOptions etat = EtatOptionsMenu();
    if (etat.InsertionALaLigne)
        OptionInsert[0]->setChecked(true);
    else
        OptionInsert[50]->setChecked(true);
    CheckAffPopup->setChecked(etat.AfficherPopup == 1);
    AfficherEditeur(Fondation().Options.CheminEditeur, *this);
}

void Frmoptions::AfficherNomEditeur(const QString& nom) {
    lblEditeur->setText(nom);
}

void Frmoptions::ChoisirEditeur() {
    for (QWidget* w : std::initializer_list<QWidget*>{lblChoixEditeur1, lblChoixEditeur2, ImageChoixEditeur})
        w->setEnabled(false);
    OuvrirChoixEditeur(QString(), messages_);
    for (QWidget* w : std::initializer_list<QWidget*>{lblChoixEditeur1, lblChoixEditeur2, ImageChoixEditeur})
        w->setEnabled(true);
}

void Frmoptions::Valider() {
    if (QWidget* barre = RegistreFenetres::Trouver(QStringLiteral("frmBarre"))) AncrerBarre(*barre);
    ValiderEditeur(Fondation().Options.CheminEditeur, *this, messages_);
    DemanderFermeture();
}
