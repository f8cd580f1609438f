#pragma once

#include "VarGlobalesKalvo.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace fondation {

// The option globals kept in the options file "Editeur.svg".
struct OptionsEditeurSvg {
    QString CheminEditeur;
    // 0: the open-document window starts in RepDernierModele; 1: in the model folder.
    std::int16_t MemoriserRepModele = 0;
    std::int16_t MasquageAutoBarre = 0;
    std::int16_t ModeInsertion = 0;
    std::int16_t PopupDemarrageMasque = 0;
    // Six pairs of table presets, one pair per row type.
    std::array<std::array<QString, 2>, 6> PresetsTableau;
    std::int16_t StyleInfoBulle = 0;
    std::int16_t CouleurInfoBulle = 0;
    std::int16_t ConversionDocOpenOffice = 0;
    QString RepDernierModele;
    std::int16_t TempsSauvegardeTableau = 0;
    std::int16_t TaillePoliceTableau = 0;
    QString AlignementTableau;
    // The administrator password as a salted digest; empty: the program's default one.
    QString EmpreinteMotDePasseAdmin;
};

// What the options file held when it was last read or written: it is written again only when
// an option changed, and never over a file that could not be read.
struct FichierOptionsConnu {
    // The file this describes; empty: none read or written yet.
    QString chemin;
    QByteArray contenu;
    // Why the file could not be read; empty when it was.
    QString illisible;
    // The options last refused for that reason, so that the user is told once per change.
    QByteArray refuse;
};

// The program's folders, derived once from the executable's folder. Each ends with "/", but
// `PrefixeSkin`, and `RepKalvo` when the program's folder is not under a "Quiltar" folder.
struct DossiersProgramme {
    QString RepKalvo;
    QString RepDatacfg;
    QString RepModelGraph;
    QString RepQuiltar;
    QString RepModlDocs;
    QString RepImages;
    QString PrefixeSkin;
    QString RepGuide;
};

// Global state of the foundation: the folders, the case selection, Kalvo's parameters and the
// current case's identity, the options.
struct EtatFondation {
    DossiersProgramme Dossiers;
    std::array<QString, NbDossiersSelection> RepDossier;
    std::array<QString, NbDossiersSelection> NomDossier;
    EnregistrementDossier InfoDossier;
    std::array<EnregistrementOrganisme, NbOrganismes> Organismes;
    std::int16_t NumOrganisme = 0;
    OptionsEditeurSvg Options;
    FichierOptionsConnu FichierOptions;
    // Administrator mode: set by the password for the rest of the run, never saved.
    bool AccesTotal = false;
};

EtatFondation& Fondation();

} // namespace fondation
