#include "flight/TextHelpers.h"

#include <QtTest>

#include <string>

class TestTextHelpers : public QObject {
    Q_OBJECT

  private slots:
    // The report trims ship names of spaces only; the settings and the ini
    // files trim spaces and tabs.
    void trim_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("blanks");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("both ends") << "  Sonda Spia  "
                                   << " "
                                   << "Sonda Spia";
        QTest::newRow("one-letter word at the end") << "Nave X "
                                                    << " "
                                                    << "Nave X";
        QTest::newRow("blanks only") << "   "
                                     << " "
                                     << "";
        QTest::newRow("empty") << ""
                               << " "
                               << "";
        QTest::newRow("one character") << "a"
                                       << " "
                                       << "a";
        QTest::newRow("tabs stay") << "\tA\t"
                                   << " "
                                   << "\tA\t";
        QTest::newRow("spaces and tabs") << " \t5 \t"
                                         << " \t"
                                         << "5";
        QTest::newRow("blanks inside stay") << "\t a \t b "
                                            << " \t"
                                            << "a \t b";
        QTest::newRow("tabs only") << "\t\t"
                                   << " \t"
                                   << "";
    }
    void trim() {
        QFETCH(QString, text);
        QFETCH(QString, blanks);
        QFETCH(QString, trimmed);
        const std::string t = text.toStdString();
        const std::string b = blanks.toStdString();
        QCOMPARE(QString::fromStdString(std::string(Trim(t, b))), trimmed);
        if (b == " \t")
            QCOMPARE(QString::fromStdString(std::string(Trim(t))), trimmed);
    }

    void sameAsciiWord_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("case") << "Lingua"
                              << "lINGUA" << true;
        QTest::newRow("empty") << ""
                               << "" << true;
        QTest::newRow("longer") << "sc"
                                << "sc " << false;
        QTest::newRow("other letter") << "on"
                                      << "no" << false;
        QTest::newRow("accented letters keep their case") << "Città"
                                                          << "CITTÀ" << false;
        QTest::newRow("brackets are not letters") << "["
                                                  << "{" << false;
    }
    void sameAsciiWord() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(SameAsciiWord(a.toStdString(), b.toStdString()), same);
    }

    // Outside text in a message stays on one line and shows what it holds.
    void quotedText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << QByteArray("1:2:3") << "'1:2:3'";
        QTest::newRow("line ends and tab") << QByteArray("a\r\nb\tc") << "'a\\r\\nb\\tc'";
        QTest::newRow("control and delete") << QByteArray("\x01\x1f\x7f", 3) << "'\\x01\\x1f\\x7f'";
        QTest::newRow("UTF-8 stays") << QByteArray("velocit\xc3\xa0") << "'velocit\u00e0'";
        QTest::newRow("empty") << QByteArray() << "''";
    }
    void quotedText() {
        QFETCH(QByteArray, text);
        QFETCH(QString, quoted);
        QCOMPARE(QString::fromStdString(QuotedText(text.toStdString())), quoted);
    }
};

QTEST_APPLESS_MAIN(TestTextHelpers)
#include "test_text_helpers.moc"
