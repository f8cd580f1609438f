// The value dialog opened from the cell text dialog of the table editor, as the program wires
// them: preset from the code selected in the cell, and its code written into the cell.

#include "ProgrammeEssai.h"
#include "insertion/ServiceInsertion.h"
#include "insertion/ui/FrmInserVal.h"
#include "shell/habillage/ui/RegistreFenetres.h"
#include "shell/habillage/ui/comSkin.h"
#include "support/Accessibles.h"
#include "support/BarreOnglets.h"
#include "support/Modales.h"
#include "table_models/EditionTableaux.h"
#include "table_models/ui/FrmTexte.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace Qt::StringLiterals;

class InsertionCelluleTest : public QObject {
    Q_OBJECT
private slots:
    void FormuleReouverte();
    void SelectionSansCode();
    void ChampReouvert();
    void DechargeeParLeRegistre();
};

namespace {

// Clicks the cell dialog's value button with `texte` in its editor, `debut` to `fin` selected,
// and runs `verifier` on the value dialog it opens, then cancels it (or unloads it, as the end on a
// signal or the bar's unload does, when `decharger`).
void OuvrirValeur(const QString& texte, int debut, int fin,
                  std::function<void(insertion_ui::FrmInserVal&)> verifier, bool decharger = false) {
    modeles_tableaux::ModeleTableau modele;
    modele.LigneModifiable(1);
    modeles_tableaux::EditionTableaux().LigneCourante = 1;
    modeles_tableaux_ui::OuvertureTexte ouverture;
    ouverture.contexte.modele = &modele;
    modeles_tableaux_ui::FrmTexte* cellule =
        habillage_ui::RegistreFenetres::Charger<modeles_tableaux_ui::FrmTexte>(ouverture);
    QVERIFY(cellule);
    cellule->show();
    QTextEdit* editeur = Controle<QTextEdit>(cellule, u"Texte de la cellule"_s);
    editeur->setPlainText(texte);
    QTextCursor c = editeur->textCursor();
    c.setPosition(debut);
    c.setPosition(fin, QTextCursor::KeepAnchor);
    editeur->setTextCursor(c);
    bool vu = false;
    PiloterModale([&] {
        insertion_ui::FrmInserVal* valeur =
            habillage_ui::RegistreFenetres::Trouver<insertion_ui::FrmInserVal>();
        if (!valeur) return;
        // Looked at once; a control missing from the dialog fails the test, and the dialog still
        // closes.
        if (!std::exchange(vu, true)) {
            QVERIFY(insertion::Insertion().InsertionDansCellule);
            try {
                verifier(*valeur);
            } catch (const std::exception& erreur) {
                QTest::qFail(erreur.what(), __FILE__, __LINE__);
            }
        }
        if (decharger)
            habillage_ui::RegistreFenetres::Decharger<insertion_ui::FrmInserVal>();
        else
            emit Controle<habillage_ui::comSkin>(valeur, u"Annuler"_s)->Click();
    });
    Controle<QPushButton>(cellule, u"Insérer une donnée de Kalvo"_s)->click();
    QVERIFY(vu);
    // The cell's editor was the opener's and is gone: nothing that lasts still points at it.
    QVERIFY(!insertion::Insertion().InsertionDansCellule);
    QVERIFY(!insertion::Insertion().cellule);
    habillage_ui::RegistreFenetres::Decharger<modeles_tableaux_ui::FrmTexte>();
}

} // namespace

void InsertionCelluleTest::FormuleReouverte() {
    ProgrammeEssai programme;
    const QString texte = u"Marge %zqv(formule:2a:LG1+LG2:3)% €"_s;
    OuvrirValeur(texte, 6, static_cast<int>(texte.size()) - 2, [](insertion_ui::FrmInserVal& valeur) {
        QCOMPARE(BarreOnglets(&valeur, u"Valeur ou libellé"_s)->currentIndex(), 0);
        QVERIFY(
            Controle<QRadioButton>(&valeur, u"Insérer une valeur résultant de la formule :"_s)->isChecked());
        QCOMPARE(Controle<QComboBox>(&valeur, u"Année d'étude :"_s)->currentText(), u"2"_s);
        QCOMPARE(Controle<QLineEdit>(&valeur, u"Formule"_s)->text(), u"LG1+LG2:3"_s);
        // The banner names the table.
        QVERIFY(Controle<QLabel>(&valeur, u"- Insertion d'une donnée Kalvo dans un tableau -"_s));
    });
}

void InsertionCelluleTest::SelectionSansCode() {
    ProgrammeEssai programme;
    // The opening marker of a field without its end: the dialog opens as it is.
    OuvrirValeur(u"Nom : %zqv(nomexpl"_s, 0, 12, [](insertion_ui::FrmInserVal& valeur) {
        QCOMPARE(BarreOnglets(&valeur, u"Valeur ou libellé"_s)->currentIndex(), 0);
        QVERIFY(Controle<QLineEdit>(&valeur, u"Formule"_s)->text().isEmpty());
    });
}

void InsertionCelluleTest::ChampReouvert() {
    ProgrammeEssai programme;
    // Only the field's own list is chosen, and its keyword is the one pending.
    const QString texte = u"%zqv(conseiller)%"_s;
    OuvrirValeur(texte, 0, static_cast<int>(texte.size()), [](insertion_ui::FrmInserVal& valeur) {
        QCOMPARE(BarreOnglets(&valeur, u"Valeur ou libellé"_s)->currentIndex(), 1);
        QCOMPARE(Controle<QComboBox>(&valeur, u"Caractéristiques de l'étude :"_s)->currentText(),
                 u"Nom du Conseiller"_s);
        for (QComboBox* autre : {Controle<QComboBox>(&valeur, u"Caractéristiques de l'exploitation :"_s),
                                 Controle<QComboBox>(&valeur, u"Caractéristiques associés :"_s),
                                 Controle<QComboBox>(&valeur, u"Caractéristiques du dossier :"_s),
                                 Controle<QComboBox>(&valeur, u"Date"_s),
                                 Controle<QComboBox>(&valeur, u"Coordonnées de l'organisme"_s)})
            QCOMPARE(autre->currentIndex(), -1);
        QCOMPARE(insertion::Insertion().CodeAInserer, u"conseiller"_s);
        QVERIFY(Controle<habillage_ui::comSkin>(&valeur, u"Insérer"_s)->isVisibleTo(&valeur));
    });
}

void InsertionCelluleTest::DechargeeParLeRegistre() {
    ProgrammeEssai programme;
    OuvrirValeur(
        u"Marge"_s, 0, 0, [](insertion_ui::FrmInserVal&) {}, true);
}

QTEST_MAIN(InsertionCelluleTest)
#include "InsertionCelluleTest.moc"
