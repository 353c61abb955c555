#include "flight/Errors.h"
#include "localisation/IniFile.h"
#include "localisation/TextDecoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(bytes) == bytes.size();
}

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kFallback = QStringLiteral(" built-in ");

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

  private slots:
    void readingRules_data();
    void readingRules();
    void missingFileGivesFallback();
    void longValuesAreCut_data();
    void longValuesAreCut();

    void writerUpdatesFile_data();
    void writerUpdatesFile();
    void writerCreatesFileAndLeavesNoTemporary();
    void writtenValueReadsBack();
    void writerFailsWithPath_data();
    void writerFailsWithPath();
    void writerRefusesLineBreakInValue();
    void writerRefusesWhatTheFileEncodingCannotHold();
    void writerReadsBackWhatItWrote();
    void severalKeysGoInOneReplacementOrNone();
    void concurrentWritersLoseNoKey();
};

void TestIniFile::readingRules_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain value") << QByteArray("[Main fleet]\nel1=Run on\n") << "Main fleet"
                                 << "el1"
                                 << "Run on";
    QTest::newRow("section name ignores case")
        << QByteArray("[MAIN FLEET]\nel1=x\n") << "main Fleet"
        << "el1"
        << "x";
    QTest::newRow("key name ignores case") << QByteArray("[Main fleet]\nEL1=x\n") << "Main fleet"
                                           << "el1"
                                           << "x";
    QTest::newRow("key only in its own section")
        << QByteArray("[Calcolo Tempi]\npa=Target\n[interfaccia dcu]\npa=\" Departure at \"\n")
        << "Calcolo Tempi"
        << "pa"
        << "Target";
    QTest::newRow("same key in the other section")
        << QByteArray("[Calcolo Tempi]\npa=Target\n[interfaccia dcu]\npa=\" Departure at \"\n")
        << "interfaccia dcu"
        << "pa"
        << " Departure at ";
    QTest::newRow("key of another section is not found")
        << QByteArray("[FleetSave]\ntasto=Run\n") << "Calcolo Tempi"
        << "tasto" << kFallback;
    QTest::newRow("missing section") << QByteArray("[menu]\nfile=File\n") << "Kestrovia"
                                     << "pp" << kFallback;
    QTest::newRow("missing key") << QByteArray("[menu]\nfile=File\n") << "menu"
                                 << "esci" << kFallback;
    QTest::newRow("rest of line after first equals sign") << QByteArray("[s]\nk=a=b = c\n") << "s"
                                                          << "k"
                                                          << "a=b = c";
    QTest::newRow("blanks and tabs around value and key removed")
        << QByteArray("[s]\n \t k \t= \t two  words \t \n") << "s"
        << "k"
        << "two  words";
    QTest::newRow("unquoted value loses its blanks") << QByteArray("[s]\nk= del \n") << "s"
                                                     << "k"
                                                     << "del";
    QTest::newRow("double quotes keep blanks") << QByteArray("[s]\nk=\" del \"\n") << "s"
                                               << "k"
                                               << " del ";
    QTest::newRow("single quotes keep blanks") << QByteArray("[s]\nk='  Max speed: '\n") << "s"
                                               << "k"
                                               << "  Max speed: ";
    QTest::newRow("quotes after trimming the blanks") << QByteArray("[s]\nk=  \" on \"  \n") << "s"
                                                      << "k"
                                                      << " on ";
    QTest::newRow("only one pair of quotes removed") << QByteArray("[s]\nk=\"\"x\"\"\n") << "s"
                                                     << "k"
                                                     << "\"x\"";
    QTest::newRow("mismatched quotes stay") << QByteArray("[s]\nk=\"x'\n") << "s"
                                            << "k"
                                            << "\"x'";
    QTest::newRow("lone quote stays") << QByteArray("[s]\nk=\"\n") << "s"
                                      << "k"
                                      << "\"";
    QTest::newRow("inner quotes stay") << QByteArray("[s]\nk=\"a\" b\n") << "s"
                                       << "k"
                                       << "\"a\" b";
    QTest::newRow("empty value is empty, not built-in") << QByteArray("[s]\nk=\n") << "s"
                                                        << "k"
                                                        << "";
    QTest::newRow("blanks only is empty") << QByteArray("[s]\nk=  \t \n") << "s"
                                          << "k"
                                          << "";
    QTest::newRow("empty quotes are empty") << QByteArray("[s]\nk=\"\"\n") << "s"
                                            << "k"
                                            << "";
    QTest::newRow("crlf line ends") << QByteArray("[s]\r\nk=\" x \"\r\nj=y\r\n") << "s"
                                    << "k"
                                    << " x ";
    QTest::newRow("last line without line end") << QByteArray("[s]\nk=last") << "s"
                                                << "k"
                                                << "last";
    QTest::newRow("blanks around section name")
        << QByteArray("  [ Main fleet ]  \nel1=x\n") << "Main fleet"
        << "el1"
        << "x";
    QTest::newRow("key before any section is ignored") << QByteArray("k=x\n[s]\nj=y\n") << "s"
                                                       << "k" << kFallback;
    QTest::newRow("comment line is ignored") << QByteArray("[s]\n;k=x\n") << "s"
                                             << "k" << kFallback;
    QTest::newRow("foreign sections and keys are ignored")
        << QByteArray("[x]\nfoo=1\n[s]\nbar=2\nk=v\nbaz\n[y]\nk=w\n") << "s"
        << "k"
        << "v";
    QTest::newRow("first line of a key wins") << QByteArray("[s]\nk=first\nk=second\n") << "s"
                                              << "k"
                                              << "first";
    QTest::newRow("first section of a name wins") << QByteArray("[s]\nj=1\n[S]\nk=second\n") << "s"
                                                  << "k" << kFallback;
}

