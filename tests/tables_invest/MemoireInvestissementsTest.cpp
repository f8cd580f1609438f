// The investment tables go through the asset, grant and loan files without holding their items:
// what they hold does not grow with the files. Every allocation of this test program through
// operator new is counted, and the most held at once is kept.

#include "CasInvestissements.h"
#include "generator/FluxValeur.h"
#include "generator/Tableaux.h"
#include "tables_invest/FichiersInvestissements.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <malloc.h>
#include <new>

namespace {

std::atomic<std::size_t> tenu{0};
std::atomic<std::size_t> pointe{0};

} // namespace

void* operator new(std::size_t taille) {
    void* p = std::malloc(taille == 0 ? 1 : taille);
    if (!p) throw std::bad_alloc();
    const std::size_t maintenant = tenu += malloc_usable_size(p);
    std::size_t avant = pointe.load();
    while (maintenant > avant && !pointe.compare_exchange_weak(avant, maintenant)) {
    }
    return p;
}

void operator delete(void* p) noexcept {
    if (!p) return;
    tenu -= malloc_usable_size(p);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

const QString Style = QStringLiteral(";5006;10;1;0;0;0;0;0;r;1;1;1;1;8]");

// A case whose files hold a few items that the tables show, among `bourrage` loans and
// `bourrage / 3` assets and grants that none shows (kept for the young farmers' tables only,
// linked to no plan line), and records of zeros.
struct CasBourre : CasInvestissements {
    explicit CasBourre(int bourrage) : CasInvestissements(QStringLiteral("BOURRE.ZQV"), 3) {
        std::vector<tableaux_invest::EnregistrementPlanFinancement> plan(2);
        plan[0].NumeroLigne = 1;
        plan[0].Libelle = QStringLiteral("Tracteur [2026]");
        plan[1].NumeroLigne = 2;
        plan[1].Libelle = QStringLiteral("Bâtiment");
        plan[1].CodeLigne = 100;
        plan[1].MontantLigne = 5000;
        installation.EcrireFichier(dossier + QStringLiteral("PlanF.fin"),
                                   tableaux_invest::EncoderFichierPlan(plan));

        tableaux_invest::EnregistrementImmo immo;
        immo.Nature = 2;
        immo.LigneFinancement = 99;
        immo.Montant = 1;
        const std::vector<tableaux_invest::EnregistrementImmo> immosBourrage(std::size_t(bourrage / 6), immo);
        const QByteArray zerosImmo(3 * tableaux_invest::EnregistrementImmo::Taille, '\0');
        std::vector<tableaux_invest::EnregistrementImmo> immos(2);
        immos[0].Nature = 1;
        immos[0].Libelle = QStringLiteral("Moissonneuse");
        immos[0].Montant = 30000;
        immos[0].LigneFinancement = 1;
        immos[0].ValeursAnnuelles = {1, 2, 3};
        immos[1].Libelle = QStringLiteral("Hangar");
        immos[1].Montant = 8000;
        immos[1].LigneFinancement = 2;
        installation.EcrireFichier(dossier + QStringLiteral("Immo.imm"),
                                   tableaux_invest::EncoderFichierImmo(immosBourrage) + zerosImmo +
                                       tableaux_invest::EncoderFichierImmo(immos) +
                                       tableaux_invest::EncoderFichierImmo(immosBourrage));
        std::vector<tableaux_invest::EnregistrementImmo> subventions(1);
        subventions[0].Nature = 1;
        subventions[0].Libelle = QStringLiteral("Aide région");
        subventions[0].Montant = 3000;
        subventions[0].LigneFinancement = 1;
        installation.EcrireFichier(dossier + QStringLiteral("Sub.sub"),
                                   tableaux_invest::EncoderFichierImmo(immosBourrage) +
                                       tableaux_invest::EncoderFichierImmo(subventions) + zerosImmo +
                                       tableaux_invest::EncoderFichierImmo(immosBourrage));

        tableaux_invest::EnregistrementEmprunt emprunt;
        emprunt.Nature = 2;
        emprunt.LigneFinancement = 99;
        emprunt.Montant = 1;
        const std::vector<tableaux_invest::EnregistrementEmprunt> empruntsBourrage(std::size_t(bourrage / 2),
                                                                                   emprunt);
        std::vector<tableaux_invest::EnregistrementEmprunt> emprunts(2);
        emprunts[0].Nature = 1;
        emprunts[0].Libelle = QStringLiteral("Prêt tracteur");
        emprunts[0].Montant = 20000;
        emprunts[0].Taux1 = 2.5f;
        emprunts[0].Duree1 = 7;
        emprunts[0].Periodicite = 12;
        emprunts[0].Differe = 1;
        emprunts[0].LigneFinancement = 1;
        emprunts[0].Annuites = {0, 3000, 3000, 3000};
        emprunts[1].Libelle = QStringLiteral("Prêt hangar");
        emprunts[1].Montant = 6000;
        emprunts[1].LigneFinancement = 2;
        installation.EcrireFichier(dossier + QStringLiteral("Emprunt.emp"),
                                   tableaux_invest::EncoderFichierEmprunts(empruntsBourrage) +
                                       QByteArray(5 * tableaux_invest::EnregistrementEmprunt::Taille, '\0') +
                                       tableaux_invest::EncoderFichierEmprunts(emprunts) +
                                       tableaux_invest::EncoderFichierEmprunts(empruntsBourrage));
    }

    // Every investment table, one after the other; what the run held at most meanwhile.
    QString TousLesTableaux(std::size_t& tenuAuPlus) {
        static const char* const tableaux[] = {"inve1:2", "inves:0", "immos:0", "subvt:2", "emprt:0",
                                               "finap:0", "empr2:0", "empr3:0", "finan:0", "finaa:0"};
        const std::size_t avant = tenu;
        pointe = avant;
        QString rtf;
        for (const char* tableau : tableaux)
            rtf += generateur::ConstruireTableau(
                QStringLiteral("taba2p21;larg1500;larg1200;larg7200([0;0][Premier") + Style +
                    QStringLiteral("[Second_texte") + Style + QStringLiteral("[imemp:") +
                    QLatin1StringView(tableau) + Style + u')',
                contexte);
        tenuAuPlus = pointe - avant;
        return rtf;
    }
};

} // namespace

