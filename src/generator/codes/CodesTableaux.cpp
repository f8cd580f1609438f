// Codes of tables: the crop sheets, the free animal activities, the tables of the table editor.
// In explain mode no table is built: what is explained is the code.
#include "TypeCode.h"
#include "generator/ContexteGeneration.h"
#include "generator/FluxValeur.h"
#include "generator/MessagesGenerateur.h"
#include "generator/Tableaux.h"
#include "table_models/BibliothequeTableaux.h"

namespace generateur {

namespace {

// The opening of the explanation of a table code, the code cut after 50 characters.
QString PhraseTableau(const QString& code) {
    return QStringLiteral("#zqv(") + fondation::Abrege(code, QStringLiteral("... ")) +
           QStringLiteral(")# est le code d'un tableau ");
}

// "culture" and "cultper": the sheets of annual and perennial crops.
class CodeFichesCultures final : public TypeCode {
public:
    bool Accepte(const QString& code) const override {
        return code.startsWith(QStringLiteral("culture")) || code.startsWith(QStringLiteral("cultper"));
    }

    bool Evaluer(CodeEnCours& enCours) const override {
        if (enCours.modeAide) {
            enCours.Inserer(QString());
            return true;
        }
        enCours.InsererEnFlux([&enCours](FluxValeur& valeur) {
            enCours.contexte.cultures.FichesCultures(enCours.code, valeur, enCours.contexte);
        });
        return true;
    }

    std::optional<Explication> Expliquer(const CodeEnCours& enCours) const override {
        return Explication{PhraseTableau(enCours.code) + QStringLiteral("des cultures ( pérennes ou non )."),
                           {}};
    }
};

// "actlibr": the table of free animal activities.
class CodeActivitesLibres final : public TypeCode {
public:
    bool Accepte(const QString& code) const override { return code.startsWith(QStringLiteral("actlibr")); }

    bool Evaluer(CodeEnCours& enCours) const override {
        if (enCours.modeAide) {
            enCours.Inserer(QString());
            return true;
        }
        enCours.InsererEnFlux([&enCours](FluxValeur& valeur) {
            enCours.contexte.cultures.GenererTabActiLibres(enCours.code, valeur, enCours.contexte);
        });
        return true;
    }

    std::optional<Explication> Expliquer(const CodeEnCours& enCours) const override {
        return Explication{PhraseTableau(enCours.code) + QStringLiteral("des activités libres animales."),
                           {}};
    }
};

// "tab": a table of the table editor, over the study years ("tab") or compared case folders
// ("tabd" and their number).
class CodeTableau final : public TypeCode {
public:
    bool Accepte(const QString& code) const override { return code.startsWith(QStringLiteral("tab")); }

    bool Evaluer(CodeEnCours& enCours) const override {
        if (enCours.modeAide) {
            enCours.Inserer(QString());
            return true;
        }
        enCours.InsererEnFlux(
            [&enCours](FluxValeur& valeur) { ConstruireTableau(enCours.code, valeur, enCours.contexte); });
        return true;
    }

    std::optional<Explication> Expliquer(const CodeEnCours& enCours) const override {
        const QString& code = enCours.code;
        // Read before its rebuild is offered: the panel offers only what its item can do.
        if (!modeles_tableaux::TableauLisible(code))
            return Explication{QStringLiteral("#zqv(") + fondation::Abrege(code, QStringLiteral("... ")) +
                                   QStringLiteral(")# n'est pas un code de tableau lisible."),
                               QStringLiteral("Quiltar ne peut donc pas en re-constituer le modèle dans "
                                              "son éditeur de tableaux."),
                               {}};
        QString ligne2 = PhraseTableau(code);
        if (code.size() > 3 && code[3] == u'd')
            ligne2 += (code.size() > 4 && code[4] == u'1')
                          ? QStringLiteral("affichant une seule colonne de valeurs sur 1 dossier.")
                          : QStringLiteral("permettant de comparer les données de ") + code.mid(4, 1) +
                                QStringLiteral(" dossiers.");
        else
            ligne2 += QStringLiteral("pluri-annuel.");
        return Explication{
            ligne2,
            QStringLiteral("En cliquant ci-dessous, Quiltar re-constitutera le modèle dans son "
                           "éditeur à partir du code que vous avez sélectionné. Si le modèle "
                           "n'existe pas déjà dans votre liste de tableaux sauvegardés, Quiltar"
                           " l'ajoutera et le sauvera automatiquement dans le dossier ") +
                EntreGuillemets(QStringLiteral("Récupéré")) + u'.',
            {fondation::CodeExplique::Genre::Tableau, code}};
    }
};

} // namespace

const TypeCode& TypeCodeFichesCultures() {
    static const CodeFichesCultures type;
    return type;
}

const TypeCode& TypeCodeActivitesLibres() {
    static const CodeActivitesLibres type;
    return type;
}

const TypeCode& TypeCodeTableau() {
    static const CodeTableau type;
    return type;
}

} // namespace generateur
