#pragma once

#include <QObject>
#include <QPointer>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace fondation_ui {

// Taken before a nested wait (a modal window's exec(), a search whose gauge lets the user act
// elsewhere, a question, a message): while it waits, the tool bar's timer still rolls menus up and
// unloads them, a signal's end closes every window, and a window left usable may close another. The
// windows and controls named here are the ones the caller goes on with once the wait returns; it
// goes on only when `Intacts()` says they are all still there.
class GardeAttente {
public:
    GardeAttente(std::initializer_list<QObject*> objets) : gardes_(objets.begin(), objets.end()) {}

    [[nodiscard]] bool Intacts() const {
        return std::ranges::none_of(gardes_, [](const QPointer<QObject>& garde) { return garde.isNull(); });
    }

private:
    std::vector<QPointer<QObject>> gardes_;
};

} // namespace fondation_ui
