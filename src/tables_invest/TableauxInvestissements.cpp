/*
 * Writes the investment tables as RTF rows, and holds the helpers for amounts, dates, durations
 * and case data that such tables share. Each row is built in a LigneRtf, which gathers cell
 * definitions and cell texts apart and joins them at the end. TableauInvestFinancement sets the
 * assets, grants and loans of each plan line side by side and sums them, while the three list
 * tables give their header and row writers to TableauListe, which picks the old or new records.
 * The record lists live in the FichiersInvestissements passed in and must be read before they are
 * walked.
 */
#include "TableauxInvestissements.h"

#include "foundation/Chemins.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/Regional.h"
#include "generator/CellulesRtf.h"
#include "generator/ContexteGeneration.h"
#include "generator/DonneesKalvo.h"
#include "generator/MessagesGenerateur.h"
#include "generator/Tableaux.h"
#include "rtf/TexteRtf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tableaux_invest {

namespace {

QString Drapeau(bool oui) {
    return oui ? QStringLiteral("1") : QStringLiteral("0");
}

// Codes stored as Singles name an entry only when they are whole.
int Code(float valeur) {
    // The negated test also rejects NaN, and the bounds keep the conversion to int within range.
    // 3.0 gives 3, while 2.5 and 5000 give -1, which the callers treat as no entry.
    if (!(valeur >= -1000 && valeur <= 1000)) return -1;
    return valeur == static_cast<float>(static_cast<int>(valeur)) ? static_cast<int>(valeur) : -1;
}

QString Parmi(float valeur, std::initializer_list<const char16_t*> textes) {
    const int k = Code(valeur);
    if (k < 0 || k >= int(textes.size())) return {};
    return QString::fromUtf16(textes.begin()[k]);
}

// A date shown dd/mm/yy; a text that is not a date stays as it is.
QString TexteDate(const QString& texte) {
    const QString date = texte.trimmed();
    if (date.isEmpty()) return {};
    const QDate lue = fondation::LireDate(date);
    return lue.isValid() ? lue.toString(QStringLiteral("dd/MM/yy")) : date;
}

// A Double as a Single; beyond the Single's range, an infinity of its sign.
float EnSimple(double valeur) {
    // The range is tested before the cast because converting a finite double too large for a float
    // is undefined. NaN and values already infinite go straight to the cast.
    if (std::isfinite(valeur) && std::abs(valeur) > double(std::numeric_limits<float>::max()))
        return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(valeur > 0 ? 1 : -1));
    return static_cast<float>(valeur);
}

QString Libelle(const QString& libelle) {
    return libelle.trimmed().toLower();
}

// " " and the label, cut to `garder` characters and "." when longer than 22.
QString LibelleCourt(const QString& libelle, int garder) {
    // The leading blank counts in the length. With `garder` at 21, a 30-character label keeps its
    // blank and 20 letters, then takes a "."; if the last character kept is a blank, no "." is
    // added. `garder` must lie between 1 and 22, or the character read before the cut could fall
    // outside the text.
    QString texte = u' ' + Libelle(libelle);
    if (texte.size() > 22) {
        const bool blanc = texte.at(garder - 1) == u' ';
        texte.truncate(garder);
        if (!blanc) texte += u'.';
    }
    return texte;
}

// A zero gives an empty cell without its suffix, so a rate of 0 does not leave a stray " %".
QString SimpleSiNonNul(float valeur, const QString& suite = {}) {
    return valeur != 0 ? fondation::TexteSimple(valeur) + suite : QString();
}

// The colour used is the one just past the nbCouleurs known to the run: with 8 colours it writes
// \cf9. The formatting is left open after the text, so what follows has to end it.
QString Titre(const QString& texte, int nbCouleurs) {
    return QStringLiteral("\\ql\\fs20\\cf") + QString::number(nbCouleurs + 1) +
           QStringLiteral("\\b\\i\\ul ") + rtf::EchapperRtf(texte);
}

} // namespace

// Adds one cell to the row: its definition and its text go to separate buffers, because RTF wants
// the cell definitions of a row ahead of their contents. `bordDroit` is the right edge measured
// from the start of the row, not a width, so cells have to be added from left to right with
// growing edges.
void LigneRtf::Cellule(const QString& texte, int bordDroit, char16_t alignement, const int (&bords)[4],
                       const Style& style) {
    generateur::FormatCellule format{
        QStringLiteral("5006"),    QString::number(style.taille), QString::number(style.couleur),
        Drapeau(style.gras),       Drapeau(style.italique),       QStringLiteral("0"),
        QStringLiteral("0"),       QStringLiteral("0"),           QString(QChar(alignement)),
        QString::number(bords[0]), QString::number(bords[1]),     QString::number(bords[2]),
        QString::number(bords[3]), QString::number(style.fond)};
    generateur::EcrireCelluleRtf(definitions_, textes_, format, bordDroit, nbCouleurs_);
    // The blank ends the control word before it, so that the first letters of the text are not
    // read as part of that word. The text is escaped, and the brace below closes the group the
    // cell's formatting opened.
    textes_ += u' ';
    textes_ += rtf::EchapperRtf(texte);
    textes_ += QLatin1String("}\\cell");
}

