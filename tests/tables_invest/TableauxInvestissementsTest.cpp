// The predefined investment rows of a table as the generator writes them, over a small case
// written here: each table compared with its expected RTF.

#include "tables_invest/TableauxInvestissements.h"

#include "CasInvestissements.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/Tableaux.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "tables_invest/ServicesInvestissementsTableaux.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Ends each cell's text and closes its bracket, so CodeTableau only has to open one.
const QString Style = QStringLiteral(";5006;10;1;0;0;0;0;0;r;1;1;1;1;8]");

// A table of one label column whose only row is `valeur`, with that row's cell gap; "r" asks
// for negative amounts in red.
QString CodeTableau(const QString& valeur, int espacement = 120, bool rouge = true) {
    // The markers are filled before the row code is appended, so a "%" inside `valeur` is never
    // taken for one. With the defaults the code begins
    // "taba2p1r;larg1500;larg7200([0;120][Libellé".
    return QStringLiteral("taba2p1%1;larg1500;larg7200([0;%2][Libellé")
               .arg(rouge ? QStringLiteral("r") : QString())
               .arg(espacement) +
           Style + u'[' + valeur + Style + u')';
}

// Sets only the fields nearly every record needs; the rest keep their defaults until a test
// changes them. Grants are built with it too, as they share the asset record.
tableaux_invest::EnregistrementImmo Immo(float nature, const QString& libelle, float montant, float ligne) {
    tableaux_invest::EnregistrementImmo e;
    e.Nature = nature;
    e.Libelle = libelle;
    e.Montant = montant;
    e.LigneFinancement = ligne;
    return e;
}

// The plan line is a 16-bit integer here but a float in Immo, following the two record types. Zero
// means the loan is linked to no line.
tableaux_invest::EnregistrementEmprunt Emprunt(float nature, const QString& libelle, float montant,
                                               std::int16_t ligne) {
    tableaux_invest::EnregistrementEmprunt e;
    e.Nature = nature;
    e.Libelle = libelle;
    e.Montant = montant;
    e.LigneFinancement = ligne;
    return e;
}

// Code and amount default to zero, which describes a line without an amount of its own. The line
// that has one passes 100 and the amount.
tableaux_invest::EnregistrementPlanFinancement LignePlan(float numero, const QString& libelle, float code = 0,
                                                         float montant = 0) {
    tableaux_invest::EnregistrementPlanFinancement l;
    l.NumeroLigne = numero;
    l.Libelle = libelle;
    l.CodeLigne = code;
    l.MontantLigne = montant;
    return l;
}

// A farm with a plan of three lines: one financed by two assets, one grant and three loans, one
// of its own amount, one with nothing linked; and old items linked to no line.
struct Cas : CasInvestissements {

