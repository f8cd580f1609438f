/*
 * Checks how the text of a skin file becomes settings, then how those settings answer questions of
 * geometry: positions, a shortened title, the title zone, the borders, the slices of a button.
 * Settings come by two ways: DossierSkin::Lire puts bytes on disk and goes through
 * LireFichierSkin, which covers the decoding, the search for the image and the message boxes,
 * while Analyser hands a string to AnalyserSkin. Both start from default settings, so an ignored
 * line shows as a default left in place. The geometry functions take the sizes as arguments and
 * need no window.
 */
#include "shell/habillage/FichierSkin.h"

#include "support/Fixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Boite {
    QString texte, titre;
    fondation::Messages::Icone icone;
};

// Keeps the boxes in the order they were asked for, so that a test can read their text, title and
// icon; bubbles are dropped. The list grows until a test clears it.
class MessagesBoites : public fondation::Messages {
public:
    QList<Boite> boites;
    void AfficherBulle(const QString&, const QString&, const QString&, Style) override {}
    void BoiteMessage(const QString& texte, const QString& titre, Icone icone) override {
        boites.append({texte, titre, icone});
    }
};

// A skin folder holding an image "Skin.BMP" (any content: the reader only checks it exists).
class DossierSkin {
public:
    // The capitals of the name on disk matter: the tests ask for "skin.bmp" and expect this
    // spelling back.
    DossierSkin() { EcrireFichierTest(Dossier() + QStringLiteral("Skin.BMP"), QByteArray("BM")); }
    QString Dossier() const { return dossier_.path() + u'/'; }
    // Each call overwrites the same file and fills a fresh ReglagesSkin, so nothing carries over
    // from an earlier call but the boxes in messages. The result is checked with EXPECT_EQ, since
    // gtest's ASSERT macros cannot be used in a method that returns a value; a reading that stops
    // halfway still hands back what it had read.
    habillage::ReglagesSkin Lire(const QByteArray& contenu,
                                 habillage::LectureSkin attendu = habillage::LectureSkin::Complete) {
        EcrireFichierTest(Dossier() + QStringLiteral("SkinQuiltar.ini"), contenu);
        habillage::ReglagesSkin reglages;
        EXPECT_EQ(
            habillage::LireFichierSkin(Dossier() + QStringLiteral("SkinQuiltar.ini"), reglages, messages),
            attendu);
        return reglages;
    }
    MessagesBoites messages;

private:
    // Removes the folder and its files when the object goes, so a path built from Dossier() leads
    // somewhere only while the DossierSkin lives.
    QTemporaryDir dossier_;
};

// The texts given to this helper have no "fichier" line, so the folder need not exist. They are
// already decoded, which leaves out the Windows-1252 step of LireFichierSkin.
habillage::ReglagesSkin Analyser(const QString& texte) {
    habillage::ReglagesSkin reglages;
    habillage::AnalyserSkin(texte, QStringLiteral("/nulle/part/"), reglages);
    return reglages;
}

} // namespace

