#include "foundation/Fondation.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "support/FauxPilotes.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The comparison chooser closed without a choice, as the program's end on a signal closes it.
class ChoixAbandonne : public generateur::ChoixDossiersTableau {
public:
    int demandes = 0;
    bool ChoisirDossiers(std::int16_t&, int&) override {
        ++demandes;
        return false;
    }
};

// A table comparing three case folders, as the table editor writes its code.
const QByteArray CodeComparaison = "tabd3p1;larg100;larg300([0;0][A;5006;10;1;0;0;0;0;0;r;1;1;1;1;8][entete:"
                                   "3:;5006;10;1;0;0;0;0;0;r;1;1;1;1;8])";

} // namespace

// A run whose comparison chooser was given up stops there: a creation writes no result (nor its
// provisional text), an update leaves the document as it was, neither opens anything in the word
// processor, and the tables after it ask nothing more.
TEST(ChoixAbandonne, LeRunNEcritNiNOuvreRien) {
    for (const bool miseAJour : {false, true}) {
        SCOPED_TRACE(miseAJour ? "mise à jour" : "création");
        BancLiaison banc;
        fondation::Fondation().Options.CheminEditeur = QStringLiteral("/usr/bin/soffice");
        fondation::EnregistrementDossier identite;
        identite.NbAnEtude = 2;
        banc.installation.Selectionner(banc.installation.EcrireDossier(u"CAS.ZQV"_s, identite));
        const QDir dossier(banc.Chemin(u"docs"_s));
        QDir().mkpath(dossier.path());
        const QByteArray marqueur = "#zqv(" + CodeComparaison + ")#";
        const QByteArray document = miseAJour
                                        ? "{\\rtf1 {\\v #debdata#}ancien{\\v #findata=" + marqueur +
                                              "} puis {\\v #debdata#}autre{\\v "
                                              "#findata=" +
                                              marqueur + "}}\r\n"
                                        : "{\\rtf1 debut " + marqueur + " puis " + marqueur + " fin}\r\n";
        const QString modele = dossier.filePath(miseAJour ? u"etude.rtf"_s : u"etude.qvt"_s);
        banc.installation.EcrireFichier(modele, document);

        ProgressionEnregistree progression;
        generateur::ContexteGeneration contexte(fondation::Fondation(), banc.messages, banc.questions,
                                                progression, {});
        ChoixAbandonne choix;
        contexte.choixDossiers = &choix;
        contexte.liaison = &banc.liaison;
        majdoc::ParametresGeneration parametres;
        parametres.cheminModele = modele;
        parametres.cheminResultat = miseAJour ? modele : dossier.filePath(u"resultat.rtf"_s);
        parametres.modeMaj = miseAJour;
        EXPECT_EQ(generateur::GenererDocument(parametres, contexte), majdoc::ResultatGeneration::Abandonne);

        EXPECT_EQ(choix.demandes, 1);
        EXPECT_EQ(dossier.entryList(QDir::Files).join(u' ').toStdString(),
                  miseAJour ? "etude.rtf" : "etude.qvt");
        EXPECT_EQ(LireFichier(modele), document);
        EXPECT_TRUE(banc.pont.lo.journal.isEmpty()) << banc.pont.lo.journal.join(u' ').toStdString();
        EXPECT_TRUE(banc.convertisseur.appels.isEmpty());
        EXPECT_TRUE(banc.messages.bulles.isEmpty());
    }
}
