#include "LanceurBureau.h"

#include "FinSurSignal.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QUrl>
#include <unistd.h>

namespace fondation {

namespace {

// The launchers still running. One that a browser keeps (a launcher may wait for the browser it
// starts) outlives the program: nothing ends it, and its watch is never freed.
QList<QProcess*>& LanceursEnCours() {
    static auto* lanceurs = new QList<QProcess*>;
    return *lanceurs;
}

} // namespace

QString ArgumentLanceur(const QString& adresse) {
    const QString propre = adresse.trimmed();
    if (propre.isEmpty()) return {};
    QUrl url = propre.startsWith(u'/') ? QUrl::fromLocalFile(propre) : QUrl(propre);
    // Written without its scheme, as in a browser's address bar.
    if (url.isValid() && url.scheme().isEmpty()) url = QUrl::fromUserInput(propre);
    // A scheme comes first: the launcher never reads the address as one of its options.
    if (!url.isValid() || url.scheme().isEmpty()) return {};
    return url.toString(QUrl::FullyEncoded);
}

void LancerAdresse(const QString& adresse, QObject* contexte, std::function<void(bool reussi)> fin) {
    if (FinSurSignalDemandee()) return;
    const QPointer<QObject> garde(contexte);
    const auto terminer = [garde, fin = std::move(fin)](bool reussi) {
        if (garde && fin) fin(reussi);
    };
    const QString argument = ArgumentLanceur(adresse);
    if (argument.isEmpty()) {
        if (contexte)
            QMetaObject::invokeMethod(
                contexte, [terminer] { terminer(false); }, Qt::QueuedConnection);
        return;
    }
    auto* lanceur = new QProcess;
    LanceursEnCours().append(lanceur);
    // What the launcher and the browser say goes where the program's own messages go; the browser
    // reads nothing of the program's input.
    lanceur->setProcessChannelMode(QProcess::ForwardedChannels);
    lanceur->setStandardInputFile(QProcess::nullDevice());
    // A session of its own, as a desktop starts it: an end of the program's session or group (a
    // terminal closed, Ctrl+C) leaves the browser open.
    lanceur->setChildProcessModifier([] { ::setsid(); });
    const auto finir = [lanceur, terminer](bool reussi) {
        LanceursEnCours().removeOne(lanceur);
        lanceur->deleteLater();
        terminer(reussi);
    };
    QObject::connect(lanceur, &QProcess::finished, lanceur, [finir](int code, QProcess::ExitStatus statut) {
        finir(statut == QProcess::NormalExit && code == 0);
    });
    // Told from the event loop, even when the start fails at once; a crash is told by `finished`.
    QObject::connect(
        lanceur, &QProcess::errorOccurred, lanceur,
        [finir](QProcess::ProcessError erreur) {
            if (erreur == QProcess::FailedToStart) finir(false);
        },
        Qt::QueuedConnection);
    lanceur->start(LanceurBureau, {argument});
}

} // namespace fondation
