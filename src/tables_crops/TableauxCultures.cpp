/*
 * Writes the crop blocks of a table, one row per crop, and supplies the values those rows ask for.
 * A block makes each crop of its list current in `etat`, then has the row written from the model
 * row; the value functions read that current crop, so it must be set before the row is computed.
 * Annual crops are grouped by category and may be followed by subtotals, whose sums pass through
 * `etat` in the same way. A row that fails is left out and counted, and the block ends with one
 * message for its omissions.
 */
#include "TableauxCultures.h"

#include "FichiersCultures.h"
#include "SignalementsCultures.h"
#include "foundation/OutilsAffichage.h"
#include "generator/ContexteGeneration.h"
#include "generator/LignesDonnees.h"
#include "generator/MessagesGenerateur.h"
#include "generator/NombresCode.h"
#include "generator/Tableaux.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace tableaux_cultures {

namespace {

// The last year a crop series holds.
constexpr int DerniereAnneeSerie = 10;
// The last value column of a line of a data file.
constexpr int DerniereColonneDon = 13;

// Links a keyword to its series. Numbers start at 1 while the array starts at 0: "assolement" is 2
// and is read from `Series[1]`, the same series `TableauCultures` sums for its subtotals.
struct MotCleSerie {
    const char16_t* motCle;
    int serie; // 1 to 37
};

// Keywords must be written in lower case here, because the text compared with them has been
// lowered. Numbers 21, 22 and 30 to 36 have no keyword.
constexpr MotCleSerie MotsClesSeries[] = {
    {u"rendement", 1},    {u"assolement", 2},   {u"qterecolte", 3},    {u"qtepreleve", 4},
    {u"prixunitaire", 5}, {u"autreproduit", 6}, {u"primeetdiv", 7},    {u"produitunit", 8},
    {u"chargeunit", 9},   {u"margeunit", 10},   {u"margeglobale", 11}, {u"stockfin", 12},
    {u"qtevendue", 13},   {u"qteachat", 14},    {u"varstock", 15},     {u"valeurstock", 16},
    {u"prixmoyen", 17},   {u"prixvente", 18},   {u"prixachat", 19},    {u"prixcession", 20},
    {u"varinv", 23},      {u"engrais", 24},     {u"semence", 25},      {u"traitement", 26},
    {u"travaux", 27},     {u"taxe1", 28},       {u"autrecharge", 29},  {u"creance", 37},
};

// `cle` is what follows "total" in a subtotal's keyword, and `libelle` is the label of its row. An
// entry's position in `Categories` also indexes the totals and the grouped rows, so its order must
// agree with `IndexCategorie`.
struct Categorie {
    const char16_t* cle;
    const char16_t* libelle;
};

// By line type: 1 and 2 sale crops, 3 forage crops, 4 market-garden crops.
constexpr Categorie Categories[] = {
    {u"vente", u"Cultures de vente"},
    {u"fourr", u"Cult. fourragères"},
    {u"marai", u"Cult. maraîchères"},
};

// Gives the position in `Categories`, or -1 for any other line type; `TableauCultures` then writes
// no row for the crop and adds it to no total.
int IndexCategorie(std::int16_t typeLigne) {
    switch (typeLigne) {
    case 1:
    case 2:
        return 0;
    case 3:
        return 1;
    case 4:
        return 2;
    default:
        return -1;
    }
}

// The keyword and the decimals of a crop row's value; nothing when the decimals are not a number.
struct CodeLigne {
    QString motCle;
    int decimales = 7;
};

// Splits at the first colon: "Assolement:2" gives "assolement" and 2. Without a colon the result
// depends on the caller: annual values require the decimals and fail, perennial ones fall back to
// 7. A colon followed by something that is not a number fails in both cases.
std::optional<CodeLigne> LireCodeLigne(const QString& code, bool decimalesObligatoires) {
    const qsizetype p = code.indexOf(u':');
    if (p < 0) {
        if (decimalesObligatoires) return std::nullopt;
        return CodeLigne{code.toLower(), 7};
    }
    const std::optional<int> decimales = generateur::Entier16(QStringView(code).mid(p + 1));
    if (!decimales) return std::nullopt;
    return CodeLigne{code.left(p).toLower(), *decimales};
}

// The label cells of a crop row: the crop's name in the first column, the model row's own labels
// in the others.
bool EcrireLibelles(generateur::LigneEnCalcul& calcul, const QString& premier,
                    const modeles_tableaux::LigneTableau& ligne,
                    const modeles_tableaux::ModeleTableau& modele, generateur::ContexteGeneration& contexte,
                    bool gras = false) {
    // Label columns are counted from 1; the clamp keeps a model's column count within the cells a
    // row can hold.
    const int colonnes = std::clamp<int>(modele.NbColLibelles, 0, modeles_tableaux::NbColLibellesMax);
    for (int k = 1; k <= colonnes; ++k) {
        // The width is added before the cell is written, so the right edge seen by the calculation
        // is this cell's own.
        calcul.bordDroit += modele.LargeurLibelles[std::size_t(k)];
        const modeles_tableaux::CelluleTableau& cellule = ligne.Libelles[std::size_t(k)];
        QString style = cellule.Style;
        if (gras) FormatCelluleGras(style);
        const QString texte = k == 1 ? premier : cellule.Texte;
        // The first label is the crop's name, or the subtotal's own, never codes.
        calcul.libelleBrut = k == 1;
        const bool ecrite =
            generateur::CalculerLigneTableau(texte + u';' + style + u';' + cellule.Bordure, calcul, contexte);
        // Cleared before the failure test, so the raw-text setting never outlasts the first label,
        // and the later labels and values are computed normally.
        calcul.libelleBrut = false;
        if (!ecrite) return false;
    }
    return true;
}

// Tells once per block which rows could not be computed.
class LignesOmises {
public:
    explicit LignesOmises(QString titre) : titre_(std::move(titre)) {}
    void Ajouter(const QString& nom) {
        // Only the first name is kept, the others are counted: three failures show the first name
        // and "2 autre(s)".
        if (nombre_++ == 0) premiere_ = nom;
    }
    void Signaler(generateur::ContexteGeneration& contexte) const {
        if (nombre_ == 0) return;
        const QString nom = generateur::EntreGuillemets(fondation::Abrege(premiere_));
        const QString ligne2 =
            nombre_ == 1
                ? QStringLiteral("La ligne ") + nom +
                      QStringLiteral(" n'a pu être calculée ; elle est omise du document.")
                : QStringLiteral("Les lignes ") + nom + QStringLiteral(" et ") +
                      QString::number(nombre_ - 1) +
                      QStringLiteral(" autre(s) n'ont pu être calculées ; elles sont omises du document.");
        contexte.messages.AfficherBulle(titre_, ligne2, generateur::ModifierModele,
                                        fondation::Messages::Style::Erreur);
    }

private:
    QString titre_;
    int nombre_ = 0;
    QString premiere_;
};

// The model row of a crop block, in the table being written.
struct RangeeModele {
    // Both references point into the table being written, so a `RangeeModele` must not outlive it.
    modeles_tableaux::ModeleTableau& modele;
    const modeles_tableaux::LigneTableau& ligne;
    QString definitionValeur;
};

// Years beyond what the crops' data hold are blank cells, told once per run.
void SignalerAnneesDuBloc(const modeles_tableaux::ModeleTableau& modele, const QString& donnees, int derniere,
                          generateur::ContexteGeneration& contexte) {
    // Tables with `MultiDossiers` at 1 or `ChoixAnnees` at 3 get no message about missing years.
    if (modele.MultiDossiers != 1 && modele.ChoixAnnees != 3)
        SignalerAnneesAuDela(donnees, derniere, contexte);
}

// Checks that a table is being written and that the row number lies between 1 and `NbLignesMax`.
// The two blocks call it first, so on failure they leave without having changed `etat`.
std::optional<RangeeModele> RangeeDuModele(int numLigne, generateur::ContexteGeneration& contexte) {
    generateur::TableauEnCours* tableau = contexte.tableau;
    if (!tableau || numLigne < 1 || numLigne > modeles_tableaux::NbLignesMax) return std::nullopt;
    const modeles_tableaux::LigneTableau& ligne = tableau->modele.Ligne(numLigne);
    return RangeeModele{tableau->modele, ligne,
                        generateur::DefinitionCellule(ligne.Valeur.Texte, ligne.Valeur)};
}

// One crop's row: its name, the model row's other labels, its values; nothing when it fails.
std::optional<QString> LigneCulture(const QString& nom, const QString& debutLigne, const RangeeModele& rangee,
                                    generateur::ContexteGeneration& contexte) {
    // Each crop starts from a fresh calculation, so widths and text do not carry over between
    // rows, and a row that fails midway is dropped whole.
    generateur::LigneEnCalcul calcul{.definitions = debutLigne, .choixAnnees = rangee.modele.ChoixAnnees};
    if (!EcrireLibelles(calcul, nom, rangee.ligne, rangee.modele, contexte)) return std::nullopt;
    return generateur::FinirLigneValeurs(rangee.definitionValeur, calcul, rangee.modele, contexte);
}

} // namespace

