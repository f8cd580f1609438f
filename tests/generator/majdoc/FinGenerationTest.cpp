#include "generator/majdoc/FinGeneration.h"

#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "generator/majdoc/FichierDocument.h"
#include "support/FauxPilotes.h"
#include "support/FichiersAtypiques.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct Fin : BancLiaison {
    int choixEditeur = 0;

    Fin() {
        fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/lib/libreoffice/program/soffice");
        liaison.ouvrirChoixEditeur = [this] { ++choixEditeur; };
    }
    // Where the run wrote its RTF text.
    QString rtf;
    // What happens in the folder between the writing of the text and the run's end.
    std::function<void()> avantLaFin;

    // As a creation run: the RTF text written where the run writes it, then its end.
    bool Terminer(const QString& resultat, bool sansOuverture) {
        majdoc::ParametresGeneration p;
        p.cheminModele = Chemin(u"m.qvt"_s);
        p.cheminResultat = Chemin(resultat);
        p.sansOuverture = sansOuverture;
        rtf = majdoc::FichierRtfDeCreation(p, &liaison);
        EXPECT_FALSE(rtf.isEmpty());
        installation.EcrireFichier(rtf, "{\\rtf1 x}");
        if (avantLaFin) avantLaFin();
        return majdoc::TerminerCreation(p, rtf, messages, &liaison);
    }
    QStringList Fichiers() const { return QDir(installation.Racine()).entryList(QDir::Files, QDir::Name); }
};

// The plain name a result's RTF text takes when it is handed to the user.
bool NomRemis(const QString& chemin) {
    static const QRegularExpression nom(u"^r\\.quiltar-[A-Za-z0-9]{6}\\.rtf$"_s);
    return nom.match(QFileInfo(chemin).fileName()).hasMatch();
}

} // namespace

TEST(FinDeCreation, DocOuvertPuisEnregistreParLeTraitementDeTexte) {
    Fin f;
    f.installation.EcrireFichier(f.Chemin(u"r.doc"_s), "ancien");
    f.installation.EcrireFichier(f.Chemin(u"r.rtf"_s), "à garder");
    EXPECT_TRUE(f.Terminer(QStringLiteral("r.doc"), false));
    // The RTF text lies beside the old document, which the saving replaces.
    EXPECT_TRUE(f.rtf.startsWith(f.Chemin(u"r."_s)) && f.rtf.endsWith(u".rtf"_s)) << f.rtf.toStdString();
    // Shown under a plain name of its own, never the provisional one.
    ASSERT_EQ(f.pont.lo.journal.size(), 2);
    EXPECT_TRUE(NomRemis(f.pont.lo.journal[0].mid(5).chopped(1))) << f.pont.lo.journal[0].toStdString();
    EXPECT_EQ(f.pont.lo.journal[1], u"storeAsURL("_s + f.Chemin(u"r.doc"_s) + u",MS Word 97)"_s);
    EXPECT_EQ(LireFichier(f.Chemin(u"r.doc"_s)), QByteArray("MS Word 97:{\\rtf1 x}"));
    // An RTF file of the same name that the run did not write stays; the run's own goes.
    EXPECT_EQ(LireFichier(f.Chemin(u"r.rtf"_s)), QByteArray("à garder"));
    EXPECT_EQ(f.Fichiers(), QStringList({u"r.doc"_s, u"r.rtf"_s}));
    EXPECT_TRUE(f.convertisseur.appels.isEmpty());
    EXPECT_TRUE(f.messages.bulles.isEmpty());
}

TEST(FinDeCreation, SansOuvertureLeDocumentActifNEstJamaisEnregistre) {
    Fin f;
    // The user's own document is the active one in the word processor.
    f.installation.EcrireFichier(f.Chemin(u"perso.rtf"_s), "perso");
    f.openOffice.OuvrirDocument(f.Chemin(u"perso.rtf"_s));
    f.pont.lo.journal.clear();
    EXPECT_TRUE(f.Terminer(QStringLiteral("r.doc"), true));
    EXPECT_TRUE(f.pont.lo.journal.isEmpty());
    EXPECT_EQ(f.convertisseur.appels, QStringList({f.rtf + u"->"_s + f.Chemin(u"r.doc"_s) + u":DOC"_s}));
    EXPECT_EQ(LireFichier(f.Chemin(u"perso.rtf"_s)), QByteArray("perso"));
}

