/*
 * Checks what the information codes of a model become, from the farm's identity to its exercise
 * dates, project text, case date and organisations. The tests write a case record into a temporary
 * installation, select it, and pass a model made of one code through the interpreter, which
 * replaces the code in place. Three outcomes recur: a value in RTF, \~ where the value is empty,
 * and the code left as written when it is unknown or cannot be worked out. The organisations and
 * folder settings are set directly in the shared Fondation(), while the case fields go through the
 * record.
 */
#include "generator/ChampsInformation.h"

#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "generator/CellulesRtf.h"
#include "generator/ContexteGeneration.h"
#include "generator/Interpreteur.h"
#include "support/FichiersAtypiques.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QBuffer>
#include <QImage>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// A generation bench over the current case, today being 14 June 2008.
struct Banc {
    // Declared before the context, which is built last from the shared state and the three
    // doubles.
    InstallationKalvo installation;
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    ProgressionEnregistree progression;
    // The clock is handed in so that ages such as 47 for a birth on 15/06/1960 hold whatever day
    // the tests run.
    generateur::ContexteGeneration contexte{fondation::Fondation(), messages, questions, progression, {}, [] {
                                                return QDateTime(QDate(2008, 6, 14), QTime(9, 0));
                                            }};

    // A change to the record has no effect on the codes until it goes through here again, so the
    // tests call this after editing it. The file name is the same each time, so the newest record
    // takes the place of the last.
    void Dossier(const fondation::EnregistrementDossier& identite) {
        installation.Selectionner(installation.EcrireDossier(QStringLiteral("FERME.ZQV"), identite));
    }
    // The RTF a model made of the code alone gives.
    QByteArray Code(const char* code, bool aide = false) {
        // The markers are added here, so callers give the bare code; a result that still carries
        // them is a code that was not replaced.
        QByteArray texte = QByteArray("#zqv(") + code + ")#";
        generateur::InterpreterTexte(texte, aide, false, contexte);
        return texte;
    }
};

struct Attendu {
    const char* code;
    const char* rtf;
};

void Verifier(Banc& banc, std::initializer_list<Attendu> attendus) {
    for (const Attendu& a : attendus)
        EXPECT_EQ(banc.Code(a.code).toStdString(), std::string(a.rtf)) << a.code;
}

fondation::EnregistrementDossier Individuelle() {
    fondation::EnregistrementDossier d;
    d.NomExplSoc = QStringLiteral("Paul Martin");
    // Type 0 is an individual farm: the farmer is entry 0 of the partner arrays, whereas a
    // company's partners start at 1.
    d.TypeSoc = 0;
    // Partners recorded on an individual farm are not listed.
    d.NbAssocies = 2;
    d.NomAss[0] = QStringLiteral("Paul Martin");
    d.NomAss[1] = QStringLiteral("Anne Martin");
    // This flag is ignored too: the young farmer count stays 0.
    d.AssocieJA[1] = 1;
    d.AssNesLe[0] = QStringLiteral("15/06/1960");
    // The blanks around it and the capital are there to be removed: the code gives the situation
    // trimmed and in lower case.
    d.SituAss[0] = QStringLiteral("  Pacsé  ");
    // Braces would open and close RTF groups, so they must come out escaped.
    d.Adresse = QStringLiteral("Le {Bourg}");
    d.Commune = QStringLiteral("79200 Parthenay");
    d.Tel = QStringLiteral("05 49 64 10 20");
    d.Devise = 0;
    d.MoisTva = 12;
    d.NbAnEtude = 4;
    d.DateDebut = QStringLiteral("01/01/2008");
    return d;
}

