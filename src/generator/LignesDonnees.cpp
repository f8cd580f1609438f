/*
 * Turns a cell definition of a table row into RTF, one call for a label cell or one for the row's
 * value cells. CalculerLigneTableau splits the definition, prepares the format, then writes the
 * label or goes through the years or compared folders, the TypeValeurLigne chosen by the code's
 * kind giving the values. FinaliserValeurCellule keeps a value's number in contexte.ValeursLignes
 * and marks its column in colonnesEcrites; once the cells are written, both tell whether the row
 * holds nothing but zeros. Definitions, texts and right border pile up in LigneEnCalcul from call
 * to call.
 */
#include "LignesDonnees.h"

#include "CellulesRtf.h"
#include "ContexteGeneration.h"
#include "NettoyageCode.h"
#include "Tableaux.h"
#include "codes/lignes/TypeValeurLigne.h"
#include "foundation/Regional.h"
#include "rtf/PolicesCouleurs.h"
#include "rtf/TexteRtf.h"

#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace generateur {

namespace {

const QString FinCellule = QStringLiteral("}\\cell");

// Rounds down, 9.7 giving 9 and -0.5 giving -1; the bounds keep large values within what an int
// can hold.
int Entier(double valeur) {
    return static_cast<int>(std::clamp(std::floor(valeur), -1e6, 1e6));
}

void Diagnostic(const QString& textes, ContexteGeneration& contexte) {
    if (textes.contains(QStringLiteral("chatXXX")))
        contexte.messages.BoiteMessage(textes, QString(), fondation::Messages::Icone::Aucune);
}

// The row's label as the user knows it: the first of its first three labels that is not blank
// (the third whatever it holds), its codes evaluated.
QString LibelleQuestion(const modeles_tableaux::LigneTableau& ligne, ContexteGeneration& contexte) {
    QString libelle = ligne.Libelles[3].Texte;
    // Going down from 2 to 1 lets the lowest label that is not blank win: with 1 blank and 2
    // filled, 2 is kept.
    for (int c = 2; c >= 1; --c)
        if (!ligne.Libelles[c].Texte.trimmed().isEmpty()) libelle = ligne.Libelles[c].Texte;
    QString texte = TexteSansMiseEnForme(InterpreterCodesCellule(libelle, contexte), true);
    return texte.replace(u'_', u' ');
}

} // namespace

bool FinaliserValeurCellule(QString& valeur, QString& textesLigne, int colonne,
                            ContexteGeneration& contexte) {
    // A blank thus reads as the number zero, is stored as such, and leaves as a single space at
    // the end.
    if (valeur.trimmed().isEmpty()) valeur = QStringLiteral("0");
    const std::optional<double> lu = fondation::LireNombre(valeur);
    // Text that is no number counts as 0 in the stored values, though the text itself is still
    // printed.
    const float nombre = lu && std::isfinite(static_cast<float>(*lu)) ? static_cast<float>(*lu) : 0.0f;
    TableauEnCours* tableau = contexte.tableau;
    if (tableau && tableau->LigneGeneree >= 1 && colonne >= 0) {
        // Rows count from 1 and columns from 0, so these bounds keep the write below inside the
        // array. A negative column skips the storage without failing.
        if (colonne >= modeles_tableaux::NbColonnesValeurs ||
            tableau->LigneGeneree > modeles_tableaux::NbLignesMax)
            return false;
        contexte.ValeursLignes[tableau->LigneGeneree][colonne] = nombre;
        // Column 3 sets bit 8. The test for null rows reads just the marked columns, as the others
        // may hold numbers this row did not write.
        tableau->colonnesEcrites |= 1u << colonne;
    }
    if (nombre < 0 && tableau && tableau->modele.NegatifsEnRouge == 1) {
        // Only the colour number of the cell just opened changes; its attributes stay.
        const qsizetype cf = textesLigne.lastIndexOf(QStringLiteral("\\cf"));
        if (cf >= 0) {
            // In "\cf2\b", the cut falls after "\cf" and "\b" is put back behind the new number.
            const qsizetype suite = textesLigne.indexOf(u'\\', cf + 3);
            const QString attributs = suite < 0 ? QString() : textesLigne.mid(suite);
            textesLigne.truncate(cf + 3);
            textesLigne += QString::number(contexte.NbCouleursRTF + rtf::CouleurRouge) + attributs;
        }
    }
    // Testing `lu` keeps a text that is no number from being blanked, since its `nombre` is 0 too.
    if (lu && nombre == 0.0f) valeur = QStringLiteral(" ");
    return true;
}

