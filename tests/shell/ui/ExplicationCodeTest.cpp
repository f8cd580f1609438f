// "#ZQV ?" on a table or graph code: the help panel explaining it offers the items of that code's
// kind only, and each takes the code on, by mouse or by keyboard, into the table editor, the
// graph preview or the graph editor. A table code the library lacks is added only after the
// program's question box, answered OK.

#include "ProgrammeEssai.h"
#include "foundation/Codec1252.h"
#include "generator/ContexteGeneration.h"
#include "generator/Interpreteur.h"
#include "graph_models/CodeGraphique.h"
#include "graph_models/GestGraph.h"
#include "graph_models/ImageGraphique.h"
#include "graph_models/ui/FrmGraphik.h"
#include "shell/ServicesProgramme.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/DeroulementMenus.h"
#include "shell/habillage/ui/FrmAide.h"
#include "shell/habillage/ui/MessagesFenetre.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "table_models/BibliothequeTableaux.h"
#include "table_models/ui/FrmInserTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString CodeBilan =
    u"taba2p1cr0;larg2800;larg6500([300;100][Exercice;5006;10;1;1;0;0;0;0;l;1;1;1;1;16]"
    u"[entete:1:;5006;10;1;1;0;0;0;0;c;1;1;1;1;16]#[300;100][Produit_brut;5006;10;1;0;0;"
    u"0;0;0;l;1;1;1;1;8][serie:RES.DON+RES-1:0:0;5006;10;1;0;0;0;0;0;r;1;1;1;1;8])"_s;

const QString CodeMarges =
    u"Marges_brutes;4;1;1;0;;0;0;2;5;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1;1;1;1;;12;30;;12;30;;12;30;;12;30;"
    u"16;[EBE:0;EBE;1;RES.DON;0;84;130;53;30;1]"_s;

const QString Recupere = u"Tableau récupéré depuis un modèle de document"_s;
const QString VoirTableau = u"Reconstituer le modèle du tableau dans l'éditeur de Quiltar."_s;
const QString VoirGraphique = u"Afficher le graphique correspondant au code et au dossier Kalvo lié."_s;
const QString VoirModeleGraphique = u"Reconstituer le modèle du graphique dans l'éditeur de Quiltar."_s;
const QString Fermer = u"FERMER"_s;
const QString TitreApercu =
    u"Aperçu du graphique résultant du code sélectionné et du dossier Kalvo en cours"_s;

// An item's label, as an assistive tool finds it (its picture carries the same name first).
QLabel* Etiquette(QWidget* aide, const QString& texte) {
    return Controle<QLabel>(aide, texte, 1);
}

