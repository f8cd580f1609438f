#include "FluxValeur.h"

#include <utility>

namespace generateur {

namespace {

// Kept after a hand-over: what the sheet writers look back at.
constexpr qsizetype TailleReste = 64;

// The position after the last character of `texte` before `fin` that is not a blank, as
// QStringView::trimmed counts blanks.
qsizetype FinSansBlancs(const QString& texte, qsizetype fin) {
    while (fin > 0 && texte.at(fin - 1).isSpace())
        --fin;
    return fin;
}

} // namespace

void FluxValeur::Envoyer(QStringView piece) {
    if (!commence_) {
        qsizetype debut = 0;
        while (debut < piece.size() && piece[debut].isSpace())
            ++debut;
        piece = piece.sliced(debut);
        if (piece.isEmpty()) return;
        commence_ = true;
    }
    destination_(piece);
}

void FluxValeur::Livrer() {
    if (!destination_ || texte_.size() < TaillePiece) return;
    // Blanks before the end stay held: the value may end with them, and they are trimmed then.
    // Those already looked at are not looked at again.
    const qsizetype limite = texte_.size() - TailleReste;
    qsizetype fin = limite;
    while (fin > blancs_ && texte_.at(fin - 1).isSpace())
        --fin;
    if (fin == blancs_) {
        // Blanks alone before the end: at the start of the value they go.
        if (commence_) {
            blancs_ = limite;
        } else {
            texte_.remove(0, limite);
            blancs_ = 0;
        }
        return;
    }
    Envoyer(QStringView(texte_).first(fin));
    texte_.remove(0, fin);
    blancs_ = 0;
}

QString FluxValeur::Terminer() {
    if (!destination_) return std::exchange(texte_, QString());
    Envoyer(QStringView(texte_).first(FinSansBlancs(texte_, texte_.size())));
    texte_.clear();
    blancs_ = 0;
    if (!commence_) destination_(u"\\~");
    commence_ = true;
    return {};
}

} // namespace generateur