TEST(FinDeCreation, SansAffichage) {
    Fin f;
    f.liaison.affichageDisponible = false;
    // Asked to open: it cannot, and says so; the conversion is the program's own.
    EXPECT_TRUE(f.Terminer(QStringLiteral("r.doc"), false));
    ASSERT_EQ(f.messages.bulles.size(), 1);
    EXPECT_EQ(f.messages.bulles[0].ligne1, QStringLiteral("Ouverture du document impossible."));
    EXPECT_EQ(f.convertisseur.appels.size(), 1);
    EXPECT_TRUE(f.pont.lo.journal.isEmpty());
    // A failed conversion is a failed run, which leaves the document there whole and nothing
    // beside it.
    f.convertisseur.echec = true;
    EXPECT_FALSE(f.Terminer(QStringLiteral("r.doc"), true));
    EXPECT_EQ(f.messages.bulles.last().ligne1, QStringLiteral("Erreur : conversion impossible."));
    EXPECT_EQ(f.messages.bulles.last().ligne2,
              QStringLiteral("Le document \"%1\" n'a pas pu être converti au format Microsoft Word.")
                  .arg(f.Chemin(u"r.doc"_s)));
    EXPECT_EQ(LireFichier(f.Chemin(u"r.doc"_s)), QByteArray("DOC:{\\rtf1 x}"));
    // LWP cannot be written here.
    EXPECT_FALSE(f.Terminer(QStringLiteral("r.lwp"), true));
    EXPECT_EQ(f.messages.bulles.last().ligne1,
              QStringLiteral("Sauvegarde impossible dans le format demandé"));
    EXPECT_EQ(f.Fichiers(), QStringList({u"r.doc"_s}));
    // An RTF result needs nothing.
    f.messages.bulles.clear();
    EXPECT_TRUE(f.Terminer(QStringLiteral("r.rtf"), true));
    EXPECT_TRUE(f.messages.bulles.isEmpty());
}

TEST(FinDeCreation, ConversionDocAvecOpenOffice) {
    for (const bool affichage : {true, false}) {
        SCOPED_TRACE(affichage);
        Fin f;
        f.liaison.affichageDisponible = affichage;
        fondation::Fondation().Options.ConversionDocOpenOffice = 1;
        f.installation.EcrireFichier(f.Chemin(u"r.rtf"_s), "à garder");
        EXPECT_TRUE(f.Terminer(QStringLiteral("r.rtf"), false));
        // The DOC is made from the run's own text, which goes; the file of the RTF name is the user's.
        EXPECT_NE(f.rtf, f.Chemin(u"r.rtf"_s));
        EXPECT_EQ(f.Fichiers(), QStringList({u"r.doc"_s, u"r.rtf"_s}));
        EXPECT_EQ(LireFichier(f.Chemin(u"r.rtf"_s)), QByteArray("à garder"));
        if (affichage) {
            // Saved through the linked LibreOffice and not opened a second time.
            ASSERT_EQ(f.pont.lo.journal.size(), 2);
            EXPECT_TRUE(NomRemis(f.pont.lo.journal[0].mid(5).chopped(1)))
                << f.pont.lo.journal[0].toStdString();
            EXPECT_EQ(f.pont.lo.journal[1], u"storeAsURL("_s + f.Chemin(u"r.doc"_s) + u",MS Word 97)"_s);
        } else {
            EXPECT_EQ(f.convertisseur.appels,
                      QStringList({f.rtf + u"->"_s + f.Chemin(u"r.doc"_s) + u":DOC"_s}));
        }
    }
}

// A result named ".DOC" is converted under that very name, not under a lower-case twin.
TEST(FinDeCreation, ConversionDocGardeLeNomTape) {
    for (const bool affichage : {true, false}) {
        SCOPED_TRACE(affichage);
        Fin f;
        f.liaison.affichageDisponible = affichage;
        fondation::Fondation().Options.ConversionDocOpenOffice = 1;
        f.installation.EcrireFichier(f.Chemin(u"r.doc"_s), "autre");
        EXPECT_TRUE(f.Terminer(QStringLiteral("r.DOC"), false));
        EXPECT_EQ(f.Fichiers(), QStringList({u"r.DOC"_s, u"r.doc"_s}));
        EXPECT_EQ(LireFichier(f.Chemin(u"r.doc"_s)), QByteArray("autre"));
        EXPECT_EQ(LireFichier(f.Chemin(u"r.DOC"_s)),
                  affichage ? QByteArray("MS Word 97:{\\rtf1 x}") : QByteArray("DOC:{\\rtf1 x}"));
    }
}

