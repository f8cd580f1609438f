#pragma once

#include "shell/habillage/CommandesBarre.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>
#include <ostream>

namespace habillage {

// The commands for the menu of that registry name, which has a row in the menu table.
inline CommandeBarre Ouverture(QStringView nom) {
    return OuvrirMenu(*habillage::MenuDeroulantNomme(nom));
}
inline CommandeBarre OuvertureSeule(QStringView nom) {
    return OuvrirMenuSeul(*habillage::MenuDeroulantNomme(nom));
}
inline CommandeBarre Fermeture(QStringView nom) {
    return FermerMenu(*habillage::MenuDeroulantNomme(nom));
}

// A command as a journal or a failed comparison writes it; empty for none.
inline QString TexteCommandeBarre(const std::optional<CommandeBarre>& commande) {
    if (!commande) return {};
    const QString nom = commande->menu ? commande->menu->Nom() : QStringLiteral("?");
    if (!commande->ouverture) return QStringLiteral("fermer ") + nom;
    return QStringLiteral("ouvrir %1 à %2").arg(nom).arg(commande->hauteurCible);
}
// What the tool bar's mailbox holds now.
inline QString TexteCommandeBarre() {
    return TexteCommandeBarre(CommandeBarreDemandee());
}

// Found by argument-dependent lookup: Qt Test's and GoogleTest's messages name the commands.
inline char* toString(const std::optional<CommandeBarre>& commande) {
    return qstrdup(
        (QStringLiteral("« ") + TexteCommandeBarre(commande) + QStringLiteral(" »")).toUtf8().constData());
}
inline char* toString(const CommandeBarre& commande) {
    return toString(std::optional<CommandeBarre>(commande));
}
inline void PrintTo(const CommandeBarre& commande, std::ostream* flux) {
    *flux << TexteCommandeBarre(commande).toStdString();
}

} // namespace habillage