// Sets the fourth semicolon-separated field of a style to "1", adding empty fields when there are
// fewer: "a;b" becomes "a;b;;1". Fields after the fourth are kept.
void FormatCelluleGras(QString& style) {
    QStringList champs = style.split(u';');
    while (champs.size() < 4)
        champs << QString();
    champs[3] = QStringLiteral("1");
    style = champs.join(u';');
}

// Writes a category's bold total row from the same model row as its crops. The value is fetched
// later through its "total" keyword, so the category sums in `etat` must be complete before this
// is called. A key missing from `Categories` gives an empty label.
std::optional<QString> SousTotalCultures(int numLigne, const QString& categorie, const QString& debutLigne,
                                         generateur::ContexteGeneration& contexte) {
    generateur::TableauEnCours* tableau = contexte.tableau;
    if (!tableau || numLigne < 1 || numLigne > modeles_tableaux::NbLignesMax) return std::nullopt;
    modeles_tableaux::ModeleTableau& modele = tableau->modele;
    const modeles_tableaux::LigneTableau& ligne = modele.Ligne(numLigne);
    QString libelle;
    for (const Categorie& c : Categories)
        if (categorie == QStringView(c.cle)) libelle = QString::fromUtf16(c.libelle);

    generateur::LigneEnCalcul calcul{.definitions = debutLigne, .choixAnnees = modele.ChoixAnnees};
    if (!EcrireLibelles(calcul, libelle, ligne, modele, contexte, true)) return std::nullopt;
    // The row's keyword becomes the category's total: "cultu:Assolement:2" "cultu:totalvente:2".
    const QString& valeur = ligne.Valeur.Texte;
    // In "cultu:Assolement:2" the colons are at 5 and 16: the text up to the first is kept,
    // "totalvente" replaces the keyword, and ":2" is put back. Without a second colon nothing
    // follows the new keyword.
    const qsizetype premier = valeur.indexOf(u':');
    const qsizetype second = premier < 0 ? -1 : valeur.indexOf(u':', premier + 1);
    const QString texte = valeur.left(premier + 1) + QStringLiteral("total") + categorie +
                          (second < 0 ? QString() : valeur.mid(second));
    QString style = ligne.Valeur.Style;
    FormatCelluleGras(style);
    return generateur::FinirLigneValeurs(texte + u';' + style + u';' + ligne.Valeur.Bordure, calcul, modele,
                                         contexte);
}

