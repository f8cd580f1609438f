// Every chart type drawn from a model and the case's values, compared with reference pictures
// in tests/data/graph_models. QUILTAR_REGENERER_IMAGES=1 rewrites the references; a picture
// that differs is written beside the test as "<name>.obtenu.png".

#include "CasGraphiques.h"
#include "graph_models/RenduGraphique.h"

#include <QDir>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Applies to the drawing and to the stored pictures alike: changing it means regenerating the
// references, because two sizes that differ count as a complete mismatch.
const QSize TailleReference(320, 240);

// The macro has to be a string literal, since it is joined to the path at compile time. The final
// slash lets callers append a file name directly.
QString DossierReferences() {
    return QStringLiteral(QUILTAR_DONNEES_TESTS "/graph_models/");
}

// A farm's results over five years, in RESULTAT.DON, lines in an order that is not the
// series' order.
void EcrireResultats(const CasGraphiques& cas) {
    // A row is a code, a label with its unit after the bar, then six values. The first value is 0
    // throughout and is not a year; the next five are the study years. Charges and EBE add up to
    // the gross product in the five years, for instance 128000 + 54000 = 182000, so a stack of the
    // two must rise to the product's values.
    cas.installation.EcrireDonnees(
        cas.dossierCas, QStringLiteral("RESULTAT.DON"),
        {Ligne(QStringLiteral("RES-1:0"), QStringLiteral("Divers|€"), {0, 1, 2, 3, 4, 5}),
         Ligne(QStringLiteral("RES-CH:0"), QStringLiteral("Charges|€"),
               {0, 128000, 134500, 139800, 151200, 149900}),
         Ligne(QStringLiteral("RES-PB:0"), QStringLiteral("Produit brut|€"),
               {0, 182000, 191500, 204300, 226800, 219400}),
         Ligne(QStringLiteral("RES-EBE:0"), QStringLiteral("EBE|€"), {0, 54000, 57000, 64500, 75600, 69500}),
         Ligne(QStringLiteral("RES-ANN:0"), QStringLiteral("Annuités|€"),
               {0, 31000, 29500, 33800, 36100, 35200}),
         Ligne(QStringLiteral("RES-LAIT:0"), QStringLiteral("Lait vendu|1000 l"),
               {0, 412, 438, 455, 471, 480}),
         Ligne(QStringLiteral("RES-VL:1"), QStringLiteral("Vaches laitières|têtes"), {0, 52, 55, 57, 58, 60}),
         Ligne(QStringLiteral("RES-SAU:1"), QStringLiteral("SAU|ha"), {0, 86.5f, 92, 92, 104.5f, 110}),
         Ligne(QStringLiteral("RES-RDT:1"), QStringLiteral("Rendement blé|q/ha"),
               {0, 71.5f, 68, 74.2f, 77, 65.8f})});
}

const QString Fichier = QStringLiteral("RESULTAT.DON");

// The series is tied to its row by the code, not by position, and the last three numbers are its
// red, green and blue. These helpers give a result the same colour in the charts that share it.
modeles_graphiques::SerieGraphique ProduitBrut() {
    return Serie(QStringLiteral("RES-PB:0"), QStringLiteral("Produit brut"), Fichier, 46, 94, 168);
}
modeles_graphiques::SerieGraphique Charges() {
    return Serie(QStringLiteral("RES-CH:0"), QStringLiteral("Charges"), Fichier, 224, 123, 40);
}
modeles_graphiques::SerieGraphique Ebe() {
    return Serie(QStringLiteral("RES-EBE:0"), QStringLiteral("EBE"), Fichier, 76, 154, 76);
}
modeles_graphiques::SerieGraphique Annuites() {
    return Serie(QStringLiteral("RES-ANN:0"), QStringLiteral("Annuités"), Fichier, 192, 57, 43);
}

// Replaces the model's series, filling the array from index 0: three series leave NbSeries at 3
// and entries 0 to 2 written. Whole entries are overwritten, so a case must adjust a field such as
// Brosse or TypeSerie after this call. The list has to fit in m.Series.
void Series(modeles_graphiques::EnregistrementGraphique& m,
            std::initializer_list<modeles_graphiques::SerieGraphique> series) {
    m.NbSeries = 0;
    for (const modeles_graphiques::SerieGraphique& s : series)
        m.Series[static_cast<size_t>(m.NbSeries++)] = s;
}