// The items of the panel the user sees, in their order down the panel.
QStringList ItemsMontres(QWidget* aide) {
    QList<QLabel*> montres;
    for (const QString& texte : {VoirTableau, VoirGraphique, VoirModeleGraphique, Fermer})
        if (QLabel* etiquette = Etiquette(aide, texte); etiquette->isVisible()) montres << etiquette;
    std::sort(montres.begin(), montres.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    QStringList textes;
    for (QLabel* etiquette : montres)
        textes << etiquette->text();
    return textes;
}

// True when no two shown items overlap and each lies whole inside the panel's content.
bool ItemsDisposes(QWidget* aide) {
    QList<QRect> places;
    for (const QString& texte : {VoirTableau, VoirGraphique, VoirModeleGraphique, Fermer}) {
        QLabel* etiquette = Etiquette(aide, texte);
        if (!etiquette->isVisible()) continue;
        const QRect place = etiquette->geometry();
        if (!etiquette->parentWidget()->rect().contains(place)) return false;
        for (const QRect& autre : places)
            if (autre.intersects(place)) return false;
        places << place;
    }
    return true;
}

// The comparison table's code of the demo model Tableaux.QVT, as the model holds it: its year
// digit left out, its accents written as RTF escapes.
QString CodeComparaisonDemo() {
    QFile modele(QStringLiteral(QUILTAR_DEMO_SOURCES "/modeles/Tableaux.QVT"));
    if (!modele.open(QIODevice::ReadOnly)) return {};
    const QString texte = fondation::DecoderAnsi(modele.readAll());
    const qsizetype debut = texte.indexOf(u"#zqv(tabd2p1c;"_s);
    const qsizetype fin = debut < 0 ? -1 : texte.indexOf(u")#"_s, debut);
    return fin < 0 ? QString() : texte.mid(debut + 5, fin - debut - 5);
}

// The demo's starter table library, which holds that table in the editor's form.
QString BibliothequeDemo() {
    QFile bibliotheque(QStringLiteral(QUILTAR_DEMO_SOURCES "/modeles/tableaux.txt"));
    return bibliotheque.open(QIODevice::ReadOnly) ? QString::fromUtf8(bibliotheque.readAll()) : QString();
}

// The text lines a panel shows, its items left out.
QStringList TextesMontres(QWidget* aide) {
    QStringList textes;
    for (QLabel* libelle : aide->findChildren<QLabel*>())
        if (libelle->isVisible() && libelle->text().startsWith(u"#zqv("_s)) textes << libelle->text();
    return textes;
}

// The text lines of a panel, items left out: its title, then its two texts.
QStringList LignesDe(QWidget* aide) {
    QList<QLabel*> lignes;
    for (QLabel* libelle : aide->findChildren<QLabel*>())
        if (libelle->wordWrap()) lignes << libelle;
    std::sort(lignes.begin(), lignes.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    QStringList textes;
    for (QLabel* libelle : lignes)
        textes << libelle->text();
    return textes;
}

// Takes an item as the user does: a click, or Tab in the panel until the item has the keyboard,
// then Return. False when the keyboard never reached it.
bool Prendre(QWidget* aide, const QString& texte, bool clavier) {
    QLabel* etiquette = Etiquette(aide, texte);
    if (!clavier) {
        QTest::mouseClick(etiquette, Qt::LeftButton);
        return true;
    }
    QApplication::setActiveWindow(aide);
    for (int i = 0; i < 8 && QApplication::focusWidget() != etiquette; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == aide ? focus : aide, Qt::Key_Tab);
    }
    if (QApplication::focusWidget() != etiquette) return false;
    QTest::keyClick(etiquette, Qt::Key_Return);
    return true;
}

// What the user does once a window is there: `etape` is tried every 20 ms until it acts.
class Scenario : public QObject {
public:
    std::function<bool()> etape;
    Scenario() {
        minuterie_.setInterval(20);
        connect(&minuterie_, &QTimer::timeout, this, [this] {
            if (etape && etape()) etape = {};
        });
        minuterie_.start();
    }

private:
    QTimer minuterie_;
};

// What the user saw of the question box and of the editor.
struct VuQuestion {
    QString titre, texte;
    QStringList boutons;
    QString modeleOuvert;
};

} // namespace

class ExplicationCodeTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        programme = std::make_unique<ProgrammeEssai>();
        programme->installation.AjouterHabillage();
    }
    void cleanup() {
        habillage_ui::RegistreFenetres::Decharger<modeles_tableaux_ui::FrmInserTab>();
        habillage_ui::RegistreFenetres::Decharger<modeles_graphiques_ui::FrmGraphik>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modeles_tableaux::BibliothequeTableaux() = modeles_tableaux::EtatBibliothequeTableaux{};
        programme.reset();
    }
    void TableauDuCodeOuvertDansLEditeur_data();
    void TableauDuCodeOuvertDansLEditeur();
    // A text that begins like a table code but that the reader cannot take: the panel says so,
    // and offers no rebuild.
    void CodeDeTableauIllisibleSansReconstitution_data();
    void CodeDeTableauIllisibleSansReconstitution();
    void GraphiqueDuCodeVuPuisReconstitue();
    // A graph code the reader tells erroneous: the panel says what it is not, and offers only the
    // preview, when the preview draws it.
    void CodeDeGraphiqueErroneSansReconstitution_data();
    void CodeDeGraphiqueErroneSansReconstitution();
    void SansItemPourUnCodeSansModele();
    // A message told while the panel is open (an error from what an item started) stands over it;
    // once closed, the panel is there again, rolled open, with its texts, its items and the
    // keyboard.
    void PanneauEntierApresUnMessage();
    // The program's question box before a missing model is added, answered Annuler then OK.
    void QuestionOkAnnulerAvantLAjout();

