/*
 * Finds word processors on the disk and links one of them to the options. DetecterEditeurs
 * searches for each known executable and keeps the paths in one static array, which CocherEditeur
 * and AfficherCheminEditeurChoisi read later, so detection has to run before them. The kind of
 * editor is not stored: it is worked out from the file name of the linked path whenever it is
 * needed.
 */
#include "ChoixEditeur.h"

#include "foundation/Chemins.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"

#include <QFile>
#include <deque>
#include <filesystem>

namespace pilotes {

namespace {

const QString TitreChoixEditeur = QStringLiteral("Choix d'un éditeur de texte pour Quiltar");

bool EstSeparateur(QChar c) {
    return c == u'/' || c == u'\\';
}

// The file name of a path that may end with a separator; both separators are read, since an
// options file written on Windows keeps "\".
QString NomFichier(const QString& chemin) {
    QString texte = chemin.trimmed();
    // VerifierEditeur stores the path with a separator at its end; without this cut, the name of
    // "C:\Office\winword.exe\" would come out empty instead of "winword.exe".
    if (!texte.isEmpty() && EstSeparateur(texte.back())) texte.chop(1);
    qsizetype p = texte.size();
    while (p > 0 && !EstSeparateur(texte[p - 1]))
        --p;
    return texte.mid(p);
}

// Virtual file systems of the system: nothing to find there, and some never end.
bool EstDossierSysteme(const QString& dossier) {
    // The entries are full paths with a final "/", the form in which the search builds its
    // subfolders. Only these top folders need listing, since what lies below them is then not
    // queued.
    static const QStringList exclus = {QStringLiteral("/proc/"), QStringLiteral("/sys/"),
                                       QStringLiteral("/dev/"), QStringLiteral("/run/")};
    return exclus.contains(dossier);
}

} // namespace

QString NomExeEditeur(const fondation::OptionsEditeurSvg& options) {
    return NomFichier(options.CheminEditeur).toLower();
}

// Expects a bare file name; a full path gives Aucun.
Editeur EditeurDepuisNomExe(const QString& nomExe) {
    const QString nom = nomExe.trimmed().toLower();
    if (nom == u"winword.exe") return Editeur::Word;
    if (nom == u"wordpro.exe") return Editeur::WordPro;
    if (nom == u"soffice" || nom == u"soffice.bin" || nom == u"libreoffice" || nom == u"soffice.exe")
        return Editeur::OpenOffice;
    return Editeur::Aucun;
}

Editeur EditeurLie(const fondation::OptionsEditeurSvg& options) {
    return EditeurDepuisNomExe(NomExeEditeur(options));
}

QString NomEditeurAffiche(const QString& chemin) {
    const QString nom = NomFichier(chemin);
    if (chemin.trimmed().isEmpty() || nom.isEmpty()) return QStringLiteral("Aucun");
    switch (EditeurDepuisNomExe(nom)) {
    case Editeur::Word:
        return QStringLiteral("Microsoft Word");
    case Editeur::WordPro:
        return QStringLiteral("Lotus Word Pro");
    case Editeur::OpenOffice:
        return QStringLiteral("Sun OpenOffice");
    case Editeur::Aucun:
        break;
    }
    // An extension such as ".exe" goes; a Linux executable usually has none.
    QString base = nom;
    const qsizetype point = base.lastIndexOf(u'.');
    // Only one to four characters after the point count as an extension: "notepad.exe" becomes
    // "Notepad", while "editor.backup" keeps all its text. A point in first position is not cut,
    // as the name would become empty.
    if (point > 0 && base.size() - point - 1 >= 1 && base.size() - point - 1 <= 4) base.truncate(point);
    return base.left(1).toUpper() + base.mid(1).toLower();
}

void AfficherEditeur(fondation::OptionsEditeurSvg& options, const QString& chemin, FenetreEditeur& fenetre) {
    options.CheminEditeur = chemin.trimmed();
    fenetre.AfficherNomEditeur(NomEditeurAffiche(chemin));
}

void VerifierEditeur(fondation::OptionsEditeurSvg& options, FenetreEditeur& fenetre,
                     const std::function<void()>& ouvrirChoixEditeur) {
    // A reference, so the assignment below changes the options themselves. AfficherEditeur then
    // stores the path again, trimmed.
    QString& chemin = options.CheminEditeur;
    if (chemin.isEmpty()) {
        if (ouvrirChoixEditeur) ouvrirChoixEditeur();
        return;
    }
    chemin = fondation::AjouterAntislash(chemin);
    AfficherEditeur(options, chemin, fenetre);
}

void ValiderEditeur(fondation::OptionsEditeurSvg& options, const QString& chemin, FenetreEditeur& fenetre,
                    fondation::Messages& messages, const std::function<void()>& enregistrer) {
    const QString choisi = chemin.trimmed();
    // The message does not end the method: an empty path is stored and saved too, and the name
    // shown becomes "Aucun".
    if (choisi.isEmpty())
        messages.BoiteMessage(QStringLiteral("Le chemin de l'éditeur choisi est vide !"), TitreChoixEditeur,
                              fondation::Messages::Icone::Exclamation);
    // Must come before enregistrer, which receives no argument and so can only find the new path
    // in the options.
    options.CheminEditeur = choisi;
    if (enregistrer) enregistrer();
    AfficherEditeur(options, choisi, fenetre);
}

// The order matters: the same index serves for the paths found, the option buttons and
// IndexOpenOffice.
const std::array<QString, 3>& NomsExecutablesCherches() {
    static const std::array<QString, 3> noms = {QStringLiteral("winword.exe"), QStringLiteral("wordpro.exe"),
                                                QStringLiteral("soffice")};
    return noms;
}

// One array for the whole process, handed out by reference. Its entries are empty until
// DetecterEditeurs fills them, and each new detection overwrites them.
std::array<QString, 3>& CheminsEditeursTrouves() {
    static std::array<QString, 3> chemins;
    return chemins;
}

// Searches level by level from racine, so the match nearest to the root wins. The result is empty
// when nothing matches or the user cancels.
QString ChercherExecutable(const QString& nom, fondation::Progression& jauge, fondation::Messages& messages,
                           const QString& racine) {
    namespace fs = std::filesystem;
    jauge.Demarrer(QStringLiteral("Recherche de ") + nom + QStringLiteral(" sur votre PC"), 100);
    int valeur = 10;
    jauge.Avancer(valeur);

    QString reponse;
    std::deque<QString> file{fondation::AjouterAntislash(racine)};
    while (!file.empty()) {
        if (jauge.Annulee()) {
            messages.BoiteMessage(QStringLiteral("Recherche de ") + nom + QStringLiteral(" annulée."),
                                  TitreChoixEditeur, fondation::Messages::Icone::Information);
            break;
        }
        // The number of folders is not known in advance, so the gauge climbs by 5 per folder from
        // 10 and stays at 90 from the sixteenth on.
        if (valeur < 90) valeur += 5;
        // The gauge lets the window system run here: a click on its stop button is taken now.
        jauge.Avancer(valeur);

        const QString dossier = file.front();
        file.pop_front();
        // An unreadable folder, or one that vanishes while it is read, is skipped.
        std::error_code erreur;
        // With an error code given, a folder that cannot be opened sets erreur instead of
        // throwing, and the loop below does not start. The same code then receives the errors of
        // increment.
        fs::directory_iterator it(fs::path(QFile::encodeName(dossier).toStdString()),
                                  fs::directory_options::skip_permission_denied, erreur);
        QString trouve;
        for (; !erreur && it != fs::directory_iterator(); it.increment(erreur)) {
            const fs::directory_entry& entree = *it;
            const QString nomEntree = QFile::decodeName(entree.path().filename().native().c_str());
            // Hidden files and folders are both passed over, so nothing under a folder such as
            // ".cache" is searched.
            if (nomEntree.startsWith(u'.')) continue;
            std::error_code e;
            // Links to folders are not entered, otherwise a link to a parent folder could make the
            // search go round without end. A link to a program still counts, because status below
            // follows it.
            const bool lien = entree.is_symlink(e);
            if (!lien && entree.is_directory(e)) {
                const QString sousDossier = dossier + nomEntree + u'/';
                if (!EstDossierSysteme(sousDossier)) file.push_back(sousDossier);
                continue;
            }
            // A folder of that name, or a broken link, is no program.
            if (trouve.isEmpty() && nomEntree.compare(nom, Qt::CaseInsensitive) == 0 &&
                fs::exists(entree.status(e)) && !fs::is_directory(entree.status(e)))
                trouve = dossier + nomEntree;
        }
        if (!trouve.isEmpty()) {
            reponse = trouve;
            break;
        }
    }
    // Reached after a match, a cancellation or a fruitless search alike, so the gauge is closed in
    // each case.
    jauge.Avancer(100);
    jauge.Terminer();
    return reponse;
}

EtatChoixEditeur DetecterEditeurs(const fondation::OptionsEditeurSvg& options, fondation::Progression& jauge,
                                  fondation::Messages& messages, const QString& racine) {
    std::array<QString, 3>& trouves = CheminsEditeursTrouves();
    EtatChoixEditeur etat;
    for (int i = 0; i < 3; ++i) {
        trouves[i] = ChercherExecutable(NomsExecutablesCherches()[i], jauge, messages, racine).trimmed();
        etat.optionActive[i] = !trouves[i].isEmpty();
    }
    etat.conversionActive = !trouves[IndexOpenOffice].isEmpty();
    // Without OpenOffice the state shows 0, but the value in the options is left as it is.
    etat.conversion = etat.conversionActive ? options.ConversionDocOpenOffice : 0;
    const QString lie = options.CheminEditeur.trimmed();
    for (int i = 0; i < 3; ++i)
        etat.optionSelectionnee[i] = !trouves[i].isEmpty() && trouves[i] == lie;
    etat.lblPathEditeur = lie;
    // Showing the path selects the button that matches it, a trailing separator aside.
    if (!lie.isEmpty()) etat.optionSelectionnee = CocherEditeur(lie);
    return etat;
}

// Both sides get a final separator before they are compared, so "/usr/bin/soffice/" matches
// "/usr/bin/soffice". Case counts here, unlike in the search. The first test keeps an editor that
// was not found from matching an empty path.
std::array<bool, 3> CocherEditeur(const QString& chemin) {
    const std::array<QString, 3>& trouves = CheminsEditeursTrouves();
    std::array<bool, 3> selection{};
    for (int i = 0; i < 3; ++i)
        selection[i] = !trouves[i].trimmed().isEmpty() &&
                       fondation::AjouterAntislash(chemin) == fondation::AjouterAntislash(trouves[i]);
    return selection;
}

// The first button set wins; nullopt means that none is. The selection uses the index order of
// NomsExecutablesCherches.
std::optional<QString> AfficherCheminEditeurChoisi(const std::array<bool, 3>& selection) {
    for (int i = 0; i < 3; ++i)
        if (selection[i]) return CheminsEditeursTrouves()[i].trimmed();
    return std::nullopt;
}

// A blank name gives nullopt, so the caller can tell that no file was chosen.
std::optional<QString> CheminEditeurParcouru(const QString& nomChoisi) {
    const QString nom = nomChoisi.trimmed();
    if (nom.isEmpty()) return std::nullopt;
    return nom;
}

void SignalerAucunEditeur(fondation::Messages& messages, const QString& conseil) {
    messages.AfficherBulle(fondation::ErreurDetectee, AucunEditeurLie, conseil,
                           fondation::Messages::Style::Erreur);
}

} // namespace pilotes