// Rectangles in the chart's coordinates, and the 3D view that comes with them.
void Disposition(modeles_graphiques::EnregistrementGraphique& m, float elevation, float rotation) {
    // A rectangle gives its two horizontal bounds, then its two vertical ones. The full extent is
    // 7905 by 5865, the printed size in twips. The plot and the title meet at 5150, and the legend
    // starts at 5950, just past the plot's end at 5900. The note gets an empty rectangle, as the
    // cases laid out this way have none.
    m.ZoneTitre = {0, 7905, 5150, 5865};
    m.ZoneTrace = {100, 5900, 150, 5150};
    m.ZoneLegende = {5950, 7850, 3100, 4300};
    m.ZoneNote = {0, 0, 0, 0};
    m.Elevation3D = elevation;
    m.Rotation3D = rotation;
}

// The name serves twice: as the file name of the reference picture and, once its dashes are
// replaced, as the test's name. It must therefore be unique and hold nothing but letters, digits
// and dashes. The function receives a model already reset, so it sets just what its chart needs.
struct CasImage {
    const char* nom;
    std::function<void(modeles_graphiques::EnregistrementGraphique&)> modele;
};

// The cases cover chart types 1 to 12. From 1 to 10 they go in pairs, the odd type in 3D and the
// next one in 2D; 11 is the pie and 12 the XY chart. A new case needs its reference picture
// generated before it can pass.
const std::vector<CasImage>& Cas() {
    static const std::vector<CasImage> cas = {
        {"barres-3d",
         [](modeles_graphiques::EnregistrementGraphique& m) {
             m.Titre = QStringLiteral("Produit et charges");
             m.TypeGraphique = 1;
             m.AfficherLegende = 1;
             Series(m, {Ebe(), Charges(), ProduitBrut()});
             Disposition(m, 30, 40);
         }},
        {"barres-3d-vue-par-defaut",
         [](modeles_graphiques::EnregistrementGraphique& m) {
             // Disposition is not called here, so zones and viewing angles remain those of a new
             // model.
             m.Titre = QStringLiteral("Excédent brut d'exploitation");
             m.TypeGraphique = 1;
             Series(m, {Ebe()});
             // Index 3 is the axis along which series are lined up in depth. The other cases use 0
             // for the horizontal axis, 1 for the main values and 2 for the secondary ones.
             m.Axes[3].Titre = QStringLiteral("Série");
         }},
        {"barres-2d",
         [](modeles_graphiques::EnregistrementGraphique& m) {
             m.Titre = QStringLiteral("Produit et charges");
             m.TypeGraphique = 2;
             m.AfficherLegende = 1;
             Series(m, {ProduitBrut(), Charges()});
             m.Axes[0].Titre = QStringLiteral("Années");
             m.Axes[1].Titre = QStringLiteral("Euros");
         }},
        {"barres-2d-empilees",
         [](modeles_graphiques::EnregistrementGraphique& m) {
             m.Titre = QStringLiteral("Répartition du produit");
             m.TypeGraphique = 2;
             m.AfficherLegende = 1;
             // With stacking, the first year's bar reaches 128000 + 54000 = 182000.
             m.Empilement = 1;
             Series(m, {Charges(), Ebe()});
         }},
        {"barres-2d-brosses-sans-legende",
         [](modeles_graphiques::EnregistrementGraphique& m) {
             m.Titre = QStringLiteral("Remplissages");
             m.TypeGraphique = 2;
             Series(m, {ProduitBrut(), Charges(), Ebe()});
             // Set after Series, which would otherwise overwrite it. The third series keeps the
             // brush it was built with, so the picture shows different fillings side by side.
             m.Series[0].Brosse = 0;
             m.Series[1].Brosse = 2;
             m.EspaceBarres = 3;
             m.EspaceAnnees = 4;
         }},
        {"barres-2d-inversion-titre-vertical-note",
         [](modeles_graphiques::EnregistrementGraphique& m) {
             m.Titre = QStringLiteral("Par poste");
             m.FormatTitre.Orientation = 3;
             m.Note = QStringLiteral("Source : comptabilité de l'exploitation");
             m.TypeGraphique = 2;
             m.AfficherLegende = 1;
             m.InversionSeries = 1;
             Series(m, {ProduitBrut(), Charges(), Ebe()});
         }},
        {"courbes-3d",
         [](modeles_graphiques::EnregistrementGraphique& m) {
             m.Titre = QStringLiteral("Évolution des résultats");
             m.TypeGraphique = 3;
             m.AfficherLegende = 1;
             Series(m, {ProduitBrut(), Charges(), Ebe()});
         }},
        {"courbes-2d-axe-secondaire",
         [](modeles_graphiques::EnregistrementGraphique& m) {
             m.Titre = QStringLiteral("Lait et troupeau");
             m.TypeGraphique = 4;
             m.AfficherLegende = 1;
             Series(m,
                    {Serie(QStringLiteral("RES-LAIT:0"), QStringLiteral("Lait vendu"), Fichier, 46, 94, 168),
                     Serie(QStringLiteral("RES-VL:1"), QStringLiteral("Vaches"), Fichier, 192, 57, 43)});
             // Milk runs from 412 to 480 and cows from 52 to 60: the second series gets its own
             // scale, titled through Axes[2].
             m.Series[1].AxeSecondaire = 1;
             m.Series[1].EpaisseurTrait = 45;
             m.Axes[1].Titre = QStringLiteral("1000 l");
             m.Axes[2].Titre = QStringLiteral("Têtes");
         }},
        {"aires-3d-empilees",
         [](modeles_graphiques::EnregistrementGraphique& m) {
             m.Titre = QStringLiteral("Emploi de l'EBE");
             m.TypeGraphique = 5;
             m.AfficherLegende = 1;
             m.Empilement = 1;
             Series(m, {Annuites(), Ebe()});
             Disposition(m, 20, 25);
         }},
        {"aires-2d-empilees-sans-legende",
         [](modeles_graphiques::EnregistrementGraphique& m) {
             m.Titre = QStringLiteral("Charges et EBE");
             m.TypeGraphique = 6;
             m.Empilement = 1;
             Series(m, {Charges(), Ebe()});
         }},
        {"escaliers-3d",
         [](modeles_graphiques::EnregistrementGraphique& m) {
             m.Titre = QStringLiteral("Surface");
             m.TypeGraphique = 7;
             m.AfficherLegende = 1;
             Series(m,
                    {Serie(QStringLiteral("RES-SAU:1"), QStringLiteral("SAU (ha)"), Fichier, 76, 154, 76)});
             Disposition(m, 15, 20);
         }},
        {"escaliers-2d",
         [](modeles_graphiques::EnregistrementGraphique& m) {
             m.Titre = QStringLiteral("Annuités");
             m.TypeGraphique = 8;
             Series(m, {Annuites()});
         }},
        {"combinaison-3d",
         [](modeles_graphiques::EnregistrementGraphique& m) {
             m.Titre = QStringLiteral("Produit, charges et EBE");
             m.TypeGraphique = 9;
             m.AfficherLegende = 1;
             Series(m, {Ebe(), Charges(), ProduitBrut()});
             // In a combined chart the drawing style belongs to the series. The first one keeps
             // the style it was built with.
             m.Series[1].TypeSerie = 2;
             m.Series[2].TypeSerie = 3;
         }},
        {"combinaison-2d-axe-secondaire",
         [](modeles_graphiques::EnregistrementGraphique& m) {
             m.Titre = QStringLiteral("Résultats et lait");
             m.TypeGraphique = 10;
             m.AfficherLegende = 1;
             Series(m, {ProduitBrut(), Charges(),
                        Serie(QStringLiteral("RES-LAIT:0"), QStringLiteral("Lait vendu"), Fichier, 126, 87,
                              166, 2)});
             m.Series[1].TypeSerie = 4;
             // On the euro scale, which has to reach 226800, the milk's 480 would be about 0.2 %
             // of the height, so it is plotted against the secondary axis.
             m.Series[2].AxeSecondaire = 1;
             m.Axes[2].Titre = QStringLiteral("1000 l");
         }},
        {"secteurs-2d",
         [](modeles_graphiques::EnregistrementGraphique& m) {
             m.Titre = QStringLiteral("Emploi du produit");
             m.TypeGraphique = 11;
             m.AfficherLegende = 1;
             Series(m, {Charges(), Annuites(), Ebe()});
         }},
        {"xy-2d",
         [](modeles_graphiques::EnregistrementGraphique& m) {
             m.Titre = QStringLiteral("Rendement selon la surface");
             m.TypeGraphique = 12;
             m.AfficherLegende = 1;
             // The first series supplies the abscissas and the second the ordinates, so the first
             // year is the point (86.5, 71.5). Years 2 and 3 share the abscissa 92 with two
             // different yields, 68 and 74.2.
             Series(m, {Serie(QStringLiteral("RES-SAU:1"), QStringLiteral("SAU"), Fichier, 0, 0, 0),
                        Serie(QStringLiteral("RES-RDT:1"), QStringLiteral("Rendement blé"), Fichier, 192, 57,
                              43)});
             m.Series[0].Rouge = 46;
             m.Axes[0].Titre = QStringLiteral("SAU (ha)");
             m.Axes[1].Titre = QStringLiteral("q/ha");
         }},
    };
    return cas;
}

