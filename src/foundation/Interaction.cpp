/*
 * Stands in for the windows where there are none: messages and questions become text on standard
 * error. Texts pass through one line-break conversion into a single shared stream, which each
 * public method flushes before it returns. A question never waits for input; its default answer is
 * written, then returned.
 */
#include "Interaction.h"

#include <QTextStream>

namespace fondation {

namespace {

QTextStream& Erreur() {
    static QTextStream flux(stderr);
    return flux;
}

// Messages break their lines with carriage returns, as message boxes take them; alone on a
// terminal they would write each line over the one before.
QString LignesTerminal(const QString& texte) {
    QString lignes = texte;
    // The pair goes first, or "\r\n" would become two line breaks.
    lignes.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return lignes;
}

void EcrireLigne(const QString& texte) {
    // A message window's unused lines leave no blank line here.
    if (!texte.isEmpty()) Erreur() << LignesTerminal(texte) << '\n';
}

} // namespace

void MessagesErreurStandard::AfficherBulle(const QString& ligne1, const QString& ligne2,
                                           const QString& ligne3, Style) {
    // The message window's title asks for a click; a terminal has nothing to click.
    EcrireLigne(ligne1 == ErreurDetectee ? QStringLiteral("Erreur détectée :") : ligne1);
    EcrireLigne(ligne2);
    EcrireLigne(ligne3);
    Erreur().flush();
}

void MessagesErreurStandard::BoiteMessage(const QString& texte, const QString& titre, Icone) {
    // `SansTitre` is one blank, not an empty string: it writes no prefix, while an empty title
    // writes the program's name.
    if (titre != SansTitre) Erreur() << (titre.isEmpty() ? NomProgramme : titre) << " : ";
    const QString clic = QStringLiteral("\r\r") + CliquerOkPourFermer;
    // The ending is compared before conversion, while its breaks are still carriage returns.
    Erreur() << LignesTerminal(texte.endsWith(clic) ? texte.chopped(clic.size()) : texte) << '\n';
    Erreur().flush();
}

Reponse QuestionsParDefaut::Demander(const QString& texte, const QString& titre, Boutons boutons,
                                     Reponse parDefaut, Icone) {
    // Indexed by the value of `Reponse`, so the order must follow that enumeration.
    static const char* const noms[] = {"Oui", "Non", "Annuler"};
    // Only the word shown changes; the caller still receives `Oui`.
    const bool ok = boutons == Boutons::OkAnnuler && parDefaut == Reponse::Oui;
    Erreur() << (titre.isEmpty() ? NomProgramme : titre) << " : " << LignesTerminal(texte) << " -> "
             << (ok ? "OK" : noms[static_cast<int>(parDefaut)]) << '\n';
    Erreur().flush();
    return parDefaut;
}

// `Non` and `Annuler` both keep the editor open, and so does a run that takes default answers.
bool PerdreModificationsNonEnregistrees(Questions& questions, const QString& modeles, const QString& titre) {
    return questions.Demander(
               QStringLiteral("Les modèles de ") + modeles +
                   QStringLiteral(" n'ont pas pu être enregistrés.\n"
                                  "Voulez-vous quitter quand même et perdre vos modifications ?"),
               titre, Questions::Boutons::OuiNon, Reponse::Non,
               Questions::Icone::Exclamation) == Reponse::Oui;
}

} // namespace fondation
