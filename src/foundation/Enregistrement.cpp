/*
 * Converts between the raw bytes of fixed-layout records and typed fields at given offsets.
 * Numbers of either direction pass through a `Brut` method that handles the least significant byte
 * first, whatever the machine's own order, while floating values travel as their bit patterns.
 * Running past the end is not an error: the reader supplies zeros or blanks and the writer drops
 * the excess. LireOctetsFichier provides the bytes that a reader is built on.
 */
#include "Enregistrement.h"

#include "Codec1252.h"
#include "Fichiers.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace fondation {

QString LecteurEnregistrement::Texte(qsizetype position, qsizetype largeur) const {
    if (largeur <= 0) return QString();
    QByteArrayView champ;
    if (position >= 0 && position < octets_.size())
        champ = QByteArrayView(octets_).sliced(position, std::min(largeur, octets_.size() - position));
    // Trailing NULs pad a field as blanks do: a field of NULs is an empty one.
    while (!champ.isEmpty() && (champ.back() == '\0' || champ.back() == ' '))
        champ.chop(1);
    // Made at its full width at once: the padding needs no second allocation.
    QString texte;
    texte.reserve(largeur);
    DecoderAnsi(champ, texte);
    // Pads to the full width, so a field of width 5 holding "AB" and three NULs gives "AB" and
    // three blanks. A field wholly past the end gives blanks only.
    texte.resize(largeur, u' ');
    return texte;
}

// The bytes 34 12 (hexadecimal) give 0x1234; if the record ends after the first, the result is
// 0x0034.
std::uint64_t LecteurEnregistrement::Brut(qsizetype position, int taille) const {
    std::uint64_t valeur = 0;
    for (int i = 0; i < taille; ++i) {
        const qsizetype p = position + i;
        // Through `unsigned char`, since a signed byte such as 0xFF would widen to all ones and
        // spoil the higher bytes.
        const std::uint64_t octet = p < octets_.size() ? static_cast<unsigned char>(octets_[p]) : 0;
        valeur |= octet << (8 * i);
    }
    return valeur;
}

std::int16_t LecteurEnregistrement::Entier16(qsizetype position) const {
    // The cast restores the sign: FF FF is 65535 in `Brut` and -1 here.
    return static_cast<std::int16_t>(Brut(position, 2));
}

std::int32_t LecteurEnregistrement::Entier32(qsizetype position) const {
    return static_cast<std::int32_t>(Brut(position, 4));
}

float LecteurEnregistrement::Simple(qsizetype position) const {
    // Reinterprets the bits without converting the number: 00 00 80 3F reads as 1.0.
    return std::bit_cast<float>(static_cast<std::uint32_t>(Brut(position, 4)));
}

double LecteurEnregistrement::Double(qsizetype position) const {
    return std::bit_cast<double>(Brut(position, 8));
}

void EcrivainEnregistrement::Brut(qsizetype position, std::uint64_t valeur, int taille) {
    for (int i = 0; i < taille; ++i) {
        const qsizetype p = position + i;
        // Tested byte by byte, so a field that straddles the end keeps the part that fits.
        if (p >= 0 && p < octets_.size()) octets_[p] = static_cast<char>((valeur >> (8 * i)) & 0xFF);
    }
}

void EcrivainEnregistrement::Texte(qsizetype position, qsizetype largeur, const QString& valeur) {
    // Cut after encoding, so the width counts bytes of the record; the blanks then cover whatever
    // the rest of the field held.
    QByteArray champ = EncoderAnsi(valeur).left(largeur);
    champ.append(QByteArray(largeur - champ.size(), ' '));
    Octets(position, champ);
}

void EcrivainEnregistrement::Entier16(qsizetype position, std::int16_t valeur) {
    Brut(position, static_cast<std::uint16_t>(valeur), 2);
}

void EcrivainEnregistrement::Entier32(qsizetype position, std::int32_t valeur) {
    Brut(position, static_cast<std::uint32_t>(valeur), 4);
}

void EcrivainEnregistrement::Simple(qsizetype position, float valeur) {
    Brut(position, std::bit_cast<std::uint32_t>(valeur), 4);
}

void EcrivainEnregistrement::Double(qsizetype position, double valeur) {
    Brut(position, std::bit_cast<std::uint64_t>(valeur), 8);
}

void EcrivainEnregistrement::Octets(qsizetype position, const QByteArray& valeur) {
    for (qsizetype i = 0; i < valeur.size(); ++i) {
        const qsizetype p = position + i;
        if (p >= 0 && p < octets_.size()) octets_[p] = valeur[i];
    }
}

bool LireOctetsFichier(const QString& chemin, qint64 position, qsizetype longueur, QByteArray& octets,
                       QString* erreur) {
    LectureFichier lecture = LireFichierOrdinaire(chemin, position, longueur);
    // Replaced even on failure, so the caller's earlier bytes are lost; `erreur` is written only
    // on failure.
    octets = std::move(lecture.octets);
    if (!lecture.Lu() && erreur) *erreur = lecture.cause;
    return lecture.Lu();
}

} // namespace fondation
