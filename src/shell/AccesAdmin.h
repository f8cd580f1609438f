#pragma once

#include <QByteArray>
#include <QString>

// The administrator password is kept only as "sha256:<salt>:<digest>" (both in base64), the
// digest taken over the salt followed by the password in UTF-8.
QString EmpreinteMotDePasse(const QString& motDePasse, const QByteArray& sel);
// The same with a fresh random salt of 16 bytes.
QString EmpreinteMotDePasse(const QString& motDePasse);

// The digest used while the options hold none.
extern const QString EmpreinteAdminParDefaut;

// True when `saisi`, exactly as typed (no trimming), is the password of `empreinte`; an empty
// `empreinte` stands for the default one, a malformed one accepts nothing.
bool MotDePasseAdminValide(const QString& saisi, const QString& empreinte);
