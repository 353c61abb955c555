// Decimal numbers read and written by the program's own code give what the
// standard library's charconv (fixed notation, shortest) gives here.
#include "flight/DecimalNumbers.h"

#include <QtTest>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// The buffer has room for the longest texts of this form: 309 digits for the largest double, or
// "0." and 324 decimals at the small end, plus a sign. to_chars writes no terminating zero, so the
// string is cut at result.ptr.
std::string LibraryText(double v) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::optional<double> LibraryRead(const std::string& text) {
    double v = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    // from_chars stops at the first character it cannot use, so "1.2.3" would give 1.2 without the
    // check that the whole text was consumed. A value outside the range of a double comes back as
    // an error code and gives nothing too.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return v;
}

// Same bits, so that -0 and 0 differ.
bool Same(std::optional<double> a, std::optional<double> b) {
    // Both must hold a value or both be empty; !a then ends the test before an empty optional is
    // dereferenced.
    return a.has_value() == b.has_value() && (!a || std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b));
}

// Hexadecimal notation is exact and shows the sign of zero, so comparing two of these texts
// compares the doubles bit for bit, where QCOMPARE on doubles would let a small difference pass.
QString Shown(std::optional<double> v) {
    return v ? QString::asprintf("%a", *v) : QStringLiteral("nothing");
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds.
// Reading and writing are checked against values written out by hand and against the library;
// matchesTheLibrary then compares the two on random input.
class TestDecimalNumbers : public QObject {
    Q_OBJECT

private slots:
    void reads_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "12" << true << 12.0;
        QTest::newRow("point and decimals") << "0.5" << true << 0.5;
        QTest::newRow("no whole part") << ".5" << true << 0.5;
        QTest::newRow("no decimals") << "5." << true << 5.0;
        QTest::newRow("negative") << "-2.25" << true << -2.25;
        QTest::newRow("leading zeros") << "0007.50" << true << 7.5;
        QTest::newRow("a tenth, rounded") << "0.1" << true << 0.1;
        // The text lies nearest to the double just above the one for 0.3, so a reader that ignored
        // the last digits would give 0.3 and fail.
        QTest::newRow("sixteen digits") << "0.3000000000000000444" << true << 0.30000000000000004;
        // 2^53 + 1 lies halfway between the doubles 9007199254740992 and 9007199254740994; the tie
        // goes to the one with the even significand.
        QTest::newRow("past 2^53, to even") << "9007199254740993" << true << 9007199254740992.0;
        QTest::newRow("largest") << "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368" << true << std::numeric_limits<double>::max();
        // The text is 5e-324. The smallest denormal is about 4.94e-324, the nearest double, so the
        // text must not become zero.
        QTest::newRow("smallest denormal") << ("0." + QString(323, '0') + "5") << true << std::numeric_limits<double>::denorm_min();
        QTest::newRow("point alone") << "." << false << 0.0;
        QTest::newRow("sign alone") << "-" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("plus") << "+1" << false << 0.0;
        QTest::newRow("exponent") << "1e5" << false << 0.0;
        QTest::newRow("blank") << " 1" << false << 0.0;
        QTest::newRow("comma") << "1,5" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        // 1e309 is above the largest double, about 1.8e308: the reader gives nothing, not
        // infinity.
        QTest::newRow("too large") << ("1" + QString(309, '0')) << false << 0.0;
        // 1e-331 is less than half the smallest denormal and would round to zero; it counts as out
        // of range, although a written zero is valid.
        QTest::newRow("too small") << ("0." + QString(330, '0') + "1") << false << 0.0;
    }

    void reads() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const std::string t = text.toStdString();
        const std::optional<double> v = ReadFixedDecimal(t);
        QCOMPARE(Shown(v), valid ? Shown(value) : Shown(std::nullopt));
        QCOMPARE(Shown(v), Shown(LibraryRead(t)));
    }

    // The library reads infinities and NaN even in fixed notation; these are
    // no decimal numbers.
    void readsDigitsOnly() {
        for (const char* text : {"inf", "-inf", "infinity", "nan", "NaN(1)"})
            QVERIFY2(!ReadFixedDecimal(text), text);
    }

    void writes_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 1.0 << "1";
        QTest::newRow("half") << 1.5 << "1.5";
        QTest::newRow("small") << 0.0009 << "0.0009";
        QTest::newRow("a tenth") << 0.1 << "0.1";
        // The sum is one step above the double nearest to 0.3, so it takes 17 digits to tell the
        // two apart.
        QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "-0";
        QTest::newRow("negative") << -12.75 << "-12.75";
        QTest::newRow("ten to the 22") << 1e22 << "10000000000000000000000";
        // 1e22 is exactly a double but 1e23 is not. Fixed notation writes the exact whole number
        // stored, not the shorter digits padded with zeros.
        QTest::newRow("ten to the 23, exact digits") << 1e23 << "99999999999999991611392";
        QTest::newRow("2^60") << std::ldexp(1.0, 60) << "1152921504606846976";
        QTest::newRow("power of two below") << std::ldexp(1.0, -20) << "0.00000095367431640625";
    }

    void writes() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(FixedDecimalText(value)), text);
        QCOMPARE(QString::fromStdString(FixedDecimalText(value)), QString::fromStdString(LibraryText(value)));
    }

    // Seeded random doubles of every size, texts of every shape.
    void matchesTheLibrary() {
        const std::uint64_t seed = 20261216;
        // The seed is fixed and is printed with most failures, so that a failing run can be
        // repeated.
        std::mt19937_64 random(seed);
        for (int i = 0; i < 4000; ++i) {
            double v = 0;
            switch (i % 4) {
            case 0:
                // Any bit pattern at all, so also infinities and NaN, which are skipped below.
                v = std::bit_cast<double>(random());
                break;
            case 1:
                v = std::uniform_real_distribution<double>(-1000, 1000)(random);
                break;
            case 2:
                // A whole number up to a million divided by 1 to 10^7, which gives values with few
                // decimals, such as 123456 / 1000 = 123.456.
                v = std::round(std::uniform_real_distribution<double>(0, 1e6)(random)) /
                    std::pow(10.0, static_cast<double>(random() % 8));
                break;
            default:
                // Exponents from -1074 to 1023 cover each power of two a double can hold. The gap
                // to the next double below is mostly half the gap above, an edge case when looking
                // for the shortest digits.
                v = std::ldexp(1.0, static_cast<int>(random() % 2098) - 1074);
            }
            if (!std::isfinite(v))
                continue;
            const std::string text = FixedDecimalText(v);
            QVERIFY2(text == LibraryText(v), qPrintable(QString::asprintf("seed %llu, value %a", static_cast<unsigned long long>(seed), v)));
            // The text must also lead back to the same bits, so that writing and then reading
            // loses nothing.
            QVERIFY2(Same(ReadFixedDecimal(text), v), qPrintable(QString::fromStdString(text)));
        }
        for (int i = 0; i < 4000; ++i) {
            std::string text;
            // One text in five may have up to 339 whole digits, past the 309 of the largest
            // double; the others stay short. A count of 0 without decimals leaves an empty text or
            // a lone sign, which both readers must refuse.
            const int whole = static_cast<int>(random() % (i % 5 == 0 ? 340 : 20));
            const int decimals = static_cast<int>(random() % (i % 7 == 0 ? 1100 : 20));
            for (int k = 0; k < whole; ++k)
                text += static_cast<char>('0' + random() % 10);
            if (random() % 3 != 0) {
                text += '.';
                // Half the texts with a point start their decimals with up to 399 zeros, to reach
                // very small values and those that vanish.
                const int zeros = random() % 2 != 0 ? static_cast<int>(random() % 400) : 0;
                for (int k = 0; k < decimals; ++k)
                    text += static_cast<char>('0' + (k < zeros ? 0 : random() % 10));
            }
            if (random() % 2 != 0)
                text = "-" + text;
            // The position may be the very end of the text. These six characters cannot spell inf
            // or nan, the words on which the two readers differ.
            if (random() % 10 == 0) // a stray character somewhere
                text.insert(random() % (text.size() + 1), 1, "-.+e x"[random() % 6]);
            QVERIFY2(Same(ReadFixedDecimal(text), LibraryRead(text)),
                     qPrintable(QString::asprintf("seed %llu, text %s", static_cast<unsigned long long>(seed), text.c_str())));
        }
    }
};

QTEST_GUILESS_MAIN(TestDecimalNumbers)
#include "test_decimal_numbers.moc"
