#include "AdressesWeb.h"

#include "foundation/Fondation.h"
#include "foundation/clsINI.h"

#include <QFileInfo>

namespace programme {

AdressesWeb LireAdressesWeb() {
    AdressesWeb adresses;
    const QString fichier = fondation::Fondation().Dossiers.RepQuiltar + QStringLiteral("Adresses.ini");
    if (!QFileInfo(fichier).isFile()) return adresses;
    const fondation::clsINI ini;
    const QString section = QStringLiteral("Adresses");
    adresses.guideEnLigne = ini.GetKeyFromSection(QStringLiteral("GuideEnLigne"), section, fichier).trimmed();
    if (!adresses.guideEnLigne.isEmpty() && !adresses.guideEnLigne.endsWith(u'/'))
        adresses.guideEnLigne += u'/';
    adresses.pageMiseAJour = ini.GetKeyFromSection(QStringLiteral("MiseAJour"), section, fichier).trimmed();
    return adresses;
}

} // namespace programme
