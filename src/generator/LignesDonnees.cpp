#include "LignesDonnees.h"

#include "CellulesRtf.h"
#include "ContexteGeneration.h"
#include "DonneesKalvo.h"
#include "Formules.h"
#include "Interpreteur.h"
#include "NettoyageCode.h"
#include "NombresCode.h"
#include "PolicesCouleurs.h"
#include "Tableaux.h"
#include "TexteRtf.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/Regional.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

const QString FinCellule = QStringLiteral("}\\cell");

// Kinds whose value code may end with the null-row mode, and those that the all-zero test reads.
bool PorteModeNul(const QString& genre) {
    static const QStringList genres = {
        QStringLiteral("serie"), QStringLiteral("totalS"), QStringLiteral("totalC"),
        QStringLiteral("scult"), QStringLiteral("scltp"),  QStringLiteral("ALani"),
        QStringLiteral("cultu"), QStringLiteral("cultp"),  QStringLiteral("imemp")};
    return genres.contains(genre);
}

bool TesteValeursNulles(const QString& genre) {
    return PorteModeNul(genre) && genre != u"cultu" && genre != u"cultp" && genre != u"imemp";
}

int Entier(double valeur) {
    return static_cast<int>(std::clamp(std::floor(valeur), -1e6, 1e6));
}

void Diagnostic(const QString& textes, ContexteGeneration& contexte) {
    if (textes.contains(QStringLiteral("chatXXX")))
        contexte.messages.BoiteMessage(textes, QString(), Messages::Icone::Aucune);
}

// The row's label as the user knows it: the first of its first three labels that is not blank
// (the third whatever it holds), its codes evaluated.
QString LibelleQuestion(const LigneTableau& ligne, ContexteGeneration& contexte) {
    QString libelle = ligne.Libelles[3].Texte;
    for (int c = 2; c >= 1; --c)
        if (!ligne.Libelles[c].Texte.trimmed().isEmpty()) libelle = ligne.Libelles[c].Texte;
    QString texte = TexteSansMiseEnForme(InterpreterCodesCellule(libelle, contexte), true);
    return texte.replace(u'_', u' ');
}

} // namespace

bool FinaliserValeurCellule(QString& valeur, QString& textesLigne, int colonne,
                            ContexteGeneration& contexte) {
    if (valeur.trimmed().isEmpty()) valeur = QStringLiteral("0");
    const std::optional<double> lu = LireNombre(valeur);
    const float nombre = lu && std::isfinite(static_cast<float>(*lu)) ? static_cast<float>(*lu) : 0.0f;
    TableauEnCours* tableau = contexte.tableau;
    if (tableau && tableau->LigneGeneree >= 1 && colonne >= 0) {
        if (colonne >= NbColonnesValeurs || tableau->LigneGeneree > NbLignesMax) return false;
        contexte.ValeursLignes[tableau->LigneGeneree][colonne] = nombre;
        tableau->colonnesEcrites |= 1u << colonne;
    }
    if (nombre < 0 && tableau && tableau->modele.NegatifsEnRouge == 1) {
        // Only the colour number of the cell just opened changes; its attributes stay.
        const qsizetype cf = textesLigne.lastIndexOf(QStringLiteral("\\cf"));
        if (cf >= 0) {
            const qsizetype suite = textesLigne.indexOf(u'\\', cf + 3);
            const QString attributs = suite < 0 ? QString() : textesLigne.mid(suite);
            textesLigne.truncate(cf + 3);
            textesLigne += QString::number(contexte.NbCouleursRTF + CouleurRouge) + attributs;
        }
    }
    if (lu && nombre == 0.0f) valeur = QStringLiteral(" ");
    return true;
}

