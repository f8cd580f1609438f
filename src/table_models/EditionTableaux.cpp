/*
 * Holds the editing logic of the table models: the tree of folders and models, renaming and
 * deletion, the table and row types allowed together, and the defaults a new row receives.
 * EtatEditionTableaux keeps the tree, the selected node and the current model's number;
 * EtatModelesTableaux keeps the models. A click selects a node and, when it names a model, makes
 * that model current; name and type edits then act on it. A change that shows in the tree is
 * written to the model first, then carried over by a rebuild or on a single node.
 */
#include "EditionTableaux.h"

#include "ArbreTableaux.h"
#include "BibliothequeTableaux.h"
#include "foundation/CaracteresInterdits.h"
#include "foundation/Fondation.h"
#include "foundation/Interaction.h"
#include "foundation/OutilsTexte.h"

#include <algorithm>
#include <array>

namespace modeles_tableaux {

namespace {

// The default folder, recognised by its text: SupprimerElementArbre refuses to delete it and moves
// the models of a deleted folder into it.
const QString Divers = QStringLiteral("Divers");

// Slot 0 of the vector holds no model, so models are numbered from 1 and a vector of 4 entries has
// 3 models. An empty vector gives 0, not -1.
int NombreModeles(const EtatModelesTableaux& modeles) {
    return std::max(0, static_cast<int>(modeles.ModelesTableaux.size()) - 1);
}

// Null for a number outside 1 to NombreModeles, including the 0 that stands for no current model.
// The pointer leads into the vector, so it must not be kept across the addition or removal of a
// model.
ModeleTableau* Modele(EtatModelesTableaux& modeles, int numero) {
    if (numero < 1 || numero > NombreModeles(modeles)) return nullptr;
    return &modeles.ModelesTableaux[static_cast<std::size_t>(numero)];
}

// ArbreCles keeps its nodes as added: a node's text or image changes by copying the tree.
void ModifierNoeud(fondation::ArbreCles& arbre, const QString& cle, const QString* texte,
                   const QString* image) {
    if (!arbre.Contient(cle)) return;
    fondation::ArbreCles copie;
    for (fondation::NoeudArbre noeud : arbre.Noeuds()) {
        // A null pointer means that the field keeps its value: renaming passes only the text, a
        // change of tab only the image. The loop variable is a copy, so the old tree stays whole
        // until the last line replaces it.
        if (noeud.cle == cle) {
            if (texte) noeud.texte = *texte;
            if (image) noeud.image = *image;
        }
        // Nodes are added again in their existing order, under the same keys, so the selection
        // held in NoeudSelectionne still names its node.
        if (noeud.parent.isEmpty())
            copie.AjouterRacine(noeud.cle, noeud.texte, noeud.image);
        else
            copie.Ajouter(noeud.parent, noeud.cle, noeud.texte, noeud.image);
    }
    arbre = std::move(copie);
}

// Names go into the library's name line "[name][folder][sub-folder]" and into the tree's keys.
constexpr QStringView InterditsNom = u"[]#";

enum class GenreNom { Tableau, Dossier, SousDossier };

QString MotDuGenre(GenreNom genre) {
    switch (genre) {
    case GenreNom::Tableau:
        return QStringLiteral("tableau");
    case GenreNom::Dossier:
        return QStringLiteral("dossier");
    case GenreNom::SousDossier:
        return QStringLiteral("sous-dossier");
    }
    return {};
}

// Told and refused, the model keeping its name.
bool RefuserNom(const QString& nom, GenreNom genre, fondation::Messages& messages) {
    const QString mot = MotDuGenre(genre);
    return fondation::RefuserCaracteres(nom, InterditsNom, QStringLiteral("Le nom de votre ") + mot,
                                        QStringLiteral("nommer votre ") + mot, messages);
}

// Model keys begin with "tab": a folder holding it is told and stored empty.
QString RefuserMotReserve(const QString& nom, GenreNom genre, fondation::Messages& messages) {
    // The word is found anywhere and in any letter case: "Comptabilité" is caught as well as
    // "Tableaux". Unlike RefuserNom, this does not stop the change, since the caller stores the
    // empty string returned here.
    if (!nom.contains(QStringLiteral("tab"), Qt::CaseInsensitive)) return nom;
    const QString mot = MotDuGenre(genre);
    messages.BoiteMessage(QStringLiteral("Le nom de votre ") + mot +
                              QStringLiteral(" ne doit pas contenir le mot \"tab\" qui est un mot-clé "
                                             "réservé !\n") +
                              QStringLiteral("Veuillez nommer votre ") + mot +
                              QStringLiteral(" différemment ! Merci."),
                          fondation::SansTitre, fondation::Messages::Icone::Exclamation);
    return QString();
}

ResultatNom ValiderClassement(EtatEditionTableaux& etat, EtatModelesTableaux& modeles, const QString& texte,
                              int onglet, GenreNom genre, fondation::Messages& messages) {
    ResultatNom resultat;
    ModeleTableau* m = Modele(modeles, etat.NumTableauCourant);
    if (!m) return resultat;
    // A reference, so that the assignment below writes into the model. Any kind other than Dossier
    // lands on the sub-folder, so GenreNom::Tableau must not be passed here.
    QString& champ = genre == GenreNom::Dossier ? m->Dossier : m->SousDossier;
    QString nom = fondation::SansBlancs(texte);
    // A refused character leaves the model and the tree as they are; the stored name is handed
    // back in place of the one typed.
    if (RefuserNom(nom, genre, messages)) {
        resultat.texte = fondation::SansBlancs(champ);
        return resultat;
    }
    nom = RefuserMotReserve(nom, genre, messages);
    champ = nom;
    // The rebuild follows the assignment because the tree is built from the models, and it clears
    // the selection. The model's node is then selected again, provided that its image is "tab"
    // followed by the tab number, such as "tab1"; otherwise nothing stays selected.
    ReconstruireArbreTableaux(etat, modeles, messages);
    SelectionnerNoeud(etat, CleNoeudTableau(etat.NumTableauCourant),
                      QStringLiteral("tab") + QString::number(onglet));
    resultat.accepte = true;
    resultat.texte = nom;
    resultat.arbreModifie = true;
    return resultat;
}

// The cells of a row type: label text, style and border of the label cells, then of the value cell.
struct CellulesParDefaut {
    // False for a type that CellulesDuType does not know; InitialiserLigneParDefaut then leaves
    // the row as it is.
    bool connu = false;
    QString texteLibelle, styleLibelle, bordureLibelle;
    QString texteValeur, styleValeur, bordureValeur;
};

CellulesParDefaut CellulesDuType(int type, const QString& libelle,
                                 const fondation::OptionsEditeurSvg& options) {
    // With a size of 8 and the alignment c, `gras` reads "5006;8;1;1;0;0;0;0;c": font, size,
    // colour, the five flags from bold to shadow, alignment. `normal` clears the bold flag, and
    // `italique` sets the next one instead.
    const QString debut = QStringLiteral("5006;") + QString::number(options.TaillePoliceTableau);
    const QString gras = debut + QStringLiteral(";1;1;0;0;0;0;") + options.AlignementTableau;
    const QString normal = debut + QStringLiteral(";1;0;0;0;0;0;") + options.AlignementTableau;
    const QString italique = debut + QStringLiteral(";1;0;1;0;0;0;") + options.AlignementTableau;
    // Borders come in pairs from the options. The first index is the group of row types (0
    // heading, 1 series, 2 total, 3 predefined, 4 both crop series, 5 free activity); the second
    // is 0 for the label cells, 1 for the value cell. PresetsTableau therefore needs at least six
    // pairs.
    const auto preset = [&options](int paire, int entree) {
        return options.PresetsTableau[static_cast<std::size_t>(paire)][static_cast<std::size_t>(entree)];
    };
    // The value text stays empty because no series is chosen yet; PremiereLigneIncomplete reports
    // such a row until it gets a code.
    const auto serie = [&](int paire) {
        return CellulesParDefaut{true, libelle, gras, preset(paire, 0), QString(), normal, preset(paire, 1)};
    };
    switch (type) {
    case LigneIntitule:
        // The code already carries the titles of the first and last year columns, separated by
        // "&", so a new heading counts as filled.
        return {true,
                libelle,
                gras,
                preset(0, 0),
                QStringLiteral("entete:1:1ère année de prévision&Fin de prévision"),
                italique,
                preset(0, 1)};
    case LigneSerie:
        return serie(1);
    case LigneEspace:
        return {true, libelle, gras, QString(), QStringLiteral("espace"), QString(), QString()};
    case LigneCalcul:
        // The caller's label gives way to "TOTAL", and the value stays empty until a formula is
        // defined.
        return {true, QStringLiteral("TOTAL"), gras, preset(2, 0), QString(), gras, preset(2, 1)};
    case LignesPredefinies:
        return {true, QString(), gras, preset(3, 0), QString(), normal, preset(3, 1)};
    case LigneSerieCulture:
    case LigneSerieCulturePerenne:
        return serie(4);
    case LigneSerieActiviteLibre:
        return serie(5);
    case LigneSautPage:
        // A page break has no label, style or border: the code "newpg" alone marks the row.
        return {true, QString(), QString(), QString(), QStringLiteral("newpg"), QString(), QString()};
    default:
        return {};
    }
}

const QString TexteCultures = QStringLiteral("Le tableau contient des séries de données pour les cultures");

QString TexteConflit(int type) {
    // The plain crop series has no case of its own: it takes the default text, which the perennial
    // one extends.
    switch (type) {
    case LignesPredefinies:
        return QStringLiteral(
            "Vous devez d'abord supprimer les lignes pré-définies dans votre modèle de tableau");
    case LigneSerieCulturePerenne:
        return TexteCultures + QStringLiteral(" pérennes !");
    case LigneSerieActiviteLibre:
        return QStringLiteral(
            "Vous devez d'abord supprimer les lignes d'activités libres animales dans votre "
            "modèle de tableau");
    case LigneSautPage:
        return QStringLiteral("Vous devez d'abord supprimer les sauts de page dans votre modèle de tableau");
    default:
        return TexteCultures;
    }
}

// The first conflict among the series types `types`, in that order.
Verification PremierConflit(std::initializer_list<int> types, const QList<int>& typesGrille,
                            fondation::Messages& messages) {
    // Stops at the first type found, so the user gets one message even when several types
    // conflict. The order of `types` thus decides which one is named and which table type comes
    // back.
    for (const int type : types) {
        const Verification v = VerifierTypeLigneAbsent(type, typesGrille, messages);
        if (v.resultat != 0) return v;
    }
    return {};
}

} // namespace

EtatEditionTableaux& EditionTableaux() {
    // Built at the first call and kept until the program ends, so the callers of this function
    // share one tree, one selection and one current model.
    static EtatEditionTableaux etat;
    return etat;
}

void ReconstruireArbreTableaux(EtatEditionTableaux& etat, EtatModelesTableaux& modeles,
                               fondation::Messages& messages) {
    // The selected key is dropped because the new tree may no longer hold it, so a caller that
    // wants a selection must make it afterwards. NumTableauCourant is kept: whoever removes a
    // model has to correct it.
    etat.Arbre = ConstruireArbreTableaux(modeles, messages);
    etat.NoeudSelectionne.clear();
}

int SelectionnerNoeud(EtatEditionTableaux& etat, const QString& cle, const QString& image) {
    // Key and image must both match, so a model's node is not selected when its image belongs to
    // the other tab. On failure the selection stays as it was and 0 is returned.
    for (const fondation::NoeudArbre& noeud : etat.Arbre.Noeuds()) {
        if (noeud.cle == cle && noeud.image.compare(image, Qt::CaseInsensitive) == 0) {
            etat.NoeudSelectionne = cle;
            return 1;
        }
    }
    return 0;
}

AffichageNoeud AffichageNoeudSelectionne(const EtatEditionTableaux& etat, const EtatModelesTableaux& modeles,
                                         int onglet) {
    AffichageNoeud affichage;
    // With no selected node the number stays 0 and the image empty, which leads to the blank
    // display at the end.
    const fondation::NoeudArbre* noeud = etat.Arbre.Trouver(etat.NoeudSelectionne);
    const QString image = noeud ? noeud->image.toLower() : QString();
    const int numero = noeud ? NumeroDeCleTableau(noeud->cle) : 0;
    if (numero >= 1 && numero <= NombreModeles(modeles)) {
        affichage.etat = AffichageNoeud::Etat::Tableau;
        affichage.numero = numero;
        // Insertion needs a node whose image fits the tab shown: "tab2" on tab 2, not on tab 1.
        affichage.insertionPossible = image == QStringLiteral("tab") + QString::number(onglet);
        return affichage;
    }
    // By its image: a folder of a library written elsewhere may begin with "tab".
    if (image.endsWith(QStringLiteral("doss"))) {
        // Sub-folders come here too, as "ssdoss" also ends in "doss".
        affichage.info = QStringLiteral("Sélectionnez un tableau dans la liste de gauche");
        return affichage;
    }
    // The placeholder, and any node that names no model, show the blank of an empty library
    // rather than a model that is not there.
    affichage.etat = AffichageNoeud::Etat::AucunTableau;
    affichage.info = QStringLiteral("Cliquez le bouton ' Ajout ' pour créer un tableau");
    return affichage;
}

AffichageNoeud ClicNoeudTableau(EtatEditionTableaux& etat, const EtatModelesTableaux& modeles,
                                const QString& cle, int onglet) {
    // An unknown key keeps the former selection. The root names neither a folder nor a model, so a
    // click on it moves on to the node that SecondNoeudArbre gives.
    if (etat.Arbre.Contient(cle))
        etat.NoeudSelectionne = cle == CleRacineTableaux ? SecondNoeudArbre(etat.Arbre) : cle;
    const AffichageNoeud affichage = AffichageNoeudSelectionne(etat, modeles, onglet);
    // A click on a folder leaves the current model as it was, so name and type edits still go to
    // the model clicked before it.
    if (affichage.etat == AffichageNoeud::Etat::Tableau) etat.NumTableauCourant = affichage.numero;
    return affichage;
}

// Deletes what the selected node stands for, told apart by its image: a folder, a sub-folder or a
// model. Deleting a folder or sub-folder removes no model, it only reclassifies those inside. A
// refusal, or an answer other than Oui, returns before anything changes.
ResultatSuppression SupprimerElementArbre(EtatEditionTableaux& etat, EtatModelesTableaux& modeles,
                                          EtatBibliothequeTableaux& bibliotheque,
                                          fondation::Messages& messages, fondation::Questions& questions) {
    ResultatSuppression resultat;
    // `noeud` points into etat.Arbre, so what is needed from it must be read before the rebuild
    // further down.
    const fondation::NoeudArbre* noeud = etat.Arbre.Trouver(etat.NoeudSelectionne);
    if (!noeud) return resultat;
    const QString image = noeud->image.toLower();
    const QString texte = fondation::SansBlancs(noeud->texte);
    std::vector<ModeleTableau>& liste = modeles.ModelesTableaux;
    QString cible;
    if (image == u"doss") {
        if (texte == Divers) {
            messages.BoiteMessage(
                QStringLiteral("' Divers ' est le dossier par défaut. Vous ne pouvez le supprimer !"),
                QStringLiteral("Suppression interdite"), fondation::Messages::Icone::Exclamation);
            return resultat;
        }
        const QString question = QStringLiteral("Les tableaux contenus dans le dossier ' ") + texte +
                                 QStringLiteral(" '\nseront placés ") +
                                 QStringLiteral("dans le dossier par défaut : ' Divers '.\n") +
                                 QStringLiteral("Supprimer le dossier ' ") + texte + QStringLiteral(" ' ?");
        if (questions.Demander(question, QStringLiteral("Confirmation de suppression d'un dossier"),
                               fondation::Questions::Boutons::OuiNon, fondation::Reponse::Non,
                               fondation::Questions::Icone::Exclamation) != fondation::Reponse::Oui)
            return resultat;
        // Index 0 is skipped as it holds no model. Only the folder changes: the models keep their
        // sub-folder, and also their numbers, so NumTableauCourant needs no correction.
        for (std::size_t i = 1; i < liste.size(); ++i)
            if (fondation::SansBlancs(liste[i].Dossier) == texte) liste[i].Dossier = Divers;
        cible = Divers;
    } else if (image == u"ssdoss") {
        const fondation::NoeudArbre* pere = etat.Arbre.Trouver(noeud->parent);
        const QString dossier = pere ? fondation::SansBlancs(pere->texte) : QString();
        const QString question =
            QStringLiteral("Les tableaux contenus dans le sous-dossier ' ") + texte +
            QStringLiteral(" '\nseront placés ") + QStringLiteral("directement dans le dossier : ' ") +
            dossier + QStringLiteral(" '.\nSupprimer le sous-dossier ' ") + texte + QStringLiteral(" ' ?");
        if (questions.Demander(question, QStringLiteral("Confirmation de suppression d'un sous-dossier"),
                               fondation::Questions::Boutons::OuiNon, fondation::Reponse::Non,
                               fondation::Questions::Icone::Exclamation) != fondation::Reponse::Oui)
            return resultat;
        // The folder is compared as well, because two folders may each have a sub-folder of the
        // same name and only the selected one must be emptied.
        for (std::size_t i = 1; i < liste.size(); ++i)
            if (fondation::SansBlancs(liste[i].SousDossier) == texte &&
                fondation::SansBlancs(liste[i].Dossier) == dossier)
                liste[i].SousDossier.clear();
        cible = dossier;
    } else {
        // The model named in the question is the one removed: the node's, not whichever was shown
        // last. The root and the placeholder name none.
        const int numero = NumeroDeCleTableau(noeud->cle);
        if (numero < 1 || numero > NombreModeles(modeles)) {
            messages.AfficherBulle(QStringLiteral("Suppression impossible"),
                                   QStringLiteral("Aucun tableau à supprimer !"), QString(),
                                   fondation::Messages::Style::Erreur);
            return resultat;
        }
        if (questions.Demander(QStringLiteral("Supprimer le tableau ' ") + texte + QStringLiteral(" ' ?"),
                               QStringLiteral("Confirmation de suppression"),
                               fondation::Questions::Boutons::OuiNon, fondation::Reponse::Non,
                               fondation::Questions::Icone::Exclamation) != fondation::Reponse::Oui)
            return resultat;
        // The folder name is copied before RetirerTableau, after which this index belongs to
        // another model or to none.
        cible = liste[static_cast<std::size_t>(numero)].Dossier;
        // The library's unread entries keep their place among the models left.
        RetirerTableau(numero, modeles, bibliotheque);
        // Models after the removed one move down by one. Removing number 3 turns a current 5 into
        // 4 and leaves a current 2 alone; a current 3 becomes 0, for which Modele returns null.
        if (etat.NumTableauCourant == numero)
            etat.NumTableauCourant = 0;
        else if (etat.NumTableauCourant > numero)
            --etat.NumTableauCourant;
    }
    resultat.modifie = true;
    ReconstruireArbreTableaux(etat, modeles, messages);
    // The folder that held or received the models is selected, and its key goes into
    // noeudDeveloppe. When the new tree has no such folder node, the selection falls back on the
    // second node and noeudDeveloppe is not set.
    const QString cleDossier = CleNoeudDossier(fondation::SansBlancs(cible));
    if (SelectionnerNoeud(etat, cleDossier, QStringLiteral("doss")) == 1)
        resultat.noeudDeveloppe = cleDossier;
    else
        etat.NoeudSelectionne = SecondNoeudArbre(etat.Arbre);
    return resultat;
}

ResultatNom ValiderNomDossier(EtatEditionTableaux& etat, EtatModelesTableaux& modeles, const QString& texte,
                              int onglet, fondation::Messages& messages) {
    return ValiderClassement(etat, modeles, texte, onglet, GenreNom::Dossier, messages);
}

ResultatNom ValiderSousDossier(EtatEditionTableaux& etat, EtatModelesTableaux& modeles, const QString& texte,
                               int onglet, fondation::Messages& messages) {
    return ValiderClassement(etat, modeles, texte, onglet, GenreNom::SousDossier, messages);
}

// The node key comes from the model's number, not its name, so changing one node is enough and the
// selection survives, with no rebuild as there is for folders. Unlike a folder's name, a model's
// name may contain "tab".
ResultatNom ValiderNomTableau(EtatEditionTableaux& etat, EtatModelesTableaux& modeles, const QString& texte,
                              fondation::Messages& messages) {
    ResultatNom resultat;
    ModeleTableau* m = Modele(modeles, etat.NumTableauCourant);
    if (!m) return resultat;
    const QString nom = fondation::SansBlancs(texte);
    if (RefuserNom(nom, GenreNom::Tableau, messages)) {
        resultat.texte = fondation::SansBlancs(m->Nom);
        return resultat;
    }
    m->Nom = nom;
    // The model's own node, whichever node is selected.
    ModifierNoeud(etat.Arbre, CleNoeudTableau(etat.NumTableauCourant), &nom, nullptr);
    resultat.accepte = true;
    resultat.texte = nom;
    resultat.arbreModifie = true;
    return resultat;
}

// Writes the default cells of a type into a row and returns the text of its first label. The model
// comes from the selected node, not from NumTableauCourant, so the selection must be a model;
// otherwise, or for a row outside 1 to NbLignesMax, the user is told and nullopt is returned.
std::optional<QString> InitialiserLigneParDefaut(EtatEditionTableaux& etat, EtatModelesTableaux& modeles,
                                                 int type, int ligne, const QString& libelle,
                                                 const fondation::OptionsEditeurSvg& options,
                                                 fondation::Messages& messages) {
    // Set before the checks, so the current row changes even when the call fails.
    etat.LigneCourante = ligne;
    ModeleTableau* m = Modele(modeles, NumeroDeCleTableau(etat.NoeudSelectionne));
    if (!m || ligne < 1 || ligne > NbLignesMax) {
        messages.BoiteMessage(
            QStringLiteral("Un problème inconnu empêche l'attribution normale des paramètres par défaut."),
            QString(), fondation::Messages::Icone::Critique);
        return std::nullopt;
    }
    LigneTableau& rangee = m->LigneModifiable(ligne);
    const CellulesParDefaut cellules = CellulesDuType(type, fondation::SansBlancs(libelle), options);
    if (cellules.connu) {
        // Label cells are numbered from 1, and all NbColLibellesMax of them are filled, whatever
        // number of label columns the table shows.
        for (int c = 1; c <= NbColLibellesMax; ++c) {
            // A total's label goes in its first cell only.
            const bool texte = type != LigneCalcul || c == 1;
            rangee.Libelles[c] = {texte ? cellules.texteLibelle : QString(), cellules.styleLibelle,
                                  cellules.bordureLibelle};
        }
        rangee.Valeur = {cellules.texteValeur, cellules.styleValeur, cellules.bordureValeur};
    }
    // For an unknown type this is the text the row already had.
    return rangee.Libelles[1].Texte;
}

Verification VerifierTypeLigneAbsent(int type, const QList<int>& typesGrille, fondation::Messages& messages) {
    if (!typesGrille.contains(type)) return {};
    messages.BoiteMessage(TexteConflit(type), QStringLiteral("Choix impossible"),
                          fondation::Messages::Icone::Exclamation);
    // A result of -1 marks the conflict. The table type is the row type less 4, so a crop or
    // free-activity series found gives the table type it belongs to, on which the callers fall
    // back. A page break leaves the field at its default.
    Verification v;
    v.resultat = -1;
    if (type >= LignesPredefinies && type < LigneSautPage) v.typeTableau = type - 4;
    return v;
}

ChoixTypeTableau ValiderTypeTableau(EtatEditionTableaux& etat, EtatModelesTableaux& modeles, int type,
                                    const QList<int>& typesGrille, fondation::Messages& messages) {
    ChoixTypeTableau choix;
    choix.typeTableau = type;
    Verification v;
    // Each table type tolerates its own series and rejects the others: 0 accepts none of the
    // three, 1 the crop series, 2 the perennial one, 3 the free activities.
    switch (type) {
    case 0:
        v = PremierConflit({LigneSerieCulture, LigneSerieCulturePerenne, LigneSerieActiviteLibre},
                           typesGrille, messages);
        break;
    case 1:
        v = PremierConflit({LigneSerieCulturePerenne, LigneSerieActiviteLibre}, typesGrille, messages);
        break;
    case 2:
        v = PremierConflit({LigneSerieCulture, LigneSerieActiviteLibre}, typesGrille, messages);
        break;
    case 3:
        v = PremierConflit({LigneSerieCulture, LigneSerieCulturePerenne}, typesGrille, messages);
        break;
    default:
        break;
    }
    // The type asked for gives way to the one the rows found call for, and the model stores that
    // one, so its type agrees with its rows. enteteActif is worked out after the replacement for
    // the same reason.
    if (v.resultat != 0) choix.typeTableau = v.typeTableau;
    choix.enteteActif = choix.typeTableau == 1 || choix.typeTableau == 2;
    if (ModeleTableau* m = Modele(modeles, etat.NumTableauCourant))
        m->TypeTableau = static_cast<std::int16_t>(choix.typeTableau);
    return choix;
}

ChoixTypeLigne ChoisirTypeLigne(EtatEditionTableaux& etat, EtatModelesTableaux& modeles, int ligne, int type,
                                const QString& libelle, int typeAffiche, const QList<int>& typesGrille,
                                const fondation::OptionsEditeurSvg& options, fondation::Messages& messages) {
    ChoixTypeLigne choix;
    choix.typeTableau = typeAffiche;
    Verification v;
    // The crop, perennial crop and free-activity series exclude one another; other row types are
    // accepted without a check.
    switch (type) {
    case LigneSerieCulture:
        v = PremierConflit({LigneSerieCulturePerenne, LigneSerieActiviteLibre}, typesGrille, messages);
        break;
    case LigneSerieCulturePerenne:
        v = PremierConflit({LigneSerieCulture, LigneSerieActiviteLibre}, typesGrille, messages);
        break;
    case LigneSerieActiviteLibre:
        v = PremierConflit({LigneSerieCulture, LigneSerieCulturePerenne}, typesGrille, messages);
        break;
    default:
        break;
    }
    // Refused before anything is written: the model and the row stay as they are, and the table
    // type of the conflicting rows is returned.
    if (v.resultat != 0) {
        choix.typeTableau = v.typeTableau;
        return choix;
    }
    // These series impose their own table type; with other rows the table keeps typeAffiche.
    if (type >= LigneSerieCulture && type <= LigneSerieActiviteLibre) {
        choix.typeTableau = type - 4;
        choix.enteteActif = true;
    }
    choix.accepte = true;
    // The type goes to the current model, while the row defaults go to the model of the selected
    // node. Both must be the same model when this is called, as they are after ClicNoeudTableau on
    // a model.
    if (ModeleTableau* m = Modele(modeles, etat.NumTableauCourant))
        m->TypeTableau = static_cast<std::int16_t>(choix.typeTableau);
    choix.apercu = InitialiserLigneParDefaut(etat, modeles, type, ligne, libelle, options, messages);
    return choix;
}

LigneIncomplete PremiereLigneIncomplete(const EtatModelesTableaux& modeles) {
    // Models are searched in order, then their rows, so the pair returned is the lowest model
    // number and its first row with a blank value text. A default LigneIncomplete means that none
    // was found.
    for (int n = 1; n <= NombreModeles(modeles); ++n) {
        const ModeleTableau& m = modeles.ModelesTableaux[static_cast<std::size_t>(n)];
        // A count below 0 or above NbLignesMax is brought into range, so the loop asks only for
        // rows from 1 to NbLignesMax.
        const int lignes = std::clamp<int>(m.NbLignes, 0, NbLignesMax);
        for (int l = 1; l <= lignes; ++l)
            if (m.Ligne(l).Valeur.Texte.trimmed().isEmpty()) return {n, l};
    }
    return {};
}

CouleurTexte ColorerTypeTableau(int choix) {
    switch (choix) {
    case 0:
        return {true, false, QColor(0, 0, 128)};
    case 1:
        return {true, false, QColor(192, 64, 0)};
    case 2:
        return {true, false, QColor(0, 128, 0)};
    case 3:
        return {true, false, QColor(128, 64, 0)};
    default:
        // A choice outside 0 to 3, such as -1, gives a default-built result instead of a colour.
        return {};
    }
}

CouleurTexte ColorerChoixAnnees(int choix) {
    switch (choix) {
    case 0:
        // The QColor here is invalid and the second flag is set, so the flag has to be tested
        // before the colour is used.
        return {true, true, QColor()};
    case 1:
        return {true, false, QColor(192, 64, 0)};
    case 2:
        return {true, false, QColor(192, 0, 0)};
    case 3:
        return {true, false, QColor(0, 128, 0)};
    default:
        return {};
    }
}

QString AfficherNbColonnesValeurs(int choixAnnees) {
    // Any choice below 2, -1 included, gives "n" instead of a number.
    if (choixAnnees == 2) return QStringLiteral("2");
    if (choixAnnees >= 3) return QStringLiteral("0");
    return QStringLiteral("n");
}

// Tab 2 turns the current model into a comparison table, tab 1 turns it back. The change is made
// first and checked afterwards: a conflict calls the function again for tab 1, which undoes it.
// That inner call cannot recurse further, because tab 1 makes no check.
AffichageOnglets BasculerOngletTypeTableau(EtatEditionTableaux& etat, EtatModelesTableaux& modeles,
                                           int onglet, const QList<int>& typesGrille, int choixAnnees,
                                           fondation::Messages& messages) {
    ModeleTableau* m = Modele(modeles, etat.NumTableauCourant);
    AffichageOnglets affichage;
    if (onglet == 2) {
        affichage.onglet = 2;
        affichage.checkOnglet1 = false;
        affichage.checkOnglet2 = true;
        affichage.topCheckOnglet1 = 1200;
        affichage.topCheckOnglet2 = 1180;
        affichage.pictureOn1 = false;
        affichage.pictureOff1 = true;
        affichage.pictureOn2 = true;
        affichage.pictureOff2 = false;
        affichage.typeEtAnnees = false;
        affichage.multiDossier = true;
        if (m) {
            // List positions start at 0, so 3 cases select entry 2.
            affichage.indexNbDoss = m->NbDossiers - 1;
            m->MultiDossiers = 1;
        }
        // A comparison table has only headings, series, spaces and totals.
        const Verification v = PremierConflit({LignesPredefinies, LigneSerieCulture, LigneSerieCulturePerenne,
                                               LigneSerieActiviteLibre, LigneSautPage},
                                              typesGrille, messages);
        if (v.resultat != 0) {
            AffichageOnglets retour =
                BasculerOngletTypeTableau(etat, modeles, 1, typesGrille, choixAnnees, messages);
            // The inner call has already set MultiDossiers back to 0 and updated the node's image.
            // Its display of tab 1 is returned, marked as refused and with the table type of the
            // conflict.
            retour.refuse = true;
            retour.typeTableau = v.typeTableau;
            return retour;
        }
    } else {
        affichage.nbColonnesValeurs = AfficherNbColonnesValeurs(choixAnnees);
        if (m) m->MultiDossiers = 0;
    }
    if (m) {
        // MultiDossiers 0 gives "tab1" and 1 gives "tab2", the form that AffichageNoeudSelectionne
        // compares with the tab number.
        const QString image = QStringLiteral("tab") + QString::number(m->MultiDossiers + 1);
        ModifierNoeud(etat.Arbre, CleNoeudTableau(etat.NumTableauCourant), nullptr, &image);
    }
    return affichage;
}

bool AfficherValidationTotal(int choixLigne1, int choixOperateur, int choixLigne2) {
    // -1 is a list with nothing chosen; position 0 counts as a choice.
    return choixLigne1 != -1 && choixOperateur != -1 && choixLigne2 != -1;
}

const QList<FormatPresentation>& FormatsPresentation(bool multiDossiers) {
    // The position of an entry is the number AfficherExemplePresentation takes, so inserting one
    // would shift the numbers after it. Both lists are static, which lets the function return a
    // reference.
    static const QList<FormatPresentation> annees = {
        {QStringLiteral("[Année début sur 4 / année fin sur 2]"), QStringLiteral("2008/07")},
        {QStringLiteral("[Mois - année sur 4] sur deux lignes"), QStringLiteral("6-2008             5-2009")},
        {QStringLiteral("[Mois en clair - année sur 4] sur 2 lignes"), QStringLiteral("Jui.2008  Mai.2009")},
        {QStringLiteral("[Année début sur 4 - année fin sur 4]"), QStringLiteral("2008 - 2009")},
        {QStringLiteral("[exercice n]"), QStringLiteral("exercice 1")},
        {QStringLiteral("[situation au jour/mois/année fin sur 4]"),
         QStringLiteral("situation au     1/5/2008")},
        {QStringLiteral("[n]  (seul le n° d'exercice est indiqué)"), QStringLiteral("1")},
    };
    static const QList<FormatPresentation> dossiers = {
        {QStringLiteral("[Nom du dossier]"), QStringLiteral("MonDossier")},
        {QStringLiteral("[Hypothèse n] avec n = 1,2,3,..."), QStringLiteral("Hypothèse 1")},
        {QStringLiteral("[Hn] avec n = 1,2,3,..."), QStringLiteral("H1")},
        {QStringLiteral("[Dossier Kalvo n°n] avec n = 1,2,3,..."), QStringLiteral("Dossier Kalvo n°1")},
        {QStringLiteral("[Dossier n°n] avec n = 1,2,3,..."), QStringLiteral("Dossier n°1")},
        {QStringLiteral("[Dossier n] avec n = 1,2,3,..."), QStringLiteral("Dossier 1")},
    };
    return multiDossiers ? dossiers : annees;
}

std::optional<QString> AfficherExemplePresentation(bool multiDossiers, int choix) {
    const QList<FormatPresentation>& formats = FormatsPresentation(multiDossiers);
    // The lists differ in length: choice 6 is the last year format, with the example "1", but lies
    // past the six case formats and gives nullopt there.
    if (choix < 0 || choix >= formats.size()) return std::nullopt;
    return formats.at(choix).exemple;
}

QString ApercuTableauPredefini(const QString& cle, const QString& repGuide, fondation::Messages& messages) {
    // Keys listed here show no message. A message does not change the result: the guide's index
    // page is returned in every case.
    static const QStringList sansMessage = {
        QStringLiteral("inves"), QStringLiteral("immos"), QStringLiteral("subvt"), QStringLiteral("emprt"),
        QStringLiteral("immo0"), QStringLiteral("subv0"), QStringLiteral("empt0"), QStringLiteral("immo1"),
        QStringLiteral("subv1"), QStringLiteral("empt1"), QStringLiteral("immo2"), QStringLiteral("subv2"),
        QStringLiteral("empt2"), QStringLiteral("empr2"), QStringLiteral("empr3"),
    };
    if (cle == u"inve1")
        messages.BoiteMessage(QStringLiteral("Pas encore d'aperçu pour ce tableau.\n") +
                                  QStringLiteral("Il est utilisé pour le tableau en page 11 du PDE Cerfa"),
                              QString(), fondation::Messages::Icone::Information);
    else if (cle == u"finan" || cle == u"finaa" || cle == u"finap")
        messages.BoiteMessage(
            QStringLiteral("Pour avoir un aperçu de ce tableau, veuillez consulter la page 8 du PDE. Merci."),
            QString(), fondation::Messages::Icone::Information);
    else if (!sansMessage.contains(cle))
        messages.BoiteMessage(QStringLiteral("Pas d'aperçu pour ce tableau."), QString(),
                              fondation::Messages::Icone::Information);
    // Joined as text: the guide may be a web address, whose "//" a path would fold.
    return repGuide.isEmpty() || repGuide.endsWith(u'/') ? repGuide + QStringLiteral("index.htm")
                                                         : repGuide + QStringLiteral("/index.htm");
}

namespace {

struct CodeTypeLigne {
    const char16_t* debut;
    int type;
};
// A value code is recognised by its first five letters, and several prefixes lead to the
// predefined rows. An entry must have exactly five letters to match, and a further one needs the
// array size raised.
constexpr std::array<CodeTypeLigne, 12> CodesTypesLigne{{
    {u"entet", LigneIntitule},
    {u"serie", LigneSerie},
    {u"espac", LigneEspace},
    {u"total", LigneCalcul},
    {u"cultu", LignesPredefinies},
    {u"cultp", LignesPredefinies},
    {u"imemp", LignesPredefinies},
    {u"prime", LignesPredefinies},
    {u"scult", LigneSerieCulture},
    {u"scltp", LigneSerieCulturePerenne},
    {u"ALani", LigneSerieActiviteLibre},
    {u"newpg", LigneSautPage},
}};

} // namespace

int TypeLigneDeCode(const QString& codeValeur) {
    // "entete:1:" and what follows is cut to "entet" and gives LigneIntitule. Letter case counts,
    // and an empty code or one shorter than five letters matches nothing.
    const QString debut = codeValeur.trimmed().left(5);
    for (const CodeTypeLigne& code : CodesTypesLigne)
        if (debut == QStringView(code.debut)) return code.type;
    return AucunTypeLigne;
}

int LignesUtiles(const ModeleTableau& modele) {
    // The smallest of the three counts wins: with NbLignes 12 and NbLignesFaites() 9 the result is
    // 9. A negative NbLignes gives 0, so a loop from 1 does not run.
    return std::clamp<int>(modele.NbLignes, 0, std::min(NbLignesMax, modele.NbLignesFaites()));
}

int TypeTableauDesLignes(const ModeleTableau& modele) {
    int type = -1;
    const int n = LignesUtiles(modele);
    for (int i = 1; i <= n; ++i) {
        const int t = TypeLigneDeCode(modele.Ligne(i).Valeur.Texte);
        // Each such row overwrites the type, so the last one decides; -1 remains when there is
        // none.
        if (t >= LigneSerieCulture && t <= LigneSerieActiviteLibre) type = t - LignesPredefinies;
    }
    return type;
}

} // namespace modeles_tableaux
