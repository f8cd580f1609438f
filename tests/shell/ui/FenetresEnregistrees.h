#pragma once

// The registered windows as a user meets them, for the tests that go through every one of them
// (RegistreFenetres::Noms()): a window added later is covered without being listed; one that
// needs a setup before it shows gets a row in `Preparations()`.

#include "ProgrammeEssai.h"
#include "documents/ui/FrmChgExtDoc.h"
#include "documents/ui/FrmExplor.h"
#include "shell/habillage/ui/FenetreMenu.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "table_models/EditionTableaux.h"
#include "table_models/ui/FrmAddRmvL.h"
#include "table_models/ui/FrmTexte.h"

#include <QDir>
#include <QHash>
#include <functional>

// The installation every registered window can open on: the program's skin, a word processor
// linked and the start-up popup off (so that loading a window opens no other), a document model,
// and a table model of three label columns for the table editor's dialogs.
inline void PreparerInstallationFenetres(ProgrammeEssai& programme) {
    programme.installation.AjouterHabillage();
    Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice");
    Fondation().Options.PopupDemarrageMasque = 1;
    programme.installation.EcrireFichier(Fondation().Dossiers.RepModlDocs + QStringLiteral("Lettre.qvt"),
                                         "{}");
    const int numero = NouveauModeleTableau();
    ModelesTableaux().ModelesTableaux[numero].TypeTableau = 1;
    EditionTableaux().NumTableauCourant = numero;
    EditionTableaux().LigneCourante = 1;
}

// What the window of `nom` needs before it can be shown as a user meets it.
using Preparation = std::function<void(QWidget*, ProgrammeEssai&)>;
inline QHash<QString, Preparation> Preparations() {
    return {
        {QStringLiteral("FrmAddRmvL"),
         [](QWidget* f, ProgrammeEssai&) {
             static_cast<FrmAddRmvL*>(f)->Preparer({QStringLiteral("m"), 3, 1, {}});
         }},
        {QStringLiteral("FrmExplor"),
         [](QWidget* f, ProgrammeEssai& p) {
             OuvertureExplor ouverture;
             ouverture.chemin = QDir::homePath();
             ouverture.questions = &p.questions;
             static_cast<FrmExplor*>(f)->Preparer(std::move(ouverture));
         }},
        {QStringLiteral("FrmChgExtDoc"),
         [](QWidget* f, ProgrammeEssai& p) {
             OuvertureChgExtDoc ouverture;
             ouverture.dossier = QDir::homePath();
             ouverture.fichier = QStringLiteral("etude.rtf");
             ouverture.questions = &p.questions;
             static_cast<FrmChgExtDoc*>(f)->Preparer(std::move(ouverture));
         }},
        {QStringLiteral("FrmTexte"),
         [](QWidget* f, ProgrammeEssai&) {
             static ModeleTableau modele;
             modele.LigneModifiable(1).Valeur.Texte = QStringLiteral("serie:A:7:2");
             OuvertureTexte ouverture;
             ouverture.contexte.modele = &modele;
             ouverture.contexte.nbColLibelles = 2;
             EditionTableaux().LigneCourante = 1;
             static_cast<FrmTexte*>(f)->Preparer(ouverture);
         }},
    };
}

// The window of `nom`, loaded and prepared (a menu at its full height), not shown yet; nullptr
// when it opens nothing.
inline QWidget* ChargerFenetrePreparee(const QString& nom, ProgrammeEssai& programme) {
    QWidget* fenetre = RegistreFenetres::Charger(nom);
    if (!fenetre) return nullptr;
    if (const auto preparation = Preparations().value(nom)) preparation(fenetre, programme);
    if (auto* menu = qobject_cast<FenetreMenu*>(fenetre))
        for (const MenuDeroulant& ligne : MenusDeroulants())
            if (ligne.Nom() == nom) menu->DefinirHauteurTwips(ligne.hauteur);
    return fenetre;
}
