/*
 * Lets the user link the program to a word processor. The constructor builds the window, runs the
 * disk detection and fills the controls from its result. Clicking an option or browsing for an
 * executable may yield a path, which goes to DefinirChemin to be kept, displayed and matched to a
 * button. Enregistrer stores the conversion choice, saves the kept path through EnregistrerEditeur
 * and closes. The free functions at the end open the window, save a path or check that an editor
 * is linked, for callers with or without a window that shows its name.
 */
#include "FrmChoixEditeur.h"

#include "FrmGauge.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "foundation/ui/AvisFondation.h"
#include "foundation/ui/ChoixEditeurQt.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace programme_ui {

namespace {

constexpr int Largeur = 6600;
constexpr int Hauteur = 5940;

// The first frame holds four lines of instructions.
constexpr fondation_ui::CadreDecrit Cadres[] = {
    {u"Comment procéder", 720, 1380},
    {u"Editeur(s) de texte détecté(s) sur votre PC", 2160, 1680},
    {u"Chemin de l'éditeur à utiliser", 3900, 1140},
};
// The last frame ends at 3900 + 1140 = 5040 twips. The buttons start 150 lower and end at 5190 +
// 360 = 5550, inside the height of 5940.
constexpr int TopBoutons = 5190;

// The skinned buttons at the foot of the window, 1800 x 360 twips.
struct BoutonChoix {
    // Pointer to the field that receives the button, so that one loop can create and store them
    // all.
    habillage_ui::comSkin* FrmChoixEditeur::*membre;
    const char16_t* texte;
    int left;
    void (FrmChoixEditeur::*action)();
};

// The pictures beside them: member, picture of RepImages, what clicking it does, place in twips.
struct ImageChoix {
    QLabel* FrmChoixEditeur::*membre;
    const char16_t* fichier;
    const char16_t* nom;
    int left, top;
    void (FrmChoixEditeur::*action)();
};

// The order is shared: index i here is also index i of OptionEditeur, of the detection's
// optionActive and of each selection array. Moving a name means moving its entry in all of them.
constexpr const char16_t* NomsEditeurs[] = {u"Microsoft Word", u"Lotus Word Pro", u"Sun Open Office"};

// The address quoted by the conversion hint.
const QString AdresseTelechargement = QStringLiteral("https://fr.libreoffice.org/download/");

} // namespace

