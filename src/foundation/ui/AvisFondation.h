#pragma once

#include <QObject>

namespace fondation_ui {

// The change notice of the foundation's state: the long-lived windows re-read the current case
// or the options when told, instead of polling the globals. One object for the program.
class AvisFondation : public QObject {
    Q_OBJECT
public:
    static AvisFondation& Instance();

    // Called by the program's own paths once they have changed that state.
    void SignalerDossierCourantChange() { emit DossierCourantChange(); }
    void SignalerOptionsChangees() { emit OptionsChangees(); }

signals:
    // The current case (entry 0 of the selection) was read again.
    void DossierCourantChange();
    // The options were saved.
    void OptionsChangees();

private:
    AvisFondation() = default;
};

} // namespace fondation_ui
