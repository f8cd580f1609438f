#include "CasGraphiques.h"
#include "foundation/Codec1252.h"
#include "foundation/Fichiers.h"
#include "graph_models/CodeGraphique.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/ProcessusDeTest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <random>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

QString Bibliotheque(const CasGraphiques& cas) {
    return cas.RepModelGraph() + QStringLiteral("graph.txt");
}

QByteArray Modeles(const QStringList& titres) {
    QByteArray octets;
    for (const QString& titre : titres) {
        modeles_graphiques::EnregistrementGraphique m = ModeleNeuf(titre);
        m.Note = QStringLiteral("Note de ") + titre;
        m.Axes[3].Titre = QStringLiteral("Axe Z");
        octets += modeles_graphiques::EncoderGraphique(m);
    }
    return octets;
}

QStringList Titres() {
    QStringList titres;
    for (int k = 1; k <= modeles_graphiques::Graphiques().NbGraphiques; ++k)
        titres << modeles_graphiques::Graphiques().ModelesGraphiques[k].Titre.trimmed();
    return titres;
}

} // namespace

TEST(BibliothequeGraphiques, DossierAbsentCreeAvecUneBibliothequeVide) {
    CasGraphiques cas;
    ASSERT_FALSE(fondation::DossierExiste(cas.RepModelGraph()));
    MessagesEnregistres messages;
    EXPECT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    EXPECT_EQ(modeles_graphiques::Graphiques().NbGraphiques, 0);
    EXPECT_TRUE(fondation::FichierExiste(Bibliotheque(cas)));
    EXPECT_EQ(fondation::TailleFichier(Bibliotheque(cas)), 0);
    EXPECT_EQ(messages.Nombre(), 0);
}

TEST(BibliothequeGraphiques, NombreDeModelesSelonLaTailleDuFichier) {
    // A trailing half record counts one time in two: halves go to the even neighbour. A file that
    // does not end on a whole record is told.
    const std::vector<std::pair<int, int>> cas = {{0, 0},    {2448, 2}, {1836, 2},
                                                  {3060, 2}, {612, 0},  {1835, 1}};
    for (const auto& [taille, attendu] : cas) {
        CasGraphiques c;
        c.installation.EcrireFichier(Bibliotheque(c), Modeles({u"Un"_s, u"Deux"_s, u"Trois"_s}).left(taille));
        MessagesEnregistres messages;
        EXPECT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
        EXPECT_EQ(modeles_graphiques::Graphiques().NbGraphiques, attendu) << taille;
        EXPECT_EQ(messages.Nombre(),
                  taille % modeles_graphiques::EnregistrementGraphique::Taille == 0 ? 0 : 1)
            << taille;
    }
}

// Bytes that make no whole model (a copy cut short, a file that is no library) are never written
// over unsaid: the file is copied whole beside itself first, without replacing an earlier copy.
TEST(BibliothequeGraphiques, CeQuiNePeutEtreLuEstGardeAvantToutEnregistrement) {
    const QByteArray deux = Modeles({u"Un"_s, u"Deux"_s});
    QStringList cinquante;
    for (int i = 1; i <= modeles_graphiques::NbGraphiquesMax; ++i)
        cinquante << u"G"_s + QString::number(i);
    const struct {
        QByteArray contenu;
        int modeles;
    } cas[] = {
        {deux + Modeles({u"Trois"_s}).left(500), 2},
        {deux.left(modeles_graphiques::EnregistrementGraphique::Taille + 700), 2},
        {QByteArray(400, '\x9c'), 0},
        // A full library cut short in a model past the 50: its tail is no 51st model.
        {Modeles(cinquante) + Modeles({u"Coupé"_s}).left(700), 50},
    };
    for (const auto& c : cas) {
        CasGraphiques g;
        g.installation.EcrireFichier(Bibliotheque(g) + u".sauve"_s, "copie plus ancienne");
        g.installation.EcrireFichier(Bibliotheque(g), c.contenu);
        MessagesEnregistres messages;
        ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
        EXPECT_EQ(modeles_graphiques::Graphiques().NbGraphiques, c.modeles);
        ASSERT_EQ(messages.bulles.size(), 1);
        EXPECT_EQ(messages.bulles[0].ligne1, u"Bibliothèque de graphiques incomplète"_s);
        EXPECT_TRUE(messages.bulles[0].ligne2.contains(Bibliotheque(g)))
            << messages.bulles[0].ligne2.toStdString();
        EXPECT_TRUE(messages.bulles[0].ligne3.contains(u"\"graph.txt.sauve2\""_s))
            << messages.bulles[0].ligne3.toStdString();
        EXPECT_EQ(LireFichier(Bibliotheque(g) + u".sauve2"_s), c.contenu);
        EXPECT_EQ(LireFichier(Bibliotheque(g) + u".sauve"_s), QByteArray("copie plus ancienne"));
        // The editor's close then writes what it read, whole records only.
        ASSERT_TRUE(modeles_graphiques::EnregistrerFichierGraphiques(messages));
        EXPECT_EQ(fondation::TailleFichier(Bibliotheque(g)),
                  c.modeles * modeles_graphiques::EnregistrementGraphique::Taille);
    }
}

