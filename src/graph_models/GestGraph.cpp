#include "GestGraph.h"

#include "CodeGraphique.h"
#include "foundation/Enregistrement.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OutilsFichiers.h"
#include "foundation/OutilsTexte.h"
#include "foundation/ResolveurFichiers.h"

#include <cmath>

namespace {

const QString NomBibliotheque = QStringLiteral("graph.txt");
const QString SuffixeCopie = QStringLiteral(".sauve");

// Titles equal once trimmed get the suffixes 2, 3... in order; a changed title takes part in
// the later comparisons under its new name.
void RendreTitresUniques(EtatGraphiques& etat) {
    auto& modeles = etat.ModelesGraphiques;
    for (int i = 1; i <= etat.NbGraphiques; ++i) {
        int suffixe = 2;
        for (int j = i + 1; j <= etat.NbGraphiques; ++j) {
            modeles[j].Titre = SansBlancs(modeles[j].Titre);
            modeles[i].Titre = SansBlancs(modeles[i].Titre);
            if (modeles[i].Titre == modeles[j].Titre) {
                modeles[j].Titre =
                    (modeles[j].Titre + QString::number(suffixe)).left(EnregistrementGraphique::LargeurTitre);
                ++suffixe;
            }
        }
    }
}

// The library's folder, made when missing; empty when none is set.
QString DossierGraphiques() {
    const QString dossier = Fondation().Dossiers.RepModelGraph;
    if (dossier.trimmed().isEmpty()) return {};
    if (!DossierExiste(dossier)) CreerDossier(dossier);
    return dossier;
}

} // namespace

EtatGraphiques& Graphiques() {
    static EtatGraphiques etat;
    return etat;
}

QString CheminBibliothequeGraphiques() {
    const QString& dossier = Fondation().Dossiers.RepModelGraph;
    if (dossier.trimmed().isEmpty()) return {};
    const QString trouve = ResoudreNomFichier(dossier, NomBibliotheque);
    return trouve.isEmpty() ? AjouterAntislash(dossier) + NomBibliotheque : trouve;
}

bool LireFichierGraphiques(Messages& messages) {
    EtatGraphiques& etat = Graphiques();
    etat.NbGraphiques = 0;
    etat.BibliothequeProtegee = false;
    const QString dossier = DossierGraphiques();
    if (dossier.isEmpty()) return true;
    const QString chemin = CheminBibliothequeGraphiques();
    if (!FichierExiste(chemin)) {
        // As opening the file for random access would: an empty library file.
        if (DossierExiste(dossier)) EcrireFichierAtomique(chemin, QByteArray());
        return true;
    }

    const qint64 taille = TailleFichier(chemin);
    // Halves go to the even neighbour: a trailing half record counts one time in two.
    const double nombre = std::nearbyint(static_cast<double>(taille) / EnregistrementGraphique::Taille);
    const int lus = static_cast<int>(std::min<double>(nombre, NbGraphiquesMax));
    QByteArray octets;
    QString erreur;
    if (!LireOctetsFichier(chemin, 0, static_cast<qsizetype>(lus) * EnregistrementGraphique::Taille, octets,
                           &erreur)) {
        etat.BibliothequeProtegee = true;
        messages.AfficherBulle(QStringLiteral("Lecture des modèles de graphiques impossible"),
                               QStringLiteral("Le fichier des modèles de graphiques ") + Guillemets(chemin) +
                                   QStringLiteral(" n'a pas pu être lu : il ne sera pas remplacé."),
                               QStringLiteral("Description technique de l'erreur : ") + erreur, QString());
        return false;
    }

    if (nombre > NbGraphiquesMax) {
        QString copie;
        QByteArray tout;
        const bool copiee = LireOctetsFichier(chemin, 0, static_cast<qsizetype>(taille), tout, &copie) &&
                            EcrireFichierAtomique(chemin + SuffixeCopie, tout, &copie);
        etat.BibliothequeProtegee = !copiee;
        const QString ligne2 = QStringLiteral("Le fichier ") + Guillemets(chemin) +
                               QStringLiteral(" contient ") + QString::number(nombre, 'f', 0) +
                               QStringLiteral(" modèles de graphiques alors que Quiltar n'en gère que 50 : "
                                              "seuls les 50 premiers sont chargés.");
        const QString ligne3 =
            copiee ? QStringLiteral("Le fichier complet a été copié sous le nom ") +
                         Guillemets(NomBibliotheque + SuffixeCopie) +
                         QStringLiteral(
                             " dans le même dossier ; les modèles suivants ne feront plus partie de la "
                             "bibliothèque à son prochain enregistrement.")
                   : QStringLiteral("La copie du fichier complet a échoué (") + copie +
                         QStringLiteral(") : la bibliothèque ne sera pas enregistrée, pour ne pas perdre les "
                                        "modèles suivants.");
        messages.AfficherBulle(QStringLiteral("Bibliothèque de graphiques trop grande"), ligne2, ligne3,
                               QString());
    }

    for (int k = 1; k <= lus; ++k) {
        // A trailing partial record reads its missing bytes as zeros and blanks.
        etat.ModelesGraphiques[k] =
            DecoderGraphique(octets.mid(static_cast<qsizetype>(k - 1) * EnregistrementGraphique::Taille,
                                        EnregistrementGraphique::Taille));
    }
    etat.NbGraphiques = lus;
    return true;
}

