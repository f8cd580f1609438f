// The insertion service: the two envelopes, the "_" rule, where the code goes, and the
// dictionary of general-information fields.

#include "insertion/ServiceInsertion.h"

#include "foundation/Fondation.h"
#include "support/FauxPilotes.h"
#include "table_models/ModeleTableau.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Keeps the title and icon of message boxes too.
class MessagesDetailles : public MessagesEnregistres {
public:
    QString titre;
    Icone icone = Icone::Aucune;
    void BoiteMessage(const QString& texte, const QString& t, Icone i) override {
        MessagesEnregistres::BoiteMessage(texte, t, i);
        titre = t;
        icone = i;
    }
};

// A cell that takes the code or refuses it, and remembers where it was put.
class CelluleEnregistree : public insertion::CelluleEnDefinition {
public:
    bool accepte = true;
    QString texte;
    int position = -1;
    bool InsererAuCurseur(const QString& t, int p) override {
        texte = t;
        position = p;
        return accepte;
    }
};

class ServiceInsertion : public ::testing::Test {
protected:
    void SetUp() override {
        fondation::Fondation().Options.CheminEditeur = u"/usr/lib/libreoffice/program/soffice"_s;
        fondation::Fondation().Options.ModeInsertion = 0;
        banc.openOffice.NouveauDocument();
    }
    void TearDown() override { fondation::Fondation().Options.CheminEditeur.clear(); }
    // What the word processor's document has received.
    QString Tape() {
        auto document = banc.pont.lo.Actif();
        return document ? document->texte : QString();
    }

    BancLiaison banc;
    MessagesDetailles messages;
    insertion::LiaisonInsertion liaison{banc.pilotes, messages};
    insertion::EtatInsertion etat;
};

} // namespace

TEST_F(ServiceInsertion, LesBlancsDeviennentDesSoulignesDansLEnveloppeDuDocument) {
    struct Cas {
        QString code;
        QString tape;
    };
    const Cas cas[] = {
        {u"PDE.DON+PDE-moy12:7"_s, u"#zqv(PDE.DON+PDE-moy12:7)#"_s},
        {u" a  b "_s, u"#zqv(_a__b_)#"_s},
        // Nothing else is escaped, and nothing checks for an empty code.
        {u"x)#y:%"_s, u"#zqv(x)#y:%)#"_s},
        {QString(), u"#zqv()#"_s},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code.toStdString());
        banc.pont.lo.Actif()->texte.clear();
        insertion::DefinirCode(etat, c.code);
        EXPECT_TRUE(insertion::InsererCode(etat, liaison));
        EXPECT_EQ(Tape(), c.tape);
        // The pending code keeps the envelope until the next setter.
        EXPECT_EQ(etat.CodeAInserer, c.tape);
    }
    EXPECT_EQ(messages.Nombre(), 0);
}

TEST_F(ServiceInsertion, LesCodesConstruitsIci) {
    insertion::InsererSautDePage(etat, liaison);
    EXPECT_EQ(Tape(), u"#zqv(saut2page)#"_s);

    banc.pont.lo.Actif()->texte.clear();
    // Arguments in the order title, comment, annotated text, code shown, size; written code
    // shown, size, title, comment, annotated text.
    insertion::InsererInfoBulle(etat, liaison, u"Titre"_s, u"deux mots"_s, u"Logo"_s, u"INFO"_s, 11);
    EXPECT_EQ(Tape(), u"#zqv(INFO:INFO:11:Titre:deux_mots:Logo)#"_s);

    banc.pont.lo.Actif()->texte.clear();
    insertion::DefinirCodeGraphique(etat, u"histo ;1"_s);
    EXPECT_EQ(etat.CodeAInserer, u"gph(histo ;1)"_s);
    EXPECT_EQ(Tape(), QString());
}

