#include "foundation/Fondation.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/ProcessusDeTest.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class EnregistrementSous : public ::testing::Test, protected BancPilotes {
protected:
    FauxServeurWord serveur;
    pilotes::PiloteMSWord word{serveur, environnement};

    QStringList Fichiers() const { return QDir(installation.Racine()).entryList(QDir::Files, QDir::Name); }
    FauxApplicationWord& App() { return *serveur.application; }
};

} // namespace

TEST_F(EnregistrementSous, UnModeleNeDetruitJamaisLeRtfDeMemeNom) {
    for (const char* choisi : {"Bilan.qvt", "BILAN.QVT"}) {
        SCOPED_TRACE(choisi);
        const QString nom = QString::fromLatin1(choisi);
        const QString modele = Chemin(nom);
        const QString rtf = Chemin(nom.left(nom.size() - 3) + QStringLiteral("rtf"));
        // The user's own RTF of that name, and an older model.
        EcrireFichierTest(rtf, "à garder");
        EcrireFichierTest(modele, "ancien modèle");
        word.NouveauDocument();
        App().Actif()->texte = QStringLiteral("nouveau");
        dialogue.reponses << Chemin(nom);
        const qsizetype debut = App().journal.size();
        EXPECT_TRUE(pilotes::EnregistrerSousDocument(false, word, QString(), false, environnement));
        const QStringList j = App().journal.mid(debut);
        ASSERT_EQ(j.size(), 5) << j.join(u'|').toStdString();
        // Written as RTF under a name of its own, closed, then opened under the model's name.
        EXPECT_TRUE(j[0].startsWith(QStringLiteral("ActiveDocument.SaveAs(")));
        EXPECT_TRUE(j[0].endsWith(QStringLiteral(".rtf,6)")));
        EXPECT_NE(j[0], QStringLiteral("ActiveDocument.SaveAs(%1,6)").arg(rtf));
        EXPECT_EQ(j.mid(1),
                  QStringList({u"ActiveDocument.Close(False)"_s, u"Documents.Open("_s + modele + u",False)"_s,
                               u"Visible=True"_s, u"WindowState=1"_s}));
        EXPECT_EQ(LireFichier(rtf), QByteArray("à garder"));
        EXPECT_EQ(LireFichier(modele), QByteArray("{\\rtf1 nouveau"));
        EXPECT_EQ(Fichiers().size(), 2);
        QFile::remove(rtf);
        QFile::remove(modele);
        App().documents.clear();
    }
    EXPECT_TRUE(messages.bulles.isEmpty());
}

