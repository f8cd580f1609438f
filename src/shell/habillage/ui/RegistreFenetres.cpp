/*
 * Maps each window's name to the factory that makes it and to the window now loaded, in one table
 * shared by the whole program. `Declarer` fills in the factory, `Charger` runs it the first time
 * the window is wanted, and the `Decharger` and `Retirer` calls empty the slot so that the next
 * `Charger` makes a new window. The slot is a `QPointer`, so a window deleted elsewhere also
 * counts as not loaded. Two helpers at the end tell the user that a part or a window is not
 * available yet.
 */
#include "RegistreFenetres.h"

#include "foundation/Interaction.h"

#include <QHash>

namespace habillage_ui {

namespace {

struct Entree {
    RegistreFenetres::Fabrique fabrique;
    QPointer<QWidget> fenetre;
};

// Built on the first call, so a declaration made during static initialisation finds it ready.
QHash<QString, Entree>& Table() {
    static QHash<QString, Entree> table;
    return table;
}

} // namespace

// Declaring a name again replaces its factory and leaves a window already loaded in place.
void RegistreFenetres::Declarer(const QString& nom, Fabrique fabrique) {
    Table()[nom].fabrique = std::move(fabrique);
}

// An entry whose factory is empty counts as no window at all, here as in `Noms` and `Charger`.
bool RegistreFenetres::Existe(const QString& nom) {
    const auto it = Table().constFind(nom);
    return it != Table().constEnd() && it->fabrique;
}

QStringList RegistreFenetres::Noms() {
    QStringList noms;
    for (auto it = Table().cbegin(); it != Table().cend(); ++it)
        if (it->fabrique) noms << it.key();
    // `QHash` iterates in no set order.
    noms.sort();
    return noms;
}

QWidget* RegistreFenetres::Charger(const QString& nom) {
    auto it = Table().find(nom);
    if (it == Table().end() || !it->fabrique) return nullptr;
    if (!it->fenetre) {
        QWidget* fenetre = it->fabrique();
        if (!fenetre) return nullptr;
        fenetre->setObjectName(nom);
        // The factory may have loaded other windows: look the entry up again.
        Table()[nom].fenetre = fenetre;
        return fenetre;
    }
    return it->fenetre;
}

QWidget* RegistreFenetres::Trouver(const QString& nom) {
    const auto it = Table().constFind(nom);
    return it == Table().constEnd() ? nullptr : it->fenetre.data();
}

// The slot is emptied before `hide()`, whose handlers may call `Charger` again: they get a new
// window, not the one on its way out. The iterator is not used after that point, as those handlers
// may also change the table.
void RegistreFenetres::Decharger(const QString& nom) {
    auto it = Table().find(nom);
    if (it == Table().end() || !it->fenetre) return;
    QWidget* fenetre = it->fenetre;
    it->fenetre.clear();
    fenetre->hide();
    fenetre->deleteLater();
}

// A window that no entry holds, such as one taken out by `Retirer`, is hidden and deleted all the
// same.
void RegistreFenetres::Decharger(QWidget* fenetre) {
    if (!fenetre) return;
    for (auto it = Table().begin(); it != Table().end(); ++it)
        if (it->fenetre == fenetre) {
            Decharger(it.key());
            return;
        }
    fenetre->hide();
    fenetre->deleteLater();
}

QWidget* RegistreFenetres::Retirer(const QString& nom) {
    auto it = Table().find(nom);
    if (it == Table().end()) return nullptr;
    QWidget* fenetre = it->fenetre;
    it->fenetre.clear();
    return fenetre;
}

// With an undeclared name or a null window nothing changes. The entry is looked up again at the
// end because unloading the other window can run handlers that alter the table.
void RegistreFenetres::Remettre(const QString& nom, QWidget* fenetre) {
    auto it = Table().find(nom);
    if (it == Table().end() || !fenetre) return;
    if (it->fenetre && it->fenetre != fenetre) Decharger(nom);
    Table()[nom].fenetre = fenetre;
}

void SignalerPasEncoreDisponible(fondation::Messages& messages, const QString& libelle) {
    messages.AfficherBulle(libelle,
                           QStringLiteral("n'est pas encore disponible dans cette version de Quiltar."),
                           QString(), fondation::Messages::Style::Aide);
}

void SignalerFenetrePasEncoreDisponible(fondation::Messages& messages, const QString& libelle) {
    messages.AfficherBulle(
        QStringLiteral("Fenêtre non disponible"),
        QStringLiteral("La fenêtre « %1 » n'est pas encore disponible dans cette version de Quiltar.")
            .arg(libelle),
        QString(), fondation::Messages::Style::Aide);
}

} // namespace habillage_ui
