/*
 * Turns the code in a table row's value cell into the RTF of an investment, grant, loan or
 * financing table. TableauImmoEmpr cuts out the five-character code and an optional decimals
 * digit, builds the frame the writers share, and calls the writer that matches. Those writers work
 * on the same `fichiers`. The "inve1" writer also moves IndiceInvestCourant from asset to asset,
 * and ValeurCelluleInvest reads its value cells at that index.
 */
#include "ServicesInvestissementsTableaux.h"

#include "EmpruntsCerfa.h"
#include "InvestFinancCerfa.h"
#include "PlanFinancementPDE.h"
#include "TableauxInvestissements.h"
#include "generator/ContexteGeneration.h"
#include "generator/Tableaux.h"

namespace tableaux_invest {

std::optional<QString>
ServicesInvestissementsTableaux::TableauImmoEmpr(int numLigne, const QString& debutLigne,
                                                 generateur::ContexteGeneration& contexte) {
    // No value means failure, while an empty string means nothing to write: a cell without a
    // colon, or with a code that none of the tests below knows, gives the empty string.
    if (!contexte.tableau || numLigne < 1 || numLigne > modeles_tableaux::NbLignesMax) return std::nullopt;
    const QString& valeurLigne = contexte.tableau->modele.Ligne(numLigne).Valeur.Texte;
    const qsizetype premier = valeurLigne.indexOf(u':');
    if (premier < 0) return QString();
    int decimales = 7;
    if (const qsizetype second = valeurLigne.indexOf(u':', premier + 1); second >= 0) {
        // A decimals place that holds no digit fails the row.
        const QChar chiffre = second + 1 < valeurLigne.size() ? valeurLigne.at(second + 1) : QChar();
        if (chiffre < u'0' || chiffre > u'9') return std::nullopt;
        decimales = chiffre.unicode() - u'0';
    }
    // For "x:empt1:2" the code is "empt1", the variant '1' and the decimals 2. The variant is the
    // code's fifth character, so "immos" passes 's' and "emprt" passes 't', which the list writers
    // take as "both sections".
    const QString sousCode = valeurLigne.mid(premier + 1, 5);
    const QChar variante = sousCode.size() == 5 ? sousCode.at(4) : QChar();
    const CadreTableau cadre = CadreDuTableau(decimales, debutLigne, contexte);
    CadreTableau espace5 = cadre;
    espace5.debutLigne = DebutLigneEspacement5(debutLigne);

    if (sousCode == u"inve1")
        return TabInvestissements(numLigne, debutLigne, contexte, fichiers, IndiceInvestCourant);
    if (sousCode == u"inves") return TableauInvestFinancement(cadre, contexte, fichiers);
    if (sousCode == u"immos" || sousCode == u"immo0" || sousCode == u"immo1" || sousCode == u"immo2")
        return TableauImmobilisations(espace5, variante, contexte, fichiers);
    if (sousCode == u"subvt" || sousCode == u"subv0" || sousCode == u"subv1" || sousCode == u"subv2")
        return TableauSubventions(cadre, variante, contexte, fichiers);
    if (sousCode == u"emprt" || sousCode == u"empt0" || sousCode == u"empt1" || sousCode == u"empt2")
        return TableauEmprunts(espace5, variante, contexte, fichiers);
    if (sousCode == u"finap") return TabPlanFinancementCerfa(cadre, contexte, fichiers);
    if (sousCode == u"empr2") return TabEmpruntsCerfa(cadre, false, contexte, fichiers);
    if (sousCode == u"empr3") return TabEmpruntsCerfa(cadre, true, contexte, fichiers);
    if (sousCode == u"finan") return TabInvestFinancCerfa(cadre, QStringLiteral("n"), contexte, fichiers);
    if (sousCode == u"finaa") return TabInvestFinancCerfa(cadre, QStringLiteral("a"), contexte, fichiers);
    return QString();
}

std::optional<QString> ServicesInvestissementsTableaux::ValeurCelluleInvest(const QString& code, int colonne,
                                                                            generateur::ContexteGeneration&) {
    return ValeurInvestissement(code, colonne, IndiceInvestCourant, fichiers);
}

} // namespace tableaux_invest
