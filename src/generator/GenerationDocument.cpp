#include "GenerationDocument.h"

#include "ContexteGeneration.h"
#include "Interpreteur.h"
#include "MessagesGenerateur.h"
#include "foundation/Codec1252.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Fichiers.h"
#include "foundation/OutilsTexte.h"
#include "foundation/Regional.h"
#include "majdoc/FinGeneration.h"
#include "majdoc/MiseAJour.h"
#include "rtf/PolicesCouleurs.h"
#include "rtf/TexteRtf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

namespace generateur {

namespace {

constexpr qsizetype LimiteBaliseOuverte = 20000;

// What a line of RTF needs to be joined to the next one without its line break: a line break
// delimits a control word, so a control word that ends the line gets a blank in its place, and a
// lone backslash at the end (which means a paragraph mark) is written out as one.
QByteArrayView JointureLigne(QByteArrayView ligne) {
    const char* const octets = ligne.data();
    qsizetype i = ligne.size();
    while (i > 0 && fondation::EstChiffre(octets[i - 1]))
        --i;
    if (i > 0 && octets[i - 1] == '-') --i;
    const qsizetype finLettres = i;
    while (i > 0 && fondation::EstLettre(octets[i - 1]))
        --i;
    qsizetype barres = 0;
    while (i - barres > 0 && octets[i - barres - 1] == '\\')
        ++barres;
    if (barres % 2 == 0) return {};
    if (finLettres > i) return " ";
    if (i == ligne.size()) return "par ";
    return {};
}

// After a false condition the next paragraph mark must not show: "\par" becomes the control
// word "\p", which readers skip. Its delimiting blank goes when nothing could join the new word.
void NeutraliserParagraphe(QByteArray& morceau, qsizetype depuis) {
    for (qsizetype p = morceau.indexOf("\\par", depuis); p >= 0; p = morceau.indexOf("\\par", p + 1)) {
        qsizetype barres = 0;
        while (p - barres > 0 && morceau[p - barres - 1] == '\\')
            ++barres;
        if (barres % 2 != 0 || !rtf::EstMotDeControle(morceau, p, "\\par")) continue;
        qsizetype longueur = 4;
        if (p + 4 < morceau.size() && morceau[p + 4] == ' ') {
            const char suivant = p + 5 < morceau.size() ? morceau[p + 5] : '\\';
            if (!fondation::EstLettre(suivant) && !fondation::EstChiffre(suivant) && suivant != '-' &&
                suivant != ' ')
                ++longueur;
        }
        morceau.replace(p, longueur, "\\p");
        return;
    }
}

// Moves a bookmark end that the word processor wrote inside an opening marker out of it (the
// repaired text has the same length).
void ReparerSignets(QByteArray& morceau) {
    struct Reparation {
        QByteArray fautif, repare;
    };
    static const std::array<Reparation, 3> reparations = [] {
        std::array<Reparation, 3> r;
        const char* noms[] = {"DDE_LINK", "DDE_LINK1", "DDE_LINK2"};
        for (int i = 0; i < 3; ++i)
            r[i] = {QByteArray("#zqv{\\*\\bkmkend ") + noms[i] + "}(",
                    QByteArray("{\\*\\bkmkend ") + noms[i] + "}#zqv("};
        return r;
    }();
    // Each begins with the marker's start and a brace: one look settles most pieces.
    if (rtf::ChercherSansCasse(morceau, "#zqv{") < 0) return;
    for (const Reparation& r : reparations)
        for (qsizetype p = rtf::ChercherSansCasse(morceau, r.fautif); p >= 0;
             p = rtf::ChercherSansCasse(morceau, r.fautif, p + 1))
            morceau.replace(p, r.fautif.size(), r.repare);
}

// The result, written to its device in large blocks, each fragment followed by a line break. The
// block is filled by plain copies: every code of a model passes through here twice. It starts
// small, so that a short result costs no large allocation, and grows once to a whole block.
class SortieFragments {
public:
    explicit SortieFragments(QIODevice& sortie)
        : sortie_(sortie), bloc_(std::make_unique_for_overwrite<char[]>(TaillePremierBloc)) {}
    ~SortieFragments() { Vider(); }
    SortieFragments(const SortieFragments&) = delete;
    SortieFragments& operator=(const SortieFragments&) = delete;

