/*
 * Lists, copies, deletes, renames and converts what passes between the program's own folders and a
 * chosen one. The tab decides the kind: tables and graphs are entries inside one library file per
 * folder, while templates and documents are files of their own. Cotes turns tab, mode and folder
 * into two sides, ListerCote reads a side into lines, and CopierLignes or SupprimerLigne act on
 * those lines later. A library may change in between, so both check a library line's number
 * against its title on a new read before they act. Outcomes come back as return values, and
 * explanations go through the caller's messages.
 */
#include "TransfertModeles.h"

#include "foundation/Chemins.h"
#include "foundation/Codec1252.h"
#include "foundation/Fichiers.h"
#include "foundation/Interaction.h"
#include "foundation/ListesFichiers.h"
#include "foundation/MessagesDifferes.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "foundation/pilotes/ConversionSansTete.h"
#include "foundation/pilotes/EnregistrementSous.h"
#include "foundation/pilotes/PilotesTraitementTexte.h"
#include "generator/ContexteGeneration.h"
#include "generator/Interpreteur.h"
#include "generator/MessagesGenerateur.h"
#include "graph_models/GestGraph.h"
#include "table_models/BibliothequeTableaux.h"
#include "table_models/ModeleTableau.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace documents {

namespace {

// An empty folder stays empty instead of becoming "/", the root: callers test for empty to know
// that no folder is set.
QString AvecSeparateur(const QString& dossier) {
    if (dossier.isEmpty() || dossier.endsWith(u'/')) return dossier;
    return dossier + u'/';
}

// Strict on purpose, where Existe is broad: a link is refused even when it leads to a regular
// file, since QFileInfo follows links in exists() and isFile(). Use this one for what is read or
// listed, Existe for what could be overwritten.
bool EstFichierOrdinaire(const QString& chemin) {
    const QFileInfo info(chemin);
    return info.exists() && info.isFile() && !info.isSymLink();
}

bool Existe(const QString& chemin) {
    // A dangling link or a pipe is in the way as much as a file.
    return QFileInfo(chemin).exists() || QFileInfo(chemin).isSymLink();
}

// Only the two tabs made of separate files come here. The extensions all have three letters, and
// the code below counts on it when it cuts 4 characters for a bare name or 3 to change the format.
QStringList ExtensionsOnglet(OngletTransfert onglet) {
    if (onglet == OngletTransfert::ModelesDocument) return {QStringLiteral("qvt")};
    return {QStringLiteral("rtf"), QStringLiteral("doc"), QStringLiteral("lwp")};
}

// The library is the fixed-size records end to end, with nothing between them, so a model's place
// in the list is its number in the file. The whole file is rewritten each time: the caller passes
// the complete list, not just the change.
bool EcrireGraphiques(const QString& chemin,
                      const QList<modeles_graphiques::EnregistrementGraphique>& graphiques,
                      fondation::Messages& messages) {
    QByteArray octets;
    octets.reserve(graphiques.size() * modeles_graphiques::EnregistrementGraphique::Taille);
    for (const modeles_graphiques::EnregistrementGraphique& g : graphiques)
        octets += modeles_graphiques::EncoderGraphique(g);
    QString erreur;
    if (fondation::EcrireFichierAtomique(chemin, octets, &erreur)) return true;
    messages.AfficherBulle(QStringLiteral("Erreur : bibliothèque de graphiques non enregistrée."),
                           QStringLiteral("Le fichier ") + generateur::EntreGuillemets(chemin) +
                               QStringLiteral(" n'a pas pu être écrit."),
                           fondation::DescriptionTechnique(erreur), fondation::Messages::Style::Erreur);
    return false;
}

// The editor holds at most 50: a longer library would lose the models past them. True, told,
// when `lecture` has no room for one more. Whole models only count: a cut tail is kept beside the
// library, never written back into it.
bool BibliothequePleine(const modeles_graphiques::LectureBibliothequeGraphiques& lecture,
                        const QString& pasCopie, fondation::Messages& messages) {
    // The room is for one more model: with a maximum of 50, a library of 49 passes and ends at 50,
    // and one of 50 is refused.
    if (lecture.entiers < modeles_graphiques::NbGraphiquesMax) return false;
    messages.AfficherBulle(
        QStringLiteral("Erreur :  copie du modèle impossible."),
        lecture.entiers == modeles_graphiques::NbGraphiquesMax
            ? QStringLiteral(
                  "La bibliothèque de destination contient déjà %1 modèles de graphique, le maximum.")
                  .arg(modeles_graphiques::NbGraphiquesMax)
            : QStringLiteral(
                  "La bibliothèque de destination contient %1 modèles de graphique, plus que les %2 "
                  "que Quiltar gère.")
                  .arg(lecture.entiers)
                  .arg(modeles_graphiques::NbGraphiquesMax),
        pasCopie, fondation::Messages::Style::Erreur);
    return true;
}

// Reads the destination twice. The first read, without the lock, serves to refuse early and to ask
// about a duplicate title; the second, under the lock, is the one that is extended and written
// back. Writing back the first would drop whatever was saved while the question was open.
ResultatCopie CopierGraphique(const QString& source, const QString& destination, const LigneTransfert& ligne,
                              ActionsTransfert& actions) {
    const QString nom = ligne.nom.trimmed();
    const QString pasCopie = QStringLiteral("Le modèle ") + nom + QStringLiteral(" n'a pas été copié.");
    const auto origine = LireGraphiquesTransfert(source, actions.messages, pasCopie);
    if (!origine) return ResultatCopie::Refuse;
    const QList<modeles_graphiques::EnregistrementGraphique> modelesSource = origine->Modeles();
    // The line's number counts from 1, as ListerCote gave it, and the list from 0: number 3 is
    // modelesSource[2]. The source may have shrunk since it was listed, hence the upper bound.
    if (ligne.numero < 1 || ligne.numero > modelesSource.size()) {
        actions.messages.AfficherBulle(QStringLiteral("Impossibilité de copier un modèle"),
                                       QStringLiteral("Le modèle de graphique ") + nom +
                                           QStringLiteral(" est introuvable : il n'a pas été transféré."),
                                       QString(), fondation::Messages::Style::Erreur);
        return ResultatCopie::Refuse;
    }
    modeles_graphiques::EnregistrementGraphique copie = modelesSource[ligne.numero - 1];
    copie.Titre = modeles_graphiques::ChampFixe(copie.Titre.trimmed(),
                                                modeles_graphiques::EnregistrementGraphique::LargeurTitre);
    // A number still in range may now point to another model if the source was rewritten since the
    // listing. Comparing titles catches it: a line shown as "Ventes", number 3, is refused when
    // record 3 now bears another title. Both sides are trimmed because the stored title is fitted
    // to a fixed width.
    if (copie.Titre.trimmed() != nom) {
        actions.messages.AfficherBulle(QStringLiteral("Erreur :  copie du modèle impossible."),
                                       QStringLiteral("Problème d'intitulé : transfert du modèle ") + nom +
                                           QStringLiteral(" annulé."),
                                       QString(), fondation::Messages::Style::Erreur);
        return ResultatCopie::Refuse;
    }
    // Asked before the lock is taken: no other save waits on the user's answer.
    {
        // This `lue` ends with the block, so the list read before the question cannot be written
        // back by mistake further down.
        const auto lue = LireGraphiquesTransfert(destination, actions.messages, pasCopie);
        if (!lue || BibliothequePleine(*lue, pasCopie, actions.messages)) return ResultatCopie::Refuse;
        for (const modeles_graphiques::EnregistrementGraphique& g : lue->Modeles())
            if (g.Titre.trimmed() == nom) {
                // A title may appear twice in a library, so a duplicate is only confirmed. No is
                // the default answer, and anything but Yes leaves the destination untouched.
                if (actions.questions.Demander(QStringLiteral("Il existe déjà un graphique nommé ") + nom +
                                                   QStringLiteral(". Ajouter quand même ?"),
                                               QStringLiteral("Demande de confirmation"),
                                               fondation::Questions::Boutons::OuiNon, fondation::Reponse::Non,
                                               fondation::Questions::Icone::Aucune) !=
                    fondation::Reponse::Oui)
                    return ResultatCopie::Refuse;
                // One question is enough, even when several models already bear the title.
                break;
            }
    }
    // Told once the lock is given back.
    fondation::MessagesDifferes messages(actions.messages);
    // Held from reading the library to writing it back: a copy made meanwhile is not lost.
    fondation::VerrouFichier verrou(destination);
    // The lock is declared after `messages`, so it is released first when the function returns, on
    // every path; swapping the two declarations would have the messages told while other saves
    // still wait.
    if (QString cause; !verrou.Prendre(&cause)) {
        messages.AfficherBulle(QStringLiteral("Erreur : bibliothèque de graphiques non enregistrée."),
                               QStringLiteral("Le fichier ") + generateur::EntreGuillemets(destination) +
                                   QStringLiteral(" n'a pas pu être écrit. ") + pasCopie,
                               fondation::DescriptionTechnique(cause), fondation::Messages::Style::Erreur);
        return ResultatCopie::Refuse;
    }
    // A library that cannot be read is never replaced by one holding the copy alone, nor one
    // read in part before what could not be read is kept beside it.
    const auto lue = LireGraphiquesTransfert(destination, messages, pasCopie);
    // The order of the tests matters: fullness is checked again because another copy may have
    // taken the last place during the question, and only a library that will really be rewritten
    // has its unread remainder kept beside it.
    if (!lue || BibliothequePleine(*lue, pasCopie, messages) ||
        !modeles_graphiques::GarderBibliothequeEntiere(*lue, destination, messages, pasCopie))
        return ResultatCopie::Refuse;
    // What was kept beside it is left out: the library takes its whole models and the copy.
    QList<modeles_graphiques::EnregistrementGraphique> cible = lue->ModelesEntiers();
    // Added at the end, so the models already there keep their numbers and lines listed earlier
    // still match them.
    cible << copie;
    return EcrireGraphiques(destination, cible, messages) ? ResultatCopie::Copie : ResultatCopie::Refuse;
}

// Copies one file under the name it already has. Unlike a graph with a duplicate title, a name
// already taken is refused outright, without a question.
ResultatCopie CopierFichier(OngletTransfert onglet, const QString& source, const QString& destination,
                            ActionsTransfert& actions) {
    const auto exclamation = fondation::Messages::Icone::Exclamation;
    if (!EstFichierOrdinaire(source)) {
        actions.messages.BoiteMessage(source + QStringLiteral(" introuvable !"), QString(), exclamation);
        return ResultatCopie::Refuse;
    }
    // Existe also counts a dangling link, which the write below, told to follow links, would
    // otherwise go through to create a file somewhere else.
    if (Existe(destination)) {
        actions.messages.BoiteMessage(
            destination + (onglet == OngletTransfert::ModelesDocument
                               ? QStringLiteral(" existe déjà ! Le modèle n'a pas été copié.")
                               : QStringLiteral(" existe déjà ! Le document n'a pas été copié.")),
            QString(), exclamation);
        return ResultatCopie::Refuse;
    }
    const fondation::LectureFichier lecture = fondation::LireFichierOrdinaire(source);
    QString erreur;
    // A failed read and a failed write end in the same message; `erreur` carries the cause of
    // whichever came first, and nothing is written when the read failed.
    if (!lecture.Lu())
        erreur = lecture.cause;
    else if (fondation::EcrireFichierAtomique(destination, lecture.octets, &erreur,
                                              fondation::LienSymbolique::Suivre))
        return ResultatCopie::Copie;
    actions.messages.AfficherBulle(
        QStringLiteral("Erreur : copie impossible."),
        QStringLiteral("Le fichier ") + generateur::EntreGuillemets(source) +
            QStringLiteral(" n'a pas pu être copié vers ") + generateur::EntreGuillemets(destination) + u'.',
        fondation::DescriptionTechnique(erreur), fondation::Messages::Style::Erreur);
    return ResultatCopie::Refuse;
}

// No is the default and only an explicit Yes gives true, so a question closed or answered by
// default never deletes or replaces anything.
bool Confirmer(fondation::Questions& questions, const QString& texte, const QString& titre,
               fondation::Questions::Icone icone = fondation::Questions::Icone::Exclamation) {
    return questions.Demander(texte, titre, fondation::Questions::Boutons::OuiNon, fondation::Reponse::Non,
                              icone) == fondation::Reponse::Oui;
}

// Returns false once the failure has been told, so callers pass the result on without a second
// message.
bool SupprimerFichierTransfert(const QString& chemin, fondation::Messages& messages) {
    QString cause;
    if (fondation::SupprimerFichierSignale(chemin, cause)) return true;
    messages.AfficherBulle(QStringLiteral("Erreur : suppression impossible."),
                           QStringLiteral("Le fichier ") + generateur::EntreGuillemets(chemin) +
                               QStringLiteral(" n'a pas pu être supprimé."),
                           fondation::DescriptionTechnique(cause), fondation::Messages::Style::Erreur);
    return false;
}

} // namespace

