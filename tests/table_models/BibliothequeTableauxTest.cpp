/*
 * Checks the text file that holds the table models: reading it, writing it back, sharing it
 * between two editors, timed saves, copying or removing one model, and finding a model by its
 * code. Most tests write a file in a temporary folder through the Bibliotheque fixture, read it
 * into the fixture's models and state, change something, save, then compare the file text, the
 * models and the recorded messages. The state has to travel with the models from the read to the
 * save, because the save relies on what the read found, such as entries it could not take or a
 * file it could not open. Models are numbered from 1 throughout.
 */
#include "table_models/BibliothequeTableaux.h"

#include "foundation/Codec1252.h"
#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/ProcessusDeTest.h"
#include "table_models/CodeTableau.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Library texts shown as text when a comparison fails.
static void PrintTo(const QString& texte, std::ostream* sortie) {
    *sortie << texte.toStdString();
}

namespace {

// Two rows separated by "#", each with one label cell and one value cell in brackets. An
// underscore in a label reads back as a space, so "Produit_brut" becomes "Produit brut". The three
// codes here are already in the form the writer gives them, which lets the tests compare whole
// files after a save.
const QString CodeBilan =
    u"taba2p1cr0;larg2800;larg6500([300;100][Exercice;5006;10;1;1;0;0;0;0;l;1;1;1;1;16]"
    u"[entete:1:;5006;10;1;1;0;0;0;0;c;1;1;1;1;16]#[300;100][Produit_brut;5006;10;1;0;0;"
    u"0;0;0;l;1;1;1;1;8][serie:RES.DON+RES-1:0:0;5006;10;1;0;0;0;0;0;r;1;1;1;1;8])"_s;
// One row with two label cells, the second without text, before the value cell. The prefix
// "culture212" reads back as TypeTableau 1 and PrefixeNumerotation 12.
const QString CodeLait =
    u"culture212taba2p2c2;larg2000;larg1500;larg4000([300;100][Vaches_laitières;5006;10;1;"
    u"0;0;0;0;0;l;1;1;1;1;8][;5006;10;1;0;0;0;0;0;l;1;1;1;1;8][serie:VL.DON+VL-1:0:0;5006;"
    u"10;1;0;0;0;0;0;r;1;1;1;1;8])"_s;
// A comparison table: the "1" before "@" in the value cell reads back as the row's NumDossier.
const QString CodeComparaison =
    u"tabd3p1c0;larg2800;larg5000([300;100][EBE_(1re_année);5006;10;1;0;0;0;0;0;l;1;1;"
    u"1;1;8][1@serie:RES.DON+RES-3:0:0;5006;10;1;0;0;0;0;0;r;1;1;1;1;8])"_s;

QString Entree(const QString& entete, const QString& code) {
    return entete + u"\r\n#zqv("_s + code + u")#\r\n\r\n"_s;
}

// A library folder of its own, with the models and the library state of each test.
struct Bibliotheque {
    // Qt deletes the folder with the fixture, so a test may leave files there but must give back
    // any permission it took away.
    QTemporaryDir dossier;
    modeles_tableaux::EtatModelesTableaux modeles;
    modeles_tableaux::EtatBibliothequeTableaux etat;
    MessagesEnregistres messages;

    // The options live outside the fixture and outlast it, so each instance sets them again. A
    // second fixture built in the middle of a test sets the same values and disturbs nothing.
    Bibliotheque() {
        fondation::Fondation().Options.TaillePoliceTableau = 10;
        fondation::Fondation().Options.AlignementTableau = u"l"_s;
        // The timed save, the save command and the search by code take no library path and get it
        // from this state. Lire and Sauver pass the path themselves.
        etat.CheminFichierTableaux = Chemin();
    }
    QString Chemin() const { return dossier.filePath(u"tableaux.txt"_s); }
    // The text is encoded as the library is on disk, and Contenu decodes it the same way, so both
    // sides of a comparison are plain strings. Characters outside Windows-1252 have no place in a
    // fixture's text.
    void Ecrire(const QString& texte) const { EcrireFichierTest(Chemin(), fondation::EncoderAnsi(texte)); }
    QString Contenu() const { return fondation::DecoderAnsi(LireFichier(Chemin())); }
    // Fills modeles and etat together, and Sauver hands the same pair back. Saving these models
    // with another state would lose the faulty entries and the memory of what the file held when
    // it was read.
    modeles_tableaux::LectureTableaux Lire(bool avecLignes = true) {
        return modeles_tableaux::LireFichierTableaux(Chemin(), avecLignes, messages, modeles, etat);
    }
    bool Sauver(bool silencieux = true) {
        return modeles_tableaux::EcrireFichierTableaux(Chemin(), silencieux, messages, modeles, etat);
    }
    // The index is the model's number, from 1. A number past the end throws from at(), which
    // GoogleTest reports as a failure of that test.
    const modeles_tableaux::ModeleTableau& Modele(int n) const {
        return modeles.ModelesTableaux.at(static_cast<std::size_t>(n));
    }
    // Index 0 holds no model of the library, hence the minus one. The size is made signed first,
    // so an empty list would give -1 and not a huge number, and the loops from 1 would not run.
    int Nombre() const { return static_cast<int>(modeles.ModelesTableaux.size()) - 1; }
    QStringList Noms() const {
        QStringList noms;
        for (int n = 1; n <= Nombre(); ++n)
            noms << Modele(n).Nom;
        return noms;
    }
};

// Compares two models field by field, then row by row over the rows and label columns in use, both
// counted from 1. What lies past those counts is not compared.
void ComparerModeles(const modeles_tableaux::ModeleTableau& a, const modeles_tableaux::ModeleTableau& b) {
    EXPECT_EQ(a.Nom, b.Nom);
    EXPECT_EQ(a.Dossier, b.Dossier);
    EXPECT_EQ(a.SousDossier, b.SousDossier);
    EXPECT_EQ(a.TypeTableau, b.TypeTableau);
    EXPECT_EQ(a.TypeEntete, b.TypeEntete);
    EXPECT_EQ(a.PrefixeNumerotation, b.PrefixeNumerotation);
    EXPECT_EQ(a.MultiDossiers, b.MultiDossiers);
    EXPECT_EQ(a.NbDossiers, b.NbDossiers);
    EXPECT_EQ(a.NbColLibelles, b.NbColLibelles);
    EXPECT_EQ(a.Centrer, b.Centrer);
    EXPECT_EQ(a.NegatifsEnRouge, b.NegatifsEnRouge);
    EXPECT_EQ(a.ChoixAnnees, b.ChoixAnnees);
    EXPECT_EQ(a.LargeurValeurs, b.LargeurValeurs);
    // Must stop here on a difference, since the loops below index both models with the counts of
    // the first. The assertion leaves this function only; the calling test goes on with its next
    // model.
    ASSERT_EQ(a.NbLignes, b.NbLignes);
    for (int c = 1; c <= a.NbColLibelles; ++c)
        EXPECT_EQ(a.LargeurLibelles[c], b.LargeurLibelles[c]);
    for (int n = 1; n <= a.NbLignes; ++n) {
        const modeles_tableaux::LigneTableau& la = a.Ligne(n);
        const modeles_tableaux::LigneTableau& lb = b.Ligne(n);
        EXPECT_EQ(la.HauteurLigne, lb.HauteurLigne);
        EXPECT_EQ(la.EspacementCellules, lb.EspacementCellules);
        EXPECT_EQ(la.NumDossier, lb.NumDossier);
        for (int c = 1; c <= a.NbColLibelles; ++c) {
            EXPECT_EQ(la.Libelles[c].Texte, lb.Libelles[c].Texte);
            EXPECT_EQ(la.Libelles[c].Style, lb.Libelles[c].Style);
            EXPECT_EQ(la.Libelles[c].Bordure, lb.Libelles[c].Bordure);
        }
        EXPECT_EQ(la.Valeur.Texte, lb.Valeur.Texte);
        EXPECT_EQ(la.Valeur.Style, lb.Valeur.Style);
        EXPECT_EQ(la.Valeur.Bordure, lb.Valeur.Bordure);
    }
}

} // namespace

