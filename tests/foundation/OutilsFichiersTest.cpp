#include "foundation/Chemins.h"
#include "foundation/Fichiers.h"
#include "foundation/LigneCommandeProgramme.h"
#include "foundation/OutilsTexte.h"
#include "support/FichiersAtypiques.h"
#include "support/ProcessusDeTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A temporary folder whose path ends with "/", as every folder string does.
class DossierTemporaire {
public:
    // Callers glue a name straight onto the result: with a folder /tmp/x, Racine() + "a.txt" is
    // /tmp/x/a.txt. The "/" comes from AjouterAntislash, itself tested below, so a change there
    // can upset the paths of the other tests too.
    QString Racine() const { return fondation::AjouterAntislash(dossier_.path()); }

    // Writes a file under the folder and returns its full path, so that a call can sit inside
    // another one. An existing file is cut to nothing first. The name may go through subfolders
    // ("sous/c.txt"), which must already exist since opening a file makes no folder. The bytes are
    // on their way to the system before the caller gets the path, as the QFile is closed on
    // return.
    QString Ecrire(const QString& nom, const QByteArray& octets = "abc") const {
        const QString chemin = Racine() + nom;
        QFile fichier(chemin);
        // EXPECT and not ASSERT: an ASSERT leaves by a plain return, which a function that returns
        // a QString does not allow.
        EXPECT_TRUE(fichier.open(QIODevice::WriteOnly)) << qPrintable(chemin);
        fichier.write(octets);
        return chemin;
    }

