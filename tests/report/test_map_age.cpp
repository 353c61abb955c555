// How old the universe map is, in the player's words.

#include "localisation/Lingua.h"
#include "report/MapAge.h"

#include <QtTest>

class TestMapAge : public QObject {
    Q_OBJECT
  private slots:
    void Age_data() {
        QTest::addColumn<double>("now");
        QTest::addColumn<QString>("text");
        // 2026-12-28 is day 46384 after 1899-12-30.
        QTest::newRow("four days") << 46388.5 << "universe map of 2026-12-28, 4 days old";
        QTest::newRow("one day") << 46385.0 << "universe map of 2026-12-28, 1 day old";
        QTest::newRow("same day") << 46384.99 << "universe map of 2026-12-28, from today";
        QTest::newRow("clock behind") << 46380.0 << "universe map of 2026-12-28, from today";
    }
    void Age() {
        QFETCH(double, now);
        QFETCH(QString, text);
        TLingua texts = BuiltInTexts();
        texts.MapTexts[mpAge] = "universe map of %1, %2 days old";
        texts.MapTexts[mpAgeOne] = "universe map of %1, 1 day old";
        texts.MapTexts[mpAgeToday] = "universe map of %1, from today";
        TUniverseMap map;
        map.universeTime = 1798416000 + 3600; // 2026-12-28 01:00 UTC
        map.playersTime = map.universeTime + 86400;
        QCOMPARE(QString::fromStdString(MapAgeText(map, now, texts)), text);
    }

    void BuiltInAndNoMap() {
        const TLingua texts = BuiltInTexts();
        TUniverseMap map;
        QCOMPARE(MapAgeText(map, 46388.5, texts), texts.MapTexts[mpNoMap]);
        map.universeTime = 1798416000;
        QCOMPARE(QString::fromStdString(MapAgeText(map, 46388.5, texts)),
                 QString::fromUtf8("mappa dell'universo del 2026-12-28, vecchia di 4 giorni"));
    }

    void Dates_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("date");
        QTest::newRow("epoch") << qint64(0) << "1970-01-01";
        QTest::newRow("leap day") << qint64(951782400) << "2000-02-29";
        QTest::newRow("before midnight") << qint64(1798415999) << "2026-12-27";
        QTest::newRow("before the epoch") << qint64(-1) << "1969-12-31";
    }
    void Dates() {
        QFETCH(qint64, seconds);
        QFETCH(QString, date);
        QCOMPARE(QString::fromStdString(MapDateText(seconds)), date);
    }
};

QTEST_APPLESS_MAIN(TestMapAge)
#include "test_map_age.moc"
