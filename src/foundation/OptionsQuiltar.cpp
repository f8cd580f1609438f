/*
 * Loads the editor's options from a file of fixed-size records into the globals, and saves them
 * back. One table of records drives both directions, through an accessor that either reads or
 * writes. `LireOptions` comes first: it notes in `FichierOptions` the bytes found, or why they
 * could not be read. `EcrireOptions` relies on that note to skip a save that changes nothing and
 * to leave an unreadable file alone. The functions at the end change or query the globals in
 * memory, without touching the file.
 */
#include "OptionsQuiltar.h"

#include "Codec1252.h"
#include "Enregistrement.h"
#include "Fichiers.h"
#include "Fondation.h"
#include "Interaction.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace fondation {

namespace {

// What a text option is, for a message that names it; made into text only for that message, as
// every start reads the options.
struct Libelle {
    // A view is enough because the table passes string literals, which live as long as the
    // program.
    QStringView modele;
    // Negative means that the text has no number; 0 is a real number, as the folders and presets
    // count from 0.
    int numero = -1;
    QString Texte() const { return numero < 0 ? modele.toString() : modele.toString().arg(numero); }
};

// One description of the 45 records serves the reader and the writer.
template <class Acces, class Etat> void Enregistrements(Acces& a, Etat& etat) {
    // `etat` is const when the writer runs the table and modifiable when the reader does; `auto&`
    // follows either case. The accessors must therefore offer the same `Texte`, `Entier` and
    // `Vide` calls.
    auto& o = etat.Options;
    a.Texte(1, o.CheminEditeur, Libelle{u"le chemin du traitement de texte"});
    a.Entier(2, o.MemoriserRepModele);
    a.Entier(3, o.MasquageAutoBarre);
    a.Entier(4, o.ModeInsertion);
    a.Entier(5, o.PopupDemarrageMasque);
    for (int i = 0; i < 6; ++i) {
        // Path and name alternate over records 6 to 17: folder 2 has its path in record 10 and its
        // name in 11.
        a.Texte(6 + 2 * i, etat.RepDossier[i], Libelle{u"l'emplacement du dossier Kalvo n°%1", i});
        a.Texte(7 + 2 * i, etat.NomDossier[i], Libelle{u"le nom du dossier Kalvo n°%1", i});
    }
    // Fills records 18 to 27, two per preset: preset 4 ends at 18 + 8 + 1 = 27. The sixth preset
    // does not follow them; it sits in records 32 and 33.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 2; ++j)
            a.Texte(18 + 2 * i + j, o.PresetsTableau[i][j], Libelle{u"le préréglage de tableau n°%1", i});
    a.Entier(28, o.StyleInfoBulle);
    a.Entier(29, o.CouleurInfoBulle);
    a.Entier(30, o.ConversionDocOpenOffice);
    a.Texte(31, o.RepDernierModele, Libelle{u"le dernier dossier de modèles"});
    a.Texte(32, o.PresetsTableau[5][0], Libelle{u"le préréglage de tableau n°5"});
    a.Texte(33, o.PresetsTableau[5][1], Libelle{u"le préréglage de tableau n°5"});
    a.Texte(34, o.EmpreinteMotDePasseAdmin, Libelle{u"l'empreinte du mot de passe administrateur"});
    // These records hold no option but keep their place: the reader passes over them and the
    // writer gives each a zero, so the records after them stay at their offsets.
    for (int n = 35; n <= 42; ++n)
        a.Vide(n);
    a.Entier(43, o.TempsSauvegardeTableau);
    a.Entier(44, o.TaillePoliceTableau);
    a.Texte(45, o.AlignementTableau, Libelle{u"l'alignement des tableaux"});
}

// Records are numbered from 1: record 1 starts at byte 0, record 3 at twice the record size.
qsizetype Debut(int enregistrement) {
    return qsizetype(enregistrement - 1) * TailleEnregistrementOptions;
}

// Reads the records into the options. It holds a reference, so the bytes must outlive it.
struct LectureOptions {
    const QByteArray& octets;
    void Texte(int n, QString& valeur, Libelle) const {
        const LecteurEnregistrement l(octets);
        const qsizetype debut = Debut(n) + 2;
        // The length is read as unsigned: a stored 0xFFFF becomes 65535, which the next step cuts
        // down, and not -1, an invalid length for `sliced`.
        qsizetype longueur = static_cast<std::uint16_t>(l.Entier16(Debut(n)));
        longueur = std::min<qsizetype>(
            {longueur, LongueurMaxTexteOption, std::max<qsizetype>(0, octets.size() - debut)});
        // In a truncated file the text may start past the end. The length is then already 0, and
        // the start is brought back to the end so that `sliced` stays within its bounds.
        valeur = DecoderAnsi(QByteArrayView(octets).sliced(std::min(debut, octets.size()), longueur));
    }
    void Entier(int n, std::int16_t& valeur) const {
        valeur = LecteurEnregistrement(octets).Entier16(Debut(n));
    }
    void Vide(int) const {}
};

// Builds the whole file in memory and collects the names of the texts it had to leave out, so that
// the caller can report them together.
struct EcritureOptions {
    EcrivainEnregistrement ecrivain{qsizetype(NbEnregistrementsOptions) * TailleEnregistrementOptions};
    QStringList tropLongs;
    QStringList nonAnsi;
    void Texte(int n, const QString& valeur, Libelle libelle) {
        QByteArray octets = EncoderAnsi(valeur);
        // Stored empty rather than cut or with "?": neither would name what the user chose.
        if (octets.size() > LongueurMaxTexteOption) {
            // Length is judged first: a text both too long and not encodable is reported just
            // once, as too long.
            tropLongs << libelle.Texte();
            octets.clear();
        } else if (!CaracteresNonAnsi(valeur).isEmpty()) {
            nonAnsi << libelle.Texte();
            octets.clear();
        }
        // The length counts encoded bytes and is taken after a refused text was cleared, so such a
        // text is stored with length 0.
        ecrivain.Entier16(Debut(n), static_cast<std::int16_t>(octets.size()));
        ecrivain.Octets(Debut(n) + 2, octets);
    }
    void Entier(int n, std::int16_t valeur) { ecrivain.Entier16(Debut(n), valeur); }
    void Vide(int n) { ecrivain.Entier16(Debut(n), 0); }
};

} // namespace

