// A table defined in the table editor as a user defines it, over the demo installation: rows
// added with the row buttons, a header, two series chosen in the series tree, a total with a
// formula, a label set bold and red; the library saved, the model's code put into a document
// model and generated over the demo case: the values, the total and the formatting are in the
// result.

#include "DialogueTexte.h"
#include "foundation/Fondation.h"
#include "foundation/ui/ArbreClesQt.h"
#include "generator/ContexteGeneration.h"
#include "generator/GenerationDocument.h"
#include "graph_models/ArbreSeries.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/Modales.h"
#include "support/Programmes.h"
#include "support/RunDeTest.h"
#include "table_models/BibliothequeTableaux.h"
#include "table_models/CodeTableau.h"
#include "table_models/EditionTableaux.h"
#include "table_models/ui/FrmAddRmvL.h"
#include "table_models/ui/FrmInserTab.h"
#include "table_models/ui/FrmTexte.h"
#include "table_models/ui/GrilleTableau.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Runs `remplir` on the cell dialog once the grid's button has opened it.
void DefinirCellule(modeles_tableaux_ui::GrilleTableau& grille, int colonne, int ligne,
                    std::function<void(modeles_tableaux_ui::FrmTexte&)> remplir) {
    grille.DefinirLigneCourante(ligne);
    bool ouvert = false;
    {
        // Filled and validated once, cancelled until it closes: a window the filling opens over it
        // is none of this driver's.
        const PiloteModales pilote([&](QWidget* modale) {
            modeles_tableaux_ui::FrmTexte* dialogue =
                habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmTexte>();
            if (!dialogue || dialogue != modale) return;
            if (!std::exchange(ouvert, true)) {
                remplir(*dialogue);
                dialogue_texte::Valider(dialogue);
            }
            // A refusal leaves it open: closed so that the test goes on and fails.
            if (dialogue->isVisible()) dialogue_texte::Annuler(dialogue);
        });
        emit grille.BoutonClique(colonne, ligne);
    }
    QVERIFY2(ouvert, qPrintable(u"ligne %1 colonne %2"_s.arg(ligne).arg(colonne)));
}

// The series of the tree whose key starts with `debut`, as a user clicks it.
void ChoisirSerie(modeles_tableaux_ui::FrmTexte& dialogue, const QString& debut) {
    QTreeWidget* series = dialogue_texte::Series(&dialogue);
    for (QTreeWidgetItemIterator it(series); *it; ++it)
        if (fondation_ui::CleDElement(*it).section(u':', 0, 0) == debut) {
            series->setCurrentItem(*it);
            emit series->itemClicked(*it, 0);
            return;
        }
    QFAIL(qPrintable(debut));
}

// A text of a document model: RTF, its accented letters escaped.
QByteArray EnRtf(const QString& texte) {
    QByteArray resultat;
    for (const QChar c : texte) {
        if (c.unicode() < 128)
            resultat += static_cast<char>(c.unicode());
        else
            resultat += "\\'" + QByteArray::number(QString(c).toLatin1().at(0) & 0xFF, 16);
    }
    return resultat;
}

} // namespace

class TableauDefiniGenereTest : public QObject {
    Q_OBJECT
private slots:
    void DefiniSauveGenere();
};

