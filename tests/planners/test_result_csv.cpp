// The result records as CSV: quoting by RFC 4180, moments on the report's
// wall clock, numbers plain, nothing for what a record leaves open.

#include "planners/ResultCsv.h"

#include <QTest>

class TestResultCsv : public QObject {
    Q_OBJECT

  private slots:
    void fieldsAreQuotedWhenTheyMustBe_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("plain") << QByteArray("1:100:xx") << QByteArray("1:100:xx");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("blanks stay bare") << QByteArray(" a b ") << QByteArray(" a b ");
        QTest::newRow("comma") << QByteArray("a,b") << QByteArray("\"a,b\"");
        QTest::newRow("quote") << QByteArray("say \"hi\"") << QByteArray("\"say \"\"hi\"\"\"");
        QTest::newRow("line feed") << QByteArray("a\nb") << QByteArray("\"a\nb\"");
        QTest::newRow("carriage return") << QByteArray("a\rb") << QByteArray("\"a\rb\"");
        QTest::newRow("accented") << QByteArray("velocit\xC3\xA0") << QByteArray("velocit\xC3\xA0");
    }

    void fieldsAreQuotedWhenTheyMustBe() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, field);
        QCOMPARE(QByteArray::fromStdString(CsvField(text.toStdString())), field);
    }

    void rowsEndInCrLf() {
        QCOMPARE(CsvRow({"a", "b,c", ""}), std::string("a,\"b,c\",\r\n"));
        QCOMPARE(CsvRow({}), std::string("\r\n"));
    }

    void momentsOnTheWallClock_data() {
        QTest::addColumn<double>("moment");
        QTest::addColumn<QString>("text");
        QTest::newRow("unix epoch") << 25569.0 << "1970-01-01 00:00:00";
        QTest::newRow("noon") << 46371.5 << "2026-12-15 12:00:00";
        QTest::newRow("rounded to the second") << 46371.5 + 0.6 / 86400 << "2026-12-15 12:00:01";
        QTest::newRow("last second of a leap year")
            << 47119.0 - 1.0 / 86400 << "2028-12-31 23:59:59";
        QTest::newRow("leap day") << 46812.0 << "2028-02-29 00:00:00";
        QTest::newRow("before 1970") << 0.25 << "1899-12-30 06:00:00";
    }

    void momentsOnTheWallClock() {
        QFETCH(double, moment);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(CsvMoment(moment)), text);
    }

    void oneRowPerResult() {
        TResultRecord save;
        save.upper = TTarget{1, 100, 10};
        save.lower = TTarget{1, 100, std::nullopt};
        save.percentage = 100;
        save.departure = 46371.5;
        save.returnMoment = 46371.5 + 10000.0 / 86400;
        save.duration = 5000;
        save.deuterium = -1;
        save.color = clMaroon;
        TResultRecord recall;
        recall.kind = TResultKind::Recall;
        recall.departure = 46371.5;
        recall.recall = 46371.75;
        recall.returnMoment = 46372.0;
        recall.percentage = 50;
        recall.found = false;
        recall.color = clRed;
        QCOMPARE(ResultsCsv({save, recall}),
                 std::string("kind,upper_target,lower_target,target,speed_percent,departure,"
                             "arrival,return,recall,duration_seconds,deuterium,colour\r\n"
                             "fleetsave,1:100:10,1:100:xx,,100,2026-12-15 12:00:00,,"
                             "2026-12-15 14:46:40,,5000,-1,#800000\r\n"
                             "recall,,,,,2026-12-15 12:00:00,,2026-12-16 00:00:00,"
                             "2026-12-15 18:00:00,,,#ff0000\r\n"));
        QCOMPARE(ResultsCsv({}), CsvRow(ResultCsvHeader()));
    }
};

QTEST_MAIN(TestResultCsv)
#include "test_result_csv.moc"
