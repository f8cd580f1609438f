/*
 * Checks how the program's options travel between the global state returned by Fondation() and a
 * file of 45 records of 128 bytes. Tests fill that state, save it with EcrireOptions, then either
 * read it back with LireOptions or inspect the raw bytes. The path comes from the state's own
 * Dossiers, so a test that resets the state must restore or initialise Dossiers before touching
 * the file. LireOptions also sets what a later save is compared with, which decides whether
 * anything is written. Problems reach the user as bubbles, which the tests count as strictly as
 * the file's contents.
 */
#include "foundation/OptionsQuiltar.h"

#include "foundation/Codec1252.h"
#include "foundation/DossierKalvo.h"
#include "foundation/Enregistrement.h"
#include "foundation/Fondation.h"
#include "foundation/LigneCommandeProgramme.h"
#include "shell/Demarrage.h"
#include "support/FichiersAtypiques.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/MotsLigneCommande.h"
#include "support/ProcessusDeTest.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Gives the options recognisable values for the tests of saving and layout. Indexed texts carry
// their slot number, so a value read from the wrong slot shows up in the comparison.
void Remplir(fondation::EtatFondation& e) {
    fondation::OptionsEditeurSvg& o = e.Options;
    o.CheminEditeur = QStringLiteral("/usr/lib/libreoffice/program/soffice/");
    o.MemoriserRepModele = 1;
    o.MasquageAutoBarre = 1;
    o.ModeInsertion = 1;
    o.PopupDemarrageMasque = 1;
    // Six slots, 0 to 5, are what the file keeps for case folders and table presets. Each preset
    // is a pair of texts that differ even within one slot.
    for (int i = 0; i < 6; ++i) {
        e.RepDossier[i] = QStringLiteral("/dossiers/%1/").arg(i);
        e.NomDossier[i] = QStringLiteral("CAS%1.ZQV").arg(i);
        o.PresetsTableau[i] = {QStringLiteral("1;1;1;1;%1").arg(i), QStringLiteral("0;0;0;0;%1").arg(i)};
    }
    o.StyleInfoBulle = 1;
    o.CouleurInfoBulle = 2;
    o.ConversionDocOpenOffice = 1;
    // The accents are deliberate: this text has 16 characters but would take 18 bytes in UTF-8,
    // which lets the layout test tell the encodings apart.
    o.RepDernierModele = QStringLiteral("/modèles/études/");
    o.TempsSauvegardeTableau = 5;
    o.TaillePoliceTableau = 9;
    o.AlignementTableau = QStringLiteral("c");
}

// Gives each test its own installation on disk and a recorder for the messages. The state behind
// Fondation() is global and outlives the fixture, so tests set or reset the fields they rely on.
class Options : public ::testing::Test {
protected:
    // The folders are initialised first because RepQuiltar is read from the state on the next
    // line. That folder must then exist for tests that place an options file in it directly.
    void SetUp() override {
        programme::InitialiserDossiers(installation.DossierProgramme());
        QDir().mkpath(fondation::Fondation().Dossiers.RepQuiltar);
    }
    // Its paths are written in the options file.
    InstallationKalvo installation{EmplacementInstallation::Court};
    MessagesEnregistres messages;
};

} // namespace

TEST_F(Options, EcritureEtRelectureOctetPourOctet) {
    Remplir(fondation::Fondation());
    ASSERT_TRUE(fondation::EcrireOptions(messages));
    const QByteArray premier = LireFichier(fondation::CheminOptions());
    // 45 records of 128 bytes.
    ASSERT_EQ(premier.size(), 5760);

    // The folders are carried across the reset because CheminOptions() depends on them. Everything
    // else goes back to its defaults, so the values checked below can only come from the file.
    const fondation::DossiersProgramme dossiers = fondation::Fondation().Dossiers;
    fondation::Fondation() = fondation::EtatFondation{};
    fondation::Fondation().Dossiers = dossiers;
    ASSERT_TRUE(fondation::LireOptions(messages));
    const fondation::EtatFondation& e = fondation::Fondation();
    EXPECT_EQ(e.Options.CheminEditeur, QStringLiteral("/usr/lib/libreoffice/program/soffice/"));
    EXPECT_EQ(e.Options.ModeInsertion, 1);
    EXPECT_EQ(e.RepDossier[5], QStringLiteral("/dossiers/5/"));
    EXPECT_EQ(e.NomDossier[0], QStringLiteral("CAS0.ZQV"));
    EXPECT_EQ(e.Options.PresetsTableau[5][1], QStringLiteral("0;0;0;0;5"));
    EXPECT_EQ(e.Options.RepDernierModele, QStringLiteral("/modèles/études/"));
    EXPECT_EQ(e.Options.CouleurInfoBulle, 2);
    EXPECT_EQ(e.Options.AlignementTableau, QStringLiteral("c"));
    // Whatever was stored, the annotation style reads 1.
    EXPECT_EQ(e.Options.StyleInfoBulle, 1);

    // Saving the state just read must leave identical bytes, so a reading and saving cycle loses
    // nothing.
    ASSERT_TRUE(fondation::EcrireOptions(messages));
    EXPECT_EQ(LireFichier(fondation::CheminOptions()), premier);
    EXPECT_EQ(messages.Nombre(), 0);
}