void TestIniFile::readingRules() {
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("test.lng");
    QVERIFY(WriteBytes(path, content));

    const TIniFile file = TIniFile::Load(path.toStdString());
    QCOMPARE(Q(file.ReadString(section.toStdString(), key.toStdString(), kFallback.toStdString())),
             expected);
    QCOMPARE(file.HasKey(section.toStdString(), key.toStdString()), expected != kFallback);
}

void TestIniFile::missingFileGivesFallback() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const TIniFile file = TIniFile::Load(dir.filePath("absent.lng").toStdString());
    QCOMPARE(Q(file.ReadString("Main fleet", "el1", "Elaborazione eseguita il ")),
             QString("Elaborazione eseguita il "));
    // A folder where the file should be reads like a missing file.
    const TIniFile folder = TIniFile::Load(dir.path().toStdString());
    QCOMPARE(Q(folder.ReadString("s", "k", "d")), QString("d"));
}

void TestIniFile::longValuesAreCut_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expectedCount");
    QTest::addColumn<bool>("quoted");

    QTest::newRow("3000 ascii") << "a" << 3000 << 2047 << false;
    QTest::newRow("2047 stays") << "a" << 2047 << 2047 << false;
    QTest::newRow("2048 cut") << "a" << 2048 << 2047 << false;
    QTest::newRow("quotes do not count") << "b" << 2047 << 2047 << true;
    QTest::newRow("accented letters count as characters")
        << QString::fromUtf8("\xC3\xA0") << 2100 << 2047 << false;
}

void TestIniFile::longValuesAreCut() {
    QFETCH(QString, unit);
    QFETCH(int, count);
    QFETCH(int, expectedCount);
    QFETCH(bool, quoted);

    QString value = unit.repeated(count);
    if (quoted)
        value = '"' + value + '"';
    const TIniFile file = TIniFile::FromText(("[s]\nk=" + value + "\n").toStdString());
    QCOMPARE(Q(file.ReadString("s", "k", "")), unit.repeated(expectedCount));
}

