#include "flight/Errors.h"
#include "localisation/IniFile.h"
#include "localisation/TextDecoding.h"
#include "support/FileBytes.h"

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

class TestIniFileWrites : public QObject {
    Q_OBJECT

  private slots:
    void writerReadsBackWhatItWrote();
    void severalKeysGoInOneReplacementOrNone();
    void concurrentWritersLoseNoKey();
};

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
void TestIniFileWrites::writerReadsBackWhatItWrote() {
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

void TestIniFileWrites::severalKeysGoInOneReplacementOrNone() {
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
void TestIniFileWrites::concurrentWritersLoseNoKey() {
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

QTEST_APPLESS_MAIN(TestIniFileWrites)
#include "test_IniFile_writes.moc"
