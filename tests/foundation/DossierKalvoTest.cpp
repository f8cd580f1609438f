/*
 * Checks how Kalvo's data is read from disk: the parameter file with its organisations, the
 * identity file of a case, the case named on the command line, and paths written in Windows form.
 * Most tests lay out an installation, call a reader with a recording MessagesEnregistres, then
 * inspect the shared state returned by Fondation(). The parameter tests must call
 * InitialiserDossiers before LireParamKalvo, while the identity tests choose their case through
 * entry 0 of RepDossier and NomDossier. As that state outlives a call, several tests plant an old
 * value first to see whether the reading replaces it or leaves it alone.
 */
#include "foundation/DossierKalvo.h"

#include "foundation/Enregistrement.h"
#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "foundation/LigneCommandeProgramme.h"
#include "kalvo/EcritureKalvo.h"
#include "shell/Demarrage.h"
#include "support/FichiersAtypiques.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/MotsLigneCommande.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Entries 0, 1 and 19 are filled because an error in the record size would not show in the first,
// would shift the second and would shift the twentieth most. The braces of entry 0 follow the
// declaration order of the fields, from Nom to Logo.
std::array<fondation::EnregistrementOrganisme, fondation::NbOrganismes> TroisOrganismes() {
    std::array<fondation::EnregistrementOrganisme, fondation::NbOrganismes> o;
    o[0] = {QStringLiteral("Chambre d'agriculture"),
            QStringLiteral("1 rue Haute"),
            QStringLiteral("Poitiers"),
            QStringLiteral("CA"),
            QStringLiteral("05 00"),
            QStringLiteral("05 01"),
            QStringLiteral("C:\\logo.bmp")};
    o[1].Nom = QStringLiteral("Centre de gestion");
    o[19].Nom = QStringLiteral("Dernier organisme");
    o[19].Sigle = QStringLiteral("DER");
    return o;
}

} // namespace

TEST(ParamKalvo, OrganismesEtIndiceCourantLusAuxBonnesPositions) {
    InstallationKalvo installation;
    installation.EcrireParamKalvo(TroisOrganismes(), 3);
    programme::InitialiserDossiers(installation.DossierProgramme());
    MessagesEnregistres messages;
    ASSERT_EQ(fondation::LireParamKalvo(messages), fondation::ResultatParamKalvo::Lu);
    const fondation::EtatFondation& e = fondation::Fondation();
    EXPECT_EQ(e.NumOrganisme, 3);
    // Texts come back at their fixed width, hence the trimming: this name has 21 characters and is
    // followed by 59 of padding to make 80.
    EXPECT_EQ(e.Organismes[0].Nom.trimmed(), QStringLiteral("Chambre d'agriculture"));
    EXPECT_EQ(e.Organismes[0].Nom.size(), 80); // padding kept, as on disk
    EXPECT_EQ(e.Organismes[0].Logo.trimmed(), QStringLiteral("C:\\logo.bmp"));
    EXPECT_EQ(e.Organismes[1].Nom.trimmed(), QStringLiteral("Centre de gestion"));
    EXPECT_EQ(e.Organismes[19].Sigle.trimmed(), QStringLiteral("DER"));
    EXPECT_EQ(messages.Nombre(), 0);
}

TEST(ParamKalvo, LeDernierChampDonneLOrganismeCourant) {
    InstallationKalvo installation;
    // Two different numbers are set in a file otherwise full of zeros. Getting 3 and not 7 proves
    // that the current organisation comes from PositionNumOrganisme and not from offset 1432.
    QByteArray octets(fondation::TailleParamKalvo, '\0');
    octets[1432] = 7;
    octets[fondation::PositionNumOrganisme] = 3;
    installation.EcrireFichier(installation.Racine() + QStringLiteral("ParamLog/Kalvo.par"), octets);
    programme::InitialiserDossiers(installation.DossierProgramme());
    MessagesEnregistres messages;
    ASSERT_EQ(fondation::LireParamKalvo(messages), fondation::ResultatParamKalvo::Lu);
    EXPECT_EQ(fondation::Fondation().NumOrganisme, 3);
}

