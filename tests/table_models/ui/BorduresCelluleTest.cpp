// The cell border dialog and the table parameters that open it: the sides shown on both
// previews by the opener's tag, the border string built, the palette colour, the presets stored
// at once and written to the options file when the parameters are confirmed.

#include "foundation/Fondation.h"
#include "foundation/OptionsQuiltar.h"
#include "foundation/OutilsAffichage.h"
#include "foundation/PresetsTableau.h"
#include "foundation/ui/ApercuPresetTableau.h"
#include "shell/Demarrage.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/cls_Skin.h"
#include "support/Fixtures.h"
#include "support/Interactions.h"
#include "support/TextesEntiers.h"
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

bool Montree(const QWidget* w) {
    return !w->isHidden();
}

QColor Fond(const QTextEdit* cellule) {
    return cellule->palette().color(QPalette::Base);
}

// Clicks "Changer" and runs `action` on the border dialog it opens modal; a dialog left open is
// cancelled.
void Changer(QPushButton* bouton, const std::function<void(FrmDefCell&)>& action) {
    bool vu = false;
    QTimer::singleShot(0, qApp, [&] {
        auto* dialogue = qobject_cast<FrmDefCell*>(QApplication::activeModalWidget());
        if (!dialogue) return;
        vu = true;
        action(*dialogue);
        if (dialogue->isVisible()) dialogue->Annuler();
    });
    bouton->click();
    QVERIFY(vu);
    QVERIFY(!RegistreFenetres::Trouver<FrmDefCell>() ||
            !RegistreFenetres::Trouver<FrmDefCell>()->isVisible());
}

} // namespace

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
    MessagesEnregistres messages;
};

void BorduresCelluleTest::init() {
    installation = std::make_unique<InstallationKalvo>();
    installation->AjouterHabillage();
    InitialiserDossiers(installation->DossierProgramme());
    Fondation().Options = OptionsEditeurSvg{};
    Fondation().FichierOptions = {};
    messages = {};
    RegistreFenetres::Declarer<FrmDefCell>([this] { return new FrmDefCell(messages); });
}

void BorduresCelluleTest::cleanup() {
    installation.reset();
}

void BorduresCelluleTest::CotesDesLibellesEtChaineConstruite() {
    FrmParamTab p(messages);
    p.ComboTypeLigne->setCurrentIndex(1);
    const ApercuPresetTableau& a = *p.Apercu;
    Changer(p.cmdChgParamCell1, [&](FrmDefCell& d) {
        // Opened on the stored preset: simple frames on white.
        QCOMPARE(d.ChaineBordure(), u"1;1;1;1;8"_s);
        QVERIFY(d.OptionH[1]->isChecked());
        d.OptionH[2]->click();
        QVERIFY(Montree(d.LineH) && Montree(d.LineH2) && Montree(a.LineH) && Montree(a.LineH2));
        d.OptionH[1]->click();
        QVERIFY(Montree(d.LineH) && !Montree(d.LineH2) && Montree(a.LineH) && !Montree(a.LineH2));
        d.OptionH[2]->click();
        d.OptionB[0]->click();
        QVERIFY(!Montree(d.LineB) && !Montree(a.LineB));
        // The right side of the label cells is the middle line.
        d.OptionD[2]->click();
        QVERIFY(Montree(a.LineM2));
        d.OptionD[1]->click();
        QVERIFY(!Montree(a.LineM2) && Montree(a.LineM));
        d.choisirCouleur = [](int actuel) -> std::optional<int> {
            return actuel == 8 ? std::optional<int>(3) : std::nullopt;
        };
        d.comCoulFond->click();
        QCOMPARE(d.ChaineBordure(), u"2;0;1;1;3"_s);
        d.Valider();
    });
    // Stored at once, before the parameters are confirmed.
    QCOMPARE(Fondation().Options.PresetsTableau[1][0], u"2;0;1;1;3"_s);
    QCOMPARE(Fond(a.rtbCell1), CouleurIndex(3));
    QVERIFY(Montree(a.LineH2) && !Montree(a.LineB));
}

