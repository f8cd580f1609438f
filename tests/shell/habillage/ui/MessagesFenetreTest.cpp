#include "shell/habillage/ui/MessagesFenetre.h"

#include "foundation/Fondation.h"
#include "foundation/OutilsAffichage.h"
#include "shell/habillage/CommandesBarre.h"
#include "shell/habillage/ui/DeroulementMenus.h"
#include "shell/habillage/ui/FenetreMenu.h"
#include "shell/habillage/ui/FrmAide.h"
#include "shell/habillage/ui/PlaceReelle.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "support/Fixtures.h"
#include "support/Modales.h"
#include "support/TextesEntiers.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// What the box showed, read while it is open; then its default button is pressed.
struct BoiteVue {
    QWidget* parent = nullptr;
    QRect cadre;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QString titre;
};

std::optional<BoiteVue> RepondreALaBoite(const std::function<void()>& montrer) {
    std::optional<BoiteVue> vue;
    // Read once, pressed until it closes.
    const PiloteModales reponse([&vue](QWidget* modale) {
        auto* boite = qobject_cast<QMessageBox*>(modale);
        if (!boite) return;
        if (!vue)
            vue =
                BoiteVue{boite->parentWidget(), boite->frameGeometry(), boite->icon(), boite->windowTitle()};
        QTest::keyClick(boite, Qt::Key_Return);
    });
    montrer();
    return vue;
}

// A window of the program somewhere on the screen, away from the tool bar at the top.
std::unique_ptr<QDialog> Fenetre(QPoint place) {
    auto fenetre = std::make_unique<QDialog>();
    fenetre->setGeometry(QRect(place, QSize(500, 400)));
    fenetre->show();
    return fenetre;
}

} // namespace

class MessagesFenetreTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void BoiteCentreeSurLaFenetreQuiLaMontre();
    void BoiteDUneFenetreModaleAuDessusDElle();
    void QuestionDUnMenuAuMilieuSousLaBarre();
    void IconeDesQuestions_data();
    void IconeDesQuestions();
    void BulleAupresDeLAideDeLaFenetreOuAgitLUtilisateur();
    void LignesDeLaBulleEntieres();
    void BoiteEmporteeParSaFenetre_data();
    void BoiteEmporteeParSaFenetre();
    void BulleDeLaLigneDeCommandeSansBandeVideAuDessusDUneFenetre();
    void BoiteDUnProprietaireCache();
    void EntreeFermeUnMessage();
};

void MessagesFenetreTest::initTestCase() {
    habillage_ui::SuivrePlaceAvantChaqueAction();
}

void MessagesFenetreTest::BoiteCentreeSurLaFenetreQuiLaMontre() {
    // The docked tool bar, owner of the messages that have no window of their own.
    QWidget barre(nullptr, Qt::FramelessWindowHint);
    barre.setGeometry(0, 0, 800, 42);
    barre.show();
    habillage_ui::MessagesFenetre messages(&barre);
    const auto fenetre = Fenetre({250, 150});
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    // The user clicks in the window; what the click does tells something.
    QTest::mouseClick(fenetre.get(), Qt::LeftButton, {}, QPoint(250, 200));
    barre.activateWindow();
    const auto vue = RepondreALaBoite([&messages] {
        messages.BoiteMessage(u"Choix impossible"_s, QString(), fondation::Messages::Icone::Exclamation);
    });
    QVERIFY(vue);
    QCOMPARE(vue->parent, fenetre.get());
    QVERIFY2(
        (vue->cadre.center() - fenetre->frameGeometry().center()).manhattanLength() <= 4,
        qPrintable(u"boîte centrée en %1,%2"_s.arg(vue->cadre.center().x()).arg(vue->cadre.center().y())));
    QCOMPARE(vue->icone, QMessageBox::Warning);
    QCOMPARE(vue->titre, fondation::NomProgramme);
    // Once the box is closed, the window is on top again with the focus.
    QTRY_COMPARE(QApplication::activeWindow(), fenetre.get());
}