TEST(ParamKalvo, FichierAbsentNiCreeNiSignale) {
    InstallationKalvo installation;
    // The folder is there and just the file is missing, so a reader that created the file would
    // succeed and be caught by the existence check below.
    QDir().mkpath(installation.Racine() + QStringLiteral("ParamLog"));
    programme::InitialiserDossiers(installation.DossierProgramme());
    // Left over from an earlier reading, as it were: a missing file must still blank the
    // organisations, although the result is Lu and no message is shown.
    fondation::Fondation().Organismes[4].Nom = QStringLiteral("ancien");
    MessagesEnregistres messages;
    EXPECT_EQ(fondation::LireParamKalvo(messages), fondation::ResultatParamKalvo::Lu);
    EXPECT_FALSE(QFileInfo::exists(installation.Racine() + QStringLiteral("ParamLog/Kalvo.par")));
    EXPECT_TRUE(fondation::Fondation().Organismes[4].Nom.trimmed().isEmpty());
    EXPECT_EQ(messages.Nombre(), 0);
}

TEST(ParamKalvo, FichierIllisibleSignaleAvecSaCausePuisLuCommeAbsent) {
    // Three ways for a path to exist and yet not be readable as a file, each with the cause
    // expected in the message.
    enum class Genre { Tube, Dossier, SansDroits };
    const struct {
        Genre genre;
        QString cause;
    } cas[] = {
        {Genre::Tube, QStringLiteral("c'est un tube nommé, pas un fichier ordinaire")},
        {Genre::Dossier, QStringLiteral("c'est un dossier, pas un fichier")},
        {Genre::SansDroits, QStringLiteral("accès refusé")},
    };
    for (const auto& c : cas) {
        InstallationKalvo installation;
        const QString chemin = installation.Racine() + QStringLiteral("ParamLog/Kalvo.par");
        // Declared outside the switch so that the pipe still exists during the reading and can be
        // questioned afterwards. It stays empty for the two other kinds.
        std::optional<TubeNomme> tube;
        switch (c.genre) {
        case Genre::Tube:
            QDir().mkpath(installation.Racine() + QStringLiteral("ParamLog"));
            tube.emplace(chemin);
            break;
        case Genre::Dossier:
            QDir().mkpath(chemin);
            break;
        case Genre::SansDroits:
            installation.EcrireParamKalvo(TroisOrganismes(), 3);
            // The rights are taken away after the writing, which needs them.
            RendreIllisible(chemin);
            break;
        }
        // Created once the files are in place and kept until the end of the turn, so that it
        // covers the reading. The row without rights means something only if it took effect; the
        // pipe and folder rows do not depend on it.
        const SansPassePartout sansPassePartout;
        if (!sansPassePartout.Efficace() && c.genre == Genre::SansDroits) continue;
        programme::InitialiserDossiers(installation.DossierProgramme());
        // Old values that the failed reading must wipe: the name ends up blank and the number goes
        // from 5 to 0, as for a missing file. The difference lies in the result, ErreurLecture,
        // and in the message box.
        fondation::Fondation().Organismes[1].Nom = QStringLiteral("ancien");
        fondation::Fondation().NumOrganisme = 5;
        MessagesEnregistres messages;
        EXPECT_EQ(fondation::LireParamKalvo(messages), fondation::ResultatParamKalvo::ErreurLecture)
            << qPrintable(c.cause);
        ASSERT_EQ(messages.boites.size(), 1);
        // Only the beginning is compared, so the box may say more after the path and the cause.
        EXPECT_TRUE(messages.boites[0].startsWith(fondation::FichierIllisible(chemin, c.cause)))
            << qPrintable(messages.boites[0]);
        EXPECT_TRUE(fondation::Fondation().Organismes[1].Nom.trimmed().isEmpty());
        EXPECT_EQ(fondation::Fondation().NumOrganisme, 0);
        // Opening a named pipe for reading normally blocks until something writes to it, so the
        // reader has to recognise the pipe before opening it. For the other kinds the optional is
        // empty and the condition is false.
        EXPECT_FALSE(tube && tube->Ouvert());
    }
}

