// The cell border dialog and the table parameters that open it: the sides shown on both
// previews by the opener's tag, the border string built, the palette colour, the presets stored
// at once and written to the options file when the parameters are confirmed.

#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsAffichage.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/cls_Skin.h"
#include "support/Accessibles.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/Modales.h"
#include "support/TextesEntiers.h"
#include "table_models/PresetsTableau.h"
#include "table_models/ui/FrmDefCell.h"
#include "table_models/ui/FrmParamTab.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Reads the widget's own hidden flag instead of isVisible(), because several tests never show
// their window: a child of an unshown window is not visible, yet it is not hidden either unless it
// was hidden itself.
bool Montree(const QWidget* w) {
    return !w->isHidden();
}

// A drawn part (a border line, a picture) that no assistive tool reaches, by the name the window
// gives it.
template <class T = QFrame> T* Dessin(QWidget* fenetre, const QString& nom) {
    // Looks the part up by object name, where the other helpers go by accessible name. It throws
    // when nothing matches, so callers can dereference the result without a null check.
    T* dessin = fenetre->findChild<T*>(nom);
    if (!dessin) throw std::runtime_error("aucun dessin " + nom.toStdString());
    return dessin;
}

// A side is drawn with two frames: "LineH" is its first line and "LineH2" the second. None shows
// neither, simple shows the first, double shows both.
bool Trait(QWidget* fenetre, const QString& nom) {
    return Montree(Dessin(fenetre, nom));
}

// Option `i` (0 "Aucune", 1 "Simple", 2 "Double") of a side ("Haut", "Bas", "Gauche", "Droite").
QRadioButton* Option(QWidget* dialogue, const QString& cote, int i) {
    // The index doubles as the value stored in the border string. For example, "Haut" with 2 looks
    // for the control named "Bordure Haut Double".
    static const QString textes[] = {u"Aucune"_s, u"Simple"_s, u"Double"_s};
    return Controle<QRadioButton>(dialogue, u"Bordure "_s + cote + u' ' + textes[i]);
}

// Runs `action` once on the modal dialog that `ouvrir` opens; a dialog left open is rejected, until
// it closes.
void SurModal(const std::function<void()>& ouvrir, const std::function<void(QDialog&)>& action) {
    // Declared outside the inner scope because the driver's callback refers to it. The driver is
    // destroyed at the end of that scope, before the result is checked.
    bool vu = false;
    {
        // The modal dialog that opens it is not the one it opens.
        const QWidget* dessous = QApplication::activeModalWidget();
        // The driver must exist before `ouvrir` runs, since a modal dialog holds that call until
        // it closes.
        const PiloteModales pilote([&](QWidget* modale) {
            auto* dialogue = qobject_cast<QDialog*>(modale);
            if (!dialogue || dialogue == dessous) return;
            // The flag is set before the action runs, so another callback for the same dialog,
            // even one arriving during the action, does not run it again.
            if (!std::exchange(vu, true)) action(*dialogue);
            if (dialogue->isVisible()) dialogue->reject();
        });
        ouvrir();
    }
    // A failed check returns from this helper only. The calling test is marked as failed but
    // carries on with its next statement.
    QVERIFY(vu);
}

// The palette opened by `ouvrir`: the colour checked in it, and the one then clicked (none:
// cancelled).
int Palette(const std::function<void()>& ouvrir, const QString& clic) {
    // Stays 0 when no colour is checked. Otherwise it is a number counted from 1, the same
    // numbering as the last field of the border string.
    int actuelle = 0;
    SurModal(ouvrir, [&](QDialog& palette) {
        const QList<QPushButton*> cases = palette.findChildren<QPushButton*>();
        // The position among all push buttons is the colour number, so this relies on the colour
        // buttons coming first and in palette order: white, the eighth button, gives 8.
        for (int i = 0; i < cases.size(); ++i)
            if (cases[i]->isCheckable() && cases[i]->isChecked()) actuelle = i + 1;
        // The checked colour has been read by now; either click may close the palette.
        if (clic.isEmpty())
            Controle<QPushButton>(&palette, u"Annuler"_s)->click();
        else
            Controle<QPushButton>(&palette, clic)->click();
    });
    return actuelle;
}

