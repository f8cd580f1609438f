#include "GestGraph.h"

#include "CodeGraphique.h"
#include "EditionGraphique.h"
#include "foundation/Chemins.h"
#include "foundation/Enregistrement.h"
#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/MessagesDifferes.h"
#include "foundation/OutilsTexte.h"
#include "foundation/ResolveurFichiers.h"

#include <QFileInfo>
#include <algorithm>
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

// Copies `chemin` whole beside itself, under the first name of "<name>.sauve", "<name>.sauve2"...
// that nothing holds, so that no earlier copy is lost. The copy's path, or nothing with `cause`.
QString CopierAuCote(const QString& chemin, QString& cause) {
    QString copie = chemin + SuffixeCopie;
    for (int n = 2; QFileInfo(copie).exists() || QFileInfo(copie).isSymLink(); ++n)
        copie = chemin + SuffixeCopie + QString::number(n);
    return fondation::CopierParProvisoire(chemin, copie, &cause) ? copie : QString();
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

QList<EnregistrementGraphique> LectureBibliothequeGraphiques::Modeles() const {
    QList<EnregistrementGraphique> modeles;
    modeles.reserve(enregistrements.size());
    for (const QByteArray& enregistrement : enregistrements)
        modeles << DecoderGraphique(enregistrement);
    return modeles;
}

QList<EnregistrementGraphique> LectureBibliothequeGraphiques::ModelesEntiers() const {
    QList<EnregistrementGraphique> modeles = Modeles();
    modeles.resize(std::min<qsizetype>(modeles.size(), entiers));
    return modeles;
}

LectureBibliothequeGraphiques LireBibliothequeGraphiques(const QString& chemin) {
    LectureBibliothequeGraphiques resultat;
    // Never more than a full library: what lies past it is only counted.
    const fondation::LectureFichier lecture = fondation::LireFichierOrdinaire(
        chemin, 0, static_cast<qint64>(NbGraphiquesMax) * EnregistrementGraphique::Taille);
    if (lecture.etat == fondation::LectureFichier::Etat::Absent) return resultat;
    if (!lecture.Lu()) {
        resultat.etat = LectureBibliothequeGraphiques::Etat::Illisible;
        resultat.cause = lecture.cause;
        return resultat;
    }
    resultat.etat = LectureBibliothequeGraphiques::Etat::Lue;
    resultat.taille = lecture.taille;
    resultat.nombre = static_cast<qint64>(
        std::nearbyint(static_cast<double>(lecture.taille) / EnregistrementGraphique::Taille));
    resultat.entiers = lecture.taille / EnregistrementGraphique::Taille;
    const qint64 lus = std::min<qint64>(resultat.nombre, NbGraphiquesMax);
    for (qint64 k = 0; k < lus; ++k)
        resultat.enregistrements << lecture.octets.mid(
            static_cast<qsizetype>(k) * EnregistrementGraphique::Taille, EnregistrementGraphique::Taille);
    return resultat;
}

bool GarderBibliothequeEntiere(const LectureBibliothequeGraphiques& lecture, const QString& chemin,
                               fondation::Messages& messages, const QString& consequence) {
    if (lecture.Entiere()) return true;
    // What will not be written back is kept beside the file first.
    QString cause;
    const QString copie = CopierAuCote(chemin, cause);
    const bool tropGrande = lecture.entiers > NbGraphiquesMax;
    const qint64 reste = lecture.taille % EnregistrementGraphique::Taille;
    const QString ligne2 =
        tropGrande ? QStringLiteral("Le fichier ") + fondation::Guillemets(chemin) +
                         QStringLiteral(" contient ") + QString::number(lecture.entiers) +
                         QStringLiteral(" modèles de graphiques alors que Quiltar n'en gère que 50 : "
                                        "seuls les 50 premiers sont chargés.")
                   : QStringLiteral("Le fichier ") + fondation::Guillemets(chemin) +
                         QStringLiteral(" se termine par ") + QString::number(reste) +
                         QStringLiteral(" octets qui ne forment pas un modèle de graphique entier (une copie "
                                        "interrompue, ou un fichier qui n'est pas une bibliothèque de "
                                        "graphiques).");
    QString ligne3 =
        !copie.isEmpty()
            ? QStringLiteral("Le fichier complet a été copié sous le nom ") +
                  fondation::Guillemets(QFileInfo(copie).fileName()) +
                  QStringLiteral(" dans le même dossier ; la bibliothèque sera enregistrée sans ce que "
                                 "Quiltar n'a pas pu lire.")
            : QStringLiteral("La copie du fichier complet a échoué (") + cause +
                  QStringLiteral(") : la bibliothèque ne sera pas enregistrée, pour ne rien perdre de ce "
                                 "fichier.");
    if (copie.isEmpty() && !consequence.isEmpty()) ligne3 += u' ' + consequence;
    messages.AfficherBulle(tropGrande ? QStringLiteral("Bibliothèque de graphiques trop grande")
                                      : QStringLiteral("Bibliothèque de graphiques incomplète"),
                           ligne2, ligne3, fondation::Messages::Style::Erreur);
    return !copie.isEmpty();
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
        etat.EnregistrementsLus.clear();
        return true;
    }

    const LectureBibliothequeGraphiques lecture = LireBibliothequeGraphiques(chemin);
    if (lecture.etat == LectureBibliothequeGraphiques::Etat::Illisible) {
        etat.BibliothequeProtegee = true;
        messages.AfficherBulle(QStringLiteral("Lecture des modèles de graphiques impossible"),
                               QStringLiteral("Le fichier des modèles de graphiques ") +
                                   fondation::Guillemets(chemin) +
                                   QStringLiteral(" n'a pas pu être lu : il ne sera pas remplacé."),
                               QStringLiteral("Description technique de l'erreur : ") + lecture.cause,
                               fondation::Messages::Style::Erreur);
        return false;
    }
    etat.BibliothequeProtegee = !GarderBibliothequeEntiere(lecture, chemin, messages);

    const qsizetype lus = lecture.enregistrements.size();
    // A trailing partial record reads its missing bytes as zeros and blanks.
    for (qsizetype k = 0; k < lus; ++k)
        etat.ModelesGraphiques[static_cast<std::size_t>(k + 1)] =
            DecoderGraphique(lecture.enregistrements[k]);
    etat.NbGraphiques = static_cast<int>(lus);
    etat.EnregistrementsLus.clear();
    for (const QByteArray& enregistrement : lecture.enregistrements)
        etat.EnregistrementsLus << Normalise(enregistrement);
    return true;
}