// The copy a message has just named, and the user's own copies beside the library, outlive the
// editor's save; only a killed save's provisional file goes.
TEST(BibliothequeGraphiques, LaSauvegardeGardeLesCopiesNommees) {
    const qint64 mort = ProcessusTermine();
    ASSERT_NE(mort, 0);
    const ProcessusVivant vivant;
    ASSERT_NE(vivant.Pid(), 0);
    CasGraphiques g;
    const QString chemin = Bibliotheque(g);
    const QByteArray coupee = Modeles({u"Un"_s, u"Deux"_s}) + Modeles({u"Trois"_s}).left(600);
    g.installation.EcrireFichier(chemin + u".sauve"_s, "copie plus ancienne");
    g.installation.EcrireFichier(chemin, coupee);
    const QStringList gardes = {chemin + u".backup"_s, chemin + u".ancien"_s,
                                NomProvisoireDe(chemin, vivant.Pid(), u"AbCdEf"_s),
                                NomProvisoireDe(chemin + u".sauve2"_s, vivant.Pid(), u"AbCdEf"_s)};
    // A killed save's, and a killed copy's.
    const QStringList abandonnes = {NomProvisoireDe(chemin, mort, u"AbCdEf"_s),
                                    NomProvisoireDe(chemin + u".sauve2"_s, mort, u"x1Y2z3"_s)};
    for (const QString& f : gardes + abandonnes)
        g.installation.EcrireFichier(f, "copie");
    MessagesEnregistres messages;
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_TRUE(messages.bulles[0].ligne3.contains(u"\"graph.txt.sauve2\""_s));
    ASSERT_TRUE(modeles_graphiques::EnregistrerFichierGraphiques(messages));
    EXPECT_EQ(LireFichier(chemin + u".sauve2"_s), coupee);
    EXPECT_EQ(LireFichier(chemin + u".sauve"_s), QByteArray("copie plus ancienne"));
    for (const QString& f : gardes)
        EXPECT_EQ(LireFichier(f), QByteArray("copie")) << f.toStdString();
    for (const QString& f : abandonnes)
        EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
}

// Two editors on one library: the models one saved while the other was open are kept when the
// other saves in its turn.
TEST(BibliothequeGraphiques, LesModelesDUnAutreEditeurSontGardes) {
    CasGraphiques cas;
    cas.installation.EcrireFichier(Bibliotheque(cas), Modeles({u"Un"_s, u"Deux"_s}));
    MessagesEnregistres messages;
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    // This editor renames its first model and deletes its second...
    modeles_graphiques::Graphiques().ModelesGraphiques[1].Titre = u"Premier"_s;
    modeles_graphiques::Graphiques().NbGraphiques = 1;
    // ...while another one adds a model and saves.
    cas.installation.EcrireFichier(Bibliotheque(cas), Modeles({u"Un"_s, u"Deux"_s, u"Ailleurs"_s}));
    ASSERT_TRUE(modeles_graphiques::EnregistrerFichierGraphiques(messages));
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    EXPECT_EQ(Titres(), (QStringList{u"Premier"_s, u"Ailleurs"_s}));
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne1, u"Bibliothèque de graphiques modifiée ailleurs"_s);
    EXPECT_TRUE(messages.bulles[0].ligne2.contains(Bibliotheque(cas)));

    // Saved again with nothing new elsewhere: nothing is added, nothing told.
    messages.bulles.clear();
    ASSERT_TRUE(modeles_graphiques::EnregistrerFichierGraphiques(messages));
    EXPECT_EQ(messages.Nombre(), 0);
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    EXPECT_EQ(Titres(), (QStringList{u"Premier"_s, u"Ailleurs"_s}));
}