    void Ecrire(QByteArrayView fragment) {
        Poursuivre(fragment);
        Poursuivre("\r\n");
    }
    // A fragment in several parts: each part but the last, which Ecrire writes.
    void Poursuivre(QByteArrayView partie) {
        if (partie.isEmpty()) return;
        if (partie.size() > taille_ - rempli_) {
            if (rempli_ + partie.size() > TailleBlocFichier) Vider();
            // Larger than a block: written as it is.
            if (partie.size() >= TailleBlocFichier) {
                fondation::EcrireTout(sortie_, partie);
                return;
            }
            if (rempli_ + partie.size() > taille_) Agrandir();
        }
        std::memcpy(bloc_.get() + rempli_, partie.data(), static_cast<std::size_t>(partie.size()));
        rempli_ += partie.size();
    }
    void Vider() {
        // A failed write stays on the device, which the run looks at before keeping the result.
        if (rempli_ > 0) fondation::EcrireTout(sortie_, QByteArrayView(bloc_.get(), rempli_));
        rempli_ = 0;
    }

private:
    // Below the size the allocator maps on its own: no mapping to make and undo for a short result.
    static constexpr qsizetype TaillePremierBloc = 64 * 1024;

    void Agrandir() {
        auto bloc = std::make_unique_for_overwrite<char[]>(TailleBlocFichier);
        std::memcpy(bloc.get(), bloc_.get(), static_cast<std::size_t>(rempli_));
        bloc_ = std::move(bloc);
        taille_ = TailleBlocFichier;
    }

