#include "generator/majdoc/MiseAJour.h"

#include "foundation/Fichiers.h"
#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "generator/Interpreteur.h"
#include "support/FauxPilotes.h"
#include "support/FichiersAtypiques.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/ProcessusDeTest.h"

#include <QDateTime>
#include <QMap>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Values by code, each read afresh; a code without a value is left as its marker, as the
// interpreter leaves a code it cannot evaluate.
struct Valeurs {
    QMap<QByteArray, QByteArray> parCode;
    QList<QByteArray> demandes;
    majdoc::InterpreteurMarqueur Interpreteur() {
        return [this](QByteArray& texte) {
            demandes << texte;
            const QByteArray code = texte.mid(5, texte.size() - 7);
            if (parCode.contains(code)) texte = parCode.value(code);
        };
    }
};

majdoc::ResultatMiseAJour MettreAJour(const QByteArray& document, Valeurs& valeurs,
                                      majdoc::AffichageMiseAJour* affichage = nullptr) {
    return majdoc::MettreAJourMorceaux(generateur::DecouperEnMorceaux(document), valeurs.Interpreteur(),
                                       affichage);
}

QByteArray SansLignes(QByteArray texte) {
    return texte.replace("\r\n", "");
}

struct Programme : BancLiaison {
    AffichageEnregistre barre;
    int fermeturesMenu = 0;
    Valeurs valeurs;

    Programme() {
        fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice");
        liaison.barreProgress = &barre;
        liaison.fermerMenuMiseAJour = [this] { ++fermeturesMenu; };
    }
    majdoc::ResultatGeneration MettreAJour(const QString& nom) {
        majdoc::ParametresGeneration p;
        p.cheminModele = p.cheminResultat = Chemin(nom);
        p.modeMaj = true;
        return majdoc::MettreAJourDocument(p, messages, questions, &liaison,
                                           {generateur::DecouperEnMorceaux, valeurs.Interpreteur()});
    }
};

const QByteArray DeuxBlocs = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\r\n"
                             "\\pard Valeur : {\\v #debdata#}12,5{\\v #findata=#zqv(A)#}\\par\r\n"
                             "Autre {\\v #DebData#}7{\\v #findata=#zqv(B)#} fin\\par\r\n"
                             "}\r\n";

} // namespace

TEST(MiseAJour, DeuxBlocsRestentDesBlocsAvecLeursValeursVisibles) {
    Programme p;
    p.installation.EcrireFichier(p.Chemin(u"Etude.rtf"_s), DeuxBlocs);
    p.valeurs.parCode = {{"A", "13,0"}, {"B", "8"}};
    EXPECT_EQ(p.MettreAJour(QStringLiteral("Etude.rtf")), majdoc::ResultatGeneration::Ecrit);
    const QByteArray premier = LireFichier(p.Chemin(u"Etude.rtf"_s));
    EXPECT_TRUE(SansLignes(premier).contains("Valeur : {\\v #debdata#}13,0{\\v #findata=#zqv(A)#}\\par "));
    EXPECT_TRUE(SansLignes(premier).contains("Autre {\\v #debdata#}8{\\v #findata=#zqv(B)#} fin\\par "));
    EXPECT_FALSE(premier.contains("12,5"));
    EXPECT_EQ(p.valeurs.demandes, QList<QByteArray>({"#zqv(A)#", "#zqv(B)#"}));
    const QString infos = majdoc::InfosChemin(p.Chemin(u"Etude.rtf"_s));
    EXPECT_EQ(p.barre.evenements, QStringList({u"Afficher:"_s + infos, u"50 %/1485"_s, u"100 %/2970"_s,
                                               u"Terminer:        2 champs mis à jour !"_s, u"Fermer"_s}));
    EXPECT_EQ(p.fermeturesMenu, 1);
    // Opened in the linked word processor, and not saved again by it: its RTF would hide the blocks.
    EXPECT_EQ(p.pont.lo.journal, QStringList({u"load("_s + p.Chemin(u"Etude.rtf"_s) + u")"_s}));
    EXPECT_TRUE(p.messages.bulles.isEmpty());

    // A second update with the same values gives the same document.
    p.pont.lo.journal.clear();
    EXPECT_EQ(p.MettreAJour(QStringLiteral("Etude.rtf")), majdoc::ResultatGeneration::Ecrit);
    EXPECT_EQ(LireFichier(p.Chemin(u"Etude.rtf"_s)), premier);
    EXPECT_EQ(p.barre.evenements[8], QStringLiteral("Terminer:        2 champs mis à jour !"));
}

