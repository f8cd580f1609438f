#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <variant>

namespace fondation {
class Messages;
}

namespace modeles_tableaux {

struct ModeleTableau;

// Calculation formulas of total rows and formula codes: arithmetic with references "LG" n (the
// value of row n of the same table, in the same value column) and "LG(" file "-" record
// ["!A" year] ")" (a record of one of the case's data files). "LG" is found in any letter case.

// Position of the next "LG" from `depuis`, any letter case; -1 when there is none.
qsizetype ChercherLG(QStringView formule, qsizetype depuis = 0);
// True when the "LG" at `positionLG` opens a data-file reference "LG(".
bool EstReferenceFichier(QStringView formule, qsizetype positionLG);
// The end (exclusive) of the row number that starts at `debut`: the first of "+", "-", "*", "/",
// "(", ")", "²", "^", "&", "|", ":", ";", blank, or the end of the formula.
qsizetype FinNumeroLigne(QStringView formule, qsizetype debut);

// The checks of a complex total typed in the cell text dialog. `formule` is the typed text,
// `ongletComplexe` whether the formula tab is the one chosen, `lignesPermises` the rows that a
// total may use (as texts). Returns 1 when accepted, 0 after telling the user why not.
int VerifierFormuleTotal(const QString& formule, bool ongletComplexe, const QStringList& lignesPermises,
                         fondation::Messages& messages);

// The operator of a simple total: "+", "-", "*", "/", then the word "aucun", tried in that order,
// the first found winning (not the nearest), searching from `depart` (from 0) backwards when
// `sens` is 1, forwards otherwise, letter case ignored. None: "aucun" and -1.
void ChercherOperateur(const QString& texte, qsizetype depart, QString& operateur, qsizetype& position,
                       int sens);

// The year a series term of a formula reads: the value column's year, the year before it, or one
// study year for every column.
enum class AnneeTerme { EnCours, Precedente, Fixe };
// The term that appends a series of the master tree to a formula: "LG(" + the file's stem (the key
// before its first ".") + the record part (from the first "-" after that "." up to a ":" or the
// end) + "!A-1" or "!A" + `anneeFixe` + ")". Empty for the root and the catalogues (a key ending
// ".CFG"), which give no term; none when the key is not a series key (no "." or no "-" after it).
std::optional<QString> TermeSerieFormule(const QString& cle, AnneeTerme annee, const QString& anneeFixe);

// Reading a formula: every reference becomes a number or a label, the arithmetic around it kept
// as written ("_" read as a blank). A generation run, the table editor and the value dialog read
// formulas this same way, each handing what the references stand for.

// The label of a data-file reference (what lies between "LG(" and ")", year part included).
using SourceLibelles = std::function<QString(const QString& reference)>;

// The values of the references, during a run.
class ValeursFormule {
public:
    virtual ~ValeursFormule() = default;
    // The value of a data-file reference at value column `colonne`; none abandons the formula.
    virtual std::optional<float> ValeurReference(const QString& reference, int colonne) = 0;
    // The value of row `ligne` (1 to NbLignesMax) at value column `colonne` (0 to 15).
    virtual float ValeurLigne(int ligne, int colonne) = 0;
};

// The ways of reading a formula.
// Numbers of value column `colonne`, written the French way, to be computed.
struct FormuleEnValeurs {
    int colonne = 0;
    ValeursFormule& valeurs;
};
// Labels, a row reference becoming that row's label in `modele` (the table being edited;
// nothing without one).
struct FormuleEnClairTableau {
    SourceLibelles libelles;
    const ModeleTableau* modele = nullptr;
};
// Labels, outside any table: row references are refused, and shown as written.
struct FormuleEnClairHorsTableau {
    SourceLibelles libelles;
};
using LectureFormule = std::variant<FormuleEnValeurs, FormuleEnClairTableau, FormuleEnClairHorsTableau>;

// `formule` with its references replaced as `lecture` says. A fault is told and the reading goes
// on where it can: the text read so far and the rest as written after a malformed data-file
// reference, 0 for a row or column out of the table. An empty text when a "LG" has no row
// number; none when a data-file reference's value abandons.
std::optional<QString> LireFormule(QStringView formule, const LectureFormule& lecture,
                                   fondation::Messages& messages);

// The label of a table row in a formula: the first of its first three labels that is not blank,
// the third whatever it holds.
QString LibelleLigneFormule(const ModeleTableau& modele, int ligne);

// What "Afficher la formule en clair" shows in its message box, a fault in the formula being told
// first.
struct FormuleAfficheeEnClair {
    QString texte;
    QString titre;
};
using LectureEnClair = std::variant<FormuleEnClairTableau, FormuleEnClairHorsTableau>;
FormuleAfficheeEnClair AfficherFormuleEnClair(QStringView formule, const LectureEnClair& lecture,
                                              fondation::Messages& messages);

} // namespace modeles_tableaux