// The program's side for a tab, ending in a separator, or empty when that folder is not set;
// CopierLignes then treats it as absent.
QString CoteProgramme(OngletTransfert onglet, const DossiersTransfert& dossiers) {
    switch (onglet) {
    case OngletTransfert::Tableaux:
        return AvecSeparateur(dossiers.repQuiltar);
    case OngletTransfert::Graphiques:
        return AvecSeparateur(dossiers.repModelGraph);
    case OngletTransfert::ModelesDocument:
        return AvecSeparateur(dossiers.repModlDocs);
    case OngletTransfert::Documents:
        return AvecSeparateur(dossiers.dossierCas);
    }
    // Reached only by a value outside the four tabs. With no default case, the compiler can point
    // out a tab added to the enumeration and forgotten here.
    return {};
}

// The two modes swap the same two folders. The chosen folder is also carried on its own, because
// CopierLignes must tell it from the program's folder whichever way the copy goes.
CotesTransfert Cotes(OngletTransfert onglet, ModeTransfert mode, const QString& dossierChoisi,
                     const DossiersTransfert& dossiers) {
    const QString programme = CoteProgramme(onglet, dossiers);
    const QString choisi = AvecSeparateur(dossierChoisi);
    // Both folders have already been through AvecSeparateur, so later code can join a file name
    // directly and compare the sides as plain strings.
    if (mode == ModeTransfert::Copie) return {programme, choisi, choisi};
    return {choisi, programme, choisi};
}

