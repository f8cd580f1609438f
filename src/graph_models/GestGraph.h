#pragma once

#include "EnregistrementGraphique.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <random>

namespace fondation {
class Messages;
}

namespace modeles_graphiques {

inline constexpr int NbGraphiquesMax = 50;

// State of the graph library and its editor.
struct EtatGraphiques {
    // Slots 1 to 50, numbered as in the library file and the editor's list; slot 0 is unused.
    // A slot above NbGraphiques keeps whatever it last held.
    std::array<EnregistrementGraphique, NbGraphiquesMax + 1> ModelesGraphiques;
    int NbGraphiques = 0;
    // The model selected in the editor, 0 when none.
    int GraphiqueCourant = 0;
    // Set while "graph.txt" could not be read whole: the file is then never replaced, so that
    // the models it holds are not lost.
    bool BibliothequeProtegee = false;
    // The records as "graph.txt" held them when read or last written: a save finds by them the
    // models that another editor has saved meanwhile, and keeps them.
    QList<QByteArray> EnregistrementsLus;
    // The random colours of black series of the library's models: seeded anew in each process,
    // so that each start does not give the same colours.
    std::mt19937 Hasard{std::random_device{}()};
};

EtatGraphiques& Graphiques();

// "graph.txt" in RepModelGraph, found whatever the case of its name.
QString CheminBibliothequeGraphiques();

// What a graph library holds, as the editor and the transfer read it: at most its first 50
// models, whatever its length, so that a huge file costs no more than a full library.
struct LectureBibliothequeGraphiques {
    enum class Etat { Lue, Absente, Illisible };
    Etat etat = Etat::Absente;
    // Why it could not be read, in French.
    QString cause;
    // The file's length.
    qint64 taille = 0;
    // The models the file holds by its length: a trailing half record counts one time in two
    // (halves go to the even neighbour).
    qint64 nombre = 0;
    // The whole models the file holds: what a count told to the user, or checked against the 50 a
    // library keeps, counts; a cut tail is none.
    qint64 entiers = 0;
    // The first min(nombre, 50) records, a trailing partial one shorter (it reads as zeros and
    // blanks).
    QList<QByteArray> enregistrements;
    // True when the records read are all the file holds: writing them back loses nothing.
    bool Entiere() const {
        return entiers <= NbGraphiquesMax && taille % EnregistrementGraphique::Taille == 0;
    }
    QList<EnregistrementGraphique> Modeles() const;
    // The models of the whole records read, a cut tail left out.
    QList<EnregistrementGraphique> ModelesEntiers() const;
};
LectureBibliothequeGraphiques LireBibliothequeGraphiques(const QString& chemin);

// Before a library that was not read whole (`Entiere`) is replaced, copies the file whole beside
// itself ("graph.txt.sauve", or "graph.txt.sauve2"... when that name is taken) and tells the user
// what could not be read and where it is kept; `consequence` ends the message when the copy
// failed. False when the copy failed: the file must then not be replaced. True at once for a
// library read whole.
bool GarderBibliothequeEntiere(const LectureBibliothequeGraphiques& lecture, const QString& chemin,
                               fondation::Messages& messages, const QString& consequence = QString());

// Loads "graph.txt" into the slots (at most 50 models). A file that holds more, or bytes that do
// not make a whole model (a copy cut short, something that is no library), is reported and
// copied beside itself whole ("graph.txt.sauve", or "graph.txt.sauve2"... when that name is
// taken) before anything may replace it; when that copy fails the file is never replaced. A
// missing folder or file is created, and gives no models. False when the file could not be read
// (reported).
bool LireFichierGraphiques(fondation::Messages& messages);

// Makes the titles of models 1 to NbGraphiques unique, then replaces "graph.txt" by them
// (through a temporary file, under the file's lock). Models that another editor saved there since
// it was read are kept, added after these (told). False, reported, when it could not be written.
bool EnregistrerFichierGraphiques(fondation::Messages& messages);

// Adds a graph code (the text between "gph(" and ")") as a new last model of the library file
// and saves it; the new model's index, or 0 when the code was refused (any error in it, reported)
// or the library is full.
int ImporterCodeGraphique(const QString& code, fondation::Messages& messages);

} // namespace modeles_graphiques
