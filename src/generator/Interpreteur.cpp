#include "Interpreteur.h"

#include "ContexteGeneration.h"
#include "DonneesKalvo.h"
#include "MessagesGenerateur.h"
#include "NettoyageCode.h"
#include "NombresCode.h"
#include "codes/TypesCodes.h"
#include "foundation/Codec1252.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/OutilsTexte.h"
#include "rtf/TexteRtf.h"

#include <QStringList>
#include <string_view>
#include <utility>

namespace generateur {

namespace {

const QString PlaceholderCondition = QStringLiteral("< Portion de code erronée dans le modèle de document >");

// A code's condition, "si(" condition ")alors:" (any case), comes off before the code's kind is
// found: a condition "<>0" on a zero or empty value hides what follows; "transfoperenne=vrai"
// sets the switch. Returns what InterpreterCode returns when the code ends there.
std::optional<int> RetirerCondition(CodeEnCours& enCours) {
    QString& code = enCours.code;
    if (!fondation::CommenceSansCasse(code, u"si(")) return std::nullopt;
    code.remove(0, 3);
    const qsizetype p = code.indexOf(QStringLiteral(")alors:"), 0, Qt::CaseInsensitive);
    if (p < 0) {
        enCours.contexte.messages.AfficherBulle(fondation::ErreurDetectee,
                                                PortionMalRenseignee(fondation::Abrege(code)) +
                                                    QStringLiteral("il manque la balise ") +
                                                    EntreGuillemets(QStringLiteral(")alors:")) +
                                                    QStringLiteral(" de fin d'une condition Si... Alors..."),
                                                ModifierModele, fondation::Messages::Style::Erreur);
        enCours.Inserer(rtf::EchapperRtf(PlaceholderCondition));
        return -1;
    }
    QString condition = code.left(p);
    code = code.mid(p + 7);
    if (condition.endsWith(QStringLiteral("<>0"))) {
        condition.chop(3);
        QString valeur = condition;
        if (condition.contains(u'-')) {
            int annee = -1;
            int decimales = fondation::DecimalesAutomatiques;
            const std::optional<QString> lue = LireDonneeDossier(condition, PositionTiretDonnee(condition),
                                                                 annee, decimales, 0, enCours.contexte);
            if (!lue) return -1;
            valeur = *lue;
        }
        if (valeur.isEmpty() || valeur == u"0") {
            enCours.Inserer(QStringLiteral("\\v"));
            return 0;
        }
    } else if (condition.toLower() == u"transfoperenne=vrai") {
        enCours.contexte.TransfoPerenne = true;
    }
    return std::nullopt;
}

std::string_view Vue(const QByteArray& texte) {
    return {texte.constData(), static_cast<std::size_t>(texte.size())};
}

// Where `motif` is in `texte` from `depuis`, exactly, as QByteArray::indexOf says; its general
// search costs more than the few dozen bytes of a marked code.
qsizetype Chercher(const QByteArray& texte, std::string_view motif, qsizetype depuis) {
    const std::string_view::size_type p = Vue(texte).find(motif, static_cast<std::size_t>(depuis));
    return p == std::string_view::npos ? -1 : static_cast<qsizetype>(p);
}

} // namespace

qsizetype PositionTiretDonnee(const QString& code) {
    const qsizetype premier = code.indexOf(u'-');
    if (premier < 0) return -1;
    const qsizetype second = code.indexOf(u'-', premier + 1);
    return second >= 0 ? second : premier;
}

int InterpreterTexte(QByteArray& texte, bool modeAide, bool /*modeMaj*/, ContexteGeneration& contexte) {
    int resultat = -1;
    // A marked code cut out of a model mostly begins with its marker written as it is defined.
    qsizetype debut = Vue(texte).starts_with(DebutBalise) ? 0 : rtf::ChercherSansCasse(texte, DebutBalise);
    while (debut >= 0) {
        qsizetype reprise = debut + LongueurDebutBalise;
        const qsizetype suivant = Chercher(texte, DebutBalise, reprise);
        const qsizetype fin = Chercher(texte, FinBalise, reprise);
        if (suivant >= 0 && fin > suivant) {
            // This marker has no end of its own before the next one: left as it is.
        } else if (fin >= 0) {
            resultat = InterpreterCode(texte, debut, reprise, fin, modeAide, false, contexte);
        } else {
            contexte.messages.AfficherBulle(
                fondation::ErreurDetectee,
                QStringLiteral("Quiltar ne trouve pas une balise ") + EntreGuillemets(QStringLiteral(")#")) +
                    QStringLiteral(" dans le modèle de document utilisé pour la création."),
                ModifierModele, fondation::Messages::Style::Erreur);
        }
        debut = Chercher(texte, DebutBalise, reprise);
    }
    return resultat;
}

qsizetype InsererValeur(QByteArray& texte, qsizetype debutBalise, qsizetype finCode, const QString& valeur,
                        bool interne, ContexteGeneration& contexte) {
    // A whole table is trimmed and encoded where it lies, and takes the place of a marked code
    // that is the whole text without copying that text again.
    QStringView insere = QStringView(valeur).trimmed();
    QString annotation;
    if (insere.isEmpty()) insere = u"\\~";
    if (!interne && fondation::CommenceSansCasse(contexte.CodeCourant, u"INFO:")) {
        QString corps = contexte.CodeCourant.mid(5);
        corps.replace(u'_', u' ');
        QStringList champs;
        qsizetype position = 0;
        for (int i = 0; i < 4; ++i) {
            const qsizetype c = corps.indexOf(u':', position);
            if (c < 0) break;
            champs << corps.mid(position, c - position);
            position = c + 1;
        }
        if (champs.size() == 4) {
            const std::optional<int> taille = Entier16(champs[1]);
            if (!taille) return -1;
            QString ancre = corps.mid(position);
            ancre = ancre.trimmed().isEmpty() ? QStringLiteral("\\~") : rtf::EchapperRtf(ancre);
            annotation = QStringLiteral("{\\fs22 {\\*\\atrfstart 47317183}") + ancre +
                         QStringLiteral("}{\\cs15\\v\\fs") + QString::number(2 * *taille) +
                         QStringLiteral(" {\\*\\atrfend 47317183}{\\*\\atnid ") +
                         rtf::EchapperRtf(champs[0].trimmed()) + QStringLiteral("}{\\*\\atnauthor ") +
                         rtf::EchapperRtf(champs[2]) +
                         QStringLiteral(" }\\chatn {\\*\\annotation {\\*\\atnref 47317183}{") +
                         rtf::EchapperRtf(champs[3]) + QStringLiteral("}}}");
            insere = annotation;
        }
    }
    if (debutBalise == 0 && finCode + 2 == texte.size()) {
        // The marked code is the whole text: the value is written in its room.
        fondation::EncoderAnsi(insere, texte);
        return texte.size();
    }
    const QByteArray octets = fondation::EncoderAnsi(insere);
    texte.replace(debutBalise, finCode + 2 - debutBalise, octets);
    return debutBalise + octets.size();
}

int InterpreterCode(QByteArray& texte, qsizetype debutBalise, qsizetype& debutCode, qsizetype finCode,
                    bool modeAide, bool interne, ContexteGeneration& contexte) {
    const QByteArrayView octets = QByteArrayView(texte).sliced(debutCode, finCode - debutCode);
    // A code typed plainly, as most are, is its own clean text: shared, not copied or cleaned.
    QString code;
    if (interne) {
        code = fondation::DecoderAnsi(octets);
        if (!CodeSansMiseEnForme(code)) NettoyerCode(code);
    } else {
        // Decoded in the room of the previous code, which nothing holds any more.
        fondation::DecoderAnsi(octets, contexte.CodeCourant);
        if (CodeSansMiseEnForme(contexte.CodeCourant)) {
            code = contexte.CodeCourant;
        } else {
            const QString brut = std::move(contexte.CodeCourant);
            contexte.CodeCourant = TexteSansMiseEnForme(brut, true);
            // Without blanks, the text that keeps them is the text that does not.
            code = brut.contains(u' ') ? TexteSansMiseEnForme(brut, false) : contexte.CodeCourant;
            RetirerSignetsCode(code);
        }
    }
    contexte.TransfoPerenne = false;

    CodeEnCours enCours(texte, debutBalise, debutCode, finCode, interne, modeAide, std::move(code), contexte);
    if (const std::optional<int> fin = RetirerCondition(enCours)) return *fin;
    const TypeCode& type = TypeCodePour(enCours.code);
    if (!type.Evaluer(enCours) || !modeAide) return -1;
    if (const std::optional<Explication> explication = type.Expliquer(enCours))
        contexte.messages.AfficherExplication(QStringLiteral("Interprétation d'un code Quiltar"),
                                              explication->ligne2, explication->ligne3,
                                              explication->reconstituable);
    return -1;
}

} // namespace generateur