// A missing library is not a failed read: complet stays true, and that is what lets the save that
// follows create the file.
TEST(BibliothequeTableaux, FichierAbsentOuVideSansModeleNiMessage) {
    for (const bool present : {false, true}) {
        Bibliotheque b;
        if (present) b.Ecrire(QString());
        const modeles_tableaux::LectureTableaux lecture = b.Lire();
        EXPECT_EQ(lecture.modeles, 0);
        EXPECT_TRUE(lecture.complet);
        EXPECT_EQ(b.Nombre(), 0);
        EXPECT_EQ(b.messages.Nombre(), 0);
        // A library without models is written as an empty file.
        ASSERT_TRUE(b.Sauver());
        EXPECT_TRUE(QFile::exists(b.Chemin()));
        EXPECT_EQ(fondation::TailleFichier(b.Chemin()), 0);
    }
}

TEST(BibliothequeTableaux, EntetesEtLignesEtrangeres) {
    Bibliotheque b;
    // Three lines before the first entry and one between two entries belong to no model. They are
    // passed over without a message and do not make the read incomplete.
    b.Ecrire(u"Bibliothèque de démonstration\r\n\r\n; une remarque\r\n"_s +
             Entree(u"[Bilan][][]"_s, CodeBilan) + u"texte entre deux modèles\r\n"_s +
             Entree(u"[Lait][  ][Vaches]"_s, CodeLait) + Entree(u"[Seul]"_s, CodeComparaison) +
             Entree(u"[Nom][Dossier][Sous][en trop]"_s, CodeBilan));
    const modeles_tableaux::LectureTableaux lecture = b.Lire();
    EXPECT_TRUE(lecture.complet);
    EXPECT_EQ(b.messages.Nombre(), 0);
    ASSERT_EQ(b.Nombre(), 4);
    EXPECT_EQ(b.Noms(), (QStringList{u"Bilan"_s, u"Lait"_s, u"Seul"_s, u"Nom"_s}));
    // An empty or blank second bracket gives "Divers", while a heading with no second bracket at
    // all, "[Seul]", gives "erreur". A fourth bracket is ignored. A missing or empty third bracket
    // gives an empty sub-folder.
    const QStringList dossiers = {u"Divers"_s, u"Divers"_s, u"erreur"_s, u"Dossier"_s};
    const QStringList sousDossiers = {QString(), u"Vaches"_s, QString(), u"Sous"_s};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(b.Modele(n).Dossier, dossiers[n - 1]) << n;
        EXPECT_EQ(b.Modele(n).SousDossier, sousDossiers[n - 1]) << n;
    }
    EXPECT_EQ(b.Modele(1).NbLignes, 2);
    // A model read holds its own rows and no more.
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(b.Modele(n).NbLignesFaites(), b.Modele(n).NbLignes) << n;
    // Label cells are indexed from 1 like the rows, so this is the first cell of the second row.
    EXPECT_EQ(b.Modele(1).Ligne(2).Libelles[1].Texte, u"Produit brut"_s);
    EXPECT_EQ(b.Modele(2).TypeTableau, 1);
    EXPECT_EQ(b.Modele(2).PrefixeNumerotation, 12);
    EXPECT_EQ(b.Modele(2).Ligne(1).Libelles[1].Texte, u"Vaches laitières"_s);
    EXPECT_EQ(b.Modele(3).Ligne(1).NumDossier, 1);

    // Headers only: the same models, without their rows.
    Bibliotheque entetes;
    // The first fixture has not been saved, so this is the text written above, stray lines
    // included.
    entetes.Ecrire(b.Contenu());
    EXPECT_EQ(entetes.Lire(false).modeles, 4);
    EXPECT_EQ(entetes.Noms(), b.Noms());
    // The type and the number of label columns come from the start of the code, so they are known
    // even when the rows are skipped. NbLignes stays 0, so such a model cannot stand in for a full
    // one.
    EXPECT_EQ(entetes.Modele(2).TypeTableau, 1);
    EXPECT_EQ(entetes.Modele(1).NbColLibelles, 1);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(entetes.Modele(n).NbLignes, 0);
}

TEST(BibliothequeTableaux, EntreesFautivesSauteesSignaleesEtConservees) {
    // Each fixture: the faulty entry as it stands in the file between two good ones.
    const QStringList fautives = {
        u"[Bilan]\r\n\r\n"_s,                                   // a heading alone
        u"[Cassé][Divers][]\r\nune ligne quelconque\r\n\r\n"_s, // not a code line
        u"[Vide][Divers][]\r\n#zqv()#\r\n\r\n"_s,               // an empty code
        u"[Nombre][Divers][]\r\n#zqv(taba2p1cr0;largX;larg7200([1;1][a;b;c]))#\r\n\r\n"_s,
        u"[Lignes][Divers][]\r\n#zqv(taba2p1c([1;2][a;5006;10;1;0;0;0;0;0;l;1;1;1;1;8][espace;5006;10;1;0;0;"
        u"0;0;0;"
        u"l;1;1;1;1;8]##[3;4][b;s;t][espace;s;t]))#\r\n\r\n"_s, // rows after an empty one
        u"[Pas un tableau][Divers][]\r\n#zqv(nomDossier)#\r\n\r\n"_s,
        // A value cell short of its "]": the reader makes "erreur" of it, which a save would write.
        u"[Crochet][Divers][]\r\n#zqv(taba2p1cr0;larg2800;larg6500([300;100][Produit_brut;5006;10;1;0;0;0;"
        u"0;0;l;1;1;1;1;8][serie:RES.DON+RES-1:0:0;5006;10;1;0;0;0;0;0;r;1;1;1;1;8)#\r\n\r\n"_s,
    };
    for (const QString& fautive : fautives) {
        Bibliotheque b;
        const QString avant = Entree(u"[Premier][A][]"_s, CodeBilan);
        const QString apres =
            Entree(u"[Second][B][]"_s, CodeLait) + Entree(u"[Troisième][B][]"_s, CodeComparaison);
        b.Ecrire(avant + fautive + apres);
        const modeles_tableaux::LectureTableaux lecture = b.Lire();
        EXPECT_FALSE(lecture.complet) << fautive.toStdString();
        // The faulty entry is counted here and gets no model number: "Second" is model 2, not 3.
        EXPECT_EQ(lecture.illisibles, 1);
        EXPECT_EQ(b.Noms(), (QStringList{u"Premier"_s, u"Second"_s, u"Troisième"_s}))
            << fautive.toStdString();
        // One message box for the read as a whole, with the line of the fault and the path of the
        // file.
        ASSERT_EQ(b.messages.boites.size(), 1) << fautive.toStdString();
        EXPECT_TRUE(b.messages.boites[0].startsWith(
            u"Le fichier de sauvegarde des modèles de tableaux comporte des erreurs.\n"_s));
        EXPECT_TRUE(b.messages.boites[0].contains(u"ligne 4"_s)) << b.messages.boites[0].toStdString();
        EXPECT_TRUE(b.messages.boites[0].endsWith(u"Chemin du fichier : \""_s + b.Chemin() + u"\"."_s));

        // Saved again: the faulty entry comes back unchanged at its place.
        ASSERT_TRUE(b.Sauver());
        // Compared as a whole, so the faulty entry has to keep its text, its place between
        // "Premier" and "Second" and its line ends. Without this a user would lose an entry just
        // because the program could not read it.
        EXPECT_EQ(b.Contenu(), avant + fautive + apres);
    }
}