// Nothing is cleared here, so each row needs a LigneRtf of its own; a second use would repeat the
// earlier cells.
QString LigneRtf::Terminer(QLatin1StringView fin) const {
    return debut_ + definitions_ + textes_ + fin;
}

CadreTableau CadreDuTableau(int decimales, const QString& debutLigne,
                            const generateur::ContexteGeneration& contexte) {
    CadreTableau cadre;
    cadre.decimales = decimales;
    cadre.debutLigne = debutLigne;
    cadre.nbCouleurs = contexte.NbCouleursRTF;
    // Without a current table the flag stays false, and negative amounts keep the ordinary colour.
    cadre.negatifsEnRouge = contexte.tableau && contexte.tableau->modele.NegatifsEnRouge == 1;
    return cadre;
}

// Zero and NaN are not below zero, so both take colour 1 whatever the model's setting.
int CouleurMontant(float montant, const CadreTableau& cadre) {
    return montant < 0 && cadre.negatifsEnRouge ? 6 : 1;
}

QString TexteMontant(float montant, const CadreTableau& cadre, ZeroMontant zero) {
    return fondation::FormaterNombre(montant, cadre.decimales, zero == ZeroMontant::Blanc);
}

// True if the case's file exists and is not empty. Otherwise the user is told which file is at
// fault and why, and false comes back, so the caller can leave the values blank instead of
// stopping the run.
bool DonneesPDEPresentes(const QString& nom, generateur::ContexteGeneration& contexte) {
    const generateur::FichierDonnees fichier = generateur::FichierDonneesDossier(0, nom, contexte);
    if (!fichier.chemin.isEmpty() && fichier.taille > 0) return true;
    QString chemin = fichier.chemin;
    // An absent file has no path of its own, so one is put together from the case folder for the
    // message; if the folder is unknown too, the bare file name is shown.
    if (chemin.isEmpty()) {
        const QString dossier = contexte.donnees.DossierCas(contexte.etat, 0);
        chemin = dossier.isEmpty() ? nom : fondation::AjouterAntislash(dossier) + nom;
    }
    contexte.donnees.SignalerIllisible(
        contexte.messages, chemin,
        fichier.chemin.isEmpty() ? QStringLiteral("il est absent du dossier") : QStringLiteral("il est vide"),
        QStringLiteral("Les valeurs qui en viennent restent vides dans les tableaux du PDE."));
    return false;
}

// A datum that cannot be read gives no value. `tiret` is the position of the "-" inside `code`,
// counted from 0, and has to match the text passed in.
std::optional<double> NombreDonneeDossier(QString code, qsizetype tiret, int decimales,
                                          generateur::ContexteGeneration& contexte) {
    int index = -1;
    const std::optional<QString> texte =
        generateur::LireDonneeDossier(code, tiret, index, decimales, 0, contexte);
    if (!texte) return std::nullopt;
    return fondation::LireNombre(texte->trimmed());
}

// Year 2 and row 5 make the code "IMMORES.DON+IMMORES-2a5". Its "-" stands at position 19, after
// the 11 characters of the file name, the "+" and the 7 of "IMMORES", so the 19 must change
// whenever the prefix does.
std::optional<double> ValeurImmores(int annee, int ligne, int decimales,
                                    generateur::ContexteGeneration& contexte) {
    return NombreDonneeDossier(QStringLiteral("IMMORES.DON+IMMORES-") + QString::number(annee) + u'a' +
                                   QString::number(ligne),
                               19, decimales, contexte);
}

// Gives the number of years a table may fill: a study of 4 years with a maximum of 5 gives 4 in
// silence, and one of 7 years gives 5 with a warning. Callers can use the result as a loop bound
// without passing the table's last column.
int AnneesDuTableau(int maximum, const QString& nom, const QString& code, const QString& suite,
                    generateur::ContexteGeneration& contexte) {
    const int nbAnnees = contexte.InfoDossier().NbAnEtude;
    if (nbAnnees <= maximum) return nbAnnees;
    const QString texte = QStringLiteral("Le tableau \"%1\" (%2) ne tient compte que de %3 "
                                         "exercices ; le dossier en compte %4.")
                              .arg(nom, code)
                              .arg(maximum)
                              .arg(nbAnnees);
    // Told once per run, however many times the document holds the table.
    if (!contexte.signalesRun.contains(texte)) {
        // The whole message is the key, so another table, or the same one with other figures,
        // still gets its own warning.
        contexte.signalesRun.insert(texte);
        contexte.messages.AfficherBulle(fondation::ErreurDetectee, texte, suite,
                                        fondation::Messages::Style::Erreur);
    }
    return maximum;
}

// The periodicity chooses the unit and does not convert the number: 8 with a periodicity of 3
// gives "8 trimestre". A periodicity that is not whole, or not listed, falls back to "mois", and a
// zero duration gives an empty text.
QString TexteDuree(float duree, bool enPeriodes, float periodicite) {
    if (duree == 0) return {};
    QString texte = fondation::TexteSimple(duree);
    if (!enPeriodes) return texte;
    switch (Code(periodicite)) {
    case 2:
        return texte + QStringLiteral(" bimestre");
    case 3:
        return texte + QStringLiteral(" trimestre");
    case 6:
        return texte + QStringLiteral(" semestre");
    case 12:
        return texte + QStringLiteral(" ans");
    default:
        return texte + QStringLiteral(" mois");
    }
}