// The base role is the one a text edit paints behind its text, so this is the cell's background
// colour.
QColor Fond(const QTextEdit* cellule) {
    return cellule->palette().color(QPalette::Base);
}

// Clicks "Changer" and runs `action` on the border dialog it opens modal; a dialog left open is
// cancelled.
void Changer(QPushButton* bouton, const std::function<void(modeles_tableaux_ui::FrmDefCell&)>& action) {
    // Same scheme as SurModal, but tied to one dialog type, so that a palette can be opened and
    // driven from inside the action.
    bool vu = false;
    {
        const PiloteModales pilote([&](QWidget* modale) {
            // When the palette is open over the border dialog, it is the modal widget received
            // here. The cast fails and leaves it to the driver set up in SurModal.
            auto* dialogue = qobject_cast<modeles_tableaux_ui::FrmDefCell*>(modale);
            if (!dialogue) return;
            if (!std::exchange(vu, true)) action(*dialogue);
            // Goes through the dialog's own cancel, the path that AnnulerRedessineLesPresets
            // checks.
            if (dialogue->isVisible()) dialogue->Annuler();
        });
        bouton->click();
    }
    QVERIFY(vu);
    // The registry may have dropped the dialog or kept it hidden; both count as closed.
    QVERIFY(!habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmDefCell>() ||
            !habillage_ui::RegistreFenetres::Trouver<modeles_tableaux_ui::FrmDefCell>()->isVisible());
}

} // namespace

// The tests share global program state, so each relies on init to start from default options, a
// new installation and an empty message record.
class BorduresCelluleTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void CotesDesLibellesEtChaineConstruite();
    void CotesDesValeursSurLaLigneDuMilieu();
    void AnnulerRedessineLesPresets();
    void ChaineIncompleteALOuverture();
    void StyleDUnTrait_data();
    void StyleDUnTrait();
    void CouleurAnnuleeGardeLeFond();
    void ParametresALouvertureEtALaValidation();
    void TypeDeLigneChoisi();
    void TextesEntiers();
    void ImageDuBasDansLeCadre();

private:
    std::unique_ptr<InstallationKalvo> installation;
    // Passed to the dialogs built directly and, through the factory declared in init, to the
    // border dialog that the parameters open.
    MessagesEnregistres messages;
};

void BorduresCelluleTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    installation->AjouterHabillage();
    // Needs the installation built just above, whose program folder it takes.
    programme::InitialiserDossiers(installation->DossierProgramme());
    // The options are global to the process. Without this reset, a preset stored by one test would
    // show up in the previews of the next.
    fondation::Fondation().Options = fondation::OptionsEditeurSvg{};
    fondation::Fondation().FichierOptions = {};
    messages = {};
    // The parameters window gets its border dialog from the registry, so the factory is declared
    // here to tie that dialog to this test's messages.
    habillage_ui::RegistreFenetres::Declarer<modeles_tableaux_ui::FrmDefCell>(
        [this] { return new modeles_tableaux_ui::FrmDefCell(messages); });
}

void BorduresCelluleTest::cleanup() {
    installation.reset();
}