void MessagesFenetreTest::BoiteDUneFenetreModaleAuDessusDElle() {
    // An editor opens a modal dialog, which shows a message: the box stands over the dialog, and
    // the dialog is the active window again once it is closed, not the editor under it.
    habillage_ui::MessagesFenetre messages;
    const auto editeur = Fenetre({50, 50});
    QVERIFY(QTest::qWaitForWindowExposed(editeur.get()));
    QDialog dialogue;
    dialogue.setGeometry(400, 300, 300, 200);
    std::optional<BoiteVue> vue;
    QWidget* activeApres = nullptr;
    // The box shown once from the dialog, which is then accepted until it closes.
    PiloterModale([&, fait = false](QWidget* modale) mutable {
        if (modale != &dialogue) return;
        if (!std::exchange(fait, true)) {
            vue = RepondreALaBoite([&messages] {
                messages.BoiteMessage(u"Formule en clair :\n\nLG1"_s, QString(),
                                      fondation::Messages::Icone::Information);
            });
            QTest::qWait(50);
            activeApres = QApplication::activeWindow();
        }
        dialogue.accept();
    });
    dialogue.exec();
    QVERIFY(vue);
    QCOMPARE(vue->parent, &dialogue);
    QVERIFY((vue->cadre.center() - QPoint(550, 400)).manhattanLength() <= 4);
    QCOMPARE(activeApres, &dialogue);
}

// A question asked from a menu of the tool bar (closing the document) stands in the middle of
// the screen under the bar, over the document, not at the screen's edge over the menu.
void MessagesFenetreTest::QuestionDUnMenuAuMilieuSousLaBarre() {
    QWidget barre(nullptr, Qt::FramelessWindowHint);
    barre.setGeometry(0, 0, 800, 42);
    barre.show();
    habillage_ui::DefinirBarreOutils([&barre] { return &barre; });
    habillage_ui::FenetreMenu menu(u"FrmAide");
    menu.setGeometry(14, 37, 123, 172);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, QPoint(60, 120));
    habillage_ui::QuestionsFenetre questions(&barre);
    const auto vue = RepondreALaBoite([&questions] {
        questions.Demander(u"Voulez-vous enregistrer les changements apportés au document en cours ?"_s,
                           u"Fermeture du document"_s, fondation::Questions::Boutons::OuiNonAnnuler,
                           fondation::Reponse::Oui, fondation::Questions::Icone::Question);
    });
    habillage_ui::DefinirBarreOutils({});
    QVERIFY(vue);
    QCOMPARE(vue->parent, &menu);
    QRect zone = menu.screen()->availableGeometry();
    zone.setTop(barre.frameGeometry().bottom() + 1);
    QVERIFY2(zone.contains(vue->cadre),
             qPrintable(u"boîte en %1,%2"_s.arg(vue->cadre.x()).arg(vue->cadre.y())));
    QVERIFY(!vue->cadre.intersects(menu.frameGeometry()));
    QVERIFY((vue->cadre.center() - zone.center()).manhattanLength() <= 4);
}

void MessagesFenetreTest::IconeDesQuestions_data() {
    QTest::addColumn<fondation::Messages::Icone>("icone");
    QTest::addColumn<QMessageBox::Icon>("attendue");
    QTest::newRow("sans icône") << fondation::Messages::Icone::Aucune << QMessageBox::NoIcon;
    QTest::newRow("information") << fondation::Messages::Icone::Information << QMessageBox::Information;
    QTest::newRow("exclamation") << fondation::Messages::Icone::Exclamation << QMessageBox::Warning;
    QTest::newRow("question") << fondation::Messages::Icone::Question << QMessageBox::Question;
}

void MessagesFenetreTest::IconeDesQuestions() {
    QFETCH(fondation::Messages::Icone, icone);
    QFETCH(QMessageBox::Icon, attendue);
    const auto fenetre = Fenetre({300, 200});
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    habillage_ui::QuestionsFenetre questions;
    fondation::Reponse reponse = fondation::Reponse::Annuler;
    const auto vue = RepondreALaBoite([&] {
        reponse = questions.Demander(u"Supprimer le tableau ' Marges ' ?"_s, u"Confirmation de suppression"_s,
                                     fondation::Questions::Boutons::OuiNon, fondation::Reponse::Non, icone);
    });
    QVERIFY(vue);
    QCOMPARE(vue->icone, attendue);
    QCOMPARE(vue->titre, u"Confirmation de suppression"_s);
    // Return presses the default button.
    QCOMPARE(reponse, fondation::Reponse::Non);
}