private:
    // "#ZQV ?" on a text holding `code`, its explanation shown in the help panel.
    void Expliquer(const QString& code) {
        ExpliquerTexte(fondation::EncoderAnsi(u"#zqv("_s + code + u")#"_s));
    }
    void ExpliquerTexte(QByteArray texte) {
        habillage_ui::MessagesFenetre fenetres;
        fondation::ProgressionMuette progression;
        // The program's subsystems, as its windows hand them to a run.
        programme::ServicesProgramme services;
        generateur::ContexteGeneration contexte{fondation::Fondation(), fenetres, programme->questions,
                                                progression, services.Services()};
        generateur::InterpreterTexte(texte, true, false, contexte);
    }
    static habillage_ui::FrmAide* PanneauMontre() {
        auto* aide = habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>();
        return aide && aide->isVisible() ? aide : nullptr;
    }

    std::unique_ptr<ProgrammeEssai> programme;
};

void ExplicationCodeTest::TableauDuCodeOuvertDansLEditeur_data() {
    // The library: with the code's model, with another only, or none at all.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("bibliotheque");
    QTest::addColumn<bool>("clavier");
    QTest::addColumn<QString>("modeleOuvert");
    const QString avecLeModele = u"[Bilan][Finances][]\r\n#zqv("_s + CodeBilan + u")#\r\n\r\n"_s;
    const QString sansLeModele = QString(avecLeModele).replace(u"Exercice"_s, u"Campagne"_s);
    QTest::newRow("trouvé, à la souris") << CodeBilan << avecLeModele << false << u"Bilan"_s;
    QTest::newRow("trouvé, au clavier") << CodeBilan << avecLeModele << true << u"Bilan"_s;
    QTest::newRow("absent, ajouté") << CodeBilan << sansLeModele << true << Recupere;
    QTest::newRow("sans bibliothèque, ajouté") << CodeBilan << QString() << false << Recupere;
    // The demo's comparison table, whose code the editor would write with its year digit: added
    // in that form, or found so in the demo's own library.
    QTest::newRow("comparaison de la démo, ajoutée")
        << CodeComparaisonDemo() << QString() << true << Recupere;
    QTest::newRow("comparaison de la démo, retrouvée")
        << CodeComparaisonDemo() << BibliothequeDemo() << false << u"Comparaison de dossiers"_s;
}

