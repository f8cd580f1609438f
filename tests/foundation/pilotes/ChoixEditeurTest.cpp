/*
 * Tests how the word processor is chosen: from a path to its executable name, driver and displayed
 * name, then the checks made when a choice is validated, the search through folders and the state
 * of the choice window. The functions read and change the options object they are handed, often
 * the program-wide fondation::Fondation().Options. Recorders stand for the window, the message
 * boxes and the progress gauge, and throwaway folder trees for the disk. DetecterEditeurs also
 * leaves the paths it found in a shared list that later calls draw on, so it has to run before
 * them.
 */
#include "foundation/Enregistrement.h"
#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "shell/Demarrage.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Stops the searches whose number is listed (counted from 1).
class JaugeQuiArrete : public ProgressionEnregistree {
public:
    QList<int> arrets;
    // Raised by each Demarrer, so it holds the number of the search in progress, and 0 before the
    // first.
    int recherche = 0;
    QStringList titres;
    void Demarrer(const QString& titre, int max) override {
        ++recherche;
        titres << titre;
        ProgressionEnregistree::Demarrer(titre, max);
    }
    // Stays true for the whole of a listed search and turns false when the next one starts. With
    // arrets = {2}, searches 1 and 3 run to their end.
    bool Annulee() const override { return arrets.contains(recherche); }
};

// A temporary folder tree to search in, deleted with the object. Paths are given relative to the
// root, which ends in "/" so that they can simply be appended.
class Arbre {
public:
    Arbre() { racine_ = dossier_.path() + u'/'; }
    const QString& Racine() const { return racine_; }
    void Fichier(const QString& chemin) {
        QDir().mkpath(QFileInfo(racine_ + chemin).absolutePath());
        EcrireFichierTest(racine_ + chemin, "#!/bin/sh\n");
    }
    void Dossier(const QString& chemin) { QDir().mkpath(racine_ + chemin); }

private:
    QTemporaryDir dossier_;
    QString racine_;
};

// Reads the first record of the options file: two length bytes, low byte first, then that many
// Latin-1 characters. "/usr/bin/soffice" is stored as 16, 0 and its 16 characters; a length of 300
// would be 44, 1 (44 + 256). The casts are needed because char may be signed, and a byte of 128 or
// more would turn negative and spoil the sum. The file must hold at least two bytes.
QString Enregistrement1() {
    const QByteArray octets = LireFichier(fondation::CheminOptions());
    const int longueur = static_cast<unsigned char>(octets[0]) | (static_cast<unsigned char>(octets[1]) << 8);
    return QString::fromLatin1(octets.mid(2, longueur));
}

} // namespace

TEST(ChoixEditeur, NomExeEtPiloteChoisi) {
    InstallationKalvo installation;
    // The name is the last part of the path, in small letters, without outer blanks or a trailing
    // separator, and "\" and "/" both separate. It alone decides the driver. An unknown program
    // has no driver and is shown by its name without extension, with a capital: "writer.sh" gives
    // "Writer". An empty or blank path gives "Aucun".
    const struct {
        const char* chemin;
        const char* nom;
        pilotes::Editeur editeur;
        const char* affiche;
    } cas[] = {
        {"C:\\Office\\WINWORD.EXE\\", "winword.exe", pilotes::Editeur::Word, "Microsoft Word"},
        {"C:\\Office\\WINWORD.EXE", "winword.exe", pilotes::Editeur::Word, "Microsoft Word"},
        {"C:\\Lotus\\WordPro.exe", "wordpro.exe", pilotes::Editeur::WordPro, "Lotus Word Pro"},
        {"/usr/lib/libreoffice/program/soffice/", "soffice", pilotes::Editeur::OpenOffice, "Sun OpenOffice"},
        {"/usr/lib/libreoffice/program/soffice.bin", "soffice.bin", pilotes::Editeur::OpenOffice,
         "Sun OpenOffice"},
        {"  /usr/bin/LibreOffice  ", "libreoffice", pilotes::Editeur::OpenOffice, "Sun OpenOffice"},
        {"C:\\OpenOffice\\program\\soffice.exe", "soffice.exe", pilotes::Editeur::OpenOffice,
         "Sun OpenOffice"},
        {"C:\\Outils\\Editeur.exe", "editeur.exe", pilotes::Editeur::Aucun, "Editeur"},
        {"/opt/bin/notepad", "notepad", pilotes::Editeur::Aucun, "Notepad"},
        {"/usr/bin/writer.sh", "writer.sh", pilotes::Editeur::Aucun, "Writer"},
        {"", "", pilotes::Editeur::Aucun, "Aucun"},
        {"   ", "", pilotes::Editeur::Aucun, "Aucun"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chemin);
        // The first two functions read the path from the options, so it is set again for each
        // case; NomEditeurAffiche takes the path itself.
        fondation::Fondation().Options.CheminEditeur = QString::fromLatin1(c.chemin);
        EXPECT_EQ(pilotes::NomExeEditeur(fondation::Fondation().Options), QString::fromLatin1(c.nom));
        EXPECT_EQ(pilotes::EditeurLie(fondation::Fondation().Options), c.editeur);
        EXPECT_EQ(pilotes::NomEditeurAffiche(QString::fromLatin1(c.chemin)), QString::fromLatin1(c.affiche));
    }
}