// A model takes the very name typed, whatever the case of its extension: the one the dialog
// checked and, when it was there, asked about replacing. The models shipped end in ".QVT".
TEST_F(EnregistrementSous, UnModeleGardeLeNomTape) {
    const struct {
        const char* tape;
        const char* present;  // a model already in the folder
        QStringList fichiers; // the folder afterwards
        QByteArray garde;     // what `present` holds afterwards
    } cas[] = {
        // Another model whose name differs only in case stays as it was.
        {"E2E6.QVT", "E2E6.qvt", {u"E2E6.QVT"_s, u"E2E6.qvt"_s}, "autre modèle"},
        {"e2e6.qvt", "E2E6.QVT", {u"E2E6.QVT"_s, u"e2e6.qvt"_s}, "autre modèle"},
        // The model named, replaced after the dialog's question: no lower-case twin appears.
        {"Etude.QVT", "Etude.QVT", {u"Etude.QVT"_s}, "{\\rtf1 nouveau"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        const QString tape = Chemin(QString::fromLatin1(c.tape));
        const QString present = Chemin(QString::fromLatin1(c.present));
        EcrireFichierTest(present, "autre modèle");
        word.NouveauDocument();
        App().Actif()->texte = QStringLiteral("nouveau");
        dialogue.reponses << tape;
        const qsizetype debut = App().journal.size();
        EXPECT_TRUE(pilotes::EnregistrerSousDocument(false, word, QString(), false, environnement));
        EXPECT_EQ(LireFichier(tape), QByteArray("{\\rtf1 nouveau"));
        EXPECT_EQ(LireFichier(present), c.garde);
        EXPECT_EQ(Fichiers(), c.fichiers);
        // The model opened again is the one written.
        EXPECT_TRUE(App().journal.mid(debut).contains(u"Documents.Open("_s + tape + u",False)"_s));
        ASSERT_EQ(App().documents.size(), 1u);
        EXPECT_EQ(App().documents[0]->FullName(), tape);
        for (const QString& f : Fichiers())
            QFile::remove(Chemin(f));
        App().documents.clear();
    }
    // The only question about an existing file is the dialog's, on the name it gives back.
    EXPECT_TRUE(questions.posees.isEmpty());
    EXPECT_TRUE(messages.bulles.isEmpty());
}

// A model saved through its provisional name is readable by those any new file of the user is
// (a group of advisers sharing a folder), not private as a temporary file; a replaced model keeps
// its own mode.
TEST_F(EnregistrementSous, UnModeleAuModeDUnNouveauFichierOuDeCeluiQuIlRemplace) {
    const MasqueCreationDeTest masque(022);
    const auto droits = [](const QString& chemin) {
        struct stat infos {};
        return ::stat(QFile::encodeName(chemin).constData(), &infos) == 0 ? infos.st_mode & 07777 : 0;
    };
    word.NouveauDocument();
    App().Actif()->texte = QStringLiteral("nouveau");
    ASSERT_TRUE(pilotes::EnregistrerSousDocument(false, word, Chemin(u"Etude.qvt"_s), false, environnement));
    EXPECT_EQ(droits(Chemin(u"Etude.qvt"_s)), 0644u);

    EcrireFichierTest(Chemin(u"Groupe.qvt"_s), "ancien");
    ASSERT_EQ(::chmod(QFile::encodeName(Chemin(u"Groupe.qvt"_s)).constData(), 0640), 0);
    word.NouveauDocument();
    ASSERT_TRUE(pilotes::EnregistrerSousDocument(false, word, Chemin(u"Groupe.qvt"_s), false, environnement));
    EXPECT_EQ(droits(Chemin(u"Groupe.qvt"_s)), 0640u);
    EXPECT_EQ(Fichiers(), QStringList({u"Etude.qvt"_s, u"Groupe.qvt"_s}));
}

// A model that cannot take its name (a folder is in the way) is kept under a name that says no
// process, so that no later run takes it for a killed run's leftover; the message names it.
TEST_F(EnregistrementSous, UnModeleQuiNePeutPrendreSonNomEstConserve) {
    ASSERT_TRUE(QDir().mkpath(Chemin(u"Etude.qvt/dedans"_s)));
    word.NouveauDocument();
    App().Actif()->texte = QStringLiteral("travail");
    EXPECT_FALSE(pilotes::EnregistrerSousDocument(false, word, Chemin(u"Etude.qvt"_s), false, environnement));
    const QStringList fichiers = Fichiers();
    ASSERT_EQ(fichiers.size(), 1);
    EXPECT_TRUE(QRegularExpression(u"^Etude\\.quiltar-[A-Za-z0-9]{6}\\.rtf$"_s).match(fichiers[0]).hasMatch())
        << fichiers[0].toStdString();
    const QString garde = Chemin(fichiers[0]);
    EXPECT_EQ(LireFichier(garde), QByteArray("{\\rtf1 travail"));
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne2,
              u"Le modèle n'a pas pu prendre le nom \"%1\" : c'est un dossier"_s.arg(Chemin(u"Etude.qvt"_s)));
    EXPECT_EQ(messages.bulles[0].ligne3, u"Il est conservé sous le nom \"%1\"."_s.arg(garde));
    EXPECT_TRUE(App().journal.contains(u"Documents.Open("_s + garde + u",False)"_s));
}

TEST_F(EnregistrementSous, UnModeleEnregistreEnFermantNEstFermeQuUneFois) {
    // Another document is open behind the one being closed.
    EcrireFichierTest(Chemin(u"autre.rtf"_s), "autre");
    word.OuvrirDocument(Chemin(u"autre.rtf"_s));
    word.NouveauDocument();
    const qsizetype debut = App().journal.size();
    EXPECT_TRUE(pilotes::EnregistrerSousDocument(true, word, Chemin(u"Etude.qvt"_s), false, environnement));
    const QStringList j = App().journal.mid(debut);
    EXPECT_EQ(j.count(QStringLiteral("ActiveDocument.Close(False)")), 1) << j.join(u'|').toStdString();
    EXPECT_EQ(App().documents.size(), 2u);
    EXPECT_EQ(App().documents[0]->FullName(), Chemin(u"autre.rtf"_s));
    EXPECT_EQ(App().documents[1]->FullName(), Chemin(u"Etude.qvt"_s));
}

