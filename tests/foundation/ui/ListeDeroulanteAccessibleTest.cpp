#include "foundation/ui/Accessibilite.h"
#include "support/Accessibles.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A window with a caption and its drop-down list, as a skinned window names it when shown.
struct Fenetre {
    std::unique_ptr<QWidget> fenetre = std::make_unique<QWidget>();
    QComboBox* liste = nullptr;

    explicit Fenetre(const QStringList& elements) {
        fenetre->resize(400, 200);
        auto* libelle = new QLabel(QStringLiteral("Format document texte :"), fenetre.get());
        libelle->setGeometry(10, 10, 150, 24);
        liste = new QComboBox(fenetre.get());
        liste->setGeometry(170, 10, 200, 24);
        liste->addItems(elements);
        fenetre->show();
        fondation_ui::NommerListesParLeurLibelle(fenetre.get());
    }
    QAccessibleInterface* Face() const { return QAccessible::queryAccessibleInterface(liste); }
};

// What a screen reader reads as the list's current item: its text, and the selected items of its
// popup list (its first child).
QString Texte(QAccessibleInterface* face) {
    QAccessibleTextInterface* texte = face->textInterface();
    return texte ? texte->text(0, texte->characterCount()) : u"<pas de texte>"_s;
}

QStringList Selectionnes(QAccessibleInterface* face) {
    // Offscreen no assistive tool listens, so the views do not tell their faces of their models'
    // changes, and a face keeps the items it was first asked for: the list's face is made afresh.
    if (QAccessibleInterface* ancienne = face->child(0))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(ancienne));
    QStringList noms;
    QAccessibleInterface* vue = face->child(0);
    if (!vue) return {u"<pas de liste>"_s};
    for (int i = 0; i < vue->childCount(); ++i)
        if (QAccessibleInterface* element = vue->child(i); element && element->state().selected)
            noms << element->text(QAccessible::Name);
    return noms;
}

} // namespace

class ListeDeroulanteAccessibleTest : public QObject {
    Q_OBJECT
private slots:
    void NommeeParSonLibelleDitSonElementCourant();
    void ListeRemplieEnSilence();
    void ListeOuverteEtFermee();
    void ListeModifiableDitSaSaisie();
};

// Named by its caption, the list tells its current item by its text, its value and its popup
// list's selected item, and follows each change.
void ListeDeroulanteAccessibleTest::NommeeParSonLibelleDitSonElementCourant() {
    Fenetre f({u"Rich Text Format (.rtf)"_s, u"Microsoft Word (.doc)"_s});
    QAccessibleInterface* face = f.Face();
    QCOMPARE(face->role(), QAccessible::ComboBox);
    QCOMPARE(face->text(QAccessible::Name), u"Format document texte :"_s);
    QCOMPARE(face->text(QAccessible::Value), u"Rich Text Format (.rtf)"_s);
    QCOMPARE(Texte(face), u"Rich Text Format (.rtf)"_s);
    QTRY_COMPARE(Selectionnes(face), QStringList{u"Rich Text Format (.rtf)"_s});
    // Parts of the text, as a reader asks them by words.
    QAccessibleTextInterface* texte = face->textInterface();
    QCOMPARE(texte->text(5, 9), u"Text"_s);
    QCOMPARE(texte->text(-3, 4), u"Rich"_s);
    QCOMPARE(texte->text(17, 99), u"(.rtf)"_s);

    f.liste->setCurrentIndex(1);
    QCOMPARE(Texte(face), u"Microsoft Word (.doc)"_s);
    QCOMPARE(face->text(QAccessible::Value), u"Microsoft Word (.doc)"_s);
    QCOMPARE(Selectionnes(face), QStringList{u"Microsoft Word (.doc)"_s});
    QCOMPARE(face->text(QAccessible::Name), u"Format document texte :"_s);

    // From the keyboard, the list closed.
    f.liste->setFocus();
    QTest::keyClick(f.liste, Qt::Key_Up);
    QCOMPARE(f.liste->currentIndex(), 0);
    QCOMPARE(Texte(face), u"Rich Text Format (.rtf)"_s);
    QCOMPARE(Selectionnes(face), QStringList{u"Rich Text Format (.rtf)"_s});

    // Emptied: nothing is current, nothing selected.
    f.liste->clear();
    QCOMPARE(Texte(face), QString());
    QTRY_COMPARE(Selectionnes(face), QStringList());
}

// A window refills its list with the list's signals blocked: the popup list's selection follows
// once the refill is done.
void ListeDeroulanteAccessibleTest::ListeRemplieEnSilence() {
    Fenetre f({u"1"_s, u"2"_s, u"3"_s});
    QAccessibleInterface* face = f.Face();
    QTRY_COMPARE(Selectionnes(face), QStringList{u"1"_s});
    {
        const QSignalBlocker bloque(f.liste);
        f.liste->clear();
        f.liste->addItems({u"5"_s, u"10"_s, u"15"_s, u"20"_s});
        f.liste->setCurrentIndex(2);
    }
    QCOMPARE(Texte(face), u"15"_s);
    QTRY_COMPARE(Selectionnes(face), QStringList{u"15"_s});
}

// The popup list shows the user's highlight while open; closed by Escape, it selects the current
// item again; an item chosen with Return becomes the current one.
void ListeDeroulanteAccessibleTest::ListeOuverteEtFermee() {
    Fenetre f({u"5"_s, u"10"_s, u"15"_s});
    QAccessibleInterface* face = f.Face();
    QTRY_COMPARE(Selectionnes(face), QStringList{u"5"_s});
    QAbstractItemView* vue = f.liste->view();

    f.liste->showPopup();
    QTRY_VERIFY(vue->isVisible());
    QTest::keyClick(vue, Qt::Key_Down);
    QTest::keyClick(vue, Qt::Key_Down);
    QCOMPARE(Selectionnes(face), QStringList{u"15"_s});
    QTest::keyClick(vue, Qt::Key_Escape);
    QTRY_VERIFY(!vue->isVisible());
    QCOMPARE(f.liste->currentIndex(), 0);
    QTRY_COMPARE(Selectionnes(face), QStringList{u"5"_s});
    QCOMPARE(Texte(face), u"5"_s);

    f.liste->showPopup();
    QTRY_VERIFY(vue->isVisible());
    QTest::keyClick(vue, Qt::Key_Down);
    QTest::keyClick(vue, Qt::Key_Return);
    QTRY_VERIFY(!vue->isVisible());
    QCOMPARE(f.liste->currentIndex(), 1);
    QTRY_COMPARE(Selectionnes(face), QStringList{u"10"_s});
    QCOMPARE(Texte(face), u"10"_s);
}

// An editable list's text is what the user typed; its line edit stays its child.
void ListeDeroulanteAccessibleTest::ListeModifiableDitSaSaisie() {
    Fenetre f({u"Tableau 1"_s, u"Tableau 2"_s});
    f.liste->setEditable(true);
    QAccessibleInterface* face = f.Face();
    f.liste->lineEdit()->setText(u"Mon tableau"_s);
    QCOMPARE(Texte(face), u"Mon tableau"_s);
    QCOMPARE(face->text(QAccessible::Value), u"Mon tableau"_s);
    QCOMPARE(face->childCount(), 2);
    QCOMPARE(face->child(1)->object(), f.liste->lineEdit());
    QCOMPARE(face->text(QAccessible::Name), u"Format document texte :"_s);
}

QTEST_MAIN(ListeDeroulanteAccessibleTest)
#include "ListeDeroulanteAccessibleTest.moc"
