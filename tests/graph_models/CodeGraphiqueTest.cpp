/*
 * Checks the text form of a graph: general fields separated by semicolons, then one bracketed
 * group per series. LireCodeGraphique reads it into a library slot or a given record and answers
 * Lu, SeriesIncompletes or Refuse; ConstruireCodeGraphique writes it back from the current slot.
 * Tests that go through Slot share the global library, so they build a CasGraphiques first to
 * empty it. Messages go to a MessagesEnregistres, which the tests then inspect. The last test
 * covers the texts that must be turned away because the code could not carry them.
 */
#include "graph_models/CodeGraphique.h"

#include "CasGraphiques.h"
#include "support/Interactions.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The fourth general field, 1 here, announces how many groups follow. The text must keep the exact
// form the writer produces, because the first test compares the rebuilt code with it character by
// character.
const QString Exemple =
    QStringLiteral("Ventes;4;1;1;0;;0;0;2;5;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1;1;1;1;;12;30;;12;30;;"
                   "12;30;;12;30;16;[PDE-12;Lait;1;PDE.DON;0;255;0;0;30;1]");

// The 45 general fields of a new model titled T, with `nbSeries` series announced.
QString General(int nbSeries, const QString& titre = QStringLiteral("T")) {
    // The count goes in as given, with no check against the groups a test appends, so wrong counts
    // such as 11 or -1 can be made. The call to arg applies to the literal alone, before the title
    // is joined, so a percent sign in a title stays untouched.
    return titre + QStringLiteral(";4;1;%1;0;;0;0;2;5;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1;1;1;1;;12;30;;12;"
                                  "30;;12;30;;12;30;16;")
                       .arg(nbSeries);
}

// The brush is a text rather than a number so that a test can pass one of two digits; it is the
// last of the ten fields, right before the closing bracket.
QString Groupe(const QString& code, const QString& brosse = QStringLiteral("1")) {
    return QStringLiteral("[") + code + QStringLiteral(";Lait;1;PDE.DON;0;255;0;0;30;") + brosse + u']';
}

// Returns a reference into the global library, so a test can store a model through it as well as
// read one. Slots count from 1: LireCodeGraphique refuses 0 and 51.
modeles_graphiques::EnregistrementGraphique& Slot(int k) {
    return modeles_graphiques::Graphiques().ModelesGraphiques[k];
}

} // namespace

// The checks take in both ends of the general part (title first, title size last) and of the group
// (code first, brush last), so a field read one place off shows up.
TEST(CodeGraphique, ExempleLuDansUnEmplacementVidePuisReconstruitALIdentique) {
    CasGraphiques cas;
    MessagesEnregistres messages;
    ASSERT_EQ(modeles_graphiques::LireCodeGraphique(1, Exemple, messages),
              modeles_graphiques::LectureCodeGraphique::Lu);
    EXPECT_EQ(messages.Nombre(), 0);
    const modeles_graphiques::EnregistrementGraphique& m = Slot(1);
    EXPECT_EQ(m.Titre, QStringLiteral("Ventes"));
    EXPECT_EQ(m.TypeGraphique, 4);
    EXPECT_EQ(m.AfficherLegende, 1);
    EXPECT_EQ(m.NbSeries, 1);
    EXPECT_EQ(m.EspaceAnnees, 2);
    EXPECT_EQ(m.EspaceSeries, 5);
    EXPECT_EQ(m.FormatNote.Orientation, 1);
    EXPECT_EQ(m.Axes[3].TaillePolice, 12);
    EXPECT_EQ(m.Axes[3].Epaisseur, 30);
    EXPECT_EQ(m.TaillePoliceTitre, 16);
    EXPECT_EQ(m.Series[0].Code, QStringLiteral("PDE-12"));
    EXPECT_EQ(m.Series[0].Legende, QStringLiteral("Lait"));
    EXPECT_EQ(m.Series[0].Fichier, QStringLiteral("PDE.DON"));
    EXPECT_EQ(m.Series[0].Rouge, 255);
    EXPECT_EQ(m.Series[0].EpaisseurTrait, 30);
    EXPECT_EQ(m.Series[0].Brosse, 1);

    // ConstruireCodeGraphique takes no index: it writes the slot named here, so this must be set
    // before the call.
    modeles_graphiques::Graphiques().GraphiqueCourant = 1;
    EXPECT_EQ(QStringLiteral("gph(") + modeles_graphiques::ConstruireCodeGraphique() + u')',
              QStringLiteral("gph(") + Exemple + u')');
}