// The DOC conversion writes the result's DOC name: the question before replacing a result is asked
// when that file is there, not only when the name asked for is.
TEST(FinDeCreation, ConversionDocDemandeAvantDeRemplacerLeDoc) {
    Fin f;
    f.liaison.affichageDisponible = false;
    fondation::Fondation().Options.ConversionDocOpenOffice = 1;
    ProgressionEnregistree progression;
    generateur::ContexteGeneration contexte{fondation::Fondation(), f.messages, f.questions, progression, {}};
    contexte.liaison = &f.liaison;
    f.installation.EcrireFichier(f.Chemin(u"m.QVT"_s), "{\\rtf1 x}");
    f.installation.EcrireFichier(f.Chemin(u"res.doc"_s), "ancien");
    majdoc::ParametresGeneration p;
    p.cheminModele = f.Chemin(u"m.QVT"_s);
    p.cheminResultat = f.Chemin(u"res.rtf"_s);
    p.sansOuverture = true;
    f.questions.reponses << fondation::Reponse::Non;
    EXPECT_EQ(generateur::GenererDocument(p, contexte), majdoc::ResultatGeneration::Abandonne);
    EXPECT_EQ(f.questions.posees,
              QStringList({u"Le document demandé existe déjà !\rVoulez-vous le remplacer ?"_s}));
    EXPECT_EQ(f.Fichiers(), QStringList({u"m.QVT"_s, u"res.doc"_s}));
    EXPECT_EQ(LireFichier(f.Chemin(u"res.doc"_s)), QByteArray("ancien"));
    f.questions.reponses << fondation::Reponse::Oui;
    EXPECT_EQ(generateur::GenererDocument(p, contexte), majdoc::ResultatGeneration::Ecrit);
    EXPECT_EQ(f.questions.posees.size(), 2);
    EXPECT_EQ(f.Fichiers(), QStringList({u"m.QVT"_s, u"res.doc"_s}));
    EXPECT_TRUE(LireFichier(f.Chemin(u"res.doc"_s)).startsWith("DOC:{\\rtf1 x}"));
}

namespace {

// Every entry under `racine` with what it holds, a link with where it leads: what a run must leave
// as it was outside the files it writes.
std::map<std::string, std::string> Contenus(const QString& racine) {
    namespace fs = std::filesystem;
    const fs::path base = QFile::encodeName(racine).toStdString();
    std::map<std::string, std::string> contenus;
    for (const fs::directory_entry& entree : fs::recursive_directory_iterator(base)) {
        const std::string nom = entree.path().lexically_relative(base).string();
        contenus[nom] = entree.is_symlink() ? "-> " + fs::read_symlink(entree.path()).string()
                        : entree.is_directory()
                            ? std::string("/")
                            : LireFichier(QFile::decodeName(entree.path().c_str())).toStdString();
    }
    return contenus;
}

} // namespace

