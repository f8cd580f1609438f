#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <functional>
#include <source_location>
#include <type_traits>

// Drives the modal windows a test waits in, until they have closed. At every tick the action is
// handed the active modal window, and handed it again at the next tick while it stays open: an
// action that a busy window missed (a name typed while its folder was still being read, a click
// before it was ready) is made again, never waited on for good. The action runs from the event
// loop, not from the timer, so that a window it opens in its turn (a question) is driven as well;
// a window is not acted on again before the action on it has returned. A modal window still open
// once `delai` has passed is closed, and the test fails at once with a message that names it,
// instead of waiting for ctest's limit.
//
// The action takes the window or nothing (it may find its window itself); one that returns a bool
// says with true that its work is done, which stops the driver. The driver lives for the call that
// opens the windows (what opens after it is not its business), or ends by itself (`PiloterModale`).
class PiloteModales {
public:
    template <class Agir>
    explicit PiloteModales(Agir agir, std::chrono::milliseconds delai = std::chrono::seconds(30),
                           std::source_location ou = std::source_location::current())
        : agir_(Adapter(std::move(agir))), limite_(delai), ou_(ou), ditSaFin_(DitSaFin<Agir>()) {
        QObject::connect(&minuterie_, &QTimer::timeout, &minuterie_, [this] { Tic(); });
        minuterie_.start(10);
    }
    PiloteModales(const PiloteModales&) = delete;
    PiloteModales& operator=(const PiloteModales&) = delete;

    // Whether a modal window was handed to the action.
    bool Vue() const { return vue_; }
    // Whether a window was still open when the delay ran out (the test has failed).
    bool Bloquee() const { return bloquee_; }

    // Ends once its work is done (an action that says so) or the windows it acted on have closed
    // (one that does not), or once the delay is over with no modal window left, and then deletes
    // `porteur`, which owns it (a driver made on the heap).
    void FinirSeul(QObject* porteur) {
        porteur_ = porteur;
        fonction_ = QTest::currentTestFunction();
    }

private:
    template <class Agir> static constexpr bool DitSaFin() {
        if constexpr (std::is_invocable_v<Agir&, QWidget*>)
            return !std::is_void_v<std::invoke_result_t<Agir&, QWidget*>>;
        else
            return !std::is_void_v<std::invoke_result_t<Agir&>>;
    }

    template <class Agir> static std::function<bool(QWidget*)> Adapter(Agir agir) {
        if constexpr (std::is_invocable_v<Agir&, QWidget*>) {
            if constexpr (std::is_void_v<std::invoke_result_t<Agir&, QWidget*>>)
                return [agir = std::move(agir)](QWidget* w) mutable {
                    agir(w);
                    return false;
                };
            else
                return agir;
        } else if constexpr (std::is_void_v<std::invoke_result_t<Agir&>>) {
            return [agir = std::move(agir)](QWidget*) mutable {
                agir();
                return false;
            };
        } else {
            return [agir = std::move(agir)](QWidget*) mutable { return agir(); };
        }
    }

    void Tic() {
        if (porteur_ && Termine()) {
            minuterie_.stop();
            porteur_->deleteLater();
            return;
        }
        QWidget* modale = QApplication::activeModalWidget();
        if (!modale || fini_) return;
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
                    if (!traitees_.contains(modale)) traitees_ << fenetre;
                    fini_ = agir_(fenetre);
                }
                enCours_.removeIf([modale](const QPointer<QWidget>& w) { return w.isNull() || w == modale; });
            },
            Qt::QueuedConnection);
    }

    // Nothing left to drive (a test function that has ended leaves its driver nothing either).
    bool Termine() {
        if (qstrcmp(QTest::currentTestFunction(), fonction_.constData()) != 0) return true;
        if (limite_.hasExpired() && !QApplication::activeModalWidget()) return true;
        if (!vue_ || (ditSaFin_ && !fini_)) return false;
        enCours_.removeAll(QPointer<QWidget>());
        return enCours_.isEmpty() &&
               std::none_of(traitees_.cbegin(), traitees_.cend(),
                            [](const QPointer<QWidget>& w) { return w && w->isVisible(); });
    }

    void Fermer(QWidget* modale) {
        if (!bloquee_) {
            bloquee_ = true;
            const QString message =
                QStringLiteral(
                    "la fenêtre modale « %1 » (%2) est restée ouverte ; fermée pour que le test finisse")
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
    QList<QPointer<QWidget>> traitees_;
    bool vue_ = false;
    bool fini_ = false;
    bool bloquee_ = false;
    QPointer<QObject> porteur_;
    QByteArray fonction_;
    bool ditSaFin_ = false;
};

// Drives the modal windows that the test's next call opens, as `PiloteModales` does, for a test
// that hands the action over before that call: the driver ends by itself once the windows it acted
// on have closed, or when none came before the delay.
template <class Agir>
void PiloterModale(Agir agir, std::chrono::milliseconds delai = std::chrono::seconds(30),
                   std::source_location ou = std::source_location::current()) {
    // Owned by the application: one still waiting when the tests end goes with it.
    auto* porteur = new QObject(qApp);
    auto* pilote = new PiloteModales(std::move(agir), delai, ou);
    QObject::connect(porteur, &QObject::destroyed, [pilote] { delete pilote; });
    pilote->FinirSeul(porteur);
}

// An action for `PiloteModales`: Return on every message box, as a user who takes each default
// answer; each question asked is noted once in `posees`.
inline auto EntreeSurChaqueBoite(QStringList& posees) {
    return [&posees](QWidget* modale) {
        auto* boite = qobject_cast<QMessageBox*>(modale);
        if (!boite) return;
        if (posees.value(posees.size() - 1) != boite->text()) posees << boite->text();
        QTest::keyClick(boite->windowHandle(), Qt::Key_Return);
    };
}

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
