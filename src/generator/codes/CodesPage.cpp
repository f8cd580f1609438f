// Codes of pages: a page break, a sheet number.
#include "TypeCode.h"
#include "generator/ContexteGeneration.h"

namespace generateur {

namespace {

// "saut2page": a page break.
class CodeSautPage final : public TypeCode {
public:
    bool Accepte(const QString& code) const override {
        static constexpr QStringView SautPage = u"saut2page";
        return code == SautPage;
    }

    bool Evaluer(CodeEnCours& enCours) const override {
        enCours.Inserer(QStringLiteral("\\page"));
        return true;
    }

    std::optional<Explication> Expliquer(const CodeEnCours&) const override {
        return Explication{QStringLiteral("#zqv(saut2page)# est le code permettant un saut de page."), {}};
    }
};

// "numPage2" and "numPage2bis": hidden, the code's ending and the sheet number, which each such
// code of the run raises by one.
class CodeNumeroPage final : public TypeCode {
public:
    bool Accepte(const QString& code) const override {
        // Lengths known here: every code of a model is tried.
        static constexpr QStringView NumPage = u"numPage2";
        static constexpr QStringView NumPageBis = u"numPage2bis";
        return code == NumPage || code == NumPageBis;
    }

    bool Evaluer(CodeEnCours& enCours) const override {
        ++enCours.contexte.NumeroFiche;
        enCours.Inserer(QStringLiteral("\\v0 ") + Numero(enCours));
        return true;
    }

    std::optional<Explication> Expliquer(const CodeEnCours& enCours) const override {
        return Explication{enCours.PhraseCode() + QStringLiteral("un numéro de page incrémenté de 1 à chaque "
                                                                 "apparition de ce code."),
                           enCours.Exemple(Numero(enCours))};
    }

private:
    static QString Numero(const CodeEnCours& enCours) {
        return enCours.code.mid(7) + u'-' + QString::number(enCours.contexte.NumeroFiche);
    }
};

} // namespace

const TypeCode& TypeCodeSautPage() {
    static const CodeSautPage type;
    return type;
}

const TypeCode& TypeCodeNumeroPage() {
    static const CodeNumeroPage type;
    return type;
}

} // namespace generateur
