// The repeated table header dialog: the header kind and the numbering read from the model and
// stored back, the samples shown by table type and clicked, and cancelling.

#include "foundation/Fondation.h"
#include "foundation/ui/Accessibilite.h"
#include "shell/Demarrage.h"
#include "support/Accessibles.h"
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

namespace {

// Header option 0 (none), 1 or 2.
QRadioButton* Option(QWidget* f, int type) {
    // Indexed straight by `type`, with no bounds check, so callers must stay within 0 to 2. The
    // lookup goes by accessible name: rewording an option in the dialog means changing it here
    // too.
    static const QString noms[] = {u"Sans en-tête"_s, u"Type 1 : tableaux Kalvo"_s,
                                   u"Type 2 : tableaux Cerfa"_s};
    return Controle<QRadioButton>(f, noms[type]);
}
QCheckBox* Numeroter(QWidget* f) {
    return Controle<QCheckBox>(f, u"Afficher une numérotation des tableaux"_s);
}
QComboBox* Numero(QWidget* f) {
    return Controle<QComboBox>(f, u"Numéro X des tableaux"_s);
}
QLabel* Echantillon(QWidget* f, const QString& nom) {
    return Controle<QLabel>(f, nom);
}

} // namespace

// Each test builds the dialog over `modeles`, a model state the fixture owns, and passes index 1
// as the model to edit. What the dialog reads at construction and stores in `Valider` is therefore
// checked directly on `Modele()`.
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
    // Valid only once `init` has resized the vector to two entries. The reference points into that
    // vector, so it must not be kept across a resize.
    modeles_tableaux::ModeleTableau& Modele() { return modeles.ModelesTableaux[1]; }

    std::unique_ptr<InstallationKalvo> installation;
    MessagesEnregistres messages;
    modeles_tableaux::EtatModelesTableaux modeles;
};

void EnteteTableauTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    installation->AjouterHabillage();
    programme::InitialiserDossiers(installation->DossierProgramme());
    // Emptied before the resize so that both entries start from default values and nothing a
    // previous test stored survives.
    modeles = {};
    modeles.ModelesTableaux.resize(2);
    Modele().TypeTableau = 1;
}

void EnteteTableauTest::cleanup() {
    // Without this reset, the next `init` would build its new installation while the old one still
    // existed, since `make_unique` runs before the assignment frees the previous object.
    installation.reset();
}

// `typeEntete` and `prefixe` go into the model; `option` is the radio button expected to be
// checked, and `typeGarde` the header type expected after `Valider`.
void EnteteTableauTest::OuvrirEtValiderSansChanger_data() {
    QTest::addColumn<int>("typeEntete");
    QTest::addColumn<int>("prefixe");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("typeGarde");
    QTest::newRow("type 1 sans numéro") << 1 << -1 << 1 << 1;
    QTest::newRow("type 2 numéro 0") << 2 << 0 << 2 << 2;
    QTest::newRow("sans en-tête numéro 99") << 0 << 99 << 0 << 0;
    // An unknown type shows as no header and is stored back as 0, even though the user changed
    // nothing; the number 5 is kept.
    QTest::newRow("type inconnu") << 7 << 5 << 0 << 0;
}

void EnteteTableauTest::OuvrirEtValiderSansChanger() {
    QFETCH(int, typeEntete);
    QFETCH(int, prefixe);
    QFETCH(int, option);
    Modele().TypeEntete = static_cast<std::int16_t>(typeEntete);
    Modele().PrefixeNumerotation = static_cast<std::int16_t>(prefixe);
    modeles_tableaux_ui::FrmEnteteTab f(messages, {&modeles, 1});
    const QRadioButton* options[] = {Option(&f, 0), Option(&f, 1), Option(&f, 2)};
    QVERIFY(options[option]->isChecked());
    QCOMPARE(Numeroter(&f)->isChecked(), prefixe != -1);
    QCOMPARE(Numero(&f)->count(), 100);
    // The 100 entries are the numbers 0 to 99, so index and number coincide. A prefix of -1,
    // meaning no numbering, matches Qt's index for no selection, which lets one comparison cover
    // every row.
    QCOMPARE(Numero(&f)->currentIndex(), prefixe);
    f.Valider();
    // QTEST reads the expected value from the row's `typeGarde` column itself, hence no QFETCH for
    // it above.
    QTEST(int(Modele().TypeEntete), "typeGarde");
    QCOMPARE(int(Modele().PrefixeNumerotation), prefixe);
}