// Makes one pass over the annual crops, filling the grouped rows and the category sums together,
// then joins the groups in the order of `Categories`. A failed row does not fail the block;
// nothing is returned only when there is no usable model row.
std::optional<QString> TableauCultures(int numLigne, const QString& debutLigne, EtatCultures& etat,
                                       generateur::ContexteGeneration& contexte) {
    const std::optional<RangeeModele> rangee = RangeeDuModele(numLigne, contexte);
    if (!rangee) return std::nullopt;
    SignalerAnneesDuBloc(rangee->modele, QStringLiteral("séries des cultures"), DerniereAnneeSerie, contexte);
    // Sums stop at the end of the study or of the series, whichever comes first: a 12-year study
    // adds columns 0 to 10, a 5-year one columns 0 to 5.
    const int derniere = std::min<int>(contexte.InfoDossier().NbAnEtude, DerniereAnneeSerie);
    // The sums stay in `etat` after a block, so without this reset a second block would add to the
    // first one's totals.
    for (auto& totaux : etat.TotauxCategoriesCultures)
        totaux.fill(0.0f);

    const EnregistrementCulture cultureAvant = etat.CultureCourante;
    const ListeCultures liste = ListeCultures::Annuelles(contexte);
    // One text per category lets crops be grouped whatever their order in the list, while keeping
    // that order within a group.
    std::array<QString, 3> lignes;
    LignesOmises omises(QStringLiteral("Tableau des cultures"));
    for (qint64 n = 1;; ++n) {
        // Must come before the row is written, since `ValeurLigneCulture` takes its numbers from
        // the current crop.
        etat.CultureCourante = liste.Culture(n);
        const EnregistrementCulture& culture = etat.CultureCourante;
        // A line type below 1 ends the list. The test follows the first read, so it also covers a
        // list whose count is zero.
        if (culture.TypeLigne < 1) break;
        if (const int categorie = IndexCategorie(culture.TypeLigne); categorie >= 0) {
            const QString nom = culture.Nom.trimmed();
            if (const std::optional<QString> rtf = LigneCulture(nom, debutLigne, *rangee, contexte))
                lignes[std::size_t(categorie)] += *rtf;
            else
                omises.Ajouter(nom);
            // The sums are taken straight from the crop's series, independently of the row's text.
            std::array<float, 14>& totaux = etat.TotauxCategoriesCultures[std::size_t(categorie)];
            for (int c = 0; c <= derniere; ++c)
                totaux[std::size_t(c)] += culture.Series[1][std::size_t(c)];
        }
        if (n >= liste.Nombre()) break;
    }
    // Inside a sheet the crop is the sheet's, which the rows after this block read.
    if (etat.FichesEnCours > 0) etat.CultureCourante = cultureAvant;

    const QString& definitionValeur = rangee->definitionValeur;
    const qsizetype deuxPoints = definitionValeur.indexOf(u':');
    // Subtotals are added only when the text after the first colon starts with "assol" in any
    // case, as in "cultu:Assolement:2". A category without crops then still gets its row, with
    // zero totals.
    const bool sousTotaux = deuxPoints >= 0 && definitionValeur.mid(deuxPoints + 1, 5).toLower() == u"assol";
    QString resultat;
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        resultat += lignes[k];
        if (!sousTotaux) continue;
        const QString cle = QString::fromUtf16(Categories[k].cle);
        const std::optional<QString> sousTotal = SousTotalCultures(numLigne, cle, debutLigne, contexte);
        if (sousTotal)
            resultat += *sousTotal;
        else
            omises.Ajouter(QString::fromUtf16(Categories[k].libelle));
    }
    omises.Signaler(contexte);
    return resultat;
}