TEST(ParamKalvo, FichierCourtLuCommeCompleteDeZeros) {
    InstallationKalvo installation;
    const QByteArray complet = OctetsParamKalvo(TroisOrganismes(), 3);
    // Two things are tried at once: the folder and file names differ in case from
    // ParamLog/Kalvo.par used elsewhere, and the content stops after 400 bytes.
    installation.EcrireFichier(installation.Racine() + QStringLiteral("paramlog/KALVO.PAR"),
                               complet.left(400));
    programme::InitialiserDossiers(installation.DossierProgramme());
    MessagesEnregistres messages;
    ASSERT_EQ(fondation::LireParamKalvo(messages), fondation::ResultatParamKalvo::Lu);
    // The first name lies within the 400 bytes kept and is read normally. Entry 19 and the current
    // number, written as 3 in the full record, lie beyond them and come out blank and 0, without
    // an error.
    EXPECT_EQ(fondation::Fondation().Organismes[0].Nom.trimmed(), QStringLiteral("Chambre d'agriculture"));
    EXPECT_TRUE(fondation::Fondation().Organismes[19].Nom.trimmed().isEmpty());
    EXPECT_EQ(fondation::Fondation().NumOrganisme, 0);
}

TEST(DossierKalvo, EnregistrementDIdentiteLuChampParChamp) {
    InstallationKalvo installation;
    const fondation::EnregistrementDossier identite = IdentiteSociete();
    installation.EcrireDossier(QStringLiteral("FERME.ZQV"), identite);
    // The selection is made of the parent folder and the case name. The name serves twice, for the
    // case folder and for the identity file inside it: Dossiers/FERME.ZQV/FERME.ZQV.
    fondation::Fondation().RepDossier[0] = installation.Racine() + QStringLiteral("Dossiers/");
    fondation::Fondation().NomDossier[0] = QStringLiteral("FERME.ZQV");
    MessagesEnregistres messages;
    ASSERT_TRUE(fondation::LireEnregistrementDossier(messages));
    const fondation::EnregistrementDossier& d = fondation::Fondation().InfoDossier;
    EXPECT_EQ(d.NomExplSoc.trimmed(), QStringLiteral("GAEC du Moulin"));
    EXPECT_EQ(d.PremiereAnnee, 2025);
    EXPECT_EQ(d.NbAnEtude, 5);
    EXPECT_EQ(d.TypeSoc, 1);
    // The line break inside the text is a lone carriage return and must come back unchanged.
    EXPECT_EQ(d.DescProjet.trimmed(), QStringLiteral("Ligne un\rLigne deux"));
    EXPECT_EQ(d.DateDebut, QStringLiteral("01/07/2025"));
    EXPECT_EQ(d.NbAssocies, 3);
    EXPECT_EQ(d.NomAss[1].trimmed(), QStringLiteral("Hélène Moreau"));
    EXPECT_EQ(d.AssocieJA[2], 1);
    // Dates are kept as text, so a masked one survives as it was written instead of being rejected
    // or converted.
    EXPECT_EQ(d.AssNesLe[1], QStringLiteral("**/**/****"));
    // The first index chooses between two parallel lists, here a product in list 0 and a buyer in
    // list 1; the second index is the row.
    EXPECT_EQ(d.ModeCom[0][1].trimmed(), QStringLiteral("Lait"));
    EXPECT_EQ(d.ModeCom[1][6].trimmed(), QStringLiteral("Négociant"));
    EXPECT_EQ(d.MoisTva, 6);
    EXPECT_EQ(d.Devise, 1);
    EXPECT_EQ(d.Fax.trimmed(), QStringLiteral("05 49 00 00 02"));
}

TEST(DossierKalvo, PositionsDuModeDeCommercialisation) {
    // (0, i) at 1494 + 80 i and (1, i) at 1534 + 80 i: the first index varies fastest.
    fondation::EcrivainEnregistrement e(fondation::EnregistrementDossier::Taille);
    // For row 3 the offsets are 1494 + 240 = 1734 and 1534 + 240 = 1774. The two 40-character
    // fields touch, so an error in the stride or swapped indices would bring back other text.
    e.Texte(1494 + 80 * 3, 40, QStringLiteral("Broutards"));
    e.Texte(1534 + 80 * 3, 40, QStringLiteral("Négociant"));
    // The record is decoded straight from memory, which tests the offsets without any file or
    // selection.
    const fondation::EnregistrementDossier d =
        fondation::DecoderDossier(fondation::LecteurEnregistrement(e.Resultat()));
    EXPECT_EQ(d.ModeCom[0][3].trimmed(), QStringLiteral("Broutards"));
    EXPECT_EQ(d.ModeCom[1][3].trimmed(), QStringLiteral("Négociant"));
}