// Fixes the place of values in the file by record number, which a round trip alone would not do:
// reading and writing could agree on a wrong layout.
TEST_F(Options, DispositionDesEnregistrements) {
    Remplir(fondation::Fondation());
    // Slot 7 lies beyond the six saved ones; its text must appear nowhere in the file.
    fondation::Fondation().RepDossier[7] = QStringLiteral("/non/sauve/");
    fondation::Fondation().Options.StyleInfoBulle = 3;
    ASSERT_TRUE(fondation::EcrireOptions(messages));
    const fondation::LecteurEnregistrement l(LireFichier(fondation::CheminOptions()));
    // Records are numbered from 1, so record 28 starts at byte 27 * 128 = 3456.
    auto debut = [](int n) { return (n - 1) * 128; };
    // A text record begins with its length as a 16-bit integer, here 37, and the characters follow
    // at offset 2. That leaves 126 bytes for text.
    EXPECT_EQ(l.Entier16(debut(1)), 37);
    EXPECT_EQ(l.Texte(debut(1) + 2, 37), QStringLiteral("/usr/lib/libreoffice/program/soffice/"));
    EXPECT_EQ(l.Entier16(debut(28)), 3); // the value in memory; reading makes it 1
    EXPECT_EQ(l.Texte(debut(16) + 2, 12), QStringLiteral("/dossiers/5/"));
    EXPECT_EQ(l.Texte(debut(33) + 2, 9), QStringLiteral("0;0;0;0;5"));
    // These nine records stay at zero even after Remplir, and they keep records 43 and 44 at their
    // places.
    for (int n = 34; n <= 42; ++n)
        EXPECT_EQ(l.Entier16(debut(n)), 0) << n;
    EXPECT_EQ(l.Entier16(debut(43)), 5);
    EXPECT_EQ(l.Entier16(debut(44)), 9);
    // Searches the whole file, since a text from an unsaved slot could have landed in any record.
    EXPECT_FALSE(l.Octets().contains("/non/sauve/"));
    // Accents are stored as single Windows-1252 bytes.
    EXPECT_EQ(l.Entier16(debut(31)), 16);
}

TEST_F(Options, FichierAbsentCreeVideEtRienNEstLu) {
    fondation::Fondation().Options.ModeInsertion = 4;
    // Removes the folder as well as the file, so reading has to recreate both.
    QDir(fondation::Fondation().Dossiers.RepQuiltar).removeRecursively();
    ASSERT_TRUE(fondation::LireOptions(messages));
    EXPECT_TRUE(QFileInfo::exists(fondation::CheminOptions()));
    EXPECT_EQ(QFileInfo(fondation::CheminOptions()).size(), 0);
    // The value set above survives: an empty file leaves the options in memory alone instead of
    // resetting them.
    EXPECT_EQ(fondation::Fondation().Options.ModeInsertion, 4);
    EXPECT_EQ(fondation::Fondation().Options.StyleInfoBulle, 1);
}