// A company whose partners 1 and 3 are young farmers.
fondation::EnregistrementDossier Societe() {
    fondation::EnregistrementDossier d;
    d.NomExplSoc = QStringLiteral("GAEC du Moulin");
    d.TypeSoc = 1;
    d.NbAssocies = 3;
    d.NomAss[1] = QStringLiteral("Jean Moreau");
    // Partner 2 has neither birth date nor situation, which the lists must say in words.
    d.NomAss[2] = QStringLiteral("Hélène Moreau");
    d.NomAss[3] = QStringLiteral("Lucas Moreau");
    d.AssocieJA[1] = 1;
    d.AssocieJA[3] = 1;
    d.AssNesLe[1] = QStringLiteral("15/06/1960");
    d.AssNesLe[3] = QStringLiteral("**/**/****");
    d.SituAss[1] = QStringLiteral("Marié");
    d.SituAss[3] = QStringLiteral("CÉLIBATAIRE");
    // A backslash starts a control word in RTF, so the result has them doubled.
    d.CheminDoss = QStringLiteral("C:\\Dossiers\\FERME.ZQV\\");
    d.Devise = 1;
    d.ModeCom[0][1] = QStringLiteral("Lait");
    d.ModeCom[1][1] = QStringLiteral("Laiterie");
    // A product without a second part is listed as not filled in, but its own code, modeCom2,
    // gives an empty value. Entries 3 to 5 have no product and are left out of the list.
    d.ModeCom[0][2] = QStringLiteral("Veaux");
    d.ModeCom[0][6] = QStringLiteral("Blé");
    d.ModeCom[1][6] = QStringLiteral("Coopérative");
    d.DateDebut = QStringLiteral("01/07/2007");
    return d;
}

} // namespace

// An individual farm answers the partner list codes with their heading alone, while nbAssocies
// gives the number as recorded, 2. Currency 0 reads as Franc.
TEST(ChampsInformation, ExploitationIndividuelle) {
    Banc banc;
    banc.Dossier(Individuelle());
    Verifier(banc, {
                       {"nomExplSoc", "Paul Martin"},
                       {"nomExplJA", "Paul Martin"},
                       {"nomExploit", "Paul Martin"},
                       {"nomSociete", "\\~"},
                       {"typeSoc", "individuelle"},
                       {"nomSocAss", "Nom soci\\'e9t\\'e9 : Paul Martin\\par"},
                       {"nomAssocies", "Nom des associ\\'e9s : \\par"},
                       {"associes", "Liste des associ\\'e9s : \\par"},
                       {"nomAssJA", "Liste des associ\\'e9s JA : \\par"},
                       {"nbAssocies", "2"},
                       {"nbAssJA", "0"},
                       {"nomAss1", "\\~"},
                       {"sitExplJA", "pacs\\'e9"},
                       {"ageExplJA", "47"},
                       {"adresse", "Le \\{Bourg\\}"},
                       {"commune", "79200 Parthenay"},
                       {"tel", "05 49 64 10 20"},
                       {"fax", "\\~"},
                       {"devise", "Franc"},
                       {"moisTva", "12"},
                       {"nbAnEtude", "4"},
                       {"dateDebut", "01/01/2008"},
                       {"modeCom", "Mode de commercialisation des produits de l'exploitation : \\par"},
                       {"modeCom1", "\\~"},
                   });
    EXPECT_EQ(banc.messages.Nombre(), 0);
}

