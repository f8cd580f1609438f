/*
 * Builds the messages that tell the user why cells stay blank, and holds back repeats. Each
 * function first returns if there is nothing to tell, then builds a key, and records it before
 * showing the bubble. Keys for missing years live in the run's context, while keys for failed rows
 * live in the crop state, so each set is forgotten along with its owner.
 */
#include "SignalementsCultures.h"

#include "foundation/Interaction.h"
#include "generator/ContexteGeneration.h"
#include "generator/MessagesGenerateur.h"
#include "generator/Tableaux.h"

namespace tableaux_cultures {

void SignalerAnneesAuDela(const QString& donnees, int derniere, generateur::ContexteGeneration& contexte) {
    const int annees = contexte.InfoDossier().NbAnEtude;
    if (annees <= derniere) return;
    // The kind of data is part of the key, so annual series and perennial data each get their own
    // message in the same run.
    const QString cle = QStringLiteral("années des ") + donnees;
    if (contexte.signalesRun.contains(cle)) return;
    contexte.signalesRun.insert(cle);
    // With data up to year 10, a 12-year study gives 2 and the text names years 11 to 12; an
    // 11-year study gives 1 and takes the singular form, naming year 11.
    const int omises = annees - derniere;
    const QString ligne3 = omises == 1 ? QStringLiteral("L'année ") + QString::number(annees) +
                                             QStringLiteral(" reste en blanc dans les tableaux.")
                                       : QStringLiteral("Les années ") + QString::number(derniere + 1) +
                                             QStringLiteral(" à ") + QString::number(annees) +
                                             QStringLiteral(" (") + QString::number(omises) +
                                             QStringLiteral(" années) restent en blanc dans les tableaux.");
    contexte.messages.AfficherBulle(QStringLiteral("Années d'étude non montrées"),
                                    QStringLiteral("Les ") + donnees +
                                        QStringLiteral(" s'arrêtent à l'année ") + QString::number(derniere) +
                                        QStringLiteral(" ; le dossier compte ") + QString::number(annees) +
                                        QStringLiteral(" années d'étude."),
                                    ligne3, fondation::Messages::Style::Erreur);
}

void SignalerLigneNonCalculee(EtatCultures& etat, generateur::ContexteGeneration& contexte) {
    const generateur::TableauEnCours* tableau = contexte.tableau;
    // Outside a table, or with a row number not between 1 and `NbLignesMax`, there is no row to
    // name and the call does nothing.
    if (!tableau || tableau->LigneGeneree < 1 || tableau->LigneGeneree > modeles_tableaux::NbLignesMax)
        return;
    const modeles_tableaux::LigneTableau& ligne = tableau->Ligne();
    const QString& code = ligne.Valeur.Texte;
    QString libelle = ligne.Libelles[1].Texte.trimmed();
    // The line break keeps label and code apart, so "ab" with "c" differs from "a" with "bc". Two
    // rows with the same first label and code count as one.
    const QString cle = libelle + u'\n' + code;
    if (etat.LignesSignalees.contains(cle)) return;
    etat.LignesSignalees.insert(cle);

    // The code's first five characters, compared with case, choose whose name is quoted: the
    // annual crop, the perennial crop, or for any other prefix the activity model.
    const QString genre = code.left(5);
    const QString fiche = genre == u"scult"   ? etat.CultureCourante.Nom.trimmed()
                          : genre == u"scltp" ? etat.CulturePerenneCourante.Nom.trimmed()
                                              : etat.NomModeleActiLibreCourant.trimmed();
    QString ligne2 = QStringLiteral("La ligne ") + generateur::EntreGuillemets(fondation::Abrege(libelle)) +
                     QStringLiteral(" (code ") + generateur::EntreGuillemets(fondation::Abrege(code)) +
                     QStringLiteral(") n'a pu être calculée");
    // The name is added only while sheets are being generated; elsewhere the current crop is not
    // what the user is looking at.
    if (etat.FichesEnCours > 0 && !fiche.isEmpty())
        ligne2 += QStringLiteral(" pour la fiche ") + generateur::EntreGuillemets(fondation::Abrege(fiche));
    ligne2 += QStringLiteral(" : ses valeurs restent en blanc.");
    contexte.messages.AfficherBulle(
        QStringLiteral("Ligne de tableau non calculée"), ligne2,
        QStringLiteral("Vérifier la clé de la ligne dans le modèle de document et les données du dossier."),
        fondation::Messages::Style::Erreur);
}

} // namespace tableaux_cultures