    QIODevice& sortie_;
    std::unique_ptr<char[]> bloc_;
    qsizetype taille_ = TaillePremierBloc;
    qsizetype rempli_ = 0;
};

QByteArray TexteBaliseSansFin() {
    return fondation::EncoderAnsi(
        rtf::EchapperRtf(QStringLiteral("Quiltar n'a pas pû interpréter le code qui suit car il n'a pas "
                                        "trouvé la balise de fin \")#\" : ")));
}

void SignalerBaliseSansFin(const QByteArray& morceau, ContexteGeneration& contexte) {
    const QString extrait = fondation::DecoderAnsi(morceau.size() <= 65 ? morceau : morceau.left(62) + "...");
    contexte.messages.AfficherBulle(
        QStringLiteral("Le modèle de document comporte une erreur !"),
        QStringLiteral(
            "Quiltar ne trouve pas la balise de fin d'un code à interpréter dans le modèle de document "
            "utilisé pour la création."),
        QStringLiteral("Le code concerné est : ") + extrait +
            QStringLiteral(
                "\nModifier le modèle de document en conséquence pour ne plus voir apparaître cette erreur."),
        fondation::Messages::Style::Erreur);
}

// An update block's marker: its code's current value, or the marker itself when what the code
// reads is missing or the code is not valid, so that the block keeps the value it showed rather
// than a blank. Each cause is told once per run.
void InterpreterMarqueurMaj(QByteArray& texte, ContexteGeneration& contexte) {
    const QByteArray marqueur = texte;
    contexte.sourceIllisible.reset();
    InterpreterTexte(texte, false, true, contexte);
    if (!contexte.sourceIllisible) return;
    texte = marqueur;
    const QString cause = *std::exchange(contexte.sourceIllisible, std::nullopt);
    if (cause.isEmpty() || contexte.signalesRun.contains(cause)) return;
    contexte.signalesRun.insert(cause);
    contexte.messages.AfficherBulle(fondation::ErreurDetectee, cause, ChampsConserves,
                                    fondation::Messages::Style::Erreur);
}

} // namespace

int CompterBalises(QByteArrayView contenu) {
    int n = 0;
    for (qsizetype p = rtf::ChercherSansCasse(contenu, DebutBalise); p >= 0;
         p = rtf::ChercherSansCasse(contenu, DebutBalise, p + LongueurDebutBalise))
        ++n;
    return n;
}

std::optional<int> CompterBalises(QIODevice& source) {
    // Read by blocks; a marker cut by the end of a block is found whole in the next one.
    constexpr qsizetype Bloc = TailleBlocFichier;
    QByteArray bloc(Bloc, Qt::Uninitialized);
    qsizetype report = 0;
    int n = 0;
    for (;;) {
        const qint64 lus = source.read(bloc.data() + report, Bloc - report);
        if (lus < 0) return std::nullopt;
        if (lus == 0) break;
        const QByteArrayView vue(bloc.constData(), report + lus);
        n += CompterBalises(vue);
        report = std::min<qsizetype>(LongueurDebutBalise - 1, vue.size());
        std::memmove(bloc.data(), vue.data() + vue.size() - report, report);
    }
    return n;
}

std::optional<bool> CommenceCommeRtf(QIODevice& source) {
    // Blanks may come first; the document starts with its group and "\\rtf".
    constexpr QByteArrayView Debut = "{\\rtf";
    // Read by small blocks: the model is opened without Qt's buffer, which a run would make only
    // for this.
    char bloc[256];
    QByteArray lu;
    while (lu.size() < Debut.size()) {
        const qint64 n = source.read(bloc, sizeof bloc);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        for (qint64 i = 0; i < n && lu.size() < Debut.size(); ++i) {
            const char c = bloc[i];
            if (lu.isEmpty() && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) continue;
            lu += c;
        }
    }
    if (!source.seek(0)) return std::nullopt;
    return lu == Debut;
}

bool LecteurMorceaux::Remplir() {
    if (!source_) return false;
    if (!bloc_) {
        // A model smaller than a block is read whole with one byte to spare, so that the next read
        // finds its end: a small model costs no large allocation.
        tailleBloc_ = TailleBlocFichier;
        if (!source_->isSequential())
            tailleBloc_ = std::clamp<qint64>(source_->size() - source_->pos() + 1, 4096, TailleBlocFichier);
        bloc_ = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(tailleBloc_));
    }
    const qint64 lus = source_->read(bloc_.get(), tailleBloc_);
    if (lus < 0) erreur_ = true;
    if (lus <= 0) return false;
    tampon_ = QByteArrayView(bloc_.get(), lus);
    return true;
}

void LecteurMorceaux::Agrandir(qsizetype taille) {
    courant_.resize(std::max(2 * courant_.size(), taille));
    ecriture_ = courant_.data();
}

void LecteurMorceaux::Rendre(QByteArray& morceau) {
    courant_.truncate(rempli_);
    // What `morceau` held is done with: its room serves the next piece.
    std::swap(morceau, courant_);
    courant_.truncate(0);
    ecriture_ = nullptr;
    rempli_ = 0;
    commence_ = false;
}

bool LecteurMorceaux::Lire(QByteArray& morceau) {
    for (;;) {
        if (tampon_.isEmpty() && !Remplir()) {
            if (ligneOuverte_) {
                // The last line, without a line break after it: not prepared for a join.
                if (rempli_ > debutLigne_ && ecriture_[rempli_ - 1] == '\r') --rempli_;
                ligneOuverte_ = false;
            }
            if (!commence_) {
                morceau.clear();
                return false;
            }
            Rendre(morceau);
            return true;
        }
        if (!ligneOuverte_) {
            // A new line joins the piece until the piece is past its size.
            if (commence_ && rempli_ > TailleMorceau) {
                Rendre(morceau);
                return true;
            }
            // The piece's room is made once; its lines are plain copies into it.
            if (!commence_) Agrandir(2 * TailleMorceau);
            commence_ = ligneOuverte_ = true;
            debutLigne_ = rempli_;
        }
        const void* const saut = std::memchr(tampon_.data(), '\n', static_cast<std::size_t>(tampon_.size()));
        if (!saut) {
            Ajouter(tampon_);
            tampon_ = {};
            continue;
        }
        const qsizetype finLigne = static_cast<const char*>(saut) - tampon_.data();
        QByteArrayView ligne = tampon_.first(finLigne);
        tampon_ = tampon_.sliced(finLigne + 1);
        // The line's end is looked at where it was read, not in the piece just written: reading
        // back bytes that were just copied stalls the processor.
        const bool entiere = rempli_ == debutLigne_;
        if (!ligne.isEmpty() && ligne.back() == '\r')
            ligne.chop(1);
        else if (ligne.isEmpty() && rempli_ > debutLigne_ && ecriture_[rempli_ - 1] == '\r')
            --rempli_;
        Ajouter(ligne);
        Ajouter(entiere ? JointureLigne(ligne)
                        : JointureLigne(QByteArrayView(ecriture_ + debutLigne_, rempli_ - debutLigne_)));
        ligneOuverte_ = false;
    }
}

