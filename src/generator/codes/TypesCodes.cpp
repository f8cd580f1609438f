#include "TypesCodes.h"

// A kind is defined in its own file of this folder by the function that returns it; one line of
// the list below declares and registers it, at its place in the order the kinds are tried.
#define TYPE_CODE(fonction)                                                                                  \
    [] {                                                                                                     \
        const TypeCode& fonction();                                                                          \
        return &fonction();                                                                                  \
    }()

namespace generateur {

// The kind of what no other kind takes.
const TypeCode& TypeCodeInconnu();

const std::vector<const TypeCode*>& TypesCodes() {
    static const std::vector<const TypeCode*> types = {
        TYPE_CODE(TypeCodeSautPage),
        TYPE_CODE(TypeCodeNumeroPage),
        TYPE_CODE(TypeCodeChampInformation),
        TYPE_CODE(TypeCodeOrganisme),
        TYPE_CODE(TypeCodeInfoBulle),
        TYPE_CODE(TypeCodeIni),
        TYPE_CODE(TypeCodeDate),
        TYPE_CODE(TypeCodeFichesCultures),
        TYPE_CODE(TypeCodeActivitesLibres),
        TYPE_CODE(TypeCodeTableau),
        TYPE_CODE(TypeCodeGraphique),
        TYPE_CODE(TypeCodeFormule),
        // Any code with a dash that no kind above took.
        TYPE_CODE(TypeCodeDonnee),
    };
    return types;
}

const TypeCode& TypeCodePour(const QString& code) {
    for (const TypeCode* type : TypesCodes())
        if (type->Accepte(code)) return *type;
    return TypeCodeInconnu();
}

} // namespace generateur