void TestIniFile::writerUpdatesFile_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("new section appended, other lines kept")
        << QByteArray("; my settings\n\n[Other]\nfoo = bar  \n") << "English"
        << QByteArray("; my settings\n\n[Other]\nfoo = bar  \n[Configurazione]\nlingua=English\n");
    QTest::newRow("value replaced in place")
        << QByteArray(
               "[Configurazione]\n; chosen by menu\nlingua=Italiano\nzoom=2\n[x]\nlingua=y\n")
        << "English"
        << QByteArray(
               "[Configurazione]\n; chosen by menu\nlingua=English\nzoom=2\n[x]\nlingua=y\n");
    QTest::newRow("section and key matched without case, crlf kept")
        << QByteArray("[CONFIGURAZIONE]\r\n  LINGUA = \"Italiano\"\r\nother=1\r\n") << "English"
        << QByteArray("[CONFIGURAZIONE]\r\nlingua=English\r\nother=1\r\n");
    QTest::newRow("key added at the end of its section")
        << QByteArray("[Configurazione]\nzoom=2\n\n[Other]\nlingua=no\n") << "English"
        << QByteArray("[Configurazione]\nzoom=2\nlingua=English\n\n[Other]\nlingua=no\n");
    QTest::newRow("last line without line end")
        << QByteArray("[Other]\nfoo=1") << "English"
        << QByteArray("[Other]\nfoo=1\n[Configurazione]\nlingua=English\n");
    QTest::newRow("crlf file gets crlf lines")
        << QByteArray("[Other]\r\nfoo=1\r\n") << "English"
        << QByteArray("[Other]\r\nfoo=1\r\n[Configurazione]\r\nlingua=English\r\n");
    QTest::newRow("value with blanks written without quotes")
        << QByteArray("[Configurazione]\nlingua=a\n") << "My language"
        << QByteArray("[Configurazione]\nlingua=My language\n");
    QTest::newRow("empty name") << QByteArray("[Configurazione]\nlingua=English\n") << ""
                                << QByteArray("[Configurazione]\nlingua=\n");
    QTest::newRow("byte order mark kept")
        << QByteArray("\xEF\xBB\xBF[Configurazione]\nlingua=x\n") << "English"
        << QByteArray("\xEF\xBB\xBF[Configurazione]\nlingua=English\n");
    QTest::newRow("non-utf-8 bytes of other lines kept")
        << QByteArray("[Other]\nnome=Velocit\xE0\n[Configurazione]\nlingua=x\n") << "Italiano"
        << QByteArray("[Other]\nnome=Velocit\xE0\n[Configurazione]\nlingua=Italiano\n");
    QTest::newRow("value in the Windows-1252 that the file is read in")
        << QByteArray("[Other]\nnome=Velocit\xE0\n[Configurazione]\nlingua=x\n")
        << QString::fromUtf8("Espa\xC3\xB1ol")
        << QByteArray("[Other]\nnome=Velocit\xE0\n[Configurazione]\nlingua=Espa\xF1ol\n");
    QTest::newRow("value in the utf-8 that the file is read in")
        << QByteArray("[Other]\nnome=Velocit\xC3\xA0\n") << QString::fromUtf8("Espa\xC3\xB1ol")
        << QByteArray("[Other]\nnome=Velocit\xC3\xA0\n[Configurazione]\nlingua=Espa\xC3\xB1ol\n");
    QTest::newRow("change that would make a Windows-1252 file read as utf-8")
        << QByteArray("[Other]\nnome=Velocit\xC3\xA0\n[Configurazione]\nlingua=Espa\xF1ol\n")
        << "English"
        << QByteArray("[Other]\nnome=Velocit\xC3\x83\xC2\xA0\n[Configurazione]\nlingua=English\n");
    QTest::newRow("lone carriage return ends the file")
        << QByteArray("[Other]\r\nk=\r") << "English"
        << QByteArray("[Other]\r\nk=\r\n[Configurazione]\r\nlingua=English\r\n");
    QTest::newRow("lone carriage return ends the section")
        << QByteArray("[Configurazione]\r\nk=\r") << "English"
        << QByteArray("[Configurazione]\r\nk=\r\nlingua=English\r\n");
    QTest::newRow("blanks at the ends of the value are kept by quotes")
        << QByteArray("[Configurazione]\nlingua=a\n") << " My language "
        << QByteArray("[Configurazione]\nlingua=\" My language \"\n");
    QTest::newRow("enclosing quotes of the value are kept by quotes")
        << QByteArray("[Configurazione]\nlingua=a\n") << "'x'"
        << QByteArray("[Configurazione]\nlingua=\"'x'\"\n");
}

void TestIniFile::writerUpdatesFile() {
    QFETCH(QByteArray, before);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("kestrovia.ini");
    QVERIFY(WriteBytes(path, before));
    WriteIniString(path.toStdString(), "Configurazione", "lingua", value.toStdString());
    QCOMPARE(ReadBytes(path), after);
}

