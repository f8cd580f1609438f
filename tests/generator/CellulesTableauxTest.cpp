// The pieces of table writing that stand alone: cell definitions, row openings, headers, font and
// colour tables, and the text functions that prepare a table code.

#include "foundation/Fondation.h"
#include "generator/CellulesRtf.h"
#include "generator/ContexteGeneration.h"
#include "generator/Tableaux.h"
#include "rtf/PolicesCouleurs.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <gtest/gtest.h>

namespace {

// The doubles come first because members are built in declaration order and the context is given
// all three; destroyed in reverse, they also outlive it.
struct Contexte {
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    generateur::ContexteGeneration contexte{fondation::Fondation(), messages, questions, progression, {}};
};

// Only the borders vary from test to test. The fixed rest gives the expected texts their numbers:
// background 8, font 5006, size 20, colour 1, right alignment.
generateur::FormatCellule Format(const char* haut, const char* bas, const char* gauche, const char* droite) {
    generateur::FormatCellule f;
    f.haut = QString::fromLatin1(haut);
    f.bas = QString::fromLatin1(bas);
    f.gauche = QString::fromLatin1(gauche);
    f.droite = QString::fromLatin1(droite);
    f.fond = QStringLiteral("8");
    f.police = QStringLiteral("5006");
    f.taille = QStringLiteral("20");
    f.couleur = QStringLiteral("1");
    f.alignement = QStringLiteral("r");
    return f;
}

} // namespace

TEST(CellulesRtf, BorduresPoliceEtCouleurs) {
    QString definitions, textes;
    generateur::FormatCellule f = Format("2", "0", "1", "x");
    // Simple borders first, then double ones, each in the order top, bottom, left, right.
    generateur::EcrireCelluleRtf(definitions, textes, f, 3000, 3);
    // Top 2 is a double border and left 1 a simple one, so the left comes out before the top; 0
    // and x draw nothing. The 3000 ends up as the cell's right edge, and the last argument shifts
    // the colours: background 8 + 3 = 11.
    EXPECT_EQ(definitions,
              QStringLiteral(" \\clbrdrl\\brdrs \\clbrdrt\\brdrdb\\clvertalc\\clcbpat11\\cellx3000"));
    // The same shift makes colour 1 into 1 + 3 = 4. The brace opened before the font size is left
    // open, so whoever adds the cell's content has to close it.
    EXPECT_EQ(textes, QStringLiteral("\\qr\\intbl\\clvertalb{\\fs20\\f5006\\cf4"));

    // None of these is accepted as a font number: the call replaces each by 5006 in the format it
    // is handed, hence the check on the format and not on the text.
    for (const char* police : {"0", "", "12", "Arial"}) {
        generateur::FormatCellule g = Format("0", "0", "0", "0");
        g.police = QString::fromLatin1(police);
        QString d, t;
        generateur::EcrireCelluleRtf(d, t, g, 10, 0);
        EXPECT_EQ(g.police, QStringLiteral("5006")) << police;
    }
    generateur::FormatCellule g = Format("1", "1", "1", "1");
    g.police = QStringLiteral("5138");
    g.gras = g.italique = g.souligne = g.barre = g.ombre = QStringLiteral("1");
    QString d, t;
    generateur::EcrireCelluleRtf(d, t, g, 10, 0);
    EXPECT_EQ(t, QStringLiteral("\\qr\\intbl\\clvertalb{\\fs20\\f5138\\cf1\\b\\i\\ul\\strike\\shad"));
}

TEST(CellulesRtf, DebutDeLigne) {
    modeles_tableaux::ModeleTableau m;
    m.LigneModifiable(1).HauteurLigne = 280;
    m.LigneModifiable(1).EspacementCellules = 120;
    m.Centrer = 1;
    EXPECT_EQ(generateur::DebutLigneTableau(m, 1),
              QStringLiteral("\\plain \\trowd\\trgaph120\\trrh280\\trqc"));
    // A height of 10 writes no \trrh, whereas a spacing of 11 is still written; centring 2 gives a
    // left position of 0 in place of \trqc.
    m.LigneModifiable(1).HauteurLigne = 10;
    m.LigneModifiable(1).EspacementCellules = 11;
    m.Centrer = 2;
    EXPECT_EQ(generateur::DebutLigneTableau(m, 1), QStringLiteral("\\plain \\trowd\\trgaph11\\trleft0"));
}