// With the DOC conversion, the rule that gives the result its DOC name acts on the file's name only:
// the run writes that name in the result's own folder, asks about it and nothing else, and leaves
// every other file as it was, beside the folder or behind a link. A result that names a folder is
// refused, with the conversion as without it.
TEST(FinDeCreation, ConversionDocNommeLeFichierDansSonDossier) {
    const struct {
        const char* resultat;
        const char* ecrit; // nothing: refused
    } cas[] = {
        {"T/w/x.rtf", "T/w/x.doc"}, {"T/w/y.QVT", "T/w/y.doc"}, {"T/w/rapport", "T/w/rappdoc"},
        {"T/w/r.DOC", "T/w/r.DOC"}, {"T/w/abc", "T/w/doc"},     {"T/w/ab", "T/w/ab.doc"},
        {"T/w/r", "T/w/r.doc"},     {"T/w/.x", "T/w/.x.doc"},   {"T/w/a.", "T/w/a..doc"},
        {"T/w/a ", "T/w/a .doc"},   {"T/w/l.rtf", "T/w/l.doc"}, {"T/w/", nullptr},
        {"T/w", nullptr},
    };
    for (const auto& c : cas)
        for (const int conversion : {1, 0}) {
            // Without the conversion, only the refusals are looked at here.
            if (conversion == 0 && c.ecrit) continue;
            SCOPED_TRACE(QStringLiteral("%1, conversion %2")
                             .arg(QLatin1String(c.resultat))
                             .arg(conversion)
                             .toStdString());
            Fin f;
            f.liaison.affichageDisponible = false;
            fondation::Fondation().Options.ConversionDocOpenOffice = static_cast<std::int16_t>(conversion);
            ProgressionEnregistree progression;
            generateur::ContexteGeneration contexte{
                fondation::Fondation(), f.messages, f.questions, progression, {}};
            contexte.liaison = &f.liaison;
            f.installation.EcrireFichier(f.Chemin(u"m.QVT"_s), "{\\rtf1 x}");
            // What a name rule reaching past the result's folder would take.
            for (const char* voisin : {"T/doc", "T/wdoc", "Tdoc", "o/t.rtf"})
                f.installation.EcrireFichier(f.Chemin(QLatin1String(voisin)), "à garder");
            ASSERT_TRUE(QDir().mkpath(f.Chemin(u"T/w"_s)));
            ASSERT_TRUE(QFile::link(u"../../o/t.rtf"_s, f.Chemin(u"T/w/l.rtf"_s)));
            const auto avant = Contenus(f.installation.Racine());
            majdoc::ParametresGeneration p;
            p.cheminModele = f.Chemin(u"m.QVT"_s);
            p.cheminResultat = f.Chemin(QLatin1String(c.resultat));
            p.sansOuverture = true;
            if (!c.ecrit) {
                EXPECT_EQ(generateur::GenererDocument(p, contexte), majdoc::ResultatGeneration::Echec);
                EXPECT_TRUE(f.questions.posees.isEmpty());
                ASSERT_EQ(f.messages.bulles.size(), 1);
                EXPECT_EQ(f.messages.bulles[0].ligne2, majdoc::DocumentNonEcrit(p.cheminResultat));
                EXPECT_TRUE(f.convertisseur.appels.isEmpty());
                EXPECT_EQ(Contenus(f.installation.Racine()), avant);
                continue;
            }
            // Asked only when the name given is there (the link), never about a file of another name.
            const bool present = QFileInfo::exists(p.cheminResultat);
            f.questions.reponses << fondation::Reponse::Oui;
            EXPECT_EQ(generateur::GenererDocument(p, contexte), majdoc::ResultatGeneration::Ecrit);
            EXPECT_EQ(f.questions.posees.size(), present ? 1 : 0);
            EXPECT_TRUE(f.messages.bulles.isEmpty());
            auto attendus = avant;
            attendus[c.ecrit] = "DOC:{\\rtf1 x}\r\n";
            EXPECT_EQ(Contenus(f.installation.Racine()), attendus);
            // Once written, the question before replacing it is about that file.
            f.questions.posees.clear();
            f.questions.reponses.clear();
            f.questions.reponses << fondation::Reponse::Non;
            EXPECT_EQ(generateur::GenererDocument(p, contexte), majdoc::ResultatGeneration::Abandonne);
            EXPECT_EQ(f.questions.posees.size(), 1);
            EXPECT_EQ(Contenus(f.installation.Racine()), attendus);
        }
}

// A failed conversion leaves the RTF result, as a run without it writes it. Through the linked word
// processor, the text it shows after its failed save stays too, the user's from then on.
TEST(FinDeCreation, ConversionRateeGardeLeResultatRtf) {
    for (const bool affichage : {false, true}) {
        SCOPED_TRACE(affichage);
        Fin f;
        f.liaison.affichageDisponible = affichage;
        f.convertisseur.echec = true;
        f.pont.lo.enregistrementRefuse = true;
        fondation::Fondation().Options.ConversionDocOpenOffice = 1;
        EXPECT_FALSE(f.Terminer(QStringLiteral("r.rtf"), !affichage));
        EXPECT_EQ(LireFichier(f.Chemin(u"r.rtf"_s)), QByteArray("{\\rtf1 x}"));
        QStringList laisses = {u"r.rtf"_s};
        if (affichage) {
            ASSERT_TRUE(f.pont.lo.Actif());
            const QString montre = QUrl(f.pont.lo.Actif()->url).toLocalFile();
            EXPECT_TRUE(NomRemis(montre)) << montre.toStdString();
            EXPECT_EQ(LireFichier(montre), QByteArray("{\\rtf1 x}"));
            laisses.prepend(QFileInfo(montre).fileName());
        }
        EXPECT_EQ(f.Fichiers(), laisses);
    }
}

