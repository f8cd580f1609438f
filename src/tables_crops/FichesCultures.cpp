/*
 * Turns one table code into a run of RTF sheets, one per crop of a list or per active model of an
 * INI file. Both generators split the prefix off the code, then for each sheet put the crop or
 * model in the shared EtatCultures, add the number and heading to the output, and have
 * ConstruireTableau write the table. The order matters: headings and banner read the current
 * record from that state, so it has to be set first. The QString overloads run the same path on a
 * stream of their own.
 */
#include "FichesCultures.h"

#include "FichiersCultures.h"
#include "foundation/Codec1252.h"
#include "foundation/Regional.h"
#include "foundation/clsINI.h"
#include "generator/ContexteGeneration.h"
#include "generator/FluxValeur.h"
#include "generator/MessagesGenerateur.h"
#include "generator/NombresCode.h"
#include "generator/Tableaux.h"
#include "rtf/TexteRtf.h"
#include "table_models/CodeTableau.h"

namespace tableaux_cultures {

namespace {

// \plain resets the character formatting, so text that follows has to give its font, size and
// colour again.
const QString Paragraphe = QStringLiteral("\\par \\plain ");

// Colour numbers are counted from the end of the first `nbCouleurs` entries: with 16 of them,
// index 1 gives "17". The bare digits go straight after \cf or \clcbpat.
QString Couleur(int nbCouleurs, int index) {
    return QString::number(nbCouleurs + index);
}

// Every paragraph and cell a sheet writes names the table's font: after "\plain" it would be the
// document's default one.
QString Fonte(const QString& police) {
    return QStringLiteral("\\f") + police;
}

// What the prefix of a sheet's table code says; the code keeps the table alone.
struct PrefixeFiche {
    // 1 selects the annual list in FichesCultures, any other value the perennial one.
    std::int16_t TypeTableau = 0;
    // 1 writes the heading block, 2 the banner row, any other value neither.
    std::int16_t TypeEntete = 1;
    // -1 leaves the sheets unnumbered; another value is printed before the sheet number, as in
    // "3-12".
    std::int16_t PrefixeNumerotation = -1;
};

// Works on the caller's copy of the code: both generators keep `codeFiche` intact, so that the
// error message can still quote the prefix.
std::optional<PrefixeFiche> LirePrefixe(QString& code) {
    modeles_tableaux::ModeleTableau modele;
    if (!modeles_tableaux::LirePrefixeTypeTableau(code, modele)) return std::nullopt;
    return PrefixeFiche{modele.TypeTableau, modele.TypeEntete, modele.PrefixeNumerotation};
}

// Expects the code as it was received: the prefix stands at the front, so quoting the first 12
// characters is enough to show it.
void SignalerPrefixe(const QString& code, generateur::ContexteGeneration& contexte) {
    contexte.messages.AfficherBulle(generateur::ErreurDansLeModele,
                                    generateur::PortionMalRenseignee(fondation::Abrege(code.left(12))) +
                                        QStringLiteral("le type d'en-tête et la numérotation des fiches "
                                                       "doivent être des chiffres."),
                                    generateur::ModifierModele, fondation::Messages::Style::Erreur);
}

// The sheet number, right-aligned, when the code asks for numbering.
void Numeroter(QString& texte, const PrefixeFiche& prefixe, const QString& police,
               generateur::ContexteGeneration& contexte) {
    // Counted even when no number is printed: after three unnumbered sheets from 0, the next one,
    // with prefix 2, shows "2-4".
    ++contexte.NumeroFiche;
    if (prefixe.PrefixeNumerotation == -1) return;
    // RTF sizes are in half-points: \fs20 is 10 pt.
    texte += QStringLiteral("\\qr") + Fonte(police) + QStringLiteral("\\fs20\\cf") +
             Couleur(contexte.NbCouleursRTF, 1) + QStringLiteral("\\b ") +
             QString::number(prefixe.PrefixeNumerotation) + u'-' + QString::number(contexte.NumeroFiche) +
             Paragraphe;
}

// A name as a heading shows it: without its padding, made fit for RTF.
QString NomRtf(const QString& nom) {
    // A brace or backslash in a name would otherwise be read as RTF markup.
    return rtf::EchapperRtf(nom.trimmed());
}

QString Titre(const QString& nom, int nbCouleurs, const QString& police) {
    return QStringLiteral("\\ql") + Fonte(police) + QStringLiteral("\\fs28\\cf") + Couleur(nbCouleurs, 1) +
           QStringLiteral("\\b     ") + QStringLiteral("\\ql\\fs28\\cf1\\b\\ul ") + NomRtf(nom) + Paragraphe;
}

// A number as Kalvo's plain conversion writes it: a full stop before the decimals, no grouping.
QString NombrePoint(float valeur) {
    // A decimal comma from TexteSimple becomes a full stop: "12,5" gives "12.5".
    return fondation::TexteSimple(valeur).replace(u',', u'.');
}

// French keeps the singular for 0 as well as 1: "0 an", "1 an", "2 ans".
QString Pluriel(int annees) {
    return QString::number(annees) + (annees <= 1 ? QStringLiteral(" an") : QStringLiteral(" ans"));
}

// The sum of columns 1 to 6 of line 74 of the perennial crop's file is not 0: its crop is
// transformed.
bool CultureTransformee(const EtatCultures& etat, generateur::ContexteGeneration& contexte) {
    // The file name comes from the current perennial crop, so the caller must have set it before
    // asking.
    const QString nom = NomFichierCulturePerenne(etat);
    float somme = 0.0f;
    // Column 0 takes no part: a line with 3 there and zeros in 1 to 6 sums to 0 and counts as not
    // transformed.
    for (int colonne = 1; colonne <= 6; ++colonne) {
        const std::optional<float> valeur = ValeurFichierCas(nom, 74, colonne, contexte);
        // A missing file or unreadable line counts as not transformed.
        if (!valeur) return false;
        somme += *valeur;
    }
    return somme != 0.0f;
}

// The banner row opens a table of its own: straight after the previous sheet's table it would
// join that table as its last row.
void LigneActiviteApresFiche(QString& texte, int genre, const QString& nom, const EtatCultures& etat,
                             int nbCouleurs, const QString& police) {
    // This must stay the exact text that closes a row, final space included, as LigneActivite also
    // writes it; otherwise the test fails and the two tables join.
    if (texte.endsWith(QLatin1String("\\row\\pard\\plain "))) texte += Paragraphe;
    LigneActivite(texte, genre, nom, etat, nbCouleurs, police);
}

// Counts the sheets being written while one is.
class FicheEnCours {
public:
    // Tied to the object's scope, the count is restored however the scope is left. A counter
    // rather than a flag lets sheets nest: the inner one ending does not clear the outer one.
    explicit FicheEnCours(EtatCultures& etat) : etat_(etat) { ++etat_.FichesEnCours; }
    ~FicheEnCours() { --etat_.FichesEnCours; }
    // A copy would lower the count a second time when destroyed.
    FicheEnCours(const FicheEnCours&) = delete;
    FicheEnCours& operator=(const FicheEnCours&) = delete;

private:
    EtatCultures& etat_;
};

} // namespace

void FichesCultures(const QString& codeFiche, generateur::FluxValeur& valeur, EtatCultures& etat,
                    generateur::ContexteGeneration& contexte) {
    QString code = codeFiche;
    const std::optional<PrefixeFiche> prefixe = LirePrefixe(code);
    if (!prefixe) {
        SignalerPrefixe(codeFiche, contexte);
        return;
    }
    const bool annuelles = prefixe->TypeTableau == 1;
    const ListeCultures liste =
        annuelles ? ListeCultures::Annuelles(contexte) : ListeCultures::Perennes(contexte);
    const int b = contexte.NbCouleursRTF;
    const QString police = generateur::PoliceTableau(code);
    // Lives to the end of the function, so the count is raised during the ConstruireTableau calls
    // below.
    FicheEnCours fiche(etat);
    // Cleared once per block and not per crop, so a row already reported stays known from one
    // sheet to the next.
    etat.LignesSignalees.clear();
    // Taken once and used again after each ConstruireTableau call, which relies on the stream
    // keeping the same QString object throughout.
    QString& resultat = valeur.Texte();
    for (qint64 n = 1; n <= liste.Nombre(); ++n) {
        // Zeros are no crop: a padded file gives no blank sheets.
        if (liste.EstVide(n)) continue;
        // Set before the transformation test below, which finds its file through the current crop.
        if (annuelles)
            etat.CultureCourante = liste.Culture(n);
        else
            etat.CulturePerenneCourante = liste.CulturePerenne(n);
        // Tested before Numeroter, so a skipped crop uses up no sheet number: if the second of
        // three crops is left out, the other two still get consecutive numbers.
        if (!annuelles && contexte.TransfoPerenne && !CultureTransformee(etat, contexte)) continue;
        Numeroter(resultat, *prefixe, police, contexte);
        if (prefixe->TypeEntete == 1) {
            if (annuelles)
                EnTeteFicheCulture(resultat, etat, police, contexte);
            else
                EnTeteFicheCulturePerenne(resultat, etat, b, police);
            resultat += Paragraphe;
        } else if (prefixe->TypeEntete == 2) {
            // The table type doubles as `genre`: 1 prints the annual crop's name and 2 the
            // perennial crop's, so the empty name goes unused for both.
            LigneActiviteApresFiche(resultat, prefixe->TypeTableau, QString(), etat, b, police);
            // The banner is a table row; without a paragraph after it, the crop's table would
            // continue the banner's.
            resultat += Paragraphe;
        }
        // The prefix was removed from `code` before the loop, so the same text serves for each
        // sheet and the values it held are passed separately.
        generateur::ConstruireTableau(code, valeur, contexte, prefixe->TypeTableau, prefixe->TypeEntete);
    }
}

QString FichesCultures(const QString& code, EtatCultures& etat, generateur::ContexteGeneration& contexte) {
    generateur::FluxValeur valeur;
    FichesCultures(code, valeur, etat, contexte);
    return valeur.Terminer();
}

void GenererTabActiLibres(const QString& codeFiche, generateur::FluxValeur& valeur, EtatCultures& etat,
                          generateur::ContexteGeneration& contexte) {
    QString code = codeFiche;
    const std::optional<PrefixeFiche> prefixe = LirePrefixe(code);
    if (!prefixe) {
        SignalerPrefixe(codeFiche, contexte);
        return;
    }
    const generateur::FichierDonnees fichier =
        generateur::FichierDonneesDossier(0, u"ModAniLib.ini", contexte);
    // An empty path stands for a missing file: no sheets, and no message from here.
    if (fichier.chemin.isEmpty()) return;
    QByteArray octets = fichier.octets;
    // The INI index is built from the whole content, so a file not held in memory is reported
    // instead of being read in part.
    if (!fichier.enMemoire) {
        contexte.donnees.SignalerIllisible(contexte.messages, fichier.chemin,
                                           QStringLiteral("le fichier est trop grand"),
                                           QStringLiteral("Aucune fiche d'activité libre n'est produite."));
        return;
    }
    const fondation::IndexIni ini(fondation::LignesIni(octets));
    const QString numLastMod = ini.Valeur(QStringLiteral("GLOBAL"), QStringLiteral("NumLastMod"));
    // A missing number reads as no model.
    const std::optional<int> dernier = numLastMod.trimmed().isEmpty() ? 0 : generateur::Entier16(numLastMod);
    // An empty NumLastMod has become 0 and passes: the loop below then makes no turn. Text such as
    // "abc" ends here with a message.
    if (!dernier) {
        contexte.messages.AfficherBulle(
            QStringLiteral("Activités libres animales"),
            QStringLiteral(
                "Le numéro du dernier modèle (NumLastMod) du fichier ModAniLib.ini n'est pas un nombre : ") +
                generateur::EntreGuillemets(fondation::Abrege(numLastMod)) + u'.',
            QStringLiteral("Aucune fiche d'activité libre n'est produite."),
            fondation::Messages::Style::Erreur);
        return;
    }
    const int b = contexte.NbCouleursRTF;
    const QString police = generateur::PoliceTableau(code);
    FicheEnCours fiche(etat);
    etat.LignesSignalees.clear();
    QString& resultat = valeur.Texte();
    for (int modele = 1; modele <= *dernier; ++modele) {
        const QString section = QStringLiteral("MOD") + QString::number(modele);
        // Model numbers may have gaps: with NumLastMod 5 and models 2 and 4 inactive, sheets come
        // out for 1, 3 and 5. The value has to be exactly "1".
        if (ini.Valeur(section, QStringLiteral("ACTIF")) != u"1") continue;
        etat.ModeleActiLibreCourant = static_cast<std::int16_t>(modele);
        Numeroter(resultat, *prefixe, police, contexte);
        // Read before the heading, since both heading forms take the name from the state.
        etat.NomModeleActiLibreCourant = ini.Valeur(section, QStringLiteral("Nom"));
        if (prefixe->TypeEntete == 1) {
            resultat += Paragraphe + Titre(etat.NomModeleActiLibreCourant, b, police) + Paragraphe;
        } else if (prefixe->TypeEntete == 2) {
            // 3 is neither crop kind, so LigneActivite prints the name given here instead of a
            // crop's.
            LigneActiviteApresFiche(resultat, 3, etat.NomModeleActiLibreCourant, etat, b, police);
            resultat += Paragraphe;
        }
        generateur::ConstruireTableau(code, valeur, contexte, prefixe->TypeTableau, prefixe->TypeEntete);
    }
    // Outside the sheets no model is current.
    etat.ModeleActiLibreCourant = 0;
    etat.NomModeleActiLibreCourant.clear();
}

QString GenererTabActiLibres(const QString& code, EtatCultures& etat,
                             generateur::ContexteGeneration& contexte) {
    generateur::FluxValeur valeur;
    GenererTabActiLibres(code, valeur, etat, contexte);
    return valeur.Terminer();
}

void EnTeteFicheCulture(QString& texte, const EtatCultures& etat, const QString& police,
                        generateur::ContexteGeneration& contexte) {
    const EnregistrementCulture& culture = etat.CultureCourante;
    const int b = contexte.NbCouleursRTF;
    const bool derobee = culture.Derobee != 0;
    QString longue;
    QString courte;
    // For a type outside 1 to 4 both labels stay empty, and their paragraphs are written without a
    // label.
    switch (culture.TypeLigne) {
    case 1:
        longue = derobee ? QStringLiteral("Culture de vente dérobée")
                         : QStringLiteral("Culture de vente principale");
        courte = QStringLiteral("Cult. de vente");
        break;
    case 2:
        longue = derobee ? QStringLiteral("Culture de vente dérobée avec aliment prélevé")
                         : QStringLiteral("Culture de vente principale avec aliment prélevé");
        courte = QStringLiteral("Cult. alimentaire");
        break;
    case 3:
        longue = derobee ? QStringLiteral("Culture fourragère dérobée")
                         : QStringLiteral("Culture fourragère principale");
        courte = QStringLiteral("Cult. fourragère");
        break;
    case 4:
        longue = derobee ? QStringLiteral("Culture maraîchère de vente dérobée")
                         : QStringLiteral("Culture maraîchère principale");
        courte = QStringLiteral("Cult. maraîchère");
        break;
    default:
        break;
    }
    QString unite;
    const QString& rendement = culture.UniteRendement;
    // The code is a character here but a number in the perennial record, and the two scales
    // differ: "0" is qx here, 0 is hl there. An unknown code leaves "Unité : /ha" for a crop in
    // hectares.
    if (rendement == u"0")
        unite = QStringLiteral("qx");
    else if (rendement == u"1")
        unite = QStringLiteral("T");
    else if (rendement == u"2")
        unite = QStringLiteral("kg");
    else if (rendement == u"3")
        unite = QStringLiteral("U");

    // The stock value: column 1 of line 17 (sale and market-garden crops) or 18 of the crop's file.
    float stock = 0.0f;
    // 0 stands for a type without a stock line: no file is read and the stock shows as 0, as it
    // does when the file is missing.
    const int ligneStock = (culture.TypeLigne == 1 || culture.TypeLigne == 4)   ? 17
                           : (culture.TypeLigne == 2 || culture.TypeLigne == 3) ? 18
                                                                                : 0;
    if (ligneStock != 0)
        stock = ValeurFichierCas(NomFichierCulture(etat), ligneStock, 1, contexte).value_or(0.0f);

    // Common start of the three detail lines. The single space after the colour number ends \cf;
    // the 50 that follow are the indent.
    const QString corps = QStringLiteral("\\ql") + Fonte(police) + QStringLiteral("\\fs22\\cf") +
                          Couleur(b, 1) + u' ' + QString(50, u' ');
    texte += Paragraphe;
    texte += Titre(culture.Nom, b, police);
    texte += corps + rtf::EchapperRtf(longue) + Paragraphe;
    texte += corps + rtf::EchapperRtf(QStringLiteral("Unité : ") + unite + u'/' + UniteSurfaceCulture(etat)) +
             Paragraphe;
    texte +=
        corps + QStringLiteral("Valeur stock : ") + NombrePoint(stock) +
        rtf::EchapperRtf(contexte.InfoDossier().Devise == 0 ? QStringLiteral(" F") : QStringLiteral(" €")) +
        Paragraphe;
    texte += Paragraphe;
    texte += QStringLiteral("\\ql") + Fonte(police) + QStringLiteral("\\fs24\\cf") + Couleur(b, 1) +
             QString(10, u' ') + QStringLiteral("\\ql\\fs24\\cf1\\b\\i\\ul ") + rtf::EchapperRtf(courte) +
             Paragraphe;
}

// Needs no context, unlike the annual heading: everything comes from the current record and no
// data file is read.
void EnTeteFicheCulturePerenne(QString& texte, const EtatCultures& etat, int b, const QString& police) {
    const EnregistrementCulturePerenne& culture = etat.CulturePerenneCourante;
    QString surface = UniteSurfaceCulturePerenne(etat);
    // An unknown unit is named here, where the annual heading leaves it blank.
    if (surface.isEmpty()) surface = QStringLiteral("autre");
    QString rendement;
    switch (culture.UniteRendement) {
    case 0:
        rendement = QStringLiteral("hl");
        break;
    case 1:
        rendement = QStringLiteral("T");
        break;
    case 2:
        rendement = QStringLiteral("kg");
        break;
    case 3:
        rendement = QStringLiteral("q");
        break;
    default:
        break;
    }
    texte += Paragraphe;
    texte += Titre(culture.Nom, b, police);
    texte += QStringLiteral("\\par\\par ");
    texte += QStringLiteral("\\ql") + Fonte(police) + QStringLiteral("\\fs26\\cf") + Couleur(b, 1) +
             QStringLiteral("\\b        ") + QStringLiteral("\\ql\\fs26\\cf1\\b\\ul\\i ") +
             rtf::EchapperRtf(QStringLiteral("Caractéristiques :")) + QStringLiteral("\\plain ");
    texte += QStringLiteral("\\ql") + Fonte(police) + QStringLiteral("\\fs22\\cf") + Couleur(b, 1) +
             rtf::EchapperRtf(QStringLiteral("       Unité de surface : ") + surface);
    // No \plain comes between here and the end of the block, so this text and the two pieces below
    // keep the font, size and colour set just above.
    texte += rtf::EchapperRtf(QStringLiteral("            Unité de rendement : ") + rendement) +
             QStringLiteral("\\par ");
    texte +=
        QString(49, u' ') + QStringLiteral("Pleine production : ") + Pluriel(culture.AnneesPleineProduction);
    texte += rtf::EchapperRtf(QStringLiteral("      Durée d'amortissement : ") +
                              Pluriel(culture.DureeAmortissement)) +
             QStringLiteral("\\par\\plain ");
}

// Defines a row of two cells, then fills it. The \cellx values are right edges in twips, 1500 and
// 4000, and there must be as many of them as \cell marks below.
void LigneActivite(QString& texte, int genre, const QString& nom, const EtatCultures& etat, int b,
                   const QString& police) {
    const QString affiche = genre == 1   ? etat.CultureCourante.Nom
                            : genre == 2 ? etat.CulturePerenneCourante.Nom
                                         : nom;
    const QString fond = QStringLiteral("\\clcbpat") + Couleur(b, 8);
    texte += QStringLiteral("\\trowd\\trgaph120\\trrh100\\trql \\clbrdrt\\brdrs \\clbrdrb\\brdrs ");
    texte += QStringLiteral("\\clbrdrl\\brdrs \\clbrdrr\\brdrs\\clvertalc") + fond +
             QStringLiteral("\\cellx1500 ");
    texte += QStringLiteral("\\clbrdrt\\brdrs \\clbrdrb\\brdrs \\clbrdrl\\brdrs ");
    texte += QStringLiteral("\\clbrdrr\\brdrs\\clvertalc") + fond + QStringLiteral("\\cellx4000");
    // Opens a brace that each use closes before \cell, so the bold of "ACTIVITE :" does not reach
    // the name.
    const QString cellule = QStringLiteral("\\ql\\intbl\\clvertalb{") + Fonte(police) +
                            QStringLiteral("\\fs20\\cf") + Couleur(b, 1);
    texte += cellule + QStringLiteral("\\b ACTIVITE :}\\cell");
    // The space ends \cf: without it, a name beginning with a digit would be read as part of the
    // colour number.
    texte += cellule + u' ' + NomRtf(affiche) + QStringLiteral("}\\cell\\row\\pard\\plain ");
}

std::optional<QString> LibelleLigneCulture(int numLigne, const EtatCultures& etat,
                                           generateur::ContexteGeneration& contexte) {
    const generateur::TableauEnCours* tableau = contexte.tableau;
    if (!tableau || numLigne < 1 || numLigne > modeles_tableaux::NbLignesMax) return std::nullopt;
    const modeles_tableaux::LigneTableau& ligne = tableau->modele.Ligne(numLigne);
    const QString& valeur = ligne.Valeur.Texte;
    // The key starts after six leading characters and runs to the next colon: in "xxxxxx@14:2" the
    // colon is at 9, so three characters are taken, "@14". Without a colon the rest of the text is
    // the key.
    const qsizetype fin = valeur.indexOf(u':', 6);
    const QString cle = valeur.mid(6, fin < 0 ? -1 : fin - 6);
    // Whole keys are compared, so "@14t" keeps its usual label.
    if ((cle == u"@14" || cle == u"@15") && etat.CultureCourante.TypeLigne == 3)
        return QStringLiteral("Coût net op.");
    return std::nullopt;
}

} // namespace tableaux_cultures