// Meaningful for the two library tabs only: any tab other than graphs gets the tables' name, so
// callers choose the tab before they ask.
QString FichierBibliotheque(OngletTransfert onglet) {
    return onglet == OngletTransfert::Graphiques ? QStringLiteral("graph.txt")
                                                 : QStringLiteral("tableaux.txt");
}

QString LibelleTypeGraphique(int type) {
    static const char16_t* const libelles[] = {u"barres 3D", u"barres 2D", u"courbes 3D",  u"courbes 2D",
                                               u"aires 3D",  u"aires 2D",  u"escalier 3D", u"escalier 2D",
                                               u"combi 3D",  u"combi 2D",  u"secteurs 2D", u"XY 2D"};
    // Types count from 1 and the table from 0: type 1 gives "barres 3D", type 12 gives "XY 2D",
    // and 0 or 13 would read outside the table. A label added to the table needs this bound raised
    // with it.
    if (type < 1 || type > 12) return QStringLiteral("inconnu");
    return QString::fromUtf16(libelles[type - 1]);
}

QString LibelleTypeFichier(const QString& nom) {
    // Goes by the last three letters in any case, so "bilan.Doc" is shown as a Word document. A
    // name with another ending gets an empty label.
    const QString extension = nom.right(3).toUpper();
    if (extension == u"QVT") return QStringLiteral("Modèle Quiltar");
    if (extension == u"RTF") return QStringLiteral("Rich Text Format");
    if (extension == u"DOC") return QStringLiteral("Microsoft Word");
    if (extension == u"LWP") return QStringLiteral("Lotus Word Pro");
    return {};
}

