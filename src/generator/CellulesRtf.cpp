/*
 * Builds the RTF of table cells and the header text of table columns. A cell's format fields
 * arrive as text; PreparerCelluleRtf turns them into two fragments, one for the row definition and
 * one for the cell's paragraph, and EcrireCelluleRtf appends these to the two texts of the row,
 * completing the first with the right edge. Number fields go through ValeurEnTete, which takes the
 * number a text begins with. The two header functions stand apart from this: one words a column
 * from a case name or its number, the other from dates counted off the case's start date.
 */
#include "CellulesRtf.h"

#include "ContexteGeneration.h"
#include "MessagesGenerateur.h"
#include "foundation/Fondation.h"
#include "foundation/Regional.h"
#include "rtf/TexteRtf.h"

#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace generateur {

QString NomMoisAbrege(int mois) {
    static const QStringList noms = {QStringLiteral("Jan."),  QStringLiteral("Fév."), QStringLiteral("Mars"),
                                     QStringLiteral("Avr."),  QStringLiteral("Mai"),  QStringLiteral("Juin"),
                                     QStringLiteral("Juil."), QStringLiteral("Août"), QStringLiteral("Sep."),
                                     QStringLiteral("Oct."),  QStringLiteral("Nov."), QStringLiteral("Déc.")};
    // Month 8 reads noms[7], "Août". The accents are plain characters here, so callers that write
    // RTF pass the result through EchapperRtf.
    return (mois >= 1 && mois <= 12) ? noms[mois - 1] : QString();
}

double ValeurEnTete(QStringView texte) {
    // Read in order: spaces, one optional sign, digits, then a period and its digits; the first
    // character that does not fit ends the number. "-3.25 pt" gives -3.25, while "10,5" gives 10
    // because a comma is not a decimal sign here.
    qsizetype i = 0;
    while (i < texte.size() && texte[i] == u' ')
        ++i;
    double signe = 1;
    if (i < texte.size() && (texte[i] == u'-' || texte[i] == u'+')) signe = texte[i++] == u'-' ? -1 : 1;
    auto chiffre = [&](qsizetype k) { return k < texte.size() && texte[k] >= u'0' && texte[k] <= u'9'; };
    double valeur = 0;
    // The bound keeps a very long run of digits from growing to infinity; the digits left over are
    // then ignored.
    for (; chiffre(i) && valeur < 1e300; ++i)
        valeur = valeur * 10 + (texte[i].unicode() - u'0');
    // The loop's condition advances before it tests, which steps over the period first. "10.25"
    // adds 2 * 0.1, then 5 * 0.01, to 10.
    if (i < texte.size() && texte[i] == u'.')
        for (double echelle = 0.1; chiffre(++i); echelle /= 10)
            valeur += (texte[i].unicode() - u'0') * echelle;
    return signe * valeur;
}

namespace {

// A palette index as written: the model's colours come first.
QLatin1String NumeroCouleur(QStringView index, int nbCouleurs, char (&chiffres)[24]) {
    // The clamp comes before the conversion to an integer, which is undefined for a value too
    // large for the type, and it keeps the digits within the buffer. With 5 model colours, index
    // "3" is written 8.
    const double valeur = std::clamp(ValeurEnTete(index), -1e6, 1e6);
    const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres,
                                   static_cast<long long>(std::floor(valeur)) + nbCouleurs);
    // The result points into the caller's buffer, so it must be copied before the buffer is used
    // for another number.
    return QLatin1String(chiffres, fin.ptr - chiffres);
}

QString DeuxChiffres(int annee) {
    // The zero is put back on the left: 2005 gives 5, then "05".
    return QString::number(annee % 100).rightJustified(2, u'0');
}

} // namespace

