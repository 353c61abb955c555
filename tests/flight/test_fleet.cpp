/*
 * Checks the rules by which InitFleet and SetShipCount keep a TFleet record consistent. InitFleet
 * fills in the catalogue and leaves the home position alone. The tests then write drive levels
 * straight into the record and call SetShipCount, which works out the speed and cargo total of the
 * kind it is given and the speed and capacity of the whole fleet. Levels therefore have to be set
 * before the call, and a kind whose level changed needs another call. Kinds are numbered from 1 to
 * 12.
 */
#include "flight/Interfaccia.h"
#include "support/CoreDoubles.h"

#include <QtTest>

#include <climits>
#include <cstring>

class TestFleet : public QObject {
    Q_OBJECT

  private slots:
    void catalogue() {
        TFleet fleet;
        // Fills the record with a recognisable pattern first, so that a field InitFleet does not
        // set shows up as a wrong value instead of passing by luck.
        std::memset(&fleet, 0xAB, sizeof fleet);
        fleet.HomeGalaxy = 1;
        fleet.HomeSystem = 100;
        fleet.HomePlanet = 8;
        InitFleet(fleet);
        QCOMPARE(fleet.HomeGalaxy, 1);
        QCOMPARE(fleet.HomeSystem, 100);
        QCOMPARE(fleet.HomePlanet, 8);
        QCOMPARE(fleet.Reserved, 0);
        QCOMPARE(fleet.FleetSpeed, 0);
        QCOMPARE(fleet.FleetCapacity, 0);
        QCOMPARE(fleet.CombustionLevel, 0);
        QCOMPARE(fleet.ImpulseLevel, 0);
        QCOMPARE(fleet.HyperspaceLevel, 0);
        const int consumption[] = {10, 50, 20, 75, 300, 500, 1000, 300, 1, 1000, 1000, 1};
        const int baseSpeed[] = {5000, 7500, 12500,     10000, 15000, 10000,
                                 2500, 2000, 100000000, 4000,  5000,  100};
        const int capacity[] = {5000, 25000, 50, 100, 800,  1500,
                                7500, 20000, 5,  500, 2000, 1000000};
        // Kinds count from 1 and the tables from 0, hence kind - 1. At drive levels of 0, Speed
        // equals BaseSpeed.
        for (int kind = 1; kind <= 12; ++kind) {
            const TShip& ship = Ship(fleet, kind);
            QCOMPARE(ship.Consumption, consumption[kind - 1]);
            QCOMPARE(ship.BaseSpeed, baseSpeed[kind - 1]);
            QCOMPARE(ship.Speed, baseSpeed[kind - 1]);
            QCOMPARE(ship.Capacity, capacity[kind - 1]);
            QCOMPARE(ship.Count, 0);
            QCOMPARE(ship.TotalCapacity, 0);
        }
        QCOMPARE(ShipRecordName(Ship(fleet, 1)), std::string("Nave Cargo Piccola"));
        QCOMPARE(ShipRecordName(Ship(fleet, 12)), std::string("Morte Nera"));
        QCOMPARE(int(Ship(fleet, 9).Name[0]), 10);
    }

