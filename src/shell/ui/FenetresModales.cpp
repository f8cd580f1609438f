/*
 * Opens windows by their registry name: a dialog runs modally and is unloaded afterwards, any
 * other widget is just shown. A name the registry lacks gives the user a message and false.
 */
#include "FenetresModales.h"

#include "foundation/Interaction.h"
#include "shell/habillage/ui/RegistreFenetres.h"

#include <QDialog>
#include <QPointer>

namespace programme_ui {

bool OuvrirFenetreModale(const QString& nom, const QString& libelle, fondation::Messages& messages) {
    if (!habillage_ui::RegistreFenetres::Existe(nom)) {
        habillage_ui::SignalerFenetrePasEncoreDisponible(messages, libelle);
        return false;
    }
    QPointer<QWidget> fenetre = habillage_ui::RegistreFenetres::Charger(nom);
    if (auto* dialogue = qobject_cast<QDialog*>(fenetre.data())) {
        dialogue->setWindowFlag(Qt::WindowStaysOnTopHint);
        dialogue->exec();
        // exec() runs its own event loop, during which the window may be destroyed. The QPointer
        // then reads null and the unloading is skipped.
        if (fenetre) habillage_ui::RegistreFenetres::Decharger(fenetre.data());
    } else if (fenetre) {
        fenetre->show();
    }
    // True means that the name was known, not that the user accepted the dialog.
    return true;
}

void OuvrirAPropos(fondation::Messages& messages) {
    OuvrirFenetreModale(QStringLiteral("FrmAPropos"), QStringLiteral("A propos de Quiltar"), messages);
}

void SignalerNonDisponible(fondation::Messages& messages, const QString& fonction, const QString& raison) {
    messages.AfficherBulle(QStringLiteral("Fonction non disponible"),
                           QStringLiteral("« %1 » n'est pas disponible sous Linux.").arg(fonction), raison,
                           fondation::Messages::Style::Aide);
}

} // namespace programme_ui