TEST_F(Options, FichiersCourts) {
    // One byte counts as empty; two bytes make every record be read, blank past the end.
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("inchangé");
    // The size is given explicitly so that the array holds exactly the bytes meant. One byte is
    // less than a 16-bit length, and the path in memory stays as it was.
    installation.EcrireFichier(fondation::CheminOptions(), QByteArray("\x05", 1));
    ASSERT_TRUE(fondation::LireOptions(messages));
    EXPECT_EQ(fondation::Fondation().Options.CheminEditeur, QStringLiteral("inchangé"));

    fondation::Fondation().Options.ModeInsertion = 1;
    fondation::Fondation().NomDossier[0] = QStringLiteral("ancien");
    // Without the explicit size the array would stop at the zero byte and hold one byte, repeating
    // the case above.
    installation.EcrireFichier(fondation::CheminOptions(), QByteArray("\x05\x00", 2));
    ASSERT_TRUE(fondation::LireOptions(messages));
    // The two bytes announce a text of 5 characters, but none follow, so the path reads as empty.
    // The records that lie wholly past the end give 0 and empty text, replacing the old values.
    EXPECT_EQ(fondation::Fondation().Options.CheminEditeur, QString());
    EXPECT_EQ(fondation::Fondation().Options.ModeInsertion, 0);
    EXPECT_EQ(fondation::Fondation().NomDossier[0], QString());
}

TEST_F(Options, LongueurDeTexteAberranteBorneeAuxDonneesPresentes) {
    QByteArray octets(5760, '\0');
    // The length is stored low byte first, so FF 7F reads as 32767, far more than a record can
    // hold.
    octets[0] = '\xFF';
    octets[1] = '\x7F';
    octets.replace(2, 4, "abcd");
    installation.EcrireFichier(fondation::CheminOptions(), octets);
    ASSERT_TRUE(fondation::LireOptions(messages));
    // 128 bytes less the two of the length. The text is cut at the end of its own record, although
    // the file goes on for thousands of bytes; after "abcd" come the zero bytes of the record.
    EXPECT_EQ(fondation::Fondation().Options.CheminEditeur.size(), 126);
    EXPECT_TRUE(fondation::Fondation().Options.CheminEditeur.startsWith(QStringLiteral("abcd")));
}

TEST_F(Options, TexteTropLongEnregistreVideEtSignale) {
    // One character more than the 126 a record can hold.
    fondation::Fondation().Options.CheminEditeur = QString(127, u'x');
    fondation::Fondation().Options.AlignementTableau = QStringLiteral("r");
    // The save still succeeds: the text that does not fit is stored empty instead of cut, one
    // bubble tells the user, and the other options are written normally.
    ASSERT_TRUE(fondation::EcrireOptions(messages));
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_TRUE(messages.bulles[0].ligne2.contains(QStringLiteral("traitement de texte")));
    // A value that differs from the expected empty text, so the check below proves that the file
    // was read.
    fondation::Fondation().Options.CheminEditeur = QStringLiteral("x");
    ASSERT_TRUE(fondation::LireOptions(messages));
    EXPECT_EQ(fondation::Fondation().Options.CheminEditeur, QString());
    EXPECT_EQ(fondation::Fondation().Options.AlignementTableau, QStringLiteral("r"));
}

// The options stored empty are each named once, and the verb agrees with them.
TEST_F(Options, OptionsEnregistreesVidesNommeesUneFoisAvecLeVerbeAccorde) {
    // Ł and ź have no Windows-1252 code, while ó has one; a single such character makes the whole
    // text unstorable.
    const QString nonAnsi = QStringLiteral("/Łódź/");
    const QString tropLong = QString(127, u'x');
    // Each case changes a fresh state and gives the end of the sentence expected. One name takes
    // the singular, three take commas, "et" and the plural, and two failing texts of one preset
    // count as a single name.
    const struct {
        std::function<void(fondation::EtatFondation&)> changer;
        QString fin;
    } cas[] = {
        {[&](fondation::EtatFondation& e) { e.RepDossier[0] = nonAnsi; },
         QStringLiteral(" : l'emplacement du dossier Kalvo n°0 a été enregistré vide.")},
        {[&](fondation::EtatFondation& e) { e.RepDossier[0] = e.RepDossier[1] = e.RepDossier[2] = nonAnsi; },
         QStringLiteral(" : l'emplacement du dossier Kalvo n°0, l'emplacement du dossier Kalvo n°1 et "
                        "l'emplacement du dossier Kalvo n°2 ont été enregistrés vides.")},
        // Both texts of the sixth preset, under one name.
        {[&](fondation::EtatFondation& e) {
             e.Options.PresetsTableau[5] = {tropLong, tropLong};
         },
         QStringLiteral(" : le préréglage de tableau n°5 a été enregistré vide.")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fin.toStdString());
        // Resetting the state drops the faults of the previous case but also the folders, so they
        // are initialised again before saving. The recorder is emptied too, or the count of one
        // bubble would fail from the second case on.
        fondation::Fondation() = fondation::EtatFondation{};
        programme::InitialiserDossiers(installation.DossierProgramme());
        messages = {};
        c.changer(fondation::Fondation());
        ASSERT_TRUE(fondation::EcrireOptions(messages));
        ASSERT_EQ(messages.bulles.size(), 1);
        EXPECT_TRUE(messages.bulles[0].ligne2.endsWith(c.fin)) << messages.bulles[0].ligne2.toStdString();
    }
}