TEST(FichierSkin, BlancsCasseCommentairesEtImage) {
    DossierSkin skin;
    // The text mixes CR LF, LF and a lone CR after "MinWidth = 3000"; minheight is found all the
    // same, so each of the three ends a line. Blanks and capitals in a key do not count either:
    // "Back Color" sets the same field as "backcolor".
    const habillage::ReglagesSkin r = skin.Lire("' une remarque = rien\r\n"
                                                "\r\n"
                                                "Back Color = 255\r\n"
                                                " 'TailleBord = 99\r\n"
                                                "TAILLEBORD=60\r\n"
                                                "fichier = skin.bmp\r\n"
                                                "HeightTitre = 300\n"
                                                "menucolor=&h80000004\n"
                                                "MinWidth = 3000\rminheight=1500.5\n"
                                                "menu.top=12\n"
                                                "menu.left=70000\n");
    EXPECT_TRUE(skin.messages.boites.isEmpty());
    ASSERT_TRUE(r.CouleurFond.has_value());
    EXPECT_EQ(*r.CouleurFond, 255);
    // A blank before the apostrophe makes a key "'taillebord", which nothing knows.
    EXPECT_EQ(r.TailleBord, 60);
    EXPECT_EQ(r.LimiteTitre, 300);
    // The value keeps its 32 bits and turns negative, -2147483644, hence the cast from the
    // unsigned constant.
    EXPECT_EQ(r.CouleurMenu, static_cast<std::int32_t>(0x80000004u));
    EXPECT_FLOAT_EQ(r.TailleMinX, 3000);
    EXPECT_FLOAT_EQ(r.TailleMinY, 1500.5f);
    EXPECT_EQ(r.MenuPosition.Haut, 12);
    EXPECT_EQ(r.MenuPosition.Gauche, 0); // outside 16 bits: ignored
    EXPECT_EQ(r.Fichier, QStringLiteral("skin.bmp"));
    // The name arrives lower-cased; the file on disk is found without regard to case.
    EXPECT_EQ(r.CheminImage, skin.Dossier() + QStringLiteral("Skin.BMP"));
}

TEST(FichierSkin, FichierEtImageIntrouvables) {
    DossierSkin skin;
    habillage::ReglagesSkin r;
    EXPECT_EQ(habillage::LireFichierSkin(skin.Dossier() + QStringLiteral("absent.ini"), r, skin.messages),
              habillage::LectureSkin::FichierIntrouvable);
    // Stops the test if no box was kept, since boites[0] would then be out of range.
    ASSERT_EQ(skin.messages.boites.size(), 1);
    EXPECT_EQ(skin.messages.boites[0].texte,
              QStringLiteral("Fichier de configuration du skin introuvable !"));
    EXPECT_EQ(skin.messages.boites[0].titre, QStringLiteral("Erreur Skin.ini"));
    EXPECT_EQ(skin.messages.boites[0].icone, fondation::Messages::Icone::Exclamation);

    skin.messages.boites.clear();
    // The reading stops at the missing image: what came before stays, what follows is not read.
    r = skin.Lire("backcolor=12\nFichier = Autre Skin.bmp\ntaillebord=40\n",
                  habillage::LectureSkin::ImageIntrouvable);
    ASSERT_EQ(skin.messages.boites.size(), 1);
    EXPECT_EQ(skin.messages.boites[0].texte, QStringLiteral("Le Fichier Image du Skin est introuvable !"));
    // Blanks and capitals are taken out of the name before the box is shown, so "Autre Skin.bmp"
    // appears as "autreskin.bmp".
    EXPECT_EQ(skin.messages.boites[0].titre, QStringLiteral("Erreur autreskin.bmp"));
    EXPECT_EQ(skin.messages.boites[0].icone, fondation::Messages::Icone::Exclamation);
    EXPECT_EQ(r.CouleurFond, 12);
    EXPECT_EQ(r.TailleBord, 0);

    // A name that climbs out of the skin's folder is a missing image.
    skin.messages.boites.clear();
    skin.Lire("fichier=../skin.bmp\n", habillage::LectureSkin::ImageIntrouvable);
    EXPECT_EQ(skin.messages.boites.size(), 1);
}

TEST(FichierSkin, TexteEnWindows1252) {
    DossierSkin skin;
    // The literal is cut after \xA0 because a hexadecimal escape runs on as long as it meets
    // hexadecimal digits and would swallow the C of "Cr". Ordinary blanks are removed from a line;
    // the byte A0, the no-break space, is what keeps the two words of a font name apart.
    const habillage::ReglagesSkin r = skin.Lire("lbltitre.font=true,10,Caf\xE9\xA0"
                                                "Cr\xE8"
                                                "me\n");
    EXPECT_EQ(r.ReglagesTitre[5], QStringLiteral("café crème"));
}