// Two editors on one library, each having stamped into a model what showing it gives (the
// places of the chart's elements, its 3D view, the colour drawn for a black series): that is no
// model of the other's, and is neither added nor told.
TEST(BibliothequeGraphiques, UneMiseEnPageNEstPasLeModeleDUnAutre) {
    CasGraphiques cas;
    modeles_graphiques::EnregistrementGraphique noir = ModeleNeuf(u"Deux"_s);
    noir.NbSeries = 1;
    noir.Series[0] = Serie(u"RES-3"_s, u"EBE"_s, u"RES.DON"_s, 0, 0, 0);
    cas.installation.EcrireFichier(Bibliotheque(cas),
                                   Modeles({u"Un"_s}) + modeles_graphiques::EncoderGraphique(noir));
    MessagesEnregistres messages;
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    const auto miseEnPage = [](modeles_graphiques::EnregistrementGraphique m, float x, std::int16_t rouge) {
        m.ZoneTrace = {x, x + 50, 10, 60};
        m.ZoneLegende = {x + 60, x + 80, 10, 20};
        m.Elevation3D = x / 10;
        m.Series[0].Rouge = rouge;
        return m;
    };
    // This editor opened on "Deux"...
    modeles_graphiques::Graphiques().ModelesGraphiques[2] = miseEnPage(noir, 5, 120);
    // ...and so did another one, which was closed first; it also moved the chart of "Un", which
    // this one did not show.
    modeles_graphiques::EnregistrementGraphique un = modeles_graphiques::DecoderGraphique(Modeles({u"Un"_s}));
    un.ZoneTitre = {7, 8, 9, 10};
    cas.installation.EcrireFichier(Bibliotheque(cas),
                                   modeles_graphiques::EncoderGraphique(un) +
                                       modeles_graphiques::EncoderGraphique(miseEnPage(noir, 9, 40)));
    ASSERT_TRUE(modeles_graphiques::EnregistrerFichierGraphiques(messages));
    EXPECT_EQ(messages.Nombre(), 0);
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    EXPECT_EQ(Titres(), (QStringList{u"Un"_s, u"Deux"_s}));
    // The layout this one gave is its own; the one it never showed is the other's.
    EXPECT_EQ(modeles_graphiques::Graphiques().ModelesGraphiques[2].ZoneTrace.MinX, 5);
    EXPECT_EQ(modeles_graphiques::Graphiques().ModelesGraphiques[1].ZoneTitre.MaxY, 10);
    // A real change of a colour elsewhere is another's model all the same.
    modeles_graphiques::EnregistrementGraphique rouge = noir;
    rouge.Series[0].Rouge = 200;
    rouge.Series[0].Vert = 10;
    modeles_graphiques::EnregistrementGraphique bleu = rouge;
    bleu.Series[0].Bleu = 200;
    cas.installation.EcrireFichier(Bibliotheque(cas), modeles_graphiques::EncoderGraphique(rouge));
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    cas.installation.EcrireFichier(Bibliotheque(cas), modeles_graphiques::EncoderGraphique(bleu));
    ASSERT_TRUE(modeles_graphiques::EnregistrerFichierGraphiques(messages));
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    EXPECT_EQ(Titres(), (QStringList{u"Deux"_s}));
    EXPECT_EQ(modeles_graphiques::Graphiques().ModelesGraphiques[1].Series[0].Bleu, 200);
}

