/*
 * Keeps the program's command line for the whole process as a text and its words, and cuts any
 * other line into words on request. Both setters replace text and words together, so the two
 * always describe the same line; until one has run, the getters give an empty text and no words.
 */
#include "LigneCommandeProgramme.h"

namespace fondation {

namespace {

struct LigneProgramme {
    QString ligne;
    QStringList mots;
};

LigneProgramme& LigneCommandeProgramme() {
    static LigneProgramme ligne;
    return ligne;
}

// The words as they stand, quotes of plain words still inside.
QStringList MotsLigneCommande(const QString& ligne) {
    QStringList mots;
    QString mot;
    bool dansMot = false;
    bool entreGuillemets = false;
    for (const QChar c : ligne) {
        // Quotes count as delimiters at the start of a word, not inside a plain one: `a "b c"`
        // gives `a` and `b c`, while `ab"c d"` gives `ab"c` and `d"`.
        if (!dansMot) {
            if (c == u'"') {
                dansMot = entreGuillemets = true;
                mot.clear();
            } else if (c != u' ') {
                dansMot = true;
                entreGuillemets = false;
                mot = c;
            }
        } else if (entreGuillemets ? c == u'"' : c == u' ') {
            // An empty word is kept, so `""` counts as one argument; text right after a closing
            // quote starts a new word.
            mots << mot;
            dansMot = false;
        } else {
            mot += c;
        }
    }
    // The last word has no delimiter after it, and an unclosed quote runs to the end of the line.
    if (dansMot) mots << mot;
    return mots;
}

} // namespace

void DefinirLigneCommande(const QString& ligne) {
    QStringList mots = MotsLigneCommande(ligne);
    for (QString& mot : mots)
        mot.remove(u'"');
    LigneCommandeProgramme() = {ligne, mots};
}

void DefinirArgumentsProgramme(const QStringList& arguments) {
    // Not parsed again from the joined line: a quote inside an argument would end or open a word.
    LigneCommandeProgramme() = {LigneCommandeDepuisArguments(arguments), arguments};
}

const QString& LigneCommande() {
    return LigneCommandeProgramme().ligne;
}

QString LigneCommandeDepuisArguments(const QStringList& arguments) {
    QStringList mots;
    for (const QString& argument : arguments)
        mots << ((argument.isEmpty() || argument.contains(u' ')) ? u'"' + argument + u'"' : argument);
    return mots.join(u' ');
}

int NombreArguments(const QString& ligne) {
    return static_cast<int>(MotsLigneCommande(ligne).size());
}

QString ArgumentLigneCommande(const QString& ligne, int n) {
    const QStringList mots = MotsLigneCommande(ligne);
    if (n < 1 || n > mots.size()) return {};
    QString mot = mots[n - 1];
    mot.remove(u'"');
    return mot;
}

int NombreArguments() {
    return static_cast<int>(LigneCommandeProgramme().mots.size());
}

QString ArgumentLigneCommande(int n) {
    const QStringList& mots = LigneCommandeProgramme().mots;
    return n >= 1 && n <= mots.size() ? mots[n - 1] : QString();
}

} // namespace fondation