TEST(CellulesRtf, EntetesDesColonnesDeDossiers) {
    InstallationKalvo installation;
    // The extension is dropped from a file name, and a name without one is kept whole.
    fondation::Fondation().NomDossier[2] = QStringLiteral("Ferme.zqv");
    fondation::Fondation().NomDossier[3] = QStringLiteral("SANS");
    EXPECT_EQ(generateur::EnteteColonneDossier(2, QStringLiteral("1"), fondation::Fondation()),
              QStringLiteral("Ferme"));
    EXPECT_EQ(generateur::EnteteColonneDossier(3, QStringLiteral("1"), fondation::Fondation()),
              QStringLiteral("SANS"));
    EXPECT_EQ(generateur::EnteteColonneDossier(2, QStringLiteral("2"), fondation::Fondation()),
              QStringLiteral("Hypoth\\'e8se 2"));
    EXPECT_EQ(generateur::EnteteColonneDossier(2, QStringLiteral("3"), fondation::Fondation()),
              QStringLiteral("H2"));
    EXPECT_EQ(generateur::EnteteColonneDossier(2, QStringLiteral("4"), fondation::Fondation()),
              QStringLiteral("Dossier Kalvo n\\'b02"));
    EXPECT_EQ(generateur::EnteteColonneDossier(2, QStringLiteral("5"), fondation::Fondation()),
              QStringLiteral("Dossier n\\'b02"));
    EXPECT_EQ(generateur::EnteteColonneDossier(2, QStringLiteral("6"), fondation::Fondation()),
              QStringLiteral("Dossier 2"));
    EXPECT_EQ(generateur::EnteteColonneDossier(2, QStringLiteral("7"), fondation::Fondation()), QString());
    EXPECT_EQ(generateur::EnteteColonneDossier(12, QStringLiteral("1"), fondation::Fondation()), QString());
}

TEST(CellulesRtf, EntetesDesColonnesDAnnees) {
    InstallationKalvo installation;
    Contexte c;
    // Column n starts n - 1 years after the start date, so column 0 is the year before. From
    // 01/07/2008, column 1 ends in June 2009, the month before the anniversary, but type 6 names
    // the anniversary itself, 1/7/2009. A year starting on 1 January fits in one calendar year and
    // is written as 2008 alone in types 1 and 4.
    const struct {
        const char* debut;
        int colonne;
        const char* type;
        const char* entete;
    } cas[] = {
        {"01/07/2008", 1, "1", "2008/09"},
        {"01/07/2008", 1, "2", "7-2008\\par 6-2009"},
        {"01/07/2008", 1, "3", "Juil. 2008\\par Juin 2009"},
        {"01/07/2008", 1, "4", "2008-2009"},
        {"01/07/2008", 3, "5", "exercice 3"},
        {"01/07/2008", 1, "6", "situation au\\par 1/7/2009"},
        {"01/07/2008", 4, "7", "4"},
        {"01/02/2008", 1, "3", "F\\'e9v. 2008\\par Jan. 2009"},
        {"01/01/2008", 1, "1", "2008"},
        {"01/01/2008", 0, "1", "2007"},
        {"01/01/2008", 1, "4", "2008"},
        {"01/01/2008", 0, "4", "2007"},
        {"31/12/2007", 1, "1", "08"},
        {"31/12/2007", 1, "4", "2008"},
        {"", 1, "1", ""},
    };
    for (const auto& k : cas) {
        fondation::Fondation().InfoDossier.DateDebut = QString::fromLatin1(k.debut);
        EXPECT_EQ(generateur::EnteteColonneAnnee(k.colonne, QString::fromLatin1(k.type), c.contexte),
                  QString::fromLatin1(k.entete))
            << k.debut << " " << k.colonne << " " << k.type;
    }
    EXPECT_EQ(c.messages.Nombre(), 0);
    // Only the unknown type is reported to the user; the empty start date above gave an empty
    // header in silence.
    EXPECT_EQ(generateur::EnteteColonneAnnee(1, QStringLiteral("8"), c.contexte), QString());
    ASSERT_EQ(c.messages.bulles.size(), 1);
    EXPECT_EQ(c.messages.bulles[0].ligne2,
              QStringLiteral("Le format de la ligne d'intitulé d'un tableau est incorrect."));
}

TEST(TexteCodeTableau, AccentsEtMotifs) {
    // Hexadecimal digits are read in either case as Windows-1252 codes, which is why 80 gives the
    // euro sign. An escape with bad digits, or cut short at the end of the text, disappears.
    const struct {
        const char* code;
        const char* texte;
    } accents[] = {
        {"Pr\\'e9vu \\'e0 l\\'e9t\\'e9", "Prévu à lété"},
        {"\\'c9t\\'e9 \\'b0 \\'b2 \\'80", "Été ° ² €"},
        {"\\'E9", "é"},
        {"a\\'zzb", "ab"},
        {"fin\\'e", "fin"},
        // A decoded backslash is not read again.
        {"\\'5c'e9", "\\'e9"},
    };
    for (const auto& a : accents) {
        QString texte = QString::fromUtf8(a.code);
        EXPECT_EQ(rtf::DecoderAccentsRtf(texte), QString::fromUtf8(a.texte)) << a.code;
        // The argument itself is decoded, and the returned value equals it.
        EXPECT_EQ(texte, QString::fromUtf8(a.texte));
    }
    // The digits that follow the motif go with it, and its letter case does not matter.
    EXPECT_EQ(rtf::SupprimerMotif(QStringLiteral("a\\fs20b\\FS24c"), QStringLiteral("\\fs")),
              QStringLiteral("abc"));
    EXPECT_EQ(rtf::SupprimerMotif(QStringLiteral(" t a b "), QStringLiteral(" ")), QStringLiteral("tab"));
    // Removals that bring the motif together again remove it too.
    EXPECT_EQ(rtf::SupprimerMotif(QStringLiteral("aabbc"), QStringLiteral("ab")), QStringLiteral("c"));
}

