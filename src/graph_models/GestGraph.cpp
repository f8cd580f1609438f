#include "GestGraph.h"

#include "CodeGraphique.h"
#include "foundation/Chemins.h"
#include "foundation/Enregistrement.h"
#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OutilsTexte.h"
#include "foundation/ResolveurFichiers.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cmath>
#include <utility>

namespace modeles_graphiques {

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
            modeles[j].Titre = fondation::SansBlancs(modeles[j].Titre);
            modeles[i].Titre = fondation::SansBlancs(modeles[i].Titre);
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
    const QString dossier = fondation::Fondation().Dossiers.RepModelGraph;
    if (dossier.trimmed().isEmpty()) return {};
    if (!fondation::DossierExiste(dossier)) fondation::CreerDossier(dossier);
    return dossier;
}

// What a copy reads at a time: a library of any size costs no more memory.
constexpr qint64 MorceauCopie = 1 << 20;

// Copies `chemin` whole beside itself, under the first name of "<name>.sauve", "<name>.sauve2"...
// that nothing holds, so that no earlier copy is lost. The copy's path, or nothing with `cause`.
QString CopierAuCote(const QString& chemin, QString& cause) {
    QString copie = chemin + SuffixeCopie;
    for (int n = 2; QFileInfo(copie).exists() || QFileInfo(copie).isSymLink(); ++n)
        copie = chemin + SuffixeCopie + QString::number(n);
    QSaveFile sortie(copie);
    sortie.setDirectWriteFallback(false);
    if (!sortie.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        cause = fondation::CauseErreurFichier(sortie);
        return {};
    }
    for (qint64 position = 0;; position += MorceauCopie) {
        const fondation::LectureFichier lecture =
            fondation::LireFichierOrdinaire(chemin, position, MorceauCopie);
        if (lecture.etat != fondation::LectureFichier::Etat::Lu) {
            cause = lecture.cause;
            sortie.cancelWriting();
            return {};
        }
        if (!fondation::EcrireTout(sortie, lecture.octets)) {
            cause = fondation::CauseErreurFichier(sortie);
            sortie.cancelWriting();
            return {};
        }
        if (lecture.octets.size() < MorceauCopie) break;
    }
    return fondation::ValiderFichier(sortie, &cause) ? copie : QString();
}

// A record as a save writes it (its title without surrounding blanks), so that records that only
// went through another editor's save compare equal.
QByteArray Normalise(const QByteArray& enregistrement) {
    EnregistrementGraphique modele = DecoderGraphique(enregistrement);
    modele.Titre = fondation::SansBlancs(modele.Titre);
    return EncoderGraphique(modele);
}

QList<QByteArray> Enregistrements(const QByteArray& octets) {
    QList<QByteArray> liste;
    for (qsizetype p = 0; p < octets.size(); p += EnregistrementGraphique::Taille)
        liste << octets.mid(p, EnregistrementGraphique::Taille);
    return liste;
}

} // namespace

EtatGraphiques& Graphiques() {
    static EtatGraphiques etat;
    return etat;
}

QString CheminBibliothequeGraphiques() {
    const QString& dossier = fondation::Fondation().Dossiers.RepModelGraph;
    if (dossier.trimmed().isEmpty()) return {};
    const QString trouve = fondation::ResoudreNomFichier(dossier, NomBibliotheque);
    return trouve.isEmpty() ? fondation::AjouterAntislash(dossier) + NomBibliotheque : trouve;
}

