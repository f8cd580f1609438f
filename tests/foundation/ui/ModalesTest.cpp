// The test support's driver of modal windows (tests/support/Modales.h), which every window test
// that waits in a modal window relies on: it acts again at every tick while the window stays open,
// so that an action a busy window missed is made again.

#include "support/Modales.h"

#include <QDialog>
#include <QtTest>
#include <chrono>

namespace {

// A dialog that misses the first action made on it, as a window still busy does (a click before
// it was ready, a name typed while its folder was being read).
class DialogueOccupe : public QDialog {
public:
    int essais = 0;
    void accept() override {
        if (++essais > 1) QDialog::accept();
    }
};

} // namespace

class ModalesTest : public QObject {
    Q_OBJECT
private slots:
    void ActionRepeteeTantQueLaFenetreResteOuverte();
};

// Both forms of the driver, the one that lives for a call and the one that ends by itself, close a
// window that only a second action closes. A driver that acted once would leave it open until its
// delay, then fail the test.
void ModalesTest::ActionRepeteeTantQueLaFenetreResteOuverte() {
    const auto valider = [](QWidget* modale) {
        if (auto* dialogue = qobject_cast<QDialog*>(modale)) dialogue->accept();
    };
    {
        DialogueOccupe dialogue;
        const PiloteModales pilote(valider, std::chrono::seconds(20));
        QCOMPARE(dialogue.exec(), static_cast<int>(QDialog::Accepted));
        QVERIFY(pilote.Vue());
        QVERIFY(!pilote.Bloquee());
        QCOMPARE(dialogue.essais, 2);
    }
    DialogueOccupe dialogue;
    PiloterModale(valider, std::chrono::seconds(20));
    QCOMPARE(dialogue.exec(), static_cast<int>(QDialog::Accepted));
    QCOMPARE(dialogue.essais, 2);
}

QTEST_MAIN(ModalesTest)
#include "ModalesTest.moc"