// The codes for the young farmer take the first partner flagged as one, here partner 1, and
// nomExploit is empty for a company. Single partners go from nomAss1 to nomAss10: 10 is a keyword
// with nothing to show here, 11 is not a keyword.
TEST(ChampsInformation, SocieteAvecJeunesAgriculteurs) {
    Banc banc;
    banc.Dossier(Societe());
    Verifier(
        banc,
        {
            {"nomExplSoc", "GAEC du Moulin"},
            {"nomExplJA", "Jean Moreau"},
            {"nomExploit", "\\~"},
            {"nomSociete", "GAEC du Moulin"},
            {"typeSoc", "soci\\'e9t\\'e9"},
            {"nomSocAss", "Nom soci\\'e9t\\'e9 : GAEC du Moulin\\par - Jean Moreau\\par - H\\'e9l\\'e8ne "
                          "Moreau\\par - Lucas Moreau\\par"},
            {"associes", "Liste des associ\\'e9s : \\par - Jean Moreau, n\\'e9(e) le : 15/06/1960, Jeune "
                         "Agriculteur\\par - H\\'e9l\\'e8ne Moreau\\par - Lucas Moreau, n\\'e9(e) le : "
                         "**/**/****, Jeune Agriculteur\\par"},
            {"nomAssocies", "Nom des associ\\'e9s : \\par - Jean Moreau\\par - H\\'e9l\\'e8ne Moreau\\par - "
                            "Lucas Moreau\\par"},
            {"assNesLe", "Date de naissance des associ\\'e9s : \\par - Jean Moreau : 15/06/1960\\par - "
                         "H\\'e9l\\'e8ne Moreau : non renseign\\'e9e\\par - Lucas Moreau : **/**/****\\par"},
            {"situAss",
             "Situation familiale des associ\\'e9s : \\par - Jean Moreau : mari\\'e9\\par - "
             "H\\'e9l\\'e8ne Moreau : non renseign\\'e9e\\par - Lucas Moreau : c\\'e9libataire\\par"},
            {"nbAssocies", "3"},
            {"nbAssJA", "2"},
            {"nomAssJA", "Liste des associ\\'e9s JA : \\par - Jean Moreau\\par - Lucas Moreau\\par"},
            {"nomAss1", "JA : Jean Moreau"},
            {"nomAss2", "H\\'e9l\\'e8ne Moreau"},
            {"nomAss3", "JA : Lucas Moreau"},
            {"nomAss10", "\\~"},
            {"sitExplJA", "mari\\'e9"},
            {"ageExplJA", "47"},
            {"cheminDoss", "C:\\\\Dossiers\\\\FERME.ZQV\\\\"},
            {"devise", "\\'80uro"},
            {"modeCom", "Mode de commercialisation des produits de l'exploitation : \\par - Lait : "
                        "Laiterie\\par - Veaux : non renseign\\'e9\\par - Bl\\'e9 : Coop\\'e9rative\\par"},
            {"modeCom1", "- Lait : Laiterie"},
            {"modeCom2", "\\~"},
            {"modeCom3", "\\~"},
            {"modeCom6", "- Bl\\'e9 : Coop\\'e9rative"},
            // Not keywords (letter case, numbers outside the families or not written plainly):
            // unknown codes stay as written.
            {"NomExplSoc", "#zqv(NomExplSoc)#"},
            {"nomAss0", "#zqv(nomAss0)#"},
            {"nomAss11", "#zqv(nomAss11)#"},
            {"nomAss01", "#zqv(nomAss01)#"},
            {"nomAss100000000001", "#zqv(nomAss100000000001)#"},
            {"modeCom+1", "#zqv(modeCom+1)#"},
            {"modeCom7", "#zqv(modeCom7)#"},
            {"date10", "#zqv(date10)#"},
        });
}

TEST(ChampsInformation, PlusDeDixAssociesAbandonneLesListes) {
    Banc banc;
    fondation::EnregistrementDossier d = Societe();
    d.NbAssocies = 11;
    banc.Dossier(d);
    // The lists would read past the eleven partners: the code stays as written.
    for (const char* code :
         {"nomSocAss", "associes", "nomAssocies", "assNesLe", "situAss", "nbAssJA", "nomAssJA"})
        EXPECT_EQ(banc.Code(code), QByteArray("#zqv(") + code + ")#") << code;
    // Codes that read one field or one partner do not walk the list, so they still answer.
    EXPECT_EQ(banc.Code("nbAssocies"), QByteArray("11"));
    EXPECT_EQ(banc.Code("nomAss3"), QByteArray("JA : Lucas Moreau"));
}

TEST(ChampsInformation, AgeAvecUneHorlogeFixe) {
    Banc banc;
    fondation::EnregistrementDossier d = Societe();
    // The day count takes 365 days a year and 30 a month, and the age is its whole quotient by
    // 365: 17519 days give 47, one more gives 17520 = 48 × 365, hence 48. From 14/06/1918 it is 90
    // × 365 = 32850.
    const struct {
        const char* naissance;
        const char* rtf;
    } cas[] = {
        // (2008·365 + 6·30 + 14) - (1960·365 + 6·30 + 15) = 17519 days.
        {"15/06/1960", "47"},
        {"14/06/1960", "48"},
        {"**/**/****", "??"},
        {"", "??"},
        // Not a date: abandoned.
        {"31/02/1960", "#zqv(ageExplJA)#"},
        {"1960", "#zqv(ageExplJA)#"},
        // 32760 and 32768 days, either side of what a 16-bit count of days holds, then 90 and
        // 100 years.
        {"14/09/1918", "89"},
        {"06/09/1918", "89"},
        {"14/06/1918", "90"},
        {"01/01/1908", "100"},
    };
    for (const auto& c : cas) {
        // Partner 1 is the first young farmer of the company, the one whose age the code reads.
        d.AssNesLe[1] = QString::fromLatin1(c.naissance);
        banc.Dossier(d);
        EXPECT_EQ(banc.Code("ageExplJA").toStdString(), std::string(c.rtf)) << c.naissance;
    }
    // A company without a young farmer reads partner 0.
    d.AssocieJA = {};
    // From this date the count is 733114 - 730031 = 3083 days, 8 whole years. The name does not
    // follow the same rule: it stays empty when no partner is flagged.
    d.AssNesLe[0] = QStringLiteral("01/01/2000");
    d.SituAss[0] = QStringLiteral("Associé gérant");
    banc.Dossier(d);
    EXPECT_EQ(banc.Code("ageExplJA"), QByteArray("8"));
    EXPECT_EQ(banc.Code("sitExplJA"), QByteArray("associ\\'e9 g\\'e9rant"));
    EXPECT_EQ(banc.Code("nomExplJA"), QByteArray("\\~"));
}

