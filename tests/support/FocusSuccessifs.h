#pragma once

#include <QApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// The controls that take the keyboard while it lives, one after the other: each one is announced
// by assistive tools, where reading the focus once an action has ended sees only the last.
class FocusSuccessifs {
public:
    FocusSuccessifs()
        : connexion_(QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* nouveau) {
              if (nouveau) pris_ << nouveau;
          })) {}
    ~FocusSuccessifs() { QObject::disconnect(connexion_); }
    FocusSuccessifs(const FocusSuccessifs&) = delete;
    FocusSuccessifs& operator=(const FocusSuccessifs&) = delete;

    // Those that took it since the last `Oublier`, in order; a control gone since is left out.
    QList<QWidget*> Pris() const {
        QList<QWidget*> pris;
        for (const QPointer<QWidget>& w : pris_)
            if (w) pris << w;
        return pris;
    }
    void Oublier() { pris_.clear(); }

private:
    QList<QPointer<QWidget>> pris_;
    QMetaObject::Connection connexion_;
};
