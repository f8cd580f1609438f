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

namespace {

const QString Guide =
    QStringLiteral("un dossier Kalvo dans le menu \"CREATION DOC\" -> \"GENERER\" -> bouton \"Dossier\", ");
constexpr int DerniereValeur = 13;

void SignalerFormule(ContexteGeneration& contexte, int mode, const QString& diagnostic) {
    contexte.messages.AfficherBulle(mode >= 0
                                        ? QStringLiteral("Tableau incorrect dans le modèle de document.")
                                        : QStringLiteral("Formule de total incorrecte."),
                                    QStringLiteral("La formule de calcul d'une ligne de total est erronée."),
                                    QStringLiteral("Diagnostic : ") + diagnostic, QString());
}

// File and record of a data-file reference, its year part already taken off.
struct ReferenceFichier {
    QString fichier;
    QString enregistrement;
};

ReferenceFichier Decouper(const QString& reference) {
    const qsizetype tiret = reference.indexOf(u'-');
    if (tiret < 0) return {reference, QString()};
    return {reference.left(tiret), reference.mid(tiret + 1)};
}

// The first label of a row that is not blank among its first three, the third whatever it holds.
QString LibelleLigne(const LigneTableau& ligne) {
    for (int c = 1; c <= 2; ++c)
        if (!ligne.Libelles[c].Texte.trimmed().isEmpty()) return ligne.Libelles[c].Texte;
    return ligne.Libelles[3].Texte;
}

} // namespace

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
                QString(), Messages::Icone::Exclamation);
        } else {
            --indexAnnee;
        }
    }
    ReferenceFichier r = Decouper(ref);
    if (r.fichier == u"AL") {
        // The current model's data file, named without its extension as the other references are.
        r.fichier = contexte.cultures.Culture(GenreCulture::ActiLibre).fichier;
        r.fichier.chop(QStringLiteral(".don").size());
    }

    if (dossier < 0 || dossier >= NbDossiersSelection) return 0.0f;
    const EtatFondation& etat = contexte.etat;
    if (etat.RepDossier[dossier].isEmpty() || etat.NomDossier[dossier].isEmpty()) {
        contexte.messages.AfficherBulle(
            DossierNonSelectionne, QString(),
            QStringLiteral("Veuillez préalablement sélectionner ") + Guide +
                QStringLiteral("afin de pouvoir récupérer les valeurs des fichiers .DON du dossier ! Merci."),
            QString());
        return 0.0f;
    }
    const std::optional<int> numero = Entier32(r.enregistrement);
    if (!numero) return std::nullopt;
    // A missing file, a record beyond the last, a year outside the record: 0.
    const FichierDonnees fichier =
        FichierDonneesDossier(dossier, r.fichier + QStringLiteral(".don"), contexte);
    if (fichier.chemin.isEmpty() || indexAnnee < 0 || indexAnnee > DerniereValeur) return 0.0f;
    const std::optional<EnregistrementDon> ligne = contexte.donnees.Ligne(fichier, *numero);
    return ligne ? ligne->Valeurs[indexAnnee] : 0.0f;
}

QString LibelleReferenceFichier(const QString& reference, ContexteGeneration& contexte) {
    QString ref = reference;
    if (const qsizetype a = ref.indexOf(QStringLiteral("!A"), 0, Qt::CaseInsensitive); a >= 0)
        ref.truncate(a);
    const ReferenceFichier r = Decouper(ref);
    const EtatFondation& etat = contexte.etat;
    if (etat.RepDossier[0].isEmpty() || etat.NomDossier[0].isEmpty()) {
        contexte.messages.AfficherBulle(
            DossierNonSelectionne, QStringLiteral("( Description technique : Chemin d'accès introuvable )"),
            QStringLiteral("Veuillez préalablement sélectionner ") + Guide +
                QStringLiteral("afin de pouvoir afficher les libellés des données ! Merci."),
            QString());
        return {};
    }
    const std::optional<int> numero = Entier32(r.enregistrement);
    if (!numero) {
        contexte.messages.AfficherBulle(QStringLiteral("Formule de total erronée."),
                                        QStringLiteral("La formule de total semble être mal renseignée !"),
                                        QStringLiteral("Vérifier en particulier les parenthèses des LG."),
                                        QString());
        return {};
    }
    const std::optional<EnregistrementDon> ligne = contexte.donnees.Ligne(
        FichierDonneesDossier(0, r.fichier + QStringLiteral(".don"), contexte), *numero);
    const QString libelle = ligne ? ligne->Libelle.trimmed() : QString();
    if (libelle.isEmpty() || libelle[0] == QChar(0))
        return QStringLiteral("Enregistrement n°") + r.enregistrement + QStringLiteral(" de ") + r.fichier;
    return libelle;
}

