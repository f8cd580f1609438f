#include "GenerationDocument.h"

#include "ContexteGeneration.h"
#include "Interpreteur.h"
#include "MessagesGenerateur.h"
#include "PolicesCouleurs.h"
#include "TexteRtf.h"
#include "foundation/Codec1252.h"
#include "foundation/DossierKalvo.h"
#include "foundation/OutilsFichiers.h"
#include "foundation/Regional.h"
#include "majdoc/FinGeneration.h"
#include "majdoc/MiseAJour.h"

#include <QFile>
#include <QSaveFile>
#include <array>
#include <cmath>

namespace {

constexpr qsizetype TailleMorceau = 1000;
constexpr qsizetype LimiteBaliseOuverte = 20000;

bool EstLettre(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool EstChiffre(char c) {
    return c >= '0' && c <= '9';
}

// A line of RTF ready to be joined to the next one without its line break: a line break
// delimits a control word, so a control word that ends the line gets a blank in its place, and
// a lone backslash at the end (which means a paragraph mark) is written out as one.
void PreparerJointure(QByteArray& ligne) {
    qsizetype i = ligne.size();
    while (i > 0 && EstChiffre(ligne[i - 1]))
        --i;
    if (i > 0 && ligne[i - 1] == '-') --i;
    const qsizetype finLettres = i;
    while (i > 0 && EstLettre(ligne[i - 1]))
        --i;
    qsizetype barres = 0;
    while (i - barres > 0 && ligne[i - barres - 1] == '\\')
        ++barres;
    if (barres % 2 == 0) return;
    if (finLettres > i)
        ligne += ' ';
    else if (i == ligne.size())
        ligne += "par ";
}

// Counts the markers of one line, each search resuming one character after the previous find.
int CompterBalises(const QByteArray& ligne) {
    int n = 0;
    for (qsizetype p = ChercherSansCasse(ligne, DebutBalise); p >= 0;
         p = ChercherSansCasse(ligne, DebutBalise, p + 1))
        ++n;
    return n;
}

// After a false condition the next paragraph mark must not show: "\par" becomes the control
// word "\p", which readers skip. Its delimiting blank goes when nothing could join the new word.
void NeutraliserParagraphe(QByteArray& morceau, qsizetype depuis) {
    for (qsizetype p = morceau.indexOf("\\par", depuis); p >= 0; p = morceau.indexOf("\\par", p + 1)) {
        qsizetype barres = 0;
        while (p - barres > 0 && morceau[p - barres - 1] == '\\')
            ++barres;
        if (barres % 2 != 0 || !EstMotDeControle(morceau, p, "\\par")) continue;
        qsizetype longueur = 4;
        if (p + 4 < morceau.size() && morceau[p + 4] == ' ') {
            const char suivant = p + 5 < morceau.size() ? morceau[p + 5] : '\\';
            if (!EstLettre(suivant) && !EstChiffre(suivant) && suivant != '-' && suivant != ' ') ++longueur;
        }
        morceau.replace(p, longueur, "\\p");
        return;
    }
}

// Moves a bookmark end that the word processor wrote inside an opening marker out of it (the
// repaired text has the same length).
void ReparerSignets(QByteArray& morceau) {
    struct Reparation {
        QByteArray fautif, repare;
    };
    static const std::array<Reparation, 3> reparations = [] {
        std::array<Reparation, 3> r;
        const char* noms[] = {"DDE_LINK", "DDE_LINK1", "DDE_LINK2"};
        for (int i = 0; i < 3; ++i)
            r[i] = {QByteArray("#zqv{\\*\\bkmkend ") + noms[i] + "}(",
                    QByteArray("{\\*\\bkmkend ") + noms[i] + "}#zqv("};
        return r;
    }();
    for (const Reparation& r : reparations)
        for (qsizetype p = ChercherSansCasse(morceau, r.fautif); p >= 0;
             p = ChercherSansCasse(morceau, r.fautif, p + 1))
            morceau.replace(p, r.fautif.size(), r.repare);
}

class SortieFragments {
public:
    void Ecrire(QByteArrayView fragment) {
        texte_ += fragment;
        texte_ += "\r\n";
    }
    QByteArray Texte() && { return std::move(texte_); }

private:
    QByteArray texte_;
};

QByteArray TexteBaliseSansFin() {
    return EncoderAnsi(
        EchapperRtf(QStringLiteral("Quiltar n'a pas pû interpréter le code qui suit car il n'a pas "
                                   "trouvé la balise de fin \")#\" : ")));
}

void SignalerBaliseSansFin(const QByteArray& morceau, ContexteGeneration& contexte) {
    const QString extrait = DecoderAnsi(morceau.size() <= 65 ? morceau : morceau.left(62) + "...");
    contexte.messages.AfficherBulle(
        QStringLiteral("Le modèle de document comporte une erreur !"),
        QStringLiteral(
            "Quiltar ne trouve pas la balise de fin d'un code à interpréter dans le modèle de document "
            "utilisé pour la création."),
        QStringLiteral("Le code concerné est : ") + extrait +
            QStringLiteral(
                "\nModifier le modèle de document en conséquence pour ne plus voir apparaître cette erreur."),
        QString());
}

} // namespace

ModeleEnMorceaux DecouperEnMorceaux(const QByteArray& contenu) {
    ModeleEnMorceaux modele;
    qsizetype debut = 0;
    while (debut < contenu.size()) {
        qsizetype fin = contenu.indexOf('\n', debut);
        const bool derniere = fin < 0;
        if (derniere) fin = contenu.size();
        QByteArray ligne = contenu.mid(debut, fin - debut);
        if (ligne.endsWith('\r')) ligne.chop(1);
        modele.nombreBalises += CompterBalises(ligne);
        if (!derniere) PreparerJointure(ligne);
        if (modele.morceaux.isEmpty() || modele.morceaux.last().size() > TailleMorceau)
            modele.morceaux.append(ligne);
        else
            modele.morceaux.last() += ligne;
        debut = fin + 1;
    }
    return modele;
}

QByteArray TraiterMorceaux(ModeleEnMorceaux modele, bool modeMaj, ContexteGeneration& contexte) {
    SortieFragments sortie;
    QList<QByteArray>& morceaux = modele.morceaux;
    const int total = modele.nombreBalises;
    int faits = 0;
    bool drapeauParagraphe = true;
    bool sauterInfo = false;
    if (total > 0) contexte.progression.Demarrer(QStringLiteral("Création du document"), 100);

    // A piece is examined again from `debut` after each code cut from it, and what a search
    // found is kept, so that a long piece with many codes is still read once.
    qsizetype n = 0;
    qsizetype debut = 0;
    bool nouveau = true;
    qsizetype titre = -1;
    auto suivant = [&] {
        ++n;
        debut = 0;
        nouveau = true;
    };
    while (n < morceaux.size()) {
        QByteArray& morceau = morceaux[n];
        const bool dernier = n + 1 >= morceaux.size();
        if (nouveau) {
            // Once per run: a piece carried into the next one is examined again.
            if (!contexte.tableFontesCompletee) contexte.tableFontesCompletee = CompleterTableFontes(morceau);
            if (!contexte.tableCouleursCompletee)
                contexte.tableCouleursCompletee = CompleterTableCouleurs(morceau, contexte.NbCouleursRTF);
            ReparerSignets(morceau);
            titre = ChercherSansCasse(morceau, "\\title");
            nouveau = false;
        }
        if (!drapeauParagraphe) NeutraliserParagraphe(morceau, debut);
        drapeauParagraphe = true;

        // The document's information group: its title is copied, not interpreted.
        if (!sauterInfo && titre >= 0) {
            if (titre < debut) titre = ChercherSansCasse(morceau, "\\title", debut);
            if (titre >= 0) {
                QByteArray mot = "\\author";
                qsizetype p = ChercherSansCasse(morceau, mot, titre);
                if (p < 0) {
                    mot = "\\company";
                    p = ChercherSansCasse(morceau, mot, debut);
                }
                if (p < 0) {
                    sortie.Ecrire(QByteArrayView(morceau).sliced(debut));
                    suivant();
                    sauterInfo = true;
                    continue;
                }
                // The word's delimiting blank goes with it, or the next line would make it text.
                qsizetype fin = p + mot.size();
                if (fin < morceau.size() && morceau[fin] == ' ') ++fin;
                sortie.Ecrire(QByteArrayView(morceau).sliced(debut, fin - debut));
                debut = fin;
            }
        }
        sauterInfo = false;

        const qsizetype p = ChercherSansCasse(morceau, DebutBalise, debut);
        if (p < 0) {
            const bool diesePresent =
                morceau.right(std::min<qsizetype>(6, morceau.size() - debut)).contains('#');
            if (diesePresent && !dernier)
                morceaux[n + 1].prepend(QByteArrayView(morceau).sliced(debut));
            else
                sortie.Ecrire(QByteArrayView(morceau).sliced(debut));
            suivant();
            continue;
        }
        sortie.Ecrire(QByteArrayView(morceau).sliced(debut, p - debut));
        debut = p;
        const qsizetype e = ChercherSansCasse(morceau, FinBalise, debut);
        if (e >= 0) {
            QByteArray codeBalise = morceau.sliced(debut, e + 2 - debut);
            drapeauParagraphe = InterpreterTexte(codeBalise, false, modeMaj, contexte) != 0;
            ++faits;
            if (total > 0) contexte.progression.Avancer(std::min(faits * 100 / total, 100));
            sortie.Ecrire(codeBalise);
            debut = e + 2;
            if (debut >= morceau.size()) suivant();
            continue;
        }
        const QByteArrayView reste = QByteArrayView(morceau).sliced(debut);
        if (reste.size() < LimiteBaliseOuverte && !dernier) {
            morceaux[n + 1].prepend(reste);
            suivant();
            continue;
        }
        SignalerBaliseSansFin(reste.toByteArray(), contexte);
        const QByteArray explication = TexteBaliseSansFin() + reste.toByteArray();
        if (dernier)
            sortie.Ecrire(explication);
        else
            morceaux[n + 1].prepend(explication);
        suivant();
    }
    if (total > 0) contexte.progression.Terminer();
    return std::move(sortie).Texte();
}

ResultatGeneration GenererDocument(const ParametresGeneration& parametres, ContexteGeneration& contexte) {
    EtatFondation& etat = contexte.etat;
    LireEnregistrementDossier(etat, contexte.messages);
    // The study years of a PDE are the run's own: the case keeps its identity.
    contexte.infoDossierRun.reset();
    if (parametres.nbAnneesPde) {
        const double valeur = LireNombre(*parametres.nbAnneesPde).value_or(0.0);
        const int annees = static_cast<int>(std::nearbyint(valeur));
        contexte.infoDossierRun = etat.InfoDossier;
        contexte.infoDossierRun->NbAnEtude = static_cast<std::int16_t>(annees == 0 ? 5 : annees);
    }
    contexte.NumeroFiche = 0;
    contexte.NbCouleursRTF = 0;
    contexte.NbDossiersComparaison = 0;
    contexte.tableFontesCompletee = false;
    contexte.tableCouleursCompletee = false;
    contexte.tableau = nullptr;
    for (auto& ligne : contexte.ValeursLignes)
        ligne.fill(0.0f);
    contexte.cultures.CommencerRun();
    contexte.fichiers.Oublier();
    contexte.donnees.Oublier();
    contexte.donneesIni = {};
    if (etat.RepDossier[1].isEmpty()) etat.RepDossier[1] = etat.RepDossier[0];
    if (etat.NomDossier[1].isEmpty()) etat.NomDossier[1] = etat.NomDossier[0];

    if (parametres.cheminModele.trimmed().isEmpty()) return ResultatGeneration::Abandonne;
    if (parametres.modeMaj)
        return MettreAJourDocument(parametres, contexte.messages, contexte.questions, contexte.liaison,
                                   {DecouperEnMorceaux, [&contexte](QByteArray& texte) {
                                        InterpreterTexte(texte, false, true, contexte);
                                    }});

    // The model is read before anything is asked or written: a model that cannot be read stops
    // the run and leaves any existing result alone.
    QFile fichierModele(parametres.cheminModele);
    if (!fichierModele.open(QIODevice::ReadOnly)) {
        contexte.messages.AfficherBulle(
            ErreurDetectee,
            QStringLiteral("Le modèle de document \"%1\" ne peut pas être lu.").arg(parametres.cheminModele),
            DescriptionTechnique(fichierModele.errorString()), QString());
        return ResultatGeneration::Echec;
    }
    const QByteArray contenu = fichierModele.readAll();
    fichierModele.close();

    if (!parametres.modeMaj && parametres.demanderRemplacer && FichierExiste(parametres.cheminResultat) &&
        contexte.questions.Demander(
            QStringLiteral("Le document demandé existe déjà !\rVoulez-vous le remplacer ?"), QString(),
            Questions::Boutons::OuiNon, Reponse::Non) != Reponse::Oui)
        return ResultatGeneration::Abandonne;

    const QByteArray resultat = TraiterMorceaux(DecouperEnMorceaux(contenu), parametres.modeMaj, contexte);

    const QString cible = parametres.modeMaj ? parametres.cheminModele : parametres.cheminResultat;
    QString erreur;
    if (!EcrireFichierAtomique(cible, resultat, &erreur)) {
        contexte.messages.AfficherBulle(ErreurDetectee, DocumentNonEcrit(cible), DescriptionTechnique(erreur),
                                        QString());
        return ResultatGeneration::Echec;
    }
    // Conversion to the asked format, opening in the word processor.
    if (!TerminerCreation(parametres, contexte.messages, contexte.liaison)) return ResultatGeneration::Echec;
    return ResultatGeneration::Ecrit;
}