// Built again at each call from the current folder, so the path changes if `RepQuiltar` does. The
// name is appended as is: `RepQuiltar` must end with a separator.
QString CheminOptions() {
    return Fondation().Dossiers.RepQuiltar + QStringLiteral("Editeur.svg");
}

namespace {

// The file as `EcrireOptions` would write it from the globals, with the texts it cannot hold.
EcritureOptions ContenuOptions(const EtatFondation& etat) {
    EcritureOptions ecriture;
    Enregistrements(ecriture, etat);
    return ecriture;
}

// The options named by `libelles`, each once, and that they were stored empty: the verb agrees
// with them, one or several.
QString EnregistresVides(QStringList libelles) {
    // The two halves of a table preset share one label, which would otherwise appear twice. The
    // list must not be empty, as `first` and `takeLast` need an element; the callers test that.
    libelles.removeDuplicates();
    if (libelles.size() == 1) return libelles.first() + QStringLiteral(" a été enregistré vide.");
    const QString dernier = libelles.takeLast();
    return libelles.join(QStringLiteral(", ")) + QStringLiteral(" et ") + dernier +
           QStringLiteral(" ont été enregistrés vides.");
}

// The options could not be read: the file keeps what it holds, and nothing is written over it
// during this run.
void OptionsIllisibles(EtatFondation& etat, const QString& raison, const QString& technique,
                       Messages& messages) {
    etat.Options.StyleInfoBulle = 1;
    // Remembers what the globals would write now, not what the file holds: `EcrireOptions` then
    // succeeds silently as long as no option changes, and refuses once one does. The style is set
    // just before so that it is part of this content.
    etat.FichierOptions = {CheminOptions(), ContenuOptions(etat).ecrivain.Resultat(), raison, {}};
    messages.AfficherBulle(
        QStringLiteral("Lecture des options impossible"),
        QStringLiteral("Le fichier des options \"%1\" ne peut pas être lu : %2. Il est "
                       "laissé tel quel et les options ne seront pas enregistrées.")
            .arg(CheminOptions(), raison),
        technique.isEmpty() ? QString() : QStringLiteral("Description technique de l'erreur : ") + technique,
        Messages::Style::Erreur);
}

} // namespace

