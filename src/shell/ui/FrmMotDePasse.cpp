/*
 * Asks for the administrator password and, when it matches the stored print, sets AccesTotal in
 * the shared Fondation() state. The button and the icon beside it both lead to Valider, which
 * empties the field, reports the outcome and closes the window whatever the result, so another try
 * needs a new opening.
 */
#include "FrmMotDePasse.h"

#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/ui/OutilsFenetres.h"
#include "shell/AccesAdmin.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace programme_ui {

namespace {

// In twips, like the positions below.
constexpr int Largeur = 4800;
constexpr int Hauteur = 2160;

// The typed characters show as "*".
class StyleEtoiles : public QProxyStyle {
public:
    int styleHint(StyleHint indice, const QStyleOption* option, const QWidget* controle,
                  QStyleHintReturn* retour) const override {
        // Only the masking character changes; the other hints keep the answer of the underlying
        // style.
        if (indice == SH_LineEdit_PasswordCharacter) return u'*';
        return QProxyStyle::styleHint(indice, option, controle, retour);
    }
};

} // namespace

FrmMotDePasse::FrmMotDePasse(fondation::Messages& messages, QWidget* parent)
    : habillage_ui::FenetreHabillee(messages, parent) {
    setWindowTitle(QStringLiteral("Mot de passe"));
    setFixedSize(fondation::TwipsVersPixels(Largeur), fondation::TwipsVersPixels(Hauteur));
    PoserBandeau(QStringLiteral("- Entrez votre mot de passe -"), Largeur, [this] { AfficherAide(); });

    txtPassWord = new QLineEdit(this);
    txtPassWord->setAccessibleName(QStringLiteral("Mot de passe"));
    auto* style = new StyleEtoiles;
    // setStyle does not take ownership, so the field is made the style's parent and frees it when
    // destroyed.
    style->setParent(txtPassWord);
    txtPassWord->setStyle(style);
    txtPassWord->setEchoMode(QLineEdit::Password);
    fondation_ui::PlacerControle(txtPassWord, 600, 930, Largeur - 1200, 345);

    comValider = new habillage_ui::comSkin(this);
    comValider->setText(QStringLiteral("Valider"));
    // Centred: (4800 - 1800) / 2 puts the button at 1500, and its icon 420 further left, at 1080.
    fondation_ui::PlacerControle(comValider, (Largeur - 1800) / 2, 1560, 1800, 360);
    connect(comValider, &habillage_ui::comSkin::Click, this, &FrmMotDePasse::Valider);
    PictureValider =
        fondation_ui::ImageDuProgramme(this, QStringLiteral("Puce.png"), (Largeur - 1800) / 2 - 420, 1620);
    RendreCliquable(PictureValider, QStringLiteral("Valider"), [this] { Valider(); });

    Charger();
    // Lets the user type at once, without clicking the field first.
    txtPassWord->setFocus();
}

void FrmMotDePasse::Valider() {
    // An empty cause means the check can be made. Otherwise the cause is shown and the window
    // closes without comparing anything, leaving AccesTotal as it was.
    if (const QString cause = programme::CauseChiffrementIndisponible(); !cause.isEmpty()) {
        txtPassWord->clear();
        messages_.BoiteMessage(cause, fondation::ErreurDetectee, fondation::Messages::Icone::Exclamation);
        Fermer();
        return;
    }
    // Exactly as typed: a blank before or after makes it wrong.
    const bool correct = programme::MotDePasseAdminValide(
        txtPassWord->text(), fondation::Fondation().Options.EmpreinteMotDePasseAdmin);
    // Emptied before either message appears, so the typed text does not stay in the field while
    // the user reads it.
    txtPassWord->clear();
    if (correct) {
        // A wrong password does not reset this to false: access gained earlier in the run is kept.
        fondation::Fondation().AccesTotal = true;
        messages_.BoiteMessage(QStringLiteral("Accès total validé."), QStringLiteral("Mot de passe correct."),
                               fondation::Messages::Icone::Information);
    } else {
        messages_.BoiteMessage(QStringLiteral("Mot de passe erroné."), QString(),
                               fondation::Messages::Icone::Exclamation);
    }
    Fermer();
}

void FrmMotDePasse::AfficherAide() {
    messages_.AfficherBulle(
        QStringLiteral("Aide pour la saisie d'un mot de passe."),
        QStringLiteral("Veuillez saisir votre mot de passe administrateur et cliquer \"Valider\". "
                       "Merci."),
        QString(), fondation::Messages::Style::Erreur);
}

} // namespace programme_ui
