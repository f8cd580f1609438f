// Crop and activity sheets: a table repeated for every crop of the case's lists or every active
// activity model, over files written here.

#include "tables_crops/FichesCultures.h"

#include "CasCultures.h"
#include "generator/FluxValeur.h"
#include "generator/GenerationDocument.h"
#include "generator/Interpreteur.h"

#include <QIODevice>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QString Style = QStringLiteral(";5006;10;1;0;0;0;0;0;l;1;1;1;1;8]");

// A table of one label column and the given rows, each "label|value".
QString Table(const QStringList& lignes) {
    QString code = QStringLiteral("taba2p1;larg2500;larg6000(");
    for (qsizetype k = 0; k < lignes.size(); ++k) {
        const QStringList cellules = lignes[k].split(u'|');
        if (k > 0) code += u'#';
        code += QStringLiteral("[0;120][") + cellules[0] + Style + u'[' + cellules[1] + Style;
    }
    return code + u')';
}

QString Attendu(const QString& nom) {
    return QStringLiteral(QUILTAR_DONNEES_TESTS "/tables_crops/") + nom + QStringLiteral(".rtf");
}

qsizetype Compter(const QString& texte, const QString& motif) {
    return texte.count(motif);
}

// Three annual crops: sale (with its data file), forage catch crop kept in francs, market garden.
struct CasFiches : CasCultures {
    CasFiches() : CasCultures(3, 0) {
        tableaux_cultures::EnregistrementCulture ble = Culture(3, QStringLiteral("Blé"), 1, {40, 42, 45, 47});
        tableaux_cultures::EnregistrementCulture mais =
            Culture(8, QStringLiteral("Maïs"), 3, {12, 12, 10, 10});
        mais.Derobee = 1;
        mais.UniteRendement = QStringLiteral("2");
        tableaux_cultures::EnregistrementCulture pommes =
            Culture(5, QStringLiteral("Pommes {de} terre"), 4, {2, 2, 3, 3});
        pommes.UniteRendement = QStringLiteral("3");
        pommes.UniteSurface = 2;
        EcrireCultures({ble, mais, pommes});
        EcrireLignes(QStringLiteral("Cult3.don"),
                     {{1, {40, 42, 45, 47}}, {14, {0, 310.5f, 320, 330}}, {17, {0, 125.5f}}, {18, {0, 99}}});
        EcrireLignes(QStringLiteral("cult5.DON"), {{17, {0, 12345678}}});
        // Perennial crops: one transformed, one whose line 74 sums to 0, one without data file.
        tableaux_cultures::EnregistrementCulturePerenne vigne = CulturePerenne(4, QStringLiteral("Vigne"));
        vigne.UniteRendement = 0;
        vigne.AnneesPleineProduction = 1;
        vigne.DureeAmortissement = 25;
        tableaux_cultures::EnregistrementCulturePerenne noyers = CulturePerenne(6, QStringLiteral("Noyers"));
        noyers.UniteSurface = 5;
        noyers.UniteRendement = 7;
        noyers.AnneesPleineProduction = 8;
        noyers.DureeAmortissement = 1;
        EcrireCulturesPerennes({vigne, noyers, CulturePerenne(9, QStringLiteral("Pommiers"), 0)});
        EcrireLignes(QStringLiteral("CltP4.don"), {{74, {0, 1, 0, 0, 0, 0, 2}}});
        EcrireLignes(QStringLiteral("CltP6.don"), {{74, {5, 0, 0, 0, 0, 0, 0, 7}}});
    }

    // The document text with its codes interpreted, as a run of one model does.
    QString Interpreter(const QString& texte) {
        QByteArray octets = texte.toLatin1();
        generateur::InterpreterTexte(octets, false, false, contexte);
        return QString::fromLatin1(octets);
    }
};

const QString TableMarges =
    Table({QStringLiteral("Marge|scult:@14:2:0"), QStringLiteral("Surface|scult:@1:0:0")});

} // namespace