TEST(FichierSkin, Transparence) {
    // One line and what must come out of it. The part before the semicolon sets the key colour,
    // the part after it the opacity; cle is -10 when no colour is keyed out and niveau is 255 when
    // the window is opaque. Either part being on is enough to set Transparence.
    struct Cas {
        const char* ligne;
        bool transparence;
        int cle;
        int niveau;
    };
    const Cas cas[] = {
        {"transparence=false;false", false, -10, 255},
        {"transparence=true,255;false", true, 255, 255},
        {"transparence=false;true,128", true, -10, 128},
        {"transparence = True,16711935 ; True,200", true, 16711935, 200},
        {"transparence=true,-5;false", true, -10, 255},  // a negative key keys out nothing
        {"transparence=false;true,999", true, -10, 255}, // opacity kept within 0 to 255
        {"transparence=false;true,abc", true, -10, 255}, // not a number: opaque
        {"transparence=true;true,100", true, -10, 100},  // no colour after "true"
        {"transparence=true,12", true, 12, 255},         // no alpha part
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        const habillage::ReglagesSkin r = Analyser(QString::fromLatin1(c.ligne));
        EXPECT_EQ(r.Transparence, c.transparence);
        // With both parts off the key colour has no use, so its value is left unchecked.
        if (c.transparence) {
            EXPECT_EQ(r.CouleurTransparente, c.cle);
        }
        EXPECT_EQ(r.NiveauTransparence, c.niveau);
    }
    // A later line starts again: the key read before is dropped when only the alpha is set.
    const habillage::ReglagesSkin r =
        Analyser(QStringLiteral("transparence=true,255;false\ntransparence=false;true,128"));
    EXPECT_EQ(r.CouleurTransparente, -10);
    EXPECT_EQ(r.NiveauTransparence, 128);
}

TEST(FichierSkin, PiecesEtBoutonsDeTitre) {
    const habillage::ReglagesSkin r = Analyser(QStringLiteral("pos=0,0,me.width,15,0,0,10,15\n"
                                                              "pos = 1,2,3,4,5,6,7,8,9\n"
                                                              "pos=1,2,3\n" // too few commas: no piece
                                                              "posbmin1=10,20,30,40,50,60,70,80\n"
                                                              "posbmin2=11,21,31,41,51,61,71,81\n"
                                                              "PosBEnd1=1,1,1,1,1,1,1,1\n"
                                                              "posbmenu=9,9,9,9,9,9,9,9\n" // no digit
                                                              "posbmaxx=9,9,9,9,9,9,9,9\n" // not a digit
                                                              "bmin = 3500, 3700, 30, 250\n"
                                                              "bend=me.width-300,me.width-100,30\n"));
    // A piece needs at least seven commas: "pos=1,2,3" has two and adds nothing, which leaves two
    // pieces from three lines.
    ASSERT_EQ(r.Pieces.size(), 2);
    EXPECT_EQ(r.Pieces[0].Positions[2], QStringLiteral("me.width"));
    // Only seven commas split: the eighth value is the rest.
    EXPECT_EQ(r.Pieces[1].Positions[7], QStringLiteral("8,9"));
    // The figure that ends the key chooses the array: "posbmin1" fills PiecesBoutons and
    // "posbmin2" fills PiecesBoutonsBis, at the same button index.
    EXPECT_EQ(r.PiecesBoutons[habillage::BoutonMin].Positions[0], QStringLiteral("10"));
    EXPECT_EQ(r.PiecesBoutonsBis[habillage::BoutonMin].Positions[0], QStringLiteral("11"));
    EXPECT_EQ(r.PiecesBoutons[habillage::BoutonFin].Positions[7], QStringLiteral("1"));
    EXPECT_TRUE(r.PiecesBoutons[habillage::BoutonMenu].Vide());
    EXPECT_TRUE(r.PiecesBoutons[habillage::BoutonMax].Vide());
    EXPECT_TRUE(r.PiecesBoutonsBis[habillage::BoutonMax].Vide());
    EXPECT_EQ(r.ZonesBoutons[habillage::BoutonMin], (QStringList{u"3500"_s, u"3700"_s, u"30"_s, u"250"_s}));
    // A zone keeps as many values as the line gave, here three. The reading accepts it; it is
    // BoutonSousPoint that later finds no button in a zone without its fourth value.
    EXPECT_EQ(r.ZonesBoutons[habillage::BoutonFin].size(), 3);

    // A second reading rebuilds the pieces and keeps what the new text does not set.
    habillage::ReglagesSkin relue = r;
    habillage::AnalyserSkin(u"pos=5,5,5,5,5,5,5,5", QStringLiteral("/"), relue);
    ASSERT_EQ(relue.Pieces.size(), 1);
    EXPECT_EQ(relue.PiecesBoutons[habillage::BoutonMin].Positions[0], QStringLiteral("10"));
}