// The defaults are the worst possible result, every pixel different and the largest gap a channel
// can have, so a value returned as {} fails both limits.
struct Ecart {
    double proportion = 1;
    double moyenne = 255;
};

// Share of pixels that differ clearly, and the mean difference over all channels.
Ecart Comparer(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return {};
    // Brings both images to 32 bits per pixel, whatever format the PNG was loaded in. The casts of
    // the scan lines to QRgb below depend on it.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 differents = 0;
    double somme = 0;
    for (int j = 0; j < x.height(); ++j) {
        const QRgb* lx = reinterpret_cast<const QRgb*>(x.constScanLine(j));
        const QRgb* ly = reinterpret_cast<const QRgb*>(y.constScanLine(j));
        for (int i = 0; i < x.width(); ++i) {
            const int dr = std::abs(qRed(lx[i]) - qRed(ly[i]));
            const int dg = std::abs(qGreen(lx[i]) - qGreen(ly[i]));
            const int db = std::abs(qBlue(lx[i]) - qBlue(ly[i]));
            somme += dr + dg + db;
            // A pixel counts when a single channel differs by more than 48: gaps of 40, 40 and 40
            // do not count, one of 49 does. Smaller gaps, such as those of edge smoothing, still
            // weigh in the sum.
            if (std::max({dr, dg, db}) > 48) ++differents;
        }
    }
    const double n = static_cast<double>(x.width()) * x.height();
    // The sum covers three channels per pixel, hence the division by 3n. At 320 x 240, n is 76800,
    // so a proportion of 0.01 stands for 768 pixels.
    return {static_cast<double>(differents) / n, somme / (3 * n)};
}

