#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>
namespace fondation {
class Messages;
}

namespace habillage_ui {

// Single instances of the program's windows: a window is created on first use and forgotten when
// it is unloaded. A window is reached by its class (`Charger<T>()`), under its class's name; by
// name only where the name is data (the menu table, the command-line verbs), where the window
// class lives in a library above the caller's, or for the windows that later versions bring,
// declared by name so that a caller can tell whether one exists before using it.
class RegistreFenetres {
public:
    using Fabrique = std::function<QWidget*()>;

    static void Declarer(const QString& nom, Fabrique fabrique);
    static bool Existe(const QString& nom);
    // The names of every declared window, sorted.
    static QStringList Noms();
    // The window, created (loaded) when it is not; nullptr when no window has that name.
    static QWidget* Charger(const QString& nom);
    // The window when it is loaded, nullptr otherwise.
    static QWidget* Trouver(const QString& nom);
    // Hides the window and deletes it once its own handlers have returned.
    static void Decharger(const QString& nom);
    static void Decharger(QWidget* fenetre);
    // Takes the loaded window out without unloading it, so that the next `Charger` makes another
    // one; `Remettre` puts it back, in place of any other one loaded meanwhile, which is unloaded.
    static QWidget* Retirer(const QString& nom);
    static void Remettre(const QString& nom, QWidget* fenetre);

    template <class T> static bool Existe() { return Existe(NomClasse<T>()); }
    template <class T> static T* Charger() { return qobject_cast<T*>(Charger(NomClasse<T>())); }
    // A window that needs something to open gets it as one struct, `T::Ouverture`, handed to its
    // `Preparer` each time it is opened: loaded when it is not, set up, not yet shown.
    template <class T> static T* Charger(typename T::Ouverture ouverture) {
        T* fenetre = Charger<T>();
        if (fenetre) fenetre->Preparer(std::move(ouverture));
        return fenetre;
    }
    template <class T> static T* Trouver() { return qobject_cast<T*>(Trouver(NomClasse<T>())); }
    template <class T> static void Decharger() { Decharger(NomClasse<T>()); }
    template <class T> static T* Retirer() { return qobject_cast<T*>(Retirer(NomClasse<T>())); }
    template <class T> static void Remettre(T* fenetre) { Remettre(NomClasse<T>(), fenetre); }
    template <class T> static void Declarer(std::function<T*()> fabrique) {
        Declarer(NomClasse<T>(), [fabrique] { return static_cast<QWidget*>(fabrique()); });
    }

private:
    // A window's name is its class's, without the namespace its library puts it in.
    template <class T> static QString NomClasse() {
        const QString nom = QString::fromLatin1(T::staticMetaObject.className());
        return nom.mid(nom.lastIndexOf(u':') + 1);
    }
};

// What the user is told of a part this version lacks: `libelle` starts the sentence ("La
// définition des bordures").
void SignalerPasEncoreDisponible(fondation::Messages& messages, const QString& libelle);
// The same for a window, named by its caption.
void SignalerFenetrePasEncoreDisponible(fondation::Messages& messages, const QString& libelle);

} // namespace habillage_ui
