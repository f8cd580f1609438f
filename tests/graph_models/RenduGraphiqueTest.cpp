/*
 * Checks how a chart model held in the shared library becomes a drawable chart: its type, series
 * values, labels, colours, placement and final image. A test that draws sets up a CasGraphiques,
 * writes a data file if the values matter, fills slot 1 with a model, then draws and inspects the
 * result. The file and the slot must be filled before the draw, which reads both. Drawing also
 * writes back into the slot, such as trimmed texts or a chosen colour, so some tests look at slot
 * 1 afterwards. The helpers return one chart object shared by all their calls, so each draw
 * overwrites the result of the previous one.
 */
#include "graph_models/RenduGraphique.h"

#include "CasGraphiques.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Gives a modifiable reference into the global library, so a test can fill a slot and later see
// what drawing changed in it.
modeles_graphiques::EnregistrementGraphique& Slot(int k) {
    return modeles_graphiques::Graphiques().ModelesGraphiques[k];
}

// Slot 1 drawn as a document draws it.
const modeles_graphiques::Diagramme& DessinerEmplacement1() {
    // Static, so that the returned reference outlives the call. Each call draws over the same
    // object, which means that a reference kept from an earlier draw shows the latest one. It also
    // means that settings left over from a previous graph would be visible to the tests.
    static modeles_graphiques::Diagramme dessin;
    DessinerCommeUnDocument(Slot(1), dessin);
    return dessin;
}

// A model put in slot 1, drawn as a document draws it.
const modeles_graphiques::Diagramme& Dessiner(modeles_graphiques::EnregistrementGraphique modele) {
    // The model arrives by value, so the caller's copy stays as it was and can be adjusted and
    // drawn again. Anything the drawing corrects is found in Slot(1), not in the caller's
    // variable.
    Slot(1) = std::move(modele);
    return DessinerEmplacement1();
}

// Builds the smallest model with something to draw. Its single series sits at Series[0], which the
// chart exposes as column 1, since chart rows and columns are numbered from 1.
modeles_graphiques::EnregistrementGraphique
UneSerie(const QString& code, const QString& fichier = QStringLiteral("RESULTAT.DON")) {
    modeles_graphiques::EnregistrementGraphique m = ModeleNeuf(QStringLiteral("Essai"));
    m.NbSeries = 1;
    m.Series[0] = Serie(code, QStringLiteral("Série"), fichier, 10, 20, 30);
    return m;
}

// Reads one column from row 1 to NbLignes() inclusive, so comparing the result with a vector
// checks the number of rows as well as the values.
std::vector<double> Colonne(const modeles_graphiques::Diagramme& d, int colonne) {
    std::vector<double> valeurs;
    for (int r = 1; r <= d.NbLignes(); ++r)
        valeurs.push_back(d.Donnee(r, colonne));
    return valeurs;
}

} // namespace

TEST(RenduGraphique, TypeDeGraphiqueSelonLeModele) {
    using T = modeles_graphiques::TypeDiagramme;
    // From 1 to 10, odd numbers are the 3D form and the following even number the 2D form of the
    // same chart; 11 and 12 exist in 2D only. Any other number tried here, negative or too large,
    // falls back to XY2D rather than failing.
    const std::vector<std::pair<int, modeles_graphiques::TypeDiagramme>> cas = {
        {1, T::Barres3D},      {2, T::Barres2D},       {3, T::Courbes3D},   {4, T::Courbes2D},
        {5, T::Aires3D},       {6, T::Aires2D},        {7, T::Escaliers3D}, {8, T::Escaliers2D},
        {9, T::Combinaison3D}, {10, T::Combinaison2D}, {11, T::Secteurs2D}, {12, T::XY2D},
        {0, T::XY2D},          {13, T::XY2D},          {-1, T::XY2D},       {32767, T::XY2D}};
    for (const auto& [type, attendu] : cas) {
        modeles_graphiques::Diagramme d;
        modeles_graphiques::AppliquerTypeGraphique(d, type);
        EXPECT_EQ(d.Type, attendu) << type;
    }
    // One chart is reused through both loops on purpose: it leaves the first loop as type 9, in
    // 3D, and type 2 must then bring it back to 2D.
    modeles_graphiques::Diagramme d;
    for (const int type : {1, 3, 5, 7, 9}) {
        modeles_graphiques::AppliquerTypeGraphique(d, type);
        EXPECT_TRUE(d.Est3D()) << type;
    }
    for (const int type : {2, 4, 6, 8, 10, 11, 12}) {
        modeles_graphiques::AppliquerTypeGraphique(d, type);
        EXPECT_FALSE(d.Est3D()) << type;
    }
}