bool LireOptions(Messages& messages) {
    EtatFondation& etat = Fondation();
    // Forgets any earlier read, so that an old reason or refused content cannot affect later
    // saves.
    etat.FichierOptions = {};
    const QString& rep = etat.Dossiers.RepQuiltar;
    if (!rep.isEmpty() && !DossierExiste(rep) && !CreerDossier(rep)) {
        OptionsIllisibles(etat, QStringLiteral("son dossier \"%1\" n'a pas pu être créé").arg(rep), QString(),
                          messages);
        return false;
    }
    constexpr qsizetype taille = qsizetype(NbEnregistrementsOptions) * TailleEnregistrementOptions;
    // One byte more than the records: a longer file is not what would be written. Only a regular
    // file is read: a pipe there would hold the start for ever.
    const LectureFichier lecture = LireFichierOrdinaire(CheminOptions(), 0, taille + 1);
    if (lecture.etat == LectureFichier::Etat::Illisible) {
        // The permission case is recognised by comparing texts and gets a plainer sentence; the
        // system's own wording still goes to the technical line.
        const QString raison = lecture.cause == CauseErreurSysteme(EACCES)
                                   ? QStringLiteral("Quiltar n'a pas le droit de le lire")
                                   : lecture.cause;
        OptionsIllisibles(etat, raison, lecture.cause, messages);
        return false;
    }
    // A new installation gets an empty file, made as every file the program writes (a link left
    // at its path is replaced, never followed).
    if (QString erreur; lecture.etat == LectureFichier::Etat::Absent &&
                        !EcrireFichierAtomique(CheminOptions(), QByteArray(), &erreur)) {
        OptionsIllisibles(etat, erreur, erreur, messages);
        return false;
    }
    const QByteArray& octets = lecture.octets;
    // Half the length, halves to the even neighbour: a one-byte file counts as empty.
    if (std::nearbyint(static_cast<double>(lecture.taille) / 2.0) > 0) {
        // Drops the extra byte read from a longer file before the records are decoded.
        // `LectureOptions` refers to this variable, which must live until the table has run.
        const QByteArray enregistrements = octets.left(taille);
        LectureOptions lues{enregistrements};
        Enregistrements(lues, etat);
    }
    // Overrides whatever record 28 held: the file's value does not survive a start.
    etat.Options.StyleInfoBulle = 1;
    // Keeps the bytes as found, extra byte included. A new, short or overlong file thus differs
    // from what would be written, and the next `EcrireOptions` rewrites it even if no option
    // changed.
    etat.FichierOptions = {CheminOptions(), octets, QString(), {}};
    return true;
}

// Returns true when the file holds the current content, whether just written or already there.
// Texts stored empty are reported but do not make it false.
bool EcrireOptions(Messages& messages) {
    EtatFondation& etat = Fondation();
    const EcritureOptions ecriture = ContenuOptions(etat);
    const QByteArray& contenu = ecriture.ecrivain.Resultat();
    FichierOptionsConnu& connu = etat.FichierOptions;
    const bool memeFichier = connu.chemin == CheminOptions();
    // Leaving here also avoids repeating the warnings about refused texts while the options stay
    // the same.
    if (memeFichier && connu.contenu == contenu) return true;
    if (memeFichier && !connu.illisible.isEmpty()) {
        // `refuse` holds the last content turned down: trying to save the same options again fails
        // without a second message, while a further change is reported anew.
        if (connu.refuse != contenu)
            messages.AfficherBulle(
                QStringLiteral("Enregistrement des options impossible"),
                QStringLiteral("Le fichier des options \"%1\" n'a pas pu être lu au démarrage (%2) : il "
                               "n'est pas remplacé et les options modifiées ne sont pas enregistrées.")
                    .arg(CheminOptions(), connu.illisible),
                QString(), Messages::Style::Erreur);
        connu.refuse = contenu;
        return false;
    }
    // These warnings do not stop the save: the other options are still written.
    if (!ecriture.tropLongs.isEmpty())
        messages.AfficherBulle(
            QStringLiteral("Option trop longue"),
            QStringLiteral("Un texte de plus de %1 caractères ne tient pas dans le fichier des "
                           "options : ")
                    .arg(LongueurMaxTexteOption) +
                EnregistresVides(ecriture.tropLongs),
            QStringLiteral("Choisissez un emplacement au chemin plus court."), Messages::Style::Erreur);
    if (!ecriture.nonAnsi.isEmpty())
        messages.AfficherBulle(
            QStringLiteral("Option non enregistrable"),
            QStringLiteral("Un texte dont certains caractères n'existent pas dans le jeu de caractères du "
                           "fichier des options (Windows-1252) ne peut pas y être gardé : ") +
                EnregistresVides(ecriture.nonAnsi),
            QStringLiteral("Choisissez un emplacement dont le chemin n'a que des caractères d'Europe de "
                           "l'Ouest."),
            Messages::Style::Erreur);
    QString erreur;
    // On failure `connu` keeps describing the old file, so the next call tries again.
    if (!EcrireFichierAtomique(CheminOptions(), contenu, &erreur)) {
        messages.AfficherBulle(
            QStringLiteral("Enregistrement des options impossible"),
            QStringLiteral("Le fichier \"%1\" n'a pas pu être écrit ; l'ancien est conservé.")
                .arg(CheminOptions()),
            QStringLiteral("Description technique de l'erreur : ") + erreur, Messages::Style::Erreur);
        return false;
    }
    connu = {CheminOptions(), contenu, QString(), {}};
    return true;
}