// The window keeps a reference to `questions`, which must outlive it. `jauge` and
// `racineRecherche` serve only for the detection run in this constructor.
FrmChoixEditeur::FrmChoixEditeur(fondation::Messages& messages, fondation::Questions& questions,
                                 fondation::Progression& jauge, const QString& racineRecherche,
                                 QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent), questions_(questions) {
    // The two buttons mirror each other: one starts 900 twips from the left edge, the other starts
    // at 6600 - 2700 = 3900 and ends at 5700, 900 from the right edge.
    static constexpr BoutonChoix Boutons[] = {
        {&FrmChoixEditeur::comAnnuler, u"Annuler", 900, &FrmChoixEditeur::Annuler},
        {&FrmChoixEditeur::comSvgPath, u"Enregistrer", Largeur - 2700, &FrmChoixEditeur::Enregistrer},
    };
    static constexpr ImageChoix Images[] = {
        {&FrmChoixEditeur::PictureCroix, u"Fermer.png", u"Annuler", 420, TopBoutons,
         &FrmChoixEditeur::Annuler},
        {&FrmChoixEditeur::PictureSvgPath, u"Puce.png", u"Enregistrer", Largeur - 780, TopBoutons + 60,
         &FrmChoixEditeur::Enregistrer},
    };

    setWindowTitle(QStringLiteral(" Choix d'un éditeur de texte"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));

    LabelTitre = new QLabel(QStringLiteral("- Sélection d'un éditeur de texte -"), this);
    QFont titre = LabelTitre->font();
    titre.setBold(true);
    LabelTitre->setFont(titre);
    LabelTitre->setAlignment(Qt::AlignCenter);
    LabelTitre->setGeometry(0, fondation::TwipsVersPixels(360), fondation::TwipsVersPixels(Largeur),
                            fondation::TwipsVersPixels(300));
    QLabel* aide = fondation_ui::ImageDuProgramme(this, QStringLiteral("Aide.png"), Largeur - 720, 330,
                                                  QStringLiteral("Aide"));
    DefinirImageAide(aide);
    // The inner lambda copies the member pointer, as it outlives this call and runs at each click.
    // The pictures thus reach the same methods as the buttons.
    const auto cliquable = [this](QLabel* image, const QString& nom, void (FrmChoixEditeur::*action)()) {
        RendreCliquable(image, nom, [this, action] { (this->*action)(); });
    };
    cliquable(aide, QStringLiteral("Aide"), &FrmChoixEditeur::AfficherAide);

    // The frames come back in the order of Cadres, and the indexes used below rely on it. Controls
    // created inside a frame are placed relative to that frame, not to the window.
    const QList<QGroupBox*> cadres = fondation_ui::CreerCadres(this, Cadres, 180);
    QGroupBox* detectes = cadres[1];
    auto* consigne =
        new QLabel(QStringLiteral("Choisissez un éditeur parmi ceux proposés ou indiquez son chemin "
                                  "manuellement.\nVotre choix sera sauvegardé pour les prochaines "
                                  "ouvertures de Quiltar."),
                   cadres[0]);
    consigne->setWordWrap(true);
    // From the top of the frame's inside, as long as the lines need.
    consigne->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    consigne->setGeometry(fondation::TwipsVersPixels(120), fondation::TwipsVersPixels(300),
                          fondation::TwipsVersPixels(Largeur - 600), fondation::TwipsVersPixels(1020));

    // One choice: Tab stops once and the arrows move. The buttons are set one by one and may all
    // be clear, so the group lets go of its rule while they are set (`CocherOptions`); they stay
    // exclusive themselves, which assistive tools read as radio buttons.
    groupeEditeurs_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        OptionEditeur[i] = new QRadioButton(QString::fromUtf16(NomsEditeurs[i]), detectes);
        OptionEditeur[i]->setAccessibleName(OptionEditeur[i]->text());
        groupeEditeurs_->addButton(OptionEditeur[i]);
        // Rows fall at 300, 630 and 960 twips. The check box below continues the same step at
        // 1290, so a fourth option would land on it.
        OptionEditeur[i]->move(fondation::TwipsVersPixels(240), fondation::TwipsVersPixels(300 + 330 * i));
        OptionEditeur[i]->adjustSize();
        // clicked comes from a user's action and not from setChecked, so CocherOptions can set the
        // buttons without calling CliquerOption again.
        connect(OptionEditeur[i], &QRadioButton::clicked, this, [this, i] { CliquerOption(i); });
    }
    checkOptimisationOOo = new QCheckBox(QStringLiteral("Conversion DOC avec OpenOffice"), detectes);
    checkOptimisationOOo->setAccessibleName(checkOptimisationOOo->text());
    checkOptimisationOOo->move(fondation::TwipsVersPixels(240), fondation::TwipsVersPixels(1290));
    checkOptimisationOOo->adjustSize();
    // Placed from the check box's right edge, hence after its adjustSize; measured earlier, the
    // picture could overlap the text.
    imgAstuce = fondation_ui::ImageDuProgramme(detectes, QStringLiteral("Astuce.png"),
                                               fondation_ui::LeftApres(checkOptimisationOOo, 90), 1320);
    cliquable(imgAstuce, QStringLiteral("Astuce"), &FrmChoixEditeur::AfficherAstuce);
    // Its explanation is nowhere else: a Tab stop after the option it explains.
    imgAstuce->setFocusPolicy(Qt::TabFocus);
    imgAstuce->setAccessibleDescription(QStringLiteral("Explication de la conversion DOC avec OpenOffice"));

    lblPathEditeur = new QLabel(cadres[2]);
    lblPathEditeur->setGeometry(fondation::TwipsVersPixels(120), fondation::TwipsVersPixels(300),
                                fondation::TwipsVersPixels(Largeur - 600), fondation::TwipsVersPixels(300));
    lblPathEditeur->setFrameShape(QFrame::StyledPanel);
    // The path is read under its frame's title.
    lblPathEditeur->setAccessibleName(QStringLiteral("Chemin de l'éditeur à utiliser"));
    lblPathEditeur->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdCherche = new QPushButton(QStringLiteral("Chercher"), cadres[2]);
    cmdCherche->setAccessibleName(cmdCherche->text());
    cmdCherche->adjustSize();
    cmdCherche->move(fondation::TwipsVersPixels(120), fondation::TwipsVersPixels(690));
    connect(cmdCherche, &QPushButton::clicked, this, [this] { ParcourirEditeur(); });

    for (const BoutonChoix& b : Boutons) {
        auto* bouton = new habillage_ui::comSkin(this);
        bouton->setText(QString::fromUtf16(b.texte));
        fondation_ui::PlacerControle(bouton, b.left, TopBoutons, 1800, 360);
        connect(bouton, &habillage_ui::comSkin::Click, this, b.action);
        this->*b.membre = bouton;
    }
    for (const ImageChoix& i : Images) {
        this->*i.membre = fondation_ui::ImageDuProgramme(this, QString::fromUtf16(i.fichier), i.left, i.top);
        cliquable(this->*i.membre, QString::fromUtf16(i.nom), i.action);
    }

    Charger();

    // The search runs inside the constructor, so OuvrirChoixEditeur reaches exec() only once it
    // has finished and the controls show its result.
    const pilotes::EtatChoixEditeur etat =
        pilotes::DetecterEditeurs(fondation::Fondation().Options, jauge, messages_, racineRecherche);
    for (int i = 0; i < 3; ++i)
        OptionEditeur[i]->setEnabled(etat.optionActive[i]);
    CocherOptions(etat.optionSelectionnee);
    checkOptimisationOOo->setEnabled(etat.conversionActive);
    // The conversion setting is a number, and only 1 ticks the box; Enregistrer writes back 1 or
    // 0.
    checkOptimisationOOo->setChecked(etat.conversion == 1);
    // Called last because it sets the buttons again from the path: that match replaces the
    // selection applied just above.
    DefinirChemin(etat.lblPathEditeur);
}

