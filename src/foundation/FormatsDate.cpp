#include "FormatsDate.h"

#include "Regional.h"

#include <QStringList>

namespace {

QString Deux(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

// Abbreviated month names of the French medium date.
QString MoisCourt(int mois) {
    static const QStringList noms = {
        QStringLiteral("janv."), QStringLiteral("févr."), QStringLiteral("mars"),  QStringLiteral("avr."),
        QStringLiteral("mai"),   QStringLiteral("juin"),  QStringLiteral("juil."), QStringLiteral("août"),
        QStringLiteral("sept."), QStringLiteral("oct."),  QStringLiteral("nov."),  QStringLiteral("déc.")};
    return (mois >= 1 && mois <= 12) ? noms[mois - 1] : QString();
}

QString DateLongue(const QDate& d) {
    return NomJour(d.dayOfWeek()) + u' ' + QString::number(d.day()) + u' ' + NomMois(d.month()) + u' ' +
           QString::number(d.year());
}

QString HeureLongue(const QTime& t) {
    return Deux(t.hour()) + u':' + Deux(t.minute()) + u':' + Deux(t.second());
}

} // namespace

Horloge HorlogeSysteme() {
    return [] { return QDateTime::currentDateTime(); };
}

QString FormaterDateSelonCode(int n, const QDateTime& moment) {
    const QDate d = moment.date();
    const QTime t = moment.time();
    const QString jj = Deux(d.day());
    const QString mm = Deux(d.month());
    const QString aaaa = QStringLiteral("%1").arg(d.year(), 4, 10, QChar(u'0'));
    const QString aa = Deux(d.year() % 100);
    switch (n) {
    case 0:
        return DateLongue(d);
    case 1: {
        const QString longue = DateLongue(d);
        const qsizetype blanc = longue.indexOf(u' ');
        return blanc < 0 ? longue : longue.mid(blanc + 1);
    }
    case 2:
        return jj + u'-' + MoisCourt(d.month()) + u'-' + aa;
    case 3:
    case 4:
        return FormaterDate(d);
    case 5:
        return jj + QStringLiteral(" - ") + mm + QStringLiteral(" - ") + aaaa;
    case 6:
        return jj + u'-' + mm + u'-' + aa;
    case 7:
        return jj + u'/' + mm + u'/' + aa;
    case 8:
        return jj + u'/' + mm + u'/' + aaaa;
    case 9:
        return jj + u'/' + mm;
    case 10:
        return jj;
    case 11:
        return FormaterDate(d) + u' ' + HeureLongue(t);
    case 12:
        return HeureLongue(t);
    case 13:
        return Deux(t.hour()) + u':' + Deux(t.minute());
    case 14: {
        const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
        return Deux(h12) + u':' + Deux(t.minute()) +
               (t.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
    }
    case 15:
        return Deux(t.hour()) + u'-' + Deux(t.minute()) + u'-' + Deux(t.second());
    case 16:
        return Deux(t.hour()) + u'.' + Deux(t.minute()) + u'.' + Deux(t.second());
    case 17:
        return Deux(t.hour()) + u'-' + Deux(t.minute());
    default:
        return {};
    }
}
