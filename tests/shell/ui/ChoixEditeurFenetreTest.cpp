#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/pilotes/ChoixEditeur.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/cls_Skin.h"
#include "shell/habillage/ui/comSkin.h"
#include "shell/ui/FrmChoixEditeur.h"
#include "shell/ui/Frmoptions.h"
#include "shell/ui/ProgrammeInteractif.h"
#include "support/Accessibles.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/TextesEntiers.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

class ChoixEditeurFenetreTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void EditeursTrouvesEtChoixEnregistre();
    void NomMontreParLaFenetreDonnee();
    void FenetreDonneeFermeePendantLaRecherche();
    void AnnulerDemandeConfirmation();
    void CheminLongEnregistreEntier();
    void HabilleeEtTextesEntiers();
    void AstuceAuClavier();

private:
    std::unique_ptr<InstallationKalvo> installation;
    std::unique_ptr<MessagesEnregistres> messages;
    std::unique_ptr<QuestionsScriptees> questions;
    QString word, openOffice;
};

void ChoixEditeurFenetreTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    programme::InitialiserDossiers(installation->DossierProgramme());
    messages = std::make_unique<MessagesEnregistres>();
    questions = std::make_unique<QuestionsScriptees>();
    fondation::LireOptions(*messages);
    programme_ui::DeclarerFenetres(*messages, *questions);
    // A disk holding Word (in a Windows folder) and LibreOffice, not Word Pro.
    word = installation->Racine() + QStringLiteral("disque/wine/Office/WINWORD.EXE");
    openOffice = installation->Racine() + QStringLiteral("disque/usr/lib/libreoffice/program/soffice");
    installation->EcrireFichier(word, "MZ");
    installation->EcrireFichier(openOffice, "#!");
}

