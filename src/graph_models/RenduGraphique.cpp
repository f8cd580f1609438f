/*
 * Fills a chart from a graph model and the values of its series. Values are read from the data
 * files of a case folder, one line per series, then the drawing resets the chart and copies type,
 * texts, colours, data, axes and layout into it. The model is changed on the way: texts are
 * trimmed, and black series receive a lasting random colour that stands apart from the others.
 * Documents pass their own model, case and generator; the editor's entry point at the end takes
 * them from the program-wide state instead and works directly on the library's slots.
 */
#include "RenduGraphique.h"

#include "GestGraph.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Enregistrement.h"
#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "foundation/OutilsTexte.h"
#include "foundation/ResolveurFichiers.h"
#include "foundation/VarGlobalesKalvo.h"

#include <algorithm>
#include <cmath>

namespace modeles_graphiques {

namespace {

// Kalvo's data files are small; anything larger is not one.
constexpr qint64 TailleDonneesMax = 16 * 1024 * 1024;
// Pictures of documents are drawn at twice the screen's resolution, for print.
constexpr double DensiteDocument = 2;

// All four bounds at zero mark a rectangle that was never set.
bool ZoneNulle(const ZoneGraphique& z) {
    return z.MinX == 0 && z.MaxX == 0 && z.MinY == 0 && z.MaxY == 0;
}

RectangleDiagramme Rectangle(const ZoneGraphique& z) {
    return {z.MinX, z.MaxX, z.MinY, z.MaxY};
}

OrientationTexte Orientation(int valeur) {
    switch (valeur) {
    case 2:
        return OrientationTexte::Verticale;
    case 3:
        return OrientationTexte::Montante;
    case 4:
        return OrientationTexte::Descendante;
    default:
        return OrientationTexte::Horizontale;
    }
}

// A random colour component as the model keeps it: 100 to 354.
std::int16_t ComposanteAleatoire(std::mt19937& hasard) {
    // The upper 24 bits give u from 0 to just under 1, so the result stays within 100 to 354: u =
    // 0.5 gives 227.5, kept as 227. As no component is below 100, a coloured series can't pass for
    // a black one at the next drawing.
    const double u = static_cast<double>(hasard() >> 8) / static_cast<double>(1u << 24);
    return static_cast<std::int16_t>(std::floor(u * 255 + 100));
}

// Drawn components above 255 end here as 255: that is about two draws in five, which favours
// bright colours.
int Composante(std::int16_t valeur) {
    return std::clamp<int>(valeur, 0, 255);
}

// Brushes 0, 1 and 2 of a model.
constexpr std::array<Remplissage, 3> Brosses = {Remplissage::Aucun, Remplissage::Solide,
                                                Remplissage::Hachure};

// How far apart two colours look, summed over their components.
int Ecart(const QColor& a, const QColor& b) {
    // Runs from 0 (same colour) to 765 (black against white). (200, 100, 100) and (220, 140, 110)
    // are 20 + 40 + 10 = 70 apart, which is under `EcartVisible`: they look alike.
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Closer than this, two series look alike.
constexpr int EcartVisible = 90;

// The smallest gap between `couleur` and the colour of another coloured series of `m`.
int EcartAuxAutres(const EnregistrementGraphique& m, int s, const QColor& couleur) {
    // Starts at the largest gap possible, which is also the answer when no other series has a
    // colour. Black series are skipped, since they have yet to be given theirs.
    int ecart = 3 * 255;
    for (int autre = 1; autre <= m.NbSeriesUtiles(); ++autre) {
        const SerieGraphique& serie = m.Series[static_cast<size_t>(autre - 1)];
        if (autre != s && !SerieNoire(serie)) ecart = std::min(ecart, Ecart(couleur, CouleurDeSerie(serie)));
    }
    return ecart;
}

// A random colour for series `s` of `m` that no other of its series has: the first drawn that
// looks apart from them all, else the one furthest from them.
void ColorerSerie(EnregistrementGraphique& m, int s, std::mt19937& hasard) {
    // The series is still black while colours are tried, and is written once at the end.
    SerieGraphique& serie = m.Series[static_cast<size_t>(s - 1)];
    std::array<std::int16_t, 3> meilleure{};
    // Below any real gap, so that the first draw is always kept, even one equal to another series'
    // colour.
    int meilleurEcart = -1;
    // The first 100 tries stop at a gap of `EcartVisible` or more. After them any gap above 0 is
    // enough: a best of 40 ends the search at try 100. With a best of 0 it goes on to 200 tries at
    // most, so the loop ends even when no distinct colour turns up.
    for (int essai = 0; essai < 200 && (meilleurEcart < EcartVisible && (essai < 100 || meilleurEcart <= 0));
         ++essai) {
        const std::array<std::int16_t, 3> c = {ComposanteAleatoire(hasard), ComposanteAleatoire(hasard),
                                               ComposanteAleatoire(hasard)};
        // Compared as drawn, after the cut to 255: 270 and 340 differ in the model but give the
        // same shade.
        const int ecart = EcartAuxAutres(m, s, QColor(Composante(c[0]), Composante(c[1]), Composante(c[2])));
        if (ecart > meilleurEcart) {
            meilleure = c;
            meilleurEcart = ecart;
        }
    }
    // The uncut components are stored, up to 354; `CouleurDeSerie` cuts them each time they are
    // used.
    serie.Rouge = meilleure[0];
    serie.Vert = meilleure[1];
    serie.Bleu = meilleure[2];
}

} // namespace

QColor CouleurDeSerie(const SerieGraphique& serie) {
    return QColor(Composante(serie.Rouge), Composante(serie.Vert), Composante(serie.Bleu));
}

Remplissage RemplissageDeBrosse(int brosse) {
    return brosse >= 0 && brosse < static_cast<int>(Brosses.size()) ? Brosses[static_cast<size_t>(brosse)]
                                                                    : Remplissage::Solide;
}

std::int16_t BrosseDeRemplissage(Remplissage remplissage) {
    const auto trouve = std::find(Brosses.begin(), Brosses.end(), remplissage);
    // The position in `Brosses` is the brush number, so hatched gives 2. A fill that isn't in the
    // table is kept as 1, solid, in line with `RemplissageDeBrosse`.
    return static_cast<std::int16_t>(trouve == Brosses.end() ? 1 : trouve - Brosses.begin());
}

bool CouleurPrise(const EnregistrementGraphique& modele, int s) {
    if (s < 1 || s > modele.NbSeriesUtiles()) return false;
    const SerieGraphique& serie = modele.Series[static_cast<size_t>(s - 1)];
    // A black series is never taken: the drawing will choose a colour for it.
    return !SerieNoire(serie) && EcartAuxAutres(modele, s, CouleurDeSerie(serie)) < EcartVisible;
}

void AppliquerTypeGraphique(Diagramme& diagramme, int typeGraphique) {
    // The order is that of the model's numbers, starting at 1: 1 reads entry 0 and 11 reads entry
    // 10, the pie. 12 needs no entry, as it falls to the XY chart with the numbers out of range.
    static constexpr std::array<TypeDiagramme, 11> types = {
        TypeDiagramme::Barres3D,      TypeDiagramme::Barres2D,    TypeDiagramme::Courbes3D,
        TypeDiagramme::Courbes2D,     TypeDiagramme::Aires3D,     TypeDiagramme::Aires2D,
        TypeDiagramme::Escaliers3D,   TypeDiagramme::Escaliers2D, TypeDiagramme::Combinaison3D,
        TypeDiagramme::Combinaison2D, TypeDiagramme::Secteurs2D};
    diagramme.Type = (typeGraphique >= 1 && typeGraphique <= 11)
                         ? types[static_cast<size_t>(typeGraphique - 1)]
                         : TypeDiagramme::XY2D;
}

// Depends on the chart's type, so `AppliquerTypeGraphique` must have run first. In a 2D
// combination, type 2 gives curves; 4, 0 or any other number gives steps. For other charts the
// series' own type is left untouched.
void AppliquerTypeSerie(Diagramme& diagramme, int colonne, int typeSerie) {
    using T = TypeSerieDiagramme;
    std::array<T, 4> types;
    if (diagramme.Est3D() && diagramme.Type == TypeDiagramme::Combinaison3D)
        types = {T::Barres3D, T::Courbes3D, T::Aires3D, T::Escaliers3D};
    else if (!diagramme.Est3D() && diagramme.Type == TypeDiagramme::Combinaison2D)
        types = {T::Barres2D, T::Courbes2D, T::Aires2D, T::Escaliers2D};
    else
        return;
    diagramme.Serie(colonne).Type =
        (typeSerie >= 1 && typeSerie <= 3) ? types[static_cast<size_t>(typeSerie - 1)] : types[3];
}

void PositionnerElementsGraphique(const EnregistrementGraphique& modele, Diagramme& diagramme) {
    // The plot rectangle alone decides for everything below. Once it is set, the other rectangles
    // are copied even if they are all zeros; when it isn't, the chart keeps its own layout and 3D
    // view.
    if (ZoneNulle(modele.ZoneTrace)) return;
    diagramme.Titre.Emplacement = Rectangle(modele.ZoneTitre);
    diagramme.EmplacementTrace = Rectangle(modele.ZoneTrace);
    diagramme.Legende.Emplacement = Rectangle(modele.ZoneLegende);
    diagramme.Note.Emplacement = Rectangle(modele.ZoneNote);
    diagramme.Elevation = modele.Elevation3D;
    diagramme.Rotation = modele.Rotation3D;
}

ValeursDeSerie LireValeursDeSerie(const QString& dossierCas, const QString& fichier, const QString& code,
                                  const SignalementIllisible& signaler) {
    ValeursDeSerie valeurs{};
    if (dossierCas.isEmpty()) return valeurs;
    const QString chemin = fondation::ResoudreNomFichier(dossierCas, fondation::SansBlancs(fichier));
    if (chemin.isEmpty()) return valeurs;
    // Only a regular file: a pipe in its place would hold the drawing for ever.
    const fondation::LectureFichier lecture = fondation::LireFichierOrdinaire(chemin, 0, TailleDonneesMax);
    // A missing file stays silent and reads as zeros; only one that is there but can't be read is
    // told.
    if (!lecture.Lu()) {
        if (lecture.etat == fondation::LectureFichier::Etat::Illisible && signaler)
            signaler(chemin, lecture.cause);
        return valeurs;
    }
    const QString cherche = fondation::SansBlancs(code);
    const QByteArray& octets = lecture.octets;
    // Records are found by their fixed length alone, with no separator looked for.
    for (qsizetype position = 0; position < octets.size(); position += fondation::EnregistrementDon::Taille) {
        // A trailing partial line reads its missing bytes as zeros and blanks.
        const fondation::EnregistrementDon ligne = fondation::DecoderDon(
            fondation::LecteurEnregistrement(octets.mid(position, fondation::EnregistrementDon::Taille)));
        // The first matching line wins; later lines with the same code are not looked at.
        if (fondation::SansBlancs(ligne.Code) == cherche) {
            std::copy(ligne.Valeurs.begin(), ligne.Valeurs.end(), valeurs.begin());
            break;
        }
    }
    return valeurs;
}

ValeursGraphique LireValeursGraphique(EnregistrementGraphique& modele, const QString& dossierCas,
                                      const SignalementIllisible& signaler) {
    // Series beyond those in use keep zeros. Each series opens its file on its own, so `signaler`
    // is called once per series when several name the same unreadable file.
    ValeursGraphique valeurs{};
    for (int s = 1; s <= modele.NbSeriesUtiles(); ++s) {
        SerieGraphique& serie = modele.Series[static_cast<size_t>(s - 1)];
        serie.Fichier = fondation::SansBlancs(serie.Fichier);
        serie.Code = fondation::SansBlancs(serie.Code);
        valeurs[static_cast<size_t>(s - 1)] =
            LireValeursDeSerie(dossierCas, serie.Fichier, serie.Code, signaler);
    }
    return valeurs;
}

void DessinerModeleGraphique(EnregistrementGraphique& m, Diagramme& d,
                             const std::optional<ValeursGraphique>& valeurs, const AnneesEtude& annees,
                             std::mt19937& hasard) {
    // Nothing of the graph drawn before carries over.
    d = Diagramme{};

    // Comes before the series loop, where `AppliquerTypeSerie` looks at the chart's type.
    AppliquerTypeGraphique(d, m.TypeGraphique);
    m.Titre = fondation::SansBlancs(m.Titre);
    m.Note = fondation::SansBlancs(m.Note);
    d.Titre.Texte = m.Titre;
    d.Note.Texte = m.Note;
    d.Titre.Police = QStringLiteral("Arial");
    d.Titre.Taille = m.TaillePoliceTitre;
    d.Note.Police = QStringLiteral("Arial");
    const int nbSeries = m.NbSeriesUtiles();
    int nbLignes = annees.Nombre;
    // Without study years the chart still gets rows: three series give three rows.
    if (nbLignes <= 0) nbLignes = nbSeries;
    d.DefinirTaille(nbSeries, nbLignes);
    // Read back from the chart, so that the loops below follow the size it really has.
    nbLignes = d.NbLignes();
    d.Legende.Police = QStringLiteral("Arial");
    d.Legende.Visible = m.AfficherLegende == 1;
    d.Empilement = m.Empilement != 0;

    for (int s = 1; s <= nbSeries; ++s) {
        SerieGraphique& serie = m.Series[s - 1];
        SerieDiagramme& sd = d.Serie(s);
        sd.Style = RemplissageDeBrosse(serie.Brosse);
        sd.Epaisseur = serie.EpaisseurTrait;
        // Has to precede the reading of the colour, which would be black otherwise. Series are
        // coloured in turn, each one avoiding those coloured before it and the later ones that
        // have their own. The colour stays in the model, so drawing it again gives the same one.
        if (SerieNoire(serie)) ColorerSerie(m, s, hasard);
        sd.Couleur = CouleurDeSerie(serie);
        sd.CouleurBord = QColor(0, 0, 0);
        d.DefinirLibelleColonne(s, fondation::SansBlancs(serie.Legende));
        for (int r = 1; r <= nbLignes; ++r) {
            double valeur = 0;
            // Example values follow a sine between 5280 and 7280, the same for every series: row 1
            // gives (0.841 + 6.28) * 1000, about 7121.
            if (!valeurs)
                valeur = (std::sin(static_cast<double>(r)) + 6.28) * 1000;
            else if (r < NbValeursSerie)
                valeur = (*valeurs)[static_cast<size_t>(s - 1)][static_cast<size_t>(r)];
            d.DefinirDonnee(r, s, valeur);
            // With a first year of 2010, row 3 is labelled 2012.
            d.DefinirLibelleLigne(r, QString::number(annees.Premiere + r - 1));
        }
        sd.AxeSecondaire = serie.AxeSecondaire == 1;
        AppliquerTypeSerie(d, s, serie.TypeSerie);
    }

    d.Titre.RetourLigne = m.FormatTitre.RetourLigne == 1;
    d.Note.RetourLigne = m.FormatNote.RetourLigne == 1;
    d.Titre.Orientation = Orientation(m.FormatTitre.Orientation);
    d.Note.Orientation = Orientation(m.FormatNote.Orientation);

    d.DonneesEnLignes = m.InversionSeries == 1;
    d.EcartCategories = m.EspaceAnnees;
    d.EcartBarres = m.EspaceBarres;
    d.EcartProfondeur = m.EspaceSeries;

    for (int k = 0; k < NbAxes; ++k) {
        AxeDiagramme& axe = d.Axes[static_cast<size_t>(k)];
        axe.Police = QStringLiteral("Arial");
        axe.Titre = fondation::SansBlancs(m.Axes[static_cast<size_t>(k)].Titre);
        axe.TaillePolice = m.Axes[static_cast<size_t>(k)].TaillePolice;
        axe.Epaisseur = m.Axes[static_cast<size_t>(k)].Epaisseur;
    }

    PositionnerElementsGraphique(m, d);
}

QImage ImageDiagrammeDocument(const Diagramme& diagramme) {
    // The pixel count grows by the same factor that is handed to `Image`; the two must stay equal
    // for the chart to keep its proportions.
    const QSize pixels(static_cast<int>(Diagramme::LargeurPixels * DensiteDocument),
                       static_cast<int>(Diagramme::HauteurPixels * DensiteDocument));
    return diagramme.Image(pixels, DensiteDocument);
}

// --- Edges over the program-wide state ---

DossierGraphique DossierGraphiqueCourant() {
    // No `SignalerIllisible` is given, so in the editor an unreadable data file silently reads as
    // zeros.
    const fondation::EtatFondation& fondation = fondation::Fondation();
    return {fondation::CheminDossierSelection(0),
            {fondation.InfoDossier.NbAnEtude, fondation.InfoDossier.PremiereAnnee}};
}

bool DessinerGraphique(int& index, ValeursAffichees valeursAffichees, Diagramme& diagramme) {
    if (index == 0) index = 1;
    // The bound is the number of slots, not `NbGraphiques`: a slot beyond the last model is drawn
    // with whatever it holds.
    if (index < 1 || index > NbGraphiquesMax) return false;
    EtatGraphiques& etat = Graphiques();
    // A reference into the library: trimmed texts and random colours stay in the slot, in memory;
    // nothing is written to the file here.
    EnregistrementGraphique& m = etat.ModelesGraphiques[index];
    const DossierGraphique dossier = DossierGraphiqueCourant();
    // Left empty for `Exemples`, which is what makes the drawing use its example values.
    std::optional<ValeursGraphique> valeurs;
    if (valeursAffichees == ValeursAffichees::DossierCourant)
        valeurs = LireValeursGraphique(m, dossier.DossierCas);
    DessinerModeleGraphique(m, diagramme, valeurs, dossier.Annees, etat.Hasard);
    etat.GraphiqueCourant = index;
    return true;
}

} // namespace modeles_graphiques