CelluleRtf PreparerCelluleRtf(const VueFormatCellule& f, int nbCouleurs) {
    CelluleRtf cellule;
    QString& definition = cellule.definition;
    definition.reserve(128);
    // The order top, bottom, left, right is that of the two tables below, which are read with the
    // same index.
    const QStringView cotes[] = {f.haut, f.bas, f.gauche, f.droite};
    static const QLatin1String simples[] = {
        QLatin1String(" \\clbrdrt\\brdrs"), QLatin1String(" \\clbrdrb\\brdrs"),
        QLatin1String(" \\clbrdrl\\brdrs"), QLatin1String(" \\clbrdrr\\brdrs")};
    static const QLatin1String doubles[] = {
        QLatin1String(" \\clbrdrt\\brdrdb"), QLatin1String(" \\clbrdrb\\brdrdb"),
        QLatin1String(" \\clbrdrl\\brdrdb"), QLatin1String(" \\clbrdrr\\brdrdb")};
    // Single borders are written first, then double ones. A side whose field is neither "1" nor
    // "2" gets no border word.
    for (int i = 0; i < 4; ++i)
        if (cotes[i] == u"1") definition += simples[i];
    for (int i = 0; i < 4; ++i)
        if (cotes[i] == u"2") definition += doubles[i];
    definition += QLatin1String("\\clvertalc\\clcbpat");
    char chiffres[24];
    definition += NumeroCouleur(f.fond, nbCouleurs, chiffres);
    // Left without its number: EcrireCelluleRtf adds the right edge directly behind it, so nothing
    // may be appended after this word.
    definition += QLatin1String("\\cellx");

    QString& textes = cellule.ouverture;
    textes.reserve(64);
    // The alignment field completes the control word: "c" gives "\qc".
    textes += QLatin1String("\\q");
    textes += f.alignement;
    // The brace opened here stays open; the caller closes it after the cell's text.
    textes += QLatin1String("\\intbl\\clvertalb{\\fs");
    textes += f.taille;
    textes += QLatin1String("\\f");
    // A field that starts with no number reads as 0, so it gets font 5006 too.
    textes += ValeurEnTete(f.police) < 5000 ? QStringView(u"5006") : f.police;
    textes += QLatin1String("\\cf");
    textes += NumeroCouleur(f.couleur, nbCouleurs, chiffres);
    const QStringView attributs[] = {f.gras, f.italique, f.souligne, f.barre, f.ombre};
    const char* motsAttributs[] = {"\\b", "\\i", "\\ul", "\\strike", "\\shad"};
    for (int i = 0; i < 5; ++i)
        if (attributs[i] == u"1") textes += QLatin1String(motsAttributs[i]);
    return cellule;
}

void EcrireCelluleRtf(QString& definitions, QString& textes, const CelluleRtf& cellule, int bordDroit) {
    definitions += cellule.definition;
    // Sixteen characters hold any 32-bit integer, sign included.
    char chiffres[16];
    const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, bordDroit);
    definitions += QLatin1String(chiffres, fin.ptr - chiffres);
    textes += cellule.ouverture;
}

void EcrireCelluleRtf(QString& definitions, QString& textes, FormatCellule& f, int bordDroit,
                      int nbCouleurs) {
    // Filled by position, so this list must follow the field order of FormatCelluleDe. The views
    // refer to the strings of `f`, which must stay unchanged until the cell is written.
    const VueFormatCellule vue{f.police, f.taille,     f.couleur, f.gras, f.italique, f.souligne, f.barre,
                               f.ombre,  f.alignement, f.haut,    f.bas,  f.gauche,   f.droite,   f.fond};
    EcrireCelluleRtf(definitions, textes, PreparerCelluleRtf(vue, nbCouleurs), bordDroit);
    // Done last, because the view used above looks into this very string.
    if (ValeurEnTete(f.police) < 5000) f.police = QStringLiteral("5006");
}

