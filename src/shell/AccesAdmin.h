#pragma once

#include <QByteArray>
#include <QString>

namespace programme {

// The administrator password is kept only as "pbkdf2-sha256:<rounds>:<salt>:<key>" (salt and key
// in base64): PBKDF2-HMAC-SHA256 of the password in UTF-8, slow enough that trying every short
// password takes days, not seconds. The single salted SHA-256 of earlier versions,
// "sha256:<salt>:<digest>", is still read.
QString EmpreinteMotDePasse(const QString& motDePasse, const QByteArray& sel);
// The same with a fresh random salt of 16 bytes.
QString EmpreinteMotDePasse(const QString& motDePasse);

// The rounds of a new digest.
inline constexpr int ToursEmpreinte = 600000;

// The digest used while the options hold none.
extern const QString EmpreinteAdminParDefaut;

// True when `saisi`, exactly as typed (no trimming), is the password of `empreinte`; an empty
// `empreinte` stands for the default one, a malformed one accepts nothing.
bool MotDePasseAdminValide(const QString& saisi, const QString& empreinte);

// Why no password can be checked now (the cryptography library, loaded at its first use, is
// missing or unfit), in French; empty when it can.
QString CauseChiffrementIndisponible();

} // namespace programme
