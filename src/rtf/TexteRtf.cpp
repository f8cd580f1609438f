#include "TexteRtf.h"

#include "foundation/Codec1252.h"
#include "foundation/OutilsTexte.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUILTAR_AVX2 1
// Clang does not take the C library's header in C++ (it uses C's _Bool).
#if !defined(__clang__) && __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#define QUILTAR_AVX2_LIBC 1
#endif
#endif

namespace rtf {

namespace {

char Minuscule(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// One character of a pattern, compared without regard to case: a letter matches once the bit
// of case is set on both sides.
class CaractereSansCasse {
public:
    explicit CaractereSansCasse(char c)
        : casse_(fondation::EstLettre(c) ? char(0x20) : char(0)), valeur_(static_cast<char>(c | casse_)) {}
    bool Egal(char c) const { return static_cast<char>(c | casse_) == valeur_; }
#ifdef __SSE2__
    // Bit k set when the character at `octets + k` matches, for sixteen characters.
    unsigned Masque(const char* octets) const {
        const __m128i seize = _mm_loadu_si128(reinterpret_cast<const __m128i*>(octets));
        return static_cast<unsigned>(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_or_si128(seize, _mm_set1_epi8(casse_)), _mm_set1_epi8(valeur_))));
    }
#endif
#ifdef QUILTAR_AVX2
    // The same for thirty-two characters, where the processor has the instructions.
    __attribute__((target("avx2"))) unsigned Masque32(const char* octets) const {
        const __m256i trenteDeux = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(octets));
        return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(
            _mm256_or_si256(trenteDeux, _mm256_set1_epi8(casse_)), _mm256_set1_epi8(valeur_))));
    }
#endif

private:
    char casse_;
    char valeur_;
};

} // namespace

QString EchapperRtf(const QString& texte) {
    static const char16_t hex[] = u"0123456789abcdef";
    auto simple = [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x80 && c != u'\\' && c != u'{' && c != u'}';
    };
    // Most texts (every number of a table) need nothing: they are shared, not copied.
    const qsizetype premier = std::find_if_not(texte.cbegin(), texte.cend(), simple) - texte.cbegin();
    if (premier == texte.size() && !texte.isNull()) return texte;
    const auto motDeControle = [](QLatin1StringView mot, QChar* sortie) -> qsizetype {
        for (qsizetype k = 0; k < mot.size(); ++k)
            sortie[k] = QLatin1Char(mot[k]);
        return mot.size();
    };
    // The escape of the character at `i`, written in place: "\\", "\'hh", "\uN?", "\tab " for a
    // tab, nothing for the control characters a document cannot show (NUL among them). Line
    // breaks stay: RTF ignores them, and the callers that mean a break write one.
    auto escape = [&](QStringView reste, qsizetype i, QChar* sortie) -> qsizetype {
        const char16_t u = reste[i].unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            sortie[0] = u'\\';
            sortie[1] = u;
            return 2;
        }
        if (u < 0x20 && u != u'\n' && u != u'\r') {
            if (u == u'\t') return motDeControle(QLatin1StringView("\\tab "), sortie);
            return 0;
        }
        if (u < 0x80) {
            sortie[0] = u;
            return 1;
        }
        if (const int o = fondation::OctetAnsi(u); o >= 0) {
            sortie[0] = u'\\';
            sortie[1] = u'\'';
            sortie[2] = hex[o >> 4];
            sortie[3] = hex[o & 15];
            return 4;
        }
        char chiffres[8];
        const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, static_cast<qint16>(u));
        qsizetype n = 0;
        sortie[n++] = u'\\';
        sortie[n++] = u'u';
        for (const char* c = chiffres; c != fin.ptr; ++c)
            sortie[n++] = QLatin1Char(*c);
        sortie[n++] = u'?';
        return n;
    };
    const QStringView reste = QStringView(texte).sliced(premier);
    QChar essai[12];
    qsizetype taille = premier;
    for (qsizetype i = 0; i < reste.size(); ++i)
        taille += simple(reste[i]) ? 1 : escape(reste, i, essai);
    QString resultat(taille, Qt::Uninitialized);
    QChar* sortie = resultat.data();
    std::copy_n(texte.constData(), premier, sortie);
    sortie += premier;
    for (qsizetype i = 0; i < reste.size(); ++i)
        sortie += escape(reste, i, sortie);
    return resultat;
}