QString EnteteColonneDossier(int colonne, const QString& type, const fondation::EtatFondation& etat) {
    const QString k = QString::number(colonne);
    if (type == u"1") {
        // The column is used as an index into NomDossier, so it is checked first.
        if (colonne < 0 || colonne >= fondation::NbDossiersSelection) return {};
        const QString& nom = etat.NomDossier[colonne];
        // The name is cut at the first place the extension is found, in either case: "Test.zqv"
        // gives "Test".
        const qsizetype extension = nom.indexOf(QStringLiteral(".ZQV"), 0, Qt::CaseInsensitive);
        return rtf::EchapperRtf(extension < 0 ? nom : nom.left(extension));
    }
    if (type == u"2") return rtf::EchapperRtf(QStringLiteral("Hypothèse ") + k);
    if (type == u"3") return QStringLiteral("H") + k;
    if (type == u"4") return rtf::EchapperRtf(QStringLiteral("Dossier Kalvo n°") + k);
    if (type == u"5") return rtf::EchapperRtf(QStringLiteral("Dossier n°") + k);
    if (type == u"6") return QStringLiteral("Dossier ") + k;
    return {};
}

QString EnteteColonneAnnee(int colonne, const QString& type, ContexteGeneration& contexte) {
    static const QStringList types = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                      QStringLiteral("7")};
    if (!types.contains(type)) {
        contexte.messages.AfficherBulle(
            ErreurDansLeModele,
            QStringLiteral("Le format de la ligne d'intitulé d'un tableau est incorrect."), QString(),
            fondation::Messages::Style::Erreur);
        return {};
    }
    const QString c = QString::number(colonne);
    // Types "5" and "7" need only the column number, so they are answered before the start date is
    // read and work without a valid one.
    if (type == u"5") return QStringLiteral("exercice ") + c;
    if (type == u"7") return c;

    const QString dateDebut = contexte.InfoDossier().DateDebut.trimmed();
    const QDate origine = fondation::LireDate(dateDebut);
    if (!origine.isValid()) return {};
    // Column 1 is the first exercise. From 01/07/2005 it runs from 01/07/2005 to the next start,
    // 01/07/2006; column 0 starts on 01/07/2004.
    const QDate debut = origine.addYears(colonne - 1);
    const QDate suivant = origine.addYears(colonne);
    // Types "2" and "3" show the exercise's last month, hence the day taken off: 30/06/2006 in the
    // same example. The others use the next start date itself.
    const QDate fin = (type == u"2" || type == u"3") ? suivant.addDays(-1) : suivant;
    // These two tests read the day and month at fixed places in the text, dd/mm first.
    const bool janvier = dateDebut.left(2) == u"01" && dateDebut.mid(3, 2) == u"01";
    const bool decembre = dateDebut.left(2) == u"31" && dateDebut.mid(3, 2) == u"12";
    const QString anDebut = QString::number(debut.year());
    const QString anFin = QString::number(fin.year());

    // In column 1, a start on 01/01/2005 gives "2005", on 31/12/2005 "06" and on 01/07/2005
    // "2005/06".
    if (type == u"1") {
        if (janvier) return anDebut;
        if (decembre) return DeuxChiffres(fin.year());
        return anDebut + u'/' + DeuxChiffres(fin.year());
    }
    if (type == u"4") {
        if (janvier) return anDebut;
        if (decembre) return anFin;
        return anDebut + u'-' + anFin;
    }
    // From 01/07/2005, column 1 reads "7-2005" over "6-2006". The blank after "\par" ends the
    // control word and is not shown.
    if (type == u"2")
        return QString::number(debut.month()) + u'-' + anDebut + QStringLiteral("\\par ") +
               QString::number(fin.month()) + u'-' + anFin;
    if (type == u"3")
        return rtf::EchapperRtf(NomMoisAbrege(debut.month())) + u' ' + anDebut + QStringLiteral("\\par ") +
               rtf::EchapperRtf(NomMoisAbrege(fin.month())) + u' ' + anFin;
    // "6": the day the exercise ends, which is the next one's start.
    return QStringLiteral("situation au\\par ") + QString::number(fin.day()) + u'/' +
           QString::number(fin.month()) + u'/' + anFin;
}

} // namespace generateur
