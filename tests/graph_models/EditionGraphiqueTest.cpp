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
    modeles_graphiques::GraphiqueDocument graphique;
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
                if (std::optional<modeles_graphiques::GraphiqueDocument> g =
                        modeles_graphiques::DessinerCodeGraphique(code, {}, hasard, messages))
                    lus.push_back({chemin + u": "_s + code, std::move(*g)});
            }
        }
    }
    return lus;
}

// A model with what the codes above leave out: brushes, a secondary axis, a black series, a
// colour component above 255 (as random colours are kept; the chart shows it as 255), series
// types of a combination chart, turned texts and a layout moved by the user.
GraphiqueLu ModeleComplet(std::mt19937& hasard) {
    modeles_graphiques::EnregistrementGraphique m = ModeleNeuf(u"Complet"_s);
    m.TypeGraphique = 9;
    m.AfficherLegende = 1;
    m.NbSeries = 3;
    m.Series[0] = Serie(u"RES-1"_s, u"Produit"_s, u"RES.DON"_s, 10, 20, 30, 2);
    m.Series[1] = Serie(u"RES-2"_s, u"Charges"_s, u"RES.DON"_s, 0, 0, 0, 3);
    m.Series[2] = Serie(u"RES-3"_s, u"EBE"_s, u"RES.DON"_s, 298, 100, 0, 4);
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
    modeles_graphiques::DessinerModeleGraphique(lu.graphique.Modele, lu.graphique.Dessin, std::nullopt, {},
                                                hasard);
    return lu;
}

modeles_graphiques::Diagramme Dessin(modeles_graphiques::EnregistrementGraphique modele) {
    modeles_graphiques::Diagramme dessin;
    std::mt19937 hasard(1);
    modeles_graphiques::DessinerModeleGraphique(modele, dessin, std::nullopt, {}, hasard);
    return dessin;
}

QImage Image(const modeles_graphiques::EnregistrementGraphique& modele) {
    return modeles_graphiques::ImageDiagrammeDocument(Dessin(modele));
}

QString Code(modeles_graphiques::EnregistrementGraphique modele) {
    return modeles_graphiques::CodeDuGraphique(modele);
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
        const modeles_graphiques::EnregistrementGraphique& avant = g.Modele;
        const modeles_graphiques::ParametresGraphique montre = modeles_graphiques::ParametresDuModele(avant);

        // Stored back unchanged: the controls told nothing new, and the model shows and draws the
        // same; a document's graph keeps every value its code gave (its 3D view, which a chart laid
        // out by itself does not show, among them). Stored once more, it stays the same.
        modeles_graphiques::EnregistrementGraphique apres = avant;
        modeles_graphiques::ParametresGraphique laisse = montre;
        modeles_graphiques::MemoriserParametresGraphique(apres, laisse, g.Dessin, messages);
        EXPECT_EQ(Code(apres).toStdString(), Code(avant).toStdString());
        EXPECT_EQ(laisse, montre);
        EXPECT_EQ(modeles_graphiques::ParametresDuModele(apres), montre);
        EXPECT_EQ(Image(apres), Image(avant));
        modeles_graphiques::EnregistrementGraphique encore = apres;
        modeles_graphiques::MemoriserParametresGraphique(encore, laisse, Dessin(apres), messages);
        EXPECT_EQ(modeles_graphiques::EncoderGraphique(encore), modeles_graphiques::EncoderGraphique(apres));

        // Into a new model of the same series: what it shows and draws is the model's.
        modeles_graphiques::EnregistrementGraphique neuf = modeles_graphiques::NouveauModeleGraphique();
        neuf.NbSeries = avant.NbSeries;
        for (int s = 0; s < avant.NbSeriesUtiles(); ++s) {
            neuf.Series[s].Code = avant.Series[s].Code;
            neuf.Series[s].Legende = avant.Series[s].Legende;
            neuf.Series[s].Fichier = avant.Series[s].Fichier;
        }
        laisse = montre;
        modeles_graphiques::MemoriserParametresGraphique(neuf, laisse, g.Dessin, messages);
        EXPECT_EQ(modeles_graphiques::ParametresDuModele(neuf), montre);
        EXPECT_EQ(Image(neuf), Image(avant));
    }
    // Places and a view the user gave the chart come back as they were.
    const GraphiqueLu complet = ModeleComplet(hasard);
    const modeles_graphiques::EnregistrementGraphique& donne = complet.graphique.Modele;
    modeles_graphiques::EnregistrementGraphique m = donne;
    modeles_graphiques::ParametresGraphique p = modeles_graphiques::ParametresDuModele(m);
    modeles_graphiques::MemoriserParametresGraphique(m, p, complet.graphique.Dessin, messages);
    const auto places = [](const modeles_graphiques::EnregistrementGraphique& g) {
        std::vector<float> v{g.Elevation3D, g.Rotation3D};
        for (const modeles_graphiques::ZoneGraphique& z :
             {g.ZoneTitre, g.ZoneTrace, g.ZoneLegende, g.ZoneNote})
            v.insert(v.end(), {z.MinX, z.MaxX, z.MinY, z.MaxY});
        return v;
    };
    EXPECT_EQ(places(m), places(donne));
    EXPECT_EQ(messages.Nombre(), 0);
}

