#include "Codec1252.h"

#include <array>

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

QString DecoderAnsi(QByteArrayView octets) {
    QString texte(octets.size(), Qt::Uninitialized);
    QChar* sortie = texte.data();
    for (qsizetype i = 0; i < octets.size(); ++i)
        sortie[i] = QChar(CaractereAnsi(static_cast<unsigned char>(octets[i])));
    return texte;
}

QByteArray EncoderAnsi(QStringView texte) {
    // Whole generated documents pass here, mostly plain ASCII, which the Latin-1 conversion
    // writes alike and fast.
    const QChar* source = texte.constData();
    char16_t ou = 0;
    for (qsizetype i = 0; i < texte.size(); ++i)
        ou |= source[i].unicode();
    if (ou < 0x80 && !texte.isEmpty()) return texte.toLatin1();
    QByteArray octets(texte.size(), Qt::Uninitialized);
    char* sortie = octets.data();
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const int o = OctetAnsi(source[i].unicode());
        sortie[i] = static_cast<char>(o < 0 ? '?' : o);
    }
    return octets;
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