void TestIniFile::writerCreatesFileAndLeavesNoTemporary() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("kestrovia.ini");
    WriteIniString(path.toStdString(), "Configurazione", "lingua", "English");
    QCOMPARE(ReadBytes(path), QByteArray("[Configurazione]\nlingua=English\n"));
    WriteIniString(path.toStdString(), "Configurazione", "lingua", "Italiano");
    QCOMPARE(ReadBytes(path), QByteArray("[Configurazione]\nlingua=Italiano\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"kestrovia.ini"});
}

void TestIniFile::writtenValueReadsBack() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath("kestrovia.ini").toStdString();
    WriteIniString(path, "Configurazione", "lingua",
                   "Fran\xC3\xA7"
                   "ais");
    QCOMPARE(Q(TIniFile::Load(path).ReadString("configurazione", "LINGUA", "")),
             QString::fromUtf8("Fran\xC3\xA7"
                               "ais"));
}

void TestIniFile::writerFailsWithPath_data() {
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");

    QTest::newRow("parent folder missing") << "missing/kestrovia.ini"
                                           << "" << "No such file or directory";
    QTest::newRow("parent is a regular file") << "plain/kestrovia.ini"
                                              << "file" << "Not a directory";
    QTest::newRow("the path is a folder") << "plain"
                                          << "folder" << "Is a directory";
}

void TestIniFile::writerFailsWithPath() {
    QFETCH(QString, relativePath);
    QFETCH(QString, setup);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (setup == "file")
        QVERIFY(WriteBytes(dir.filePath("plain"), "not a folder\n"));
    if (setup == "folder")
        QVERIFY(QDir(dir.path()).mkdir("plain"));
    const QStringList entriesBefore =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const std::string path = dir.filePath(relativePath).toStdString();
    try {
        WriteIniString(path, "Configurazione", "lingua", "English");
        QFAIL("no error");
    } catch (const EKestrovia& e) {
        // The message keeps the system's reason.
        QCOMPARE(QString::fromUtf8(e.what()), "Unable to write to " + Q(path) + ": " + reason);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             entriesBefore);
    if (setup == "file")
        QCOMPARE(ReadBytes(dir.filePath("plain")), QByteArray("not a folder\n"));
}

void TestIniFile::writerRefusesLineBreakInValue() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("kestrovia.ini");
    QVERIFY(WriteBytes(path, "[Configurazione]\nlingua=Italiano\n"));
    QVERIFY_THROWS_EXCEPTION(
        EKestrovia, WriteIniString(path.toStdString(), "Configurazione", "lingua", "Eng\nlish"));
    QCOMPARE(ReadBytes(path), QByteArray("[Configurazione]\nlingua=Italiano\n"));
}

void TestIniFile::writerRefusesWhatTheFileEncodingCannotHold() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("kestrovia.ini");
    const QByteArray before("[Other]\nnome=Velocit\xE0\n[Configurazione]\nlingua=Italiano\n");
    QVERIFY(WriteBytes(path, before));
    try {
        WriteIniString(path.toStdString(), "Configurazione", "lingua",
                       "\xE6\x97\xA5\xE6\x9C\xAC"); // not in Windows-1252
        QFAIL("no error");
    } catch (const EKestrovia& e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 "Unable to write to " + path +
                     ": the file's encoding (Windows-1252) cannot hold the value of lingua");
    }
    QCOMPARE(ReadBytes(path), before);
}

namespace {

// Ini files as people and other programs write them: any case, blanks,
// quotes, comments, stray lines, both line ends, a lone carriage return at
// the end, a byte order mark, utf-8 or Windows-1252 text.
class TIniGenerator {
  public:
    explicit TIniGenerator(unsigned seed) : m_random(seed) {}

    static inline const std::vector<std::string> kSections = {"configurazione", "other", "s",
                                                              "main fleet"};
    static inline const std::vector<std::string> kKeys = {"lingua", "k", "foo", "zoom"};
    // Values to write: plain, accented, empty, blanks and quotes at the ends,
    // text that reads as utf-8 when written in Windows-1252, no Windows-1252.
    static inline const std::vector<std::string> kNewValues = {"English",
                                                               "Espa\xC3\xB1ol",
                                                               "Fran\xC3\xA7"
                                                               "ais",
                                                               "",
                                                               "My language",
                                                               " padded ",
                                                               "'q'",
                                                               "\"",
                                                               "\xC3\x83\xC2\xB1",
                                                               "x=y",
                                                               "\xE2\x82\xAC",
                                                               "\xE6\x97\xA5"};

