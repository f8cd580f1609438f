#pragma once

#include <QString>
#include <QStringView>
#include <functional>

namespace generateur {

// The RTF value of a code as it is made, for codes whose value grows with the case (a table per
// crop, a row per crop). Without a destination the value is kept whole (Terminer returns it);
// with one, what is made is handed over a piece at a time as the result takes a value: trimmed
// of its blanks at both ends, "\~" when nothing is left. Memory then holds one piece, whatever
// the case folder holds.
class FluxValeur {
public:
    using Destination = std::function<void(QStringView)>;

    FluxValeur() = default;
    explicit FluxValeur(Destination destination) : destination_(std::move(destination)) {}
    FluxValeur(const FluxValeur&) = delete;
    FluxValeur& operator=(const FluxValeur&) = delete;

    // What is made and not handed over yet; callers append to it. Its last characters stay
    // there after a hand-over, for the writers that look back at what they wrote.
    QString& Texte() { return texte_; }
    // Between two parts of the value (sheets, rows): hands over what is held once it is large.
    void Livrer();
    // The value is made: with a destination, hands over the rest and returns nothing; without,
    // returns the whole value.
    QString Terminer();

    // The size of what is held before it is handed over, in characters.
    static constexpr qsizetype TaillePiece = 256 * 1024;

private:
    void Envoyer(QStringView piece);

    Destination destination_;
    QString texte_;
    bool commence_ = false; // something other than blanks was handed over
    qsizetype blancs_ = 0;  // how much of the start of texte_ is known to be blanks
};

} // namespace generateur
