/*
 * Checks the binary layout of annual and perennial crop records, and the names, units and file
 * names derived from the current crops and activity model. The record tests write fields at fixed
 * byte offsets, decode them, then encode the result into a blank writer and compare whole buffers,
 * so a field read and written at the same wrong place still fails. The last test needs no files:
 * it sets a state object by hand and queries it.
 */
#include "tables_crops/Cultures.h"

#include "foundation/Enregistrement.h"

#include <gtest/gtest.h>

TEST(Cultures, EnregistrementCultureAuxPositionsDeKalvo) {
    fondation::EcrivainEnregistrement ecrivain(tableaux_cultures::EnregistrementCulture::Taille);
    ecrivain.Simple(0, 12);
    ecrivain.Texte(4, 23, QStringLiteral("Blé"));
    ecrivain.Texte(33, 1, QStringLiteral("1"));
    ecrivain.Entier16(36, 2);
    ecrivain.Entier16(38, 1);
    ecrivain.Entier16(40, 4);
    // A series holds 11 years of 4-byte floats, 44 bytes in all, so series s up to 15 starts at 42
    // + 44 * (s - 1). Series 15 starts at 658 and its year 10 sits at 698, ending at 702.
    ecrivain.Simple(42, 71.5f);        // series 1, year 0
    ecrivain.Simple(658 + 40, 3.25f);  // series 15, year 10
    ecrivain.Simple(702, 999);         // unused, between series 15 and 16
    // The 4-byte gap shifts the later series: series s from 16 starts at 706 + 44 * (s - 16),
    // which puts series 37 at 1630.
    ecrivain.Simple(706, 8.5f);        // series 16, year 0
    ecrivain.Simple(1630 + 40, 1.75f); // series 37, year 10
    const QByteArray octets = ecrivain.Resultat();

    const tableaux_cultures::EnregistrementCulture c =
        tableaux_cultures::DecoderCulture(fondation::LecteurEnregistrement(octets));
    EXPECT_EQ(c.Numero, 12.0f);
    // Decoding keeps the padding: 3 letters and 20 spaces fill the 23-byte field, so callers
    // wanting the bare name must trim it.
    EXPECT_EQ(c.Nom, QStringLiteral("Blé") + QString(20, u' '));
    EXPECT_EQ(c.UniteRendement, QStringLiteral("1"));
    EXPECT_EQ(c.UniteSurface, 2);
    EXPECT_EQ(c.Derobee, 1);
    EXPECT_EQ(c.TypeLigne, 4);
    EXPECT_EQ(c.Series[0][0], 71.5f);
    EXPECT_EQ(c.Series[14][10], 3.25f);
    EXPECT_EQ(c.Series[15][0], 8.5f);
    EXPECT_EQ(c.Series[36][10], 1.75f);

    // The writer lays the fields where the reader found them; unused places stay blank.
    fondation::EcrivainEnregistrement reecrit(tableaux_cultures::EnregistrementCulture::Taille);
    tableaux_cultures::EncoderCulture(reecrit, 0, c);
    QByteArray attendu = octets;
    // The decoded record has no place for the 999 written in the gap, so the round trip leaves
    // zeros there.
    attendu.replace(702, 4, QByteArray(4, '\0'));
    EXPECT_EQ(reecrit.Resultat(), attendu);

    // Third record of a list file; a record past the end reads as zeros.
    const QByteArray liste = QByteArray(2 * tableaux_cultures::EnregistrementCulture::Taille, '\0') + octets;
    EXPECT_EQ(tableaux_cultures::DecoderCulture(fondation::LecteurEnregistrement(liste),
                                                2 * tableaux_cultures::EnregistrementCulture::Taille)
                  .Numero,
              12.0f);
    // The list holds three records, so this offset equals its size and the whole read falls past
    // the end.
    EXPECT_EQ(tableaux_cultures::DecoderCulture(fondation::LecteurEnregistrement(liste),
                                                3 * tableaux_cultures::EnregistrementCulture::Taille)
                  .TypeLigne,
              0);
}