TEST(FichierSkin, TitreEtBoutons) {
    const habillage::ReglagesSkin r =
        Analyser(QStringLiteral("lbltitre.forecolor = 16777215\n"
                                "lbltitre.pos=120,40\n"
                                "lbltitre.font = True, 10, Arial\u00A0Black, x\n"
                                "button.mdown = 0, 330, 1200, 330\n"
                                "button.mup=0,0,1200,330\n"
                                "button.max=2000,375\n"
                                "button.lblcolor=0,255\n"
                                "button.lblgras=TRUE\n"
                                "button.max=3000\n" // no comma: ignored
                                "noequal line\n"    // no "=": ignored
                                "unknown=1\n"));
    // Three keys fill six slots: the colour, the two values of the position, then the three of the
    // font. The font is cut at its first two commas only, so the name keeps its ",x". Values stay
    // as text, with blanks and capitals removed.
    EXPECT_EQ(r.ReglagesTitre, (std::array<QString, 6>{u"16777215"_s, u"120"_s, u"40"_s, u"true"_s, u"10"_s,
                                                       u"arial black,x"_s}));
    // Seven slots in a fixed order, whatever the order of the lines: mdown, mup, the two values of
    // "button.max", the two of lblcolor, then lblgras. The second "button.max" has no comma and
    // leaves 2000 and 375 as they were.
    EXPECT_EQ(r.ReglagesBouton, (std::array<QString, 7>{u"0,330,1200,330"_s, u"0,0,1200,330"_s, u"2000"_s,
                                                        u"375"_s, u"0"_s, u"255"_s, u"true"_s}));
}

TEST(FichierSkin, ValeursMalFormees) {
    // A value that cannot be read leaves its field as it was: 40 stays after "abc". 99999999999 is
    // past 32 bits and 1e400 past the range of a double, so both fields keep their default 0.
    // Lines made of equal signs alone are passed over.
    const habillage::ReglagesSkin r =
        Analyser(QStringLiteral("taillebord=40\ntaillebord=abc\nheighttitre=99999999999\n"
                                "backcolor=\nminwidth=1e400\n=\n==\n"));
    EXPECT_EQ(r.TailleBord, 40);
    EXPECT_EQ(r.LimiteTitre, 0);
    // Without a value the colour stays unset, which is not the same as 0, black.
    EXPECT_FALSE(r.CouleurFond.has_value());
    EXPECT_FLOAT_EQ(r.TailleMinX, 0);
    EXPECT_EQ(habillage::EntierSkin(u"&hFF"), 255);
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding halves up
    // would give 3 for the first.
    EXPECT_EQ(habillage::EntierSkin(u"2.5"), 2);
    EXPECT_EQ(habillage::EntierSkin(u"3.5"), 4);
    // Nine hexadecimal digits do not fit in 32 bits.
    EXPECT_FALSE(habillage::EntierSkin(u"&h123456789").has_value());
    // The comparison is with an optional: an empty one is not equal to false, so this also proves
    // that the word was understood.
    EXPECT_EQ(habillage::BooleenSkin(u"FALSE"), false);
    EXPECT_EQ(habillage::BooleenSkin(u"-1"), true);
    EXPECT_FALSE(habillage::BooleenSkin(u"peut-etre").has_value());
}

