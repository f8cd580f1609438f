#pragma once

#include <QString>
#include <optional>

namespace fondation {
class Messages;
}
namespace pilotes {
class PilotesTraitementTexte;
}
namespace modeles_tableaux {
struct ModeleTableau;
}

namespace insertion {

// The text of the table cell being defined: while one is, codes go there, at its kept caret,
// instead of to the word processor.
class CelluleEnDefinition {
public:
    virtual ~CelluleEnDefinition() = default;
    // Puts `texte` at caret position `position`, in place of the selection there; false when it
    // cannot.
    virtual bool InsererAuCurseur(const QString& texte, int position) = 0;
};

// The pending code and where it goes, shared by the insertion dialogs for the whole run.
struct EtatInsertion {
    QString CodeAInserer;
    // Set by the value dialog for the cell its opener hands it, cleared when that dialog closes.
    bool InsertionDansCellule = false;
    int PositionCurseurCellule = 0;
    CelluleEnDefinition* cellule = nullptr;
};

EtatInsertion& Insertion();

// What an insertion reaches: the word-processor drivers (the linked one types the code) and
// where it reports.
struct LiaisonInsertion {
    pilotes::PilotesTraitementTexte& pilotes;
    fondation::Messages& messages;
};

// The pending code; nothing is inserted.
void DefinirCode(EtatInsertion& etat, const QString& code);
// A graph code, "gph(" + code + ")".
void DefinirCodeGraphique(EtatInsertion& etat, const QString& code);
// Writes the pending code, each blank as "_", as "#zqv(" code ")#" at the word processor's
// cursor, or as "%zqv(" code ")%" into the cell being defined. False when it did not arrive (the
// user has been told why).
bool InsererCode(EtatInsertion& etat, LiaisonInsertion& liaison);
// The first of the sequences that would end an inserted code or open another one inside it
// (")#", "#zqv(", "%zqv(", ")%", in that order, whatever their case, as the generator finds
// codes), as `texte` holds it; nothing when it holds none.
std::optional<QString> SequenceReservee(const QString& texte);
// "saut2page", inserted at once.
void InsererSautDePage(EtatInsertion& etat, LiaisonInsertion& liaison);
// "INFO:" code shown ":" size ":" title ":" comment ":" annotated text, inserted at once.
void InsererInfoBulle(EtatInsertion& etat, LiaisonInsertion& liaison, const QString& titre,
                      const QString& commentaire, const QString& texteAnnote, const QString& codeAffiche,
                      int taille);
// The code of table `modele` (number `index` of its library, named if the table is incomplete),
// inserted at once. False when it did not arrive (told): the table editor then stays open.
bool InsererCodeTableau(EtatInsertion& etat, LiaisonInsertion& liaison,
                        modeles_tableaux::ModeleTableau& modele, int index);
// The general-information field of `libelle` (trimmed in place): its keyword (with `indice` for
// exercise dates and organisations) becomes the pending code; returns its label. A text that
// names no field is its own keyword and label.
QString DictionnaireInfosGenerales(EtatInsertion& etat, QString& libelle, const QString& indice);

} // namespace insertion