// Exercise n starts n - 1 years after the recorded date, 01/07/2007, and ends the day before the
// next one: exercise 2 runs from 01/07/2008 to 30/06/2009, and exercise 0 is the year before the
// first.
TEST(ChampsInformation, ExercicesDebutantLe1erJuillet) {
    Banc banc;
    banc.Dossier(Societe());
    Verifier(banc, {
                       {"date0", "Juil. 2006 - Juin 2007"},
                       {"date2", "Juil. 2008 - Juin 2009"},
                       {"date9", "Juil. 2015 - Juin 2016"},
                       {"an2Deb0", "06"},
                       {"an2Fin0", "07"},
                       {"an4Deb2", "2008"},
                       {"an4Fin2", "2009"},
                       {"an2Fin9", "16"},
                       {"mois2Deb1", "7"},
                       {"mois2Fin1", "6"},
                       {"moisCDeb1", "Juil."},
                       {"moisCFin0", "Juin"},
                       // Not keywords: a family's name that ends before its number, two codes
                       // run together, a sign after the number.
                       {"an2", "#zqv(an2)#"},
                       {"an2Deb", "#zqv(an2Deb)#"},
                       {"date", "#zqv(date)#"},
                       {"date1date2", "#zqv(date1date2)#"},
                       {"an2Deb1an2Fin1", "#zqv(an2Deb1an2Fin1)#"},
                       {"an4Deb2:", "#zqv(an4Deb2:)#"},
                   });
}

// Exercise 1 runs from 01/01/2008 to 31/12/2008. A year added gives 01/01/2009, and the end year
// codes read 2009 there; the end month codes and the date codes read the day before, in December
// 2008.
TEST(ChampsInformation, ExercicesDebutantLe1erJanvier) {
    Banc banc;
    banc.Dossier(Individuelle());
    Verifier(banc, {
                       {"date0", "Jan. 2007 - D\\'e9c. 2007"},
                       {"date1", "Jan. 2008 - D\\'e9c. 2008"},
                       // The end year is taken before the day is taken off.
                       {"an4Fin1", "2009"},
                       {"an2Fin1", "09"},
                       {"moisCFin1", "D\\'e9c."},
                       {"mois2Fin1", "12"},
                       {"mois2Deb1", "1"},
                       {"an4Deb1", "2008"},
                   });
    // A start date that is not a date abandons every exercise code.
    fondation::EnregistrementDossier d = Individuelle();
    d.DateDebut = QStringLiteral("2008");
    banc.Dossier(d);
    EXPECT_EQ(banc.Code("date1"), QByteArray("#zqv(date1)#"));
    EXPECT_EQ(banc.Code("moisCFin3"), QByteArray("#zqv(moisCFin3)#"));
    // 29 February plus a year is 28 February.
    d.DateDebut = QStringLiteral("29/02/2008");
    banc.Dossier(d);
    // Exercise 2 starts on 28/02/2009; a further year less a day gives 27/02/2010, still in
    // February.
    EXPECT_EQ(banc.Code("date2"), QByteArray("F\\'e9v. 2009 - F\\'e9v. 2010"));
    EXPECT_EQ(banc.Code("mois2Fin1"), QByteArray("2"));
}

