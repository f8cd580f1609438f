/*
 * Reads the program's web addresses from an INI file in RepQuiltar, so the folder globals must be
 * set before the call.
 */
#include "AdressesWeb.h"

#include "foundation/Fondation.h"
#include "foundation/clsINI.h"

#include <QFileInfo>

namespace programme {

AdressesWeb LireAdressesWeb() {
    AdressesWeb adresses;
    const QString fichier = fondation::Fondation().Dossiers.RepQuiltar + QStringLiteral("Adresses.ini");
    // Without the file both addresses stay empty.
    if (!QFileInfo(fichier).isFile()) return adresses;
    const fondation::clsINI ini;
    const QString section = QStringLiteral("Adresses");
    // An address keeps its query whole, "=" included.
    const auto lire = [&](const QString& cle) {
        return ini.GetKeyFromSection(cle, section, fichier, fondation::LectureValeurIni::Entiere).trimmed();
    };
    adresses.guideEnLigne = lire(QStringLiteral("GuideEnLigne"));
    // An empty address stays empty, so callers can still tell that none is set; "guide" would
    // become "guide/".
    if (!adresses.guideEnLigne.isEmpty() && !adresses.guideEnLigne.endsWith(u'/'))
        adresses.guideEnLigne += u'/';
    adresses.pageMiseAJour = lire(QStringLiteral("MiseAJour"));
    return adresses;
}

} // namespace programme
