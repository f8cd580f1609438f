#pragma once

#include "generator/majdoc/Generation.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace generateur {

struct ContexteGeneration;

// Generates the result document of a model for the current case, or updates a result in place.
majdoc::ResultatGeneration GenererDocument(const majdoc::ParametresGeneration& parametres,
                                           ContexteGeneration& contexte);

// The model read into pieces (`ModeleEnMorceaux`).
majdoc::ModeleEnMorceaux DecouperEnMorceaux(const QByteArray& contenu);

// True when the device holds an RTF document, blanks aside: "{\rtf" comes first; nothing when
// it cannot be read. Reads it from its start and goes back there.
std::optional<bool> CommenceCommeRtf(QIODevice& source);
// The number of markers of a model; nothing when the device cannot be read.
int CompterBalises(QByteArrayView contenu);
std::optional<int> CompterBalises(QIODevice& source);

// Models and results go through blocks of this size: few system calls for a large model, yet small
// enough that a block is still in the processor's cache when it is used, and that few of its pages
// must be faulted in. Each buffer is made once per run, no larger than the model or the result needs.
constexpr qsizetype TailleBlocFichier = 256 * 1024;

// Reads a model's lines as they come and joins them into the pieces of `DecouperEnMorceaux`, so
// that a model of any size is held a piece at a time.
class LecteurMorceaux {
public:
    explicit LecteurMorceaux(QIODevice& source) : source_(&source) {}
    explicit LecteurMorceaux(QByteArrayView contenu) : tampon_(contenu) {}

    // The next piece; false when the model has no more.
    bool Lire(QByteArray& morceau);
    // The device failed while it was read.
    bool EnErreur() const { return erreur_; }

private:
    static constexpr qsizetype TailleMorceau = 1000;
    bool Remplir();
    // A plain copy into the piece's room; a line is short, so this is the reader's most frequent step.
    void Ajouter(QByteArrayView partie) {
        const qsizetype n = partie.size();
        if (n == 0) return;
        if (n > courant_.size() - rempli_) Agrandir(rempli_ + n);
        if (n <= 4)
            for (qsizetype i = 0; i < n; ++i)
                ecriture_[rempli_ + i] = partie[i];
        else
            std::memcpy(ecriture_ + rempli_, partie.data(), static_cast<std::size_t>(n));
        rempli_ += n;
    }
    void Agrandir(qsizetype taille);
    // Hands the piece over and starts the next one.
    void Rendre(QByteArray& morceau);

    QIODevice* source_ = nullptr;
    std::unique_ptr<char[]> bloc_;
    qsizetype tailleBloc_ = 0;
    QByteArrayView tampon_;    // what is read and not yet taken
    QByteArray courant_;       // the piece being built, in its first rempli_ bytes
    char* ecriture_ = nullptr; // courant_'s bytes
    qsizetype rempli_ = 0;
    qsizetype debutLigne_ = 0; // where its last line starts
    bool commence_ = false;
    bool ligneOuverte_ = false;
    bool erreur_ = false;
};

// The piece loop of a creation run: the pieces come from `source`, the result is written to
// `resultat`.
using SourceMorceaux = std::function<bool(QByteArray&)>;
void TraiterMorceaux(const SourceMorceaux& source, int nombreBalises, bool modeMaj,
                     ContexteGeneration& contexte, QIODevice& resultat);
// The same over pieces already read: returns the result's text.
QByteArray TraiterMorceaux(majdoc::ModeleEnMorceaux modele, bool modeMaj, ContexteGeneration& contexte);

} // namespace generateur