TEST(Cultures, EnregistrementCulturePerenneAuxPositionsDeKalvo) {
    fondation::EcrivainEnregistrement ecrivain(tableaux_cultures::EnregistrementCulturePerenne::Taille);
    // Unlike the annual record, the number here is a 16-bit integer and the yield unit is an
    // integer, not a character.
    ecrivain.Entier16(0, 3);
    ecrivain.Texte(2, 30, QStringLiteral("Noyers"));
    ecrivain.Entier16(32, 1);
    ecrivain.Entier16(34, 2);
    ecrivain.Entier16(40, 3);
    ecrivain.Entier16(42, 6);
    ecrivain.Entier16(46, 20);
    const tableaux_cultures::EnregistrementCulturePerenne c =
        tableaux_cultures::DecoderCulturePerenne(fondation::LecteurEnregistrement(ecrivain.Resultat()));
    EXPECT_EQ(c.Numero, 3);
    EXPECT_EQ(c.Nom.size(), 30);
    EXPECT_EQ(c.Nom.trimmed(), QStringLiteral("Noyers"));
    EXPECT_EQ(c.TypeLigne, 1);
    EXPECT_EQ(c.UniteSurface, 2);
    EXPECT_EQ(c.UniteRendement, 3);
    EXPECT_EQ(c.AnneesPleineProduction, 6);
    EXPECT_EQ(c.DureeAmortissement, 20);
    fondation::EcrivainEnregistrement reecrit(tableaux_cultures::EnregistrementCulturePerenne::Taille);
    tableaux_cultures::EncoderCulturePerenne(reecrit, 0, c);
    // No bytes are patched here: the places left unset, such as 36, 38 and 44, must come back
    // unchanged.
    EXPECT_EQ(reecrit.Resultat(), ecrivain.Resultat());
}

TEST(Cultures, CulturesCourantesEtNomsDeFichiers) {
    tableaux_cultures::EtatCultures etat;
    // Before any crop is read: crop 0, hectares, model 0.
    EXPECT_EQ(tableaux_cultures::NumeroCulture(etat), 0.0f);
    EXPECT_EQ(tableaux_cultures::UniteSurfaceCulture(etat), QStringLiteral("ha"));
    EXPECT_EQ(tableaux_cultures::NomFichierCulture(etat), QStringLiteral("Cult0.don"));
    EXPECT_EQ(tableaux_cultures::NomFichierCulturePerenne(etat), QStringLiteral("CltP0.don"));
    EXPECT_EQ(tableaux_cultures::NomFichierActiLibre(etat), QStringLiteral("AL00AL.don"));

    etat.CultureCourante.Numero = 12;
    etat.CultureCourante.Nom = QStringLiteral("Blé") + QString(20, u' ');
    etat.CultureCourante.UniteSurface = 2;
    etat.CulturePerenneCourante.Numero = 3;
    // Unit 5 has no label, so the query below gives an empty string, not hectares.
    etat.CulturePerenneCourante.UniteSurface = 5;
    etat.ModeleActiLibreCourant = 7;
    etat.NomModeleActiLibreCourant = QStringLiteral("Poules");
    EXPECT_EQ(tableaux_cultures::NomFichierCulture(etat), QStringLiteral("Cult12.don"));
    EXPECT_EQ(tableaux_cultures::NomFichierCulturePerenne(etat), QStringLiteral("CltP3.don"));
    EXPECT_EQ(tableaux_cultures::NomFichierActiLibre(etat), QStringLiteral("AL07AL.don"));
    EXPECT_EQ(tableaux_cultures::NumModeleActiLibre(etat), QStringLiteral("07"));
    EXPECT_EQ(tableaux_cultures::NomCulture(etat).size(), 23);
    EXPECT_EQ(tableaux_cultures::UniteSurfaceCulture(etat), QStringLiteral("m²"));
    EXPECT_EQ(tableaux_cultures::UniteSurfaceCulturePerenne(etat), QString());
    EXPECT_EQ(tableaux_cultures::NumeroCulturePerenne(etat), 3.0f);
    EXPECT_EQ(tableaux_cultures::NomModeleActiLibre(etat), QStringLiteral("Poules"));
    // Padding to two digits applies below ten only: 7 gives "07", 10 stays "10".
    etat.ModeleActiLibreCourant = 10;
    EXPECT_EQ(tableaux_cultures::NumModeleActiLibre(etat), QStringLiteral("10"));
    etat.CulturePerenneCourante.UniteSurface = 1;
    EXPECT_EQ(tableaux_cultures::UniteSurfaceCulturePerenne(etat), QStringLiteral("are"));
}