// The interface is not itself a QObject, so a cast finds out whether the window behind it is one.
// objet_ remembers the answer, because an empty guard alone could mean either a destroyed window
// or one that was never a QObject. A null `fenetre` fails the cast and is kept as null.
OuvertureChoixEditeur::OuvertureChoixEditeur(pilotes::FenetreEditeur* fenetre)
    : fenetre_(fenetre), objet_(dynamic_cast<QObject*>(fenetre) != nullptr),
      garde_(dynamic_cast<QObject*>(fenetre)) {}

pilotes::FenetreEditeur* OuvertureChoixEditeur::Fenetre() const {
    // Reads as (!objet_ || garde_) ? fenetre_ : nullptr. A destroyed Qt window gives null; a
    // window that is not a Qt object is returned as it was given, so its owner must keep it alive.
    return !objet_ || garde_ ? fenetre_ : nullptr;
}

void FrmChoixEditeur::Preparer(OuvertureChoixEditeur ouverture) {
    // To be called before exec(). Without it the default opening holds no window and saving shows
    // the name nowhere.
    ouverture_ = ouverture;
}

void FrmChoixEditeur::DefinirChemin(const QString& chemin) {
    // The label's change selects the button of the word processor found at that path. A long path
    // is cut in its middle there: what is saved is the path kept here.
    cheminEditeur_ = chemin;
    fondation_ui::AfficherAbrege(lblPathEditeur, chemin);
    // The buttons follow the path whatever its source, be it the detection, a click or browsing.
    CocherOptions(pilotes::CocherEditeur(chemin));
}

void FrmChoixEditeur::CocherOptions(const std::array<bool, 3>& selection) {
    // An exclusive group refuses to uncheck its checked button, so a selection of {false, false,
    // false} would leave the old choice visible.
    groupeEditeurs_->setExclusive(false);
    for (int i = 0; i < 3; ++i)
        OptionEditeur[i]->setChecked(selection[i]);
    // Restored before control returns to the user, so that clicks and arrow keys again move a
    // single choice.
    groupeEditeurs_->setExclusive(true);
}

void FrmChoixEditeur::CliquerOption(int index) {
    // The braces set all three entries to false, so a click on index 1 gives {false, true, false}.
    std::array<bool, 3> selection{};
    selection[index] = true;
    CocherOptions(selection);
    // Without a path for this option, the button stays checked but the kept path does not change,
    // and that earlier path is what Enregistrer would save.
    if (const auto chemin = pilotes::AfficherCheminEditeurChoisi(selection)) DefinirChemin(*chemin);
}

void FrmChoixEditeur::ParcourirEditeur() {
    // Either call may return an empty optional; the path and the buttons then stay as they were.
    if (const auto chemin = fondation_ui::ParcourirEditeur(this))
        if (const auto affiche = pilotes::CheminEditeurParcouru(*chemin)) DefinirChemin(*affiche);
}

void FrmChoixEditeur::Enregistrer() {
    // Stored before EnregistrerEditeur, which ends by announcing the change of options: a window
    // that re-reads them at that signal finds the new conversion choice too.
    fondation::MemoriserConversionOpenOffice(checkOptimisationOOo->isChecked() ? 1 : 0);
    // The opener's window is asked for at this moment and not earlier, since it may have closed
    // while this one was open.
    EnregistrerEditeur(cheminEditeur_, ouverture_.Fenetre(), messages_);
    Fermer();
}

void FrmChoixEditeur::Annuler() {
    // Only Oui closes the window. Any other answer leaves it open with the current choice intact.
    if (questions_.Demander(QStringLiteral("Quitter la fenêtre de sélection d'un éditeur ?"),
                            QStringLiteral("Demande de confirmation"), fondation::Questions::Boutons::OuiNon,
                            fondation::Reponse::Non,
                            fondation::Questions::Icone::Aucune) == fondation::Reponse::Oui)
        Fermer();
}

