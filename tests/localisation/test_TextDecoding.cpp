/*
 * Checks how bytes of unknown encoding become UTF-8: a leading byte order mark is dropped, valid
 * UTF-8 passes unchanged, and other input is read as Windows-1252. The table drives
 * DecodeTextFile, a loop covers Windows1252ToUtf8 byte by byte, and the last test shows that
 * TIniFile::Load applies the same decoding to a file on disk.
 */
#include "localisation/IniFile.h"
#include "localisation/TextDecoding.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestTextDecoding : public QObject {
    Q_OBJECT

  private slots:
    void decodes_data();
    void decodes();
    void everyWindows1252ByteIsOneCharacter();
    void languageFileIsDecodedWhenRead();
};

void TestTextDecoding::decodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("utf8");

    QTest::newRow("ascii stays") << QByteArray("el1=Run on ") << QByteArray("el1=Run on ");
    QTest::newRow("utf-8 stays") << QByteArray("Velocit\xC3\xA0 \xE2\x82\xAC \xF0\x9F\x9A\x80")
                                 << QByteArray("Velocit\xC3\xA0 \xE2\x82\xAC \xF0\x9F\x9A\x80");
    QTest::newRow("utf-8 bom dropped")
        << QByteArray("\xEF\xBB\xBF[menu]\nfile=F\xC3\xA0") << QByteArray("[menu]\nfile=F\xC3\xA0");
    QTest::newRow("windows-1252 a grave")
        << QByteArray("Velocit\xE0") << QByteArray("Velocit\xC3\xA0");
    QTest::newRow("windows-1252 euro and quotes")
        << QByteArray("\x80 \x93x\x94") << QByteArray("\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D");
    QTest::newRow("undefined byte 0x81 kept as control")
        << QByteArray("a\x81") << QByteArray("a\xC2\x81");
    // The choice is made for the whole input. C3 A0 alone would be à, but the lone E0 is invalid
    // UTF-8, so C3, A0 and E0 are converted one by one and give three characters.
    QTest::newRow("one bad byte makes the whole file windows-1252")
        << QByteArray("\xC3\xA0 \xE0") << QByteArray("\xC3\x83\xC2\xA0 \xC3\xA0");
    // C0 AF would be a two-byte spelling of "/", which fits in one byte, and UTF-8 forbids such
    // longer forms.
    QTest::newRow("overlong form is not utf-8")
        << QByteArray("\xC0\xAF") << QByteArray("\xC3\x80\xC2\xAF");
    QTest::newRow("surrogate is not utf-8")
        << QByteArray("\xED\xA0\x80") << QByteArray("\xC3\xAD\xC2\xA0\xE2\x82\xAC");
    QTest::newRow("truncated sequence is not utf-8")
        << QByteArray("ab\xE2\x82") << QByteArray("ab\xC3\xA2\xE2\x80\x9A");
    // The mark goes even when the rest is not UTF-8; otherwise its three bytes would show up as
    // three Windows-1252 characters.
    QTest::newRow("bom before windows-1252 text")
        << QByteArray("\xEF\xBB\xBFpi\xF9") << QByteArray("pi\xC3\xB9");
}

void TestTextDecoding::decodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, utf8);
    const std::string decoded = DecodeTextFile(std::string_view(bytes.constData(), bytes.size()));
    QCOMPARE(QByteArray::fromStdString(decoded), utf8);
    QVERIFY(IsValidUtf8(decoded));
}

void TestTextDecoding::everyWindows1252ByteIsOneCharacter() {
    for (int b = 1; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const std::string text = Windows1252ToUtf8(std::string_view(&byte, 1));
        QVERIFY2(IsValidUtf8(text), qPrintable(QString::number(b, 16)));
        QCOMPARE(QString::fromStdString(text).size(), 1);
        // Outside 80 to 9F, Windows-1252 codes equal the Unicode code points, so the byte value
        // itself is the expected character.
        if (b < 0x80 || b >= 0xA0)
            QCOMPARE(QString::fromStdString(text).at(0).unicode(), static_cast<char16_t>(b));
    }
    QCOMPARE(QString::fromStdString(Windows1252ToUtf8("\x9F")), QString(QChar(0x0178)));
}

void TestTextDecoding::languageFileIsDecodedWhenRead() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Italiano.lng");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[interfaccia dcu]\r\nmv=\"  Max velocit\xE0: \"\r\n");
    // Closing flushes the buffered bytes, so that Load finds the full content.
    f.close();

    const TIniFile file = TIniFile::Load(path.toStdString());
    QCOMPARE(QString::fromStdString(file.ReadString("interfaccia dcu", "mv", "")),
             QString::fromUtf8("  Max velocit\xC3\xA0: "));
}

QTEST_APPLESS_MAIN(TestTextDecoding)
#include "test_TextDecoding.moc"