majdoc::ModeleEnMorceaux DecouperEnMorceaux(const QByteArray& contenu) {
    majdoc::ModeleEnMorceaux modele;
    modele.nombreBalises = CompterBalises(contenu);
    LecteurMorceaux lecteur(contenu);
    for (QByteArray morceau; lecteur.Lire(morceau);)
        modele.morceaux.append(std::move(morceau));
    return modele;
}

void TraiterMorceaux(const SourceMorceaux& source, int nombreBalises, bool modeMaj,
                     ContexteGeneration& contexte, QIODevice& resultat) {
    SortieFragments sortie(resultat);
    const int total = nombreBalises;
    int faits = 0;
    bool drapeauParagraphe = true;
    bool sauterInfo = false;
    if (total > 0) contexte.progression.Demarrer(QStringLiteral("Création du document"), 100);

    // A piece is examined again from `debut` after each code cut from it, and what a search
    // found is kept, so that a long piece with many codes is still read once. The next piece is
    // read ahead: what a piece leaves unfinished is carried into it.
    QByteArray morceau;
    QByteArray prochain;
    QByteArray codeBalise;
    bool encore = source(morceau);
    bool dernier = !encore || !source(prochain);
    qsizetype debut = 0;
    bool nouveau = true;
    bool diese = false;
    qsizetype titre = -1;
    auto suivant = [&] {
        encore = !dernier;
        if (encore) {
            // The piece just written goes back to the source, which builds the next one in its room.
            std::swap(morceau, prochain);
            dernier = !source(prochain);
        }
        debut = 0;
        nouveau = true;
    };
    // An abandoned run goes no further: what it has written is thrown away. Asked before each code.
    while (encore && !contexte.Abandonne()) {
        if (nouveau) {
            // Once per run: a piece carried into the next one is examined again.
            if (!contexte.tableFontesCompletee)
                contexte.tableFontesCompletee = rtf::CompleterTableFontes(morceau);
            if (!contexte.tableCouleursCompletee)
                contexte.tableCouleursCompletee =
                    rtf::CompleterTableCouleurs(morceau, contexte.NbCouleursRTF);
            // Markers and the bookmarks cut into them begin with '#': a piece without one has none.
            diese = morceau.contains('#');
            if (diese) ReparerSignets(morceau);
            titre = rtf::ChercherSansCasse(morceau, "\\title");
            nouveau = false;
        }
        if (!drapeauParagraphe) NeutraliserParagraphe(morceau, debut);
        drapeauParagraphe = true;

        // The document's information group: its title is copied, not interpreted.
        if (!sauterInfo && titre >= 0) {
            if (titre < debut) titre = rtf::ChercherSansCasse(morceau, "\\title", debut);
            if (titre >= 0) {
                QByteArray mot = "\\author";
                qsizetype p = rtf::ChercherSansCasse(morceau, mot, titre);
                if (p < 0) {
                    mot = "\\company";
                    p = rtf::ChercherSansCasse(morceau, mot, debut);
                }
                if (p < 0) {
                    sortie.Ecrire(QByteArrayView(morceau).sliced(debut));
                    suivant();
                    sauterInfo = true;
                    continue;
                }
                // The word's delimiting blank goes with it, or the next line would make it text.
                qsizetype fin = p + mot.size();
                if (fin < morceau.size() && morceau[fin] == ' ') ++fin;
                sortie.Ecrire(QByteArrayView(morceau).sliced(debut, fin - debut));
                debut = fin;
            }
        }
        sauterInfo = false;

        const qsizetype p = diese ? rtf::ChercherSansCasse(morceau, DebutBalise, debut) : -1;
        if (p < 0) {
            const bool diesePresent =
                QByteArrayView(morceau).last(std::min<qsizetype>(6, morceau.size() - debut)).contains('#');
            if (diesePresent && !dernier)
                prochain.prepend(QByteArrayView(morceau).sliced(debut));
            else
                sortie.Ecrire(QByteArrayView(morceau).sliced(debut));
            suivant();
            continue;
        }
        sortie.Ecrire(QByteArrayView(morceau).sliced(debut, p - debut));
        debut = p;
        // The end marker holds no letter: looked for as it is written.
        const std::size_t fin =
            std::string_view(morceau.constData(), static_cast<std::size_t>(morceau.size()))
                .find(FinBalise, static_cast<std::size_t>(debut));
        const qsizetype e = fin == std::string_view::npos ? -1 : static_cast<qsizetype>(fin);
        if (e >= 0) {
            // The marked code is copied into the room the previous one left, which its value took.
            codeBalise.resize(e + 2 - debut);
            std::memcpy(codeBalise.data(), morceau.constData() + debut,
                        static_cast<std::size_t>(e + 2 - debut));
            // A value that grows with the case (a sheet per crop) is written as it is made.
            if (!modeMaj)
                contexte.sortieValeur = [&sortie](QStringView partie) {
                    sortie.Poursuivre(fondation::EncoderAnsi(partie));
                };
            drapeauParagraphe = InterpreterTexte(codeBalise, false, modeMaj, contexte) != 0;
            contexte.sortieValeur = {};
            ++faits;
            if (total > 0) contexte.progression.Avancer(std::min(faits * 100 / total, 100));
            sortie.Ecrire(codeBalise);
            debut = e + 2;
            if (debut >= morceau.size()) suivant();
            continue;
        }
        const QByteArrayView reste = QByteArrayView(morceau).sliced(debut);
        if (reste.size() < LimiteBaliseOuverte && !dernier) {
            prochain.prepend(reste);
            suivant();
            continue;
        }
        SignalerBaliseSansFin(reste.toByteArray(), contexte);
        const QByteArray explication = TexteBaliseSansFin() + reste.toByteArray();
        if (dernier)
            sortie.Ecrire(explication);
        else
            prochain.prepend(explication);
        suivant();
    }
    if (total > 0) contexte.progression.Terminer();
}

