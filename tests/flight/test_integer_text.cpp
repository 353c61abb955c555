/*
 * Fixes how integers are read from text and how moments, counted in days, convert to seconds and
 * back. Each text row goes through both readers, the one that falls back to a default and the one
 * that throws, so the two must agree on what is valid. The moment checks convert in both
 * directions and need no table.
 */
#include "flight/Errors.h"
#include "flight/IntText.h"
#include "flight/Moments.h"

#include <QtTest>

#include <climits>

class TestIntegerText : public QObject {
    Q_OBJECT

  private slots:
    // An optional sign may follow leading blanks, and the prefixes $, x and 0x switch to
    // hexadecimal. The value column is unused in rows marked invalid.
    void reading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "42" << true << 42;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("blanks before") << "   5" << true << 5;
        QTest::newRow("plus") << "+5" << true << 5;
        QTest::newRow("minus") << "-2" << true << -2;
        QTest::newRow("max") << "2147483647" << true << INT_MAX;
        QTest::newRow("min") << "-2147483648" << true << INT_MIN;
        QTest::newRow("dollar hex") << "$1F" << true << 31;
        QTest::newRow("x hex") << "x10" << true << 16;
        QTest::newRow("0x hex") << "0xff" << true << 255;
        QTest::newRow("negative hex") << "-$10" << true << -16;
        QTest::newRow("too big") << "2147483648" << false << 0;
        QTest::newRow("too small") << "-2147483649" << false << 0;
        // This is 2147483648 as a plain number. It is refused like its decimal form and not
        // wrapped round to INT_MIN.
        QTest::newRow("hex too big") << "$80000000" << false << 0;
        QTest::newRow("blank after") << "5 " << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blanks only") << "   " << false << 0;
        QTest::newRow("lone minus") << "-" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("decimal point") << "1.5" << false << 0;
        // Only the space counts as a leading blank, so a tab makes the text invalid.
        QTest::newRow("tab before") << "\t5" << false << 0;
        QTest::newRow("lone dollar") << "$" << false << 0;
        QTest::newRow("hex digits without prefix") << "1F" << false << 0;
    }
    void reading() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const std::string s = text.toStdString();
        // No row holds -99, so getting it back can only mean that the text was refused.
        QCOMPARE(StrToIntDef(s, -99), valid ? value : -99);
        if (valid) {
            QCOMPARE(StrToInt(s), value);
        } else {
            try {
                StrToInt(s);
                // Reached when nothing was thrown; without it, a reader that accepted bad text
                // would pass unnoticed.
                QFAIL("no error");
            } catch (const EConvertError& e) {
                QCOMPARE(QString::fromUtf8(e.what()),
                         "'" + text + "' is not a valid integer value");
            }
        }
    }

    void moments() {
        QCOMPARE(MomentToSeconds(25569.0), qint64(0));
        // Day 25569 is second 0, so one and a half days later is 86400 + 43200.
        QCOMPARE(MomentToSeconds(25570.5), qint64(86400 + 43200));
        QCOMPARE(SecondsToMoment(86400), 25570.0);
        // 2038-01-19 03:14:07 is the last second that fits 32 bits.
        const TMoment last = 25569.0 + 2147483647.0 / 86400.0;
        QCOMPARE(MomentToSeconds(last), qint64(INT_MAX));
        // -12345 seconds is not a whole fraction of a day, so the double is slightly off and the
        // way back has to round to recover the exact second. It also covers a time before second
        // 0.
        QCOMPARE(MomentToSeconds(SecondsToMoment(-12345)), qint64(-12345));
        // A moment between two seconds rounds to the nearer one.
        QCOMPARE(MomentToSeconds(25569.0 + 0.4 / 86400.0), qint64(0));
        // Truncation would give 0 here; 0.6 of a second has to round up.
        QCOMPARE(MomentToSeconds(25569.0 + 0.6 / 86400.0), qint64(1));
    }
};

QTEST_APPLESS_MAIN(TestIntegerText)
#include "test_integer_text.moc"