TEST(DossierKalvo, FichierDIdentiteSupprimeVideLeNomSansToucherInfoDossier) {
    InstallationKalvo installation;
    const QString dossierCas = installation.EcrireDossier(QStringLiteral("FERME.ZQV"), IdentiteSociete());
    // The case folder itself stays; just the identity file inside it goes.
    QFile::remove(dossierCas + QStringLiteral("FERME.ZQV"));
    // A mark to show that InfoDossier is not overwritten when there is nothing to read.
    fondation::Fondation().InfoDossier.NomExplSoc = QStringLiteral("précédent");
    fondation::Fondation().RepDossier[0] = installation.Racine() + QStringLiteral("Dossiers/");
    fondation::Fondation().NomDossier[0] = QStringLiteral("FERME.ZQV");
    MessagesEnregistres messages;
    // A missing identity file is no failure: the call returns true and empties the case name, but
    // keeps the parent folder, which still exists.
    EXPECT_TRUE(fondation::LireEnregistrementDossier(messages));
    EXPECT_TRUE(fondation::Fondation().NomDossier[0].isEmpty());
    EXPECT_FALSE(fondation::Fondation().RepDossier[0].isEmpty());
    EXPECT_EQ(fondation::Fondation().InfoDossier.NomExplSoc, QStringLiteral("précédent"));
}

TEST(DossierKalvo, DossierParentDisparuVideLesDeuxEntrees) {
    InstallationKalvo installation;
    // This folder is not created, so the parent is missing as well. Both entries are then emptied,
    // whereas a missing identity file alone costs just the name.
    fondation::Fondation().RepDossier[0] = installation.Racine() + QStringLiteral("Ailleurs/");
    fondation::Fondation().NomDossier[0] = QStringLiteral("FERME.ZQV");
    MessagesEnregistres messages;
    EXPECT_TRUE(fondation::LireEnregistrementDossier(messages));
    EXPECT_TRUE(fondation::Fondation().NomDossier[0].isEmpty());
    EXPECT_TRUE(fondation::Fondation().RepDossier[0].isEmpty());
}

TEST(DossierKalvo, FichierDIdentiteCourtLuCommeEnregistrementVide) {
    InstallationKalvo installation;
    const QString dossierCas = installation.Racine() + QStringLiteral("Dossiers/Petit.zqv/");
    // The file is PETIT.ZQV in the folder Petit.zqv, so it must be found whatever its case. Its
    // six bytes cover just the start of the first field, CheminDoss.
    installation.EcrireFichier(dossierCas + QStringLiteral("PETIT.ZQV"), QByteArray("Chemin", 6));
    // The parent folder is given without its final separator here, unlike in the other tests, and
    // must work all the same.
    fondation::Fondation().RepDossier[0] = installation.Racine() + QStringLiteral("Dossiers");
    fondation::Fondation().NomDossier[0] = QStringLiteral("Petit.zqv");
    MessagesEnregistres messages;
    ASSERT_TRUE(fondation::LireEnregistrementDossier(messages));
    EXPECT_EQ(fondation::Fondation().InfoDossier.CheminDoss.trimmed(), QStringLiteral("Chemin"));
    // Numbers beyond the end of the short file read as 0, and the call still succeeds.
    EXPECT_EQ(fondation::Fondation().InfoDossier.NbAnEtude, 0);
    // The selection keeps the spelling it was given and does not take on that of the file.
    EXPECT_EQ(fondation::Fondation().NomDossier[0], QStringLiteral("Petit.zqv"));
}