// Only the unreadable state counts as a failure, told here with `consequence` as the effect on the
// caller's work. Every other state is handed back, and the caller must still look at how many
// whole models it holds before it writes.
std::optional<modeles_graphiques::LectureBibliothequeGraphiques>
LireGraphiquesTransfert(const QString& chemin, fondation::Messages& messages, const QString& consequence) {
    modeles_graphiques::LectureBibliothequeGraphiques lecture =
        modeles_graphiques::LireBibliothequeGraphiques(chemin);
    if (lecture.etat != modeles_graphiques::LectureBibliothequeGraphiques::Etat::Illisible) return lecture;
    messages.AfficherBulle(QStringLiteral("Erreur : bibliothèque de graphiques illisible."),
                           fondation::FichierIllisible(chemin, lecture.cause), consequence,
                           fondation::Messages::Style::Erreur);
    return std::nullopt;
}

// Builds the lines that the copy and the deletions take back later. For a library entry, `numero`
// is its place counted from 1 and `fichier` is empty; for a file, `numero` is 0 and `fichier`
// holds the full name.
QList<LigneTransfert> ListerCote(OngletTransfert onglet, const QString& dossier,
                                 fondation::Messages& messages) {
    QList<LigneTransfert> lignes;
    // Without this, the library's bare name would be looked up in the current directory.
    if (dossier.isEmpty()) return lignes;
    const QString chemin = AvecSeparateur(dossier);
    switch (onglet) {
    case OngletTransfert::Tableaux: {
        modeles_tableaux::EtatModelesTableaux modeles;
        modeles_tableaux::EtatBibliothequeTableaux etat;
        modeles_tableaux::LireFichierTableaux(chemin + FichierBibliotheque(onglet), false, messages, modeles,
                                              etat);
        // Starts at 1: slot 0 of the table array is not listed as a model, so the index is used as
        // the number without adding one. The graphs below sit in a list that starts at 0 and need
        // the + 1.
        for (std::size_t i = 1; i < modeles.ModelesTableaux.size(); ++i)
            lignes.append({modeles.ModelesTableaux[i].Nom.trimmed(),
                           modeles.ModelesTableaux[i].Dossier.trimmed(), QString(), static_cast<int>(i)});
        break;
    }
    case OngletTransfert::Graphiques: {
        const auto lecture = LireGraphiquesTransfert(chemin + FichierBibliotheque(onglet), messages);
        // An unreadable library has already been told by the read, and the side then simply shows
        // no lines.
        const QList<modeles_graphiques::EnregistrementGraphique> graphiques =
            lecture ? lecture->Modeles() : QList<modeles_graphiques::EnregistrementGraphique>();
        for (qsizetype i = 0; i < graphiques.size(); ++i)
            lignes.append({graphiques[i].Titre, LibelleTypeGraphique(graphiques[i].TypeGraphique), QString(),
                           static_cast<int>(i + 1)});
        break;
    }
    case OngletTransfert::ModelesDocument:
    case OngletTransfert::Documents: {
        QString cause;
        const auto fichiers = fondation::ListerFichiers(chemin, ExtensionsOnglet(onglet), &cause);
        // A folder that cannot be read is told apart from one that holds no matching file, since
        // both leave the list empty.
        if (!fichiers) {
            messages.AfficherBulle(QStringLiteral("Dossier illisible."),
                                   QStringLiteral("Le dossier ") + generateur::EntreGuillemets(chemin) +
                                       QStringLiteral(" ne peut pas être lu."),
                                   fondation::DescriptionTechnique(cause),
                                   fondation::Messages::Style::Erreur);
            break;
        }
        // Links and folders bearing a right extension are left out, because CopierFichier would
        // refuse them. The name shown loses its last 4 characters, "bilan.rtf" becoming "bilan",
        // while the full name is kept for the later operations.
        for (const fondation::ElementListe& fichier : *fichiers)
            if (EstFichierOrdinaire(chemin + fichier.nom))
                lignes.append({fichier.nom.chopped(4), LibelleTypeFichier(fichier.nom), fichier.nom, 0});
        break;
    }
    }
    return lignes;
}