TEST(FinDeCreation, SansTraitementDeTexteLie) {
    Fin f;
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/opt/notepad");
    f.installation.EcrireFichier(f.Chemin(u"r.doc"_s), "ancien");
    EXPECT_FALSE(f.Terminer(QStringLiteral("r.doc"), false));
    // The opening says it and offers the choice; the saving says it again; the old document stays.
    ASSERT_EQ(f.messages.bulles.size(), 2);
    EXPECT_EQ(f.messages.bulles[0].ligne3,
              QStringLiteral("Sélectionnez un traitement de texte dans \"PROPRIETES\" "
                             "puis cliquez à nouveau sur \"DOCUMENT\" -> \"OUVRIR\"."));
    EXPECT_EQ(f.messages.bulles[1].ligne2,
              QStringLiteral("Aucun traitement de texte n'est actuellement lié à "
                             "Quiltar !"));
    EXPECT_EQ(f.choixEditeur, 1);
    EXPECT_EQ(f.Fichiers(), QStringList({u"r.doc"_s}));
    EXPECT_EQ(LireFichier(f.Chemin(u"r.doc"_s)), QByteArray("ancien"));
    // The result did not open (LibreOffice does not answer): nothing is saved under its name.
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice");
    f.pont.lo.injoignable = true;
    EXPECT_FALSE(f.Terminer(QStringLiteral("r.doc"), false));
    EXPECT_EQ(f.Fichiers(), QStringList({u"r.doc"_s}));
    EXPECT_EQ(LireFichier(f.Chemin(u"r.doc"_s)), QByteArray("ancien"));
}

TEST(FinDeCreation, FiltreDesDialogues) {
    EXPECT_EQ(
        majdoc::FiltreQt(
            QStringLiteral("Modèle document Quiltar (*.qvt)|*.qvt|Document Rich Text Format (*.rtf)|*.rtf")),
        QStringLiteral("Modèle document Quiltar (*.qvt *.QVT);;Document Rich Text Format (*.rtf *.RTF)"));
    EXPECT_EQ(majdoc::FiltreQt(QStringLiteral("Tous|*")), QStringLiteral("Tous (*)"));
}

TEST(FinDeCreation, DossierEnLectureSeuleDitSaCause) {
    // The converted result's RTF text is written beside it first: on a read-only disk that
    // fails, and why is said.
    const DisqueLectureSeule disque;
    if (disque.Racine().isEmpty()) GTEST_SKIP() << "aucun disque ne peut être monté ici";
    Fin f;
    majdoc::ParametresGeneration p;
    p.cheminResultat = disque.Racine() + u"r.doc"_s;
    QString cause;
    EXPECT_TRUE(majdoc::FichierRtfDeCreation(p, &f.liaison, &cause).isEmpty());
    EXPECT_EQ(cause.toStdString(), "disque en lecture seule");
}