// Reads one year of the current crop's series, or of a category total. A malformed code or a
// negative year gives nothing, which means failure, whereas a year after 10 gives an empty text,
// which is simply a blank cell.
std::optional<QString> ValeurLigneCulture(const QString& code, int annee, const EtatCultures& etat) {
    const std::optional<CodeLigne> lu = LireCodeLigne(code, true);
    if (!lu || annee < 0) return std::nullopt;
    if (annee > DerniereAnneeSerie) return QString();
    float valeur = 0.0f;
    bool trouve = false;
    for (const MotCleSerie& m : MotsClesSeries)
        if (lu->motCle == QStringView(m.motCle)) {
            // For "assolement:2" and year 3 this reads `Series[1][3]`, then formats it with 2
            // decimals.
            valeur = etat.CultureCourante.Series[std::size_t(m.serie - 1)][std::size_t(annee)];
            trouve = true;
        }
    // Tried only when no series keyword matched: "totalvente" reads the first line of totals,
    // which holds the sums of the latest annual block.
    for (std::size_t k = 0; !trouve && k < std::size(Categories); ++k)
        if (lu->motCle == QStringLiteral("total") + QString::fromUtf16(Categories[k].cle)) {
            valeur = etat.TotauxCategoriesCultures[k][std::size_t(annee)];
            trouve = true;
        }
    return fondation::FormaterNombre(valeur, lu->decimales, false);
}

