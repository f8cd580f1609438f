/*
 * Edits the library of chart models and the series inside each one, and carries a model's settings
 * to an editing form and back. ParametresDuModele turns a record into box texts, flags and list
 * indices from 0; MemoriserParametresGraphique checks them and writes them back, together with the
 * colours, places and view read from the drawn chart. Models occupy slots 1 to NbGraphiques and
 * series the first places of their array, without gaps, so removals shift the followers down. The
 * trees name models and series by keys that NumeroDeCleGraphique and AjouterSerie read in the same
 * form.
 */
#include "EditionGraphique.h"

#include "CodeGraphique.h"
#include "RenduGraphique.h"
#include "foundation/Interaction.h"
#include "foundation/OutilsTexte.h"

#include <algorithm>
#include <cmath>

namespace modeles_graphiques {

namespace {

// Root of both trees; AjouterSerie refuses it as a series key.
const QString CleRacine = QStringLiteral("Racine");

QString SansBlancsGauche(const QString& texte) {
    qsizetype i = 0;
    while (i < texte.size() && texte.at(i) == u' ')
        ++i;
    return texte.mid(i);
}

// A fixed-width field written again from its first character.
void Recaler(QString& champ, int largeur) {
    champ = ChampFixe(SansBlancsGauche(champ), largeur);
}

// Limits the value before narrowing, so that 40000 becomes 32767 instead of wrapping to a negative
// number.
std::int16_t Court(int valeur) {
    return static_cast<std::int16_t>(std::clamp(valeur, -32768, 32767));
}

// A list's index as the model numbers its choices from 1, and back; no choice is the first.
int Index(int valeur, int nombre) {
    // With 12 choices, 4 gives index 3, while the out-of-range values 0 and 15 give 0 and 11. A
    // model with such a value therefore comes back from the form with a valid one.
    return std::clamp(valeur, 1, nombre) - 1;
}
std::int16_t Choix(int index) {
    return Court(std::max(index, 0) + 1);
}

ZoneGraphique Zone(const std::optional<RectangleDiagramme>& r) {
    // An element the chart places by itself has no rectangle and is stored as a default zone.
    if (!r) return {};
    return {static_cast<float>(r->MinX), static_cast<float>(r->MaxX), static_cast<float>(r->MinY),
            static_cast<float>(r->MaxY)};
}

// What the chart shows of a series: its axis, its colour, its fill and its line. A colour the
// chart shows as the model's own is the model's: the chart is given components above 255 (a
// random colour's) as 255, which the model keeps as they were.
void MemoriserTrace(SerieGraphique& serie, const SerieDiagramme& trace) {
    serie.AxeSecondaire = trace.AxeSecondaire ? 1 : 0;
    if (trace.Couleur.isValid() && trace.Couleur.rgb() != CouleurDeSerie(serie).rgb()) {
        serie.Rouge = Court(trace.Couleur.red());
        serie.Vert = Court(trace.Couleur.green());
        serie.Bleu = Court(trace.Couleur.blue());
    }
    serie.Brosse = BrosseDeRemplissage(trace.Style);
    serie.EpaisseurTrait = Court(static_cast<int>(std::nearbyint(trace.Epaisseur)));
}

// A text box left by the user: one its code could not carry is told and shows the model's again.
void ControlerTexte(QString& texte, const QString& stocke, TexteGraphique quoi, int numero,
                    fondation::Messages& messages) {
    // Text that still equals the stored one is not submitted to the check, so an untouched box
    // raises no message, whatever the model already holds.
    if (texte != fondation::SansBlancs(stocke) && RefuserTexteGraphique(texte, quoi, numero, messages))
        texte = fondation::SansBlancs(stocke);
}

} // namespace

EnregistrementGraphique NouveauModeleGraphique() {
    EnregistrementGraphique m;
    m.Titre = ChampFixe(QStringLiteral("Sans titre"), EnregistrementGraphique::LargeurTitre);
    m.TypeGraphique = 4;
    m.Note = ChampFixe(QString(), EnregistrementGraphique::LargeurNote);
    m.FormatTitre = {1, 1, 0};
    m.FormatNote = {1, 1, 0};
    m.EspaceAnnees = 2;
    m.EspaceBarres = 0;
    m.EspaceSeries = 5;
    for (AxeGraphique& axe : m.Axes)
        axe = {ChampFixe(QString(), AxeGraphique::LargeurTitre), 12, 30};
    m.TaillePoliceTitre = 16;
    return m;
}

// Returns the new model's number, which also becomes the current one, or 0 when the library is
// full and nothing has changed.
int AjouterGraphique(EtatGraphiques& etat, fondation::Messages& messages) {
    if (etat.NbGraphiques >= NbGraphiquesMax) {
        messages.AfficherBulle(QStringLiteral("Edition - Insertion des Graphiques"),
                               QStringLiteral("La bibliothèque contient déjà 50 modèles de graphiques : "
                                              "aucun autre ne peut y être ajouté."),
                               QStringLiteral("Supprimez un modèle avant d'en créer un nouveau."),
                               fondation::Messages::Style::Erreur);
        return 0;
    }
    ++etat.NbGraphiques;
    // The slot may still hold a model left there by SupprimerGraphique, so it is overwritten
    // whole.
    etat.ModelesGraphiques[etat.NbGraphiques] = NouveauModeleGraphique();
    etat.GraphiqueCourant = etat.NbGraphiques;
    return etat.NbGraphiques;
}

// Later models lose one from their number, so keys from an earlier ArbreGraphiques no longer match
// and the tree has to be built again. GraphiqueCourant is not adjusted here.
bool SupprimerGraphique(EtatGraphiques& etat, int numero) {
    if (numero < 1 || numero > etat.NbGraphiques) return false;
    // Removing 2 out of 5 copies 3 to 2, 4 to 3 and 5 to 4; the count then hides the old slot 5.
    for (int i = numero; i < etat.NbGraphiques; ++i)
        etat.ModelesGraphiques[i] = etat.ModelesGraphiques[i + 1];
    --etat.NbGraphiques;
    return true;
}

// The state is not const because titles with leading spaces are realigned in the models
// themselves. In each node the key carries the model's number, while the last argument carries its
// chart type, both after the same "graph" prefix.
fondation::ArbreCles ArbreGraphiques(EtatGraphiques& etat) {
    fondation::ArbreCles arbre;
    arbre.Vider(CleRacine, QStringLiteral("Graphiques"), QStringLiteral("RepWinKalvo"));
    for (int n = 1; n <= etat.NbGraphiques; ++n) {
        EnregistrementGraphique& m = etat.ModelesGraphiques[n];
        Recaler(m.Titre, EnregistrementGraphique::LargeurTitre);
        const QString titre = fondation::SansBlancs(m.Titre);
        arbre.Ajouter(CleRacine, QStringLiteral("graph") + QString::number(n),
                      titre.isEmpty() ? QStringLiteral("Sans titre") : titre,
                      QStringLiteral("graph") + QString::number(m.TypeGraphique));
    }
    // The placeholder's key reads back as 0 in NumeroDeCleGraphique, so it is not taken for a
    // model.
    if (etat.NbGraphiques == 0)
        arbre.Ajouter(CleRacine, QStringLiteral("graph0"), QStringLiteral("Aucun enregistrement"),
                      QStringLiteral("Vide"));
    return arbre;
}

// "graph12" gives 12; "graph0", "graph-3" and anything that is not a whole number after the prefix
// give 0, which is no model.
int NumeroDeCleGraphique(const QString& cle) {
    if (!cle.startsWith(u"graph")) return 0;
    bool ok = false;
    const int n = cle.mid(5).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// Keys are the file, a plus sign and the code, the form AjouterSerie compares against. The fields
// are realigned in the model first, so this changes its argument too.
fondation::ArbreCles ArbreSeriesModele(EnregistrementGraphique& modele) {
    fondation::ArbreCles arbre;
    arbre.Vider(CleRacine, QStringLiteral("Séries du graphique"), QStringLiteral("RepWinKalvo"));
    for (int s = 0; s < modele.NbSeriesUtiles(); ++s) {
        SerieGraphique& serie = modele.Series[s];
        Recaler(serie.Fichier, SerieGraphique::LargeurFichier);
        Recaler(serie.Code, SerieGraphique::LargeurCode);
        Recaler(serie.Legende, SerieGraphique::LargeurLegende);
        // A damaged model may hold one series twice: its second node gets a key of its own.
        QString cle = fondation::SansBlancs(serie.Fichier) + u'+' + fondation::SansBlancs(serie.Code);
        if (arbre.Contient(cle)) cle += QStringLiteral("#") + QString::number(s + 1);
        arbre.Ajouter(CleRacine, cle, fondation::SansBlancs(serie.Legende), QStringLiteral("puce"));
    }
    if (modele.NbSeriesUtiles() == 0)
        arbre.Ajouter(CleRacine, QStringLiteral("vide"), QStringLiteral("Aucune série sélectionnée"),
                      QStringLiteral("graph12"));
    return arbre;
}

// The model is changed only when the answer is Ajoutee. The limit is tested before duplicates, so
// a full model answers Limite even for a series it already holds.
AjoutSerie AjouterSerie(EnregistrementGraphique& modele, const QString& cle, const QString& texte) {
    if (cle == CleRacine || cle.right(4).toUpper() == u".CFG" || !cle.contains(u'+'))
        return AjoutSerie::PasUneSerie;
    const int n = modele.NbSeriesUtiles();
    if (n >= NbSeriesMax) return AjoutSerie::Limite;
    for (int s = 0; s < n; ++s) {
        const SerieGraphique& serie = modele.Series[s];
        if (fondation::SansBlancs(serie.Fichier) + u'+' + fondation::SansBlancs(serie.Code) == cle)
            return AjoutSerie::Doublon;
    }
    // Only the first plus sign separates: "A+B+C" gives file "A" and code "B+C".
    const qsizetype plus = cle.indexOf(u'+');
    SerieGraphique& serie = modele.Series[n];
    serie.Code = ChampFixe(cle.mid(plus + 1), SerieGraphique::LargeurCode);
    serie.Legende = ChampFixe(texte, SerieGraphique::LargeurLegende);
    serie.Fichier = ChampFixe(cle.left(plus), SerieGraphique::LargeurFichier);
    serie.TypeSerie = 1;
    serie.Brosse = 1;
    serie.EpaisseurTrait = 30;
    // The count takes in the new series before its colour is compared with the others'; its
    // position from 1 is n + 1.
    modele.NbSeries = static_cast<std::int16_t>(n + 1);
    // The slot's colour is kept unless another series has it (a series moved down leaves its
    // colour behind): black, the drawing then gives it one of its own.
    if (CouleurPrise(modele, n + 1)) serie.Rouge = serie.Vert = serie.Bleu = 0;
    return AjoutSerie::Ajoutee;
}

// Positions count from 1 and the array from 0, hence the j - 1. The last slot keeps its old
// content beyond the new count, including the colour that AjouterSerie may find there.
bool RetirerSerie(EnregistrementGraphique& modele, int position) {
    const int n = modele.NbSeriesUtiles();
    if (position < 1 || position > n) return false;
    for (int j = position; j < n; ++j)
        modele.Series[j - 1] = modele.Series[j];
    modele.NbSeries = static_cast<std::int16_t>(n - 1);
    return true;
}

// Above 99 only the last two digits stay: "123" becomes "23", and "100" becomes "00", then "0".
// Text that is not a number comes back trimmed but otherwise unchanged, and ValeurBoite replaces
// it when the form is stored.
QString ControlerTaille(const QString& texte, int defaut) {
    QString t = texte.trimmed();
    if (t.isEmpty()) return QString::number(defaut);
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (ok && v > 99) t = t.right(2);
    if (t == u"00") t = QStringLiteral("0");
    return t;
}

// Rewrites the box as the plain number ValeurBoite reads in it: "007" becomes "7", and "abc"
// becomes "0".
QString ControlerEcart(const QString& texte) {
    const QString t = texte.trimmed();
    if (t.isEmpty()) return QStringLiteral("0");
    return QString::number(ValeurBoite(t, 0));
}

// The limits apply to what was typed; the default is returned as given, without being clamped.
int ValeurBoite(const QString& texte, int defaut, int min, int max) {
    const QString t = texte.trimmed();
    if (t.isEmpty()) return defaut;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok) {
        // Digits beyond what a number holds: the largest value.
        const bool chiffres = std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
        // A minus sign is not a digit, so a negative number too long to read gives the default,
        // not the maximum.
        return chiffres ? max : defaut;
    }
    return static_cast<int>(std::clamp<qlonglong>(v, min, max));
}

// Flags count as set only when the model holds exactly 1, and list choices are brought into range
// by Index, so odd stored values still give a form that can be shown.
ParametresGraphique ParametresDuModele(const EnregistrementGraphique& m) {
    ParametresGraphique p;
    p.Titre = fondation::SansBlancs(m.Titre);
    p.TailleTitre = QString::number(m.TaillePoliceTitre);
    p.Type = Index(m.TypeGraphique, 12);
    p.Legende = m.AfficherLegende == 1;
    p.Empilement = m.Empilement == 1;
    p.Note = fondation::SansBlancs(m.Note);
    p.RetourLigne = {m.FormatTitre.RetourLigne == 1, m.FormatNote.RetourLigne == 1};
    p.Orientation = {Index(m.FormatTitre.Orientation, 4), Index(m.FormatNote.Orientation, 4)};
    // One entry per series in use, in model order; MemoriserParametresGraphique relies on the same
    // positions when it writes the types back.
    for (int s = 0; s < m.NbSeriesUtiles(); ++s)
        p.TypesSeries.push_back(Index(m.Series[static_cast<size_t>(s)].TypeSerie, 4));
    p.Inversion = m.InversionSeries == 1;
    p.EspaceAnnees = QString::number(m.EspaceAnnees);
    p.EspaceBarres = QString::number(m.EspaceBarres);
    p.EspaceSeries = QString::number(m.EspaceSeries);
    for (int k = 0; k < NbAxes; ++k) {
        const AxeGraphique& axe = m.Axes[static_cast<size_t>(k)];
        p.Axes[static_cast<size_t>(k)] = {fondation::SansBlancs(axe.Titre), QString::number(axe.TaillePolice),
                                          QString::number(axe.Epaisseur)};
    }
    return p;
}

// The form is passed by reference because refused texts and a title size that is too large are
// corrected in it, so that it agrees with what was stored.
void MemoriserParametresGraphique(EnregistrementGraphique& m, ParametresGraphique& p, const Diagramme& dessin,
                                  fondation::Messages& messages) {
    // These checks must run before the fields are written: a refused text is replaced by the one
    // the model still holds.
    ControlerTexte(p.Titre, m.Titre, TexteGraphique::Titre, 0, messages);
    ControlerTexte(p.Note, m.Note, TexteGraphique::Note, 0, messages);
    for (int k = 0; k < NbAxes; ++k)
        ControlerTexte(p.Axes[static_cast<size_t>(k)].Titre, m.Axes[static_cast<size_t>(k)].Titre,
                       TexteGraphique::Axe, k, messages);
    m.Titre = ChampFixe(p.Titre, EnregistrementGraphique::LargeurTitre);
    m.TypeGraphique = Choix(p.Type);
    m.AfficherLegende = p.Legende ? 1 : 0;
    m.Empilement = p.Empilement ? 1 : 0;
    m.Note = ChampFixe(p.Note, EnregistrementGraphique::LargeurNote);
    for (int s = 1; s <= m.NbSeriesUtiles(); ++s) {
        SerieGraphique& serie = m.Series[static_cast<size_t>(s - 1)];
        // The form may list fewer types than the model has series; those beyond its end keep their
        // type.
        if (static_cast<size_t>(s) <= p.TypesSeries.size())
            serie.TypeSerie = Choix(p.TypesSeries[static_cast<size_t>(s - 1)]);
        // A series without settings in the chart keeps the model's axis, colour, fill and line.
        if (const SerieDiagramme* trace = dessin.SerieSiDefinie(s)) MemoriserTrace(serie, *trace);
    }
    // The chart's layout as it is: the places the user gave its elements and its 3D view. While
    // the chart lays itself out, the user has moved nothing and the model's places and view are
    // not shown: they stay as the model has them, so that a model keeps what its code gave.
    if (dessin.EmplacementTrace) {
        // Once the plot has a place, all four zones are replaced, and an element without a
        // rectangle of its own loses the zone the model had.
        m.ZoneTitre = Zone(dessin.Titre.Emplacement);
        m.ZoneTrace = Zone(dessin.EmplacementTrace);
        m.ZoneLegende = Zone(dessin.Legende.Emplacement);
        m.ZoneNote = Zone(dessin.Note.Emplacement);
        m.Elevation3D = static_cast<float>(dessin.Elevation);
        m.Rotation3D = static_cast<float>(dessin.Rotation);
    }
    // An empty or unreadable box gives the default size. The box's text is rewritten only when the
    // maximum cuts the value.
    int taille = ValeurBoite(p.TailleTitre, TailleTitreDefaut);
    if (taille > TaillePoliceTitreMax) {
        taille = TaillePoliceTitreMax;
        p.TailleTitre = QString::number(taille);
    }
    m.TaillePoliceTitre = Court(taille);
    m.FormatTitre.RetourLigne = p.RetourLigne[0] ? 1 : 0;
    m.FormatNote.RetourLigne = p.RetourLigne[1] ? 1 : 0;
    m.FormatTitre.Orientation = Choix(p.Orientation[0]);
    m.FormatNote.Orientation = Choix(p.Orientation[1]);
    // ValeurBoite applies its limits first, then Court makes the result fit the model's 16 bits;
    // an empty gap counts as 0.
    m.EspaceAnnees = Court(ValeurBoite(p.EspaceAnnees, 0));
    m.EspaceBarres = Court(ValeurBoite(p.EspaceBarres, 0));
    m.EspaceSeries = Court(ValeurBoite(p.EspaceSeries, 0));
    m.InversionSeries = p.Inversion ? 1 : 0;
    for (int k = 0; k < NbAxes; ++k) {
        const AxeAffiche& affiche = p.Axes[static_cast<size_t>(k)];
        AxeGraphique& axe = m.Axes[static_cast<size_t>(k)];
        axe.Titre = ChampFixe(affiche.Titre, AxeGraphique::LargeurTitre);
        axe.TaillePolice = Court(ValeurBoite(affiche.Taille, TailleAxeDefaut));
        axe.Epaisseur = Court(ValeurBoite(affiche.Epaisseur, EpaisseurAxeDefaut));
    }
}

} // namespace modeles_graphiques