TEST(FichesCultures, FichesNumeroteesAvecEnTete) {
    CasFiches cas;
    const QString rtf = tableaux_cultures::FichesCultures(QStringLiteral("culture13") + TableMarges,
                                                          cas.services.etat, cas.contexte);
    ComparerAuFichierAttendu(Attendu(QStringLiteral("fiches_culture13")), RtfLisible(rtf));
    // Sheets numbered 3-1 to 3-3, each with its heading and its table.
    const qsizetype un = rtf.indexOf(QStringLiteral("\\b 3-1\\par"));
    const qsizetype deux = rtf.indexOf(QStringLiteral("\\b 3-2\\par"));
    const qsizetype trois = rtf.indexOf(QStringLiteral("\\b 3-3\\par"));
    ASSERT_TRUE(un >= 0 && deux > un && trois > deux) << rtf.toStdString();
    EXPECT_EQ(cas.contexte.NumeroFiche, 3);
    const QString fourrage = rtf.mid(deux, trois - deux);
    for (const char16_t* attendu :
         {u"Ma\\'efs", u"Culture fourrag\\'e8re d\\'e9rob\\'e9e", u"Unit\\'e9 : kg/ha", u"Valeur stock : 0 F",
          u"Cult. fourrag\\'e8re", u"Co\\'fbt net op."})
        EXPECT_TRUE(fourrage.contains(QString::fromUtf16(attendu)))
            << QString::fromUtf16(attendu).toStdString();
    // A forage crop's margin rows are net operating costs; the others keep their label.
    EXPECT_EQ(Compter(rtf, QStringLiteral("Co\\'fbt net op.")), 1);
    EXPECT_EQ(Compter(rtf, QStringLiteral(" Marge}")), 2);
    EXPECT_TRUE(rtf.mid(un, deux - un).contains(QStringLiteral("Valeur stock : 125.5 F")));
    EXPECT_TRUE(rtf.mid(trois).contains(QStringLiteral("Valeur stock : 1.234568E+07 F")));
    EXPECT_TRUE(rtf.mid(trois).contains(QStringLiteral("Unit\\'e9 : U/m\\'b2")));
}

TEST(FichesCultures, EnregistrementsDeZerosSansFiche) {
    CasFiches cas;
    // The crop list padded with zeros after its crops, and a record of zeros between them.
    const QByteArray octets = LireFichier(cas.dossier + QStringLiteral("cult.clt"));
    const qsizetype t = tableaux_cultures::EnregistrementCulture::Taille;
    ASSERT_EQ(octets.size(), 3 * t);
    cas.Ecrire(QStringLiteral("cult.clt"),
               octets.left(t) + QByteArray(t, '\0') + octets.mid(t) + QByteArray(200 * t, '\0'));
    const QString rtf = tableaux_cultures::FichesCultures(QStringLiteral("culture13") + TableMarges,
                                                          cas.services.etat, cas.contexte);
    // The three crops only, numbered on.
    EXPECT_EQ(cas.contexte.NumeroFiche, 3);
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\b 3-3\\par")));
    EXPECT_FALSE(rtf.contains(QStringLiteral("\\b 3-4\\par")));
}

TEST(FichesCultures, BandeauxEtTablesSeules) {
    CasFiches cas;
    QString rtf = tableaux_cultures::FichesCultures(QStringLiteral("cultper2") + TableMarges,
                                                    cas.services.etat, cas.contexte);
    ComparerAuFichierAttendu(Attendu(QStringLiteral("fiches_cultper2")), RtfLisible(rtf));
    // Every record up to the end of the list makes a sheet, whatever its line type.
    EXPECT_EQ(Compter(rtf, QStringLiteral("ACTIVITE :")), 3);
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\cf1 Vigne}\\cell\\row")));
    EXPECT_FALSE(rtf.contains(QStringLiteral("\\qr")));
    // A banner after a sheet's table opens a table of its own.
    EXPECT_EQ(Compter(rtf, QStringLiteral("\\row\\pard\\plain \\par \\plain \\trowd\\trgaph120\\trrh100")),
              2);

    // No kind: the tables follow one another; kind 1 on perennial crops gives their heading.
    rtf = tableaux_cultures::FichesCultures(QStringLiteral("culture0") + TableMarges, cas.services.etat,
                                            cas.contexte);
    EXPECT_EQ(Compter(rtf, QStringLiteral("\\row")), 6);
    EXPECT_FALSE(rtf.contains(QStringLiteral("\\par ")));
    rtf = tableaux_cultures::FichesCultures(QStringLiteral("cultper") + TableMarges, cas.services.etat,
                                            cas.contexte);
    for (const char16_t* attendu :
         {u"Pleine production : 1 an", u"Dur\\'e9e d'amortissement : 25 ans", u"Unit\\'e9 de rendement : hl",
          u"Unit\\'e9 de surface : autre", u"Pleine production : 8 ans", u"Dur\\'e9e d'amortissement : 1 an"})
        EXPECT_TRUE(rtf.contains(QString::fromUtf16(attendu))) << QString::fromUtf16(attendu).toStdString();
}

