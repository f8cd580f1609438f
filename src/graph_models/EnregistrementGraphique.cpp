/*
 * Maps one 1224-byte library record to and from its struct through a single set of field lists.
 * Each Champs... template names a field's offset and width once, and the accessor passed in
 * decides whether the field is read or written, so the two directions cannot drift apart. Decoding
 * fills a fresh struct; encoding passes a const one, which is why the struct type is a template
 * parameter too.
 */
#include "EnregistrementGraphique.h"

#include "foundation/Enregistrement.h"

#include <algorithm>

namespace modeles_graphiques {

namespace {

template <class Acces, class Zone> void ChampsZone(const Acces& a, Zone& z) {
    a.Simple(0, z.MinX);
    a.Simple(4, z.MaxX);
    a.Simple(8, z.MinY);
    a.Simple(12, z.MaxY);
}

template <class Acces, class Format> void ChampsFormat(const Acces& a, Format& f) {
    a.Entier16(0, f.RetourLigne);
    a.Entier16(2, f.Orientation);
    a.Entier16(4, f.Reserve);
}

template <class Acces, class Axe> void ChampsAxe(const Acces& a, Axe& x) {
    a.Texte(0, AxeGraphique::LargeurTitre, x.Titre);
    a.Entier16(40, x.TaillePolice);
    a.Entier16(42, x.Epaisseur);
}

// Offsets count from the start of the series; the caller's Decale supplies its base. The last
// field, 4 bytes at 72, ends the 76 bytes of SerieGraphique::Taille.
template <class Acces, class Serie> void ChampsSerie(const Acces& a, Serie& s) {
    a.Texte(0, SerieGraphique::LargeurCode, s.Code);
    a.Texte(12, SerieGraphique::LargeurLegende, s.Legende);
    a.Entier16(34, s.TypeSerie);
    a.Texte(36, SerieGraphique::LargeurFichier, s.Fichier);
    a.Entier16(48, s.AxeSecondaire);
    a.Entier16(50, s.Rouge);
    a.Entier16(52, s.Vert);
    a.Entier16(54, s.Bleu);
    a.Entier16(56, s.EpaisseurTrait);
    a.Entier16(58, s.Brosse);
    a.Texte(60, 10, s.Reserve1);
    a.Entier16(70, s.Reserve2);
    a.Entier32(72, s.Reserve3);
}

// A field missing here would be lost on save, and also ignored by MemeModele and Normalise, which
// compare encoded bytes.
template <class Acces, class Graphique> void ChampsGraphique(const Acces& a, Graphique& g) {
    a.Entier16(0, g.Reserve1);
    a.Texte(2, EnregistrementGraphique::LargeurTitre, g.Titre);
    a.Entier16(62, g.TypeGraphique);
    a.Entier16(64, g.AfficherLegende);
    a.Entier16(66, g.NbSeries);
    a.Entier16(68, g.Empilement);
    a.Texte(70, EnregistrementGraphique::LargeurNote, g.Note);
    // All ten slots are carried, whatever NbSeries says. The third (s = 2) starts at 170 + 76 * 2
    // = 322, and the tenth ends at 930, where InversionSeries begins.
    for (int s = 0; s < NbSeriesMax; ++s)
        ChampsSerie(a.Decale(170 + SerieGraphique::Taille * s), g.Series[s]);
    a.Entier16(930, g.InversionSeries);
    a.Entier16(932, g.EspaceBarres);
    a.Entier16(934, g.EspaceAnnees);
    a.Entier16(936, g.EspaceSeries);
    ChampsZone(a.Decale(938), g.ZoneTitre);
    ChampsZone(a.Decale(954), g.ZoneTrace);
    ChampsZone(a.Decale(970), g.ZoneLegende);
    ChampsZone(a.Decale(986), g.ZoneNote);
    a.Simple(1002, g.Elevation3D);
    a.Simple(1006, g.Rotation3D);
    ChampsFormat(a.Decale(1010), g.FormatTitre);
    ChampsFormat(a.Decale(1016), g.FormatNote);
    // Four axes of 44 bytes fill 1022 to 1197, just before the title's font size.
    for (int k = 0; k < NbAxes; ++k)
        ChampsAxe(a.Decale(1022 + 44 * k), g.Axes[k]);
    a.Entier16(1198, g.TaillePoliceTitre);
    a.Texte(1200, 18, g.Reserve2);
    a.Entier16(1218, g.Reserve3);
    a.Entier32(1220, g.Reserve4);
}

} // namespace

int EnregistrementGraphique::NbSeriesUtiles() const {
    // A stored -3 gives 0 and 37 gives 10; NbSeries itself is left as read.
    return std::clamp<int>(NbSeries, 0, NbSeriesMax);
}

EnregistrementGraphique DecoderGraphique(const QByteArray& octets) {
    const fondation::LecteurEnregistrement lecteur(octets);
    EnregistrementGraphique graphique;
    ChampsGraphique(fondation::LectureChamps{lecteur}, graphique);
    return graphique;
}

QByteArray EncoderGraphique(const EnregistrementGraphique& graphique) {
    fondation::EcrivainEnregistrement ecrivain(EnregistrementGraphique::Taille);
    ChampsGraphique(fondation::EcritureChamps{ecrivain}, graphique);
    return ecrivain.Resultat();
}

QString ChampFixe(const QString& texte, int largeur) {
    // Cut first, because leftJustified alone keeps a longer text whole: at width 4, "ABCDEF" gives
    // "ABCD" and "AB" gains two blanks.
    return texte.left(largeur).leftJustified(largeur, u' ');
}

} // namespace modeles_graphiques