// A model removed elsewhere (a transfer's delete, another editor) does not come back when an
// editor that had read it saves, unless this editor changed it; the user is told which.
TEST(BibliothequeGraphiques, UnModeleRetireAilleursNeRevientPas) {
    CasGraphiques cas;
    cas.installation.EcrireFichier(Bibliotheque(cas), Modeles({u"Un"_s, u"Deux"_s, u"Trois"_s, u"Quatre"_s}));
    MessagesEnregistres messages;
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    modeles_graphiques::EtatGraphiques& etat = modeles_graphiques::Graphiques();
    // Here: "Deux" shown (its layout stamped), "Quatre" selected and renamed.
    etat.ModelesGraphiques[2].ZoneTrace = {1, 2, 3, 4};
    etat.ModelesGraphiques[4].Titre = u"Quatrième"_s;
    etat.GraphiqueCourant = 4;
    // Elsewhere: "Deux" and "Quatre" deleted, "Trois" changed.
    QByteArray trois = Modeles({u"Trois"_s});
    modeles_graphiques::EnregistrementGraphique change = modeles_graphiques::DecoderGraphique(trois);
    change.Note = u"Note changée ailleurs"_s;
    cas.installation.EcrireFichier(Bibliotheque(cas),
                                   Modeles({u"Un"_s}) + modeles_graphiques::EncoderGraphique(change));
    ASSERT_TRUE(modeles_graphiques::EnregistrerFichierGraphiques(messages));
    EXPECT_EQ(etat.GraphiqueCourant, 2) << "la sélection suit son modèle";
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    EXPECT_EQ(Titres(), (QStringList{u"Un"_s, u"Quatrième"_s, u"Trois"_s}));
    EXPECT_EQ(etat.ModelesGraphiques[3].Note.trimmed(), u"Note changée ailleurs"_s);
    ASSERT_EQ(messages.bulles.size(), 2);
    EXPECT_EQ(messages.bulles[0].ligne1, u"Bibliothèque de graphiques modifiée ailleurs"_s);
    EXPECT_TRUE(messages.bulles[0].ligne2.contains(u" : 1 modèle(s) qu'il y a ajoutés ou modifiés"_s))
        << messages.bulles[0].ligne2.toStdString();
    EXPECT_EQ(messages.bulles[1].ligne1, u"Bibliothèque de graphiques modifiée ailleurs"_s);
    EXPECT_TRUE(messages.bulles[1].ligne2.endsWith(
        u" : 2 modèle(s) qui y ont été supprimés ou remplacés n'y sont pas remis : Deux, Trois."_s))
        << messages.bulles[1].ligne2.toStdString();
}

// No message waits for its reader while the library's lock is held: another save of the library
// goes through while the user reads it.
TEST(BibliothequeGraphiques, AucunMessageNAttendSousLeVerrou) {
    CasGraphiques cas;
    cas.installation.EcrireFichier(Bibliotheque(cas), Modeles({u"Un"_s}));
    struct MessagesQuiEcrivent : MessagesEnregistres {
        QString chemin;
        bool ecrit = false;
        void AfficherBulle(const QString& l1, const QString& l2, const QString& l3, Style style) override {
            MessagesEnregistres::AfficherBulle(l1, l2, l3, style);
            // Another thread, as another process would: it would wait for a lock held here.
            std::thread([this] {
                fondation::VerrouFichier verrou(chemin);
                ecrit = verrou.Prendre(nullptr, std::chrono::milliseconds(500));
            }).join();
        }
    } messages;
    messages.chemin = Bibliotheque(cas);
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    cas.installation.EcrireFichier(Bibliotheque(cas), Modeles({u"Un"_s, u"Ailleurs"_s}));
    ASSERT_TRUE(modeles_graphiques::EnregistrerFichierGraphiques(messages));
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_TRUE(messages.ecrit);
    // An import that finds a cut library tells it after it is done too.
    messages.ecrit = false;
    cas.installation.EcrireFichier(Bibliotheque(cas), Modeles({u"Un"_s}) + QByteArray(300, 'x'));
    EXPECT_EQ(modeles_graphiques::ImporterCodeGraphique(u"Importé;2;"_s, messages), 2);
    EXPECT_EQ(messages.bulles.size(), 2);
    EXPECT_TRUE(messages.ecrit);
}

