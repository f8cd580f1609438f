/*
 * Reads and writes the fixed-layout records of annual and perennial crops, and derives names,
 * units and file names from the crop or activity held as current in EtatCultures. Each layout is
 * written once, as a template that lists offsets and fields; given LectureChamps it fills a
 * structure from the record, given EcritureChamps it does the reverse, so a changed offset applies
 * to both directions. The accessors at the end read the current state and change nothing.
 */
#include "Cultures.h"

#include "foundation/Enregistrement.h"
#include "foundation/Regional.h"

#include <cmath>

namespace tableaux_cultures {

namespace {

// Culture is a template parameter too, so that the same body accepts a structure to fill and a
// const one to write out.
template <class Acces, class Culture> void ChampsCulture(const Acces& a, Culture& c) {
    a.Simple(0, c.Numero);
    a.Texte(4, 23, c.Nom);
    // 27: six characters Quiltar does not use.
    a.Texte(33, 1, c.UniteRendement);
    // 34: a 16-bit field Quiltar does not use.
    a.Entier16(36, c.UniteSurface);
    a.Entier16(38, c.Derobee);
    a.Entier16(40, c.TypeLigne);
    // Series 1 to 15, four unused bytes at 702, then series 16 to 37.
    for (int k = 0; k < 37; ++k) {
        // A series is 11 values of 4 bytes, 44 in all. The first fifteen end at 42 + 15 x 44 =
        // 702; the gap pushes k = 15 to 706, and the last, k = 36, starts at 706 + 21 x 44 = 1630.
        const qsizetype debut = k < 15 ? 42 + 44 * k : 706 + 44 * (k - 15);
        for (int annee = 0; annee < 11; ++annee)
            a.Simple(debut + 4 * annee, c.Series[k][annee]);
    }
}

template <class Acces, class Culture> void ChampsCulturePerenne(const Acces& a, Culture& c) {
    a.Entier16(0, c.Numero);
    a.Texte(2, 30, c.Nom);
    a.Entier16(32, c.TypeLigne);
    a.Entier16(34, c.UniteSurface);
    // 36: four bytes Quiltar does not use.
    a.Entier16(40, c.UniteRendement);
    a.Entier16(42, c.AnneesPleineProduction);
    // 44, 48 and 50: 16-bit fields Quiltar does not use.
    a.Entier16(46, c.DureeAmortissement);
}

QString UniteSurface(std::int16_t unite) {
    switch (unite) {
    case 0:
        return QStringLiteral("ha");
    case 1:
        return QStringLiteral("are");
    case 2:
        return QStringLiteral("m²");
    // A unit code outside 0 to 2 gives an empty string, not an error.
    default:
        return {};
    }
}

// A crop number as it names a file: a whole number in plain digits.
QString TexteNumero(float numero) {
    // The bound keeps the cast to qint64 within range, and isfinite keeps infinities and NaN away
    // from it. A crop number of 12.0 gives "12", hence the file Cult12.don; other values take the
    // text of TexteSimple.
    if (std::isfinite(numero) && numero == std::trunc(numero) && std::fabs(numero) < 1e9f)
        return QString::number(static_cast<qint64>(numero));
    return fondation::TexteSimple(numero);
}

} // namespace

EnregistrementCulture DecoderCulture(const fondation::LecteurEnregistrement& lecteur, qsizetype position) {
    EnregistrementCulture culture;
    ChampsCulture(fondation::LectureChamps{lecteur, position}, culture);
    return culture;
}

void EncoderCulture(fondation::EcrivainEnregistrement& ecrivain, qsizetype position,
                    const EnregistrementCulture& culture) {
    // The list makes no call for the bytes it skips, such as 27 to 32, so nothing from `culture`
    // goes there.
    ChampsCulture(fondation::EcritureChamps{ecrivain, position}, culture);
}

EnregistrementCulturePerenne DecoderCulturePerenne(const fondation::LecteurEnregistrement& lecteur,
                                                   qsizetype position) {
    EnregistrementCulturePerenne culture;
    ChampsCulturePerenne(fondation::LectureChamps{lecteur, position}, culture);
    return culture;
}

void EncoderCulturePerenne(fondation::EcrivainEnregistrement& ecrivain, qsizetype position,
                           const EnregistrementCulturePerenne& culture) {
    ChampsCulturePerenne(fondation::EcritureChamps{ecrivain, position}, culture);
}

float NumeroCulture(const EtatCultures& etat) {
    return etat.CultureCourante.Numero;
}

QString UniteSurfaceCulture(const EtatCultures& etat) {
    return UniteSurface(etat.CultureCourante.UniteSurface);
}

QString NomCulture(const EtatCultures& etat) {
    return etat.CultureCourante.Nom;
}

float NumeroCulturePerenne(const EtatCultures& etat) {
    return etat.CulturePerenneCourante.Numero;
}

QString UniteSurfaceCulturePerenne(const EtatCultures& etat) {
    return UniteSurface(etat.CulturePerenneCourante.UniteSurface);
}

QString NomCulturePerenne(const EtatCultures& etat) {
    return etat.CulturePerenneCourante.Nom;
}

QString NumModeleActiLibre(const EtatCultures& etat) {
    const int numero = etat.ModeleActiLibreCourant;
    // One digit is padded to two: 7 gives "07" and the file AL07AL.don, 12 gives AL12AL.don.
    return (numero < 10 ? QStringLiteral("0") : QString()) + QString::number(numero);
}

QString NomModeleActiLibre(const EtatCultures& etat) {
    return etat.NomModeleActiLibreCourant;
}

QString NomFichierCulture(const EtatCultures& etat) {
    return QStringLiteral("Cult") + TexteNumero(NumeroCulture(etat)) + QStringLiteral(".don");
}

QString NomFichierCulturePerenne(const EtatCultures& etat) {
    return QStringLiteral("CltP") + TexteNumero(NumeroCulturePerenne(etat)) + QStringLiteral(".don");
}

QString NomFichierActiLibre(const EtatCultures& etat) {
    return QStringLiteral("AL") + NumModeleActiLibre(etat) + QStringLiteral("AL.don");
}

} // namespace tableaux_cultures
