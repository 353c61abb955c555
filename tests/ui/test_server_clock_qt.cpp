// The window's server clock over Qt's time zones: Europe/Berlin around its
// changes on the last Sundays of March and October, each moment converted on
// its own, and a fleet-save plan across the spring change.

#include "MomentsQt.h"
#include "ServerClockQt.h"
#include "support/PlannerHarness.h"

#include <QtTest>

namespace {

TMoment Wall(int year, int month, int day, int h, int m, int s = 0) {
    return DateTimeToMoment(QDateTime(QDate(year, month, day), QTime(h, m, s), Qt::UTC));
}

QString Text(TMoment moment) {
    return MomentToDateTime(moment).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

class TestServerClockQt : public QObject {
    Q_OBJECT

  private slots:
    void berlinAroundItsChanges_data() {
        QTest::addColumn<QByteArray>("localZone");
        QTest::addColumn<double>("local");
        QTest::addColumn<QString>("server");
        // Whether the server's reading names one moment (not the doubled
        // hour of autumn), which then comes back.
        QTest::addColumn<bool>("unique");
        const QByteArray utc("UTC");
        QTest::newRow("before spring")
            << utc << Wall(2027, 3, 28, 0, 59, 59) << "2027-03-28 01:59:59" << true;
        QTest::newRow("after spring")
            << utc << Wall(2027, 3, 28, 1, 0, 0) << "2027-03-28 03:00:00" << true;
        QTest::newRow("before autumn")
            << utc << Wall(2027, 10, 31, 0, 59, 59) << "2027-10-31 02:59:59" << false;
        QTest::newRow("after autumn")
            << utc << Wall(2027, 10, 31, 1, 0, 0) << "2027-10-31 02:00:00" << true;
        // A computer in New York, whose summer time starts two weeks earlier.
        QTest::newRow("New York between")
            << QByteArray("America/New_York") << Wall(2027, 3, 20, 12, 0, 0)
            << "2027-03-20 17:00:00" << true;
    }
    void berlinAroundItsChanges() {
        QFETCH(QByteArray, localZone);
        QFETCH(double, local);
        QFETCH(QString, server);
        QFETCH(bool, unique);
        const QTimeZone berlin = TQtServerClock::Zone("Europe/Berlin");
        QVERIFY(berlin.isValid());
        const TQtServerClock clock(berlin, QTimeZone(localZone));
        QCOMPARE(Text(clock.ToServer(local)), server);
        if (unique)
            QCOMPARE(Text(clock.ToLocal(clock.ToServer(local))), Text(local));
    }

    // Typed in the server's clock, searched in physical seconds: home wanted
    // at 04:00 of Berlin's clock three hours after its midnight.
    void planAcrossSpringChange() {
        TPlannerRun run(HeavyFighter());
        run.clock = TFixedClock(Wall(2027, 3, 27, 23, 0));
        const TQtServerClock server(TQtServerClock::Zone("Europe/Berlin"), QTimeZone("UTC"));
        TPlannerContext context = run.Context();
        context.serverClock = &server;
        TFleetSaveInput input;
        input.galaxy = "1";
        input.system = "100";
        input.planet = "8";
        input.wantedReturn = Wall(2027, 3, 28, 4, 0);
        input.toleranceMinutes = 90;
        RunFleetSaveSearch(input, context);
        QVERIFY(run.HasLineContaining("Durata totale viaggio (A/R): 3:0:0"));
        QVERIFY(run.HasLineContaining("Ritorno alle 03:10:18 del 28/03/2027"));
        QVERIFY(run.HasLineContaining("Ritorno alle 01:57:18 del 28/03/2027"));
    }
};

QTEST_GUILESS_MAIN(TestServerClockQt)
#include "test_server_clock_qt.moc"
