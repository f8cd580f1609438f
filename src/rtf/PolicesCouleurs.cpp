/*
 * Gives fonts and colours fixed numbers and writes the matching definitions into the header of an
 * RTF text. One ordered list of names serves both directions of the number and name lookup, and is
 * also turned at compile time into a ready block of RTF font entries. The two completing functions
 * edit the caller's text in place: one inserts that block at the head of the font table, the other
 * adds the palette at the tail of the colour table and reports how many colours came before it.
 * That count is what turns a palette index into a colour number of the finished document.
 */
#include "PolicesCouleurs.h"

#include "TexteRtf.h"

#include <QStringView>
#include <array>
#include <string_view>

namespace rtf {

namespace {

// Fonts 5000 to 5156, in that order.
constexpr QStringView TableFontes[] = {u"Abadi MT Condensed Light",
                                       u"AGaramond",
                                       u"AGaramond Bold",
                                       u"Alleycat ICG",
                                       u"Andale Mono",
                                       u"Arabic Transparent",
                                       u"Arial",
                                       u"Arial Black",
                                       u"Arial Narrow",
                                       u"Arial Rounded MT Bold",
                                       u"Baskerville",
                                       u"Beesknees ITC",
                                       u"Bernhard Modern Roman",
                                       u"Binner Gothic",
                                       u"Boca Raton ICG",
                                       u"Boca Raton ICG Solid",
                                       u"Book Antiqua",
                                       u"Bookman Old Style",
                                       u"Botanical",
                                       u"Bradley Hand ITC",
                                       u"Brush Script",
                                       u"Brush Script MT",
                                       u"Calisto MT",
                                       u"Centaur",
                                       u"Century Gothic",
                                       u"Century Schoolbook",
                                       u"Chilada ICG Cuatro",
                                       u"Chilada ICG Dos",
                                       u"Chilada ICG Tres",
                                       u"Chilada ICG Uno",
                                       u"Comic Sans MS",
                                       u"Copperplate Gothic Bold",
                                       u"Copperplate Gothic Light",
                                       u"Copperplate31ab",
                                       u"Copperplate33bc",
                                       u"Courier",
                                       u"Courier New",
                                       u"Curlz MT",
                                       u"David",
                                       u"David Transparent",
                                       u"Decotura ICG",
                                       u"Decotura ICG Inline",
                                       u"Elephant",
                                       u"Eras Bold ITC",
                                       u"Eras Demi ITC",
                                       u"Eras Light ITC",
                                       u"Eras Medium ITC",
                                       u"Eras Ultra ITC",
                                       u"Fajita ICG Mild",
                                       u"Fajita ICG Picante",
                                       u"fixed",
                                       u"Fixed Miriam Transparent",
                                       u"Fixedsys",
                                       u"Franklin Gothic Condensed",
                                       u"Franklin Gothic No.2",
                                       u"Garamond",
                                       u"Georgia",
                                       u"Gill Sans",
                                       u"Gill Sans Condensed",
                                       u"Gill Sans Ultra Bold",
                                       u"Goudy",
                                       u"GulimChe",
                                       u"Haettenschweiler",
                                       u"HM Phonetic",
                                       u"Impact",
                                       u"Juice ITC",
                                       u"Letter Gothic",
                                       u"Litterbox ICG",
                                       u"Lotus Postal Barcode",
                                       u"LotusWP Box",
                                       u"LotusWP Icon",
                                       u"LotusWP Int A",
                                       u"LotusWP Int B",
                                       u"LotusWP Type",
                                       u"Lucida Console",
                                       u"Lucida Handwriting",
                                       u"Lucida Sans",
                                       u"Lucida Sans Unicode",
                                       u"Lydian",
                                       u"Marlett",
                                       u"Math A",
                                       u"Math B",
                                       u"Math C",
                                       u"Matisse ITC",
                                       u"MingLiU",
                                       u"Mini Pics Art Jam",
                                       u"Mini Pics Classic",
                                       u"Mini Pics Lil Critters",
                                       u"Mini Pics Lil Edibles",
                                       u"Mini Pics Lil Events",
                                       u"Mini Pics Lil Stuff",
                                       u"Mini Pics Lil Vehicles",
                                       u"Mini Pics Red Rock",
                                       u"Miriam",
                                       u"Miriam Fixed",
                                       u"Miriam Transparent",
                                       u"Modern",
                                       u"Monotype Corsiva",
                                       u"Monotype Sorts",
                                       u"MS Gothic",
                                       u"MS Hei",
                                       u"MS Outlook",
                                       u"MS Sans Serif",
                                       u"MS Serif",
                                       u"MS Song",
                                       u"Myriad Roman",
                                       u"News Gothic",
                                       u"News Gothic Condensed",
                                       u"News Gothic MT",
                                       u"Nimrod",
                                       u"NuptialScript",
                                       u"OCR A Extended",
                                       u"OCRA",
                                       u"Onyx",
                                       u"OpenSymbol",
                                       u"Paisley ICG 01",
                                       u"Paisley ICG 01 Alt",
                                       u"Paisley ICG 02",
                                       u"Paisley ICG 02 Alt",
                                       u"Park Avenue",
                                       u"Perpetua",
                                       u"Photina Casual Black",
                                       u"Prestige Elite",
                                       u"Rockwell",
                                       u"Rockwell Condensed",
                                       u"Rockwell Extra Bold",
                                       u"Rockwell Light",
                                       u"Rod",
                                       u"Saturday Sans ICG",
                                       u"Small Fonts",
                                       u"Snap ITC",
                                       u"Stencil",
                                       u"Symbol",
                                       u"System",
                                       u"Tahoma",
                                       u"Tekton",
                                       u"Tempus Sans ITC",
                                       u"Terminal",
                                       u"Times New Roman",
                                       u"Traditional Arabic",
                                       u"Trajan",
                                       u"Trebuchet MS",
                                       u"Ultra Condensed Sans One",
                                       u"Ultra Condensed Sans Two",
                                       u"VAG Rounded Light",
                                       u"VAG Rounded Thin",
                                       u"Verdana",
                                       u"Viner Hand ITC",
                                       u"Webdings",
                                       u"Westminster",
                                       u"Whimsy ICG",
                                       u"Whimsy ICG Heavy",
                                       u"Wide Latin",
                                       u"Wingdings",
                                       u"Wingdings 2",
                                       u"Wingdings 3",
                                       u"Wonton ICG"};
// 5156 - 5000 + 1 = 157 names are required, because a font's number is its position plus 5000. The
// check catches a missing or extra name but not a changed order: a name moved or replaced gives
// its number another meaning.
static_assert(std::size(TableFontes) == DerniereFonte - PremiereFonte + 1);

} // namespace

// Works by position, without a search: 5000 gives entry 0 and 5156 gives entry 156.
QString NomFonte(int numero) {
    // Both bounds are tested before the subtraction below, so the index stays within 0 to 156.
    if (numero < PremiereFonte || numero > DerniereFonte) return QStringLiteral("Arial");
    return TableFontes[numero - PremiereFonte].toString();
}

// Scans the list from its start and compares names exactly, letter case included: "Arial" sits at
// position 6 and gives "5006", while "arial" matches nothing and gets the default. A number
// outside the range does not survive a round trip: 4999 becomes "Arial" in NomFonte, which comes
// back here as "5006".
QString NumeroFonte(const QString& nom) {
    for (int i = 0; i < static_cast<int>(std::size(TableFontes)); ++i)
        if (TableFontes[i] == nom) return QString::number(PremiereFonte + i);
    // An unknown name still gets a number that the inserted font entries define.
    return QString::number(FonteParDefaut);
}

// The order is part of the contract: CompleterTableCouleurs writes the colours in this sequence,
// and callers count from 1, so index k is element k - 1. CouleurRouge, 6, is therefore element 5,
// {255, 0, 0}. Moving an entry would recolour whatever refers to it by number.
const std::array<CouleurPalette, 16>& PaletteCouleurs() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold it.
    static const std::array<CouleurPalette, 16> palette = {{{0, 0, 0},
                                                            {0, 0, 255},
                                                            {0, 255, 255},
                                                            {0, 255, 0},
                                                            {255, 0, 255},
                                                            {255, 0, 0},
                                                            {255, 255, 0},
                                                            {255, 255, 255},
                                                            {0, 0, 128},
                                                            {0, 128, 128},
                                                            {0, 128, 0},
                                                            {128, 0, 128},
                                                            {128, 0, 0},
                                                            {128, 128, 0},
                                                            {128, 128, 128},
                                                            {192, 192, 192}}};
    return palette;
}

