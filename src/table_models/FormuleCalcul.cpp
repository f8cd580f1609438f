#include "FormuleCalcul.h"

#include "foundation/Interaction.h"

#include <algorithm>

qsizetype ChercherLG(QStringView formule, qsizetype depuis) {
    // No character but these folds to "l" or "g": a plain scan finds what a search ignoring case
    // finds, at a fraction of its cost (every value cell of a total row searches).
    for (qsizetype i = std::max<qsizetype>(depuis, 0); i + 1 < formule.size(); ++i)
        if ((formule[i] == u'L' || formule[i] == u'l') && (formule[i + 1] == u'G' || formule[i + 1] == u'g'))
            return i;
    return -1;
}

bool EstReferenceFichier(QStringView formule, qsizetype positionLG) {
    return positionLG + 2 < formule.size() && formule[positionLG + 2] == u'(';
}

qsizetype FinNumeroLigne(QStringView formule, qsizetype debut) {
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
                         Messages& messages) {
    const QString formule = saisie.trimmed().toUpper();
    if (formule.isEmpty()) {
        messages.AfficherBulle(QStringLiteral("Validation impossible."),
                               QStringLiteral("Vous devez saisir une formule !"), QString(), QString());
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
                                       QString(), QString());
                resultat = 0;
            } else if (!QStringView(formule).sliced(p + 3, fermante - p - 3).contains(u'-')) {
                messages.AfficherBulle(
                    erronee,
                    QStringLiteral("Concernant le code entre parenthèse du ") + rang +
                        QStringLiteral(", il manque le tiret entre le nom du fichier et le numéro "
                                       "d'enregistrement !"),
                    QString(), QString());
                resultat = 0;
            }
            continue;
        }
        const qsizetype fin = FinNumeroLigne(formule, p + 2);
        const QString numero = formule.mid(p + 2, fin - p - 2);
        if (numero.isEmpty()) {
            messages.AfficherBulle(erronee,
                                   QStringLiteral("Il manque un numéro de ligne après le dernier LG !"),
                                   QString(), QString());
            return 0;
        }
        if (!lignesPermises.contains(numero)) {
            messages.AfficherBulle(erronee,
                                   QStringLiteral("Le numéro de ligne \"") + Abrege(numero) +
                                       QStringLiteral("\" suivant le ") + rang +
                                       QStringLiteral(" est incorrect !"),
                                   QString(), QString());
            return 0;
        }
        p = fin - 2;
    }
    return resultat;
}

void ChercherOperateur(const QString& texte, qsizetype depart, QString& operateur, qsizetype& position,
                       int sens) {
    for (const QString& essai : {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                                 QStringLiteral("/"), QStringLiteral("aucun")}) {
        qsizetype trouve = -1;
        if (sens == 1) {
            // The operator must lie wholly before `depart`'s character included.
            const qsizetype debut = depart - essai.size() + 1;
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
    operateur = QStringLiteral("aucun");
    position = -1;
}

std::optional<QString> TermeSerieFormule(const QString& cle, AnneeTerme annee, const QString& anneeFixe) {
    if (cle == u"Racine" || cle.right(4).toUpper() == u".CFG") return QString();
    const qsizetype point = cle.indexOf(u'.');
    if (point < 0) return std::nullopt;
    const qsizetype tiret = cle.indexOf(u'-', point);
    if (tiret < 0) return std::nullopt;
    qsizetype fin = cle.indexOf(u':', tiret);
    if (fin < 0) fin = cle.size();
    QString terme = QStringLiteral("LG(") + cle.left(point) + cle.mid(tiret, fin - tiret);
    if (annee == AnneeTerme::Precedente)
        terme += QStringLiteral("!A-1");
    else if (annee == AnneeTerme::Fixe)
        terme += QStringLiteral("!A") + anneeFixe;
    return terme + u')';
}
