// Today's fleets under the current rules: up to a billion ships of each
// kind, their cargo and deuterium beyond 32 bits, kept in a fleet file that
// a classic reader still reads as a whole record. The classic rules keep
// their 32-bit limits.

#include "flight/Errors.h"
#include "flight/FleetFile.h"
#include "flight/Interfaccia.h"
#include "flight/Mission.h"
#include "flight/NewShips.h"

#include "support/CoreDoubles.h"

#include <QtTest>

#include <cstring>
#include <limits>

namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

TUniverse CurrentRules() {
    TUniverse u;
    u.rules = TRules::Current;
    return u;
}

// Large cargo at combustion 16, death stars and reapers at hyperspace 12.
TFleet BigFleet(std::int32_t cargo, std::int32_t deathStars) {
    TFleet fleet = NewFleet();
    fleet.CombustionLevel = 16;
    fleet.ImpulseLevel = 14;
    fleet.HyperspaceLevel = 12;
    SetShipCount(fleet, 2, cargo, TRules::Current);
    SetShipCount(fleet, 12, deathStars, TRules::Current);
    return fleet;
}

} // namespace

class TestBigFleets : public QObject {
    Q_OBJECT

  private slots:
    void countsUnderEitherRules_data() {
        QTest::addColumn<bool>("current");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("totalField"); // the record's 32-bit field
        QTest::addColumn<qint64>("total");
        QTest::newRow("classic, fits") << false << 2 << 85899 << 2147475000 << qint64(2147475000);
        QTest::newRow("current, fits") << true << 2 << 85899 << 2147475000 << qint64(2147475000);
        QTest::newRow("current, 900000 large cargo")
            << true << 2 << 900000 << kInt32Max << qint64(22500000000);
        QTest::newRow("current, a billion death stars")
            << true << 12 << 1000000000 << kInt32Max << qint64(1000000000000000);
    }

    void countsUnderEitherRules() {
        QFETCH(bool, current);
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(int, totalField);
        QFETCH(qint64, total);
        TFleet fleet = NewFleet();
        SetShipCount(fleet, 9, 4); // 20 cargo, the fastest kind
        SetShipCount(fleet, kind, count, current ? TRules::Current : TRules::Classic);
        QCOMPARE(Ship(fleet, kind).Count, count);
        QCOMPARE(Ship(fleet, kind).TotalCapacity, totalField);
        QCOMPARE(CargoTotal(fleet, kind), total);
        QCOMPARE(FleetCargo(fleet), total + 20);
        QCOMPARE(qint64(fleet.FleetCapacity), std::min<qint64>(total + 20, kInt32Max));
        QCOMPARE(fleet.FleetSpeed, Ship(fleet, kind).Speed);

        // Set as the classic rules set it, the same kind speeds alike.
        TFleet classic = NewFleet();
        SetShipCount(classic, kind, 1);
        QCOMPARE(Ship(fleet, kind).Speed, Ship(classic, kind).Speed);
    }

    void limitsOfEachRules() {
        TFleet fleet = NewFleet();
        QVERIFY_THROWS_EXCEPTION(EIntOverflow, SetShipCount(fleet, 2, 90000, TRules::Classic));
        QVERIFY_THROWS_EXCEPTION(ERangeError, SetShipCount(fleet, 2, 1000000001, TRules::Current));
        QVERIFY_THROWS_EXCEPTION(ERangeError, SetShipCount(fleet, 2, -1, TRules::Current));
        QCOMPARE(LargestShipCount(NewFleet(), 2, TRules::Classic), 85899);
        for (int kind = 1; kind <= kAllShipKinds; ++kind)
            QCOMPARE(LargestShipCount(BigFleet(900000, 5), kind, TRules::Current), 1000000000);
    }

    // Deuterium beyond 32 bits, against values worked out by hand from the
    // current rules' formula (1:1:1 to 1:2:1, distance 2795, full speed).
    void deuteriumInSixtyFourBits_data() {
        QTest::addColumn<int>("cargo");
        QTest::addColumn<int>("deathStars");
        QTest::addColumn<int>("reapers");
        QTest::addColumn<int>("duration");
        QTest::addColumn<qint64>("deuterium");
        QTest::newRow("900000 large cargo") << 900000 << 0 << 0 << 4200 << qint64(14375200);
        QTest::newRow("a billion each of two kinds")
            << 900000 << 1000000000 << 1000000000 << 27292 << qint64(110420635231);
    }

