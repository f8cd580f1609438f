#include "BibliothequeTableaux.h"

#include "CodeTableau.h"
#include "foundation/Chemins.h"
#include "foundation/Codec1252.h"
#include "foundation/Fichiers.h"
#include "foundation/Interaction.h"
#include "foundation/MessagesDifferes.h"
#include "foundation/OutilsTexte.h"
#include "foundation/ResolveurFichiers.h"

#include <QFileInfo>
#include <QHash>
#include <QStringView>
#include <algorithm>
#include <functional>
#include <optional>

namespace modeles_tableaux {

namespace {

const QString NomBibliotheque = QStringLiteral("tableaux.txt");
const QString DebutCode = QStringLiteral("#zqv(");
const QString FinCode = QStringLiteral(")#");
const QString FinLigne = QStringLiteral("\r\n");
const QString Erreur = QStringLiteral("erreur");

// Two spellings of one file compare equal.
QString CheminComparable(const QString& chemin) {
    return QFileInfo(chemin).absoluteFilePath();
}

// Sets the "save running" flag for as long as it lives.
class SauvegardeEnCours {
public:
    explicit SauvegardeEnCours(EtatBibliothequeTableaux& etat) : etat_(etat), avant_(etat.SauvegardeEnCours) {
        etat_.SauvegardeEnCours = true;
    }
    ~SauvegardeEnCours() { etat_.SauvegardeEnCours = avant_; }
    SauvegardeEnCours(const SauvegardeEnCours&) = delete;
    SauvegardeEnCours& operator=(const SauvegardeEnCours&) = delete;

private:
    EtatBibliothequeTableaux& etat_;
    bool avant_;
};

// The lines of a decoded file, without their line ends (CR LF or LF).
class Lignes {
public:
    explicit Lignes(const QString& texte) : reste_(texte) {}
    bool Fin() const { return fin_; }
    // The next line; its number from 1 in `numero`.
    QStringView Suivante() {
        ++numero_;
        const qsizetype saut = reste_.indexOf(u'\n');
        QStringView ligne = saut < 0 ? reste_ : reste_.left(saut);
        if (saut < 0) {
            reste_ = {};
            fin_ = true;
        } else {
            reste_ = reste_.sliced(saut + 1);
            // A last line end ends the file: no empty line after it.
            fin_ = reste_.isEmpty();
        }
        if (ligne.endsWith(u'\r')) ligne.chop(1);
        return ligne;
    }
    int Numero() const { return numero_; }

private:
    QStringView reste_;
    bool fin_ = false;
    int numero_ = 0;
};

// One heading line and what followed it.
struct Entree {
    int ligne = 0;
    QStringView entete;
    // The line that followed, when there was one that does not begin with "[".
    QStringView suivante;
    bool aSuivante = false;
    // The code between "#zqv(" and ")#", when the line that followed was one.
    bool codeTrouve = false;
    QStringView code;
};

// Goes through the entries of a library: lines that do not begin with "[" between entries are
// skipped, as the reader always did.
class Entrees {
public:
    explicit Entrees(const QString& texte) : lignes_(texte) {}
    bool Suivante(Entree& entree) {
        QStringView ligne;
        if (enAttente_) {
            ligne = attente_;
            enAttente_ = false;
        } else {
            do {
                if (lignes_.Fin()) return false;
                ligne = lignes_.Suivante();
            } while (!ligne.startsWith(u'['));
        }
        entree = Entree();
        entree.ligne = lignes_.Numero();
        entree.entete = ligne;
        if (lignes_.Fin()) return true;
        const QStringView suivante = lignes_.Suivante();
        // A heading right after a heading is the next entry, never this one's code.
        if (suivante.startsWith(u'[')) {
            attente_ = suivante;
            enAttente_ = true;
            return true;
        }
        // The empty separator line is no part of an entry that lacks its code.
        if (!suivante.isEmpty()) {
            entree.suivante = suivante;
            entree.aSuivante = true;
        }
        if (suivante.startsWith(DebutCode) && suivante.endsWith(FinCode) &&
            suivante.size() >= DebutCode.size() + FinCode.size()) {
            entree.codeTrouve = true;
            entree.code =
                suivante.sliced(DebutCode.size(), suivante.size() - DebutCode.size() - FinCode.size());
        }
        return true;
    }

private:
    Lignes lignes_;
    QStringView attente_;
    bool enAttente_ = false;
};

// Name, folder and sub-folder of a heading line.
void LireEntete(QStringView ligne, ModeleTableau& modele) {
    QString reste = ligne.toString();
    modele.Nom = ExtraireEntreCrochets(reste);
    modele.Dossier = ExtraireEntreCrochets(reste);
    modele.SousDossier = ExtraireEntreCrochets(reste);
    if (modele.Dossier.trimmed().isEmpty()) modele.Dossier = QStringLiteral("Divers");
    if (modele.SousDossier == Erreur) modele.SousDossier.clear();
}

// Reads a code into the model; false when the code is refused. The rows are always read, so that
// a library lists the same models whether its rows are wanted or not.
bool LireCode(QString code, ModeleTableau& modele) {
    if (!LirePrefixeTypeTableau(code, modele)) return false;
    if (!code.startsWith(QStringLiteral("tab")) || !code.endsWith(u')') || !code.contains(u'(')) return false;
    if (!LireEnteteTableau(code, modele)) return false;
    // Rows left unread (after an empty row) would be lost at the next save.
    return LireLignesTableau(code, modele) && code.isEmpty();
}

// The code of a model for its library: whole even when a row has no value code yet, so that
// saving a model being defined loses none of its rows. The builder reports such a model unless
// `silencieux`.
QString CodeBibliotheque(ModeleTableau& modele, int index, bool silencieux, fondation::Messages& messages) {
    QString code = ConstruireCodeTableau(modele, index, silencieux, messages);
    const int lignes = std::clamp<int>(modele.NbLignes, 0, NbLignesMax);
    bool incomplet = false;
    for (int n = 1; n <= lignes && !incomplet; ++n)
        incomplet = modele.Ligne(n).Valeur.Texte.trimmed().isEmpty();
    if (!incomplet) return code;
    // The builder stops at a row without value code: a stand-in value lets it write every row,
    // and the stand-in is taken out of the code again, leaving that value cell empty.
    const QChar tenant(u'\uE000');
    ModeleTableau copie = modele;
    for (int n = 1; n <= lignes; ++n)
        if (copie.Ligne(n).Valeur.Texte.trimmed().isEmpty()) copie.LigneModifiable(n).Valeur.Texte = tenant;
    fondation::MessagesMuets muets;
    code = ConstruireCodeTableau(copie, index, true, muets);
    code.replace(QStringLiteral("[") + tenant + u';', QStringLiteral("[;"));
    // The model keeps the default styles and borders its code was written with, as it would have.
    for (int n = 1; n <= lignes; ++n) {
        LigneTableau& ligne = modele.LigneModifiable(n);
        const LigneTableau& rempli = copie.Ligne(n);
        for (int c = 1; c <= NbColLibellesMax; ++c) {
            ligne.Libelles[c].Style = rempli.Libelles[c].Style;
            ligne.Libelles[c].Bordure = rempli.Libelles[c].Bordure;
        }
        ligne.Valeur.Style = rempli.Valeur.Style;
        ligne.Valeur.Bordure = rempli.Valeur.Bordure;
    }
    return code;
}

// Why a code line was not taken as a model.
enum class LectureCode { Lu, Illisible, Infidele };

QString Raison(const Entree& entree, LectureCode lecture) {
    if (!entree.codeTrouve) return QStringLiteral("la ligne du code du tableau manque");
    if (lecture == LectureCode::Infidele)
        return QStringLiteral("le code du tableau ne se relit pas tel qu'il est écrit");
    return QStringLiteral("le code du tableau est illisible");
}

// Reads a code that the library writes back letter for letter. The reader makes do with what it
// finds (a cell short of its "]" reads as "erreur", a type prefix on a comparison table is
// dropped): a code it reads otherwise than it stands would lose that part at the next save, so
// it is refused and kept as it stands.
LectureCode LireCodeFidele(const QString& code, ModeleTableau& modele) {
    if (!LireCode(code, modele)) return LectureCode::Illisible;
    fondation::MessagesMuets muets;
    return CodeBibliotheque(modele, 0, true, muets) == code ? LectureCode::Lu : LectureCode::Infidele;
}

// The outline of a code's rows: its brackets and row separators, and one mark for each run of
// text outside a cell. The editor writes every row as cells in their brackets and nothing else.
QString Squelette(QStringView code) {
    const qsizetype debut = code.indexOf(u'(');
    QString squelette;
    int profondeur = 0;
    bool texte = false;
    for (const QChar c : debut < 0 ? code : code.sliced(debut)) {
        if (c == u'[' || c == u']' || c == u'#') {
            squelette += c;
            profondeur += c == u'[' ? 1 : c == u']' ? -1 : 0;
            texte = false;
        } else if (profondeur <= 0 && !texte) {
            squelette += u'x';
            texte = true;
        }
    }
    return squelette;
}

// The code the library keeps for a code found in a document: the code itself when the library
// writes it back as it stands, else the editor's own form of it when the reader takes it whole
// (its type, and every row and cell in its brackets: the header's omitted parts read as their
// defaults). Nothing for a code the reader refuses or takes only in part.
std::optional<QString> CodeRecupere(const QString& code) {
    if (code.contains(u'\n') || code.contains(u'\r')) return std::nullopt;
    ModeleTableau modele;
    const LectureCode lecture = LireCodeFidele(code, modele);
    if (lecture == LectureCode::Lu) return code;
    if (lecture == LectureCode::Illisible) return std::nullopt;
    fondation::MessagesMuets muets;
    QString ecrit = CodeBibliotheque(modele, 0, true, muets);
    ModeleTableau relu;
    if (LireCodeFidele(ecrit, relu) != LectureCode::Lu || relu.TypeTableau != modele.TypeTableau ||
        relu.TypeEntete != modele.TypeEntete || relu.PrefixeNumerotation != modele.PrefixeNumerotation ||
        Squelette(ecrit) != Squelette(code))
        return std::nullopt;
    return ecrit;
}

void SignalerCodeIllisible(const QString& code, fondation::Messages& messages) {
    messages.AfficherBulle(QStringLiteral("Récupération du tableau impossible"),
                           QStringLiteral("Le code sélectionné n'est pas un code de tableau lisible : ") +
                               fondation::Guillemets(fondation::Abrege(code)),
                           QStringLiteral("Il n'a pas été ajouté aux modèles de tableaux."),
                           fondation::Messages::Style::Erreur);
}

void AjouterModele(QString& texte, ModeleTableau& modele, int index, bool silencieux,
                   fondation::Messages& messages, const QString& dossier) {
    texte += u'[' + modele.Nom + QStringLiteral("][") + dossier + QStringLiteral("][") + modele.SousDossier +
             u']' + FinLigne;
    texte += DebutCode + CodeBibliotheque(modele, index, silencieux, messages) + FinCode + FinLigne;
    texte += FinLigne;
}

void AjouterEntreeIllisible(QString& texte, const EntreeIllisible& entree) {
    for (const QString& ligne : entree.lignes)
        texte += ligne + FinLigne;
    texte += FinLigne;
}

void SignalerEcritureImpossible(const QString& chemin, const QString& cause, fondation::Messages& messages) {
    messages.AfficherBulle(QStringLiteral("Enregistrement des modèles de tableaux impossible"),
                           QStringLiteral("Le fichier des modèles de tableaux ") +
                               fondation::Guillemets(chemin) +
                               QStringLiteral(" n'a pas pu être écrit ; son contenu précédent est conservé."),
                           fondation::DescriptionTechnique(cause), fondation::Messages::Style::Erreur);
}

void SignalerBibliothequeProtegee(const QString& chemin, fondation::Messages& messages) {
    messages.AfficherBulle(
        QStringLiteral("Enregistrement des modèles de tableaux impossible"),
        QStringLiteral("Le fichier des modèles de tableaux ") + fondation::Guillemets(chemin) +
            QStringLiteral(" n'a pas pu être lu : il n'est pas remplacé, pour ne pas perdre "
                           "les modèles qu'il contient."),
        QStringLiteral("Vérifiez ce fichier, puis rouvrez la bibliothèque des tableaux."),
        fondation::Messages::Style::Erreur);
}

// The reader's message box: "comporte des erreurs", what was wrong, and the file.
void SignalerErreurs(const QString& chemin, const QString& description, fondation::Messages& messages) {
    messages.BoiteMessage(
        QStringLiteral("Le fichier de sauvegarde des modèles de tableaux comporte des erreurs.\n") +
            QStringLiteral("Description de l'erreur rencontrée : ") + fondation::Guillemets(description) +
            QStringLiteral(".\nChemin du fichier : ") + fondation::Guillemets(chemin) + u'.',
        QString(), fondation::Messages::Icone::Exclamation);
}

// Appends lines to a library through a temporary file: the library as it is, then the lines.
// A library that is there but cannot be read is left alone.
bool AjouterALaBibliotheque(const QString& chemin, const QString& lignes,
                            fondation::Messages& messagesAppelant, EtatBibliothequeTableaux& etat) {
    QString cause;
    // Told once the lock is given back.
    fondation::MessagesDifferes messages(messagesAppelant);
    // Held from reading the library to writing it back: an entry added meanwhile is not lost.
    fondation::VerrouFichier verrou(chemin);
    if (!verrou.Prendre(&cause)) {
        SignalerEcritureImpossible(chemin, cause, messages);
        return false;
    }
    const fondation::LectureFichier lecture = fondation::LireFichierOrdinaire(chemin);
    if (lecture.etat == fondation::LectureFichier::Etat::Illisible) {
        messages.AfficherBulle(QStringLiteral("Enregistrement des modèles de tableaux impossible"),
                               fondation::FichierIllisible(chemin, lecture.cause),
                               QStringLiteral("Le modèle de tableau n'y a pas été ajouté."),
                               fondation::Messages::Style::Erreur);
        return false;
    }
    QByteArray contenu = lecture.octets;
    // A last line without its end would take the new heading.
    if (!contenu.isEmpty() && !contenu.endsWith('\n')) contenu += "\r\n";
    contenu += fondation::EncoderAnsi(lignes);
    const SauvegardeEnCours enCours(etat);
    if (fondation::EcrireFichierAtomique(chemin, contenu, &cause)) return true;
    SignalerEcritureImpossible(chemin, cause, messages);
    return false;
}

// The heading line as a save writes it.
QString EnteteEcrite(const ModeleTableau& modele, const QString& dossier) {
    return u'[' + modele.Nom + QStringLiteral("][") + dossier + QStringLiteral("][") + modele.SousDossier +
           u']';
}

// An entry of a file compared with a model: its heading as a save would write it again, and its
// code line.
QString CleEntree(const Entree& entree) {
    ModeleTableau modele;
    LireEntete(entree.entete, modele);
    return EnteteEcrite(modele, modele.Dossier) + u'\n' + entree.suivante.toString();
}

QStringList ClesEntrees(const QString& texte) {
    QStringList cles;
    Entrees entrees(texte);
    for (Entree entree; entrees.Suivante(entree);)
        cles << CleEntree(entree);
    return cles;
}

// Compares the library as read, the models and the file as it is now; see EcrireFichierTableaux.
// What was done is told to `messages`.
void SuivreAutresEditeurs(const QString& chemin, fondation::Messages& messages, EtatModelesTableaux& modeles,
                          EtatBibliothequeTableaux& etat) {
    const fondation::LectureFichier lecture = fondation::LireFichierOrdinaire(chemin);
    // A file gone or unreadable now tells nothing of what changed: the save goes on as it would.
    if (!lecture.Lu() || lecture.octets == etat.ContenuLu) return;
    const QStringList lues = ClesEntrees(fondation::DecoderAnsi(etat.ContenuLu));
    const QString texte = fondation::DecoderAnsi(lecture.octets);
    std::vector<Entree> maintenant;
    QStringList clesMaintenant;
    {
        Entrees entrees(texte);
        for (Entree entree; entrees.Suivante(entree);) {
            maintenant.push_back(entree);
            clesMaintenant << CleEntree(entree);
        }
    }
    std::vector<ModeleTableau>& liste = modeles.ModelesTableaux;
    fondation::MessagesMuets muets;
    const auto cleModele = [&](int i) {
        ModeleTableau& modele = liste[static_cast<std::size_t>(i)];
        return EnteteEcrite(modele, modele.Dossier) + u'\n' + DebutCode +
               CodeBibliotheque(modele, i, true, muets) + FinCode;
    };
    QStringList ici;
    for (int i = 1; i < static_cast<int>(liste.size()); ++i)
        ici << cleModele(i);

    // Entries are matched one for one by their keys, counted, so that a large library costs no more
    // than reading it: the entries as read that the file still holds, the others gone elsewhere.
    QHash<QString, int> restantsMaintenant;
    for (const QString& cle : std::as_const(clesMaintenant))
        ++restantsMaintenant[cle];
    QHash<QString, int> restantsLus;
    QStringList disparues;
    for (const QString& lue : lues) {
        ++restantsLus[lue];
        if (int& reste = restantsMaintenant[lue]; reste > 0)
            --reste;
        else
            disparues << lue;
    }
    // Gone elsewhere: gone here too when this editor left it as read (the first such model).
    QHash<QString, QList<int>> numerosIci;
    QHash<QString, int> restantsIci;
    for (qsizetype k = ici.size() - 1; k >= 0; --k) {
        numerosIci[ici[k]] << static_cast<int>(k) + 1;
        ++restantsIci[ici[k]];
    }
    QStringList retires;
    std::vector<int> numerosRetires;
    for (const QString& lue : std::as_const(disparues)) {
        const auto numeros = numerosIci.find(lue);
        if (numeros == numerosIci.end() || numeros->isEmpty()) continue;
        const int numero = numeros->takeLast();
        --restantsIci[lue];
        retires << liste[static_cast<std::size_t>(numero)].Nom.trimmed();
        numerosRetires.push_back(numero);
    }
    // From the last, so that each number is the model's as the models stand when it goes.
    std::sort(numerosRetires.begin(), numerosRetires.end(), std::greater<>());
    for (const int numero : numerosRetires) {
        RetirerTableau(numero, modeles, etat);
        etat.RetiresAilleurs.push_back(numero);
    }
    // New elsewhere: neither read nor held here.
    QStringList ajoutes;
    for (std::size_t j = 0; j < maintenant.size(); ++j) {
        const QString& cle = clesMaintenant[static_cast<qsizetype>(j)];
        if (int& reste = restantsLus[cle]; reste > 0) {
            --reste;
            continue;
        }
        if (restantsIci.value(cle) > 0) continue;
        const Entree& entree = maintenant[j];
        ModeleTableau modele;
        LireEntete(entree.entete, modele);
        ajoutes << modele.Nom.trimmed();
        if (entree.codeTrouve && LireCodeFidele(entree.code.toString(), modele) == LectureCode::Lu) {
            liste.push_back(std::move(modele));
            continue;
        }
        // Kept as it stands, as the reader keeps what it cannot read.
        EntreeIllisible illisible;
        illisible.apres = static_cast<int>(liste.size()) - 1;
        illisible.lignes << entree.entete.toString();
        if (entree.aSuivante) illisible.lignes << entree.suivante.toString();
        etat.EntreesIllisibles.push_back(std::move(illisible));
    }
    if (ajoutes.isEmpty() && retires.isEmpty()) return;
    etat.ModelesRepris = true;
    QString ligne3;
    if (!ajoutes.isEmpty())
        ligne3 = QString::number(ajoutes.size()) +
                 QStringLiteral(" modèle(s) qui y ont été ajoutés ou modifiés sont conservés, à la fin de la "
                                "bibliothèque : ") +
                 ajoutes.join(QStringLiteral(", ")) + u'.';
    if (!retires.isEmpty())
        ligne3 +=
            (ligne3.isEmpty() ? QString() : QStringLiteral(" ")) + QString::number(retires.size()) +
            QStringLiteral(" modèle(s) qui y ont été supprimés ou remplacés, et que cet éditeur n'avait pas "
                           "modifiés, n'y sont pas remis : ") +
            retires.join(QStringLiteral(", ")) + u'.';
    messages.AfficherBulle(
        QStringLiteral("Bibliothèque de tableaux modifiée ailleurs"),
        QStringLiteral("Le fichier des modèles de tableaux ") + fondation::Guillemets(chemin) +
            QStringLiteral(" a été enregistré ailleurs (un autre éditeur, une autre session, un "
                           "transfert) depuis son ouverture."),
        ligne3, fondation::Messages::Style::Erreur);
}

} // namespace

EtatBibliothequeTableaux& BibliothequeTableaux() {
    static EtatBibliothequeTableaux etat;
    return etat;
}

QString CheminFichierTableaux(const QString& repQuiltar, bool pde) {
    QString dossier = fondation::AjouterAntislash(repQuiltar);
    if (pde) {
        const QString trouve = fondation::ResoudreNomFichier(dossier, QStringLiteral("PDE"));
        dossier = fondation::AjouterAntislash(trouve.isEmpty() ? dossier + QStringLiteral("PDE") : trouve);
    }
    const QString trouve = fondation::ResoudreNomFichier(dossier, NomBibliotheque);
    return trouve.isEmpty() ? dossier + NomBibliotheque : trouve;
}

QString ChoisirCheminFichierTableaux(const QString& repQuiltar, bool accesTotal,
                                     fondation::Questions& questions) {
    const bool pde =
        accesTotal && questions.Demander(QStringLiteral("Gérer les tableaux du PDE Cerfa ?"),
                                         QStringLiteral("Mode accès total"),
                                         fondation::Questions::Boutons::OuiNon, fondation::Reponse::Oui,
                                         fondation::Questions::Icone::Aucune) == fondation::Reponse::Oui;
    return CheminFichierTableaux(repQuiltar, pde);
}

LectureTableaux LireFichierTableaux(const QString& chemin, bool avecLignes, fondation::Messages& messages,
                                    EtatModelesTableaux& modeles, EtatBibliothequeTableaux& etat) {
    std::vector<ModeleTableau>& liste = modeles.ModelesTableaux;
    liste.clear();
    liste.emplace_back();
    etat.CheminLu = chemin;
    etat.EntreesIllisibles.clear();
    etat.LectureImpossible = false;
    etat.ContenuLu.clear();
    etat.ModelesRepris = false;
    etat.RetiresAilleurs.clear();
    LectureTableaux resultat;

    const fondation::LectureFichier lecture = fondation::LireFichierOrdinaire(chemin);
    if (lecture.etat == fondation::LectureFichier::Etat::Absent) return resultat;
    etat.ContenuLu = lecture.octets;
    if (!lecture.Lu()) {
        etat.LectureImpossible = true;
        resultat.complet = false;
        SignalerErreurs(chemin, lecture.cause, messages);
        return resultat;
    }
    const QString texte = fondation::DecoderAnsi(lecture.octets);
    // A model per heading line at most: the array grows once.
    const qsizetype entetes = texte.count(QStringLiteral("\n[")) + (texte.startsWith(u'[') ? 1 : 0);
    liste.reserve(static_cast<std::size_t>(entetes) + 1);

    Entrees entrees(texte);
    Entree entree;
    QString premiere;
    while (entrees.Suivante(entree)) {
        ModeleTableau& modele = liste.emplace_back();
        LireEntete(entree.entete, modele);
        const LectureCode lu =
            entree.codeTrouve ? LireCodeFidele(entree.code.toString(), modele) : LectureCode::Illisible;
        if (lu == LectureCode::Lu) {
            if (!avecLignes) modele.NbLignes = 0;
            continue;
        }
        liste.pop_back();
        EntreeIllisible illisible;
        illisible.apres = static_cast<int>(liste.size()) - 1;
        illisible.lignes << entree.entete.toString();
        if (entree.aSuivante) illisible.lignes << entree.suivante.toString();
        etat.EntreesIllisibles.push_back(std::move(illisible));
        if (premiere.isEmpty()) {
            QString nom = entree.entete.toString();
            premiere = QStringLiteral("ligne ") + QString::number(entree.ligne) + QStringLiteral(", ") +
                       fondation::Abrege(nom) + QStringLiteral(" : ") + Raison(entree, lu);
        }
    }
    resultat.modeles = static_cast<int>(liste.size()) - 1;
    resultat.illisibles = static_cast<int>(etat.EntreesIllisibles.size());
    resultat.complet = resultat.illisibles == 0;
    if (!resultat.complet) {
        QString description = resultat.illisibles == 1
                                  ? QStringLiteral("un modèle n'a pas pu être lu (") + premiere + u')'
                                  : QString::number(resultat.illisibles) +
                                        QStringLiteral(" modèles n'ont pas pu être lus (le premier : ") +
                                        premiere + u')';
        description +=
            QStringLiteral(" ; ils restent tels quels dans le fichier, les modèles suivants sont lus");
        SignalerErreurs(chemin, description, messages);
    }
    return resultat;
}

bool EcrireFichierTableaux(const QString& chemin, bool silencieux, fondation::Messages& messagesAppelant,
                           EtatModelesTableaux& modeles, EtatBibliothequeTableaux& etat) {
    const bool memeFichier =
        !etat.CheminLu.isEmpty() && CheminComparable(etat.CheminLu) == CheminComparable(chemin);
    if (memeFichier && etat.LectureImpossible) {
        SignalerBibliothequeProtegee(chemin, messagesAppelant);
        return false;
    }
    const SauvegardeEnCours enCours(etat);
    // Told once the lock is given back: nobody's save waits on a message.
    fondation::MessagesDifferes messages(messagesAppelant);
    // Held from looking at what the file holds now to replacing it.
    fondation::VerrouFichier verrou(chemin);
    if (QString cause; !verrou.Prendre(&cause)) {
        SignalerEcritureImpossible(chemin, cause, messages);
        return false;
    }
    if (memeFichier) SuivreAutresEditeurs(chemin, messages, modeles, etat);
    std::vector<ModeleTableau>& liste = modeles.ModelesTableaux;
    const int nombre = static_cast<int>(liste.size()) - 1;
    static const std::vector<EntreeIllisible> aucune;
    const std::vector<EntreeIllisible>& illisibles = memeFichier ? etat.EntreesIllisibles : aucune;

    QString texte;
    // A model's code is about 200 characters a row.
    qsizetype taille = 0;
    for (int i = 1; i <= nombre; ++i)
        taille +=
            100 + 220 * std::clamp<qsizetype>(liste[static_cast<std::size_t>(i)].NbLignes, 0, NbLignesMax);
    texte.reserve(taille);
    std::size_t suivante = 0;
    auto illisiblesJusqua = [&](int apres) {
        for (; suivante < illisibles.size() && std::min(illisibles[suivante].apres, nombre) <= apres;
             ++suivante)
            AjouterEntreeIllisible(texte, illisibles[suivante]);
    };
    illisiblesJusqua(0);
    for (int i = 1; i <= nombre; ++i) {
        ModeleTableau& modele = liste[static_cast<std::size_t>(i)];
        AjouterModele(texte, modele, i, silencieux, messages, modele.Dossier);
        illisiblesJusqua(i);
    }
    QString cause;
    const QByteArray octets = fondation::EncoderAnsi(texte);
    if (fondation::EcrireFichierAtomique(chemin, octets, &cause)) {
        if (memeFichier) etat.ContenuLu = octets;
        return true;
    }
    SignalerEcritureImpossible(chemin, cause, messages);
    return false;
}

bool SauvegarderTableaux(fondation::Messages& messages, EtatModelesTableaux& modeles,
                         EtatBibliothequeTableaux& etat, const ImageSauvegarde& image) {
    if (image) image(true);
    const bool ecrit = EcrireFichierTableaux(etat.CheminFichierTableaux, false, messages, modeles, etat);
    if (image) image(false);
    return ecrit;
}

bool SauvegardeAutomatique(int tempsSauvegarde, fondation::Messages& messages, EtatModelesTableaux& modeles,
                           EtatBibliothequeTableaux& etat, const ImageSauvegarde& image, bool retenue) {
    ++etat.CompteurSauvegarde;
    if (retenue) return false;
    return SauvegardeDue(tempsSauvegarde, messages, modeles, etat, image);
}

bool SauvegardeDue(int tempsSauvegarde, fondation::Messages& messages, EtatModelesTableaux& modeles,
                   EtatBibliothequeTableaux& etat, const ImageSauvegarde& image) {
    // The tick keeps its count: the next one saves once the running save is over.
    if (tempsSauvegarde <= 0 || etat.CompteurSauvegarde < tempsSauvegarde || etat.SauvegardeEnCours)
        return false;
    if (image) image(true);
    const bool ecrit = EcrireFichierTableaux(etat.CheminFichierTableaux, true, messages, modeles, etat);
    if (image) image(false);
    etat.CompteurSauvegarde = 0;
    return ecrit;
}

bool CopierTableauDansFichier(const QString& destination, int numero, bool dossierCopies,
                              fondation::Messages& messages, EtatModelesTableaux& modeles,
                              EtatBibliothequeTableaux& etat) {
    std::vector<ModeleTableau>& liste = modeles.ModelesTableaux;
    if (numero < 1 || numero >= static_cast<int>(liste.size())) return false;
    ModeleTableau& modele = liste[static_cast<std::size_t>(numero)];
    QString lignes;
    AjouterModele(lignes, modele, numero, false, messages,
                  dossierCopies ? QStringLiteral("Copies - Ajouts") : modele.Dossier);
    return AjouterALaBibliotheque(destination, lignes, messages, etat);
}

void RetirerTableau(int numero, EtatModelesTableaux& modeles, EtatBibliothequeTableaux& etat) {
    std::vector<ModeleTableau>& liste = modeles.ModelesTableaux;
    if (numero < 1 || numero >= static_cast<int>(liste.size())) return;
    liste.erase(liste.begin() + numero);
    for (EntreeIllisible& entree : etat.EntreesIllisibles)
        if (entree.apres >= numero) --entree.apres;
}

bool SupprimerTableauDuFichier(int numero, const QString& chemin, fondation::Messages& messagesAppelant,
                               EtatModelesTableaux& modeles, EtatBibliothequeTableaux& etat) {
    // Told once the lock is given back.
    fondation::MessagesDifferes messages(messagesAppelant);
    const std::vector<ModeleTableau>& liste = modeles.ModelesTableaux;
    if (numero < 1 || numero >= static_cast<int>(liste.size())) return false;
    const QString nom = liste[static_cast<std::size_t>(numero)].Nom;
    const QString dossier = liste[static_cast<std::size_t>(numero)].Dossier;
    const QString sousDossier = liste[static_cast<std::size_t>(numero)].SousDossier.trimmed();

    fondation::VerrouFichier verrou(chemin);
    if (QString cause; !verrou.Prendre(&cause)) {
        SignalerEcritureImpossible(chemin, cause, messages);
        return false;
    }
    const LectureTableaux lecture = LireFichierTableaux(chemin, true, messages, modeles, etat);
    if (etat.LectureImpossible || numero > lecture.modeles) return false;
    RetirerTableau(numero, modeles, etat);
    if (!EcrireFichierTableaux(chemin, false, messages, modeles, etat)) return false;

    QString texte = QStringLiteral("Le modèle de tableau n°") + QString::number(numero) + u' ' +
                    fondation::Guillemets(nom) +
                    QStringLiteral(" a été définitivement supprimé du dossier ") +
                    fondation::Guillemets(dossier) + u'.';
    if (!sousDossier.isEmpty())
        texte += QStringLiteral(" Sous dossier : ") + fondation::Guillemets(sousDossier) + u'.';
    messages.BoiteMessage(texte, QString(), fondation::Messages::Icone::Information);
    return true;
}

bool TableauLisible(const QString& code) {
    return CodeRecupere(code).has_value();
}

bool AjouterTableauRecupere(const QString& code, fondation::Messages& messages,
                            EtatBibliothequeTableaux& etat) {
    const std::optional<QString> recupere = CodeRecupere(code);
    if (!recupere) {
        SignalerCodeIllisible(code, messages);
        return false;
    }
    const QString lignes = QStringLiteral("[Tableau récupéré depuis un modèle de document][Récupéré]") +
                           FinLigne + DebutCode + *recupere + FinCode + FinLigne + FinLigne;
    return AjouterALaBibliotheque(etat.CheminFichierTableaux, lignes, messages, etat);
}

TableauRetrouve RetrouverTableauDansBibliotheque(const QString& code, const QString& repQuiltar,
                                                 fondation::Messages& messages,
                                                 fondation::Questions& questions,
                                                 EtatBibliothequeTableaux& etat) {
    if (etat.CheminFichierTableaux.trimmed().isEmpty())
        etat.CheminFichierTableaux = CheminFichierTableaux(repQuiltar);
    const QString& chemin = etat.CheminFichierTableaux;
    // Told before anything is asked: a code that cannot be kept is not offered.
    const std::optional<QString> recupere = CodeRecupere(code);
    if (!recupere) {
        SignalerCodeIllisible(code, messages);
        return {};
    }
    const fondation::LectureFichier lecture = fondation::LireFichierOrdinaire(chemin);
    // A missing or empty library holds no model: the code is offered as its first, as the help
    // panel told, rather than the user's click doing nothing.
    if (lecture.etat == fondation::LectureFichier::Etat::Illisible) {
        SignalerErreurs(chemin, lecture.cause, messages);
        return {};
    }

    // Models are numbered as the reader numbers them: entries it skips take no number.
    const QString texte = fondation::DecoderAnsi(lecture.octets);
    Entrees entrees(texte);
    Entree entree;
    int numero = 0;
    while (entrees.Suivante(entree)) {
        if (!entree.codeTrouve) continue;
        ModeleTableau modele;
        if (LireCodeFidele(entree.code.toString(), modele) != LectureCode::Lu) continue;
        ++numero;
        // Kept as the library keeps it: added once, found again.
        if (entree.code == code || entree.code == *recupere) return {numero, false};
    }

    const fondation::Reponse reponse = questions.Demander(
        QStringLiteral(
            "Vous ne disposez pas du modèle de tableau correspondant au code que vous avez "
            "sélectionné.\nQuiltar va donc l'ajouter dans votre liste de modèles sauvegardés, dans "
            "le dossier \"Récupéré\"."),
        fondation::NomProgramme, fondation::Questions::Boutons::OkAnnuler, fondation::Reponse::Oui,
        fondation::Questions::Icone::Aucune);
    if (reponse != fondation::Reponse::Oui) return {};
    if (!AjouterTableauRecupere(code, messages, etat)) return {};
    return {numero + 1, true};
}

} // namespace modeles_tableaux
