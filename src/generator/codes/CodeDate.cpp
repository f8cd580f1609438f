// "date(": the moment of generation in one of the date formats.
#include "TypeCode.h"
#include "generator/CodesDateIni.h"

namespace generateur {

namespace {

class CodeDate final : public TypeCode {
public:
    bool Accepte(const QString& code) const override { return code.startsWith(QStringLiteral("date(")); }

    // The code goes to ValeurCodeDate whole, its "date(" prefix included, and the outcome of the
    // insertion is what the caller gets as success or failure.
    bool Evaluer(CodeEnCours& enCours) const override {
        return enCours.InsererValeurLue(ValeurCodeDate(enCours.code, enCours.contexte));
    }

    std::optional<Explication> Expliquer(const CodeEnCours& enCours) const override {
        return Explication{enCours.PhraseCode() +
                               QStringLiteral("une date fixe ou mise à jour au moment de la "
                                              "création du document résultat."),
                           enCours.Exemple()};
    }
};

} // namespace

const TypeCode& TypeCodeDate() {
    // Built on the first call and shared by later ones, which is sound because the type has no
    // fields and its methods are const.
    static const CodeDate type;
    return type;
}

} // namespace generateur
