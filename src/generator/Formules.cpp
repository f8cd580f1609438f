/*
 * Turns a formula into formatted text, and its references into values or labels. CalculerFormule
 * takes off the decimals, has LireFormule replace the references with numbers, obtained through
 * ValeursRun, and gives the remaining arithmetic to EvaluerExpression. Data-file references end in
 * ValeurReferenceFichier, which works out the case folder, the year and the record before reading.
 * An empty optional abandons the calculation, while data that is merely absent counts as 0.
 * LibellesDonneesDossier follows a separate path, for labels, with its own file cache and without
 * a run's context.
 */
#include "Formules.h"

#include "ContexteGeneration.h"
#include "DonneesKalvo.h"
#include "Evaluateur.h"
#include "MessagesGenerateur.h"
#include "NombresCode.h"
#include "Tableaux.h"
#include "foundation/DossierKalvo.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/Regional.h"
#include "table_models/FormuleCalcul.h"

#include <cmath>

namespace generateur {

namespace {

// Middle of a sentence shared by two messages: it follows "sélectionner " and its final comma and
// blank lead into "afin de".
const QString Guide =
    QStringLiteral("un dossier Kalvo dans le menu \"CREATION DOC\" -> \"GENERER\" -> bouton \"Dossier\", ");
// Highest index read in a record's Valeurs; the first is 0.
constexpr int DerniereValeur = 13;

// File and record of a data-file reference, its year part already taken off.
struct ReferenceFichier {
    QString fichier;
    QString enregistrement;
};

// Cuts at the first hyphen: "X-12" gives file "X" and record "12". Without a hyphen the record is
// empty. Any "!A" part must be gone before, or it would stay in the record and spoil its number.
ReferenceFichier Decouper(const QString& reference) {
    const qsizetype tiret = reference.indexOf(u'-');
    if (tiret < 0) return {reference, QString()};
    return {reference.left(tiret), reference.mid(tiret + 1)};
}

// The label of a data-file reference of case 0, its file read through `donnees`.
QString LibelleReference(const QString& reference, const fondation::EtatFondation& etat,
                         DonneesEnMemoire& donnees, fondation::ResolveurFichiers& fichiers,
                         fondation::Messages& messages) {
    QString ref = reference;
    if (const qsizetype a = ref.indexOf(QStringLiteral("!A"), 0, Qt::CaseInsensitive); a >= 0)
        ref.truncate(a);
    // The year is dropped, not used: a label belongs to the record, whatever the year.
    const ReferenceFichier r = Decouper(ref);
    if (etat.RepDossier[0].isEmpty() || etat.NomDossier[0].isEmpty()) {
        messages.AfficherBulle(
            DossierNonSelectionne, QStringLiteral("( Description technique : Chemin d'accès introuvable )"),
            QStringLiteral("Veuillez préalablement sélectionner ") + Guide +
                QStringLiteral("afin de pouvoir afficher les libellés des données ! Merci."),
            fondation::Messages::Style::Erreur);
        return {};
    }
    const std::optional<int> numero = Entier32(r.enregistrement);
    if (!numero) {
        messages.AfficherBulle(QStringLiteral("Formule de total erronée."),
                               QStringLiteral("La formule de total semble être mal renseignée !"),
                               QStringLiteral("Vérifier en particulier les parenthèses des LG."),
                               fondation::Messages::Style::Erreur);
        return {};
    }
    const QString dossier = donnees.DossierCas(etat, 0);
    const FichierDonnees fichier =
        dossier.isEmpty() ? FichierDonnees()
                          : donnees.Fichier(dossier, r.fichier + QStringLiteral(".don"), fichiers, messages);
    const std::optional<fondation::EnregistrementDon> ligne = donnees.Ligne(fichier, *numero);
    // A missing record, a blank label or one that starts with a null character gets a made-up
    // label from the record number and the file name, so the reader still sees what the formula
    // refers to.
    const QString libelle = ligne ? ligne->Libelle.trimmed() : QString();
    if (libelle.isEmpty() || libelle[0] == QChar(0))
        return QStringLiteral("Enregistrement n°") + r.enregistrement + QStringLiteral(" de ") + r.fichier;
    return libelle;
}

} // namespace

// Returns nothing only when the year after "!A" or the record is not a number. A case that is not
// selected, or data that is not there, gives 0 and lets the formula go on.
std::optional<float> ValeurReferenceFichier(const QString& reference, int colonne,
                                            ContexteGeneration& contexte) {
    const TableauEnCours* tableau = contexte.tableau;
    // In a comparison table the column is a case folder, read at the row's study year.
    int dossier = 0;
    int indexAnnee = colonne;
    if (tableau && tableau->modele.MultiDossiers == 1) {
        dossier = colonne;
        indexAnnee = tableau->Ligne().NumDossier;
    }
    QString ref = reference;
    if (const qsizetype a = ref.indexOf(QStringLiteral("!A"), 0, Qt::CaseInsensitive); a >= 0) {
        // The 2 skips "!A" itself. With column 4, "X-12!A7" reads index 7 and "X-12!A-1" reads
        // index 3. In a comparison table this changes the year only, never the case folder.
        const std::optional<int> annee = Entier16(QStringView(ref).mid(a + 2));
        if (!annee) return std::nullopt;
        ref.truncate(a);
        if (*annee != -1) {
            indexAnnee = *annee;
        } else if (tableau && tableau->modele.ChoixAnnees == 1) {
            contexte.messages.BoiteMessage(
                QStringLiteral("Erreur de conception du modèle de tableau en cours d'interprétation :\n"
                               "Une formule de calcul demande à ce que les valeurs d'une ligne débute à "
                               "NumAnnee-1\npour un tableau qui débute déjà à l'année début ! Modifier le "
                               "modèle."),
                QString(), fondation::Messages::Icone::Exclamation);
        } else {
            // From column 0 this gives -1, which the range test further down turns into 0.
            --indexAnnee;
        }
    }
    ReferenceFichier r = Decouper(ref);
    if (r.fichier == u"AL") {
        // The current model's data file, named without its extension as the other references are.
        r.fichier = contexte.cultures.Culture(GenreCulture::ActiLibre).fichier;
        r.fichier.chop(QStringLiteral(".don").size());
    }

    // In a comparison table `dossier` is the caller's column, so it must be checked before it
    // indexes RepDossier and NomDossier.
    if (dossier < 0 || dossier >= fondation::NbDossiersSelection) return 0.0f;
    const fondation::EtatFondation& etat = contexte.etat;
    if (etat.RepDossier[dossier].isEmpty() || etat.NomDossier[dossier].isEmpty()) {
        contexte.messages.AfficherBulle(
            DossierNonSelectionne, QString(),
            QStringLiteral("Veuillez préalablement sélectionner ") + Guide +
                QStringLiteral("afin de pouvoir récupérer les valeurs des fichiers .DON du dossier ! Merci."),
            fondation::Messages::Style::Erreur);
        return 0.0f;
    }
    // Tested after the case folder, so without a selected case even a malformed record gives 0
    // rather than nothing.
    const std::optional<int> numero = Entier32(r.enregistrement);
    if (!numero) return std::nullopt;
    // A missing file, a record beyond the last, a year outside the record: 0.
    const FichierDonnees fichier =
        FichierDonneesDossier(dossier, r.fichier + QStringLiteral(".don"), contexte);
    // The year index must be tested before Valeurs is read, since "!A" can bring in any number.
    if (fichier.chemin.isEmpty() || indexAnnee < 0 || indexAnnee > DerniereValeur) return 0.0f;
    const std::optional<fondation::EnregistrementDon> ligne = contexte.donnees.Ligne(fichier, *numero);
    return ligne ? ligne->Valeurs[indexAnnee] : 0.0f;
}

std::optional<float> ValeursRun::ValeurReference(const QString& reference, int colonne) {
    return ValeurReferenceFichier(reference, colonne, contexte_);
}

float ValeursRun::ValeurLigne(int ligne, int colonne) {
    return contexte_.ValeursLignes[ligne][colonne];
}

// The returned function keeps references to `etat` and `messages`, which must outlive it. The
// files read are held by a shared pointer, so copies of the function use the same cache, and it
// goes with the last of them.
modeles_tableaux::SourceLibelles LibellesDonneesDossier(const fondation::EtatFondation& etat,
                                                        fondation::Messages& messages) {
    struct Lecture {
        DonneesEnMemoire donnees;
        fondation::ResolveurFichiers fichiers;
    };
    auto lecture = std::make_shared<Lecture>();
    return [&etat, &messages, lecture](const QString& reference) {
        return LibelleReference(reference, etat, lecture->donnees, lecture->fichiers, messages);
    };
}

// For "LG3*2:1" with 1.5 in row 3, the decimals are 1, the expression "LG3*2" becomes "1,5*2",
// then "1.5*2", and the value 3 is formatted with one decimal.
std::optional<QString> CalculerFormule(const QString& formule, int colonne, ContexteGeneration& contexte) {
    int decimales = fondation::DecimalesAutomatiques;
    QStringView expression = formule;
    if (const qsizetype c = formule.indexOf(u':'); c >= 0) {
        const std::optional<int> lues = Entier16(QStringView(formule).mid(c + 1));
        // Decimals that cannot be read abandon the formula before any reference is looked up.
        if (!lues) return std::nullopt;
        decimales = *lues;
        expression = expression.first(c);
    }
    ValeursRun valeurs(contexte);
    std::optional<QString> analyse = modeles_tableaux::LireFormule(
        expression, modeles_tableaux::FormuleEnValeurs{colonne, valeurs}, contexte.messages);
    if (!analyse) return std::nullopt;
    // Values arrive with the French decimal comma.
    analyse->replace(u',', u'.');
    const float valeur = static_cast<float>(EvaluerExpression(*analyse));
    // EvaluerExpression already returns a finite double; this test is for the narrowing to float,
    // where a value such as 1E+39 goes past the largest float, about 3.4E+38.
    return fondation::FormaterNombre(std::isfinite(valeur) ? valeur : 0.0f, decimales, false);
}

} // namespace generateur