void BorduresCelluleTest::CotesDesValeursSurLaLigneDuMilieu() {
    FrmParamTab p(messages);
    const ApercuPresetTableau& a = *p.Apercu;
    Changer(p.cmdChgParamCellS, [&](FrmDefCell& d) {
        d.OptionG[2]->click();
        QVERIFY(Montree(d.LineG2) && Montree(a.LineM) && Montree(a.LineM2));
        // The label cells' left side stays as it was.
        QVERIFY(!Montree(a.LineG2));
        d.OptionD[0]->click();
        QVERIFY(!Montree(a.Line2D) && !Montree(a.Line2D2));
        d.OptionH[0]->click();
        QVERIFY(!Montree(a.Line2H) && Montree(a.LineH));
        d.Valider();
    });
    QCOMPARE(Fondation().Options.PresetsTableau[0][1], u"0;1;2;0;8"_s);
    QCOMPARE(Fondation().Options.PresetsTableau[0][0], PresetTableauVide);
    QVERIFY(Montree(a.LineM2));
}

void BorduresCelluleTest::AnnulerRedessineLesPresets() {
    Fondation().Options.PresetsTableau[0] = {u"1;1;2;1;8"_s, u"1;1;1;1;8"_s};
    FrmParamTab p(messages);
    const ApercuPresetTableau& a = *p.Apercu;
    QVERIFY(Montree(a.LineG2));
    Changer(p.cmdChgParamCell1, [&](FrmDefCell& d) {
        QVERIFY(d.OptionG[2]->isChecked());
        d.OptionG[0]->click();
        d.OptionH[2]->click();
        QVERIFY(!Montree(a.LineG) && Montree(a.LineH2));
        d.Annuler();
    });
    QVERIFY(Montree(a.LineG) && Montree(a.LineG2) && !Montree(a.LineH2));
    QCOMPARE(Fondation().Options.PresetsTableau[0][0], u"1;1;2;1;8"_s);
}

void BorduresCelluleTest::ChaineIncompleteALOuverture() {
    // A side the dialog cannot show stays simple with no option chosen; a colour that is not a
    // number leaves white, one outside the palette is black as the preview shows it.
    FrmDefCell d(messages, {u""_s, u"1;2;0;x;abc"_s, {}, {}, {}, {}});
    QVERIFY(d.OptionH[1]->isChecked() && d.OptionB[2]->isChecked() && d.OptionG[0]->isChecked());
    QVERIFY(!d.OptionD[0]->isChecked() && !d.OptionD[1]->isChecked() && !d.OptionD[2]->isChecked());
    QCOMPARE(d.ChaineBordure(), u"1;2;0;1;8"_s);
    FrmDefCell vide(messages, {u""_s, QString(), {}, {}, {}, {}});
    QCOMPARE(vide.ChaineBordure(), u"1;1;1;1;8"_s);
    FrmDefCell horsPalette(messages, {u""_s, u"0;0;0;0;17"_s, {}, {}, {}, {}});
    QCOMPARE(horsPalette.ChaineBordure(), u"0;0;0;0;1"_s);
    // Set up again for another cell, nothing of the first remains.
    horsPalette.Preparer({u""_s, u"2;x;1;1;4"_s, {}, {}, {}, {}});
    QVERIFY(!horsPalette.OptionB[0]->isChecked() && !horsPalette.OptionB[1]->isChecked());
    QCOMPARE(horsPalette.ChaineBordure(), u"2;1;1;1;4"_s);
}

void BorduresCelluleTest::StyleDUnTrait_data() {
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
    modeles_tableaux_ui::AppliquerStyleTrait(avant, l1, l2);
    modeles_tableaux_ui::AppliquerStyleTrait(valeur, l1, l2);
    QCOMPARE(Montree(l1), premier);
    QCOMPARE(Montree(l2), second);
}

void BorduresCelluleTest::CouleurAnnuleeGardeLeFond() {
    FrmDefCell d(messages, {u"1"_s, u"1;1;1;1;7"_s, {}, {}, {}, {}});
    d.show();
    int demandes = 0;
    d.choisirCouleur = [&](int) -> std::optional<int> {
        ++demandes;
        return std::nullopt;
    };
    QTest::mouseDClick(d.PictureCellule, Qt::LeftButton);
    QCOMPARE(demandes, 1);
    QCOMPARE(d.CouleurFond(), CouleurIndex(7));
    QCOMPARE(d.ChaineBordure(), u"1;1;1;1;7"_s);
}

