#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <chrono>
#include <functional>
#include <source_location>

// Drives the modal windows a test waits in, until they have closed. At every tick `agir` is handed
// the active modal window, and handed it again at the next tick while it stays open, until it
// answers that its work is done (true), which stops the driver: an action that
// a busy window missed (a name typed while its folder was still being read, a click before it took
// the keyboard) is made again, never waited on for good. The action runs from the event loop, not
// from the timer, so that a window it opens in its turn (a question) is driven as well; a window is
// not acted on again before the action on it has returned. A modal window still open once `delai`
// has passed is closed, and the test fails at once with a message that names it, instead of
// waiting for ctest's limit. Lives for the call that opens the windows: what opens after it is not
// its business.
class PiloteModales {
public:
    explicit PiloteModales(std::function<bool(QWidget*)> agir,
                           std::chrono::milliseconds delai = std::chrono::seconds(30),
                           std::source_location ou = std::source_location::current())
        : agir_(std::move(agir)), limite_(delai), ou_(ou) {
        QObject::connect(&minuterie_, &QTimer::timeout, &minuterie_, [this] { Tic(); });
        minuterie_.start(10);
    }
    PiloteModales(const PiloteModales&) = delete;
    PiloteModales& operator=(const PiloteModales&) = delete;

    // Whether a modal window was handed to the action.
    bool Vue() const { return vue_; }
    // Whether a window was still open when the delay ran out (the test has failed).
    bool Bloquee() const { return bloquee_; }

private:
    void Tic() {
        QWidget* modale = QApplication::activeModalWidget();
        if (!modale) return;
        if (limite_.hasExpired()) {
            Fermer(modale);
            return;
        }
        enCours_.removeAll(QPointer<QWidget>());
        if (enCours_.contains(modale)) return;
        enCours_ << modale;
        QMetaObject::invokeMethod(
            &minuterie_,
            [this, fenetre = QPointer<QWidget>(modale), modale] {
                if (fenetre && fenetre->isVisible() && !fini_) {
                    vue_ = true;
                    if (agir_(fenetre)) {
                        fini_ = true;
                        minuterie_.stop();
                    }
                }
                enCours_.removeIf([modale](const QPointer<QWidget>& w) { return w.isNull() || w == modale; });
            },
            Qt::QueuedConnection);
    }

    void Fermer(QWidget* modale) {
        if (!bloquee_) {
            bloquee_ = true;
            const QString message =
                QStringLiteral("la fenêtre modale « %1 » (%2) est restée ouverte ; fermée pour que le test finisse")
                    .arg(modale->windowTitle(), QString::fromLatin1(modale->metaObject()->className()));
            QTest::qFail(qPrintable(message), ou_.file_name(), static_cast<int>(ou_.line()));
        }
        // A dialog that refuses to be rejected is hidden, which ends its wait all the same.
        if (auto* dialogue = qobject_cast<QDialog*>(modale)) dialogue->reject();
        if (modale->isVisible()) modale->close();
        if (modale->isVisible()) modale->hide();
    }

    std::function<bool(QWidget*)> agir_;
    QDeadlineTimer limite_;
    std::source_location ou_;
    QTimer minuterie_;
    QList<QPointer<QWidget>> enCours_;
    bool vue_ = false;
    bool fini_ = false;
    bool bloquee_ = false;
};

// A file's name typed in a file dialog, as a user types it in its name field: `nom` (a whole path
// takes the dialog to its folder). The field that has the keyboard keeps its text when the name is
// only selected, and the folder's listing read in the background may change it: it is typed again
// whenever it does not show the name.
inline void SaisirNomFichier(QFileDialog* dialogue, const QString& nom) {
    dialogue->selectFile(nom);
    auto* champ = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY2(champ, "le champ du nom de fichier est introuvable");
    if (champ->text() != nom) champ->setText(nom);
}
