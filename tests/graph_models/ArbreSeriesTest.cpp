// The master series tree read from catalogue folders written by the test, its copy, and the
// demo installation's catalogues against the demo cases' data files.

#include "graph_models/ArbreSeries.h"

#include "foundation/Enregistrement.h"
#include "foundation/VarGlobalesKalvo.h"
#include "kalvo/EcritureKalvo.h"
#include "support/FichiersAtypiques.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

modeles_graphiques::EnregistrementCfg Entete(const QString& libelle, std::int16_t actif = 1) {
    modeles_graphiques::EnregistrementCfg cfg;
    cfg.Libelle = libelle;
    cfg.Actif = actif;
    return cfg;
}

modeles_graphiques::EnregistrementCfg Serie(const QString& code, const QString& libelle,
                                            const QString& groupe = {}, const QString& sousGroupe = {},
                                            std::int16_t actif = 1) {
    return {code, libelle, groupe, sousGroupe, actif, 0};
}

class CatalogueSeries : public testing::Test {
protected:
    QString Dossier() const { return dossier.path() + u"/Datacfg/"_s; }
    void Ecrire(const QString& nom, const QList<modeles_graphiques::EnregistrementCfg>& enregistrements,
                const QByteArray& suite = {}) const {
        ASSERT_TRUE(EcrireFichierKalvo(Dossier() + nom, OctetsCatalogue(enregistrements) + suite));
    }
    QTemporaryDir dossier;
};

// The tree as indented lines: key, text and image of each node, children under their parent.
QStringList Plan(const fondation::ArbreCles& arbre, const QString& cle = {}, int niveau = 0) {
    QStringList lignes;
    for (const QString& enfant : arbre.Enfants(cle)) {
        const fondation::NoeudArbre* n = arbre.Trouver(enfant);
        lignes << QString(2 * niveau, u' ') + n->cle + u" | "_s + n->texte + u" | "_s + n->image;
        lignes += Plan(arbre, enfant, niveau + 1);
    }
    return lignes;
}

void ComparerPlan(const fondation::ArbreCles& arbre, const QString& attendu) {
    EXPECT_EQ(Plan(arbre).join(u'\n').toStdString(), attendu.toStdString());
}

const QString RacineSeule = u"Racine | Séries proposées | RepWinKalvo"_s;

TEST_F(CatalogueSeries, UnCatalogueDonneSesSeriesSousSesGroupesEtSousGroupes) {
    Ecrire(u"RES.CFG"_s,
           {Entete(u"  Résultats  "_s), Serie(u"RES-1:0"_s, u"Produit brut"_s),
            Serie(u"RES-3"_s, u"EBE"_s, u"Soldes"_s),
            Serie(u"  RES-4:2 "_s, u"  Résultat courant "_s, u"  Soldes  "_s, u"   "_s),
            Serie(u"RES-5"_s, u"Revenu"_s, u"Ratios"_s, u"Revenu"_s),
            Serie(u"RES-6"_s, u"Endettement"_s, u"Ratios"_s, u"Dettes"_s),
            Serie(u"RES-7"_s, u"Revenu/UTH"_s, u"Ratios"_s, u"Revenu"_s),
            Serie(u"RES-2"_s, u"Charges"_s, u"Soldes"_s),
            // Set aside: not offered (0 or any value but 1), no "-", unnamed.
            Serie(u"RES-8"_s, u"Ancienne"_s, u"Soldes"_s, {}, 0),
            Serie(u"RES-9"_s, u"Autre état"_s, {}, {}, 2), Serie(u"RES10"_s, u"Sans tiret"_s, u"Soldes"_s),
            Serie(u"RES-11"_s, u" [ sans nom ] "_s, u"Inutilisé"_s)});

    const fondation::ArbreCles arbre = modeles_graphiques::ChargerArbreSeries(Dossier());
    const QString attendu = uR"(Racine | Séries proposées | RepWinKalvo
  RES.CFG | Résultats | RES
    RES.DON+RES-1:0 | Produit brut | puce
    RES-Soldes.CFG | Soldes | RES
      RES.DON+RES-3 | EBE | puce
      RES.DON+RES-4:2 | Résultat courant | puce
      RES.DON+RES-2 | Charges | puce
    RES-Ratios.CFG | Ratios | RES
      RES-Ratios-Revenu.CFG | Revenu | RES
        RES.DON+RES-5 | Revenu | puce
        RES.DON+RES-7 | Revenu/UTH | puce
      RES-Ratios-Dettes.CFG | Dettes | RES
        RES.DON+RES-6 | Endettement | puce)"_s;
    ComparerPlan(arbre, attendu);
}

