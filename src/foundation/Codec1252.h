#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace fondation {

// Every file of Kalvo and of Quiltar is Windows-1252 on disk. The five bytes that the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the matching C1 control characters and
// back, so that any byte string survives a decode and an encode unchanged.

QString DecoderAnsi(QByteArrayView octets);
// The same characters written into `texte`, whose room is used again when it is enough.
void DecoderAnsi(QByteArrayView octets, QString& texte);
QByteArray EncoderAnsi(QStringView texte);
// The same bytes written into `octets`, whose room is used again when it is enough.
void EncoderAnsi(QStringView texte, QByteArray& octets);

// The byte of a character, or -1 when Windows-1252 has no place for it.
int OctetAnsi(char16_t caractere);
// The character of a byte.
char16_t CaractereAnsi(unsigned char octet);
// The characters of the text that Windows-1252 has no place for, each once, in order; empty when
// the whole text can be written.
QStringList CaracteresNonAnsi(const QString& texte);

} // namespace fondation