namespace {

#ifdef QUILTAR_AVX2
// ChercherSansCasse's scan thirty-two positions at a time: on a large model without codes it is
// most of the run. Returns the match, or -1 with `i` at the first position left to try.
template <class Egal>
__attribute__((target("avx2"))) qsizetype BalayerAvx2(const char* octets, qsizetype& i, qsizetype dernier,
                                                      qsizetype m, const CaractereSansCasse (&motif)[3],
                                                      const Egal& egalA) {
    for (; i + 31 <= dernier; i += 32) {
        unsigned candidats = motif[0].Masque32(octets + i) & motif[2].Masque32(octets + i + m - 1);
        if (candidats != 0 && m > 2) candidats &= motif[1].Masque32(octets + i + 1);
        while (candidats != 0) {
            const qsizetype position = i + std::countr_zero(candidats);
            if (egalA(position)) return position;
            candidats &= candidats - 1;
        }
    }
    return -1;
}

// The C library has already asked the processor at start; asking again (GCC's builtin) costs
// each run a round of CPUID, which a virtual machine traps.
bool Avx2Disponible() {
#ifdef QUILTAR_AVX2_LIBC
    static const bool disponible = CPU_FEATURE_ACTIVE(AVX2);
#else
    static const bool disponible = __builtin_cpu_supports("avx2");
#endif
    return disponible;
}
#endif

} // namespace

qsizetype ChercherSansCasse(QByteArrayView texte, QByteArrayView motif, qsizetype depuis) {
    if (motif.isEmpty()) return depuis <= texte.size() ? depuis : -1;
    const qsizetype m = motif.size();
    const qsizetype dernier = texte.size() - m;
    qsizetype i = std::max<qsizetype>(depuis, 0);
    if (i > dernier) return -1;
    const char* const octets = texte.data();
    const auto egalA = [&](qsizetype position) {
        qsizetype k = 0;
        while (k < m && Minuscule(octets[position + k]) == Minuscule(motif[k]))
            ++k;
        return k == m;
    };
    const char premier = motif[0];
    if (!fondation::EstLettre(premier) && premier != '\\') {
        // A first character that is rare in a model ('#' of the markers): memchr skips the rest.
        while (i <= dernier) {
            const void* trouve = std::memchr(octets + i, premier, dernier - i + 1);
            if (!trouve) return -1;
            i = static_cast<const char*>(trouve) - octets;
            if (egalA(i)) return i;
            ++i;
        }
        return -1;
    }
    // Control words ("\\title") begin with the commonest character of RTF: the candidates are
    // the positions whose first, second and last characters match, tried sixteen at a time (a
    // backslash and a last letter alone still leave about one candidate a line).
    const CaractereSansCasse cles[3] = {CaractereSansCasse(premier),
                                        CaractereSansCasse(motif[std::min<qsizetype>(1, m - 1)]),
                                        CaractereSansCasse(motif[m - 1])};
    const CaractereSansCasse& debutMotif = cles[0];
    const CaractereSansCasse& secondMotif = cles[1];
    const CaractereSansCasse& finMotif = cles[2];
#ifdef QUILTAR_AVX2
    if (Avx2Disponible())
        if (const qsizetype p = BalayerAvx2(octets, i, dernier, m, cles, egalA); p >= 0) return p;
#endif
#ifdef __SSE2__
    for (; i + 15 <= dernier; i += 16) {
        unsigned candidats = debutMotif.Masque(octets + i) & finMotif.Masque(octets + i + m - 1);
        if (candidats != 0 && m > 2) candidats &= secondMotif.Masque(octets + i + 1);
        while (candidats != 0) {
            const qsizetype position = i + std::countr_zero(candidats);
            if (egalA(position)) return position;
            candidats &= candidats - 1;
        }
    }
#endif
    for (; i <= dernier; ++i)
        if (debutMotif.Egal(octets[i]) && finMotif.Egal(octets[i + m - 1]) && egalA(i)) return i;
    return -1;
}

bool EstMotDeControle(QByteArrayView texte, qsizetype position, QByteArrayView mot, bool sansParametre) {
    if (position < 0 || position + mot.size() > texte.size() || texte.sliced(position, mot.size()) != mot)
        return false;
    const qsizetype apres = position + mot.size();
    if (apres >= texte.size()) return true;
    const char c = texte[apres];
    return !fondation::EstLettre(c) && !(sansParametre && ((c >= '0' && c <= '9') || c == '-'));
}