bool LireFichierGraphiques(fondation::Messages& messages) {
    EtatGraphiques& etat = Graphiques();
    etat.NbGraphiques = 0;
    etat.BibliothequeProtegee = false;
    const QString dossier = DossierGraphiques();
    if (dossier.isEmpty()) return true;
    const QString chemin = CheminBibliothequeGraphiques();
    if (!fondation::FichierExiste(chemin)) {
        // As opening the file for random access would: an empty library file.
        if (fondation::DossierExiste(dossier)) fondation::EcrireFichierAtomique(chemin, QByteArray());
        return true;
    }

    const qint64 taille = fondation::TailleFichier(chemin);
    // Halves go to the even neighbour: a trailing half record counts one time in two.
    const double nombre = std::nearbyint(static_cast<double>(taille) / EnregistrementGraphique::Taille);
    const int lus = static_cast<int>(std::min<double>(nombre, NbGraphiquesMax));
    QByteArray octets;
    QString erreur;
    if (!fondation::LireOctetsFichier(
            chemin, 0, static_cast<qsizetype>(lus) * EnregistrementGraphique::Taille, octets, &erreur)) {
        etat.BibliothequeProtegee = true;
        messages.AfficherBulle(QStringLiteral("Lecture des modèles de graphiques impossible"),
                               QStringLiteral("Le fichier des modèles de graphiques ") +
                                   fondation::Guillemets(chemin) +
                                   QStringLiteral(" n'a pas pu être lu : il ne sera pas remplacé."),
                               QStringLiteral("Description technique de l'erreur : ") + erreur,
                               fondation::Messages::Style::Erreur);
        return false;
    }

    const qint64 reste = taille % EnregistrementGraphique::Taille;
    if (nombre > NbGraphiquesMax || reste != 0) {
        // What this run will not write back is kept beside the file first.
        QString cause;
        const QString copie = CopierAuCote(chemin, cause);
        etat.BibliothequeProtegee = copie.isEmpty();
        const QString ligne2 =
            nombre > NbGraphiquesMax
                ? QStringLiteral("Le fichier ") + fondation::Guillemets(chemin) +
                      QStringLiteral(" contient ") + QString::number(nombre, 'f', 0) +
                      QStringLiteral(" modèles de graphiques alors que Quiltar n'en gère que 50 : "
                                     "seuls les 50 premiers sont chargés.")
                : QStringLiteral("Le fichier ") + fondation::Guillemets(chemin) +
                      QStringLiteral(" se termine par ") + QString::number(reste) +
                      QStringLiteral(" octets qui ne forment pas un modèle de graphique entier (une copie "
                                     "interrompue, ou un fichier qui n'est pas une bibliothèque de "
                                     "graphiques).");
        const QString ligne3 =
            !copie.isEmpty()
                ? QStringLiteral("Le fichier complet a été copié sous le nom ") +
                      fondation::Guillemets(QFileInfo(copie).fileName()) +
                      QStringLiteral(" dans le même dossier ; la bibliothèque sera enregistrée sans ce que "
                                     "Quiltar n'a pas pu lire.")
                : QStringLiteral("La copie du fichier complet a échoué (") + cause +
                      QStringLiteral(") : la bibliothèque ne sera pas enregistrée, pour ne rien perdre de ce "
                                     "fichier.");
        messages.AfficherBulle(nombre > NbGraphiquesMax
                                   ? QStringLiteral("Bibliothèque de graphiques trop grande")
                                   : QStringLiteral("Bibliothèque de graphiques incomplète"),
                               ligne2, ligne3, fondation::Messages::Style::Erreur);
    }

    for (int k = 1; k <= lus; ++k) {
        // A trailing partial record reads its missing bytes as zeros and blanks.
        etat.ModelesGraphiques[k] =
            DecoderGraphique(octets.mid(static_cast<qsizetype>(k - 1) * EnregistrementGraphique::Taille,
                                        EnregistrementGraphique::Taille));
    }
    etat.NbGraphiques = lus;
    etat.EnregistrementsLus.clear();
    for (const QByteArray& enregistrement : Enregistrements(octets))
        etat.EnregistrementsLus << Normalise(enregistrement);
    return true;
}

namespace {

// Adds after the library's models those that "graph.txt" holds now and that it did not hold when
// read (another editor saved them meanwhile), as far as room allows. How many were added, and how
// many found no room.
std::pair<int, int> GarderModelesDAutresEditeurs(EtatGraphiques& etat, const QString& chemin) {
    const fondation::LectureFichier lecture = fondation::LireFichierOrdinaire(
        chemin, 0, static_cast<qint64>(NbGraphiquesMax) * EnregistrementGraphique::Taille);
    if (lecture.etat != fondation::LectureFichier::Etat::Lu) return {0, 0};
    QList<QByteArray> connus = etat.EnregistrementsLus;
    for (int k = 1; k <= etat.NbGraphiques; ++k) {
        EnregistrementGraphique modele = etat.ModelesGraphiques[k];
        modele.Titre = fondation::SansBlancs(modele.Titre);
        connus << EncoderGraphique(modele);
    }
    int ajoutes = 0;
    int sansPlace = 0;
    for (const QByteArray& enregistrement : Enregistrements(lecture.octets)) {
        if (enregistrement.size() < EnregistrementGraphique::Taille) continue;
        const QByteArray normal = Normalise(enregistrement);
        if (connus.contains(normal)) continue;
        connus << normal;
        if (etat.NbGraphiques >= NbGraphiquesMax) {
            ++sansPlace;
            continue;
        }
        etat.ModelesGraphiques[++etat.NbGraphiques] = DecoderGraphique(enregistrement);
        ++ajoutes;
    }
    return {ajoutes, sansPlace};
}

} // namespace