TEST_F(Options, DossierQueLeFichierNeSaitPasEcrireSignaleAuChoixEtUtilisePourLaSession) {
    // The folder above the case holds the characters that cannot be stored, while the case's own
    // name can be. The two are separate options and meet different fates below.
    const QString dossier =
        installation.EcrireDossier(QStringLiteral("FERME.ZQV"), IdentiteSociete(), QStringLiteral("Łódź"));
    fondation::DefinirLigneCommande(QStringLiteral("CREER ") + MotLigneCommande(u"CREER", dossier));
    EXPECT_TRUE(fondation::DossierDepuisLigneCommande(messages));
    // The command line is global as well, so it is cleared as soon as it has been used.
    fondation::DefinirLigneCommande(QString());
    // Told at once, with the characters at fault; the case serves all the same.
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne1, QStringLiteral("Dossier Kalvo non mémorisé"));
    // Only the characters at fault are listed: ó is absent because Windows-1252 has it.
    EXPECT_TRUE(messages.bulles[0].ligne2.contains(QStringLiteral("(Ł, ź)")))
        << messages.bulles[0].ligne2.toStdString();
    // The full path stays in memory, and the case's identity has been loaded from it, although the
    // file will not be able to keep the location.
    EXPECT_EQ(fondation::CheminDossierSelection(0),
              installation.Racine() + QStringLiteral("Łódź/FERME.ZQV/"));
    EXPECT_EQ(fondation::Fondation().InfoDossier.NomExplSoc.trimmed(), QStringLiteral("GAEC du Moulin"));

    // Stored empty, not as "?ód?/", and said so; the other options are kept.
    fondation::Fondation().Options.AlignementTableau = QStringLiteral("r");
    ASSERT_TRUE(fondation::EcrireOptions(messages));
    // A second bubble, this time from the save: the one shown at the choice does not replace it.
    ASSERT_EQ(messages.bulles.size(), 2);
    EXPECT_EQ(messages.bulles[1].ligne1, QStringLiteral("Option non enregistrable"));
    EXPECT_TRUE(messages.bulles[1].ligne2.contains(
        QStringLiteral(" : l'emplacement du dossier Kalvo n°0 a été enregistré vide.")))
        << messages.bulles[1].ligne2.toStdString();
    // A "?" would mean that a character had been replaced during conversion, leaving a path to
    // some other folder.
    EXPECT_FALSE(LireFichier(fondation::CheminOptions()).contains("?"));
    ASSERT_TRUE(fondation::LireOptions(messages));
    // Reading brings back what was stored: the location is lost, but the name beside it is kept.
    EXPECT_EQ(fondation::Fondation().RepDossier[0], QString());
    EXPECT_EQ(fondation::Fondation().NomDossier[0], QStringLiteral("FERME.ZQV"));
    EXPECT_EQ(fondation::Fondation().Options.AlignementTableau, QStringLiteral("r"));

    // A case the file can hold says nothing.
    const QString ordinaire = installation.EcrireDossier(QStringLiteral("MARTIN.ZQV"), IdentiteSociete(),
                                                         QStringLiteral("Dossiers é"));
    fondation::DefinirLigneCommande(QStringLiteral("CREER ") + MotLigneCommande(u"CREER", ordinaire));
    EXPECT_TRUE(fondation::DossierDepuisLigneCommande(messages));
    fondation::DefinirLigneCommande(QString());
    // Still the two earlier bubbles: "é" fits in Windows-1252, so neither choosing this case nor
    // naming it adds one.
    EXPECT_EQ(messages.bulles.size(), 2);
    EXPECT_EQ(fondation::Fondation().NomDossier[0], QStringLiteral("MARTIN.ZQV"));
    // Characters beyond the basic plane count once each.
    EXPECT_EQ(fondation::CaracteresNonAnsi(QStringLiteral("a\U0001F33Eb\U0001F33E€Ł")),
              (QStringList{QStringLiteral("\U0001F33E"), QStringLiteral("Ł")}));
    // With storable characters only, the reason given is the length, 127 against the limit of 126.
    EXPECT_EQ(fondation::TexteOptionNonEnregistrable(QString(127, u'x')),
              QStringLiteral("plus de 126 caractères"));
}

