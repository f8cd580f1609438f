#include "FrmAide.h"

#include "MessagesFenetre.h"
#include "PlaceReelle.h"
#include "RegistreFenetres.h"
#include "RetourClavier.h"
#include "foundation/Fondation.h"
#include "foundation/LanceurBureau.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/DeroulementMenus.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace habillage_ui {

namespace {

// The panel's frame; the rolls set the window's height.
constexpr int HauteurCadre = 3150;
// How much lower the content of a panel alone on the screen stands.
constexpr int DecalageSeule = 750;
// From one item's top to the next one's.
constexpr int EcartElements = 240;

} // namespace

struct FrmAide::Disposition {
    // The text lines: member, text, place in twips (the least height), bold.
    struct LigneAide {
        QLabel* FrmAide::*membre;
        const char16_t* texte;
        int left, top, largeur, hauteur;
        bool gras;
    };
    static constexpr LigneAide Lignes[] = {
        {&FrmAide::lblTitreAide, u"         -  Bienvenue dans l'aide de Quiltar -", 540, 90, 5900, 300, true},
        {&FrmAide::lblAide1,
         u"Le compagnon d'aide est présent dans chaque fenêtre de Quiltar. Cliquez-le pour voir l'aide "
         u"concernant la fenêtre en cours.",
         240, 480, 6120, 720, false},
        {&FrmAide::lblAide2,
         u"Pour une première utilisation : créer un modèle de document en cliquant \"Document\" -> "
         u"\"Nouveau\" "
         u"ou \"Ouvrir\" puis éditer-le avec \"Insertion\". Sauvegarder le modèle au format QVT et "
         u"choisissez "
         u"un dossier Kalvo.    \"Créer Doc\" sert à créer un document à partir du modèle et du dossier.",
         240, 1230, 6120, 1080, false},
    };
};

FrmAide::FrmAide(ReconstitutionsAide reconstitutions, bool seule, QWidget* parent)
    : FenetreMenu(u"FrmAide", parent), reconstitutions_(std::move(reconstitutions)), seule_(seule) {
    static constexpr habillage_ui::ElementDe<FrmAide> Elements[] = {
        {{u"Guide.png", u"Voir le guide de l'utilisateur", u"Visualiser l'aide générale de Quiltar", 240,
          2355},
         &FrmAide::ImageAideGene,
         {&FrmAide::lblAideGene},
         &FrmAide::OuvrirGuideUtilisateur},
        {{u"Tableau.png", u"Reconstituer le modèle du tableau dans l'éditeur de Quiltar.", nullptr, 240,
          2595},
         &FrmAide::ImageRecupTab,
         {&FrmAide::lblRecupTab},
         &FrmAide::ReconstituerTableau},
        // The graph items stand where the table's does; a code is of one kind only.
        {{u"Puce.png", u"Afficher le graphique correspondant au code et au dossier Kalvo lié.", nullptr, 240,
          2595},
         &FrmAide::ImageVoirGraph,
         {&FrmAide::lblVoirGraph},
         &FrmAide::VoirGraphique},
        {{u"Puce.png", u"Reconstituer le modèle du graphique dans l'éditeur de Quiltar.", nullptr, 240,
          2595 + EcartElements},
         &FrmAide::ImageVoirMdlGraph,
         {&FrmAide::lblVoirMdlGraph},
         &FrmAide::ReconstituerGraphique},
        {{u"PuceFermer.png", u"FERMER", u"Cliquer pour fermer la fenêtre", 240, 2835},
         &FrmAide::ImageFermerAide,
         {&FrmAide::lblFermerAide},
         &FrmAide::DemanderFermeture},
    };

    FrameAide = new QWidget(this);
    FrameAide->setMouseTracking(true);
    FrameAide->setGeometry(0, 0, fondation::TwipsVersPixels(LargeurTwips()),
                           fondation::TwipsVersPixels(HauteurCadre));

    ImagePointe = new QLabel(FrameAide);
    ImagePointe->setObjectName(QStringLiteral("ImagePointe"));
    const QPixmap pointe = fondation_ui::LireImageDuProgramme(QStringLiteral("Pointe.png"));
    if (!pointe.isNull()) ImagePointe->setPixmap(pointe);
    ImagePointe->setGeometry(0, 0, pointe.isNull() ? 32 : pointe.width(),
                             pointe.isNull() ? 24 : pointe.height());

    for (const Disposition::LigneAide& ligne : Disposition::Lignes) {
        auto* etiquette = new QLabel(QString::fromUtf16(ligne.texte), FrameAide);
        QFont police(QStringLiteral("Liberation Sans"));
        police.setPixelSize(12);
        police.setBold(ligne.gras);
        etiquette->setFont(police);
        etiquette->setWordWrap(true);
        etiquette->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        etiquette->setGeometry(fondation::TwipsVersPixels(ligne.left), fondation::TwipsVersPixels(ligne.top),
                               fondation::TwipsVersPixels(ligne.largeur),
                               fondation::TwipsVersPixels(ligne.hauteur));
        etiquette->setMouseTracking(true);
        this->*ligne.membre = etiquette;
    }
    AjouterElements<FrmAide>(*this, Elements, FrameAide);
    for (QLabel* element : {ImageAideGene, lblAideGene, ImageRecupTab, lblRecupTab, ImageVoirGraph,
                            lblVoirGraph, ImageVoirMdlGraph, lblVoirMdlGraph, ImageFermerAide, lblFermerAide})
        placesElements_.append({element, element->y()});
    // The code's items show only for a code the panel explains.
    for (QLabel* element :
         {lblRecupTab, ImageRecupTab, lblVoirGraph, ImageVoirGraph, lblVoirMdlGraph, ImageVoirMdlGraph})
        element->hide();

    // Asking at load is what rolls every message window open.
    if (!seule_) {
        FrameAide->move(0, 0);
        habillage::DemanderBarre(habillage::OuvrirMenu(Menu()));
    } else {
        const QScreen* ecran = QGuiApplication::primaryScreen();
        PlacerTwips(ecran ? fondation::PixelsVersTwips(ecran->geometry().width()) / 2 : 0, TopTwips());
        FrameAide->move(0, fondation::TwipsVersPixels(DecalageSeule));
        habillage::DemanderBarre(habillage::OuvrirMenuSeul(Menu()));
    }
}