// Sets the gap between cells to 5 in a row's opening codes. "\trowd\trgaph70\trqc" becomes
// "\trowd\trgaph5\trqc"; with no \trgaph, the word is inserted right after the six characters of
// "\trowd"; with neither, the text comes back unchanged.
QString DebutLigneEspacement5(const QString& debutLigne) {
    const QString mot = QStringLiteral("\\trgaph");
    const qsizetype position = debutLigne.indexOf(mot);
    if (position < 0) {
        const qsizetype rowd = debutLigne.indexOf(QStringLiteral("\\trowd"));
        if (rowd < 0) return debutLigne;
        return QString(debutLigne).insert(rowd + 6, QStringLiteral("\\trgaph5"));
    }
    // Skips the digits of the old value. isDigit also accepts digits of other scripts, hence the
    // test that keeps to ASCII.
    qsizetype fin = position + mot.size();
    while (fin < debutLigne.size() && debutLigne.at(fin).isDigit() && debutLigne.at(fin).unicode() < 128)
        ++fin;
    return debutLigne.left(position + mot.size()) + u'5' + debutLigne.mid(fin);
}

// ---- Investments-financing table ----

QString EnteteInvestFinancement(const QString& debutLigne, bool masquerSubventions, bool masquerDifferes,
                                int nbCouleurs) {
    const bool s = !masquerSubventions;
    const bool d = !masquerDifferes;
    // x0 is the right edge of the loan amount column, and the later columns are placed from it.
    // With grants shown, x0 + 1900 is 8200 and x0 + 2900 is 9200, the same edges the two upper
    // rows use; without grants they are 7400 and 8400. A change to one of these figures has to be
    // made in the body rows as well.
    const int x0 = s ? 6300 : 5500;
    const LigneRtf::Style gras{.taille = 20, .fond = 16, .couleur = 1, .gras = true};
    LigneRtf::Style italique = gras;
    italique.gras = false;
    italique.italique = true;
    LigneRtf::Style simple = gras;
    simple.gras = false;

    LigneRtf un(debutLigne, nbCouleurs);
    un.Cellule(QStringLiteral("Investissements"), 4050, u'l', {2, 2, 2, 2}, gras);
    un.Cellule(QStringLiteral("Financements"), (s ? 8200 : 7400) + (d ? 1000 : 0), u'l', {2, 2, 2, 2}, gras);

    // This row and the next form one heading two rows high: the first has no bottom border and the
    // second no top border, except over the loan details, where a thin line parts "Emprunts" from
    // its sub-columns.
    LigneRtf deux(debutLigne, nbCouleurs);
    deux.Cellule(QStringLiteral("Objet"), 2900, u'c', {2, 0, 2, 1}, gras);
    deux.Cellule(QStringLiteral("Montant"), 4050, u'c', {2, 0, 1, 2}, gras);
    if (s) deux.Cellule(QStringLiteral("Subvent°"), 5200, u'c', {2, 0, 1, 1}, gras);
    deux.Cellule(QStringLiteral("Emprunts"), s ? 8200 : 7400, u'c', {2, 0, 1, 1}, gras);
    if (d) deux.Cellule(QString(), (s ? 8200 : 7400) + 1000, u'c', {2, 0, 1, 2}, gras);

    LigneRtf trois(debutLigne, nbCouleurs);
    trois.Cellule(QString(), 2900, u'c', {0, 2, 2, 1}, gras);
    trois.Cellule(QString(), 4050, u'c', {0, 2, 1, 2}, gras);
    if (s) trois.Cellule(QString(), 5200, u'c', {0, 2, 1, 1}, gras);
    trois.Cellule(QStringLiteral("Montant"), x0, u'c', {1, 2, 1, 1}, italique);
    trois.Cellule(QStringLiteral("Taux"), x0 + 900, u'c', {1, 2, 1, 1}, italique);
    trois.Cellule(QStringLiteral("Durée"), x0 + 1900, u'c', {1, 2, 1, 1}, italique);
    if (d) trois.Cellule(QStringLiteral("Différé"), x0 + 2900, u'c', {1, 2, 1, 2}, simple);

    return un.Terminer(FinLigne) + Paragraphe + deux.Terminer(FinLigne) + trois.Terminer(FinLigne);
}

namespace {

// True means the column is shown although it holds nothing; any answer other than yes hides it.
bool Question(generateur::ContexteGeneration& contexte, const QString& colonne) {
    return contexte.questions.Demander(
               QStringLiteral("La colonne des ") + colonne +
                   QStringLiteral(" est vide. \nSouhaitez-vous l'afficher quand même ?"),
               QStringLiteral("Tableau des investissements-financements"),
               fondation::Questions::Boutons::OuiNon, fondation::Reponse::Oui,
               fondation::Questions::Icone::Exclamation) == fondation::Reponse::Oui;
}

} // namespace

