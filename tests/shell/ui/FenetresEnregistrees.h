#pragma once

// The registered windows as a user meets them, for the tests that go through every one of them
// (RegistreFenetres::Noms()): a window added later is covered without being listed; one that
// needs a setup before it shows gets a row in `Preparations()`.

#include "ProgrammeEssai.h"
#include "documents/ui/FrmChgExtDoc.h"
#include "documents/ui/FrmExplor.h"
#include "foundation/ArbreCles.h"
#include "graph_models/ui/FrmGraphik.h"
#include "shell/habillage/ui/FenetreMenu.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "support/Accessibles.h"
#include "table_models/EditionTableaux.h"
#include "table_models/ui/FrmAddRmvL.h"
#include "table_models/ui/FrmTexte.h"

#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QList>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

// The installation every registered window can open on: the program's skin, a word processor
// linked and the start-up popup off (so that loading a window opens no other), a document model,
// and a table model of three label columns for the table editor's dialogs.
inline void PreparerInstallationFenetres(ProgrammeEssai& programme) {
    programme.installation.AjouterHabillage();
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice");
    fondation::Fondation().Options.PopupDemarrageMasque = 1;
    programme.installation.EcrireFichier(
        fondation::Fondation().Dossiers.RepModlDocs + QStringLiteral("Lettre.qvt"), "{}");
    const int numero = modeles_tableaux::NouveauModeleTableau();
    modeles_tableaux::ModelesTableaux().ModelesTableaux[numero].TypeTableau = 1;
    modeles_tableaux::EditionTableaux().NumTableauCourant = numero;
    modeles_tableaux::EditionTableaux().LigneCourante = 1;
}

// What the window of `nom` needs before it can be shown as a user meets it.
using Preparation = std::function<void(QWidget*, ProgrammeEssai&)>;
inline QHash<QString, Preparation> Preparations() {
    return {
        // The tool bar as a wide screen shows it: every item of its right end.
        {QStringLiteral("frmBarre"), [](QWidget* f, ProgrammeEssai&) { f->setGeometry(0, 0, 1920, 42); }},
        {QStringLiteral("FrmAddRmvL"),
         [](QWidget* f, ProgrammeEssai&) {
             static_cast<modeles_tableaux_ui::FrmAddRmvL*>(f)->Preparer({QStringLiteral("m"), 3, 1, {}});
         }},
        {QStringLiteral("FrmExplor"),
         [](QWidget* f, ProgrammeEssai& p) {
             documents_ui::OuvertureExplor ouverture;
             ouverture.chemin = QDir::homePath();
             ouverture.questions = &p.questions;
             static_cast<documents_ui::FrmExplor*>(f)->Preparer(std::move(ouverture));
         }},
        {QStringLiteral("FrmChgExtDoc"),
         [](QWidget* f, ProgrammeEssai& p) {
             documents_ui::OuvertureChgExtDoc ouverture;
             ouverture.dossier = QDir::homePath();
             ouverture.fichier = QStringLiteral("etude.rtf");
             ouverture.questions = &p.questions;
             static_cast<documents_ui::FrmChgExtDoc*>(f)->Preparer(std::move(ouverture));
         }},
        {QStringLiteral("FrmTexte"),
         [](QWidget* f, ProgrammeEssai&) {
             static modeles_tableaux::ModeleTableau modele;
             modele.LigneModifiable(1).Valeur.Texte = QStringLiteral("serie:A:7:2");
             modeles_tableaux_ui::OuvertureTexte ouverture;
             ouverture.contexte.modele = &modele;
             ouverture.contexte.nbColLibelles = 2;
             modeles_tableaux::EditionTableaux().LigneCourante = 1;
             static_cast<modeles_tableaux_ui::FrmTexte*>(f)->Preparer(ouverture);
         }},
    };
}

// The cell text dialog opened on the value cell of a row of kind `typeLigne` (EditionTableaux.h),
// row `ligne` of a small table: 1 a header, 2 and 3 series, 5 a total of them, 6 free.
inline void PreparerCelluleValeur(QWidget* f, int typeLigne, int ligne) {
    static modeles_tableaux::ModeleTableau modele;
    static fondation::ArbreCles maitre;
    modele = {};
    modele.LigneModifiable(1).Valeur.Texte = QStringLiteral("entete:1:a&b");
    modele.LigneModifiable(2).Valeur.Texte = QStringLiteral("serie:ECO.DON+30:0:0");
    modele.LigneModifiable(3).Valeur.Texte = QStringLiteral("serie:ECO.DON+12:0:0");
    modele.LigneModifiable(5).Valeur.Texte = QStringLiteral("totalS:LG2+LG3:0:2");
    modele.LigneModifiable(6);
    maitre.Vider(QStringLiteral("Racine"), QStringLiteral("Séries proposées"), QStringLiteral("RepWinKalvo"));
    maitre.Ajouter(QStringLiteral("Racine"), QStringLiteral("ECO"), QStringLiteral("Economie"),
                   QStringLiteral("ECO"));
    maitre.Ajouter(QStringLiteral("ECO"), QStringLiteral("ECO.DON+12"), QStringLiteral("Produit brut"),
                   QStringLiteral("puce"));
    maitre.Ajouter(QStringLiteral("ECO"), QStringLiteral("ECO.DON+30"), QStringLiteral("Charges"),
                   QStringLiteral("puce"));
    modeles_tableaux_ui::OuvertureTexte ouverture;
    ouverture.contexte.modele = &modele;
    ouverture.valeur = true;
    ouverture.typeLigne = typeLigne;
    ouverture.maitre = &maitre;
    modeles_tableaux::EditionTableaux().LigneCourante = ligne;
    static_cast<modeles_tableaux_ui::FrmTexte*>(f)->Preparer(ouverture);
}

