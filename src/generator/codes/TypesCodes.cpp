#include "TypesCodes.h"

// Each kind is defined in its own file of this folder.
const TypeCode& TypeCodeSautPage();
const TypeCode& TypeCodeNumeroPage();
const TypeCode& TypeCodeChampInformation();
const TypeCode& TypeCodeOrganisme();
const TypeCode& TypeCodeInfoBulle();
const TypeCode& TypeCodeIni();
const TypeCode& TypeCodeDate();
const TypeCode& TypeCodeFichesCultures();
const TypeCode& TypeCodeActivitesLibres();
const TypeCode& TypeCodeTableau();
const TypeCode& TypeCodeGraphique();
const TypeCode& TypeCodeFormule();
const TypeCode& TypeCodeDonnee();
const TypeCode& TypeCodeInconnu();

const std::vector<const TypeCode*>& TypesCodes() {
    static const std::vector<const TypeCode*> types = {
        &TypeCodeSautPage(),
        &TypeCodeNumeroPage(),
        &TypeCodeChampInformation(),
        &TypeCodeOrganisme(),
        &TypeCodeInfoBulle(),
        &TypeCodeIni(),
        &TypeCodeDate(),
        &TypeCodeFichesCultures(),
        &TypeCodeActivitesLibres(),
        &TypeCodeTableau(),
        &TypeCodeGraphique(),
        &TypeCodeFormule(),
        // Any code with a dash that no kind above took.
        &TypeCodeDonnee(),
    };
    return types;
}

const TypeCode& TypeCodePour(const QString& code) {
    for (const TypeCode* type : TypesCodes())
        if (type->Accepte(code)) return *type;
    return TypeCodeInconnu();
}