// Gives one result for each line, in the order of `lignes`, so the caller can match them by
// position. A refused line does not stop the ones after it.
std::vector<ResultatCopie> CopierLignes(OngletTransfert onglet, const CotesTransfert& cotes,
                                        const QList<LigneTransfert>& lignes, ActionsTransfert& actions) {
    std::vector<ResultatCopie> resultats;
    // The program's own folder is made when missing; a chosen folder that is gone is not.
    const QString programme = cotes.source == cotes.choisi ? cotes.destination : cotes.source;
    // The folder is created last in the chain: with no usable chosen folder, nothing is made on
    // the program's side. mkpath also succeeds when the folder is already there.
    const bool dossiersPresents = !cotes.choisi.isEmpty() && !programme.isEmpty() &&
                                  QFileInfo(cotes.choisi).isDir() && QDir().mkpath(programme);
    modeles_tableaux::EtatModelesTableaux modeles;
    modeles_tableaux::EtatBibliothequeTableaux etat;
    // The source tables are read once for the whole batch, whereas each graph copy reads its
    // source again.
    if (dossiersPresents && onglet == OngletTransfert::Tableaux)
        modeles_tableaux::LireFichierTableaux(cotes.source + FichierBibliotheque(onglet), true,
                                              actions.messages, modeles, etat);
    for (const LigneTransfert& ligne : lignes) {
        // Tested inside the loop so that each line still gets its own result.
        if (!dossiersPresents) {
            actions.messages.BoiteMessage(QStringLiteral("Le répertoire de destination n'existe pas !"),
                                          QStringLiteral("Copie annulée"),
                                          fondation::Messages::Icone::Exclamation);
            resultats.push_back(ResultatCopie::DossierAbsent);
            continue;
        }
        switch (onglet) {
        case OngletTransfert::Tableaux: {
            // Slot 0 is no model, so the valid numbers run from 1 to size - 1. With 4 slots,
            // number 3 is the last model and 4 is out. The name must match as well, in case the
            // library changed since it was listed.
            const bool memeModele =
                ligne.numero >= 1 && ligne.numero < static_cast<int>(modeles.ModelesTableaux.size()) &&
                modeles.ModelesTableaux[static_cast<std::size_t>(ligne.numero)].Nom.trimmed() ==
                    ligne.nom.trimmed();
            if (!memeModele) {
                actions.messages.AfficherBulle(QStringLiteral("Erreur :  copie du modèle impossible."),
                                               QStringLiteral("Problème d'intitulé : transfert du modèle ") +
                                                   ligne.nom.trimmed() + QStringLiteral(" annulé."),
                                               QString(), fondation::Messages::Style::Erreur);
                resultats.push_back(ResultatCopie::Refuse);
                // Leaves the switch, not the loop: the next line is still handled.
                break;
            }
            // The destination's state is kept apart from the source's, and starts anew for each
            // line because the previous copy may have changed that file.
            modeles_tableaux::EtatBibliothequeTableaux etatDestination;
            resultats.push_back(modeles_tableaux::CopierTableauDansFichier(
                                    cotes.destination + FichierBibliotheque(onglet), ligne.numero,
                                    actions.dossierCopies, actions.messages, modeles, etatDestination)
                                    ? ResultatCopie::Copie
                                    : ResultatCopie::Refuse);
            break;
        }
        case OngletTransfert::Graphiques:
            resultats.push_back(CopierGraphique(cotes.source + FichierBibliotheque(onglet),
                                                cotes.destination + FichierBibliotheque(onglet), ligne,
                                                actions));
            break;
        case OngletTransfert::ModelesDocument:
        case OngletTransfert::Documents:
            resultats.push_back(CopierFichier(onglet, cotes.source + ligne.fichier,
                                              cotes.destination + ligne.fichier, actions));
            break;
        }
    }
    return resultats;
}

