// What the graph editor does to the library in memory: the number boxes' rules, adding and
// removing models and series.

#include "graph_models/EditionGraphique.h"

#include "CasGraphiques.h"
#include "graph_models/CodeGraphique.h"
#include "graph_models/ImageGraphique.h"
#include "support/Interactions.h"

#include <QDirIterator>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct GraphiqueLu {
    QString origine;
    GraphiqueDocument graphique;
};

// The graph codes of the demo's document models and of the golden folders, read and drawn as a
// generation reads and draws them; the codes a generation refuses are left out.
std::vector<GraphiqueLu> GraphiquesDesDocuments(std::mt19937& hasard) {
    std::vector<GraphiqueLu> lus;
    for (const QString& dossier :
         {QStringLiteral(QUILTAR_DEMO_SOURCES "/modeles"), QStringLiteral(QUILTAR_DONNEES_TESTS)}) {
        QDirIterator fichiers(dossier, {u"*.QVT"_s, u"*.rtf"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (fichiers.hasNext()) {
            const QString chemin = fichiers.next();
            const QString texte = QString::fromLatin1(LireFichier(chemin));
            for (qsizetype debut = texte.indexOf(u"#zqv(gph("_s); debut >= 0;
                 debut = texte.indexOf(u"#zqv(gph("_s, debut + 1)) {
                const qsizetype fin = texte.indexOf(u")#"_s, debut);
                if (fin < 0) break;
                // A code cut before its ")", or without ";", is refused before it is read.
                const QString balise = texte.mid(debut + 5, fin - debut - 5);
                if (!balise.endsWith(u')') || !balise.contains(u';')) continue;
                QString code = balise.mid(4, balise.size() - 5);
                MessagesEnregistres messages;
                if (std::optional<GraphiqueDocument> g = DessinerCodeGraphique(code, {}, hasard, messages))
                    lus.push_back({chemin + u": "_s + code, std::move(*g)});
            }
        }
    }
    return lus;
}

// A model with what the codes above leave out: brushes, a secondary axis, a black series, series
// types of a combination chart, turned texts and a layout moved by the user.
GraphiqueLu ModeleComplet(std::mt19937& hasard) {
    EnregistrementGraphique m = ModeleNeuf(u"Complet"_s);
    m.TypeGraphique = 9;
    m.AfficherLegende = 1;
    m.NbSeries = 3;
    m.Series[0] = Serie(u"RES-1"_s, u"Produit"_s, u"RES.DON"_s, 10, 20, 30, 2);
    m.Series[1] = Serie(u"RES-2"_s, u"Charges"_s, u"RES.DON"_s, 0, 0, 0, 3);
    m.Series[2] = Serie(u"RES-3"_s, u"EBE"_s, u"RES.DON"_s, 250, 100, 0, 4);
    for (int s = 0; s < 3; ++s) {
        m.Series[s].Brosse = static_cast<std::int16_t>(s);
        m.Series[s].EpaisseurTrait = static_cast<std::int16_t>(20 + s);
    }
    m.Series[2].AxeSecondaire = 1;
    m.FormatTitre = {0, 3, 0};
    m.FormatNote = {1, 4, 0};
    m.InversionSeries = 1;
    m.EspaceBarres = 7;
    m.Axes[2].Titre = u"Marge"_s;
    m.ZoneTitre = {0, 7905, 5150, 5865};
    m.ZoneTrace = {100, 5900, 150, 5150};
    m.ZoneLegende = {5950, 7850, 3100, 4300};
    m.Elevation3D = 45;
    m.Rotation3D = 60;
    GraphiqueLu lu{u"modèle complet"_s, {m, {}}};
    DessinerModeleGraphique(lu.graphique.Modele, lu.graphique.Dessin, std::nullopt, {}, hasard);
    return lu;
}

Diagramme Dessin(EnregistrementGraphique modele) {
    Diagramme dessin;
    std::mt19937 hasard(1);
    DessinerModeleGraphique(modele, dessin, std::nullopt, {}, hasard);
    return dessin;
}

QImage Image(const EnregistrementGraphique& modele) {
    return ImageDiagrammeDocument(Dessin(modele));
}

} // namespace

TEST(EditionGraphique, UnModeleMontreEtMemoriseResteLeMeme) {
    std::mt19937 hasard(7);
    std::vector<GraphiqueLu> graphiques = GraphiquesDesDocuments(hasard);
    ASSERT_FALSE(graphiques.empty());
    graphiques.push_back(ModeleComplet(hasard));
    MessagesEnregistres messages;
    for (const auto& [origine, g] : graphiques) {
        SCOPED_TRACE(origine.toStdString());
        const EnregistrementGraphique& avant = g.Modele;
        const ParametresGraphique montre = ParametresDuModele(avant);

        // Stored back unchanged: the controls told nothing new, and the model shows and draws the
        // same. It takes the chart's layout as it is; stored once more, it stays the same.
        EnregistrementGraphique apres = avant;
        ParametresGraphique laisse = montre;
        MemoriserParametresGraphique(apres, laisse, g.Dessin, messages);
        EXPECT_EQ(laisse, montre);
        EXPECT_EQ(ParametresDuModele(apres), montre);
        EXPECT_EQ(Image(apres), Image(avant));
        EnregistrementGraphique encore = apres;
        MemoriserParametresGraphique(encore, laisse, Dessin(apres), messages);
        EXPECT_EQ(EncoderGraphique(encore), EncoderGraphique(apres));

        // Into a new model of the same series: what it shows and draws is the model's.
        EnregistrementGraphique neuf = NouveauModeleGraphique();
        neuf.NbSeries = avant.NbSeries;
        for (int s = 0; s < avant.NbSeriesUtiles(); ++s) {
            neuf.Series[s].Code = avant.Series[s].Code;
            neuf.Series[s].Legende = avant.Series[s].Legende;
            neuf.Series[s].Fichier = avant.Series[s].Fichier;
        }
        laisse = montre;
        MemoriserParametresGraphique(neuf, laisse, g.Dessin, messages);
        EXPECT_EQ(ParametresDuModele(neuf), montre);
        EXPECT_EQ(Image(neuf), Image(avant));
    }
    // Places and a view the user gave the chart come back as they were.
    const GraphiqueLu complet = ModeleComplet(hasard);
    const EnregistrementGraphique& donne = complet.graphique.Modele;
    EnregistrementGraphique m = donne;
    ParametresGraphique p = ParametresDuModele(m);
    MemoriserParametresGraphique(m, p, complet.graphique.Dessin, messages);
    const auto places = [](const EnregistrementGraphique& g) {
        std::vector<float> v{g.Elevation3D, g.Rotation3D};
        for (const ZoneGraphique& z : {g.ZoneTitre, g.ZoneTrace, g.ZoneLegende, g.ZoneNote})
            v.insert(v.end(), {z.MinX, z.MaxX, z.MinY, z.MaxY});
        return v;
    };
    EXPECT_EQ(places(m), places(donne));
    EXPECT_EQ(messages.Nombre(), 0);
}

TEST(EditionGraphique, LesBrossesDesModelesEtLeursRemplissages) {
    const std::pair<int, Remplissage> brosses[] = {
        {0, Remplissage::Aucun}, {1, Remplissage::Solide}, {2, Remplissage::Hachure}};
    for (const auto& [brosse, remplissage] : brosses) {
        EXPECT_EQ(RemplissageDeBrosse(brosse), remplissage);
        EXPECT_EQ(BrosseDeRemplissage(remplissage), brosse);
    }
    // A brush no model should hold fills solid.
    for (const int brosse : {-1, 3, 32767})
        EXPECT_EQ(RemplissageDeBrosse(brosse), Remplissage::Solide) << brosse;
}

TEST(EditionGraphique, LesBoitesNumeriquesSuiventLeursRegles) {
    struct Cas {
        QString tape;
        int defaut;
        QString taille;
    };
    const Cas tailles[] = {
        {u""_s, 12, u"12"_s},   {u"  "_s, 11, u"11"_s}, {u"150"_s, 12, u"50"_s}, {u"123"_s, 11, u"23"_s},
        {u"99"_s, 11, u"99"_s}, {u"100"_s, 12, u"0"_s}, {u"0"_s, 12, u"0"_s},    {u" 7 "_s, 30, u"7"_s},
    };
    for (const Cas& c : tailles)
        EXPECT_EQ(ControlerTaille(c.tape, c.defaut), c.taille) << c.tape.toStdString();

    struct CasEcart {
        QString tape;
        QString ecart;
    };
    const CasEcart ecarts[] = {
        {u""_s, u"0"_s},
        {u"250"_s, u"250"_s},
        {u"32768"_s, u"32767"_s},
        {u"99999999999999999999999"_s, u"32767"_s},
    };
    for (const CasEcart& c : ecarts)
        EXPECT_EQ(ControlerEcart(c.tape), c.ecart) << c.tape.toStdString();
    EXPECT_EQ(ValeurBoite(u""_s, 11), 11);
    EXPECT_EQ(ValeurBoite(u"x"_s, 30), 30);
}

TEST(EditionGraphique, UnNouveauModeleNHeritePasDeLaMiseEnPageDeSonEmplacement) {
    EtatGraphiques etat;
    MessagesEnregistres messages;
    etat.NbGraphiques = 2;
    EnregistrementGraphique ancien = ModeleNeuf(u"Ancien"_s);
    ancien.ZoneLegende = {10, 20, 30, 40};
    ancien.ZoneTrace = {100, 7000, 100, 5000};
    ancien.Elevation3D = 45;
    ancien.Series[0].Rouge = 200;
    ancien.Series[0].AxeSecondaire = 1;
    etat.ModelesGraphiques[2] = ancien;
    ASSERT_TRUE(SupprimerGraphique(etat, 2));
    EXPECT_EQ(etat.NbGraphiques, 1);

    ASSERT_EQ(AjouterGraphique(etat, messages), 2);
    const EnregistrementGraphique& m = etat.ModelesGraphiques[2];
    EXPECT_EQ(m.Titre.trimmed(), u"Sans titre"_s);
    EXPECT_EQ(m.TypeGraphique, 4);
    EXPECT_EQ(m.EspaceAnnees, 2);
    EXPECT_EQ(m.EspaceSeries, 5);
    EXPECT_EQ(m.TaillePoliceTitre, 16);
    EXPECT_EQ(m.Axes[3].Epaisseur, 30);
    EXPECT_EQ(m.ZoneLegende.MaxX, 0);
    EXPECT_EQ(m.ZoneTrace.MaxX, 0);
    EXPECT_EQ(m.Elevation3D, 0);
    EXPECT_EQ(m.Series[0].Rouge, 0);
    EXPECT_EQ(m.Series[0].AxeSecondaire, 0);
    EXPECT_EQ(etat.GraphiqueCourant, 2);
}

TEST(EditionGraphique, LaBibliothequeNeDepassePasCinquanteModeles) {
    EtatGraphiques etat;
    MessagesEnregistres messages;
    etat.NbGraphiques = NbGraphiquesMax;
    etat.GraphiqueCourant = 7;
    EXPECT_EQ(AjouterGraphique(etat, messages), 0);
    EXPECT_EQ(etat.NbGraphiques, NbGraphiquesMax);
    EXPECT_EQ(etat.GraphiqueCourant, 7);
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_TRUE(messages.bulles[0].ligne2.contains(u"50"_s));
    // Removing from a full library changes nothing past the last slot.
    etat.ModelesGraphiques[50].Titre = u"Cinquante"_s;
    ASSERT_TRUE(SupprimerGraphique(etat, 3));
    EXPECT_EQ(etat.NbGraphiques, 49);
    EXPECT_EQ(etat.ModelesGraphiques[49].Titre, u"Cinquante"_s);
    EXPECT_FALSE(SupprimerGraphique(etat, 50));
    EXPECT_FALSE(SupprimerGraphique(etat, 0));
}

TEST(EditionGraphique, AjoutDeSeries) {
    EnregistrementGraphique m = ModeleNeuf();
    m.Series[0].Rouge = 12;
    m.Series[0].AxeSecondaire = 1;
    for (const QString& cle : {u"Racine"_s, u"RES.CFG"_s, u"RES-Soldes.cfg"_s})
        EXPECT_EQ(AjouterSerie(m, cle, u"x"_s), AjoutSerie::PasUneSerie) << cle.toStdString();
    ASSERT_EQ(AjouterSerie(m, u"RES.DON+RES-3"_s, u"EBE"_s), AjoutSerie::Ajoutee);
    EXPECT_EQ(m.NbSeries, 1);
    EXPECT_EQ(m.Series[0].Fichier.trimmed(), u"RES.DON"_s);
    EXPECT_EQ(m.Series[0].Code.trimmed(), u"RES-3"_s);
    EXPECT_EQ(m.Series[0].Legende.trimmed(), u"EBE"_s);
    EXPECT_EQ(m.Series[0].Brosse, 1);
    EXPECT_EQ(m.Series[0].EpaisseurTrait, 30);
    // The slot's colour and axis stay.
    EXPECT_EQ(m.Series[0].Rouge, 12);
    EXPECT_EQ(m.Series[0].AxeSecondaire, 1);
    EXPECT_EQ(AjouterSerie(m, u"RES.DON+RES-3"_s, u"EBE"_s), AjoutSerie::Doublon);
    for (int i = 2; i <= NbSeriesMax; ++i)
        ASSERT_EQ(AjouterSerie(m, u"PDE.DON+P"_s + QString::number(i), u"S"_s), AjoutSerie::Ajoutee);
    // Full: the limit comes first, a series already there or not.
    EXPECT_EQ(AjouterSerie(m, u"PDE.DON+NEUF"_s, u"S"_s), AjoutSerie::Limite);
    EXPECT_EQ(AjouterSerie(m, u"RES.DON+RES-3"_s, u"S"_s), AjoutSerie::Limite);
}

TEST(EditionGraphique, RetirerUneSerieParSaPlace) {
    EnregistrementGraphique m = ModeleNeuf();
    // Two series of the same code in two files: the second one goes, not the first.
    AjouterSerie(m, u"RES.DON+A"_s, u"Un"_s);
    AjouterSerie(m, u"PDE.DON+A"_s, u"Deux"_s);
    AjouterSerie(m, u"RES.DON+C"_s, u"Trois"_s);
    AjouterSerie(m, u"RES.DON+D"_s, u"Quatre"_s);
    ASSERT_TRUE(RetirerSerie(m, 2));
    EXPECT_EQ(m.NbSeries, 3);
    EXPECT_EQ(m.Series[0].Legende.trimmed(), u"Un"_s);
    EXPECT_EQ(m.Series[1].Legende.trimmed(), u"Trois"_s);
    EXPECT_EQ(m.Series[2].Legende.trimmed(), u"Quatre"_s);
    EXPECT_FALSE(RetirerSerie(m, 4));
    EXPECT_FALSE(RetirerSerie(m, 0));

    const ArbreCles arbre = ArbreSeriesModele(m);
    EXPECT_EQ(arbre.Enfants(u"Racine"_s), (QStringList{u"RES.DON+A"_s, u"RES.DON+C"_s, u"RES.DON+D"_s}));
    EnregistrementGraphique vide = ModeleNeuf();
    EXPECT_EQ(ArbreSeriesModele(vide).Enfants(u"Racine"_s), QStringList{u"vide"_s});
}

TEST(EditionGraphique, UneSerieAjouteePrendUneCouleurQuAucuneAutreNA) {
    EnregistrementGraphique m = NouveauModeleGraphique();
    ASSERT_EQ(AjouterSerie(m, u"RES.DON+A"_s, u"A"_s), AjoutSerie::Ajoutee);
    ASSERT_EQ(AjouterSerie(m, u"RES.DON+B"_s, u"B"_s), AjoutSerie::Ajoutee);
    m.Series[0] = Serie(u"A"_s, u"A"_s, u"RES.DON"_s, 200, 10, 10);
    m.Series[1] = Serie(u"B"_s, u"B"_s, u"RES.DON"_s, 10, 200, 10);
    // B moves down and leaves its colour in the slot the next series fills.
    ASSERT_TRUE(RetirerSerie(m, 1));
    ASSERT_EQ(AjouterSerie(m, u"RES.DON+C"_s, u"C"_s), AjoutSerie::Ajoutee);
    EXPECT_TRUE(SerieNoire(m.Series[1]));
    // Eight more without a colour: the same draws of one seed would repeat across starts.
    for (int i = 0; i < 8; ++i)
        m.Series[static_cast<size_t>(2 + i)] =
            Serie(u"S"_s + QString::number(i), u"S"_s, u"RES.DON"_s, 0, 0, 0);
    m.NbSeries = 10;
    std::mt19937 hasard;
    Diagramme dessin;
    DessinerModeleGraphique(m, dessin, std::nullopt, {}, hasard);
    for (int s = 1; s <= 10; ++s) {
        EXPECT_FALSE(CouleurPrise(m, s)) << s;
        for (int t = s + 1; t <= 10; ++t)
            EXPECT_NE(dessin.Serie(s).Couleur, dessin.Serie(t).Couleur) << s << " " << t;
    }
    // A colour of its own that no other series has stays.
    EXPECT_EQ(m.Series[0].Vert, 200);

    // Each process draws its own colours.
    EtatGraphiques premier, second;
    EXPECT_NE(premier.Hasard(), second.Hasard());
}
