#include "PilotesTraitementTexte.h"

#include "ChoixEditeur.h"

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

PiloteTraitementTexte* PilotesTraitementTexte::PiloteLie() {
    return Pilote(EditeurLie());
}

bool PilotesTraitementTexte::EnregistrerSousDocument(bool fermer, Editeur editeur, const QString& chemin,
                                                     bool confirmer) {
    PiloteTraitementTexte* pilote = Pilote(editeur);
    return pilote && ::EnregistrerSousDocument(fermer, *pilote, chemin, confirmer, environnement_);
}

PilotesProgramme::PilotesProgramme(Messages& messages, Questions& questions, DialogueDocument& dialogue,
                                   const ConfigurationOpenOffice& configuration)
    : environnement_{messages, questions, dialogue},
      pont_(PontAffichant(CreerPontOpenOffice(configuration), configuration)),
      word_(serveurWord_, environnement_), wordPro_(serveurWordPro_, environnement_),
      openOffice_(*pont_, environnement_), pilotes_(word_, wordPro_, openOffice_, environnement_) {}