void BorduresCelluleTest::ParametresALouvertureEtALaValidation() {
    Fondation().Options.TaillePoliceTableau = 13;
    Fondation().Options.AlignementTableau = u"j"_s;
    {
        FrmParamTab p(messages);
        QCOMPARE(p.ComboTailleP->currentText(), u"10"_s);
        QCOMPARE(p.ComboAlignTxt->currentText(), u"centré"_s);
        QCOMPARE(p.ComboTailleP->count(), 16);
        p.ComboTypeLigne->setCurrentIndex(5);
        Changer(p.cmdChgParamCellS, [](FrmDefCell& d) {
            d.OptionB[2]->click();
            d.Valider();
        });
        p.Valider();
        QVERIFY(p.result() == QDialog::Accepted);
    }
    QCOMPARE(Fondation().Options.TaillePoliceTableau, 10);
    QCOMPARE(Fondation().Options.AlignementTableau, u"c"_s);
    // The file holds the preset with every other option.
    Fondation().Options = OptionsEditeurSvg{};
    Fondation().FichierOptions = {};
    QVERIFY(LireOptions(messages));
    QCOMPARE(Fondation().Options.PresetsTableau[5][1], u"1;2;1;1;8"_s);
    QCOMPARE(Fondation().Options.PresetsTableau[0][0], PresetTableauVide);
    QCOMPARE(Fondation().Options.TaillePoliceTableau, 10);
    QCOMPARE(Fondation().Options.AlignementTableau, u"c"_s);

    Fondation().Options.AlignementTableau = u"r"_s;
    Fondation().Options.TaillePoliceTableau = 72;
    FrmParamTab p(messages);
    QCOMPARE(p.ComboTailleP->currentText(), u"72"_s);
    QCOMPARE(p.ComboAlignTxt->currentText(), u"droite"_s);
    p.ComboAlignTxt->setCurrentIndex(0);
    p.Valider();
    QCOMPARE(Fondation().Options.AlignementTableau, u"l"_s);
    QVERIFY(messages.bulles.isEmpty());
}

void BorduresCelluleTest::TypeDeLigneChoisi() {
    Fondation().Options.PresetsTableau[2] = {u"1;1;1;2;8"_s, u"1;1;1;1;3"_s};
    FrmParamTab p(messages);
    QCOMPARE(p.lblType->text(), u"Intitulé :"_s);
    QVERIFY(!Montree(p.Apercu->LineM2));
    p.ComboTypeLigne->setCurrentIndex(2);
    QCOMPARE(p.lblType->text(), u"Calcul :"_s);
    QVERIFY(Montree(p.Apercu->LineM2));
    QCOMPARE(Fond(p.Apercu->rtbCellS), CouleurIndex(3));
}

void BorduresCelluleTest::TextesEntiers() {
    FrmParamTab p(messages);
    p.show();
    QVERIFY2(TextesCoupes(&p).isEmpty(), qPrintable(TextesCoupes(&p).join(u" | ")));
    FrmDefCell d(messages, {u"1"_s, u"1;1;1;1;8"_s, {}, {}, {}, u"FondDroit6.bmp"_s});
    d.show();
    QVERIFY(!d.ImageBasBan->isHidden());
    QVERIFY2(TextesCoupes(&d).isEmpty(), qPrintable(TextesCoupes(&d).join(u" | ")));
}

void BorduresCelluleTest::ImageDuBasDansLeCadre() {
    installation->AjouterHabillage();
    FrmParamTab p(messages);
    p.show();
    Changer(p.cmdChgParamCell1, [&](FrmDefCell& d) {
        QVERIFY(d.Skin());
        const int bord = TwipsVersPixels(d.Skin()->Reglages().TailleBord);
        QVERIFY(bord > 0);
        QVERIFY(d.ImageBasBan->isVisible());
        QVERIFY(!d.ImageBasBan->pixmap().isNull());
        QVERIFY(d.rect().adjusted(bord, 0, -bord, -bord).contains(d.ImageBasBan->geometry()));
        // The window's lower frame shows as it does without the picture.
        const QImage avec = d.grab().toImage();
        d.ImageBasBan->hide();
        const QImage sans = d.grab().toImage();
        d.ImageBasBan->show();
        QCOMPARE(avec.size(), sans.size());
        QCOMPARE(avec.copy(0, avec.height() - bord, avec.width(), bord),
                 sans.copy(0, sans.height() - bord, sans.width(), bord));
        QVERIFY(avec != sans);
    });
}

QTEST_MAIN(BorduresCelluleTest)
#include "BorduresCelluleTest.moc"