bool FinitParMotDeControle(QByteArrayView texte) {
    qsizetype i = texte.size();
    while (i > 0 && texte[i - 1] >= '0' && texte[i - 1] <= '9')
        --i;
    if (i > 0 && i < texte.size() && texte[i - 1] == '-') --i;
    const qsizetype finLettres = i;
    while (i > 0 && fondation::EstLettre(texte[i - 1]))
        --i;
    if (i == finLettres || i == 0 || texte[i - 1] != '\\') return false;
    qsizetype barres = 1;
    while (i - barres > 0 && texte[i - barres - 1] == '\\')
        ++barres;
    return barres % 2 == 1;
}

int ChiffreHexa(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

namespace {

// A character folded as a search ignoring case folds it; ASCII without the table.
char32_t Plier(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return (u >= u'A' && u <= u'Z') ? char32_t(u + 32) : char32_t(u);
    return QChar::toCaseFolded(char32_t(u));
}

} // namespace

QString SupprimerMotif(const QString& texte, const QString& motif) {
    if (motif.isEmpty()) return texte;
    const bool taille = motif.compare(QStringLiteral("\\fs"), Qt::CaseInsensitive) == 0;
    // Written in place: what is kept is never longer than the text.
    QString resultat(texte.size(), Qt::Uninitialized);
    QChar* debut = resultat.data();
    QChar* fin = debut;
    // What is kept holds no occurrence; an occurrence can only end with the character just kept,
    // which must then be the motif's last (compared cheaply first).
    const QChar dernier = motif.back();
    const char32_t dernierPlie = Plier(dernier);
    for (qsizetype i = 0; i < texte.size();) {
        const QChar c = texte[i++];
        *fin++ = c;
        if (!dernier.isSurrogate() && c != dernier && Plier(c) != dernierPlie) continue;
        if (QStringView(debut, fin).endsWith(motif, Qt::CaseInsensitive)) {
            fin -= motif.size();
            if (taille) i = std::min(i + 2, texte.size());
        }
    }
    resultat.truncate(fin - debut);
    return resultat;
}

QString DecoderAccentsRtf(QString& texte) {
    if (!texte.contains(QStringLiteral("\\'"))) return texte;
    QString resultat;
    resultat.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size();) {
        if (texte[i] == u'\\' && i + 1 < texte.size() && texte[i + 1] == u'\'') {
            const int fort = i + 2 < texte.size() ? ChiffreHexa(texte[i + 2]) : -1;
            const int faible = i + 3 < texte.size() ? ChiffreHexa(texte[i + 3]) : -1;
            if (fort >= 0 && faible >= 0)
                resultat += QChar(fondation::CaractereAnsi(static_cast<unsigned char>(fort * 16 + faible)));
            i = std::min(i + 4, texte.size());
            continue;
        }
        resultat += texte[i++];
    }
    texte = resultat;
    return resultat;
}

namespace {

// The control words that stand for a character of their own.
struct MotCaractere {
    QLatin1StringView mot;
    char16_t caractere;
};
constexpr MotCaractere MotsCaracteres[] = {
    {QLatin1StringView("par"), u' '},
    {QLatin1StringView("line"), u' '},
    {QLatin1StringView("tab"), u' '},
    {QLatin1StringView("sect"), u' '},
    {QLatin1StringView("page"), u' '},
    {QLatin1StringView("lquote"), u'\u2018'},
    {QLatin1StringView("rquote"), u'\u2019'},
    {QLatin1StringView("ldblquote"), u'\u201c'},
    {QLatin1StringView("rdblquote"), u'\u201d'},
    {QLatin1StringView("emdash"), u'\u2014'},
    {QLatin1StringView("endash"), u'\u2013'},
    {QLatin1StringView("bullet"), u'\u2022'},
};

// Groups whose content is data, never text a reader sees.
constexpr QLatin1StringView DestinationsSansTexte[] = {
    QLatin1StringView("pict"),       QLatin1StringView("fonttbl"), QLatin1StringView("colortbl"),
    QLatin1StringView("stylesheet"), QLatin1StringView("info"),    QLatin1StringView("object"),
};

bool SansTexte(QStringView texte, qsizetype ouverture) {
    const qsizetype barre = ouverture + 1;
    if (barre + 1 >= texte.size() || texte[barre] != u'\\') return false;
    if (texte[barre + 1] == u'*') return true;
    const QStringView mot = LireMotDeControle(texte, barre).mot;
    return std::any_of(std::begin(DestinationsSansTexte), std::end(DestinationsSansTexte),
                       [&](QLatin1StringView destination) { return mot == destination; });
}

} // namespace