class ImagesReference : public testing::TestWithParam<CasImage> {};

} // namespace

TEST_P(ImagesReference, DessinConformeALaReference) {
    const CasImage& c = GetParam();
    CasGraphiques cas;
    // The data file must exist before the drawing, which reads its values from it.
    EcrireResultats(cas);
    modeles_graphiques::EnregistrementGraphique& m = modeles_graphiques::Graphiques().ModelesGraphiques[1];
    // The model lives in slot 1 of the shared library, so it is reset before the case fills it;
    // otherwise settings of an earlier case, such as stacking or axis titles, would carry over.
    m = ModeleNeuf();
    c.modele(m);
    modeles_graphiques::Diagramme dessin;
    DessinerCommeUnDocument(m, dessin);
    const QImage image = dessin.Image(TailleReference);

    const QString reference = DossierReferences() + QString::fromLatin1(c.nom) + QStringLiteral(".png");
    // In this mode the picture becomes the reference and the test returns without comparing
    // anything. A variable that is set but empty counts as absent.
    if (!qEnvironmentVariableIsEmpty("QUILTAR_REGENERER_IMAGES")) {
        QDir().mkpath(DossierReferences());
        ASSERT_TRUE(image.save(reference, "PNG"));
        return;
    }
    const QImage attendue(reference);
    // Stops before the comparison: a reference that cannot be loaded is reported as such, and not
    // as a picture that differs.
    ASSERT_FALSE(attendue.isNull()) << "référence absente : " << reference.toStdString()
                                    << " (QUILTAR_REGENERER_IMAGES=1 la crée)";
    const Ecart ecart = Comparer(image, attendue);
    // Same limits as the two checks below, so the picture is saved exactly when one of them fails;
    // change them together. The path is relative, hence the working directory.
    if (ecart.proportion > 0.01 || ecart.moyenne > 2.0)
        image.save(QString::fromLatin1(c.nom) + QStringLiteral(".obtenu.png"), "PNG");
    // The two limits complement each other. A missing label changes few pixels but strongly, which
    // the proportion shows; a uniform shift of 3 per channel leaves the proportion at 0 yet gives
    // a mean of 3, over the limit of 2.
    EXPECT_LE(ecart.proportion, 0.01) << c.nom;
    EXPECT_LE(ecart.moyenne, 2.0) << c.nom;
}

INSTANTIATE_TEST_SUITE_P(Graphiques, ImagesReference, testing::ValuesIn(Cas()),
                         [](const testing::TestParamInfo<CasImage>& parametre) {
                             std::string nom;
                             // GoogleTest accepts just letters, digits and underscores in a
                             // parameter name, so "barres-2d-empilees" becomes
                             // "barres_2d_empilees". The reference file keeps its dashes.
                             for (const char c : std::string(parametre.param.nom))
                                 nom += (c == '-') ? '_' : c;
                             return nom;
                         });
