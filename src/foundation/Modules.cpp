#include "Modules.h"

#include "ApplicationQt.h"

#include <QFileInfo>
#include <QLibrary>

namespace fondation {

ModuleCharge ChargerModule(const QString& fichier, const char* entree, const DescriptionModule& description) {
    const QString leFichier = QStringLiteral("Le fichier \"%1\" ").arg(fichier);
    if (!QFileInfo(fichier).isFile())
        return {nullptr, leFichier + description.role + QStringLiteral(" est absent : réinstallez Quiltar.")};
    QLibrary bibliotheque(fichier);
    bibliotheque.setLoadHints(QLibrary::PreventUnloadHint);
    const QString conseil =
        description.conseil.isEmpty() ? QStringLiteral("réinstallez Quiltar") : description.conseil;
    if (!bibliotheque.load())
        return {nullptr, leFichier + description.role + QStringLiteral(" ne peut pas être chargé (") +
                             conseil + QStringLiteral(") : ") + bibliotheque.errorString()};
    void* adresse = reinterpret_cast<void*>(bibliotheque.resolve(entree));
    if (!adresse)
        return {nullptr, leFichier + QStringLiteral("n'est pas ") + description.nature +
                             QStringLiteral(" : ") + bibliotheque.errorString()};
    return {adresse, QString()};
}

QString CheminModule(const char* fichier) {
    return DossierExecutable() + u'/' + QLatin1String(fichier);
}

} // namespace fondation
