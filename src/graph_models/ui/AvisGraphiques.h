#pragma once

#include <QObject>

namespace modeles_graphiques_ui {

// The change notice of the graph library ("graph.txt"): the windows that show its models re-read
// it when told. One object for the program.
class AvisGraphiques : public QObject {
    Q_OBJECT
public:
    static AvisGraphiques& Instance();

    // Called once the library has been saved or read again.
    void SignalerBibliothequeGraphiquesChangee() { emit BibliothequeGraphiquesChangee(); }

signals:
    void BibliothequeGraphiquesChangee();

private:
    AvisGraphiques() = default;
};

} // namespace modeles_graphiques_ui