// With 0 series announced, the code may end at the semicolon after the title size: no bracket is
// expected.
TEST(CodeGraphique, SansSerieNiSuiteLuSansMessage) {
    CasGraphiques cas;
    MessagesEnregistres messages;
    EXPECT_EQ(modeles_graphiques::LireCodeGraphique(2, General(0), messages),
              modeles_graphiques::LectureCodeGraphique::Lu);
    EXPECT_EQ(messages.Nombre(), 0);
    EXPECT_EQ(Slot(2).TaillePoliceTitre, 16);
}

// Two series are announced and one group is given. The first is stored, the second is reported,
// and the title loses its outer blanks both in the slot and in the message.
TEST(CodeGraphique, CrochetManquantSignaleLaSerieEtGardeCeQuiEstLu) {
    CasGraphiques cas;
    MessagesEnregistres messages;
    EXPECT_EQ(
        modeles_graphiques::LireCodeGraphique(
            1, General(2, QStringLiteral(" Lait et viande ")) + Groupe(QStringLiteral("PDE-12")), messages),
        modeles_graphiques::LectureCodeGraphique::SeriesIncompletes);
    ASSERT_EQ(messages.bulles.size(), 1);
    const MessagesEnregistres::Bulle& b = messages.bulles[0];
    EXPECT_EQ(b.ligne1, QStringLiteral("Code d'un graphique erroné dans le modèle QVT"));
    EXPECT_EQ(b.ligne2,
              QStringLiteral("Le code du graphique \"Lait et viande\" comporte des erreurs dans le modèle "
                             "de document en cours d'analyse."));
    EXPECT_TRUE(b.ligne3.contains(QStringLiteral("Le crochet \"[\", annonçant une série de données")));
    // A carriage return separates the two sentences, and the series number counts from 1: n°2 is
    // Series[1].
    EXPECT_TRUE(b.ligne3.contains(QChar(13) + QStringLiteral("La série de données n°2 (et suivante(s)")));
    EXPECT_TRUE(b.style == fondation::Messages::Style::Erreur);
    // The announced count stays at 2 although only one group was read, so the count alone does not
    // prove that the series were filled.
    EXPECT_EQ(Slot(1).NbSeries, 2);
    EXPECT_EQ(Slot(1).Series[0].Code, QStringLiteral("PDE-12"));
    EXPECT_EQ(Slot(1).Titre, QStringLiteral("Lait et viande"));
}

// Overlong texts are cut, not refused. The widths are 60 for the title, 22 for the legend and 12
// for the code and the file: the 17 characters of CODE-TRES-LONG-12 become CODE-TRES-LO.
TEST(CodeGraphique, TextesTropLongsCoupesALeurLargeur) {
    CasGraphiques cas;
    MessagesEnregistres messages;
    const QString titre(70, u't');
    const QString code = General(1, titre) + QStringLiteral("[CODE-TRES-LONG-12;") + QString(30, u'l') +
                         QStringLiteral(";1;FICHIER-LONG.DON;0;1;2;3;30;1]");
    ASSERT_EQ(modeles_graphiques::LireCodeGraphique(1, code, messages),
              modeles_graphiques::LectureCodeGraphique::Lu);
    EXPECT_EQ(Slot(1).Titre, QString(60, u't'));
    EXPECT_EQ(Slot(1).Series[0].Legende, QString(22, u'l'));
    EXPECT_EQ(Slot(1).Series[0].Code, QStringLiteral("CODE-TRES-LO"));
    EXPECT_EQ(Slot(1).Series[0].Fichier, QStringLiteral("FICHIER-LONG"));
}

TEST(CodeGraphique, NombresFractionnairesArrondisAuPairLePlusProche) {
    // Halves go to the even neighbour, so 2,5 gives 2 while 3,5 gives 4; 4,51 is past the half and
    // gives 5. Comma and point both serve as decimal mark, and a blank may group the thousands.
    const std::vector<std::pair<QString, int>> cas = {{u"2,5"_s, 2},   {u"3,5"_s, 4},  {u"2.5"_s, 2},
                                                      {u"-2,5"_s, -2}, {u"4,51"_s, 5}, {u"1 000"_s, 1000}};
    for (const auto& [texte, attendu] : cas) {
        // A fresh library on each turn leaves the slot with no series, so a code that stops after
        // its second field is complete and reads as Lu.
        CasGraphiques c;
        MessagesEnregistres messages;
        ASSERT_EQ(modeles_graphiques::LireCodeGraphique(1, QStringLiteral("T;") + texte + u';', messages),
                  modeles_graphiques::LectureCodeGraphique::Lu)
            << texte.toStdString();
        EXPECT_EQ(Slot(1).TypeGraphique, attendu) << texte.toStdString();
    }
}