TEST_F(CatalogueSeries, LeDossierEstLuParOrdreDeNomEtLesGroupesSontPartages) {
    // A later catalogue whose series have the same prefix and group joins the group and
    // sub-group made by an earlier one; what it adds there takes its own family's image.
    Ecrire(u"RESDIV.CFG"_s, {Entete(u"Divers"_s), Serie(u"RES-20"_s, u"Fermage"_s, u"Soldes"_s),
                             Serie(u"RES-21"_s, u"Loyer"_s, u"Ratios"_s, u"Revenu"_s),
                             Serie(u"RES-22"_s, u"Taxe"_s, u"Ratios"_s, u"Impôts"_s),
                             Serie(u"DIV-1"_s, u"Propre"_s, u"Soldes"_s)});
    Ecrire(u"RES.CFG"_s, {Entete(u"Résultats"_s), Serie(u"RES-3"_s, u"EBE"_s, u"Soldes"_s),
                          Serie(u"RES-5"_s, u"Revenu"_s, u"Ratios"_s, u"Revenu"_s)});
    // The stem keeps its case in the keys; the image is the family whatever the case.
    Ecrire(u"pde.cfg"_s, {Entete(u"Plan"_s), Serie(u"PDE-1"_s, u"Investissements"_s)});
    Ecrire(u"Zz.Cfg"_s, {Entete(u"Autre"_s)});
    // Set aside whole: the supplementary results, a header not active, a length that is not a
    // whole number of records, an empty file, a file of another kind, a folder.
    Ecrire(u"Ressup.cfg"_s, {Entete(u"Supplément"_s), Serie(u"SUP-1"_s, u"Sup"_s)});
    Ecrire(u"INACTIF.CFG"_s, {Entete(u"Inactif"_s, 0), Serie(u"INA-1"_s, u"Ina"_s)});
    Ecrire(u"TRONQUE.CFG"_s, {Entete(u"Tronqué"_s), Serie(u"TRO-1"_s, u"Tro"_s)}, QByteArray(50, ' '));
    Ecrire(u"COURT.CFG"_s, {}, QByteArray(117, ' '));
    Ecrire(u"VIDE.CFG"_s, {});
    Ecrire(u"RES.CFG.bak"_s, {Entete(u"Copie"_s), Serie(u"BAK-1"_s, u"Bak"_s)});
    ASSERT_TRUE(QDir().mkpath(Dossier() + u"DOSSIER.CFG"_s));

    const QString attendu = uR"(Racine | Séries proposées | RepWinKalvo
  RES.CFG | Résultats | RES
    RES-Soldes.CFG | Soldes | RES
      RES.DON+RES-3 | EBE | puce
      RESDIV.DON+RES-20 | Fermage | puce
    RES-Ratios.CFG | Ratios | RES
      RES-Ratios-Revenu.CFG | Revenu | RES
        RES.DON+RES-5 | Revenu | puce
        RESDIV.DON+RES-21 | Loyer | puce
      RES-Ratios-Impôts.CFG | Impôts | RESDIV
        RESDIV.DON+RES-22 | Taxe | puce
  RESDIV.CFG | Divers | RESDIV
    DIV-Soldes.CFG | Soldes | RESDIV
      RESDIV.DON+DIV-1 | Propre | puce
  Zz.Cfg | Autre | redrep
  pde.cfg | Plan | redrep
    pde.DON+PDE-1 | Investissements | puce)"_s;
    ComparerPlan(modeles_graphiques::ChargerArbreSeries(Dossier()), attendu);
}

TEST_F(CatalogueSeries, UneCleDejaPriseEstSautee) {
    Ecrire(u"A.CFG"_s,
           {Entete(u"A"_s),
            // The same code twice: the first stays; the second leaves no empty group.
            Serie(u"X-1"_s, u"Premier"_s), Serie(u"X-1"_s, u"Doublon"_s, u"Nouveau"_s),
            Serie(u"X-2"_s, u"Deux"_s, u"G"_s),
            // Sub-group "B" of group "G-A" and sub-group "A-B" of group "G" share a key.
            Serie(u"X-3"_s, u"Trois"_s, u"G-A"_s, u"B"_s), Serie(u"X-4"_s, u"Quatre"_s, u"G"_s, u"A-B"_s)});
    Ecrire(u"B-K.CFG"_s, {Entete(u"Catalogue B-K"_s), Serie(u"Y-1"_s, u"Un"_s)});
    // A group whose key a catalogue has taken.
    Ecrire(u"C.CFG"_s, {Entete(u"C"_s), Serie(u"B-1"_s, u"Un"_s, u"K"_s), Serie(u"C-1"_s, u"Deux"_s)});
    // A catalogue whose key a group has taken.
    Ecrire(u"X-G.CFG"_s, {Entete(u"Pris"_s), Serie(u"W-1"_s, u"Un"_s)});

    const QString attendu = uR"(Racine | Séries proposées | RepWinKalvo
  A.CFG | A | redrep
    A.DON+X-1 | Premier | puce
    X-G.CFG | G | redrep
      A.DON+X-2 | Deux | puce
    X-G-A.CFG | G-A | redrep
      X-G-A-B.CFG | B | redrep
        A.DON+X-3 | Trois | puce
  B-K.CFG | Catalogue B-K | redrep
    B-K.DON+Y-1 | Un | puce
  C.CFG | C | redrep
    C.DON+C-1 | Deux | puce)"_s;
    ComparerPlan(modeles_graphiques::ChargerArbreSeries(Dossier()), attendu);
}