// Writes the whole table: header, the rows of each plan line followed by a blank row, the totals,
// then the self-financing box. The optional grant and deferral columns are settled before the
// header, since each row must then use the same set of cells and edges.
QString TableauInvestFinancement(const CadreTableau& cadre, generateur::ContexteGeneration& contexte,
                                 FichiersInvestissements& fichiers) {
    // The four lists are read first, because the loops below look up the records linked to each
    // plan line in them.
    fichiers.Lire(QStringLiteral("i"), contexte);
    fichiers.Lire(QStringLiteral("s"), contexte);
    fichiers.Lire(QStringLiteral("e"), contexte);
    const int nP = fichiers.Lire(QStringLiteral("p"), contexte);
    const auto& plan = fichiers.TabPlanFinancement.Lignes;

    bool s = false;
    bool d = false;
    // Plan lines are counted from 1 to nP and used directly as positions, so slot 0 is not read.
    // One non-zero grant or deferral linked to a plan line is enough to show the column without
    // asking.
    for (int l = 1; l <= nP; ++l) {
        for (const EnregistrementImmo& sub : fichiers.TabSubventions.LiesA(plan[std::size_t(l)].NumeroLigne))
            if (sub.Montant != 0) s = true;
        for (const EnregistrementEmprunt& emp : fichiers.TabEmprunts.LiesA(plan[std::size_t(l)].NumeroLigne))
            if (emp.Differe != 0) d = true;
    }
    if (!s) s = Question(contexte, QStringLiteral("subventions"));
    if (!d) d = Question(contexte, QStringLiteral("différés"));

    QString resultat = EnteteInvestFinancement(cadre.debutLigne, !s, !d, cadre.nbCouleurs);
    const int x0 = s ? 6300 : 5500;
    float totalInvest = 0;
    float totalSubv = 0;
    float totalEmpr = 0;
    // An empty amount cell keeps the colour last chosen.
    int couleur = 0;
    // Formatting an amount also adds it to its total and sets the shared colour, so this must run
    // exactly once for each amount shown, and before `couleur` is copied into the cell's style.
    const auto montant = [&](float valeur, float& total) {
        total += valeur;
        couleur = CouleurMontant(valeur, cadre);
        return TexteMontant(valeur, cadre, ZeroMontant::Ecrit);
    };

    for (int l = 1; l <= nP; ++l) {
        const EnregistrementPlanFinancement& ligne = plan[std::size_t(l)];
        // From code 100 up, the line brings its own MontantLigne, which counts in the total in
        // place of the assets linked to it.
        const bool montantPropre = ligne.CodeLigne >= 100;
        // Row r shows the r-th asset, grant and loan linked to the line, read side by side; a line
        // of its own amount shows it in the first row, and has one row more than its assets.
        auto actif = fichiers.TabImmobilisations.LiesA(ligne.NumeroLigne).begin();
        auto subvention = fichiers.TabSubventions.LiesA(ligne.NumeroLigne).begin();
        auto emprunt = fichiers.TabEmprunts.LiesA(ligne.NumeroLigne).begin();

        const LigneRtf::Style corps{.taille = 20, .fond = 8, .couleur = 1};
        for (std::size_t r = 0;; ++r) {
            // With two assets and one loan, an ordinary line takes two rows and a line of its own
            // amount takes three. An ordinary line with nothing linked stops at once, so its label
            // is not written and the blank row alone remains.
            const bool rangeeActif = !actif.Fini() || (montantPropre && r == 0);
            if (!rangeeActif && subvention.Fini() && emprunt.Fini()) break;
            LigneRtf rangee(cadre.debutLigne, cadre.nbCouleurs);
            LigneRtf::Style style = corps;
            rangee.Cellule(r == 0 ? ligne.Libelle.trimmed() : QString(), 2900, u'l', {0, 0, 2, 1}, style);

            // A line of its own amount shows it once; its assets are not counted again.
            QString texte;
            if (montantPropre) {
                if (r == 0) texte = montant(ligne.MontantLigne, totalInvest);
            } else if (!actif.Fini()) {
                texte = montant(actif->Montant, totalInvest);
            }
            style.couleur = couleur;
            rangee.Cellule(texte, 4050, u'c', {0, 0, 1, 2}, style);

            if (s) {
                // An exhausted list gives an empty cell rather than no cell, which keeps the
                // columns of the row aligned.
                texte = subvention.Fini() ? QString() : montant(subvention->Montant, totalSubv);
                style.couleur = couleur;
                rangee.Cellule(texte, 5200, u'c', {0, 0, 2, 1}, style);
            }

            // The pointer refers to the record under the iterator, so it is used only until the
            // iterator moves on at the end of the row.
            const EnregistrementEmprunt* emp = emprunt.Fini() ? nullptr : &*emprunt;
            texte = emp ? montant(emp->Montant, totalEmpr) : QString();
            style.couleur = couleur;
            rangee.Cellule(texte, x0, u'c', {0, 0, 1, 1}, style);
            // Rate, duration and deferral are not amounts, so they go back to the ordinary colour.
            style.couleur = 1;
            rangee.Cellule(emp ? fondation::FormaterNombre(emp->Taux1, cadre.decimales, false) +
                                     QStringLiteral(" %")
                               : QString(),
                           x0 + 900, u'c', {0, 0, 1, 1}, style);
            // The duration adds both rate phases and the complement, then takes its unit from the
            // periodicity: 20 + 8 + 0 at a periodicity of 3 shows "28 trimestre".
            rangee.Cellule(
                emp ? TexteDuree(emp->Duree1 + emp->Duree2 + emp->DureeComplement, true, emp->Periodicite)
                    : QString(),
                x0 + 1900, u'c', {0, 0, 1, 1}, style);
            if (d)
                rangee.Cellule(emp ? SimpleSiNonNul(emp->Differe) : QString(), x0 + 2900, u'c', {0, 0, 1, 2},
                               style);
            resultat += rangee.Terminer(FinLigne);

            // The first row of a line of its own amount showed the line and not an asset, so the
            // asset iterator waits for the next row. The three lists advance separately, as their
            // lengths may differ.
            if (!actif.Fini() && !(montantPropre && r == 0)) ++actif;
            if (!subvention.Fini()) ++subvention;
            if (!emprunt.Fini()) ++emprunt;
        }

        // The blank row after each plan line repeats the same edges and side borders, so the
        // vertical lines run on down the table.
        LigneRtf separateur(cadre.debutLigne, cadre.nbCouleurs);
        LigneRtf::Style gras = corps;
        gras.gras = true;
        separateur.Cellule(QString(), 2900, u'l', {0, 0, 2, 1}, gras);
        separateur.Cellule(QString(), 4050, u'c', {0, 0, 1, 2}, gras);
        if (s) separateur.Cellule(QString(), 5200, u'c', {0, 0, 2, 1}, gras);
        separateur.Cellule(QString(), x0, u'c', {0, 0, 1, 1}, gras);
        separateur.Cellule(QString(), x0 + 900, u'c', {0, 0, 1, 1}, gras);
        separateur.Cellule(QString(), x0 + 1900, u'c', {0, 0, 1, 1}, gras);
        if (d) separateur.Cellule(QString(), x0 + 2900, u'c', {0, 0, 1, 2}, gras);
        resultat += separateur.Terminer(QLatin1StringView("\\row\\pard\\plain "));
    }

    const LigneRtf::Style grisGras{.taille = 20, .fond = 16, .couleur = 1, .gras = true};
    const auto styleTotal = [&](float total) {
        LigneRtf::Style style = grisGras;
        style.couleur = CouleurMontant(total, cadre);
        return style;
    };
    const auto total = [&](float valeur) { return TexteMontant(valeur, cadre, ZeroMontant::Ecrit); };
    LigneRtf totaux(cadre.debutLigne, cadre.nbCouleurs);
    totaux.Cellule(QStringLiteral("TOTAL"), 2900, u'l', {2, 2, 2, 1}, grisGras);
    totaux.Cellule(total(totalInvest), 4050, u'c', {2, 2, 1, 2}, styleTotal(totalInvest));
    if (s) totaux.Cellule(total(totalSubv), 5200, u'c', {2, 2, 2, 1}, styleTotal(totalSubv));
    totaux.Cellule(total(totalEmpr), x0, u'c', {2, 2, 1, 2}, styleTotal(totalEmpr));
    LigneRtf::Style blancGras = grisGras;
    blancGras.fond = 8;
    totaux.Cellule(QString(), x0 + 900, u'c', {2, 0, 2, 0}, blancGras);
    totaux.Cellule(QString(), x0 + 1900, u'c', {2, 0, 0, 0}, blancGras);
    if (d) totaux.Cellule(QString(), x0 + 2900, u'c', {2, 0, 0, 0}, blancGras);
    resultat += totaux.Terminer(FinLigne) + Paragraphe;

    // What grants and loans leave to be paid: 100000 less 20000 and 50000 gives 30000. When the
    // financing exceeds the investments the result is negative, and styleTotal colours it if the
    // model asks for red.
    const float autofinancement = totalInvest - totalSubv - totalEmpr;
    // The amount cell, 1600 wide, then ends on the table's own right edge: with both optional
    // columns, 6600 + 1000 + 1600 is 9200, which equals x0 + 2900.
    const int fin = (s ? 6600 : 5800) + (d ? 1000 : 0);
    LigneRtf auto_(cadre.debutLigne, cadre.nbCouleurs);
    auto_.Cellule(QString(), 3600, u'l', {0, 0, 0, 0}, blancGras);
    auto_.Cellule(QStringLiteral("Autofinancement"), fin, u'l', {2, 2, 2, 2}, grisGras);
    auto_.Cellule(total(autofinancement), fin + 1600, u'c', {2, 2, 2, 2}, styleTotal(autofinancement));
    resultat += auto_.Terminer(FinLigne);
    return resultat;
}