namespace {

// True when `a` and `b` are one model as far as an editor is concerned: they differ at most in
// what showing a model stamps into it (the places of the chart's elements, its 3D view, and the
// colour drawn for a black series), which every editor that merely opens a library writes.
bool MemeModele(const EnregistrementGraphique& a, const EnregistrementGraphique& b) {
    EnregistrementGraphique x = a;
    EnregistrementGraphique y = b;
    for (EnregistrementGraphique* m : {&x, &y}) {
        m->Titre = fondation::SansBlancs(m->Titre);
        m->ZoneTitre = m->ZoneTrace = m->ZoneLegende = m->ZoneNote = ZoneGraphique();
        m->Elevation3D = m->Rotation3D = 0;
    }
    const auto noire = [](const SerieGraphique& s) { return s.Rouge == 0 && s.Vert == 0 && s.Bleu == 0; };
    for (std::size_t s = 0; s < x.Series.size(); ++s)
        if (noire(x.Series[s]) || noire(y.Series[s])) {
            x.Series[s].Rouge = x.Series[s].Vert = x.Series[s].Bleu = 0;
            y.Series[s].Rouge = y.Series[s].Vert = y.Series[s].Bleu = 0;
        }
    return EncoderGraphique(x) == EncoderGraphique(y);
}

// Removes slot `k`; the editor's selection follows its model, and is lost with it.
void SupprimerModele(EtatGraphiques& etat, int k) {
    SupprimerGraphique(etat, k);
    if (etat.GraphiqueCourant == k)
        etat.GraphiqueCourant = 0;
    else if (etat.GraphiqueCourant > k)
        --etat.GraphiqueCourant;
}

// What another editor did to the library since it was read.
struct ChangementsAilleurs {
    // Models it added or changed, kept after these.
    int ajoutes = 0;
    // Of those, the ones that found no room.
    int sansPlace = 0;
    // Models it removed (or changed) that this editor had left as read: dropped here too.
    QStringList retires;
};

// Compares the library as read, the models of the editor and "graph.txt" as it is now. A model
// another editor added or changed is added after these, as far as room allows; a model it
// removed that this editor did not change is removed here too, so that it does not come back.
ChangementsAilleurs SuivreAutresEditeurs(EtatGraphiques& etat, const QString& chemin) {
    ChangementsAilleurs changements;
    const LectureBibliothequeGraphiques lecture = LireBibliothequeGraphiques(chemin);
    if (lecture.etat != LectureBibliothequeGraphiques::Etat::Lue) return changements;
    // A trailing partial record is read as the editor reads it, but never taken as a new model.
    const QList<EnregistrementGraphique> maintenant = lecture.Modeles();
    QList<EnregistrementGraphique> lus;
    for (const QByteArray& enregistrement : std::as_const(etat.EnregistrementsLus))
        lus << DecoderGraphique(enregistrement);

    // The models as read that the file still holds, one for one.
    QList<bool> retrouve(maintenant.size(), false);
    QList<int> disparus;
    QList<bool> pris(etat.NbGraphiques + 1, false);
    for (qsizetype i = 0; i < lus.size(); ++i) {
        qsizetype j = 0;
        while (j < maintenant.size() && (retrouve[j] || !MemeModele(lus[i], maintenant[j])))
            ++j;
        if (j == maintenant.size()) {
            disparus << static_cast<int>(i);
            continue;
        }
        retrouve[j] = true;
        // Laid out anew elsewhere, and not even shown here: the other's layout is kept.
        if (Normalise(lecture.enregistrements[j]) == etat.EnregistrementsLus[i]) continue;
        for (int k = 1; k <= etat.NbGraphiques; ++k) {
            EnregistrementGraphique& modele = etat.ModelesGraphiques[static_cast<std::size_t>(k)];
            if (pris[k] || Normalise(EncoderGraphique(modele)) != etat.EnregistrementsLus[i]) continue;
            modele = maintenant[j];
            pris[k] = true;
            break;
        }
    }
    // Gone elsewhere and left as read here: gone here too.
    for (const int i : std::as_const(disparus)) {
        for (int k = 1; k <= etat.NbGraphiques; ++k) {
            if (!MemeModele(etat.ModelesGraphiques[static_cast<std::size_t>(k)], lus[i])) continue;
            changements.retires << fondation::SansBlancs(
                etat.ModelesGraphiques[static_cast<std::size_t>(k)].Titre);
            SupprimerModele(etat, k);
            break;
        }
    }
    // New elsewhere: neither read nor held here.
    for (qsizetype j = 0; j < maintenant.size(); ++j) {
        if (retrouve[j] || lecture.enregistrements[j].size() < EnregistrementGraphique::Taille) continue;
        bool connu = false;
        for (int k = 1; k <= etat.NbGraphiques && !connu; ++k)
            connu = MemeModele(etat.ModelesGraphiques[static_cast<std::size_t>(k)], maintenant[j]);
        if (connu) continue;
        if (etat.NbGraphiques >= NbGraphiquesMax) {
            ++changements.sansPlace;
            continue;
        }
        etat.ModelesGraphiques[static_cast<std::size_t>(++etat.NbGraphiques)] = maintenant[j];
        ++changements.ajoutes;
    }
    return changements;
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
        // Told once the lock is given back: nobody's save waits on a message.
        fondation::MessagesDifferes differes(messages);
        // Held from looking at what the file holds now to replacing it.
        fondation::VerrouFichier verrou(chemin);
        if (verrou.Prendre(&erreur)) {
            const ChangementsAilleurs changements = SuivreAutresEditeurs(etat, chemin);
            QString copie;
            if (changements.sansPlace > 0) {
                QString cause;
                copie = CopierAuCote(chemin, cause);
                if (copie.isEmpty()) {
                    differes.AfficherBulle(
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
                contenu += EncoderGraphique(etat.ModelesGraphiques[static_cast<std::size_t>(k)]);
            if (fondation::EcrireFichierAtomique(chemin, contenu, &erreur)) {
                etat.EnregistrementsLus = Enregistrements(contenu);
                const int gardes = changements.ajoutes + changements.sansPlace;
                if (gardes > 0)
                    differes.AfficherBulle(
                        QStringLiteral("Bibliothèque de graphiques modifiée ailleurs"),
                        QStringLiteral("Le fichier des modèles de graphiques ") +
                            fondation::Guillemets(chemin) +
                            QStringLiteral(" a été enregistré par un autre éditeur depuis son ouverture : ") +
                            QString::number(gardes) +
                            QStringLiteral(" modèle(s) qu'il y a ajoutés ou modifiés sont conservés."),
                        changements.sansPlace == 0
                            ? QStringLiteral("Ils ont été ajoutés à la fin de la bibliothèque.")
                            : QStringLiteral("La bibliothèque étant pleine, le fichier tel qu'il était a été "
                                             "copié sous le nom ") +
                                  fondation::Guillemets(QFileInfo(copie).fileName()) + QStringLiteral(" ; ") +
                                  QString::number(changements.ajoutes) +
                                  QStringLiteral(" modèle(s) ont été ajoutés à la fin de la bibliothèque."),
                        fondation::Messages::Style::Erreur);
                if (!changements.retires.isEmpty())
                    differes.AfficherBulle(
                        QStringLiteral("Bibliothèque de graphiques modifiée ailleurs"),
                        QStringLiteral("Le fichier des modèles de graphiques ") +
                            fondation::Guillemets(chemin) +
                            QStringLiteral(" a été modifié ailleurs depuis son ouverture (un autre éditeur, "
                                           "un transfert) : ") +
                            QString::number(changements.retires.size()) +
                            QStringLiteral(" modèle(s) qui y ont été supprimés ou remplacés n'y sont pas "
                                           "remis : ") +
                            changements.retires.join(QStringLiteral(", ")) + u'.',
                        QStringLiteral("Ces modèles n'avaient pas été modifiés dans cet éditeur."),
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

int ImporterCodeGraphique(const QString& code, fondation::Messages& messagesAppelant) {
    EtatGraphiques& etat = Graphiques();
    // Told once the lock is given back.
    fondation::MessagesDifferes messages(messagesAppelant);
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
    // A code told to be erroneous is not kept.
    if (LireCodeGraphique(index, code, messages, LectureGraphique::Entiere) != LectureCodeGraphique::Lu)
        return 0;
    etat.NbGraphiques = index;
    if (!EnregistrerFichierGraphiques(messages)) {
        etat.NbGraphiques = index - 1;
        return 0;
    }
    return index;
}

} // namespace modeles_graphiques
