// "INFO:" (any case): an annotation, which the insertion itself builds from the marked code.
#include "TypeCode.h"
#include "foundation/OutilsTexte.h"

namespace generateur {

namespace {

// Supplies a one-blank value for an annotation code and a fixed help text for explain mode,
// reading none of the code's fields itself.
class CodeInfoBulle final : public TypeCode {
public:
    bool Accepte(const QString& code) const override { return fondation::CommenceSansCasse(code, u"INFO:"); }

    bool Evaluer(CodeEnCours& enCours) const override {
        // Inserer hands this blank to InsererValeur together with the context. InsererEnFlux also
        // tests for the same prefix, to keep annotated values out of direct streaming.
        enCours.Inserer(QStringLiteral(" "));
        return true;
    }

    std::optional<Explication> Expliquer(const CodeEnCours&) const override {
        return Explication{
            QStringLiteral(
                "#zqv(INFO:code:taillecode:titre:infos:repere)# est le code permettant l'affichage "
                "d'une info-bulle comprenant un titre en gras suivi de l'information elle-même."),
            QStringLiteral("Les infos-bulles au même titre que les commentaires de mise à jour des données "
                           "( ne pas confondre ! ) s'affichent lorsque l'on pointe la souris sur un "
                           "texte ou un espace commenté.")};
    }
};

} // namespace

const TypeCode& TypeCodeInfoBulle() {
    static const CodeInfoBulle type;
    return type;
}

} // namespace generateur
