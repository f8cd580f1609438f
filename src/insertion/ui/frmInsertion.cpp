#include "frmInsertion.h"

#include "LiensInsertion.h"
#include "foundation/Interaction.h"
#include "foundation/ui/GardeAttente.h"
#include "graph_models/ui/FrmGraphik.h"
#include "insertion/ServiceInsertion.h"
#include "shell/habillage/ui/RegistreFenetres.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>

namespace insertion_ui {

namespace {

constexpr int PasElements = 360; // twips between two items
constexpr int PremierElement = 180;
constexpr int GaucheElements = 300;

constexpr int Haut(int rang) {
    return PremierElement + rang * PasElements;
}

} // namespace

frmInsertion::frmInsertion(fondation::Messages& messages, LiensMenuInsertion liens, QWidget* parent)
    : habillage_ui::FenetreMenu(u"frmInsertion", parent), messages_(messages), liens_(std::move(liens)) {
    // The items in their order, each with the members that keep its parts.
    static constexpr habillage_ui::ElementDe<frmInsertion> Elements[] = {
        {{u"Puce.png", u"DONNEE", u"Insertion d'une donnée dans le modèle en cours", GaucheElements, Haut(0)},
         &frmInsertion::ImageDonnee,
         {&frmInsertion::lblDonnee},
         &frmInsertion::InsererDonnee},
        {{u"Tableau.png", u"TABLEAU", u"Insertion d'un tableau dans le modèle en cours", GaucheElements,
          Haut(1)},
         &frmInsertion::ImageTablo,
         {&frmInsertion::lblTablo},
         &frmInsertion::InsererTableau},
        {{u"Puce.png", u"GRAPHIQUE", u"Insertion d'un graphique dans le modèle en cours", GaucheElements,
          Haut(2)},
         &frmInsertion::ImageGraph,
         {&frmInsertion::lblGraph},
         &frmInsertion::InsererGraphique},
        {{u"Puce.png", u"SAUT|PAGE", u"Saut de page dans le modèle en cours", GaucheElements, Haut(3)},
         &frmInsertion::ImageSautPage,
         {&frmInsertion::lblSaut, &frmInsertion::lblPage},
         &frmInsertion::InsererSautPage},
        {{u"Puce.png", u"INFO|BULLE", u"Insertion d'une info-bulle dans le modèle en cours", GaucheElements,
          Haut(4)},
         &frmInsertion::ImageInfoBulle,
         {&frmInsertion::lblInfoBulle, &frmInsertion::lblInfoBulleb},
         &frmInsertion::InsererInfoBulle},
        {{u"Puce.png", u"DATE", u"Insertion d'une date dans le modèle en cours", GaucheElements, Haut(5)},
         &frmInsertion::ImageDate,
         {&frmInsertion::lblDate},
         &frmInsertion::InsererDate},
        {{u"PuceFermer.png", u"ANNULER", u"Cliquer pour fermer le menu", GaucheElements, Haut(6)},
         &frmInsertion::ImageFermerMenu,
         {&frmInsertion::lblFermerMenu},
         &frmInsertion::Annuler},
    };
    habillage_ui::AjouterElements<frmInsertion>(*this, Elements);
}

bool frmInsertion::OuvrirModale(LiensMenuInsertion liens, fondation::Messages& messages, const QString& nom,
                                const QString& libelle) {
    if (liens.fenetreModale) return liens.fenetreModale(nom, libelle);
    // Without the shell: the window alone, when it exists.
    QPointer<QWidget> fenetre = habillage_ui::RegistreFenetres::Charger(nom);
    auto* dialogue = qobject_cast<QDialog*>(fenetre.data());
    if (!dialogue) {
        habillage_ui::SignalerFenetrePasEncoreDisponible(messages, libelle);
        return false;
    }
    dialogue->exec();
    if (fenetre) habillage_ui::RegistreFenetres::Decharger(fenetre.data());
    return true;
}

void frmInsertion::InsererDonnee() {
    // From the menu the code goes to the document, whatever a table cell left behind.
    insertion::Insertion().InsertionDansCellule = false;
    const fondation_ui::GardeAttente garde{this};
    OuvrirModale(liens_, messages_, QStringLiteral("FrmInserVal"),
                 QStringLiteral("Insertion d'une donnée Kalvo"));
    if (garde.Intacts()) DemanderFermeture();
}

void frmInsertion::InsererTableau() {
    // Loading the editor reads its library, which may tell the user of a fault: the menu may go
    // from then on.
    const fondation_ui::GardeAttente garde{this};
    const LiensMenuInsertion liens = liens_;
    fondation::Messages& messages = messages_;
    // The editor reads the library and builds its tree before it shows.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    habillage_ui::RegistreFenetres::Charger(QStringLiteral("FrmInserTab"));
    QGuiApplication::restoreOverrideCursor();
    OuvrirModale(liens, messages, QStringLiteral("FrmInserTab"), QStringLiteral("Insertion d'un tableau"));
    if (garde.Intacts()) DemanderFermeture();
}

void frmInsertion::InsererGraphique() {
    // As for a table: the menu may go while the editor loads.
    const fondation_ui::GardeAttente garde{this};
    const LiensMenuInsertion liens = liens_;
    fondation::Messages& messages = messages_;
    // The editor reads the library and draws its last model before it shows.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    modeles_graphiques_ui::OuvertureGraphik ouverture;
    ouverture.insertion = true;
    habillage_ui::RegistreFenetres::Charger<modeles_graphiques_ui::FrmGraphik>(std::move(ouverture));
    QGuiApplication::restoreOverrideCursor();
    OuvrirModale(liens, messages, QStringLiteral("FrmGraphik"), QStringLiteral("Insertion de graphique"));
    if (garde.Intacts()) DemanderFermeture();
}

void frmInsertion::InsererSautPage() {
    insertion::Insertion().InsertionDansCellule = false;
    insertion::LiaisonInsertion liaison =
        liens_.pilotes ? insertion::LiaisonInsertion{*liens_.pilotes, messages_} : LiaisonFenetres(messages_);
    const fondation_ui::GardeAttente garde{this};
    insertion::InsererSautDePage(insertion::Insertion(), liaison);
    if (garde.Intacts()) DemanderFermeture();
}

void frmInsertion::InsererInfoBulle() {
    // The dialog rolls the menu up itself when it inserts or is cancelled; the user told that it is
    // missing, the menu rolls up if it is still there.
    const fondation_ui::GardeAttente garde{this};
    if (!OuvrirModale(liens_, messages_, QStringLiteral("FrmInfoBulle"),
                      QStringLiteral("Insertion d'une info-bulle")) &&
        garde.Intacts())
        DemanderFermeture();
}

void frmInsertion::InsererDate() {
    const fondation_ui::GardeAttente garde{this};
    OuvrirModale(liens_, messages_, QStringLiteral("FrmDate"), QStringLiteral("Insertion d'une date"));
    if (garde.Intacts()) DemanderFermeture();
}

void frmInsertion::Annuler() {
    InitSoulign();
    DemanderFermeture();
}

} // namespace insertion_ui