namespace {

// The entries "{\fN\fnil name;}" of the fonts above, made when the program is compiled: every run
// that writes a document inserts them.
constexpr qsizetype ChiffresDe(int n) {
    // Starts at 1 because the loop counts only the divisions: 5006 goes to 500, 50, then 5, three
    // divisions and so four digits. The argument must not be negative.
    qsizetype chiffres = 1;
    while (n >= 10) {
        n /= 10;
        ++chiffres;
    }
    return chiffres;
}

// Adds up the exact length of the block before it is built, since an array needs its size as a
// constant. Per entry: 3 for "{\f", the digits, 6 for "\fnil ", the name, 2 for ";}". Arial takes
// 3 + 4 + 6 + 5 + 2 = 20 characters. These figures must follow any change to the pieces written in
// EntreesFontes: too small a total stops the compilation, too large a one leaves zero bytes at the
// end of the block.
constexpr qsizetype TailleEntreesFontes() {
    qsizetype taille = 0;
    for (int n = PremiereFonte; n <= DerniereFonte; ++n)
        taille += 3 + ChiffresDe(n) + 6 + TableFontes[n - PremiereFonte].size() + 2;
    return taille;
}

// A lambda called on the spot, whose result is a constant: no call pays for formatting the
// entries, they are only copied.
constexpr auto EntreesFontes = [] {
    std::array<char, TailleEntreesFontes()> resultat{};
    std::size_t i = 0;
    // Takes a string_view so that the literal's closing zero is not copied, and advances the
    // shared write position `i`.
    const auto ajouter = [&](std::string_view texte) {
        for (const char c : texte)
            resultat[i++] = c;
    };
    for (int n = PremiereFonte; n <= DerniereFonte; ++n) {
        ajouter("{\\f");
        // Digits come out of the division last first, so they are placed from the right: for 5006,
        // '6' goes to i + 3, then '0', '0', and '5' to i. `i` itself stays put during the loop.
        for (qsizetype k = ChiffresDe(n), reste = n; k-- > 0; reste /= 10)
            resultat[i + k] = static_cast<char>('0' + reste % 10);
        // Only now does the write position step over the digits just placed.
        i += ChiffresDe(n);
        ajouter("\\fnil ");
        // Names are narrowed to one byte per character, so the list has to stay plain ASCII. They
        // are also written without escaping: a brace, backslash or semicolon in a name would upset
        // the RTF entry.
        const QStringView nom = TableFontes[n - PremiereFonte];
        for (qsizetype k = 0; k < nom.size(); ++k)
            resultat[i++] = static_cast<char>(nom[k].unicode());
        ajouter(";}");
    }
    return resultat;
}();

} // namespace