    void deuteriumInSixtyFourBits() {
        QFETCH(int, cargo);
        QFETCH(int, deathStars);
        QFETCH(int, reapers);
        QFETCH(int, duration);
        QFETCH(qint64, deuterium);
        const TFleet fleet = BigFleet(cargo, deathStars);
        TNewShips newShips;
        newShips.Count(kReaper) = reapers;
        const TFlightFleet flying = FlightFleet(fleet, newShips, CurrentRules());
        QCOMPARE(MissionDuration(flying.fleetSpeed, kFullSpeedStep, 2795, 1), duration);
        QCOMPARE(MissionConsumption(flying, 2795, duration, 1), deuterium);
        QCOMPARE(flying.Ship(2).totalCapacity, qint64(cargo) * 25000);
        QCOMPARE(flying.Ship(kReaper).totalCapacity, qint64(reapers) * 10000);
    }

    void holdDeuteriumInSixtyFourBits() {
        TNewShips newShips;
        newShips.Count(kReaper) = 1000000000;
        const TFleet fleet = BigFleet(0, 0);
        QCOMPARE(HoldDeuterium(FlightFleet(fleet, newShips, CurrentRules()), 2),
                 qint64(220000000000)); // 1100 x 10^9 x 2 / 10
    }

    // The classic rules' deuterium stays 32-bit checked; the same fleet
    // under the current rules gets its number.
    void classicDeuteriumStillOverflows() {
        TFleet fleet = NewFleet();
        SetShipCount(fleet, 11, 1000000);
        const std::int32_t distance = 160000; // eight galaxies
        const TFlightFleet classic = FlightFleet(fleet, {}, TUniverse{});
        const std::int32_t t = MissionDuration(classic.fleetSpeed, kFullSpeedStep, distance, 1);
        QVERIFY_THROWS_EXCEPTION(ERangeError, MissionConsumption(classic, distance, t, 1));
        const TFlightFleet current = FlightFleet(fleet, {}, CurrentRules());
        QVERIFY(MissionConsumption(current, distance, t, 1) > kInt32Max);
    }

    // 900000 large cargo saved and read back; the classic reading takes the
    // whole record with its 32-bit fields.
    void bigFleetFileKeepsItsCounts() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string path = dir.filePath(QStringLiteral("big.flt")).toStdString();
        const TFleet saved = BigFleet(900000, 3);
        TNewShips ships;
        ships.Count(kPathfinder) = 1000000000;
        SaveFleet(saved, ships, path);
        QCOMPARE(QFileInfo(QString::fromStdString(path)).size(),
                 qint64(kFleetRecordSize + kWideShipsBlockSize));

        TFleet classic = NewFleet();
        LoadFleet(classic, path);
        QVERIFY(std::memcmp(&classic, &saved, sizeof saved) == 0);
        QCOMPARE(Ship(classic, 2).Count, 900000);
        QCOMPARE(Ship(classic, 2).TotalCapacity, kInt32Max);

        TFleet loaded = NewFleet();
        TNewShips loadedShips;
        QVERIFY(LoadFleetFile(loaded, loadedShips, path));
        QVERIFY(std::memcmp(&loaded, &saved, sizeof saved) == 0);
        QVERIFY(loadedShips == ships);
        QCOMPARE(CargoTotal(loaded, 2), qint64(22500000000));

        // A fleet that fits 32 bits is written as before.
        SaveFleet(BigFleet(85899, 0), ships, path);
        QCOMPARE(QFileInfo(QString::fromStdString(path)).size(),
                 qint64(kFleetRecordSize + kNewShipsBlockSize));
    }

    void damagedWideBlockIsRefused_data() {
        QTest::addColumn<int>("at"); // the byte of the block changed, -1: cut
        QTest::addColumn<bool>("notAFleet");
        QTest::newRow("cut short") << -1 << false;
        QTest::newRow("a kind's total") << 16 + 8 << true;
        QTest::newRow("the sum") << 16 + 8 * 12 << true;
        QTest::newRow("negative count") << 7 << false;
    }

    void damagedWideBlockIsRefused() {
        QFETCH(int, at);
        QFETCH(bool, notAFleet);
        const TFleet saved = BigFleet(900000, 0);
        QByteArray bytes(reinterpret_cast<const char*>(&saved), sizeof saved);
        const std::string block = EncodeShipsBlock(saved, TNewShips{});
        QCOMPARE(block.size(), kWideShipsBlockSize);
        bytes += QByteArray(block.data(), int(block.size()));
        if (at < 0)
            bytes.chop(8);
        else
            bytes[int(kFleetRecordSize) + at] = '\x80';
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("damaged.flt"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        TFleet fleet = NewFleet();
        TNewShips ships;
        try {
            LoadFleetFile(fleet, ships, path.toStdString());
            QFAIL("loaded");
        } catch (const EBadFleetFile& e) {
            QCOMPARE(e.NotAFleet(), notAFleet);
        }
        QCOMPARE(Ship(fleet, 2).Count, 0);
    }
};

QTEST_GUILESS_MAIN(TestBigFleets)
#include "test_big_fleets.moc"