void ExplicationCodeTest::TableauDuCodeOuvertDansLEditeur() {
    QFETCH(QString, code);
    QFETCH(QString, bibliotheque);
    QFETCH(bool, clavier);
    QFETCH(QString, modeleOuvert);
    QVERIFY(!code.isEmpty());
    const bool trouve = modeleOuvert != Recupere;
    const QString chemin =
        modeles_tableaux::CheminFichierTableaux(fondation::Fondation().Dossiers.RepQuiltar);
    QFile fichier(chemin);
    QFile::remove(chemin);
    if (!bibliotheque.isEmpty()) {
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(fondation::EncoderAnsi(bibliotheque));
        fichier.close();
    }
    // The question before the model is added, answered OK.
    programme->questions.reponses.enqueue(fondation::Reponse::Oui);

    QStringList items;
    bool disposes = false, atteint = false;
    QString ouvert;
    Scenario scenario;
    scenario.etape = [&] {
        habillage_ui::FrmAide* aide = PanneauMontre();
        if (!aide) return false;
        items = ItemsMontres(aide);
        disposes = ItemsDisposes(aide);
        atteint = Prendre(aide, VoirTableau, clavier);
        // Never left waiting on a panel the keys could not use.
        if (!atteint) habillage_ui::RegistreFenetres::Decharger(aide);
        return true;
    };
    QTimer editeur;
    connect(&editeur, &QTimer::timeout, this, [&] {
        auto* tableaux = habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmInserTab>();
        if (!tableaux || !tableaux->isVisible()) return;
        ouvert = Controle<QLineEdit>(tableaux, u"Nom du tableau"_s)->text();
        QTest::mouseClick(Controle<habillage_ui::comSkin>(tableaux, u"Fermer"_s), Qt::LeftButton);
    });
    editeur.start(20);

    Expliquer(code);
    QCOMPARE(items, (QStringList{VoirTableau, Fermer}));
    QVERIFY(atteint);
    QVERIFY(disposes);
    QCOMPARE(ouvert, modeleOuvert);
    // Only a missing model is asked about, and added.
    QCOMPARE(programme->questions.posees.size(), trouve ? 0 : 1);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QCOMPARE(fondation::DecoderAnsi(fichier.readAll()).contains(u"[Récupéré]"_s), !trouve);
    QCOMPARE(programme->messages.Nombre(), 0);
}

void ExplicationCodeTest::CodeDeTableauIllisibleSansReconstitution_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QString>("ligne");
    QTest::newRow("tab seul") << QByteArray("#zqv(tab)#") << u"#zqv(tab)#"_s;
    const QString ouvert = QString(CodeBilan).replace(u"16][entete"_s, u"16[entete"_s);
    QTest::newRow("crochet non fermé") << fondation::EncoderAnsi(u"#zqv("_s + ouvert + u")#"_s)
                                       << u"#zqv("_s + fondation::Abrege(ouvert, u"... "_s) + u")#"_s;
    const char binaire[] = "#zqv(tab\x01\x02\x7f\x81\xfe\xff(\x03[\x04;\x05])\x06)#";
    QTest::newRow("octets binaires") << QByteArray(binaire, sizeof binaire - 1) << QString();
}

void ExplicationCodeTest::CodeDeTableauIllisibleSansReconstitution() {
    QFETCH(QByteArray, texte);
    QFETCH(QString, ligne);
    const QString chemin =
        modeles_tableaux::CheminFichierTableaux(fondation::Fondation().Dossiers.RepQuiltar);
    QFile::remove(chemin);
    QList<QStringList> items;
    QStringList textes;
    Scenario scenario;
    // Every panel the text brings is looked at, then goes.
    scenario.etape = [&] {
        if (habillage_ui::FrmAide* aide = PanneauMontre()) {
            items << ItemsMontres(aide);
            textes << TextesMontres(aide);
            habillage_ui::RegistreFenetres::Decharger(aide);
        }
        return false;
    };
    ExpliquerTexte(texte);
    QCOMPARE(items, QList<QStringList>{QStringList{Fermer}});
    QCOMPARE(textes.size(), 1);
    QVERIFY2(textes[0].startsWith(u"#zqv(tab"_s), qPrintable(textes[0]));
    QVERIFY2(textes[0].endsWith(u")# n'est pas un code de tableau lisible."_s), qPrintable(textes[0]));
    if (!ligne.isEmpty()) QCOMPARE(textes[0], ligne + u" n'est pas un code de tableau lisible."_s);
    QVERIFY(programme->questions.posees.isEmpty());
    QVERIFY(!QFile::exists(chemin));
    QCOMPARE(programme->messages.Nombre(), 0);
}