bool EnregistrerFichierGraphiques(Messages& messages) {
    EtatGraphiques& etat = Graphiques();
    const QString chemin = CheminBibliothequeGraphiques();
    const QString titre = QStringLiteral("Enregistrement des modèles de graphiques impossible");
    if (etat.BibliothequeProtegee) {
        messages.AfficherBulle(
            titre,
            QStringLiteral("Le fichier des modèles de graphiques ") + Guillemets(chemin) +
                QStringLiteral(" n'a pas pu être lu entièrement : il n'est pas remplacé, "
                               "pour ne pas perdre les modèles qu'il contient."),
            QStringLiteral("Vérifiez ce fichier, puis rouvrez la bibliothèque des graphiques."), QString());
        return false;
    }
    RendreTitresUniques(etat);
    QString erreur = QStringLiteral("le dossier des modèles de graphiques n'est pas défini");
    if (!chemin.isEmpty()) {
        QByteArray contenu;
        contenu.reserve(static_cast<qsizetype>(etat.NbGraphiques) * EnregistrementGraphique::Taille);
        for (int k = 1; k <= etat.NbGraphiques; ++k)
            contenu += EncoderGraphique(etat.ModelesGraphiques[k]);
        if (EcrireFichierAtomique(chemin, contenu, &erreur)) return true;
    }
    messages.AfficherBulle(titre,
                           QStringLiteral("Le fichier des modèles de graphiques ") + Guillemets(chemin) +
                               QStringLiteral(" n'a pas pu être écrit ; son contenu précédent est conservé."),
                           QStringLiteral("Description technique de l'erreur : ") + erreur, QString());
    return false;
}

int ImporterCodeGraphique(const QString& code, Messages& messages) {
    EtatGraphiques& etat = Graphiques();
    // Held from reading the library to writing it back: a model added meanwhile is not lost. Its
    // lock lies in the library's folder, made first.
    DossierGraphiques();
    VerrouFichier verrou(CheminBibliothequeGraphiques());
    if (QString cause; !CheminBibliothequeGraphiques().isEmpty() && !verrou.Prendre(&cause)) {
        messages.AfficherBulle(
            QStringLiteral("Enregistrement des modèles de graphiques impossible"),
            QStringLiteral("Le fichier des modèles de graphiques ") +
                Guillemets(CheminBibliothequeGraphiques()) +
                QStringLiteral(" n'a pas pu être écrit : le graphique n'y a pas été ajouté."),
            QStringLiteral("Description technique de l'erreur : ") + cause, QString());
        return 0;
    }
    if (!LireFichierGraphiques(messages)) return 0;
    if (etat.NbGraphiques >= NbGraphiquesMax) {
        messages.AfficherBulle(QStringLiteral("Bibliothèque de graphiques pleine"),
                               QStringLiteral("La bibliothèque contient déjà 50 modèles de graphiques : le "
                                              "graphique ne peut pas y être ajouté."),
                               QStringLiteral("Supprimez un modèle dans l'éditeur de graphiques avant de "
                                              "recommencer."),
                               QString());
        return 0;
    }
    const int index = etat.NbGraphiques + 1;
    if (LireCodeGraphique(index, code, messages) == LectureCodeGraphique::Refuse) return 0;
    etat.NbGraphiques = index;
    if (!EnregistrerFichierGraphiques(messages)) {
        etat.NbGraphiques = index - 1;
        return 0;
    }
    return index;
}