    // With `fichiers` false the case folder exists but holds none of the four investment files.
    // Tests use this either to check the empty forms or to write just the files they need.
    explicit Cas(bool fichiers = true) : CasInvestissements(QStringLiteral("INVEST.ZQV"), 2) {
        if (!fichiers) return;

        // The label mixes accented capitals and braces, both of which need escaping in RTF.
        tableaux_invest::EnregistrementImmo tracteur =
            Immo(1, QStringLiteral("Tracteur ÉQUIPÉ {avec} chargeur"), 85000, 1);
        tracteur.TypeImmo = 4;
        tracteur.Duree = 7;
        tracteur.DateRealisation = QStringLiteral("15/03/2025");
        // A negative amount on the same plan line as the tractor, so the line has to combine 85000
        // and -1200, and the red of negative amounts has something to act on.
        tableaux_invest::EnregistrementImmo terrain = Immo(1, QStringLiteral("Terrain"), -1200, 1);
        terrain.DateRevente = QStringLiteral("31/12/2030");
        terrain.MontantRevente = 1500;
        terrain.PlusValue1 = 100.5;
        terrain.PlusValue2 = -0.25;
        terrain.MontantLSM = 300;
        terrain.Differe = 1;
        terrain.TypeAmortissement = 3;
        tableaux_invest::EnregistrementImmo hangar = Immo(0, QStringLiteral("Ancien hangar"), 20000, 0);
        hangar.TypeImmo = 9;
        hangar.TypeAmortissement = 1;
        // Text that is not a date, in a field that holds one in the other records.
        hangar.DateRealisation = QStringLiteral("pas daté");
        Ecrire(QStringLiteral("Immo.imm"), tableaux_invest::EncoderFichierImmo({tracteur, terrain, hangar}));

        tableaux_invest::EnregistrementImmo pcae = Immo(1, QStringLiteral("Subvention PCAE"), 15000, 1);
        pcae.TypeImmo = 1;
        pcae.Duree = 5;
        pcae.DateRevente = QStringLiteral("01/01/2030");
        tableaux_invest::EnregistrementImmo aide = Immo(0, QStringLiteral("Aide ancienne"), 3000, 0);
        aide.TypeImmo = 3;
        // Sub.sub is encoded with the asset encoder: grants and assets have the same record
        // layout, and only the file name tells them apart.
        Ecrire(QStringLiteral("Sub.sub"), tableaux_invest::EncoderFichierImmo({pcae, aide}));

        tableaux_invest::EnregistrementEmprunt materiel =
            Emprunt(1, QStringLiteral("Prêt matériel de trente et un c"), 40000, 1);
        // This loan has two successive rates, 4.5 over 8 periods and 3 over 12, each with its own
        // instalment. Periodicity 3 counts the durations in quarters, as TexteDuree shows.
        materiel.Taux1 = 4.5f;
        materiel.Duree1 = 8;
        materiel.Taux2 = 3;
        materiel.Duree2 = 12;
        materiel.Periodicite = 3;
        materiel.Echeance1 = 1500;
        materiel.Echeance2 = 1200;
        materiel.DateRealisation = QStringLiteral("01/04/2025");
        materiel.DateFin = QStringLiteral("01/01/2031");
        tableaux_invest::EnregistrementEmprunt court = Emprunt(1, QStringLiteral("Court terme"), 10000, 1);
        court.TypeEmprunt = 2;
        court.Taux1 = 4.5f;
        court.Duree1 = 12;
        court.Periodicite = 1;
        tableaux_invest::EnregistrementEmprunt ja = Emprunt(1, QStringLiteral("Prêt JA"), 20000, 1);
        ja.TypeEmprunt = 1;
        ja.Taux1 = 1;
        ja.Duree1 = 10;
        ja.Periodicite = 12;
        // A deferred amount alone does not fill the deferrals column of "imemp:inves": the test on
        // that table still expects the question about an empty column.
        ja.MontantDiffere = 500;
        tableaux_invest::EnregistrementEmprunt ancien = Emprunt(0, QStringLiteral("Ancien prêt"), 30000, 0);
        ancien.Differe = 1;
        Ecrire(QStringLiteral("Emprunt.emp"),
               tableaux_invest::EncoderFichierEmprunts({materiel, court, ja, ancien}));

        Ecrire(QStringLiteral("PlanF.fin"),
               tableaux_invest::EncoderFichierPlan({LignePlan(1, QStringLiteral("Matériel")),
                                                    LignePlan(2, QStringLiteral("Bâtiment"), 100, 50000),
                                                    LignePlan(3, QStringLiteral("Rien de lié"))}));
    }

    // The name is joined directly to the folder, so `dossier` has to end with its separator.
    void Ecrire(const QString& nom, const QByteArray& octets) const {
        installation.EcrireFichier(dossier + nom, octets);
    }

    // Both stores are emptied before the table is built, so files written or removed since the
    // last call are read afresh. InvestissementsFinancements relies on this when it deletes
    // Sub.sub between two calls on the same case.
    QString Generer(const QString& valeur, int espacement = 120, bool rouge = true) {
        contexte.fichiers.Oublier();
        contexte.donnees.Oublier();
        return generateur::ConstruireTableau(CodeTableau(valeur, espacement, rouge), contexte);
    }
};

QString Attendu(const QString& nom) {
    return QStringLiteral(QUILTAR_DONNEES_TESTS "/tables_invest/") + nom + QStringLiteral(".rtf");
}

} // namespace

TEST(TableauxInvestissements, ChaqueSousCodeAvecSesDecimales) {
    Cas cas;
    // Expected files are named after the sub-code, with ":" turned into "_": "imemp:immo0:2" is
    // compared with immo0_2.rtf. A code without a number after it takes automatic decimals.
    const struct {
        const char* valeur;
        const char* attendu;
    } sousCodes[] = {
        {"imemp:immos", "immos"},     {"imemp:immo0:2", "immo0_2"}, {"imemp:immo1", "immo1"},
        {"imemp:immo2:0", "immo2_0"}, {"imemp:subvt", "subvt"},     {"imemp:subv0", "subv0"},
        {"imemp:subv1:0", "subv1_0"}, {"imemp:subv2", "subv2"},     {"imemp:emprt", "emprt"},
        {"imemp:empt0:1", "empt0_1"}, {"imemp:empt1", "empt1"},     {"imemp:empt2", "empt2"},
    };
    for (const auto& s : sousCodes) {
        // The generator returns a fragment, so outer braces are added to make it a document that
        // can be checked for balanced groups.
        const QString rtf = cas.Generer(QString::fromLatin1(s.valeur));
        // Every group a cell opens is closed within the table.
        EXPECT_TRUE(DocumentRtfEntier(QByteArray("{") + rtf.toLatin1() + QByteArray("}"))) << s.valeur;
        ComparerAuFichierAttendu(Attendu(QString::fromLatin1(s.attendu)), RtfLisible(rtf));
    }
    // None of these lists asks the user anything; only "imemp:inves" has columns that depend on an
    // answer.
    EXPECT_TRUE(cas.questions.posees.isEmpty());
    EXPECT_EQ(cas.messages.Nombre(), 0);
}

