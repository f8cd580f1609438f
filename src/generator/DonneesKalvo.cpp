/*
 * Turns the data codes of a document model into text, using fixed-length records from the files of
 * a case folder. LireDonneeDossier cuts a code into file, selector and line, gets the file through
 * FichierDonneesDossier, has DonneesEnMemoire decode the line, then picks, aggregates or formats
 * its content. DonneesEnMemoire keeps files, folders and the errors already told until Oublier, so
 * a change on disk during a run may go unseen. EnregistrementsFichier serves callers that walk the
 * records of a file, through a window when the file is too large to keep.
 */
#include "DonneesKalvo.h"

#include "ContexteGeneration.h"
#include "MessagesGenerateur.h"
#include "NombresCode.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Enregistrement.h"
#include "foundation/Fichiers.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/OutilsTexte.h"

#include <QDir>
#include <algorithm>
#include <utility>

namespace generateur {

namespace {

constexpr int DerniereAnnee = 13;
// A file of exactly this size is still kept in memory.
constexpr qint64 TailleMaxEnMemoire = 4 * 1024 * 1024;
constexpr qint64 TailleFenetre = 256 * 1024;

QString DossierIllisible(QString dossier, const QString& cause) {
    // The closing slash goes for display, but a path that is just "/" keeps it, or nothing would
    // be left to name.
    if (dossier.size() > 1 && dossier.endsWith(u'/')) dossier.chop(1);
    return QStringLiteral("Le dossier ") + EntreGuillemets(dossier) +
           QStringLiteral(" ne peut pas être lu : ") + cause + u'.';
}

// The line of a crop code may be a crop formula key ("6-5", "82a-1", "17x22/1") rather than a
// line number: those are the crop formulas' to evaluate.
bool EstCleFormule(QStringView ligne) {
    // One leading digit is enough. LireDonneeDossier asks this after the text has failed to
    // convert to a number, so plain line numbers do not get here.
    return !ligne.isEmpty() && fondation::EstChiffre(ligne[0]);
}

// Why a data file gives no value: the update run keeps the blocks that read it. A file that is
// there but cannot be read has been told already.
void SignalerFichierSansDonnees(const FichierDonnees& fichier, QStringView nom, int dossier,
                                ContexteGeneration& contexte) {
    if (fichier.illisible) {
        contexte.SignalerSourceIllisible();
        return;
    }
    // FichierDonneesDossier returns the same empty result for an unknown folder as for a missing
    // file; asking for the folder again tells the two apart.
    const QString dossierCas = contexte.donnees.DossierCas(contexte.etat, dossier);
    const QString leFichier = QStringLiteral("Le fichier ") + EntreGuillemets(nom.toString());
    if (dossierCas.isEmpty()) {
        contexte.SignalerSourceIllisible(
            leFichier + QStringLiteral(" ne peut pas être lu : le dossier du cas est introuvable."));
        return;
    }
    const QString duDossier = EntreGuillemets(QDir(dossierCas).dirName());
    contexte.SignalerSourceIllisible(
        leFichier +
        (fichier.chemin.isEmpty()
             ? QStringLiteral(" est introuvable dans le dossier ") + duDossier
             : QStringLiteral(" du dossier ") + duDossier + QStringLiteral(" est vide")) +
        u'.');
}

} // namespace

// A record size below 1 becomes 1, which keeps the divisions in Octets away from zero. Copies of
// this object share one window: a read through one copy may replace the window another was using,
// which costs a new read but does not change the bytes returned.
EnregistrementsFichier::EnregistrementsFichier(FichierDonnees fichier, int taille)
    : fichier_(std::move(fichier)), taille_(std::max(taille, 1)), fenetre_(std::make_shared<Fenetre>()) {}

QByteArray EnregistrementsFichier::Octets(qint64 n) const {
    // Records count from 1: with 100-byte records, record 3 starts at byte 200.
    const qint64 position = (n - 1) * taille_;
    if (n < 1 || position >= fichier_.taille) return {};
    if (fichier_.enMemoire) return fichier_.octets.mid(position, taille_);
    if (fichier_.chemin.isEmpty()) return {};
    // Whole records a window.
    const qint64 largeur = std::max<qint64>(1, TailleFenetre / taille_) * taille_;
    Fenetre& fenetre = *fenetre_;
    if (fenetre.debut < 0 || position < fenetre.debut || position >= fenetre.debut + largeur) {
        // Windows start at multiples of their width, so no record straddles two. With a width of
        // 262100, position 300000 falls in the window that starts at 262100.
        fenetre.debut = position - position % largeur;
        fondation::LectureFichier lecture =
            fondation::LireFichierOrdinaire(fichier_.chemin, fenetre.debut, largeur);
        // A failed read leaves an empty window whose start is already set: the other records of
        // that window come back empty without a new attempt. The first cause met is the one kept.
        fenetre.octets = lecture.Lu() ? std::move(lecture.octets) : QByteArray();
        // A file gone meanwhile reads as a shorter one.
        if (lecture.etat == fondation::LectureFichier::Etat::Illisible && fenetre.cause.isEmpty())
            fenetre.cause = lecture.cause;
    }
    // Near the end of the file, mid returns what is left, so the last record may be short and a
    // position past the bytes read gives nothing.
    return fenetre.octets.mid(position - fenetre.debut, taille_);
}

FichierDonnees DonneesEnMemoire::Fichier(const QString& dossier, QStringView nom,
                                         fondation::ResolveurFichiers& resolveur,
                                         fondation::Messages& messages) {
    // Repeated requests for one file skip the key building and the hash lookup. The copy returned
    // shares its bytes with the cached one, which Ligne relies on to recognise the file.
    if (dernierFichier_ && dernierFichier_->dossier == dossier && dernierFichier_->nom == nom)
        return dernierFichier_->fichier;
    const QString nomFichier = nom.toString();
    const FichierDonnees fichier = Charger(dossier, nomFichier, resolveur, messages);
    dernierFichier_ = DernierFichier{dossier, nomFichier, fichier};
    return fichier;
}

FichierDonnees DonneesEnMemoire::Charger(const QString& dossier, const QString& nom,
                                         fondation::ResolveurFichiers& resolveur,
                                         fondation::Messages& messages) {
    // The line break keeps folder "ab" with file "c" apart from folder "a" with file "bc".
    const QString cle = dossier + u'\n' + nom;
    // Failures are stored as well, so a missing file is not looked for again at the next cell.
    if (const auto trouve = fichiers_.constFind(cle); trouve != fichiers_.constEnd()) return *trouve;
    FichierDonnees fichier;
    fichier.chemin = resolveur.Resoudre(dossier, nom);
    if (fichier.chemin.isEmpty()) {
        // A case folder that cannot be listed is not one without files: it is named, with why.
        const QString cause = fondation::CauseDossierIllisible(dossier);
        if (!cause.isEmpty()) {
            fichier.illisible = true;
            Signaler(messages, dossier, DossierIllisible(dossier, cause),
                     QStringLiteral("Les valeurs lues dans ce dossier restent vides."));
        }
    } else {
        // Data files hold a few hundred lines; a larger one is read line by line.
        fondation::LectureFichier lecture =
            fondation::LireFichierOrdinaire(fichier.chemin, 0, TailleMaxEnMemoire);
        if (lecture.Lu()) {
            fichier.taille = lecture.taille;
            // A file over the limit keeps its path and size but not the bytes just read; its
            // records are then read from disk at their positions.
            fichier.enMemoire = lecture.taille <= TailleMaxEnMemoire;
            if (fichier.enMemoire) fichier.octets = std::move(lecture.octets);
        } else {
            fichier.illisible = lecture.etat == fondation::LectureFichier::Etat::Illisible;
            if (fichier.illisible)
                SignalerIllisible(messages, fichier.chemin, lecture.cause,
                                  QStringLiteral("Les valeurs lues dans ce fichier restent vides."));
            // Clearing the path lets callers treat an unreadable file as a missing one with a
            // single test; `illisible` still holds the difference.
            fichier.chemin.clear();
        }
    }
    fichiers_.insert(cle, fichier);
    return fichier;
}

void DonneesEnMemoire::SignalerIllisible(fondation::Messages& messages, const QString& chemin,
                                         const QString& cause, const QString& consequence) {
    Signaler(messages, chemin, fondation::FichierIllisible(chemin, cause), consequence);
}

void DonneesEnMemoire::Signaler(fondation::Messages& messages, const QString& chemin, const QString& texte,
                                const QString& consequence) {
    // The path alone is the key: a second message about the same path stays silent even if its
    // text or consequence differs, until Oublier empties the set.
    if (signales_.contains(chemin)) return;
    signales_.insert(chemin);
    messages.AfficherBulle(fondation::ErreurDetectee, texte, consequence, fondation::Messages::Style::Erreur);
}

FichierDonnees FichierDonneesDossier(int dossier, QStringView nom, ContexteGeneration& contexte) {
    const QString dossierCas = contexte.donnees.DossierCas(contexte.etat, dossier);
    if (dossierCas.isEmpty()) return {};
    return contexte.donnees.Fichier(dossierCas, nom, contexte.fichiers, contexte.messages);
}

QString DonneesEnMemoire::DossierCas(const fondation::EtatFondation& etat, int k) {
    // The bounds are tested before `k` indexes the selection arrays and sizes the vector.
    if (k < 0 || k >= fondation::NbDossiersSelection) return {};
    if (dossiersConnus_.size() <= std::size_t(k)) dossiersConnus_.resize(std::size_t(k) + 1);
    std::optional<DossierConnu>& connu = dossiersConnus_[std::size_t(k)];
    // The slot is valid while the selection entry still holds the same two strings. If the entry
    // changes, the lookup falls through to the hash, so no stale path is returned for a new
    // selection.
    if (connu && connu->rep == etat.RepDossier[k] && connu->nom == etat.NomDossier[k]) return connu->chemin;
    const QString cle = etat.RepDossier[k] + u'\n' + etat.NomDossier[k];
    // Keyed by the content of the entry, not by its number: two cases with the same entry share
    // one path. An empty path is kept too.
    auto trouve = dossiers_.constFind(cle);
    if (trouve == dossiers_.constEnd())
        trouve = dossiers_.insert(cle, fondation::CheminDossierSelection(etat, k));
    connu = DossierConnu{etat.RepDossier[k], etat.NomDossier[k], *trouve};
    return connu->chemin;
}

std::optional<fondation::EnregistrementDon> DonneesEnMemoire::Ligne(const FichierDonnees& fichier,
                                                                    int numero) {
    // Only bytes kept in memory stay what they were; the same bytes are the same file.
    if (!fichier.enMemoire || fichier.octets.isEmpty()) return LireLigneDon(fichier, numero);
    // Compares the address and size of the bytes rather than their content. This holds because
    // `derniereLigne_` keeps its own reference to the shared buffer: while it is held, that memory
    // cannot be freed and reused for another file. Storing just the address would break this.
    if (derniereLigne_ && derniereLigne_->numero == numero &&
        derniereLigne_->octets.constData() == fichier.octets.constData() &&
        derniereLigne_->octets.size() == fichier.octets.size())
        return derniereLigne_->ligne;
    derniereLigne_ = DerniereLigne{fichier.octets, numero, LireLigneDon(fichier, numero)};
    return derniereLigne_->ligne;
}

std::optional<fondation::EnregistrementDon> LireLigneDon(const FichierDonnees& fichier, int numero) {
    if (numero < 1 || fichier.chemin.isEmpty()) return std::nullopt;
    // Widened before the multiplication, so a large line number does not overflow an int.
    const qint64 position = qint64(numero - 1) * fondation::EnregistrementDon::Taille;
    QByteArray octets;
    // Past the end of the kept bytes, an empty array goes to the decoder and a record still comes
    // back; on the disk path, a failed read gives nothing.
    if (fichier.enMemoire)
        octets = position < fichier.octets.size()
                     ? fichier.octets.mid(position, fondation::EnregistrementDon::Taille)
                     : QByteArray();
    else if (!fondation::LireOctetsFichier(fichier.chemin, position, fondation::EnregistrementDon::Taille,
                                           octets))
        return std::nullopt;
    return fondation::DecoderDon(fondation::LecteurEnregistrement(octets));
}

std::optional<QString> LireDonneeDossier(QString& code, qsizetype tiret, int& indexAnnee, int& decimales,
                                         int dossier, ContexteGeneration& contexte) {
    // These tests come before the first edit of `code`, so a call refused here leaves the caller's
    // arguments as they were.
    if (dossier < 0 || dossier >= fondation::NbDossiersSelection) return std::nullopt;
    if (indexAnnee < -1 || indexAnnee > DerniereAnnee) return std::nullopt;
    if (tiret < 0 || tiret >= code.size()) return std::nullopt;
    const fondation::EnregistrementDossier& info = contexte.InfoDossier();

    // The file, and for crop codes the line, which comes before the dash. The parts of the code
    // are seen in place: every value cell of a table reads one.
    QString fichierCulture;
    // A view into `fichierCulture` or `code`. Once it is set on the "+" path, `code` must not be
    // modified, or the view would dangle; the same goes for `selecteur` further down.
    QStringView nomFichier;
    std::optional<QString> ligneCulture;
    bool formulePossible = false;
    if (code.startsWith(u'@')) {
        // Each character removed or added at the front moves `tiret` by one, so that it stays on
        // the dash. "@c12-som" with `tiret` 4 ends as "12-som" with `tiret` 2.
        code.remove(0, 1);
        --tiret;
        const QChar genre = code.isEmpty() ? QChar() : code[0];
        if (genre == u'p') {
            fichierCulture = contexte.cultures.Culture(GenreCulture::Perenne).fichier;
        } else if (genre == u'a') {
            fichierCulture = contexte.cultures.Culture(GenreCulture::ActiLibre).fichier;
        } else {
            fichierCulture = contexte.cultures.Culture(GenreCulture::Annuelle).fichier;
            // Without a kind letter the crop counts as annual: "@12-som" becomes "c12-som" for a
            // moment, so that the removal below works alike in all cases and does not eat a digit
            // of the line.
            if (genre != u'c') {
                code.prepend(u'c');
                ++tiret;
            }
        }
        nomFichier = fichierCulture;
        // Free-animal activities have no crop formulas, so a line that is not a number is an error
        // for them.
        formulePossible = genre != u'a';
        code.remove(0, 1);
        --tiret;
        // Negative when the position given fell on the "@" or on the kind letter.
        if (tiret < 0) return std::nullopt;
        // A selector starting with "c" asks for the crop's area unit and needs no line, so the
        // text before the dash is not taken as one.
        if (code.mid(tiret + 1, 1) != u"c") ligneCulture = code.left(tiret);
    } else {
        const qsizetype plus = code.indexOf(u'+');
        // Without "+" there is no file name to cut out. The user is told and the value comes back
        // empty, not abandoned.
        if (plus < 0) {
            contexte.messages.AfficherBulle(
                fondation::ErreurDetectee,
                QStringLiteral("Le code ") + EntreGuillemets(fondation::Abrege(code)) +
                    QStringLiteral(" est inconnu de l'interpréteur Quiltar."),
                QStringLiteral("Vous devez modifier en conséquence le modèle de document utilisé "
                               "pour que cette erreur n'apparaisse plus."),
                fondation::Messages::Style::Erreur);
            contexte.SignalerSourceIllisible();
            return QString();
        }
        // "PDE.DON+PDE-som12" gives "PDE.DON".
        nomFichier = QStringView(code).left(plus);
    }

    // A missing or empty file gives an empty value. Only a bare name is looked for, inside the
    // case folder.
    const FichierDonnees fichier = FichierDonneesDossier(dossier, nomFichier, contexte);
    // Tested before the selector is looked at: even a crop's name comes back empty when its file
    // is missing or empty.
    if (fichier.chemin.isEmpty() || fichier.taille == 0) {
        SignalerFichierSansDonnees(fichier, nomFichier, dossier, contexte);
        return QString();
    }

    const QStringView selecteur = QStringView(code).mid(tiret + 1);
    const QChar premier = selecteur.isEmpty() ? QChar() : selecteur[0];
    // These selectors are answered from the current crops without reading a line. After "p" or
    // "a", a following "c" asks for the area unit instead of the name: "pc" is the unit of the
    // perennial crop, while "ac" is empty.
    if (indexAnnee == -1) {
        const ServicesCultures& cultures = contexte.cultures;
        if (premier == u'c') return cultures.Culture(GenreCulture::Annuelle).uniteSurface;
        if (premier == u'n') return cultures.Culture(GenreCulture::Annuelle).nom;
        if (premier == u'p') {
            const CultureCourante perenne = cultures.Culture(GenreCulture::Perenne);
            return selecteur.mid(1, 1) == u"c" ? perenne.uniteSurface : perenne.nom;
        }
        if (premier == u'a')
            return selecteur.mid(1, 1) == u"c" ? QString() : cultures.Culture(GenreCulture::ActiLibre).nom;
    }

    // Every other selector reads one line: its label or unit, an aggregate over the study years,
    // or the value of one year.
    QStringView texteLigne = selecteur;
    QChar texte;
    QStringView operation;
    bool annee = false;
    if (indexAnnee == -1) {
        if (premier == u'i' || premier == u'u') {
            texte = premier;
            texteLigne = selecteur.mid(1);
        } else if (premier == u'm' || premier == u's') {
            operation = selecteur.left(3);
            annee = selecteur.mid(3, 1) == u"a";
            if (operation != u"som" && operation != u"moy" && operation != u"min" && operation != u"max") {
                contexte.messages.AfficherBulle(
                    ErreurDansLeModele,
                    QStringLiteral("Le code ") + EntreGuillemets(fondation::Abrege(code)) +
                        QStringLiteral(
                            " est erroné ( après le - ).\rCette portion de code ne peut être traitée."),
                    QStringLiteral(
                        "Modifiez le modèle utilisé pour que ce message d'erreur n'apparaisse plus."),
                    fondation::Messages::Style::Erreur);
                contexte.SignalerSourceIllisible();
                return QString();
            }
            // The aggregation loop below indexes the values up to NbAnEtude, so a study longer
            // than the last index is refused here.
            if (info.NbAnEtude > DerniereAnnee) return std::nullopt;
            texteLigne = selecteur.mid(annee ? 4 : 3);
        } else {
            // A year: one digit and "a", or two digits and "a".
            const bool unChiffre = selecteur.mid(1, 1) == u"a";
            const QStringView chiffres = selecteur.left(unChiffre ? 1 : 2);
            if (chiffres.isEmpty() || !std::all_of(chiffres.begin(), chiffres.end(),
                                                   [](QChar c) { return fondation::EstChiffre(c); }))
                return std::nullopt;
            const int index = chiffres.toInt();
            if (index > DerniereAnnee) return std::nullopt;
            // Written back to the caller: at a next call with the same variable, the selector no
            // longer decides the year.
            indexAnnee = index;
            texteLigne = selecteur.mid(unChiffre ? 2 : 3);
        }
    }

    if (ligneCulture) texteLigne = *ligneCulture;
    const std::optional<int> numero = Entier32(texteLigne);
    if (!numero) {
        // A possible formula key gives empty text, so the code is not abandoned as an invalid
        // number would be.
        if (formulePossible && ligneCulture && EstCleFormule(texteLigne.trimmed())) return QString();
        return std::nullopt;
    }
    if (*numero < 1) return std::nullopt;
    const std::optional<fondation::EnregistrementDon> ligne = contexte.donnees.Ligne(fichier, *numero);
    if (!ligne) return std::nullopt;

    if (!texte.isNull()) {
        // The label holds the name, then "|", then the unit: "Lait|litre" gives "lait" for "i" and
        // "litre" for "u". Without a bar the whole text is the name and the unit is empty.
        const qsizetype barre = ligne->Libelle.indexOf(u'|');
        if (texte == u'i') return (barre < 0 ? ligne->Libelle : ligne->Libelle.left(barre)).toLower();
        return barre < 0 ? QString() : ligne->Libelle.mid(barre + 1);
    }

    float valeur = 0;
    if (!operation.isEmpty()) {
        // Over the study years, indexes 1 to NbAnEtude; ties keep the first.
        const auto& valeurs = ligne->Valeurs;
        const int nbAnnees = info.NbAnEtude;
        // Starts from index 1; index 0 takes no part in the aggregates. Strict comparisons below
        // keep the earliest year: for 5, 3, 3 the minimum stays at index 2.
        valeur = valeurs[1];
        int indice = 1;
        for (int k = 2; k <= nbAnnees; ++k) {
            if (operation == u"som" || operation == u"moy") {
                valeur += valeurs[k];
            } else if ((operation == u"min" && valeurs[k] < valeur) ||
                       (operation == u"max" && valeurs[k] > valeur)) {
                valeur = valeurs[k];
                indice = k;
            }
        }
        // With no study year the loop does not run, and the guard avoids a division by zero.
        if (operation == u"moy" && nbAnnees >= 1) valeur /= static_cast<float>(nbAnnees);
        // Index 1 is the first year: with PremiereAnnee 2020, index 2 gives 2021. Returned here so
        // that the year escapes the number formatting.
        if (annee) return QString::number(info.PremiereAnnee + indice - 1);
    } else {
        valeur = ligne->Valeurs[indexAnnee];
    }

    if (decimales == -1) {
        // The line's own decimals, written after the ":" of its code.
        const QString& codeLigne = ligne->Code;
        // "X:2" gives 2 decimals. Without a colon, indexOf returns -1 and the whole code is tried
        // as a number; if that fails, the value is abandoned.
        const std::optional<int> parDefaut = Entier16(codeLigne.mid(codeLigne.indexOf(u':') + 1));
        if (!parDefaut) return std::nullopt;
        decimales = *parDefaut;
    }
    return fondation::FormaterNombre(valeur, decimales, false);
}

} // namespace generateur