QByteArray TraiterMorceaux(majdoc::ModeleEnMorceaux modele, bool modeMaj, ContexteGeneration& contexte) {
    QByteArray texte;
    QBuffer tampon(&texte);
    tampon.open(QIODevice::WriteOnly);
    qsizetype n = 0;
    const SourceMorceaux source = [&modele, &n](QByteArray& morceau) {
        if (n >= modele.morceaux.size()) return false;
        morceau = std::move(modele.morceaux[n++]);
        return true;
    };
    TraiterMorceaux(source, modele.nombreBalises, modeMaj, contexte, tampon);
    tampon.close();
    return texte;
}

majdoc::ResultatGeneration GenererDocument(const majdoc::ParametresGeneration& parametres,
                                           ContexteGeneration& contexte) {
    fondation::EtatFondation& etat = contexte.etat;
    fondation::LireEnregistrementDossier(etat, contexte.messages);
    // The study years of a PDE are the run's own: the case keeps its identity.
    contexte.infoDossierRun.reset();
    if (parametres.nbAnneesPde) {
        const double valeur = fondation::LireNombre(*parametres.nbAnneesPde).value_or(0.0);
        const int annees = static_cast<int>(std::nearbyint(valeur));
        contexte.infoDossierRun = etat.InfoDossier;
        contexte.infoDossierRun->NbAnEtude = static_cast<std::int16_t>(annees == 0 ? 5 : annees);
    }
    contexte.NumeroFiche = 0;
    contexte.NbCouleursRTF = 0;
    contexte.NbDossiersComparaison = 0;
    contexte.choixAbandonne = false;
    contexte.tableFontesCompletee = false;
    contexte.tableCouleursCompletee = false;
    contexte.tableau = nullptr;
    contexte.ValeursLignes.Effacer();
    contexte.cultures.CommencerRun();
    contexte.fichiers.Oublier();
    contexte.donnees.Oublier();
    contexte.donneesIni = {};
    contexte.signalesRun.clear();
    if (etat.RepDossier[1].isEmpty()) etat.RepDossier[1] = etat.RepDossier[0];
    if (etat.NomDossier[1].isEmpty()) etat.NomDossier[1] = etat.NomDossier[0];

    // A run that the program's end overtakes starts nothing.
    if (parametres.cheminModele.trimmed().isEmpty() || contexte.Abandonne())
        return majdoc::ResultatGeneration::Abandonne;
    if (parametres.modeMaj)
        return majdoc::MettreAJourDocument(
            parametres, contexte.messages, contexte.questions, contexte.liaison,
            {DecouperEnMorceaux, [&contexte](QByteArray& texte) { InterpreterMarqueurMaj(texte, contexte); },
             [&contexte] { return contexte.Abandonne(); }});

    // A model that cannot be read stops the run and leaves any existing result alone. Where a gauge
    // is shown, the model is read through once beforehand to count its markers (the gauge's end),
    // then again piece by piece while the result is written.
    QFile fichierModele(parametres.cheminModele);
    const auto modeleIllisible = [&] {
        contexte.messages.AfficherBulle(
            fondation::ErreurDetectee,
            QStringLiteral("Le modèle de document \"%1\" ne peut pas être lu.").arg(parametres.cheminModele),
            fondation::DescriptionTechnique(fichierModele), fondation::Messages::Style::Erreur);
        return majdoc::ResultatGeneration::Echec;
    };
    const auto modeleRefuse = [&](const QString& raison) {
        contexte.messages.AfficherBulle(
            fondation::ErreurDetectee,
            QStringLiteral("Le modèle de document \"%1\" %2").arg(parametres.cheminModele, raison),
            QStringLiteral("Choisir un modèle de document Quiltar (un document RTF enregistré par le "
                           "traitement de texte)."),
            fondation::Messages::Style::Erreur);
        return majdoc::ResultatGeneration::Echec;
    };
    // Only a regular file: a pipe or a device would block the run or never end.
    const QFileInfo infoModele(parametres.cheminModele);
    if (infoModele.exists() && !infoModele.isFile())
        return modeleRefuse(QStringLiteral("n'est pas un fichier."));
    if (!fichierModele.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return modeleIllisible();
    const std::optional<bool> rtf = CommenceCommeRtf(fichierModele);
    if (!rtf) return modeleIllisible();
    if (!*rtf)
        return modeleRefuse(fichierModele.size() == 0 ? QStringLiteral("est vide.")
                                                      : QStringLiteral("n'est pas un document RTF."));
    // Without a gauge (a command-line run) the model is read once: a 20 MB model costs half its reads.
    std::optional<int> nombreBalises = 0;
    if (contexte.progression.Montree()) {
        nombreBalises = CompterBalises(fichierModele);
        if (!nombreBalises || !fichierModele.seek(0)) return modeleIllisible();
    }

    // With the DOC conversion the run writes the result's DOC name too: the question covers it.
    const QString enDoc = majdoc::ResultatConvertiEnDoc(parametres.cheminResultat, contexte.liaison);
    // A result that is the model's own file, by whatever name, would take its place: refused
    // before anything is asked or written.
    for (const QString& ecrit : {parametres.cheminResultat, enDoc})
        if (fondation::MemeFichier(ecrit, parametres.cheminModele)) {
            contexte.messages.AfficherBulle(
                fondation::ErreurDetectee,
                QStringLiteral("Le document à créer \"%1\" est le modèle de document lui-même : il n'a "
                               "pas été créé.")
                    .arg(ecrit),
                QStringLiteral("Donner au document à créer un autre nom que celui du modèle, qui reste "
                               "inchangé."),
                fondation::Messages::Style::Erreur);
            return majdoc::ResultatGeneration::Echec;
        }
    // Only a regular file, or nothing, gives way to the document: a folder (whatever the DOC name
    // would make of it), a pipe or a device is refused before anything is asked or written.
    for (const QString& ecrit : {parametres.cheminResultat, enDoc})
        if (QString refus; !fondation::Remplacable(ecrit, fondation::LienSymbolique::Suivre, &refus)) {
            contexte.messages.AfficherBulle(fondation::ErreurDetectee, majdoc::DocumentNonEcrit(ecrit),
                                            fondation::DescriptionTechnique(refus),
                                            fondation::Messages::Style::Erreur);
            return majdoc::ResultatGeneration::Echec;
        }
    if (parametres.demanderRemplacer &&
        (fondation::FichierExiste(parametres.cheminResultat) ||
         (!enDoc.isEmpty() && fondation::FichierExiste(enDoc))) &&
        contexte.questions.Demander(
            QStringLiteral("Le document demandé existe déjà !\rVoulez-vous le remplacer ?"), QString(),
            fondation::Questions::Boutons::OuiNon, fondation::Reponse::Non,
            fondation::Questions::Icone::Exclamation) != fondation::Reponse::Oui)
        return majdoc::ResultatGeneration::Abandonne;

    QString refus;
    const QString cible = majdoc::FichierRtfDeCreation(parametres, contexte.liaison, &refus);
    if (cible.isEmpty()) {
        contexte.messages.AfficherBulle(
            fondation::ErreurDetectee, majdoc::DocumentNonEcrit(parametres.cheminResultat),
            QStringLiteral("Le dossier \"%1\" n'accepte pas de nouveau fichier : %2.")
                .arg(QDir::toNativeSeparators(QFileInfo(parametres.cheminResultat).absolutePath()), refus),
            fondation::Messages::Style::Erreur);
        return majdoc::ResultatGeneration::Echec;
    }
    // A file beside the result that the run made for its text goes when the run stops short.
    const auto abandonner = [&](majdoc::ResultatGeneration r) {
        if (cible != parametres.cheminResultat) QFile::remove(cible);
        return r;
    };
    const auto nonEcrit = [&](const QString& cause) {
        contexte.messages.AfficherBulle(
            fondation::ErreurDetectee, majdoc::DocumentNonEcrit(parametres.cheminResultat),
            fondation::DescriptionTechnique(cause), fondation::Messages::Style::Erreur);
        return abandonner(majdoc::ResultatGeneration::Echec);
    };
    fondation::FichierProvisoire resultat(cible);
    if (QString cause; !resultat.Ouvrir(&cause)) return nonEcrit(cause);
    LecteurMorceaux lecteur(fichierModele);
    TraiterMorceaux([&lecteur](QByteArray& morceau) { return lecteur.Lire(morceau); }, *nombreBalises, false,
                    contexte, resultat.Sortie());
    if (lecteur.EnErreur()) {
        resultat.Abandonner();
        return abandonner(modeleIllisible());
    }
    if (contexte.Abandonne()) {
        resultat.Abandonner();
        return abandonner(majdoc::ResultatGeneration::Abandonne);
    }
    if (QString cause; !resultat.Valider(&cause)) return nonEcrit(cause);
    // Conversion to the asked format, opening in the word processor; none once the program ends.
    if (contexte.Abandonne()) return abandonner(majdoc::ResultatGeneration::Abandonne);
    if (!majdoc::TerminerCreation(parametres, cible, contexte.messages, contexte.liaison))
        return majdoc::ResultatGeneration::Echec;
    return majdoc::ResultatGeneration::Ecrit;
}

} // namespace generateur