TEST(ChampsInformation, NomMoisAbrege) {
    // Entries 0 and 13 are outside the calendar and give an empty name. Names of four letters or
    // fewer are written whole, without a full stop.
    const char* attendus[] = {"",      "Jan.", "Fév.", "Mars", "Avr.", "Mai",  "Juin",
                              "Juil.", "Août", "Sep.", "Oct.", "Nov.", "Déc.", ""};
    for (int mois = 0; mois <= 13; ++mois)
        EXPECT_EQ(generateur::NomMoisAbrege(mois), QString::fromUtf8(attendus[mois])) << mois;
}

TEST(ChampsInformation, DescriptionDuProjet) {
    Banc banc;
    fondation::EnregistrementDossier d = Individuelle();
    // Carriage returns alone, as Kalvo writes them; blanks around the paragraphs.
    d.DescProjet = QStringLiteral("  Un  \r Deux \rTrois\rQuatre \r Cinq \rSix");
    banc.Dossier(d);
    // In the whole text each carriage return becomes \par and a space; blanks before it go, blanks
    // after it stay, hence the two spaces before Deux. A numbered paragraph is trimmed on both
    // sides. The last code joins paragraph 4 and the following ones with a space, so Cinq, which
    // keeps its own leading blank, has two.
    Verifier(banc, {
                       {"descProjet", "Un\\par  Deux\\par Trois\\par Quatre\\par  Cinq\\par Six"},
                       {"descProjet1", "Un"},
                       {"descProjet2", "Deux"},
                       {"descProjet3", "Trois"},
                       {"descProjet4etFin", "Quatre  Cinq Six"},
                   });
    // Carriage return and line feed: the line feed stays at the start of the next paragraph.
    d.DescProjet = QStringLiteral("Projet A\r\nSuite {B}");
    banc.Dossier(d);
    Verifier(banc, {
                       {"descProjet", "Projet A\\par \nSuite \\{B\\}"},
                       {"descProjet1", "Projet A"},
                       {"descProjet2", "Suite \\{B\\}"},
                       {"descProjet3", "Suite \\{B\\}"},
                       {"descProjet4etFin", "Suite \\{B\\}"},
                   });
    // Without a carriage return, the codes after the first are empty; with the two paragraphs
    // above, those past the second repeat it instead.
    d.DescProjet = QStringLiteral("Un seul paragraphe");
    banc.Dossier(d);
    Verifier(banc, {
                       {"descProjet", "Un seul paragraphe"},
                       {"descProjet1", "Un seul paragraphe"},
                       {"descProjet2", "\\~"},
                       {"descProjet4etFin", "\\~"},
                   });
}

TEST(ChampsInformation, DateDuDossier) {
    Banc banc;
    fondation::EnregistrementDossier d = Individuelle();
    const QString dossier = banc.installation.Racine() + QStringLiteral("D/F.ZQV");
    // Creating this file touches the folder, so the folder's time is set after it.
    banc.installation.EcrireFichier(dossier + QStringLiteral("/F.ZQV"), "x");
    // Noon on 10 December 2008: the same date in every time zone of France.
    using namespace std::chrono;
    // The system clock counts in UTC: 11:00 there is noon in France in winter.
    const sys_seconds midi = sys_days(year(2008) / December / 10) + hours(11);
    std::filesystem::last_write_time(dossier.toStdString(), file_clock::from_sys(midi));
    // The folder as Kalvo recorded it, a Windows path under its own folder: the record holds 50
    // characters, which a path of the temporary folder may pass.
    fondation::Fondation().Dossiers.RepKalvo = banc.installation.Racine();
    d.CheminDoss = QStringLiteral("C:\\Kalvo\\D\\F.ZQV\\");
    banc.Dossier(d);
    EXPECT_EQ(banc.Code("dateDossier"), QByteArray("10/12/2008"));
    // A recorded path that does not exist here: the case folder it was read from.
    d.CheminDoss = QStringLiteral("C:\\Nulle\\Part\\");
    banc.Dossier(d);
    const QString cas = banc.installation.Racine() + QStringLiteral("Dossiers/FERME.ZQV");
    // Set once the case is written, as writing it would renew the folder's time. One day later
    // than the other folder, it shows which of the two was read.
    std::filesystem::last_write_time(cas.toStdString(), file_clock::from_sys(midi + days(1)));
    EXPECT_EQ(banc.Code("dateDossier"), QByteArray("11/12/2008"));
    // No case at all: an empty value.
    fondation::Fondation().NomDossier[0].clear();
    EXPECT_EQ(banc.Code("dateDossier"), QByteArray("\\~"));
}