TEST_F(CatalogueSeries, UnDossierAbsentDonneLaRacineSeuleEtNEstPasCree) {
    for (const QString& rep : {Dossier(), dossier.path() + u"/absent/Datacfg"_s, QString()}) {
        SCOPED_TRACE(rep.toStdString());
        ComparerPlan(modeles_graphiques::ChargerArbreSeries(rep), RacineSeule);
        if (!rep.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(rep));
        }
    }
}

TEST_F(CatalogueSeries, UnCatalogueIllisibleEstSauteSansBloquer) {
    Ecrire(u"BON.CFG"_s, {Entete(u"Bon"_s), Serie(u"B-1"_s, u"Un"_s)});
    Ecrire(u"FERME.CFG"_s, {Entete(u"Fermé"_s), Serie(u"F-1"_s, u"Un"_s)});
    RendreIllisible(Dossier() + u"FERME.CFG"_s);
    // A named pipe in a catalogue's place would hold a reader for ever.
    TubeNomme tube(Dossier() + u"TUBE.CFG"_s);
    SansPassePartout sansPassePartout;
    if (!sansPassePartout.Efficace()) GTEST_SKIP() << "fichier illisible impossible à obtenir";

    const QString attendu = uR"(Racine | Séries proposées | RepWinKalvo
  BON.CFG | Bon | redrep
    BON.DON+B-1 | Un | puce)"_s;
    ComparerPlan(modeles_graphiques::ChargerArbreSeries(Dossier()), attendu);
    EXPECT_FALSE(tube.Ouvert());
}

TEST_F(CatalogueSeries, LaProgressionVaDeCinqACent) {
    for (int i = 0; i < 30; ++i)
        Ecrire(u"C%1.CFG"_s.arg(i, 2, 10, QChar(u'0')), {Entete(u"C"_s), Serie(u"C-%1"_s.arg(i), u"S"_s)});
    QList<int> etapes;
    const fondation::ArbreCles arbre =
        modeles_graphiques::ChargerArbreSeries(Dossier(), [&etapes](int p) { etapes << p; });
    EXPECT_EQ(arbre.Nombre(), 61);
    ASSERT_FALSE(etapes.isEmpty());
    EXPECT_EQ(etapes.first(), 5);
    EXPECT_EQ(etapes.last(), 100);
    EXPECT_TRUE(std::is_sorted(etapes.begin(), etapes.end()));
    // One step per file past the tenth.
    EXPECT_TRUE(etapes.contains(11));
    EXPECT_TRUE(etapes.contains(30));
    EXPECT_FALSE(etapes.contains(31));
}

TEST(CopieArbreSeries, CopieLeMaitreSousSaPropreRacine) {
    fondation::ArbreCles maitre;
    maitre.Vider(u"Racine"_s, u"Séries proposées"_s, u"RepWinKalvo"_s);
    maitre.Ajouter(u"Racine"_s, u"RES.CFG"_s, u"Résultats"_s, u"RES"_s);
    maitre.Ajouter(u"RES.CFG"_s, u"RES-G.CFG"_s, u"G"_s, u"RES"_s);
    maitre.Ajouter(u"RES-G.CFG"_s, u"RES.DON+RES-1"_s, u"Un"_s, u"puce"_s);
    maitre.Ajouter(u"RES.CFG"_s, u"RES.DON+RES-2"_s, u"Deux"_s, u"puce"_s);

    const QString series = uR"(
  RES.CFG | Résultats | RES
    RES-G.CFG | G | RES
      RES.DON+RES-1 | Un | puce
    RES.DON+RES-2 | Deux | puce)"_s;
    ComparerPlan(modeles_graphiques::CopierArbreSeries(maitre, u"Séries du graphique"_s, false),
                 u"Racine | Séries du graphique | RepWinKalvo"_s + series);
    ComparerPlan(modeles_graphiques::CopierArbreSeries(maitre, {}, false), RacineSeule + series);
    ComparerPlan(modeles_graphiques::CopierArbreSeries(maitre, u"Série choisie"_s, true),
                 u"Racine | Série choisie | RepWinKalvo"_s);
    // Before start-up has built it, the master is empty: the copy is its root.
    ComparerPlan(modeles_graphiques::CopierArbreSeries(fondation::ArbreCles(), {}, false), RacineSeule);
}