    std::string File() {
        std::string out;
        // 0 ascii, 1 utf-8, 2 Windows-1252, 3 Windows-1252 whose only byte
        // foreign to utf-8 is in one line (a change there can make it utf-8).
        const int encoding = Pick(4);
        if (Pick(6) == 0)
            out += "\xEF\xBB\xBF";
        const std::string eol = Pick(2) == 0 ? "\n" : "\r\n";
        const int lines = Pick(12);
        const int foreignLine = Pick(lines + 1);
        std::string section;
        m_lines.clear();
        for (int i = 0; i < lines; ++i) {
            switch (Pick(6)) {
            case 0:
                section = One(kSections);
                out += Blanks() + "[" + Blanks() + Cased(section) + Blanks() + "]" + Blanks();
                break;
            case 1:
            case 2:
            case 3: {
                const std::string key = One(kKeys);
                out += Blanks() + Cased(key) + Blanks() + "=" + Value(encoding);
                if (encoding == 3 && i == foreignLine)
                    out += "\xF1";
                if (!section.empty())
                    m_lines.emplace_back(section, key);
                break;
            }
            case 4:
                out += Pick(2) == 0 ? ";" + Value(encoding) : std::string();
                break;
            default:
                out += Value(encoding); // a line without "=" or a stray one
                break;
            }
            const bool last = i + 1 == lines;
            if (!last)
                out += Pick(8) == 0 ? (eol == "\n" ? "\r\n" : "\n") : eol;
            else
                out += std::vector<std::string>{"", "\r", eol}[Pick(3)];
        }
        return out;
    }

    std::string NewValue() { return One(kNewValues); }
    // Mostly a key the file has, else any.
    std::pair<std::string, std::string> Target() {
        auto [section, key] = !m_lines.empty() && Pick(3) != 0
                                  ? m_lines[Pick(static_cast<int>(m_lines.size()))]
                                  : std::pair{One(kSections), One(kKeys)};
        return {Cased(section), Cased(key)};
    }

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    const std::string& One(const std::vector<std::string>& from) {
        return from[Pick(static_cast<int>(from.size()))];
    }
    std::string Blanks() { return std::string(Pick(3) == 0 ? Pick(3) : 0, Pick(2) ? ' ' : '\t'); }
    std::string Cased(std::string name) {
        for (char& c : name)
            if (Pick(3) == 0 && c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return name;
    }
    std::string Value(int encoding) {
        static const std::vector<std::string> ascii = {"a", "B", " ", "=", "\"", "'", "\t", "9"};
        static const std::vector<std::string> utf8 = {"\xC3\xA0", "\xC3\xB1", "\xE2\x82\xAC",
                                                      "\xC3\x83\xC2\xB1"};
        // Windows-1252 bytes, among them pairs that also form utf-8.
        static const std::vector<std::string> cp1252 = {"\xE0", "\xF1", "\x80", "\xC3\xB1", "\x81"};
        static const std::vector<std::string> cp1252LikeUtf8 = {"\xC3\xB1", "\xC3\xA0"};
        std::string v;
        const int length = Pick(8);
        for (int i = 0; i < length; ++i) {
            if (encoding == 1 && Pick(4) == 0)
                v += One(utf8);
            else if (encoding == 2 && Pick(4) == 0)
                v += One(cp1252);
            else if (encoding == 3 && Pick(4) == 0)
                v += One(cp1252LikeUtf8);
            else
                v += One(ascii);
        }
        return v;
    }

    std::mt19937 m_random;
    std::vector<std::pair<std::string, std::string>> m_lines; // keys in a section
};

} // namespace

// Changing one key never changes what another key reads, and the key reads
// what was written; a value the file's encoding cannot hold is refused and
// leaves the file as it was.
void TestIniFile::writerReadsBackWhatItWrote() {
    // Thousands of saves: in memory where the system offers it, as each save
    // waits for the disk.
    const QString shm = QStringLiteral("/dev/shm");
    QTemporaryDir dir(QFileInfo(shm).isDir() && QFileInfo(shm).isWritable()
                          ? shm + QStringLiteral("/kestrovia-ini-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/kestrovia-ini-XXXXXX"));
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath("kestrovia.ini").toStdString();
    const std::string absent = "\x01"
                               "absent";
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        TIniGenerator generator(seed);
        const std::string before = generator.File();
        const auto [section, key] = generator.Target();
        const std::string value = generator.NewValue();
        QVERIFY(WriteBytes(QString::fromStdString(path), QByteArray::fromStdString(before)));
        const TIniFile old = TIniFile::Load(path);
        const QString context =
            QStringLiteral("seed %1, [%2] %3=%4, file: %5")
                .arg(seed)
                .arg(Q(section), Q(key), Q(value),
                     QString::fromLatin1(
                         QByteArray::fromStdString(before).toPercentEncoding(" []=;'\"")));
        try {
            WriteIniString(path, section, key, value);
        } catch (const EKestrovia& e) {
            // Only a Windows-1252 file refuses, and only what it cannot hold.
            std::string_view body = before;
            if (body.starts_with("\xEF\xBB\xBF"))
                body.remove_prefix(3);
            QVERIFY2(!IsValidUtf8(body) && value.find("\xE6") != std::string::npos,
                     qPrintable(context));
            QCOMPARE(ReadBytes(QString::fromStdString(path)), QByteArray::fromStdString(before));
            continue;
        }
        const TIniFile now = TIniFile::Load(path);
        for (const std::string& s : TIniGenerator::kSections) {
            for (const std::string& k : TIniGenerator::kKeys) {
                const bool changed =
                    QString::fromStdString(s).compare(Q(section), Qt::CaseInsensitive) == 0 &&
                    QString::fromStdString(k).compare(Q(key), Qt::CaseInsensitive) == 0;
                const std::string expected = changed ? value : old.ReadString(s, k, absent);
                QVERIFY2(
                    now.ReadString(s, k, absent) == expected,
                    qPrintable(context + QStringLiteral(" [%1] %2 reads %3")
                                             .arg(Q(s), Q(k), Q(now.ReadString(s, k, absent)))));
            }
        }
    }
}