void FrmAide::OuvrirGuideUtilisateur() {
    QWidget* proprietaire = proprietaire_;
    // From before the panel goes, the window manager gives the keyboard to none of the program's
    // windows: the guide's launch gives it back to the window that asked once it has ended.
    const ActivationSuspendue departDuPanneau;
    // The panel goes at once, without rolling up.
    RegistreFenetres::Decharger(this);
    OuvrirGuide(proprietaire);
}

void FrmAide::ReconstituerTableau() {
    Reconstituer(reconstitutions_.tableau);
}

void FrmAide::ReconstituerGraphique() {
    Reconstituer(reconstitutions_.graphique);
}

void FrmAide::VoirGraphique() {
    // The preview opens over the panel, which stays for the other items.
    if (reconstitutions_.apercuGraphique) reconstitutions_.apercuGraphique(code_);
}

void FrmAide::Reconstituer(const std::function<void(const QString& code)>& reconstitution) {
    const QString code = code_;
    // Kept here: the panel goes first, and the editor opens modal in its place.
    const std::function<void(const QString&)> reconstituer = reconstitution;
    RegistreFenetres::Decharger(this);
    if (reconstituer) reconstituer(code);
}

void FrmAide::Preparer(OuvertureAide ouverture) {
    using Genre = fondation::CodeExplique::Genre;
    proprietaire_ = ouverture.proprietaire;
    code_ = ouverture.explique.code;
    // Only the items of the code's kind, and only those the shell can run.
    const auto montrer = [this](QLabel* image, QLabel* etiquette, bool visible) {
        image->setVisible(visible);
        etiquette->setVisible(visible);
    };
    const Genre genre = code_.isEmpty() ? Genre::Aucun : ouverture.explique.genre;
    montrer(ImageRecupTab, lblRecupTab, genre == Genre::Tableau && bool(reconstitutions_.tableau));
    const bool apercu = (genre == Genre::Graphique || genre == Genre::ApercuGraphique) &&
                        bool(reconstitutions_.apercuGraphique);
    const bool modele = genre == Genre::Graphique && bool(reconstitutions_.graphique);
    montrer(ImageVoirGraph, lblVoirGraph, apercu);
    montrer(ImageVoirMdlGraph, lblVoirMdlGraph, modele);
    // The model's item takes the first place when it is alone; FERMER goes down under two.
    const int ecart = fondation::TwipsVersPixels(EcartElements);
    decalageMdlGraph_ = apercu ? 0 : -ecart;
    decalageFermer_ = apercu && modele ? ecart : 0;
    message_ = !ouverture.ligne1.isEmpty();
    if (message_) {
        QPalette palette = lblTitreAide->palette();
        palette.setColor(QPalette::WindowText, ouverture.style == fondation::Messages::Style::Erreur
                                                   ? QColor(0xC0, 0, 0)
                                                   : QColor(0, 0, 0));
        lblTitreAide->setPalette(palette);
        lblTitreAide->setText(ouverture.ligne1);
        // The program's texts break their lines with "\r", which a label does not.
        const auto lignes = [](QString texte) {
            return texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        };
        lblAide1->setText(lignes(ouverture.ligne2));
        lblAide2->setText(lignes(ouverture.ligne3));
    }
    DisposerTextes();
    // From the command line the content stands lower only in a panel alone at the top of the
    // screen: over the window that asked, that band would be left blank.
    if (seule_) {
        const bool auDessusDUneFenetre = ouverture.proprietaire && ouverture.proprietaire->isVisible();
        FrameAide->move(0, auDessusDUneFenetre ? 0 : fondation::TwipsVersPixels(DecalageSeule));
        habillage::DemanderBarre(auDessusDUneFenetre ? habillage::OuvrirMenu(Menu())
                                                     : habillage::OuvrirMenuSeul(Menu()));
    }
    // Alone on the screen, the panel points at no window.
    PlacerFenetreMenu(*this, -1, ouverture.proprietaire,
                      !seule_ && ouverture.style != fondation::Messages::Style::Seule);
}