TEST(ChampsInformation, ExplicationDesChamps) {
    Banc banc;
    banc.Dossier(Societe());
    // With the help flag on, each of these codes sends one balloon explaining itself, so the
    // balloons come in the order of the calls.
    banc.Code("nomExploit", true);
    banc.Code("nomSocAss", true);
    banc.Code("moisCDeb4", true);
    banc.Code("OrgaTel1", true);
    ASSERT_EQ(banc.messages.bulles.size(), 4);
    EXPECT_EQ(banc.messages.bulles[0].ligne2,
              QStringLiteral("#zqv(nomExploit)# est le code pour afficher le nom de l'exploitant \r( champ "
                             "laissé vide dans le cas d'une société )."));
    // The example is meant for reading on screen: \par is gone and the accents are plain letters.
    EXPECT_EQ(
        banc.messages.bulles[1].ligne3,
        QStringLiteral("Par exemple, pour le dossier Kalvo actuellement lié à Quiltar, le résultat du code "
                       "serait : Nom société : GAEC du Moulin - Jean Moreau - Hélène Moreau - Lucas Moreau"));
    EXPECT_EQ(
        banc.messages.bulles[2].ligne2,
        QStringLiteral("#zqv(moisCDeb4)# est le code pour afficher le mois de début d'exercice 4 écrit en "
                       "clair ( abrégé si le mois fait plus de 4 lettres )."));
    EXPECT_EQ(banc.messages.bulles[3].ligne2, QStringLiteral("#zqv(OrgaTel1)# est le code pour afficher "));
}

TEST(ChampsOrganisme, IndexEtChamps) {
    Banc banc;
    auto& organismes = fondation::Fondation().Organismes;
    // Each organisation gets a name and an acronym holding its own index, so a result tells which
    // entry was read.
    for (int i = 0; i < fondation::NbOrganismes; ++i) {
        organismes[i].Sigle = QStringLiteral("S%1").arg(i);
        organismes[i].Nom = QStringLiteral("Organisme n°%1").arg(i);
    }
    organismes[3].Tel = QStringLiteral("05 49 00 00 03");
    organismes[11].Ville = QStringLiteral("Poitiers");
    organismes[1].Fax = QStringLiteral("05 49 00 00 04");
    organismes[1].Rue = QStringLiteral("1 rue {Haute}");
    Verifier(banc, {
                       {"OrgaSigle12", "S12"},
                       {"OrgaNom15", "Organisme n\\'b015"},
                       {"OrgaNom5", "Organisme n\\'b05"},
                       {"ORGATEL3", "05 49 00 00 03"},
                       {"orgaville11", "Poitiers"},
                       {"OrgaFax1", "05 49 00 00 04"},
                       {"OrgaRue1", "1 rue \\{Haute\\}"},
                       {"OrgaTelephone3", "??"},
                       // A number that is not one reads organisation 0.
                       {"OrgaSiglex", "S0"},
                       {"OrgaLogo0", "\\~"},
                       // Nothing after "ORGA": abandoned.
                       {"ORGA", "#zqv(ORGA)#"},
                   });
}