// Reads, checks and rewrites under one lock, so that a model added by another save in the meantime
// is not lost. The number and the title must both still fit the library as it is now.
bool SupprimerEnregistrementGraphique(int numero, const QString& titre, const QString& dossier,
                                      fondation::Messages& messagesAppelant) {
    const QString chemin = AvecSeparateur(dossier) + FichierBibliotheque(OngletTransfert::Graphiques);
    const QString pasSupprime =
        QStringLiteral("Le modèle ") + titre.trimmed() + QStringLiteral(" n'a pas été supprimé.");
    // Told once the lock is given back.
    fondation::MessagesDifferes messages(messagesAppelant);
    // Declared after `messages` so that it is destroyed first: the lock is given back before the
    // messages are told.
    fondation::VerrouFichier verrou(chemin);
    if (QString cause; !verrou.Prendre(&cause)) {
        messages.AfficherBulle(QStringLiteral("Erreur : suppression impossible."),
                               QStringLiteral("Le fichier ") + generateur::EntreGuillemets(chemin) +
                                   QStringLiteral(" n'a pas pu être écrit. ") + pasSupprime,
                               fondation::DescriptionTechnique(cause), fondation::Messages::Style::Erreur);
        return false;
    }
    const auto lue = LireGraphiquesTransfert(chemin, messages, pasSupprime);
    if (!lue) return false;
    QList<modeles_graphiques::EnregistrementGraphique> graphiques = lue->Modeles();
    // The range is tested first, since the title is read at numero - 1. After a deletion
    // elsewhere, number 4 may hold what was number 5; the title shows it and nothing is removed.
    if (numero < 1 || numero > graphiques.size() ||
        graphiques[numero - 1].Titre.trimmed() != titre.trimmed()) {
        messages.AfficherBulle(
            QStringLiteral("Erreur : suppression impossible."),
            QStringLiteral("La bibliothèque de graphiques a changé depuis son affichage : le "
                           "modèle ") +
                titre.trimmed() + QStringLiteral(" n'a pas été supprimé."),
            QString(), fondation::Messages::Style::Erreur);
        return false;
    }
    // What the library holds past the models read is kept beside it before it is rewritten.
    if (!modeles_graphiques::GarderBibliothequeEntiere(*lue, chemin, messages, pasSupprime)) return false;
    graphiques.removeAt(numero - 1);
    // Taking out the last model removes the file itself instead of leaving an empty library.
    if (graphiques.isEmpty()) return SupprimerFichierTransfert(chemin, messages);
    return EcrireGraphiques(chemin, graphiques, messages);
}

// Asks first, then acts on what is on disk after the answer. True means that the entry or file is
// gone; a refusal by the user and a failure both give false.
bool SupprimerLigne(OngletTransfert onglet, const QString& destination, const LigneTransfert& ligne,
                    ActionsTransfert& actions) {
    if (destination.isEmpty()) return false;
    const QString dossier = AvecSeparateur(destination);
    const QString genre =
        onglet == OngletTransfert::Documents ? QStringLiteral("document texte ") : QStringLiteral("modèle ");
    if (!Confirmer(actions.questions,
                   QStringLiteral("Voulez-vous supprimer le ") + genre + ligne.nom.trimmed() +
                       QStringLiteral(" ?"),
                   QStringLiteral("Confirmation de suppression")))
        return false;
    switch (onglet) {
    case OngletTransfert::Tableaux: {
        modeles_tableaux::EtatModelesTableaux modeles;
        modeles_tableaux::EtatBibliothequeTableaux etat;
        const QString chemin = dossier + FichierBibliotheque(onglet);
        // Read after the question, not before: the number is checked against the library as it
        // stands once the user has answered.
        modeles_tableaux::LireFichierTableaux(chemin, false, actions.messages, modeles, etat);
        if (ligne.numero < 1 || ligne.numero >= static_cast<int>(modeles.ModelesTableaux.size()) ||
            modeles.ModelesTableaux[static_cast<std::size_t>(ligne.numero)].Nom.trimmed() !=
                ligne.nom.trimmed())
            return false;
        return modeles_tableaux::SupprimerTableauDuFichier(ligne.numero, chemin, actions.messages, modeles,
                                                           etat);
    }
    case OngletTransfert::Graphiques:
        return SupprimerEnregistrementGraphique(ligne.numero, ligne.nom, dossier, actions.messages);
    case OngletTransfert::ModelesDocument:
    case OngletTransfert::Documents: {
        // The closing message is for separate files only; the library tabs return their result
        // directly.
        if (!SupprimerFichierTransfert(dossier + ligne.fichier, actions.messages)) return false;
        actions.messages.BoiteMessage(
            (onglet == OngletTransfert::Documents ? QStringLiteral("Le document ")
                                                  : QStringLiteral("Le modèle de document ")) +
                generateur::EntreGuillemets(ligne.fichier) + QStringLiteral(" a été supprimé."),
            QString(), fondation::Messages::Icone::Information);
        return true;
    }
    }
    return false;
}

