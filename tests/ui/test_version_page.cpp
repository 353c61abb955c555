// The version page's reading: the two keys and what a check makes of them.

#include "net/VersionPage.h"

#include <QtTest>

class TestVersionPage : public QObject {
    Q_OBJECT

  private slots:
    void extractValue_data();
    void extractValue();
    void readVersionPage_data();
    void readVersionPage();
};

void TestVersionPage::extractValue_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << R"(x kestrovia_ver="1.2" y)"
                           << "1.2";
    QTest::newRow("key at the start") << R"(kestrovia_ver="9.9"rest)"
                                      << "9.9";
    QTest::newRow("first of two") << R"(kestrovia_ver="1" kestrovia_ver="2")"
                                  << "1";
    QTest::newRow("no closing quote") << R"(abc kestrovia_ver="1.2.3)"
                                      << "1.2.3";
    QTest::newRow("empty value") << R"(kestrovia_ver="")"
                                 << "";
    QTest::newRow("no key: from the 15th character") << R"(0123456789abcdEFG"HI)"
                                                     << "EFG";
    QTest::newRow("no key, short page") << "short"
                                        << "";
    QTest::newRow("no key, no quote") << "0123456789abcdRest of page"
                                      << "Rest of page";
}

void TestVersionPage::extractValue() {
    QFETCH(QString, page);
    QFETCH(QString, value);
    QCOMPARE(ExtractValue(page, VersionKey), value);
}

void TestVersionPage::readVersionPage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("local");
    QTest::addColumn<bool>("holdsVersion");
    QTest::addColumn<QString>("published");
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QString>("address");
    QTest::newRow("same") << R"(kestrovia_ver="0.1.1.99" kestrovia_url="https://k.example/a")"
                          << "0.1.1.99" << true << "0.1.1.99" << false << "";
    QTest::newRow("newer") << R"(kestrovia_url="https://k.example/a" kestrovia_ver="0.1.2.0")"
                           << "0.1.1.99" << true << "0.1.2.0" << true << "https://k.example/a";
    QTest::newRow("older counts as new") << R"(kestrovia_ver="0.1.0.1" kestrovia_url="u")"
                                         << "0.1.1.99" << true << "0.1.0.1" << true << "u";
    QTest::newRow("case counts") << R"(kestrovia_ver="A" kestrovia_url="u")"
                                 << "a" << true << "A" << true << "u";
    QTest::newRow("both empty") << R"(xx kestrovia_ver="" yy)"
                                << "" << true << "" << false << "";
    QTest::newRow("same without address") << R"(kestrovia_ver="0.1.1.99")"
                                          << "0.1.1.99" << true << "0.1.1.99" << false << "";
    // Without the keys the page is no version page (an error page, say).
    QTest::newRow("no keys") << "<title>404 Not Found</title>"
                             << "0.1.1.99" << false << "" << false << "";
    QTest::newRow("new without address") << R"(kestrovia_ver="0.1.2.0")"
                                         << "0.1.1.99" << false << "" << false << "";
    QTest::newRow("address only") << R"(kestrovia_url="https://k.example/a")"
                                  << "" << false << "" << false << "";
}

void TestVersionPage::readVersionPage() {
    QFETCH(QString, page);
    QFETCH(QString, local);
    QFETCH(bool, holdsVersion);
    QFETCH(QString, published);
    QFETCH(bool, isNew);
    QFETCH(QString, address);
    const TVersionPage found = ReadVersionPage(page, local);
    QCOMPARE(found.holdsVersion, holdsVersion);
    QCOMPARE(found.published, published);
    QCOMPARE(found.isNew, isNew);
    QCOMPARE(found.address, address);
}

QTEST_APPLESS_MAIN(TestVersionPage)
#include "test_version_page.moc"