// The RTF text handed to the word processor cannot drop its provisional mark (a file already holds
// the plain name): the marked file is never shown there, since a later run in the folder would take
// it from under the user. Through the opening, and through the DOC conversion that opens it first.
TEST(FinDeCreation, UnTexteQuiNePeutPerdreSaMarqueNEstPasOuvert) {
    const struct {
        const char* resultat;
        int conversionDoc;
    } cas[] = {{"r.lwp", 0}, {"r.doc", 1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.resultat);
        Fin f;
        fondation::Fondation().Options.ConversionDocOpenOffice = c.conversionDoc;
        f.installation.EcrireFichier(f.Chemin(u"r.doc"_s), "ancien");
        QString occupe;
        f.avantLaFin = [&] {
            occupe = f.rtf;
            occupe.replace(QRegularExpression(u"\\.quiltar\u2058[0-9]+-"_s), u".quiltar-"_s);
            ASSERT_NE(occupe, f.rtf);
            f.installation.EcrireFichier(occupe, "à l'utilisateur");
        };
        EXPECT_FALSE(f.Terminer(QString::fromLatin1(c.resultat), false));
        EXPECT_TRUE(f.pont.lo.journal.isEmpty()) << f.pont.lo.journal.join(u' ').toStdString();
        EXPECT_TRUE(f.pont.lo.cadres.empty());
        // Told once, with the file that stayed marked.
        ASSERT_EQ(f.messages.bulles.size(), 1);
        EXPECT_EQ(f.messages.bulles[0].ligne1, u"Ouverture du document impossible."_s);
        EXPECT_EQ(f.messages.bulles[0].ligne2, u"Le texte RTF du document n'a pas pu être renommé pour être "
                                               u"ouvert dans le traitement de texte."_s);
        EXPECT_EQ(f.messages.bulles[0].ligne3, f.rtf);
        // The marked text goes; the old result and the file in the way stay as they were.
        EXPECT_EQ(f.Fichiers(), QStringList({u"r.doc"_s, QFileInfo(occupe).fileName()}));
        EXPECT_EQ(LireFichier(f.Chemin(u"r.doc"_s)), QByteArray("ancien"));
        EXPECT_EQ(LireFichier(occupe), QByteArray("à l'utilisateur"));
    }
}

// A result the word processor could not give its format stays open there as its RTF text: that
// file is the user's from then on. Once the run has ended (a process of its own here), a later
// run in the same folder leaves it, with what the user saved into it.
TEST(FinDeCreation, LeTexteLaisseOuvertAuTraitementDeTexteSurvitAuxRunsSuivants) {
    const struct {
        const char* resultat;
        bool enregistrementRefuse;
    } cas[] = {{"r.lwp", false}, {"r.doc", true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.resultat);
        Fin f;
        const pid_t run = ::fork();
        if (run == 0) {
            f.pont.lo.enregistrementRefuse = c.enregistrementRefuse;
            const bool termine = f.Terminer(QString::fromLatin1(c.resultat), false);
            const auto montre = f.pont.lo.Actif();
            // The user works on the text the word processor shows and saves it.
            if (termine || !montre) ::_exit(1);
            EcrireFichierTest(QUrl(montre->url).toLocalFile(), "travail");
            ::_exit(0);
        }
        ASSERT_GT(run, 0);
        int statut = -1;
        ::waitpid(run, &statut, 0);
        ASSERT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
        const QStringList laisses = f.Fichiers();
        ASSERT_EQ(laisses.size(), 1) << laisses.join(u' ').toStdString();
        const QString texte = f.Chemin(laisses[0]);
        EXPECT_TRUE(NomRemis(texte)) << texte.toStdString();
        // A later run writing in that folder.
        EXPECT_TRUE(f.Terminer(QStringLiteral("autre.doc"), false));
        EXPECT_TRUE(fondation::EcrireFichierAtomique(f.Chemin(u"autre.txt"_s), "x"));
        EXPECT_EQ(LireFichier(texte), QByteArray("travail"));
    }
}

// A result named as a model (".QVT", in any case) is RTF: the run's text stays as it was written,
// under that very name, whether the result is shown or not. Nothing converts it.
TEST(FinDeCreation, UnResultatNommeCommeUnModeleResteRtf) {
    for (const bool affichage : {true, false})
        for (const bool sansOuverture : {true, false}) {
            SCOPED_TRACE(QStringLiteral("affichage %1, sans ouverture %2")
                             .arg(affichage)
                             .arg(sansOuverture)
                             .toStdString());
            Fin f;
            f.liaison.affichageDisponible = affichage;
            EXPECT_TRUE(f.Terminer(QStringLiteral("r.QVT"), sansOuverture));
            EXPECT_EQ(f.rtf, f.Chemin(u"r.QVT"_s));
            EXPECT_EQ(f.Fichiers(), QStringList({u"r.QVT"_s}));
            EXPECT_EQ(LireFichier(f.Chemin(u"r.QVT"_s)), QByteArray("{\\rtf1 x}"));
            EXPECT_TRUE(f.convertisseur.appels.isEmpty());
            // Opened as it is when asked and shown; no save-as in the word processor.
            EXPECT_EQ(f.pont.lo.journal, affichage && !sansOuverture
                                             ? QStringList({u"load("_s + f.Chemin(u"r.QVT"_s) + u")"_s})
                                             : QStringList());
            EXPECT_EQ(f.messages.bulles.size(), !affichage && !sansOuverture ? 1 : 0);
        }
}

