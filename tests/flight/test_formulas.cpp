#include "flight/Checked.h"
#include "flight/Errors.h"
#include "flight/FormuleOgame.h"
#include "flight/Interfaccia.h"

#include "support/ClassicFormulas.h"
#include "support/CoreDoubles.h"

#include <QtTest>

#include <climits>

namespace {

template <class Error, class Call> QString MessageOf(Call call) {
    try {
        call();
    } catch (const Error& e) {
        return QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        return QStringLiteral("wrong error: ") + QString::fromUtf8(e.what());
    }
    return QStringLiteral("no error");
}

} // namespace

class TestFormulas : public QObject {
    Q_OBJECT

  private slots:
    void distance_data() {
        QTest::addColumn<QList<int>>("coords");
        QTest::addColumn<int>("distance");
        QTest::newRow("same position") << QList<int>{3, 100, 8, 3, 100, 8} << 5;
        QTest::newRow("next position") << QList<int>{1, 100, 8, 1, 100, 9} << 1005;
        QTest::newRow("14 positions apart") << QList<int>{1, 100, 1, 1, 100, 15} << 1070;
        QTest::newRow("next system") << QList<int>{1, 100, 8, 1, 101, 8} << 2795;
        QTest::newRow("498 systems apart") << QList<int>{1, 1, 8, 1, 499, 3} << 2700 + 498 * 95;
        QTest::newRow("next galaxy") << QList<int>{1, 100, 8, 2, 100, 8} << 20000;
        QTest::newRow("8 galaxies apart") << QList<int>{9, 1, 1, 1, 1, 1} << 160000;
        QTest::newRow("galaxies hide the rest") << QList<int>{1, 100, 8, 2, 400, 15} << 20000;
        QTest::newRow("systems hide positions") << QList<int>{1, 101, 1, 1, 100, 15} << 2795;
    }
    void distance() {
        QFETCH(QList<int>, coords);
        QFETCH(int, distance);
        QCOMPARE(FlightDistance(coords[0], coords[1], coords[2], coords[3], coords[4], coords[5]),
                 distance);
    }

    void duration_data() {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("seconds");
        QTest::newRow("small cargo, same position, 100%") << 5000 << 10 << 5 << 360;
        QTest::newRow("small cargo, same position, 50%") << 5000 << 5 << 5 << 710;
        QTest::newRow("small cargo, same position, 10%") << 5000 << 1 << 5 << 3510;
        QTest::newRow("probe, next position") << 100000000 << 10 << 1005 << 45;
        QTest::newRow("probe, same position") << 100000000 << 10 << 5 << 12;
    }
    void duration() {
        QFETCH(int, speed);
        QFETCH(int, setting);
        QFETCH(int, distance);
        QFETCH(int, seconds);
        QCOMPARE(FlightDuration(speed, setting, distance), seconds);
    }

    void wrappers() {
        QCOMPARE(DurationForPlanets(5000, 10, 8, 9), FlightDuration(5000, 10, 1005));
        QCOMPARE(DurationForSystems(5000, 10, 100, 101), FlightDuration(5000, 10, 2795));
        QCOMPARE(DurationForGalaxies(5000, 10, 1, 2), FlightDuration(5000, 10, 20000));

        const TFleet oneCargo = FleetOf({{1, 1}});
        QCOMPARE(ConsumptionForSystems(oneCargo, 1, 10), 4);
        QCOMPARE(ConsumptionForPlanets(oneCargo, 0, 10),
                 FlightConsumption(oneCargo, 10, 1, 1, 1, 1, 1, 1));
        // Only |n| counts.
        QCOMPARE(ConsumptionForGalaxies(oneCargo, -3, 7), ConsumptionForGalaxies(oneCargo, 3, 7));
    }

    void consumption_data() {
        QTest::addColumn<QList<int>>("counts"); // kind, count pairs
        QTest::addColumn<QList<int>>("target"); // from 1:100:8
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("consumption");
        QTest::newRow("small cargo, next system, 100%")
            << QList<int>{1, 1} << QList<int>{1, 101, 8} << 10 << 4;
        QTest::newRow("small cargo, next system, 50%")
            << QList<int>{1, 1} << QList<int>{1, 101, 8} << 5 << 3;
        QTest::newRow("small cargo, next system, 10%")
            << QList<int>{1, 1} << QList<int>{1, 101, 8} << 1 << 2;
        QTest::newRow("5 small + 1 large cargo, next position")
            << QList<int>{1, 5, 2, 1} << QList<int>{1, 100, 9} << 10 << 11;
        QTest::newRow("spy probe, next position")
            << QList<int>{9, 1} << QList<int>{1, 100, 9} << 10 << 1;
    }
    void consumption() {
        QFETCH(QList<int>, counts);
        QFETCH(QList<int>, target);
        QFETCH(int, setting);
        QFETCH(int, consumption);
        TFleet fleet{};
        InitFleet(fleet);
        for (int i = 0; i < counts.size(); i += 2)
            SetShipCount(fleet, counts[i], counts[i + 1]);
        QCOMPARE(FlightConsumption(fleet, setting, 1, 100, 8, target[0], target[1], target[2]),
                 consumption);
    }