void TableauDefiniGenereTest::DefiniSauveGenere() {
    InstallationKalvo installation;
    const QString racine = installation.Racine();
    const ExecutionDeTest demo =
        ExecuterProgramme(QStringLiteral(QUILTAR_DEMO), {racine}, EnvironnementHorsEcran(), 120000, racine);
    QVERIFY2(demo.finie && demo.code == 0, qPrintable(demo.sortie));
    installation.AjouterHabillage();
    programme::InitialiserDossiers(installation.DossierProgramme());
    fondation::Fondation().Options = fondation::OptionsEditeurSvg{};
    modeles_graphiques::ArbreSeriesMaitre() =
        modeles_graphiques::ChargerArbreSeries(fondation::Fondation().Dossiers.RepDatacfg);
    MessagesEnregistres messages;
    QuestionsScriptees questions;
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmTexte>(
        [&] { return new modeles_tableaux_ui::FrmTexte(messages, questions); });
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmAddRmvL>(
        [&] { return new modeles_tableaux_ui::FrmAddRmvL(messages); });

    modeles_tableaux_ui::FrmInserTab editeur(messages, questions);
    editeur.show();
    QTest::mouseClick(Controle<habillage_ui::comSkin>(&editeur, u"Ajout"_s), Qt::LeftButton);
    modeles_tableaux_ui::GrilleTableau& grille =
        *Controle<modeles_tableaux_ui::GrilleTableau>(&editeur, u"Lignes du tableau"_s);
    const int numero = grille.NumTableauCourant();
    QVERIFY(numero > 0);
    QLineEdit* nom = Controle<QLineEdit>(&editeur, u"Nom du tableau"_s);
    nom->setText(u"Marge définie"_s);
    nom->setModified(true);
    emit nom->editingFinished();

    // Four rows with the add button; from the second on, the row dialog's default place.
    while (grille.NombreLignes() < 4) {
        const int avant = grille.NombreLignes();
        grille.DefinirLigneCourante(avant);
        PiloterModale([](QWidget* modale) {
            if (modeles_tableaux_ui::FrmAddRmvL* d =
                    habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmAddRmvL>();
                d && d == modale)
                d->Valider();
        });
        QTest::mouseClick(Controle<habillage_ui::comSkin>(&editeur, u"Ajouter"_s), Qt::LeftButton);
        QCOMPARE(grille.NombreLignes(), avant + 1);
    }
    // Their kinds, chosen in the grid.
    const int types[] = {modeles_tableaux::LigneIntitule, modeles_tableaux::LigneSerie,
                         modeles_tableaux::LigneSerie, modeles_tableaux::LigneCalcul};
    for (int ligne = 1; ligne <= 4; ++ligne) {
        grille.DefinirTypeLigne(ligne, types[ligne - 1]);
        emit grille.TypeLigneChange(ligne, types[ligne - 1]);
    }

    DefinirCellule(grille, modeles_tableaux_ui::GrilleTableau::ColonneDefValeur, 1,
                   [](modeles_tableaux_ui::FrmTexte&) {});
    DefinirCellule(grille, modeles_tableaux_ui::GrilleTableau::ColonneDefLibelles, 1,
                   [](modeles_tableaux_ui::FrmTexte& d) {
                       QTextEdit* texte = dialogue_texte::TexteCellule(&d);
                       texte->setFocus();
                       texte->selectAll();
                       QTest::keyClicks(texte, u"Exercice"_s);
                   });
    DefinirCellule(grille, modeles_tableaux_ui::GrilleTableau::ColonneDefValeur, 2,
                   [](modeles_tableaux_ui::FrmTexte& d) { ChoisirSerie(d, u"RES.DON+RES-1"_s); });
    DefinirCellule(grille, modeles_tableaux_ui::GrilleTableau::ColonneDefValeur, 3,
                   [](modeles_tableaux_ui::FrmTexte& d) { ChoisirSerie(d, u"RES.DON+RES-2"_s); });
    DefinirCellule(grille, modeles_tableaux_ui::GrilleTableau::ColonneDefValeur, 4,
                   [](modeles_tableaux_ui::FrmTexte& d) {
                       dialogue_texte::ChoisirOngletTotal(&d, 1);
                       Controle<QLineEdit>(&d, u"Formule de total"_s)->setText(u"LG2-LG3"_s);
                       dialogue_texte::Liste(&d, u"Nombre de décimales à afficher"_s)->setCurrentIndex(0);
                   });
    DefinirCellule(grille, modeles_tableaux_ui::GrilleTableau::ColonneDefLibelles, 4,
                   [](modeles_tableaux_ui::FrmTexte& d) {
                       QTextEdit* texte = dialogue_texte::TexteCellule(&d);
                       texte->setFocus();
                       texte->selectAll();
                       QTest::keyClicks(texte, u"Marge"_s);
                       if (!dialogue_texte::Mise(&d, u"Gras"_s)->isChecked())
                           dialogue_texte::Mise(&d, u"Gras"_s)->click();
                       dialogue_texte::ChoisirCouleur(&d, u"Rouge"_s);
                   });
    QCOMPARE(grille.TexteApercu(4), u"Marge"_s);
    QVERIFY2(messages.Nombre() == 0, qPrintable(messages.boites.join(u'\n')));
    const modeles_tableaux::ModeleTableau& defini =
        modeles_tableaux::ModelesTableaux().ModelesTableaux[static_cast<std::size_t>(numero)];
    QCOMPARE(defini.Ligne(1).Valeur.Texte.left(9), u"entete:1:"_s);
    QCOMPARE(defini.Ligne(2).Valeur.Texte, u"serie:RES.DON+RES-1:7:2"_s);
    QCOMPARE(defini.Ligne(4).Valeur.Texte, u"totalC:LG2-LG3:0:2"_s);
    QCOMPARE(defini.Ligne(4).Libelles[1].Style.section(u';', 2, 3), u"6;1"_s);

    // Closed: the library is written; read back, the model's code goes into a document model.
    QTest::mouseClick(Controle<habillage_ui::comSkin>(&editeur, u"Fermer"_s), Qt::LeftButton);
    modeles_tableaux::ModelesTableaux() = modeles_tableaux::EtatModelesTableaux{};
    modeles_tableaux::EtatBibliothequeTableaux& bibliotheque = modeles_tableaux::BibliothequeTableaux();
    QVERIFY(modeles_tableaux::LireFichierTableaux(bibliotheque.CheminFichierTableaux, true, messages,
                                                  modeles_tableaux::ModelesTableaux(), bibliotheque)
                .complet);
    const QString code = modeles_tableaux::ConstruireCodeTableau(numero, false, messages);
    QVERIFY2(code.startsWith(u"tab"_s), qPrintable(code));
    const QString modeleDocument = racine + u"Tableau.rtf"_s;
    installation.EcrireFichier(modeleDocument,
                               "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                               "\\pard Marges : #zqv(" +
                                   EnRtf(code) + ")#\\par}");

    installation.Selectionner(racine + u"Dossier/DEMO.ZQV/"_s);
    RunDeTest run;
    const QString resultat = racine + u"Resultat.rtf"_s;
    QCOMPARE(run.Generer(modeleDocument, resultat), majdoc::ResultatGeneration::Ecrit);
    QVERIFY2(run.messages.Nombre() == 0, qPrintable(run.messages.boites.join(u'\n')));
    const QString rtf = QString::fromLatin1(LireFichier(resultat));
    QVERIFY2(!rtf.contains(u"zqv("_s, Qt::CaseInsensitive), qPrintable(rtf));
    // The values of the first year and their margin.
    const QString chiffres = QString(rtf).remove(QRegularExpression(u"\\\\~|\\\\'a0| "_s));
    for (const QString& valeur : {u"412000"_s, u"158900"_s, u"253100"_s})
        QVERIFY2(chiffres.contains(valeur), qPrintable(valeur + u"\n"_s + rtf));
    // The margin's label bold and red: red is the palette's sixth colour, after the model's one.
    const qsizetype marge = rtf.indexOf(u"Marge"_s, rtf.indexOf(u"\\trowd"_s));
    QVERIFY(marge > 0);
    const QString cellule =
        rtf.mid(rtf.lastIndexOf(u"\\pard"_s, marge), marge - rtf.lastIndexOf(u"\\pard"_s, marge));
    QVERIFY2(cellule.contains(u"\\b"_s), qPrintable(cellule));
    QVERIFY2(cellule.contains(u"\\cf7"_s), qPrintable(cellule));
}

QTEST_MAIN(TableauDefiniGenereTest)
#include "TableauDefiniGenereTest.moc"