TEST_F(EnregistrementSous, CheminsEtFormats) {
    word.NouveauDocument();
    const struct {
        const char* nom;
        bool confirmer;
        QList<fondation::Reponse> reponses;
        const char* appel; // last call expected, empty when nothing is written
        const char* bulle; // first line of the message window
        const char* boite;
    } cas[] = {
        {"Lettre.rtf", true, {}, "ActiveDocument.SaveAs(%1,6)", "", ""},
        {"Lettre.doc", false, {}, "ActiveDocument.SaveAs(%1,0)", "", ""},
        {"Lettre", false, {}, "ActiveDocument.SaveAs(%1,0)", "", ""},
        {"Lettre.doc",
         true,
         {fondation::Reponse::Oui},
         "ActiveDocument.SaveAs(%1,0)",
         "Préférer le format RTF à tout autre format !",
         ""},
        {"Lettre.doc",
         true,
         {fondation::Reponse::Non},
         "",
         "Préférer le format RTF à tout autre format !",
         "Sauvegarde annulée"},
        {"Lettre.lwp", false, {}, "", "Sauvegarde impossible dans le format demandé", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.nom) + (c.confirmer ? " confirmé" : ""));
        messages.bulles.clear();
        messages.boites.clear();
        questions.posees.clear();
        for (fondation::Reponse r : c.reponses)
            questions.reponses << r;
        const qsizetype avant = App().journal.size();
        const QString chemin = Chemin(QString::fromLatin1(c.nom));
        EXPECT_EQ(pilotes::EnregistrerSousDocument(false, word, chemin, c.confirmer, environnement),
                  *c.appel != '\0');
        if (*c.appel) {
            EXPECT_EQ(App().journal.last(), QString::fromLatin1(c.appel).arg(chemin));
        } else {
            EXPECT_EQ(App().journal.size(), avant);
        }
        EXPECT_EQ(messages.bulles.isEmpty() ? QString() : messages.bulles[0].ligne1,
                  QString::fromUtf8(c.bulle));
        EXPECT_EQ(messages.boites.isEmpty() ? QString() : messages.boites[0], QString::fromUtf8(c.boite));
        EXPECT_EQ(questions.posees.size(), c.reponses.size());
        if (!questions.posees.isEmpty()) {
            EXPECT_EQ(questions.posees[0],
                      QStringLiteral("Confirmer la sauvegarde au format Microsoft Word"));
        }
    }
    // A name without a folder.
    messages.bulles.clear();
    EXPECT_FALSE(
        pilotes::EnregistrerSousDocument(false, word, QStringLiteral("Lettre.rtf"), false, environnement));
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne2, QStringLiteral("Le chemin du document à sauvegarder est erroné."));
    // Cancelling the dialog saves nothing.
    const qsizetype avant = App().journal.size();
    EXPECT_FALSE(pilotes::EnregistrerSousDocument(false, word, QString(), false, environnement));
    EXPECT_EQ(App().journal.size(), avant);
}

// A name typed with a separator at its end names a folder: refused before anything is asked or
// written, and the file of that name without it keeps its bytes.
TEST_F(EnregistrementSous, UnNomFiniParUnSeparateurNEcritRien) {
    FauxPontOOo pont;
    pilotes::PiloteOpenOffice openOffice(pont, environnement);
    openOffice.NouveauDocument();
    EcrireFichierTest(Chemin(u"existant.rtf"_s), "mon texte\n");
    EcrireFichierTest(Chemin(u"rapport"_s), "mon rapport\n");
    EcrireFichierTest(Chemin(u"Etude.QVT"_s), "{\\rtf1 modele}");
    for (const QString& nom :
         {u"existant.rtf/"_s, u"rapport/"_s, u"rapport\\"_s, u"Etude.QVT/"_s, u"nouveau.rtf/"_s}) {
        SCOPED_TRACE(nom.toStdString());
        messages.bulles.clear();
        dialogue.reponses << Chemin(nom);
        EXPECT_FALSE(pilotes::EnregistrerSousDocument(false, openOffice, QString(), true, environnement));
        ASSERT_EQ(messages.bulles.size(), 1);
        EXPECT_EQ(messages.bulles[0].ligne1, QStringLiteral("Erreur : sauvegarde impossible."));
        EXPECT_EQ(messages.bulles[0].ligne2,
                  QStringLiteral("Le chemin du document à sauvegarder désigne un dossier : ") + Chemin(nom));
    }
    EXPECT_TRUE(questions.posees.isEmpty());
    EXPECT_EQ(pont.lo.journal.filter(QStringLiteral("storeAsURL")), QStringList());
    EXPECT_EQ(Fichiers(), QStringList({u"Etude.QVT"_s, u"existant.rtf"_s, u"rapport"_s}));
    EXPECT_EQ(LireFichier(Chemin(u"existant.rtf"_s)), QByteArray("mon texte\n"));
    EXPECT_EQ(LireFichier(Chemin(u"rapport"_s)), QByteArray("mon rapport\n"));
    EXPECT_EQ(LireFichier(Chemin(u"Etude.QVT"_s)), QByteArray("{\\rtf1 modele}"));
}

