/*
 * Builds the options menu and ties its controls to the shared options of Fondation(). A change
 * made by the user goes into the options at once, through the toggled handlers. The other way
 * round, AfficherOptionsMenu sets the controls from the options each time AvisFondation signals
 * OptionsChangees. Several items open a window or wait on messages, during which the menu or the
 * dialog may be unloaded, so their methods check that it still exists before using it again.
 */
#include "Frmoptions.h"

#include "AncrageBarre.h"
#include "FenetresModales.h"
#include "FrmChoixEditeur.h"
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/AvisFondation.h"
#include "foundation/ui/GardeAttente.h"
#include "foundation/ui/OutilsFenetres.h"
#include "frmBarre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "table_models/ui/FrmParamTab.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

namespace programme_ui {

namespace {

// Caption, top and height in twips. Each frame ends 60 above the next: 60 + 1080 = 1140, then
// 1200. The last ends at 3900, just above the "A PROPOS" item at 3975.
constexpr fondation_ui::CadreDecrit Cadres[] = {
    {u"Traitement de texte utilisé", 60, 1080},
    {u"Paramétrage ", 1200, 660},
    {u"Insertion du code Quiltar", 1920, 900},
    {u"Messagerie Quiltar", 2880, 1020},
};

// The insertion modes: index in OptionInsert, caption, Top in twips (Left 300).
struct ModeInsertion {
    // The key of the button in OptionInsert, not its rank: the code below asks for 0 and 50 by
    // number, so a change here must be made there too.
    int index;
    const char16_t* texte;
    int top;
};
// Both tops fall within the insertion frame, which runs from 1920 to 2820.
constexpr ModeInsertion Modes[] = {
    {0, u"insertion à la ligne", 2220},
    {50, u"insertion à la suite", 2490},
};

} // namespace

Frmoptions::Frmoptions(fondation::Messages& messages, QString racineRecherche, QWidget* parent)
    : habillage_ui::FenetreMenu(u"Frmoptions", parent), messages_(messages),
      racineRecherche_(std::move(racineRecherche)) {
    // A bar in a caption separates its parts, and each part has its own label:
    // "EDITEUR|DE|TABLEAU" needs three members, "AUTRE|CHOIX" two. Keep both counts equal when
    // changing a caption.
    static constexpr habillage_ui::ElementDe<Frmoptions> Elements[] = {
        {{u"Editeur.png", u"AUTRE|CHOIX", u"Choix de l'éditeur de texte à utiliser avec Quiltar", 300, 750},
         &Frmoptions::ImageChoixEditeur,
         {&Frmoptions::lblChoixEditeur1, &Frmoptions::lblChoixEditeur2},
         &Frmoptions::ChoisirEditeur},
        {{u"Tableau.png", u"EDITEUR|DE|TABLEAU", u"Paramétrage de l'éditeur de tableau", 300, 1500},
         &Frmoptions::ImageParamTab,
         {&Frmoptions::lblParamTab1, &Frmoptions::lblParamTab2, &Frmoptions::lblParamTab3},
         &Frmoptions::OuvrirParametrageTableau},
        {{u"APropos.png", u"A PROPOS", u"Cliquer pour ouvrir la fenêtre d'à propos", 300, 3975},
         &Frmoptions::ImageApropos,
         {&Frmoptions::lblApropos},
         &Frmoptions::OuvrirAPropos},
        {{u"PuceFermer.png", u"FERMER", u"Cliquer pour fermer la fenêtre des propriétés", 300, 4275},
         &Frmoptions::ImageValidProp,
         {&Frmoptions::lblValidProp},
         &Frmoptions::Valider},
    };

    // Made before the other controls, because later siblings stack above earlier ones and would
    // otherwise be covered by the frames. Without tracking, a frame would get mouse moves only
    // while a button is held.
    for (QGroupBox* cadre : fondation_ui::CreerCadres(this, Cadres, 120))
        cadre->setMouseTracking(true);
    // Shows "Aucun" until AfficherNomEditeur is given a name.
    lblEditeur = new QLabel(QStringLiteral("Aucun"), this);
    lblEditeur->setGeometry(fondation::TwipsVersPixels(300), fondation::TwipsVersPixels(390),
                            fondation::TwipsVersPixels(3600), fondation::TwipsVersPixels(270));
    QFont gras = lblEditeur->font();
    gras.setBold(true);
    lblEditeur->setFont(gras);
    ListCherche = new QListWidget(this);
    ListCherche->hide();
    habillage_ui::AjouterElements<Frmoptions>(*this, Elements);

    for (const ModeInsertion& mode : Modes) {
        // Having the same parent makes the buttons exclusive: checking one unchecks the other.
        auto* option = new QRadioButton(QString::fromUtf16(mode.texte), this);
        option->setAccessibleName(option->text());
        option->move(fondation::TwipsVersPixels(300), fondation::TwipsVersPixels(mode.top));
        option->adjustSize();
        OptionInsert[mode.index] = option;
    }
    // Setting a button from the program runs the same handler as the user's click.
    for (QRadioButton* option : OptionInsert)
        connect(option, &QRadioButton::toggled, this, [this] {
            // A switch runs this for both buttons, so it reads the state of button 0 rather than
            // asking which one fired. Going from 0 to 50 leaves 0 stored, going back leaves 1.
            fondation::Fondation().Options.ModeInsertion = OptionInsert[0]->isChecked() ? 1 : 0;
        });

    CheckAffPopup = new QCheckBox(QStringLiteral("Popup d'aide au démarrage"), this);
    CheckAffPopup->setAccessibleName(CheckAffPopup->text());
    CheckAffPopup->move(fondation::TwipsVersPixels(300), fondation::TwipsVersPixels(3150));
    CheckAffPopup->adjustSize();
    // Unlike clicked, toggled also fires when AfficherOptionsMenu changes the box, which then
    // stores the value it has just been shown.
    connect(CheckAffPopup, &QCheckBox::toggled, this,
            [](bool coche) { fondation::MemoriserAffichagePopup(coche ? 1 : 0); });
    cmdResolMSWd = new QPushButton(QStringLiteral("Résolution de liens avec MS Word"), this);
    cmdResolMSWd->setAccessibleName(cmdResolMSWd->text());
    cmdResolMSWd->adjustSize();
    cmdResolMSWd->move(fondation::TwipsVersPixels(300), fondation::TwipsVersPixels(3450));
    connect(cmdResolMSWd, &QPushButton::clicked, this, [this] {
        SignalerNonDisponible(
            messages_, QStringLiteral("Résolution de liens avec MS Word"),
            QStringLiteral("Microsoft Word et ses librairies n'existent pas sous Linux : Quiltar y "
                           "travaille avec LibreOffice Writer."));
    });

    // Whoever saves the options, the menu shows what was saved.
    connect(&fondation_ui::AvisFondation::Instance(), &fondation_ui::AvisFondation::OptionsChangees, this,
            &Frmoptions::AfficherOptionsMenu);
}

void Frmoptions::AfficherOptionsMenu() {
    // Read in full before any control is set, since setting them writes to the options through
    // their handlers.
    const fondation::EtatMenuOptions etat = fondation::EtatOptionsMenu();
    if (etat.InsertionALaLigne)
        OptionInsert[0]->setChecked(true);
    else
        OptionInsert[50]->setChecked(true);
    // Any value other than 1 shows as unticked.
    CheckAffPopup->setChecked(etat.AfficherPopup == 1);
    pilotes::AfficherEditeur(fondation::Fondation().Options, fondation::Fondation().Options.CheminEditeur,
                             *this);
}

void Frmoptions::AfficherNomEditeur(const QString& nom) {
    lblEditeur->setText(nom);
}

void Frmoptions::ChoisirEditeur() {
    // Greyed while the search and the choice run; the keyboard that ran it comes back to it with
    // the menu's own items.
    for (QWidget* w : std::initializer_list<QWidget*>{lblChoixEditeur1, lblChoixEditeur2, ImageChoixEditeur})
        w->setEnabled(false);
    // The menu may be rolled up and unloaded while the search and the choice run.
    const fondation_ui::GardeAttente garde{this};
    // Copied: the search outlives a menu unloaded while it runs.
    const QString racine = racineRecherche_;
    // Returns only once the choice is over, and by then this menu may be gone.
    OuvrirChoixEditeur({}, messages_, racine);
    // With the menu unloaded, its labels no longer exist and there is nothing to enable again.
    if (!garde.Intacts()) return;
    for (QWidget* w : std::initializer_list<QWidget*>{lblChoixEditeur1, lblChoixEditeur2, ImageChoixEditeur})
        w->setEnabled(true);
}

void Frmoptions::OuvrirParametrageTableau() {
    // The QPointer turns null if the dialog is destroyed while exec runs, which a plain pointer
    // would not show.
    QPointer<modeles_tableaux_ui::FrmParamTab> dialogue =
        habillage_ui::RegistreFenetres::Charger<modeles_tableaux_ui::FrmParamTab>();
    if (!dialogue) return;
    fondation_ui::PremierPlan(dialogue);
    dialogue->exec();
    // Unloaded here only if it still exists; one already destroyed must not be passed on.
    if (dialogue) habillage_ui::RegistreFenetres::Decharger(dialogue.data());
}

void Frmoptions::OuvrirAPropos() {
    // The qualified name is needed: inside the class, the bare one finds this method, which takes
    // no argument.
    programme_ui::OuvrirAPropos(messages_);
}

// Closing the menu also anchors the tool bar, if one is loaded, and saves the chosen editor. The
// closing request comes last, as the steps before it still use the menu.
void Frmoptions::Valider() {
    if (auto* barre = habillage_ui::RegistreFenetres::Trouver<frmBarre>()) AncrerBarre(*barre);
    // Its messages wait for the user while the bar may roll the menu up.
    const fondation_ui::GardeAttente garde{this};
    EnregistrerEditeur(fondation::Fondation().Options.CheminEditeur, nullptr, messages_);
    // A menu already unloaded while the messages were up has nothing left to close, and calling it
    // would use a destroyed object.
    if (garde.Intacts()) DemanderFermeture();
}

} // namespace programme_ui
