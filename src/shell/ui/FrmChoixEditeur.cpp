#include "FrmChoixEditeur.h"

#include "Frmoptions.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "foundation/ui/ChoixEditeurQt.h"
#include "foundation/ui/FrmGauge.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/ui/FrmAide.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int Largeur = 6600;

QGroupBox* Cadre(QWidget* parent, const QString& titre, int top, int hauteur) {
    auto* cadre = new QGroupBox(titre, parent);
    PlacerControle(cadre, 180, top, Largeur - 360, hauteur);
    return cadre;
}

// The address quoted by the conversion hint.
const QString AdresseTelechargement = QStringLiteral("https://fr.libreoffice.org/download/");

} // namespace

FrmChoixEditeur::FrmChoixEditeur(Messages& messages, Questions& questions, Progression& jauge,
                                 const QString& racineRecherche, QWidget* parent)
    : FenetreHabillee(messages, parent), questions_(questions) {
    setWindowTitle(QStringLiteral(" Choix d'un éditeur de texte"));
    setFixedSize(TwipsVersPixels(Largeur), TwipsVersPixels(5700));

    LabelTitre = new QLabel(QStringLiteral("- Sélection d'un éditeur de texte -"), this);
    QFont titre = LabelTitre->font();
    titre.setBold(true);
    LabelTitre->setFont(titre);
    LabelTitre->setAlignment(Qt::AlignCenter);
    LabelTitre->setGeometry(0, TwipsVersPixels(360), TwipsVersPixels(Largeur), TwipsVersPixels(300));
    DefinirImageAide(ImageDuProgramme(this, QStringLiteral("Aide.png"), Largeur - 720, 330));
    ImageAide->setToolTip(QStringLiteral("Aide"));
    ImageAide->installEventFilter(this);

    QGroupBox* procede = Cadre(this, QStringLiteral("Comment procéder"), 720, 1140);
    auto* consigne =
        new QLabel(QStringLiteral("Choisissez un éditeur parmi ceux proposés ou indiquez son chemin "
                                  "manuellement.\nVotre choix sera sauvegardé pour les prochaines "
                                  "ouvertures de Quiltar."),
                   procede);
    consigne->setWordWrap(true);
    consigne->setGeometry(TwipsVersPixels(120), TwipsVersPixels(300), TwipsVersPixels(Largeur - 600),
                          TwipsVersPixels(780));

    QGroupBox* detectes =
        Cadre(this, QStringLiteral("Editeur(s) de texte détecté(s) sur votre PC"), 1920, 1680);
    static const char16_t* noms[] = {u"Microsoft Word", u"Lotus Word Pro", u"Sun Open Office"};
    for (int i = 0; i < 3; ++i) {
        OptionEditeur[i] = new QRadioButton(QString::fromUtf16(noms[i]), detectes);
        // The buttons are set one by one, several may be clear at once.
        OptionEditeur[i]->setAutoExclusive(false);
        OptionEditeur[i]->move(TwipsVersPixels(240), TwipsVersPixels(300 + 330 * i));
        OptionEditeur[i]->adjustSize();
        connect(OptionEditeur[i], &QRadioButton::clicked, this, [this, i] { CliquerOption(i); });
    }
    checkOptimisationOOo = new QCheckBox(QStringLiteral("Conversion DOC avec OpenOffice"), detectes);
    checkOptimisationOOo->move(TwipsVersPixels(240), TwipsVersPixels(1290));
    checkOptimisationOOo->adjustSize();
    imgAstuce = ImageDuProgramme(detectes, QStringLiteral("Astuce.png"),
                                 240 + PixelsVersTwips(checkOptimisationOOo->width()) + 90, 1320);
    imgAstuce->installEventFilter(this);

    QGroupBox* chemin = Cadre(this, QStringLiteral("Chemin de l'éditeur à utiliser"), 3660, 1140);
    lblPathEditeur = new QLabel(chemin);
    lblPathEditeur->setGeometry(TwipsVersPixels(120), TwipsVersPixels(300), TwipsVersPixels(Largeur - 600),
                                TwipsVersPixels(300));
    lblPathEditeur->setFrameShape(QFrame::StyledPanel);
    lblPathEditeur->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdCherche = new QPushButton(QStringLiteral("Chercher"), chemin);
    cmdCherche->adjustSize();
    cmdCherche->move(TwipsVersPixels(120), TwipsVersPixels(690));
    connect(cmdCherche, &QPushButton::clicked, this, [this] { ParcourirEditeur(); });

    comAnnuler = new comSkin(this);
    comAnnuler->setText(QStringLiteral("Annuler"));
    comAnnuler->setGeometry(TwipsVersPixels(900), TwipsVersPixels(4950), TwipsVersPixels(1800),
                            TwipsVersPixels(360));
    connect(comAnnuler, &comSkin::Click, this, [this] { Annuler(); });
    PictureCroix = ImageDuProgramme(this, QStringLiteral("Fermer.png"), 420, 4950);
    PictureCroix->installEventFilter(this);
    comSvgPath = new comSkin(this);
    comSvgPath->setText(QStringLiteral("Enregistrer"));
    comSvgPath->setGeometry(TwipsVersPixels(Largeur - 2700), TwipsVersPixels(4950), TwipsVersPixels(1800),
                            TwipsVersPixels(360));
    connect(comSvgPath, &comSkin::Click, this, [this] { Enregistrer(); });
    PictureSvgPath = ImageDuProgramme(this, QStringLiteral("Puce.png"), Largeur - 780, 5010);
    PictureSvgPath->installEventFilter(this);
    for (QLabel* image : {static_cast<QLabel*>(ImageAide), imgAstuce, PictureCroix, PictureSvgPath})
        image->setCursor(Qt::PointingHandCursor);

    Charger();

    const EtatChoixEditeur etat = DetecterEditeurs(jauge, messages_, racineRecherche);
    for (int i = 0; i < 3; ++i) {
        OptionEditeur[i]->setEnabled(etat.optionActive[i]);
        OptionEditeur[i]->setChecked(etat.optionSelectionnee[i]);
    }
    checkOptimisationOOo->setEnabled(etat.conversionActive);
    checkOptimisationOOo->setChecked(etat.conversion == 1);
    DefinirChemin(etat.lblPathEditeur);
}

