/*
 * Loads the program's shared modules and turns a failure into a French sentence for the user.
 * Loading goes through three stages, each with its own message: the file exists, the system loads
 * it, the entry point is found. The loader's English text is used to choose a cause and to extract
 * names, and is not itself shown.
 */
#include "Modules.h"

#include "ApplicationQt.h"

#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>

namespace fondation {

// Tries the patterns from the most precise to the vaguest and returns at the first match, so the
// order of the tests matters.
QString CauseChargementModule(const QString& technique) {
    // The dynamic loader's own words, inside whatever Qt wraps them in.
    static const QRegularExpression version(QStringLiteral(R"(([^\s:()]+): version `([^']+)' not found)"));
    static const QRegularExpression introuvable(
        QStringLiteral(R"(([^\s:()]+): cannot open shared object file: No such file or directory)"));
    static const QRegularExpression interdit(
        QStringLiteral(R"(([^\s:()]+): cannot open shared object file: Permission denied)"));
    static const QRegularExpression symbole(QStringLiteral(R"(undefined symbol: ([^\s,()]+))"));
    // The loader may give a full path; the message keeps the file name alone.
    const auto nom = [](const QString& chemin) { return QFileInfo(chemin).fileName(); };
    // For "/lib/libc.so.6: version `GLIBC_2.38' not found", the captures give "libc.so.6" and
    // "GLIBC_2.38".
    if (const QRegularExpressionMatch m = version.match(technique); m.hasMatch())
        return QStringLiteral("la bibliothèque du système \"%1\" n'a pas la version \"%2\" qu'il demande : "
                              "le système est plus ancien que celui pour lequel Quiltar a été construit")
            .arg(nom(m.captured(1)), m.captured(2));
    if (const QRegularExpressionMatch m = introuvable.match(technique); m.hasMatch())
        return QStringLiteral("la bibliothèque \"%1\" dont il a besoin est introuvable")
            .arg(nom(m.captured(1)));
    if (const QRegularExpressionMatch m = interdit.match(technique); m.hasMatch())
        return QStringLiteral("\"%1\" ne peut pas être lu : permission refusée").arg(nom(m.captured(1)));
    if (const QRegularExpressionMatch m = symbole.match(technique); m.hasMatch())
        return QStringLiteral("il lui manque le symbole \"%1\" : une bibliothèque installée n'est pas celle "
                              "pour laquelle Quiltar a été construit")
            .arg(m.captured(1));
    // Must stay before the next test, whose plain "ELF" also matches this text.
    if (technique.contains(QStringLiteral("wrong ELF class")))
        return QStringLiteral("il a été construit pour une autre architecture");
    if (technique.contains(QStringLiteral("ELF")) || technique.contains(QStringLiteral("file too short")))
        return QStringLiteral("ce n'est pas une bibliothèque partagée valide");
    if (technique.contains(QStringLiteral("cannot allocate memory"), Qt::CaseInsensitive) ||
        technique.contains(QStringLiteral("failed to map segment")))
        return QStringLiteral("la mémoire manque pour le charger");
    return QStringLiteral("le système refuse de le charger");
}

ModuleCharge ChargerModule(const QString& fichier, const char* entree, const DescriptionModule& description) {
    const QString leFichier = QStringLiteral("Le fichier \"%1\" ").arg(fichier);
    // Tested before loading, so that an absent module is not confused with an absent library that
    // the module needs.
    if (!QFileInfo(fichier).isFile())
        return {nullptr, leFichier + description.role + QStringLiteral(" est absent : réinstallez Quiltar.")};
    QLibrary bibliotheque(fichier);
    // Set before `load` to take effect: the module stays mapped, so the address returned stays
    // valid after this local QLibrary is gone.
    bibliotheque.setLoadHints(QLibrary::PreventUnloadHint);
    const QString conseil =
        description.conseil.isEmpty() ? QStringLiteral("réinstallez Quiltar") : description.conseil;
    if (!bibliotheque.load())
        return {nullptr, leFichier + description.role + QStringLiteral(" ne peut pas être chargé (") +
                             conseil + QStringLiteral(") : ") +
                             CauseChargementModule(bibliotheque.errorString()) + u'.'};
    void* adresse = reinterpret_cast<void*>(bibliotheque.resolve(entree));
    if (!adresse)
        return {nullptr,
                leFichier + QStringLiteral("n'est pas ") + description.nature +
                    QStringLiteral(" : son point d'entrée \"%1\" y manque.").arg(QLatin1String(entree))};
    // `erreur` is empty exactly when `entree` is not null, so a caller may test either one.
    return {adresse, QString()};
}

QString CheminModule(const char* fichier) {
    return DossierExecutable() + u'/' + QLatin1String(fichier);
}

} // namespace fondation