TEST_F(Options, EcritureImpossibleLaisseLAncienFichierEtLeDit) {
    Remplir(fondation::Fondation());
    ASSERT_TRUE(fondation::EcrireOptions(messages));
    const QByteArray avant = LireFichier(fondation::CheminOptions());
    // A folder in the file's place cannot be replaced by a file.
    const QString autre = fondation::Fondation().Dossiers.RepQuiltar + QStringLiteral("bloque/");
    // Creates a non-empty folder bearing the options file's name, so putting a file in its place
    // must fail.
    QDir().mkpath(autre + QStringLiteral("Editeur.svg/x"));
    // Changing RepQuiltar moves CheminOptions(), so the next save aims at the blocked place.
    fondation::Fondation().Dossiers.RepQuiltar = autre;
    EXPECT_FALSE(fondation::EcrireOptions(messages));
    EXPECT_EQ(messages.bulles.size(), 1);
    EXPECT_TRUE(QFileInfo(autre + QStringLiteral("Editeur.svg/x")).isDir());
    // The path is spelled out because CheminOptions() no longer leads to the first file.
    EXPECT_EQ(LireFichier(installation.Racine() + QStringLiteral("Quiltar/Editeur.svg")), avant);
}

// The options' save leaves the user's copies beside the file, and removes a killed save's
// provisional file but not that of a run still saving.
TEST_F(Options, LaSauvegardeGardeLesCopiesDeLUtilisateur) {
    // A process identifier whose process has ended, taken as a sign that its provisional file is
    // abandoned. Zero means that none could be obtained.
    const qint64 mort = ProcessusTermine();
    ASSERT_NE(mort, 0);
    // Must live until after the save, since its identifier has to belong to a running process when
    // provisional files are sorted.
    const ProcessusVivant vivant;
    ASSERT_NE(vivant.Pid(), 0);
    const QString options = fondation::CheminOptions();
    // The last entry differs from the abandoned file only by its process identifier, so the
    // running process is the only reason to keep it. The others merely begin with the options
    // file's name.
    const QStringList gardes = {options + QStringLiteral(".backup"), options + QStringLiteral(".ancien"),
                                options + QStringLiteral(".sauve2"),
                                NomProvisoireDe(options, vivant.Pid(), QStringLiteral("AbCdEf"))};
    const QString abandonne = NomProvisoireDe(options, mort, QStringLiteral("AbCdEf"));
    for (const QString& f : gardes + QStringList{abandonne})
        installation.EcrireFichier(f, "copie");
    Remplir(fondation::Fondation());
    ASSERT_TRUE(fondation::EcrireOptions(messages));
    for (const QString& f : gardes)
        EXPECT_EQ(LireFichier(f), QByteArray("copie")) << f.toStdString();
    EXPECT_FALSE(QFile::exists(abandonne));
}

namespace {

// The file's identity on disk: a write through a temporary file gives a new one.
ino_t Inode(const QString& chemin) {
    // Gives 0 when the path cannot be examined. The test below first checks the file's size, so
    // the first number it keeps belongs to an existing file.
    struct stat etat {};
    return ::stat(QFile::encodeName(chemin).constData(), &etat) == 0 ? etat.st_ino : 0;
}

} // namespace

