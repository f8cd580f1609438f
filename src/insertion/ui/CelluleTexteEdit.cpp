#include "CelluleTexteEdit.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace insertion_ui {

CelluleTexteEdit::CelluleTexteEdit(QTextEdit* edition) : edition_(edition) {}

bool CelluleTexteEdit::InsererAuCurseur(const QString& texte, int position) {
    // Gone with its dialog, or not to be changed: the user is given the code to type.
    if (!edition_ || edition_->isReadOnly()) return false;
    QTextCursor curseur = edition_->textCursor();
    const int fin = std::max(0, edition_->document()->characterCount() - 1);
    const int debut = std::clamp(position, 0, fin);
    // The focus went to the value dialog meanwhile: the kept caret counts, and the selection only
    // when it starts there.
    if (!curseur.hasSelection() || curseur.selectionStart() != debut) curseur.setPosition(debut);
    curseur.insertText(texte);
    edition_->setTextCursor(curseur);
    return true;
}

} // namespace insertion_ui