TEST(EditionGraphique, LesBrossesDesModelesEtLeursRemplissages) {
    const std::pair<int, modeles_graphiques::Remplissage> brosses[] = {
        {0, modeles_graphiques::Remplissage::Aucun},
        {1, modeles_graphiques::Remplissage::Solide},
        {2, modeles_graphiques::Remplissage::Hachure}};
    for (const auto& [brosse, remplissage] : brosses) {
        EXPECT_EQ(modeles_graphiques::RemplissageDeBrosse(brosse), remplissage);
        EXPECT_EQ(modeles_graphiques::BrosseDeRemplissage(remplissage), brosse);
    }
    // A brush no model should hold fills solid.
    for (const int brosse : {-1, 3, 32767})
        EXPECT_EQ(modeles_graphiques::RemplissageDeBrosse(brosse), modeles_graphiques::Remplissage::Solide)
            << brosse;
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
        EXPECT_EQ(modeles_graphiques::ControlerTaille(c.tape, c.defaut), c.taille) << c.tape.toStdString();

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
        EXPECT_EQ(modeles_graphiques::ControlerEcart(c.tape), c.ecart) << c.tape.toStdString();
    EXPECT_EQ(modeles_graphiques::ValeurBoite(u""_s, 11), 11);
    EXPECT_EQ(modeles_graphiques::ValeurBoite(u"x"_s, 30), 30);
}