TEST(FichesCultures, NumerotationSuivieEtFiltreTransformation) {
    CasFiches cas;
    const QString rtf =
        cas.Interpreter(QStringLiteral("#zqv(culture13") + TableMarges +
                        QStringLiteral(")# et #zqv(si(transfoperenne=vrai)alors:cultper24") + TableMarges +
                        QStringLiteral(")# puis #zqv(cultper24") + TableMarges + QStringLiteral(")#"));
    // The second code goes on from 3-3; only the transformed vine gets a sheet under the condition,
    // and the crops left out take no number.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\b 4-4\\par")));
    const qsizetype et = rtf.indexOf(QStringLiteral(" et "));
    const qsizetype puis = rtf.indexOf(QStringLiteral(" puis "));
    ASSERT_TRUE(et >= 0 && puis > et);
    EXPECT_EQ(Compter(rtf.mid(et, puis - et), QStringLiteral("Vigne")), 1);
    EXPECT_EQ(Compter(rtf.mid(et, puis - et), QStringLiteral("Noyers")), 0);
    // Without the condition every perennial crop has its sheet: 4-5 to 4-7.
    EXPECT_TRUE(rtf.mid(puis).contains(QStringLiteral("\\b 4-7\\par")));
    EXPECT_EQ(Compter(rtf.mid(puis), QStringLiteral("Noyers")), 1);
    EXPECT_EQ(cas.contexte.NumeroFiche, 7);
}

TEST(FichesCultures, BlocDeCulturesDansUneFiche) {
    CasFiches cas;
    // After a crop block, the sheet's rows read the sheet's crop again.
    const QString rtf = tableaux_cultures::FichesCultures(
        QStringLiteral("culture0") +
            Table({QStringLiteral("Culture|cultu:Assolement:0"), QStringLiteral("%zqv(@c1-n)%|x")}),
        cas.services.etat, cas.contexte);
    const QStringList fiches = rtf.split(QStringLiteral("Cult. mara\\'eech\\'e8res"));
    ASSERT_EQ(fiches.size(), 4);
    // Each part opens with the sheet's own row after the block (the maize has no data file to
    // read its name from).
    const auto ligneDeLaFiche = [](const QString& nom) {
        return QStringLiteral("\\cf1 ") + nom +
               QStringLiteral("}\\cell\\ql\\intbl\\clvertalb{\\fs20\\f5006\\cf1 x}");
    };
    EXPECT_TRUE(fiches[1].contains(ligneDeLaFiche(QStringLiteral("Bl\\'e9"))));
    EXPECT_TRUE(fiches[3].contains(ligneDeLaFiche(QStringLiteral("Pommes \\{de\\} terre"))));
    // Outside the sheets the crop is the last one read.
    EXPECT_EQ(cas.services.etat.CultureCourante.Numero, 5.0f);
}

TEST(FichesCultures, PrefixeIllisible) {
    CasFiches cas;
    EXPECT_TRUE(tableaux_cultures::FichesCultures(QStringLiteral("cultureXtab") + TableMarges.mid(3),
                                                  cas.services.etat, cas.contexte)
                    .isEmpty());
    ASSERT_EQ(cas.messages.bulles.size(), 1);
    EXPECT_EQ(cas.contexte.NumeroFiche, 0);
}

