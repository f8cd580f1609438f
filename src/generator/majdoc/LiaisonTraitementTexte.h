#pragma once

#include "foundation/pilotes/ConversionSansTete.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"

#include <QString>
#include <functional>

namespace majdoc {

// The progress window of an update run (`FrmBarreProgress` in the interactive program).
class AffichageMiseAJour {
public:
    virtual ~AffichageMiseAJour() = default;
    // Shows the window with the document's path as `lblInfos` shows it.
    virtual void Afficher(const QString& infos) = 0;
    // `lblProgress2` and `lblProgress2b` show `pourcentage`; the bar is `largeurTwips` wide.
    virtual void Avancer(const QString& pourcentage, int largeurTwips) = 0;
    // The full bar, `lblProgress1b` showing `legende` and `lblProgress2b` nothing.
    virtual void Terminer(const QString& legende) = 0;
    virtual void Fermer() = 0;
};

// What a generation run needs of the word processor at its end, and of the windows around it.
struct LiaisonTraitementTexte {
    LiaisonTraitementTexte(pilotes::PilotesTraitementTexte& lesPilotes,
                           pilotes::ConvertisseurDocuments& leConvertisseur, bool affichage)
        : pilotes(lesPilotes), convertisseur(leConvertisseur), affichageDisponible(affichage) {}

    pilotes::PilotesTraitementTexte& pilotes;
    // The program's own headless LibreOffice, for conversions that must not go through the
    // user's word processor.
    pilotes::ConvertisseurDocuments& convertisseur;
    // False without a display: nothing can be opened, and conversions are the program's own.
    bool affichageDisponible;
    AffichageMiseAJour* barreProgress = nullptr;
    // Rolls up the update menu under the tool bar once an update has run.
    std::function<void()> fermerMenuMiseAJour;
    // Opens the editor choice when no word processor is linked.
    std::function<void()> ouvrirChoixEditeur;
};

// True when the program runs with a display that a word processor can show documents on.
bool AffichageDisponible();

} // namespace majdoc
