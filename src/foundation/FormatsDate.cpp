/*
 * Turns a moment into one of 18 date or time texts, and supplies the clocks that give such
 * moments. The system clock normally wraps the zone clock, which applies a cached UTC offset to a
 * count of milliseconds. The formatter reads only the date and time the moment carries, so the
 * zone is settled before it is called. Each clock keeps its cache inside the returned function
 * object, so one object must not be called from two threads at once.
 */
#include "FormatsDate.h"

#include "Regional.h"

#include <QStringList>
#include <QTimeZone>
#include <limits>

namespace fondation {

namespace {

// n on `largeur` digits, zeros ahead. Built by hand: a date code asks for several of these.
QString Chiffres(int n, int largeur) {
    // Ten to the power `largeur`, the first number too long to fit: 100 for two digits.
    int limite = 1;
    for (int i = 0; i < largeur; ++i)
        limite *= 10;
    // `arg` pads but does not cut, so 123 on two digits stays "123". This exit also keeps the loop
    // below within the four characters of `c`.
    if (n < 0 || largeur > 4 || n >= limite) return QStringLiteral("%1").arg(n, largeur, 10, QChar(u'0'));
    QChar c[4];
    // Filled from the right: 7 on two digits writes "7", then the 0 left in `n` gives the leading
    // zero.
    for (int i = largeur - 1; i >= 0; --i, n /= 10)
        c[i] = QChar(char16_t(u'0' + n % 10));
    return QString(c, largeur);
}

QString Deux(int n) {
    return Chiffres(n, 2);
}

// Abbreviated month names of the French medium date.
QString MoisCourt(int mois) {
    static const QStringList noms = {
        QStringLiteral("janv."), QStringLiteral("févr."), QStringLiteral("mars"),  QStringLiteral("avr."),
        QStringLiteral("mai"),   QStringLiteral("juin"),  QStringLiteral("juil."), QStringLiteral("août"),
        QStringLiteral("sept."), QStringLiteral("oct."),  QStringLiteral("nov."),  QStringLiteral("déc.")};
    // An invalid date has month 0, which must not index the list.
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
    // The zone is looked up once, at the first reading: asking for the local time reads the
    // system's zone file again every time, and a run that writes no date never needs it.
    return [horloge = Horloge()]() mutable {
        if (!horloge) {
            const QTimeZone zone = QTimeZone::systemTimeZone();
            // Without a valid zone there is no offset to cache, so Qt works out the local time at
            // each call.
            horloge = zone.isValid()
                          ? HorlogeDansZone(zone, [] { return QDateTime::currentMSecsSinceEpoch(); })
                          : Horloge([] { return QDateTime::currentDateTime(); });
        }
        return horloge();
    };
}

Horloge HorlogeDansZone(const QTimeZone& zone, std::function<qint64()> millisecondes) {
    // The zone's offset from UTC is kept until its next change.
    return [zone, millisecondes = std::move(millisecondes), debut = std::numeric_limits<qint64>::max(),
            fin = std::numeric_limits<qint64>::min(), decalage = 0]() mutable {
        const qint64 ms = millisecondes();
        // The bounds start reversed, so the first call always computes an offset. Later, a clock
        // set back before `debut` computes it again too.
        if (ms < debut || ms >= fin) {
            const QDateTime utc = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
            decalage = zone.offsetFromUtc(utc);
            debut = ms;
            fin = ms + 60000; // without known changes, asked again a minute later
            if (zone.hasTransitions()) {
                // The search is strictly before the given time; the added millisecond lets a
                // change falling exactly on `ms` count as the start of the current offset.
                const QTimeZone::OffsetData precedente = zone.previousTransition(utc.addMSecs(1));
                const QTimeZone::OffsetData suivante = zone.nextTransition(utc);
                // With no earlier change known, `debut` stays at `ms`.
                if (precedente.atUtc.isValid()) debut = precedente.atUtc.toMSecsSinceEpoch();
                fin = suivante.atUtc.isValid() ? suivante.atUtc.toMSecsSinceEpoch()
                                               : std::numeric_limits<qint64>::max();
            }
        }
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, decalage);
    };
}

QString FormaterDateSelonCode(int n, const QDateTime& moment) {
    const QDate d = moment.date();
    const QTime t = moment.time();
    // Each format builds only the parts it shows.
    const auto jj = [&d] { return Deux(d.day()); };
    const auto mm = [&d] { return Deux(d.month()); };
    const auto aaaa = [&d] { return Chiffres(d.year(), 4); };
    const auto aa = [&d] { return Deux(d.year() % 100); };
    switch (n) {
    case 0:
        return DateLongue(d);
    case 1: {
        const QString longue = DateLongue(d);
        const qsizetype blanc = longue.indexOf(u' ');
        // Cuts the day name, up to the first blank, and keeps day, month and year.
        return blanc < 0 ? longue : longue.mid(blanc + 1);
    }
    case 2:
        return jj() + u'-' + MoisCourt(d.month()) + u'-' + aa();
    case 3:
    case 4:
        return FormaterDate(d);
    case 5:
        return jj() + QStringLiteral(" - ") + mm() + QStringLiteral(" - ") + aaaa();
    case 6:
        return jj() + u'-' + mm() + u'-' + aa();
    case 7:
        return jj() + u'/' + mm() + u'/' + aa();
    case 8:
        return jj() + u'/' + mm() + u'/' + aaaa();
    case 9:
        return jj() + u'/' + mm();
    case 10:
        return jj();
    case 11:
        return FormaterDate(d) + u' ' + HeureLongue(t);
    case 12:
        return HeureLongue(t);
    case 13:
        return Deux(t.hour()) + u':' + Deux(t.minute());
    case 14: {
        // Hours 0 and 12 both show as 12: 00:05 gives "12:05 AM", 13:05 gives "01:05 PM".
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

} // namespace fondation