TEST_F(ServiceInsertion, UnTableauIncompletEstSignaleEtInsereTelQuel) {
    modeles_tableaux::ModeleTableau modele;
    modele.Nom = u"Résultats"_s;
    modele.Dossier = u"Synthèse"_s;
    modele.NbLignes = 2;
    modele.NbColLibelles = 1;
    modele.LargeurLibelles[1] = 3000;
    modele.LargeurValeurs = 1200;
    modele.LigneModifiable(1).Libelles[1].Texte = u"Produit brut"_s;
    modele.LigneModifiable(1).Valeur.Texte = u"RES.DON+RES-1:0"_s;
    insertion::InsererCodeTableau(etat, liaison, modele, 4);
    ASSERT_EQ(messages.bulles.size(), 1);
    EXPECT_TRUE(messages.bulles[0].ligne2.contains(u"ligne 2 du tableau n°4"_s))
        << messages.bulles[0].ligne2.toStdString();
    EXPECT_TRUE(Tape().startsWith(u"#zqv(taba0p10;larg3000;larg1200([0;0][Produit_brut;"_s))
        << Tape().toStdString();
    EXPECT_TRUE(Tape().contains(u"][RES.DON+RES-1:0;"_s)) << Tape().toStdString();
    // The builder closes what it has; the blanks of its labels are written as everywhere.
    EXPECT_TRUE(Tape().endsWith(u"]))#"_s)) << Tape().toStdString();
    EXPECT_FALSE(Tape().contains(u' '));
}

TEST_F(ServiceInsertion, SansTraitementDeTexteConnuLeMessageEtRienDeTape) {
    for (const QString& chemin : {QString(), u"/usr/bin/abiword"_s}) {
        SCOPED_TRACE(chemin.toStdString());
        messages.bulles.clear();
        fondation::Fondation().Options.CheminEditeur = chemin;
        insertion::DefinirCode(etat, u"a b"_s);
        EXPECT_FALSE(insertion::InsererCode(etat, liaison));
        EXPECT_EQ(Tape(), QString());
        EXPECT_EQ(etat.CodeAInserer, u"#zqv(a_b)#"_s);
        ASSERT_EQ(messages.bulles.size(), 1);
        EXPECT_EQ(messages.bulles[0].ligne1, u"Erreur détectée :  cliquez Fermer pour continuer"_s);
        EXPECT_EQ(messages.bulles[0].ligne2,
                  u"Aucun traitement de texte n'est actuellement lié à Quiltar !"_s);
        EXPECT_EQ(messages.bulles[0].ligne3,
                  u"Sélectionnez un traitement de texte dans \"PROPRIETES\" -> \"AUTRE CHOIX\"."_s);
        EXPECT_EQ(messages.bulles[0].style, fondation::Messages::Style::Erreur);
    }
}

TEST_F(ServiceInsertion, DansUneCelluleLeCodeVaAuCurseurGardeSansLePressePapiers) {
    CelluleEnregistree cellule;
    etat.cellule = &cellule;
    etat.InsertionDansCellule = true;
    etat.PositionCurseurCellule = 7;
    insertion::DefinirCode(etat, u"RES.DON+RES-moy1 :7"_s);
    insertion::InsererCode(etat, liaison);
    EXPECT_EQ(cellule.texte, u"%zqv(RES.DON+RES-moy1_:7)%"_s);
    EXPECT_EQ(cellule.position, 7);
    EXPECT_EQ(Tape(), QString());
    EXPECT_EQ(messages.Nombre(), 0);

    // A cell that refuses, or none at all: the user is given the code to type.
    const QString attendu = u"Quiltar n'arrive pas à insérer le code dans la cellule du tableau en cours de "
                            u"définition.\rEcrire le code suivant dans votre cellule : %zqv(saut2page)%"_s;
    cellule.accepte = false;
    insertion::InsererSautDePage(etat, liaison);
    etat.cellule = nullptr;
    insertion::InsererSautDePage(etat, liaison);
    EXPECT_EQ(messages.boites, (QStringList{attendu, attendu}));
    EXPECT_EQ(messages.titre, u"Erreur d'insertion d'une donnée Kalvo"_s);
    EXPECT_EQ(messages.icone, fondation::Messages::Icone::Exclamation);
    EXPECT_EQ(Tape(), QString());
}