TEST(ChoixEditeur, VerifierEtValiderLeChoix) {
    InstallationKalvo installation;
    programme::InitialiserDossiers(installation.DossierProgramme());
    // RepQuiltar is read after InitialiserDossiers has run, and the folder is made before the
    // options are written below.
    QDir().mkpath(fondation::Fondation().Dossiers.RepQuiltar);
    MessagesEnregistres messages;
    FenetreEnregistree fenetre;
    int choixOuverts = 0;
    // With no word processor linked, the check calls the function that opens the choice. The label
    // is not touched and keeps its starting text.
    pilotes::VerifierEditeur(fondation::Fondation().Options, fenetre, [&] { ++choixOuverts; });
    EXPECT_EQ(choixOuverts, 1);
    EXPECT_EQ(fenetre.lblEditeur, QStringLiteral("(vide)"));

    pilotes::ValiderEditeur(fondation::Fondation().Options, QStringLiteral(" /usr/bin/soffice "), fenetre,
                            messages, [&messages] { fondation::EcrireOptions(messages); });
    EXPECT_EQ(fondation::Fondation().Options.CheminEditeur, QStringLiteral("/usr/bin/soffice"));
    EXPECT_EQ(Enregistrement1(), QStringLiteral("/usr/bin/soffice"));
    EXPECT_EQ(fenetre.lblEditeur, QStringLiteral("Sun OpenOffice"));
    // The start-up check gives it its trailing separator; the driver is still found.
    pilotes::VerifierEditeur(fondation::Fondation().Options, fenetre, [&] { ++choixOuverts; });
    // Still 1: with a path in the options the check does not open the choice again.
    EXPECT_EQ(choixOuverts, 1);
    EXPECT_EQ(fondation::Fondation().Options.CheminEditeur, QStringLiteral("/usr/bin/soffice/"));
    EXPECT_EQ(pilotes::EditeurLie(fondation::Fondation().Options), pilotes::Editeur::OpenOffice);
    EXPECT_TRUE(messages.boites.isEmpty());

    // An empty choice warns, then unlinks the word processor all the same.
    pilotes::ValiderEditeur(fondation::Fondation().Options, QStringLiteral("  "), fenetre, messages,
                            [&messages] { fondation::EcrireOptions(messages); });
    // One box for the empty choice, and the write still takes place: the record read back is now
    // empty.
    ASSERT_EQ(messages.boites.size(), 1);
    EXPECT_EQ(messages.boites[0], QStringLiteral("Le chemin de l'éditeur choisi est vide !"));
    EXPECT_EQ(Enregistrement1(), QString());
    EXPECT_EQ(fenetre.lblEditeur, QStringLiteral("Aucun"));
    EXPECT_EQ(pilotes::EditeurLie(fondation::Fondation().Options), pilotes::Editeur::Aucun);
}