TEST(EditionGraphique, UnNouveauModeleNHeritePasDeLaMiseEnPageDeSonEmplacement) {
    modeles_graphiques::EtatGraphiques etat;
    MessagesEnregistres messages;
    etat.NbGraphiques = 2;
    modeles_graphiques::EnregistrementGraphique ancien = ModeleNeuf(u"Ancien"_s);
    ancien.ZoneLegende = {10, 20, 30, 40};
    ancien.ZoneTrace = {100, 7000, 100, 5000};
    ancien.Elevation3D = 45;
    ancien.Series[0].Rouge = 200;
    ancien.Series[0].AxeSecondaire = 1;
    etat.ModelesGraphiques[2] = ancien;
    ASSERT_TRUE(modeles_graphiques::SupprimerGraphique(etat, 2));
    EXPECT_EQ(etat.NbGraphiques, 1);

    ASSERT_EQ(modeles_graphiques::AjouterGraphique(etat, messages), 2);
    const modeles_graphiques::EnregistrementGraphique& m = etat.ModelesGraphiques[2];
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
    modeles_graphiques::EtatGraphiques etat;
    MessagesEnregistres messages;
    etat.NbGraphiques = modeles_graphiques::NbGraphiquesMax;
    etat.GraphiqueCourant = 7;
    EXPECT_EQ(modeles_graphiques::AjouterGraphique(etat, messages), 0);
    EXPECT_EQ(etat.NbGraphiques, modeles_graphiques::NbGraphiquesMax);
    EXPECT_EQ(etat.GraphiqueCourant, 7);
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_TRUE(messages.bulles[0].ligne2.contains(u"50"_s));
    // Removing from a full library changes nothing past the last slot.
    etat.ModelesGraphiques[50].Titre = u"Cinquante"_s;
    ASSERT_TRUE(modeles_graphiques::SupprimerGraphique(etat, 3));
    EXPECT_EQ(etat.NbGraphiques, 49);
    EXPECT_EQ(etat.ModelesGraphiques[49].Titre, u"Cinquante"_s);
    EXPECT_FALSE(modeles_graphiques::SupprimerGraphique(etat, 50));
    EXPECT_FALSE(modeles_graphiques::SupprimerGraphique(etat, 0));
}

TEST(EditionGraphique, AjoutDeSeries) {
    modeles_graphiques::EnregistrementGraphique m = ModeleNeuf();
    m.Series[0].Rouge = 12;
    m.Series[0].AxeSecondaire = 1;
    for (const QString& cle : {u"Racine"_s, u"RES.CFG"_s, u"RES-Soldes.cfg"_s})
        EXPECT_EQ(modeles_graphiques::AjouterSerie(m, cle, u"x"_s),
                  modeles_graphiques::AjoutSerie::PasUneSerie)
            << cle.toStdString();
    ASSERT_EQ(modeles_graphiques::AjouterSerie(m, u"RES.DON+RES-3"_s, u"EBE"_s),
              modeles_graphiques::AjoutSerie::Ajoutee);
    EXPECT_EQ(m.NbSeries, 1);
    EXPECT_EQ(m.Series[0].Fichier.trimmed(), u"RES.DON"_s);
    EXPECT_EQ(m.Series[0].Code.trimmed(), u"RES-3"_s);
    EXPECT_EQ(m.Series[0].Legende.trimmed(), u"EBE"_s);
    EXPECT_EQ(m.Series[0].Brosse, 1);
    EXPECT_EQ(m.Series[0].EpaisseurTrait, 30);
    // The slot's colour and axis stay.
    EXPECT_EQ(m.Series[0].Rouge, 12);
    EXPECT_EQ(m.Series[0].AxeSecondaire, 1);
    EXPECT_EQ(modeles_graphiques::AjouterSerie(m, u"RES.DON+RES-3"_s, u"EBE"_s),
              modeles_graphiques::AjoutSerie::Doublon);
    for (int i = 2; i <= modeles_graphiques::NbSeriesMax; ++i)
        ASSERT_EQ(modeles_graphiques::AjouterSerie(m, u"PDE.DON+P"_s + QString::number(i), u"S"_s),
                  modeles_graphiques::AjoutSerie::Ajoutee);
    // Full: the limit comes first, a series already there or not.
    EXPECT_EQ(modeles_graphiques::AjouterSerie(m, u"PDE.DON+NEUF"_s, u"S"_s),
              modeles_graphiques::AjoutSerie::Limite);
    EXPECT_EQ(modeles_graphiques::AjouterSerie(m, u"RES.DON+RES-3"_s, u"S"_s),
              modeles_graphiques::AjoutSerie::Limite);
}