// The graph editor once shown, with a model added as the user adds one, of every series the tree
// proposes, as a combination chart: its series list and its series' controls show.
inline void PreparerGraphiqueCombine(QWidget* f) {
    Controle<QPushButton>(f, QStringLiteral("Ajout graph."))->click();
    auto* proposees = Controle<QTreeWidget>(f, QStringLiteral("Séries proposées"));
    auto* ajouter = Controle<QPushButton>(f, QStringLiteral("Ajouter la série au graphique"));
    for (QTreeWidgetItemIterator i(proposees); *i; ++i)
        if ((*i)->childCount() == 0) {
            proposees->setCurrentItem(*i);
            emit proposees->itemClicked(*i, 0);
            if (ajouter->isEnabled()) ajouter->click();
        }
    auto* type = Controle<QComboBox>(f, QStringLiteral("Type"));
    for (int i = 0; i < type->count(); ++i)
        if (type->itemText(i).startsWith(QStringLiteral("Graphique combinaison"))) {
            type->setCurrentIndex(i);
            emit type->activated(i);
            break;
        }
    // The model chosen again in the list, stored then shown as it stands, and its first series
    // chosen, which shows the button that removes it.
    for (const QString& nom :
         {QStringLiteral("Liste des graphiques"), QStringLiteral("Séries du graphique")}) {
        auto* arbre = Controle<QTreeWidget>(f, nom);
        for (QTreeWidgetItemIterator i(arbre); *i; ++i)
            if ((*i)->childCount() == 0) {
                arbre->setCurrentItem(*i);
                emit arbre->itemClicked(*i, 0);
                break;
            }
    }
}

// Other openings of a window that show controls its first one hides (the kinds of row of the
// cell text dialog); the tests that go through every window walk each as a window of its own.
// `preparation` stands for the window's own before it shows (none: its own); `apresAffichage`
// acts in it once it shows, as the user would.
struct Variante {
    QString nom;
    Preparation preparation;
    Preparation apresAffichage;
};
inline QHash<QString, QList<Variante>> Variantes() {
    return {
        {QStringLiteral("FrmTexte"),
         {{QStringLiteral("ligne de valeurs Kalvo"),
           [](QWidget* f, ProgrammeEssai&) { PreparerCelluleValeur(f, modeles_tableaux::LigneSerie, 2); },
           {}},
          {QStringLiteral("ligne de totaux"),
           [](QWidget* f, ProgrammeEssai&) { PreparerCelluleValeur(f, modeles_tableaux::LigneCalcul, 5); },
           {}}}},
        {QStringLiteral("frmBarre"),
         {{QStringLiteral("à 800 pixels de large"),
           [](QWidget* f, ProgrammeEssai&) { f->setGeometry(0, 0, 800, 42); },
           {}}}},
        {QStringLiteral("FrmGraphik"),
         {{QStringLiteral("graphique combiné de ses séries"),
           {},
           [](QWidget* f, ProgrammeEssai&) { PreparerGraphiqueCombine(f); }}}},
    };
}

// The window of `nom`, loaded and prepared (a menu at its full height), not shown yet; nullptr
// when it opens nothing. `autre`, when given, stands for the window's own.
inline QWidget* ChargerFenetrePreparee(const QString& nom, ProgrammeEssai& programme,
                                       const Preparation& autre = {}) {
    QWidget* fenetre = habillage_ui::RegistreFenetres::Charger(nom);
    if (!fenetre) return nullptr;
    if (const auto preparation = autre ? autre : Preparations().value(nom)) preparation(fenetre, programme);
    if (auto* menu = qobject_cast<habillage_ui::FenetreMenu*>(fenetre))
        for (const habillage::MenuDeroulant& ligne : habillage::MenusDeroulants())
            if (ligne.Nom() == nom) menu->DefinirHauteurTwips(ligne.hauteur);
    return fenetre;
}