// ---- Fixed-asset, grant and loan lists ----

namespace {

struct TitresListe {
    const char16_t* nouveaux;
    const char16_t* anciens;
};

// Header cells: text, right edge, borders.
struct CelluleEntete {
    const char16_t* texte;
    int droite;
    int bords[4];
};

// The array size is deduced, so headers of different lengths share this code; the cells are added
// in array order, which must therefore run from left to right.
template <std::size_t N> void CellulesEntete(LigneRtf& ligne, const CelluleEntete (&cellules)[N]) {
    const LigneRtf::Style style{.taille = 16, .fond = 16, .couleur = 1, .gras = true};
    for (const CelluleEntete& c : cellules)
        ligne.Cellule(QString::fromUtf16(c.texte), c.droite, u'c', c.bords, style);
}

// Frame shared by the three lists. '0' writes the new records, '1' the old ones, and `tous` or '2'
// both, the old ones first; a single section has its title above the header, while two sections
// have theirs below it. The caller supplies the header, the loader and the row writer, and
// `largeur` has to be the right edge of its last bordered column.
template <typename Enregistrement, typename Entete, typename Ligne>
QString TableauListe(const CadreTableau& cadre, QChar choix, QChar tous, const TitresListe& titres,
                     int largeur, Entete entete,
                     const ListeEnregistrements<Enregistrement>& (*charger)(FichiersInvestissements&,
                                                                            generateur::ContexteGeneration&),
                     Ligne ligne, generateur::ContexteGeneration& contexte,
                     FichiersInvestissements& fichiers) {
    const QString nouveaux = Titre(QString::fromUtf16(titres.nouveaux), cadre.nbCouleurs);
    const QString anciens = Titre(QString::fromUtf16(titres.anciens), cadre.nbCouleurs);
    QString resultat;
    if (choix == u'0') resultat = nouveaux + Paragraphe + Paragraphe;
    if (choix == u'1') resultat = anciens + Paragraphe + Paragraphe;
    // The caller's own letter for "both" is turned into '2', so the tests below have one value to
    // look for.
    if (choix == tous) choix = u'2';
    resultat += entete();
    if (choix == u'2') resultat += Paragraphe + anciens + Paragraphe;
    // Writes the records of one nature, 0 for old and 1 for new, in list order. The loader runs at
    // the start of each section, so the file is read twice when both are asked for.
    const auto lignes = [&](float nature) {
        resultat += Paragraphe;
        for (const Enregistrement& e : charger(fichiers, contexte))
            if (e.Nature == nature) {
                resultat += ligne(e);
                generateur::LivrerLignesEnCours(resultat, contexte);
            }
    };
    if (choix == u'1' || choix == u'2') lignes(0);
    if (choix == u'2') resultat += Paragraphe + nouveaux + Paragraphe;
    if (choix == u'0' || choix == u'2') lignes(1);
    return resultat + LignesFinTableau(largeur, cadre.nbCouleurs);
}

// The three loaders give the lists one common signature for TableauListe. Each reads its file
// before returning a reference to the list, which therefore shows the records just read.
const ListeEnregistrements<EnregistrementImmo>& ChargerImmo(FichiersInvestissements& f,
                                                            generateur::ContexteGeneration& c) {
    f.Lire(QStringLiteral("i"), c);
    return f.TabImmobilisations;
}
const ListeEnregistrements<EnregistrementImmo>& ChargerSub(FichiersInvestissements& f,
                                                           generateur::ContexteGeneration& c) {
    f.Lire(QStringLiteral("s"), c);
    return f.TabSubventions;
}
const ListeEnregistrements<EnregistrementEmprunt>& ChargerEmp(FichiersInvestissements& f,
                                                              generateur::ContexteGeneration& c) {
    f.Lire(QStringLiteral("e"), c);
    return f.TabEmprunts;
}

const LigneRtf::Style Blanc{.taille = 16, .fond = 8, .couleur = 1};
const LigneRtf::Style Gris{.taille = 16, .fond = 16, .couleur = 1};
constexpr int SansBords[4] = {0, 0, 0, 0};

LigneRtf::Style GrisMontant(float montant, const CadreTableau& cadre) {
    LigneRtf::Style style = Gris;
    style.couleur = CouleurMontant(montant, cadre);
    return style;
}

} // namespace