TEST(FichesCultures, ActivitesLibres) {
    CasFiches cas;
    cas.Ecrire(QStringLiteral("MODANILIB.INI"),
               "[GLOBAL]\r\nNumLastMod=4\r\n[MOD1]\r\nACTIF=1\r\nNom=Brebis\r\n"
               "[MOD2]\r\nACTIF=0\r\nNom=Porcs\r\n[MOD3]\r\nACTIF=1\r\nNom=Poules "
               "{pondeuses}\r\n[MOD4]\r\nACTIF=01\r\nNom=Lapins\r\n");
    cas.EcrireLignes(QStringLiteral("AL01AL.DON"), {{24, {0, 410, 420, 430}}});
    const QString table = Table({QStringLiteral("Effectif|x"), QStringLiteral("Inventaire|ALani:@24:0:0")});
    cas.contexte.NumeroFiche = 0;
    QString rtf = tableaux_cultures::GenererTabActiLibres(QStringLiteral("actlibr15") + table,
                                                          cas.services.etat, cas.contexte);
    ComparerAuFichierAttendu(Attendu(QStringLiteral("fiches_actlibr15")), RtfLisible(rtf));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\b 5-1\\par")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\b 5-2\\par")));
    EXPECT_FALSE(rtf.contains(QStringLiteral("5-3")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\ul Poules \\{pondeuses\\}\\par")));
    EXPECT_FALSE(rtf.contains(QStringLiteral("Porcs")) || rtf.contains(QStringLiteral("Lapins")));
    EXPECT_TRUE(rtf.contains(QStringLiteral(" 420}")));
    // Model 3 has no data file: told once for its three cells.
    ASSERT_EQ(cas.messages.bulles.size(), 1);
    EXPECT_TRUE(cas.messages.bulles[0].ligne2.contains(QStringLiteral("AL03AL.don")));
    // No model is current after the sheets.
    EXPECT_EQ(cas.services.etat.ModeleActiLibreCourant, 0);

    rtf = tableaux_cultures::GenererTabActiLibres(QStringLiteral("actlibr2") + table, cas.services.etat,
                                                  cas.contexte);
    EXPECT_EQ(Compter(rtf, QStringLiteral("ACTIVITE :")), 2);
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\cf1 Brebis}\\cell")));
    // Told once per run: not again.
    EXPECT_EQ(cas.messages.bulles.size(), 1);
}

TEST(FichesCultures, ActivitesLibresSansModele) {
    const QString table = Table({QStringLiteral("Effectif|x")});
    struct {
        const char* ini;
        int messages;
    } const cas[] = {
        {nullptr, 0},
        {"[GLOBAL]\r\n[MOD1]\r\nACTIF=1\r\n", 0},
        {"[GLOBAL]\r\nNumLastMod=0\r\n[MOD1]\r\nACTIF=1\r\n", 0},
        {"[GLOBAL]\r\nNumLastMod=trois\r\n[MOD1]\r\nACTIF=1\r\n", 1},
    };
    for (const auto& c : cas) {
        CasCultures dossier;
        if (c.ini) dossier.Ecrire(QStringLiteral("ModAniLib.ini"), c.ini);
        EXPECT_TRUE(tableaux_cultures::GenererTabActiLibres(QStringLiteral("actlibr1") + table,
                                                            dossier.services.etat, dossier.contexte)
                        .isEmpty())
            << (c.ini ? c.ini : "absent");
        EXPECT_EQ(dossier.messages.bulles.size(), c.messages) << (c.ini ? c.ini : "absent");
    }
}

