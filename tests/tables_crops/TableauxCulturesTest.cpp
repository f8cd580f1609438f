// The annual and perennial crop blocks of a table, over crop lists written here: each block
// compared with its expected RTF, the rest by what the rows show.

#include "tables_crops/TableauxCultures.h"

#include "CasCultures.h"
#include "generator/Tableaux.h"

#include <gtest/gtest.h>

namespace {

// The fourth field, the one FormatCelluleGras turns to 1, is 0 here, so the model's cells start
// out not bold. The string opens with ";" and closes with "]" because it is put right after a
// cell's text.
const QString Style = QStringLiteral(";5006;10;1;0;0;0;0;0;l;1;1;1;1;8]");

// Two label columns, the second "ha"; the only row is `valeur`.
QString CodeTableau(const QString& valeur) {
    // With "cultu:Rendement:1" the last cell becomes "[cultu:Rendement:1;5006;10;…;8]", and the
    // ")" closes the bracket opened after "larg6000".
    return QStringLiteral("taba2p2;larg2200;larg600;larg6000([0;120][Culture") + Style +
           QStringLiteral("[ha") + Style + u'[' + valeur + Style + u')';
}

// QUILTAR_DONNEES_TESTS has to be a string literal, since it is joined to the folder name at
// compile time.
QString Attendu(const QString& nom) {
    return QStringLiteral(QUILTAR_DONNEES_TESTS "/tables_crops/") + nom + QStringLiteral(".rtf");
}

// The texts of the first cell of each row, in order.
QStringList PremieresCellules(const QString& rtf) {
    QStringList noms;
    for (const QString& ligne : rtf.split(QStringLiteral("\\row"), Qt::SkipEmptyParts)) {
        const qsizetype debut = ligne.indexOf(QStringLiteral("\\intbl"));
        // What follows the last "\row" holds no cell and must not count as a row.
        if (debut < 0) continue;
        const qsizetype fin = ligne.indexOf(QStringLiteral("}\\cell"), debut);
        QString cellule = ligne.mid(debut, fin - debut);
        // Keeps the last word alone, because the formatting codes before the text also end with a
        // space: "Cultures de vente" gives "vente" and "Pommes {de} terre" gives "terre". Expected
        // lists must be written the same way.
        noms << cellule.mid(cellule.lastIndexOf(u' ') + 1);
    }
    return noms;
}

// Sale, market-garden, forage and sale-with-feed crops, one of a type that has no category, the
// end of the list, and a crop after it.
struct CasAnnuelles : CasCultures {
    CasAnnuelles() {
        tableaux_cultures::EnregistrementCulture ble = Culture(3, QStringLiteral("Blé"), 1, {40, 42, 45, 47});
        // Blé's three series differ in year 2 (45 above, 75 here, 3 below), so a keyword that
        // reads the wrong series shows up in MotsClesEtFinDeListe.
        ble.Series[0] = {70, 72, 75, 78};
        ble.Series[15] = {1, 2, 3, 4.5f};
        // The types come in the order 1, 4, 3, 2, 5: a block that merely followed the list would
        // put Pommes {de} terre second instead of last. Lin has a valid type, so its absence from
        // a table can be put down to the blank record before it.
        EcrireCultures({ble, Culture(5, QStringLiteral("Pommes {de} terre"), 4, {2, 2, 3, 3}),
                        Culture(8, QStringLiteral("Maïs"), 3, {12, 12, 10, 10}),
                        Culture(7, QStringLiteral("Orge"), 2, {20, 18, 15, 15}),
                        Culture(9, QStringLiteral("Colza"), 5, {30, 30, 30, 30}), Culture(0, QString(), 0),
                        Culture(11, QStringLiteral("Lin"), 1, {5, 5, 5, 5})});
    }

    QString Generer(const QString& valeur) {
        // One case serves several blocks in MotsClesEtFinDeListe; clearing both first keeps a
        // block from depending on what an earlier one left in the context.
        contexte.fichiers.Oublier();
        contexte.donnees.Oublier();
        return generateur::ConstruireTableau(CodeTableau(valeur), contexte);
    }
};

} // namespace