TEST(MemoireInvestissements, TableauxSansGarderLesElementsDesFichiers) {
    // The loans' file past what a run keeps in memory in both cases; every file four times as large
    // in the second.
    std::size_t petit = 0;
    std::size_t grand = 0;
    QString rtfPetit;
    QString rtfGrand;
    {
        CasBourre cas(4000);
        rtfPetit = cas.TousLesTableaux(petit);
    }
    {
        CasBourre cas(16000);
        rtfGrand = cas.TousLesTableaux(grand);
    }
    EXPECT_EQ(rtfGrand, rtfPetit);
    for (const char* texte :
         {"Moissonneuse", " hangar", "Aide r\\'e9gion", "Pr\\'eat tracteur", "Pr\\'eat hangar"})
        EXPECT_TRUE(rtfGrand.contains(QLatin1StringView(texte))) << texte;
    // Holding the 12,000 loans more would take 7 MB; what is held stays the same, give or take.
    EXPECT_LT(grand, petit + 64 * 1024) << petit << " " << grand;
}

// A loans' file of thousands of loans that the tables show, as a damaged or hostile file may hold:
// a table of them is handed over a piece at a time as it is made, never held whole.
TEST(MemoireInvestissements, TableauxDeMilliersDEmpruntsEcritsAuFurEtAMesure) {
    CasInvestissements cas(QStringLiteral("MILLIERS.ZQV"), 3);
    tableaux_invest::EnregistrementEmprunt emprunt;
    emprunt.Nature = 1;
    emprunt.Libelle = QStringLiteral("Prêt");
    emprunt.Montant = 1000;
    emprunt.Taux1 = 2;
    emprunt.Duree1 = 5;
    cas.installation.EcrireFichier(cas.dossier + QStringLiteral("Emprunt.emp"),
                                   tableaux_invest::EncoderFichierEmprunts(
                                       std::vector<tableaux_invest::EnregistrementEmprunt>(8000, emprunt)));
    for (const char* tableau : {"empr2:0", "emprt:0"}) {
        qint64 ecrit = 0;
        qsizetype plusGrandePiece = 0;
        generateur::FluxValeur valeur([&](QStringView piece) {
            ecrit += piece.size();
            plusGrandePiece = std::max(plusGrandePiece, piece.size());
        });
        generateur::ConstruireTableau(QStringLiteral("taba2p21;larg1500;larg1200;larg7200([0;0][Premier") +
                                          Style + QStringLiteral("[Second_texte") + Style +
                                          QStringLiteral("[imemp:") + QLatin1StringView(tableau) + Style +
                                          u')',
                                      valeur, cas.contexte);
        valeur.Terminer();
        EXPECT_GT(ecrit, 16 * generateur::FluxValeur::TaillePiece) << tableau;
        EXPECT_LT(plusGrandePiece, 2 * generateur::FluxValeur::TaillePiece) << tableau;
    }
}