TEST(CatalogueEnregistrement, LesChampsSontAuxBonsEndroits) {
    fondation::EcrivainEnregistrement ecrivain(modeles_graphiques::EnregistrementCfg::Taille);
    modeles_graphiques::EncoderCfg(ecrivain,
                                   {u"PDE-12:2"_s, u"Annuités"_s, u"Emprunts"_s, u"Long terme"_s, 1, 7});
    const QByteArray octets = ecrivain.Resultat();
    ASSERT_EQ(octets.size(), 118);
    EXPECT_EQ(octets.mid(0, 12), "PDE-12:2    ");
    EXPECT_EQ(octets.mid(12, 22), QByteArray("Annuit\xe9s") + QByteArray(14, ' '));
    EXPECT_EQ(octets.mid(34, 8), "Emprunts");
    EXPECT_EQ(octets.mid(74, 10), "Long terme");
    EXPECT_EQ(octets.mid(114, 4), QByteArray("\x01\x00\x07\x00", 4));
    const modeles_graphiques::EnregistrementCfg lu =
        modeles_graphiques::DecoderCfg(fondation::LecteurEnregistrement(QByteArray(5, 'x') + octets), 5);
    EXPECT_EQ(lu.Code.trimmed(), u"PDE-12:2"_s);
    EXPECT_EQ(lu.Libelle.trimmed(), u"Annuités"_s);
    EXPECT_EQ(lu.SousGroupe.trimmed(), u"Long terme"_s);
    EXPECT_EQ(lu.Actif, 1);
    EXPECT_EQ(lu.Reserve, 7);
}

// Every series the demo installation offers names a line of the first demo case's data files, and
// of every other demo case's data file that the case has: a model made from the tree reads a value
// for each case, a line past a file's end being none. A case may lack a whole file (its codes give
// nothing).
TEST(CataloguesDemo, ChaqueSerieNommeUneLigneDesDossiersDemo) {
    InstallationKalvo installation;
    const QJsonDocument description =
        QJsonDocument::fromJson(LireFichier(QStringLiteral(QUILTAR_DEMO_SOURCES "/kalvo-demo.json")));
    ASSERT_TRUE(description.isObject());
    QString erreur;
    ASSERT_TRUE(EcrireInstallationKalvo(installation.Racine(), description.object(), &erreur))
        << erreur.toStdString();
    const fondation::ArbreCles arbre =
        modeles_graphiques::ChargerArbreSeries(installation.Racine() + u"Datacfg/"_s);
    const QJsonArray dossiers = description.object().value("dossiers"_L1).toArray();
    ASSERT_GE(dossiers.size(), 2);
    for (qsizetype k = 0; k < dossiers.size(); ++k) {
        const QJsonObject dossier = dossiers[k].toObject();
        const QString nom = dossier.value("nom"_L1).toString();
        SCOPED_TRACE(nom.toStdString());
        const QString cas =
            installation.Racine() + dossier.value("emplacement"_L1).toString() + u'/' + nom + u'/';
        int series = 0, groupes = 0, lues = 0;
        for (const fondation::NoeudArbre& noeud : arbre.Noeuds()) {
            if (noeud.image != u"puce") {
                groupes += noeud.parent != u"Racine" && !noeud.parent.isEmpty();
                continue;
            }
            ++series;
            SCOPED_TRACE(noeud.cle.toStdString());
            const QString fichier = noeud.cle.section(u'+', 0, 0);
            const QString code = noeud.cle.section(u'+', 1).section(u':', 0, 0);
            bool ok = false;
            const int ligne = code.section(u'-', 1).toInt(&ok);
            ASSERT_TRUE(ok);
            const QByteArray octets = LireFichier(cas + fichier);
            if (k > 0 && octets.isEmpty()) continue;
            ++lues;
            ASSERT_GE(octets.size(), ligne * fondation::EnregistrementDon::Taille);
            const fondation::EnregistrementDon don = fondation::DecoderDon(fondation::LecteurEnregistrement(
                octets.mid((ligne - 1) * fondation::EnregistrementDon::Taille)));
            EXPECT_FALSE(don.Code.trimmed().isEmpty());
            // The catalogue's label is the line's own, without its unit.
            EXPECT_TRUE(don.Libelle.startsWith(noeud.texte)) << don.Libelle.toStdString();
        }
        EXPECT_GE(series, 20);
        EXPECT_GE(groupes, 5);
        EXPECT_GE(lues, k == 0 ? series : 1);
    }
}

} // namespace