TEST(DossierKalvo, FichierDIdentiteQuiNEstPasUnFichierSignale) {
    InstallationKalvo installation;
    const QString dossierCas = installation.Racine() + QStringLiteral("Dossiers/FERME.ZQV/");
    QDir().mkpath(dossierCas);
    // A pipe stands where the identity file should be: something is there, so this must not be
    // treated as a missing file.
    const TubeNomme tube(dossierCas + QStringLiteral("FERME.ZQV"));
    fondation::Fondation().RepDossier[0] = installation.Racine() + QStringLiteral("Dossiers/");
    fondation::Fondation().NomDossier[0] = QStringLiteral("FERME.ZQV");
    MessagesEnregistres messages;
    // False is kept for a file that exists but cannot be read. The bubble then gives the path on
    // its second line and the cause on its third.
    EXPECT_FALSE(fondation::LireEnregistrementDossier(messages));
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_TRUE(messages.bulles[0].ligne2.contains(dossierCas + QStringLiteral("FERME.ZQV")));
    EXPECT_EQ(messages.bulles[0].ligne3, fondation::DescriptionTechnique(QStringLiteral(
                                             "c'est un tube nommé, pas un fichier ordinaire")));
    // As for the parameter file, the pipe must be recognised without being opened, since opening
    // it could block the reading.
    EXPECT_FALSE(tube.Ouvert());
}

// A link that loops is no missing file: the case keeps its name and the cause is told.
TEST(DossierKalvo, FichierDIdentiteEnLienQuiBoucleSignale) {
    InstallationKalvo installation;
    const QString dossierCas = installation.Racine() + QStringLiteral("Dossiers/FERME.ZQV/");
    QDir().mkpath(dossierCas);
    const QString identite = dossierCas + QStringLiteral("FERME.ZQV");
    // The link points to itself. A plain existence test follows links and would answer false here,
    // which would pass for a missing file and empty the case name.
    ASSERT_TRUE(QFile::link(identite, identite));
    fondation::Fondation().RepDossier[0] = installation.Racine() + QStringLiteral("Dossiers/");
    fondation::Fondation().NomDossier[0] = QStringLiteral("FERME.ZQV");
    MessagesEnregistres messages;
    EXPECT_FALSE(fondation::LireEnregistrementDossier(messages));
    EXPECT_EQ(fondation::Fondation().NomDossier[0], QStringLiteral("FERME.ZQV"));
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_TRUE(messages.bulles[0].ligne2.contains(identite));
    EXPECT_EQ(messages.bulles[0].ligne3,
              fondation::DescriptionTechnique(QStringLiteral("trop de liens symboliques")));
}

TEST(DossierKalvo, CasDeLaLigneDeCommande) {
    InstallationKalvo installation;
    // The parent folder has a space in its name, the character that separates the words of a
    // command line, so the rows below have to write it in another way.
    installation.EcrireDossier(QStringLiteral("FERME.ZQV"), IdentiteSociete(),
                               QStringLiteral("Mes dossiers"));
    struct Cas {
        QString mot2;
        QString rep, nom;
    };
    const QString racine = installation.Racine();
    // The installation's own folder as the user writes it in the word.
    const QString mot = QStringLiteral("CREER ") + MotLigneCommande(u"CREER", racine);
    // The mark #zqv#, in either case, stands for a space: Mes#zqv#dossiers becomes "Mes dossiers".
    // A final separator changes nothing, and the third row reaches the same folder with a drive
    // letter and backslashes.
    const QList<Cas> cas = {
        {mot + QStringLiteral("Mes#zqv#dossiers/FERME.ZQV"), racine + QStringLiteral("Mes dossiers/"),
         QStringLiteral("FERME.ZQV")},
        {mot + QStringLiteral("Mes#ZQV#dossiers/FERME.ZQV/"), racine + QStringLiteral("Mes dossiers/"),
         QStringLiteral("FERME.ZQV")},
        {QStringLiteral("CREER C:") + MotLigneCommande(u"CREER", QString(racine).replace(u'/', u'\\')) +
             QStringLiteral("Mes#zqv#dossiers\\FERME.ZQV\\"),
         racine + QStringLiteral("Mes dossiers/"), QStringLiteral("FERME.ZQV")},
    };
    for (const Cas& c : cas) {
        // The state is reset for each row; otherwise the selection left by the row before, which
        // is the same, would hide a failure.
        fondation::Fondation() = fondation::EtatFondation{};
        fondation::DefinirLigneCommande(c.mot2);
        MessagesEnregistres messages;
        EXPECT_TRUE(fondation::DossierDepuisLigneCommande(messages));
        EXPECT_EQ(fondation::Fondation().RepDossier[0], c.rep) << c.mot2.toStdString();
        EXPECT_EQ(fondation::Fondation().NomDossier[0], c.nom) << c.mot2.toStdString();
        // The call does more than fill the selection: it also reads the identity record of the
        // case it found.
        EXPECT_EQ(fondation::Fondation().InfoDossier.NomExplSoc.trimmed(), QStringLiteral("GAEC du Moulin"));
    }
    // A word without any separator leaves the selection as it was.
    fondation::Fondation() = fondation::EtatFondation{};
    // A valid selection is planted so that AUTRE.ZQV, which has no separator, can be seen to leave
    // it in place.
    fondation::Fondation().RepDossier[0] = racine + QStringLiteral("Mes dossiers/");
    fondation::Fondation().NomDossier[0] = QStringLiteral("FERME.ZQV");
    fondation::DefinirLigneCommande(QStringLiteral("CREER AUTRE.ZQV"));
    MessagesEnregistres messages;
    EXPECT_TRUE(fondation::DossierDepuisLigneCommande(messages));
    EXPECT_EQ(fondation::Fondation().NomDossier[0], QStringLiteral("FERME.ZQV"));
    // The command line is shared by the whole process and is emptied here so that later tests do
    // not find this one.
    fondation::DefinirLigneCommande(QString());
}

