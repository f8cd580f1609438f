/*
 * Finds, checks and rewrites the LG references in formula texts; the arithmetic around them is
 * carried along as text and not computed here. VerifierFormuleTotal and LireFormule walk a formula
 * alike: ChercherLG gives the next reference, EstReferenceFichier tells a data-file one from a row
 * one, and the closing parenthesis or FinNumeroLigne tells where it ends. LireFormule then has a
 * number or a label appended, according to the alternative held by the LectureFormule.
 * TermeSerieFormule works the other way and builds a reference from a tree key. No state is kept
 * between calls.
 */
#include "FormuleCalcul.h"

#include "ModeleTableau.h"
#include "foundation/Interaction.h"
#include "foundation/Regional.h"

#include <algorithm>

namespace modeles_tableaux {

qsizetype ChercherLG(QStringView formule, qsizetype depuis) {
    // No character but these folds to "l" or "g": a plain scan finds what a search ignoring case
    // finds, at a fraction of its cost (every value cell of a total row searches).
    for (qsizetype i = std::max<qsizetype>(depuis, 0); i + 1 < formule.size(); ++i)
        if ((formule[i] == u'L' || formule[i] == u'l') && (formule[i + 1] == u'G' || formule[i + 1] == u'g'))
            return i;
    return -1;
}

bool EstReferenceFichier(QStringView formule, qsizetype positionLG) {
    // The length is tested first, so an LG ending the formula is a row reference without a number.
    // "LG (" with a blank is not a data-file reference.
    return positionLG + 2 < formule.size() && formule[positionLG + 2] == u'(';
}

qsizetype FinNumeroLigne(QStringView formule, qsizetype debut) {
    // Letters do not end the number: in "LG12A+3" the text taken is "12A", left to the callers to
    // refuse or skip. A result equal to `debut` means that no number follows the LG.
    auto fin = [](char16_t c) {
        switch (c) {
        case u'+':
        case u'-':
        case u'*':
        case u'/':
        case u'(':
        case u')':
        case u'\u00B2':
        case u'^':
        case u'&':
        case u'|':
        case u':':
        case u';':
        case u' ':
            return true;
        default:
            return false;
        }
    };
    qsizetype i = std::max<qsizetype>(debut, 0);
    while (i < formule.size() && !fin(formule[i].unicode()))
        ++i;
    return i;
}

int VerifierFormuleTotal(const QString& saisie, bool ongletComplexe, const QStringList& lignesPermises,
                         fondation::Messages& messages) {
    const QString formule = saisie.trimmed().toUpper();
    if (formule.isEmpty()) {
        messages.AfficherBulle(QStringLiteral("Validation impossible."),
                               QStringLiteral("Vous devez saisir une formule !"), QString(),
                               fondation::Messages::Style::Erreur);
        return 0;
    }
    if (!ongletComplexe) return 1;

    const QString erronee = QStringLiteral("Formule erronée.");
    int resultat = 1;
    int k = 0;
    // Each reference examined is passed over, as if it had become "val".
    for (qsizetype p = ChercherLG(formule); p >= 0; p = ChercherLG(formule, p + 2)) {
        ++k;
        const QString rang = QString::number(k) + QStringLiteral("e LG");
        if (EstReferenceFichier(formule, p)) {
            const qsizetype fermante = formule.indexOf(u')', p + 3);
            if (fermante < 0) {
                messages.AfficherBulle(erronee,
                                       QStringLiteral("Il manque la parenthèse fermante après le code du ") +
                                           rang + QStringLiteral(" !"),
                                       QString(), fondation::Messages::Style::Erreur);
                // A fault in a data-file reference is remembered and the scan goes on, so one call
                // can tell several; a fault in a row number returns at once.
                resultat = 0;
            } else if (!QStringView(formule).sliced(p + 3, fermante - p - 3).contains(u'-')) {
                messages.AfficherBulle(
                    erronee,
                    QStringLiteral("Concernant le code entre parenthèse du ") + rang +
                        QStringLiteral(", il manque le tiret entre le nom du fichier et le numéro "
                                       "d'enregistrement !"),
                    QString(), fondation::Messages::Style::Erreur);
                resultat = 0;
            }
            continue;
        }
        const qsizetype fin = FinNumeroLigne(formule, p + 2);
        const QString numero = formule.mid(p + 2, fin - p - 2);
        if (numero.isEmpty()) {
            messages.AfficherBulle(erronee,
                                   QStringLiteral("Il manque un numéro de ligne après le dernier LG !"),
                                   QString(), fondation::Messages::Style::Erreur);
            return 0;
        }
        // Compared as text, not as a number: "03" is refused when the list holds only "3".
        if (!lignesPermises.contains(numero)) {
            messages.AfficherBulle(erronee,
                                   QStringLiteral("Le numéro de ligne \"") + fondation::Abrege(numero) +
                                       QStringLiteral("\" suivant le ") + rang +
                                       QStringLiteral(" est incorrect !"),
                                   QString(), fondation::Messages::Style::Erreur);
            return 0;
        }
        // The loop adds 2 before searching again, so this resumes right at `fin`. In "LG12+LG3"
        // the first number ends at 4, p becomes 2, and the search from 4 finds the second LG at 5.
        p = fin - 2;
    }
    return resultat;
}

void ChercherOperateur(const QString& texte, qsizetype depart, QString& operateur, qsizetype& position,
                       int sens) {
    // The order of this list decides before the position does: in "LG1-LG2+LG3", read forwards
    // from 0, the answer is "+" at 7 although "-" stands at 3.
    for (const QString& essai : {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                                 QStringLiteral("/"), QStringLiteral("aucun")}) {
        qsizetype trouve = -1;
        if (sens == 1) {
            // The operator must lie wholly before `depart`'s character included.
            const qsizetype debut = depart - essai.size() + 1;
            // A negative start would make Qt count from the end of the text, hence the test. For
            // "aucun" and `depart` 6, `debut` is 2: a match starting there ends exactly on 6.
            if (debut >= 0) trouve = texte.lastIndexOf(essai, debut, Qt::CaseInsensitive);
        } else if (depart >= 0) {
            trouve = texte.indexOf(essai, depart, Qt::CaseInsensitive);
        }
        if (trouve >= 0) {
            operateur = essai;
            position = trouve;
            return;
        }
    }
    // The word "aucun" found in the text gives this same operator with its own position, so only
    // -1 tells that nothing was found.
    operateur = QStringLiteral("aucun");
    position = -1;
}

std::optional<QString> TermeSerieFormule(const QString& cle, AnneeTerme annee, const QString& anneeFixe) {
    // Tested before the separators: a catalogue key without a dash would otherwise give none, as
    // if it were not a known kind of key, instead of an empty term.
    if (cle == u"Racine" || cle.right(4).toUpper() == u".CFG") return QString();
    const qsizetype point = cle.indexOf(u'.');
    if (point < 0) return std::nullopt;
    // Searched from the dot on, so a dash inside the file's stem does not start the record part:
    // "MA-BASE.DAT-4" gives "LG(MA-BASE-4)".
    const qsizetype tiret = cle.indexOf(u'-', point);
    if (tiret < 0) return std::nullopt;
    qsizetype fin = cle.indexOf(u':', tiret);
    if (fin < 0) fin = cle.size();
    // With "VENTES.DAT-12:Total" the dot is at 6, the dash at 10 and the colon at 13, so the term
    // starts as "LG(VENTES-12"; for the previous year it ends up as "LG(VENTES-12!A-1)".
    QString terme = QStringLiteral("LG(") + cle.left(point) + cle.mid(tiret, fin - tiret);
    if (annee == AnneeTerme::Precedente)
        terme += QStringLiteral("!A-1");
    else if (annee == AnneeTerme::Fixe)
        terme += QStringLiteral("!A") + anneeFixe;
    return terme + u')';
}

namespace {

bool EnValeurs(const LectureFormule& lecture) {
    return std::holds_alternative<FormuleEnValeurs>(lecture);
}

void SignalerFormule(fondation::Messages& messages, const LectureFormule& lecture,
                     const QString& diagnostic) {
    messages.AfficherBulle(EnValeurs(lecture)
                               ? QStringLiteral("Tableau incorrect dans le modèle de document.")
                               : QStringLiteral("Formule de total incorrecte."),
                           QStringLiteral("La formule de calcul d'une ligne de total est erronée."),
                           QStringLiteral("Diagnostic : ") + diagnostic, fondation::Messages::Style::Erreur);
}

// A data-file reference at `reference`: its value or its label appended to `resultat`; false
// when its value abandons the formula.
bool LireReferenceFichier(const QString& reference, const LectureFormule& lecture, QString& resultat) {
    if (const auto* valeurs = std::get_if<FormuleEnValeurs>(&lecture)) {
        const std::optional<float> valeur = valeurs->valeurs.ValeurReference(reference, valeurs->colonne);
        if (!valeur) return false;
        fondation::AjouterTexteSimple(resultat, *valeur);
        return true;
    }
    const SourceLibelles& libelles = std::holds_alternative<FormuleEnClairTableau>(lecture)
                                         ? std::get<FormuleEnClairTableau>(lecture).libelles
                                         : std::get<FormuleEnClairHorsTableau>(lecture).libelles;
    // Calling an empty std::function would throw; without a source the reference simply leaves
    // nothing in the text.
    if (libelles) resultat += libelles(reference);
    return true;
}

// Row reference "LG" `chiffres` (the text from `debut` to `fin`) appended to `resultat`.
void LireReferenceLigne(QStringView formule, qsizetype debut, qsizetype fin, const LectureFormule& lecture,
                        QString& resultat, fondation::Messages& messages) {
    const QStringView chiffres = formule.sliced(debut + 2, fin - debut - 2);
    bool lu = false;
    // The conversion fails on letters, as in "12A", and on a number too large for an int; `lu`
    // brings both to the same case as a row outside 1 to NbLignesMax.
    const int ligne = chiffres.toInt(&lu);
    const bool ligneValide = lu && ligne >= 1 && ligne <= NbLignesMax;
    if (std::holds_alternative<FormuleEnClairHorsTableau>(lecture)) {
        messages.BoiteMessage(
            QStringLiteral("Votre formule contient le code LGn qui désigne une ligne n de tableau. \n"
                           "Vous ne pouvez utiliser ce type de code ici, utilisez la formulation "
                           "LG<nomFic-numEnreg>\nen sélectionnant vos séries de données directement dans "
                           "l'arbre de choix ci-contre."),
            QStringLiteral("Formule erronée. Insertion impossible."),
            fondation::Messages::Icone::Exclamation);
        // Shown as written: the display says which reference is refused.
        resultat += formule.sliced(debut, fin - debut);
        return;
    }
    if (const auto* tableau = std::get_if<FormuleEnClairTableau>(&lecture)) {
        // A row out of range, or no model, adds nothing and raises no message here: only the
        // reading of values reports it.
        if (tableau->modele && ligneValide) resultat += LibelleLigneFormule(*tableau->modele, ligne);
        return;
    }
    const FormuleEnValeurs& valeurs = std::get<FormuleEnValeurs>(lecture);
    // A 0 takes the place of the missing value so that the arithmetic around it stays complete:
    // "LG600*2" becomes "0*2". The row is tested before the column, so one reference raises one
    // message at most.
    if (!ligneValide) {
        SignalerFormule(messages, lecture,
                        QStringLiteral("La ligne LG") + fondation::Abrege(chiffres.toString()) +
                            QStringLiteral(" n'existe pas : un tableau a ses lignes numérotées de 1 à 511."));
        resultat += u'0';
    } else if (valeurs.colonne < 0 || valeurs.colonne >= NbColonnesValeurs) {
        SignalerFormule(
            messages, lecture,
            QStringLiteral("La colonne de valeurs ") + QString::number(valeurs.colonne) +
                QStringLiteral(" n'existe pas : un tableau a ses colonnes numérotées de 0 à 15."));
        resultat += u'0';
    } else {
        fondation::AjouterTexteSimple(resultat, valeurs.valeurs.ValeurLigne(ligne, valeurs.colonne));
    }
}

} // namespace

QString LibelleLigneFormule(const ModeleTableau& modele, int ligne) {
    const LigneTableau& l = modele.Ligne(ligne);
    // Trimming serves the test only: the label is returned with its own blanks.
    for (int c = 1; c <= 2; ++c)
        if (!l.Libelles[c].Texte.trimmed().isEmpty()) return l.Libelles[c].Texte;
    return l.Libelles[3].Texte;
}

std::optional<QString> LireFormule(QStringView entree, const LectureFormule& lecture,
                                   fondation::Messages& messages) {
    // "_" is a blank; a formula without one (every total row's) is read where it lies.
    QString avecBlancs;
    // This view lies either on `entree` or on `avecBlancs`, which must therefore stay unchanged
    // once the view is set. The blanks must be in place before the scan, because a blank ends a
    // row number and "_" does not.
    QStringView formule = entree;
    if (entree.contains(u'_')) {
        avecBlancs = entree.toString().replace(u'_', u' ');
        formule = avecBlancs;
    }
    QString resultat;
    resultat.reserve(formule.size() + 16);
    // Each reference is replaced once and the search goes on after what replaced it, so that a
    // label holding the letters "lg" is not taken for a reference.
    qsizetype position = 0;
    // `position` is the first character not yet copied. Read with labels, "LG1+LG(AB-2)*3" gives
    // the label of row 1 and `position` 3, then "+", the label of "AB-2" and `position` 12, then
    // "*3" after the loop.
    for (qsizetype p = ChercherLG(formule); p >= 0; p = ChercherLG(formule, position)) {
        resultat += formule.sliced(position, p - position);
        if (EstReferenceFichier(formule, p)) {
            const qsizetype fermante = formule.indexOf(u')', p + 3);
            if (fermante < 0) {
                SignalerFormule(messages, lecture,
                                QStringLiteral("Il manque la parenthèse fermante après le code d'un LG."));
                // Without its end the reference cannot be passed over, so the reading stops and
                // the rest is kept from this LG on.
                resultat += formule.sliced(p);
                return resultat;
            }
            const QString reference = formule.sliced(p + 3, fermante - p - 3).toString();
            if (!reference.contains(u'-')) {
                SignalerFormule(
                    messages, lecture,
                    QStringLiteral("Concernant le code entre parenthèse d'un LG, il manque le tiret "
                                   "entre le nom du fichier et le numéro d'enregistrement."));
                resultat += formule.sliced(p);
                return resultat;
            }
            if (!LireReferenceFichier(reference, lecture, resultat)) return std::nullopt;
            position = fermante + 1;
            continue;
        }
        const qsizetype fin = FinNumeroLigne(formule, p + 2);
        if (fin == p + 2) {
            messages.BoiteMessage(
                QStringLiteral("Il manque le code après un LG qui n'a pas de sens écrit tout seul"),
                QStringLiteral("Formule erronée."), fondation::Messages::Icone::Exclamation);
            return QString();
        }
        LireReferenceLigne(formule, p, fin, lecture, resultat, messages);
        position = fin;
    }
    resultat += formule.sliced(position);
    return resultat;
}

FormuleAfficheeEnClair AfficherFormuleEnClair(QStringView formule, const LectureEnClair& lecture,
                                              fondation::Messages& messages) {
    // LireFormule takes the wider variant, so the alternative held is copied into it. A reading of
    // values cannot come in this way, and only that one can return none: value_or merely unwraps
    // the text.
    const LectureFormule enClair = std::visit([](const auto& l) -> LectureFormule { return l; }, lecture);
    return {QStringLiteral("Formule en clair :\n\n") +
                LireFormule(formule, enClair, messages).value_or(QString()),
            QStringLiteral("Affichage de la formule avec les libellés des séries de données")};
}

} // namespace modeles_tableaux