TEST(TableauxCultures, AssolementParCategoriesAvecSousTotaux) {
    CasAnnuelles cas;
    const QString rtf = cas.Generer(QStringLiteral("cultu:Assolement:2"));
    ComparerAuFichierAttendu(Attendu(QStringLiteral("cultu_assolement")), RtfLisible(rtf));
    // Types 1 and 2 share the sale subtotal, so Orge moves up next to Blé although it is fourth in
    // the list. Forage (type 3) and market-garden crops (type 4) follow, each group closed by its
    // subtotal row.
    EXPECT_EQ(PremieresCellules(rtf),
              QStringList({QStringLiteral("Bl\\'e9"), QStringLiteral("Orge"), QStringLiteral("vente"),
                           QStringLiteral("Ma\\'efs"), QStringLiteral("fourrag\\'e8res"),
                           QStringLiteral("terre"), QStringLiteral("mara\\'eech\\'e8res")}));
    // The sale crops' area of year 1: 42 + 18, in a bold cell.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\b 60,00}"))) << rtf.toStdString();
    // Colza, whose type has no category, is left out without a message.
    EXPECT_TRUE(cas.messages.bulles.isEmpty());
}

TEST(TableauxCultures, MotsClesEtFinDeListe) {
    // Subtotals belong to the "Assolement" keyword, in whatever case it is written. An unknown
    // keyword still gives one row per crop: its value is 0, which prints as a blank.
    struct {
        const char16_t* valeur;
        bool sousTotaux;
        const char16_t* valeurBle; // year 2
    } const cas[] = {
        {u"cultu:ASSOLEMENT:0", true, u"45"},
        {u"cultu:Rendement:1", false, u"75,0"},
        {u"cultu:valeurstock:2", false, u"3,00"},
        {u"cultu:inconnu:1", false, u" "},
    };
    CasAnnuelles annuelles;
    for (const auto& c : cas) {
        const QString valeur = QString::fromUtf16(c.valeur);
        const QString rtf = annuelles.Generer(valeur);
        EXPECT_EQ(rtf.contains(QStringLiteral("Cultures de vente")), c.sousTotaux) << valeur.toStdString();
        // Type 5 gets no row; the list ends at the blank record.
        EXPECT_FALSE(rtf.contains(QStringLiteral("Colza"))) << valeur.toStdString();
        EXPECT_FALSE(rtf.contains(QStringLiteral("Lin"))) << valeur.toStdString();
        // The slice starts inside Blé's first cell and stops at Orge's name. Split at "\cell",
        // piece 0 is the name, 1 the "ha" column, 2 year 1 and 3 year 2.
        const qsizetype ble = rtf.indexOf(QStringLiteral("Bl\\'e9"));
        const qsizetype orge = rtf.indexOf(QStringLiteral("Orge"));
        ASSERT_TRUE(ble >= 0 && orge > ble) << valeur.toStdString();
        // Label columns after the first repeat the model's own; the second value cell is year 2.
        const QStringList cellules = rtf.mid(ble, orge - ble).split(QStringLiteral("\\cell"));
        ASSERT_GE(cellules.size(), 5) << valeur.toStdString();
        EXPECT_TRUE(cellules[1].endsWith(QStringLiteral(" ha}"))) << cellules[1].toStdString();
        // The blank before the value ends the formatting codes, so for the unknown keyword the
        // cell must end with two blanks and "}".
        EXPECT_TRUE(cellules[3].endsWith(u' ' + QString::fromUtf16(c.valeurBle) + u'}'))
            << valeur.toStdString() << " " << cellules[3].toStdString();
    }
}

TEST(TableauxCultures, CategoriesVidesEtListeAbsente) {
    CasCultures cas;
    cas.EcrireCultures({Culture(3, QStringLiteral("Blé"), 1, {40, 42, 45, 47})});
    QString rtf =
        generateur::ConstruireTableau(CodeTableau(QStringLiteral("cultu:Assolement:0")), cas.contexte);
    // A category without crops still has its subtotal, of 0 (a zero value prints blank).
    EXPECT_EQ(PremieresCellules(rtf).size(), 4);
    // The four rows are Blé and the three subtotals; this one is the subtotal of the last
    // category.
    EXPECT_TRUE(rtf.contains(QStringLiteral("mara\\'eech\\'e8res")));

    CasCultures sansListe;
    rtf =
        generateur::ConstruireTableau(CodeTableau(QStringLiteral("cultu:Assolement:0")), sansListe.contexte);
    // Without a crop list the three subtotals remain, while a keyword that has no subtotals gives
    // no row at all and the whole table comes back empty.
    EXPECT_EQ(PremieresCellules(rtf).size(), 3);
    EXPECT_TRUE(
        generateur::ConstruireTableau(CodeTableau(QStringLiteral("cultu:Rendement:0")), sansListe.contexte)
            .isEmpty());
    EXPECT_TRUE(sansListe.messages.bulles.isEmpty());
}

