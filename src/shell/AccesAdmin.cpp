#include "AccesAdmin.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString Prefixe = QStringLiteral("sha256");

QByteArray Condense(const QString& motDePasse, const QByteArray& sel) {
    return QCryptographicHash::hash(sel + motDePasse.toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

const QString EmpreinteAdminParDefaut =
    QStringLiteral("sha256:L1WK+fo9b8Ns9/CBNtYzKw==:GswX9JNWav5kcBwtemnF8jMF6yC4ldgorS3xvOxLx/s=");

QString EmpreinteMotDePasse(const QString& motDePasse, const QByteArray& sel) {
    return Prefixe + u':' + QString::fromLatin1(sel.toBase64()) + u':' +
           QString::fromLatin1(Condense(motDePasse, sel).toBase64());
}

QString EmpreinteMotDePasse(const QString& motDePasse) {
    QByteArray sel(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sel.data()), sel.size() / 4);
    return EmpreinteMotDePasse(motDePasse, sel);
}

bool MotDePasseAdminValide(const QString& saisi, const QString& empreinte) {
    const QStringList parties = (empreinte.isEmpty() ? EmpreinteAdminParDefaut : empreinte).split(u':');
    if (parties.size() != 3 || parties[0] != Prefixe) return false;
    const auto sel =
        QByteArray::fromBase64Encoding(parties[1].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto attendu =
        QByteArray::fromBase64Encoding(parties[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!sel || !attendu || attendu.decoded.size() != 32) return false;
    const QByteArray calcule = Condense(saisi, sel.decoded);
    // Compared in full whatever the first difference, so the time says nothing.
    unsigned char difference = 0;
    for (int i = 0; i < calcule.size(); ++i)
        difference |= static_cast<unsigned char>(calcule[i] ^ attendu.decoded[i]);
    return difference == 0;
}