// Row type 1 is selected, so the label cells' preset is entry [1][0] and the value cells' would be
// [1][1].
void BorduresCelluleTest::CotesDesLibellesEtChaineConstruite() {
    modeles_tableaux_ui::FrmParamTab p(messages);
    Controle<QComboBox>(&p, u"Mise en forme par défaut des lignes"_s)->setCurrentIndex(1);
    Changer(Controle<QPushButton>(&p, u"Changer les cellules de libellé"_s),
            [&](modeles_tableaux_ui::FrmDefCell& d) {
                // Opened on the stored preset: simple frames on white.
                QCOMPARE(d.ChaineBordure(), u"1;1;1;1;8"_s);
                QVERIFY(Option(&d, u"Haut"_s, 1)->isChecked());
                Option(&d, u"Haut"_s, 2)->click();
                // Each click is drawn at once on the dialog and on the parameters window behind
                // it, before anything is confirmed.
                QVERIFY(Trait(&d, u"LineH"_s) && Trait(&d, u"LineH2"_s) && Trait(&p, u"LineH"_s) &&
                        Trait(&p, u"LineH2"_s));
                Option(&d, u"Haut"_s, 1)->click();
                QVERIFY(Trait(&d, u"LineH"_s) && !Trait(&d, u"LineH2"_s) && Trait(&p, u"LineH"_s) &&
                        !Trait(&p, u"LineH2"_s));
                Option(&d, u"Haut"_s, 2)->click();
                Option(&d, u"Bas"_s, 0)->click();
                QVERIFY(!Trait(&d, u"LineB"_s) && !Trait(&p, u"LineB"_s));
                // The right side of the label cells is the middle line.
                Option(&d, u"Droite"_s, 2)->click();
                QVERIFY(Trait(&p, u"LineM2"_s));
                Option(&d, u"Droite"_s, 1)->click();
                QVERIFY(!Trait(&p, u"LineM2"_s) && Trait(&p, u"LineM"_s));
                // The palette opens on white; light cyan is chosen.
                QCOMPARE(Palette([&] { Controle<QPushButton>(&d, u"Changer la couleur de fond"_s)->click(); },
                                 u"Cyan clair"_s),
                         8);
                // The fields are top, bottom, left, right, colour. Top was left double (2), bottom
                // set to none (0), left never touched (1), right put back to simple (1), and light
                // cyan is colour 3.
                QCOMPARE(d.ChaineBordure(), u"2;0;1;1;3"_s);
                d.Valider();
            });
    // Stored at once, before the parameters are confirmed.
    QCOMPARE(fondation::Fondation().Options.PresetsTableau[1][0], u"2;0;1;1;3"_s);
    QCOMPARE(Fond(Controle<QTextEdit>(&p, u"Aperçu des cellules de libellé"_s)),
             modeles_tableaux::CouleurIndex(3));
    // With the dialog closed, the preview still shows the confirmed sides.
    QVERIFY(Trait(&p, u"LineH2"_s) && !Trait(&p, u"LineB"_s));
}

// The row type is left at its first entry, so the presets concerned are [0][0] and [0][1].
void BorduresCelluleTest::CotesDesValeursSurLaLigneDuMilieu() {
    modeles_tableaux_ui::FrmParamTab p(messages);
    Changer(Controle<QPushButton>(&p, u"Changer les cellules de valeurs"_s),
            [&](modeles_tableaux_ui::FrmDefCell& d) {
                Option(&d, u"Gauche"_s, 2)->click();
                // The left side of the value cells is the line they share with the label cells, so
                // the parameters draw it as LineM and LineM2, while the dialog's own preview uses
                // its LineG pair.
                QVERIFY(Trait(&d, u"LineG2"_s) && Trait(&p, u"LineM"_s) && Trait(&p, u"LineM2"_s));
                // The label cells' left side stays as it was.
                QVERIFY(!Trait(&p, u"LineG2"_s));
                Option(&d, u"Droite"_s, 0)->click();
                QVERIFY(!Trait(&p, u"Line2D"_s) && !Trait(&p, u"Line2D2"_s));
                Option(&d, u"Haut"_s, 0)->click();
                // The two cells have separate top lines: removing Line2H must leave the label
                // cells' LineH.
                QVERIFY(!Trait(&p, u"Line2H"_s) && Trait(&p, u"LineH"_s));
                d.Valider();
            });
    // Top none, bottom untouched, left double, right none, background still white.
    QCOMPARE(fondation::Fondation().Options.PresetsTableau[0][1], u"0;1;2;0;8"_s);
    // Confirming one cell writes only that cell's half of the pair; the label half keeps its empty
    // preset.
    QCOMPARE(fondation::Fondation().Options.PresetsTableau[0][0], modeles_tableaux::PresetTableauVide);
    QVERIFY(Trait(&p, u"LineM2"_s));
}

