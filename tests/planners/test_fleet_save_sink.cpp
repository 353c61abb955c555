// The fleet-save search writes the same report whether or not its results
// also go to a sink: the recall that a sink adds never changes or ends it.

#include "planners/Planners.h"

#include "flight/Errors.h"
#include "flight/Mission.h"
#include "support/CoreDoubles.h"
#include "support/PlannerHarness.h"

#include <QtTest>

#include <random>

Q_DECLARE_METATYPE(TUniverse)

namespace {

// The last second a moment of the planners may fall on.
constexpr std::int64_t kLastSecond = 2147483647;

struct TDraw {
    TFleet fleet;
    TNewShips newShips;
    TFleetSaveInput input;
    TMoment now;
};

// A fleet of a few kinds, some of them in counts whose deuterium runs past
// what 32 bits hold over long distances; a home in the classic universe; a
// departure now or later, up to the last second held; a window of a few
// days.
TDraw Draw(std::mt19937& random, const TUniverse& universe) {
    auto uniform = [&random](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    TDraw d{NewFleet(), {}, {}, kNow};
    d.fleet.CombustionLevel = std::int32_t(uniform(0, 30));
    d.fleet.ImpulseLevel = std::int32_t(uniform(0, 20));
    d.fleet.HyperspaceLevel = std::int32_t(uniform(0, 20));
    const int kinds = universe.rules == TRules::Current ? kAllShipKinds : kShipKinds;
    for (std::int64_t i = uniform(1, 4); i > 0; --i) {
        const int kind = int(uniform(1, kinds));
        const std::int64_t largest = kind > kShipKinds ? 100000 : LargestShipCount(d.fleet, kind, universe.rules);
        const std::int64_t count = uniform(0, 2) == 0
                                       ? uniform(1, 50)
                                       : uniform(1, std::min<std::int64_t>(largest, 2000000));
        if (kind > kShipKinds)
            d.newShips.Count(kind) = std::int32_t(count);
        else
            try {
                SetShipCount(d.fleet, kind, std::int32_t(count), universe.rules);
            } catch (const EKestrovia&) {
                // a fleet the window would refuse as well
            }
    }
    d.input.galaxy = std::to_string(uniform(1, universe.galaxies));
    d.input.system = std::to_string(uniform(1, universe.systems));
    d.input.planet = std::to_string(uniform(1, kClassicPlanets));
    const std::int64_t window = uniform(0, 5 * 86400);
    const std::int64_t start = uniform(0, 3) == 0 ? kLastSecond - window - uniform(0, 3)
                                                  : MomentToSeconds(kNow) + uniform(0, 86400);
    if (uniform(0, 1) == 0) {
        d.input.departureItem = 1;
        d.input.delayedDeparture = SecondsToMoment(start);
    } else {
        d.now = SecondsToMoment(start);
    }
    d.input.wantedReturn = SecondsToMoment(std::min(kLastSecond, start + window));
    d.input.toleranceMinutes = std::int32_t(uniform(0, 180));
    return d;
}

TPlannerRun Ran(const TDraw& d, const TUniverse& universe, bool sink) {
    TPlannerRun run(d.fleet, universe);
    run.takeRecords = sink;
    run.clock = TFixedClock(d.now);
    TPlannerContext context = run.Context();
    context.newShips = d.newShips;
    try {
        RunFleetSaveSearch(d.input, context);
    } catch (const EKestrovia& e) {
        run.error = QString::fromUtf8(e.what());
    }
    return run;
}

} // namespace

class TestFleetSaveSink : public QObject {
    Q_OBJECT

  private slots:
    void sameReportWithAndWithoutSink_data() {
        QTest::addColumn<TUniverse>("universe");
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<bool>("bothSides");
        TUniverse donut = Current();
        donut.donutGalaxies = donut.donutSystems = true;
        donut.fleetSpeedPeaceful = 3;
        // Under the current rules deuterium is worked out in 64 bits, so only
        // the classic draws reach recalls that cannot be formed.
        QTest::newRow("classic") << TUniverse{} << 20130601u << true;
        QTest::newRow("classic, another seed") << TUniverse{} << 2038u << true;
        QTest::newRow("current") << Current() << 19700101u << false;
        QTest::newRow("current, donut") << donut << 499u << false;
    }

    // The search's own lines, errors and records are the same with a sink;
    // where a classic run takes no recall line, every line is. The recall
    // adds at most one line and one record and never an error.
    void sameReportWithAndWithoutSink() {
        QFETCH(TUniverse, universe);
        QFETCH(unsigned, seed);
        QFETCH(bool, bothSides);
        std::mt19937 random(seed);
        int answered = 0, withRecall = 0;
        for (int i = 0; i < 400; ++i) {
            const TDraw d = Draw(random, universe);
            const TPlannerRun plain = Ran(d, universe, false);
            const TPlannerRun sunk = Ran(d, universe, true);
            const QByteArray where =
                "draw " + QByteArray::number(i) + ", home " +
                QByteArray::fromStdString(d.input.galaxy + ":" + d.input.system + ":" +
                                          d.input.planet);
            QVERIFY2(plain.error == sunk.error,
                     where + ": " + sunk.error.value_or("none").toUtf8() + " with a sink, " +
                         plain.error.value_or("none").toUtf8() + " without");
            QVERIFY2(plain.pane.lines == sunk.pane.lines, where);
            QCOMPARE(plain.captions, sunk.captions);
            std::size_t listed = 0, recalls = 0;
            for (const TResultRecord& r : sunk.records)
                (r.kind == TResultKind::Recall ? recalls : listed) += 1;
            QVERIFY2(listed == plain.ResultLines().size(), where);
            QVERIFY2(recalls <= 1, where);
            if (!plain.error) {
                ++answered;
                withRecall += int(recalls);
            }
        }
        // The draws reach both sides: reports with a recall and without.
        QVERIFY(answered > 200);
        QVERIFY(withRecall > 20);
        if (bothSides)
            QVERIFY(withRecall < answered);
    }
};

QTEST_GUILESS_MAIN(TestFleetSaveSink)
#include "test_fleet_save_sink.moc"