void ExplicationCodeTest::GraphiqueDuCodeVuPuisReconstitue() {
    const QString dossier = programme->installation.EcrireDossier(u"Ferme Martin"_s, IdentiteSociete());
    programme->installation.Selectionner(dossier);

    QStringList items;
    bool disposes = false, atteint = false;
    QString titreApercu, titulaire;
    bool panneauPendantApercu = false, panneauApresApercu = false;
    QString titreEditeur, modeleEditeur;
    Scenario scenario;
    // The preview first, by mouse; the panel stays for the rebuild, taken by keyboard.
    scenario.etape = [&] {
        habillage_ui::FrmAide* aide = PanneauMontre();
        if (!aide) return false;
        items = ItemsMontres(aide);
        disposes = ItemsDisposes(aide);
        QPointer<habillage_ui::FrmAide> garde = aide;
        auto* apercu = new QTimer(this);
        connect(apercu, &QTimer::timeout, this, [&, apercu] {
            auto* fenetre = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!fenetre || fenetre->windowTitle() != TitreApercu || !fenetre->isVisible()) return;
            apercu->stop();
            titreApercu = fenetre->windowTitle();
            for (QLabel* libelle : fenetre->findChildren<QLabel*>())
                if (libelle->text().startsWith(u"Dossier"_s)) titulaire = libelle->text();
            panneauPendantApercu = PanneauMontre() != nullptr;
            QTest::keyClick(fenetre, Qt::Key_Escape);
        });
        apercu->start(20);
        Prendre(aide, VoirGraphique, false);
        panneauApresApercu = garde && garde->isVisible();
        if (garde) atteint = Prendre(garde, VoirModeleGraphique, true);
        if (garde && !atteint) habillage_ui::RegistreFenetres::Decharger(garde);
        return true;
    };
    QTimer editeur;
    connect(&editeur, &QTimer::timeout, this, [&] {
        auto* graphik = habillage_ui::RegistreFenetres::Trouver<modeles_graphiques_ui::FrmGraphik>();
        if (!graphik || !graphik->isVisible()) return;
        titreEditeur = graphik->windowTitle();
        if (QTreeWidgetItem* courant =
                Controle<QTreeWidget>(graphik, u"Liste des graphiques"_s)->currentItem())
            modeleEditeur = courant->text(0);
        programme->questions.reponses.enqueue(fondation::Reponse::Oui);
        graphik->Quitter();
    });
    editeur.start(20);

    Expliquer(u"gph("_s + CodeMarges + u")"_s);
    QCOMPARE(items, (QStringList{VoirGraphique, VoirModeleGraphique, Fermer}));
    QVERIFY(disposes);
    QCOMPARE(titreApercu, TitreApercu);
    QCOMPARE(titulaire.trimmed(), u"Dossier : GAEC du Moulin"_s);
    QVERIFY(panneauPendantApercu);
    QVERIFY(panneauApresApercu);
    QVERIFY(atteint);
    QCOMPARE(titreEditeur, u"Insertion de graphique"_s);
    // Named as the document shows it, with its blanks.
    QCOMPARE(modeleEditeur, u"Récupéré: Marges brutes"_s);
    QCOMPARE(modeles_graphiques::Graphiques().NbGraphiques, 1);
    // Saved as the editor quit, untouched: with every value of its code, its 3D view among them.
    QString attendu = CodeMarges;
    modeles_graphiques::NettoyerCodeGraphique(attendu);
    attendu.prepend(u"Récupéré: "_s);
    QFile bibliotheque(modeles_graphiques::CheminBibliothequeGraphiques());
    QVERIFY(bibliotheque.open(QIODevice::ReadOnly));
    modeles_graphiques::EnregistrementGraphique enregistre =
        modeles_graphiques::DecoderGraphique(bibliotheque.readAll());
    QCOMPARE(modeles_graphiques::CodeDuGraphique(enregistre), attendu);
    QCOMPARE(programme->messages.Nombre(), 0);
}