TEST(ChampsOrganisme, Logos) {
    Banc banc;
    // Wider than high, with one odd pixel in the last corner, so a swapped size or a flipped image
    // shows.
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(QColor(31, 73, 125));
    image.setPixelColor(3, 1, QColor(155, 187, 89));
    // 96 dpi: 15 twips per pixel once printed.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    const QString dossier = banc.installation.Racine() + QStringLiteral("Images/");
    QByteArray png;
    QBuffer tampon(&png);
    ASSERT_TRUE(tampon.open(QIODevice::WriteOnly) && image.save(&tampon, "PNG"));
    banc.installation.EcrireFichier(dossier + QStringLiteral("Logo.PNG"), png);
    banc.installation.EcrireFichier(dossier + QStringLiteral("faux.png"), "pas une image");

    // Windows paths of Kalvo's parameters; the file name is found whatever its case.
    auto& organismes = fondation::Fondation().Organismes;
    const QString windows = QStringLiteral("C:") + QString(dossier).replace(u'/', u'\\');
    organismes[2].Logo = windows + QStringLiteral("logo.png");
    organismes[4].Logo = windows + QStringLiteral("absent.png");
    organismes[5].Logo = windows + QStringLiteral("faux.png");

    const QByteArray logo = banc.Code("OrgaLogo2");
    // The size is given in pixels, 4 by 2, then in twips: 4 × 15 = 60 and 2 × 15 = 30.
    const QByteArray entete = "{\\pict\\pngblip\\picw4\\pich2\\picwgoal60\\pichgoal30";
    ASSERT_TRUE(logo.startsWith(entete)) << logo.toStdString();
    ASSERT_TRUE(logo.endsWith('}'));
    // What lies between the header and the closing brace is the file in hexadecimal; line breaks
    // and spaces are taken out before it is decoded.
    const QImage relue = QImage::fromData(
        QByteArray::fromHex(
            logo.mid(entete.size(), logo.size() - entete.size() - 1).simplified().replace(" ", "")),
        "PNG");
    ASSERT_EQ(relue.size(), QSize(4, 2));
    EXPECT_EQ(relue.pixelColor(0, 0), QColor(31, 73, 125));
    EXPECT_EQ(relue.pixelColor(3, 1), QColor(155, 187, 89));
    // A logo that cannot be found leaves its code empty; a file that is no image abandons it.
    EXPECT_EQ(banc.Code("OrgaLogo4"), QByteArray("\\~"));
    EXPECT_EQ(banc.Code("OrgaLogo5"), QByteArray("#zqv(OrgaLogo5)#"));
}

TEST(ChampsOrganisme, LogoIllisibleNommeUneSeuleFoisPuisLaisseVide) {
    Banc banc;
    const QString dossier = banc.installation.Racine() + QStringLiteral("Images/");
    // A PNG of 30000 by 30000 points (its header, a few bytes of data, its end): decoding it
    // would ask for 3.4 GB.
    const QByteArray enorme = QByteArray::fromHex(
        "89504e470d0a1a0a0000000d4948445200007530000075300802000000e9456fed0000000c49444154789c6360a03d"
        "00000064000186643c350000000049454e44ae426082");
    banc.installation.EcrireFichier(dossier + QStringLiteral("enorme.png"), enorme);
    banc.installation.EcrireFichier(dossier + QStringLiteral("interdit.png"), "interdit");
    RendreIllisible(dossier + QStringLiteral("interdit.png"));
    const TubeNomme tube(dossier + QStringLiteral("tube.png"));
    const SansPassePartout sansPassePartout;

    const struct {
        const char* nom;
        QString cause;
    } cas[] = {
        {"tube.png", QStringLiteral("c'est un tube nommé, pas un fichier ordinaire")},
        {"enorme.png", QStringLiteral("image trop grande (30000 × 30000 points)")},
        {"interdit.png", QStringLiteral("accès refusé")},
    };
    auto& organismes = fondation::Fondation().Organismes;
    for (const auto& c : cas) {
        // An account allowed to read every file would not be refused, so this case runs only where
        // a refusal can happen.
        if (QLatin1String(c.nom) == u"interdit.png" && !sansPassePartout.Efficace()) continue;
        banc.messages.bulles.clear();
        organismes[1].Logo = dossier + QLatin1String(c.nom);
        EXPECT_EQ(banc.Code("OrgaLogo1"), QByteArray("\\~")) << c.nom;
        // Asked again, the same logo gives the same empty value without a second message. A file
        // that reads well but holds no image, in the test before, leaves its code as written
        // instead.
        EXPECT_EQ(banc.Code("OrgaLogo1"), QByteArray("\\~")) << c.nom;
        ASSERT_EQ(banc.messages.bulles.size(), 1) << c.nom;
        EXPECT_EQ(banc.messages.bulles[0].ligne2,
                  fondation::FichierIllisible(dossier + QLatin1String(c.nom), c.cause));
    }
    // Opening a named pipe for reading can wait without end for a writer, so its kind must be
    // found out beforehand.
    EXPECT_FALSE(tube.Ouvert());
}
