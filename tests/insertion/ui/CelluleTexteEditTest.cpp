// The code of the value dialog in the text of a table cell, through the insertion service.

#include "insertion/ui/CelluleTexteEdit.h"

#include "foundation/Fondation.h"
#include "insertion/ServiceInsertion.h"
#include "support/FauxPilotes.h"

#include <QTextEdit>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

class CelluleTexteEditTest : public QObject {
    Q_OBJECT
private slots:
    void AuCurseurGardeALaPlaceDeLaSelection_data();
    void AuCurseurGardeALaPlaceDeLaSelection();
    void CelluleQuiRefuseOuDisparue();
};

void CelluleTexteEditTest::AuCurseurGardeALaPlaceDeLaSelection_data() {
    QTest::addColumn<int>("ancre"); // the editor's selection when the code comes
    QTest::addColumn<int>("curseur");
    QTest::addColumn<int>("position"); // the caret the cell dialog kept
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("apres"); // the caret afterwards

    const QString code = u"%zqv(RES.DON+RES-moy1:7)%"_s;
    // The focus went elsewhere and the editor's caret moved: the kept one counts.
    QTest::newRow("curseur gardé") << 0 << 0 << 4 << u"Prix"_s + code + u" / ha"_s << 4 + int(code.size());
    QTest::newRow("début") << 9 << 9 << 0 << code + u"Prix / ha"_s << int(code.size());
    QTest::newRow("fin") << 0 << 0 << 9 << u"Prix / ha"_s + code << 9 + int(code.size());
    // A selection that starts at the kept caret is replaced, whichever way it was made.
    QTest::newRow("sélection") << 4 << 9 << 4 << u"Prix"_s + code << 4 + int(code.size());
    QTest::newRow("sélection à l'envers") << 9 << 4 << 4 << u"Prix"_s + code << 4 + int(code.size());
    // A selection elsewhere stays in the text.
    QTest::newRow("sélection ailleurs")
        << 0 << 4 << 7 << u"Prix / "_s + code + u"ha"_s << 7 + int(code.size());
    // A caret beyond the text (the text changed meanwhile): at the end.
    QTest::newRow("au-delà") << 0 << 0 << 500 << u"Prix / ha"_s + code << 9 + int(code.size());
}

void CelluleTexteEditTest::AuCurseurGardeALaPlaceDeLaSelection() {
    QFETCH(int, ancre);
    QFETCH(int, curseur);
    QFETCH(int, position);
    QFETCH(QString, texte);
    QFETCH(int, apres);

    QTextEdit edition;
    edition.setPlainText(u"Prix / ha"_s);
    QTextCursor selection = edition.textCursor();
    selection.setPosition(ancre);
    selection.setPosition(curseur, QTextCursor::KeepAnchor);
    edition.setTextCursor(selection);

    insertion_ui::CelluleTexteEdit cellule(&edition);
    insertion::EtatInsertion etat;
    etat.InsertionDansCellule = true;
    etat.PositionCurseurCellule = position;
    etat.cellule = &cellule;
    // A word processor is linked and has a document: the code must not go there.
    BancLiaison banc;
    fondation::Fondation().Options.CheminEditeur = u"/usr/bin/soffice"_s;
    banc.openOffice.NouveauDocument();
    insertion::LiaisonInsertion liaison{banc.pilotes, banc.messages};
    insertion::DefinirCode(etat, u"RES.DON+RES-moy1:7"_s);
    insertion::InsererCode(etat, liaison);
    QCOMPARE(banc.pont.lo.Actif()->texte, QString());
    QCOMPARE(banc.messages.Nombre(), 0);
    QCOMPARE(edition.toPlainText(), texte);
    QCOMPARE(edition.textCursor().position(), apres);
}

void CelluleTexteEditTest::CelluleQuiRefuseOuDisparue() {
    auto edition = std::make_unique<QTextEdit>();
    edition->setPlainText(u"Total"_s);
    insertion_ui::CelluleTexteEdit cellule(edition.get());
    edition->setReadOnly(true);
    QVERIFY(!cellule.InsererAuCurseur(u"%zqv(x)%"_s, 0));
    QCOMPARE(edition->toPlainText(), u"Total"_s);
    edition.reset();
    QVERIFY(!cellule.InsererAuCurseur(u"%zqv(x)%"_s, 0));
}

QTEST_MAIN(CelluleTexteEditTest)
#include "CelluleTexteEditTest.moc"