void ExplicationCodeTest::CodeDeGraphiqueErroneSansReconstitution_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("ligne2");
    QTest::addColumn<QStringList>("itemsAttendus");
    const QString lisible = u" n'est pas un code de graphique lisible."_s;
    const QString complet = u" n'est pas un code de graphique complet : des séries de données qu'il annonce "
                            u"n'y sont pas décrites."_s;
    const auto balise = [](const QString& code) {
        return u"#zqv("_s + fondation::Abrege(code, u"... "_s) + u")#"_s;
    };
    // Refused by the reader: neither drawn nor rebuilt.
    const QString type = u"gph("_s + QString(CodeMarges).replace(u"brutes;4;"_s, u"brutes;quatre;"_s) + u')';
    QTest::newRow("champ qui n'est pas un nombre") << type << balise(type) + lisible << QStringList{Fermer};
    const QString douze =
        u"gph("_s + QString(CodeMarges).replace(u"brutes;4;1;1;"_s, u"brutes;4;1;12;"_s) + u')';
    QTest::newRow("douze séries") << douze << balise(douze) + lisible << QStringList{Fermer};
    // Drawn, its missing series left out, but not taken by the library.
    const QString deux =
        u"gph("_s + QString(CodeMarges).replace(u"brutes;4;1;1;"_s, u"brutes;4;1;2;"_s) + u')';
    QTest::newRow("série annoncée absente")
        << deux << balise(deux) + complet << QStringList{VoirGraphique, Fermer};
    const QString champs = u"gph(T;"_s + u"1;"_s.repeated(9999) + u')';
    QTest::newRow("10 000 champs sans série")
        << champs << balise(champs) + complet << QStringList{VoirGraphique, Fermer};
}

void ExplicationCodeTest::CodeDeGraphiqueErroneSansReconstitution() {
    QFETCH(QString, code);
    QFETCH(QString, ligne2);
    QFETCH(QStringList, itemsAttendus);
    const QString dossier = programme->installation.EcrireDossier(u"Ferme Martin"_s, IdentiteSociete());
    programme->installation.Selectionner(dossier);
    const QString bibliotheque = modeles_graphiques::CheminBibliothequeGraphiques();
    QFile::remove(bibliotheque);

    QList<QStringList> items;
    QStringList textes;
    bool disposes = false, atteint = false;
    QString titreApercu;
    // The preview, closed whenever it shows.
    QTimer apercu;
    connect(&apercu, &QTimer::timeout, this, [&] {
        auto* fenetre = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!fenetre || fenetre->windowTitle() != TitreApercu || !fenetre->isVisible()) return;
        titreApercu = fenetre->windowTitle();
        QTest::keyClick(fenetre, Qt::Key_Escape);
    });
    apercu.start(20);
    Scenario scenario;
    // Every panel the code brings is looked at, then goes: the drawing's error, then the
    // explanation, whose preview (when offered) is taken by keyboard.
    scenario.etape = [&] {
        habillage_ui::FrmAide* aide = PanneauMontre();
        if (!aide) return false;
        QPointer<habillage_ui::FrmAide> garde = aide;
        if (!TextesMontres(aide).isEmpty()) {
            items << ItemsMontres(aide);
            textes << TextesMontres(aide);
            disposes = ItemsDisposes(aide);
            if (items.last().contains(VoirGraphique)) atteint = Prendre(aide, VoirGraphique, true);
        }
        if (garde) habillage_ui::RegistreFenetres::Decharger(garde);
        return false;
    };
    Expliquer(code);
    QCOMPARE(items, QList<QStringList>{itemsAttendus});
    QCOMPARE(textes, QStringList{ligne2});
    QVERIFY(disposes);
    // What is offered works: the preview shows the graph.
    const bool dessine = itemsAttendus.contains(VoirGraphique);
    QCOMPARE(atteint, dessine);
    QCOMPARE(titreApercu, dessine ? TitreApercu : QString());
    // Nothing was added to the graph library. The preview told nothing again of what the
    // explanation told: a message would take the panel's place under the preview.
    QVERIFY(!QFile::exists(bibliotheque) || QFileInfo(bibliotheque).size() == 0);
    QVERIFY(programme->questions.posees.isEmpty());
    QCOMPARE(programme->messages.Nombre(), 0);
}