TEST(TableauxInvestissements, SousCodesInconnusEtDecimalesIllisibles) {
    Cas cas;
    // Sub-codes are matched with their case, so "IMMO0" is as unknown as "immo3". An unknown or
    // missing sub-code gives an empty string rather than a table.
    for (const char* valeur : {"imemp:IMMO0", "imemp:immo3", "imemp", "imemp:"})
        EXPECT_EQ(cas.Generer(QString::fromLatin1(valeur)), QString()) << valeur;
    // Decimals that are not a number read as automatic ones, and the code is told.
    const QString automatiques = cas.Generer(QStringLiteral("imemp:immo0:7"));
    // Without this check, the comparisons below would also hold if every call returned an empty
    // string.
    ASSERT_FALSE(automatiques.isEmpty());
    // Counted here so that messages from the calls above do not matter. The two unreadable forms,
    // ":x" and ":" with nothing after it, must then add one each.
    const qsizetype avant = cas.messages.Nombre();
    EXPECT_EQ(cas.Generer(QStringLiteral("imemp:immo0:x")), automatiques);
    EXPECT_EQ(cas.Generer(QStringLiteral("imemp:immo0:")), automatiques);
    EXPECT_EQ(cas.messages.Nombre(), avant + 2);
}

TEST(TableauxInvestissements, EspacementDesCellulesDesListes) {
    Cas cas;
    // Assets and loans take a gap of 5 whatever the row's; grants keep the row's own.
    for (const int espacement : {1000, 45, 120}) {
        const QString immos = cas.Generer(QStringLiteral("imemp:immo0"), espacement);
        // The title comes before the first row, so the text starts with its formatting and not
        // with a row definition.
        EXPECT_TRUE(immos.startsWith(QStringLiteral("\\ql\\fs20\\cf1\\b\\i\\ul Immobilisations nouvelles")));
        EXPECT_TRUE(immos.contains(QStringLiteral("\\plain \\trowd\\trgaph5\\trleft0")));
        // The row's own gap must be gone, not merely joined by the gap of 5. None of the three
        // values can be mistaken for it: "\trgaph45" does not occur in "\trgaph5".
        EXPECT_FALSE(immos.contains(QStringLiteral("\\trgaph") + QString::number(espacement)));
        EXPECT_TRUE(cas.Generer(QStringLiteral("imemp:empt1"), espacement)
                        .contains(QStringLiteral("\\trgaph5\\trleft0")));
        EXPECT_TRUE(cas.Generer(QStringLiteral("imemp:subv1"), espacement)
                        .contains(QStringLiteral("\\trgaph") + QString::number(espacement) +
                                  QStringLiteral("\\trleft0")));
    }
    // A row start without a gap gets one inserted right after "\trowd"; the height and alignment
    // words keep their place.
    EXPECT_EQ(tableaux_invest::DebutLigneEspacement5(QStringLiteral("\\plain \\trowd\\trrh300\\trqc")),
              QStringLiteral("\\plain \\trowd\\trgaph5\\trrh300\\trqc"));
    // An existing gap is replaced with all its digits: 1000 becomes 5 and leaves no "000" behind.
    EXPECT_EQ(
        tableaux_invest::DebutLigneEspacement5(QStringLiteral("\\plain \\trowd\\trgaph1000\\trrh300\\trqc")),
        QStringLiteral("\\plain \\trowd\\trgaph5\\trrh300\\trqc"));
}

TEST(TableauxInvestissements, InvestissementsFinancements) {
    // A plan line with two assets, one grant and three loans; a line of its own amount; one with
    // nothing linked. No loan with a deferral: asked, Yes shows the column.
    Cas cas;
    cas.questions.reponses << fondation::Reponse::Oui;
    ComparerAuFichierAttendu(Attendu(QStringLiteral("inves")),
                             RtfLisible(cas.Generer(QStringLiteral("imemp:inves"))));
    EXPECT_EQ(cas.questions.posees,
              QStringList{QStringLiteral(
                  "La colonne des différés est vide. \nSouhaitez-vous l'afficher quand même ?")});

    // Without grants and answered No twice: both columns left out; amounts not in red.
    cas.questions.posees.clear();
    // With the grants file gone, the grants column becomes empty as well, and the next table asks
    // two questions.
    QFile::remove(cas.dossier + QStringLiteral("Sub.sub"));
    // Answers are used in the order the questions come, grants first and deferrals second, as the
    // check on the first question shows.
    cas.questions.reponses << fondation::Reponse::Non << fondation::Reponse::Non;
    ComparerAuFichierAttendu(Attendu(QStringLiteral("inves_sans_colonnes")),
                             RtfLisible(cas.Generer(QStringLiteral("imemp:inves:0"), 120, false)));
    EXPECT_EQ(cas.questions.posees.size(), 2);
    EXPECT_TRUE(cas.questions.posees[0].startsWith(QStringLiteral("La colonne des subventions est vide. ")));
}