    // Names only, in QDir's default order by name, so a test can compare with a list written in
    // that order. Without QDir::Hidden and QDir::System, names that start with a dot, named pipes
    // and links that lead nowhere are left out; a test that cares about those must look for them
    // another way.
    QStringList Contenu() const { return QDir(Racine()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

private:
    // Deletes the folder and what is left in it when the test ends. A forked child holds a copy of
    // this object, so it must end without running destructors or it would delete the parent's
    // folder.
    QTemporaryDir dossier_;
};

// Gives an empty array for a file that cannot be opened as well as for an empty one, so a test
// that must tell them apart checks the existence too. Links are followed, as open does.
QByteArray LireFichier(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

} // namespace

// Blanks go from both ends, then one "/" is added unless one is there: " /Kalvo/  " becomes
// "/Kalvo/" first and gains nothing. A blank inside the name stays. An empty or blank path gives
// "/", the root, and not an empty text, which callers with an unset folder must bear in mind.
TEST(OutilsFichiers, AjouterAntislashOteLesBlancsEtTermineParUnSeulSeparateur) {
    const struct {
        QString chemin, attendu;
    } cas[] = {
        {QStringLiteral("  /Kalvo "), QStringLiteral("/Kalvo/")},
        {QStringLiteral("/Kalvo/"), QStringLiteral("/Kalvo/")},
        {QStringLiteral(" /Kalvo/  "), QStringLiteral("/Kalvo/")},
        {QStringLiteral("Mes dossiers"), QStringLiteral("Mes dossiers/")},
        {QString(), QStringLiteral("/")},
        {QStringLiteral("   "), QStringLiteral("/")},
    };
    for (const auto& c : cas) {
        const QString obtenu = fondation::AjouterAntislash(c.chemin);
        EXPECT_EQ(obtenu, c.attendu) << '"' << qPrintable(c.chemin) << "\" -> " << qPrintable(obtenu);
    }
}

// The text after the last "/" is taken for a file name. With a/b/c.txt the folders a and b are
// made and c.txt is not; with x/y/z/ nothing follows the last "/", so z is made as well.
TEST(OutilsFichiers, CreerCheminNeCreePasLeDernierNiveauSansSeparateurFinal) {
    DossierTemporaire dossier;
    const QString racine = dossier.Racine();
    EXPECT_TRUE(fondation::CreerChemin(racine + QStringLiteral("a/b/c.txt")));
    EXPECT_TRUE(fondation::DossierExiste(racine + QStringLiteral("a/b/")));
    // AttributDossier lets folders count as well as files, so a false answer here means that
    // nothing at all stands at c.txt.
    EXPECT_FALSE(fondation::FichierExiste(racine + QStringLiteral("a/b/c.txt"), fondation::AttributDossier));

    EXPECT_TRUE(fondation::CreerChemin(racine + QStringLiteral("x/y/z/")));
    EXPECT_TRUE(fondation::DossierExiste(racine + QStringLiteral("x/y/z")));
    // Levels that already exist are left as they are.
    EXPECT_TRUE(fondation::CreerChemin(racine + QStringLiteral("x/y/z/")));
}

// The level "f" exists but as a file, so no folder can be made under it. The call must say so
// instead of taking an existing name for an existing folder.
TEST(OutilsFichiers, CreerCheminEchoueQuandUnFichierBarreLeChemin) {
    DossierTemporaire dossier;
    dossier.Ecrire(QStringLiteral("f"));
    EXPECT_FALSE(fondation::CreerChemin(dossier.Racine() + QStringLiteral("f/g/")));
    EXPECT_FALSE(fondation::DossierExiste(dossier.Racine() + QStringLiteral("f/g")));
}

// CreerDossier makes one level only, where CreerChemin makes the missing parents too:
// "manque/sous" fails because "manque" is not there, "sous" alone succeeds.
TEST(OutilsFichiers, CreerDossierDemandeUnParentExistant) {
    DossierTemporaire dossier;
    EXPECT_FALSE(fondation::CreerDossier(dossier.Racine() + QStringLiteral("manque/sous")));
    EXPECT_TRUE(fondation::CreerDossier(dossier.Racine() + QStringLiteral("sous")));
    EXPECT_TRUE(fondation::DossierExiste(dossier.Racine() + QStringLiteral("sous")));
}

// The search goes left to right and resumes behind what it has just inserted. "aaa" with "aa" to
// "x" gives "x", then the lone "a" left over: "xa". Reading the inserted text again would never
// end for "_" to "__". Case is ignored, accented capitals included: "été" finds "ÉTÉ".
TEST(OutilsFichiers, RemplacerReprendApresLeTexteInsere) {
    const struct {
        QString texte, recherche, remplacement, attendu;
    } cas[] = {
        {QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("x"), QStringLiteral("xa")},
        {QStringLiteral("a_b"), QStringLiteral("_"), QStringLiteral("__"), QStringLiteral("a__b")},
        {QStringLiteral("abab"), QStringLiteral("ab"), QStringLiteral("abab"), QStringLiteral("abababab")},
        {QStringLiteral("ABC abc"), QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("x x")},
        {QStringLiteral("ÉTÉ ici"), QStringLiteral("été"), QStringLiteral("hiver"),
         QStringLiteral("hiver ici")},
        {QStringLiteral("aXbx"), QStringLiteral("x"), QString(), QStringLiteral("ab")},
        {QStringLiteral("sans rien"), QStringLiteral("z"), QStringLiteral("y"), QStringLiteral("sans rien")},
        {QString(), QStringLiteral("x"), QStringLiteral("y"), QString()},
        // An empty search text must end, leaving the text as it is.
        {QStringLiteral("abc"), QString(), QStringLiteral("x"), QStringLiteral("abc")},
        {QStringLiteral("abc"), QString(), QString(), QStringLiteral("abc")},
    };
    for (const auto& c : cas) {
        const QString obtenu = fondation::Remplacer(c.texte, c.recherche, c.remplacement);
        EXPECT_EQ(obtenu, c.attendu) << qPrintable(c.texte) << " / " << qPrintable(c.recherche) << " -> "
                                     << qPrintable(obtenu);
    }
}

// A quote opens a quoted word only at the start of a word; there it keeps blanks until the closing
// quote. Inside a plain word it protects nothing and vanishes: ab"c d gives "abc" and "d", not one
// word. Two quotes with nothing between them make an empty word that counts.
TEST(OutilsFichiers, MotsDeLaLigneDeCommande) {
    const struct {
        QString ligne;
        QStringList mots;
    } cas[] = {
        {QStringLiteral("CREER \"/home/a b/Mes modèles/m.rtf\""),
         {QStringLiteral("CREER"), QStringLiteral("/home/a b/Mes modèles/m.rtf")}},
        {QStringLiteral("   un    deux   "), {QStringLiteral("un"), QStringLiteral("deux")}},
        // A quote inside a plain word belongs to it (and is dropped from the word returned).
        {QStringLiteral("ab\"c d"), {QStringLiteral("abc"), QStringLiteral("d")}},
        {QStringLiteral("a\"b c\"d"), {QStringLiteral("ab"), QStringLiteral("cd")}},
        // A letter right after a closing quote starts another word.
        {QStringLiteral("\"a b\"c"), {QStringLiteral("a b"), QStringLiteral("c")}},
        {QStringLiteral("\"a\"\"b\""), {QStringLiteral("a"), QStringLiteral("b")}},
        // An unclosed quote runs to the end, blanks included.
        {QStringLiteral("x \"a b  "), {QStringLiteral("x"), QStringLiteral("a b  ")}},
        {QStringLiteral("\"\""), {QString()}},
        {QStringLiteral("un \"\" deux"), {QStringLiteral("un"), QString(), QStringLiteral("deux")}},
        {QString(), {}},
        {QStringLiteral("    "), {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(qPrintable(c.ligne));
        const int nombre = static_cast<int>(c.mots.size());
        // The count and the words come from two separate functions, which must split the line in
        // the same way; a caller loops from 1 to the count.
        EXPECT_EQ(fondation::NombreArguments(c.ligne), nombre);
        // Words are numbered from 1, the expected list from 0, hence n - 1.
        for (int n = 1; n <= nombre; ++n) {
            const QString mot = fondation::ArgumentLigneCommande(c.ligne, n);
            EXPECT_EQ(mot, c.mots[n - 1]) << "mot " << n << " : " << qPrintable(mot);
        }
        // A number out of range gives an empty text, the same answer as a real empty word: in un
        // "" deux, words 2 and 4 compare equal. Only NombreArguments tells them apart.
        EXPECT_EQ(fondation::ArgumentLigneCommande(c.ligne, 0), QString());
        EXPECT_EQ(fondation::ArgumentLigneCommande(c.ligne, -1), QString());
        EXPECT_EQ(fondation::ArgumentLigneCommande(c.ligne, nombre + 1), QString());
    }
}

// Goes from words to a line and back. The rebuilt line has to quote what the splitter would
// otherwise lose: the blank in the path, the empty word, and the blanks around "  blancs autour
// ".
TEST(OutilsFichiers, LigneDeCommandeRefaiteDepuisLesArguments) {
    const QStringList arguments = {QStringLiteral("CREER"), QStringLiteral("/tmp/Mes dossiers/donnees.INI"),
                                   QString(), QStringLiteral("  blancs autour  "), QStringLiteral("fin")};
    const QString ligne = fondation::LigneCommandeDepuisArguments(arguments);
    // ASSERT, because one word too many or too few shifts all those behind it and the loop would
    // report a string of misleading differences.
    ASSERT_EQ(fondation::NombreArguments(ligne), arguments.size()) << qPrintable(ligne);
    for (int n = 1; n <= arguments.size(); ++n)
        EXPECT_EQ(fondation::ArgumentLigneCommande(ligne, n), arguments[n - 1]);
    // No arguments must give a line without words, and not a line that holds one empty word.
    EXPECT_EQ(fondation::NombreArguments(fondation::LigneCommandeDepuisArguments({})), 0);
}

TEST(OutilsFichiers, LigneDeCommandeDuProgramme) {
    // The command line belongs to the whole process. It is kept here and put back below so that
    // other tests find it as it was.
    const QString avant = fondation::LigneCommande();
    fondation::DefinirLigneCommande(QStringLiteral("modele.rtf \"mon resultat.rtf\""));
    // Without a line as argument, the same functions read the one set by DefinirLigneCommande. The
    // quoted second word holds a blank, so a split on blanks alone would count 3.
    EXPECT_EQ(fondation::NombreArguments(), 2);
    EXPECT_EQ(fondation::ArgumentLigneCommande(2), QStringLiteral("mon resultat.rtf"));
    EXPECT_EQ(fondation::ArgumentLigneCommande(3), QString());
    // Reached even after a failed check, since only EXPECT is used above and it lets the test go
    // on.
    fondation::DefinirLigneCommande(avant);
}

// The system's arguments are the words: a quote inside a path stays in it.
TEST(OutilsFichiers, ArgumentsDuSystemeGardesTelsQuels) {
    const QString avant = fondation::LigneCommande();
    // Words that would not survive being joined and split again naively: by the rules of
    // MotsDeLaLigneDeCommande a quote inside a plain word is dropped, so /tmp/a"b.QVT would come
    // back as /tmp/ab.QVT. The lone quote and the empty word are the extreme cases.
    const QStringList arguments = {QStringLiteral("INI"), QStringLiteral("/tmp/a\"b.QVT"),
                                   QStringLiteral("/tmp/c\"d e.rtf"), QStringLiteral("\""), QString()};
    fondation::DefinirArgumentsProgramme(arguments);
    // The final empty argument counts too, which makes five.
    ASSERT_EQ(fondation::NombreArguments(), 5);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(fondation::ArgumentLigneCommande(n), arguments[n - 1]);
    EXPECT_EQ(fondation::ArgumentLigneCommande(6), QString());
    fondation::DefinirLigneCommande(avant);
}

// Without a mask only files count, and a folder at the path gives false. With AttributDossier both
// files and folders count, so the mask widens the question and does not turn it into "is it a
// folder"; DossierExiste answers that one.
TEST(OutilsFichiers, FichierExisteSelonLeMasque) {
    DossierTemporaire dossier;
    const QString fichier = dossier.Ecrire(QStringLiteral("a.txt"));
    QDir(dossier.Racine()).mkdir(QStringLiteral("sous"));
    const QString sous = dossier.Racine() + QStringLiteral("sous");

    EXPECT_TRUE(fondation::FichierExiste(fichier));
    EXPECT_TRUE(fondation::FichierExiste(fichier, fondation::AttributDossier));
    EXPECT_FALSE(fondation::FichierExiste(sous));
    // A "/" at the end changes neither answer: refused without the mask, found with it.
    EXPECT_FALSE(fondation::FichierExiste(sous + u'/'));
    EXPECT_TRUE(fondation::FichierExiste(sous, fondation::AttributDossier));
    EXPECT_TRUE(fondation::FichierExiste(sous + u'/', fondation::AttributDossier));
    EXPECT_FALSE(fondation::FichierExiste(dossier.Racine() + QStringLiteral("manque.txt"),
                                          fondation::AttributDossier));
    // A missing parent folder is told the same way as a missing file: false, with no error to
    // handle.
    EXPECT_FALSE(fondation::FichierExiste(dossier.Racine() + QStringLiteral("manque/a.txt"),
                                          fondation::AttributDossier));
    EXPECT_FALSE(fondation::FichierExiste(QString(), fondation::AttributDossier));
    // Links are followed: one to the folder is a folder, one that leads nowhere is nothing.
    ASSERT_TRUE(QFile::link(sous, dossier.Racine() + QStringLiteral("lien")));
    // QFile::link takes the target first and the name of the link second. The target need not
    // exist, which is how the broken link is made.
    ASSERT_TRUE(
        QFile::link(dossier.Racine() + QStringLiteral("manque"), dossier.Racine() + QStringLiteral("casse")));
    EXPECT_FALSE(fondation::FichierExiste(dossier.Racine() + QStringLiteral("lien")));
    EXPECT_TRUE(fondation::DossierExiste(dossier.Racine() + QStringLiteral("lien")));
    EXPECT_FALSE(
        fondation::FichierExiste(dossier.Racine() + QStringLiteral("casse"), fondation::AttributDossier));
    EXPECT_FALSE(fondation::DossierExiste(dossier.Racine() + QStringLiteral("casse")));
    EXPECT_TRUE(fondation::DossierExiste(sous + u'/'));
    EXPECT_FALSE(fondation::DossierExiste(fichier));
    EXPECT_FALSE(fondation::DossierExiste(QString()));
}

// The path is taken letter by letter. The patterns tried here would all match a.txt if they were
// expanded, so a false answer shows that no expansion takes place.
TEST(OutilsFichiers, FichierExisteNeLitJamaisDeMotif) {
    DossierTemporaire dossier;
    dossier.Ecrire(QStringLiteral("a.txt"));
    const QString racine = dossier.Racine();
    for (const QString& motif : {QStringLiteral("*"), QStringLiteral("*.txt"), QStringLiteral("a.tx?"),
                                 QStringLiteral("?.txt"), QStringLiteral("a*")}) {
        EXPECT_FALSE(fondation::FichierExiste(racine + motif, fondation::AttributDossier))
            << qPrintable(motif);
    }
    // A name that really holds the characters is found as it stands.
    dossier.Ecrire(QStringLiteral("a*b?.txt"));
    EXPECT_TRUE(fondation::FichierExiste(racine + QStringLiteral("a*b?.txt")));
}

// On Unix, removing a file needs write access to its folder, not to the file, so a read-only file
// can go like another.
TEST(OutilsFichiers, SupprimerFichierEffaceUnFichierEnLectureSeule) {
    DossierTemporaire dossier;
    const QString fichier = dossier.Ecrire(QStringLiteral("protege.txt"));
    ASSERT_TRUE(QFile::setPermissions(fichier, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    fondation::SupprimerFichier(fichier);
    EXPECT_FALSE(QFile::exists(fichier));
    // A missing file is no error.
    fondation::SupprimerFichier(fichier);
    // An empty path must simply come back: there is nothing to look at afterwards, only the call
    // itself.
    fondation::SupprimerFichier(QString());
}

// The three patterns would empty the folder if they were expanded, and "sous" is tried with and
// without its final "/". The listing afterwards must be the one before, file in the subfolder
// included.
TEST(OutilsFichiers, SupprimerFichierNEffaceQueLeCheminExact) {
    DossierTemporaire dossier;
    dossier.Ecrire(QStringLiteral("a.txt"));
    dossier.Ecrire(QStringLiteral("b.txt"));
    QDir(dossier.Racine()).mkdir(QStringLiteral("sous"));
    dossier.Ecrire(QStringLiteral("sous/c.txt"));

    fondation::SupprimerFichier(dossier.Racine() + QStringLiteral("*.txt"));
    fondation::SupprimerFichier(dossier.Racine() + QStringLiteral("?.txt"));
    fondation::SupprimerFichier(dossier.Racine() + QStringLiteral("*"));
    // A folder is not a file, full or empty.
    fondation::SupprimerFichier(dossier.Racine() + QStringLiteral("sous"));
    fondation::SupprimerFichier(dossier.Racine() + QStringLiteral("sous/"));
    EXPECT_EQ(dossier.Contenu(),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("sous")}));
    EXPECT_TRUE(QFile::exists(dossier.Racine() + QStringLiteral("sous/c.txt")));
}

// The functions that report return whether the thing is gone and write the reason into a text the
// caller owns. They fill that text only while it is empty, so a caller can delete many things with
// one variable and still show the first failure.
TEST(OutilsFichiers, SuppressionsSignaleesAvecLaPremiereCause) {
    DossierTemporaire dossier;
    const QString racine = dossier.Racine();
    const QString protege = dossier.Ecrire(QStringLiteral("protege.rtf"));
    ASSERT_TRUE(QFile::setPermissions(protege, QFileDevice::ReadOwner));
    ASSERT_TRUE(QDir(racine).mkdir(QStringLiteral("vide")));
    QString cause;
    // A read-only file goes; a folder, even empty, is refused, and a missing file said so.
    EXPECT_TRUE(fondation::SupprimerFichierSignale(protege, cause));
    EXPECT_FALSE(QFileInfo::exists(protege));
    EXPECT_TRUE(cause.isEmpty());
    EXPECT_FALSE(fondation::SupprimerFichierSignale(racine + QStringLiteral("vide"), cause));
    EXPECT_EQ(cause, QStringLiteral("c'est un dossier"));
    // This file is already gone, which has a cause of its own, yet the text still names the folder
    // refused just before: the first cause is kept.
    EXPECT_FALSE(fondation::SupprimerFichierSignale(protege, cause));
    EXPECT_EQ(cause, QStringLiteral("c'est un dossier"));
    // Only after the text is emptied does the same call give its own reason.
    cause.clear();
    EXPECT_FALSE(fondation::SupprimerFichierSignale(protege, cause));
    EXPECT_EQ(cause, QStringLiteral("fichier ou dossier introuvable"));
    EXPECT_TRUE(QFileInfo(racine + QStringLiteral("vide")).isDir());

    // A tree with a read-only folder and links out of it: the links go, what they point to stays.
    const QString dehors = racine + QStringLiteral("dehors/");
    // A folder outside the tree to delete, with a file worth keeping. Two links lead to it: one
    // inside the tree, and one given directly as the thing to delete.
    ASSERT_TRUE(QDir(racine).mkdir(QStringLiteral("dehors")));
    dossier.Ecrire(QStringLiteral("dehors/precieux.txt"), "garder");
    ASSERT_TRUE(QDir(racine).mkpath(QStringLiteral("cas/Sauve")));
    dossier.Ecrire(QStringLiteral("cas/Sauve/vieux.don"));
    // chopped(1) takes off the final "/", so the link points to the folder by its plain name.
    ASSERT_TRUE(QFile::link(dehors.chopped(1), racine + QStringLiteral("cas/lien")));
    // Sauve loses its write permission while it still holds vieux.don. For an ordinary user
    // nothing can be removed from such a folder until the permission is back, so the deletion must
    // deal with that on its way down.
    ASSERT_TRUE(QFile::setPermissions(racine + QStringLiteral("cas/Sauve"),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ASSERT_TRUE(QFile::link(dehors.chopped(1), racine + QStringLiteral("LIEN.ZQV")));
    cause.clear();
    EXPECT_TRUE(fondation::SupprimerArborescence(racine + QStringLiteral("cas"), cause));
    // Here the root of the deletion is itself a link to a folder. Going through it would empty
    // "dehors", so only the link may go.
    EXPECT_TRUE(fondation::SupprimerArborescence(racine + QStringLiteral("LIEN.ZQV"), cause));
    // Both deletions shared the text and it is still empty: success leaves no cause behind.
    EXPECT_TRUE(cause.isEmpty());
    EXPECT_EQ(dossier.Contenu(), (QStringList{QStringLiteral("dehors"), QStringLiteral("vide")}));
    EXPECT_EQ(LireFichier(dehors + QStringLiteral("precieux.txt")), QByteArray("garder"));
    EXPECT_FALSE(fondation::SupprimerArborescence(racine + QStringLiteral("parti"), cause));
    EXPECT_EQ(cause, QStringLiteral("fichier ou dossier introuvable"));
}

// A missing file, a missing folder on the way and an empty file all give 0, so the size does not
// say whether the file exists.
TEST(OutilsFichiers, TailleFichier) {
    DossierTemporaire dossier;
    // The length 5 is given because the first byte is zero: QByteArray would otherwise measure the
    // text up to that byte and the file would be empty.
    EXPECT_EQ(
        fondation::TailleFichier(dossier.Ecrire(QStringLiteral("cinq.bin"), QByteArray("\0\1\2\3\4", 5))), 5);
    EXPECT_EQ(fondation::TailleFichier(dossier.Ecrire(QStringLiteral("vide.bin"), QByteArray())), 0);
    EXPECT_EQ(fondation::TailleFichier(dossier.Racine() + QStringLiteral("manque.bin")), 0);
    EXPECT_EQ(fondation::TailleFichier(dossier.Racine() + QStringLiteral("manque/manque.bin")), 0);
}

// In a URL "#" starts a fragment, "?" a query and "%" an escape, so each must be escaped when it
// is part of a file name: "50%" becomes "50%25". Letters outside ASCII go out as their UTF-8
// bytes, "é" as %C3%A9.
TEST(OutilsFichiers, CheminVersURLEchappeCeQuiTromperaitLeLecteur) {
    const struct {
        QString chemin, attendu;
    } cas[] = {
        {QStringLiteral("/tmp/Mes dossiers/a.odt"), QStringLiteral("file:///tmp/Mes%20dossiers/a.odt")},
        {QStringLiteral("/tmp/n#1 50%.odt"), QStringLiteral("file:///tmp/n%231%2050%25.odt")},
        {QStringLiteral("/tmp/quoi?.odt"), QStringLiteral("file:///tmp/quoi%3F.odt")},
        {QStringLiteral("/tmp/été.odt"), QStringLiteral("file:///tmp/%C3%A9t%C3%A9.odt")},
    };
    for (const auto& c : cas) {
        const QString url = fondation::CheminVersURL(c.chemin);
        EXPECT_EQ(url, c.attendu) << qPrintable(url);
        // Read back by QUrl, the URL must give the same path: this catches a character escaped
        // twice or not at all.
        EXPECT_EQ(QUrl(url).toLocalFile(), c.chemin) << qPrintable(url);
    }
    // A relative path must come out absolute. Two of the three "/" belong to the URL and the third
    // is the start of the path.
    EXPECT_TRUE(
        fondation::CheminVersURL(QStringLiteral("relatif.odt")).startsWith(QStringLiteral("file:///")));
}

// A simple name stays in the folder it is joined to. Separators of both systems are refused, as
// are a drive letter, "." and "..", and an empty or blank text, although Linux would accept a
// backslash or a colon in a name. A leading dot alone is fine: ".cache" passes, ".." does not.
TEST(OutilsFichiers, EstNomSimpleRefuseToutCeQuiSortDuDossier) {
    for (const QString& nom : {QStringLiteral("CULT1.DON"), QStringLiteral("donnees.INI"),
                               QStringLiteral("Mon fichier.don"), QStringLiteral(".cache")})
        EXPECT_TRUE(fondation::EstNomSimple(nom)) << qPrintable(nom);
    for (const QString& nom :
         {QString(), QStringLiteral(" "), QStringLiteral("."), QStringLiteral(".."),
          QStringLiteral("../a.don"), QStringLiteral("a/b.don"), QStringLiteral("/a.don"),
          QStringLiteral("a\\b.don"), QStringLiteral("C:a.don"), QStringLiteral("..\\a.don")})
        EXPECT_FALSE(fondation::EstNomSimple(nom)) << qPrintable(nom);
}

// The drive, capital or small, is dropped and each "\" becomes "/": C:\a\b gives /a/b. A final
// separator stays, a path without a drive stays relative, and one already in Unix form comes out
// unchanged.
TEST(OutilsFichiers, CheminDepuisWindows) {
    EXPECT_EQ(fondation::CheminDepuisWindows(QStringLiteral("C:\\a\\b")), QStringLiteral("/a/b"));
    EXPECT_EQ(fondation::CheminDepuisWindows(QStringLiteral("d:\\Kalvo\\Dossiers\\")),
              QStringLiteral("/Kalvo/Dossiers/"));
    EXPECT_EQ(fondation::CheminDepuisWindows(QStringLiteral("Dossiers\\Ferme")),
              QStringLiteral("Dossiers/Ferme"));
    EXPECT_EQ(fondation::CheminDepuisWindows(QStringLiteral("/deja/unix")), QStringLiteral("/deja/unix"));
}

TEST(OutilsFichiers, EcrireFichierAtomiqueRemplaceLeFichierEntier) {
    DossierTemporaire dossier;
    const QString chemin = dossier.Racine() + QStringLiteral("options.ini");
    ASSERT_TRUE(fondation::EcrireFichierAtomique(chemin, QByteArray("un contenu assez long\r\n")));
    // The second content is shorter than the first. Writing over the old bytes without cutting the
    // file would leave the end of the longer text behind "court".
    ASSERT_TRUE(fondation::EcrireFichierAtomique(chemin, QByteArray("court")));
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichier.readAll(), QByteArray("court"));
    // No temporary file stays behind.
    EXPECT_EQ(dossier.Contenu(), QStringList{QStringLiteral("options.ini")});
}

TEST(OutilsFichiers, EcrireFichierAtomiqueSignaleLEchec) {
    DossierTemporaire dossier;
    QString erreur;
    // The missing folder is not made on the way: the call fails, and the listing below is still
    // empty.
    EXPECT_FALSE(fondation::EcrireFichierAtomique(dossier.Racine() + QStringLiteral("manque/options.ini"),
                                                  QByteArray("x"), &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_TRUE(dossier.Contenu().isEmpty());

    // A folder in the way is not replaced.
    QDir(dossier.Racine()).mkdir(QStringLiteral("options.ini"));
    // The error pointer may be left out; the result alone then tells of the failure.
    EXPECT_FALSE(
        fondation::EcrireFichierAtomique(dossier.Racine() + QStringLiteral("options.ini"), QByteArray("x")));
    EXPECT_TRUE(fondation::DossierExiste(dossier.Racine() + QStringLiteral("options.ini")));
}

// A link planted at one of the program's own files is replaced, never written through; a user's
// document reached through a link is written where the link points, as always.
TEST(OutilsFichiers, EcritureAtomiqueEtLiensSymboliques) {
    DossierTemporaire dossier;
    const QString victime = dossier.Ecrire(QStringLiteral("victime.txt"), "intact");
    // Editeur.svg is a link to the file of the user that must not change. Writing through it would
    // put "options" into victime.txt.
    const QString options = dossier.Racine() + QStringLiteral("Editeur.svg");
    ASSERT_TRUE(QFile::link(victime, options));
    ASSERT_TRUE(fondation::EcrireFichierAtomique(options, "options"));
    EXPECT_EQ(LireFichier(victime), QByteArray("intact"));
    // The link has become a file of its own, which a replacement by rename gives: the name now
    // leads to the new file and the old target is no longer involved.
    EXPECT_FALSE(QFileInfo(options).isSymLink());
    EXPECT_EQ(LireFichier(options), QByteArray("options"));

    const QString document = dossier.Racine() + QStringLiteral("lien.rtf");
    ASSERT_TRUE(QFile::link(victime, document));
    // With Suivre the target is replaced and the link stays, so that victime.txt, reached by
    // either name, holds the new text.
    ASSERT_TRUE(
        fondation::EcrireFichierAtomique(document, "document", nullptr, fondation::LienSymbolique::Suivre));
    EXPECT_TRUE(QFileInfo(document).isSymLink());
    EXPECT_EQ(LireFichier(victime), QByteArray("document"));

    // The old file's permissions stay; no temporary file is left behind.
    QFile::setPermissions(options, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // The new content arrives in a new file, so keeping the old permissions takes a step of its
    // own before or with the replacement.
    ASSERT_TRUE(fondation::EcrireFichierAtomique(options, "encore"));
    // Qt also reports what the current user may do, as separate flags. The mask leaves those out
    // and keeps the read and write rights of owner, group and others, so that the comparison is
    // exact.
    EXPECT_EQ(QFileInfo(options).permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                  QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // victime.txt, Editeur.svg and lien.rtf: a fourth name would be a forgotten temporary file.
    EXPECT_EQ(dossier.Contenu().size(), 3);
    // A folder that cannot take the file: an error, said.
    QString erreur;
    EXPECT_FALSE(
        fondation::EcrireFichierAtomique(dossier.Racine() + QStringLiteral("absent/x.txt"), "x", &erreur));
    EXPECT_FALSE(erreur.isEmpty());
}

// The state, the bytes and the cause are checked together, because an empty result alone could
// mean an empty file, a missing one or a refused one.
TEST(OutilsFichiers, LireFichierOrdinaireNOuvreQueLesFichiersOrdinaires) {
    DossierTemporaire dossier;
    const QString racine = dossier.Racine();
    dossier.Ecrire(QStringLiteral("donnees.don"), "0123456789");
    QDir(racine).mkdir(QStringLiteral("dossier.don"));
    const TubeNomme tube(racine + QStringLiteral("tube.don"));

    using Etat = fondation::LectureFichier::Etat;
    // A length of -1 reads to the end; another is an upper limit. On the ten bytes of donnees.don,
    // 3 and 4 give "3456", 8 and 90 give "89", and 20 and 90 give nothing but still count as read,
    // not as an error.
    const struct {
        const char* nom;
        qint64 position, longueur;
        Etat etat;
        QByteArray octets;
        QString cause;
    } cas[] = {
        {"donnees.don", 0, -1, Etat::Lu, "0123456789", {}},
        {"donnees.don", 3, 4, Etat::Lu, "3456", {}},
        {"donnees.don", 8, 90, Etat::Lu, "89", {}},
        {"donnees.don", 20, 90, Etat::Lu, "", {}},
        {"absent.don", 0, -1, Etat::Absent, "", QStringLiteral("fichier ou dossier introuvable")},
        {"dossier.don", 0, -1, Etat::Illisible, "", QStringLiteral("c'est un dossier, pas un fichier")},
        {"tube.don", 0, -1, Etat::Illisible, "",
         QStringLiteral("c'est un tube nommé, pas un fichier ordinaire")},
    };
    for (const auto& c : cas) {
        const fondation::LectureFichier lecture =
            fondation::LireFichierOrdinaire(racine + QLatin1String(c.nom), c.position, c.longueur);
        EXPECT_EQ(lecture.etat, c.etat) << c.nom;
        EXPECT_EQ(lecture.octets, c.octets) << c.nom;
        EXPECT_EQ(lecture.cause, c.cause) << c.nom;
    }
    // The size told is that of the whole file, 10, and not the 4 bytes asked for.
    EXPECT_EQ(fondation::LireFichierOrdinaire(racine + QStringLiteral("donnees.don"), 3, 4).taille, 10);
    // The pipe was never opened: opening it would have waited for a writer.
    EXPECT_FALSE(tube.Ouvert());
}

// The file exists but may not be read: it must be told as unreadable, not as absent, and the
// message shown to the user must carry the reason.
TEST(OutilsFichiers, FichierSansDroitDeLectureIllisibleAvecSaCause) {
    DossierTemporaire dossier;
    const QString chemin = dossier.Ecrire(QStringLiteral("Kalvo.par"));
    RendreIllisible(chemin);
    const SansPassePartout sansPassePartout;
    // File permissions do not hold root back. When root's powers cannot be given up, the file
    // would be read after all and the test would prove nothing, so it is skipped.
    if (!sansPassePartout.Efficace()) GTEST_SKIP() << "root ne peut pas abandonner ses droits ici";
    const fondation::LectureFichier lecture = fondation::LireFichierOrdinaire(chemin);
    EXPECT_EQ(lecture.etat, fondation::LectureFichier::Etat::Illisible);
    EXPECT_EQ(lecture.cause, QStringLiteral("accès refusé"));
    // The sentence is built from the path and the cause just read, so the cause must read well
    // behind a colon and bring no full stop of its own.
    EXPECT_EQ(fondation::FichierIllisible(chemin, lecture.cause),
              QStringLiteral("Le fichier \"") + chemin +
                  QStringLiteral("\" ne peut pas être lu : accès refusé."));
}

TEST(OutilsFichiers, CausesDesEchecsEnFrancais) {
    DossierTemporaire dossier;
    // Qt keeps the system's error as its own text: it is found back.
    QFile plein(QStringLiteral("/dev/full"));
    // Unbuffered sends the bytes to the system at once, so the failure shows in EcrireTout and not
    // at some later flush. Where the device cannot be opened this part is left out.
    if (plein.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        EXPECT_FALSE(fondation::EcrireTout(plein, "abc"));
        EXPECT_EQ(fondation::CauseErreurFichier(plein), QStringLiteral("disque plein"));
    }
    QFile absent(dossier.Racine() + QStringLiteral("absent"));
    EXPECT_FALSE(absent.open(QIODevice::ReadOnly));
    EXPECT_EQ(fondation::CauseErreurFichier(absent), QStringLiteral("fichier ou dossier introuvable"));
    // QFile refuses to open a folder. The cause must name the folder and not fall back on a
    // general reading error.
    QFile dossierOuvert(dossier.Racine());
    EXPECT_FALSE(dossierOuvert.open(QIODevice::ReadOnly));
    EXPECT_EQ(fondation::CauseErreurFichier(dossierOuvert), QStringLiteral("c'est un dossier"));
    EXPECT_EQ(fondation::DescriptionTechnique(QStringLiteral("disque plein")),
              QStringLiteral("Description technique de l'erreur : disque plein"));
}

// The failure comes in the middle of the writing, not at the opening: 6000 bytes are to go out and
// no file may grow beyond 4096.
TEST(OutilsFichiers, EcritureInterrompueNeRemplacePasLAncienFichier) {
    DossierTemporaire dossier;
    const QString chemin = dossier.Ecrire(QStringLiteral("resultat.rtf"), "ancien");
    const QByteArray contenu(6000, 'x');
    QString erreur;
    {
        // The limit lasts for this block only, so the checks after it run in normal conditions.
        const LimiteTailleFichiers limite(4096);
        EXPECT_FALSE(fondation::EcrireFichierAtomique(chemin, contenu, &erreur));
    }
    EXPECT_EQ(erreur, QStringLiteral("fichier trop grand"));
    QFile relu(chemin);
    ASSERT_TRUE(relu.open(QIODevice::ReadOnly));
    EXPECT_EQ(relu.readAll(), QByteArray("ancien"));
    // The part already written must be removed as well, not only kept away from the old file.
    EXPECT_EQ(dossier.Contenu(), QStringList{QStringLiteral("resultat.rtf")});
}

// A file written piece by piece through a provisional file: whatever fails, before or during the
// writing, the old file stays whole and no provisional file is left; a link to a regular file is
// followed and stays a link.
TEST(OutilsFichiers, UnFichierProvisoireNeRemplaceQuEntierEtSurUnFichierOrdinaire) {
    DossierTemporaire dossier;
    const QString racine = dossier.Racine();
    const QString victime = dossier.Ecrire(QStringLiteral("victime.rtf"), "ancien");
    dossier.Ecrire(QStringLiteral("grand.rtf"), "ancien");
    dossier.Ecrire(QStringLiteral("lache.rtf"), "ancien");
    // Opened for reading only. A replacement by rename would get past that, as it needs rights on
    // the folder alone, so FichierProvisoire has to ask about the file itself.
    ASSERT_TRUE(QFile::setPermissions(dossier.Ecrire(QStringLiteral("protege.rtf"), "ancien"),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(QDir(racine).mkdir(QStringLiteral("dossier.rtf")));
    const TubeNomme tube(racine + QStringLiteral("tube.rtf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), racine + QStringLiteral("vers-null.rtf")));
    ASSERT_TRUE(QFile::link(racine + QStringLiteral("absent.rtf"), racine + QStringLiteral("pendant.rtf")));
    ASSERT_TRUE(QFile::link(victime, racine + QStringLiteral("vers-victime.rtf")));
    // The listing is taken once all is planted. Each case must leave exactly these names, which
    // shows any provisional file left behind.
    const QStringList avant = dossier.Contenu();
    const SansPassePartout sansPassePartout;
    enum class Fin { Valider, Abandonner };
    // The cause decides what is expected in the file: none means the new content, any other text
    // means the old one. For protege.rtf the expectation depends on the rights: refused to an
    // ordinary user, written when root kept its powers.
    const struct {
        const char* nom;
        rlim_t limite; // 0: none
        Fin fin;
        QString cause; // empty: written
    } cas[] = {
        {"dossier.rtf", 0, Fin::Valider, QStringLiteral("c'est un dossier, pas un fichier")},
        {"tube.rtf", 0, Fin::Valider, QStringLiteral("c'est un tube nommé, pas un fichier ordinaire")},
        {"vers-null.rtf", 0, Fin::Valider, QStringLiteral("c'est un périphérique, pas un fichier ordinaire")},
        {"pendant.rtf", 0, Fin::Valider,
         QStringLiteral("c'est un lien symbolique qui ne mène à aucun fichier")},
        {"protege.rtf", 0, Fin::Valider,
         sansPassePartout.Efficace() ? QStringLiteral("accès refusé") : QString()},
        {"grand.rtf", 4096, Fin::Valider, QStringLiteral("fichier trop grand")},
        {"lache.rtf", 0, Fin::Abandonner, QStringLiteral("abandonné")},
        {"vers-victime.rtf", 0, Fin::Valider, {}},
    };
    const QByteArray morceau(1000, 'x');
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin = racine + QLatin1String(c.nom);
        QString cause;
        {
            // The block ends the life of the object before the folder is listed. Without a
            // successful Valider, it is the end of that life that clears the provisional file
            // away.
            fondation::FichierProvisoire fichier(chemin);
            // A path that may not be replaced is refused here, before a byte is written, and the
            // cause is already filled in.
            if (fichier.Ouvrir(&cause)) {
                // The limit is set after the opening and only where the table asks for it; it is
                // lifted with the block. Six pieces of 1000 bytes pass 4096 during the fifth.
                std::optional<LimiteTailleFichiers> limite;
                if (c.limite != 0) limite.emplace(c.limite);
                // The results of the writes are not looked at: Valider must remember that one
                // failed and refuse to replace the file.
                for (int i = 0; i < 6; ++i)
                    fondation::EcrireTout(fichier.Sortie(), morceau);
                // No Valider is called here. The text comes from the test itself and only makes
                // the checks below expect the old content.
                if (c.fin == Fin::Abandonner)
                    cause = QStringLiteral("abandonné");
                else
                    fichier.Valider(&cause);
            }
        }
        EXPECT_EQ(cause.toStdString(), c.cause.toStdString());
        EXPECT_EQ(dossier.Contenu(), avant);
        const QFileInfo info(chemin);
        // Folders, pipes and links to a device or to nothing have no content to compare. A link to
        // a regular file counts, since isFile follows it.
        if (info.isFile()) {
            EXPECT_EQ(LireFichier(chemin), c.cause.isEmpty() ? morceau.repeated(6) : QByteArray("ancien"));
        }
    }
    EXPECT_TRUE(QFileInfo(racine + QStringLiteral("vers-victime.rtf")).isSymLink());
    EXPECT_EQ(LireFichier(victime), morceau.repeated(6));
    EXPECT_FALSE(tube.Ouvert());
}

// A writer killed before its rename leaves its provisional file, named after it: the next writer
// in that folder removes it, whatever file it writes, but not that of a writer still running.
TEST(OutilsFichiers, LeProvisoireDUnEcrivainTueEstOteParLeSuivant) {
    DossierTemporaire dossier;
    const QString document = dossier.Ecrire(QStringLiteral("Bilan.rtf"), "ancien");
    // A real process is needed: the name of the provisional file carries the number of its maker,
    // and only the death of that process makes it a leftover.
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        // The child opens and writes but never validates. SIGKILL then ends it without running any
        // destructor, so neither its provisional file nor the shared temporary folder is cleaned
        // up.
        fondation::FichierProvisoire fichier(document);
        if (fichier.Ouvrir()) fondation::EcrireTout(fichier.Sortie(), QByteArray(100000, 'x'));
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
    // Makes sure that the child died by the signal and did not reach the _exit, where its state
    // would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(etat));
    const QStringList laisses = dossier.Contenu();
    // The old document and one leftover. In name order the leftover is second, as it begins with
    // the full name of the document.
    ASSERT_EQ(laisses.size(), 2) << laisses.join(u' ').toStdString();
    EXPECT_TRUE(laisses[1].startsWith(NomProvisoireDe(QStringLiteral("Bilan.rtf"), enfant, QString())))
        << laisses[1].toStdString();
    // All the bytes are in the file although the child never closed it: what EcrireTout has
    // written does not wait in the memory of the process.
    EXPECT_EQ(fondation::TailleFichier(dossier.Racine() + laisses[1]), 100000);

    const ProcessusVivant vivant;
    ASSERT_NE(vivant.Pid(), 0);
    // The same name form, with the number of a running process and six characters as
    // QTemporaryFile puts in place of XXXXXX. Only the number separates it from the leftover, so
    // it must survive.
    const QString enCours =
        NomProvisoireDe(QStringLiteral("Bilan.rtf"), vivant.Pid(), QStringLiteral("AbC12z"));
    dossier.Ecrire(enCours, "en cours");
    fondation::FichierProvisoire autre(dossier.Racine() + QStringLiteral("Autre.rtf"));
    ASSERT_TRUE(autre.Ouvrir());
    // Counted between Ouvrir and Valider: Bilan.rtf, the file of the running process and the new
    // provisional file of Autre.rtf. The leftover would make four, and Autre.rtf itself does not
    // exist yet.
    EXPECT_EQ(dossier.Contenu().size(), 3) << "le reste est ôté avant d'écrire";
    fondation::EcrireTout(autre.Sortie(), "autre");
    ASSERT_TRUE(autre.Valider());
    EXPECT_EQ(dossier.Contenu(),
              (QStringList{QStringLiteral("Autre.rtf"), QStringLiteral("Bilan.rtf"), enCours}));
    EXPECT_EQ(LireFichier(document), QByteArray("ancien"));
}

// What stands at the path decides whether it may be replaced: only a regular file or nothing; a
// link is replaced (the program's own files) or followed to a regular file (the user's documents).
TEST(OutilsFichiers, EcritureSeulementSurUnFichierOrdinaireOuRien) {
    DossierTemporaire dossier;
    const QString racine = dossier.Racine();
    const QString victime = dossier.Ecrire(QStringLiteral("victime.txt"), "intact");
    QDir(racine).mkdir(QStringLiteral("dossier"));
    const TubeNomme tube(racine + QStringLiteral("tube"));
    QFile::link(QStringLiteral("/dev/null"), racine + QStringLiteral("vers-null"));
    QFile::link(racine + QStringLiteral("absent"), racine + QStringLiteral("pendant"));
    QFile::link(victime, racine + QStringLiteral("vers-victime"));
    const QString peripherique = QStringLiteral("c'est un périphérique, pas un fichier ordinaire");
    // The order of the cases matters: the links are first tried with Suivre, which must leave them
    // alone, and only then with Remplacer, which turns them into ordinary files. The other way
    // round, Suivre would find no link any more.
    const struct {
        const char* nom;
        fondation::LienSymbolique lien;
        QString cause; // empty: written
    } cas[] = {
        {"nouveau", fondation::LienSymbolique::Suivre, {}},
        {"dossier", fondation::LienSymbolique::Remplacer, QStringLiteral("c'est un dossier, pas un fichier")},
        {"tube", fondation::LienSymbolique::Remplacer,
         QStringLiteral("c'est un tube nommé, pas un fichier ordinaire")},
        {"tube", fondation::LienSymbolique::Suivre,
         QStringLiteral("c'est un tube nommé, pas un fichier ordinaire")},
        {"vers-null", fondation::LienSymbolique::Suivre, peripherique},
        {"pendant", fondation::LienSymbolique::Suivre,
         QStringLiteral("c'est un lien symbolique qui ne mène à aucun fichier")},
        // The link itself is replaced: /dev/null and the missing target are left alone.
        {"vers-null", fondation::LienSymbolique::Remplacer, {}},
        {"pendant", fondation::LienSymbolique::Remplacer, {}},
    };
    for (const auto& c : cas) {
        const QString chemin = racine + QLatin1String(c.nom);
        QString erreur;
        // The result must be true exactly when no cause is expected, and the next check wants the
        // error text left empty on success.
        EXPECT_EQ(fondation::EcrireFichierAtomique(chemin, "nouveau", &erreur, c.lien), c.cause.isEmpty())
            << c.nom;
        EXPECT_EQ(erreur, c.cause) << c.nom;
        if (c.cause.isEmpty()) {
            EXPECT_EQ(LireFichier(chemin), QByteArray("nouveau")) << c.nom;
        }
    }
    EXPECT_TRUE(QFileInfo(racine + QStringLiteral("dossier")).isDir());
    EXPECT_FALSE(QFileInfo(racine + QStringLiteral("tube")).isFile());
    // The target that was missing is still missing: replacing the broken link did not write
    // through it.
    EXPECT_FALSE(QFile::exists(racine + QStringLiteral("absent")));
    EXPECT_FALSE(tube.Ouvert());
    // /dev/null must still be a device. A rename that followed the link could, with enough rights,
    // put an ordinary file in its place.
    QFileInfo null(QStringLiteral("/dev/null"));
    EXPECT_FALSE(null.isFile());
}

// A save removes the provisional files that ended processes left in its folder, whichever file
// they stood for, and nothing else: not those of a process still saving, not the program's own
// copies, not the user's files, not the old-style "<file>.XXXXXX" whose name says no maker, and
// not the ".quiltar-<pid>-XXXXXX" of earlier versions, which a user types as well.
TEST(OutilsFichiers, UneSauvegardeNOteQueLesProvisoiresDeProcessusTermines) {
    // The number of a process that has ended, 0 when none could be had. Together with a living one
    // it gives both sides of the rule that only the files of ended processes go.
    const qint64 mort = ProcessusTermine();
    ASSERT_NE(mort, 0);
    const ProcessusVivant vivant;
    ASSERT_NE(vivant.Pid(), 0);
    const auto provisoire = [](const QString& nom, qint64 pid, const char* fin) {
        return NomProvisoireDe(nom, pid, QString::fromLatin1(fin));
    };
    // The three names are saved in turn, each in a fresh folder, since the cleaning must not
    // depend on the file being written.
    for (const char* fichier : {"graph.txt", "tableaux.txt", "Editeur.svg"}) {
        SCOPED_TRACE(fichier);
        DossierTemporaire dossier;
        const QString nom = QString::fromLatin1(fichier);
        const QString chemin = dossier.Ecrire(nom, "ancien");
        // What must stay. The entries made with the dead number each miss the provisional form in
        // one point: five characters at the end instead of six, the ending .doc, no file name in
        // front, or "-" after "quiltar" where the real form has the character U+2058.
        QStringList gardes = {nom,
                              nom + QStringLiteral(".sauve"),
                              nom + QStringLiteral(".sauve2"),
                              nom + QStringLiteral(".sauve9"),
                              nom + QStringLiteral(".backup"),
                              nom + QStringLiteral(".ancien"),
                              nom + QStringLiteral(".TkWOJj"),
                              provisoire(nom, vivant.Pid(), "AbCdEf"),
                              provisoire(QStringLiteral("Etude"), vivant.Pid(), "AbCdEf.rtf"),
                              provisoire(nom, mort, "AbCdE"),
                              provisoire(nom, mort, "AbCdEf.doc"),
                              provisoire(QString(), mort, "AbCdEf"),
                              nom + QStringLiteral(".quiltar-2024-backup"),
                              nom + QStringLiteral(".quiltar-%1-backup").arg(mort),
                              nom + QStringLiteral(".quiltar-%1-AbCdEf").arg(mort),
                              QStringLiteral("Etude.quiltar-%1-AbCdEf.rtf").arg(mort)};
        // What must go: a dead process's file for the saved name, for another name, and for one
        // whose extension follows the six characters.
        const QStringList otes = {provisoire(nom, mort, "AbCdEf"),
                                  provisoire(QStringLiteral("autre.txt"), mort, "x1Y2z3"),
                                  provisoire(QStringLiteral("Etude"), mort, "AbCdEf.rtf")};
        // Each file holds its own name, so a later look at the content shows one that was
        // overwritten or swapped. mid(1) leaves out the first entry, the saved file itself, which
        // already holds "ancien".
        for (const QString& f : gardes.mid(1) + otes)
            dossier.Ecrire(f, f.toUtf8());
        ASSERT_TRUE(fondation::EcrireFichierAtomique(chemin, "nouveau"));
        EXPECT_EQ(LireFichier(chemin), QByteArray("nouveau"));
        for (const QString& f : gardes.mid(1))
            EXPECT_EQ(LireFichier(dossier.Racine() + f), f.toUtf8()) << f.toStdString();
        // Hidden is asked for because the entry without a file name starts with a dot, and
        // Contenu() would not show it.
        QStringList restent = QDir(dossier.Racine()).entryList(QDir::Files | QDir::Hidden);
        // Both lists are sorted in the same way before they are joined, since QDir's order ignores
        // case and the list above is in no order.
        restent.sort();
        gardes.sort();
        EXPECT_EQ(restent.join(u' ').toStdString(), gardes.join(u' ').toStdString());
    }
}

// A provisional file names the file it stands for and the process that made it; a name too long
// for the folder with it is cut, never refused.
TEST(OutilsFichiers, NomDesFichiersProvisoires) {
    const QString pid = QString::number(::getpid());
    // The six X are the part QTemporaryFile replaces by random characters. The folder may come
    // with or without its final "/", and an extension given apart goes behind the X, so the
    // provisional file keeps the type of the real one.
    EXPECT_EQ(fondation::ModeleFichierProvisoire(QStringLiteral("/b"), QStringLiteral("graph.txt")),
              QStringLiteral("/b/graph.txt.quiltar\u2058") + pid + QStringLiteral("-XXXXXX"));
    EXPECT_EQ(fondation::ModeleFichierProvisoire(QStringLiteral("/b/"), QStringLiteral("Etude"),
                                                 QStringLiteral(".rtf")),
              QStringLiteral("/b/Etude.quiltar\u2058") + pid + QStringLiteral("-XXXXXX.rtf"));
    DossierTemporaire dossier;
    // 240 times "é" is 480 bytes in UTF-8, and 484 with ".rtf": far more than the 255 bytes a file
    // name may have on the usual Linux file systems, although it is only 244 characters.
    const QString longNom = QString(240, u'é') + QStringLiteral(".rtf");
    const QString modele =
        fondation::ModeleFichierProvisoire(dossier.Racine(), longNom, QStringLiteral(".rtf"));
    // Measured in the encoded form, because the limit of the system counts bytes and not
    // characters.
    EXPECT_LE(QFile::encodeName(QFileInfo(modele).fileName()).size(), 255);
    EXPECT_TRUE(QFileInfo(modele).fileName().startsWith(u'é'));
    // Really made on the disk, which shows that the system accepts the shortened name once the X
    // are replaced.
    QTemporaryFile fichier(modele);
    ASSERT_TRUE(fichier.open());
    // The file is renamed below and has to outlive this object.
    fichier.setAutoRemove(false);
    fichier.close();
    // Left there by a process that ended, it goes all the same.
    const QString abandonne =
        dossier.Racine() + QFileInfo(fichier.fileName())
                               .fileName()
                               .replace(NomProvisoireDe(QString(), ::getpid(), QString()),
                                        NomProvisoireDe(QString(), ProcessusTermine(), QString()));
    ASSERT_TRUE(QFile::rename(fichier.fileName(), abandonne));
    // The call returns how many files it removed; the shortened name must still be recognised as a
    // provisional one.
    EXPECT_EQ(fondation::SupprimerProvisoiresTermines(dossier.Racine()), 1);
    EXPECT_TRUE(dossier.Contenu().isEmpty());
}

// A file written through a provisional name has the mode of any new file of the user, not a
// temporary file's private one; a replaced file keeps its own.
TEST(OutilsFichiers, UnFichierEcritAuModeDUnNouveauFichierOuGardeLeSien) {
    DossierTemporaire dossier;
    // The mask 07777 drops the file type that st_mode also carries and keeps the permission bits.
    // A missing file gives 0, which no case expects.
    constexpr auto Droits = [](const QString& chemin) {
        struct stat infos {};
        return ::stat(QFile::encodeName(chemin).constData(), &infos) == 0 ? infos.st_mode & 07777 : 0;
    };
    // For a new file the expected mode is 0666 without the bits of the mask: 022 gives 0644, 027
    // gives 0640, 002 gives 0664. For an existing file the mask plays no part: 0664 stays 0664
    // under 077, where a new file would get 0600.
    const struct {
        mode_t masque;
        mode_t ancien; // 0: nothing there
        mode_t attendu;
    } cas[] = {{022, 0, 0644},    {027, 0, 0640},    {002, 0, 0664},
               {022, 0640, 0640}, {022, 0600, 0600}, {077, 0664, 0664}};
    for (const auto& c : cas) {
        SCOPED_TRACE(
            QStringLiteral("masque %1, ancien %2").arg(c.masque, 0, 8).arg(c.ancien, 0, 8).toStdString());
        // Holds for this turn of the loop only, so that each case starts from its own mask.
        const MasqueCreationDeTest masque(c.masque);
        const QString atomique = dossier.Racine() + QStringLiteral("atomique.txt");
        const QString renomme = dossier.Racine() + QStringLiteral("renomme.qvt");
        const QString document = dossier.Racine() + QStringLiteral("document.rtf");
        // Clears what the last case left, otherwise "nothing there" would not be true and its mode
        // would be kept.
        for (const QString& f : {atomique, renomme, document})
            QFile::remove(f);
        if (c.ancien != 0) {
            for (const QString& f : {atomique, renomme, document}) {
                dossier.Ecrire(QFileInfo(f).fileName(), "ancien");
                // Set by chmod, which ignores the mask; a mode given at the creation of the file
                // would be cut by it.
                ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), c.ancien), 0);
            }
        }
        // Three ways to replace a file follow: the whole content at once, a temporary file made by
        // the caller, and piece by piece. All three must end with the same mode.
        ASSERT_TRUE(fondation::EcrireFichierAtomique(atomique, "nouveau"));
        EXPECT_EQ(Droits(atomique), c.attendu);
        // QTemporaryFile makes its file readable by its owner alone, so the right mode can only
        // come from RemplacerParProvisoire.
        QTemporaryFile provisoire(
            fondation::ModeleFichierProvisoire(dossier.Racine(), QStringLiteral("renomme")));
        ASSERT_TRUE(provisoire.open());
        provisoire.close();
        QString cause;
        ASSERT_TRUE(fondation::RemplacerParProvisoire(provisoire.fileName(), renomme, &cause))
            << cause.toStdString();
        // The file now has its final name, so there is nothing left to delete under the
        // provisional one.
        provisoire.setAutoRemove(false);
        EXPECT_EQ(Droits(renomme), c.attendu);
        fondation::FichierProvisoire morceaux(document);
        ASSERT_TRUE(morceaux.Ouvrir(&cause)) << cause.toStdString();
        fondation::EcrireTout(morceaux.Sortie(), "nouveau");
        ASSERT_TRUE(morceaux.Valider(&cause)) << cause.toStdString();
        EXPECT_EQ(Droits(document), c.attendu);
    }
    // Nothing to rename: the cause, in French.
    QString cause;
    EXPECT_FALSE(fondation::RemplacerParProvisoire(dossier.Racine() + QStringLiteral("absent"),
                                                   dossier.Racine() + QStringLiteral("cible"), &cause));
    EXPECT_EQ(cause, QStringLiteral("fichier ou dossier introuvable"));
}

// Writers at once, in threads and in processes, each adding one line to the same file under its
// lock: every line is there at the end. They start over an empty lock a power cut left, which they
// all try to take over at once.
TEST(OutilsFichiers, LeVerrouNePerdAucunAjoutSimultane) {
    DossierTemporaire dossier;
    const QString chemin = dossier.Ecrire(QStringLiteral("liste.txt"), "");
    dossier.Ecrire(QStringLiteral("liste.txt.lock"), "");
    // One full addition: take the lock, read, add a line, write it all back. The lock must cover
    // both the reading and the writing, or two writers could start from the same old content and
    // the later one would wipe out the line of the other. It is given back when the function
    // returns, after the write.
    const auto ajouter = [&chemin](const QByteArray& ligne) {
        fondation::VerrouFichier verrou(chemin);
        // Each writer waits its turn however long the others' durable writes take on a loaded
        // machine: what is checked is that no addition is lost, not how fast they go.
        QString cause;
        // Only a wait that ran out is tried again. Any other cause is a real failure and ends the
        // addition, so that the loop cannot run for ever on a lock that can never be had.
        while (!verrou.Prendre(&cause))
            if (!cause.contains(QStringLiteral("pas terminé à temps"))) return false;
        const QByteArray avant = fondation::LireFichierOrdinaire(chemin).octets;
        // Widens the gap between reading and writing, so that a lock that lets two writers in
        // would very likely lose a line.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return fondation::EcrireFichierAtomique(chemin, avant + ligne + '\n');
    };
    constexpr int Nombre = 8;
    std::vector<pid_t> enfants;
    // The processes are started before the threads. A fork copies only the thread that calls it,
    // and a mutex held by another thread at that moment would stay locked in the child.
    for (int i = 0; i < Nombre; ++i) {
        const pid_t pid = ::fork();
        // _exit leaves without destructors, so the child does not delete the temporary folder the
        // others still use, and its code tells the parent how the addition went.
        if (pid == 0) ::_exit(ajouter("processus") ? 0 : 1);
        enfants.push_back(pid);
    }
    // Atomic because the eight threads add to it at the same time.
    std::atomic<int> reussis{0};
    std::vector<std::thread> fils;
    for (int i = 0; i < Nombre; ++i)
        fils.emplace_back([&] { reussis += ajouter("fil") ? 1 : 0; });
    for (std::thread& f : fils)
        f.join();
    for (const pid_t pid : enfants) {
        int statut = -1;
        ::waitpid(pid, &statut, 0);
        // A child that was killed counts as a failure too, which the exit code alone would not
        // show.
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
    }
    EXPECT_EQ(reussis, Nombre);
    const QByteArray lu = LireFichier(chemin);
    // Eight lines of each kind, sixteen in all. A smaller number means that one writer overwrote
    // the addition of another.
    EXPECT_EQ(lu.count("processus\n"), Nombre);
    EXPECT_EQ(lu.count("fil\n"), Nombre);
    // The lock file left empty at the start is gone as well, and so are the provisional files.
    EXPECT_EQ(dossier.Contenu(), QStringList{QStringLiteral("liste.txt")});
}

TEST(OutilsFichiers, VerrouTenuAilleursDonneUnMotifEnFrancais) {
    DossierTemporaire dossier;
    const QString chemin = dossier.Ecrire(QStringLiteral("graph.txt"));
    fondation::VerrouFichier tenu(chemin);
    ASSERT_TRUE(tenu.Prendre());
    // Taken again by the thread that holds it.
    ASSERT_TRUE(fondation::EcrireFichierAtomique(chemin, "ici"));
    QString cause;
    // A second thread is needed, as the one that holds the lock would simply get it again. It is
    // joined at once, so the cause it writes can be read without any other protection.
    std::thread([&] {
        fondation::VerrouFichier autre(chemin);
        // A short limit, since the lock stays held during the whole attempt and the wait has to
        // run out.
        EXPECT_FALSE(autre.Prendre(&cause, std::chrono::milliseconds(50)));
    }).join();
    EXPECT_EQ(cause, QStringLiteral("le fichier est occupé par un autre enregistrement, qui ne s'est pas "
                                    "terminé à temps (verrou \"") +
                         chemin + QStringLiteral(".lock\")"));
}

// A lock a killed save left is taken over at once, even when its process number now names a
// running program of the same name (this one), which the name alone does not tell from its maker,
// or one started before it; a lock that a living holder keeps stays.
TEST(OutilsFichiers, UnVerrouAbandonneEstReprisAussitot) {
    DossierTemporaire dossier;
    const QString chemin = dossier.Ecrire(QStringLiteral("tableaux.txt"), "ancien");
    const QString cle = chemin + QStringLiteral(".lock");
    // "sleep", started before the lock files below are written.
    const ProcessusVivant vivant;
    ASSERT_NE(vivant.Pid(), 0);
    // The lines a holder writes (its number, its program, its machine...), as this process writes them.
    QList<QByteArray> lignes;
    {
        // A real lock file of this process, from which the number, the program name and the
        // machine name are copied. Taking them from QLockFile gives lines in the form that it
        // recognises on the machine at hand. They are read while the lock is held, because the
        // file goes with it.
        QLockFile modele(dossier.Racine() + QStringLiteral("modele.lock"));
        ASSERT_TRUE(modele.tryLock(0));
        lignes = LireFichier(dossier.Racine() + QStringLiteral("modele.lock")).split('\n');
        ASSERT_GE(lignes.size(), 3);
    }
    const QByteArray ici = QByteArray::number(::getpid());
    const QByteArray sleep = QByteArray::number(vivant.Pid());
    // The age is how long ago the lock file seems to have been written. At 3600 seconds the
    // "sleep" started after it and cannot be its maker; at 0 it started before and the text looks
    // right. Both are taken over all the same, because no process really holds the lock. Only the
    // case held by this process must be refused.
    const struct {
        const char* nom;
        QByteArray pid, programme, hote;
        int ageSecondes;
        bool tenuIci; // held by a lock of this very process
        bool repris;
    } cas[] = {
        {"ce processus, qui ne le tient pas", ici, lignes[1], lignes[2], 0, false, true},
        {"un programme lancé après lui", sleep, "sleep", lignes[2], 3600, false, true},
        {"tenu par ce processus", ici, lignes[1], lignes[2], 0, true, false},
        {"un programme lancé avant lui", sleep, "sleep", lignes[2], 0, false, true},
        {"une autre machine", ici, lignes[1], "autre-machine", 3600, false, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Only the first three lines change from one case to the next; what QLockFile wrote behind
        // them stays.
        QList<QByteArray> contenu = lignes;
        contenu[0] = c.pid;
        contenu[1] = c.programme;
        contenu[2] = c.hote;
        // Empty except in the one case with a living holder, where it keeps a real lock while the
        // file is rewritten.
        std::optional<QLockFile> tenu;
        if (c.tenuIci) {
            tenu.emplace(cle);
            ASSERT_TRUE(tenu->tryLock(0));
        }
        // Rewrites the same file in place after the lock was taken. The hold stays on that file,
        // and the text is under the control of the test.
        dossier.Ecrire(QFileInfo(cle).fileName(), contenu.join('\n'));
        // Sets the access and modification times back by the age of the case, after the writing,
        // which would have reset them to now.
        const timespec temps[2] = {{::time(nullptr) - c.ageSecondes, 0},
                                   {::time(nullptr) - c.ageSecondes, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(cle).constData(), temps, 0), 0);
        {
            fondation::VerrouFichier verrou(chemin);
            QString cause;
            // The lock that should be had gets two seconds, enough for a busy machine. The refusal
            // gets 300 milliseconds, as its wait runs to the end.
            EXPECT_EQ(verrou.Prendre(&cause, std::chrono::milliseconds(c.repris ? 2000 : 300)), c.repris)
                << cause.toStdString();
            if (c.repris) {
                // The save goes on, and another one after it.
                EXPECT_TRUE(fondation::EcrireFichierAtomique(chemin, "nouveau"));
                // Once taken over, the lock names this process in its first line, and two saves
                // under it leave it in place.
                EXPECT_EQ(LireFichier(cle).split('\n').value(0), ici);
            } else {
                // A refused attempt must not touch the lock: the first line still names the
                // holder.
                EXPECT_EQ(LireFichier(cle).split('\n').value(0), c.pid);
            }
        }
        // The holder lets go before the file is deleted, so that the next case starts without a
        // lock.
        tenu.reset();
        QFile::remove(cle);
    }
}

namespace {

// A child process that holds the flock of `cle` (made when missing) until it is killed; -1 when it
// could not.
pid_t TenirVerrouAilleurs(const QString& cle) {
    // Encoded before the fork, so the child has little more to do than system calls.
    const QByteArray nom = QFile::encodeName(cle);
    int tube[2];
    if (::pipe(tube) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child never closes this descriptor: the flock belongs to the open file and lasts as
        // long as it.
        const int fd = ::open(nom.constData(), O_RDWR | O_CREAT, 0644);
        const char tenu = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 1 : 0;
        [[maybe_unused]] const auto ecrit = ::write(tube[1], &tenu, 1);
        // The child stays here until it is killed and never goes back into the test code, of which
        // it has a copy.
        for (;;)
            ::pause();
    }
    ::close(tube[1]);
    char tenu = 0;
    // Waits for the byte of the child. The parent has closed its own writing end first, otherwise
    // a child that died without a word would leave this read waiting for ever instead of ending
    // with 0 bytes.
    const bool lu = pid > 0 && ::read(tube[0], &tenu, 1) == 1 && tenu == 1;
    ::close(tube[0]);
    // The child lives but did not get the lock: it is ended and waited for here, since the caller
    // only receives -1.
    if (pid > 0 && !lu) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    return lu ? pid : -1;
}

} // namespace

// A lock file that no process holds is a dead holder's whatever it holds (a power cut leaves it
// empty or full of zeros): it is taken over at once, and the save goes on. One a living process
// holds is waited for, then told busy; one that cannot be taken over says why at once.
TEST(OutilsFichiers, VerrouSansTenantEstReprisQuelQueSoitSonContenu) {
    const SansPassePartout sansPassePartout;
    // The files are given at the start, lock included, because nothing can be added to the disk
    // once it is read-only.
    const DisqueLectureSeule disque(
        {{QStringLiteral("tableaux.txt"), "ancien"}, {QStringLiteral("tableaux.txt.lock"), ""}});
    enum class Issue { Repris, Occupe, Refuse };
    // Makes a function that writes the given bytes as the lock file. The bytes are captured by
    // value because the function is called later, when the argument is gone.
    const auto ecrireVerrou = [](const QByteArray& contenu) {
        return [contenu](const QString& cle) {
            QFile fichier(cle);
            return fichier.open(QIODevice::WriteOnly) && fichier.write(contenu) == contenu.size();
        };
    };
    const struct {
        const char* nom;
        // Puts the lock in the state of the case and says whether that worked; it runs after the
        // file to protect has been written.
        std::function<bool(const QString& cle)> preparer;
        Issue issue;
        QString cause; // told at once
        // False where the machine cannot produce the situation, such as root that keeps its rights
        // or no read-only disk; the case is then passed over.
        bool possible = true;
        QString dossier = {}; // the file's own folder, else a fresh one
    } cas[] = {
        {"vide", ecrireVerrou(""), Issue::Repris, {}},
        {"des zéros", ecrireVerrou(QByteArray(4096, '\0')), Issue::Repris, {}},
        {"n'importe quoi", ecrireVerrou("\xff\xfe\x01garbage\n\n\n"), Issue::Repris, {}},
        {"une autre machine", ecrireVerrou("4242\nquiltar\nautre-machine\n"), Issue::Repris, {}},
        {"tenu par un processus vivant", [](const QString&) { return true; }, Issue::Occupe, {}},
        {"un dossier", [](const QString& cle) { return QDir().mkdir(cle); }, Issue::Refuse,
         QStringLiteral("c'est un dossier, pas un fichier")},
        {"illisible",
         [&](const QString& cle) {
             // The lock is written first and made unreadable after, as the other order would
             // forbid the writing.
             RendreIllisible(ecrireVerrou("")(cle) ? cle : QString());
             return true;
         },
         Issue::Refuse, QStringLiteral("accès refusé"), sansPassePartout.Efficace()},
        {"dans un dossier en lecture seule",
         [&](const QString& cle) {
             // Here the lock itself is fine, but its folder loses the write permission, so no file
             // in it can be removed or put in its place.
             return ecrireVerrou("")(cle) &&
                    QFile::setPermissions(QFileInfo(cle).path(), QFile::ReadOwner | QFile::ExeOwner);
         },
         Issue::Refuse, QStringLiteral("accès refusé"), sansPassePartout.Efficace()},
        {"sur un disque en lecture seule", [](const QString&) { return true; }, Issue::Refuse,
         QStringLiteral("disque en lecture seule"), !disque.Racine().isEmpty(), disque.Racine()},
    };
    for (const auto& c : cas) {
        if (!c.possible) continue;
        SCOPED_TRACE(c.nom);
        DossierTemporaire frais;
        const QString chemin = (c.dossier.isEmpty() ? frais.Ecrire(QStringLiteral("tableaux.txt"), "ancien")
                                                    : c.dossier + QStringLiteral("tableaux.txt"));
        const QString cle = chemin + QStringLiteral(".lock");
        ASSERT_TRUE(c.preparer(cle));
        // Only the busy case has a holder, in another process. 0 stands for no holder, and -1, a
        // holder that could not be set up, stops the test.
        const pid_t tenant = c.issue == Issue::Occupe ? TenirVerrouAilleurs(cle) : 0;
        ASSERT_GE(tenant, 0);
        {
            fondation::VerrouFichier verrou(chemin);
            QString cause;
            // The busy case waits 300 milliseconds, to keep the test short. The others keep the
            // usual delay, as they should be settled without waiting.
            const bool pris =
                verrou.Prendre(&cause, c.issue == Issue::Occupe ? std::chrono::milliseconds(300)
                                                                : fondation::DelaiVerrouFichier);
            switch (c.issue) {
            case Issue::Repris:
                EXPECT_TRUE(pris) << cause.toStdString();
                // Without the lock the checks that follow would only repeat the same failure.
                if (!pris) break;
                // The old content, whatever it was, has been replaced by the lines of this
                // process.
                EXPECT_EQ(LireFichier(cle).split('\n').value(0), QByteArray::number(::getpid()));
                // The save goes on.
                EXPECT_TRUE(fondation::EcrireFichierAtomique(chemin, "nouveau", &cause))
                    << cause.toStdString();
                EXPECT_EQ(LireFichier(chemin), "nouveau");
                break;
            case Issue::Occupe:
                EXPECT_FALSE(pris);
                EXPECT_EQ(
                    cause.toStdString(),
                    QStringLiteral("le fichier est occupé par un autre enregistrement, qui ne s'est pas "
                                   "terminé à temps (verrou \"%1\")")
                        .arg(cle)
                        .toStdString());
                break;
            case Issue::Refuse: {
                EXPECT_FALSE(pris);
                const QString attendue =
                    QStringLiteral("le verrou \"%1\" ne peut pas être repris : %2").arg(cle, c.cause);
                // The message names the lock file and not the document, so that the user knows
                // which file stands in the way.
                EXPECT_EQ(cause.toStdString(), attendue.toStdString());
                // The save that needed it tells the same, and the old file stays.
                EXPECT_FALSE(fondation::EcrireFichierAtomique(chemin, "nouveau", &cause));
                EXPECT_EQ(cause.toStdString(), attendue.toStdString());
                // A lock that could not be taken over is left where it was, not half removed.
                EXPECT_TRUE(QFileInfo::exists(cle));
                break;
            }
            }
        }
        // Ended only after the attempt, so the lock was held during the whole wait; waitpid keeps
        // no dead child behind.
        if (tenant > 0) {
            ::kill(tenant, SIGKILL);
            ::waitpid(tenant, nullptr, 0);
        }
        // Given back, a lock taken over is gone.
        if (c.issue == Issue::Repris) {
            // Checked after the block, when the VerrouFichier has ended and given the lock back.
            EXPECT_FALSE(QFileInfo::exists(cle));
        }
        QFile::remove(cle);
        // The folder and the lock get their rights back, otherwise an ordinary user's temporary
        // folder could not be emptied at the end of the turn.
        QFile::setPermissions(QFileInfo(cle).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(cle, QFile::ReadOwner | QFile::WriteOwner);
        // Holds for all the cases: the new text is there only when the lock was taken over, and a
        // busy or refused lock leaves the old one.
        EXPECT_EQ(LireFichier(chemin), c.issue == Issue::Repris ? "nouveau" : "ancien");
    }
}

// A lock that cannot be made says why, as the save that needed it does: a disk mounted
// read-only is not told as a missing right.
TEST(OutilsFichiers, VerrouImpossibleDitSaCause) {
    const DisqueLectureSeule disque;
    DossierTemporaire dossier;
    const QString protege = dossier.Racine() + QStringLiteral("protege/");
    ASSERT_TRUE(QDir().mkpath(protege));
    // The owner may list and enter the folder but make nothing in it, so the failure comes at the
    // creation of the lock, before that of any other file.
    QFile::setPermissions(protege, QFile::ReadOwner | QFile::ExeOwner);
    const SansPassePartout sansPassePartout;
    const struct {
        QString dossier;
        bool possible;
        QString cause;
    } cas[] = {
        {disque.Racine(), !disque.Racine().isEmpty(), QStringLiteral("disque en lecture seule")},
        {protege, sansPassePartout.Efficace(), QStringLiteral("accès refusé")},
    };
    // Counts the cases really tried, so that a machine that allows neither reports a skipped test
    // and not a passed one.
    int essayes = 0;
    for (const auto& c : cas) {
        if (!c.possible) continue;
        ++essayes;
        const QString chemin = c.dossier + QStringLiteral("graph.txt");
        // "créé" here, where a lock that exists but resists says "repris": the two situations have
        // their own wording.
        const QString attendue =
            QStringLiteral("le verrou \"%1.lock\" ne peut pas être créé : %2").arg(chemin, c.cause);
        QString cause;
        // No delay is given and none should be spent: waiting does not help when the lock file
        // cannot be made at all.
        EXPECT_FALSE(fondation::VerrouFichier(chemin).Prendre(&cause));
        EXPECT_EQ(cause.toStdString(), attendue.toStdString());
        // A save there tells the same.
        EXPECT_FALSE(fondation::EcrireFichierAtomique(chemin, "x", &cause));
        EXPECT_EQ(cause.toStdString(), attendue.toStdString());
    }
    // Given back before the possible skip below, which leaves the test at once; the temporary
    // folder can then be removed normally.
    QFile::setPermissions(protege, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (essayes == 0) GTEST_SKIP() << "ni disque en lecture seule ni droits abandonnés ici";
}
