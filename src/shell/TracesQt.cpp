/*
 * Puts a filter in front of Qt's message handler that lets only critical and fatal messages
 * through. The handler it replaces is kept in a function static, which both forwards those
 * messages and marks the filter as installed.
 */
#include "TracesQt.h"

#include <QtGlobal>

namespace programme {

namespace {

QtMessageHandler& Precedent() {
    static QtMessageHandler precedent = nullptr;
    return precedent;
}

void Filtrer(QtMsgType type, const QMessageLogContext& contexte, const QString& message) {
    // A fatal message ends the program: it must say why.
    if (type != QtCriticalMsg && type != QtFatalMsg) return;
    if (Precedent()) Precedent()(type, contexte, message);
}

} // namespace

bool TracesQtDemandees(const QByteArray& valeur) {
    return !valeur.isEmpty() && valeur != "0";
}

void FiltrerTracesQt() {
    if (Precedent() || TracesQtDemandees(qgetenv("QUILTAR_TRACES_QT"))) return;
    Precedent() = qInstallMessageHandler(Filtrer);
}

} // namespace programme