TEST(EditionGraphique, RetirerUneSerieParSaPlace) {
    modeles_graphiques::EnregistrementGraphique m = ModeleNeuf();
    // Two series of the same code in two files: the second one goes, not the first.
    modeles_graphiques::AjouterSerie(m, u"RES.DON+A"_s, u"Un"_s);
    modeles_graphiques::AjouterSerie(m, u"PDE.DON+A"_s, u"Deux"_s);
    modeles_graphiques::AjouterSerie(m, u"RES.DON+C"_s, u"Trois"_s);
    modeles_graphiques::AjouterSerie(m, u"RES.DON+D"_s, u"Quatre"_s);
    ASSERT_TRUE(modeles_graphiques::RetirerSerie(m, 2));
    EXPECT_EQ(m.NbSeries, 3);
    EXPECT_EQ(m.Series[0].Legende.trimmed(), u"Un"_s);
    EXPECT_EQ(m.Series[1].Legende.trimmed(), u"Trois"_s);
    EXPECT_EQ(m.Series[2].Legende.trimmed(), u"Quatre"_s);
    EXPECT_FALSE(modeles_graphiques::RetirerSerie(m, 4));
    EXPECT_FALSE(modeles_graphiques::RetirerSerie(m, 0));

    const fondation::ArbreCles arbre = modeles_graphiques::ArbreSeriesModele(m);
    EXPECT_EQ(arbre.Enfants(u"Racine"_s), (QStringList{u"RES.DON+A"_s, u"RES.DON+C"_s, u"RES.DON+D"_s}));
    modeles_graphiques::EnregistrementGraphique vide = ModeleNeuf();
    EXPECT_EQ(modeles_graphiques::ArbreSeriesModele(vide).Enfants(u"Racine"_s), QStringList{u"vide"_s});
}

TEST(EditionGraphique, UneSerieAjouteePrendUneCouleurQuAucuneAutreNA) {
    modeles_graphiques::EnregistrementGraphique m = modeles_graphiques::NouveauModeleGraphique();
    ASSERT_EQ(modeles_graphiques::AjouterSerie(m, u"RES.DON+A"_s, u"A"_s),
              modeles_graphiques::AjoutSerie::Ajoutee);
    ASSERT_EQ(modeles_graphiques::AjouterSerie(m, u"RES.DON+B"_s, u"B"_s),
              modeles_graphiques::AjoutSerie::Ajoutee);
    m.Series[0] = Serie(u"A"_s, u"A"_s, u"RES.DON"_s, 200, 10, 10);
    m.Series[1] = Serie(u"B"_s, u"B"_s, u"RES.DON"_s, 10, 200, 10);
    // B moves down and leaves its colour in the slot the next series fills.
    ASSERT_TRUE(modeles_graphiques::RetirerSerie(m, 1));
    ASSERT_EQ(modeles_graphiques::AjouterSerie(m, u"RES.DON+C"_s, u"C"_s),
              modeles_graphiques::AjoutSerie::Ajoutee);
    EXPECT_TRUE(modeles_graphiques::SerieNoire(m.Series[1]));
    // Eight more without a colour: the same draws of one seed would repeat across starts.
    for (int i = 0; i < 8; ++i)
        m.Series[static_cast<size_t>(2 + i)] =
            Serie(u"S"_s + QString::number(i), u"S"_s, u"RES.DON"_s, 0, 0, 0);
    m.NbSeries = 10;
    std::mt19937 hasard;
    modeles_graphiques::Diagramme dessin;
    modeles_graphiques::DessinerModeleGraphique(m, dessin, std::nullopt, {}, hasard);
    for (int s = 1; s <= 10; ++s) {
        EXPECT_FALSE(modeles_graphiques::CouleurPrise(m, s)) << s;
        for (int t = s + 1; t <= 10; ++t)
            EXPECT_NE(dessin.Serie(s).Couleur, dessin.Serie(t).Couleur) << s << " " << t;
    }
    // A colour of its own that no other series has stays.
    EXPECT_EQ(m.Series[0].Vert, 200);

    // Each process draws its own colours.
    modeles_graphiques::EtatGraphiques premier, second;
    EXPECT_NE(premier.Hasard(), second.Hasard());
}
