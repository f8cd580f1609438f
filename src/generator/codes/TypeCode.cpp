#include "TypeCode.h"

#include "foundation/OutilsTexte.h"
#include "generator/ContexteGeneration.h"
#include "generator/FluxValeur.h"
#include "generator/Interpreteur.h"
#include "generator/MessagesGenerateur.h"
#include "rtf/TexteRtf.h"

#include <utility>

namespace generateur {

void CodeEnCours::Inserer(const QString& valeur) {
    // Only an explanation shows it again.
    if (modeAide) valeurInseree_ = valeur;
    const qsizetype position = InsererValeur(texte_, debutBalise_, finCode_, valeur, interne_, contexte);
    if (position >= 0) debutCode_ = position;
}

bool CodeEnCours::InsererValeurLue(const std::optional<QString>& valeur) {
    if (!valeur) return false;
    Inserer(*valeur);
    return true;
}

void CodeEnCours::InsererEnFlux(const std::function<void(FluxValeur&)>& produire) {
    // Taken, so that no code interpreted while this one is made writes there too.
    FluxValeur::Destination sortie = std::exchange(contexte.sortieValeur, {});
    // An annotation is built around the value, and a marker amid other text keeps its place.
    const bool direct = sortie && !interne_ && !modeAide && debutBalise_ == 0 &&
                        finCode_ + 2 == texte_.size() &&
                        !fondation::CommenceSansCasse(contexte.CodeCourant, u"INFO:");
    if (!direct) {
        FluxValeur valeur;
        produire(valeur);
        Inserer(valeur.Terminer());
        return;
    }
    FluxValeur valeur(std::move(sortie));
    produire(valeur);
    valeur.Terminer();
    texte_.clear();
    debutCode_ = 0;
}

QString CodeEnCours::PhraseCode() const {
    return QStringLiteral("#zqv(") + fondation::Abrege(codeEntier) +
           QStringLiteral(")# est le code pour afficher ");
}

QString CodeEnCours::Exemple(const QString& resultat) const {
    return QStringLiteral(
               "Par exemple, pour le dossier Kalvo actuellement lié à Quiltar, le résultat du code "
               "serait : ") +
           resultat;
}

QString CodeEnCours::Exemple() const {
    // The value as the document shows it, not its RTF; a list's paragraphs become blanks.
    return Exemple(rtf::TexteEnClair(valeurInseree_).trimmed());
}

} // namespace generateur
