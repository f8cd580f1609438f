/*
 * Checks the clocks that turn an instant into local date and time, and the numeric date formats
 * chosen by code. The zone clock is fed hand-set UTC instants, so its results don't depend on the
 * day of the run, while the system clock is compared with Qt's own current time.
 */
#include "foundation/FormatsDate.h"

#include <QTimeZone>
#include <gtest/gtest.h>

// The clock keeps the zone's offset between its changes: across a change it must read the new
// one, forwards and backwards.
TEST(Horloge, SuitLesChangementsDHeureDeLaZone) {
    const QTimeZone paris("Europe/Paris");
    if (!paris.isValid()) GTEST_SKIP() << "fuseau Europe/Paris absent";
    const auto utc = [](int mois, int jour, int h, int m, int s) {
        return QDateTime(QDate(2026, mois, jour), QTime(h, m, s), Qt::UTC).toMSecsSinceEpoch();
    };
    // The clock's time source captures this by reference: assigning it moves the clock, and it
    // must outlive `horloge`.
    qint64 maintenant = 0;
    const fondation::Horloge horloge =
        fondation::HorlogeDansZone(paris, [&maintenant] { return maintenant; });
    // The order matters, since one clock reads all rows and carries its state along. In March
    // 00:59:59 UTC is 01:59:59 at +1, and a second later 03:00:00 at +2; going from October back
    // to January also crosses changes.
    const struct {
        qint64 ms;
        QDateTime local;
    } cas[] = {
        {utc(3, 29, 0, 59, 59), QDateTime(QDate(2026, 3, 29), QTime(1, 59, 59))},
        {utc(3, 29, 1, 0, 0), QDateTime(QDate(2026, 3, 29), QTime(3, 0, 0))},
        {utc(7, 14, 10, 0, 0), QDateTime(QDate(2026, 7, 14), QTime(12, 0, 0))},
        {utc(10, 25, 1, 0, 0), QDateTime(QDate(2026, 10, 25), QTime(2, 0, 0))},
        {utc(1, 15, 23, 30, 0), QDateTime(QDate(2026, 1, 16), QTime(0, 30, 0))},
        {utc(3, 29, 0, 59, 59), QDateTime(QDate(2026, 3, 29), QTime(1, 59, 59))},
    };
    for (const auto& c : cas) {
        maintenant = c.ms;
        const QDateTime lu = horloge();
        // Date and time are compared apart because `local` is built in the machine's zone, so
        // comparing whole QDateTime values would compare instants.
        EXPECT_EQ(lu.date(), c.local.date()) << c.ms;
        EXPECT_EQ(lu.time(), c.local.time()) << c.ms;
        // 02:00:00 on 25 October occurs twice in Paris, at 00:00 and 01:00 UTC; only the instant
        // tells them apart.
        EXPECT_EQ(lu.toMSecsSinceEpoch(), c.ms);
    }
}

TEST(Horloge, LHorlogeDuSystemeDonneLHeureLocale) {
    const fondation::Horloge horloge = fondation::HorlogeSysteme();
    // Read twice in case a second turns between the two readings.
    for (int essai = 0; essai < 2; ++essai) {
        const QDateTime avant = QDateTime::currentDateTime();
        const QDateTime lu = horloge();
        // Milliseconds are left out, as the two readings are never simultaneous.
        if (lu.date() == avant.date() && lu.time().hour() == avant.time().hour() &&
            lu.time().minute() == avant.time().minute() && lu.time().second() == avant.time().second())
            return;
    }
    ADD_FAILURE() << "l'horloge ne donne pas l'heure locale";
}

TEST(FormatsDate, ChiffresAvecZerosDevant) {
    // One-digit fields and a three-digit year make padding visible: 987 gives "0987" on four
    // digits and "87" on two.
    const QDateTime moment(QDate(987, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(fondation::FormaterDateSelonCode(5, moment), QStringLiteral("04 - 03 - 0987"));
    EXPECT_EQ(fondation::FormaterDateSelonCode(7, moment), QStringLiteral("04/03/87"));
    EXPECT_EQ(fondation::FormaterDateSelonCode(15, moment), QStringLiteral("05-06-07"));
    EXPECT_EQ(fondation::FormaterDateSelonCode(8, QDateTime(QDate(2026, 12, 31), QTime(23, 59))),
              QStringLiteral("31/12/2026"));
}