TEST(BibliothequeTableaux, CodeQuiNeSeRelitPasTelQuelDit) {
    Bibliotheque b;
    // The last cell has no closing "]" before the ")". The reader could still make a model of it,
    // but that model would be written differently, so the entry counts as unreadable. It comes
    // first in the file, hence "ligne 1" in the message, which quotes the heading as it stands.
    b.Ecrire(Entree(u"[Crochet][Divers][]"_s,
                    u"taba2p1c0;larg2800;larg6500([300;100][Produit;5006;10;1;0;0;0;0;0;l;1;1;1;1;8]"
                    u"[serie:RES.DON+RES-1:0:0;5006;10;1;0;0;0;0;0;r;1;1;1;1;8)"_s));
    EXPECT_EQ(b.Lire().illisibles, 1);
    ASSERT_EQ(b.messages.boites.size(), 1);
    EXPECT_TRUE(b.messages.boites[0].contains(u"un modèle n'a pas pu être lu (ligne 1, [Crochet][Divers][] : "
                                              u"le code du tableau ne se relit pas tel "
                                              u"qu'il est écrit)"_s))
        << b.messages.boites[0].toStdString();
}

// The input that once made the library fuzz target fail: a value cell cut short by binary junk
// read as a model that the next save wrote otherwise. Read and saved twice, it gives the same
// models, the same kept entries and the same file.
TEST(BibliothequeTableaux, EntreeDuFuzzGardeeTelleQuelle) {
    Bibliotheque b;
    // Copied as raw bytes and not through Ecrire, which starts from text: the input holds binary
    // junk that has to reach the reader untouched.
    EcrireFichierTest(b.Chemin(),
                      LireFichier(QStringLiteral(QUILTAR_REGRESSIONS_FUZZ
                                                 "/fuzz_bibliotheque_tableaux/cellule-valeur-sans-crochet")));
    const modeles_tableaux::LectureTableaux lecture = b.Lire();
    // The number of unreadable entries is left open, since the junk may break the file in more
    // than one place, but there is still a single message box.
    EXPECT_GE(lecture.illisibles, 1);
    EXPECT_EQ(b.messages.boites.size(), 1);
    // Fields 0 to 1 between line ends, that is the first two lines with the CR LF between them:
    // the heading and the cut code. Taken before the save, which rewrites the file.
    const QString premiere = b.Contenu().section(u"\r\n"_s, 0, 1);
    ASSERT_TRUE(b.Sauver());
    // The first entry, the one cut short, stands first and as it was.
    EXPECT_TRUE(b.Contenu().startsWith(premiere + u"\r\n"_s));
    const QString ecrit = b.Contenu();
    // A second fixture with its own state reads what the first one wrote, so nothing remembered
    // from the first read can help it.
    Bibliotheque relue;
    relue.Ecrire(ecrit);
    const modeles_tableaux::LectureTableaux relecture = relue.Lire();
    EXPECT_EQ(relecture.modeles, lecture.modeles);
    EXPECT_EQ(relecture.illisibles, lecture.illisibles);
    ASSERT_EQ(relue.Nombre(), b.Nombre());
    for (int n = 1; n <= b.Nombre(); ++n)
        ComparerModeles(b.Modele(n), relue.Modele(n));
    // A save of a file just read back must change nothing. If it did, each save would drift
    // further from what the user had.
    ASSERT_TRUE(relue.Sauver());
    EXPECT_EQ(relue.Contenu(), ecrit);
}

TEST(BibliothequeTableaux, EntreeFautiveSuitLesModelesRetires) {
    Bibliotheque b;
    const QString fautive = u"[Bilan]\r\n\r\n"_s;
    b.Ecrire(Entree(u"[Un][A][]"_s, CodeBilan) + Entree(u"[Deux][A][]"_s, CodeBilan) + fautive +
             Entree(u"[Trois][A][]"_s, CodeBilan));
    b.Lire();
    // "Deux" goes from number 2 to number 1, and the faulty entry has to stay right behind it.
    // Kept at its old number, 2, it would come back after "Trois".
    modeles_tableaux::RetirerTableau(1, b.modeles, b.etat);
    ASSERT_TRUE(b.Sauver());
    EXPECT_EQ(b.Contenu(),
              Entree(u"[Deux][A][]"_s, CodeBilan) + fautive + Entree(u"[Trois][A][]"_s, CodeBilan));

    // Another library written from these models gets none of this one's faulty entries.
    const QString autre = b.dossier.filePath(u"autre.txt"_s);
    ASSERT_TRUE(modeles_tableaux::EcrireFichierTableaux(autre, true, b.messages, b.modeles, b.etat));
    EXPECT_FALSE(fondation::DecoderAnsi(LireFichier(autre)).contains(fautive));
}

// The library's save leaves the files beside it that a user or the program made, and removes only
// a killed save's provisional file.
TEST(BibliothequeTableaux, LaSauvegardeGardeLesFichiersVoisins) {
    // A provisional file carries the number of the process that writes it, so the test needs one
    // number of an ended process and one of a running process. 0 means that none could be had.
    const qint64 mort = ProcessusTermine();
    ASSERT_NE(mort, 0);
    // Has to stay in scope until the save is done: its number counts as that of a running process
    // only while it lives.
    const ProcessusVivant vivant;
    ASSERT_NE(vivant.Pid(), 0);
    Bibliotheque b;
    b.Ecrire(Entree(u"[Bilan][A][]"_s, CodeBilan));
    // Near misses of the provisional name, plus a true one whose process still runs. The latter
    // may be another editor's save under way, and removing it would break that save.
    const QStringList gardes = {
        b.Chemin() + u".ancien"_s, b.Chemin() + u".backup"_s, b.Chemin() + u".sauve2"_s,
        NomProvisoireDe(b.Chemin(), vivant.Pid(), u"AbCdEf"_s),
        // A user's copies, named as earlier versions named their own.
        b.Chemin() + u".quiltar-2024-backup"_s, b.Chemin() + u".quiltar-%1-backup"_s.arg(mort)};
    // Same ending as the provisional file of the running process, so only the process number
    // decides that this one is removed.
    const QString abandonne = NomProvisoireDe(b.Chemin(), mort, u"AbCdEf"_s);
    for (const QString& f : gardes + QStringList{abandonne})
        EcrireFichierTest(f, "copie");
    // The read comes first because the save needs its state; the files beside the library are in
    // place before both.
    b.Lire();
    ASSERT_TRUE(b.Sauver());
    for (const QString& f : gardes)
        EXPECT_EQ(LireFichier(f), QByteArray("copie")) << f.toStdString();
    EXPECT_FALSE(QFile::exists(abandonne));
}