// The two library tabs lose their whole file at once, whatever `lignes` holds. The other tabs lose
// only the files listed, so the rest of the folder stays.
bool SupprimerToutesLignes(OngletTransfert onglet, const QString& destination,
                           const QList<LigneTransfert>& lignes, ActionsTransfert& actions) {
    if (lignes.isEmpty() || destination.isEmpty()) return false;
    const QString dossier = AvecSeparateur(destination);
    if (!Confirmer(actions.questions,
                   QStringLiteral("Voulez-vous supprimer tous les ") +
                       (onglet == OngletTransfert::Documents ? QStringLiteral("documents texte ?")
                                                             : QStringLiteral("modèles ?")),
                   QStringLiteral("Suppression totale")))
        return false;
    if (onglet == OngletTransfert::Tableaux || onglet == OngletTransfert::Graphiques)
        return SupprimerFichierTransfert(dossier + FichierBibliotheque(onglet), actions.messages);
    bool tout = true;
    // The deletion stands to the left of && so that it runs even after a failure. With three files
    // and the second one stuck, the first and third are still deleted, the second is told, and the
    // result is false.
    for (const LigneTransfert& ligne : lignes)
        tout = SupprimerFichierTransfert(dossier + ligne.fichier, actions.messages) && tout;
    return tout;
}

namespace {

// Why `nom` (trimmed, without `extension`) cannot name a document, or nothing when it can.
QString RefusNouveauNom(const QString& nom, const QString& extension) {
    // The rules shared with other names come first; the ones below are added for documents. The
    // first refusal found is the one shown.
    if (QString refus = fondation::RefusNomDansLeDossier(nom, QStringLiteral("Le nouveau nom"));
        !refus.isEmpty())
        return refus;
    if (nom.contains(u'"'))
        return QStringLiteral(
            "Le nouveau nom ne peut contenir de guillemet (\") : Windows refuse ce caractère "
            "dans un nom de fichier.");
    if (nom.startsWith(u'-'))
        return QStringLiteral("Le nouveau nom ne peut commencer par un tiret (-) : le traitement de texte le "
                              "prendrait pour une option.");
    // The system's limit is on the bytes of the name, extension included.
    const qsizetype octets = QFile::encodeName(nom + extension).size();
    // Counting characters would let names through that the system rejects: 126 "é" take 252 bytes,
    // and ".rtf" makes 256, one too many, while 125 of them make 254 and pass.
    if (octets > 255)
        return QStringLiteral(
                   "Le nouveau nom est trop long : un nom de fichier, extension comprise, compte au "
                   "plus 255 octets (un caractère accentué en compte deux), celui-ci en compte ") +
               QString::number(octets) + u'.';
    return QString();
}

} // namespace

// Changes the name within the same folder and keeps the extension, so the document's format label
// stays right. `nouveauNom` is expected without an extension.
bool RenommerDocument(const QString& dossier, const QString& fichier, const QString& nouveauNom,
                      fondation::Messages& messages) {
    const QString nom = nouveauNom.trimmed();
    const auto exclamation = fondation::Messages::Icone::Exclamation;
    if (nom.isEmpty()) {
        messages.BoiteMessage(QStringLiteral("Vous devez d'abord indiquer un nouveau nom."),
                              QStringLiteral("Validation impossible"), exclamation);
        return false;
    }
    // The dot is included: "bilan.rtf" gives ".rtf". This relies on three-letter extensions, the
    // only ones that ListerCote lists.
    const QString extension = fichier.right(4);
    if (const QString refus = RefusNouveauNom(nom, extension); !refus.isEmpty()) {
        messages.BoiteMessage(refus, QStringLiteral("Renommage impossible"), exclamation);
        return false;
    }
    const QString ancien = AvecSeparateur(dossier) + fichier;
    const QString nouveau = AvecSeparateur(dossier) + nom + extension;
    // Also stops a rename to the name the document already has, since that file exists.
    if (Existe(nouveau)) {
        messages.BoiteMessage(QStringLiteral("Le document ") + nouveau + QStringLiteral(" existe déjà !"),
                              QStringLiteral("Renommage impossible"), exclamation);
        return false;
    }
    QFile document(ancien);
    // Called on an object rather than through the static function, because the cause shown below
    // is read from that object's error.
    if (!document.rename(nouveau)) {
        messages.BoiteMessage(QStringLiteral("Le document ") + generateur::EntreGuillemets(ancien) +
                                  QStringLiteral(" n'a pas pu être renommé : ") +
                                  fondation::CauseErreurFichier(document) + u'.',
                              QStringLiteral("Renommage impossible"), exclamation);
        return false;
    }
    return true;
}