TEST(DossierKalvo, CheminsEcritsParKalvoSousWindows) {
    InstallationKalvo installation;
    const QString kalvo = installation.Racine();
    // Written on disk as Logo.PNG, while the paths below say logo.png: the expected results carry
    // the spelling found on disk.
    installation.EcrireFichier(kalvo + QStringLiteral("Quiltar/Images/Logo.PNG"), "png");
    QDir().mkpath(kalvo + QStringLiteral("Dossiers/FERME.ZQV"));
    // The real place of the installation in Windows form, with a drive letter and backslashes,
    // used after the table.
    const QString windows = u'C' + QStringLiteral(":") + QString(kalvo).replace(u'/', u'\\');
    const struct {
        const char* ecrit;
        QString attendu;
    } cas[] = {
        // Kalvo's folder on Windows is not this one: the path is found under it, case aside.
        {"C:\\Kalvo\\Quiltar\\Images\\logo.png", kalvo + QStringLiteral("Quiltar/Images/Logo.PNG")},
        {"c:\\KALVO\\DOSSIERS\\", kalvo + QStringLiteral("Dossiers/")},
        {"D:\\Apps\\Kalvo\\Dossiers\\ferme.zqv\\", kalvo + QStringLiteral("Dossiers/FERME.ZQV/")},
        // Found nowhere: read as it stands, and never looked for above Kalvo's folder.
        {"C:\\Nulle\\Part\\logo.png", QStringLiteral("/Nulle/Part/logo.png")},
        {"C:\\..\\Quiltar\\Images\\Absent.png", QStringLiteral("/../Quiltar/Images/Absent.png")},
        // A path of this system is taken as it is, there or not.
        {"/ailleurs/Dossiers/", QStringLiteral("/ailleurs/Dossiers/")},
        {"", QString()},
    };
    for (const auto& c : cas)
        EXPECT_EQ(fondation::CheminKalvo(QString::fromUtf8(c.ecrit), kalvo), c.attendu) << c.ecrit;
    // A Windows path that names this very place is that place.
    EXPECT_EQ(fondation::CheminKalvo(windows + QStringLiteral("Dossiers\\"), QStringLiteral("/autre/")),
              kalvo + QStringLiteral("Dossiers/"));
    // Without Kalvo's folder, under the current folder, as every folder then.
    const QString courant = QDir::currentPath();
    // With an empty Kalvo folder the search starts from the current folder, so the installation is
    // made current and the expected result is a relative path.
    ASSERT_TRUE(QDir::setCurrent(kalvo));
    EXPECT_EQ(fondation::CheminKalvo(QStringLiteral("C:\\Kalvo\\Quiltar\\Images\\logo.png"), QString()),
              QStringLiteral("Quiltar/Images/Logo.PNG"));
    // The current folder belongs to the whole process and is put back for the tests that follow.
    QDir::setCurrent(courant);
}