TEST_F(EnregistrementSous, EchecDuTraitementDeTexte) {
    word.NouveauDocument();
    App().panne = pilotes::ErreurAutomation(5102, QStringLiteral("disque plein"));
    EXPECT_FALSE(pilotes::EnregistrerSousDocument(false, word, Chemin(u"a.qvt"_s), false, environnement));
    ASSERT_EQ(messages.boites.size(), 1);
    EXPECT_EQ(messages.boites[0],
              QStringLiteral("Erreur du traitement de texte lors de la sauvegarde du document en "
                             "cours :\rDescription technique de l'erreur : disque plein"));
    // Nothing is left behind by the model's provisional name.
    EXPECT_TRUE(Fichiers().isEmpty());
}

// The word processor wrote the model under its provisional name, then failed: what it wrote may
// be the user's only copy of their work, and is kept under a plain name that the message gives.
TEST_F(EnregistrementSous, UnModeleEcritPuisEnEchecEstConserve) {
    FauxPontOOo pont;
    pilotes::PiloteOpenOffice openOffice(pont, environnement);
    openOffice.NouveauDocument();
    pont.lo.Actif()->texte = QStringLiteral("travail");
    pont.lo.fermetureRefusee = true;
    EXPECT_FALSE(
        pilotes::EnregistrerSousDocument(false, openOffice, Chemin(u"Etude.qvt"_s), false, environnement));
    const QStringList fichiers = Fichiers();
    ASSERT_EQ(fichiers.size(), 1);
    EXPECT_TRUE(QRegularExpression(u"^Etude\\.quiltar-[A-Za-z0-9]{6}\\.rtf$"_s).match(fichiers[0]).hasMatch())
        << fichiers[0].toStdString();
    EXPECT_TRUE(LireFichier(Chemin(fichiers[0])).endsWith("travail"));
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_EQ(messages.bulles[0].ligne3,
              u"Ce que le traitement de texte en a écrit est conservé sous le nom \"%1\"."_s.arg(
                  Chemin(fichiers[0])));
    EXPECT_EQ(messages.boites.size(), 1);
}

TEST_F(EnregistrementSous, OpenOfficeEcritUnVraiDocumentWord) {
    FauxPontOOo pont;
    pilotes::PiloteOpenOffice openOffice(pont, environnement);
    openOffice.NouveauDocument();
    EXPECT_TRUE(
        pilotes::EnregistrerSousDocument(false, openOffice, Chemin(u"r.doc"_s), false, environnement));
    EXPECT_TRUE(
        pilotes::EnregistrerSousDocument(false, openOffice, Chemin(u"r.rtf"_s), false, environnement));
    EXPECT_FALSE(
        pilotes::EnregistrerSousDocument(false, openOffice, Chemin(u"r.lwp"_s), false, environnement));
    EXPECT_EQ(pont.lo.journal.mid(1),
              QStringList({u"storeAsURL("_s + Chemin(u"r.doc"_s) + u",MS Word 97)"_s,
                           u"storeAsURL("_s + Chemin(u"r.rtf"_s) + u",Rich Text Format)"_s}));
    // With closing: the document written is the one closed.
    EXPECT_TRUE(pilotes::EnregistrerSousDocument(true, openOffice, Chemin(u"s.doc"_s), false, environnement));
    EXPECT_EQ(pont.lo.journal.last(), u"close("_s + Chemin(u"s.doc"_s) + u",False)"_s);
    EXPECT_TRUE(pont.lo.cadres.empty());
    EXPECT_FALSE(openOffice.BureauPresent());
}
