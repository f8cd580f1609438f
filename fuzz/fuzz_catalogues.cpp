// Series catalogues read from arbitrary bytes, in two catalogues so that groups shared between
// catalogues are reached. The first byte's low bit chooses how the rest is taken: as the files'
// bytes (its other bits say how many whole records go to the first file), or as short records
// written from a small alphabet, where shared groups, taken keys and codes without "-" come
// often. Whatever the bytes, the tree keeps a parent before each child, offers no more series
// than there are records, and copies whole.

#include "foundation/Enregistrement.h"
#include "graph_models/ArbreSeries.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// A new file each time: truncating one in place makes some file systems flush it on close.
void Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile::remove(chemin);
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size()) std::abort();
}

// The records one after the other: a flag byte (catalogue, Actif), then code, label, group and
// sub-group, each a length byte and that many letters.
class Lecture {
public:
    explicit Lecture(const QByteArray& octets) : octets_(octets) {}
    bool Fin() const { return position_ >= octets_.size(); }
    std::uint8_t Octet() { return Fin() ? 0 : std::uint8_t(octets_[position_++]); }
    QString Texte() {
        static constexpr char16_t Lettres[] = u"AB-. é";
        QString texte;
        for (int n = Octet() % 6; n > 0; --n)
            texte += QChar(Lettres[Octet() % 6]);
        return texte;
    }

private:
    const QByteArray& octets_;
    qsizetype position_ = 0;
};

std::pair<QByteArray, QByteArray> Enregistrements(const QByteArray& octets) {
    QByteArray catalogues[2];
    Lecture lecture(octets);
    while (!lecture.Fin()) {
        const std::uint8_t drapeaux = lecture.Octet();
        const int c = drapeaux & 1;
        modeles_graphiques::EnregistrementCfg cfg;
        cfg.Actif = std::int16_t((drapeaux >> 1) % 3);
        cfg.Code = lecture.Texte();
        cfg.Libelle = lecture.Texte();
        cfg.Groupe = lecture.Texte();
        cfg.SousGroupe = lecture.Texte();
        // A header is mostly active, so that the series after it are read.
        if (catalogues[c].isEmpty() && (drapeaux & 0x80) == 0) cfg.Actif = 1;
        fondation::EcrivainEnregistrement ecrivain(modeles_graphiques::EnregistrementCfg::Taille);
        modeles_graphiques::EncoderCfg(ecrivain, cfg);
        catalogues[c] += ecrivain.Resultat();
    }
    return {catalogues[0], catalogues[1]};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static const QTemporaryDir dossier;
    if (taille == 0 || !dossier.isValid()) return 0;
    const QByteArray octets(reinterpret_cast<const char*>(donnees) + 1, static_cast<qsizetype>(taille - 1));
    std::pair<QByteArray, QByteArray> fichiers;
    if (donnees[0] & 1) {
        fichiers = Enregistrements(octets);
    } else {
        const qsizetype coupure = std::min<qsizetype>(
            octets.size(), qsizetype(donnees[0] >> 1) * modeles_graphiques::EnregistrementCfg::Taille);
        fichiers = {octets.left(coupure), octets.mid(coupure)};
    }
    // "B-" + a group "" cannot be, but "B-" + "A" + ".CFG" can take the second catalogue's key.
    Ecrire(dossier.filePath(QStringLiteral("A.CFG")), fichiers.first);
    Ecrire(dossier.filePath(QStringLiteral("B-A.CFG")), fichiers.second);

    int dernier = 0;
    const fondation::ArbreCles arbre =
        modeles_graphiques::ChargerArbreSeries(dossier.path(), [&dernier](int p) {
            if (p < dernier || p > 100) std::abort();
            dernier = p;
        });
    if (dernier != 100 || arbre.Nombre() < 1 || arbre.Noeuds().first().cle != u"Racine") std::abort();
    qsizetype series = 0;
    for (const fondation::NoeudArbre& noeud : arbre.Noeuds()) {
        if (noeud.parent.isEmpty()) {
            if (&noeud != &arbre.Noeuds().first()) std::abort();
            continue;
        }
        const fondation::NoeudArbre* parent = arbre.Trouver(noeud.parent);
        if (!parent || parent->image == u"puce") std::abort();
        if (noeud.image == u"puce") {
            ++series;
            if (!noeud.cle.startsWith(u"A.DON+") && !noeud.cle.startsWith(u"B-A.DON+")) std::abort();
        }
    }
    if (series >
        (fichiers.first.size() + fichiers.second.size()) / modeles_graphiques::EnregistrementCfg::Taille)
        std::abort();
    const fondation::ArbreCles copie =
        modeles_graphiques::CopierArbreSeries(arbre, QStringLiteral("Copie"), false);
    if (copie.Nombre() != arbre.Nombre()) std::abort();
    for (qsizetype i = 1; i < arbre.Nombre(); ++i) {
        const fondation::NoeudArbre& a = arbre.Noeuds()[i];
        const fondation::NoeudArbre& c = copie.Noeuds()[i];
        if (a.cle != c.cle || a.texte != c.texte || a.image != c.image || a.parent != c.parent) std::abort();
    }
    return 0;
}