void FrmChoixEditeur::DefinirChemin(const QString& chemin) {
    // The label's change selects the button of the word processor found at that path.
    lblPathEditeur->setText(chemin);
    const std::array<bool, 3> selection = CocherEditeur(chemin);
    for (int i = 0; i < 3; ++i)
        OptionEditeur[i]->setChecked(selection[i]);
}

void FrmChoixEditeur::CliquerOption(int index) {
    std::array<bool, 3> selection{};
    selection[index] = true;
    for (int i = 0; i < 3; ++i)
        OptionEditeur[i]->setChecked(selection[i]);
    if (const auto chemin = AfficherCheminEditeurChoisi(selection)) DefinirChemin(*chemin);
}

void FrmChoixEditeur::ParcourirEditeur() {
    if (const auto chemin = ::ParcourirEditeur(this))
        if (const auto affiche = CheminEditeurParcouru(*chemin)) DefinirChemin(*affiche);
}

void FrmChoixEditeur::Enregistrer() {
    MemoriserConversionOpenOffice(checkOptimisationOOo->isChecked() ? 1 : 0);
    if (FenetreEditeur* fenetre = FenetreSelonTag(Tag))
        ValiderEditeur(lblPathEditeur->text(), *fenetre, messages_);
    Fermer();
}

void FrmChoixEditeur::Annuler() {
    if (questions_.Demander(QStringLiteral("Quitter la fenêtre de sélection d'un éditeur ?"),
                            QStringLiteral("Demande de confirmation"), Questions::Boutons::OuiNon,
                            Reponse::Non) == Reponse::Oui)
        Fermer();
}

void FrmChoixEditeur::AfficherAide() {
    ::AfficherBulle(
        this, QStringLiteral("Aide pour la sélection d'un traitement de texte"),
        QStringLiteral("Pour pouvoir visualiser ou éditer depuis Quiltar vos documents et modèles, vous "
                       "devez lier Quiltar à votre traitement de texte habituel."),
        QStringLiteral("Pour cela, choisissez-le dans la liste des traitements de texte détectés sur "
                       "votre PC. Si vous voulez utiliser un éditeur qui n'apparaît pas dans la liste, "
                       "sélectionnez-le manuellement en cliquant le bouton \"Chercher\". Valider votre "
                       "sélection par le bouton \"Enregistrer\"."),
        QStringLiteral("Aide"));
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
        QString(), Messages::Icone::Aucune);
}

bool FrmChoixEditeur::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton) {
        if (objet == ImageAide)
            AfficherAide();
        else if (objet == imgAstuce)
            AfficherAstuce();
        else if (objet == PictureCroix)
            Annuler();
        else if (objet == PictureSvgPath)
            Enregistrer();
        else
            return FenetreHabillee::eventFilter(objet, evenement);
        return true;
    }
    return FenetreHabillee::eventFilter(objet, evenement);
}

FenetreEditeur* FenetreSelonTag(const QString& tag) {
    QWidget* fenetre = nullptr;
    if (tag == u"ouvredoc")
        fenetre = RegistreFenetres::Trouver(QStringLiteral("FrmCreerDoc"));
    else if (tag == u"ouvre")
        fenetre = RegistreFenetres::Trouver(QStringLiteral("FrmOuvrExport"));
    if (auto* editeur = dynamic_cast<FenetreEditeur*>(fenetre)) return editeur;
    return RegistreFenetres::Charger<Frmoptions>();
}

void OuvrirChoixEditeur(const QString& tag, Messages& messages) {
    QuestionsFenetre questions(ProprietaireParDefaut());
    JaugeRecherche jauge(messages);
    FrmChoixEditeur fenetre(messages, questions, jauge);
    fenetre.Tag = tag;
    fenetre.setWindowFlag(Qt::WindowStaysOnTopHint);
    fenetre.exec();
}
