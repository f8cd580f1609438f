/*
 * Converts a table model to and from its one-line text code. Building writes an optional type
 * prefix, the header with its widths, then one bracketed group per row, and fills blank styles and
 * borders in the model as it goes. Reading takes three calls on the same string, for prefix,
 * header and rows: the header reader counts on the prefix being gone, the row reader on the label
 * column count set by the header. These last two walk the string through a view and store what
 * remains when they stop. Failed searches are reported as the texts "erreur" and "-1".
 */
#include "CodeTableau.h"

#include "foundation/Interaction.h"

#include <QStringView>
#include <algorithm>
#include <optional>

namespace modeles_tableaux {

namespace {

// What a failed bracket search returns in place of the content; LireLignesTableau compares the
// size cell with it to detect a row without brackets.
const QString Erreur = QStringLiteral("erreur");
const QString Echec = QStringLiteral("-1");

// A number of the code: a 16-bit integer, blanks around it allowed, nothing else.
std::optional<std::int16_t> Entier(QStringView texte) {
    // toShort refuses what does not fit 16 bits as well as empty text: "280" gives 280, "40000"
    // and "" give nothing.
    bool ok = false;
    const short valeur = texte.trimmed().toShort(&ok);
    return ok ? std::optional<std::int16_t>(valeur) : std::nullopt;
}

// `ExtraireEntreCrochets` over a view that it advances, so that a long row is read once.
QString ExtraireCrochets(QStringView& texte) {
    // With no "[" the view stays where it was; with a lone "[" it has already moved past it.
    // ExtraireEntreCrochets uses that change in length to know whether its string must be
    // rewritten.
    const qsizetype ouvrant = texte.indexOf(u'[');
    if (ouvrant < 0) return Erreur;
    texte = texte.sliced(ouvrant + 1);
    const qsizetype fermant = texte.indexOf(u']');
    if (fermant < 0) return Erreur;
    const QString contenu = texte.left(fermant).toString();
    texte = texte.sliced(fermant + 1);
    return contenu;
}

// Where the last of n successive searches found the separator, or -1.
qsizetype PositionSeparateur(const QString& texte, const QString& separateur, int n) {
    // With ";" in "a;b", n = 1 gives 1, n = 2 gives -1, and n = 3 gives 1 again because the failed
    // second search sent the start back to 0.
    qsizetype trouve = -1;
    qsizetype depart = 0;
    // One character, the usual case, is searched as a character: every cell of a table passes here.
    const bool caractere = separateur.size() == 1;
    for (int i = 0; i < n; ++i) {
        trouve = caractere ? texte.indexOf(separateur[0], depart) : texte.indexOf(separateur, depart);
        // Moves on by one character, not by the separator's length, so overlapping occurrences
        // count: "aa" in "aaa" is found at 0, then at 1.
        depart = trouve < 0 ? 0 : trouve + 1;
    }
    return trouve;
}

// The text before (after) the separator found at `p` of length `longueur`; "-1" when none was.
QString Avant(const QString& texte, qsizetype p) {
    return p < 0 ? Echec : texte.left(p);
}
QString Apres(const QString& texte, qsizetype p, qsizetype longueur) {
    // When the separator ends the text, mid gives an empty string, which stays distinct from the
    // "-1" of a failed search.
    return p < 0 ? Echec : texte.mid(p + longueur);
}

// A cell as written: text, then the style's nine fields and the border's five.
void LireCellule(const QString& cellule, CelluleTableau& sortie) {
    const QString separateur = QStringLiteral(";");
    // Each part's separator is found once for what lies before and after it.
    const qsizetype texte = PositionSeparateur(cellule, separateur, 1);
    // "_" becomes a space in the text only. For "Produit;5006;10;1;0;0;0;0;0;l;1;1;1;1;8" the text
    // is "Produit", the style runs from 5006 to l, and the border is "1;1;1;1;8".
    sortie.Texte = Avant(cellule, texte).replace(u'_', u' ');
    const QString reste = Apres(cellule, texte, separateur.size());
    const qsizetype style = PositionSeparateur(reste, separateur, 9);
    sortie.Style = Avant(reste, style);
    sortie.Bordure = Apres(reste, style, separateur.size());
}

// Each prefix has seven letters, a length that DecouperCodeCulture and LirePrefixeTypeTableau
// count on when they cut it off.
QString PrefixeType(int typeTableau) {
    switch (typeTableau) {
    case 1:
        return QStringLiteral("culture");
    case 2:
        return QStringLiteral("cultper");
    case 3:
        return QStringLiteral("actlibr");
    default:
        return {};
    }
}

} // namespace

QString TexteAvantSeparateur(const QString& texte, const QString& separateur, int n) {
    return Avant(texte, PositionSeparateur(texte, separateur, n));
}

QString TexteApresSeparateur(const QString& texte, const QString& separateur, int n) {
    return Apres(texte, PositionSeparateur(texte, separateur, n), separateur.size());
}

QString ExtraireEntreCrochets(QString& texte) {
    QStringView vue(texte);
    const qsizetype avant = vue.size();
    const QString resultat = ExtraireCrochets(vue);
    // The view points into `texte`, so the string is replaced only once the content has been
    // copied out, and only when the view got shorter.
    if (vue.size() != avant) texte = vue.toString();
    return resultat;
}

QString ConstruireCodeTableau(ModeleTableau& m, int index, bool silencieux, fondation::Messages& messages) {
    QString code;
    code.reserve(64 + m.NbLignes * 200);
    // The prefix is written only with MultiDossiers at 0; a code read back without one gets
    // TypeTableau 0.
    if (m.TypeTableau >= 1 && m.TypeTableau <= 3 && m.MultiDossiers == 0) {
        code += PrefixeType(m.TypeTableau) + QString::number(m.TypeEntete);
        // -1 means no number and is left out; the reader restores it when "tab" directly follows
        // the header kind.
        if (m.PrefixeNumerotation != -1) code += QString::number(m.PrefixeNumerotation);
    }
    code += QStringLiteral("tab");
    code += m.MultiDossiers == 1 ? u'd' : u'a';
    // From here to the widths nothing separates the marks: the reader takes them in this order and
    // gives each number one character, so NbDossiers and NbColLibelles must stay between 0 and 9.
    code += QString::number(m.NbDossiers);
    code += u'p' + QString::number(m.NbColLibelles);
    if (m.Centrer == 1) code += u'c';
    if (m.NegatifsEnRouge == 1) code += u'r';
    if (m.ChoixAnnees >= 0) code += QString::number(m.ChoixAnnees);
    // The readers apply the same clamp, so both sides agree on the number of widths and of label
    // cells per row.
    const int colonnes = std::clamp<int>(m.NbColLibelles, 0, NbColLibellesMax);
    for (int c = 1; c <= colonnes; ++c)
        code += QStringLiteral(";larg") + QString::number(m.LargeurLibelles[c]);
    code += QStringLiteral(";larg") + QString::number(m.LargeurValeurs) + u'(';

    // Works on the model's own cell, not on a copy: once built, the model keeps the completed
    // style and border.
    auto completer = [](CelluleTableau& cellule) {
        if (cellule.Style.trimmed().isEmpty()) cellule.Style = StyleParDefaut();
        // A style short of its nine fields gets empty ones: the border must start where the reader
        // looks for it.
        const qsizetype separateurs = cellule.Style.count(u';');
        // Nine fields need eight separators: "5006;10" has one and gets seven more.
        if (separateurs < 8) cellule.Style += QString(8 - separateurs, u';');
        if (cellule.Bordure.trimmed().isEmpty()) cellule.Bordure = QStringLiteral("0;0;0;0;8");
    };
    auto ecrire = [&code](const QString& texte, const CelluleTableau& cellule) {
        code += u'[' + texte + u';' + cellule.Style.trimmed() + u';' + cellule.Bordure.trimmed() + u']';
    };
    const int lignes = std::clamp<int>(m.NbLignes, 0, NbLignesMax);
    for (int n = 1; n <= lignes; ++n) {
        LigneTableau& ligne = m.LigneModifiable(n);
        // The size cell opens the row, then come the label cells and last the value cell; the
        // reader tells them apart by this order alone.
        code += u'[' + QString::number(ligne.HauteurLigne) + u';' +
                QString::number(ligne.EspacementCellules) + u']';
        for (int c = 1; c <= colonnes; ++c) {
            completer(ligne.Libelles[c]);
            ecrire(ligne.Libelles[c].Texte, ligne.Libelles[c]);
        }
        const QString valeur = ligne.Valeur.Texte.trimmed();
        if (valeur.isEmpty()) {
            // An empty text cannot be mistaken for a code, since a built one holds at least "tab".
            if (silencieux) return {};
            QString ligne2 = QStringLiteral("Il vous faut définir les cellules de la ligne ") +
                             QString::number(n) + QStringLiteral(" du tableau n°") + QString::number(index) +
                             QStringLiteral(" \"") + m.Nom + QStringLiteral("\" dans le dossier \"") +
                             m.Dossier + u'"';
            if (!m.SousDossier.trimmed().isEmpty())
                ligne2 += QStringLiteral(", sous-dossier : \"") + m.SousDossier + QStringLiteral("\".");
            else
                ligne2 += u'.';
            messages.AfficherBulle(QStringLiteral("Edition d'un tableau : définition incomplète !"), ligne2,
                                   QString(), fondation::Messages::Style::Erreur);
            return code + u')';
        }
        completer(ligne.Valeur);
        // Only a "serie" value carries its NumDossier, as in "2@serie:..."; the reader expects a
        // single character before the "@".
        const bool annee = m.MultiDossiers == 1 && valeur.startsWith(QStringLiteral("serie"));
        ecrire(annee ? QString::number(ligne.NumDossier) + u'@' + valeur : valeur, ligne.Valeur);
        if (n < lignes) code += u'#';
    }
    // Done once over the finished code, so cell texts, styles and borders are all covered.
    code.replace(u' ', u'_');
    return code + u')';
}

QString ConstruireCodeTableau(int index, bool silencieux, fondation::Messages& messages) {
    // Models are numbered from 1; the range is checked before the element is reached.
    if (index < 1 || index > NbTableaux()) return {};
    return ConstruireCodeTableau(ModelesTableaux().ModelesTableaux[index], index, silencieux, messages);
}

void DecouperCodeCulture(QString& code, const QString& prefixe, QString& typeEntete, QString& numero) {
    QString suite = code.mid(7);
    if (!suite.startsWith(u't')) {
        // One character of header kind, then at most two of numbering: "culture112taba2" gives "1"
        // and "12", "culture1taba2" gives "1" and "-1".
        typeEntete = suite.left(1);
        suite.remove(0, 1);
        if (suite.startsWith(u't')) {
            numero = QStringLiteral("-1");
        } else {
            numero = suite.left(1);
            suite.remove(0, 1);
            if (!suite.isEmpty() && !suite.startsWith(u't')) {
                numero += suite[0];
                suite.remove(0, 1);
            }
        }
    }
    code = prefixe + suite;
}

bool LirePrefixeTypeTableau(QString& code, ModeleTableau& modele) {
    modele.TypeTableau = 0;
    QString typeEntete = QStringLiteral("1");
    QString numero = QStringLiteral("-1");
    for (int type = 1; type <= 3; ++type) {
        const QString prefixe = PrefixeType(type);
        if (!code.startsWith(prefixe)) continue;
        // The text put back in front is cut off again just below, so only its seven-letter length
        // matters here.
        DecouperCodeCulture(code, type == 3 ? prefixe : QStringLiteral("culture"), typeEntete, numero);
        modele.TypeTableau = static_cast<std::int16_t>(type);
        code.remove(0, 7);
        break;
    }
    // Without a prefix the starting values "1" and "-1" are converted. A code that stops right
    // after its prefix leaves an empty header kind, which fails here.
    const std::optional<std::int16_t> entete = Entier(typeEntete);
    if (!entete) return false;
    modele.TypeEntete = *entete;
    const std::optional<std::int16_t> prefixe = Entier(numero);
    if (!prefixe) return false;
    modele.PrefixeNumerotation = *prefixe;
    return true;
}

bool LireEnteteTableau(QString& code, ModeleTableau& modele) {
    QStringView reste(code);
    // Whatever they are: "tab" and the ")" that closes the rows.
    reste = reste.mid(3);
    if (!reste.isEmpty()) reste.chop(1);
    // Every exit passes here: the remaining view points into `code`, so it is copied to a new
    // string before `code` is replaced.
    auto fin = [&](bool resultat) {
        code = reste.toString();
        return resultat;
    };
    auto premier = [&](QChar c) { return !reste.isEmpty() && reste[0] == c; };

    // "a2p1cr0" reads as MultiDossiers 0, NbDossiers 2, one label column, Centrer 1,
    // NegatifsEnRouge 1 and ChoixAnnees 0. Marks that are absent take their defaults, 2 for
    // NbDossiers and 1 for NbColLibelles.
    if (premier(u'a') || premier(u'd')) {
        modele.MultiDossiers = premier(u'd') ? 1 : 0;
        reste = reste.sliced(1);
        const std::optional<std::int16_t> nombre = Entier(reste.left(1));
        if (!nombre) return fin(false);
        modele.NbDossiers = *nombre;
        reste = reste.sliced(1);
    } else {
        modele.MultiDossiers = 0;
        modele.NbDossiers = 2;
    }
    if (premier(u'p')) {
        const std::optional<std::int16_t> nombre = Entier(reste.mid(1, 1));
        if (!nombre) return fin(false);
        modele.NbColLibelles = *nombre;
        reste = reste.mid(2);
    } else {
        modele.NbColLibelles = 1;
    }
    modele.Centrer = premier(u'c') ? 1 : 0;
    if (premier(u'c')) reste = reste.sliced(1);
    modele.NegatifsEnRouge = premier(u'r') ? 1 : 0;
    if (premier(u'r')) reste = reste.sliced(1);
    if (!reste.isEmpty() && reste[0] >= u'0' && reste[0] <= u'3') {
        modele.ChoixAnnees = static_cast<std::int16_t>(reste[0].unicode() - u'0');
        reste = reste.sliced(1);
    } else {
        modele.ChoixAnnees = 0;
    }

    const QStringView larg = u";larg";
    const int colonnes = std::clamp<int>(modele.NbColLibelles, 0, NbColLibellesMax);
    if (!reste.startsWith(larg)) {
        for (int c = 1; c <= colonnes; ++c)
            modele.LargeurLibelles[c] = 1000;
        modele.LargeurValeurs = 7200;
    } else {
        for (int c = 1; c <= colonnes; ++c) {
            // Each label width must be followed by another ";larg", the last of them by the value
            // column's: with one column, ";larg2000;larg7200(" gives 2000, then 7200.
            reste = reste.mid(5);
            const qsizetype suivant = reste.indexOf(larg);
            if (suivant < 0) return fin(false);
            const std::optional<std::int16_t> largeur = Entier(reste.left(suivant));
            if (!largeur) return fin(false);
            modele.LargeurLibelles[c] = *largeur;
            reste = reste.sliced(suivant);
        }
        if (reste.startsWith(larg)) {
            reste = reste.sliced(5);
            const qsizetype parenthese = reste.indexOf(u'(');
            if (parenthese < 0) return fin(false);
            const std::optional<std::int16_t> largeur = Entier(reste.left(parenthese));
            if (!largeur) return fin(false);
            modele.LargeurValeurs = *largeur;
            reste = reste.sliced(parenthese);
        } else {
            modele.LargeurValeurs = 7200;
        }
    }
    // Drops the "(" that opens the rows; mid accepts an empty view, which sliced would not.
    reste = reste.mid(1);
    return fin(true);
}

bool LireLignesTableau(QString& code, ModeleTableau& modele) {
    QStringView reste(code);
    auto fin = [&](bool resultat) {
        code = reste.toString();
        return resultat;
    };
    const int colonnes = std::clamp<int>(modele.NbColLibelles, 0, NbColLibellesMax);
    modele.NbLignes = 0;
    // Rows are parted by "#": room for them all at once rather than a row at a time.
    if (!reste.isEmpty())
        modele.PrevoirLignes(static_cast<int>(std::min<qsizetype>(reste.count(u'#') + 1, NbLignesMax)));
    while (!reste.isEmpty()) {
        // A table holds 511 rows: a further one ends the reading.
        if (modele.NbLignes >= NbLignesMax) return fin(false);
        // Counted before it is read, so after a failure NbLignes includes the row that was only
        // partly filled.
        ++modele.NbLignes;
        LigneTableau& ligne = modele.LigneModifiable(modele.NbLignes);
        const qsizetype diese = reste.indexOf(u'#');
        QStringView segment = diese < 0 ? reste : reste.left(diese);
        // The separator leaves with its row, so a "#" at the very end leaves nothing to read and
        // adds no row.
        reste = diese < 0 ? QStringView() : reste.sliced(diese + 1);

        const QString tailles = ExtraireCrochets(segment);
        // A row without a size cell ends the reading with true; it is already counted, and the
        // rows after it are not read.
        if (tailles == Erreur) return fin(true);
        const qsizetype pointVirgule = tailles.indexOf(u';');
        if (pointVirgule < 0) {
            ligne.HauteurLigne = -1;
            ligne.EspacementCellules = -1;
        } else {
            const std::optional<std::int16_t> hauteur = Entier(QStringView(tailles).left(pointVirgule));
            if (!hauteur) return fin(false);
            ligne.HauteurLigne = *hauteur;
            const std::optional<std::int16_t> espacement = Entier(QStringView(tailles).mid(pointVirgule + 1));
            if (!espacement) return fin(false);
            ligne.EspacementCellules = *espacement;
        }

        for (int c = 1; c <= colonnes; ++c) {
            QString cellule = ExtraireCrochets(segment);
            // In "2@Produit;..." the 2 goes to NumDossier and both characters are removed before
            // the cell is split.
            if (modele.MultiDossiers == 1 && cellule.size() > 1 && cellule[1] == u'@') {
                const std::optional<std::int16_t> annee = Entier(QStringView(cellule).left(1));
                if (!annee) return fin(false);
                ligne.NumDossier = *annee;
                cellule.remove(0, 2);
            }
            LireCellule(cellule, ligne.Libelles[c]);
        }

        const QString cellule = ExtraireCrochets(segment);
        const bool style = cellule.contains(u';');
        // A value cell without style is its text as written.
        QString texte =
            style ? TexteAvantSeparateur(cellule, QStringLiteral(";"), 1).replace(u'_', u' ') : cellule;
        // The year read goes to NumDossier only: left in the text, it would be written twice.
        if (texte.size() > 1 && texte[1] == u'@') {
            const std::optional<std::int16_t> annee = Entier(QStringView(texte).left(1));
            if (!annee) return fin(false);
            ligne.NumDossier = *annee;
            texte.remove(0, 2);
        }
        if (style) {
            LireCellule(cellule, ligne.Valeur);
            // LireCellule has just stored the text with its year, so the stripped text is written
            // over it.
            ligne.Valeur.Texte = texte;
        } else {
            // Style and border stay empty until ConstruireCodeTableau gives them their defaults.
            ligne.Valeur = {texte, QString(), QString()};
        }
    }
    return fin(true);
}

} // namespace modeles_tableaux