TEST(BibliothequeGraphiques, EnregistrementPartielLuAvecZerosEtBlancs) {
    CasGraphiques cas;
    cas.installation.EcrireFichier(Bibliotheque(cas), Modeles({u"Un"_s, u"Deux"_s}).left(1836));
    MessagesEnregistres messages;
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    ASSERT_EQ(modeles_graphiques::Graphiques().NbGraphiques, 2);
    const modeles_graphiques::EnregistrementGraphique& deux =
        modeles_graphiques::Graphiques().ModelesGraphiques[2];
    EXPECT_EQ(deux.Titre.trimmed(), QStringLiteral("Deux"));
    EXPECT_EQ(deux.Note.trimmed(), QStringLiteral("Note de Deux"));
    // Past byte 612 of the record: blanks and zeros.
    EXPECT_EQ(deux.Axes[3].Titre, QString(40, u' '));
    EXPECT_EQ(deux.TaillePoliceTitre, 0);
    EXPECT_EQ(deux.EspaceAnnees, 0);
    EXPECT_EQ(deux.Reserve4, 0);
}

TEST(BibliothequeGraphiques, LectureEcritureALOctetPres) {
    // Every byte of every field, reserved ones included, comes back as it was; the titles are
    // distinct and have no leading blank, so the unique-title rule changes nothing.
    CasGraphiques cas;
    std::mt19937 hasard(7);
    QByteArray octets;
    for (int k = 1; k <= 3; ++k) {
        QByteArray record(modeles_graphiques::EnregistrementGraphique::Taille, '\0');
        for (char& o : record)
            o = static_cast<char>(hasard() & 0xFF);
        const QByteArray titre =
            fondation::EncoderAnsi(QStringLiteral("Modèle n°%1").arg(k)).leftJustified(60, ' ');
        record.replace(2, 60, titre);
        octets += record;
    }
    // A byte the code page leaves undefined, in the 3D view of model 1.
    octets[1003] = '\x81';
    cas.installation.EcrireFichier(Bibliotheque(cas), octets);
    MessagesEnregistres messages;
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    ASSERT_EQ(modeles_graphiques::Graphiques().NbGraphiques, 3);
    ASSERT_TRUE(modeles_graphiques::EnregistrerFichierGraphiques(messages));
    EXPECT_EQ(LireFichier(Bibliotheque(cas)), octets);
    EXPECT_EQ(messages.Nombre(), 0);
}

TEST(BibliothequeGraphiques, TitresRendusUniques) {
    const QString soixante(60, u'T');
    struct Cas {
        QStringList avant;
        QStringList apres;
    };
    const std::vector<Cas> tableau = {
        {{u"A"_s, u"A"_s, u"A"_s}, {u"A"_s, u"A2"_s, u"A3"_s}},
        {{u"A"_s, u"A"_s, u"A2"_s}, {u"A"_s, u"A2"_s, u"A22"_s}},
        {{u" A"_s, u"A"_s}, {u"A"_s, u"A2"_s}},
        {{u"A"_s, u"a"_s}, {u"A"_s, u"a"_s}},
        {{u"B"_s, u"A"_s, u"B"_s, u"A"_s}, {u"B"_s, u"A"_s, u"B2"_s, u"A2"_s}},
        // No room for a suffix: the two keep the same name.
        {{soixante, soixante}, {soixante, soixante}},
    };
    for (const Cas& c : tableau) {
        CasGraphiques cas;
        cas.installation.EcrireFichier(Bibliotheque(cas), Modeles(c.avant));
        MessagesEnregistres messages;
        ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
        ASSERT_TRUE(modeles_graphiques::EnregistrerFichierGraphiques(messages));
        EXPECT_EQ(Titres(), c.apres) << c.avant.join(u'|').toStdString();
        ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
        EXPECT_EQ(Titres(), c.apres);
        EXPECT_EQ(modeles_graphiques::Graphiques().ModelesGraphiques[1].Note.trimmed(),
                  QStringLiteral("Note de ") + c.avant[0]);
    }
}

TEST(BibliothequeGraphiques, BibliothequeVideEnregistreeEnFichierVide) {
    CasGraphiques cas;
    cas.installation.EcrireFichier(Bibliotheque(cas), Modeles({u"Un"_s, u"Deux"_s}));
    MessagesEnregistres messages;
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    modeles_graphiques::Graphiques().NbGraphiques = 0;
    ASSERT_TRUE(modeles_graphiques::EnregistrerFichierGraphiques(messages));
    EXPECT_TRUE(fondation::FichierExiste(Bibliotheque(cas)));
    EXPECT_EQ(fondation::TailleFichier(Bibliotheque(cas)), 0);
}