// The choice works on the options it is handed; the program's own stay as they were.
TEST(ChoixEditeur, LesOptionsDonneesSeulesChangent) {
    InstallationKalvo installation;
    // A path of its own for the program-wide options, so that the end of the test can tell whether
    // a call wrote there instead of in the local object.
    fondation::Fondation().Options.CheminEditeur = u"C:\\Office\\WINWORD.EXE"_s;
    MessagesEnregistres messages;
    FenetreEnregistree fenetre;
    fondation::OptionsEditeurSvg options;
    int enregistrements = 0;
    // The expectations inside the callback fix the order: path trimmed and stored, then saved,
    // then the label changed. Saving earlier would write the old path.
    pilotes::ValiderEditeur(options, u" /usr/bin/soffice "_s, fenetre, messages, [&] {
        // Written once the choice is in the options, before the name shows.
        EXPECT_EQ(options.CheminEditeur, u"/usr/bin/soffice"_s);
        EXPECT_EQ(fenetre.lblEditeur, u"(vide)"_s);
        ++enregistrements;
    });
    EXPECT_EQ(enregistrements, 1);
    EXPECT_EQ(fenetre.lblEditeur, u"Sun OpenOffice"_s);
    EXPECT_EQ(pilotes::NomExeEditeur(options), u"soffice"_s);
    EXPECT_EQ(pilotes::EditeurLie(options), pilotes::Editeur::OpenOffice);
    int choixOuverts = 0;
    pilotes::VerifierEditeur(options, fenetre, [&] { ++choixOuverts; });
    EXPECT_EQ(choixOuverts, 0);
    EXPECT_EQ(options.CheminEditeur, u"/usr/bin/soffice/"_s);
    // Stores the trimmed path and shows the name, with no callback for saving.
    pilotes::AfficherEditeur(options, u" C:\\Lotus\\WordPro.exe "_s, fenetre);
    EXPECT_EQ(options.CheminEditeur, u"C:\\Lotus\\WordPro.exe"_s);
    EXPECT_EQ(fenetre.lblEditeur, u"Lotus Word Pro"_s);
    EXPECT_EQ(fondation::Fondation().Options.CheminEditeur, u"C:\\Office\\WINWORD.EXE"_s);
    EXPECT_EQ(pilotes::EditeurLie(fondation::Fondation().Options), pilotes::Editeur::Word);

    // The search shows the handed options' link and conversion.
    MessagesEnregistres recherche;
    ProgressionEnregistree jauge;
    Arbre arbre;
    arbre.Fichier(u"lo/soffice"_s);
    // The link is the very path the search will find, which is why LibreOffice's button comes back
    // selected.
    options.CheminEditeur = arbre.Racine() + u"lo/soffice"_s;
    options.ConversionDocOpenOffice = 1;
    const pilotes::EtatChoixEditeur etat =
        pilotes::DetecterEditeurs(options, jauge, recherche, arbre.Racine());
    EXPECT_EQ(etat.lblPathEditeur, options.CheminEditeur);
    EXPECT_TRUE(etat.optionSelectionnee[pilotes::IndexOpenOffice]);
    EXPECT_EQ(etat.conversion, 1);
    EXPECT_EQ(fondation::Fondation().Options.ConversionDocOpenOffice, 0);
}

TEST(ChoixEditeur, RechercheEnLargeur) {
    MessagesEnregistres messages;
    Arbre arbre;
    // Found in the shallower folder whatever the order of the folders.
    arbre.Fichier(QStringLiteral("B/C/winword.exe"));
    // One level deep against two for B/C/winword.exe, so a search level by level must return this
    // one. The name is matched without regard to case, and the path comes back as spelled on disk.
    arbre.Fichier(QStringLiteral("A/WINWORD.EXE"));
    // Hidden folders, folders of that name and links to folders are not taken.
    arbre.Fichier(QStringLiteral(".cache/soffice"));
    // This folder and the hidden file both lie nearer the root than E/F/G/soffice, so accepting
    // either would give the wrong path.
    arbre.Dossier(QStringLiteral("D/soffice"));
    arbre.Fichier(QStringLiteral("E/F/G/soffice"));
    arbre.Dossier(QStringLiteral("boucle"));
    // The link leads back to the root. If it were followed, the search for wordpro.exe, which
    // finds nothing, would go round without end.
    QFile::link(arbre.Racine(), arbre.Racine() + QStringLiteral("boucle/retour"));
    ProgressionEnregistree jauge;
    EXPECT_EQ(pilotes::ChercherExecutable(QStringLiteral("winword.exe"), jauge, messages, arbre.Racine()),
              arbre.Racine() + QStringLiteral("A/WINWORD.EXE"));
    EXPECT_EQ(pilotes::ChercherExecutable(QStringLiteral("soffice"), jauge, messages, arbre.Racine()),
              arbre.Racine() + QStringLiteral("E/F/G/soffice"));
    EXPECT_EQ(pilotes::ChercherExecutable(QStringLiteral("wordpro.exe"), jauge, messages, arbre.Racine()),
              QString());
    // The gauge: 10 at the start, 5 more per folder up to 90, 100 at the end.
    EXPECT_EQ(jauge.valeurs.first(), 10);
    EXPECT_EQ(jauge.valeurs[1], 15);
    EXPECT_EQ(jauge.valeurs.last(), 100);
    EXPECT_TRUE(jauge.terminee);
    for (int valeur : jauge.valeurs)
        EXPECT_TRUE(valeur <= 90 || valeur == 100) << valeur;
    EXPECT_TRUE(messages.boites.isEmpty());
    // Many folders: the bar stops at 90 until the end.
    Arbre large;
    for (int i = 0; i < 25; ++i)
        large.Dossier(QStringLiteral("d%1").arg(i));
    ProgressionEnregistree jaugeLarge;
    EXPECT_EQ(pilotes::ChercherExecutable(QStringLiteral("soffice"), jaugeLarge, messages, large.Racine()),
              QString());
    // 28 values: the starting 10, one for each of 26 folders (the root and its 25), and the final
    // 100. Value n is 10 + 5n, which reaches 90 at n = 16, so value 17 would be 95 without the
    // limit and value 26 is the last folder's.
    EXPECT_EQ(jaugeLarge.valeurs.size(), 28);
    EXPECT_EQ(jaugeLarge.valeurs[17], 90);
    EXPECT_EQ(jaugeLarge.valeurs[26], 90);
}