void BorduresCelluleTest::AnnulerRedessineLesPresets() {
    // The third field, left, is double, which gives the preview a second line that can be lost and
    // then restored.
    fondation::Fondation().Options.PresetsTableau[0] = {u"1;1;2;1;8"_s, u"1;1;1;1;8"_s};
    modeles_tableaux_ui::FrmParamTab p(messages);
    QVERIFY(Trait(&p, u"LineG2"_s));
    Changer(Controle<QPushButton>(&p, u"Changer les cellules de libellé"_s),
            [&](modeles_tableaux_ui::FrmDefCell& d) {
                QVERIFY(Option(&d, u"Gauche"_s, 2)->isChecked());
                Option(&d, u"Gauche"_s, 0)->click();
                Option(&d, u"Haut"_s, 2)->click();
                // The unsaved choices are already on the preview, so cancelling has something to
                // undo.
                QVERIFY(!Trait(&p, u"LineG"_s) && Trait(&p, u"LineH2"_s));
                d.Annuler();
            });
    // Cancelling draws the preview again from the stored presets: both left lines return and the
    // second top line goes.
    QVERIFY(Trait(&p, u"LineG"_s) && Trait(&p, u"LineG2"_s) && !Trait(&p, u"LineH2"_s));
    QCOMPARE(fondation::Fondation().Options.PresetsTableau[0][0], u"1;1;2;1;8"_s);
}

void BorduresCelluleTest::ChaineIncompleteALOuverture() {
    // A side the dialog cannot show stays simple with no option chosen; a colour that is not a
    // number leaves white, one outside the palette is black as the preview shows it.
    modeles_tableaux_ui::FrmDefCell d(messages, {u""_s, u"1;2;0;x;abc"_s, {}, {}, {}, {}});
    QVERIFY(Option(&d, u"Haut"_s, 1)->isChecked() && Option(&d, u"Bas"_s, 2)->isChecked() &&
            Option(&d, u"Gauche"_s, 0)->isChecked());
    QVERIFY(!Option(&d, u"Droite"_s, 0)->isChecked() && !Option(&d, u"Droite"_s, 1)->isChecked() &&
            !Option(&d, u"Droite"_s, 2)->isChecked());
    // The fields 1, 2 and 0 are kept, "x" is written back as 1 and "abc" as 8, so the built string
    // is complete even from a damaged one.
    QCOMPARE(d.ChaineBordure(), u"1;2;0;1;8"_s);
    // An empty string gives the same start as a cell without a preset: four simple sides on white.
    modeles_tableaux_ui::FrmDefCell vide(messages, {u""_s, QString(), {}, {}, {}, {}});
    QCOMPARE(vide.ChaineBordure(), u"1;1;1;1;8"_s);
    modeles_tableaux_ui::FrmDefCell horsPalette(messages, {u""_s, u"0;0;0;0;17"_s, {}, {}, {}, {}});
    QCOMPARE(horsPalette.ChaineBordure(), u"0;0;0;0;1"_s);
    // Set up again for another cell, nothing of the first remains.
    horsPalette.Preparer({u""_s, u"2;x;1;1;4"_s, {}, {}, {}, {}});
    // The previous string had checked "Aucune" for the bottom. Qt ignores setChecked(false) on the
    // checked button of an exclusive group, so setting up again has to clear the choice some other
    // way.
    QVERIFY(!Option(&horsPalette, u"Bas"_s, 0)->isChecked() &&
            !Option(&horsPalette, u"Bas"_s, 1)->isChecked());
    QCOMPARE(horsPalette.ChaineBordure(), u"2;1;1;1;4"_s);
}

void BorduresCelluleTest::StyleDUnTrait_data() {
    // `avant` is applied first and `valeur` second; the two booleans say whether each line must
    // then be showing.
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<bool>("premier");
    QTest::addColumn<bool>("second");
    QTest::newRow("aucune") << u"2"_s << u"0"_s << false << false;
    QTest::newRow("simple") << u"2"_s << u"1"_s << true << false;
    QTest::newRow("double entre blancs") << u"0"_s << u" 2 "_s << true << true;
    QTest::newRow("3 ne change rien") << u"2"_s << u"3"_s << true << true;
    QTest::newRow("vide ne change rien") << u"0"_s << QString() << false << false;
}

void BorduresCelluleTest::StyleDUnTrait() {
    QFETCH(QString, avant);
    QFETCH(QString, valeur);
    QFETCH(bool, premier);
    QFETCH(bool, second);
    QWidget parent;
    auto* l1 = new QFrame(&parent);
    auto* l2 = new QFrame(&parent);
    // Puts both lines in a known state first. The "ne change rien" rows depend on it: "2" then "3"
    // must leave both lines showing, "0" then an empty value must leave both hidden.
    modeles_tableaux_ui::AppliquerStyleTrait(avant, l1, l2);
    modeles_tableaux_ui::AppliquerStyleTrait(valeur, l1, l2);
    QCOMPARE(Montree(l1), premier);
    QCOMPARE(Montree(l2), second);
}