TEST(BibliothequeGraphiques, NomDuFichierTrouveQuelleQueSoitLaCasse) {
    CasGraphiques cas;
    cas.installation.EcrireFichier(cas.RepModelGraph() + QStringLiteral("GRAPH.TXT"), Modeles({u"Un"_s}));
    MessagesEnregistres messages;
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    EXPECT_EQ(modeles_graphiques::Graphiques().NbGraphiques, 1);
    modeles_graphiques::Graphiques().ModelesGraphiques[1].Titre = QStringLiteral("Renommé");
    ASSERT_TRUE(modeles_graphiques::EnregistrerFichierGraphiques(messages));
    EXPECT_FALSE(fondation::FichierExiste(Bibliotheque(cas)));
    EXPECT_EQ(
        modeles_graphiques::DecoderGraphique(LireFichier(cas.RepModelGraph() + QStringLiteral("GRAPH.TXT")))
            .Titre.trimmed(),
        QStringLiteral("Renommé"));
}

TEST(BibliothequeGraphiques, AuDelaDeCinquanteModelesLectureArreteeEtFichierCompletCopie) {
    CasGraphiques cas;
    QStringList titres;
    for (int k = 1; k <= 52; ++k)
        titres << QStringLiteral("Graphique %1").arg(k);
    const QByteArray complet = Modeles(titres);
    cas.installation.EcrireFichier(Bibliotheque(cas), complet);
    MessagesEnregistres messages;
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    EXPECT_EQ(modeles_graphiques::Graphiques().NbGraphiques, 50);
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_TRUE(messages.bulles[0].ligne2.contains(QStringLiteral("52 modèles")));
    EXPECT_TRUE(messages.bulles[0].ligne3.contains(QStringLiteral("graph.txt.sauve")));
    EXPECT_EQ(LireFichier(Bibliotheque(cas) + QStringLiteral(".sauve")), complet);
    EXPECT_EQ(modeles_graphiques::Graphiques().ModelesGraphiques[50].Titre.trimmed(),
              QStringLiteral("Graphique 50"));

    ASSERT_TRUE(modeles_graphiques::EnregistrerFichierGraphiques(messages));
    EXPECT_EQ(fondation::TailleFichier(Bibliotheque(cas)),
              50 * modeles_graphiques::EnregistrementGraphique::Taille);
    EXPECT_EQ(LireFichier(Bibliotheque(cas) + QStringLiteral(".sauve")), complet);
}

TEST(BibliothequeGraphiques, EcritureImpossibleSignaleeEtRefusee) {
    CasGraphiques cas;
    // A folder stands where the file should be.
    ASSERT_TRUE(QDir().mkpath(Bibliotheque(cas)));
    MessagesEnregistres messages;
    modeles_graphiques::LireFichierGraphiques(messages);
    modeles_graphiques::Graphiques().NbGraphiques = 1;
    modeles_graphiques::Graphiques().ModelesGraphiques[1] = ModeleNeuf();
    EXPECT_FALSE(modeles_graphiques::EnregistrerFichierGraphiques(messages));
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne1,
              QStringLiteral("Enregistrement des modèles de graphiques impossible"));
    EXPECT_EQ(modeles_graphiques::ImporterCodeGraphique(QStringLiteral("Titre;4;"), messages), 0);
}

TEST(BibliothequeGraphiques, ImportAjouteUnDernierModeleEtEnregistre) {
    CasGraphiques cas;
    cas.installation.EcrireFichier(Bibliotheque(cas), Modeles({u"Un"_s, u"Deux"_s}));
    MessagesEnregistres messages;
    const int index = modeles_graphiques::ImporterCodeGraphique(
        QStringLiteral(
            "Récupéré: Ventes;2;1;1;0;;0;0;2;5;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1;1;1;1;;12;30;;12;30;;12;"
            "30;;12;30;16;[PDE-12;Lait;1;PDE.DON;0;255;0;0;30;1]"),
        messages);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(messages.Nombre(), 0);
    const QByteArray fichier = LireFichier(Bibliotheque(cas));
    ASSERT_EQ(fichier.size(), 3 * modeles_graphiques::EnregistrementGraphique::Taille);
    const modeles_graphiques::EnregistrementGraphique m = modeles_graphiques::DecoderGraphique(
        fichier.mid(2 * modeles_graphiques::EnregistrementGraphique::Taille));
    EXPECT_EQ(m.Titre.trimmed(), QStringLiteral("Récupéré: Ventes"));
    EXPECT_EQ(m.TypeGraphique, 2);
    EXPECT_EQ(m.Series[0].Fichier.trimmed(), QStringLiteral("PDE.DON"));
}

