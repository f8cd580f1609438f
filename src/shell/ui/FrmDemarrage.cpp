/*
 * Builds the welcome window from two tables of labels and buttons, then plays an animated GIF as a
 * pile of labels, one per frame. The constructor loads the GIF near its end, because loading needs
 * the timer and the first label to exist. From there each tick shows one frame and sets the timer
 * again with that frame's own delay. The closing button and reject meet in Fermer, which saves the
 * options and tells the other windows before the dialog ends.
 */
#include "FrmDemarrage.h"

#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/AvisFondation.h"
#include "foundation/ui/ClavierDialogues.h"
#include "foundation/ui/OrdreTabulation.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/GestImageGIF.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace programme_ui {

namespace {

// Sizes and positions are in twips.
constexpr int Largeur = 7800;
constexpr int Hauteur = 4680;
constexpr int LeftTextes = 2400;

constexpr int TopBoutons = 3720;

} // namespace

// Nested in the class so that its tables can name private members: each row carries a pointer to
// the member the constructor fills.
struct FrmDemarrage::Disposition {
    struct TexteDemarrage {
        QLabel* FrmDemarrage::*membre;
        const char16_t* texte;
        int top, hauteur;
    };
    // Tops are 660 apart and heights 540, which leaves 120 between rows: the first ends at 900,
    // the next starts at 1020.
    static constexpr TexteDemarrage Textes[] = {
        {&FrmDemarrage::lblInfo1, u"Cette version se caractérise par 3 principales nouveautés :", 360, 540},
        {&FrmDemarrage::lblInfo2,
         u"- La gestion des données du nouveau module Kalvo : Activités Libres Animales.", 1020, 540},
        {&FrmDemarrage::Label1, u"- Un nouveau design plus moderne, tout en relief et haut en couleur !",
         1680, 540},
        {&FrmDemarrage::Label2, u"- L'interfaçage avec Open Office qui gère le Rich Text Format", 2340, 540},
    };

    struct BoutonDemarrage {
        QPushButton* FrmDemarrage::*membre;
        const char16_t* texte;
        const char16_t* image;
        int left;
        void (FrmDemarrage::*action)();
    };
    // At 1680 wide, the first button ends at 5580 and the second at 7500, 300 short of the right
    // edge.
    static constexpr BoutonDemarrage Boutons[] = {
        {&FrmDemarrage::cmdPlusDInfo, u"Plus d'info", u"Guide.png", 3900, &FrmDemarrage::PlusDInfo},
        {&FrmDemarrage::cmdClose, u"Fermer", u"Fermer.png", 5820, &FrmDemarrage::Fermer},
    };
};

FrmDemarrage::FrmDemarrage(fondation::Messages& messages, std::function<void(const QString&)> ouvrirDocument,
                           QWidget* parent)
    : QDialog(parent), messages_(messages), ouvrirDocument_(std::move(ouvrirDocument)) {
    setWindowTitle(QStringLiteral("Bienvenue dans Quiltar 2005"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));
    // A plain dialog: Return on its focused button presses it, as in every other window.
    fondation_ui::AppliquerClavierDialogues();

    for (const Disposition::TexteDemarrage& t : Disposition::Textes) {
        auto* label = new QLabel(QString::fromUtf16(t.texte), this);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        fondation_ui::PlacerControle(label, LeftTextes, t.top, Largeur - LeftTextes - 300, t.hauteur);
        this->*t.membre = label;
    }
    // Has to follow the loop, which is what sets lblInfo1.
    QFont gras = lblInfo1->font();
    gras.setBold(true);
    lblInfo1->setFont(gras);

    for (const Disposition::BoutonDemarrage& b : Disposition::Boutons) {
        auto* bouton = new QPushButton(QString::fromUtf16(b.texte), this);
        bouton->setAccessibleName(bouton->text());
        bouton->setIcon(QIcon(fondation_ui::LireImageDuProgramme(QString::fromUtf16(b.image))));
        fondation_ui::PlacerControle(bouton, b.left, TopBoutons, 1680, 480);
        connect(bouton, &QPushButton::clicked, this, b.action);
        this->*b.membre = bouton;
    }
    CheckAffiche = new QCheckBox(QStringLiteral("&Afficher au démarrage"), this);
    CheckAffiche->setAccessibleName(QStringLiteral("Afficher au démarrage"));
    // Ticked before the connection, and clicked comes only from the user's action, so merely
    // opening the window stores no choice.
    CheckAffiche->setChecked(true);
    fondation_ui::PlacerControle(CheckAffiche, 300, TopBoutons + 90, 0, 0);
    CheckAffiche->adjustSize();
    connect(CheckAffiche, &QCheckBox::clicked, this,
            [](bool coche) { fondation::MemoriserAffichagePopup(coche ? 1 : 0); });

    // Element 0 is the base of the pile: ChargerGIF reuses it and places the later frames from its
    // position.
    AnimatedGIF.push_back({new QLabel(this), 0});
    fondation_ui::PlacerControle(AnimatedGIF[0].image, 360, 360, 0, 0);
    TimerGIF = new QTimer(this);
    TimerGIF->setObjectName(QStringLiteral("TimerGIF"));
    connect(TimerGIF, &QTimer::timeout, this, &FrmDemarrage::AnimerGIF);

    ChargerGIF(fondation::Fondation().Dossiers.RepImages + QStringLiteral("compagnonQuiltar.gif"));
    // The check box, made last, lies left of the buttons.
    fondation_ui::OrdonnerTabulation(this);
}