void EnteteTableauTest::Numerotation() {
    Modele().TypeEntete = 1;
    Modele().PrefixeNumerotation = -1;
    {
        modeles_tableaux_ui::FrmEnteteTab f(messages, {&modeles, 1});
        Numero(&f)->setCurrentIndex(12);
        // `setCurrentIndex` does not emit `activated`, which Qt keeps for a user's choice, so the
        // signal is sent by hand. Choosing a number must tick the numbering box by itself.
        emit Numero(&f)->activated(12);
        QVERIFY(Numeroter(&f)->isChecked());
        Option(&f, 2)->click();
        f.Valider();
    }
    QCOMPARE(int(Modele().PrefixeNumerotation), 12);
    QCOMPARE(int(Modele().TypeEntete), 2);
    // A second dialog, built after the first is destroyed, shows that 12 comes back from the model
    // and not from leftover widget state.
    modeles_tableaux_ui::FrmEnteteTab f(messages, {&modeles, 1});
    QCOMPARE(Numero(&f)->currentText(), u"12"_s);
    // The box starts ticked because the prefix is 12; this click unticks it, and -1 is stored
    // although the list had a number selected.
    Numeroter(&f)->click();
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
        modeles_tableaux_ui::FrmEnteteTab f(messages, {&modeles, 1});
        // `isVisible` is true only when the window itself is shown, so the checks below need this
        // call.
        f.show();
        QCOMPARE(Echantillon(&f, u"En-tête de type 1 des cultures"_s)->isVisible(), c.annuelles);
        QCOMPARE(Echantillon(&f, u"En-tête de type 1 des cultures pérennes"_s)->isVisible(), c.perennes);
        QCOMPARE(Echantillon(&f, u"En-tête de type 1 des activités libres"_s)->isVisible(), c.activites);
        QVERIFY(Echantillon(&f, u"En-tête de type 2 des cultures"_s)->isVisible() &&
                Echantillon(&f, u"En-tête de type 2 des activités libres"_s)->isVisible());
    }
    // Type 2 makes the perennial sample the visible one of the type 1 samples. The header type is
    // still 0 from the loop, so option 1 can only become checked through the click.
    Modele().TypeTableau = 2;
    modeles_tableaux_ui::FrmEnteteTab f(messages, {&modeles, 1});
    f.show();
    fondation_ui::CliquerControle(Echantillon(&f, u"En-tête de type 1 des cultures pérennes"_s));
    QVERIFY(Option(&f, 1)->isChecked());
    fondation_ui::CliquerControle(Echantillon(&f, u"En-tête de type 2 des activités libres"_s));
    QVERIFY(Option(&f, 2)->isChecked());
}

void EnteteTableauTest::AnnulerGardeLeModele() {
    Modele().TypeEntete = 2;
    Modele().PrefixeNumerotation = 3;
    modeles_tableaux_ui::FrmEnteteTab f(messages, {&modeles, 1});
    // Shown first so that the `isVisible` check after `Annuler` proves the dialog closed; a window
    // never shown would pass it anyway.
    f.show();
    Option(&f, 0)->click();
    Numeroter(&f)->click();
    f.Annuler();
    QVERIFY(!f.isVisible());
    QCOMPARE(int(Modele().TypeEntete), 2);
    QCOMPARE(int(Modele().PrefixeNumerotation), 3);
}

void EnteteTableauTest::TextesEntiers() {
    modeles_tableaux_ui::FrmEnteteTab f(messages, {&modeles, 1});
    f.show();
    QVERIFY2(TextesCoupes(&f).isEmpty(), qPrintable(TextesCoupes(&f).join(u" | ")));
    // The number list follows the box's caption, inside the window.
    QVERIFY(Numero(&f)->geometry().right() < f.width());
    QVERIFY(Numero(&f)->x() > Numeroter(&f)->geometry().right());
}

QTEST_MAIN(EnteteTableauTest)
#include "EnteteTableauTest.moc"
