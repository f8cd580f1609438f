/*
 * Locates Kalvo's folders and files on this system and loads the organisations and the current
 * case into the state that Fondation() returns. Stored case folders stay as written in that state
 * and are translated by CheminKalvo each time they are used, so the same selection works after the
 * installation has moved. Entry 0 of the selection must be filled before its identity record is
 * read: the command line route sets it, checks it, then hands over to the same reading function as
 * the other callers. Failures are told through Messages and also show in the returned value.
 */
#include "DossierKalvo.h"

#include "Chemins.h"
#include "Enregistrement.h"
#include "Fichiers.h"
#include "Fondation.h"
#include "Interaction.h"
#include "LigneCommandeProgramme.h"
#include "OptionsQuiltar.h"
#include "OutilsTexte.h"
#include "ResolveurFichiers.h"

#include <QFileInfo>

namespace fondation {

namespace {

// A folder of the installation; an empty one stands for the current folder.
QString DossierOuCourant(const QString& dossier) {
    return dossier.trimmed().isEmpty() ? QStringLiteral("./") : AjouterAntislash(dossier);
}

// The entry `nom` of `dossier`, found without regard to case; the name as given when there is none.
QString EntreeDossier(const QString& dossier, const QString& nom) {
    // `dossier` must already end with "/", since the fallback simply joins the two strings; the
    // callers here see to that.
    const QString trouve = ResoudreNomFichier(dossier, nom);
    return trouve.isEmpty() ? dossier + nom : trouve;
}

// Worked out anew at each call, so a change of RepKalvo takes effect at once. The result is never
// empty: a missing folder still gives the path where it should be, which the existence test and
// the message need.
QString DossierParamLog() {
    return EntreeDossier(DossierOuCourant(Fondation().Dossiers.RepKalvo), QStringLiteral("ParamLog"));
}

} // namespace

QString CheminKalvo(const QString& chemin, const QString& repKalvo) {
    const QString texte = SansBlancs(chemin);
    const QString lu = CheminDepuisWindows(texte);
    // Tested on the text before translation, because `lu` has already lost the drive letter that
    // marks a Windows path.
    const bool windows = texte.size() >= 2 && texte[1] == u':' && texte[0].isLetter();
    if (!windows || lu.isEmpty() || QFileInfo::exists(lu)) return lu;
    const QStringList parties = lu.split(u'/', Qt::SkipEmptyParts);
    const QString base = DossierOuCourant(repKalvo);
    // Each pass drops one more leading folder. With "/Kalvo/Dossiers/A12/" and the base "/srv/k/",
    // the first pass looks for /srv/k/Kalvo/Dossiers/A12 and the second for /srv/k/Dossiers/A12.
    // Going from the longest tail to the shortest keeps a bare last name from matching before a
    // fuller path.
    for (qsizetype debut = 0; debut < parties.size(); ++debut) {
        QString trouve = base;
        // One level at a time, so that each folder's case is matched separately; an empty result
        // means this level was not found and ends the pass.
        for (qsizetype i = debut; i < parties.size() && !trouve.isEmpty(); ++i)
            trouve = ResoudreNomFichier(AjouterAntislash(trouve), parties[i]);
        if (trouve.isEmpty()) continue;
        // With no Kalvo folder the base was "./", which is taken off again: "./Images/logo.png" is
        // returned as "Images/logo.png".
        if (repKalvo.trimmed().isEmpty()) trouve.remove(0, base.size());
        // Splitting lost the final "/", which callers may rely on to tell a folder, so it is put
        // back when the path read had one.
        return lu.endsWith(u'/') ? AjouterAntislash(trouve) : trouve;
    }
    return lu;
}

QString CheminParamKalvo() {
    return EntreeDossier(AjouterAntislash(DossierParamLog()), QStringLiteral("Kalvo.par"));
}

ResultatParamKalvo LireParamKalvo(Messages& messages) {
    EtatFondation& etat = Fondation();
    // Checked before anything is decoded: on this return the organisations and NumOrganisme keep
    // their earlier values.
    if (!DossierExiste(DossierParamLog())) {
        messages.BoiteMessage(
            QStringLiteral(
                "WinKalvo est introuvable ! Détail de l'erreur : Chemin d'accès introuvable\r\r"
                "Veuillez vérifier que Quiltar a bien été installé dans le répertoire de Kalvo ! Merci.\r\r"
                "Si c'est bien le cas, vérifier que le fichier Kalvo.par est bien présent dans :\r\r") +
                DossierOuCourant(etat.Dossiers.RepKalvo) + QStringLiteral("ParamLog/\r\r") +
                CliquerOkPourFermer,
            QString(), Messages::Icone::Aucune);
        return ResultatParamKalvo::DossierAbsent;
    }
    // A file that cannot be read is told, then taken as a missing one: no organisations.
    const QString chemin = CheminParamKalvo();
    const LectureFichier lecture = LireFichierOrdinaire(chemin, 0, TailleParamKalvo);
    if (lecture.etat == LectureFichier::Etat::Illisible)
        messages.BoiteMessage(FichierIllisible(chemin, lecture.cause) +
                                  QStringLiteral("\r\rLes organismes de Kalvo restent vides."),
                              QString(), Messages::Icone::Aucune);
    // Empty when the file is missing or unreadable; the decoding below still runs and overwrites
    // every organisation with zeros and blanks.
    const QByteArray& octets = lecture.octets;
    // The block between the organisations holds Kalvo's other parameters, which Quiltar does not use.
    const LecteurEnregistrement lecteur(octets);
    // Organisation 0 sits alone at the start of the file, and the others follow one another from
    // PositionOrganismes1a19. Hence the `i - 1`: organisation 3 is two record sizes after that
    // position.
    etat.Organismes[0] = DecoderOrganisme(lecteur, 0);
    for (int i = 1; i < NbOrganismes; ++i)
        etat.Organismes[i] =
            DecoderOrganisme(lecteur, PositionOrganismes1a19 + (i - 1) * EnregistrementOrganisme::Taille);
    etat.NumOrganisme = lecteur.Entier16(PositionNumOrganisme);
    return lecture.etat == LectureFichier::Etat::Illisible ? ResultatParamKalvo::ErreurLecture
                                                           : ResultatParamKalvo::Lu;
}

QString CheminDossierSelection(int k) {
    return CheminDossierSelection(Fondation(), k);
}

QString CheminDossierSelection(const EtatFondation& etat, int k) {
    // Guards the array accesses below, so any `k` may be passed.
    if (k < 0 || k >= NbDossiersSelection) return {};
    const QString rep = CheminKalvo(etat.RepDossier[k], etat.Dossiers.RepKalvo);
    const QString nom = etat.NomDossier[k].trimmed();
    if (rep.isEmpty() || nom.isEmpty()) return {};
    // The folder need not exist: when no entry matches, the name as stored is used, and callers
    // test the result themselves.
    return AjouterAntislash(EntreeDossier(AjouterAntislash(rep), nom));
}

bool LireEnregistrementDossier(Messages& messages) {
    return LireEnregistrementDossier(Fondation(), messages);
}

bool LireEnregistrementDossier(EtatFondation& etat, Messages& messages) {
    // No case selected is a normal situation, not a failure; InfoDossier is left as it was.
    if (etat.RepDossier[0].trimmed().isEmpty() || etat.NomDossier[0].trimmed().isEmpty()) return true;
    const QString dossierCas = CheminDossierSelection(etat, 0);
    // The identity file bears the name of its folder: case A12 is described by A12/A12.
    const QString fichier = ResoudreNomFichier(dossierCas, etat.NomDossier[0].trimmed());
    // Something else in the identity file's place is not a missing file, nor is a link that loops:
    // reading it says what.
    if (fichier.isEmpty() || (!FichierExiste(fichier, AttributDossier) &&
                              LireFichierOrdinaire(fichier, 0, 0).etat == LectureFichier::Etat::Absent))
        etat.NomDossier[0].clear();
    // Tested apart from the name, so a case that has gone can lose its name while its parent
    // folder stays selected.
    if (!DossierExiste(CheminKalvo(etat.RepDossier[0], etat.Dossiers.RepKalvo))) etat.RepDossier[0].clear();
    if (etat.RepDossier[0].trimmed().isEmpty() || etat.NomDossier[0].trimmed().isEmpty()) return true;

    QByteArray octets;
    QString erreur;
    // A file shorter than the record still counts as read, and its missing fields decode as zeros
    // and blanks. On failure the selection and InfoDossier are both kept.
    if (!LireOctetsFichier(fichier, 0, EnregistrementDossier::Taille, octets, &erreur)) {
        messages.AfficherBulle(
            QStringLiteral("Lecture du dossier impossible"),
            QStringLiteral("Le fichier d'identité du dossier \"%1\" n'a pas pu être lu.").arg(fichier),
            DescriptionTechnique(erreur), Messages::Style::Erreur);
        return false;
    }
    etat.InfoDossier = DecoderDossier(LecteurEnregistrement(octets));
    return true;
}

bool DossierDepuisLigneCommande(Messages& messages) {
    EtatFondation& etat = Fondation();
    QString chemin = CheminDepuisWindows(
        Remplacer(ArgumentLigneCommande(2), QStringLiteral("#zqv#"), QStringLiteral(" ")));
    // Adding the "/" and then cutting it makes "/D/A12" and "/D/A12/" equal, so the last "/" found
    // below is the one before the case name.
    chemin = AjouterAntislash(chemin);
    chemin.chop(1);
    const qsizetype p = chemin.lastIndexOf(u'/');
    // Without any "/" the selection is not touched, and the case already chosen is read instead.
    if (p >= 0) {
        // Only a case folder becomes the current case: a folder holding its identity file, a file
        // named as it.
        const QString avantRep = etat.RepDossier[0];
        const QString avantNom = etat.NomDossier[0];
        // "/D/A12" gives the folder "/D/" and the name "A12". They go into the shared state before
        // being checked because CheminDossierSelection takes them from there, so each refusal must
        // restore the saved pair.
        etat.RepDossier[0] = chemin.left(p + 1);
        etat.NomDossier[0] = chemin.mid(p + 1);
        const QString dossierCas = CheminDossierSelection(etat, 0);
        const QString identite = ResoudreNomFichier(dossierCas, etat.NomDossier[0].trimmed());
        QString raison;
        if (dossierCas.isEmpty() || !DossierExiste(dossierCas))
            raison = QStringLiteral("ce n'est pas un dossier");
        else if (identite.isEmpty())
            raison = QStringLiteral("il n'a pas de fichier d'identité \"%1\"").arg(etat.NomDossier[0]);
        else if (!QFileInfo(identite).isFile())
            raison = QStringLiteral("son fichier d'identité \"%1\" n'est pas un fichier").arg(identite);
        if (!raison.isEmpty()) {
            etat.RepDossier[0] = avantRep;
            etat.NomDossier[0] = avantNom;
            messages.AfficherBulle(
                QStringLiteral("Dossier Kalvo introuvable"),
                QStringLiteral("\"%1\" n'est pas un dossier Kalvo : %2.").arg(chemin, raison),
                QStringLiteral("Le dossier courant reste celui qui était choisi."), Messages::Style::Erreur);
            return false;
        }
    }
    // This may itself clear entry 0, which is why the path is asked for again before the case is
    // remembered.
    const bool lu = LireEnregistrementDossier(messages);
    // A case that is there serves for the session, even one the options file cannot keep.
    if (p >= 0 && !CheminDossierSelection(etat, 0).isEmpty()) DossierMemorisable(etat, 0, messages);
    // False here means the identity record could not be read; the case remains selected all the
    // same.
    return lu;
}

} // namespace fondation