void MessagesFenetreTest::BulleAupresDeLAideDeLaFenetreOuAgitLUtilisateur() {
    QWidget barre(nullptr, Qt::FramelessWindowHint);
    barre.setGeometry(0, 0, 800, 42);
    barre.show();
    habillage_ui::MessagesFenetre messages(&barre);
    // The message window's top, read while it is open; then it goes.
    const auto topDuMessage = [&messages] {
        int top = -1;
        {
            const PiloteModales lecture([&top](QWidget* modale) {
                if (auto* aide = habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>();
                    aide && aide == modale) {
                    top = aide->y();
                    habillage_ui::RegistreFenetres::Decharger(aide);
                }
            });
            messages.AfficherBulle(u"Aide pour X"_s, u"a"_s, u"b"_s, fondation::Messages::Style::Aide);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return top;
    };
    const auto sousLeHaut = [](const QWidget& fenetre) {
        return fondation::TwipsVersPixels(fondation::PixelsVersTwips(fenetre.y()) + 700);
    };
    // A window without a help picture leaves the message to the owner.
    const auto sansAide = Fenetre({250, 300});
    QVERIFY(QTest::qWaitForWindowExposed(sansAide.get()));
    QTest::mouseClick(sansAide.get(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(topDuMessage(), sousLeHaut(barre));
    // The window the user clicks has one: the message points at it, whichever code asked.
    const auto avecAide = Fenetre({250, 300});
    auto* image = new QLabel(avecAide.get());
    image->setObjectName(u"ImageAide"_s);
    image->setGeometry(400, 10, 32, 32);
    QVERIFY(QTest::qWaitForWindowExposed(avecAide.get()));
    QTest::mouseClick(avecAide.get(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(topDuMessage(), sousLeHaut(*avecAide));
}

// The message window lays its lines out one under the other: a title on two lines, or texts
// longer than their place, push what lies below down, and the window rolls down that much further.
void MessagesFenetreTest::LignesDeLaBulleEntieres() {
    InstallationKalvo installation;
    installation.AjouterHabillage();
    fondation::Fondation().Dossiers.RepImages = installation.DossierProgramme() + u"/Images/"_s;
    const habillage::MenuDeroulant* menu = habillage::MenuDeroulantNomme(u"FrmAide");
    QVERIFY(menu);
    const QString longue = u"Une phrase de plus pour allonger la dernière ligne du message. "_s.repeated(8);
    const struct {
        QString ligne1, ligne2, ligne3;
    } cas[] = {
        {u"Insertion impossible : \"Marge brute par hectare de blé tendre d'hiver\" n'est pas une "
         u"série de données."_s,
         u"Vous devez d'abord sélectionner une série de données dans l'arbre de choix (une ligne "
         u"précédée d'une puce) !"_s,
         u"Vous pourrez alors cliquer à nouveau sur le bouton \"Insérer\"."_s},
        {u"Erreur"_s, u"deux"_s, longue},
        {u"Erreur"_s, u"deux"_s, QString()},
    };
    for (const auto& c : cas) {
        if (!habillage_ui::RegistreFenetres::Existe<habillage_ui::FrmAide>())
            habillage_ui::RegistreFenetres::Declarer<habillage_ui::FrmAide>(
                [] { return new habillage_ui::FrmAide(); });
        habillage_ui::FrmAide* aide = habillage_ui::RegistreFenetres::Charger<habillage_ui::FrmAide>(
            habillage_ui::OuvertureAide{nullptr, c.ligne1, c.ligne2, c.ligne3, {}, {}});
        QVERIFY(aide);
        aide->show();
        // Rolled down by the tool bar's timer, as far as its texts need.
        for (int pas = 0; pas < 100 && habillage::CommandeBarreDemandee(); ++pas)
            habillage_ui::TraiterMessageBarre();
        QCOMPARE(aide->HauteurTwips(), menu->hauteur + aide->SupplementHauteurTwips());
        QVERIFY(QTest::qWaitForWindowExposed(aide));
        QCOMPARE(TextesCoupes(aide).join(u" | "), QString());
        const QList<QLabel*> lignes = aide->findChildren<QLabel*>();
        QLabel* titre =
            *std::find_if(lignes.begin(), lignes.end(), [&c](QLabel* l) { return l->text() == c.ligne1; });
        QLabel* fermer =
            *std::find_if(lignes.begin(), lignes.end(), [](QLabel* l) { return l->text() == u"FERMER"; });
        if (c.ligne3.isEmpty()) QCOMPARE(aide->SupplementHauteurTwips(), 0);
        for (QLabel* ligne : lignes) {
            if (!ligne->isVisibleTo(aide)) continue;
            // Every line and item within the rolled-down window, the texts between the title and
            // the items.
            QVERIFY2(aide->rect().contains(QRect(ligne->mapTo(aide, QPoint()), ligne->size())),
                     qPrintable(ligne->text()));
            if (ligne->wordWrap() && ligne != titre) {
                QVERIFY2(ligne->y() >= titre->geometry().bottom(), qPrintable(ligne->text()));
                QVERIFY2(ligne->geometry().bottom() < fermer->y(), qPrintable(ligne->text()));
            }
        }
        habillage_ui::RegistreFenetres::Decharger(aide);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void MessagesFenetreTest::BoiteEmporteeParSaFenetre_data() {
    QTest::addColumn<int>("genre");
    QTest::addColumn<int>("reponse");
    QTest::newRow("message") << 0 << -1;
    // Gone unanswered, a question gets what its Escape answers.
    QTest::newRow("oui ou non") << 1 << static_cast<int>(fondation::Reponse::Non);
    QTest::newRow("oui, non ou annuler") << 2 << static_cast<int>(fondation::Reponse::Annuler);
}

// The window the user acted in owns the box; while the box waits, the window is unloaded (a menu
// the tool bar rolls up), and takes the box with it. The program goes on.
void MessagesFenetreTest::BoiteEmporteeParSaFenetre() {
    QFETCH(int, genre);
    QFETCH(int, reponse);
    QPointer<QDialog> fenetre = Fenetre({250, 150}).release();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.data()));
    QTest::mouseClick(fenetre.data(), Qt::LeftButton, {}, QPoint(250, 200));
    QPointer<QMessageBox> vue;
    // Once its window is gone, the box is left alone: one that outlives it is closed by the
    // driver's delay, failing the test.
    const PiloteModales attente([&](QWidget* modale) {
        auto* boite = qobject_cast<QMessageBox*>(modale);
        if (!boite || !fenetre) return;
        vue = boite;
        if (boite->parentWidget() != fenetre) {
            boite->reject();
            return;
        }
        fenetre->hide();
        fenetre->deleteLater();
    });
    habillage_ui::MessagesFenetre messages;
    habillage_ui::QuestionsFenetre questions;
    if (genre == 0) {
        messages.BoiteMessage(u"Enregistré."_s, QString(), fondation::Messages::Icone::Information);
    } else {
        const auto boutons =
            genre == 1 ? fondation::Questions::Boutons::OuiNon : fondation::Questions::Boutons::OuiNonAnnuler;
        QCOMPARE(
            static_cast<int>(questions.Demander(u"Remplacer ?"_s, QString(), boutons, fondation::Reponse::Oui,
                                                fondation::Questions::Icone::Question)),
            reponse);
    }
    QVERIFY(!fenetre);
    QVERIFY(!vue);
}

// From the command line a panel alone on the screen keeps its content lower, as its place asks;
// over the window that asked, its content starts at its top, with no blank band above.
void MessagesFenetreTest::BulleDeLaLigneDeCommandeSansBandeVideAuDessusDUneFenetre() {
    InstallationKalvo installation;
    installation.AjouterHabillage();
    fondation::Fondation().Dossiers.RepImages = installation.DossierProgramme() + u"/Images/"_s;
    const habillage::MenuDeroulant* menu = habillage::MenuDeroulantNomme(u"FrmAide");
    QVERIFY(menu);
    const auto fenetre = Fenetre({150, 200});
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    const struct {
        QWidget* proprietaire;
        int hauteur;
        int decalage;
    } cas[] = {
        {fenetre.get(), menu->hauteur, 0},
        {nullptr, menu->hauteurSeule, fondation::TwipsVersPixels(750)},
    };
    for (const auto& c : cas) {
        habillage::OublierCommandeBarre();
        habillage_ui::RegistreFenetres::Declarer<habillage_ui::FrmAide>(
            [] { return new habillage_ui::FrmAide({}, true); });
        habillage_ui::FrmAide* aide = habillage_ui::RegistreFenetres::Charger<habillage_ui::FrmAide>(
            habillage_ui::OuvertureAide{c.proprietaire, u"Titre"_s, u"deux"_s, QString(), {}, {}});
        QVERIFY(aide);
        aide->show();
        for (int pas = 0; pas < 100 && habillage::CommandeBarreDemandee(); ++pas)
            habillage_ui::TraiterMessageBarre();
        QCOMPARE(aide->HauteurTwips(), c.hauteur + aide->SupplementHauteurTwips());
        const QList<QLabel*> lignes = aide->findChildren<QLabel*>();
        QLabel* titre =
            *std::find_if(lignes.begin(), lignes.end(), [](QLabel* l) { return l->text() == u"Titre"; });
        QCOMPARE(titre->mapTo(aide, QPoint()).y(), c.decalage + fondation::TwipsVersPixels(90));
        habillage_ui::RegistreFenetres::Decharger(aide);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A message meant for a hidden window (the tool bar, which the command line never shows) takes the
// visible window that appeared last, one nobody acted in (an update run's progress window): it
// stands over it, laid out as over any window. With no window in sight, it stays alone at the top
// of the screen.
void MessagesFenetreTest::BoiteDUnProprietaireCache() {
    InstallationKalvo installation;
    installation.AjouterHabillage();
    fondation::Fondation().Dossiers.RepImages = installation.DossierProgramme() + u"/Images/"_s;
    habillage_ui::RegistreFenetres::Declarer<habillage_ui::FrmAide>(
        [] { return new habillage_ui::FrmAide({}, true); });
    QWidget barre(nullptr, Qt::FramelessWindowHint);
    barre.setGeometry(0, 0, 800, 42);
    habillage_ui::MessagesFenetre messages(&barre);
    QVERIFY(!barre.isVisible());
    // The message window's top and its title's height in it, read while it is open.
    struct BulleVue {
        int top = -1;
        int titre = -1;
    };
    const auto bulle = [&messages] {
        std::optional<BulleVue> vue;
        const PiloteModales lecture([&vue](QWidget* modale) {
            if (auto* aide = habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>();
                aide && aide == modale) {
                const QList<QLabel*> lignes = aide->findChildren<QLabel*>();
                const auto titre = std::find_if(lignes.begin(), lignes.end(),
                                                [](const QLabel* l) { return l->text() == u"Titre"; });
                vue = BulleVue{aide->y(), titre != lignes.end() ? (*titre)->mapTo(aide, QPoint()).y() : -1};
                habillage_ui::RegistreFenetres::Decharger(aide);
            }
        });
        habillage::OublierCommandeBarre();
        messages.AfficherBulle(u"Titre"_s, u"deux"_s, QString(), fondation::Messages::Style::Erreur);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return vue;
    };
    const auto sousLeHaut = [](int top) {
        return fondation::TwipsVersPixels(fondation::PixelsVersTwips(top) + 700);
    };

    // Alone on the screen: at its top, its content lower.
    const auto seule = bulle();
    QVERIFY(seule);
    QCOMPARE(seule->top, sousLeHaut(barre.y()));
    QCOMPARE(seule->titre, fondation::TwipsVersPixels(750) + fondation::TwipsVersPixels(90));

    // A window shows, then another that is hidden again, the active one: the first one takes the
    // message and the box, though the user never acted in it and it is not the active window.
    auto progression = std::make_unique<QDialog>();
    progression->setGeometry(QRect(250, 200, 270, 120));
    progression->show();
    QVERIFY(QTest::qWaitForWindowExposed(progression.get()));
    const auto cachee = Fenetre({400, 50});
    QVERIFY(QTest::qWaitForWindowActive(cachee.get()));
    cachee->hide();
    QVERIFY(QApplication::activeWindow() != progression.get());
    const auto dessus = bulle();
    QVERIFY(dessus);
    QCOMPARE(dessus->top, sousLeHaut(progression->y()));
    QCOMPARE(dessus->titre, fondation::TwipsVersPixels(90));
    const auto vue = RepondreALaBoite([&messages] {
        messages.BoiteMessage(u"Le document ne peut pas être écrit."_s, QString(),
                              fondation::Messages::Icone::Exclamation);
    });
    QVERIFY(vue);
    QCOMPARE(vue->parent, progression.get());
    QVERIFY((vue->cadre.center() - progression->frameGeometry().center()).manhattanLength() <= 4);
    habillage_ui::RegistreFenetres::Declarer<habillage_ui::FrmAide>({});
}

// A message is read, then closed: Return on it takes its FERMER, not the user guide, the first item.
void MessagesFenetreTest::EntreeFermeUnMessage() {
    InstallationKalvo installation;
    installation.AjouterHabillage();
    fondation::Fondation().Dossiers.RepImages = installation.DossierProgramme() + u"/Images/"_s;
    // Without a guide: taken, it would tell so in a message of its own.
    fondation::Fondation().Dossiers.RepGuide.clear();
    habillage::OublierCommandeBarre();
    habillage_ui::RegistreFenetres::Declarer<habillage_ui::FrmAide>(
        [] { return new habillage_ui::FrmAide(); });
    QTimer rouleaux;
    connect(&rouleaux, &QTimer::timeout, this, [] { habillage_ui::TraiterMessageBarre(); });
    rouleaux.start(10);
    QWidget barre(nullptr, Qt::FramelessWindowHint);
    barre.setGeometry(0, 0, 800, 42);
    barre.show();
    habillage_ui::MessagesFenetre messages(&barre);
    const QString titre = u"Erreur détectée :  cliquez Fermer pour continuer"_s;
    QStringList titres;
    QString pris;
    {
        // Return on whatever has the keyboard in the message, until it goes; any other message
        // is noted and unloaded.
        const PiloteModales clavier([&](QWidget* modale) {
            auto* aide = qobject_cast<habillage_ui::FrmAide*>(modale);
            if (!aide) return;
            const QList<QLabel*> lignes = aide->findChildren<QLabel*>();
            const bool lui =
                std::any_of(lignes.begin(), lignes.end(), [&titre](QLabel* l) { return l->text() == titre; });
            if (!lui) {
                for (QLabel* l : lignes)
                    if (l->wordWrap() && l->font().bold()) titres << l->text();
                habillage_ui::RegistreFenetres::Decharger(aide);
                return;
            }
            if (QApplication::activeWindow() != aide) aide->activateWindow();
            auto* focus = qobject_cast<QLabel*>(QApplication::focusWidget());
            if (!focus || focus->window() != aide) return;
            if (pris.isEmpty()) pris = focus->text();
            QTest::keyClick(focus, Qt::Key_Return);
        });
        messages.AfficherBulle(titre, u"Aucun traitement de texte n'est actuellement lié à Quiltar !"_s,
                               QString(), fondation::Messages::Style::Erreur);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(pris, u"FERMER"_s);
    QCOMPARE(titres, QStringList());
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<habillage_ui::FrmAide>());
    habillage_ui::RegistreFenetres::Declarer<habillage_ui::FrmAide>({});
}

QTEST_MAIN(MessagesFenetreTest)
#include "MessagesFenetreTest.moc"
