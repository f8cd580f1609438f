// Rows whose cells are written, not computed: the column headers, and any text that names no
// kind.
#include "TypeValeurLigne.h"
#include "generator/CellulesRtf.h"
#include "generator/ContexteGeneration.h"
#include "rtf/TexteRtf.h"

namespace generateur {

namespace {

// "entete:" type ":" titles: the header of each study year or compared case folder, by header
// type; with the first and last years only, the titles given ("first&last") or the usual ones.
class ValeurEntete final : public TypeValeurLigne {
public:
    bool Accepte(const QString& genre) const override { return genre == u"entete"; }
    bool PorteModeNul() const override { return false; }
    bool TesteValeursNulles() const override { return false; }

    std::optional<QString> Cellule(const CelluleValeur& cellule,
                                   ContexteGeneration& contexte) const override {
        const QString& parametres = cellule.parametres;
        const int c = cellule.colonne;
        if (!cellule.multiDossiers && cellule.choixAnnees == 2) {
            QString titres = parametres.mid(parametres.indexOf(u':') + 1);
            const qsizetype et = titres.indexOf(u'&');
            if (et >= 0)
                titres = c == 1 ? titres.left(et) : titres.mid(et + 1);
            else
                titres =
                    c == 1 ? QStringLiteral("1ère année de prévision") : QStringLiteral("Fin de prévision");
            return rtf::EchapperRtf(titres.replace(u'_', u' '));
        }
        const QString type =
            parametres.contains(u':') ? parametres.left(parametres.indexOf(u':')) : QStringLiteral("1");
        return cellule.multiDossiers ? EnteteColonneDossier(c, type, contexte.etat)
                                     : EnteteColonneAnnee(c, type, contexte);
    }
};

// Any other value: its text in every cell.
class ValeurTexte final : public TypeValeurLigne {
public:
    bool Accepte(const QString&) const override { return true; }
    bool PorteModeNul() const override { return false; }
    bool TesteValeursNulles() const override { return false; }

    std::optional<QString> Cellule(const CelluleValeur& cellule, ContexteGeneration&) const override {
        return rtf::EchapperRtf(cellule.texte);
    }
};

} // namespace

const TypeValeurLigne& TypeValeurEntete() {
    static const ValeurEntete type;
    return type;
}

const TypeValeurLigne& TypeValeurTexte() {
    static const ValeurTexte type;
    return type;
}

} // namespace generateur
