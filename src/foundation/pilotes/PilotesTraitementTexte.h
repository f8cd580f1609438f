#pragma once

#include "ConnexionOpenOffice.h"
#include "EnregistrementSous.h"
#include "PiloteMSWord.h"
#include "PiloteOpenOffice.h"
#include "PiloteTraitementTexte.h"
#include "PiloteWordPro.h"

#include <memory>

namespace pilotes {

// The three drivers, and the choice among them by the linked word processor.
class PilotesTraitementTexte {
public:
    PilotesTraitementTexte(PiloteTraitementTexte& word, PiloteTraitementTexte& wordPro,
                           PiloteTraitementTexte& openOffice, EnvironnementPilotes& environnement)
        : word_(word), wordPro_(wordPro), openOffice_(openOffice), environnement_(environnement) {}

    // The driver of that word processor; none for `Editeur::Aucun`.
    PiloteTraitementTexte* Pilote(Editeur editeur);
    // The linked word processor, as the options handed to the drivers name it.
    Editeur EditeurLie() const;
    // The driver of the linked word processor, none when no known one is linked.
    PiloteTraitementTexte* PiloteLie();
    PiloteTraitementTexte& OpenOffice() { return openOffice_; }
    EnvironnementPilotes& Environnement() { return environnement_; }

    // The save-as through the driver of `editeur`; false when nothing was written.
    bool EnregistrerSousDocument(bool fermer, Editeur editeur, const QString& chemin, bool confirmer);

private:
    PiloteTraitementTexte& word_;
    PiloteTraitementTexte& wordPro_;
    PiloteTraitementTexte& openOffice_;
    EnvironnementPilotes& environnement_;
};

// The program's drivers: Word and Word Pro, whose servers do not exist on this system, and
// OpenOffice over its bridge, which starts the linked word processor when it is LibreOffice's.
class PilotesProgramme {
public:
    explicit PilotesProgramme(const EnvironnementPilotes& environnement,
                              const ConfigurationOpenOffice& configuration = {});

    PilotesTraitementTexte& Pilotes() { return pilotes_; }

private:
    EnvironnementPilotes environnement_;
    ServeurWordAbsent serveurWord_;
    ServeurWordProAbsent serveurWordPro_;
    std::unique_ptr<PontOpenOffice> pont_;
    PiloteMSWord word_;
    PiloteWordPro wordPro_;
    PiloteOpenOffice openOffice_;
    PilotesTraitementTexte pilotes_;
};

} // namespace pilotes
