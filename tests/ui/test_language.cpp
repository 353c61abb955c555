// Languages on the real windows: the "Lingua" menu built from the working
// folder's lang folder, and a pick loading from the program's lang folder.
// Offscreen, each test with its own folders.

#include "Falange.h"
#include "LanguageMenu.h"
#include "Main.h"
#include "MessageBoxes.h"
#include "RadioGroup.h"
#include "Shortcuts.h"
#include "SpinEdit.h"
#include "flight/Interfaccia.h"
#include "localisation/IniFile.h"
#include "localisation/LanguagePass.h"
#include "support/LanguageWindowTest.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
class TestLanguage : public TLanguageWindowTest {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(StartLanguageTest()); }
    void cleanup() { EndLanguageTest(); }

    // ------------------------------------------------------------ menu

    void menuEntries_data() {
        QTest::addColumn<QStringList>("files");   // in the working folder's lang
        QTest::addColumn<QStringList>("folders"); // likewise, as folders
        QTest::addColumn<QStringList>("captions");

        QTest::newRow("two languages") << QStringList{"Italiano.lng", "English.lng"}
                                       << QStringList{} << QStringList{"English", "Italiano"};
        QTest::newRow("sorted ignoring case")
            << QStringList{"italiano.lng", "Zulu.lng", "English.lng", "deutsch.lng"}
            << QStringList{} << QStringList{"deutsch", "English", "italiano", "Zulu"};
        QTest::newRow("second English") << QStringList{"English.lng", "English.old.lng"}
                                        << QStringList{} << QStringList{"English", "English"};
        QTest::newRow("empty name") << QStringList{".lng"} << QStringList{} << QStringList{""};
        QTest::newRow("ampersand") << QStringList{"R&D.lng"} << QStringList{} << QStringList{"R&D"};
        QTest::newRow("a folder counts")
            << QStringList{} << QStringList{"Folder.lng"} << QStringList{"Folder"};
        QTest::newRow("other files")
            << QStringList{"English.txt", "English.bmp", "lng"} << QStringList{} << QStringList{};
    }

    void menuEntries() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, captions);
        for (const QString& file : files)
            QVERIFY(WriteFile(WorkingLang(file), LanguageNaming(file)));
        for (const QString& folder : folders)
            QVERIFY(QDir().mkpath(WorkingLang(folder)));
        Start();

        // Sorted by name, ignoring case.
        const QStringList expected = captions;

        QStringList shown;
        QSet<QChar> accelerators;
        for (QAction* entry : LanguageMenu()->actions()) {
            shown.append(Visible(entry->text()));
            const QChar key = Accelerator(entry->text());
            QCOMPARE(key.isNull(), Visible(entry->text()).isEmpty());
            QVERIFY2(!accelerators.contains(key), qPrintable(entry->text()));
            accelerators.insert(key);
        }
        QCOMPARE(shown, expected);
        QVERIFY(m_boxes.isEmpty());
    }

    void missingLangFolderLeavesTheMenuEmpty() {
        QVERIFY(QDir(WorkingLang()).removeRecursively());
        Start();
        QVERIFY(LanguageMenu()->actions().isEmpty());
        QVERIFY(m_boxes.isEmpty());
    }

    void withoutAWorkingLangFolderTheProgramsLanguagesAreListed() {
        ShipLanguages();
        QImage flag(16, 16, QImage::Format_RGB32);
        flag.fill(Qt::red);
        QVERIFY(flag.save(ProgramLang(QStringLiteral("English.bmp")), "BMP"));
        QVERIFY(QDir(WorkingLang()).removeRecursively());
        Start();
        QStringList shown;
        for (QAction* entry : LanguageMenu()->actions())
            shown.append(Visible(entry->text()));
        shown.sort();
        QCOMPARE(shown, (QStringList{"English", "Italiano"}));
        QVERIFY(!Entry(QStringLiteral("English"))->icon().isNull());

        Entry(QStringLiteral("English"))->trigger();
        QCOMPARE(Find<QGroupBox>("GroupBox4")->title(), English("Composizione flotta", "titolo"));
        QVERIFY(m_boxes.isEmpty());
    }

    void entriesShowTheLanguagesOwnNames() {
        // The files' names are plain ASCII; the menu shows what each file calls
        // its language, and a pick loads and stores by the file's name.
        for (const char* name : {"Espanol.lng", "Turkce.lng", "English.lng"}) {
            const QString from = SourceLang + QLatin1Char('/') + QLatin1String(name);
            QVERIFY(QFile::copy(from, ProgramLang(QLatin1String(name))));
            QVERIFY(QFile::copy(from, WorkingLang(QLatin1String(name))));
        }
        QVERIFY(WriteFile(WorkingLang(QStringLiteral("Klingon.lng")), "[menu]\nfile=File\n"));
        QVERIFY(WriteFile(ProgramLang(QStringLiteral("Klingon.lng")), "[menu]\nfile=File\n"));
        Start();
        QStringList shown, names;
        for (QAction* entry : LanguageMenu()->actions()) {
            shown.append(Visible(entry->text()));
            names.append(LanguageNameOfEntry(entry));
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("English"), QStringLiteral("Español"),
                                     QStringLiteral("Klingon"), QStringLiteral("Türkçe")}));
        QCOMPARE(names, (QStringList{"English", "Espanol", "Klingon", "Turkce"}));

        Entry(QStringLiteral("Türkçe"))->trigger();
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(ReadConfiguredLanguage(IniPath().toStdString()), std::string("Turkce"));
        QCOMPARE(Caption("Label1"),
                 QString::fromStdString(TIniFile::Load((SourceLang + "/Turkce.lng").toStdString())
                                            .ReadString("Kestrovia", "pp", "?")));
        QVERIFY(Entry(QStringLiteral("Türkçe"))->isChecked());
        Stop();
        // The next start checks the stored file's entry.
        Start();
        QVERIFY(Entry(QStringLiteral("Türkçe"))->isChecked());
    }

    void aWorkingLangFolderIsListedEvenWhenTheProgramHasOne() {
        ShipLanguages();
        QVERIFY(QFile::remove(WorkingLang(QStringLiteral("Italiano.lng"))));
        Start();
        QCOMPARE(LanguageMenu()->actions().size(), 1);
        QCOMPARE(Visible(LanguageMenu()->actions().constFirst()->text()),
                 QStringLiteral("English"));
    }

    void acceleratorCaptions_data() {
        QTest::addColumn<QStringList>("plain");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("first free letter") << QStringList{"English", "English", "Esci", "E"}
                                           << QStringList{"&English", "E&nglish", "E&sci", "E"};
        QTest::newRow("case does not matter")
            << QStringList{"about", "About"} << QStringList{"&about", "A&bout"};
        QTest::newRow("literal ampersand")
            << QStringList{"R&D", "RD"} << QStringList{"&R&&D", "R&D"};
        QTest::newRow("blanks and signs skipped")
            << QStringList{" (x)", "", "&&"} << QStringList{" (&x)", "", "&&&&"};
        QTest::newRow("digits") << QStringList{"1", "1a"} << QStringList{"&1", "1&a"};
    }

    void acceleratorCaptions() {
        QFETCH(QStringList, plain);
        QFETCH(QStringList, shown);
        QList<QChar> used;
        QStringList got;
        for (const QString& caption : plain)
            got.append(CaptionWithAccelerator(caption, used));
        QCOMPARE(got, shown);
        for (qsizetype i = 0; i < plain.size(); ++i)
            QCOMPARE(Visible(got[i]), plain[i]);
    }

    void icons() {
        ShipLanguages();
        QImage flag(16, 16, QImage::Format_RGB32);
        flag.fill(Qt::red);
        QVERIFY(flag.save(WorkingLang(QStringLiteral("English.bmp")), "BMP"));
        QVERIFY(WriteFile(WorkingLang(QStringLiteral("Broken.lng")), "x"));
        QVERIFY(WriteFile(WorkingLang(QStringLiteral("Broken.bmp")), "not a bitmap"));
        QVERIFY(WriteFile(WorkingLang(QStringLiteral("Folder.lng")), "x"));
        QVERIFY(QDir().mkpath(WorkingLang(QStringLiteral("Folder.bmp"))));
        // A stored fleet: start-up must still load it after the failed icon.
        TFleet stored{};
        InitFleet(stored);
        SetShipCount(stored, 1, 5);
        stored.HomeGalaxy = 3;
        SaveFleet(stored, QDir(m_program).filePath(QStringLiteral("flotta.dat")).toStdString());

        Start();
        QCOMPARE(LanguageMenu()->actions().size(), 4);
        QVERIFY(!Entry(QStringLiteral("English"))->icon().isNull());
        QVERIFY(Entry(QStringLiteral("Italiano"))->icon().isNull());
        QVERIFY(Entry(QStringLiteral("Folder"))->icon().isNull());
        QVERIFY(Entry(QStringLiteral("Broken"))->icon().isNull());

        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(m_boxes[0].title, QStringLiteral("Kestrovia"));
        QVERIFY2(m_boxes[0].text.contains(QStringLiteral("Broken.bmp")),
                 qPrintable(m_boxes[0].text));
        QVERIFY(m_boxes[0].text.endsWith(QLatin1Char('.')));

        // The rest of the start-up ran.
        QVERIFY(m_main->windowTitle().startsWith(QStringLiteral("Kestrovia v")));
        QCOMPARE(Find<QLineEdit>("FlottaEd1")->text(), QStringLiteral("5"));
        QCOMPARE(Find<QLineEdit>("Edit1")->text(), QStringLiteral("3"));
        QCOMPARE(m_main->Fleet().FleetSpeed, Ship(stored, 1).Speed);
        QVERIFY(!m_main->FleetLoadFailed());
    }

    // ------------------------------------------------------------ picking

    void pickLoadsFromTheProgramFolderAndStores_data() {
        QTest::addColumn<QString>("entryFile"); // in the working folder's lang
        QTest::addColumn<QString>("entry");     // its caption as shown
        QTest::addColumn<QString>("loaded");    // the file read from the program's lang
        QTest::addColumn<QString>("stored");

        QTest::newRow("plain") << "Klingon.lng"
                               << "Klingon"
                               << "Klingon.lng"
                               << "Klingon";
        QTest::newRow("second English") << "English.old.lng"
                                        << "English"
                                        << "English.lng"
                                        << "English";
        QTest::newRow("empty name") << ".lng"
                                    << ""
                                    << ".lng"
                                    << "";
        QTest::newRow("ampersand") << "R&D.lng"
                                   << "R&D"
                                   << "RD.lng"
                                   << "RD";
    }

    void pickLoadsFromTheProgramFolderAndStores() {
        QFETCH(QString, entryFile);
        QFETCH(QString, entry);
        QFETCH(QString, loaded);
        QFETCH(QString, stored);
        // The working folder's copy says otherwise: only the name counts.
        QVERIFY(WriteFile(WorkingLang(entryFile), LanguageNaming(QStringLiteral("wrong folder"))));
        QVERIFY(WriteFile(ProgramLang(loaded), LanguageNaming(QStringLiteral("Loaded planet"))));
        // Not the very first start (which would take English.lng): an empty
        // kestrovia.ini names no language.
        QVERIFY(WriteFile(IniPath(), QByteArray()));
        Start();
        // Without a stored language the start loads ".lng", which the empty name picks too.
        QCOMPARE(Caption("Label1"), stored.isEmpty() ? QStringLiteral("Loaded planet")
                                                     : QStringLiteral("Pianeta di Partenza"));
        QVERIFY(ReadFile(IniPath()).isEmpty());

        Entry(entry)->trigger();
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(Caption("Label1"), QStringLiteral("Loaded planet"));
        QCOMPARE(QString::fromStdString(ReadConfiguredLanguage(IniPath().toStdString())), stored);
        const QList<QByteArray> lines = ReadFile(IniPath()).trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].trimmed(), QByteArray("[Configurazione]"));
        QCOMPARE(lines[1].trimmed(), "lingua=" + stored.toUtf8());
    }

    void pickWhileDelayedDepartureResetsOnlyTheChoiceAndThePane() {
        ShipLanguages();
        Start();
        auto* departure = Find<TRadioGroup>("RGPartenza");
        departure->SetItemIndex(1);
        QVERIFY(Find<QDateTimeEdit>("DateTimePicker3")->isEnabled());
        // Inputs of every kind.
        Find<QLineEdit>("FlottaEd3")->setText(QStringLiteral("7"));
        m_main->FlottaEdExit(3);
        Find<TSpinEdit>("SpinEdit3")->setValue(4);
        Find<QLineEdit>("Edit1")->setText(QStringLiteral("2"));
        Find<QLineEdit>("Edit2")->setText(QStringLiteral("345"));
        Find<QLineEdit>("Edit3")->setText(QStringLiteral("9"));
        Find<QLineEdit>("Edit5")->setText(QStringLiteral("111"));
        Find<TSpinEdit>("SpinEdit1")->setValue(45);
        Find<QRadioButton>("RadioButton2")->click();
        Find<QCheckBox>("CheckBox1")->setChecked(true);
        const QDateTime wanted(QDate(2031, 5, 6), QTime(7, 8, 9), Qt::UTC);
        Find<QDateTimeEdit>("DateTimePicker1")->setDateTime(wanted);
        const QDateTime delayed = Find<QDateTimeEdit>("DateTimePicker3")->dateTime();
        m_main->ReportPane().AppendLine("an earlier report");
        const TFleet before = m_main->Fleet();

        Entry(QStringLiteral("English"))->trigger();
        QVERIFY(m_boxes.isEmpty());

        QCOMPARE(departure->ItemIndex(), 0);
        QCOMPARE(departure->ItemCount(), 2);
        QCOMPARE(departure->ItemText(0), English("FleetSave", "imm"));
        QCOMPARE(departure->ItemText(1), English("FleetSave", "rit"));
        QVERIFY(departure->Item(0)->isChecked());
        QVERIFY(!Find<QDateTimeEdit>("DateTimePicker3")->isEnabled());
        QVERIFY(!Find<QDateTimeEdit>("DateTimePicker4")->isEnabled());
        QStringList startLines;
        for (int i = 1; i <= 10; ++i)
            startLines.append(
                English("Main fleet", qPrintable(QStringLiteral("startinfo%1").arg(i))));
        QCOMPARE(PaneLines(*m_main), startLines);

        QCOMPARE(Find<QLineEdit>("FlottaEd3")->text(), QStringLiteral("7"));
        QCOMPARE(Ship(m_main->Fleet(), 3).Count, 7);
        QCOMPARE(m_main->Fleet().FleetSpeed, before.FleetSpeed);
        QCOMPARE(Find<TSpinEdit>("SpinEdit3")->value(), 4);
        QCOMPARE(m_main->Fleet().ImpulseLevel, 4);
        QCOMPARE(Find<QLineEdit>("Edit1")->text(), QStringLiteral("2"));
        QCOMPARE(Find<QLineEdit>("Edit2")->text(), QStringLiteral("345"));
        QCOMPARE(Find<QLineEdit>("Edit3")->text(), QStringLiteral("9"));
        QCOMPARE(Find<QLineEdit>("Edit5")->text(), QStringLiteral("111"));
        QCOMPARE(Find<TSpinEdit>("SpinEdit1")->value(), 45);
        QVERIFY(Find<QRadioButton>("RadioButton2")->isChecked());
        QVERIFY(Find<QDateTimeEdit>("DateTimePicker5")->isEnabled());
        QVERIFY(Find<QCheckBox>("CheckBox1")->isChecked());
        QCOMPARE(Find<QDateTimeEdit>("DateTimePicker1")->dateTime(), wanted);
        QCOMPARE(Find<QDateTimeEdit>("DateTimePicker3")->dateTime(), delayed);
    }
};

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
