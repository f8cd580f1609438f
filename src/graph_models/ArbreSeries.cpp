#include "ArbreSeries.h"

ArbreCles ChargerArbreSeries(const QString&, const std::function<void(int)>&) {
    ArbreCles arbre;
    arbre.Vider(QStringLiteral("Racine"), QStringLiteral("Séries proposées"), QStringLiteral("RepWinKalvo"));
    return arbre;
}

ArbreCles CopierArbreSeries(const ArbreCles&, const QString& texteRacine, bool) {
    ArbreCles arbre;
    arbre.Vider(QStringLiteral("Racine"),
                texteRacine.isEmpty() ? QStringLiteral("Séries proposées") : texteRacine,
                QStringLiteral("RepWinKalvo"));
    return arbre;
}

ArbreCles& ArbreSeriesMaitre() {
    static ArbreCles arbre;
    return arbre;
}