void ExplicationCodeTest::SansItemPourUnCodeSansModele() {
    // A crop sheet's table is no model of the table editor; a data code has no model at all.
    for (const QString& code : {u"culture"_s, u"nomExploit"_s}) {
        QList<QStringList> vus;
        Scenario scenario;
        // Every panel the code brings is looked at, then goes.
        scenario.etape = [&] {
            if (habillage_ui::FrmAide* aide = PanneauMontre()) {
                vus << ItemsMontres(aide);
                habillage_ui::RegistreFenetres::Decharger(aide);
            }
            return false;
        };
        Expliquer(code);
        QVERIFY2(!vus.isEmpty(), qPrintable(code));
        for (const QStringList& items : vus)
            QCOMPARE(items, QStringList{Fermer});
    }
}

void ExplicationCodeTest::PanneauEntierApresUnMessage() {
    const habillage::MenuDeroulant* menu = habillage::MenuDeroulantNomme(u"FrmAide");
    QVERIFY(menu);
    // The tool bar's menu timer, which rolls the panels open and shut.
    QTimer rouleaux;
    connect(&rouleaux, &QTimer::timeout, this, [] { habillage_ui::TraiterMessageBarre(); });
    rouleaux.start(10);
    const auto ouvert = [menu](habillage_ui::FrmAide* aide) {
        return aide->HauteurTwips() == menu->hauteur + aide->SupplementHauteurTwips();
    };
    const QString erreur = u"Erreur : aperçu impossible."_s;

    struct Vu {
        QStringList lignes, items;
        bool ouvert = false;
    };
    Vu avant, apres, message;
    QPointer<habillage_ui::FrmAide> panneau;
    bool memePanneau = false, clavierAuPanneau = false, messageRendu = false;
    QPointer<QWidget> focusAvant;
    // The message, read once rolled open, then closed by its FERMER until it goes.
    QTimer lecteur;
    connect(&lecteur, &QTimer::timeout, this, [&] {
        auto* aide = habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>();
        if (!aide || aide == panneau || !aide->isVisible() || !ouvert(aide) ||
            !LignesDe(aide).contains(erreur))
            return;
        message = {LignesDe(aide), ItemsMontres(aide), true};
        QTest::mouseClick(Etiquette(aide, Fermer), Qt::LeftButton);
    });
    lecteur.start(20);
    Scenario scenario;
    scenario.etape = [&] {
        habillage_ui::FrmAide* aide = PanneauMontre();
        if (!aide || !ouvert(aide)) return false;
        panneau = aide;
        avant = {LignesDe(aide), ItemsMontres(aide), true};
        focusAvant = QApplication::focusWidget();
        // Told through the program's messages, as any window or work does.
        habillage_ui::MessagesFenetre messages;
        messages.AfficherBulle(erreur, u"La raison."_s, QString(), fondation::Messages::Style::Erreur);
        messageRendu = true;
        const QDeadlineTimer limite(std::chrono::seconds(20));
        while (habillage::CommandeBarreDemandee() && !limite.hasExpired())
            QTest::qWait(10);
        if (panneau) {
            apres = {LignesDe(panneau), ItemsMontres(panneau), ouvert(panneau)};
            memePanneau = PanneauMontre() == panneau;
            // The window system hands the keyboard on in its own time.
            clavierAuPanneau =
                QTest::qWaitFor([&] { return QApplication::activeWindow() == panneau; }, 10000) &&
                focusAvant && QApplication::focusWidget() == focusAvant;
            habillage_ui::RegistreFenetres::Decharger(panneau);
        }
        return true;
    };
    Expliquer(CodeBilan);
    QVERIFY(messageRendu);
    QCOMPARE(avant.items, (QStringList{VoirTableau, Fermer}));
    QCOMPARE(avant.lignes.value(0), u"Interprétation d'un code Quiltar"_s);
    QCOMPARE(message.lignes, (QStringList{erreur, u"La raison."_s, QString()}));
    QCOMPARE(message.items, QStringList{Fermer});
    QVERIFY(memePanneau);
    QCOMPARE(apres.lignes, avant.lignes);
    QCOMPARE(apres.items, avant.items);
    QVERIFY(apres.ouvert);
    QVERIFY(clavierAuPanneau);
    QCOMPARE(programme->messages.Nombre(), 0);
}