TEST(ChoixEditeur, DetectionArreteeEtChoixPrepare) {
    InstallationKalvo installation;
    MessagesEnregistres messages;
    Arbre arbre;
    arbre.Fichier(QStringLiteral("Office/winword.exe"));
    arbre.Fichier(QStringLiteral("Lotus/wordpro.exe"));
    arbre.Fichier(QStringLiteral("libreoffice/program/soffice"));
    const QString soffice = arbre.Racine() + QStringLiteral("libreoffice/program/soffice");
    fondation::Fondation().Options.CheminEditeur = soffice + u'/';
    fondation::Fondation().Options.ConversionDocOpenOffice = 1;
    // The user stops the search for Word Pro; the search for LibreOffice goes on.
    JaugeQuiArrete jauge;
    jauge.arrets << 2;
    const pilotes::EtatChoixEditeur etat =
        pilotes::DetecterEditeurs(fondation::Fondation().Options, jauge, messages, arbre.Racine());
    EXPECT_EQ(jauge.titres, QStringList({u"Recherche de winword.exe sur votre PC"_s,
                                         u"Recherche de wordpro.exe sur votre PC"_s,
                                         u"Recherche de soffice sur votre PC"_s}));
    ASSERT_EQ(messages.boites.size(), 1);
    EXPECT_EQ(messages.boites[0], QStringLiteral("Recherche de wordpro.exe annulée."));
    // In the order Word, Word Pro, LibreOffice. Word Pro's file exists in the tree, but its search
    // was stopped, so its button stays off.
    EXPECT_EQ(etat.optionActive, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(pilotes::CheminsEditeursTrouves()[pilotes::IndexOpenOffice], soffice);
    EXPECT_TRUE(etat.conversionActive);
    EXPECT_EQ(etat.conversion, 1);
    // The linked path, with its trailing separator, selects LibreOffice's button once shown.
    EXPECT_EQ(etat.lblPathEditeur, soffice + u'/');
    EXPECT_EQ(etat.optionSelectionnee, (std::array<bool, 3>{false, false, true}));
    // Takes just the state of the buttons: the path returned comes from those found by the last
    // DetecterEditeurs.
    EXPECT_EQ(pilotes::AfficherCheminEditeurChoisi({true, false, false}),
              std::optional<QString>(arbre.Racine() + QStringLiteral("Office/winword.exe")));
    EXPECT_EQ(pilotes::AfficherCheminEditeurChoisi({false, false, false}), std::nullopt);
    // The same executable name in another folder selects nothing: the whole path has to match.
    EXPECT_EQ(pilotes::CocherEditeur(QStringLiteral("/autre/soffice")),
              (std::array<bool, 3>{false, false, false}));
    // Any file picked with "Chercher" is kept as it is.
    EXPECT_EQ(pilotes::CheminEditeurParcouru(QStringLiteral(" /opt/editeur ")),
              std::optional<QString>(u"/opt/editeur"_s));
    EXPECT_EQ(pilotes::CheminEditeurParcouru(QString()), std::nullopt);

    // Without LibreOffice the conversion option is off and cannot be set.
    Arbre vide;
    // The same gauge is used again, and its count goes on from 3. These are searches 4 to 6, so
    // the stop set for number 2 no longer applies.
    const pilotes::EtatChoixEditeur rien =
        pilotes::DetecterEditeurs(fondation::Fondation().Options, jauge, messages, vide.Racine());
    EXPECT_EQ(rien.optionActive, (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(rien.conversionActive);
    // The option was set to 1 above; the window still gets 0 because no LibreOffice was found.
    EXPECT_EQ(rien.conversion, 0);
}