// On false after some value cells, what they appended stays in `ligne`: the caller must drop it.
bool CalculerLigneTableau(const QString& definition, LigneEnCalcul& ligne, ContexteGeneration& contexte) {
    TableauEnCours* tableau = contexte.tableau;
    if (!tableau) return false;
    // The fields between ";", seen in place: each call would otherwise copy fifteen of them.
    QVarLengthArray<QStringView, 16> champs;
    // Empty fields are kept: "a;;b" gives three. The views point into `definition` and copy
    // nothing.
    for (qsizetype debut = 0;;) {
        const qsizetype fin = definition.indexOf(u';', debut);
        champs.append(QStringView(definition).sliced(debut, (fin < 0 ? definition.size() : fin) - debut));
        if (fin < 0) break;
        debut = fin + 1;
    }
    // Fields count from 1; one missing at the end reads as empty.
    auto champ = [&](int k) { return k <= champs.size() ? champs[k - 1] : QStringView(); };
    QString texte = champ(1).toString();
    if (texte.trimmed().isEmpty()) texte = QStringLiteral(" ");
    // RTF sizes are in half-points: 9 gives "18", and 9.5, rounded down first, gives "18" too. A
    // size of 0 falls back to "16", 8 points.
    const int demiPoints = 2 * Entier(ValeurEnTete(champ(3)));
    const QString taille = demiPoints == 0 ? QStringLiteral("16") : QString::number(demiPoints);
    const VueFormatCellule format{champ(2), taille,    champ(4),  champ(5),  champ(6),  champ(7),  champ(8),
                                  champ(9), champ(10), champ(11), champ(12), champ(13), champ(14), champ(15)};
    const CelluleRtf cellule = PreparerCelluleRtf(format, contexte.NbCouleursRTF);

    if (ligne.libelle) {
        EcrireCelluleRtf(ligne.definitions, ligne.textes, cellule, ligne.bordDroit);
        QString rtf;
        if (ligne.libelleBrut) {
            rtf = rtf::EchapperRtf(texte);
        } else {
            // Codes are evaluated before "_" becomes a blank, so that an underscore inside a code
            // is still there when it is read.
            rtf = InterpreterCodesCellule(texte, contexte);
            rtf.replace(u'_', u' ');
        }
        // In RTF this blank ends a control word, so the text cannot be taken for its continuation.
        ligne.textes += u' ';
        ligne.textes += rtf;
        ligne.textes += FinCellule;
        Diagnostic(ligne.textes, contexte);
        return true;
    }

    // Kind, parameters and null-row mode of the value code.
    const qsizetype deuxPoints = texte.indexOf(u':');
    const QString genre = deuxPoints < 0 ? texte : texte.left(deuxPoints);
    const TypeValeurLigne& type = TypeValeurLignePour(genre);
    QString parametres = deuxPoints < 0 ? QString() : texte.mid(deuxPoints + 1);
    QString modeNul;
    if (type.PorteModeNul()) {
        const qsizetype premier = parametres.indexOf(u':');
        const qsizetype second = premier < 0 ? -1 : parametres.indexOf(u':', premier + 1);
        // "k:a:b:1" gives kind "k", parameters "a:b" and mode "1"; "k:a:b" has no second colon in
        // its parameters and gets mode "2", which asks the user.
        if (second >= 0) {
            modeNul = parametres.mid(second + 1);
            parametres.truncate(second);
        } else {
            modeNul = QStringLiteral("2");
        }
    }

    const modeles_tableaux::ModeleTableau& modele = tableau->modele;
    const modeles_tableaux::LigneTableau& ligneModele = tableau->Ligne();
    const bool multi = modele.MultiDossiers == 1;
    if (multi) ligne.choixAnnees = 0;
    const int choixAnnees = ligne.choixAnnees;
    const int nbAnEtude = contexte.InfoDossier().NbAnEtude;
    const int n = multi ? modele.NbDossiers : (choixAnnees == 3 ? 1 : nbAnEtude);
    // With five study years, choice 0 visits columns 1 to 5, choice 1 columns 0 to 5, choice 2
    // columns 1 and 5, choice 3 none.
    const int premiere = (!multi && choixAnnees == 1) ? 0 : 1;
    // Must be cleared before the cells are computed, or columns marked by an earlier row would
    // enter the null test.
    tableau->colonnesEcrites = 0;

    // Without value columns (no study year, no compared folder) the row has its labels only.
    const int largeur =
        n > 0 ? static_cast<int>(std::nearbyint(static_cast<double>(modele.LargeurValeurs) / n)) : 0;
    for (int c = premiere; n > 0 && c <= n; ++c) {
        if (!multi && choixAnnees == 2 && c != 1 && c != nbAnEtude) continue;
        if (!multi && choixAnnees == 3) continue;
        // RTF places a cell by its right border, so the width adds up from the border the previous
        // cell left.
        ligne.bordDroit += largeur;
        EcrireCelluleRtf(ligne.definitions, ligne.textes, cellule, ligne.bordDroit);
        const std::optional<QString> rtf =
            type.Cellule({texte, genre, parametres, c, multi, choixAnnees, ligneModele, ligne}, contexte);
        if (!rtf) return false;
        ligne.textes += u' ';
        ligne.textes += *rtf;
        ligne.textes += FinCellule;
    }

    const int numLigne = tableau->LigneGeneree;
    // The years between the first and the last get no cell: their stored numbers are zeroed so
    // that row references find no leftovers there.
    if (!multi && choixAnnees == 2 && numLigne >= 1 && numLigne <= modeles_tableaux::NbLignesMax)
        for (int c = 2; c < nbAnEtude && c < modeles_tableaux::NbColonnesValeurs; ++c)
            contexte.ValeursLignes[numLigne][c] = 0.0f;

    // A missing value skips this whole block, so even mode "3" does not hide such a row.
    if (type.TesteValeursNulles() && !ligne.valeurManquante) {
        // Only the columns this row wrote count; a row that wrote none has nothing to test.
        bool nulles =
            tableau->colonnesEcrites != 0 && numLigne >= 1 && numLigne <= modeles_tableaux::NbLignesMax;
        for (int c = 0; nulles && c < modeles_tableaux::NbColonnesValeurs; ++c)
            if ((tableau->colonnesEcrites >> c & 1u) && contexte.ValeursLignes[numLigne][c] != 0.0f)
                nulles = false;
        // Mode "1" hides a null row at once; mode "2" hides it only if the user answers no.
        if (nulles && modeNul == u"1") {
            ligne.textes = ValeursNulles;
        } else if (nulles && modeNul == u"2") {
            const QString question = QStringLiteral("La ligne ") + genre.left(5) + QStringLiteral(" '") +
                                     LibelleQuestion(ligneModele, contexte) +
                                     QStringLiteral("' d'un tableau ne contient que des valeurs nulles. \r"
                                                    "Souhaitez-vous l'afficher dans le document ?");
            if (contexte.questions.Demander(question, fondation::NomProgramme,
                                            fondation::Questions::Boutons::OuiNon, fondation::Reponse::Oui,
                                            fondation::Questions::Icone::Exclamation) ==
                fondation::Reponse::Non)
                ligne.textes = ValeursNulles;
        }
        // Mode "3" hides the row whatever its values, which stay stored for references from other
        // rows.
        if (modeNul == u"3") ligne.textes = ValeursNulles;
    }
    Diagnostic(ligne.textes, contexte);
    return true;
}

} // namespace generateur