TEST(CodeGraphique, DecimauxEcritsAvecUneVirguleEtRelusALIdentique) {
    CasGraphiques cas;
    modeles_graphiques::EnregistrementGraphique& m = Slot(3);
    m = ModeleNeuf(QStringLiteral("Zones"));
    m.ZoneTrace = {1234.5f, 7000, 0.125f, -52.75f};
    m.Elevation3D = 22.5f;
    m.Rotation3D = 1e-9f;
    // This value needs seven significant digits: written with six it would come back as 12345700
    // and the final comparison would fail.
    m.ZoneNote.MaxY = 12345670.0f;
    modeles_graphiques::Graphiques().GraphiqueCourant = 3;
    const QString code = modeles_graphiques::ConstruireCodeGraphique();
    EXPECT_TRUE(code.contains(QStringLiteral(";1234,5;7000;0,125;-52,75;"))) << code.toStdString();
    EXPECT_TRUE(code.contains(QStringLiteral(";22,5;1E-09;"))) << code.toStdString();

    MessagesEnregistres messages;
    ASSERT_EQ(modeles_graphiques::LireCodeGraphique(4, code, messages),
              modeles_graphiques::LectureCodeGraphique::Lu);
    // Comparing the encoded records covers the fields not checked by name, such as the zone of the
    // note.
    EXPECT_EQ(modeles_graphiques::EncoderGraphique(Slot(4)), modeles_graphiques::EncoderGraphique(m));
}

// Only the 1 of the brush 10 is taken. The rest of the group then stands where the next bracket is
// expected, so the second series is reported missing although its group is there.
TEST(CodeGraphique, BrosseADeuxChiffresLuePourSonPremierChiffre) {
    CasGraphiques cas;
    MessagesEnregistres messages;
    const QString code =
        General(2) + Groupe(QStringLiteral("A-1"), QStringLiteral("10")) + Groupe(QStringLiteral("B-2"));
    EXPECT_EQ(modeles_graphiques::LireCodeGraphique(1, code, messages),
              modeles_graphiques::LectureCodeGraphique::SeriesIncompletes);
    EXPECT_EQ(Slot(1).Series[0].Brosse, 1);
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_TRUE(messages.bulles[0].ligne3.contains(QStringLiteral("n°2")));
}

// A code overwrites just the fields it contains. Whatever follows the point where it stops, note
// and series included, keeps the slot's former content.
TEST(CodeGraphique, CodeCourtLaisseLeResteDeLEmplacement) {
    CasGraphiques cas;
    Slot(5) = ModeleNeuf(QStringLiteral("Ancien"));
    Slot(5).Note = QStringLiteral("Note ancienne");
    Slot(5).NbSeries = 1;
    Slot(5).Series[0] = Serie(QStringLiteral("X-1"), QStringLiteral("X"), QStringLiteral("X.DON"), 1, 2, 3);
    MessagesEnregistres messages;
    // The code stops before the series count: the slot's count stands, and its group is missing.
    EXPECT_EQ(modeles_graphiques::LireCodeGraphique(5, QStringLiteral("Nouveau;2;"), messages),
              modeles_graphiques::LectureCodeGraphique::SeriesIncompletes);
    EXPECT_EQ(Slot(5).Titre, QStringLiteral("Nouveau"));
    EXPECT_EQ(Slot(5).TypeGraphique, 2);
    EXPECT_EQ(Slot(5).Note, QStringLiteral("Note ancienne"));
    EXPECT_EQ(Slot(5).Series[0].Code, QStringLiteral("X-1"));

    // A group cut short fills what it holds.
    MessagesEnregistres autres;
    EXPECT_EQ(modeles_graphiques::LireCodeGraphique(5, General(1) + QStringLiteral("[Y-2;Y;"), autres),
              modeles_graphiques::LectureCodeGraphique::Lu);
    // The separate recorder matters: messages already holds the bubble raised by the first code.
    EXPECT_EQ(autres.Nombre(), 0);
    EXPECT_EQ(Slot(5).Series[0].Code, QStringLiteral("Y-2"));
    // The slot now mixes both sources: code and legend come from the cut group, the file from the
    // former series.
    EXPECT_EQ(Slot(5).Series[0].Fichier, QStringLiteral("X.DON"));
}

