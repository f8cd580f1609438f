#pragma once

#include <QObject>

namespace modeles_tableaux_ui {

// The change notice of the table library: the windows that show its models re-read it when told.
// One object for the program.
class AvisTableaux : public QObject {
    Q_OBJECT
public:
    static AvisTableaux& Instance();

    // Called once the library has been saved or read again.
    void SignalerBibliothequeTableauxChangee() { emit BibliothequeTableauxChangee(); }

signals:
    void BibliothequeTableauxChangee();

private:
    AvisTableaux() = default;
};

} // namespace modeles_tableaux_ui