bool CalculerLigneTableau(const QString& definition, QString& definitions, QString& textes, int& bordDroit,
                          int drapeauLibelle, int& choixAnnees, int indexInvest,
                          ContexteGeneration& contexte) {
    TableauEnCours* tableau = contexte.tableau;
    if (!tableau) return false;
    const QStringList champs = definition.split(u';');
    auto champ = [&](int k) { return k <= champs.size() ? champs[k - 1] : QString(); };
    QString texte = champ(1);
    if (texte.trimmed().isEmpty()) texte = QStringLiteral(" ");
    const int demiPoints = 2 * Entier(ValeurEnTete(champ(3)));
    FormatCellule format{champ(2),  demiPoints == 0 ? QStringLiteral("16") : QString::number(demiPoints),
                         champ(4),  champ(5),
                         champ(6),  champ(7),
                         champ(8),  champ(9),
                         champ(10), champ(11),
                         champ(12), champ(13),
                         champ(14), champ(15)};
    const int nbCouleurs = contexte.NbCouleursRTF;

    if (drapeauLibelle == 1) {
        EcrireCelluleRtf(definitions, textes, format, bordDroit, nbCouleurs);
        QString rtf = InterpreterCodesCellule(texte, contexte);
        rtf.replace(u'_', u' ');
        textes += u' ' + rtf + FinCellule;
        Diagnostic(textes, contexte);
        return true;
    }

    // Kind, parameters and null-row mode of the value code.
    const qsizetype deuxPoints = texte.indexOf(u':');
    const QString genre = deuxPoints < 0 ? texte : texte.left(deuxPoints);
    QString reste = deuxPoints < 0 ? QString() : texte.mid(deuxPoints + 1);
    QString modeNul;
    if (PorteModeNul(genre)) {
        const qsizetype premier = reste.indexOf(u':');
        const qsizetype second = premier < 0 ? -1 : reste.indexOf(u':', premier + 1);
        if (second >= 0) {
            modeNul = reste.mid(second + 1);
            reste.truncate(second);
        } else {
            modeNul = QStringLiteral("2");
        }
    }

    const ModeleTableau& modele = tableau->modele;
    const LigneTableau& ligne = tableau->Ligne();
    const bool multi = modele.MultiDossiers == 1;
    if (multi) choixAnnees = 0;
    const int nbAnEtude = contexte.InfoDossier().NbAnEtude;
    const int n = multi ? modele.NbDossiers : (choixAnnees == 3 ? 1 : nbAnEtude);
    const int premiere = (!multi && choixAnnees == 1) ? 0 : 1;
    const QString typeEntete = reste.contains(u':') ? reste.left(reste.indexOf(u':')) : QStringLiteral("1");
    tableau->colonnesEcrites = 0;

    // Without value columns (no study year, no compared folder) the row has its labels only.
    const int largeur =
        n > 0 ? static_cast<int>(std::nearbyint(static_cast<double>(modele.LargeurValeurs) / n)) : 0;
    for (int c = premiere; n > 0 && c <= n; ++c) {
        if (!multi && choixAnnees == 2 && c != 1 && c != nbAnEtude) continue;
        if (!multi && choixAnnees == 3) continue;
        bordDroit += largeur;
        EcrireCelluleRtf(definitions, textes, format, bordDroit, nbCouleurs);

        QString rtf;
        // Computed values: nothing abandons the row.
        std::optional<QString> valeur;
        bool calculee = true;
        int colonne = c;
        if (genre == u"entete") {
            calculee = false;
            if (!multi && choixAnnees == 2) {
                QString titres = reste.mid(reste.indexOf(u':') + 1);
                const qsizetype et = titres.indexOf(u'&');
                if (et >= 0)
                    titres = c == 1 ? titres.left(et) : titres.mid(et + 1);
                else
                    titres = c == 1 ? QStringLiteral("1ère année de prévision")
                                    : QStringLiteral("Fin de prévision");
                rtf = EchapperRtf(titres.replace(u'_', u' '));
            } else if (multi) {
                rtf = EnteteColonneDossier(c, typeEntete, contexte.etat);
            } else {
                rtf = EnteteColonneAnnee(c, typeEntete, contexte);
            }
        } else if (genre == u"serie") {
            QString cle = reste;
            int decimales = DecimalesAutomatiques;
            if (const qsizetype p = cle.indexOf(u':'); p >= 0) {
                const std::optional<int> lues = Entier16(QStringView(cle).mid(p + 1));
                if (!lues) return false;
                decimales = *lues;
                cle.truncate(p);
            }
            int index = multi ? ligne.NumDossier : c;
            valeur =
                LireDonneeDossier(cle, PositionTiretDonnee(cle), index, decimales, multi ? c : 0, contexte);
        } else if (genre == u"totalS" || genre == u"totalC") {
            valeur = CalculerFormule(reste, c, contexte);
        } else if (genre == u"scult" || genre == u"scltp") {
            valeur = contexte.cultures.ValeurCodeCulture(reste, c, genre.right(4), contexte);
        } else if (genre == u"ALani") {
            valeur = contexte.cultures.LireValeurActiLibre(reste, c, contexte);
        } else if (genre == u"cultu") {
            valeur = contexte.cultures.ValeurLigneCulture(reste, c, contexte);
            colonne = 0;
        } else if (genre == u"cultp") {
            valeur = contexte.cultures.ValeurLigneCulturePerenne(reste, c, contexte);
            colonne = 0;
        } else if (genre == u"imemp") {
            colonne = 0;
            int decimales = DecimalesAutomatiques;
            if (const qsizetype p = reste.indexOf(u':'); p >= 0) {
                const std::optional<int> lues = Entier16(QStringView(reste).mid(p + 1));
                if (!lues) return false;
                decimales = *lues;
            }
            if (indexInvest != 0) {
                QString code = QStringLiteral("IMMORES.DON+IMMORES-") + QString::number(c) + u'a' +
                               QString::number(indexInvest);
                int index = -1;
                valeur = LireDonneeDossier(code, 19, index, decimales, 0, contexte);
            } else {
                valeur = contexte.investissements.ValeurCelluleInvest(reste, c, contexte);
            }
        } else {
            calculee = false;
            rtf = EchapperRtf(texte);
        }
        if (calculee) {
            if (!valeur) return false;
            if (!FinaliserValeurCellule(*valeur, textes, colonne, contexte)) return false;
            rtf = EchapperRtf(*valeur);
        }
        textes += u' ' + rtf + FinCellule;
    }

    const int numLigne = tableau->LigneGeneree;
    if (!multi && choixAnnees == 2 && numLigne >= 1 && numLigne <= NbLignesMax)
        for (int c = 2; c < nbAnEtude && c < NbColonnesValeurs; ++c)
            contexte.ValeursLignes[numLigne][c] = 0.0f;

    if (TesteValeursNulles(genre)) {
        // Only the columns this row wrote count; a row that wrote none has nothing to test.
        bool nulles = tableau->colonnesEcrites != 0 && numLigne >= 1 && numLigne <= NbLignesMax;
        for (int c = 0; nulles && c < NbColonnesValeurs; ++c)
            if ((tableau->colonnesEcrites >> c & 1u) && contexte.ValeursLignes[numLigne][c] != 0.0f)
                nulles = false;
        if (nulles && modeNul == u"1") {
            textes = ValeursNulles;
        } else if (nulles && modeNul == u"2") {
            const QString question = QStringLiteral("La ligne ") + genre.left(5) + QStringLiteral(" '") +
                                     LibelleQuestion(ligne, contexte) +
                                     QStringLiteral("' d'un tableau ne contient que des valeurs nulles. \r"
                                                    "Souhaitez-vous l'afficher dans le document ?");
            if (contexte.questions.Demander(question, NomProgramme, Questions::Boutons::OuiNon,
                                            Reponse::Oui) == Reponse::Non)
                textes = ValeursNulles;
        }
        if (modeNul == u"3") textes = ValeursNulles;
    }
    Diagnostic(textes, contexte);
    return true;
}