TEST(BibliothequeTableaux, AllerRetourDuFichier) {
    Bibliotheque b;
    const QString texte = Entree(u"[Bilan économique][Résultats][]"_s, CodeBilan) +
                          Entree(u"[Lait][Élevage][Vaches]"_s, CodeLait) +
                          Entree(u"[Comparaison][Résultats][Dossiers]"_s, CodeComparaison);
    b.Ecrire(texte);
    b.Lire();
    ASSERT_TRUE(b.Sauver());
    // Windows-1252, CR LF, and the same text as a library written by the program.
    const QByteArray octets = LireFichier(b.Chemin());
    // A hex escape in C++ takes in every hex digit that follows. "\xC9" ends here because "l" is
    // not one; before a letter from a to f the string would have to be split.
    EXPECT_TRUE(octets.contains("[Lait][\xC9levage][Vaches]\r\n#zqv(culture212taba2p2c2;"));
    EXPECT_EQ(fondation::DecoderAnsi(octets), texte);

    Bibliotheque relue;
    relue.Ecrire(b.Contenu());
    EXPECT_TRUE(relue.Lire().complet);
    ASSERT_EQ(relue.Nombre(), 3);
    for (int n = 1; n <= 3; ++n)
        ComparerModeles(b.Modele(n), relue.Modele(n));
}

// Two editors on one library (two sessions on a shared Kalvo folder): a save keeps what the
// other saved since it read the library, and does not bring back what the other removed; the
// user is told.
TEST(BibliothequeTableaux, DeuxEditeursSurUneBibliotheque) {
    Bibliotheque un;
    un.Ecrire(Entree(u"[Bilan][Résultats][]"_s, CodeBilan) + Entree(u"[Lait][Élevage][]"_s, CodeLait) +
              Entree(u"[Comparaison][Résultats][]"_s, CodeComparaison));
    un.Lire();
    // The second editor has its own models, state and messages, and shares only the path with the
    // first. It reads before either of them saves, so both start from the same three models.
    modeles_tableaux::EtatModelesTableaux modelesDeux;
    modeles_tableaux::EtatBibliothequeTableaux etatDeux;
    MessagesEnregistres messagesDeux;
    modeles_tableaux::LireFichierTableaux(un.Chemin(), true, messagesDeux, modelesDeux, etatDeux);
    // The other renames "Lait" and saves; this one renames "Comparaison" and saves afterwards.
    modelesDeux.ModelesTableaux[2].Nom = u"Lait renommé"_s;
    ASSERT_TRUE(
        modeles_tableaux::EcrireFichierTableaux(un.Chemin(), true, messagesDeux, modelesDeux, etatDeux));
    // The first of the two to save finds the file as it had read it, so it has nothing to tell.
    EXPECT_TRUE(messagesDeux.bulles.isEmpty());
    un.modeles.ModelesTableaux[3].Nom = u"Comparaison 2"_s;
    ASSERT_TRUE(un.Sauver());
    // The file now holds "Lait renommé" in place of "Lait". This editor had not touched "Lait", so
    // its model 2 goes, "Comparaison 2" moves up from 3 to 2, and the model found in the file is
    // added at the end. The models in memory change along with the file, so numbers kept from
    // before the save may be out of date.
    EXPECT_EQ(un.Noms(), (QStringList{u"Bilan"_s, u"Comparaison 2"_s, u"Lait renommé"_s}));
    EXPECT_TRUE(un.etat.ModelesRepris);
    // The number is the one the model had before the save, when "Lait" was still model 2. Whoever
    // holds a model number needs this list to move it.
    EXPECT_EQ(un.etat.RetiresAilleurs, std::vector<int>{2});
    ASSERT_EQ(un.messages.bulles.size(), 1);
    EXPECT_EQ(un.messages.bulles[0].ligne1, u"Bibliothèque de tableaux modifiée ailleurs"_s);
    EXPECT_EQ(un.messages.bulles[0].ligne2, u"Le fichier des modèles de tableaux \""_s + un.Chemin() +
                                                u"\" a été enregistré ailleurs (un autre éditeur, une autre "
                                                u"session, un transfert) depuis son ouverture."_s);
    EXPECT_EQ(
        un.messages.bulles[0].ligne3,
        u"1 modèle(s) qui y ont été ajoutés ou modifiés sont conservés, à la fin de la bibliothèque : "
        u"Lait renommé. 1 modèle(s) qui y ont été supprimés ou remplacés, et que cet éditeur n'avait pas "
        u"modifiés, n'y sont pas remis : Lait."_s);
    Bibliotheque relue;
    relue.Ecrire(un.Contenu());
    relue.Lire();
    EXPECT_EQ(relue.Noms(), un.Noms());

    // The other deletes "Bilan" and saves: this one's rename is kept, "Bilan" is not written back
    // by this one's next save.
    modeles_tableaux::RetirerTableau(1, modelesDeux, etatDeux);
    ASSERT_TRUE(
        modeles_tableaux::EcrireFichierTableaux(un.Chemin(), true, messagesDeux, modelesDeux, etatDeux));
    // This editor still had "Comparaison", which the file holds as "Comparaison 2" since the
    // other's save, so it is told of a change as well.
    ASSERT_EQ(messagesDeux.bulles.size(), 1);
    un.messages.bulles.clear();
    // Cleared by hand so that what is checked after the next save can come from that save alone.
    un.etat.ModelesRepris = false;
    un.etat.RetiresAilleurs.clear();
    ASSERT_TRUE(un.Sauver());
    EXPECT_EQ(un.Noms(), (QStringList{u"Comparaison 2"_s, u"Lait renommé"_s}));
    // "Bilan" was model 1 and unchanged in this editor, so its removal elsewhere wins. This
    // editor's own rename, "Comparaison 2", stays.
    EXPECT_EQ(un.etat.RetiresAilleurs, std::vector<int>{1});
    ASSERT_EQ(un.messages.bulles.size(), 1);
    EXPECT_TRUE(un.messages.bulles[0].ligne3.endsWith(u"n'y sont pas remis : Bilan."_s));

    // Nothing changed elsewhere since: nothing is told.
    un.messages.bulles.clear();
    // The previous save also renewed what the state remembers of the file. Without that, the same
    // changes would be told again at each save.
    ASSERT_TRUE(un.Sauver());
    EXPECT_TRUE(un.messages.bulles.isEmpty());
}

