#include "Codec1252.h"

#include <array>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace fondation {

namespace {

// Characters of bytes 0x80 to 0x9F; the undefined ones keep their own code point.
constexpr std::array<char16_t, 32> TableHaute = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

char16_t CaractereAnsi(unsigned char octet) {
    if (octet >= 0x80 && octet <= 0x9F) return TableHaute[octet - 0x80];
    return octet;
}

int OctetAnsi(char16_t caractere) {
    if (caractere < 0x80 || (caractere >= 0xA0 && caractere <= 0xFF)) return caractere;
    for (int i = 0; i < 32; ++i)
        if (TableHaute[i] == caractere) return 0x80 + i;
    return -1;
}

namespace {

void Decoder(QByteArrayView octets, QChar* caracteres) {
    char16_t* sortie = reinterpret_cast<char16_t*>(caracteres);
    for (qsizetype i = 0; i < octets.size(); ++i) {
        // Written here rather than called: every code of a model is decoded.
        const auto octet = static_cast<unsigned char>(octets[i]);
        sortie[i] = octet >= 0x80 && octet <= 0x9F ? TableHaute[octet - 0x80] : octet;
    }
}

} // namespace

QString DecoderAnsi(QByteArrayView octets) {
    QString texte(octets.size(), Qt::Uninitialized);
    Decoder(octets, texte.data());
    return texte;
}

void DecoderAnsi(QByteArrayView octets, QString& texte) {
    texte.resize(octets.size());
    Decoder(octets, texte.data());
}

QByteArray EncoderAnsi(QStringView texte) {
    // Whole generated documents pass here, mostly plain ASCII, which the Latin-1 conversion
    // writes alike and fast.
    const QChar* source = texte.constData();
    char16_t ou = 0;
    for (qsizetype i = 0; i < texte.size(); ++i)
        ou |= source[i].unicode();
    if (ou < 0x80 && !texte.isEmpty()) return texte.toLatin1();
    QByteArray octets;
    EncoderAnsi(texte, octets);
    return octets;
}

void EncoderAnsi(QStringView texte, QByteArray& octets) {
    octets.resize(texte.size());
    char* sortie = octets.data();
    const char16_t* source = texte.utf16();
    qsizetype i = 0;
#ifdef __SSE2__
    // Sixteen ASCII characters at a time, until one is not.
    const __m128i horsAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    for (; i + 16 <= texte.size(); i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i + 8));
        const __m128i hors = _mm_and_si128(_mm_or_si128(a, b), horsAscii);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(hors, _mm_setzero_si128())) != 0xFFFF) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sortie + i), _mm_packus_epi16(a, b));
    }
#endif
    for (; i < texte.size(); ++i) {
        const char16_t u = source[i];
        if (u < 0x80) {
            sortie[i] = static_cast<char>(u);
        } else {
            const int o = OctetAnsi(u);
            sortie[i] = static_cast<char>(o < 0 ? '?' : o);
        }
    }
}

QStringList CaracteresNonAnsi(const QString& texte) {
    QStringList absents;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        // A character beyond the basic plane is one character for the user, two units here.
        const qsizetype longueur = texte[i].isHighSurrogate() && i + 1 < texte.size() ? 2 : 1;
        const QString caractere = texte.mid(i, longueur);
        if (OctetAnsi(texte[i].unicode()) < 0 && !absents.contains(caractere)) absents << caractere;
        i += longueur - 1;
    }
    return absents;
}

} // namespace fondation