void BorduresCelluleTest::CouleurAnnuleeGardeLeFond() {
    modeles_tableaux_ui::FrmDefCell d(messages, {u"1"_s, u"1;1;1;1;7"_s, {}, {}, {}, {}});
    // Shown because the double click below is sent to a widget inside it.
    d.show();
    // A double click on the preview cell opens the palette on its colour; cancelled, it keeps it.
    QCOMPARE(Palette(
                 [&] {
                     QTest::mouseDClick(Controle<QLabel>(&d, u"Changer la couleur de fond"_s),
                                        Qt::LeftButton);
                 },
                 QString()),
             7);
    QCOMPARE(d.CouleurFond(), modeles_tableaux::CouleurIndex(7));
    QCOMPARE(d.ChaineBordure(), u"1;1;1;1;7"_s);
}

void BorduresCelluleTest::ParametresALouvertureEtALaValidation() {
    // Neither 13 nor "j" is a value the lists can show, so the window must fall back to 10 and
    // centred.
    fondation::Fondation().Options.TaillePoliceTableau = 13;
    fondation::Fondation().Options.AlignementTableau = u"j"_s;
    const auto taille = [](QWidget* p) {
        return Controle<QComboBox>(p, u"Taille de la police par défaut"_s);
    };
    const auto alignement = [](QWidget* p) {
        return Controle<QComboBox>(p, u"Alignement du texte par défaut"_s);
    };
    {
        modeles_tableaux_ui::FrmParamTab p(messages);
        QCOMPARE(taille(&p)->currentText(), u"10"_s);
        QCOMPARE(alignement(&p)->currentText(), u"centré"_s);
        QCOMPARE(taille(&p)->count(), 16);
        Controle<QComboBox>(&p, u"Mise en forme par défaut des lignes"_s)->setCurrentIndex(5);
        Changer(Controle<QPushButton>(&p, u"Changer les cellules de valeurs"_s),
                [](modeles_tableaux_ui::FrmDefCell& d) {
                    Option(&d, u"Bas"_s, 2)->click();
                    d.Valider();
                });
        // Confirming also writes the fallbacks, so the options become 10 and "c" although neither
        // list was touched.
        p.Valider();
        QVERIFY(p.result() == QDialog::Accepted);
    }
    QCOMPARE(fondation::Fondation().Options.TaillePoliceTableau, 10);
    QCOMPARE(fondation::Fondation().Options.AlignementTableau, u"c"_s);
    // The file holds the preset with every other option.
    fondation::Fondation().Options = fondation::OptionsEditeurSvg{};
    // Memory is cleared before reading, so the values checked next can come only from the file.
    fondation::Fondation().FichierOptions = {};
    QVERIFY(fondation::LireOptions(messages));
    // Row type 5, value cells: only the bottom was changed, so the second field alone differs from
    // the default string.
    QCOMPARE(fondation::Fondation().Options.PresetsTableau[5][1], u"1;2;1;1;8"_s);
    QCOMPARE(fondation::Fondation().Options.PresetsTableau[0][0], modeles_tableaux::PresetTableauVide);
    QCOMPARE(fondation::Fondation().Options.TaillePoliceTableau, 10);
    QCOMPARE(fondation::Fondation().Options.AlignementTableau, u"c"_s);

    // Values the lists do offer are shown as stored, unlike the pair at the start of the test.
    fondation::Fondation().Options.AlignementTableau = u"r"_s;
    fondation::Fondation().Options.TaillePoliceTableau = 72;
    modeles_tableaux_ui::FrmParamTab p(messages);
    QCOMPARE(taille(&p)->currentText(), u"72"_s);
    QCOMPARE(alignement(&p)->currentText(), u"droite"_s);
    // The first alignment entry is left, stored as "l".
    alignement(&p)->setCurrentIndex(0);
    p.Valider();
    QCOMPARE(fondation::Fondation().Options.AlignementTableau, u"l"_s);
    QVERIFY(messages.bulles.isEmpty());
}

