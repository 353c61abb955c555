// Moments typed and shown in the server's wall clock: each converted on its
// own, so that a daylight-saving change inside a flight moves only what lies
// beyond it, while the search works in physical seconds; without a server
// clock nothing is converted.

#include "flight/ServerFields.h"
#include "planners/Plan.h"
#include "report/ServerMomentTexts.h"
#include "support/PlannerHarness.h"

#include <QtTest>

#include <cstdint>
#include <string>

namespace {

// The server in Central European time, the computer on UTC. Summer time runs
// from 2027-03-28 01:00 to 2027-10-31 01:00 UTC.
constexpr std::int64_t kSpring = 1806195600;
constexpr std::int64_t kAutumn = 1824944400;

std::int64_t ServerOffset(std::int64_t utc) {
    return utc >= kSpring && utc < kAutumn ? 7200 : 3600;
}

class TCentralEuropeClock final : public IServerClock {
  public:
    TMoment ToServer(TMoment local) const override {
        const std::int64_t utc = MomentToSeconds(local);
        return SecondsToMoment(utc + ServerOffset(utc));
    }
    TMoment ToLocal(TMoment server) const override {
        const std::int64_t wall = MomentToSeconds(server);
        // The earlier reading of a doubled hour; a skipped hour moves on.
        const std::int64_t summer = wall - 7200;
        return SecondsToMoment(ServerOffset(summer) == 7200 ? summer : wall - 3600);
    }
};

TFleetSaveInput Wanted(std::int64_t serverWall, int toleranceMinutes) {
    TFleetSaveInput input;
    input.galaxy = "1";
    input.system = "100";
    input.planet = "8";
    input.wantedReturn = SecondsToMoment(serverWall);
    input.toleranceMinutes = toleranceMinutes;
    return input;
}

} // namespace

class TestServerTime : public QObject {
    Q_OBJECT

  private slots:
    void acrossDaylightSaving_data() {
        QTest::addColumn<qint64>("nowUtc");
        QTest::addColumn<qint64>("wantedServer");
        QTest::addColumn<QString>("available");
        QTest::addColumn<QString>("window");
        QTest::addColumn<qint64>("change");
        // Now is 00:00 of the server; home wanted at 04:00 of its clock,
        // which is three hours away in spring and five in autumn.
        QTest::newRow("spring forward")
            << qint64(kSpring - 2 * 3600) << qint64(kSpring + 3 * 3600) << "3:0:0"
            << "Ricerco fra le: 01:30:00 del 28/03/2027  e le "
               "05:30:00 del 28/03/2027"
            << qint64(kSpring);
        QTest::newRow("fall back")
            << qint64(kAutumn - 3 * 3600) << qint64(kAutumn + 3 * 3600) << "5:0:0"
            << "Ricerco fra le: 02:30:00 del 31/10/2027  e le "
               "05:30:00 del 31/10/2027"
            << qint64(kAutumn);
    }
    void acrossDaylightSaving() {
        QFETCH(qint64, nowUtc);
        QFETCH(qint64, wantedServer);
        QFETCH(QString, available);
        QFETCH(QString, window);
        QFETCH(qint64, change);
        TPlannerRun run(HeavyFighter());
        run.clock = TFixedClock(SecondsToMoment(nowUtc));
        const TCentralEuropeClock server;
        TPlannerContext context = run.Context();
        context.serverClock = &server;
        RunFleetSaveSearch(Wanted(wantedServer, 90), context);

        QCOMPARE(run.pane.lines.at(1).text, run.texts.PlannerTexts[ptServerTime]);
        QVERIFY(run.HasLineContaining("Elaborazione eseguita il " +
                                      run.moments.DateText(server.ToServer(run.clock.Now())) +
                                      " 00:00:00"));
        QVERIFY(run.HasLineContaining(available.toStdString()));
        QVERIFY(run.HasLineContaining(window.toStdString()));
        // Every line's moments in the server's clock, the records in the
        // computer's; a line home after the change shows the hour it moved.
        QVERIFY(!run.records.empty());
        int beyond = 0;
        for (const TResultRecord& r : run.records) {
            if (r.kind != TResultKind::FleetSave)
                continue;
            QCOMPARE(r.departure, run.clock.Now());
            const std::int64_t home = MomentToSeconds(*r.returnMoment);
            beyond += home >= change;
            QVERIFY2(run.HasLineContaining(
                         run.moments.TimeText(SecondsToMoment(home + ServerOffset(home)))),
                     "a line home at the server's wall clock");
        }
        QVERIFY(beyond > 0);
        const std::optional<TResultRecord> plan = RecommendedPlan(run.records);
        QVERIFY(plan);
        const TServerMomentTexts shown(run.moments, server);
        const std::int64_t planHome = MomentToSeconds(*plan->returnMoment);
        QVERIFY(FormatPlanLine(plan, run.texts, shown)
                    .find(run.moments.TimeText(
                        SecondsToMoment(planHome + ServerOffset(planHome)))) != std::string::npos);
    }

