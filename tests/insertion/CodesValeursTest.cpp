// The codes of Kalvo values and formulas, as the value dialog's state builds them.

#include "insertion/CodesValeurs.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

enum class Option { Aucune, Intitule, Unite, InfoGene, AnneeVal, Valeur };

insertion::ChoixValeur Choix(Option option, int index = -1, int decimales = 7, int typeTableau = 0) {
    insertion::ChoixValeur c;
    c.typeTableau = typeTableau;
    c.decimales = decimales;
    switch (option) {
    case Option::Aucune:
        break;
    case Option::Intitule:
        c.optionIntitule = true;
        break;
    case Option::Unite:
        c.optionUnite = true;
        break;
    case Option::InfoGene:
        c.optionInfoGene = true;
        c.indexInfoGene = index;
        break;
    case Option::AnneeVal:
        c.optionAnneeVal = true;
        c.indexAnMinMax = index;
        break;
    case Option::Valeur:
        c.optionValeur = true;
        c.indexValeur = index;
        break;
    }
    return c;
}

} // namespace

TEST(CodesValeurs, SelecteursLettresDeCultureEtDecimales) {
    struct Cas {
        QString cle;
        insertion::ChoixValeur choix;
        QString code;
    };
    const QString serie = u"PDE.DON+PDE-12:2"_s;
    const Cas cas[] = {
        // Every selector on a series key; its default decimals give way to the dialog's.
        {serie, Choix(Option::Valeur, 0), u"PDE.DON+PDE-som12:7"_s},
        {serie, Choix(Option::Valeur, 1), u"PDE.DON+PDE-moy12:7"_s},
        {serie, Choix(Option::Valeur, 2, 0), u"PDE.DON+PDE-min12:0"_s},
        {serie, Choix(Option::Valeur, 3, 6), u"PDE.DON+PDE-max12:6"_s},
        {serie, Choix(Option::Valeur, 4, 1), u"PDE.DON+PDE-0a12:1"_s},
        {serie, Choix(Option::Valeur, 5), u"PDE.DON+PDE-1a12:7"_s},
        {serie, Choix(Option::Valeur, 13), u"PDE.DON+PDE-9a12:7"_s},
        {serie, Choix(Option::Intitule, -1, 3), u"PDE.DON+PDE-i12"_s},
        {serie, Choix(Option::Unite), u"PDE.DON+PDE-u12"_s},
        {serie, Choix(Option::AnneeVal, 0, 2), u"PDE.DON+PDE-mina12:2"_s},
        {serie, Choix(Option::AnneeVal, 1), u"PDE.DON+PDE-maxa12:7"_s},
        {serie, Choix(Option::Aucune), u"PDE.DON+PDE-12:7"_s},
        // A key without record number or without dash: the generator will say what is wrong.
        {u"PDE.DON+PDE"_s, Choix(Option::Valeur, 1), u"PDE.DON+PDE:7"_s},
        {u"PDE.DON+PDE-"_s, Choix(Option::Valeur, 1), u"PDE.DON+PDE-moy:7"_s},
        // Crop and activity lines: the table's letter after "@", a dash at the end, the selector
        // after the second dash when there is one.
        {u"@1"_s, Choix(Option::Valeur, 0, 2, 0), u"@c1-som:2"_s},
        {u"@1"_s, Choix(Option::Valeur, 0, 2, 1), u"@c1-som:2"_s},
        {u"@1"_s, Choix(Option::Valeur, 0, 2, 2), u"@p1-som:2"_s},
        {u"@1"_s, Choix(Option::Valeur, 0, 2, 3), u"@a1-som:2"_s},
        {u"@6-5"_s, Choix(Option::Valeur, 5), u"@c6-5-1a:7"_s},
        {u"@82a-1"_s, Choix(Option::Intitule, -1, 7, 2), u"@p82a-1-i"_s},
        {u"@17x22/1"_s, Choix(Option::Valeur, 3, 0, 3), u"@a17x22/1-max:0"_s},
        // The crop's unit and name, with no line selected.
        {u"@"_s, Choix(Option::InfoGene, 0, 4, 2), u"@p-pc:4"_s},
        {u"@"_s, Choix(Option::InfoGene, 1, 7, 0), u"@c-n:7"_s},
        {u"@"_s, Choix(Option::InfoGene, 1, 7, 3), u"@a-an:7"_s},
        {u"@"_s, Choix(Option::InfoGene, 0, 7, 1), u"@c-c:7"_s},
        {u"@"_s, Choix(Option::InfoGene, -1, 1, 2), u"@p-p:1"_s},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(insertion::CodeDonneeKalvo(c.cle, c.choix), c.code);
    }
}

TEST(CodesValeurs, LaDerniereOptionDansLOrdreDeLectureDecide) {
    insertion::ChoixValeur c = Choix(Option::Intitule);
    c.optionValeur = true;
    c.indexValeur = 1;
    // The label option still keeps the decimals out.
    EXPECT_EQ(insertion::CodeDonneeKalvo(u"RES.DON+RES-1:0"_s, c), u"RES.DON+RES-moy1"_s);
    c.optionIntitule = false;
    c.optionInfoGene = true;
    c.indexInfoGene = 1;
    EXPECT_EQ(insertion::CodeDonneeKalvo(u"RES.DON+RES-1:0"_s, c), u"RES.DON+RES-moy1:7"_s);
}

TEST(CodesValeurs, FormuleSurLePremierOngletSeulement) {
    insertion::ChoixValeur c = Choix(Option::Valeur, 1);
    c.optionFormule = true;
    c.anneeFormule = u"1"_s;
    c.formule = u"  (150 + COS(45)) * 10^4 "_s;
    c.decimalesFormule = 2;
    EXPECT_EQ(insertion::CodeDonneeKalvo(u"@"_s, c), u"formule:1a:(150 + COS(45)) * 10^4:2"_s);
    EXPECT_FALSE(insertion::FormuleVide(c));

    c.anneeFormule = u"0"_s;
    c.formule = u"LG(RES-1!A3)/LG(RES-2)"_s;
    c.decimalesFormule = 7;
    EXPECT_EQ(insertion::CodeDonneeKalvo(u"RES.DON+RES-1:0"_s, c), u"formule:0a:LG(RES-1!A3)/LG(RES-2):7"_s);

    // On the crop tab the formula option is ignored: the key gives a value code.
    c.onglet = 3;
    c.formule.clear();
    EXPECT_EQ(insertion::CodeDonneeKalvo(u"@1"_s, c), u"@c1-moy:7"_s);
    EXPECT_FALSE(insertion::FormuleVide(c));
}

TEST(CodesValeurs, UneFormuleVideEstReconnueAvantLInsertion) {
    insertion::ChoixValeur c;
    c.optionFormule = true;
    for (const QString& formule : {QString(), u"   "_s, u"\t\n"_s}) {
        c.formule = formule;
        EXPECT_TRUE(insertion::FormuleVide(c));
    }
    c.optionFormule = false;
    EXPECT_FALSE(insertion::FormuleVide(c));
    EXPECT_EQ(insertion::FormuleNonRenseignee, u"La formule n'a pas été renseignée !"_s);
}