// Uses the overload that takes a record instead of a slot index. Slot 1 serves as a witness: its
// encoded bytes must be the same at the end, which shows that the library was not written.
TEST(CodeGraphique, LuDansUnModeleHorsDeLaBibliotheque) {
    CasGraphiques cas;
    Slot(1) = ModeleNeuf(QStringLiteral("Bibliothèque"));
    const QByteArray bibliotheque = modeles_graphiques::EncoderGraphique(Slot(1));
    modeles_graphiques::EnregistrementGraphique m = ModeleNeuf(QStringLiteral("Local"));
    m.Note = QStringLiteral("Note locale");
    MessagesEnregistres messages;
    // A short code leaves the rest of the model as it was.
    EXPECT_EQ(modeles_graphiques::LireCodeGraphique(m, QStringLiteral("Nouveau;2;1;0;"), messages),
              modeles_graphiques::LectureCodeGraphique::Lu);
    EXPECT_EQ(m.Titre, QStringLiteral("Nouveau"));
    EXPECT_EQ(m.TypeGraphique, 2);
    EXPECT_EQ(m.Note, QStringLiteral("Note locale"));
    // A refused code leaves it whole.
    const QByteArray avant = modeles_graphiques::EncoderGraphique(m);
    EXPECT_EQ(modeles_graphiques::LireCodeGraphique(m, General(11), messages),
              modeles_graphiques::LectureCodeGraphique::Refuse);
    EXPECT_EQ(modeles_graphiques::EncoderGraphique(m), avant);
    // This is the total for both readings: the short code raised nothing, the refused one a single
    // bubble.
    EXPECT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(modeles_graphiques::EncoderGraphique(Slot(1)), bibliotheque);
}

// A refusal is all or nothing. Many of these codes start with valid fields, such as the title T,
// and a reader storing them as it goes would overwrite the title Avant before meeting the error.
TEST(CodeGraphique, CodeFautifRefuseSansToucherLEmplacement) {
    struct Cas {
        const char* nom;
        int index;
        QString code;
    };
    // The counts and indexes sit just outside their ranges, 0 to 10 series and slots 1 to 50, and
    // 40000 exceeds the 32767 a 16-bit integer can hold. An empty text field is accepted, as in
    // Exemple, but an empty integer is not.
    const std::vector<Cas> tableau = {
        {"onze series", 1, General(11)},
        {"series negatives", 1, General(-1)},
        {"type non numerique", 1, QStringLiteral("T;barres;")},
        {"entier vide", 1, QStringLiteral("T;4;;")},
        {"entier trop grand", 1, QStringLiteral("T;40000;")},
        {"decimal non numerique", 1,
         General(0).replace(QStringLiteral(";2;5;0;"), QStringLiteral(";2;5;zéro;"))},
        {"composante non numerique", 1, General(1) + QStringLiteral("[A;B;1;F.DON;0;rouge;0;0;30;1]")},
        {"brosse non numerique", 1, General(1) + QStringLiteral("[A;B;1;F.DON;0;1;0;0;30;x]")},
        {"emplacement 0", 0, General(0)},
        {"emplacement 51", 51, General(0)},
    };
    for (const Cas& c : tableau) {
        // Must come before the slot is filled, since building the fixture empties the library.
        CasGraphiques cas;
        Slot(1) = ModeleNeuf(QStringLiteral("Avant"));
        Slot(1).Series[0] =
            Serie(QStringLiteral("X-1"), QStringLiteral("X"), QStringLiteral("X.DON"), 1, 2, 3);
        const QByteArray avant = modeles_graphiques::EncoderGraphique(Slot(1));
        MessagesEnregistres messages;
        EXPECT_EQ(modeles_graphiques::LireCodeGraphique(c.index, c.code, messages),
                  modeles_graphiques::LectureCodeGraphique::Refuse)
            << c.nom;
        EXPECT_EQ(modeles_graphiques::EncoderGraphique(Slot(1)), avant) << c.nom;
        ASSERT_EQ(messages.bulles.size(), 1) << c.nom;
        EXPECT_EQ(messages.bulles[0].ligne1, QStringLiteral("Code d'un graphique erroné dans le modèle QVT"));
    }
}

