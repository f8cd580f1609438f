#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

// Single instances of the program's windows, by name: a window is created on first use and
// forgotten when it is unloaded. Windows that later versions bring are declared by name, so a
// caller can tell whether one exists before using it.
class RegistreFenetres {
public:
    using Fabrique = std::function<QWidget*()>;

    static void Declarer(const QString& nom, Fabrique fabrique);
    static bool Existe(const QString& nom);
    // The window, created (loaded) when it is not; nullptr when no window has that name.
    static QWidget* Charger(const QString& nom);
    // The window when it is loaded, nullptr otherwise.
    static QWidget* Trouver(const QString& nom);
    // Hides the window and deletes it once its own handlers have returned.
    static void Decharger(const QString& nom);
    static void Decharger(QWidget* fenetre);

    template <class T> static T* Charger() {
        return qobject_cast<T*>(Charger(QString::fromLatin1(T::staticMetaObject.className())));
    }
    template <class T> static T* Trouver() {
        return qobject_cast<T*>(Trouver(QString::fromLatin1(T::staticMetaObject.className())));
    }
    template <class T> static void Declarer(std::function<T*()> fabrique) {
        Declarer(QString::fromLatin1(T::staticMetaObject.className()),
                 [fabrique] { return static_cast<QWidget*>(fabrique()); });
    }
};