TEST(BibliothequeTableaux, ModeleIncompletEcritEntier) {
    // A model being defined keeps every row, whether the timed save (silent) or the save command
    // writes it; the command tells the user which row is not defined.
    for (const bool silencieux : {true, false}) {
        Bibliotheque b;
        // The new model is made in the program-wide list, not in the fixture's. It is copied over
        // first and then taken off the end of that list, so that the list is the same for the next
        // pass and the next test.
        const int n = modeles_tableaux::NouveauModeleTableau();
        b.modeles.ModelesTableaux.push_back(
            modeles_tableaux::ModelesTableaux().ModelesTableaux[static_cast<std::size_t>(n)]);
        modeles_tableaux::ModelesTableaux().ModelesTableaux.pop_back();
        // Taken after the push, because a reference to an element may not survive the growth of
        // the list. Nothing is added to it from here on.
        modeles_tableaux::ModeleTableau& modele = b.modeles.ModelesTableaux.back();
        // Rows 1 and 3 have a value code and row 2 only a label. An undefined row in the middle
        // shows that the save neither drops it nor stops there.
        modele.NbLignes = 3;
        modele.LigneModifiable(1).Libelles[1].Texte = u"Produit"_s;
        modele.LigneModifiable(1).Valeur.Texte = u"espace"_s;
        modele.LigneModifiable(2).Libelles[1].Texte = u"Charges à définir"_s;
        modele.LigneModifiable(3).Libelles[1].Texte = u"Total"_s;
        modele.LigneModifiable(3).Valeur.Texte = u"totalS:LG1-LG2:0:0"_s;
        ASSERT_TRUE(b.Sauver(silencieux));
        // The save succeeds in both modes; the flag only decides whether the undefined row is
        // told.
        EXPECT_EQ(b.messages.bulles.size(), silencieux ? 0 : 1);
        if (!silencieux) {
            EXPECT_EQ(b.messages.bulles[0].ligne1, u"Edition d'un tableau : définition incomplète !"_s);
        }
        const modeles_tableaux::ModeleTableau ecrit = modele;

        Bibliotheque relue;
        relue.Ecrire(b.Contenu());
        // An undefined value is not a fault: the entry reads as complete, and below its value is
        // still empty, not replaced by some filler code.
        EXPECT_TRUE(relue.Lire().complet);
        ASSERT_EQ(relue.Nombre(), 1);
        ComparerModeles(ecrit, relue.Modele(1));
        EXPECT_TRUE(relue.Modele(1).Ligne(2).Valeur.Texte.isEmpty());
    }
}