TEST(MiseAJour, DocumentQuiNEstPasUnFichierNiLuNiTouche) {
    // A pipe in the document's place would hold the update for ever.
    Programme p;
    const TubeNomme tube(p.Chemin(QStringLiteral("tube.rtf")));
    EXPECT_EQ(p.MettreAJour(QStringLiteral("tube.rtf")), majdoc::ResultatGeneration::Echec);
    ASSERT_EQ(p.messages.bulles.size(), 1);
    EXPECT_EQ(p.messages.bulles[0].ligne3, fondation::DescriptionTechnique(QStringLiteral(
                                               "c'est un tube nommé, pas un fichier ordinaire")));
    EXPECT_FALSE(tube.Ouvert());
}

TEST(MiseAJour, CasDeBlocs) {
    const QByteArray longue(1200, 'x');
    const struct {
        const char* nom;
        QByteArray document;
        QByteArray attendu; // the text without its line breaks
        int champs;
    } cas[] = {
        {"BlocSurDeuxMorceaux", longue + "{\\v #debdata#}vieux{\\v #find\r\nata=#zqv(A)#} suite",
         longue + "{\\v #debdata#}1{\\v #findata=#zqv(A)#} suite", 1},
        {"FinDeBaliseDansLAncienneValeur", "{\\v #debdata#}a)#b{\\v #findata=#zqv(A)#}",
         "{\\v #debdata#}1{\\v #findata=#zqv(A)#}", 1},
        // A block cut short keeps its text; the next block is updated.
        {"BlocInacheveAvantLeSuivant", "{\\v #debdata#}reste {\\v #debdata#}7{\\v #findata=#zqv(B)#}",
         "{\\v #debdata#}reste {\\v #debdata#}2{\\v #findata=#zqv(B)#}", 1},
        {"SansFinDeBloc", "{\\v #debdata#}7 et rien", "{\\v #debdata#}7 et rien", 0},
        // A code left unevaluated keeps its block and the value it showed, and is not counted;
        // the blocks around it are updated.
        {"CodeNonEvalue",
         "{\\v #debdata#}3{\\v #findata=#zqv(A)#} {\\v #debdata#}vieux{\\V #FinData=#zqv(X)#} et",
         "{\\v #debdata#}1{\\v #findata=#zqv(A)#} {\\v #debdata#}vieux{\\V #FinData=#zqv(X)#} et", 1},
        {"CodeNonEvalueSurDeuxMorceaux", longue + "{\\v #debdata#}vieux{\\v #find\r\nata=#zqv(X)#}",
         longue + "{\\v #debdata#}vieux{\\v #findata=#zqv(X)#}", 0},
        {"SansBloc", "{\\rtf1 #zqv(A)# texte}", "{\\rtf1 #zqv(A)# texte}", 0},
        // The document's information group is copied as it stands.
        {"GroupeInformation", "{\\info{\\title {\\v #debdata#}t{\\v #findata=#zqv(A)#}}{\\author Q}}",
         "{\\info{\\title {\\v #debdata#}t{\\v #findata=#zqv(A)#}}{\\author Q}}", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Valeurs valeurs;
        valeurs.parCode = {{"A", "1"}, {"B", "2"}};
        AffichageEnregistre barre;
        const majdoc::ResultatMiseAJour r = MettreAJour(c.document, valeurs, &barre);
        EXPECT_EQ(SansLignes(r.texte), c.attendu);
        EXPECT_EQ(r.champsMisAJour, c.champs);
    }
    // A block kept as it was stays whole on its line, its closing brace with it.
    Valeurs valeurs;
    EXPECT_EQ(MettreAJour("a {\\v #debdata#}vieux{\\v #findata=#zqv(X)#} b", valeurs).texte,
              "a \r\n{\\v #debdata#}vieux{\\v #findata=#zqv(X)#} b\r\n");
    EXPECT_EQ(MettreAJour("a {\\v #debdata#}vieux{\\v #findata=#zqv(X)#}", valeurs).texte,
              "a \r\n{\\v #debdata#}vieux{\\v #findata=#zqv(X)#}\r\n");
}

TEST(MiseAJour, AvecLInterpreteurDuGenerateur) {
    Programme p;
    QDateTime maintenant(QDate(2008, 12, 13), QTime(14, 7, 9));
    ProgressionEnregistree progression;
    generateur::ContexteGeneration contexte(fondation::Fondation(), p.messages, p.questions, progression, {},
                                            [&] { return maintenant; });
    p.installation.EcrireFichier(p.Chemin(u"d.rtf"_s),
                                 "{\\rtf1 Le {\\v #debdata#}01/01/2000{\\v #findata=#zqv(date(8))#}}");
    majdoc::ParametresGeneration parametres;
    parametres.cheminModele = parametres.cheminResultat = p.Chemin(u"d.rtf"_s);
    parametres.modeMaj = parametres.sansOuverture = true;
    const majdoc::OperationsGenerateur operations{generateur::DecouperEnMorceaux, [&](QByteArray& t) {
                                                      generateur::InterpreterTexte(t, false, true, contexte);
                                                  }};
    ASSERT_EQ(majdoc::MettreAJourDocument(parametres, p.messages, p.questions, &p.liaison, operations),
              majdoc::ResultatGeneration::Ecrit);
    EXPECT_EQ(SansLignes(LireFichier(p.Chemin(u"d.rtf"_s))),
              "{\\rtf1 Le {\\v #debdata#}13/12/2008{\\v #findata=#zqv(date(8))#}}");
    maintenant = QDateTime(QDate(2009, 1, 5), QTime(8, 0));
    majdoc::MettreAJourDocument(parametres, p.messages, p.questions, &p.liaison, operations);
    EXPECT_EQ(SansLignes(LireFichier(p.Chemin(u"d.rtf"_s))),
              "{\\rtf1 Le {\\v #debdata#}05/01/2009{\\v #findata=#zqv(date(8))#}}");
    // Not opened: nothing was asked of the word processor.
    EXPECT_TRUE(p.pont.lo.journal.isEmpty());
}

TEST(MiseAJour, DocumentWord) {
    Programme p;
    p.installation.EcrireFichier(p.Chemin(u"Etude.doc"_s), DeuxBlocs);
    p.installation.EcrireFichier(p.Chemin(u"Etude.rtf"_s), "à garder");
    // Refused: nothing changes.
    p.questions.reponses << fondation::Reponse::Non;
    EXPECT_EQ(p.MettreAJour(QStringLiteral("Etude.doc")), majdoc::ResultatGeneration::Abandonne);
    ASSERT_EQ(p.questions.posees.size(), 1);
    EXPECT_TRUE(p.questions.posees[0].contains(
        QStringLiteral("Souhaitez-vous continuer en autorisant la création de ") + p.Chemin(u"Etude.rtf"_s) +
        QStringLiteral(" ?")));
    EXPECT_EQ(p.messages.boites, QStringList({u"Mise à jour annulée par l'utilisateur."_s}));
    EXPECT_EQ(LireFichier(p.Chemin(u"Etude.doc"_s)), DeuxBlocs);
    EXPECT_EQ(LireFichier(p.Chemin(u"Etude.rtf"_s)), QByteArray("à garder"));
    EXPECT_TRUE(p.pont.lo.journal.isEmpty());

    // The copy cannot be made (the word processor does not answer): nothing changes either.
    p.pont.lo.injoignable = true;
    p.questions.reponses << fondation::Reponse::Oui;
    EXPECT_EQ(p.MettreAJour(QStringLiteral("Etude.doc")), majdoc::ResultatGeneration::Echec);
    EXPECT_EQ(p.messages.bulles.last().ligne1, QStringLiteral("Erreur : mise à jour impossible."));
    EXPECT_EQ(LireFichier(p.Chemin(u"Etude.rtf"_s)), QByteArray("à garder"));
    EXPECT_EQ(QDir(p.installation.Racine()).entryList(QDir::Files).size(), 2);

    // Accepted: the copy through the word processor, the update on it, the Word document saved
    // back by the word processor, and the copy deleted.
    p.pont.lo.injoignable = false;
    p.questions.reponses << fondation::Reponse::Oui;
    p.valeurs.parCode = {{"A", "13,0"}, {"B", "8"}};
    EXPECT_EQ(p.MettreAJour(QStringLiteral("Etude.doc")), majdoc::ResultatGeneration::Ecrit);
    const QStringList& j = p.pont.lo.journal;
    ASSERT_EQ(j.size(), 5);
    EXPECT_EQ(j[0], u"load("_s + p.Chemin(u"Etude.doc"_s) + u")"_s);
    EXPECT_TRUE(j[1].startsWith(u"storeAsURL("_s + p.Chemin(u"Etude."_s)) &&
                j[1].endsWith(u".rtf,Rich Text Format)"_s));
    EXPECT_TRUE(j[2].startsWith(u"close("_s));
    EXPECT_EQ(j[3], u"load("_s + p.Chemin(u"Etude.rtf"_s) + u")"_s);
    EXPECT_EQ(j[4], u"storeAsURL("_s + p.Chemin(u"Etude.doc"_s) + u",MS Word 97)"_s);
    EXPECT_EQ(p.messages.boites.last(),
              QStringLiteral("Quiltar a terminé la conversion au RTF de votre document MS "
                             "Word.\rLa mise à jour du document MS Word va pouvoir se faire "
                             "à partir de la copie RTF."));
    const QByteArray doc = LireFichier(p.Chemin(u"Etude.doc"_s));
    EXPECT_TRUE(doc.startsWith("MS Word 97:"));
    EXPECT_TRUE(SansLignes(doc).contains("{\\v #debdata#}13,0{\\v #findata=#zqv(A)#}"));
    EXPECT_FALSE(QFile::exists(p.Chemin(u"Etude.rtf"_s)));
    EXPECT_EQ(QDir(p.installation.Racine()).entryList(QDir::Files), QStringList({u"Etude.doc"_s}));
}

// The RTF copy of a Word document goes through a provisional name; kept when the Word document
// cannot take the update back, it has the mode of any new file of the user, or that of the file
// of that name it replaced.
TEST(MiseAJour, LaCopieRtfAuModeDUnNouveauFichierOuDeCeluiQuElleRemplace) {
    // The conversion to RTF succeeds, the one back to Word fails.
    struct SansRetourEnWord : ConvertisseurEnregistre {
        bool Convertir(const QString& source, const QString& cible, pilotes::FormatDocument format,
                       QString* erreur) override {
            if (format == pilotes::FormatDocument::Doc) {
                *erreur = QStringLiteral("conversion refusée");
                return false;
            }
            return ConvertisseurEnregistre::Convertir(source, cible, format, erreur);
        }
    };
    const MasqueCreationDeTest masque(022);
    for (const mode_t ancien : {mode_t{0}, mode_t{0640}}) {
        SCOPED_TRACE(ancien);
        Programme p;
        SansRetourEnWord convertisseur;
        majdoc::LiaisonTraitementTexte liaison{p.pilotes, convertisseur, false};
        const QString copie = p.Chemin(u"Etude.rtf"_s);
        p.installation.EcrireFichier(p.Chemin(u"Etude.doc"_s), DeuxBlocs);
        if (ancien != 0) {
            p.installation.EcrireFichier(copie, "perdu");
            ASSERT_EQ(::chmod(QFile::encodeName(copie).constData(), ancien), 0);
        }
        p.questions.reponses << fondation::Reponse::Oui;
        majdoc::ParametresGeneration parametres;
        parametres.cheminModele = parametres.cheminResultat = p.Chemin(u"Etude.doc"_s);
        parametres.modeMaj = true;
        EXPECT_EQ(majdoc::MettreAJourDocument(parametres, p.messages, p.questions, &liaison,
                                              {generateur::DecouperEnMorceaux, p.valeurs.Interpreteur()}),
                  majdoc::ResultatGeneration::Echec);
        ASSERT_FALSE(p.messages.bulles.isEmpty());
        EXPECT_EQ(p.messages.bulles.last().ligne3,
                  QStringLiteral("La mise à jour est conservée dans \"%1\".").arg(copie));
        struct stat infos {};
        ASSERT_EQ(::stat(QFile::encodeName(copie).constData(), &infos), 0);
        EXPECT_EQ(infos.st_mode & 07777, ancien != 0 ? ancien : 0644u);
        EXPECT_EQ(QDir(p.installation.Racine()).entryList(QDir::Files),
                  QStringList({u"Etude.doc"_s, u"Etude.rtf"_s}));
    }
}

// A document that cannot be written again is told while the progress window still stands, so
// that the message shows over it; the window goes after, and the document is left as it was.
TEST(MiseAJour, DocumentNonEcritDitPendantLaFenetreDeProgression) {
    Programme p;
    // What is told, in order with what the progress window shows.
    struct MessagesDansLeJournal : MessagesEnregistres {
        QStringList* journal = nullptr;
        void AfficherBulle(const QString& l1, const QString& l2, const QString& l3, Style style) override {
            MessagesEnregistres::AfficherBulle(l1, l2, l3, style);
            *journal << u"Message:"_s + l2;
        }
    } messages;
    messages.journal = &p.barre.evenements;
    // Longer than the files the process may write meanwhile.
    const QByteArray document = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\r\n\\pard " +
                                QByteArray("Un texte assez long. ").repeated(400) +
                                "Valeur : {\\v #debdata#}12,5{\\v #findata=#zqv(A)#}\\par\r\n}\r\n";
    const QString chemin = p.Chemin(u"Etude.rtf"_s);
    p.installation.EcrireFichier(chemin, document);
    p.valeurs.parCode = {{"A", "13,0"}};
    majdoc::ParametresGeneration parametres;
    parametres.cheminModele = parametres.cheminResultat = chemin;
    parametres.modeMaj = true;
    {
        const LimiteTailleFichiers limite(4096);
        EXPECT_EQ(majdoc::MettreAJourDocument(parametres, messages, p.questions, &p.liaison,
                                              {generateur::DecouperEnMorceaux, p.valeurs.Interpreteur()}),
                  majdoc::ResultatGeneration::Echec);
    }
    EXPECT_EQ(p.barre.evenements,
              QStringList({u"Afficher:"_s + majdoc::InfosChemin(chemin), u"100 %/2970"_s,
                           u"Message:"_s + majdoc::DocumentNonEcrit(chemin), u"Fermer"_s}));
    EXPECT_EQ(p.fermeturesMenu, 1);
    EXPECT_EQ(LireFichier(chemin), document);
    EXPECT_TRUE(p.pont.lo.journal.isEmpty());
}

TEST(MiseAJour, CheminDansLaFenetreDeProgression) {
    EXPECT_EQ(majdoc::InfosChemin(QString(32, u'a')), QString(32, u'a'));
    const QString long33 = QStringLiteral("abc") + QString(30, u'x') + u'z';
    EXPECT_EQ(majdoc::InfosChemin(long33), QStringLiteral("abc...") + QString(29, u'x') + u'z');
}
