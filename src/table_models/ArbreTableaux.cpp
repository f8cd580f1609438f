/*
 * Turns the table library into a keyed tree for display and turns a clicked model key back into a
 * library number. The builder walks the models in order and, for each one, makes sure its folder
 * and then its sub-folder have a node before hanging the model under the deeper of the two.
 * Parents are found again by keys rebuilt from trimmed names, so the key helpers and the code that
 * adds folder nodes must spell keys alike. The first refused node is reported and the partial tree
 * is returned.
 */
#include "ArbreTableaux.h"

#include "foundation/Interaction.h"
#include "foundation/OutilsTexte.h"

namespace modeles_tableaux {

namespace {

const QString PrefixeCleTableau = QStringLiteral("tab");
const QString SuffixeDossier = QStringLiteral("#Doss");

// A refused node ends the building, as a tree view raising an error would.
void SignalerRemplissage(fondation::Messages& messages, const QString& cle) {
    messages.BoiteMessage(QStringLiteral("L'erreur suivante s'est produite au moment") +
                              QStringLiteral(" du remplissage de la liste des tableaux : ") + u'"' +
                              QStringLiteral("la clé ") + fondation::Abrege(cle) +
                              QStringLiteral(" est déjà utilisée dans la liste") + QStringLiteral("\"."),
                          QString(), fondation::Messages::Icone::Critique);
}

} // namespace

QString CleNoeudTableau(int numero) {
    return PrefixeCleTableau + QString::number(numero);
}

QString CleNoeudDossier(const QString& dossier) {
    return dossier + SuffixeDossier;
}

QString CleNoeudSousDossier(const QString& sousDossier, const QString& dossier) {
    return sousDossier + QStringLiteral("#ssDoss##") + CleNoeudDossier(dossier);
}

QString ImageNoeudTableau(const ModeleTableau& modele) {
    return modele.MultiDossiers == 1 ? QStringLiteral("tab2") : QStringLiteral("tab1");
}

int NumeroDeCleTableau(const QString& cle) {
    if (!cle.startsWith(PrefixeCleTableau, Qt::CaseInsensitive)) return 0;
    const QString chiffres = cle.mid(PrefixeCleTableau.size());
    // The conversion below would take a sign or spaces too, so "tab-3" has to be refused here.
    // "tab12" gives 12; a bare "tab" or a number too large for an int fails the conversion and
    // gives 0.
    for (const QChar c : chiffres)
        if (c < u'0' || c > u'9') return 0;
    bool ok = false;
    const int numero = chiffres.toInt(&ok);
    return ok ? numero : 0;
}

QString SecondNoeudArbre(const fondation::ArbreCles& arbre) {
    // Position 0 is the root; with the root alone the result is an empty string.
    return arbre.Nombre() > 1 ? arbre.Noeuds().at(1).cle : QString();
}

bool AjouterNoeudDossier(fondation::ArbreCles& arbre, const QString& nom, const QString& genre,
                         const QString& parent) {
    const bool sousDossier = genre.compare(GenreSousDossier, Qt::CaseInsensitive) == 0;
    for (const fondation::NoeudArbre& noeud : arbre.Noeuds()) {
        if (noeud.image.compare(genre, Qt::CaseInsensitive) != 0 || fondation::SansBlancs(noeud.texte) != nom)
            continue;
        if (!sousDossier) return true;
        // Two folders may each hold a sub-folder of the same name, so the text alone does not
        // settle a match: the parent's key is rebuilt from its text and compared as well.
        const fondation::NoeudArbre* pere = arbre.Trouver(noeud.parent);
        if (pere && fondation::SansBlancs(pere->texte) + SuffixeDossier == parent) return true;
    }
    // Must give what CleNoeudDossier and CleNoeudSousDossier give, since the builder looks parents
    // up by those: "B" under "A#Doss" becomes "B#ssDoss##A#Doss".
    QString cle = nom + u'#' + genre;
    if (sousDossier) cle += QStringLiteral("##") + parent;
    return arbre.Ajouter(parent, cle, nom, genre);
}

fondation::ArbreCles ConstruireArbreTableaux(EtatModelesTableaux& etat, fondation::Messages& messages) {
    fondation::ArbreCles arbre;
    arbre.Vider(CleRacineTableaux, QStringLiteral("Tableaux enregistrés"), QStringLiteral("RepWinKalvo"));
    std::vector<ModeleTableau>& modeles = etat.ModelesTableaux;
    // Element 0 is no model, so a list of one element is an empty library.
    if (modeles.size() < 2) {
        arbre.Ajouter(CleRacineTableaux, CleAucunTableau, QStringLiteral("Aucun enregistrement"),
                      QStringLiteral("Vide"));
        return arbre;
    }
    for (int i = 1; i < static_cast<int>(modeles.size()); ++i) {
        ModeleTableau& m = modeles[static_cast<std::size_t>(i)];
        // Blanks are filled in before the trimmed names are taken below, so no folder key starts
        // from an empty name.
        if (fondation::SansBlancs(m.Nom).isEmpty()) m.Nom = QStringLiteral("Nouveau tableau");
        if (fondation::SansBlancs(m.Dossier).isEmpty()) m.Dossier = QStringLiteral("Divers");
        const QString dossier = fondation::SansBlancs(m.Dossier);
        const QString sousDossier = fondation::SansBlancs(m.SousDossier);
        if (!AjouterNoeudDossier(arbre, dossier, GenreDossier, CleRacineTableaux)) {
            SignalerRemplissage(messages, dossier + u'#' + GenreDossier);
            return arbre;
        }
        QString parent = CleNoeudDossier(dossier);
        if (!sousDossier.isEmpty()) {
            if (!AjouterNoeudDossier(arbre, sousDossier, GenreSousDossier, parent)) {
                SignalerRemplissage(messages, CleNoeudSousDossier(sousDossier, dossier));
                return arbre;
            }
            parent = CleNoeudSousDossier(sousDossier, dossier);
        }
        if (!arbre.Ajouter(parent, CleNoeudTableau(i), fondation::SansBlancs(m.Nom), ImageNoeudTableau(m))) {
            SignalerRemplissage(messages, CleNoeudTableau(i));
            return arbre;
        }
    }
    return arbre;
}

} // namespace modeles_tableaux
