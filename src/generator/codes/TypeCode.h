#pragma once

#include "foundation/Interaction.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace generateur {

class FluxValeur;

struct ContexteGeneration;

// What the explain mode says of a code: line 2 and line 3 of its help box.
struct Explication {
    QString ligne2;
    QString ligne3;
    // The code the help box offers to rebuild in an editor, when its kind has one.
    fondation::CodeExplique reconstituable = {};
};

// The code being interpreted, and where its value goes in the text.
class CodeEnCours {
public:
    CodeEnCours(QByteArray& texte, qsizetype debutBalise, qsizetype& debutCode, qsizetype finCode,
                bool interne, bool aide, QString codeNettoye, ContexteGeneration& contexteGeneration)
        : codeEntier(codeNettoye), code(std::move(codeNettoye)), modeAide(aide), contexte(contexteGeneration),
          texte_(texte), debutBalise_(debutBalise), debutCode_(debutCode), finCode_(finCode),
          interne_(interne) {}

    // The code cleaned of its formatting, its condition included.
    const QString codeEntier;
    // The code its kind evaluates: without its condition once that has been taken off.
    QString code;
    const bool modeAide;
    ContexteGeneration& contexte;

    // Puts `valeur` in place of the marked code (see InsererValeur); the search for the next
    // marker goes on after it.
    void Inserer(const QString& valeur);
    // Puts a value read in place; false, inserting nothing, when there is none (the code is then
    // abandoned).
    bool InsererValeurLue(const std::optional<QString>& valeur);
    // Puts the value that `produire` makes in place; when the marked code is all that the run
    // writes for it, the result takes that value as it is made (contexte.sortieValeur).
    void InsererEnFlux(const std::function<void(FluxValeur&)>& produire);

    // The opening of an explanation: "#zqv(" code ")# est le code pour afficher ", with the
    // code's condition.
    QString PhraseCode() const;
    // The line of an explanation that shows `resultat` as the example; without it, the value
    // inserted, as plain text.
    QString Exemple(const QString& resultat) const;
    QString Exemple() const;

private:
    QByteArray& texte_;
    const qsizetype debutBalise_;
    qsizetype& debutCode_;
    const qsizetype finCode_;
    const bool interne_;
    QString valeurInseree_;
};

// A kind of code: which codes it takes, how it evaluates one, and what the explain mode says of
// it. The kinds are tried in the order of TypesCodes().
class TypeCode {
public:
    virtual ~TypeCode() = default;

    virtual bool Accepte(const QString& code) const = 0;
    // Evaluates `enCours.code` and puts its value in place. False when the code is abandoned:
    // the explain mode then says nothing.
    virtual bool Evaluer(CodeEnCours& enCours) const = 0;
    // What the explain mode says once the code is evaluated; nothing when the kind says nothing.
    virtual std::optional<Explication> Expliquer(const CodeEnCours& enCours) const = 0;
};

} // namespace generateur