std::optional<QString> AnalyserFormule(QStringView entree, int mode, ContexteGeneration& contexte,
                                       const ModeleTableau* modeleEdite) {
    // "_" is a blank; a formula without one (every total row's) is read where it lies.
    QString avecBlancs;
    QStringView formule = entree;
    if (entree.contains(u'_')) {
        avecBlancs = entree.toString().replace(u'_', u' ');
        formule = avecBlancs;
    }
    const bool valeurs = mode != -1 && mode != -2;
    QString resultat;
    resultat.reserve(formule.size() + 16);
    // Each reference is replaced once and the search goes on after what replaced it, so that a
    // label holding the letters "lg" is not taken for a reference.
    qsizetype position = 0;
    for (qsizetype p = ChercherLG(formule); p >= 0; p = ChercherLG(formule, position)) {
        resultat += QStringView(formule).sliced(position, p - position);
        if (EstReferenceFichier(formule, p)) {
            const qsizetype fermante = formule.indexOf(u')', p + 3);
            if (fermante < 0) {
                SignalerFormule(contexte, mode,
                                QStringLiteral("Il manque la parenthèse fermante après le code d'un LG."));
                resultat += QStringView(formule).sliced(p);
                return resultat;
            }
            const QString reference = formule.mid(p + 3, fermante - p - 3).toString();
            if (!reference.contains(u'-')) {
                SignalerFormule(
                    contexte, mode,
                    QStringLiteral("Concernant le code entre parenthèse d'un LG, il manque le tiret "
                                   "entre le nom du fichier et le numéro d'enregistrement."));
                resultat += QStringView(formule).sliced(p);
                return resultat;
            }
            if (valeurs) {
                const std::optional<float> valeur = ValeurReferenceFichier(reference, mode, contexte);
                if (!valeur) return std::nullopt;
                AjouterTexteSimple(resultat, *valeur);
            } else {
                resultat += LibelleReferenceFichier(reference, contexte);
            }
            position = fermante + 1;
            continue;
        }

        const qsizetype fin = FinNumeroLigne(formule, p + 2);
        const QStringView chiffres = QStringView(formule).sliced(p + 2, fin - p - 2);
        if (chiffres.isEmpty()) {
            contexte.messages.BoiteMessage(
                QStringLiteral("Il manque le code après un LG qui n'a pas de sens écrit tout seul"),
                QStringLiteral("Formule erronée."), Messages::Icone::Exclamation);
            return QString();
        }
        const std::optional<int> ligne = Entier32(chiffres);
        const bool ligneValide = ligne && *ligne >= 1 && *ligne <= NbLignesMax;
        if (mode == -2) {
            contexte.messages.BoiteMessage(
                QStringLiteral("Votre formule contient le code LGn qui désigne une ligne n de tableau. \n"
                               "Vous ne pouvez utiliser ce type de code ici, utilisez la formulation "
                               "LG<nomFic-numEnreg>\nen sélectionnant vos séries de données directement dans "
                               "l'arbre de choix ci-contre."),
                QStringLiteral("Formule erronée. Insertion impossible."), Messages::Icone::Exclamation);
            // Shown as written: the display says which reference is refused.
            resultat += QStringView(formule).sliced(p, fin - p);
        } else if (mode == -1) {
            if (modeleEdite && ligneValide) resultat += LibelleLigne(modeleEdite->Ligne(*ligne));
        } else if (!ligneValide) {
            SignalerFormule(
                contexte, mode,
                QStringLiteral("La ligne LG") + Abrege(chiffres.toString()) +
                    QStringLiteral(" n'existe pas : un tableau a ses lignes numérotées de 1 à 511."));
            resultat += u'0';
        } else if (mode < 0 || mode >= NbColonnesValeurs) {
            SignalerFormule(
                contexte, mode,
                QStringLiteral("La colonne de valeurs ") + QString::number(mode) +
                    QStringLiteral(" n'existe pas : un tableau a ses colonnes numérotées de 0 à 15."));
            resultat += u'0';
        } else {
            AjouterTexteSimple(resultat, contexte.ValeursLignes[*ligne][mode]);
        }
        position = fin;
    }
    resultat += QStringView(formule).sliced(position);
    return resultat;
}

std::optional<QString> CalculerFormule(const QString& formule, int colonne, ContexteGeneration& contexte) {
    int decimales = DecimalesAutomatiques;
    QStringView expression = formule;
    if (const qsizetype c = formule.indexOf(u':'); c >= 0) {
        const std::optional<int> lues = Entier16(QStringView(formule).mid(c + 1));
        if (!lues) return std::nullopt;
        decimales = *lues;
        expression = expression.first(c);
    }
    std::optional<QString> analyse = AnalyserFormule(expression, colonne, contexte);
    if (!analyse) return std::nullopt;
    // Values arrive with the French decimal comma.
    analyse->replace(u',', u'.');
    const float valeur = static_cast<float>(EvaluerExpression(*analyse));
    return FormaterNombre(std::isfinite(valeur) ? valeur : 0.0f, decimales, false);
}
