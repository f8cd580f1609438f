#include "TypeCode.h"

#include "generator/Interpreteur.h"
#include "generator/MessagesGenerateur.h"

void CodeEnCours::Inserer(const QString& valeur) {
    valeurInseree_ = valeur;
    const qsizetype position = InsererValeur(texte_, debutBalise_, finCode_, valeur, interne_, contexte);
    if (position >= 0) debutCode_ = position;
}

bool CodeEnCours::InsererValeurLue(const std::optional<QString>& valeur) {
    if (!valeur) return false;
    Inserer(*valeur);
    return true;
}

QString CodeEnCours::PhraseCode() const {
    return QStringLiteral("#zqv(") + Abrege(codeEntier) + QStringLiteral(")# est le code pour afficher ");
}

QString CodeEnCours::Exemple(const QString& resultat) const {
    return QStringLiteral(
               "Par exemple, pour le dossier Kalvo actuellement lié à Quiltar, le résultat du code "
               "serait : ") +
           resultat;
}

QString CodeEnCours::Exemple() const {
    return Exemple(valeurInseree_.trimmed().replace(QStringLiteral("\\par "), QStringLiteral(" ")));
}
