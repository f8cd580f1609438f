/*
 * Chooses which word-processor driver serves a request and builds the set of drivers the program
 * uses. The linked editor is worked out from the options at each call, then mapped to its driver,
 * and a save-as goes to the shared routine with that driver. PilotesProgramme creates the
 * OpenOffice bridge first, then the drivers over it and the servers.
 */
#include "PilotesTraitementTexte.h"

#include "ChoixEditeur.h"
#include "foundation/FinSurSignal.h"
#include "foundation/Fondation.h"

namespace pilotes {

// Null for Aucun and for a value outside the enumeration, so callers must test the result,
// PiloteLie's included. The caller does not own the driver.
PiloteTraitementTexte* PilotesTraitementTexte::Pilote(Editeur editeur) {
    switch (editeur) {
    case Editeur::Word:
        return &word_;
    case Editeur::WordPro:
        return &wordPro_;
    case Editeur::OpenOffice:
        return &openOffice_;
    case Editeur::Aucun:
        break;
    }
    return nullptr;
}

Editeur PilotesTraitementTexte::EditeurLie() const {
    return EditeurDepuisNomExe(NomExeEditeur(environnement_.options));
}

PiloteTraitementTexte* PilotesTraitementTexte::PiloteLie() {
    return Pilote(EditeurLie());
}

bool PilotesTraitementTexte::EnregistrerSousDocument(bool fermer, Editeur editeur, const QString& chemin,
                                                     bool confirmer) {
    PiloteTraitementTexte* pilote = Pilote(editeur);
    // The namespace is needed because the member of the same name hides the free function. Without
    // a driver the result is false and nothing is attempted.
    return pilote && pilotes::EnregistrerSousDocument(fermer, *pilote, chemin, confirmer, environnement_);
}

namespace {

// The configuration with the linked word processor of the options handed; a LibreOffice that
// starts is waited for only until the program ends, and one that holds nothing yet goes with a
// forced end.
ConfigurationOpenOffice AvecEditeurLie(ConfigurationOpenOffice configuration,
                                       const fondation::OptionsEditeurSvg& options) {
    // Only the address is stored, so the options must outlive the configuration.
    configuration.editeurLie = &options.CheminEditeur;
    // The two callbacks are filled in only when unset, so a caller can supply its own; the linked
    // editor is always replaced.
    if (!configuration.attenteAbandonnee) configuration.attenteAbandonnee = &fondation::FinSurSignalDemandee;
    if (!configuration.libreOfficeSansDocument)
        configuration.libreOfficeSansDocument = &fondation::EteindreSurFinForcee;
    return configuration;
}

} // namespace

// Members are initialised in their declaration order, not the order of this list. The bridge must
// therefore be declared before the OpenOffice driver, which dereferences it.
PilotesProgramme::PilotesProgramme(const EnvironnementPilotes& environnement,
                                   const ConfigurationOpenOffice& configuration)
    : environnement_(environnement),
      pont_(PontAffichant(CreerPontOpenOffice(AvecEditeurLie(configuration, environnement.options)),
                          AvecEditeurLie(configuration, environnement.options))),
      word_(serveurWord_, environnement_), wordPro_(serveurWordPro_, environnement_),
      openOffice_(*pont_, environnement_), pilotes_(word_, wordPro_, openOffice_, environnement_) {}

} // namespace pilotes