MotDeControleLu LireMotDeControle(QStringView texte, qsizetype barre) {
    const qsizetype n = texte.size();
    qsizetype fin = barre + 1;
    while (fin < n && fondation::EstLettre(texte[fin]))
        ++fin;
    MotDeControleLu lu;
    lu.mot = texte.sliced(barre + 1, fin - barre - 1);
    const qsizetype debutParametre = fin;
    if (fin + 1 < n && texte[fin] == u'-' && fondation::EstChiffre(texte[fin + 1])) ++fin;
    while (fin < n && fondation::EstChiffre(texte[fin]))
        ++fin;
    lu.parametre = texte.sliced(debutParametre, fin - debutParametre);
    if (fin < n && texte[fin] == u' ') ++fin;
    lu.suite = fin;
    return lu;
}

qsizetype FinDeGroupe(QStringView texte, qsizetype ouverture) {
    int profondeur = 0;
    for (qsizetype i = ouverture; i < texte.size(); ++i) {
        if (texte[i] == u'\\') {
            ++i;
        } else if (texte[i] == u'{') {
            ++profondeur;
        } else if (texte[i] == u'}' && --profondeur == 0) {
            return i + 1;
        }
    }
    return texte.size();
}

qsizetype ApresSubstituts(QStringView texte, qsizetype i, int substituts) {
    const qsizetype n = texte.size();
    for (int k = 0; k < substituts && i < n; ++k) {
        const QChar c = texte[i];
        if (c == u'\\' && i + 3 < n && texte[i + 1] == u'\'' && ChiffreHexa(texte[i + 2]) >= 0 &&
            ChiffreHexa(texte[i + 3]) >= 0)
            i += 4;
        else if (c != u'\\' && c != u'{' && c != u'}')
            ++i;
        else
            break;
    }
    return i;
}

QString TexteEnClair(QStringView texte) {
    QString resultat;
    resultat.reserve(texte.size());
    const qsizetype n = texte.size();
    // Characters that stand for a \uN to readers that know no Unicode.
    int substituts = 1;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = texte[i];
        if (c == u'{') {
            i = SansTexte(texte, i) ? FinDeGroupe(texte, i) : i + 1;
            continue;
        }
        if (c == u'}' || c == u'\r' || c == u'\n') {
            ++i;
            continue;
        }
        if (c != u'\\') {
            resultat += c;
            ++i;
            continue;
        }
        if (i + 1 >= n) break;
        const QChar symbole = texte[i + 1];
        if (symbole == u'\\' || symbole == u'{' || symbole == u'}') {
            resultat += symbole;
            i += 2;
            continue;
        }
        if (symbole == u'\'') {
            const int fort = i + 2 < n ? ChiffreHexa(texte[i + 2]) : -1;
            const int faible = i + 3 < n ? ChiffreHexa(texte[i + 3]) : -1;
            if (fort >= 0 && faible >= 0)
                resultat += QChar(fondation::CaractereAnsi(static_cast<unsigned char>(fort * 16 + faible)));
            i = std::min(i + 4, n);
            continue;
        }
        if (!fondation::EstLettre(symbole)) {
            if (symbole == u'~') resultat += QChar(0x00a0);
            if (symbole == u'_') resultat += u'-';
            // A backslash before a line break is a paragraph's end.
            if (symbole == u'\r' || symbole == u'\n') resultat += u' ';
            i += 2;
            continue;
        }
        const MotDeControleLu controle = LireMotDeControle(texte, i);
        const QStringView mot = controle.mot;
        bool lu = false;
        const int parametre = controle.parametre.toInt(&lu);
        i = controle.suite;
        if (mot == QLatin1StringView("u") && lu) {
            // Negative above 32767, as RTF writes a signed 16-bit number.
            resultat += QChar(static_cast<char16_t>(parametre < 0 ? parametre + 65536 : parametre));
            i = ApresSubstituts(texte, i, substituts);
        } else if (mot == QLatin1StringView("uc") && lu) {
            substituts = std::max(parametre, 0);
        } else if (mot == QLatin1StringView("bin") && lu) {
            i = std::min(i + std::max(parametre, 0), n);
        } else {
            for (const MotCaractere& m : MotsCaracteres)
                if (mot == m.mot) resultat += QChar(m.caractere);
        }
    }
    return resultat;
}

} // namespace rtf