// Makes the same two tests in the same order as `EcritureOptions::Texte`, so the user can be
// warned before a save; the two must change together. An empty result means that the text can be
// stored.
QString TexteOptionNonEnregistrable(const QString& texte) {
    if (EncoderAnsi(texte).size() > LongueurMaxTexteOption)
        return QStringLiteral("plus de %1 caractères").arg(LongueurMaxTexteOption);
    if (const QStringList absents = CaracteresNonAnsi(texte); !absents.isEmpty())
        return QStringLiteral("des caractères que le fichier des options ne sait pas écrire (%1)")
            .arg(absents.join(QStringLiteral(", ")));
    return {};
}

bool DossierMemorisable(const EtatFondation& etat, int k, Messages& messages) {
    // An index outside the remembered folders has no record, so there is nothing to warn about.
    if (k < 0 || k >= NbDossiersSelection) return true;
    const QString chemin = etat.RepDossier[k] + etat.NomDossier[k];
    // Path and name are tested separately because each has its own record and its own length
    // limit; the joined path serves the message alone.
    QString raison = TexteOptionNonEnregistrable(etat.RepDossier[k]);
    if (raison.isEmpty()) raison = TexteOptionNonEnregistrable(etat.NomDossier[k]);
    if (raison.isEmpty()) return true;
    messages.AfficherBulle(
        QStringLiteral("Dossier Kalvo non mémorisé"),
        QStringLiteral("Le dossier \"%1\" sert pendant cette session, mais Quiltar ne le retrouvera pas au "
                       "prochain démarrage : son chemin contient %2.")
            .arg(chemin, raison),
        QStringLiteral("Pour que Quiltar le garde, choisissez un emplacement au chemin plus court et fait "
                       "des seuls caractères d'Europe de l'Ouest."),
        Messages::Style::Erreur);
    return false;
}

EtatMenuOptions EtatOptionsMenu() {
    const OptionsEditeurSvg& o = Fondation().Options;
    // The option says "hidden" and the menu says "shown", hence the inversion: 0 gives 1, and
    // other values give 0.
    return {o.ModeInsertion == 1, o.PopupDemarrageMasque == 0 ? 1 : 0};
}

void MemoriserAffichagePopup(int valeurCase) {
    // The inverse of the menu state: a box at 1 stores 0, and any other value stores 1.
    Fondation().Options.PopupDemarrageMasque = valeurCase != 1 ? 1 : 0;
}

bool PopupDemarrageAAfficher() {
    return Fondation().Options.PopupDemarrageMasque == 0;
}

void MemoriserConversionOpenOffice(int valeurCase) {
    // Narrowed to the 16 bits its record can hold.
    Fondation().Options.ConversionDocOpenOffice = static_cast<std::int16_t>(valeurCase);
}

int OptionConversionOpenOffice() {
    return Fondation().Options.ConversionDocOpenOffice;
}

} // namespace fondation