void FrmAide::showEvent(QShowEvent* evenement) {
    FenetreMenu::showEvent(evenement);
    // A message is read, then closed: Return there must not open the user guide, the first item.
    if (message_ && lblFermerAide->focusPolicy() != Qt::NoFocus)
        lblFermerAide->setFocus(Qt::OtherFocusReason);
}

void FrmAide::DisposerTextes() {
    // Each line as tall as its words wrap in its width, never shorter than its place in the table;
    // what a line grows pushes the lines under it down, keeping the room between them: a title on
    // two lines no longer runs under the text.
    int decalage = 0; // pixels
    for (const Disposition::LigneAide& ligne : Disposition::Lignes) {
        QLabel* etiquette = this->*ligne.membre;
        const int hauteur = fondation::TwipsVersPixels(ligne.hauteur);
        const int voulue = std::max(hauteur, etiquette->heightForWidth(etiquette->width()));
        etiquette->setGeometry(etiquette->x(), fondation::TwipsVersPixels(ligne.top) + decalage,
                               etiquette->width(), voulue);
        decalage += voulue - hauteur;
    }
    // The items below go down as far, and the panel rolls down that much further.
    for (const auto& [element, top] : placesElements_) {
        int place = top + decalage;
        if (element == ImageVoirMdlGraph || element == lblVoirMdlGraph) place += decalageMdlGraph_;
        if (element == ImageFermerAide || element == lblFermerAide) place += decalageFermer_;
        element->move(element->x(), place);
    }
    decalage += decalageFermer_;
    FrameAide->resize(FrameAide->width(), fondation::TwipsVersPixels(HauteurCadre) + decalage);
    DefinirSupplementHauteurTwips(fondation::PixelsVersTwips(decalage));
}

void AfficherBulle(QWidget* proprietaire, const QString& ligne1, const QString& ligne2, const QString& ligne3,
                   fondation::Messages::Style style) {
    AfficherBulle(OuvertureAide{proprietaire, ligne1, ligne2, ligne3, style});
}

void AfficherBulle(OuvertureAide ouverture) {
    if (!RegistreFenetres::Existe<FrmAide>())
        RegistreFenetres::Declarer<FrmAide>([] { return new FrmAide(); });
    // A message asked while the panel (or another message) is open comes in a window of its own
    // over it: filled with the message, the open one would be rolled shut under whoever asked and
    // lose its texts and items. It is back, whole, once the message is closed.
    QPointer<FrmAide> dessous = RegistreFenetres::Trouver<FrmAide>();
    if (dessous && !dessous->isVisible()) dessous = nullptr;
    std::optional<habillage::CommandeBarre> rouleDessous;
    if (dessous) {
        rouleDessous = habillage::CommandeBarreDe(dessous->Menu());
        RegistreFenetres::Retirer<FrmAide>();
    }
    // Once the window is closed, the keyboard goes back where it is now, or where it is owed;
    // meanwhile the window manager, as the window closes, gives it to none of the others.
    const PlaceClavier avant = PlaceClavier::Actuelle();
    {
        const ActivationSuspendue autres(avant.fenetre);
        if (QPointer<FrmAide> fenetre = RegistreFenetres::Charger<FrmAide>(std::move(ouverture)))
            fenetre->exec();
    }
    if (dessous) {
        RegistreFenetres::Remettre<FrmAide>(dessous);
        // Its roll, if one was under way, goes on.
        if (rouleDessous) habillage::DemanderBarre(*rouleDessous);
    }
    // Once the asker has done what the window was for: a window that closes on it is not given the
    // keyboard on its way out, which assistive tools would be told of. Work that owes the keyboard
    // elsewhere (the guide the panel asked for) gives it back itself.
    QTimer::singleShot(0, qApp, [avant] {
        if (!ClavierDu::EnAttente()) RemettreClavier(avant);
    });
}