TEST(PolicesCouleurs, TableDesPolices) {
    EXPECT_EQ(rtf::NomFonte(5006), QStringLiteral("Arial"));
    EXPECT_EQ(rtf::NomFonte(5138), QStringLiteral("Times New Roman"));
    EXPECT_EQ(rtf::NomFonte(5000), QStringLiteral("Abadi MT Condensed Light"));
    EXPECT_EQ(rtf::NomFonte(5156), QStringLiteral("Wonton ICG"));
    // The table runs from 5000 to 5156; a number just outside either end falls back to Arial.
    EXPECT_EQ(rtf::NomFonte(4999), QStringLiteral("Arial"));
    EXPECT_EQ(rtf::NomFonte(5157), QStringLiteral("Arial"));
    EXPECT_EQ(rtf::NumeroFonte(QStringLiteral("Verdana")), QStringLiteral("5146"));
    // Names are compared with their case, so this one is unknown and gets Arial's number, 5006.
    EXPECT_EQ(rtf::NumeroFonte(QStringLiteral("verdana")), QStringLiteral("5006"));
    EXPECT_EQ(rtf::NumeroFonte(QStringLiteral("Liberation Sans")), QStringLiteral("5006"));

    QByteArray entete = "{\\rtf1{\\FONTTBL{\\f0 Times;}}x";
    ASSERT_TRUE(rtf::CompleterTableFontes(entete));
    EXPECT_TRUE(entete.startsWith(
        "{\\rtf1{\\FONTTBL{\\f5000\\fnil Abadi MT Condensed Light;}{\\f5001\\fnil AGaramond;}"));
    EXPECT_TRUE(entete.endsWith("{\\f5156\\fnil Wonton ICG;}{\\f0 Times;}}x"));
    // 5156 - 5000 + 1 = 157 fonts added; the font already there has no \fnil and is not counted.
    EXPECT_EQ(entete.count("\\fnil "), 157);
    QByteArray sans = "{\\rtf1 x}";
    EXPECT_FALSE(rtf::CompleterTableFontes(sans));
    EXPECT_EQ(sans, QByteArray("{\\rtf1 x}"));
}

TEST(PolicesCouleurs, TableDesCouleurs) {
    // Sixteen colours, with no semicolon after the last: the expected tables below add it just
    // before the closing brace.
    const QByteArray palette =
        "\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;\\red0\\green255\\blue0;"
        "\\red255\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue0;"
        "\\red255\\green255\\blue255;"
        "\\red0\\green0\\blue128;\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;"
        "\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;"
        "\\red192\\green192\\blue192";
    int nb = 0;
    QByteArray deux =
        "{\\colortbl;\\red1\\green2\\blue3;\\red4\\green5\\blue6;}{\\stylesheet{\\s0 x;\\b y;}}";
    ASSERT_TRUE(rtf::CompleterTableCouleurs(deux, nb));
    // What follows the table is not counted.
    EXPECT_EQ(nb, 2);
    // Entry 0 is the empty one before the first semicolon and the table's own colours are 1 and 2,
    // so the palette starts at 3: the count returned is what must be added to a palette number.
    EXPECT_EQ(deux, "{\\colortbl;\\red1\\green2\\blue3;\\red4\\green5\\blue6;" + palette +
                        ";}{\\stylesheet{\\s0 x;\\b y;}}");
    nb = 0;
    QByteArray vide = "{\\COLORTBL;}";
    ASSERT_TRUE(rtf::CompleterTableCouleurs(vide, nb));
    EXPECT_EQ(nb, 0);
    EXPECT_EQ(vide, "{\\COLORTBL;" + palette + ";}");
    // A table whose closing brace never comes is treated like no table at all: nothing is
    // inserted.
    for (QByteArray sans : {QByteArray("{\\rtf1 x}"), QByteArray("{\\colortbl;\\red0\\green0\\blue0")}) {
        const QByteArray avant = sans;
        EXPECT_FALSE(rtf::CompleterTableCouleurs(sans, nb));
        EXPECT_EQ(sans, avant);
    }
}