    void split_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QList<int>>("parts"); // days, hours, minutes, seconds
        QTest::newRow("1d 1h 1m 1s") << 86400 + 3600 + 60 + 1 << QList<int>{1, 1, 1, 1};
        QTest::newRow("1h 2m 5s") << 3600 + 125 << QList<int>{0, 1, 2, 5};
        QTest::newRow("a day less a second") << 86399 << QList<int>{0, 23, 59, 59};
        QTest::newRow("one day") << 86400 << QList<int>{1, 0, 0, 0};
        QTest::newRow("negative") << -(3600 + 125) << QList<int>{0, -1, -2, -5};
        QTest::newRow("negative days") << -(2 * 86400 + 61) << QList<int>{-2, 0, -1, -1};
    }
    void split() {
        QFETCH(int, seconds);
        QFETCH(QList<int>, parts);
        QCOMPARE(SecondsToDays(seconds), parts[0]);
        QCOMPARE(SecondsToHours(seconds), parts[1]);
        QCOMPARE(SecondsToMinutes(seconds), parts[2]);
        QCOMPARE(SecondsRemainder(seconds), parts[3]);
    }

    void errors() {
        QCOMPARE(MessageOf<EZeroDivide>([] { FlightDuration(0, 10, 5); }),
                 QStringLiteral("Floating point division by zero"));
        QCOMPARE(MessageOf<EZeroDivide>([] { FlightDuration(5000, 0, 5); }),
                 QStringLiteral("Floating point division by zero"));
        QCOMPARE(MessageOf<EInvalidOp>([] { FlightDuration(-5000, 10, 5); }),
                 QStringLiteral("Invalid floating point operation"));
        QCOMPARE(MessageOf<EIntOverflow>([] { FlightDuration(5000, 10, INT_MAX / 10 + 1); }),
                 QStringLiteral("Integer overflow"));
        QCOMPARE(MessageOf<EIntOverflow>([] { FlightDistance(1, 1, 1, 107376, 1, 1); }),
                 QStringLiteral("Integer overflow"));
        QCOMPARE(MessageOf<EIntOverflow>([] { FlightDistance(1, INT_MIN, 1, 1, 0, 1); }),
                 QStringLiteral("Integer overflow"));
        const TFleet oneCargo = FleetOf({{1, 1}});
        QCOMPARE(MessageOf<EIntOverflow>([&] { ConsumptionForPlanets(oneCargo, INT_MAX, 10); }),
                 QStringLiteral("Integer overflow"));
        // A present kind of speed 0 in a fleet whose fleet speed is not 0.
        TFleet zeroSpeed = FleetOf({{1, 1}, {2, 1}});
        Ship(zeroSpeed, 2).Speed = 0;
        QCOMPARE(
            MessageOf<EZeroDivide>([&] { FlightConsumption(zeroSpeed, 10, 1, 1, 1, 1, 1, 2); }),
            QStringLiteral("Floating point division by zero"));
        // Too many bombers for Consumption x Count.
        TFleet bombers = FleetOf({});
        Ship(bombers, 10).Count = INT_MAX / 1000 + 1;
        bombers.FleetSpeed = 4000;
        QCOMPARE(MessageOf<EIntOverflow>([&] { FlightConsumption(bombers, 10, 1, 1, 1, 1, 1, 2); }),
                 QStringLiteral("Integer overflow"));
    }

    void roundingIsHalfToEven() {
        QCOMPARE(checked::Round(2.5), 2);
        QCOMPARE(checked::Round(3.5), 4);
        QCOMPARE(checked::Round(-2.5), -2);
        QCOMPARE(checked::Round(2147483647.4), INT_MAX);
        QVERIFY_THROWS_EXCEPTION(ERangeError, checked::Round(2147483647.5));
        QVERIFY_THROWS_EXCEPTION(ERangeError, checked::Round(std::nan("")));
    }
};

QTEST_APPLESS_MAIN(TestFormulas)
#include "test_formulas.moc"
