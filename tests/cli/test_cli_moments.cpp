// The moments kestrovia-cli reads and writes, in ISO 8601.

#include "support/CliRun.h"

#include <QtTest>

class TestCliMoments : public QObject {
    Q_OBJECT

  private slots:
    // Times with a zone are turned into the local wall clock.
    void timeZones_data() {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("tz");
        QTest::addColumn<QString>("local");
        const QString rome = QStringLiteral("CET-1CEST,M3.5.0,M10.5.0/3");
        QTest::newRow("local") << "2026-12-15T12:00:00" << rome << "2026-12-15T12:00:00";
        QTest::newRow("Z") << "2026-12-15T11:00:00Z" << rome << "2026-12-15T12:00:00";
        QTest::newRow("offset") << "2026-12-15T06:00:00-05:00" << rome << "2026-12-15T12:00:00";
        QTest::newRow("offset without colon")
            << "2026-12-15T13:30:00+0230" << rome << "2026-12-15T12:00:00";
        QTest::newRow("summer") << "2026-07-01T10:00:00Z" << rome << "2026-07-01T12:00:00";
        QTest::newRow("UTC") << "2026-12-15T12:00:00+00:00"
                             << "UTC"
                             << "2026-12-15T12:00:00";
        QTest::newRow("blank and fraction") << "2026-12-15 11:59:59.5"
                                            << "UTC"
                                            << "2026-12-15T12:00:00";
        QTest::newRow("no seconds") << "2026-12-15T12:00" << rome << "2026-12-15T12:00:00";
    }

    void timeZones() {
        QFETCH(QString, now);
        QFETCH(QString, tz);
        QFETCH(QString, local);
        const CliRun json = Cli({"calc", "--from", "1:1:1", "--to", "1:1:2", "--ships", "sc=1",
                                 "--drives", "0,0,0", "--now-depart", "--now", now, "--json"},
                                tz);
        QVERIFY2(json.status == 0, qPrintable(json.err));
        QCOMPARE(json.Json()["lines"].toArray()[0].toObject()["depart"].toString(), local);
    }

    // Years outside 0000..9999 are written in ISO 8601's expanded form.
    void isoYears_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("text");
        QTest::newRow("year 0") << 0 << "0000-03-01T00:00:00";
        QTest::newRow("year 9999") << 9999 << "9999-03-01T00:00:00";
        QTest::newRow("year 10000") << 10000 << "+10000-03-01T00:00:00";
        QTest::newRow("year -1") << -1 << "-00001-03-01T00:00:00";
    }

    void isoYears() {
        QFETCH(int, year);
        QFETCH(QString, text);
        const TMoment moment = SecondsToMoment(DaysFromCivil(year, 3, 1) * 86400);
        QCOMPARE(QString::fromStdString(IsoMomentText(moment)), text);
        if (year >= 0 && year <= 9999)
            QCOMPARE(ParseIsoMoment(text.toStdString()), std::optional<TMoment>(moment));
    }
};

QTEST_GUILESS_MAIN(TestCliMoments)
#include "test_cli_moments.moc"
