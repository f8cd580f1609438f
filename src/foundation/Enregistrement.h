#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace fondation {

// Fixed-layout records are decoded field by field at their offsets, little-endian: never by
// casting a structure. Past the end of what was read, numbers read 0 and texts blanks, so a
// short file reads as a blank record.
class LecteurEnregistrement {
public:
    explicit LecteurEnregistrement(QByteArray octets) : octets_(std::move(octets)) {}

    // The text of the field, decoded from Windows-1252, padding kept; trailing NULs read as the
    // blanks they stand for.
    QString Texte(qsizetype position, qsizetype largeur) const;
    std::int16_t Entier16(qsizetype position) const;
    std::int32_t Entier32(qsizetype position) const;
    float Simple(qsizetype position) const;
    double Double(qsizetype position) const;

    const QByteArray& Octets() const { return octets_; }

private:
    std::uint64_t Brut(qsizetype position, int taille) const;
    QByteArray octets_;
};

// Writes fields into a record of fixed size, zero-filled beforehand.
class EcrivainEnregistrement {
public:
    explicit EcrivainEnregistrement(qsizetype taille) : octets_(taille, '\0') {}

    // Windows-1252 text padded with blanks to its width (cut when longer).
    void Texte(qsizetype position, qsizetype largeur, const QString& valeur);
    void Entier16(qsizetype position, std::int16_t valeur);
    void Entier32(qsizetype position, std::int32_t valeur);
    void Simple(qsizetype position, float valeur);
    void Double(qsizetype position, double valeur);
    // Raw bytes, cut at the end of the record.
    void Octets(qsizetype position, const QByteArray& valeur);

    const QByteArray& Resultat() const { return octets_; }

private:
    void Brut(qsizetype position, std::uint64_t valeur, int taille);
    QByteArray octets_;
};

// Field access from a base offset, so that one description of a record's layout, written as a
// template over the access, serves both the reader and the writer.
struct LectureChamps {
    const LecteurEnregistrement& l;
    qsizetype base = 0;
    void Texte(qsizetype p, qsizetype largeur, QString& v) const { v = l.Texte(base + p, largeur); }
    void Entier16(qsizetype p, std::int16_t& v) const { v = l.Entier16(base + p); }
    void Entier32(qsizetype p, std::int32_t& v) const { v = l.Entier32(base + p); }
    void Simple(qsizetype p, float& v) const { v = l.Simple(base + p); }
    LectureChamps Decale(qsizetype p) const { return {l, base + p}; }
};

struct EcritureChamps {
    EcrivainEnregistrement& e;
    qsizetype base = 0;
    void Texte(qsizetype p, qsizetype largeur, const QString& v) const { e.Texte(base + p, largeur, v); }
    void Entier16(qsizetype p, std::int16_t v) const { e.Entier16(base + p, v); }
    void Entier32(qsizetype p, std::int32_t v) const { e.Entier32(base + p, v); }
    void Simple(qsizetype p, float v) const { e.Simple(base + p, v); }
    EcritureChamps Decale(qsizetype p) const { return {e, base + p}; }
};

// Reads at most `longueur` bytes at `position` of a regular file opened read-only (fewer near its
// end). False when the file is missing, is not a regular file or cannot be read; `erreur` then
// receives the cause in French.
bool LireOctetsFichier(const QString& chemin, qint64 position, qsizetype longueur, QByteArray& octets,
                       QString* erreur = nullptr);

} // namespace fondation