TEST(TableauxCultures, AnneesAuDelaDesSeriesEnBlanc) {
    CasCultures cas(13);
    // Blé holds n in year n, from 0 to 10, so the number printed in a cell tells which year it was
    // read from.
    cas.EcrireCultures({Culture(3, QStringLiteral("Blé"), 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
                        Culture(7, QStringLiteral("Orge"), 2, {20})});
    const QString code = CodeTableau(QStringLiteral("cultu:Assolement:0"));
    const QString rtf = generateur::ConstruireTableau(code, cas.contexte);
    // Every row stays; years 1 to 10 show, 11 to 13 are blank.
    EXPECT_EQ(PremieresCellules(rtf).size(), 5) << rtf.toStdString();
    const qsizetype ble = rtf.indexOf(QStringLiteral("Bl\\'e9"));
    // 16 pieces: the name, "ha", 13 years and the remainder of the row. Year n is piece n + 1, so
    // year 10 is piece 11 and the blank years 11 to 13 are pieces 12 to 14.
    const QStringList cellules =
        rtf.mid(ble, rtf.indexOf(QStringLiteral("\\row"), ble) - ble).split(QStringLiteral("}\\cell"));
    ASSERT_EQ(cellules.size(), 16) << rtf.toStdString();
    EXPECT_TRUE(cellules[11].endsWith(QStringLiteral(" 10"))) << cellules[11].toStdString();
    for (int c = 12; c <= 14; ++c)
        EXPECT_TRUE(cellules[c].endsWith(QStringLiteral("  "))) << cellules[c].toStdString();
    // Told once in the run, though a second block meets the same years.
    generateur::ConstruireTableau(code, cas.contexte);
    ASSERT_EQ(cas.messages.bulles.size(), 1);
    EXPECT_EQ(cas.messages.bulles[0].ligne2,
              QStringLiteral("Les séries des cultures s'arrêtent à l'année 10 ; le dossier compte 13 années "
                             "d'étude."));
    EXPECT_EQ(cas.messages.bulles[0].ligne3,
              QStringLiteral("Les années 11 à 13 (3 années) restent en blanc dans les tableaux."));

    // Ten study years fit.
    CasCultures dix(10);
    // The limit itself: year 10 is the last one a series holds, so nothing is blank and no message
    // is due.
    dix.EcrireCultures({Culture(3, QStringLiteral("Blé"), 1, {40})});
    EXPECT_FALSE(
        generateur::ConstruireTableau(CodeTableau(QStringLiteral("cultu:Assolement:0")), dix.contexte)
            .isEmpty());
    EXPECT_TRUE(dix.messages.bulles.isEmpty());
}

TEST(TableauxCultures, ValeurLigneCulture) {
    tableaux_cultures::EtatCultures etat;
    // The state is filled by hand, with no file involved. Series are indexed by series then year,
    // totals by category then year, with category 0 for sale and 2 for market-garden crops.
    etat.CultureCourante.Series[15][3] = 1234.5f; // valeur stock
    etat.CultureCourante.Series[1][0] = 8;        // assolement, year 0
    etat.TotauxCategoriesCultures[0][1] = 60.4f;
    etat.TotauxCategoriesCultures[2][0] = 7;
    // Three outcomes must stay distinct: nullopt when the key has no readable decimals, an empty
    // text for year 11, past the end of the series, and 0 with the key's decimals for an unknown
    // name. With 7 as decimals, 8 prints as "8", not with seven decimals.
    struct {
        const char16_t* code;
        int annee;
        std::optional<QString> attendu;
    } const cas[] = {
        {u"valeurstock:2", 3, QStringLiteral("1\u00A0234,50")},
        {u"Totalvente:0", 1, QStringLiteral("60")},
        {u"totalmarai:1", 0, QStringLiteral("7,0")},
        {u"assolement:7", 0, QStringLiteral("8")},
        {u"autre:1", 2, QStringLiteral("0,0")},
        {u"rendement", 1, std::nullopt},
        {u"rendement:x", 1, std::nullopt},
        {u"rendement:0", 11, QString()},
        {u"totalvente:0", 11, QString()},
    };
    for (const auto& c : cas)
        EXPECT_EQ(tableaux_cultures::ValeurLigneCulture(QString::fromUtf16(c.code), c.annee, etat), c.attendu)
            << QString::fromUtf16(c.code).toStdString();
}

TEST(TableauxCultures, FormatCelluleGras) {
    // The fourth field becomes 1 whatever it held, and the others keep their values. A style that
    // is too short is filled up with empty fields first, so "" gives ";;;1".
    for (const auto& [style, attendu] :
         {std::pair{u"5006;10;1;0;1;0;0;0;l", u"5006;10;1;1;1;0;0;0;l"},
          std::pair{u"5006;10;1;1;0;0;0;0;r", u"5006;10;1;1;0;0;0;0;r"}, std::pair{u"", u";;;1"}}) {
        QString s = QString::fromUtf16(style);
        tableaux_cultures::FormatCelluleGras(s);
        EXPECT_EQ(s, QString::fromUtf16(attendu));
    }
}

TEST(TableauxCultures, CulturesPerennes) {
    CasCultures cas;
    // The third argument, 0, is what ends this list: "Fin" has a number of its own, 2, yet neither
    // it nor "Après" gets a row.
    cas.EcrireCulturesPerennes(
        {CulturePerenne(4, QStringLiteral("Vigne")), CulturePerenne(6, QStringLiteral("Noyers")),
         CulturePerenne(2, QStringLiteral("Fin"), 0), CulturePerenne(9, QStringLiteral("Après"))});
    cas.EcrireLignes(QStringLiteral("CLTP4.DON"), {{1, {1.5f, 2, 2.5f, 3}}});
    const QString rtf =
        generateur::ConstruireTableau(CodeTableau(QStringLiteral("cultp:AssolemPer:2")), cas.contexte);
    ComparerAuFichierAttendu(Attendu(QStringLiteral("cultp_assolemper")), RtfLisible(rtf));
    EXPECT_EQ(PremieresCellules(rtf), QStringList({QStringLiteral("Vigne"), QStringLiteral("Noyers")}));
    EXPECT_TRUE(rtf.contains(QStringLiteral(" 2,50}")));
    // The keyword in any case reads the same.
    EXPECT_EQ(generateur::ConstruireTableau(CodeTableau(QStringLiteral("cultp:assolemper:2")), cas.contexte),
              rtf);

    // Called directly, the function depends on the current crop's number, which must be set first.
    // Unlike the annual keys, "AssolemPer" without decimals is accepted and gives "3".
    tableaux_cultures::EtatCultures etat;
    etat.CulturePerenneCourante.Numero = 4;
    EXPECT_EQ(
        tableaux_cultures::ValeurLigneCulturePerenne(QStringLiteral("AssolemPer"), 3, etat, cas.contexte),
        QStringLiteral("3"));
    EXPECT_EQ(tableaux_cultures::ValeurLigneCulturePerenne(QStringLiteral("autre:1"), 3, etat, cas.contexte),
              QStringLiteral("0,0"));
    // A data line holds columns 0 to 13, so year 14 gives an empty text.
    EXPECT_EQ(
        tableaux_cultures::ValeurLigneCulturePerenne(QStringLiteral("assolemper:1"), 14, etat, cas.contexte),
        QString());
    // Crop 6 has no data file and reads as 0, not as a failure.
    etat.CulturePerenneCourante.Numero = 6;
    EXPECT_EQ(
        tableaux_cultures::ValeurLigneCulturePerenne(QStringLiteral("assolemper:1"), 1, etat, cas.contexte),
        QStringLiteral("0,0"));
}

TEST(TableauxCultures, NomDeCultureEcritTelQuel) {
    // A name from Kalvo's file is text: neither a code nor "_" for a blank.
    CasCultures cas;
    // "_" and "%…(@…)%" both mean something in a table's code, so this name would come out changed
    // if it were put into the code and read again with it.
    cas.EcrireCultures({Culture(3, QStringLiteral("Blé_dur %zqv(@c1-n)%"), 1, {40, 42, 45, 47})});
    cas.EcrireLignes(QStringLiteral("Cult3.don"), {{1, {1}}});
    const QString rtf =
        generateur::ConstruireTableau(CodeTableau(QStringLiteral("cultu:Rendement:0")), cas.contexte);
    // From the blank after "\cf1" to the closing "}", the cell must hold the name and nothing
    // else; the sole change is the RTF escape of "é".
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\cf1 Bl\\'e9_dur %zqv(@c1-n)%}"))) << rtf.toStdString();
    EXPECT_TRUE(cas.messages.bulles.isEmpty());
}
