/*
 * Searches a text for forbidden characters and, when one is found, tells the user in a message box
 * that names the whole forbidden set, not just those found.
 */
#include "CaracteresInterdits.h"

#include "Interaction.h"

#include <algorithm>

namespace fondation {

bool ContientCaractere(const QString& texte, QStringView interdits) {
    return std::any_of(interdits.begin(), interdits.end(), [&texte](QChar c) { return texte.contains(c); });
}

bool RefuserCaracteres(const QString& texte, QStringView interdits, const QString& sujet,
                       const QString& action, Messages& messages) {
    if (!ContientCaractere(texte, interdits)) return false;
    // "[ ] ou #": the characters apart, the last after "ou".
    QString liste;
    for (qsizetype i = 0; i < interdits.size(); ++i) {
        // With three characters, i = 1 is preceded by a blank and i = 2 by " ou "; a single
        // character gets no separator.
        if (i > 0) liste += i + 1 == interdits.size() ? QStringLiteral(" ou ") : QStringLiteral(" ");
        liste += interdits[i];
    }
    messages.BoiteMessage(sujet + QStringLiteral(" ne doit pas contenir les caractères ") + liste +
                              QStringLiteral(" !\n") + QStringLiteral("Veuillez ") + action +
                              QStringLiteral(" différemment ! Merci."),
                          QString(), Messages::Icone::Exclamation);
    return true;
}

} // namespace fondation