    // The expected speeds follow from the base speed and a share per drive level: 10% for
    // combustion, 20% for impulse and 30% for hyperspace. Small cargo with combustion 3 gives 5000
    // * 1.3 = 6500.
    void speeds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("combustion");
        QTest::addColumn<int>("impulse");
        QTest::addColumn<int>("hyperspace");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("consumption");
        QTest::newRow("small cargo") << 1 << 0 << 0 << 0 << 5000 << 10;
        QTest::newRow("small cargo, combustion 3") << 1 << 3 << 0 << 0 << 6500 << 10;
        QTest::newRow("small cargo, impulse 4 stays combustion") << 1 << 0 << 4 << 0 << 5000 << 10;
        // From impulse 5 the small cargo changes drive: its base speed becomes 10000 and its
        // consumption 20, so 10000 * (1 + 5 * 0.2) = 20000.
        QTest::newRow("small cargo, impulse 5") << 1 << 0 << 5 << 0 << 20000 << 20;
        QTest::newRow("bomber, impulse 2") << 10 << 0 << 2 << 0 << 5600 << 1000;
        QTest::newRow("bomber, hyperspace 7, impulse 3") << 10 << 0 << 3 << 7 << 6400 << 1000;
        // Hyperspace 8 moves the bomber to base speed 5000: 5000 * (1 + 8 * 0.3) = 17000. At level
        // 7 it still flies on impulse, 4000 * 1.6 = 6400, and its consumption is the same on both
        // drives.
        QTest::newRow("bomber, hyperspace 8") << 10 << 0 << 0 << 8 << 17000 << 1000;
        QTest::newRow("death star, hyperspace 4") << 12 << 0 << 0 << 4 << 220 << 1;
        QTest::newRow("recycler, combustion 6") << 8 << 6 << 0 << 0 << 3200 << 300;
        QTest::newRow("cruiser, impulse 1") << 5 << 0 << 1 << 0 << 18000 << 300;
        // 7500 * (1 - 10 * 0.1) is exactly 0.
        QTest::newRow("negative level gives speed 0") << 2 << -10 << 0 << 0 << 0 << 50;
    }
    void speeds() {
        QFETCH(int, kind);
        QFETCH(int, combustion);
        QFETCH(int, impulse);
        QFETCH(int, hyperspace);
        QFETCH(int, speed);
        QFETCH(int, consumption);
        TFleet fleet = NewFleet();
        fleet.CombustionLevel = combustion;
        fleet.ImpulseLevel = impulse;
        fleet.HyperspaceLevel = hyperspace;
        // The levels are in place before this call because the speed is worked out here; a count
        // of 1 is enough.
        SetShipCount(fleet, kind, 1);
        QCOMPARE(Ship(fleet, kind).Speed, speed);
        QCOMPARE(Ship(fleet, kind).Consumption, consumption);
    }

    // The drive change is written into the record's own BaseSpeed and Consumption, so a level that
    // drops again must put the old values back.
    void smallCargoSwitchesBack() {
        TFleet fleet = NewFleet();
        fleet.ImpulseLevel = 5;
        SetShipCount(fleet, 1, 1);
        QCOMPARE(Ship(fleet, 1).BaseSpeed, 10000);
        fleet.ImpulseLevel = 4;
        SetShipCount(fleet, 1, 1);
        QCOMPARE(Ship(fleet, 1).BaseSpeed, 5000);
        QCOMPARE(Ship(fleet, 1).Consumption, 10);
        QCOMPARE(Ship(fleet, 1).Speed, 5000);
    }

    void fleetSpeedFollowsTheSlowestKind() {
        TFleet fleet = NewFleet();
        SetShipCount(fleet, 1, 10);
        QCOMPARE(Ship(fleet, 1).TotalCapacity, 50000);
        QCOMPARE(fleet.FleetSpeed, 5000);
        QCOMPARE(fleet.FleetCapacity, 50000);
        // Kind 9 is far faster than the cargo ships and leaves the fleet speed alone; kind 8 at
        // 2000 then pulls it down.
        SetShipCount(fleet, 9, 1);
        QCOMPARE(fleet.FleetSpeed, 5000);
        SetShipCount(fleet, 8, 1);
        QCOMPARE(fleet.FleetSpeed, 2000);
        QCOMPARE(fleet.FleetCapacity, 50000 + 5 + 20000);
        // Removing the slowest kind must let the speed rise again, so the minimum has to come from
        // the kinds still present.
        SetShipCount(fleet, 8, 0);
        QCOMPARE(fleet.FleetSpeed, 5000);
        QCOMPARE(fleet.FleetCapacity, 50005);

        TFleet cargo = NewFleet();
        SetShipCount(cargo, 2, 3);
        SetShipCount(cargo, 8, 1);
        QCOMPARE(cargo.FleetSpeed, 2000);
        QCOMPARE(Ship(cargo, 2).TotalCapacity, 75000);
        QCOMPARE(Ship(cargo, 8).TotalCapacity, 20000);
        QCOMPARE(cargo.FleetCapacity, 95000);

        TFleet lone = NewFleet();
        SetShipCount(lone, 4, 2);
        // With no ships left there is no slowest kind, and the fleet speed is 0.
        SetShipCount(lone, 4, 0);
        QCOMPARE(lone.FleetSpeed, 0);
    }

    // The order of calls after a drive level changes: store the level, set FleetSpeed to 0, then
    // give each kind that is present its own count again. With combustion 10 both speeds double,
    // to 15000 and 4000, and the fleet rises from 2000 to 4000.
    void driveLevelProtocolCanRaiseFleetSpeed() {
        TFleet fleet = NewFleet();
        SetShipCount(fleet, 2, 1); // large cargo 7500
        SetShipCount(fleet, 8, 1); // recycler 2000
        fleet.CombustionLevel = 10;
        fleet.FleetSpeed = 0;
        for (int kind = 1; kind <= 12; ++kind)
            if (Ship(fleet, kind).Count != 0)
                SetShipCount(fleet, kind, Ship(fleet, kind).Count);
        QCOMPARE(fleet.FleetSpeed, 4000);
        QCOMPARE(Ship(fleet, 2).Speed, 15000);
    }

    void clearingEveryKindLeavesNothing() {
        TFleet fleet = NewFleet();
        SetShipCount(fleet, 3, 7);
        SetShipCount(fleet, 11, 2);
        // Goes through all kinds, so that setting 0 on a kind that had no ships is covered as
        // well.
        for (int kind = 1; kind <= 12; ++kind)
            SetShipCount(fleet, kind, 0);
        QCOMPARE(fleet.FleetSpeed, 0);
        QCOMPARE(fleet.FleetCapacity, 0);
        for (int kind = 1; kind <= 12; ++kind) {
            QCOMPARE(Ship(fleet, kind).Count, 0);
            QCOMPARE(Ship(fleet, kind).TotalCapacity, 0);
        }
    }

    // A record that never went through InitFleet has no catalogue to draw on. Most kinds then keep
    // speed 0, but the two that can change drive get a base speed from SetShipCount itself; the
    // small cargo also gets its consumption, while the bomber's stays 0.
    void allZeroRecord() {
        TFleet fleet;
        std::memset(&fleet, 0, sizeof fleet);
        SetShipCount(fleet, 2, 3);
        QCOMPARE(Ship(fleet, 2).Speed, 0);
        QCOMPARE(fleet.FleetSpeed, 0);
        SetShipCount(fleet, 1, 1);
        QCOMPARE(Ship(fleet, 1).BaseSpeed, 5000);
        QCOMPARE(Ship(fleet, 1).Consumption, 10);
        QCOMPARE(Ship(fleet, 1).Speed, 5000);
        QCOMPARE(Ship(fleet, 1).TotalCapacity, 0); // capacity stays 0
        SetShipCount(fleet, 10, 1);
        QCOMPARE(Ship(fleet, 10).BaseSpeed, 4000);
        QCOMPARE(Ship(fleet, 10).Consumption, 0);
    }

    void overflowLimits() {
        TFleet fleet = NewFleet();
        // 2147 ships of 1000000 each stay just under the int limit of 2147483647; one more gives
        // 2148000000 and must throw.
        SetShipCount(fleet, 12, 2147);
        QCOMPARE(Ship(fleet, 12).TotalCapacity, 2147000000);
        try {
            SetShipCount(fleet, 12, 2148);
            QFAIL("no error");
        } catch (const EIntOverflow& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Integer overflow"));
        }
        // The sum of the cargo totals overflows too.
        TFleet sum = NewFleet();
        SetShipCount(sum, 12, 2000);
        // Each total fits by itself, 2000000000 and 250000000, but their sum of 2250000000 does
        // not.
        QVERIFY_THROWS_EXCEPTION(EIntOverflow, SetShipCount(sum, 2, 10000));

        TFleet probe = NewFleet();
        // The speed has a limit too: 100000000 * (1 + 204 * 0.1) = 2140000000 still fits, while
        // level 205 gives 2150000000. This ends in ERangeError, not in the EIntOverflow of the
        // cargo totals.
        probe.CombustionLevel = 204;
        SetShipCount(probe, 9, 1);
        QCOMPARE(Ship(probe, 9).Speed, 2140000000);
        probe.CombustionLevel = 205;
        try {
            SetShipCount(probe, 9, 1);
            QFAIL("no error");
        } catch (const ERangeError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Range check error"));
        }
    }
};

// The tests need no application object or event loop.
QTEST_APPLESS_MAIN(TestFleet)
#include "test_fleet.moc"
