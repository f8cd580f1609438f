#include "foundation/Enregistrement.h"

#include "foundation/ResolveurFichiers.h"
#include "foundation/VarGlobalesKalvo.h"
#include "kalvo/EcritureKalvo.h"
#include "support/Fixtures.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(Enregistrement, ChampsPetitBoutisteEtLectureAuDelaDeLaFin) {
    fondation::EcrivainEnregistrement e(16);
    e.Entier16(0, -2);
    e.Entier32(2, 0x01020304);
    e.Simple(6, 1.5f);
    e.Texte(10, 6, QStringLiteral("Été"));
    const QByteArray& o = e.Resultat();
    EXPECT_EQ(o.left(6), QByteArray("\xFE\xFF\x04\x03\x02\x01", 6));
    EXPECT_EQ(o.mid(10), QByteArray("\xC9t\xE9   "));

    const fondation::LecteurEnregistrement l(o.left(12));
    EXPECT_EQ(l.Entier16(0), -2);
    EXPECT_EQ(l.Entier32(2), 0x01020304);
    EXPECT_EQ(l.Simple(6), 1.5f);
    // Past the end: blanks for texts, zeros for numbers.
    EXPECT_EQ(l.Texte(10, 6), QStringLiteral("\u00C9t    "));
    EXPECT_EQ(l.Entier32(10), 0x74C9);
    EXPECT_EQ(l.Entier16(40), 0);
    EXPECT_EQ(l.Texte(100, 3), QStringLiteral("   "));
}

TEST(Enregistrement, NulsDeFinDeChampLusCommeDesBlancs) {
    // Kalvo pads some fields with NULs: trailing ones are the blanks they stand for, so that a
    // field of NULs is empty; a NUL inside the text stays for the RTF writer to leave out.
    const QByteArray octets("Hangar\0\0\0\0"
                            "\0\0\0\0"
                            "a\0b\0\0\0",
                            20);
    const fondation::LecteurEnregistrement l(octets);
    EXPECT_EQ(l.Texte(0, 10), QStringLiteral("Hangar    "));
    EXPECT_EQ(l.Texte(10, 4), QStringLiteral("    "));
    EXPECT_EQ(l.Texte(14, 6), QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b   ")));
    // Past the end of the file as before: blanks.
    EXPECT_EQ(l.Texte(18, 4), QStringLiteral("    "));
}

TEST(Enregistrement, LigneDeDonneesDe90Octets) {
    fondation::EnregistrementDon ligne;
    ligne.Code = QStringLiteral("PB:0");
    ligne.Libelle = QStringLiteral("Produit brut|€");
    for (int k = 0; k < 14; ++k)
        ligne.Valeurs[k] = 100.25f * k;
    const QByteArray octets =
        OctetsDonnees({fondation::EnregistrementDon{}, ligne, fondation::EnregistrementDon{}});
    ASSERT_EQ(octets.size(), 270);
    // Line 2 lies at bytes 90 to 179.
    const fondation::EnregistrementDon relue =
        fondation::DecoderDon(fondation::LecteurEnregistrement(octets.mid(90, 90)));
    EXPECT_EQ(relue.Code.trimmed(), QStringLiteral("PB:0"));
    EXPECT_EQ(relue.Libelle.trimmed(), QStringLiteral("Produit brut|€"));
    EXPECT_EQ(relue.Valeurs[13], 100.25f * 13);
    EXPECT_EQ(octets.mid(90 + 34, 4), QByteArray(4, '\0'));
}

TEST(ResolveurFichiers, NomsSansEgardALaCasseEtNomsSimplesSeulement) {
    InstallationKalvo installation;
    const QString dossier = installation.Racine() + QStringLiteral("Cas.zqv/");
    installation.EcrireFichier(dossier + QStringLiteral("CULT1.DON"), "x");
    installation.EcrireFichier(installation.Racine() + QStringLiteral("secret.don"), "x");
    fondation::ResolveurFichiers resolveur;
    EXPECT_EQ(resolveur.Resoudre(dossier, QStringLiteral("Cult1.don")),
              dossier + QStringLiteral("CULT1.DON"));
    EXPECT_EQ(resolveur.Resoudre(dossier, QStringLiteral("CULT1.DON")),
              dossier + QStringLiteral("CULT1.DON"));
    EXPECT_EQ(resolveur.Resoudre(dossier, QStringLiteral("cult2.don")), QString());
    for (const char* nom : {"../secret.don", "..", "sous/CULT1.DON", "C:CULT1.DON", "..\\secret.don", ""})
        EXPECT_EQ(resolveur.Resoudre(dossier, QString::fromUtf8(nom)), QString()) << nom;
    // A kept listing forgets nothing it was asked for, and learns again once told.
    installation.EcrireFichier(dossier + QStringLiteral("CULT2.DON"), "x");
    EXPECT_EQ(resolveur.Resoudre(dossier, QStringLiteral("cult2.don")), QString());
    resolveur.Oublier();
    EXPECT_EQ(resolveur.Resoudre(dossier, QStringLiteral("cult2.don")),
              dossier + QStringLiteral("CULT2.DON"));
    // Accented names are found by their letters; of two names that differ only in case, the
    // last in name order, whichever the disk lists first.
    installation.EcrireFichier(dossier + QStringLiteral("Prévisions.INI"), "x");
    installation.EcrireFichier(dossier + QStringLiteral("cult3.don"), "x");
    installation.EcrireFichier(dossier + QStringLiteral("CULT3.DON"), "x");
    resolveur.Oublier();
    EXPECT_EQ(resolveur.Resoudre(dossier, QStringLiteral("PRÉVISIONS.ini")),
              dossier + QStringLiteral("Prévisions.INI"));
    EXPECT_EQ(resolveur.Resoudre(dossier, QStringLiteral("Cult3.Don")),
              dossier + QStringLiteral("cult3.don"));
    EXPECT_EQ(
        fondation::ResoudreNomFichier(installation.Racine() + QStringLiteral("absent/"), QStringLiteral("x")),
        QString());
}