// Writes the converted document beside the original, which stays the input. True comes only from a
// conversion that succeeded; a refusal, an answer of No and a failure all give false.
bool ConvertirDocument(const QString& chemin, const QString& extension, fondation::Messages& messages,
                       fondation::Questions& questions, pilotes::ConvertisseurDocuments& convertisseur) {
    const QString cible = extension.toLower();
    const QString format = cible == u"rtf"   ? QStringLiteral("Rich Text Format (.RTF)")
                           : cible == u"doc" ? QStringLiteral("Microsoft Word (.DOC)")
                                             : QStringLiteral("Lotus Word Pro (.LWP)");
    // Compared in lower case, so "BILAN.RTF" is already in the rtf format.
    if (chemin.right(3).toLower() == cible) {
        messages.BoiteMessage(QStringLiteral("Le document est déjà au format ") + format +
                                  QStringLiteral(" !"),
                              QString(), fondation::Messages::Icone::Exclamation);
        return false;
    }
    if (!Confirmer(questions,
                   QStringLiteral("Convertir le document au format ") + format + QStringLiteral(" ?"),
                   QString(), fondation::Questions::Icone::Aucune))
        return false;
    // Told only, with nothing converted. Past this point `cible` is taken as rtf or doc, which is
    // why the choice of format below needs just one test.
    if (cible == u"lwp") {
        pilotes::SignalerFormatLwp(messages);
        return false;
    }
    // Only the three letters change, the dot staying in place: "bilan.doc" gives "bilan." and then
    // "bilan.rtf".
    const QString sortie = chemin.chopped(3) + cible;
    // A second question, asked only when something bears the output's name: agreeing to convert is
    // not agreeing to replace another document.
    if (Existe(sortie) && !Confirmer(questions,
                                     QStringLiteral("Le document ") + generateur::EntreGuillemets(sortie) +
                                         QStringLiteral(" existe déjà. Le remplacer ?"),
                                     QStringLiteral("Demande de confirmation")))
        return false;
    QString erreur;
    if (convertisseur.Convertir(chemin, sortie,
                                cible == u"rtf" ? pilotes::FormatDocument::Rtf : pilotes::FormatDocument::Doc,
                                &erreur))
        return true;
    messages.AfficherBulle(QStringLiteral("Erreur : conversion impossible."),
                           QStringLiteral("Le document ") + generateur::EntreGuillemets(chemin) +
                               QStringLiteral(" n'a pas pu être converti."),
                           fondation::DescriptionTechnique(erreur), fondation::Messages::Style::Erreur);
    return false;
}

// Finds the editor from the last part of its path. Both kinds of slash count, so a path written in
// the Windows way is understood too.
pilotes::Editeur EditeurDuChemin(const QString& cheminEditeur) {
    QString chemin = cheminEditeur.trimmed();
    // Without this, a trailing slash would leave an empty last part: "/opt/texte/editeur/" must
    // give "editeur".
    while (chemin.endsWith(u'/') || chemin.endsWith(u'\\'))
        chemin.chop(1);
    // With no separator both searches give -1, and mid(0) keeps the whole text, so a bare program
    // name works as well.
    const qsizetype separateur = std::max(chemin.lastIndexOf(u'/'), chemin.lastIndexOf(u'\\'));
    return pilotes::EditeurDepuisNomExe(chemin.mid(separateur + 1));
}

// Runs the interpreter on the text selected in the editor, for the messages it sends through
// `contexte`. True means that an editor was found, not that there was something to explain.
bool ExpliquerSelection(const QString& cheminEditeur, pilotes::PilotesTraitementTexte& pilotes,
                        generateur::ContexteGeneration& contexte) {
    pilotes::PiloteTraitementTexte* pilote = pilotes.Pilote(EditeurDuChemin(cheminEditeur));
    if (!pilote) {
        pilotes::SignalerAucunEditeur(contexte.messages, pilotes::ChoisirEditeur);
        return false;
    }
    // What the interpreter leaves of the text is not wanted: only its explanations are.
    QByteArray texte = fondation::EncoderAnsi(pilote->TexteSelection());
    // An empty selection is no error: the interpreter is skipped and the result is still true.
    if (!texte.isEmpty()) generateur::InterpreterTexte(texte, true, false, contexte);
    return true;
}

} // namespace documents