TEST(TableauxInvestissements, CasSansFichiers) {
    // No record file at all: each table writes its empty form and nothing is created.
    Cas cas(false);
    // No to the grants column and Yes to the deferrals column, so the empty plan is written with
    // only the second of the two.
    cas.questions.reponses << fondation::Reponse::Non << fondation::Reponse::Oui;
    ComparerAuFichierAttendu(Attendu(QStringLiteral("inves_plan_vide")),
                             RtfLisible(cas.Generer(QStringLiteral("imemp:inves"))));
    ComparerAuFichierAttendu(Attendu(QStringLiteral("immo2_vide")),
                             RtfLisible(cas.Generer(QStringLiteral("imemp:immo2"))));
    // Reading a missing plan must not leave an empty one in the farm's folder.
    EXPECT_FALSE(QFile::exists(cas.dossier + QStringLiteral("PlanF.fin")));
    EXPECT_EQ(cas.messages.Nombre(), 0);
}

TEST(TableauxInvestissements, AutofinancementNegatifEnRouge) {
    Cas cas(false);
    // The loan exceeds the line's own amount: 5000 - 9000 leaves -4000 to be self-financed. No
    // asset or grant file is written, so nothing else enters the sum.
    cas.Ecrire(QStringLiteral("Emprunt.emp"),
               tableaux_invest::EncoderFichierEmprunts({Emprunt(1, QStringLiteral("Prêt"), 9000, 1)}));
    cas.Ecrire(QStringLiteral("PlanF.fin"),
               tableaux_invest::EncoderFichierPlan({LignePlan(1, QStringLiteral("Achat"), 100, 5000)}));
    const QString rtf = cas.Generer(QStringLiteral("imemp:inves:0"));
    // Colour 6 is the red one. The thousands separator is the no-break space, written as the RTF
    // escape \'a0, so -4000 reads "-4\'a0000".
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\cf6\\b -4\\'a0000}\\cell"))) << rtf.toStdString();
    // Same amount without "r" in the table code: the minus sign stays and the colour goes back to
    // 1.
    EXPECT_TRUE(cas.Generer(QStringLiteral("imemp:inves:0"), 120, false)
                    .contains(QStringLiteral("\\cf1\\b -4\\'a0000}\\cell")));
}

TEST(TableauxInvestissements, TexteDuree) {
    // The periodicity picks the unit: 1 month, 2 two months, 3 quarter, 6 half-year, 12 year. Any
    // other, such as 5 here, reads as months. Units are written the same for every number ("20
    // trimestre"), and a zero duration gives no text at all.
    const struct {
        float duree, periodicite;
        const char16_t* attendu;
    } cas[] = {{20, 3, u"20 trimestre"}, {12, 1, u"12 mois"}, {6, 2, u"6 bimestre"}, {4, 6, u"4 semestre"},
               {15, 12, u"15 ans"},      {7, 5, u"7 mois"},   {0, 3, u""},           {2.5f, 12, u"2,5 ans"}};
    for (const auto& c : cas)
        EXPECT_EQ(tableaux_invest::TexteDuree(c.duree, true, c.periodicite), QString::fromUtf16(c.attendu));
}

// The PDE forms leave a zero amount blank; the lists write it. Other amounts read the same.
TEST(TableauxInvestissements, MontantNulBlancOuEcrit) {
    tableaux_invest::CadreTableau cadre;
    cadre.decimales = 2;
    // Negative zero equals zero, so it must be blank too and never appear as "-0,00". 1234.5 with
    // two decimals gives "1 234,50" in both modes, the space being a no-break one.
    const struct {
        float montant;
        tableaux_invest::ZeroMontant zero;
        const char16_t* attendu;
    } cas[] = {{0, tableaux_invest::ZeroMontant::Blanc, u" "},
               {0, tableaux_invest::ZeroMontant::Ecrit, u"0,00"},
               {-0.0f, tableaux_invest::ZeroMontant::Blanc, u" "},
               {1234.5f, tableaux_invest::ZeroMontant::Blanc, u"1\u00a0234,50"},
               {1234.5f, tableaux_invest::ZeroMontant::Ecrit, u"1\u00a0234,50"}};
    for (const auto& c : cas)
        EXPECT_EQ(tableaux_invest::TexteMontant(c.montant, cadre, c.zero), QString::fromUtf16(c.attendu))
            << c.montant;
}