TEST(FichierSkin, Couleurs) {
    QPalette palette;
    // A colour whose high bit is set names a system colour and is answered from the palette, so
    // the Window role is given a colour that the last check can recognise.
    palette.setColor(QPalette::Window, QColor(1, 2, 3));
    // Red is in the low byte and blue in the third, the reverse of the 0xRRGGBB order: 255 is pure
    // red and 0xFF0000 pure blue.
    EXPECT_EQ(habillage::CouleurWindows(255, palette), QColor(255, 0, 0));
    EXPECT_EQ(habillage::CouleurWindows(0xFF0000, palette), QColor(0, 0, 255));
    EXPECT_EQ(habillage::CouleurWindows(0x00FF00, palette), QColor(0, 255, 0));
    // System colour 4, the menu.
    EXPECT_EQ(habillage::CouleurWindows(static_cast<std::int32_t>(0x80000004u), palette), QColor(1, 2, 3));
}

TEST(FichierSkin, ExpressionsDePosition) {
    // largeur and hauteur take the place of me.width and me.height. An empty attendu means that
    // the expression could not be evaluated; a text with neither term comes back as it is, even
    // "abc".
    struct Cas {
        const char* expression;
        double largeur, hauteur;
        const char* attendu;
    };
    // Results are whole numbers, halves going to the even one, and must fit in 16 signed bits:
    // 1000 * 100 = 100000 and 1000 - 40000 = -39000 both give an empty text.
    const Cas cas[] = {
        {"me.width-120", 4000, 0, "3880"},  {"me.height/3", 0, 1000, "333"},
        {"250", 4000, 1000, "250"},         {"abc", 4000, 1000, "abc"}, // no term: unchanged
        {"me.width", 4000.5, 0, "4000"},    // the size itself rounds halves to even
        {"me.width/2", 4001, 0, "2000"},    // 2000.5
        {"me.width/2", 4003, 0, "2002"},    // 2001.5
        {"me.height+ 15", 0, 1000, "1015"}, // blanks around the operand
        {"me.width*2", 1000, 0, "2000"},    {"me.width 7", 1000, 0, "1000"}, // not an operator: ignored
        {"me.width/0", 1000, 0, ""},        {"me.width-x", 1000, 0, ""},
        {"10+me.width", 1000, 0, ""},  // a term not at the start
        {"me.width*100", 1000, 0, ""}, // beyond 16 bits
        {"me.height-40000", 0, 1000, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(habillage::EvaluerPosition(QString::fromLatin1(c.expression), c.largeur, c.hauteur),
                  QString::fromLatin1(c.attendu));
    }
    // A value that cannot be evaluated keeps the previous piece's.
    habillage::PieceSkin piece;
    // "1" is already a number and "me.height" gives 200. "me.width/0" evaluates to an empty text
    // and "x" comes back as "x", which is no number, so these two take the 9 found at the same
    // place in the last argument.
    piece.Positions = {u"1"_s, u"me.width/0"_s, u"3"_s, u"x"_s, u"5"_s, u"6"_s, u"7"_s, u"me.height"_s};
    EXPECT_EQ(habillage::ValeursPiece(piece, 100, 200, {9, 9, 9, 9, 9, 9, 9, 9}),
              (std::array<int, 8>{1, 9, 3, 9, 5, 6, 7, 200}));
}

TEST(FichierSkin, CoupeDuTitre) {
    // 111 twips a character; bmin=3500 and lbltitre.pos=120,40 leave 3330 twips.
    const auto mesurer = [](const QString& s) { return 111.0 * static_cast<double>(s.size()); };
    const QString trente(30, u'a');
    // The room is 3500 - 120 - 50 = 3330. A whole title may fill it exactly, 30 x 111 = 3330,
    // while the part kept by a cut must measure strictly less.
    EXPECT_EQ(habillage::CouperTitre(trente, 120, 3500, mesurer), trente); // 3330: whole
    const QString trenteEtUn(31, u'b');
    // 30 characters are not under 3330, 29 are: the first 26 and "...".
    EXPECT_EQ(habillage::CouperTitre(trenteEtUn, 120, 3500, mesurer),
              QString(26, u'b') + QStringLiteral("..."));
    // Only three characters fit: "..." alone; fewer: nothing.
    EXPECT_EQ(habillage::CouperTitre(QStringLiteral("abcdef"), 0, 50 + 111 * 3 + 1, mesurer),
              QStringLiteral("..."));
    // The room is 223: two characters, 222 twips, fit, but the dots take the place of three, so
    // there is no text at all. One character more, in a room of 334, gave the dots alone.
    EXPECT_FALSE(habillage::CouperTitre(QStringLiteral("abcdef"), 0, 50 + 111 * 2 + 1, mesurer).has_value());
    // The room is negative here, 0 + 10 - 50 = -40.
    EXPECT_FALSE(habillage::CouperTitre(QStringLiteral("a"), 0, 10, mesurer).has_value());
    // An empty title is whole: it comes back as an empty string, unlike the two cases above, which
    // give no value.
    EXPECT_EQ(habillage::CouperTitre(QString(), 120, 3500, mesurer), QString());
}

TEST(FichierSkin, ZoneDeTitreEtBoutons) {
    // On a width of 4000 the zones run from 3700 to 3900 for close, 3300 to 3700 for minimise and
    // 2900 to 3300 for maximise, edges included.
    habillage::ReglagesSkin r =
        Analyser(QStringLiteral("heighttitre=300\n"
                                "bend=me.width-300,me.width-100,30,250\n"
                                "bmin=me.width-700,me.width-300,30,250\n" // shares an edge
                                "bmax=me.width-1100,me.width-700,30,250\n"
                                "bmenu=30,300,30\n")); // three values: never hit
    struct Cas {
        double x, y;
        bool titre;
        habillage::BoutonTitre bouton;
    };
    // The title zone leaves out its top and side edges but takes in the height of "heighttitre": y
    // = 300 is inside and 301 is not, x = 0 is outside and 0.5 inside.
    const Cas cas[] = {
        {100, 300, true, habillage::BoutonAucun},
        {100, 301, false, habillage::BoutonAucun},
        {0, 100, false, habillage::BoutonAucun},
        {0.5, 100, true, habillage::BoutonAucun},
        {100, 0, false, habillage::BoutonAucun},
        {3999.5, 100, true, habillage::BoutonAucun},
        {3700, 30, true, habillage::BoutonFin},
        {3900, 250, true, habillage::BoutonFin},
        {3901, 251, true, habillage::BoutonAucun},
        {3700, 100, true, habillage::BoutonFin}, // close before minimise
        {3500, 100, true, habillage::BoutonMin},
        {3000, 100, true, habillage::BoutonMax},
        {100, 100, true, habillage::BoutonAucun},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(habillage::DansZoneTitre(r, c.x, c.y, 4000), c.titre);
        EXPECT_EQ(habillage::BoutonSousPoint(r, c.x, c.y, 4000, 2000), c.bouton);
    }
    // The border pushes the zone in from the top and both sides: x and y must exceed 60, and x
    // must stay under 4000 - 60 = 3940, itself excluded.
    r.TailleBord = 60;
    EXPECT_FALSE(habillage::DansZoneTitre(r, 60, 100, 4000));
    EXPECT_TRUE(habillage::DansZoneTitre(r, 61, 61, 4000));
    EXPECT_FALSE(habillage::DansZoneTitre(r, 3940, 100, 4000));
}

TEST(FichierSkin, ZonesDesBordsEtPointeurs) {
    // Border 60 on an inner area of 3000 x 2000.
    struct Cas {
        // zone tells which edge or corner is under the point, pointeur which cursor goes with it.
        // The two can differ: at (1500, 10) the zone is the top edge, yet the cursor is the one
        // for moving.
        double x, y;
        habillage::ZoneBordure zone;
        habillage::PointeurBordure pointeur;
    };
    // The coordinate 60 is no longer border: (2990, 60) is the right edge and not a corner, and
    // (60, 60) belongs to nothing. A corner needs both coordinates in a border. At (10, 10) the
    // strip wins over the corner's cursor; at (3, 3), above the strip, the diagonal one is back.
    const Cas cas[] = {
        {2, 1000, habillage::ZoneBordure::Gauche, habillage::PointeurBordure::OuestEst},
        {2990, 60, habillage::ZoneBordure::Droite, habillage::PointeurBordure::OuestEst},
        {1500, 10, habillage::ZoneBordure::Haut,
         habillage::PointeurBordure::Deplacement}, // the fixed strip 5 < Y < 15 wins
        {1500, 30, habillage::ZoneBordure::Haut, habillage::PointeurBordure::NordSud},
        {1500, 1990, habillage::ZoneBordure::Bas, habillage::PointeurBordure::NordSud},
        {10, 10, habillage::ZoneBordure::HautGauche, habillage::PointeurBordure::Deplacement},
        {3, 3, habillage::ZoneBordure::HautGauche, habillage::PointeurBordure::NordOuestSudEst},
        {2995, 1995, habillage::ZoneBordure::BasDroite, habillage::PointeurBordure::NordOuestSudEst},
        {2995, 3, habillage::ZoneBordure::HautDroite, habillage::PointeurBordure::NordEstSudOuest},
        {3, 1995, habillage::ZoneBordure::BasGauche, habillage::PointeurBordure::NordEstSudOuest},
        {60, 60, habillage::ZoneBordure::Aucune, habillage::PointeurBordure::Defaut},
        {1500, 1000, habillage::ZoneBordure::Aucune, habillage::PointeurBordure::Defaut},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(habillage::ZoneBordurePoint(c.x, c.y, 60, 3000, 2000), c.zone);
        EXPECT_EQ(habillage::PointeurPoint(c.x, c.y, 60, 3000, 2000), c.pointeur);
    }
}

TEST(FichierSkin, TranchesDUnLook) {
    // The four values are the left, top, width and height of the look in the image.
    const auto look = habillage::RectangleLook(habillage::DecouperLook(QStringLiteral("0,0,1200,330")));
    ASSERT_TRUE(look.has_value());
    // The two ends keep their 100 twips and only the middle stretches: 1500 - 2 x 100 = 1300 twips
    // drawn from the 100 that follow the left end. The right end is taken at 1200 - 100 = 1100 in
    // the image and drawn at 1500 - 100 = 1400.
    const auto tranches = habillage::TranchesLook(*look, 1500);
    EXPECT_EQ(tranches[0].destination, QRectF(0, 0, 100, 330));
    EXPECT_EQ(tranches[0].source, QRectF(0, 0, 100, 330));
    EXPECT_EQ(tranches[1].destination, QRectF(100, 0, 1300, 330));
    EXPECT_EQ(tranches[1].source, QRectF(100, 0, 100, 330));
    EXPECT_EQ(tranches[2].destination, QRectF(1400, 0, 100, 330));
    EXPECT_EQ(tranches[2].source, QRectF(1100, 0, 100, 330));

    EXPECT_EQ(habillage::DecouperLook(QStringLiteral("1,2,3,4,5")),
              (std::array<QString, 4>{u"1"_s, u"2"_s, u"3"_s, u"4,5"_s}));
    // The fifth value stays joined to the fourth, and "4,5" is no number, so there is no
    // rectangle; in the next check two of the four values are missing.
    EXPECT_FALSE(habillage::RectangleLook(habillage::DecouperLook(QStringLiteral("1,2,3,4,5"))).has_value());
    EXPECT_FALSE(habillage::RectangleLook(habillage::DecouperLook(QStringLiteral("1,2"))).has_value());
}