TEST(DictionnaireInfosGenerales, LibellesEtMotsClesDansLesDeuxSens) {
    struct Cas {
        QString texte;
        QString indice;
        QString libelle;
        QString motCle;
    };
    const Cas cas[] = {
        {u"  Commune "_s, QString(), u"Commune"_s, u"commune"_s},
        {u"commune"_s, QString(), u"Commune"_s, u"commune"_s},
        // Case matters: no entry, the text is its own keyword and label.
        {u"COMMUNE"_s, QString(), u"COMMUNE"_s, u"COMMUNE"_s},
        {u"Nom Société+Associés"_s, QString(), u"Nom Société+Associés"_s, u"nomSocAss"_s},
        {u"typeSoc"_s, QString(), u"Type indiv./société"_s, u"typeSoc"_s},
        {u"Nom du 1er associé"_s, QString(), u"Nom du 1er associé"_s, u"nomAss1"_s},
        {u"Nom du 7ème associé"_s, QString(), u"Nom du 7ème associé"_s, u"nomAss7"_s},
        {u"nomAss10"_s, QString(), u"Nom du 10ème associé"_s, u"nomAss10"_s},
        {u"Mode commercialisation"_s, QString(), u"Mode commercialisation"_s, u"modeCom"_s},
        // Indexed entries: the keyword takes the index, and is recognised only with it.
        {u"Mois fin en clair"_s, u"3"_s, u"Mois fin en clair"_s, u"moisCFin3"_s},
        {u"moisCFin3"_s, u"3"_s, u"Mois fin en clair"_s, u"moisCFin3"_s},
        {u"moisCFin3"_s, QString(), u"moisCFin3"_s, u"moisCFin3"_s},
        {u"Date complète : début - fin"_s, u"0"_s, u"Date complète : début - fin"_s, u"date0"_s},
        {u"Logo"_s, u"1"_s, u"Logo"_s, u"OrgaLogo1"_s},
        {u"OrgaTel19"_s, u"19"_s, u"Téléphone"_s, u"OrgaTel19"_s},
        // The farm's street and an organisation's are two entries.
        {u"Rue/lieu-dit"_s, u"2"_s, u"Rue/lieu-dit"_s, u"adresse"_s},
        {u"Rue / Lieu-dit"_s, u"2"_s, u"Rue / Lieu-dit"_s, u"OrgaRue2"_s},
        {QString(), QString(), QString(), QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE((c.texte + u'|' + c.indice).toStdString());
        insertion::EtatInsertion etat;
        QString libelle = c.texte;
        EXPECT_EQ(insertion::DictionnaireInfosGenerales(etat, libelle, c.indice), c.libelle);
        EXPECT_EQ(etat.CodeAInserer, c.motCle);
        EXPECT_EQ(libelle, c.texte.trimmed());
    }
}

// The value and annotation dialogs refuse a text holding a sequence that would end the inserted
// code or open another one; the first of the four found is quoted as typed.
TEST(SequenceReservee, QuatreSuitesQuelleQueSoitLaCasse) {
    const struct {
        QString texte;
        std::optional<QString> attendu;
    } cas[] = {
        {u"LG(RES-1)+LG(RES-2)"_s, std::nullopt},
        {u"a)#b"_s, u")#"_s},
        {u"x #ZqV( y"_s, u"#ZqV("_s},
        {u"%zqv(1)%"_s, u"%zqv("_s},
        {u"1)% et )#"_s, u")#"_s},
        {u"# zqv ( ) %"_s, std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& c : cas)
        EXPECT_EQ(insertion::SequenceReservee(c.texte), c.attendu) << c.texte.toStdString();
}
