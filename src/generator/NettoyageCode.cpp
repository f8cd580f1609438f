#include "NettoyageCode.h"

#include "foundation/Codec1252.h"
#include "foundation/OutilsTexte.h"
#include "rtf/TexteRtf.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>

namespace generateur {

namespace {

// Length of "\'hh" at i, or 0.
qsizetype LongueurHexa(const QString& t, qsizetype i) {
    if (i + 3 < t.size() && t[i] == u'\\' && t[i + 1] == u'\'' && rtf::ChiffreHexa(t[i + 2]) >= 0 &&
        rtf::ChiffreHexa(t[i + 3]) >= 0)
        return 4;
    return 0;
}

// The text written so far, never longer than the RTF it comes from: written in place, as whole
// table codes pass here.
class Sortie {
public:
    explicit Sortie(qsizetype taille) : texte_(taille, Qt::Uninitialized), fin_(texte_.data()) {}
    Sortie& operator+=(QChar c) {
        *fin_++ = c;
        return *this;
    }
    QString Texte() && {
        texte_.truncate(fin_ - texte_.constData());
        return std::move(texte_);
    }

private:
    QString texte_;
    QChar* fin_;
};

// A character of the text. No-break spaces go like "\~": French autocorrect puts one before
// each ":" typed, U+00A0 or the narrow U+202F, and none belongs to a code.
void Ajouter(Sortie& sortie, QChar c) {
    if (c != QChar(0x00A0) && c != QChar(0x202F)) sortie += c;
}

} // namespace

QString TexteSansMiseEnForme(const QString& t, bool garderBlancs) {
    // Most codes are typed plainly: nothing to take off, and the text is shared, not copied.
    const bool simple = std::none_of(t.cbegin(), t.cend(), [garderBlancs](QChar c) {
        const char16_t u = c.unicode();
        // Letters, digits and the punctuation of codes first.
        if (u > u' ' && u < u'{' && u != u'\\') return false;
        return u == u'\\' || u == u'{' || u == u'}' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\b' ||
               (u == u' ' && !garderBlancs) || u == 0x00A0 || u == 0x202F;
    });
    if (simple) return t;
    Sortie sortie(t.size());
    // Substitute characters after each "\uN", as "\ucN" sets them, group by group.
    QVarLengthArray<int, 16> substituts{1};
    qsizetype i = 0;
    while (i < t.size()) {
        const QChar c = t[i];
        if (c == u'{') {
            // Groups "{\*\..." are destinations that hold no text of the document: bookmarks,
            // revision marks and the like.
            if (i + 2 < t.size() && t[i + 1] == u'\\' && t[i + 2] == u'*') {
                i = rtf::FinDeGroupe(t, i);
            } else {
                const int courant = substituts.last();
                substituts.append(courant);
                ++i;
            }
            continue;
        }
        if (c == u'}') {
            if (substituts.size() > 1) substituts.removeLast();
            ++i;
            continue;
        }
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\b' || (c == u' ' && !garderBlancs)) {
            ++i;
            continue;
        }
        if (c != u'\\') {
            Ajouter(sortie, c);
            ++i;
            continue;
        }
        if (const qsizetype n = LongueurHexa(t, i)) {
            Ajouter(sortie, QChar(fondation::CaractereAnsi(static_cast<unsigned char>(
                                rtf::ChiffreHexa(t[i + 2]) * 16 + rtf::ChiffreHexa(t[i + 3])))));
            i += n;
            continue;
        }
        if (i + 1 >= t.size()) break;
        const QChar suivant = t[i + 1];
        if (suivant == u'\\' || suivant == u'{' || suivant == u'}') {
            sortie += suivant;
            i += 2;
            continue;
        }
        if (!fondation::EstLettre(suivant)) {
            // Control symbols ("\~", "\-", "\*"...) carry no character of the code.
            i += 2;
            continue;
        }
        const rtf::MotDeControleLu controle = rtf::LireMotDeControle(t, i);
        const QStringView mot = controle.mot;
        const QStringView parametre = controle.parametre;
        i = controle.suite;
        if (mot == u"u" && !parametre.isEmpty()) {
            int valeur = parametre.toInt();
            if (valeur < 0) valeur += 65536;
            Ajouter(sortie, QChar(static_cast<char16_t>(valeur)));
            // The substitutes for readers that know no Unicode follow.
            i = rtf::ApresSubstituts(t, i, substituts.last());
        } else if (mot == u"uc" && !parametre.isEmpty()) {
            substituts.last() = std::clamp(parametre.toInt(), 0, 8);
        } else if (mot == u"lquote" || mot == u"rquote") {
            sortie += u'\'';
        }
    }
    return std::move(sortie).Texte();
}

bool CodeSansMiseEnForme(QStringView code) {
    // What each ASCII character asks of the cleaning: nothing, everything (formatting, blanks,
    // control characters), or a look for the bookmark names NettoyerCode takes off.
    enum : char { Simple, Formatage, Signet };
    static constexpr auto Classes = [] {
        std::array<char, 128> classes{};
        for (int u = 0; u <= ' '; ++u)
            classes[u] = Formatage;
        classes['\\'] = classes['{'] = classes['}'] = Formatage;
        classes['k'] = classes['O'] = Signet;
        return classes;
    }();
    bool signet = false;
    for (const QChar c : code) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if (Classes[u] == Formatage) return false;
            signet = signet || Classes[u] == Signet;
        } else if (u == 0x00A0 || u == 0x202F) {
            return false;
        }
    }
    return !signet || (!code.contains(u"kmk") && !code.contains(u"endOLE"));
}

int RetirerMotCle(QString& texte, const QString& motCle) {
    const qsizetype p = texte.indexOf(motCle);
    if (p < 0) return -1;
    const qsizetype apres = p + motCle.size();
    if (apres < texte.size() && fondation::EstChiffre(texte[apres]))
        texte.remove(apres, 1);
    else
        texte.remove(p, motCle.size());
    return 1;
}

void NettoyerCode(QString& code) {
    code = TexteSansMiseEnForme(code, false);
    RetirerSignetsCode(code);
}

void RetirerSignetsCode(QString& code) {
    // Most codes hold neither name: one look for a letter of each settles it.
    if (!code.contains(u'k') && !code.contains(u'O')) return;
    // Bookmark names left in the text, and their numbers.
    while (code.contains(QStringLiteral("kmk"))) {
        if (RetirerMotCle(code, QStringLiteral("kmkstartDDE_LINK")) == -1 &&
            RetirerMotCle(code, QStringLiteral("bkmkendDDE_LINK")) == -1 &&
            RetirerMotCle(code, QStringLiteral("kmkendDDE_LINK")) == -1)
            code.remove(code.indexOf(QStringLiteral("kmk")), 3);
    }
    while (code.contains(QStringLiteral("endOLE"))) {
        if (RetirerMotCle(code, QStringLiteral("endOLE_LINK")) == -1)
            code.remove(code.indexOf(QStringLiteral("endOLE")), 6);
    }
}

} // namespace generateur