// Puts the block ahead of the model's own entries, which stay as they are. In "{\rtf1{\fonttbl{\f0
// ..." the mark is found at 6 and the block goes in at 6 + 9 = 15. Nothing detects an earlier
// call, so a second one on the same text would insert the fonts again.
bool CompleterTableFontes(QByteArray& texte) {
    static const QByteArray marque = "{\\fonttbl";
    const qsizetype p = ChercherSansCasse(texte, marque);
    if (p < 0) return false;
    texte.insert(p + marque.size(), QByteArrayView(EntreesFontes.data(), qsizetype(EntreesFontes.size())));
    return true;
}

// Locates both ends of the table before changing anything, then counts, then inserts. The count is
// added to what `nbCouleurs` already holds, so the caller sets its starting value. With two
// colours in the model and a start of 0, it ends at 2, and palette red, index 6, is colour 8 of
// the document.
bool CompleterTableCouleurs(QByteArray& texte, int& nbCouleurs) {
    // The semicolon belongs to the mark: it closes the empty entry 0, which RTF leaves to the
    // automatic colour, so the first defined colour is number 1. A table that starts directly with
    // a colour is not matched.
    const qsizetype debut = ChercherSansCasse(texte, "{\\colortbl;");
    if (debut < 0) return false;
    // Searching from `debut` rather than past the mark lets an empty table "{\colortbl;}" work:
    // its only semicolon is found here, the count is 0 and the palette becomes colours 1 to 16.
    const qsizetype fin = texte.indexOf(";}", debut);
    // Leaves before the count starts, so an unclosed table changes neither the text nor
    // `nbCouleurs`.
    if (fin < 0) return false;
    // Each colour of the table is one ";\\" pair; the count stops at the table's end, so that
    // whatever follows it in the header is not taken for colours.
    for (qsizetype p = texte.indexOf(";\\", debut); p >= 0 && p < fin; p = texte.indexOf(";\\", p + 1))
        ++nbCouleurs;
    // Gathered apart and inserted in one go, so `fin` still points into the unchanged text.
    QByteArray palette;
    for (const CouleurPalette& c : PaletteCouleurs()) {
        // Semicolons go between colours only; the last one is added at the insertion below.
        if (!palette.isEmpty()) palette += ';';
        palette += "\\red" + QByteArray::number(c.rouge) + "\\green" + QByteArray::number(c.vert) + "\\blue" +
                   QByteArray::number(c.bleu);
    }
    // `fin` is the semicolon that ends the last existing entry, so the palette starts just after
    // it and the table's own brace closes the whole: "...\blue0;" +
    // "\red0\green0\blue0;...\blue192;" + "}". Without the final semicolon the sixteenth colour
    // would be left unterminated.
    texte.insert(fin + 1, palette + ';');
    return true;
}

} // namespace rtf
