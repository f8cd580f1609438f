// The repeated table header dialog: the header kind and the numbering read from the model and
// stored back, the samples shown by table type and clicked, and cancelling.

#include "foundation/Fondation.h"
#include "foundation/ui/Accessibilite.h"
#include "shell/Demarrage.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/TextesEntiers.h"
#include "table_models/ModeleTableau.h"
#include "table_models/ui/FrmEnteteTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

class EnteteTableauTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void OuvrirEtValiderSansChanger_data();
    void OuvrirEtValiderSansChanger();
    void Numerotation();
    void EchantillonsSelonLeTypeDeTableau();
    void AnnulerGardeLeModele();
    void TextesEntiers();

private:
    ModeleTableau& Modele() { return modeles.ModelesTableaux[1]; }

    std::unique_ptr<InstallationKalvo> installation;
    MessagesEnregistres messages;
    EtatModelesTableaux modeles;
};

void EnteteTableauTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    installation->AjouterHabillage();
    InitialiserDossiers(installation->DossierProgramme());
    modeles = {};
    modeles.ModelesTableaux.resize(2);
    Modele().TypeTableau = 1;
}

void EnteteTableauTest::cleanup() {
    installation.reset();
}

void EnteteTableauTest::OuvrirEtValiderSansChanger_data() {
    QTest::addColumn<int>("typeEntete");
    QTest::addColumn<int>("prefixe");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("typeGarde");
    QTest::newRow("type 1 sans numéro") << 1 << -1 << 1 << 1;
    QTest::newRow("type 2 numéro 0") << 2 << 0 << 2 << 2;
    QTest::newRow("sans en-tête numéro 99") << 0 << 99 << 0 << 0;
    QTest::newRow("type inconnu") << 7 << 5 << 0 << 0;
}

void EnteteTableauTest::OuvrirEtValiderSansChanger() {
    QFETCH(int, typeEntete);
    QFETCH(int, prefixe);
    QFETCH(int, option);
    Modele().TypeEntete = static_cast<std::int16_t>(typeEntete);
    Modele().PrefixeNumerotation = static_cast<std::int16_t>(prefixe);
    FrmEnteteTab f(messages, modeles, 1);
    const QRadioButton* options[] = {f.OptionEntete0, f.OptionEntete1, f.OptionEntete2};
    QVERIFY(options[option]->isChecked());
    QCOMPARE(f.CheckNumPage->isChecked(), prefixe != -1);
    QCOMPARE(f.ComboNumPage->count(), 100);
    QCOMPARE(f.ComboNumPage->currentIndex(), prefixe);
    f.Valider();
    QTEST(int(Modele().TypeEntete), "typeGarde");
    QCOMPARE(int(Modele().PrefixeNumerotation), prefixe);
}

void EnteteTableauTest::Numerotation() {
    Modele().TypeEntete = 1;
    Modele().PrefixeNumerotation = -1;
    {
        FrmEnteteTab f(messages, modeles, 1);
        f.ComboNumPage->setCurrentIndex(12);
        emit f.ComboNumPage->activated(12);
        QVERIFY(f.CheckNumPage->isChecked());
        f.OptionEntete2->click();
        f.Valider();
    }
    QCOMPARE(int(Modele().PrefixeNumerotation), 12);
    QCOMPARE(int(Modele().TypeEntete), 2);
    FrmEnteteTab f(messages, modeles, 1);
    QCOMPARE(f.ComboNumPage->currentText(), u"12"_s);
    f.CheckNumPage->click();
    f.Valider();
    QCOMPARE(int(Modele().PrefixeNumerotation), -1);
}

void EnteteTableauTest::EchantillonsSelonLeTypeDeTableau() {
    struct Cas {
        int typeTableau;
        bool annuelles, perennes, activites;
    };
    // Type 0 keeps the samples as the window shows them.
    for (const Cas& c : {Cas{1, true, false, false}, Cas{2, false, true, false}, Cas{3, false, false, true},
                         Cas{0, true, true, true}}) {
        Modele().TypeTableau = static_cast<std::int16_t>(c.typeTableau);
        Modele().TypeEntete = 0;
        FrmEnteteTab f(messages, modeles, 1);
        f.show();
        QCOMPARE(f.ImageEntete1->isVisible(), c.annuelles);
        QCOMPARE(f.ImageEnteteCltP1->isVisible(), c.perennes);
        QCOMPARE(f.ImageEnteteAniLibr1->isVisible(), c.activites);
        QVERIFY(f.ImageEntete2->isVisible() && f.ImageEnteteAniLibr2->isVisible());
    }
    Modele().TypeTableau = 2;
    FrmEnteteTab f(messages, modeles, 1);
    f.show();
    CliquerControle(f.ImageEnteteCltP1);
    QVERIFY(f.OptionEntete1->isChecked());
    CliquerControle(f.ImageEnteteAniLibr2);
    QVERIFY(f.OptionEntete2->isChecked());
}

void EnteteTableauTest::AnnulerGardeLeModele() {
    Modele().TypeEntete = 2;
    Modele().PrefixeNumerotation = 3;
    FrmEnteteTab f(messages, modeles, 1);
    f.show();
    f.OptionEntete0->click();
    f.CheckNumPage->click();
    f.Annuler();
    QVERIFY(!f.isVisible());
    QCOMPARE(int(Modele().TypeEntete), 2);
    QCOMPARE(int(Modele().PrefixeNumerotation), 3);
}

void EnteteTableauTest::TextesEntiers() {
    FrmEnteteTab f(messages, modeles, 1);
    f.show();
    QVERIFY2(TextesCoupes(&f).isEmpty(), qPrintable(TextesCoupes(&f).join(u" | ")));
    // The number list follows the box's caption, inside the window.
    QVERIFY(f.ComboNumPage->geometry().right() < f.width());
    QVERIFY(f.ComboNumPage->x() > f.CheckNumPage->geometry().right());
}

QTEST_MAIN(EnteteTableauTest)
#include "EnteteTableauTest.moc"