// Works like the annual block, with its own current crop, but has no categories or subtotals: rows
// follow the list's order directly.
std::optional<QString> TableauCulturesPerennes(int numLigne, const QString& debutLigne, EtatCultures& etat,
                                               generateur::ContexteGeneration& contexte) {
    const std::optional<RangeeModele> rangee = RangeeDuModele(numLigne, contexte);
    if (!rangee) return std::nullopt;
    SignalerAnneesDuBloc(rangee->modele, QStringLiteral("données des cultures"), DerniereColonneDon,
                         contexte);

    const EnregistrementCulturePerenne cultureAvant = etat.CulturePerenneCourante;
    const ListeCultures liste = ListeCultures::Perennes(contexte);
    QString resultat;
    LignesOmises omises(QStringLiteral("Tableau des cultures pérennes"));
    for (qint64 n = 1;; ++n) {
        // The row's values find their data file through this crop, so it must be set before
        // `LigneCulture` runs.
        etat.CulturePerenneCourante = liste.CulturePerenne(n);
        if (etat.CulturePerenneCourante.TypeLigne < 1) break;
        const QString nom = etat.CulturePerenneCourante.Nom.trimmed();
        if (const std::optional<QString> rtf = LigneCulture(nom, debutLigne, *rangee, contexte))
            resultat += *rtf;
        else
            omises.Ajouter(nom);
        if (n >= liste.Nombre()) break;
    }
    // Gives the sheet its own crop back for the rows that follow; outside sheets the last crop
    // read stays current.
    if (etat.FichesEnCours > 0) etat.CulturePerenneCourante = cultureAvant;
    omises.Signaler(contexte);
    return resultat;
}

// Takes the value from the current perennial crop's data file rather than from series in memory,
// so years 11 to 13 can be read here too. Decimals may be left out of the code, and 7 is then
// used.
std::optional<QString> ValeurLigneCulturePerenne(const QString& code, int annee, const EtatCultures& etat,
                                                 generateur::ContexteGeneration& contexte) {
    const std::optional<CodeLigne> lu = LireCodeLigne(code, false);
    if (!lu || annee < 0) return std::nullopt;
    if (annee > DerniereColonneDon) return QString();
    float valeur = 0.0f;
    // A value absent from the file counts as 0 and is formatted as such, so it does not make the
    // row fail.
    if (lu->motCle == u"assolemper")
        valeur = ValeurFichierCas(NomFichierCulturePerenne(etat), 1, annee, contexte).value_or(0.0f);
    return fondation::FormaterNombre(valeur, lu->decimales, false);
}

} // namespace tableaux_cultures
