// Codes of the case folder's general information and of the organisations of Kalvo's parameters.
#include "TypeCode.h"
#include "foundation/OutilsTexte.h"
#include "generator/ChampsInformation.h"

namespace generateur {

namespace {

// A general-information keyword: "nomExploit", "date3"...
class CodeChampInformation final : public TypeCode {
public:
    bool Accepte(const QString& code) const override { return EstChampInformation(code); }

    bool Evaluer(CodeEnCours& enCours) const override {
        return enCours.InsererValeurLue(ChampInformation(enCours.code, enCours.contexte));
    }

    std::optional<Explication> Expliquer(const CodeEnCours& enCours) const override {
        return Explication{enCours.PhraseCode() + DescriptionChamp(enCours.code), enCours.Exemple()};
    }
};

// "ORGA" (any case), a field and an organisation's number: "OrgaNom15".
class CodeOrganisme final : public TypeCode {
public:
    bool Accepte(const QString& code) const override { return fondation::CommenceSansCasse(code, u"ORGA"); }

    bool Evaluer(CodeEnCours& enCours) const override {
        return enCours.InsererValeurLue(ChampOrganisme(enCours.code, enCours.contexte));
    }

    std::optional<Explication> Expliquer(const CodeEnCours& enCours) const override {
        return Explication{enCours.PhraseCode(), enCours.Exemple()};
    }
};

} // namespace

const TypeCode& TypeCodeChampInformation() {
    static const CodeChampInformation type;
    return type;
}

const TypeCode& TypeCodeOrganisme() {
    static const CodeOrganisme type;
    return type;
}

} // namespace generateur