TEST(FichesCultures, LigneNonCalculeeGardeeEnBlanc) {
    // A key that names nothing blanks its row on every sheet where the data file is read, and is
    // told once per block. Null-row mode 1: the sheets without data file read 0 and leave it out.
    const struct {
        const char* code;
        const char* valeur;
        const char* fiche;
        qsizetype lignes; // per block
    } cas[] = {
        {"culture0", "scult:@inconnue:0:1", "Blé", 2},
        {"actlibr0", "ALani:@abc:0:1", "Brebis", 1},
    };
    for (const auto& c : cas) {
        CasFiches fiches;
        fiches.Ecrire(QStringLiteral("ModAniLib.ini"), "[GLOBAL]\r\nNumLastMod=3\r\n[MOD1]\r\nACTIF=1\r\nNom="
                                                       "Brebis\r\n[MOD3]\r\nACTIF=1\r\nNom=Porcs\r\n");
        fiches.EcrireLignes(QStringLiteral("AL01AL.DON"), {{24, {0, 410, 420, 430}}});
        const QString valeur = QString::fromLatin1(c.valeur);
        const QString code = QStringLiteral("#zqv(") + QString::fromLatin1(c.code) +
                             Table({QStringLiteral("Surface|x"), QStringLiteral("Inconnue|") + valeur}) +
                             QStringLiteral(")#");
        const QString rtf = fiches.Interpreter(code + u' ' + code);
        EXPECT_EQ(Compter(rtf, QStringLiteral(" Inconnue}")), 2 * c.lignes) << c.code;
        QStringList signalees;
        for (const auto& bulle : fiches.messages.bulles)
            if (bulle.ligne1 == u"Ligne de tableau non calculée") signalees << bulle.ligne2;
        EXPECT_EQ(signalees, QStringList(2, QStringLiteral("La ligne \"Inconnue\" (code \"") + valeur +
                                                QStringLiteral("\") n'a pu être calculée pour la fiche \"") +
                                                QString::fromUtf8(c.fiche) +
                                                QStringLiteral("\" : ses valeurs restent en blanc.")))
            << c.code;
    }
}

TEST(FichesCultures, EnTetesEtBandeauxDansLaPoliceDuTableau) {
    // After "\plain" a paragraph or a banner cell without a font would take the document's.
    QString table = TableMarges;
    table.replace(QStringLiteral(";5006;"), QStringLiteral(";5010;"));
    CasFiches cas;
    cas.Ecrire(QStringLiteral("ModAniLib.ini"),
               "[GLOBAL]\r\nNumLastMod=1\r\n[MOD1]\r\nACTIF=1\r\nNom=Brebis\r\n");
    const QRegularExpression paragrapheSansPolice(QStringLiteral("\\\\plain \\\\q[lr](?!\\\\f5010)"));
    const QRegularExpression bandeauSansPolice(QStringLiteral("clvertalb\\{(?!\\\\f5010|\\\\fs20\\\\f5010)"));
    for (const char* prefixe : {"culture13", "culture2", "cultper1", "cultper2", "actlibr1", "actlibr12"}) {
        const QString rtf = cas.Interpreter(QStringLiteral("#zqv(") + QString::fromLatin1(prefixe) + table +
                                            QStringLiteral(")#"));
        EXPECT_FALSE(rtf.contains(paragrapheSansPolice)) << prefixe << " " << rtf.toStdString();
        EXPECT_FALSE(rtf.contains(bandeauSansPolice)) << prefixe << " " << rtf.toStdString();
        EXPECT_TRUE(rtf.contains(QStringLiteral("\\f5010\\fs2"))) << prefixe;
    }
}

TEST(FichesCultures, EnTetesDesCulturesDerobees) {
    const struct {
        std::int16_t typeLigne;
        const char* longue;
        const char* courte;
    } cas[] = {
        {1, "Culture de vente d\\'e9rob\\'e9e", "Cult. de vente"},
        {2, "Culture de vente d\\'e9rob\\'e9e avec aliment pr\\'e9lev\\'e9", "Cult. alimentaire"},
        {4, "Culture mara\\'eech\\'e8re de vente d\\'e9rob\\'e9e", "Cult. mara\\'eech\\'e8re"},
    };
    CasCultures dossier;
    for (const auto& c : cas) {
        tableaux_cultures::EtatCultures etat;
        etat.CultureCourante = Culture(12, QStringLiteral("Navette"), c.typeLigne);
        etat.CultureCourante.Derobee = 1;
        QString rtf;
        tableaux_cultures::EnTeteFicheCulture(rtf, etat, QStringLiteral("5006"), dossier.contexte);
        EXPECT_TRUE(rtf.contains(QStringLiteral("\\ql\\f5006\\fs22\\cf1 ") + QString(50, u' ') +
                                 QString::fromLatin1(c.longue) + QStringLiteral("\\par \\plain ")))
            << rtf.toStdString();
        EXPECT_TRUE(rtf.endsWith(QStringLiteral("\\ql\\fs24\\cf1\\b\\i\\ul ") +
                                 QString::fromLatin1(c.courte) + QStringLiteral("\\par \\plain ")))
            << rtf.toStdString();
    }
}