// Passes 's' as the letter for both sections, matching the last letter of the "immos" code, where
// the other two lists use 't'.
QString TableauImmobilisations(const CadreTableau& cadre, QChar choix,
                               generateur::ContexteGeneration& contexte, FichiersInvestissements& fichiers) {
    const auto entete = [&] {
        // The right edges here are repeated in the body rows below, as 3300 for "Montant" is, so a
        // column has to be moved in both places.
        static constexpr CelluleEntete cellules[] = {
            {u"Libellé", 1500, {1, 1, 1, 2}},      {u"Date réalisat.", 2400, {1, 1, 2, 0}},
            {u"Montant", 3300, {1, 1, 0, 0}},      {u"Type", 4000, {1, 1, 0, 2}},
            {u"Durée", 4700, {1, 1, 2, 0}},        {u"Type amort.", 5500, {1, 1, 0, 0}},
            {u"Diff.", 6100, {1, 1, 0, 0}},        {u"LSM", 6900, {1, 1, 0, 2}},
            {u"Date Revente", 7800, {1, 1, 2, 0}}, {u"Montant Revente", 8700, {1, 1, 0, 2}},
            {u"Plus values", 9500, {1, 1, 2, 1}}};
        LigneRtf ligne(cadre.debutLigne, cadre.nbCouleurs);
        CellulesEntete(ligne, cellules);
        return ligne.Terminer(FinLigne);
    };
    const auto corps = [&](const EnregistrementImmo& e) {
        const auto formate = [&](float v) { return fondation::FormaterNombre(v, cadre.decimales, false); };
        LigneRtf l(cadre.debutLigne, cadre.nbCouleurs);
        l.Cellule(LibelleCourt(e.Libelle, 21), 1500, u'l', SansBords, Blanc);
        l.Cellule(TexteDate(e.DateRealisation), 2400, u'c', SansBords, Blanc);
        l.Cellule(formate(e.Montant), 3300, u'r', SansBords, GrisMontant(e.Montant, cadre));
        // The stored type is a position in this list: 0 shows "F" and 2 shows "C". The order of
        // the letters therefore matters, and a value outside the list leaves the cell empty.
        l.Cellule(Parmi(e.TypeImmo, {u"F", u"A", u"C", u"I", u"M", u"S", u"D"}), 4000, u'c', SansBords,
                  Blanc);
        // Negative durations are left blank too, unlike the cells written through SimpleSiNonNul,
        // which hide zero alone.
        l.Cellule(e.Duree > 0 ? fondation::TexteSimple(e.Duree) : QString(), 4700, u'c', SansBords, Blanc);
        l.Cellule(Parmi(e.TypeAmortissement, {u"Lin.", u"Dég.", u"Dér.", u"Lib."}), 5500, u'c', SansBords,
                  Blanc);
        l.Cellule(SimpleSiNonNul(e.Differe), 6100, u'c', SansBords, Blanc);
        l.Cellule(e.MontantLSM != 0 ? formate(e.MontantLSM) : QString(), 6900, u'r', SansBords,
                  GrisMontant(e.MontantLSM, cadre));
        l.Cellule(TexteDate(e.DateRevente), 7800, u'c', SansBords, Blanc);
        l.Cellule(e.MontantRevente != 0 ? formate(e.MontantRevente) : QString(), 8700, u'r', SansBords,
                  GrisMontant(e.MontantRevente, cadre));
        // The two parts are added before the zero test, so 500 and -500 leave the cell empty, and
        // the colour follows the sign of the sum.
        const float plusValue = EnSimple(e.PlusValue1 + e.PlusValue2);
        l.Cellule(plusValue != 0 ? formate(plusValue) : QString(), 9500, u'r', SansBords,
                  GrisMontant(plusValue, cadre));
        return l.Terminer(FinLigne);
    };
    return TableauListe<EnregistrementImmo>(cadre, choix, u's',
                                            {u"Immobilisations nouvelles", u"Immobilisations anciennes"},
                                            9500, entete, ChargerImmo, corps, contexte, fichiers);
}