// Starting a running timer replaces its interval, which lets each frame have its own delay. A 0
// must not reach start, as a zero timer fires at every turn of the event loop.
void FrmDemarrage::DemarrerTimer(int intervalle) {
    // An interval of 0 stops the animation on that frame.
    if (intervalle > 0)
        TimerGIF->start(intervalle);
    else
        TimerGIF->stop();
}

void FrmDemarrage::ChargerGIF(const QString& chemin) {
    // Leaves before touching anything, so a missing file does not disturb an animation already
    // running.
    if (chemin.isEmpty() || !QFileInfo::exists(chemin)) return;
    TimerGIF->stop();
    // Drops the frames of the previous GIF but keeps element 0, so that index n below is again
    // frame n.
    while (AnimatedGIF.size() > 1) {
        delete AnimatedGIF.back().image;
        AnimatedGIF.pop_back();
    }
    const fondation::LectureFichier lecture = fondation::LireFichierOrdinaire(chemin);
    // An unreadable file takes the same path as a bad GIF: no images, and an error.
    const programme::DecoupageGIF decoupage =
        lecture.Lu() ? programme::DecouperGIF(lecture.octets) : programme::DecoupageGIF{{}, true};
    for (std::size_t n = 0; n < decoupage.images.size(); ++n) {
        const programme::ImageGIF& image = decoupage.images[n];
        // A frame with offset (10, 5) sits 10 pixels right of element 0 and 5 below it, hidden
        // until its tick comes.
        if (n > 0) {
            auto* label = new QLabel(this);
            label->hide();
            label->raise();
            label->move(AnimatedGIF[0].image->pos() + image.decalage);
            AnimatedGIF.push_back({label, 0});
        }
        AnimatedGIF[n].delai = image.delai;
        QLabel* element = AnimatedGIF[n].image;
        element->setPixmap(QPixmap::fromImage(image.image));
        element->resize(image.image.size());
    }
    // Tested after the loop, so images returned along with an error are still placed, but the
    // timer stays stopped.
    if (decoupage.erreur) {
        messages_.BoiteMessage(QStringLiteral("Erreur fichier"), QStringLiteral("Image introuvable"),
                               fondation::Messages::Icone::Exclamation);
        return;
    }
    ImageAffichee = 0;
    DerniereImage = static_cast<int>(AnimatedGIF.size()) - 1;
    DemarrerTimer(AnimatedGIF[0].delai);
}

void FrmDemarrage::AnimerGIF() {
    // With 3 frames the index runs 0, 1, 2, 0. Earlier frames stay visible under the new one,
    // since a frame may cover only part of the picture; going back to 0 hides all but element 0.
    if (ImageAffichee < DerniereImage) {
        ++ImageAffichee;
        AnimatedGIF[ImageAffichee].image->show();
        AnimatedGIF[ImageAffichee].image->raise();
    } else {
        ImageAffichee = 0;
        for (std::size_t i = 1; i < AnimatedGIF.size(); ++i)
            AnimatedGIF[i].image->hide();
    }
    DemarrerTimer(AnimatedGIF[ImageAffichee].delai);
}

// Leaves the window open. ouvrirDocument_ must hold a function, as calling an empty one throws.
void FrmDemarrage::PlusDInfo() {
    ouvrirDocument_(fondation::Fondation().Dossiers.RepQuiltar + QStringLiteral("Nouveautes2004.doc"));
}

void FrmDemarrage::Fermer() {
    TimerGIF->stop();
    fondation::EcrireOptions(messages_);
    // Sent once the options are written: Frmoptions answers by showing them again.
    fondation_ui::AvisFondation::Instance().SignalerOptionsChangees();
    accept();
}

// Ends through accept, so the dialog's result is Accepted on this path too.
void FrmDemarrage::reject() {
    Fermer();
}

} // namespace programme_ui
