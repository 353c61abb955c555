// The phalanx dialog's arithmetic: the enemy fleet's arrival from the time
// the phalanx shows it still needs.

#include "flight/Errors.h"
#include "planners/Planners.h"
#include "support/PlannerHarness.h"

#include <QtTest>

class TestPhalanx : public QObject {
    Q_OBJECT

  private slots:
    void arrival_data() {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<int>("seconds");
        QTest::newRow("initial texts") << QStringList{"0", "00", "00"} << 0;
        QTest::newRow("ninety minutes") << QStringList{"1", "90", "0"} << 9000;
        QTest::newRow("negative counts back") << QStringList{"0", "-1", "5"} << -55;
    }
    void arrival() {
        QFETCH(QStringList, parts);
        QFETCH(int, seconds);
        const TMoment now = kNow + 0.3 / 86400; // rounded to the second
        QCOMPARE(MomentToSeconds(PhalanxArrival(parts[0].toStdString(), parts[1].toStdString(),
                                                parts[2].toStdString(), now)),
                 MomentToSeconds(kNow) + seconds);
    }

    void errors() {
        QVERIFY_THROWS_EXCEPTION(EConvertError, PhalanxArrival("1", "x", "0", kNow));
        QVERIFY_THROWS_EXCEPTION(EIntOverflow, PhalanxArrival("600000", "0", "0", kNow));
        QVERIFY_THROWS_EXCEPTION(ERangeError, PhalanxArrival("500000", "0", "0", kNow));
    }
};

QTEST_APPLESS_MAIN(TestPhalanx)
#include "test_phalanx.moc"