TEST_F(Options, EcritesSeulementQuandUneOptionChange) {
    // A new installation: the empty file made at start-up receives the options once.
    QFile::remove(fondation::CheminOptions());
    // Reading recreates the missing file empty. The save must then fill it although no option has
    // changed.
    ASSERT_TRUE(fondation::LireOptions(messages));
    ASSERT_TRUE(fondation::EcrireOptions(messages));
    EXPECT_EQ(QFileInfo(fondation::CheminOptions()).size(), 5760);
    const ino_t premier = Inode(fondation::CheminOptions());
    // The same state saved again: an unchanged inode shows that the file was not replaced, which
    // equal contents could not prove.
    ASSERT_TRUE(fondation::EcrireOptions(messages));
    EXPECT_EQ(Inode(fondation::CheminOptions()), premier);

    // A run that changes nothing leaves alone what another run wrote meanwhile.
    Remplir(fondation::Fondation());
    ASSERT_TRUE(fondation::EcrireOptions(messages));
    const QByteArray ecrit = LireFichier(fondation::CheminOptions());
    // This reading sets the state that the next save is compared with, before the file is altered
    // from outside.
    ASSERT_TRUE(fondation::LireOptions(messages));
    QByteArray autre = ecrit;
    // Byte 2 is the first character of the editor's path, "/" in the file just saved. It serves as
    // the mark of another run.
    autre[2] = 'X';
    installation.EcrireFichier(fondation::CheminOptions(), autre);
    // Nothing has changed in memory since the reading, so the save reports success without
    // writing, and the mark stays.
    ASSERT_TRUE(fondation::EcrireOptions(messages));
    EXPECT_EQ(LireFichier(fondation::CheminOptions()), autre);
    // A change is written whole.
    fondation::Fondation().Options.ModeInsertion = 0;
    // One changed option rewrites the file from memory, so the mark at byte 2 goes as well. Other
    // runs' changes are thus kept only while this run has none of its own.
    ASSERT_TRUE(fondation::EcrireOptions(messages));
    EXPECT_EQ(LireFichier(fondation::CheminOptions()).at(2), ecrit.at(2));
    // Byte 384 opens record 4, the insertion mode, now 0.
    EXPECT_EQ(LireFichier(fondation::CheminOptions()).at(3 * 128), 0);

    // A file that is not exactly what would be written is made so: longer, or record 28 not 1.
    installation.EcrireFichier(fondation::CheminOptions(), LireFichier(fondation::CheminOptions()) + "fin");
    // The file now has three bytes too many. The reading accepts it, and the save brings it back
    // to 5760 bytes even though no option changed.
    ASSERT_TRUE(fondation::LireOptions(messages));
    ASSERT_TRUE(fondation::EcrireOptions(messages));
    EXPECT_EQ(QFileInfo(fondation::CheminOptions()).size(), 5760);
    EXPECT_EQ(messages.Nombre(), 0);
}

