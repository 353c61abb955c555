// What a start finds wrong in its files is told in the language the start
// shows: the system's on the very first start (else English), the stored one
// later; the faults inside the messages too, not the core's English words.

#include "Main.h"
#include "MessageBoxes.h"
#include "localisation/IniFile.h"
#include "support/MainWindowTest.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

namespace {

// A text of a shipped language file.
QString Lng(const QString& language, const char* section, const char* key) {
    const QString path =
        QStringLiteral(KESTROVIA_SOURCE_DIR "/lang/") + language + QStringLiteral(".lng");
    return QString::fromStdString(TIniFile::Load(path.toStdString()).ReadString(section, key, "?"));
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestStartLanguage : public TMainWindowTest {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(StartMainTest()); }
    void cleanup() { EndTest(); }

    void damagedFilesAreToldInTheLanguageOfTheStart_data() {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<QString>("stored"); // in kestrovia.ini; empty: the very first start
        QTest::addColumn<QString>("shown");  // the language the start shows
        QTest::addColumn<bool>("pipe");      // flotta.dat a pipe, else too short
        QTest::newRow("first start, Croatian system") << QLocale(QLocale::Croatian) << ""
                                                      << "Hrvatski" << false;
        QTest::newRow("first start, Croatian system, a pipe") << QLocale(QLocale::Croatian) << ""
                                                              << "Hrvatski" << true;
        QTest::newRow("first start, Turkish system") << QLocale(QLocale::Turkish) << ""
                                                     << "Turkce" << false;
        QTest::newRow("first start, language not shipped") << QLocale(QLocale::Japanese) << ""
                                                           << "English" << false;
        QTest::newRow("stored Polish on a German system") << QLocale(QLocale::German) << "Polski"
                                                          << "Polski" << true;
        QTest::newRow("stored Italian") << QLocale(QLocale::Croatian) << "Italiano"
                                        << "Italiano" << false;
    }

    void damagedFilesAreToldInTheLanguageOfTheStart() {
        QFETCH(QLocale, system);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(bool, pipe);
        QStringList all;
        for (const QString& file :
             QDir(QStringLiteral(KESTROVIA_SOURCE_DIR "/lang")).entryList({"*.lng"}))
            all << file.chopped(4);
        ShipLanguages(all);
        if (pipe)
            QVERIFY(::mkfifo(QFile::encodeName(DataPath()).constData(), 0600) == 0);
        else
            QVERIFY(Write(DataPath(), QByteArray(100, 'x')));
        // A later start also reads a universe value that cannot be used; it
        // is told before the window shows, in the stored language too.
        if (!stored.isEmpty())
            QVERIFY(Write(IniPath(), "[Configurazione]\nlingua=" + stored.toUtf8() +
                                         "\n\n[Universe]\nGalaxies=0\n"));

        auto window = Open(system);
        const QString tooShort =
            Lng(shown, "Kestrovia", "filecorto").arg(QString::number(kFleetRecordSize));
        QStringList expected;
        if (!stored.isEmpty())
            expected << boxes::ErrorText(
                Lng(shown, "Finestra Universo", "galassie") + QStringLiteral(": ") +
                Lng(shown, "Finestra Universo", "fuoriintervallo")
                    .arg(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("99")));
        const QString why =
            pipe ? Lng(shown, "Kestrovia", "filenonnormale").arg(DataPath()) : tooShort;
        expected << boxes::ErrorText(
            Lng(shown, "Kestrovia", "flottainutilizzabile").arg(DataPath(), why));
        QStringList told;
        for (const boxes::Shown& box : m_boxes)
            told << box.text;
        QCOMPARE(told, expected);

        // Loading a file that is no fleet says why in the same language.
        const QString name = m_dir->filePath(QStringLiteral("readme.flt"));
        QVERIFY(Write(name, "# Kestrovia\nA utility for players.\n"));
        m_dialogs.name = name;
        m_boxes.clear();
        QTest::mouseClick(Find<QToolButton>(*window, "SpeedButton2"), Qt::LeftButton);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(
            m_boxes[0].text,
            boxes::ErrorText(Lng(shown, "Kestrovia", "caricamentofallito").arg(name, tooShort)));
    }
};

QTEST_MAIN(TestStartLanguage)
#include "test_start_language.moc"
