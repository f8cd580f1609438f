#pragma once

#include "insertion/ServiceInsertion.h"

#include <QPointer>

class QTextEdit;

namespace insertion_ui {

// The text of a table cell being defined, edited in a text box: a code goes at the caret the cell
// dialog kept, in place of the selection that starts there.
class CelluleTexteEdit : public insertion::CelluleEnDefinition {
public:
    explicit CelluleTexteEdit(QTextEdit* edition);

    bool InsererAuCurseur(const QString& texte, int position) override;

private:
    QPointer<QTextEdit> edition_;
};

} // namespace insertion_ui
