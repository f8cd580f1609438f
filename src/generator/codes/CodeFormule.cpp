// "formule:" year "a:" formula: a calculation formula over the study year given. The explain
// mode says nothing of it.
#include "TypeCode.h"
#include "generator/ContexteGeneration.h"
#include "generator/Formules.h"
#include "generator/MessagesGenerateur.h"
#include "generator/NombresCode.h"
#include "rtf/TexteRtf.h"

namespace generateur {

namespace {

const QString PlaceholderFormule = QStringLiteral("<Code Mal renseigné : valeur non calculée>");

// Cuts the code at its first ":" into year and formula, has CalculerFormule compute the result and
// inserts it. A missing separator or year mark is reported and leaves a placeholder; the other
// failures return false with nothing inserted here.
class CodeFormule final : public TypeCode {
public:
    bool Accepte(const QString& code) const override { return code.startsWith(QStringLiteral("formule:")); }

    bool Evaluer(CodeEnCours& enCours) const override {
        // Skips the 8 characters of "formule:". For "formule:2a:X+Y" the body is "2a:X+Y", c is 2,
        // the year part "2a", the index 2 and the formula "X+Y". Later colons stay in the formula.
        const QString corps = enCours.code.mid(8);
        const qsizetype c = corps.indexOf(u':');
        if (c < 0) {
            Signaler(enCours, corps,
                     QStringLiteral("il manque le caractère ") + EntreGuillemets(QStringLiteral(":")) +
                         QStringLiteral(" séparant l'année d'étude de la formule à calculer."));
            return false;
        }
        const QString annee = corps.left(c);
        // Searched only before the colon, so an "a" inside the formula cannot stand in for the
        // year mark.
        const qsizetype a = annee.indexOf(u'a', 0, Qt::CaseInsensitive);
        if (a < 0) {
            Signaler(
                enCours, corps,
                QStringLiteral("il manque l'indicateur ") + EntreGuillemets(QStringLiteral("a")) +
                    QStringLiteral(" suivant l'année d'exercice sur laquelle doit être fait le calcul."));
            return false;
        }
        const std::optional<int> index = Entier16(annee.left(a));
        if (!index) return false;
        const std::optional<QString> valeur = CalculerFormule(corps.mid(c + 1), *index, enCours.contexte);
        if (!valeur) return false;
        // The result is plain text: a brace or backslash in it would otherwise be read as RTF.
        enCours.Inserer(rtf::EchapperRtf(*valeur));
        return true;
    }

    std::optional<Explication> Expliquer(const CodeEnCours&) const override { return std::nullopt; }

private:
    // A formula code wrongly written: said, and shown in the document as such.
    static void Signaler(CodeEnCours& enCours, const QString& corps, const QString& raison) {
        enCours.contexte.messages.AfficherBulle(fondation::ErreurDetectee,
                                                PortionMalRenseignee(fondation::Abrege(corps)) + raison,
                                                ModifierModele, fondation::Messages::Style::Erreur);
        // The document is changed here although Evaluer then returns false, so that false does not
        // mean the code was left in place.
        enCours.Inserer(rtf::EchapperRtf(PlaceholderFormule));
    }
};

} // namespace

const TypeCode& TypeCodeFormule() {
    static const CodeFormule type;
    return type;
}

} // namespace generateur