// The command line's run without a display: a ".qvt" result is a model again, a ".doc" one is still
// converted to Word.
TEST(FinDeCreation, UnResultatModeleSeRelitCommeModele) {
    Fin f;
    f.liaison.affichageDisponible = false;
    ProgressionEnregistree progression;
    generateur::ContexteGeneration contexte{fondation::Fondation(), f.messages, f.questions, progression, {}};
    contexte.liaison = &f.liaison;
    f.installation.EcrireFichier(f.Chemin(u"Etude.QVT"_s), "{\\rtf1 a #zqv(saut2page)# b}");
    const auto generer = [&](const QString& modele, const QString& resultat) {
        majdoc::ParametresGeneration p;
        p.cheminModele = f.Chemin(modele);
        p.cheminResultat = f.Chemin(resultat);
        p.sansOuverture = true;
        p.demanderRemplacer = false;
        return generateur::GenererDocument(p, contexte);
    };
    ASSERT_EQ(generer(u"Etude.QVT"_s, u"x.qvt"_s), majdoc::ResultatGeneration::Ecrit);
    const QByteArray genere = LireFichier(f.Chemin(u"x.qvt"_s));
    EXPECT_EQ(genere, QByteArray("{\\rtf1 a \r\n\\page\r\n b}\r\n"));
    ASSERT_EQ(generer(u"x.qvt"_s, u"y.rtf"_s), majdoc::ResultatGeneration::Ecrit);
    EXPECT_TRUE(LireFichier(f.Chemin(u"y.rtf"_s)).startsWith("{\\rtf1 a "));
    ASSERT_EQ(generer(u"x.qvt"_s, u"y.doc"_s), majdoc::ResultatGeneration::Ecrit);
    EXPECT_EQ(f.convertisseur.appels.size(), 1);
    EXPECT_TRUE(LireFichier(f.Chemin(u"y.doc"_s)).startsWith("DOC:{\\rtf1"));
    EXPECT_EQ(f.Fichiers(), QStringList({u"Etude.QVT"_s, u"x.qvt"_s, u"y.doc"_s, u"y.rtf"_s}));
    EXPECT_TRUE(f.messages.bulles.isEmpty());
}

// The DOC name the conversion would write is the model itself: refused as the result's own name
// is, before anything is asked or written.
TEST(FinDeCreation, ConversionDocSurLeModeleRefusee) {
    Fin f;
    f.liaison.affichageDisponible = false;
    fondation::Fondation().Options.ConversionDocOpenOffice = 1;
    ProgressionEnregistree progression;
    generateur::ContexteGeneration contexte{fondation::Fondation(), f.messages, f.questions, progression, {}};
    contexte.liaison = &f.liaison;
    const QByteArray modele = "{\\rtf1 #zqv(saut2page)#}";
    f.installation.EcrireFichier(f.Chemin(u"m.doc"_s), modele);
    majdoc::ParametresGeneration p;
    p.cheminModele = f.Chemin(u"m.doc"_s);
    p.cheminResultat = f.Chemin(u"m.rtf"_s);
    p.sansOuverture = true;
    EXPECT_EQ(generateur::GenererDocument(p, contexte), majdoc::ResultatGeneration::Echec);
    EXPECT_TRUE(f.questions.posees.isEmpty());
    ASSERT_EQ(f.messages.bulles.size(), 1);
    EXPECT_EQ(f.messages.bulles[0].ligne2,
              u"Le document à créer \"%1\" est le modèle de document lui-même : il n'a pas été créé."_s.arg(
                  f.Chemin(u"m.doc"_s)));
    EXPECT_EQ(f.Fichiers(), QStringList({u"m.doc"_s}));
    EXPECT_EQ(LireFichier(f.Chemin(u"m.doc"_s)), modele);
    EXPECT_TRUE(f.convertisseur.appels.isEmpty());
}
