// "INI:" (any case): a value kept in the program's "donnees.INI".
#include "TypeCode.h"
#include "foundation/OutilsTexte.h"
#include "generator/CodesDateIni.h"

namespace generateur {

namespace {

// Replaces the code with what LireDonneeIni returns for it, and explains it with a fixed text that
// shows no example value.
class CodeIni final : public TypeCode {
public:
    bool Accepte(const QString& code) const override { return fondation::CommenceSansCasse(code, u"INI:"); }

    bool Evaluer(CodeEnCours& enCours) const override {
        // The whole code is passed on, its "INI:" prefix included and in whatever case it was
        // written. This kind has no failure path of its own, so the code is never abandoned here.
        enCours.Inserer(LireDonneeIni(enCours.code, enCours.contexte));
        return true;
    }

    std::optional<Explication> Expliquer(const CodeEnCours&) const override {
        return Explication{QStringLiteral("#zqv(INI:identifiantDonnée)# est le code permettant l'affichage "
                                          "d'une information contenue dans un .INI."),
                           {}};
    }
};

} // namespace

const TypeCode& TypeCodeIni() {
    static const CodeIni type;
    return type;
}

} // namespace generateur
