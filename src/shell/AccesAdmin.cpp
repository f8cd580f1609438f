/*
 * Derives and checks digests of a password, calling the cryptography library through function
 * pointers resolved at run time. Both the making of a digest and the check of a PBKDF2 one go
 * through DeriverCle, which takes its pointers from one cached load. A check splits the stored
 * text on ":", validates each field, recomputes the key with the stored salt and compares the
 * bytes. A failed load or derivation yields an empty key, which Egales refuses, so the check then
 * answers false.
 */
#include "AccesAdmin.h"

#include <QCryptographicHash>
#include <QLibrary>
#include <QRandomGenerator>
#include <QStringList>
#include <openssl/evp.h>
#include <openssl/opensslv.h>
#include <optional>

namespace programme {

namespace {

const QString PrefixePbkdf2 = QStringLiteral("pbkdf2-sha256");
const QString PrefixeAncien = QStringLiteral("sha256");
// A stored count beyond a few times the program's own would hold the window for seconds to
// minutes at each check (the options file is the user's to edit): such a digest is malformed.
constexpr qint64 ToursMaximum = 4 * static_cast<qint64>(ToursEmpreinte);

// The cryptography library is loaded at the first derivation, not with the windows: every start
// of a window would wait for it, and only the administrator's password uses it.
struct Chiffrement {
    // The headers give only the pointer types; the addresses come from the library once it is
    // loaded.
    decltype(&PKCS5_PBKDF2_HMAC) pbkdf2 = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    // Empty exactly when both pointers are usable; DeriverCle tests it before calling through
    // them.
    QString cause;
};

const Chiffrement& BibliothequeChiffrement() {
    // Runs once per process and keeps its result, a failure included: a library installed later is
    // seen only after a restart.
    static const Chiffrement chiffrement = [] {
        Chiffrement c;
        // The major version asked for is that of the headers, so the resolved functions match the
        // pointer types above.
        QLibrary bibliotheque(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
        // The pointers outlive this local object, so the library has to stay mapped.
        bibliotheque.setLoadHints(QLibrary::PreventUnloadHint);
        if (bibliotheque.load()) {
            c.pbkdf2 = reinterpret_cast<decltype(c.pbkdf2)>(bibliotheque.resolve("PKCS5_PBKDF2_HMAC"));
            c.sha256 = reinterpret_cast<decltype(c.sha256)>(bibliotheque.resolve("EVP_sha256"));
        }
        // Reached both when the load fails and when a symbol is missing; either way errorString
        // completes the message.
        if (!c.pbkdf2 || !c.sha256)
            c.cause =
                QStringLiteral("Le mot de passe ne peut pas être vérifié : la bibliothèque de chiffrement "
                               "\"libcrypto.so.%1\" est absente ou ne peut pas être chargée "
                               "(réinstallez OpenSSL) : ")
                    .arg(OPENSSL_VERSION_MAJOR) +
                bibliotheque.errorString();
        return c;
    }();
    return chiffrement;
}

QByteArray DeriverCle(const QString& motDePasse, const QByteArray& sel, int tours) {
    const Chiffrement& chiffrement = BibliothequeChiffrement();
    if (!chiffrement.cause.isEmpty()) return {};
    const QByteArray mot = motDePasse.toUtf8();
    // 32 bytes is the length of a SHA-256 output, and the size MotDePasseAdminValide demands of a
    // stored key.
    QByteArray cle(32, '\0');
    if (chiffrement.pbkdf2(mot.constData(), static_cast<int>(mot.size()),
                           reinterpret_cast<const unsigned char*>(sel.constData()),
                           static_cast<int>(sel.size()), tours, chiffrement.sha256(),
                           static_cast<int>(cle.size()), reinterpret_cast<unsigned char*>(cle.data())) != 1)
        return {};
    return cle;
}

std::optional<QByteArray> Base64(const QString& texte) {
    // Decoding stops at the first invalid character instead of skipping it, so a damaged field
    // gives nullopt rather than other bytes.
    auto decode = QByteArray::fromBase64Encoding(texte.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decode) return std::nullopt;
    return decode.decoded;
}

// Compared in full whatever the first difference, so the time says nothing.
bool Egales(const QByteArray& a, const QByteArray& b) {
    // Two empty arrays do not count as equal: an empty key is how DeriverCle reports failure.
    if (a.size() != b.size() || a.isEmpty()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

const QString EmpreinteAdminParDefaut = QStringLiteral(
    "pbkdf2-sha256:600000:NIjPMMoFJJzCYY44hpNt8A==:xYq0vT5ZDT6+7ptQ58AGqgOkdeju5Ss5xXFt+sz0Bgs=");

QString EmpreinteMotDePasse(const QString& motDePasse, const QByteArray& sel) {
    return PrefixePbkdf2 + u':' + QString::number(ToursEmpreinte) + u':' +
           QString::fromLatin1(sel.toBase64()) + u':' +
           QString::fromLatin1(DeriverCle(motDePasse, sel, ToursEmpreinte).toBase64());
}

QString EmpreinteMotDePasse(const QString& motDePasse) {
    QByteArray sel(16, '\0');
    // Filled as four 32-bit words, 16 / 4, from the system's generator.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sel.data()), sel.size() / 4);
    return EmpreinteMotDePasse(motDePasse, sel);
}

QString CauseChiffrementIndisponible() {
    return BibliothequeChiffrement().cause;
}

bool MotDePasseAdminValide(const QString& saisi, const QString& empreinte) {
    // Base64 has no ":", so the count of parts tells the formats apart: four with a round count,
    // three without.
    const QStringList parties = (empreinte.isEmpty() ? EmpreinteAdminParDefaut : empreinte).split(u':');
    if (parties.size() == 4 && parties[0] == PrefixePbkdf2) {
        bool nombre = false;
        const qint64 tours = parties[1].toLongLong(&nombre);
        const auto sel = Base64(parties[2]);
        const auto attendu = Base64(parties[3]);
        // Everything is checked before the costly derivation. The upper bound, 4 * 600000 =
        // 2400000, also keeps the cast of the rounds to int exact.
        if (!nombre || tours < 1 || tours > ToursMaximum || !sel || !attendu || attendu->size() != 32)
            return false;
        return Egales(DeriverCle(saisi, *sel, static_cast<int>(tours)), *attendu);
    }
    if (parties.size() == 3 && parties[0] == PrefixeAncien) {
        const auto sel = Base64(parties[1]);
        const auto attendu = Base64(parties[2]);
        if (!sel || !attendu || attendu->size() != 32) return false;
        // In this format the salt's bytes come before the password's; the other order would give
        // another digest.
        return Egales(QCryptographicHash::hash(*sel + saisi.toUtf8(), QCryptographicHash::Sha256), *attendu);
    }
    return false;
}

} // namespace programme