TEST(FichesCultures, LibellesDesMargesSelonLEnTete) {
    // Only the sheets with the crop heading call a forage crop's margins a net operating cost.
    const QString table =
        Table({QStringLiteral("Marge|scult:@14:2:0"), QStringLiteral("Marge_globale|scult:@15:0:0")});
    for (const auto& [prefixe, couts] :
         {std::pair{"culture0", 0}, std::pair{"culture1", 2}, std::pair{"culture2", 0}}) {
        CasFiches cas;
        const QString rtf = tableaux_cultures::FichesCultures(QString::fromLatin1(prefixe) + table,
                                                              cas.services.etat, cas.contexte);
        EXPECT_EQ(Compter(rtf, QStringLiteral(" Co\\'fbt net op.}")), couts) << prefixe;
        EXPECT_EQ(Compter(rtf, QStringLiteral(" Marge}")) + Compter(rtf, QStringLiteral(" Marge globale}")),
                  6 - couts)
            << prefixe;
    }
}

namespace {

// A result file that keeps what it is given and the largest write it took.
class SortieMesuree : public QIODevice {
public:
    SortieMesuree() { open(QIODevice::WriteOnly); }
    QByteArray ecrit;
    qint64 plusGrandeEcriture = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* donnees, qint64 taille) override {
        ecrit.append(donnees, taille);
        plusGrandeEcriture = std::max(plusGrandeEcriture, taille);
        return taille;
    }
};

} // namespace

TEST(FichesCultures, FichesEcritesAuResultatAuFurEtAMesure) {
    // Hundreds of crops, each sheet with a long label, make a document of megabytes: the result
    // takes the sheets a piece at a time, never the code's whole value at once, and the text is
    // the one the whole value gives.
    CasFiches cas;
    QList<tableaux_cultures::EnregistrementCulturePerenne> cultures;
    for (int n = 1; n <= 600; ++n)
        cultures.append(CulturePerenne(std::int16_t(n), QStringLiteral("Verger ") + QString::number(n)));
    cas.EcrireCulturesPerennes(cultures);
    const QByteArray modele = "{\\rtf1 Avant\r\n  #zqv(cultper1" +
                              Table({QString(6000, u'x') + QStringLiteral("|scult:@1:0:0")}).toLatin1() +
                              ")#  \r\nApr\\'e8s}\r\n";
    const auto generer = [&](bool enMorceaux) {
        cas.NouveauRun();
        SortieMesuree sortie;
        const majdoc::ModeleEnMorceaux morceaux = generateur::DecouperEnMorceaux(modele);
        qsizetype k = 0;
        // An update run puts every value in its marker's place: the code's value whole.
        generateur::TraiterMorceaux(
            [&](QByteArray& morceau) {
                if (k >= morceaux.morceaux.size()) return false;
                morceau = morceaux.morceaux[k++];
                return true;
            },
            morceaux.nombreBalises, !enMorceaux, cas.contexte, sortie);
        return std::pair(sortie.ecrit, sortie.plusGrandeEcriture);
    };
    const auto [entier, ecritureEntiere] = generer(false);
    const auto [enMorceaux, plusGrande] = generer(true);
    EXPECT_EQ(enMorceaux, entier);
    EXPECT_EQ(cas.contexte.NumeroFiche, 600);
    EXPECT_TRUE(enMorceaux.contains("\\ul Verger 600\\par"));
    const qint64 borne = generateur::TailleBlocFichier + generateur::FluxValeur::TaillePiece + 4096;
    ASSERT_GT(enMorceaux.size(), 3 * borne);
    EXPECT_GT(ecritureEntiere, borne);
    EXPECT_LE(plusGrande, borne);
}