QString TableauSubventions(const CadreTableau& cadre, QChar choix, generateur::ContexteGeneration& contexte,
                           FichiersInvestissements& fichiers) {
    const auto entete = [&] {
        static constexpr CelluleEntete cellules[] = {
            {u"Libellé", 2200, {1, 1, 1, 2}}, {u"Date réalisat.", 3100, {1, 1, 2, 0}},
            {u"Montant", 4200, {1, 1, 0, 0}}, {u"Type", 5100, {1, 1, 0, 2}},
            {u"Durée", 5800, {1, 1, 2, 0}},   {u"Date Echéance", 6800, {1, 1, 0, 1}}};
        LigneRtf ligne(cadre.debutLigne, cadre.nbCouleurs);
        CellulesEntete(ligne, cellules);
        // A blank cell without borders carries the row on from 6800 to 9500. The body rows and the
        // closing lines do the same, so that rows of equal width line up.
        ligne.Cellule(QString(), 9500, u'c', SansBords,
                      {.taille = 16, .fond = 8, .couleur = 1, .gras = true});
        return ligne.Terminer(FinLigne);
    };
    const auto corps = [&](const EnregistrementImmo& e) {
        LigneRtf l(cadre.debutLigne, cadre.nbCouleurs);
        l.Cellule(Libelle(e.Libelle), 2200, u'l', SansBords, Blanc);
        l.Cellule(TexteDate(e.DateRealisation), 3100, u'c', SansBords, Blanc);
        l.Cellule(fondation::FormaterNombre(e.Montant, cadre.decimales, false), 4200, u'c', SansBords,
                  GrisMontant(e.Montant, cadre));
        l.Cellule(Parmi(e.TypeImmo, {u"A terme", u"Lin."}), 5100, u'c', SansBords, Blanc);
        l.Cellule(SimpleSiNonNul(e.Duree), 5800, u'c', SansBords, Blanc);
        // The due date is taken from DateRevente, as grants share the record type of the assets,
        // and is shown exactly as stored, without the dd/mm/yy conversion.
        l.Cellule(e.DateRevente, 6800, u'c', SansBords, Gris);
        l.Cellule(QString(), 9500, u'c', SansBords, {.taille = 16, .fond = 8, .couleur = 1, .gras = true});
        return l.Terminer(FinLigne);
    };
    return TableauListe<EnregistrementImmo>(cadre, choix, u't',
                                            {u"Subventions nouvelles", u"Subventions anciennes"}, 6800,
                                            entete, ChargerSub, corps, contexte, fichiers);
}