TEST(BibliothequeGraphiques, ImportDUnCodeCourtGardeCeQueLEmplacementContenait) {
    CasGraphiques cas;
    MessagesEnregistres messages;
    cas.installation.EcrireFichier(Bibliotheque(cas), Modeles({u"Un"_s, u"Deux"_s, u"Trois"_s}));
    ASSERT_TRUE(modeles_graphiques::LireFichierGraphiques(messages));
    // The library shrinks on disk; slot 3 still holds model "Trois" in memory.
    cas.installation.EcrireFichier(Bibliotheque(cas), Modeles({u"Un"_s, u"Deux"_s}));
    EXPECT_EQ(modeles_graphiques::ImporterCodeGraphique(QStringLiteral("Nouveau;2;"), messages), 3);
    const modeles_graphiques::EnregistrementGraphique m = modeles_graphiques::DecoderGraphique(
        LireFichier(Bibliotheque(cas)).mid(2 * modeles_graphiques::EnregistrementGraphique::Taille));
    EXPECT_EQ(m.Titre.trimmed(), QStringLiteral("Nouveau"));
    EXPECT_EQ(m.TypeGraphique, 2);
    EXPECT_EQ(m.Note.trimmed(), QStringLiteral("Note de Trois"));
    EXPECT_EQ(m.Axes[3].Titre.trimmed(), QStringLiteral("Axe Z"));
}

TEST(BibliothequeGraphiques, ImportRefuseDansUneBibliothequePleineOuPourUnCodeFautif) {
    CasGraphiques cas;
    QStringList titres;
    for (int k = 1; k <= 50; ++k)
        titres << QStringLiteral("G%1").arg(k);
    cas.installation.EcrireFichier(Bibliotheque(cas), Modeles(titres));
    MessagesEnregistres messages;
    EXPECT_EQ(modeles_graphiques::ImporterCodeGraphique(QStringLiteral("Titre;4;"), messages), 0);
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne1, QStringLiteral("Bibliothèque de graphiques pleine"));
    EXPECT_EQ(fondation::TailleFichier(Bibliotheque(cas)),
              50 * modeles_graphiques::EnregistrementGraphique::Taille);

    cas.installation.EcrireFichier(Bibliotheque(cas), Modeles({u"Un"_s}));
    MessagesEnregistres autres;
    EXPECT_EQ(modeles_graphiques::ImporterCodeGraphique(QStringLiteral("Titre;quatre;"), autres), 0);
    EXPECT_EQ(autres.bulles.size(), 1);
    EXPECT_EQ(fondation::TailleFichier(Bibliotheque(cas)),
              modeles_graphiques::EnregistrementGraphique::Taille);
    EXPECT_EQ(modeles_graphiques::Graphiques().NbGraphiques, 1);

    // Told erroneous, though the drawing would make do with it: 10 000 fields and no series group
    // for the series its count announces.
    MessagesEnregistres erreurs;
    EXPECT_EQ(modeles_graphiques::ImporterCodeGraphique(u"Récupéré: T;"_s + u"1;"_s.repeated(9999), erreurs),
              0);
    ASSERT_EQ(erreurs.bulles.size(), 1);
    EXPECT_EQ(erreurs.bulles[0].ligne2, u"Le code du graphique \"Récupéré: T\" comporte des erreurs dans le "
                                        u"modèle de document en cours d'analyse."_s);
    EXPECT_EQ(erreurs.bulles[0].ligne3,
              u"Description technique de l'erreur : le crochet \"[\", annonçant la série de données n°1, "
              u"n'apparaît pas à l'endroit demandé. Le graphique n'a donc pas été récupéré."_s);
    EXPECT_EQ(LireFichier(Bibliotheque(cas)), Modeles({u"Un"_s}));
    EXPECT_EQ(modeles_graphiques::Graphiques().NbGraphiques, 1);
}