QTEST_APPLESS_MAIN(TestIniFile)
#include "test_IniFile.moc"

void TestIniFile::severalKeysGoInOneReplacementOrNone() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("kestrovia.ini");
    QVERIFY(WriteBytes(path, "; mine\n[Window]\nLeft=1\n"));
    WriteIniStrings(path.toStdString(), {{"Window", "Left", "5"},
                                         {"Window", "Top", "6"},
                                         {"Universe", "Galaxies", "7"}});
    QCOMPARE(ReadBytes(path),
             QByteArray("; mine\n[Window]\nLeft=5\nTop=6\n[Universe]\nGalaxies=7\n"));

    // One value that cannot be written: none of the others is.
    const QByteArray before = ReadBytes(path);
    QVERIFY_THROWS_EXCEPTION(EKestrovia, WriteIniStrings(path.toStdString(),
                                                         {{"Window", "Left", "8"},
                                                          {"Window", "Top", "line\nbreak"}}));
    QCOMPARE(ReadBytes(path), before);
    // The writers' lock file is gone when they are.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kestrovia.ini"});
}

// Two processes set keys of their own in one file, a few hundred times each:
// every read-change-replace is under the shared lock, so no key is lost.
void TestIniFile::concurrentWritersLoseNoKey() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath("kestrovia.ini").toStdString();
    constexpr int kRounds = 300;
    std::vector<pid_t> writers;
    for (const char* name : {"A", "B"}) {
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            int status = 0;
            try {
                for (int i = 0; i < kRounds; ++i)
                    WriteIniString(path, i % 2 ? "Window" : "Universe",
                                   std::string(name) + std::to_string(i), std::to_string(i));
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        writers.push_back(pid);
    }
    for (const pid_t pid : writers) {
        int status = -1;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
    const TIniFile ini = TIniFile::Load(path);
    int lost = 0;
    for (const char* name : {"A", "B"})
        for (int i = 0; i < kRounds; ++i)
            if (ini.ReadString(i % 2 ? "Window" : "Universe", std::string(name) + std::to_string(i),
                               "") != std::to_string(i))
                ++lost;
    QCOMPARE(lost, 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kestrovia.ini"});
}