TEST(BibliothequeTableaux, EnregistrementImpossibleGardeLAncienFichier) {
    Bibliotheque b;
    b.Ecrire(Entree(u"[Bilan][A][]"_s, CodeBilan));
    b.Lire();
    b.modeles.ModelesTableaux[1].Nom = u"Renommé"_s;
    const QByteArray avant = LireFichier(b.Chemin());
    // The refusal expected below rests on permission bits, and on Unix root is not bound by them.
    const DroitsOrdinaires droits;
    // The write right is taken from the folder and not from the file: the save works through a
    // provisional file beside the library, and creating one needs a writable folder. Read and
    // search rights stay, so the library itself can still be opened.
    ASSERT_TRUE(QFile::setPermissions(b.dossier.path(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_FALSE(b.Sauver());
    // Given back before the checks, so that an early end of the test cannot leave a folder that
    // the fixture is unable to delete.
    QFile::setPermissions(b.dossier.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(LireFichier(b.Chemin()), avant);
    ASSERT_EQ(b.messages.bulles.size(), 1);
    EXPECT_EQ(b.messages.bulles[0].ligne1, u"Enregistrement des modèles de tableaux impossible"_s);
    EXPECT_TRUE(b.messages.bulles[0].ligne2.contains(u"son contenu précédent est conservé"_s));
    EXPECT_TRUE(b.messages.bulles[0].ligne3.startsWith(u"Description technique de l'erreur : "_s));
    // Nothing but the library may be left, so a failed save has no provisional file to leave
    // behind.
    EXPECT_EQ(QDir(b.dossier.path()).entryList(QDir::Files), QStringList{u"tableaux.txt"_s});
}

TEST(BibliothequeTableaux, BibliothequeIllisibleJamaisRemplacee) {
    Bibliotheque b;
    b.Ecrire(Entree(u"[Bilan][A][]"_s, CodeBilan));
    const QByteArray avant = LireFichier(b.Chemin());
    {
        const DroitsOrdinaires droits;
        // The file can be written but not read. That is the dangerous case: the models in memory
        // are none, and a save would replace a full library with an empty one.
        QFile::setPermissions(b.Chemin(), QFile::WriteOwner);
        EXPECT_FALSE(b.Lire().complet);
        // The rights are back before the save is tried, so the refusal below comes from the failed
        // read kept in the state and not from the file system.
        QFile::setPermissions(b.Chemin(), QFile::ReadOwner | QFile::WriteOwner);
    }
    EXPECT_EQ(b.Nombre(), 0);
    EXPECT_EQ(b.messages.boites.size(), 1);
    EXPECT_FALSE(b.Sauver());
    EXPECT_EQ(LireFichier(b.Chemin()), avant);
    EXPECT_EQ(b.messages.bulles.size(), 1);
}

TEST(BibliothequeTableaux, SauvegardeAutomatique) {
    Bibliotheque b;
    b.Ecrire(Entree(u"[Bilan][A][]"_s, CodeBilan));
    b.Lire();
    b.modeles.ModelesTableaux[1].Nom = u"Renommé"_s;
    // Records each call to the callback. Every write should show the picture and then hide it, so
    // two writes give true, false, true, false, and the ticks that only count add nothing.
    QList<bool> image;
    const modeles_tableaux::ImageSauvegarde montrer = [&image](bool visible) { image << visible; };
    // With a save due at 3 ticks, ticks 1 and 2 raise the counter to 2 and return false, and the
    // file keeps its old name.
    for (int tic = 1; tic <= 2; ++tic)
        EXPECT_FALSE(modeles_tableaux::SauvegardeAutomatique(3, b.messages, b.modeles, b.etat, montrer))
            << tic;
    EXPECT_TRUE(b.Contenu().startsWith(u"[Bilan]"_s));
    // The save command between two ticks does not start the count again.
    ASSERT_TRUE(modeles_tableaux::SauvegarderTableaux(b.messages, b.modeles, b.etat, montrer));
    EXPECT_EQ(b.etat.CompteurSauvegarde, 2);
    b.modeles.ModelesTableaux[1].Nom = u"Renommé deux fois"_s;
    // Third tick: the counter goes from 2 to 3, the file is written and the counter returns to 0.
    // Had the command reset it, this tick would have been the first of a new count.
    EXPECT_TRUE(modeles_tableaux::SauvegardeAutomatique(3, b.messages, b.modeles, b.etat, montrer));
    EXPECT_TRUE(b.Contenu().startsWith(u"[Renommé deux fois]"_s));
    EXPECT_EQ(b.etat.CompteurSauvegarde, 0);
    EXPECT_EQ(image, (QList<bool>{true, false, true, false}));
    EXPECT_EQ(b.messages.Nombre(), 0);
}

// Ticks held by a dialog count without writing; the save they made due is written once the
// dialog is gone, never before its time nor when the timed save is off.
TEST(BibliothequeTableaux, SauvegardeRetenuePuisDue) {
    Bibliotheque b;
    b.Ecrire(Entree(u"[Bilan][A][]"_s, CodeBilan));
    b.Lire();
    b.modeles.ModelesTableaux[1].Nom = u"Renommé"_s;
    // No picture callback is given here, and the last argument holds the save back. The counter
    // goes to 1 of 2, so the next call finds nothing due.
    EXPECT_FALSE(modeles_tableaux::SauvegardeAutomatique(2, b.messages, b.modeles, b.etat, {}, true));
    EXPECT_FALSE(modeles_tableaux::SauvegardeDue(2, b.messages, b.modeles, b.etat));
    EXPECT_FALSE(modeles_tableaux::SauvegardeAutomatique(2, b.messages, b.modeles, b.etat, {}, true));
    EXPECT_FALSE(modeles_tableaux::SauvegardeAutomatique(2, b.messages, b.modeles, b.etat, {}, true));
    EXPECT_TRUE(b.Contenu().startsWith(u"[Bilan]"_s));
    // Three held ticks for an interval of 2: the count goes on past the interval, so the save
    // stays due however long the dialog is open.
    EXPECT_EQ(b.etat.CompteurSauvegarde, 3);
    // An interval of 0 means that the timed save is off; even with the counter at 3 nothing is
    // written.
    EXPECT_FALSE(modeles_tableaux::SauvegardeDue(0, b.messages, b.modeles, b.etat));
    EXPECT_TRUE(b.Contenu().startsWith(u"[Bilan]"_s));
    EXPECT_TRUE(modeles_tableaux::SauvegardeDue(2, b.messages, b.modeles, b.etat));
    EXPECT_TRUE(b.Contenu().startsWith(u"[Renommé]"_s));
    EXPECT_EQ(b.etat.CompteurSauvegarde, 0);
    // The write above put the counter back to 0, so asking again straight away does not save
    // twice.
    EXPECT_FALSE(modeles_tableaux::SauvegardeDue(2, b.messages, b.modeles, b.etat));
}

namespace {

// Runs a tick of the timed save while the save command shows its message, as the editor's timer
// does while a message waits for the user.
class MessagesAvecTic : public MessagesEnregistres {
public:
    // Left empty it does nothing, which allows messages to be shown before a test sets it. It runs
    // inside the call that shows the message, while the caller is still in the middle of its save.
    std::function<void()> tic;
    void AfficherBulle(const QString& l1, const QString& l2, const QString& l3, Style style) override {
        MessagesEnregistres::AfficherBulle(l1, l2, l3, style);
        if (tic) tic();
    }
};

} // namespace

TEST(BibliothequeTableaux, PasDeSauvegardeAutomatiquePendantUneAutre) {
    Bibliotheque b;
    b.modeles.ModelesTableaux.emplace_back();
    modeles_tableaux::ModeleTableau& modele = b.modeles.ModelesTableaux.back();
    modele.Nom = u"En cours"_s;
    modele.NbColLibelles = 1;
    modele.NbLignes = 1; // its row has no value code: the save command shows a message
    // Used for the save command alone. The tick reports to the plain recorder of the fixture, so a
    // message from the tick could not start another tick.
    MessagesAvecTic messages;
    // One short of the interval of 5, so the tick that comes during the message would be due and
    // only the save under way can hold it back.
    b.etat.CompteurSauvegarde = 4;
    // Starts as true, so that reading false afterwards proves both that the tick ran and that it
    // did not save.
    bool pendant = true;
    messages.tic = [&] {
        pendant = modeles_tableaux::SauvegardeAutomatique(5, b.messages, b.modeles, b.etat);
    };
    ASSERT_TRUE(modeles_tableaux::SauvegarderTableaux(messages, b.modeles, b.etat));
    EXPECT_FALSE(pendant);
    // The refused tick was still counted, from 4 to 5. The next one brings it to 6, and a save is
    // due at or past the interval, so it is written then and not a full interval later.
    EXPECT_EQ(b.etat.CompteurSauvegarde, 5);
    // The mark has to be lifted when the command ends, or no timed save would ever run again.
    EXPECT_FALSE(b.etat.SauvegardeEnCours);
    // The next tick saves.
    EXPECT_TRUE(modeles_tableaux::SauvegardeAutomatique(5, b.messages, b.modeles, b.etat));
}

TEST(BibliothequeTableaux, CopieEtSuppressionDansUnFichier) {
    Bibliotheque source;
    source.Ecrire(Entree(u"[Bilan][Résultats][Annuel]"_s, CodeBilan) +
                  Entree(u"[Lait][Élevage][]"_s, CodeLait));
    source.Lire();
    Bibliotheque cible;
    // A last line without its end.
    cible.Ecrire(Entree(u"[Existant][A][]"_s, CodeComparaison) + u"fin sans saut de ligne"_s);
    // With true the copy is filed under "Copies - Ajouts"; with false, as in the next call, it
    // keeps its folder and sub-folder. The model in the source list is left as it was in both
    // cases.
    ASSERT_TRUE(modeles_tableaux::CopierTableauDansFichier(cible.Chemin(), 2, true, source.messages,
                                                           source.modeles, source.etat));
    ASSERT_TRUE(modeles_tableaux::CopierTableauDansFichier(cible.Chemin(), 1, false, source.messages,
                                                           source.modeles, source.etat));
    EXPECT_EQ(source.Modele(2).Dossier, u"Élevage"_s);
    cible.Lire();
    EXPECT_EQ(cible.Noms(), (QStringList{u"Existant"_s, u"Lait"_s, u"Bilan"_s}));
    EXPECT_EQ(cible.Modele(2).Dossier, u"Copies - Ajouts"_s);
    EXPECT_EQ(cible.Modele(3).Dossier, u"Résultats"_s);
    EXPECT_EQ(cible.Modele(3).SousDossier, u"Annuel"_s);
    // The folder is the one field meant to differ, so it is set back on a copy of the model read,
    // and everything else is compared.
    ComparerModeles(source.Modele(2), [&] {
        modeles_tableaux::ModeleTableau m = cible.Modele(2);
        m.Dossier = source.Modele(2).Dossier;
        return m;
    }());

    // Into a missing library: created.
    const QString nouvelle = cible.dossier.filePath(u"nouvelle.txt"_s);
    ASSERT_TRUE(modeles_tableaux::CopierTableauDansFichier(nouvelle, 1, false, source.messages,
                                                           source.modeles, source.etat));
    EXPECT_EQ(fondation::DecoderAnsi(LireFichier(nouvelle)),
              Entree(u"[Bilan][Résultats][Annuel]"_s, CodeBilan));

    // Removal: the caller's listing names the model; the library is read whole and rewritten.
    cible.Lire(false);
    ASSERT_TRUE(modeles_tableaux::SupprimerTableauDuFichier(3, cible.Chemin(), cible.messages, cible.modeles,
                                                            cible.etat));
    ASSERT_EQ(cible.messages.boites.size(), 1);
    EXPECT_EQ(cible.messages.boites[0],
              u"Le modèle de tableau n°3 \"Bilan\" a été définitivement supprimé du "
              u"dossier \"Résultats\". Sous dossier : \"Annuel\"."_s);
    // Numbers close up after a removal. Taking out the last model first leaves "Existant" at
    // number 1; the other way round, "Bilan" would have become number 2.
    ASSERT_TRUE(modeles_tableaux::SupprimerTableauDuFichier(1, cible.Chemin(), cible.messages, cible.modeles,
                                                            cible.etat));
    EXPECT_EQ(cible.messages.boites[1],
              u"Le modèle de tableau n°1 \"Existant\" a été définitivement supprimé du dossier \"A\"."_s);
    // The rewrite keeps the remaining model only: the text line that stood outside any entry is
    // gone.
    EXPECT_EQ(cible.Contenu(), Entree(u"[Lait][Copies - Ajouts][]"_s, CodeLait));
    // The caller's list now holds the row that the heading-only read had left out.
    EXPECT_EQ(cible.Modele(1).NbLignes, 1);
}

TEST(BibliothequeTableaux, TableauRetrouveParSonCode) {
    Bibliotheque b;
    b.Ecrire(Entree(u"[Bilan][A][]"_s, CodeBilan) + u"[Cassé]\r\n\r\n"_s +
             Entree(u"[Lait][B][]"_s, CodeLait));
    // The fixture's models are not read beforehand: the search opens the file itself, from the
    // path in the state. Its messages are kept apart from those of the fixture.
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    // Numbered as the editor lists them: the faulty entry has no number.
    modeles_tableaux::TableauRetrouve trouve =
        modeles_tableaux::RetrouverTableauDansBibliotheque(CodeLait, QString(), messages, questions, b.etat);
    EXPECT_EQ(trouve.numero, 2);
    EXPECT_FALSE(trouve.recupere);
    EXPECT_TRUE(questions.posees.isEmpty());

    // A code that differs only in letter case is not there; refused, nothing is added.
    const QString autre = QString(CodeBilan).replace(u"Exercice"_s, u"EXERCICE"_s);
    // Answers are queued before the call that asks. A refusal still counts as a question asked,
    // and the number returned is 0.
    questions.reponses << fondation::Reponse::Non;
    EXPECT_EQ(
        modeles_tableaux::RetrouverTableauDansBibliotheque(autre, QString(), messages, questions, b.etat)
            .numero,
        0);
    EXPECT_EQ(questions.posees.size(), 1);
    EXPECT_TRUE(questions.posees[0].contains(u"dans le dossier \"Récupéré\"."_s));

    // Accepted: appended, and it is the library's last model.
    questions.reponses << fondation::Reponse::Oui;
    trouve =
        modeles_tableaux::RetrouverTableauDansBibliotheque(autre, QString(), messages, questions, b.etat);
    EXPECT_EQ(trouve.numero, 3);
    EXPECT_TRUE(trouve.recupere);
    // The file was changed by the search and not through these models, so they have to be read
    // afresh to see the third entry.
    b.Lire();
    ASSERT_EQ(b.Nombre(), 3);
    EXPECT_EQ(b.Modele(3).Nom, u"Tableau récupéré depuis un modèle de document"_s);
    EXPECT_EQ(b.Modele(3).Dossier, u"Récupéré"_s);
    EXPECT_TRUE(b.Modele(3).SousDossier.isEmpty());
    EXPECT_EQ(b.Modele(3).Ligne(1).Libelles[1].Texte, u"EXERCICE"_s);

    // A code the reader refuses is told at once: nothing is asked, nothing appended.
    const QByteArray avant = LireFichier(b.Chemin());
    EXPECT_EQ(modeles_tableaux::RetrouverTableauDansBibliotheque(u"nomDossier"_s, QString(), messages,
                                                                 questions, b.etat)
                  .numero,
              0);
    // Still the two questions from before, so a refused code is not even offered for adding.
    EXPECT_EQ(questions.posees.size(), 2);
    EXPECT_EQ(LireFichier(b.Chemin()), avant);
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne2,
              u"Le code sélectionné n'est pas un code de tableau lisible : \"nomDossier\""_s);

    // Without a library, or with an empty one, the code is asked about as well and, accepted,
    // becomes the first model of a library made for it.
    for (const bool fichierVide : {false, true}) {
        // With no path in the state, the search looks in the folder passed to it and stores the
        // path it settles on. It has to be cleared again on each pass, or the second would use the
        // library made by the first.
        b.etat.CheminFichierTableaux.clear();
        QTemporaryDir dossier;
        const QString chemin = dossier.path() + u"/tableaux.txt"_s;
        if (fichierVide) EcrireFichierTest(chemin, QByteArray());
        questions.posees.clear();
        questions.reponses << fondation::Reponse::Oui;
        trouve = modeles_tableaux::RetrouverTableauDansBibliotheque(CodeLait, dossier.path(), messages,
                                                                    questions, b.etat);
        EXPECT_EQ(b.etat.CheminFichierTableaux, chemin);
        EXPECT_EQ(questions.posees.size(), 1) << fichierVide;
        EXPECT_EQ(trouve.numero, 1) << fichierVide;
        EXPECT_TRUE(trouve.recupere);
        // A recovered model is written with two brackets in its heading, name and folder, and no
        // third for a sub-folder.
        EXPECT_EQ(fondation::DecoderAnsi(LireFichier(chemin)),
                  Entree(u"[Tableau récupéré depuis un modèle de document][Récupéré]"_s, CodeLait));
    }
    // Only the message about "nomDossier" so far: a missing or empty library is not reported as an
    // error.
    EXPECT_EQ(messages.bulles.size(), 1);
}

// A code found in a document becomes a model when the reader takes it whole, in whatever form the
// editor would write it; one it takes only in part never reaches the library.
TEST(BibliothequeTableaux, CodeDeDocumentLisibleOuNon) {
    const QString ligne = u"[300;100][Produit;5006;10;1;0;0;0;0;0;l;1;1;1;1;8][serie:RES.DON+RES-1:0:0;5006;"
                          u"10;1;0;0;0;0;0;r;1;1;"
                          u"1;1;8]"_s;
    // In a comparison table the year's digit goes before a series.
    const QString comparee = QString(ligne).replace(u"[serie"_s, u"[1@serie"_s);
    const struct {
        const char* nom;
        QString code;
        // The form the library keeps; empty for a code that is not read whole.
        QString garde;
    } cas[] = {
        {"écrit comme l'éditeur l'écrit", CodeBilan, CodeBilan},
        {"sans le chiffre des années", u"tabd2p1c;larg2800;larg5000("_s + comparee + u")"_s,
         u"tabd2p1c0;larg2800;larg5000("_s + comparee + u")"_s},
        {"sans largeurs", u"taba2p1("_s + ligne + u")"_s, u"taba2p10;larg1000;larg7200("_s + ligne + u")"_s},
        {"sans ligne", u"tab()"_s, u"taba2p10;larg1000;larg7200()"_s},
        {"sans parenthèses", u"tab"_s, QString()},
        {"un crochet non fermé",
         u"taba2p1;larg2800;larg5000("_s + QString(ligne).replace(u"8][serie"_s, u"8[serie"_s) + u")"_s,
         QString()},
        {"une cellule manquante", u"taba2p2;larg2800;larg1000;larg5000("_s + ligne + u")"_s, QString()},
        {"du texte entre deux cellules",
         u"taba2p1;larg2800;larg5000("_s + QString(ligne).replace(u"8][serie"_s, u"8]x[serie"_s) + u")"_s,
         QString()},
        {"un dernier # sans ligne", u"taba2p1;larg2800;larg5000("_s + ligne + u"#)"_s, QString()},
        {"des octets binaires", u"tab\x01\x02\u00fe\u00ff[\x03;\x04]\x05)"_s, QString()},
        {"une fin de ligne", u"taba2p1;larg2800;larg5000(\r\n"_s + ligne + u")"_s, QString()},
    };
    // Each case is tried twice: by the plain question whether the code is readable, and by the
    // search that would add it. The two must agree, or the library could be given an entry it then
    // reports as faulty.
    for (const auto& c : cas) {
        EXPECT_EQ(modeles_tableaux::TableauLisible(c.code), !c.garde.isEmpty()) << c.nom;
        Bibliotheque b;
        MessagesEnregistres messages;
        QuestionsScriptees questions;
        // One answer is enough for a case, since the second search must find the code without
        // asking. For a refused code the answer stays unused.
        questions.reponses << fondation::Reponse::Oui;
        const modeles_tableaux::TableauRetrouve ajoute = modeles_tableaux::RetrouverTableauDansBibliotheque(
            c.code, QString(), messages, questions, b.etat);
        if (c.garde.isEmpty()) {
            EXPECT_EQ(ajoute.numero, 0) << c.nom;
            EXPECT_TRUE(questions.posees.isEmpty()) << c.nom;
            // A refusal must come before anything is written, so not even an empty library is
            // created.
            EXPECT_FALSE(QFile::exists(b.Chemin())) << c.nom;
            EXPECT_EQ(messages.bulles.size(), 1) << c.nom;
            continue;
        }
        EXPECT_EQ(ajoute.numero, 1) << c.nom;
        // What goes into the file is the code as the writer puts it, with missing parts filled in:
        // "tab()" is stored as "taba2p10;larg1000;larg7200()".
        EXPECT_EQ(b.Contenu(),
                  Entree(u"[Tableau récupéré depuis un modèle de document][Récupéré]"_s, c.garde))
            << c.nom;
        // The library reads what was added, and the same code is found there again.
        EXPECT_EQ(b.Lire().illisibles, 0) << c.nom;
        EXPECT_EQ(b.Nombre(), 1) << c.nom;
        // The search is given the code in its first form, while the file holds the completed one.
        // It has to bring both to the same form to find it; comparing the raw text would add the
        // model again at each search.
        const modeles_tableaux::TableauRetrouve retrouve = modeles_tableaux::RetrouverTableauDansBibliotheque(
            c.code, QString(), messages, questions, b.etat);
        EXPECT_EQ(retrouve.numero, 1) << c.nom;
        EXPECT_FALSE(retrouve.recupere) << c.nom;
        EXPECT_EQ(questions.posees.size(), 1) << c.nom;
        EXPECT_EQ(messages.Nombre(), 0) << c.nom;
    }
}

TEST(BibliothequeTableaux, CheminDeLaBibliotheque) {
    QTemporaryDir dossier;
    // The slash matters, as the expected paths are made by putting the file name straight after
    // it.
    const QString rep = dossier.path() + u'/';
    QDir(rep).mkdir(u"pde"_s);
    QuestionsScriptees questions;
    EXPECT_EQ(modeles_tableaux::ChoisirCheminFichierTableaux(rep, false, questions), rep + u"tableaux.txt"_s);
    EXPECT_TRUE(questions.posees.isEmpty());
    // One answer for each of the two calls that ask: no keeps the library of the main folder, yes
    // leads to the one in "pde". The first call, with false, asks nothing although that folder
    // exists.
    questions.reponses << fondation::Reponse::Non << fondation::Reponse::Oui;
    EXPECT_EQ(modeles_tableaux::ChoisirCheminFichierTableaux(rep, true, questions), rep + u"tableaux.txt"_s);
    // The folder as it is spelt on the disk.
    EXPECT_EQ(modeles_tableaux::ChoisirCheminFichierTableaux(rep, true, questions),
              rep + u"pde/tableaux.txt"_s);
    EXPECT_EQ(questions.posees,
              (QStringList{u"Gérer les tableaux du PDE Cerfa ?"_s, u"Gérer les tableaux du PDE Cerfa ?"_s}));
    // An existing file is found whatever the case of its name, and the path comes back as spelt on
    // the disk. A fixed lower-case name would miss it on a file system that tells case apart.
    EcrireFichierTest(rep + u"TABLEAUX.TXT"_s, QByteArray());
    EXPECT_EQ(modeles_tableaux::CheminFichierTableaux(rep), rep + u"TABLEAUX.TXT"_s);
}

TEST(BibliothequeTableaux, BibliothequeDeDemonstration) {
    // As the demo installation writes it: Windows-1252, CR LF.
    const QString source = QStringLiteral(QUILTAR_DEMO_SOURCES "/modeles/tableaux.txt");
    QString texte = QString::fromUtf8(LireFichier(source));
    ASSERT_FALSE(texte.isEmpty());
    texte.replace(u"\n"_s, u"\r\n"_s);
    Bibliotheque b;
    b.Ecrire(texte);
    ASSERT_TRUE(b.Lire().complet);
    ASSERT_GE(b.Nombre(), 3);
    QStringList dossiers;
    // Kept as text and searched as such, not parsed, so the search below depends on the exact
    // spacing of the "code" fields.
    const QString kalvo =
        QString::fromUtf8(LireFichier(QStringLiteral(QUILTAR_DEMO_SOURCES "/kalvo-demo.json")));
    for (int n = 1; n <= b.Nombre(); ++n) {
        const modeles_tableaux::ModeleTableau& m = b.Modele(n);
        if (!dossiers.contains(m.Dossier)) dossiers << m.Dossier;
        EXPECT_GE(m.NbLignes, 3) << n;
        for (int l = 1; l <= m.NbLignes; ++l) {
            // Every series names a data line of the demo cases ("RES-3:0").
            const QString valeur = m.Ligne(l).Valeur.Texte;
            if (!valeur.startsWith(u"serie:"_s)) continue;
            // From "serie:RES.DON+RES-3:0:0" the part after "+" is "RES-3:0:0", and its first two
            // fields joined by ":" give "RES-3:0", the form in which the demo data names its
            // lines.
            const QString ligne = valeur.section(u'+', 1).section(u':', 0, 1);
            EXPECT_TRUE(kalvo.contains(u"\"code\": \""_s + ligne + u'"')) << ligne.toStdString();
        }
    }
    EXPECT_GE(dossiers.size(), 2);
    // Written as the program writes it: saving it changes nothing.
    ASSERT_TRUE(b.Sauver(false));
    // The whole text has to match, so a stray line outside the entries or a code not in the
    // writer's own form would show up here.
    EXPECT_EQ(b.Contenu(), texte);
    // The save was not silent, so a row without a value code would have raised a message. None
    // means that the demo models are fully defined.
    EXPECT_EQ(b.messages.Nombre(), 0);
}