QString TableauEmprunts(const CadreTableau& cadre, QChar choix, generateur::ContexteGeneration& contexte,
                        FichiersInvestissements& fichiers) {
    const auto entete = [&] {
        // The upper heading row has fewer cells than the lower one: "Taux : 1" runs from 4700 to
        // 7600 above four columns, and "Taux : 2" from there to 9650 above three. Those outer
        // edges must stay equal in both rows.
        static constexpr CelluleEntete haut[] = {
            {u"", 1600, {1, 0, 1, 2}},         {u"Date", 2400, {1, 0, 2, 0}},
            {u"", 3300, {1, 0, 0, 0}},         {u"", 3700, {1, 0, 0, 2}},
            {u"", 4200, {1, 0, 2, 0}},         {u"", 4700, {1, 0, 0, 2}},
            {u"Taux : 1", 7600, {1, 0, 2, 2}}, {u"Taux : 2", 9650, {1, 0, 2, 2}},
            {u"Date", 10400, {1, 0, 2, 1}}};
        static constexpr CelluleEntete bas[] = {
            {u"Libellé", 1600, {0, 1, 1, 2}},  {u"réalisat.", 2400, {0, 1, 2, 0}},
            {u"Montant", 3250, {0, 1, 0, 0}},  {u" Type", 3700, {0, 1, 0, 2}},
            {u"Per.", 4200, {0, 1, 2, 0}},     {u"Diff.", 4700, {0, 1, 0, 2}},
            {u"Taux", 5350, {0, 1, 2, 0}},     {u"Durée", 5950, {0, 1, 0, 0}},
            {u"Diff.", 6600, {0, 1, 0, 0}},    {u"Echéance", 7600, {0, 1, 0, 2}},
            {u"Taux", 8250, {0, 1, 2, 0}},     {u"Durée", 8800, {0, 1, 0, 0}},
            {u"Echéance", 9650, {0, 1, 0, 2}}, {u"fin", 10400, {0, 1, 2, 1}}};
        LigneRtf un(cadre.debutLigne, cadre.nbCouleurs);
        CellulesEntete(un, haut);
        LigneRtf deux(cadre.debutLigne, cadre.nbCouleurs);
        CellulesEntete(deux, bas);
        return un.Terminer(FinLigne) + deux.Terminer(FinLigne);
    };
    const auto corps = [&](const EnregistrementEmprunt& e) {
        const auto formate = [&](float v) { return fondation::FormaterNombre(v, cadre.decimales, false); };
        LigneRtf l(cadre.debutLigne, cadre.nbCouleurs);
        l.Cellule(LibelleCourt(e.Libelle, 22), 1600, u'l', SansBords, Blanc);
        l.Cellule(TexteDate(e.DateRealisation), 2400, u'c', SansBords, Blanc);
        // The trailing blanks hold the right-aligned amount away from the cell's edge.
        l.Cellule(formate(e.Montant) + QStringLiteral("  "), 3300, u'r', SansBords,
                  GrisMontant(e.Montant, cadre));
        l.Cellule(Parmi(e.TypeEmprunt, {u"F", u"M", u"CT"}), 3700, u'c', SansBords, Blanc);
        l.Cellule(SimpleSiNonNul(e.Periodicite), 4200, u'c', SansBords, Blanc);
        l.Cellule(SimpleSiNonNul(e.Differe), 4700, u'c', SansBords, Blanc);
        l.Cellule(SimpleSiNonNul(e.Taux1, QStringLiteral(" %")), 5350, u'c', SansBords, Blanc);
        l.Cellule(SimpleSiNonNul(e.Duree1), 5950, u'c', SansBords, Blanc);
        l.Cellule(e.MontantDiffere != 0 ? formate(e.MontantDiffere) : QString(), 6600, u'c', SansBords, Gris);
        l.Cellule(e.Echeance1 != 0 ? formate(e.Echeance1) + QStringLiteral("    ") : QString(), 7600, u'r',
                  SansBords, Gris);
        // The second rate phase is blank cell by cell, so a loan with a single rate shows nothing
        // in these three columns.
        l.Cellule(SimpleSiNonNul(e.Taux2, QStringLiteral(" %")), 8250, u'c', SansBords, Blanc);
        l.Cellule(SimpleSiNonNul(e.Duree2), 8800, u'c', SansBords, Blanc);
        l.Cellule(e.Echeance2 != 0 ? formate(e.Echeance2) + QStringLiteral("    ") : QString(), 9650, u'r',
                  SansBords, Gris);
        l.Cellule(TexteDate(e.DateFin), 10400, u'c', SansBords, Blanc);
        return l.Terminer(FinLigne);
    };
    return TableauListe<EnregistrementEmprunt>(cadre, choix, u't',
                                               {u"Emprunts nouveaux", u"Emprunts anciens"}, 10400, entete,
                                               ChargerEmp, corps, contexte, fichiers);
}

// Closes a list with two very low rows: a white spacer, then a grey bordered strip as wide as the
// table. Both start from their own row codes instead of the frame's, so they are centred whatever
// the model asks for.
QString LignesFinTableau(int largeur, int nbCouleurs) {
    const QString debut = QStringLiteral("\\trowd\\trgaph5\\trrh50\\trqc");
    LigneRtf un(debut, nbCouleurs);
    un.Cellule(QStringLiteral("."), largeur, u'l', SansBords, {.taille = 8, .fond = 8, .couleur = 1});
    LigneRtf deux(debut, nbCouleurs);
    deux.Cellule(QStringLiteral("."), largeur, u'l', {1, 1, 1, 1}, {.taille = 6, .fond = 16, .couleur = 1});
    // 6800 is the width passed by the grants table, whose rows run on to 9500 with a blank cell;
    // the strip gets the same extra cell to stay aligned with them. Changing that table's width
    // means changing this test too.
    if (largeur == 6800)
        deux.Cellule(QStringLiteral("."), 9500, u'l', SansBords, {.taille = 8, .fond = 8, .couleur = 1});
    return un.Terminer(FinLigne) + deux.Terminer(FinLigne);
}

} // namespace tableaux_invest