void BorduresCelluleTest::TypeDeLigneChoisi() {
    // The label cells' right side is double and the value cells have colour 3, two things the
    // first row type's empty presets do not show.
    fondation::Fondation().Options.PresetsTableau[2] = {u"1;1;1;2;8"_s, u"1;1;1;1;3"_s};
    modeles_tableaux_ui::FrmParamTab p(messages);
    // The row type's name shows after "Aperçu pour une ligne".
    QVERIFY(Controles<QLabel>(&p, u"Intitulé :"_s).size() == 1);
    QVERIFY(!Trait(&p, u"LineM2"_s));
    Controle<QComboBox>(&p, u"Mise en forme par défaut des lignes"_s)->setCurrentIndex(2);
    QVERIFY(Controles<QLabel>(&p, u"Calcul :"_s).size() == 1);
    QVERIFY(Controles<QLabel>(&p, u"Intitulé :"_s).isEmpty());
    // The middle line turns double from the label cells' right side, though the value cells' left
    // side is simple.
    QVERIFY(Trait(&p, u"LineM2"_s));
    QCOMPARE(Fond(Controle<QTextEdit>(&p, u"Aperçu des cellules de valeurs"_s)),
             modeles_tableaux::CouleurIndex(3));
}

void BorduresCelluleTest::TextesEntiers() {
    modeles_tableaux_ui::FrmParamTab p(messages);
    // Shown first so that the layout has given the texts their real sizes before they are
    // measured.
    p.show();
    QVERIFY2(TextesCoupes(&p).isEmpty(), qPrintable(TextesCoupes(&p).join(u" | ")));
    // The last field names a picture, so the bottom image is displayed and its space is part of
    // the layout being measured.
    modeles_tableaux_ui::FrmDefCell d(messages, {u"1"_s, u"1;1;1;1;8"_s, {}, {}, {}, u"FondDroit6.bmp"_s});
    d.show();
    QVERIFY(!Dessin<QLabel>(&d, u"ImageBasBan"_s)->isHidden());
    QVERIFY2(TextesCoupes(&d).isEmpty(), qPrintable(TextesCoupes(&d).join(u" | ")));
}

void BorduresCelluleTest::ImageDuBasDansLeCadre() {
    installation->AjouterHabillage();
    modeles_tableaux_ui::FrmParamTab p(messages);
    p.show();
    Changer(Controle<QPushButton>(&p, u"Changer les cellules de libellé"_s),
            [&](modeles_tableaux_ui::FrmDefCell& d) {
                QVERIFY(d.Skin());
                // The skin gives its border size in twips, while widget geometry is in pixels.
                const int bord = fondation::TwipsVersPixels(d.Skin()->Reglages().TailleBord);
                // With a border of zero, the strip compared below would be empty and would prove
                // nothing.
                QVERIFY(bord > 0);
                QLabel* image = Dessin<QLabel>(&d, u"ImageBasBan"_s);
                QVERIFY(image->isVisible());
                QVERIFY(!image->pixmap().isNull());
                // Left, right and bottom are narrowed by the border; the top is only held to the
                // window's edge.
                QVERIFY(d.rect().adjusted(bord, 0, -bord, -bord).contains(image->geometry()));
                // The window's lower frame shows as it does without the picture.
                const QImage avec = d.grab().toImage();
                // The same window is grabbed again without the picture, which is then put back.
                image->hide();
                const QImage sans = d.grab().toImage();
                image->show();
                QCOMPARE(avec.size(), sans.size());
                // Compares the bottom `bord` rows only: for a height of 200 and a border of 4,
                // rows 196 to 199.
                QCOMPARE(avec.copy(0, avec.height() - bord, avec.width(), bord),
                         sans.copy(0, sans.height() - bord, sans.width(), bord));
                // Guards the comparison above: if the picture were not painted at all, the two
                // strips would match for the wrong reason.
                QVERIFY(avec != sans);
            });
}

// Supplies main with the QApplication that widgets need. The moc file is included after it because
// the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(BorduresCelluleTest)
#include "BorduresCelluleTest.moc"
