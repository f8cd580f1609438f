#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace habillage_ui {

class ActivationSuspendue;

// Where the keyboard is: the window that has it and its focused control.
struct PlaceClavier {
    QPointer<QWidget> fenetre;
    QPointer<QWidget> controle;

    // The place now: the shown window that has the keyboard, with its focused control; else the
    // place it is owed to (`ClavierDu`); else none.
    static PlaceClavier Actuelle();
    // The window of `fenetre`, with the control it focused last.
    static PlaceClavier De(QWidget* fenetre);
    // Whether a shown window of the program has the keyboard now.
    static bool Tenue();
};

// The keyboard goes back to `place` when its window is still shown, to its control when that is
// still there: straight from the X server, so that a window manager that refuses a dock has no
// say. A modal window opened meanwhile over it keeps the keyboard.
void RemettreClavier(const PlaceClavier& place);

// While it lives, the program's windows shown when it was made, `sauf` aside, take no keyboard:
// the window manager, handing the keyboard on as a window closes, gives it to none of them, and
// assistive tools are told of none of their controls. A window shown meanwhile (a message) takes
// it as ever; so does a window the program gives it to itself. They nest.
class ActivationSuspendue {
public:
    explicit ActivationSuspendue(const QWidget* sauf = nullptr);
    ~ActivationSuspendue();
    ActivationSuspendue(const ActivationSuspendue&) = delete;
    ActivationSuspendue& operator=(const ActivationSuspendue&) = delete;

private:
    QList<QPointer<QWidget>> fenetres_;
};

// The keyboard owed to `place` after the window that had it has gone, while work it asked may
// still fail (a launch asked from the help panel, which goes as its guide item runs): nothing gives
// it back meanwhile, and a message shown gives it back there once closed. The program's windows
// take the keyboard meanwhile as ever, and it is owed no more once one of them takes it, or once
// released.
class ClavierDu : public QObject {
public:
    explicit ClavierDu(PlaceClavier place);
    ~ClavierDu() override;
    bool Du() const { return du_; }
    void Liberer();
    // Whether the keyboard is owed now: who would give it back meanwhile leaves that to the work.
    static bool EnAttente();

private:
    PlaceClavier place_;
    bool du_ = true;
    friend struct PlaceClavier;
};

} // namespace habillage_ui