TEST(CodeGraphique, ConstructionRangeLesTextesSansBlancsEtBorneLesSeries) {
    CasGraphiques cas;
    modeles_graphiques::EnregistrementGraphique& m = Slot(2);
    m = ModeleNeuf(QStringLiteral("  Mon titre  "));
    m.Axes[0].Titre = QStringLiteral(" Années ");
    // A damaged count: the code holds the ten series there are room for.
    m.NbSeries = 300;
    for (int s = 0; s < modeles_graphiques::NbSeriesMax; ++s)
        m.Series[static_cast<size_t>(s)] =
            Serie(QStringLiteral(" S-%1 ").arg(s), QStringLiteral("Série %1").arg(s), QStringLiteral("S.DON"),
                  10, 20, 30);
    modeles_graphiques::Graphiques().GraphiqueCourant = 2;
    const QString code = modeles_graphiques::ConstruireCodeGraphique();
    EXPECT_TRUE(code.startsWith(QStringLiteral("Mon titre;4;0;10;")));
    EXPECT_TRUE(code.contains(QStringLiteral(";Années;12;30;")));
    // No text here contains a bracket, so counting the opening ones counts the groups: the 300
    // stored in the model was brought down to 10.
    EXPECT_EQ(code.count(u'['), 10);
    // Building the code also changes the model: m refers to the slot itself, and its texts are now
    // the trimmed ones.
    EXPECT_EQ(m.Titre, QStringLiteral("Mon titre"));
    EXPECT_EQ(m.Series[0].Code, QStringLiteral("S-0"));

    MessagesEnregistres messages;
    EXPECT_EQ(modeles_graphiques::LireCodeGraphique(3, code, messages),
              modeles_graphiques::LectureCodeGraphique::Lu);
    EXPECT_EQ(Slot(3).NbSeries, 10);
    EXPECT_EQ(Slot(3).Series[9].Legende, QStringLiteral("Série 9"));
}

// These characters mark out the code's fields, its groups or the tag that holds it in a document,
// so one inside a text would be taken for a separator. The texts are therefore checked before a
// code is built from them.
TEST(CodeGraphique, TextesQueLeCodeNePeutPorterRefuses) {
    struct Cas {
        std::function<void(modeles_graphiques::EnregistrementGraphique&)> changer;
        QString message;
    };
    const Cas cas[] = {
        {[](modeles_graphiques::EnregistrementGraphique& m) { m.Titre = u"Marge;brute"_s; },
         u"Le titre de votre graphique ne doit pas contenir les caractères ; [ ] ou # !\n"
         u"Veuillez intituler votre graphique différemment ! Merci."_s},
        {[](modeles_graphiques::EnregistrementGraphique& m) { m.Note = u"[source]"_s; },
         u"La note de votre graphique ne doit pas contenir les caractères ; [ ] ou # !\n"
         u"Veuillez rédiger la note de votre graphique différemment ! Merci."_s},
        {[](modeles_graphiques::EnregistrementGraphique& m) { m.Axes[2].Titre = u"Lait #2"_s; },
         u"Le libellé de l'axe Y2 ne doit pas contenir les caractères ; [ ] ou # !\n"
         u"Veuillez libeller l'axe Y2 différemment ! Merci."_s},
        {[](modeles_graphiques::EnregistrementGraphique& m) { m.Series[1].Legende = u"Lait]"_s; },
         u"Le nom de la série n°2 ne doit pas contenir les caractères ; [ ] ou # !\n"
         u"Veuillez nommer la série n°2 différemment ! Merci."_s},
        // A series beyond those in use is not in the code.
        {[](modeles_graphiques::EnregistrementGraphique& m) { m.Series[2].Legende = u"a;b"_s; }, QString()},
        {[](modeles_graphiques::EnregistrementGraphique&) {}, QString()},
    };
    // Each row starts from a valid model with two series in use and changes a single text, so the
    // message can only come from that text. Series[1] is thus the last one checked.
    for (const Cas& c : cas) {
        modeles_graphiques::EnregistrementGraphique m = ModeleNeuf(u"Lait"_s);
        m.NbSeries = 2;
        c.changer(m);
        MessagesEnregistres messages;
        EXPECT_EQ(modeles_graphiques::RefuserTextesGraphique(m, messages), !c.message.isEmpty())
            << c.message.toStdString();
        // Comparing the whole list also proves that one box at most is shown, and none when the
        // texts are accepted.
        EXPECT_EQ(messages.boites, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}