void ChoixEditeurFenetreTest::cleanup() {
    habillage_ui::RegistreFenetres::Decharger(QStringLiteral("Frmoptions"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ChoixEditeurFenetreTest::EditeursTrouvesEtChoixEnregistre() {
    fondation::Fondation().Options.CheminEditeur = word + u'/';
    fondation::Fondation().Options.ConversionDocOpenOffice = 1;
    // Opened from the options menu.
    habillage_ui::RegistreFenetres::Charger<programme_ui::Frmoptions>();
    ProgressionEnregistree jauge;
    programme_ui::FrmChoixEditeur fenetre(*messages, *questions, jauge,
                                          installation->Racine() + QStringLiteral("disque"));
    QCOMPARE(Controle<QRadioButton>(&fenetre, u"Microsoft Word"_s)->text(), QStringLiteral("Microsoft Word"));
    QVERIFY(Controle<QRadioButton>(&fenetre, u"Microsoft Word"_s)->isEnabled());
    QVERIFY(!Controle<QRadioButton>(&fenetre, u"Lotus Word Pro"_s)->isEnabled());
    QVERIFY(Controle<QRadioButton>(&fenetre, u"Sun Open Office"_s)->isEnabled());
    QVERIFY(Controle<QCheckBox>(&fenetre, u"Conversion DOC avec OpenOffice"_s)->isEnabled());
    QVERIFY(Controle<QCheckBox>(&fenetre, u"Conversion DOC avec OpenOffice"_s)->isChecked());
    // The linked one is selected, a trailing separator aside.
    QVERIFY(Controle<QRadioButton>(&fenetre, u"Microsoft Word"_s)->isChecked());
    QVERIFY(!Controle<QRadioButton>(&fenetre, u"Sun Open Office"_s)->isChecked());
    // One choice: assistive tools read three radio buttons of one group.
    const QButtonGroup* groupe = Controle<QRadioButton>(&fenetre, u"Microsoft Word"_s)->group();
    QVERIFY(groupe && groupe->exclusive());
    for (const QString& nom : {u"Microsoft Word"_s, u"Lotus Word Pro"_s, u"Sun Open Office"_s}) {
        auto* option = Controle<QRadioButton>(&fenetre, nom);
        QCOMPARE(option->group(), groupe);
        QCOMPARE(QAccessible::queryAccessibleInterface(option)->role(), QAccessible::RadioButton);
    }

    Controle<QRadioButton>(&fenetre, u"Sun Open Office"_s)->click();
    // Whole in its tool tip, cut in its middle on the label when the temporary folder is long.
    QCOMPARE(Controle<QLabel>(&fenetre, u"Chemin de l'éditeur à utiliser"_s)->toolTip(), openOffice);
    QVERIFY(Controle<QRadioButton>(&fenetre, u"Sun Open Office"_s)->isChecked());
    QVERIFY(!Controle<QRadioButton>(&fenetre, u"Microsoft Word"_s)->isChecked());
    // A path typed elsewhere selects nothing.
    fenetre.DefinirChemin(QStringLiteral("/opt/editeur"));
    QVERIFY(!Controle<QRadioButton>(&fenetre, u"Microsoft Word"_s)->isChecked() &&
            !Controle<QRadioButton>(&fenetre, u"Sun Open Office"_s)->isChecked());
    Controle<QRadioButton>(&fenetre, u"Sun Open Office"_s)->click();

    Controle<QCheckBox>(&fenetre, u"Conversion DOC avec OpenOffice"_s)->setChecked(false);
    QFile::remove(fondation::CheminOptions());
    emit Controle<habillage_ui::comSkin>(&fenetre, u"Enregistrer"_s)->Click();
    QCOMPARE(fondation::Fondation().Options.CheminEditeur, openOffice);
    QCOMPARE(fondation::Fondation().Options.ConversionDocOpenOffice, 0);
    QVERIFY(QFile::exists(fondation::CheminOptions()));
    // The options menu shows the new name.
    auto* options = habillage_ui::RegistreFenetres::Trouver<programme_ui::Frmoptions>();
    QVERIFY(options);
    QVERIFY(Controle<QLabel>(options, QStringLiteral("Sun OpenOffice"))->isVisibleTo(options));
    // No warning but the missing skin of this bare installation.
    QCOMPARE(messages->boites, QStringList{QStringLiteral("Fichier de configuration du skin introuvable !")});
}

// The window handed at opening is told the saved word processor's name.
void ChoixEditeurFenetreTest::NomMontreParLaFenetreDonnee() {
    struct Ouvrante : pilotes::FenetreEditeur {
        QString nom;
        void AfficherNomEditeur(const QString& n) override { nom = n; }
    } ouvrante;
    ProgressionEnregistree jauge;
    programme_ui::FrmChoixEditeur fenetre(*messages, *questions, jauge,
                                          installation->Racine() + QStringLiteral("disque"));
    fenetre.Preparer({&ouvrante});
    Controle<QRadioButton>(&fenetre, u"Sun Open Office"_s)->click();
    emit Controle<habillage_ui::comSkin>(&fenetre, u"Enregistrer"_s)->Click();
    QCOMPARE(fondation::Fondation().Options.CheminEditeur, openOffice);
    QCOMPARE(ouvrante.nom, QStringLiteral("Sun OpenOffice"));
}

// The window handed at opening (the create-document window) is closed and unloaded while the disk
// is searched: the choice is saved, and nothing is told to the window gone.
void ChoixEditeurFenetreTest::FenetreDonneeFermeePendantLaRecherche() {
    struct Ouvrante : QWidget, pilotes::FenetreEditeur {
        QStringList* noms = nullptr;
        void AfficherNomEditeur(const QString& n) override { *noms << n; }
    };
    QStringList noms;
    QPointer<Ouvrante> ouvrante = new Ouvrante;
    ouvrante->noms = &noms;
    const programme_ui::OuvertureChoixEditeur ouverture(ouvrante.data());
    struct JaugeFermante : ProgressionEnregistree {
        QPointer<Ouvrante>* fenetre = nullptr;
        void Avancer(int valeur) override {
            ProgressionEnregistree::Avancer(valeur);
            if (*fenetre) (*fenetre)->deleteLater();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    } jauge;
    jauge.fenetre = &ouvrante;
    programme_ui::FrmChoixEditeur fenetre(*messages, *questions, jauge,
                                          installation->Racine() + QStringLiteral("disque"));
    QVERIFY(!ouvrante);
    fenetre.Preparer(ouverture);
    Controle<QRadioButton>(&fenetre, u"Sun Open Office"_s)->click();
    emit Controle<habillage_ui::comSkin>(&fenetre, u"Enregistrer"_s)->Click();
    QCOMPARE(fondation::Fondation().Options.CheminEditeur, openOffice);
    QVERIFY(noms.isEmpty());
}

void ChoixEditeurFenetreTest::AnnulerDemandeConfirmation() {
    ProgressionEnregistree jauge;
    programme_ui::FrmChoixEditeur fenetre(*messages, *questions, jauge,
                                          installation->Racine() + QStringLiteral("disque"));
    fenetre.show();
    // Nothing found is linked: no button selected, the path empty.
    QVERIFY(Controle<QLabel>(&fenetre, u"Chemin de l'éditeur à utiliser"_s)->text().isEmpty());
    questions->reponses.enqueue(fondation::Reponse::Non);
    emit Controle<habillage_ui::comSkin>(&fenetre, u"Annuler"_s)->Click();
    QVERIFY(fenetre.isVisible());
    // The window system's close is refused; only the window's own buttons close it.
    fenetre.close();
    QVERIFY(fenetre.isVisible());
    questions->reponses.enqueue(fondation::Reponse::Oui);
    // The cross beside the button (the button's own caption comes first).
    QTest::mouseClick(Controle<QLabel>(&fenetre, u"Annuler"_s, 1), Qt::LeftButton);
    QVERIFY(!fenetre.isVisible());
    QCOMPARE(questions->posees,
             QStringList(2, QStringLiteral("Quitter la fenêtre de sélection d'un éditeur ?")));
    QVERIFY(fondation::Fondation().Options.CheminEditeur.isEmpty());
}

// A path longer than its label is shown cut in its middle, and saved whole.
void ChoixEditeurFenetreTest::CheminLongEnregistreEntier() {
    ProgressionEnregistree jauge;
    programme_ui::FrmChoixEditeur fenetre(*messages, *questions, jauge,
                                          installation->Racine() + QStringLiteral("disque"));
    const QString chemin =
        installation->Racine() + QStringLiteral("ProgrammesInstallesParLAdministrateurDuServeurDeLaChambre/"
                                                "TraitementDeTexte/bin/editeur");
    fenetre.DefinirChemin(chemin);
    const QLabel* montre = Controle<QLabel>(&fenetre, u"Chemin de l'éditeur à utiliser"_s);
    QVERIFY(montre->text() != chemin);
    QCOMPARE(montre->toolTip(), chemin);
    QVERIFY(textes_entiers::LabelEntier(montre));
    emit Controle<habillage_ui::comSkin>(&fenetre, u"Enregistrer"_s)->Click();
    QCOMPARE(fondation::Fondation().Options.CheminEditeur, chemin);
}

void ChoixEditeurFenetreTest::HabilleeEtTextesEntiers() {
    installation->AjouterHabillage();
    ProgressionEnregistree jauge;
    programme_ui::FrmChoixEditeur fenetre(*messages, *questions, jauge,
                                          installation->Racine() + QStringLiteral("disque"));
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QVERIFY(messages->boites.isEmpty());
    // The four lines of "Comment procéder" and every other text are shown whole.
    QCOMPARE(TextesCoupes(&fenetre), QStringList());

    // The skin's painted cross, clicked with the mouse, asks as the window's own cross does.
    const auto croix = fenetre.Skin()->ZoneBoutonTitre(habillage::BoutonFin);
    QVERIFY(croix && fenetre.rect().contains(*croix));
    questions->reponses.enqueue(fondation::Reponse::Non);
    QTest::mouseClick(&fenetre, Qt::LeftButton, {}, croix->center());
    QCOMPARE(questions->posees,
             QStringList{QStringLiteral("Quitter la fenêtre de sélection d'un éditeur ?")});
    QVERIFY(fenetre.isVisible());
    questions->reponses.enqueue(fondation::Reponse::Oui);
    QTest::mouseClick(&fenetre, Qt::LeftButton, {}, croix->center());
    QVERIFY(!fenetre.isVisible());
}

// The bulb beside the conversion's option is the Tab stop after it, a button for assistive tools;
// Space and Return show its explanation, as its click does.
void ChoixEditeurFenetreTest::AstuceAuClavier() {
    installation->AjouterHabillage();
    ProgressionEnregistree jauge;
    programme_ui::FrmChoixEditeur fenetre(*messages, *questions, jauge,
                                          installation->Racine() + QStringLiteral("disque"));
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    fenetre.activateWindow();
    QTRY_VERIFY(fenetre.isActiveWindow());
    auto* conversion = Controle<QCheckBox>(&fenetre, u"Conversion DOC avec OpenOffice"_s);
    conversion->setFocus(Qt::TabFocusReason);
    QTest::keyClick(conversion, Qt::Key_Tab);
    QWidget* astuce = QApplication::focusWidget();
    QVERIFY(astuce);
    QCOMPARE(astuce, Controle<QLabel>(&fenetre, u"Astuce"_s));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(astuce);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Astuce"));
    QCOMPARE(face->role(), QAccessible::Button);
    QVERIFY(face->actionInterface() &&
            face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QVERIFY(!face->text(QAccessible::Description).isEmpty());
    const bool coche = conversion->isChecked();
    for (const Qt::Key touche : {Qt::Key_Space, Qt::Key_Return}) {
        messages->boites.clear();
        QTest::keyClick(QApplication::focusWidget(), touche);
        QCOMPARE(messages->boites.size(), 1);
        QVERIFY2(messages->boites[0].startsWith(
                     QStringLiteral("Cette fonctionnalité n'est disponible que si OpenOffice est installé")),
                 qPrintable(messages->boites[0]));
        // The explanation only: the option and the window stay as they were.
        QCOMPARE(conversion->isChecked(), coche);
        QVERIFY(fenetre.isVisible());
        QCOMPARE(QApplication::focusWidget(), astuce);
    }
    // Back with Shift+Tab, to the option it explains.
    QTest::keyClick(astuce, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), conversion);
}

QTEST_MAIN(ChoixEditeurFenetreTest)
#include "ChoixEditeurFenetreTest.moc"