    // A zero offset converts nothing: the report is the computer's, with
    // the line naming the clock under the header.
    void zeroOffsetChangesNoMoment() {
        TPlannerRun local(HeavyFighter());
        local.FleetSave(Wanted(MomentToSeconds(Later(7200)), 30));
        TPlannerRun inServer(HeavyFighter());
        const TFixedOffsetServerClock same(3600, 3600);
        TPlannerContext context = inServer.Context();
        context.serverClock = &same;
        RunFleetSaveSearch(Wanted(MomentToSeconds(Later(7200)), 30), context);

        auto lines = inServer.pane.lines;
        QCOMPARE(lines.at(1).text, inServer.texts.PlannerTexts[ptServerTime]);
        lines.erase(lines.begin() + 1);
        QVERIFY(lines == local.pane.lines);
        QVERIFY(!local.HasLineContaining(local.texts.PlannerTexts[ptServerTime]));
    }

    // The server's offset as its data writes it, in hours; it changes no
    // flight, so a classic report stays classic to the byte.
    void offsetOfTheServerData_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("hours");
        QTest::newRow("east") << "+01:00" << 1.0;
        QTest::newRow("west, half hour") << "-03:30" << -3.5;
        QTest::newRow("quarter hours") << "+05:45" << 5.75;
        QTest::newRow("zero") << "+00:00" << 0.0;
        QTest::newRow("plain hours") << "2" << 2.0;
    }
    void offsetOfTheServerData() {
        QFETCH(QString, text);
        QFETCH(double, hours);
        const TServerDataImport import =
            ApplyServerFields({{"timezoneOffset", text.toStdString()}}, TUniverse{});
        QCOMPARE(import.universe.timezoneOffset, hours);

        TPlannerRun classic(HeavyFighter());
        classic.FleetSave(Wanted(MomentToSeconds(Later(7200)), 30));
        TPlannerRun inZone(HeavyFighter(), import.universe);
        inZone.FleetSave(Wanted(MomentToSeconds(Later(7200)), 30));
        QVERIFY(!classic.pane.lines.empty());
        QVERIFY(inZone.pane.lines == classic.pane.lines);
    }

    void offsetOutOfRange() {
        try {
            ApplyServerFields({{"timezoneOffset", "+15:00"}}, TUniverse{});
            QFAIL("an offset beyond 14 hours was taken");
        } catch (const EKestrovia& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Server data: element <timezoneOffset>: Universe setting "
                                    "TimezoneOffset: 15 is out of range (-12 to 14)"));
        }
    }

    void fixedOffsets_data() {
        QTest::addColumn<int>("localOffset");
        QTest::addColumn<int>("serverOffset");
        QTest::addColumn<QString>("serverTime");
        QTest::newRow("server east") << 0 << 7200 << "14:00:00";
        QTest::newRow("server west") << 3600 << -18000 << "06:00:00";
        QTest::newRow("half hours") << 0 << 19800 << "17:30:00";
    }
    void fixedOffsets() {
        QFETCH(int, localOffset);
        QFETCH(int, serverOffset);
        QFETCH(QString, serverTime);
        const TFixedOffsetServerClock clock(localOffset, serverOffset);
        const FixedMomentTexts texts;
        QCOMPARE(QString::fromStdString(texts.TimeText(clock.ToServer(kNow))), serverTime);
        QCOMPARE(MomentToSeconds(clock.ToLocal(clock.ToServer(kNow))), MomentToSeconds(kNow));
    }

    // The calculator's typed moment is the server's too: a fixed arrival
    // after the change leaves an hour earlier than its wall clock says.
    void calculatorFixedArrival() {
        TPlannerRun run(HeavyFighter());
        run.clock = TFixedClock(SecondsToMoment(kSpring - 2 * 3600));
        const TCentralEuropeClock server;
        TPlannerContext context = run.Context();
        context.serverClock = &server;
        TCalculatorInput input = Calculator();
        input.mode = TCalculatorMode::FixedArrival;
        input.moment = SecondsToMoment(kSpring + 3 * 3600); // 04:00 of the server
        RunFlightTimeCalculator(input, context);
        QVERIFY(!run.records.empty());
        for (const TResultRecord& r : run.records) {
            QCOMPARE(MomentToSeconds(*r.arrival), kSpring + 3600); // 02:00 UTC
            QCOMPARE(MomentToSeconds(r.departure), kSpring + 3600 - r.duration);
        }
        QVERIFY(run.HasLineContaining(run.texts.RunTexts[rnFixedArrival] + "04:00:00"));
    }
};

QTEST_APPLESS_MAIN(TestServerTime)
#include "test_server_time.moc"