bool EnregistrerFichierGraphiques(fondation::Messages& messages) {
    EtatGraphiques& etat = Graphiques();
    const QString chemin = CheminBibliothequeGraphiques();
    const QString titre = QStringLiteral("Enregistrement des modèles de graphiques impossible");
    if (etat.BibliothequeProtegee) {
        messages.AfficherBulle(
            titre,
            QStringLiteral("Le fichier des modèles de graphiques ") + fondation::Guillemets(chemin) +
                QStringLiteral(" n'a pas pu être lu entièrement : il n'est pas remplacé, "
                               "pour ne pas perdre les modèles qu'il contient."),
            QStringLiteral("Vérifiez ce fichier, puis rouvrez la bibliothèque des graphiques."),
            fondation::Messages::Style::Erreur);
        return false;
    }
    QString erreur = QStringLiteral("le dossier des modèles de graphiques n'est pas défini");
    if (!chemin.isEmpty()) {
        // Held from looking at what the file holds now to replacing it.
        fondation::VerrouFichier verrou(chemin);
        if (verrou.Prendre(&erreur)) {
            const auto [ajoutes, sansPlace] = GarderModelesDAutresEditeurs(etat, chemin);
            QString copie;
            if (sansPlace > 0) {
                QString cause;
                copie = CopierAuCote(chemin, cause);
                if (copie.isEmpty()) {
                    messages.AfficherBulle(
                        titre,
                        QStringLiteral("Le fichier des modèles de graphiques ") +
                            fondation::Guillemets(chemin) +
                            QStringLiteral(" contient des modèles enregistrés par un autre éditeur, qui ne "
                                           "tiennent plus dans la bibliothèque : il n'est pas remplacé."),
                        QStringLiteral("Description technique de l'erreur : ") + cause,
                        fondation::Messages::Style::Erreur);
                    return false;
                }
            }
            RendreTitresUniques(etat);
            QByteArray contenu;
            contenu.reserve(static_cast<qsizetype>(etat.NbGraphiques) * EnregistrementGraphique::Taille);
            for (int k = 1; k <= etat.NbGraphiques; ++k)
                contenu += EncoderGraphique(etat.ModelesGraphiques[k]);
            if (fondation::EcrireFichierAtomique(chemin, contenu, &erreur)) {
                etat.EnregistrementsLus = Enregistrements(contenu);
                if (ajoutes > 0 || sansPlace > 0)
                    messages.AfficherBulle(
                        QStringLiteral("Bibliothèque de graphiques modifiée ailleurs"),
                        QStringLiteral("Le fichier des modèles de graphiques ") +
                            fondation::Guillemets(chemin) +
                            QStringLiteral(" a été enregistré par un autre éditeur depuis son ouverture : ") +
                            QString::number(ajoutes + sansPlace) +
                            QStringLiteral(" modèle(s) qu'il y a ajoutés ou modifiés sont conservés."),
                        sansPlace == 0
                            ? QStringLiteral("Ils ont été ajoutés à la fin de la bibliothèque.")
                            : QStringLiteral("La bibliothèque étant pleine, le fichier tel qu'il était a été "
                                             "copié sous le nom ") +
                                  fondation::Guillemets(QFileInfo(copie).fileName()) + QStringLiteral(" ; ") +
                                  QString::number(ajoutes) +
                                  QStringLiteral(" modèle(s) ont été ajoutés à la fin de la bibliothèque."),
                        fondation::Messages::Style::Erreur);
                return true;
            }
        }
    }
    messages.AfficherBulle(
        titre,
        QStringLiteral("Le fichier des modèles de graphiques ") + fondation::Guillemets(chemin) +
            QStringLiteral(" n'a pas pu être écrit ; son contenu précédent est conservé."),
        QStringLiteral("Description technique de l'erreur : ") + erreur, fondation::Messages::Style::Erreur);
    return false;
}

int ImporterCodeGraphique(const QString& code, fondation::Messages& messages) {
    EtatGraphiques& etat = Graphiques();
    // Held from reading the library to writing it back: a model added meanwhile is not lost. Its
    // lock lies in the library's folder, made first.
    DossierGraphiques();
    fondation::VerrouFichier verrou(CheminBibliothequeGraphiques());
    if (QString cause; !CheminBibliothequeGraphiques().isEmpty() && !verrou.Prendre(&cause)) {
        messages.AfficherBulle(
            QStringLiteral("Enregistrement des modèles de graphiques impossible"),
            QStringLiteral("Le fichier des modèles de graphiques ") +
                fondation::Guillemets(CheminBibliothequeGraphiques()) +
                QStringLiteral(" n'a pas pu être écrit : le graphique n'y a pas été ajouté."),
            QStringLiteral("Description technique de l'erreur : ") + cause,
            fondation::Messages::Style::Erreur);
        return 0;
    }
    if (!LireFichierGraphiques(messages)) return 0;
    if (etat.NbGraphiques >= NbGraphiquesMax) {
        messages.AfficherBulle(QStringLiteral("Bibliothèque de graphiques pleine"),
                               QStringLiteral("La bibliothèque contient déjà 50 modèles de graphiques : le "
                                              "graphique ne peut pas y être ajouté."),
                               QStringLiteral("Supprimez un modèle dans l'éditeur de graphiques avant de "
                                              "recommencer."),
                               fondation::Messages::Style::Erreur);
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

} // namespace modeles_graphiques