void OuvrirPanneauAide(QWidget* proprietaire) {
    AfficherBulle(proprietaire, QString(), QString(), QString(), fondation::Messages::Style::Erreur);
}

namespace {

// Tells the user, through `messages`, that the launcher could not open the address.
void IndiquerAdresseNonOuverte(fondation::Messages& messages, const QString& adresse, const QString& titre,
                               const QString& echec) {
    messages.AfficherBulle(
        titre, echec, QStringLiteral("Vous pouvez l'ouvrir vous-même à cette adresse : ") + adresse.trimmed(),
        fondation::Messages::Style::Erreur);
}

// Starts the launcher on `adresse` for `fenetre` and returns at once; `indiquer` tells its failure,
// in a message that gives the keyboard back where it was once closed. The launch takes no keyboard
// and gives none back: the browser keeps what it gets, and the program's windows take it meanwhile
// as ever. Should the window that had the keyboard have gone (the help panel, which goes as its
// guide item runs), the keyboard is owed to `fenetre` for that message, unless a window takes it
// first.
void LancerPourLaFenetre(const QString& adresse, QWidget* fenetre, std::function<void()> indiquer) {
    const PlaceClavier place = PlaceClavier::De(fenetre ? fenetre : ProprietaireParDefaut());
    const std::shared_ptr<ClavierDu> du =
        PlaceClavier::Tenue() ? nullptr : std::make_shared<ClavierDu>(place);
    fondation::LancerAdresse(adresse, qApp, [du, indiquer = std::move(indiquer)](bool ouverte) {
        if (!ouverte) {
            // Another program that has the keyboard now gets it back from the window manager.
            if (du && ClavierAUnAutreProgramme()) du->Liberer();
            indiquer();
        }
        if (du) du->Liberer();
    });
}

} // namespace

void OuvrirAdresseOuLIndiquer(QWidget* fenetre, fondation::Messages& messages, const QString& adresse,
                              const QString& titre, const QString& echec) {
    // The launcher may fail once the window has gone (a menu rolled up meanwhile): still told.
    LancerPourLaFenetre(adresse, fenetre,
                        [fenetre = QPointer<QWidget>(fenetre), messages = &messages, adresse, titre, echec] {
                            if (fenetre) {
                                IndiquerAdresseNonOuverte(*messages, adresse, titre, echec);
                            } else {
                                MessagesFenetre parDefaut;
                                IndiquerAdresseNonOuverte(parDefaut, adresse, titre, echec);
                            }
                        });
}

void IndiquerGuideNonDisponible(fondation::Messages& messages) {
    messages.AfficherBulle(
        QStringLiteral("Guide de l'utilisateur non disponible"),
        QStringLiteral("Le guide de l'utilisateur n'est pas installé dans le dossier de Quiltar et "
                       "aucune adresse de guide en ligne n'est renseignée."),
        QStringLiteral("L'adresse du guide en ligne se règle dans le fichier Adresses.ini du dossier "
                       "de Quiltar (section [Adresses], clé GuideEnLigne)."),
        fondation::Messages::Style::Erreur);
}

void OuvrirGuide(QWidget* proprietaire) {
    MessagesFenetre messages(proprietaire);
    const QString rep = fondation::Fondation().Dossiers.RepGuide;
    if (rep.isEmpty()) {
        IndiquerGuideNonDisponible(messages);
        return;
    }
    // The guide is there: should only the desktop fail to show it, the user may open it by hand, told
    // in the message window of the window that asked, or of the tool bar once it has gone.
    const QString adresse = rep + QStringLiteral("index.htm");
    LancerPourLaFenetre(adresse, proprietaire, [messages, adresse]() mutable {
        IndiquerAdresseNonOuverte(messages, adresse,
                                  QStringLiteral("Guide de l'utilisateur impossible à ouvrir"),
                                  QStringLiteral("Le guide de l'utilisateur n'a pas pu être ouvert dans le "
                                                 "navigateur du bureau."));
    });
}

} // namespace habillage_ui
