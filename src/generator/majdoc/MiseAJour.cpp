#include "MiseAJour.h"

#include "FichierDocument.h"
#include "FinGeneration.h"
#include "foundation/Fichiers.h"
#include "foundation/Interaction.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "foundation/pilotes/EnregistrementSous.h"

#include <QFile>
#include <QFileInfo>

namespace majdoc {

namespace {

constexpr qsizetype LimiteBloc = 200000;
constexpr QByteArrayView DebutBloc = "{\\v #debdata#}";
constexpr QByteArrayView FinBloc = "{\\v #findata=";
constexpr QByteArrayView FinBlocEtBalise = "{\\v #findata=#zqv(";
constexpr QByteArrayView FinBalise = ")#";

char Minuscule(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII letters compared without regard to case.
qsizetype Chercher(QByteArrayView texte, QByteArrayView motif, qsizetype depuis = 0) {
    if (motif.isEmpty()) return depuis;
    for (qsizetype i = std::max<qsizetype>(depuis, 0); i + motif.size() <= texte.size(); ++i) {
        qsizetype j = 0;
        while (j < motif.size() && Minuscule(texte[i + j]) == Minuscule(motif[j]))
            ++j;
        if (j == motif.size()) return i;
    }
    return -1;
}

// The RTF copy of a Word document, made by the linked word processor (or, without a display, by
// the program's own LibreOffice). It is written under a name of its own and takes the copy's name
// only once it exists, so that a failed copy leaves the folder as it was.
bool CopierEnRtf(const QString& document, const QString& copie, fondation::Messages& messages,
                 LiaisonTraitementTexte* liaison) {
    if (!liaison) {
        // An update run says it as the end of a run does.
        pilotes::SignalerAucunEditeur(messages, pilotes::ChoisirEditeurPuisCreer);
        return false;
    }
    QString erreur;
    const QString provisoire = pilotes::NomProvisoire(copie, &erreur);
    bool copiee = false;
    if (provisoire.isEmpty()) {
        erreur = QStringLiteral("Le dossier du document n'accepte pas de nouveau fichier : %1.").arg(erreur);
    } else if (liaison->affichageDisponible) {
        const pilotes::Editeur editeur = liaison->pilotes.EditeurLie();
        pilotes::PiloteTraitementTexte* pilote = liaison->pilotes.Pilote(editeur);
        if (!pilote) {
            QFile::remove(provisoire);
            pilotes::SignalerAucunEditeur(messages, pilotes::ChoisirEditeurPuisCreer);
            return false;
        }
        if (pilote->OuvrirDocument(document)) {
            copiee = liaison->pilotes.EnregistrerSousDocument(false, editeur, provisoire, false);
            // The document opened for the copy is closed, and no other.
            try {
                pilote->FermerSansEnregistrer();
            } catch (const pilotes::ErreurAutomation&) {
            }
        }
    } else {
        copiee =
            liaison->convertisseur.Convertir(document, provisoire, pilotes::FormatDocument::Rtf, &erreur);
    }
    if (copiee && QFileInfo(provisoire).size() > 0 && fondation::RemplacerParProvisoire(provisoire, copie))
        return true;
    if (!provisoire.isEmpty()) QFile::remove(provisoire);
    messages.AfficherBulle(
        QStringLiteral("Erreur : mise à jour impossible."),
        QStringLiteral("La copie au format RTF du document \"%1\" n'a pas pu être créée.").arg(document),
        erreur.isEmpty() ? QStringLiteral("Le document n'a pas été modifié.")
                         : fondation::DescriptionTechnique(erreur),
        fondation::Messages::Style::Erreur);
    return false;
}

} // namespace

QString InfosChemin(const QString& chemin) {
    if (chemin.size() <= 32) return chemin;
    return chemin.left(3) + QStringLiteral("...") + chemin.right(30);
}

ResultatMiseAJour MettreAJourMorceaux(ModeleEnMorceaux modele, const InterpreteurMarqueur& interpreter,
                                      AffichageMiseAJour* affichage, const std::function<bool()>& abandonne) {
    ResultatMiseAJour resultat;
    // A block kept as it was is followed on its line by what follows it, its closing brace
    // included, so that it stays byte for byte what the document held.
    bool ligneOuverte = false;
    auto ecrire = [&](QByteArrayView fragment) {
        resultat.texte += fragment;
        resultat.texte += "\r\n";
        ligneOuverte = false;
    };
    QList<QByteArray>& morceaux = modele.morceaux;
    const int total = modele.nombreBalises;
    int faits = 0;
    bool sauterInfo = false;
    qsizetype n = 0;
    qsizetype debut = 0;
    auto suivant = [&] {
        ++n;
        debut = 0;
    };
    while (n < morceaux.size()) {
        // Asked before each block; what is left is not worth copying.
        if (abandonne && abandonne()) break;
        QByteArray& morceau = morceaux[n];
        const bool dernier = n + 1 >= morceaux.size();

        // The document's information group is copied as it stands.
        if (!sauterInfo) {
            if (const qsizetype titre = Chercher(morceau, "\\title", debut); titre >= 0) {
                QByteArrayView mot = "\\author";
                qsizetype p = Chercher(morceau, mot, titre);
                if (p < 0) {
                    mot = "\\company";
                    p = Chercher(morceau, mot, debut);
                }
                if (p < 0) {
                    ecrire(QByteArrayView(morceau).sliced(debut));
                    suivant();
                    sauterInfo = true;
                    continue;
                }
                qsizetype fin = p + mot.size();
                if (fin < morceau.size() && morceau[fin] == ' ') ++fin;
                ecrire(QByteArrayView(morceau).sliced(debut, fin - debut));
                debut = fin;
            }
        }
        sauterInfo = false;

        const qsizetype bloc = Chercher(morceau, DebutBloc, debut);
        if (bloc < 0) {
            ecrire(QByteArrayView(morceau).sliced(debut));
            suivant();
            continue;
        }
        if (bloc > debut) ecrire(QByteArrayView(morceau).sliced(debut, bloc - debut));
        debut = bloc;

        // A block whose end is not here yet travels on with the next piece, up to a limit.
        auto reporter = [&] {
            const QByteArrayView reste = QByteArrayView(morceau).sliced(debut);
            if (dernier || reste.size() >= LimiteBloc)
                ecrire(reste);
            else
                morceaux[n + 1].prepend(reste);
            suivant();
        };
        const qsizetype finBloc = Chercher(morceau, FinBlocEtBalise, debut);
        if (finBloc < 0) {
            reporter();
            continue;
        }
        // A block cut short before the next one's start is copied as it is: its end belongs to the
        // next block.
        if (const qsizetype autre =
                Chercher(QByteArrayView(morceau).first(finBloc), DebutBloc, debut + DebutBloc.size());
            autre >= 0 && autre < finBloc) {
            ecrire(QByteArrayView(morceau).sliced(debut, autre - debut));
            debut = autre;
            continue;
        }
        // The end marker is looked for after the code's start: a ")#" in the old value is text.
        const qsizetype balise = finBloc + FinBloc.size();
        const qsizetype finCode = morceau.indexOf(FinBalise, balise + 5);
        if (finCode < 0) {
            reporter();
            continue;
        }
        const qsizetype finBlocEntier = finCode + FinBalise.size();
        QByteArray valeur = morceau.sliced(balise, finBlocEntier - balise);
        interpreter(valeur);
        ++faits;
        if (total > 0 && affichage)
            affichage->Avancer(QStringLiteral("%1 %").arg(std::min(faits * 100 / total, 100)),
                               2970 * (faits * 100 / total) / 100);
        // A code left unevaluated (unknown, faulty, or a step that failed) comes back as its own
        // marker: the block keeps the value it showed, as it stands, rather than showing the
        // marker. Otherwise the block is written whole again, the new value between its two
        // hidden groups, so that the value shows and the next run finds the block. Either way the
        // document's own closing brace after the marker stays where it is.
        const QByteArrayView marqueur = QByteArrayView(morceau).sliced(balise, finBlocEntier - balise);
        if (valeur == marqueur) {
            resultat.texte += QByteArrayView(morceau).sliced(debut, finBlocEntier - debut);
            ligneOuverte = true;
        } else {
            QByteArray blocEcrit = DebutBloc.toByteArray();
            blocEcrit += valeur;
            blocEcrit += QByteArrayView(morceau).sliced(finBloc, finBlocEntier - finBloc);
            ecrire(blocEcrit);
            ++resultat.champsMisAJour;
        }
        debut = finBlocEntier;
        if (debut >= morceau.size()) suivant();
    }
    if (ligneOuverte) resultat.texte += "\r\n";
    return resultat;
}

ResultatGeneration MettreAJourDocument(const ParametresGeneration& parametres, fondation::Messages& messages,
                                       fondation::Questions& questions, LiaisonTraitementTexte* liaison,
                                       const OperationsGenerateur& operations) {
    const auto abandonne = [&operations] { return operations.abandonne && operations.abandonne(); };
    if (abandonne()) return ResultatGeneration::Abandonne;
    QString aLire = parametres.cheminModele;
    bool copieRtf = false;
    if (aLire.endsWith(QStringLiteral(".doc"), Qt::CaseInsensitive)) {
        const QString copie = aLire.left(aLire.size() - 4) + QStringLiteral(".rtf");
        const fondation::Reponse reponse = questions.Demander(
            QStringLiteral("\rPour mettre à jour votre document MS Word, Quiltar va devoir créer une copie "
                           "convertie au RTF.\rSouhaitez-vous continuer en autorisant la création de ") +
                copie +
                QStringLiteral(" ?\r( si un fichier de ce nom existe déjà dans ce répertoire, il sera alors "
                               "perdu ! )"),
            QStringLiteral("Quiltar utilise le format texte enrichi ( RTF ) !"),
            fondation::Questions::Boutons::OuiNon, fondation::Reponse::Oui,
            fondation::Questions::Icone::Information);
        if (reponse != fondation::Reponse::Oui) {
            messages.BoiteMessage(QStringLiteral("Mise à jour annulée par l'utilisateur."), QString(),
                                  fondation::Messages::Icone::Information);
            return ResultatGeneration::Abandonne;
        }
        // The program ending meanwhile took the question's default: the copy is not made.
        if (abandonne()) return ResultatGeneration::Abandonne;
        if (!CopierEnRtf(aLire, copie, messages, liaison)) return ResultatGeneration::Echec;
        messages.BoiteMessage(
            QStringLiteral("Quiltar a terminé la conversion au RTF de votre document MS Word.\rLa "
                           "mise à jour du document MS Word va pouvoir se faire à partir de la "
                           "copie RTF."),
            QStringLiteral("Cliquez OK pour lancer la mise à jour !"),
            fondation::Messages::Icone::Information);
        aLire = copie;
        copieRtf = true;
    }

    fondation::LectureFichier lecture = fondation::LireFichierOrdinaire(aLire);
    if (!lecture.Lu()) {
        messages.AfficherBulle(
            fondation::ErreurDetectee, QStringLiteral("Le document \"%1\" ne peut pas être lu.").arg(aLire),
            fondation::DescriptionTechnique(lecture.cause), fondation::Messages::Style::Erreur);
        return ResultatGeneration::Echec;
    }
    const QByteArray contenu = std::move(lecture.octets);

    AffichageMiseAJour* barre = liaison ? liaison->barreProgress : nullptr;
    auto fermerBarre = [&] {
        if (barre) barre->Fermer();
        if (liaison && liaison->fermerMenuMiseAJour) liaison->fermerMenuMiseAJour();
    };
    ModeleEnMorceaux modele = operations.decouper(contenu);
    const int balises = modele.nombreBalises;
    if (balises > 0 && barre) barre->Afficher(InfosChemin(parametres.cheminResultat));
    const ResultatMiseAJour resultat =
        MettreAJourMorceaux(std::move(modele), operations.interpreter, barre, operations.abandonne);
    if (abandonne()) {
        fermerBarre();
        return ResultatGeneration::Abandonne;
    }

    QString erreur;
    if (!fondation::EcrireFichierAtomique(aLire, resultat.texte, &erreur,
                                          fondation::LienSymbolique::Suivre)) {
        // Told while the progress window stands: the message shows over it, where the user looks.
        messages.AfficherBulle(fondation::ErreurDetectee, DocumentNonEcrit(aLire),
                               fondation::DescriptionTechnique(erreur), fondation::Messages::Style::Erreur);
        fermerBarre();
        return ResultatGeneration::Echec;
    }
    if (balises > 0 && barre)
        barre->Terminer(QStringLiteral("        %1 champs mis à jour !").arg(resultat.champsMisAJour));
    // Written whole before the program's end came: it is neither opened nor converted.
    if (abandonne()) {
        fermerBarre();
        return ResultatGeneration::Abandonne;
    }

    bool ouvert = false;
    if (!parametres.sansOuverture && liaison) {
        if (liaison->affichageDisponible)
            ouvert =
                OuvrirDocumentDansEditeur(aLire, liaison->pilotes, messages, liaison->ouvrirChoixEditeur);
        else
            SignalerOuvertureSansAffichage(aLire, messages);
    }
    fermerBarre();

    // An RTF document is already written in place: saving it again through the word processor
    // would rewrite its RTF in the word processor's own way, and the next run would find no block.
    if (!copieRtf) return ResultatGeneration::Ecrit;
    // A Word document takes the update back in its own format; the RTF copy goes only then.
    bool sauve = false;
    if (ouvert) {
        sauve = liaison->pilotes.EnregistrerSousDocument(false, liaison->pilotes.EditeurLie(),
                                                         parametres.cheminResultat, false);
    } else if (liaison) {
        sauve = liaison->convertisseur.Convertir(aLire, parametres.cheminResultat,
                                                 pilotes::FormatDocument::Doc, &erreur);
    }
    if (sauve) {
        fondation::SupprimerFichier(aLire);
        return ResultatGeneration::Ecrit;
    }
    messages.AfficherBulle(
        QStringLiteral("Erreur : mise à jour incomplète."),
        QStringLiteral("Le document \"%1\" n'a pas pu être enregistré au format Microsoft Word.")
            .arg(parametres.cheminResultat),
        QStringLiteral("La mise à jour est conservée dans \"%1\".").arg(aLire),
        fondation::Messages::Style::Erreur);
    return ResultatGeneration::Echec;
}

} // namespace majdoc