void FrmChoixEditeur::AfficherAide() {
    messages_.AfficherBulle(
        QStringLiteral("Aide pour la sélection d'un traitement de texte"),
        QStringLiteral("Pour pouvoir visualiser ou éditer depuis Quiltar vos documents et modèles, vous "
                       "devez lier Quiltar à votre traitement de texte habituel."),
        QStringLiteral("Pour cela, choisissez-le dans la liste des traitements de texte détectés sur "
                       "votre PC. Si vous voulez utiliser un éditeur qui n'apparaît pas dans la liste, "
                       "sélectionnez-le manuellement en cliquant le bouton \"Chercher\". Valider votre "
                       "sélection par le bouton \"Enregistrer\"."),
        fondation::Messages::Style::Aide);
}

void FrmChoixEditeur::AfficherAstuce() {
    messages_.BoiteMessage(
        QStringLiteral(
            "Cette fonctionnalité n'est disponible que si OpenOffice est installé sur votre PC. Il s'agit "
            "d'un traitement de texte gratuit et efficace téléchargeable sur le lien suivant : ") +
            AdresseTelechargement +
            QStringLiteral(
                ". Une fois cette fonction activée, la génération des documents sera un peu plus longue "
                "le temps qu'OpenOffice fasse les traitements de conversion en arrière-plan, mais vous "
                "obtiendrez alors des documents au format DOC optimisé pour MS Word. Ce traitement est "
                "particulièrement conseillé pour Word 2003 par exemple, au fonctionnement assez différent "
                "des versions précédentes, en particulier pour générer le PDE Cerfa."),
        QString(), fondation::Messages::Icone::Aucune);
}

namespace {

// For the callers whose window re-reads the options when they are saved.
class EditeurSansFenetre : public pilotes::FenetreEditeur {
public:
    // Does nothing: it gives the validation an object to call when there is no name to refresh.
    void AfficherNomEditeur(const QString&) override {}
};

} // namespace

pilotes::FenetreEditeur* FenetreSelonTag(const QString& tag) {
    // Windows of later versions, declared by name.
    QWidget* fenetre = nullptr;
    // The comparison is exact and case-sensitive. An unknown tag leaves `fenetre` null.
    if (tag == u"ouvredoc")
        fenetre = habillage_ui::RegistreFenetres::Trouver(QStringLiteral("FrmCreerDoc"));
    else if (tag == u"ouvre")
        fenetre = habillage_ui::RegistreFenetres::Trouver(QStringLiteral("FrmOuvrExport"));
    // The cast gives null for a null pointer as well as for a window that does not implement the
    // interface, so callers have a single case to handle.
    return dynamic_cast<pilotes::FenetreEditeur*>(fenetre);
}

void EnregistrerEditeur(const QString& chemin, pilotes::FenetreEditeur* fenetre,
                        fondation::Messages& messages) {
    // ValiderEditeur is given a reference, so a null `fenetre` cannot be passed on. This local
    // object takes its place and lives until the function returns.
    EditeurSansFenetre sansFenetre;
    pilotes::ValiderEditeur(fondation::Fondation().Options, chemin, fenetre ? *fenetre : sansFenetre,
                            messages, [&messages] { fondation::EcrireOptions(messages); });
    // Sent after the validation, so that windows re-reading the options see its outcome, and sent
    // whether or not a window was given.
    fondation_ui::AvisFondation::Instance().SignalerOptionsChangees();
}

void VerifierEditeurLie(fondation::Messages& messages) {
    EditeurSansFenetre sansFenetre;
    // The empty braces build an opening without a window, and the search starts at the default
    // root "/". The lambda runs only if VerifierEditeur calls it.
    pilotes::VerifierEditeur(fondation::Fondation().Options, sansFenetre,
                             [&messages] { OuvrirChoixEditeur({}, messages); });
}

void OuvrirChoixEditeur(OuvertureChoixEditeur ouverture, fondation::Messages& messages,
                        const QString& racineRecherche) {
    // Declared before the window, as is the gauge, so that both are destroyed after it: the window
    // holds a reference to the questions.
    habillage_ui::QuestionsFenetre questions(habillage_ui::ProprietaireParDefaut());
    JaugeRecherche jauge(messages);
    // Made at each opening: the search of the disk is done anew.
    FrmChoixEditeur fenetre(messages, questions, jauge, racineRecherche);
    // Given before exec(), which returns only when the window closes; by then Enregistrer has
    // already used the opening.
    fenetre.Preparer(ouverture);
    fenetre.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The result is ignored because Enregistrer does the saving from inside the window, while
    // Annuler saves nothing.
    fenetre.exec();
}

} // namespace programme_ui
