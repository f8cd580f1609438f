/*
 * Links the cell dialogs of the table editor with the texts a table model stores for its cells.
 * Style, border and value codes are parsed into dialog choices and written back from them; a field
 * that does not parse leaves a current or default value in place. Validation checks the dialog
 * first and changes the model's row last, so a refusal leaves that row as it was. With several
 * label columns, texts, styles and borders wait in arrays of the editing state and reach the model
 * together. Other functions decide which dialog opens for a row and with what context.
 */
#include "DefinitionCellule.h"

#include "FormuleCalcul.h"
#include "foundation/ArbreCles.h"
#include "foundation/Interaction.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace modeles_tableaux {

namespace {

const QString TitreEditeur = u"Edition - Insertion des Tableaux"_s;

// The whole trimmed field must convert: "" and "1a" give nothing, which lets callers keep the
// value already there.
std::optional<int> Entier(const QString& champ) {
    bool ok = false;
    const int n = champ.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The decimals and the display choice that follow a value code's parameter. A total whose
// code ends with its second ":" keeps the defaults; a field that is no number of its list too.
void LireChampsFinaux(const QString& reste, bool total, ChoixValeurCellule& choix) {
    // "LG2+LG3:3:1" gives 3 decimals and display 1; "LG2+LG3:3" gives 3 decimals and leaves
    // display at 2.
    choix.decimales = 7;
    choix.affichage = 2;
    const qsizetype p1 = reste.indexOf(u':');
    if (p1 < 0) return;
    const qsizetype p2 = reste.indexOf(u':', p1 + 1);
    std::optional<int> d;
    std::optional<int> n;
    if (p2 >= 0) {
        if (total && p2 == reste.size() - 1) return;
        d = Entier(reste.mid(p1 + 1, p2 - p1 - 1));
        n = Entier(reste.mid(p2 + 1));
    } else {
        d = Entier(reste.mid(p1 + 1));
    }
    // Each field is judged alone: in "x:9:1" the 9 is out of range and decimals stay at 7, while
    // display still becomes 1.
    if (d && *d >= 0 && *d <= 7) choix.decimales = *d;
    if (n && *n >= 0 && *n <= 3) choix.affichage = *n;
}

// The counterpart of LireChampsFinaux: both fields are written in full, as ":7:2" for the
// defaults.
QString ChampsFinaux(const ChoixValeurCellule& choix) {
    return u":"_s + QString::number(choix.decimales) + u":"_s + QString::number(choix.affichage);
}

bool EstLigneDeValeurs(const QString& code) {
    // Five letters are enough, since "total" covers both "totalS" and "totalC".
    const QString debut = code.trimmed().left(5);
    return debut == u"serie" || debut == u"total" || debut == u"scult" || debut == u"scltp" ||
           debut == u"ALani";
}

// Keys that VariantesLignesPredefinies matches letter for letter, case included; a key absent from
// this list gets the settings of a fresh VariantesLigne.
const QStringList ItemsVariantes = {u"inves"_s, u"finan"_s, u"finaa"_s, u"finap"_s, u"immos"_s, u"subvt"_s,
                                    u"emprt"_s, u"immo0"_s, u"subv0"_s, u"empt0"_s, u"immo1"_s, u"subv1"_s,
                                    u"empt1"_s, u"immo2"_s, u"subv2"_s, u"empt2"_s};

// The item of an "imemp" code as its tree node keys it, with the variants the code carries.
QString NoeudImmosEmprunts(const QString& item, ChoixValeurCellule& choix) {
    static const QStringList varies = {u"immo0"_s, u"subv0"_s, u"empt0"_s, u"immo1"_s, u"subv1"_s,
                                       u"empt1"_s, u"immo2"_s, u"subv2"_s, u"empt2"_s};
    if (varies.contains(item)) {
        // The last digit is the variant and the tree keys the node with 0: "subv1" gives variant 1
        // and node "subv0".
        choix.ancienNouveau = item.back().digitValue();
        return item.left(4) + u'0';
    }
    // The old codes for new and old together, which the dialog never writes.
    if (item == u"immos") return choix.ancienNouveau = 2, u"immo0"_s;
    if (item == u"subvt") return choix.ancienNouveau = 2, u"subv0"_s;
    if (item == u"emprt") return choix.ancienNouveau = 2, u"empt0"_s;
    if (item == u"finan" || item == u"finaa" || item == u"finap") {
        // The three codes share the node "finan"; their last letter becomes 0, 1 or 2, the same
        // order as the letters "nap" from which ValiderDefinitionCellule writes it back.
        choix.typePlanFinan = item == u"finan" ? 0 : item == u"finaa" ? 1 : 2;
        return u"finan"_s;
    }
    return item;
}

// A text of the dialog as it goes into a cell of the table code; nothing when refused.
std::optional<QString> TexteCellule(const QString& texte, const QString& quoi,
                                    fondation::Messages& messages) {
    if (!TexteCelluleAdmis(texte, quoi, messages)) return std::nullopt;
    QString resultat = texte;
    // ";" separates the fields of a cell in the table code, so it is turned into a comma rather
    // than refused.
    return resultat.replace(u';', u',');
}

const fondation::NoeudArbre* NoeudChoisi(const fondation::ArbreCles& arbre, const QString& cle,
                                         fondation::Messages& messages) {
    const fondation::NoeudArbre* noeud = arbre.Trouver(cle);
    // Only a node with the image "puce" can be chosen as a line. For a missing node or another
    // kind the user is told and null comes back, on which the callers stop.
    if (noeud && noeud->image == u"puce") return noeud;
    messages.AfficherBulle(u"Validation impossible."_s, u"Veuillez d'abord choisir une ligne dans l'arbre."_s,
                           QString(), fondation::Messages::Style::Erreur);
    return nullptr;
}

} // namespace

// Updates `format` in place: a field that is missing or no number leaves what the caller had put
// there, and fields after the ninth are ignored. "5006;10;1;0;0;0;0;0;l" sets fonte 5006, taille
// 10, couleur 1, the five flags to false and alignement to l.
void LireStyleCellule(const QString& style, FormatCellule& format) {
    const QStringList champs = style.trimmed().split(u';');
    for (qsizetype i = 0; i < champs.size() && i < 9; ++i) {
        const QString champ = champs.at(i).trimmed();
        if (i == 8) {
            // The first letter decides, and anything but l or r counts as centred; an empty field
            // changes nothing.
            if (!champ.isEmpty())
                format.alignement = champ.front() == u'l' ? u'l' : champ.front() == u'r' ? u'r' : u'c';
            continue;
        }
        const std::optional<int> n = Entier(champ);
        if (!n) continue;
        switch (i) {
        case 0:
            format.fonte = *n;
            break;
        case 1:
            format.taille = *n;
            break;
        case 2:
            format.couleur = *n;
            break;
        case 3:
            format.gras = *n != 0;
            break;
        case 4:
            format.italique = *n != 0;
            break;
        case 5:
            format.souligne = *n != 0;
            break;
        case 6:
            format.barre = *n != 0;
            break;
        case 7:
            format.ombre = *n != 0;
            break;
        default:
            break;
        }
    }
}

// The separator after the eighth field is written even when the alignment is none of l, c or r.
// The style thus keeps its eight separators, and the border that follows it in the table code
// starts where the reader looks for it.
QString EcrireStyleCellule(const FormatCellule& f) {
    const auto b = [](bool v) { return v ? u"1"_s : u"0"_s; };
    QString style = QString::number(f.fonte) + u';' + QString::number(f.taille) + u';' +
                    QString::number(f.couleur) + u';' + b(f.gras) + u';' + b(f.italique) + u';' +
                    b(f.souligne) + u';' + b(f.barre) + u';' + b(f.ombre) + u';';
    if (f.alignement == u'l' || f.alignement == u'c' || f.alignement == u'r') style += f.alignement;
    return style;
}

// A side outside 0 to 2, or a field that is no number, leaves the default in place; the fifth
// field accepts any integer. "1;1;3;1;8" therefore sets three sides to 1, keeps the default of the
// third and sets fond to 8.
BordureCellule LireBordureCellule(const QString& bordure) {
    BordureCellule resultat;
    const QStringList champs = bordure.trimmed().split(u';');
    for (qsizetype i = 0; i < champs.size() && i < 5; ++i) {
        const std::optional<int> n = Entier(champs.at(i));
        if (!n) continue;
        if (i < 4) {
            if (*n >= 0 && *n <= 2) resultat.cotes[static_cast<std::size_t>(i)] = *n;
        } else {
            resultat.fond = *n;
        }
    }
    return resultat;
}

QString EcrireBordureCellule(const BordureCellule& bordure) {
    QStringList champs;
    for (const int cote : bordure.cotes)
        champs << QString::number(cote >= 0 && cote <= 2 ? cote : 0);
    champs << QString::number(bordure.fond);
    return champs.join(u';');
}

// With several label columns the border goes to the work array and reaches the model when
// ValiderDefinitionCellule copies the arrays. For a value cell or a single label column it is
// written to the model at once.
void EnregistrerBordureCellule(EtatEditionTableaux& etat, ModeleTableau& modele, const QString& bordure,
                               bool plusieursColonnes, int colonne) {
    if (etat.LigneCourante < 1 || etat.LigneCourante > NbLignesMax) return;
    if (etat.ColonneEditee != 1) {
        modele.LigneModifiable(etat.LigneCourante).Valeur.Bordure = bordure;
    } else if (plusieursColonnes) {
        if (colonne >= 1 && colonne <= NbColLibellesMax)
            etat.BorduresLibelles[static_cast<std::size_t>(colonne)] = bordure;
    } else {
        modele.LigneModifiable(etat.LigneCourante).Libelles[1].Bordure = bordure;
    }
}

// Only rows above `ligne` qualify, so a total cannot refer to itself or to a row below it; earlier
// totals are allowed. Numbers are returned as text because the operands cut out of a formula are
// compared with them as text.
QStringList LignesPermisesTotal(const ModeleTableau& modele, int ligne) {
    QStringList lignes;
    for (int i = 1; i < ligne && i <= NbLignesMax; ++i)
        if (EstLigneDeValeurs(modele.Ligne(i).Valeur.Texte)) lignes << QString::number(i);
    return lignes;
}

// Splits the code at its first ":" into a kind and its parameters, and fills the part of `choix`
// that the matching dialog shows. Decimals and display go back to 7 and 2 first, so nothing
// lingers from a previous cell. A code without ":" or of another kind changes nothing else, and
// noeudTrouve is set only when a tree node matches.
AffichageCodeValeur LireCodeValeur(const QString& code, const fondation::ArbreCles& arbre,
                                   const QStringList& lignesPermises, ChoixValeurCellule& choix) {
    AffichageCodeValeur affichage;
    choix.decimales = 7;
    choix.affichage = 2;
    const qsizetype deuxPoints = code.indexOf(u':');
    if (deuxPoints < 0) return affichage;
    const QString genre = code.left(deuxPoints);
    const QString reste = code.mid(deuxPoints + 1);

    const auto trouve = [&](const fondation::NoeudArbre& noeud) {
        affichage.noeudTrouve = true;
        affichage.texteNoeud = noeud.texte.trimmed();
        choix.cleNoeud = noeud.cle;
    };

    if (genre == u"entete") {
        const qsizetype p = reste.indexOf(u':');
        const qsizetype q = reste.indexOf(u'&', p + 1);
        if (p >= 0 && q >= 0) {
            const std::optional<int> k = Entier(reste.left(p));
            // The code counts presentations from 1 and the dialog from 0: "entete:2:Début&Fin"
            // gives presentation 1 and the titles "Début" and "Fin". A number that is missing or
            // below 1 gives 0.
            choix.presentation = k && *k >= 1 ? *k - 1 : 0;
            choix.titre1 = reste.mid(p + 1, q - p - 1);
            choix.titre2 = reste.mid(q + 1);
        } else {
            choix.presentation = 0;
            // Without both separators the titles come from a fresh choice, not from what `choix`
            // held before.
            choix.titre1 = ChoixValeurCellule().titre1;
            choix.titre2 = ChoixValeurCellule().titre2;
        }
    } else if (genre == u"serie") {
        const QString cle = reste.section(u':', 0, 0);
        for (const fondation::NoeudArbre& noeud : arbre.Noeuds()) {
            // Only the part of the node's key before its first ":" is compared, whatever the case.
            // The loop does not stop at a match, so the last matching node is the one kept.
            if (noeud.cle.section(u':', 0, 0).compare(cle, Qt::CaseInsensitive) != 0) continue;
            trouve(noeud);
            LireChampsFinaux(reste, false, choix);
        }
    } else if (genre == u"totalS" || genre == u"totalC") {
        LireChampsFinaux(reste, true, choix);
        const QString formule = reste.section(u':', 0, 0);
        if (genre.back().toUpper() == u'S') {
            choix.formuleComplexe = false;
            QString operateur;
            qsizetype p = -1;
            ChercherOperateur(formule, 0, operateur, p, 0);
            // Operands used when the formula cannot be split; like operands that were read, they
            // are taken only if row 2 is among the permitted ones.
            QString a = u"2"_s;
            QString b = u"2"_s;
            if (p >= 0 && operateur.size() == 1) {
                // Skips the "LG" in front of each number: in "LG2+LG3" the operator is at 3, so
                // the first operand is "2" and the second, from position 6, is "3".
                a = formule.mid(2, p - 2).trimmed();
                b = formule.mid(p + 3).trimmed();
                choix.operateur = operateur.front();
            }
            // A row that is no longer permitted is ignored and the choice keeps the line it had.
            if (lignesPermises.contains(a)) choix.ligne1 = a.toInt();
            if (lignesPermises.contains(b)) choix.ligne2 = b.toInt();
        } else {
            choix.formuleComplexe = true;
            choix.formule = formule;
        }
    } else if (genre == u"cultu" || genre == u"cultp" || genre == u"imemp" || genre == u"prime" ||
               genre == u"scult" || genre == u"scltp" || genre == u"ALani") {
        QString item = reste.section(u':', 0, 0).toLower();
        // The tree has one node for several variants, so the item must be mapped to its node key
        // before the search.
        if (genre == u"imemp") item = NoeudImmosEmprunts(item, choix);
        for (const fondation::NoeudArbre& noeud : arbre.Noeuds()) {
            if (noeud.cle.toLower() != item) continue;
            trouve(noeud);
            LireChampsFinaux(reste, false, choix);
        }
        // Brings the variants in line with the node: -1 where a variant does not apply, and a
        // default where it applies but the code gave none. It must come after the search, which
        // sets cleNoeud.
        const VariantesLigne variantes = VariantesLignesPredefinies(choix.cleNoeud);
        if (!variantes.ancienNouveau)
            choix.ancienNouveau = -1;
        else if (choix.ancienNouveau < 0)
            choix.ancienNouveau = variantes.ancienNouveauDefaut;
        if (!variantes.planFinan)
            choix.typePlanFinan = -1;
        else if (choix.typePlanFinan < 0)
            choix.typePlanFinan = 0;
    }
    return affichage;
}

// Tells which variant choices a predefined line offers, from its key alone. Keys that start with
// "fina" have the financing plan choice, "inves" has neither, and the other listed keys have the
// old/new choice.
VariantesLigne VariantesLignesPredefinies(const QString& cle) {
    VariantesLigne v;
    if (!ItemsVariantes.contains(cle)) return v;
    v.miseEnForme = false;
    v.apercu = true;
    v.planFinan = cle.startsWith(u"fina"_s);
    v.ancienNouveau = !(cle == u"finap" || cle == u"finaa" || cle == u"finan" || cle == u"inves");
    if (v.ancienNouveau) {
        const QChar fin = cle.back();
        // The last character gives the default: "immos", "subvt" and "emprt" give 2, and "subv1"
        // gives 1. The lower bound covers a character that is no digit, for which digitValue
        // returns -1.
        v.ancienNouveauDefaut = fin == u't' || fin == u's' ? 2 : std::max(0, fin.digitValue());
    }
    return v;
}

// These three characters delimit cells and rows in the table code, so one of them inside a text
// would shift whatever is read after it. ";" is not refused here, because the callers turn it into
// a comma.
bool TexteCelluleAdmis(const QString& texte, const QString& quoi, fondation::Messages& messages) {
    if (!texte.contains(u'[') && !texte.contains(u']') && !texte.contains(u'#')) return true;
    messages.AfficherBulle(u"Texte refusé."_s,
                           u"Les caractères [ ] et # ne peuvent figurer dans "_s + quoi + u"."_s,
                           u"Veuillez les retirer du texte \""_s + fondation::Abrege(texte) + u"\"."_s,
                           fondation::Messages::Style::Erreur);
    return false;
}

// Puts the column on screen into the work arrays, as one trimmed paragraph; a column number out of
// range stores nothing. Its border is not handled here, since EnregistrerBordureCellule puts it in
// its own array.
void MemoriserColonneLibelle(EtatEditionTableaux& etat, const DialogueCellule& dialogue) {
    const int c = dialogue.colonne;
    if (c < 1 || c > NbColLibellesMax) return;
    QString texte = dialogue.texte;
    texte.replace(u'\n', u' ');
    etat.TextesLibelles[static_cast<std::size_t>(c)] = texte.trimmed().replace(u';', u',');
    etat.StylesLibelles[static_cast<std::size_t>(c)] = EcrireStyleCellule(dialogue.format);
}

// Returns false when something is refused, with the model's row unchanged. ColonneEditee 1 means
// the label cells, any other column the value cell. The work arrays may already have taken in the
// column on screen when another column's text is refused.
bool ValiderDefinitionCellule(EtatEditionTableaux& etat, ModeleTableau& modele,
                              const DialogueCellule& dialogue, const fondation::ArbreCles& arbre,
                              fondation::Messages& messages, fondation::Questions& questions) {
    if (etat.LigneCourante < 1 || etat.LigneCourante > NbLignesMax) return false;
    const QString style = EcrireStyleCellule(dialogue.format);

    if (etat.ColonneEditee == 1) {
        const int c = dialogue.colonne >= 1 && dialogue.colonne <= NbColLibellesMax ? dialogue.colonne : 1;
        QString texte = dialogue.texte;
        // One paragraph per cell: several columns join them as the work arrays keep them.
        texte.replace(u'\n', dialogue.plusieursColonnes ? u" "_s : QString());
        const auto quoi = [](int k) { return u"le texte de la colonne "_s + QString::number(k); };
        if (!TexteCelluleAdmis(texte, quoi(c), messages)) return false;
        if (dialogue.plusieursColonnes) {
            // Must precede the checks and the copy below, which read the arrays and would
            // otherwise miss what was just typed.
            MemoriserColonneLibelle(etat, dialogue);
            for (int k = 1; k <= NbColLibellesMax; ++k)
                if (k != c &&
                    !TexteCelluleAdmis(etat.TextesLibelles[static_cast<std::size_t>(k)], quoi(k), messages))
                    return false;
        }
        // The texts have passed their checks by now, so the row is changed in full or not at all.
        LigneTableau& ligne = modele.LigneModifiable(etat.LigneCourante);
        if (dialogue.plusieursColonnes)
            for (std::size_t k = 1; k <= NbColLibellesMax; ++k) {
                ligne.Libelles[k].Texte = etat.TextesLibelles[k];
                ligne.Libelles[k].Bordure = etat.BorduresLibelles[k];
                ligne.Libelles[k].Style = etat.StylesLibelles[k];
            }
        // Writes the edited column from the dialog itself, over the copy just made when there are
        // several. With a single column this is the only write, and its border is left as it
        // stands.
        ligne.Libelles[static_cast<std::size_t>(c)].Texte = texte.replace(u';', u',');
        ligne.Libelles[static_cast<std::size_t>(c)].Style = style;
        return true;
    }

    const ChoixValeurCellule& choix = dialogue.valeur;
    // Stay unset for a line type without parameters: the existing code and label are then kept,
    // and only the style changes.
    std::optional<QString> code;
    std::optional<QString> libelle;
    bool demander = false;
    switch (dialogue.typeLigne) {
    case LigneIntitule: {
        // "&" separates the two titles in the code, so one typed inside a title becomes "et";
        // otherwise the reader would cut the first title short.
        const std::optional<QString> t1 = TexteCellule(choix.titre1.trimmed().replace(u'&', u"et"_s),
                                                       u"le titre de la première année"_s, messages);
        if (!t1) return false;
        const std::optional<QString> t2 = TexteCellule(choix.titre2.trimmed().replace(u'&', u"et"_s),
                                                       u"le titre de la dernière année"_s, messages);
        if (!t2) return false;
        // Presentation 0 with the titles "Début" and "Fin" gives "entete:1:Début&Fin";
        // LireCodeValeur takes the 1 off again.
        code = u"entete:"_s + QString::number(choix.presentation + 1) + u':' + *t1 + u'&' + *t2;
        break;
    }
    case LigneSerie: {
        const fondation::NoeudArbre* noeud = NoeudChoisi(arbre, choix.cleNoeud, messages);
        if (!noeud) return false;
        code = u"serie:"_s + noeud->cle.trimmed().section(u':', 0, 0) + ChampsFinaux(choix);
        libelle = noeud->texte.trimmed();
        // Only a series asks before it replaces a label; the other line types that bring a label
        // overwrite it.
        demander = true;
        break;
    }
    case LigneCalcul: {
        QString formule;
        if (!choix.formuleComplexe) {
            // A null operator or a line number below 1 means that the choice is incomplete, and no
            // formula can be formed.
            if (choix.ligne1 < 1 || choix.ligne2 < 1 || choix.operateur.isNull()) {
                messages.AfficherBulle(u"Validation impossible."_s,
                                       u"Choisissez les deux lignes et l'opérateur du total."_s, QString(),
                                       fondation::Messages::Style::Erreur);
                return false;
            }
            formule = u"totalS:LG"_s + QString::number(choix.ligne1) + choix.operateur + u"LG"_s +
                      QString::number(choix.ligne2);
        } else {
            const QString saisie = choix.formule.trimmed();
            // The readers of the code split its parameters at ":", and the table code its cells
            // at ";", "[", "]" and "#".
            for (const QChar interdit : {u':', u';', u'[', u']', u'#'})
                if (saisie.contains(interdit)) {
                    messages.AfficherBulle(u"Formule erronée."_s,
                                           u"Le caractère \""_s + interdit +
                                               u"\" ne peut figurer dans une formule de total."_s,
                                           QString(), fondation::Messages::Style::Erreur);
                    return false;
                }
            // Only rows above the current one that hold values may be named. A result of 0 means
            // the formula is refused.
            if (VerifierFormuleTotal(saisie, true, LignesPermisesTotal(modele, etat.LigneCourante),
                                     messages) == 0)
                return false;
            formule = u"totalC:"_s + saisie.toUpper();
        }
        code = formule.trimmed() + ChampsFinaux(choix);
        break;
    }
    case LignesPredefinies: {
        const fondation::NoeudArbre* noeud = NoeudChoisi(arbre, choix.cleNoeud, messages);
        if (!noeud) return false;
        // The parent's key supplies the kind at the head of the code and its text the first half
        // of the label, so a node without a parent cannot be validated.
        const fondation::NoeudArbre* parent = arbre.Trouver(noeud->parent);
        if (!parent) return false;
        QString cle = noeud->cle.trimmed();
        const VariantesLigne variantes = VariantesLignesPredefinies(noeud->cle);
        if (variantes.ancienNouveau) {
            // Reverses NoeudImmosEmprunts: the last character of the node key gives way to the
            // variant, so "immo0" with variant 1 becomes "immo1".
            cle.chop(1);
            cle += QString::number(std::clamp(choix.ancienNouveau, 0, 2));
        }
        if (variantes.planFinan) {
            cle.chop(1);
            // Picks the letter by position in "nap": 0 gives "finan", 1 "finaa" and 2 "finap". The
            // clamp turns the -1 of an unset choice into 0.
            cle += QStringLiteral("nap").at(std::clamp(choix.typePlanFinan, 0, 2));
        }
        code = parent->cle.trimmed() + u':' + cle + ChampsFinaux(choix);
        libelle = parent->texte.trimmed() + u" : "_s + noeud->texte.trimmed();
        break;
    }
    case LigneSerieCulture:
    case LigneSerieCulturePerenne:
    case LigneSerieActiviteLibre: {
        const fondation::NoeudArbre* noeud = NoeudChoisi(arbre, choix.cleNoeud, messages);
        if (!noeud) return false;
        static const QString prefixes[] = {u"scult:"_s, u"scltp:"_s, u"ALani:"_s};
        // The line type indexes the table, so the three constants of these cases must stay
        // consecutive and in the order of the prefixes.
        code = prefixes[dialogue.typeLigne - LigneSerieCulture] + noeud->cle.trimmed() + ChampsFinaux(choix);
        // The table's own type follows the line type by subtraction, so it too depends on how
        // these constants are numbered.
        modele.TypeTableau = static_cast<std::int16_t>(dialogue.typeLigne - LignesPredefinies);
        libelle = noeud->texte.trimmed();
        break;
    }
    default:
        break;
    }

    // No refusal is possible past this point, so code, label and style are stored together.
    LigneTableau& ligne = modele.LigneModifiable(etat.LigneCourante);
    if (code) ligne.Valeur.Texte = *code;
    // The year goes to the row, not into the value code; ConstruireCodeTableau puts it in front of
    // the code as "2@" when it writes the table.
    if (dialogue.typeLigne == LigneSerie && modele.MultiDossiers == 1)
        ligne.NumDossier = static_cast<std::int16_t>(choix.annee);
    if (libelle) {
        const QString nouveau = QString(*libelle).replace(u';', u',');
        const QString actuel = ligne.Libelles[1].Texte.trimmed();
        // An empty label is filled without a question, and one that already matches raises none.
        // Answering no keeps the label, but the new code and style are still stored.
        if (!demander || actuel.isEmpty())
            ligne.Libelles[1].Texte = nouveau;
        else if (actuel != nouveau &&
                 questions.Demander(u"Remplacer le libellé actuel \""_s + actuel + u"\" par \""_s + nouveau +
                                        u"\" dans la première cellule ?"_s,
                                    QString(), fondation::Questions::Boutons::OuiNon, fondation::Reponse::Oui,
                                    fondation::Questions::Icone::Aucune) == fondation::Reponse::Oui)
            ligne.Libelles[1].Texte = nouveau;
    }
    ligne.Valeur.Style = style;
    return true;
}

// The first five letters of the row's value code decide. Rows whose labels cannot be edited get an
// information dialog or a message; with the message the result is an empty opening.
OuvertureDefinition OuvrirDefinitionLibelles(const ModeleTableau& modele, int ligne,
                                             fondation::Messages& messages) {
    using D = OuvertureDefinition::Dialogue;
    const QString code = modele.Ligne(ligne).Valeur.Texte.trimmed();
    const QString debut = code.left(5);
    if (debut == u"imemp") {
        // This is the one "imemp" item that opens the information dialog; the others are refused
        // just below.
        if (code.left(11) == u"imemp:inve1") return {D::LibellesInfo};
        messages.AfficherBulle(TitreEditeur,
                               u"Ce modèle de tableau ne peut recevoir une mise en forme personnalisée."_s,
                               QString(), fondation::Messages::Style::Erreur);
        return {};
    }
    if (debut == u"cultu" || debut == u"cultp" || debut == u"prime") return {D::LibellesInfo};
    if (debut == u"newpg") {
        messages.AfficherBulle(TitreEditeur, u"Les sauts de page ne sont pas paramétrables !"_s, QString(),
                               fondation::Messages::Style::Erreur);
        return {};
    }
    // Any other row, including one with no value code yet, has editable labels.
    return {D::Libelles};
}

// Maps the line type selected in the list to its dialog. Types with nothing to set, and -1 for no
// selection, are told to the user and give an empty opening.
OuvertureDefinition OuvrirDefinitionValeur(int type, fondation::Messages& messages) {
    using D = OuvertureDefinition::Dialogue;
    switch (type) {
    case -1:
        messages.AfficherBulle(TitreEditeur,
                               u"Veuillez d'abord sélectionner un type de valeur dans la liste."_s, QString(),
                               fondation::Messages::Style::Erreur);
        return {};
    case LigneIntitule:
        return {D::Intitule};
    case LigneSerie:
        return {D::Serie};
    case LigneEspace:
        messages.AfficherBulle(
            TitreEditeur,
            u"Pour insérer un commentaire dans cet espace et lui affecter une mise en forme, "
            "cliquez l'autre bouton à gauche sur la ligne."_s,
            QString(), fondation::Messages::Style::Erreur);
        return {};
    case LigneCalcul:
        return {D::Total};
    case LigneSautPage:
        messages.AfficherBulle(u"Edition - Insertion des  Tableaux"_s,
                               u"Les sauts de page ne sont pas paramétrables !"_s, QString(),
                               fondation::Messages::Style::Erreur);
        return {};
    default:
        // The types not named above share one dialog, among them the predefined lines and the
        // three kinds of crop or activity series.
        return {D::EnsembleLignes};
    }
}

// Gives the code between "%zqv(" and the next ")%", without these marks, or an empty text when
// either is missing: "%zqv(serie:X:7:2)%" gives "serie:X:7:2". The 5 is the length of the opening
// mark, whose letters match in any case.
QString CodeSelectionCellule(const QString& selection) {
    const qsizetype debut = selection.indexOf(u"%zqv("_s, 0, Qt::CaseInsensitive);
    if (debut < 0) return {};
    const qsizetype fin = selection.indexOf(u")%"_s, debut + 5);
    if (fin < 0) return {};
    return selection.mid(debut + 5, fin - debut - 5);
}

ContexteCellule ContexteDefinitionCellule(ModeleTableau& modele) {
    ContexteCellule contexte;
    // The context keeps a pointer to the model, so the model must outlive it.
    contexte.modele = &modele;
    // At least one label column is presented, even when the model announces none.
    contexte.nbColLibelles = std::clamp<int>(modele.NbColLibelles, 1, NbColLibellesMax);
    const int typeLignes = TypeTableauDesLignes(modele);
    // The type found from the rows comes first; the model's own type, brought into 0 to 3, serves
    // only when the rows give none.
    contexte.typeTableau = typeLignes >= 1 ? typeLignes : std::clamp<int>(modele.TypeTableau, 0, 3);
    contexte.premiereEtDerniere = modele.ChoixAnnees == 2;
    contexte.multiDossiers = modele.MultiDossiers == 1;
    return contexte;
}

} // namespace modeles_tableaux
