#include "flight/Interfaccia.h"
#include "flight/ShipKinds.h"

#include "support/CoreDoubles.h"

#include <QtTest>

#include <set>
#include <string>

Q_DECLARE_METATYPE(TDrive)
Q_DECLARE_METATYPE(TRules)

class TestShipKinds : public QObject {
    Q_OBJECT

  private slots:
    void rows() {
        // The fleet record holds the classic kinds, the current rules add three.
        QCOMPARE(kShipKinds, 12);
        QCOMPARE(kAllShipKinds, 15);
        std::set<std::string> keys;
        for (int kind = 1; kind <= kAllShipKinds; ++kind) {
            const TShipKind& row = ShipKindRow(kind);
            QCOMPARE(KindFlies(kind, TRules::Classic), kind <= kShipKinds);
            QVERIFY(KindFlies(kind, TRules::Current));
            QVERIFY(keys.insert(row.textKey).second);
            QVERIFY(row.current.baseSpeed > 0 && row.current.capacity > 0);
            QCOMPARE(row.classic.baseSpeed > 0, kind <= kShipKinds);
        }
    }

    void shortNames() {
        QCOMPARE(ShipKindOfShortName("rip"), kReaper);
        QCOMPARE(ShipKindOfShortName("DE"), 11);
        QCOMPARE(ShipKindOfGameId(219), kPathfinder);
        QCOMPARE(ShipKindOfGameId(212), 0); // solar satellites do not fly
        for (int kind = 1; kind <= kAllShipKinds; ++kind) {
            QCOMPARE(ShipKindOfShortName(ShipShortName(kind)), kind);
            QCOMPARE(ShipKindOfGameId(ShipGameId(kind)), kind);
        }
        QCOMPARE(ShipKindOfShortName(""), 0);
        QCOMPARE(ShipShortName(0), std::string_view());
        QCOMPARE(ShipGameId(kAllShipKinds + 1), 0);
    }

    // One drive-switch rule for both rule sets: the classic switches hold
    // under the current rules too, the recycler's only there.
    void driveSwitches_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<TRules>("rules");
        QTest::addColumn<QList<int>>("levels"); // combustion, impulse, hyperspace
        QTest::addColumn<TDrive>("drive");
        QTest::addColumn<int>("baseSpeed");
        QTest::addColumn<int>("consumption");
        QTest::addColumn<bool>("switched");
        const auto classic = TRules::Classic;
        const auto current = TRules::Current;
        QTest::newRow("small cargo, impulse 4") << kSmallCargo << classic << QList<int>{9, 4, 9}
                                                << TDrive::Combustion << 5000 << 10 << false;
        QTest::newRow("small cargo, impulse 5") << kSmallCargo << classic << QList<int>{0, 5, 0}
                                                << TDrive::Impulse << 10000 << 20 << true;
        QTest::newRow("small cargo, impulse 5, current")
            << kSmallCargo << current << QList<int>{0, 5, 0} << TDrive::Impulse << 10000 << 20
            << true;
        QTest::newRow("bomber, hyperspace 8 keeps its consumption")
            << kBomber << classic << QList<int>{0, 0, 8} << TDrive::Hyperspace << 5000 << 1000
            << true;
        QTest::newRow("bomber, hyperspace 8, current") << kBomber << current << QList<int>{0, 0, 8}
                                                       << TDrive::Hyperspace << 5000 << 700 << true;
        QTest::newRow("bomber, hyperspace 7")
            << kBomber << current << QList<int>{0, 9, 7} << TDrive::Impulse << 4000 << 700 << false;
        QTest::newRow("recycler, hyperspace 15, classic")
            << kRecycler << classic << QList<int>{0, 17, 15} << TDrive::Combustion << 2000 << 300
            << false;
        QTest::newRow("recycler, hyperspace 15") << kRecycler << current << QList<int>{0, 17, 15}
                                                 << TDrive::Hyperspace << 6000 << 900 << true;
        QTest::newRow("recycler, impulse 17") << kRecycler << current << QList<int>{0, 17, 14}
                                              << TDrive::Impulse << 4000 << 600 << true;
        QTest::newRow("recycler, impulse 16") << kRecycler << current << QList<int>{0, 16, 14}
                                              << TDrive::Combustion << 2000 << 300 << false;
        QTest::newRow("reaper") << kReaper << current << QList<int>{20, 20, 20}
                                << TDrive::Hyperspace << 7000 << 1100 << false;
    }
    void driveSwitches() {
        QFETCH(int, kind);
        QFETCH(TRules, rules);
        QFETCH(QList<int>, levels);
        QFETCH(TDrive, drive);
        QFETCH(int, baseSpeed);
        QFETCH(int, consumption);
        QFETCH(bool, switched);
        TFleet fleet = NewFleet();
        fleet.CombustionLevel = levels[0];
        fleet.ImpulseLevel = levels[1];
        fleet.HyperspaceLevel = levels[2];
        const TKindDrive d = KindDrive(fleet, kind, rules);
        QCOMPARE(d.drive, drive);
        QCOMPARE(d.baseSpeed, baseSpeed);
        QCOMPARE(d.consumption, consumption);
        QCOMPARE(d.switched, switched);
    }
};

QTEST_APPLESS_MAIN(TestShipKinds)
#include "test_ship_kinds.moc"