TEST_F(Options, FichierIllisibleJamaisRemplaceParLesValeursParDefaut) {
    Remplir(fondation::Fondation());
    ASSERT_TRUE(fondation::EcrireOptions(messages));
    const QByteArray avant = LireFichier(fondation::CheminOptions());
    // Back to default options with the same folders, as at the start of a new run. These defaults
    // are what must not reach the file.
    const fondation::DossiersProgramme dossiers = fondation::Fondation().Dossiers;
    fondation::Fondation() = fondation::EtatFondation{};
    fondation::Fondation().Dossiers = dossiers;
    // The owner may write but not read, so a save would not be stopped by the file's own
    // permissions; leaving the file alone has to be the program's decision.
    ASSERT_TRUE(QFile::setPermissions(fondation::CheminOptions(), QFileDevice::WriteOwner));
    {
        // Permission bits do not stop a root process from reading, so the refusals in this block
        // need ordinary rights.
        DroitsOrdinaires droits;
        EXPECT_FALSE(fondation::LireOptions(messages));
        ASSERT_EQ(messages.bulles.size(), 1);
        EXPECT_TRUE(messages.bulles[0].ligne2.contains(fondation::CheminOptions()));
        EXPECT_TRUE(messages.bulles[0].ligne2.contains(QStringLiteral("pas le droit de le lire")))
            << messages.bulles[0].ligne2.toStdString();
        EXPECT_EQ(fondation::Fondation().Options.CheminEditeur, QString());

        // The end of a run: nothing written over the user's options, nothing more said.
        EXPECT_TRUE(fondation::EcrireOptions(messages));
        EXPECT_EQ(messages.bulles.size(), 1);
        // A change made during the run cannot be kept: the user is told, once.
        fondation::Fondation().Options.ModeInsertion = 1;
        // The changed option makes the save fail, because writing it would also write defaults
        // over the options that were never read. The second call fails too but adds no bubble.
        EXPECT_FALSE(fondation::EcrireOptions(messages));
        EXPECT_FALSE(fondation::EcrireOptions(messages));
        ASSERT_EQ(messages.bulles.size(), 2);
        EXPECT_TRUE(messages.bulles[1].ligne2.contains(fondation::CheminOptions()));
        EXPECT_TRUE(messages.bulles[1].ligne2.contains(QStringLiteral("pas le droit de le lire")));
    }
    // Reading is allowed again so that the test itself can compare the contents.
    ASSERT_TRUE(
        QFile::setPermissions(fondation::CheminOptions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(LireFichier(fondation::CheminOptions()), avant);
}

// Runs without the fixture, on a reset state: these functions work on memory and need no file.
TEST(OptionsMenu, CasesEtOptions) {
    fondation::Fondation() = fondation::EtatFondation{};
    // The menu's box and the stored option are opposites: showing the start-up window is 1 in the
    // menu and 0 in PopupDemarrageMasque.
    fondation::MemoriserAffichagePopup(1);
    EXPECT_EQ(fondation::Fondation().Options.PopupDemarrageMasque, 0);
    EXPECT_TRUE(fondation::PopupDemarrageAAfficher());
    EXPECT_EQ(fondation::EtatOptionsMenu().AfficherPopup, 1);
    fondation::MemoriserAffichagePopup(0);
    EXPECT_EQ(fondation::Fondation().Options.PopupDemarrageMasque, 1);
    EXPECT_EQ(fondation::EtatOptionsMenu().AfficherPopup, 0);
    fondation::Fondation().Options.ModeInsertion = 1;
    EXPECT_TRUE(fondation::EtatOptionsMenu().InsertionALaLigne);
    // Mode 2 is not zero yet leaves the box unticked, so the mode must be compared with 1 and not
    // merely tested for a value.
    fondation::Fondation().Options.ModeInsertion = 2;
    EXPECT_FALSE(fondation::EtatOptionsMenu().InsertionALaLigne);
    fondation::MemoriserConversionOpenOffice(1);
    EXPECT_EQ(fondation::OptionConversionOpenOffice(), 1);
}

// A pipe at the options' path is never opened (it would hold the start for ever) nor replaced;
// a link that leads nowhere is replaced by the new file, and nothing is made where it pointed.
TEST_F(Options, SeulUnFichierOrdinaireEstLuEtRemplace) {
    // Frees the path, so that the pipe can be created there.
    QFile::remove(fondation::CheminOptions());
    {
        const TubeNomme tube(fondation::CheminOptions());
        EXPECT_FALSE(fondation::LireOptions(messages));
        ASSERT_EQ(messages.bulles.size(), 1);
        EXPECT_TRUE(messages.bulles[0].ligne2.contains(fondation::CheminOptions()));
        EXPECT_TRUE(messages.bulles[0].ligne2.contains(QStringLiteral("c'est un tube nommé")))
            << messages.bulles[0].ligne2.toStdString();
        // An option is changed so that the save has a reason to write; it must still refuse to
        // replace the pipe.
        fondation::Fondation().Options.ModeInsertion = 1;
        EXPECT_FALSE(fondation::EcrireOptions(messages));
        EXPECT_FALSE(tube.Ouvert());
        EXPECT_FALSE(QFileInfo(fondation::CheminOptions()).isFile());
        // Clears the path for the link made next.
        QFile::remove(fondation::CheminOptions());
    }
    const QString cible = installation.Racine() + QStringLiteral("ailleurs.svg");
    // The first argument is the target, which does not exist, and the second is the link placed at
    // the options' path.
    ASSERT_TRUE(QFile::link(cible, fondation::CheminOptions()));
    // A dangling link counts as a missing file. Had the creation followed the link, the file would
    // have appeared at the target.
    EXPECT_TRUE(fondation::LireOptions(messages));
    EXPECT_FALSE(QFile::exists(cible));
    EXPECT_TRUE(QFileInfo(fondation::CheminOptions()).isFile());
    EXPECT_FALSE(QFileInfo(fondation::CheminOptions()).isSymLink());
}