void ExplicationCodeTest::QuestionOkAnnulerAvantLAjout() {
    const QString chemin =
        modeles_tableaux::CheminFichierTableaux(fondation::Fondation().Dossiers.RepQuiltar);
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write(fondation::EncoderAnsi(u"[Bilan][Finances][]\r\n#zqv("_s + CodeBilan + u")#\r\n\r\n"_s));
    fichier.close();
    const QString absent = QString(CodeBilan).replace(u"Exercice"_s, u"Campagne"_s);

    // The program's question box, over the help panel's item.
    QWidget barre;
    barre.show();
    habillage_ui::QuestionsFenetre questions(&barre);
    habillage_ui::RegistreFenetres::Declarer<habillage_ui::FrmAide>([this, &questions] {
        return new habillage_ui::FrmAide(habillage_ui::ReconstitutionsAide{
            [this, &questions](const QString& code) {
                programme_ui::ReconstituerTableau(code, programme->messages, questions);
            },
            {}});
    });
    VuQuestion vu;
    QString reponse;
    QTimer attente;
    attente.setInterval(20);
    connect(&attente, &QTimer::timeout, this, [&] {
        if (auto* editeur = habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmInserTab>();
            editeur && editeur->isVisible()) {
            vu.modeleOuvert = Controle<QLineEdit>(editeur, u"Nom du tableau"_s)->text();
            QTest::mouseClick(Controle<habillage_ui::comSkin>(editeur, u"Fermer"_s), Qt::LeftButton);
            return;
        }
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite || !boite->isVisible()) return;
        vu.titre = boite->windowTitle();
        vu.texte = boite->text();
        for (QAbstractButton* b : boite->buttons())
            vu.boutons << b->text();
        for (QAbstractButton* b : boite->buttons())
            if (b->text() == reponse) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
    });
    attente.start();
    const auto reconstituer = [&](const QString& clic) {
        vu = {};
        reponse = clic;
        // The panel explaining that code.
        auto* aide = habillage_ui::RegistreFenetres::Charger<habillage_ui::FrmAide>(
            habillage_ui::OuvertureAide{nullptr,
                                        {},
                                        {},
                                        {},
                                        fondation::Messages::Style::Aide,
                                        {fondation::CodeExplique::Genre::Tableau, absent}});
        QVERIFY(aide);
        aide->ReconstituerTableau();
    };

    // Cancelled: nothing added, no editor.
    const QByteArray avant = [&] {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    reconstituer(u"Annuler"_s);
    QCOMPARE(vu.titre, u"Quiltar"_s);
    QCOMPARE(vu.boutons, (QStringList{u"OK"_s, u"Annuler"_s}));
    QCOMPARE(vu.texte, u"Vous ne disposez pas du modèle de tableau correspondant au code que vous avez "
                       u"sélectionné.\nQuiltar va donc l'ajouter dans votre liste de modèles sauvegardés, "
                       u"dans le dossier \"Récupéré\"."_s);
    QVERIFY(vu.modeleOuvert.isEmpty());
    QFile apres(chemin);
    QVERIFY(apres.open(QIODevice::ReadOnly));
    QCOMPARE(apres.readAll(), avant);
    apres.close();

    // OK: added to the library and opened in the editor.
    reconstituer(u"OK"_s);
    QCOMPARE(vu.boutons, (QStringList{u"OK"_s, u"Annuler"_s}));
    QCOMPARE(vu.modeleOuvert, u"Tableau récupéré depuis un modèle de document"_s);
    QVERIFY(apres.open(QIODevice::ReadOnly));
    QVERIFY(fondation::DecoderAnsi(apres.readAll()).contains(u"[Récupéré]"_s));
    QCOMPARE(programme->messages.Nombre(), 0);
}

QTEST_MAIN(ExplicationCodeTest)
#include "ExplicationCodeTest.moc"