TEST(RenduGraphique, TypesDeSerieDesGraphiquesCombines) {
    using S = modeles_graphiques::TypeSerieDiagramme;
    struct Cas {
        int typeGraphique;
        std::vector<std::optional<modeles_graphiques::TypeSerieDiagramme>> attendus;
    };
    // Only 1 to 4 name a series type. The 0 and the 9 stand for unknown numbers, which are
    // expected to give steps, just as 4 does.
    const std::vector<int> typesSerie = {1, 2, 3, 4, 0, 9};
    const std::vector<Cas> tableau = {
        {10, {S::Barres2D, S::Courbes2D, S::Aires2D, S::Escaliers2D, S::Escaliers2D, S::Escaliers2D}},
        {9, {S::Barres3D, S::Courbes3D, S::Aires3D, S::Escaliers3D, S::Escaliers3D, S::Escaliers3D}},
        // Other charts keep their own series type.
        {4, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {1, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
    };
    // In a combined chart, the chart type decides between 2D and 3D and the series number decides
    // the shape: number 1 gives Barres2D under type 10 but Barres3D under type 9. An empty
    // optional means that the series has no type of its own.
    for (const Cas& c : tableau) {
        CasGraphiques cas;
        modeles_graphiques::EnregistrementGraphique m = ModeleNeuf();
        m.TypeGraphique = static_cast<std::int16_t>(c.typeGraphique);
        m.NbSeries = static_cast<std::int16_t>(typesSerie.size());
        for (size_t s = 0; s < typesSerie.size(); ++s)
            m.Series[s] = Serie(QStringLiteral("C"), QStringLiteral("L"), QStringLiteral("F.DON"), 1, 1, 1,
                                static_cast<std::int16_t>(typesSerie[s]));
        const modeles_graphiques::Diagramme& d = Dessiner(m);
        // Series s of the model is series s + 1 of the chart. The pointer is used without a check,
        // so every series counted by NbSeries has to be defined in the chart.
        for (size_t s = 0; s < typesSerie.size(); ++s)
            EXPECT_EQ(d.SerieSiDefinie(static_cast<int>(s) + 1)->Type, c.attendus[s])
                << c.typeGraphique << " " << typesSerie[s];
    }
}

TEST(RenduGraphique, ValeursTrouveesParLeCodeEtNonParLeNumeroDeLigne) {
    CasGraphiques cas(2007, 5);
    // Kalvo wrote the name in lower case; the model names it in upper case.
    cas.installation.EcrireDonnees(
        cas.dossierCas, QStringLiteral("Resultat.don"),
        {Ligne(QStringLiteral("PB-2"), QStringLiteral("Autre"), {9, 9, 9, 9, 9, 9}),
         Ligne(QStringLiteral("EBE"), QStringLiteral("EBE"), {8, 8, 8, 8, 8, 8}),
         Ligne(QStringLiteral(" PB  "), QStringLiteral("Produit"), {0, 11, 12, 13, 14, 15}),
         Ligne(QStringLiteral("PB"), QStringLiteral("Doublon"), {7, 7, 7, 7, 7, 7})});
    // The spaces around the code and before the file name must be ignored when searching, in the
    // model as well as in the file.
    modeles_graphiques::EnregistrementGraphique m =
        UneSerie(QStringLiteral(" PB "), QStringLiteral(" RESULTAT.DON"));
    const modeles_graphiques::Diagramme& d = Dessiner(m);
    ASSERT_EQ(d.NbLignes(), 5);
    // The first number of a data line is not drawn: row r takes the number at index r. For {0, 11,
    // 12, 13, 14, 15}, row 1 shows 11 and row 5 shows 15.
    EXPECT_EQ(Colonne(d, 1), (std::vector<double>{11, 12, 13, 14, 15}));
    EXPECT_EQ(d.LibelleLigne(1), QStringLiteral("2007"));
    EXPECT_EQ(d.LibelleLigne(5), QStringLiteral("2011"));
    EXPECT_EQ(d.LibelleColonne(1), QStringLiteral("Série"));
    // Stored back trimmed.
    EXPECT_EQ(Slot(1).Series[0].Code, QStringLiteral("PB"));
    EXPECT_EQ(Slot(1).Series[0].Fichier, QStringLiteral("RESULTAT.DON"));
}

TEST(RenduGraphique, SerieIntrouvableDessineeAvecDesZeros) {
    // One way of failing to find the series per entry. The name is printed when the check fails,
    // since all entries expect the same result.
    struct Cas {
        const char* nom;
        QString code;
        QString fichier;
        bool sansDossier;
    };
    // The data file written below always holds a valid PB line, so each entry spoils exactly one
    // thing: the code, the file name, a name that climbs to another folder, or the current folder
    // itself.
    const std::vector<Cas> tableau = {
        {"code absent", u"ABSENT"_s, u"RESULTAT.DON"_s, false},
        {"fichier absent", u"PB"_s, u"AUTRE.DON"_s, false},
        {"nom qui sort du dossier", u"PB"_s, u"../FERME.ZQV/RESULTAT.DON"_s, false},
        {"aucun dossier courant", u"PB"_s, u"RESULTAT.DON"_s, true},
    };
    for (const Cas& c : tableau) {
        CasGraphiques cas;
        cas.installation.EcrireDonnees(
            cas.dossierCas, QStringLiteral("RESULTAT.DON"),
            {Ligne(QStringLiteral("PB"), QStringLiteral("Produit"), {1, 2, 3, 4, 5, 6})});
        // Cleared after the data file is written and before drawing, so the file does exist and
        // only the missing folder name can explain the zeros.
        if (c.sansDossier) fondation::Fondation().NomDossier[0].clear();
        const modeles_graphiques::Diagramme& d = Dessiner(UneSerie(c.code, c.fichier));
        // Five zeros, one per year, and not an empty column: the chart keeps its rows when a
        // series is missing. Had the line been read, the column would be 2, 3, 4, 5, 6.
        EXPECT_EQ(Colonne(d, 1), std::vector<double>(5, 0.0)) << c.nom;
    }
}

TEST(RenduGraphique, AuDelaDeTreizeAnneesLesValeursSontNulles) {
    // Sixteen years are asked for, but a data line here holds fourteen numbers, the first of which
    // is not drawn. That leaves values for rows 1 to 13; rows 14 to 16 must show 0 instead of
    // reading past the end.
    CasGraphiques cas(2000, 16);
    cas.installation.EcrireDonnees(cas.dossierCas, QStringLiteral("RESULTAT.DON"),
                                   {Ligne(QStringLiteral("PB"), QStringLiteral("Produit"),
                                          {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})});
    const modeles_graphiques::Diagramme& d = Dessiner(UneSerie(QStringLiteral("PB")));
    ASSERT_EQ(d.NbLignes(), 16);
    EXPECT_EQ(d.Donnee(13, 1), 13);
    EXPECT_EQ(d.Donnee(14, 1), 0);
    EXPECT_EQ(d.Donnee(16, 1), 0);
    // Labels do not stop with the values: row 16 is still named, 2000 + 15 = 2015.
    EXPECT_EQ(d.LibelleLigne(16), QStringLiteral("2015"));
}

TEST(RenduGraphique, SansAnneesDEtudeAutantDeLignesQueDeSeries) {
    // With no years there is nothing to count rows by, so the chart takes as many rows as it has
    // series, here three by three.
    CasGraphiques cas(2000, 0);
    modeles_graphiques::EnregistrementGraphique m = UneSerie(QStringLiteral("PB"));
    m.NbSeries = 3;
    m.Series[1] = m.Series[2] = m.Series[0];
    const modeles_graphiques::Diagramme& d = Dessiner(m);
    EXPECT_EQ(d.NbColonnes(), 3);
    EXPECT_EQ(d.NbLignes(), 3);
}

TEST(RenduGraphique, ValeursDExempleDansLEditeurSaufOuvertSurUnDossier) {
    CasGraphiques cas(2010, 3);
    cas.installation.EcrireDonnees(cas.dossierCas, QStringLiteral("RESULTAT.DON"),
                                   {Ligne(QStringLiteral("PB"), QStringLiteral("Produit"), {0, 1, 2, 3})});
    // A separate chart, as the editor would own, passed straight to DessinerGraphique instead of
    // going through the shared one.
    modeles_graphiques::Diagramme editeur;
    Slot(1) = UneSerie(QStringLiteral("PB"));
    // A variable and not a literal, because DessinerGraphique may change the index it receives, as
    // the test with index 0 shows.
    int index = 1;
    EXPECT_TRUE(modeles_graphiques::DessinerGraphique(index, modeles_graphiques::ValeursAffichees::Exemples,
                                                      editeur));
    ASSERT_EQ(editeur.NbLignes(), 3);
    // Sample values follow the row number alone: row 1 gives (sin 1 + 6.28) * 1000, about 7121.
    // They stay positive, between 5280 and 7280, and cannot be confused with the 1, 2, 3 of the
    // data file.
    for (int r = 1; r <= 3; ++r)
        EXPECT_DOUBLE_EQ(editeur.Donnee(r, 1), (std::sin(r) + 6.28) * 1000);
    EXPECT_EQ(editeur.LibelleLigne(1), QStringLiteral("2010"));
    EXPECT_EQ(editeur.LibelleLigne(3), QStringLiteral("2012"));

    // Opened on a case (the command line's "GRAPH"), the editor shows the case's values.
    Slot(1) = UneSerie(QStringLiteral("PB"));
    EXPECT_TRUE(modeles_graphiques::DessinerGraphique(
        index, modeles_graphiques::ValeursAffichees::DossierCourant, editeur));
    // The same chart object held sample values just before, so this also proves that they are
    // replaced.
    EXPECT_EQ(Colonne(editeur, 1), (std::vector<double>{1, 2, 3}));
}

TEST(RenduGraphique, SerieNoireColoreeAuHasardEtGardeeDansLeModele) {
    CasGraphiques cas;
    modeles_graphiques::EnregistrementGraphique m = UneSerie(QStringLiteral("PB"));
    // A colour with all three components at zero counts as not chosen yet, which makes the drawing
    // pick one.
    m.Series[0].Rouge = m.Series[0].Vert = m.Series[0].Bleu = 0;
    Dessiner(m);
    // A copy, not a reference: it must keep the first colour so that the next draw can be compared
    // with it.
    const modeles_graphiques::SerieGraphique s = Slot(1).Series[0];
    // The range reaches beyond 255, so the model may store components that no real colour can
    // have. The lower bound of 100 ensures that a picked colour is never black and is therefore
    // not picked again.
    for (const int c : {s.Rouge, s.Vert, s.Bleu}) {
        EXPECT_GE(c, 100);
        EXPECT_LE(c, 354);
    }
    // Redrawing must find the stored colour and keep it, otherwise a chart would change colour
    // each time it is shown.
    DessinerEmplacement1();
    EXPECT_EQ(Slot(1).Series[0].Rouge, s.Rouge);
    EXPECT_EQ(Slot(1).Series[0].Bleu, s.Bleu);

    // Components above 255 reach the chart clamped.
    Slot(1).Series[0].Rouge = 354;
    EXPECT_EQ(DessinerEmplacement1().SerieSiDefinie(1)->Couleur.red(), 255);
    // Clamping applies to the chart's colour only; the model keeps its 354.
    EXPECT_EQ(Slot(1).Series[0].Rouge, 354);
}

TEST(RenduGraphique, IndexZeroDessineLePremierModele) {
    CasGraphiques cas;
    Slot(1) = UneSerie(QStringLiteral("PB"));
    Slot(1).Titre = QStringLiteral("  Premier  ");
    modeles_graphiques::Diagramme editeur;
    // Index 0 means that no graph is selected yet; the call replaces it with 1 and records 1 as
    // the current graph.
    int index = 0;
    EXPECT_TRUE(modeles_graphiques::DessinerGraphique(
        index, modeles_graphiques::ValeursAffichees::DossierCourant, editeur));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(modeles_graphiques::Graphiques().GraphiqueCourant, 1);
    EXPECT_EQ(editeur.Titre.Texte, QStringLiteral("Premier"));
    EXPECT_EQ(Slot(1).Titre, QStringLiteral("Premier"));

    // Outside the library nothing is drawn, in either way of showing values.
    for (const modeles_graphiques::ValeursAffichees valeurs :
         {modeles_graphiques::ValeursAffichees::DossierCourant,
          modeles_graphiques::ValeursAffichees::Exemples}) {
        for (int hors : {51, -1}) {
            // A fresh chart for each attempt, compared with a default one, shows that a refused
            // index leaves the caller's chart untouched. The current graph also stays at 1, as set
            // by the successful draw above.
            modeles_graphiques::Diagramme intact;
            EXPECT_FALSE(modeles_graphiques::DessinerGraphique(hors, valeurs, intact));
            EXPECT_TRUE(intact.Titre.Texte.isEmpty());
            EXPECT_EQ(intact.NbColonnes(), modeles_graphiques::Diagramme{}.NbColonnes());
            EXPECT_EQ(modeles_graphiques::Graphiques().GraphiqueCourant, 1);
        }
    }
}

TEST(RenduGraphique, RectanglesEtVue3DSeulementAvecUneZoneDeTrace) {
    CasGraphiques cas;
    modeles_graphiques::EnregistrementGraphique m = UneSerie(QStringLiteral("PB"));
    m.TypeGraphique = 1;
    // A zone lists its bounds axis by axis, minimum then maximum: here the title's MinY is 30, the
    // third number, and further down the plot's MaxX is 5000, the second.
    m.ZoneTitre = {10, 20, 30, 40};
    m.ZoneLegende = {50, 60, 70, 80};
    m.Elevation3D = 45;
    m.Rotation3D = 60;
    // Title and legend zones and both angles are set but the plot zone is not, so all of them must
    // be ignored and the chart keeps its automatic layout and default view.
    const modeles_graphiques::Diagramme& sans = Dessiner(m);
    EXPECT_FALSE(sans.EmplacementTrace);
    EXPECT_FALSE(sans.Titre.Emplacement);
    EXPECT_FALSE(sans.Legende.Emplacement);
    const double elevationParDefaut = modeles_graphiques::Diagramme{}.Elevation;
    EXPECT_EQ(sans.Elevation, elevationParDefaut);

    m.ZoneTrace = {100, 5000, 200, 4000};
    // Refers to the same shared chart as the reference above, so the checks without a plot zone
    // have to be finished before this draw.
    const modeles_graphiques::Diagramme& avec = Dessiner(m);
    ASSERT_TRUE(avec.EmplacementTrace);
    EXPECT_EQ(avec.EmplacementTrace->MaxX, 5000);
    ASSERT_TRUE(avec.Titre.Emplacement);
    EXPECT_EQ(avec.Titre.Emplacement->MinY, 30);
    ASSERT_TRUE(avec.Legende.Emplacement);
    EXPECT_EQ(avec.Elevation, 45);
    EXPECT_EQ(avec.Rotation, 60);

    // The next graph does not inherit them.
    m.ZoneTrace = {0, 0, 0, 0};
    // Only the plot zone is emptied here, and the previous draw had set a placement on the shared
    // chart: it has to be cleared explicitly.
    EXPECT_FALSE(Dessiner(m).EmplacementTrace);
}

TEST(RenduGraphique, ReglagesDuModeleRepris) {
    CasGraphiques cas;
    modeles_graphiques::EnregistrementGraphique m = UneSerie(QStringLiteral("PB"));
    m.NbSeries = 4;
    for (int s = 1; s < 4; ++s)
        m.Series[static_cast<size_t>(s)] = m.Series[0];
    // Three kinds of fill: 0 gives none, 2 gives hatching, and 5 comes out solid.
    m.Series[0].Brosse = 0;
    m.Series[1].Brosse = 2;
    m.Series[2].Brosse = 5;
    m.Series[3].AxeSecondaire = 1;
    m.Series[3].EpaisseurTrait = 45;
    m.AfficherLegende = 1;
    // Any non-zero value should count as true, which is why 3 is used rather than 1.
    m.Empilement = 3;
    m.InversionSeries = 1;
    m.EspaceBarres = 4;
    // The first number controls wrapping and the second the orientation. The title's 3 means
    // rising text, while the note's 9 comes out horizontal.
    m.FormatTitre = {0, 3, 0};
    m.FormatNote = {1, 9, 0};
    // Model axis 2 is the chart's secondary value axis AxeY2 and axis 1 is AxeY. The title is
    // trimmed on the way.
    m.Axes[2].Titre = QStringLiteral(" Têtes ");
    m.Axes[2].TaillePolice = 9;
    m.Axes[1].Epaisseur = 60;
    const modeles_graphiques::Diagramme& d = Dessiner(m);
    EXPECT_EQ(d.SerieSiDefinie(1)->Style, modeles_graphiques::Remplissage::Aucun);
    EXPECT_EQ(d.SerieSiDefinie(2)->Style, modeles_graphiques::Remplissage::Hachure);
    EXPECT_EQ(d.SerieSiDefinie(3)->Style, modeles_graphiques::Remplissage::Solide);
    EXPECT_TRUE(d.SerieSiDefinie(4)->AxeSecondaire);
    EXPECT_FALSE(d.SerieSiDefinie(3)->AxeSecondaire);
    EXPECT_EQ(d.SerieSiDefinie(4)->Epaisseur, 45);
    EXPECT_EQ(d.SerieSiDefinie(4)->CouleurBord, QColor(0, 0, 0));
    EXPECT_TRUE(d.Legende.Visible);
    EXPECT_TRUE(d.Empilement);
    EXPECT_TRUE(d.DonneesEnLignes);
    EXPECT_EQ(d.EcartBarres, 4);
    // Not set by this test, like the title size of 16 below: changing what a new model holds may
    // change these expectations.
    EXPECT_EQ(d.EcartCategories, 2);
    EXPECT_EQ(d.EcartProfondeur, 5);
    EXPECT_FALSE(d.Titre.RetourLigne);
    EXPECT_EQ(d.Titre.Orientation, modeles_graphiques::OrientationTexte::Montante);
    EXPECT_TRUE(d.Note.RetourLigne);
    EXPECT_EQ(d.Note.Orientation, modeles_graphiques::OrientationTexte::Horizontale);
    EXPECT_EQ(d.Titre.Taille, 16);
    EXPECT_EQ(d.Axes[modeles_graphiques::AxeY2].Titre, QStringLiteral("Têtes"));
    EXPECT_EQ(d.Axes[modeles_graphiques::AxeY2].TaillePolice, 9);
    EXPECT_EQ(d.Axes[modeles_graphiques::AxeY].Epaisseur, 60);
}

TEST(RenduGraphique, ModelesAbimesDessinesSansPlanter) {
    // Whatever a damaged library or code holds, every chart type draws.
    CasGraphiques cas(2020, 13);
    // One line mixes NaN, infinities and values close to the largest float, which overflow a float
    // when stacked, and is shorter than the thirteen years. The other alternates signs and zeros,
    // which upsets stacking, pie shares and scales.
    cas.installation.EcrireDonnees(
        cas.dossierCas, QStringLiteral("RESULTAT.DON"),
        {Ligne(QStringLiteral("NAN"), QStringLiteral("x"),
               {0, NAN, INFINITY, -INFINITY, 3e38f, -3e38f, 0, 1e-30f}),
         Ligne(QStringLiteral("NEG"), QStringLiteral("x"), {0, -5, 5, -5, 5, 0, -1, 1, 0, 0, 0, 0, 0, 0})});
    // Includes 0 and 13, just outside the known types, to draw the fallback too.
    for (int type = 0; type <= 13; ++type) {
        // Variant 0 has no series, variant 1 has impossible zones and angles, and variant 2 has
        // reversed series, a tiny plot zone and angles at their limits.
        for (int variante = 0; variante < 3; ++variante) {
            modeles_graphiques::EnregistrementGraphique m = ModeleNeuf(QString(60, u'W'));
            m.TypeGraphique = static_cast<std::int16_t>(type);
            m.AfficherLegende = 1;
            m.Empilement = static_cast<std::int16_t>(variante);
            m.InversionSeries = static_cast<std::int16_t>(variante == 2);
            m.NbSeries = variante == 0 ? 0 : 10;
            // Every series slot is filled even when NbSeries is 0. Even slots take the NEG line
            // and odd ones the NAN line, and the series type runs through the slot number, so
            // unknown types occur as well.
            for (size_t s = 0; s < modeles_graphiques::NbSeriesMax; ++s) {
                m.Series[s] = Serie(s % 2 ? QStringLiteral("NAN") : QStringLiteral("NEG"), QString(22, u'L'),
                                    QStringLiteral("RESULTAT.DON"), -5, 400, 0, static_cast<std::int16_t>(s));
                m.Series[s].EpaisseurTrait = 32767;
                m.Series[s].AxeSecondaire = static_cast<std::int16_t>(s % 3 == 0);
            }
            // Gaps at or near both ends of the 16-bit range, where adding or negating in the same
            // width would overflow.
            m.EspaceAnnees = -7;
            m.EspaceBarres = 32767;
            m.EspaceSeries = -32768;
            m.TaillePoliceTitre = variante == 1 ? 0 : 32767;
            m.FormatTitre.Orientation = static_cast<std::int16_t>(variante + 2);
            m.Note = QString(100, u'N');
            m.Axes[0].TaillePolice = -4;
            m.Axes[1].Epaisseur = 32767;
            m.Axes[3].Titre = QString(40, u'Z');
            if (variante == 1) {
                // In turn: a bound that is not a number, a huge range, and a legend whose minimum
                // is above its maximum.
                m.ZoneTrace = {NAN, 1, 2, 3};
                m.ZoneTitre = {-1e30f, 1e30f, 5, 5};
                m.ZoneLegende = {7000, 100, 5000, 100};
                m.Elevation3D = NAN;
                m.Rotation3D = 1e30f;
            } else if (variante == 2) {
                m.ZoneTrace = {100, 120, 100, 120};
                m.Elevation3D = 90;
                m.Rotation3D = -90;
            }
            const modeles_graphiques::Diagramme& d = Dessiner(m);
            // At 3 by 2 pixels, margins and texts leave no room for the plot, so sizes computed by
            // subtraction can turn negative. An image of exactly the requested size is still
            // required.
            for (const QSize taille : {QSize(160, 120), QSize(3, 2)}) {
                const QImage image = d.Image(taille);
                EXPECT_EQ(image.size(), taille) << type << " " << variante;
            }
        }
    }
}

TEST(RenduGraphique, ImageDesDocumentsAuDoubleDeLaResolutionDeLEcran) {
    CasGraphiques cas;
    const QImage image = modeles_graphiques::ImageDiagrammeDocument(Dessiner(UneSerie(QStringLiteral("PB"))));
    // At 192 dots per inch, twice the usual 96, a pixel is 1440 / 192 = 7.5 twips: 1054 * 7.5 =
    // 7905 and 782 * 7.5 = 5865.
    EXPECT_EQ(image.size(), QSize(1054, 782));
    // 7905 by 5865 twips once printed.
    EXPECT_NEAR(image.width() / (image.dotsPerMeterX() * 0.0254) * 1440, 7905, 2);
    // Dots per metre times 0.0254 gives dots per inch; pixels divided by that are inches, and an
    // inch is 1440 twips. The resolution is stored as a whole number, hence the tolerance of 2.
    EXPECT_NEAR(image.height() / (image.dotsPerMeterY() * 0.0254) * 1440, 5865, 2);
}

TEST(RenduGraphique, DessinSurNImporteQuelleSurface) {
    CasGraphiques cas;
    const modeles_graphiques::Diagramme& d = Dessiner(UneSerie(QStringLiteral("PB")));
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    // Starting transparent makes untouched pixels recognisable by an alpha of 0, which a white
    // start would hide.
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    // Covers x from 100 to 300 and y from 50 to 200. The pixels checked below lie up and left of
    // it, just inside its corner, and down and right of it.
    d.Dessiner(peintre, QRectF(100, 50, 200, 150));
    peintre.end();
    // Only the given rectangle is painted.
    EXPECT_EQ(qAlpha(image.pixel(50, 20)), 0);
    EXPECT_EQ(image.pixel(101, 51), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(image.pixel(350, 250)), 0);
}
