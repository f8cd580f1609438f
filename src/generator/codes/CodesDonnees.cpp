// Data codes of Kalvo's files, and the unknown code.
#include "TypeCode.h"
#include "generator/ContexteGeneration.h"
#include "generator/DonneesKalvo.h"
#include "generator/Interpreteur.h"
#include "generator/MessagesGenerateur.h"
#include "generator/NombresCode.h"
#include "rtf/TexteRtf.h"

namespace generateur {

namespace {

// Reads a data code's value from the case folder and inserts it as RTF, or reports a code that no
// kind recognises. The first kind closes the list of TypesCodes(); the second stays outside it and
// is returned by TypeCodePour when the whole list has refused the code.
const QString PhraseDonnee =
    QStringLiteral("une donnée issue de Kalvo ou un calcul de plusieurs données de Kalvo.");

// A code with a dash: "PDE.DON+PDE-som12", optionally ":" and the decimals.
class CodeDonnee final : public TypeCode {
public:
    bool Accepte(const QString& code) const override { return PositionTiretDonnee(code) >= 0; }

    bool Evaluer(CodeEnCours& enCours) const override {
        const QString& code = enCours.code;
        const qsizetype c = code.indexOf(u':');
        // Both stay at -1 unless the code says otherwise, and only the decimals can be set from
        // it.
        int annee = -1;
        int decimales = -1;
        QString donnee = code;
        if (c >= 0) {
            // "PDE.DON+PDE-som12:2" gives 2 decimals and the data "PDE.DON+PDE-som12"; if Entier16
            // reads no number, the code is abandoned.
            const std::optional<int> lues = Entier16(code.mid(c + 1));
            if (!lues) return false;
            decimales = *lues;
            donnee = code.left(c);
        }
        // The dash is located in the full code, but cutting the text from ":" on moves no earlier
        // character, so its position also holds in donnee.
        const std::optional<QString> valeur =
            LireDonneeDossier(donnee, PositionTiretDonnee(code), annee, decimales, 0, enCours.contexte);
        if (!valeur) return false;
        // The value is plain text going into RTF, so it is escaped first; Exemple() turns it back
        // into plain text.
        enCours.Inserer(rtf::EchapperRtf(*valeur));
        return true;
    }

    std::optional<Explication> Expliquer(const CodeEnCours& enCours) const override {
        return Explication{enCours.PhraseCode() + PhraseDonnee, enCours.Exemple()};
    }
};

// Any code no kind takes: said, and left in place.
class CodeInconnu final : public TypeCode {
public:
    // Accepting everything is why this kind must not join the list: it would hide the kinds placed
    // after it.
    bool Accepte(const QString&) const override { return true; }

    bool Evaluer(CodeEnCours& enCours) const override {
        enCours.contexte.messages.AfficherBulle(
            fondation::ErreurDetectee,
            QStringLiteral("La portion de code ") + EntreGuillemets(fondation::Abrege(enCours.code)) +
                QStringLiteral(" dans le modèle est inconnue de l'interpréteur Quiltar."),
            ModifierModele, fondation::Messages::Style::Erreur);
        // Nothing was inserted, yet true is returned: false would keep explain mode from calling
        // the code unknown.
        return true;
    }

    std::optional<Explication> Expliquer(const CodeEnCours& enCours) const override {
        return Explication{QStringLiteral("#zqv(") + fondation::Abrege(enCours.codeEntier) +
                               QStringLiteral(")# est un code inconnu de l'interpréteur Quiltar."),
                           QStringLiteral("Il n'est remplacé par aucune valeur : le document résultat le "
                                          "garde tel qu'il est écrit.")};
    }
};

} // namespace

const TypeCode& TypeCodeDonnee() {
    static const CodeDonnee type;
    return type;
}

const TypeCode& TypeCodeInconnu() {
    static const CodeInconnu type;
    return type;
}

} // namespace generateur
