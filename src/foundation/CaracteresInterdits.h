#pragma once

#include <QString>
#include <QStringView>

namespace fondation {

class Messages;

// Whether `texte` holds one of `interdits`.
bool ContientCaractere(const QString& texte, QStringView interdits);

// A name or a text that goes into a code or a library line, refused when it holds one of
// `interdits`, which would cut it there: a box with the exclamation icon, `sujet` ("Le nom de
// votre tableau") " ne doit pas contenir les caractères [ ] ou # !", then "Veuillez " `action`
// ("nommer votre tableau") " différemment ! Merci.". True when refused.
bool RefuserCaracteres(const QString& texte, QStringView interdits, const QString& sujet,
                       const QString& action, Messages& messages);

} // namespace fondation
