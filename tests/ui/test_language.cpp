// Languages on the real windows: the "Lingua" menu built from the working
// folder's lang folder, a pick loading from the program's lang folder and
// remembered in kestrovia.ini, and the pass over the main window and the
// phalanx dialog. Offscreen, each test with its own folders.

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
#include "support/WindowFixture.h"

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

namespace {

const QString SourceLang = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang");

// The text a menu shows: Qt's "&&" is one "&", any other "&" marks a letter.
QString Visible(const QString& shown) {
    QString text;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == QLatin1Char('&'))
            ++i;
        if (i < shown.size())
            text += shown[i];
    }
    return text;
}

// The accelerator letter of a shown text, lower case; null when it has none.
QChar Accelerator(const QString& shown) {
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i] != QLatin1Char('&'))
            continue;
        if (shown[i + 1] != QLatin1Char('&'))
            return shown[i + 1].toLower();
        ++i;
    }
    return QChar();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A language file that names the departure-planet label.
QByteArray LanguageNaming(const QString& departure) {
    return "[Kestrovia]\npp=" + departure.toUtf8() + "\n";
}

QString English(const char* section, const char* key) {
    const TIniFile file =
        TIniFile::Load((SourceLang + QStringLiteral("/English.lng")).toStdString());
    if (!file.HasKey(section, key))
        qFatal("English.lng lacks %s/%s", section, key);
    return QString::fromStdString(file.ReadString(section, key, ""));
}

QStringList PaneLines(const TFleetMain& window) {
    return window.Control<TReportView>(QStringLiteral("RichEdit1"))
        ->toPlainText()
        .split(QLatin1Char('\n'));
}

} // namespace

class TestLanguage : public TWindowTest {
    Q_OBJECT

  private:
    QString m_program; // flotta.dat, kestrovia.ini, lang/ the languages load from
    QString m_working; // lang/ the menu lists
    std::unique_ptr<TFleetMain> m_main;
    std::unique_ptr<TFalangeForm> m_falange;

    QString ProgramLang(const QString& file = QString()) const {
        return QDir(m_program).filePath(QStringLiteral("lang/") + file);
    }
    QString WorkingLang(const QString& file = QString()) const {
        return QDir(m_working).filePath(QStringLiteral("lang/") + file);
    }
    QString IniPath() const { return QDir(m_program).filePath(QStringLiteral("kestrovia.ini")); }

    // The shipped files, in both lang folders.
    void ShipLanguages() {
        for (const char* name : {"English.lng", "Italiano.lng"}) {
            const QString from = SourceLang + QLatin1Char('/') + QLatin1String(name);
            QVERIFY(QFile::copy(from, ProgramLang(QLatin1String(name))));
            QVERIFY(QFile::copy(from, WorkingLang(QLatin1String(name))));
        }
    }

    // Start-up as the program does it: the main window (menu built), the
    // phalanx dialog, then the first show (remembered language loaded).
    TFleetMain& Start() {
        m_main = std::make_unique<TFleetMain>(m_program, m_working);
        m_falange = std::make_unique<TFalangeForm>();
        m_falange->SetMainWindow(m_main.get());
        m_main->SetFalangeForm(m_falange.get());
        m_main->show();
        return *m_main;
    }

    void Stop() {
        if (!m_main)
            return;
        m_main->SetFalangeForm(nullptr);
        m_falange.reset();
        m_main.reset();
    }

    QMenu* LanguageMenu() const { return m_main->Control<QMenu>(QStringLiteral("Confgurazioni1")); }

    QAction* Entry(const QString& name) const {
        for (QAction* entry : LanguageMenu()->actions()) {
            if (Visible(entry->text()) == name)
                return entry;
        }
        qFatal("no language entry %s", qPrintable(name));
    }

    template <class T> T* Find(const char* name) const { return FindControl<T>(*m_main, name); }

    QString Caption(const char* name) const { return Find<QLabel>(name)->text(); }

  private slots:
    void init() {
        QVERIFY(StartTest());
        m_program = m_dir->filePath(QStringLiteral("program"));
        m_working = m_dir->filePath(QStringLiteral("working"));
        QVERIFY(QDir().mkpath(ProgramLang()));
        QVERIFY(QDir().mkpath(WorkingLang()));
    }

    void cleanup() {
        Stop();
        EndTest();
    }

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
        QCOMPARE(m_main->Fleet.FleetSpeed, Ship(stored, 1).Speed);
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
        const TFleet before = m_main->Fleet;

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
        QCOMPARE(Ship(m_main->Fleet, 3).Count, 7);
        QCOMPARE(m_main->Fleet.FleetSpeed, before.FleetSpeed);
        QCOMPARE(Find<TSpinEdit>("SpinEdit3")->value(), 4);
        QCOMPARE(m_main->Fleet.ImpulseLevel, 4);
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

    // ------------------------------------------------------------ the pass

    void englishOnTheRealWindows() {
        ShipLanguages();
        Start();
        Entry(QStringLiteral("English"))->trigger();
        QVERIFY(m_boxes.isEmpty());

        QCOMPARE(Caption("Label1"), English("Kestrovia", "pp"));
        QCOMPARE(Caption("FlottaLb1"), English("Composizione flotta", "cp"));
        QCOMPARE(Caption("FlottaLb12"), English("Composizione flotta", "mn"));
        QCOMPARE(QString::fromStdString(m_main->Texts.ShipNames[0]),
                 English("Composizione flotta", "cp"));
        QCOMPARE(Find<QGroupBox>("GroupBox4")->title(), English("Composizione flotta", "titolo"));
        // The hint, then its shortcut.
        QCOMPARE(Find<QToolButton>("SpeedButton4")->toolTip(),
                 English("Composizione flotta", "cancella_hint") + QStringLiteral(" (") +
                     ClearFleetKey().toString(QKeySequence::NativeText) + QLatin1Char(')'));
        QCOMPARE(Caption("Label8"), English("Tecnologia", "mip"));
        auto* pages = Find<QTabWidget>("PageControl1");
        QCOMPARE(pages->tabText(0), English("FleetSave", "titoloTab"));
        QCOMPARE(pages->tabText(1), English("Calcolo Tempi", "titoloTab"));
        QCOMPARE(Find<QGroupBox>("RGPartenza")->title(), English("FleetSave", "titolo1"));
        QCOMPARE(Find<QPushButton>("BitBtn1")->text(), English("FleetSave", "tasto"));
        QCOMPARE(Find<QPushButton>("BitBtn2")->text(), English("Calcolo Tempi", "tasto"));
        QCOMPARE(Find<QRadioButton>("RadioButton3")->text(), English("Calcolo Tempi", "ap"));
        QCOMPARE(Find<QCheckBox>("CheckBox1")->text(), English("Calcolo Tempi", "ar"));

        const QString phalanx = English("Calcolo Tempi", "falange");
        QCOMPARE(Find<QToolButton>("SpeedButton5")->text(), phalanx);
        QCOMPARE(m_falange->windowTitle(), phalanx);
        QCOMPARE(m_falange->findChild<QLabel*>(QStringLiteral("ArrLbl"))->text(),
                 English("falange", "arrivo"));
        QCOMPARE(m_falange->findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->text(),
                 English("falange", "elabora"));

        QCOMPARE(Visible(Find<QMenu>("File1")->title()), English("menu", "file"));
        QCOMPARE(Visible(Find<QMenu>("Confgurazioni1")->title()), English("menu", "lingua"));
        QCOMPARE(Visible(Find<QMenu>("About1")->title()), English("menu", "about"));
        QCOMPARE(Visible(Find<QAction>("Exit1")->text()), English("menu", "esci"));
        QCOMPARE(Visible(Find<QAction>("Info1")->text()), English("menu", "info"));
        QCOMPARE(Visible(Find<QAction>("Aggiorna1")->text()), English("menu", "aggiorna"));
    }

    void everyMenuHasUniqueAccelerators() {
        ShipLanguages();
        for (const char* name : {"English.old.lng", "Eee.lng", "R&D.lng", "Deutsch.lng"})
            QVERIFY(WriteFile(WorkingLang(QLatin1String(name)), "x"));
        Start();
        for (const char* language : {"Italiano", "English"}) {
            Entry(QLatin1String(language))->trigger();
            QList<QList<QAction*>> menus{m_main->menuBar()->actions()};
            for (QAction* top : m_main->menuBar()->actions())
                if (top->menu()) // "Universo" opens its dialog directly
                    menus.append(top->menu()->actions());
            for (const QList<QAction*>& entries : menus) {
                QSet<QChar> seen;
                for (QAction* entry : entries) {
                    const QChar key = Accelerator(entry->text());
                    if (key.isNull()) {
                        // Only when no letter of the caption is free.
                        for (const QChar c : Visible(entry->text()))
                            QVERIFY2(!c.isLetterOrNumber() || seen.contains(c.toLower()),
                                     qPrintable(entry->text()));
                        continue;
                    }
                    QVERIFY2(!seen.contains(key), qPrintable(entry->text()));
                    seen.insert(key);
                }
            }
        }
        QVERIFY(m_boxes.isEmpty());
    }

    void builtInTextsWithoutAFile() {
        ShipLanguages();
        // A kestrovia.ini without a language: not the very first start.
        QVERIFY(WriteFile(IniPath(), QByteArray("[Window]\n")));
        Start();
        QCOMPARE(Find<QToolButton>("SpeedButton5")->text(), QStringLiteral("Flange"));
        QCOMPARE(m_falange->windowTitle(), QStringLiteral("Flange"));
        QCOMPARE(Caption("Label8"), QStringLiteral("Motore iperspazial"));
        QCOMPARE(Caption("Label5"), QStringLiteral("minuti."));
        QCOMPARE(PaneLines(*m_main), QStringList(10, QString()));
        QCOMPARE(Find<TRadioGroup>("RGPartenza")->ItemIndex(), 0);
        QCOMPARE(Visible(Find<QMenu>("Confgurazioni1")->title()), QStringLiteral("Lingua"));
        QCOMPARE(Visible(Find<QAction>("Info1")->text()), QStringLiteral("Info"));
        const TLingua builtIn = BuiltInTexts();
        for (int i = 0; i < 12; ++i)
            QCOMPARE(m_main->Texts.ShipNames[i], builtIn.ShipNames[i]);
        QVERIFY(m_boxes.isEmpty());
    }

    // ------------------------------------------------------------ kestrovia.ini

    void noLanguageStoredUntilOneIsPicked() {
        // No shipped language matches the system's: the first start keeps the
        // built-in texts, and closing stores the window alone.
        QVERIFY(WriteFile(ProgramLang(QStringLiteral("Klingon.lng")),
                          LanguageNaming(QStringLiteral("Klingon"))));
        Start();
        QVERIFY(!QFileInfo::exists(IniPath()));
        m_main->close();
        Stop();
        QCOMPARE(ReadConfiguredLanguage(IniPath().toStdString()), std::string());
        QVERIFY(!TIniFile::Load(IniPath().toStdString()).HasKey("Configurazione", "lingua"));
        QVERIFY(m_boxes.isEmpty());
    }

    void laterPickReplacesTheValueInPlace() {
        ShipLanguages();
        const QByteArray before = "; my settings\n"
                                  "[Altro]\n"
                                  "lingua=keep me\n"
                                  "\n"
                                  "[Configurazione]\n"
                                  "; chosen from the menu\n"
                                  "LINGUA=Italiano\n"
                                  "colore=blu\n";
        QVERIFY(WriteFile(IniPath(), before));
        QVERIFY(WriteFile(ProgramLang(QStringLiteral("Italiano.lng")),
                          LanguageNaming(QStringLiteral("Italian planet"))));
        Start();
        QCOMPARE(Caption("Label1"), QStringLiteral("Italian planet"));

        Entry(QStringLiteral("English"))->trigger();
        QVERIFY(m_boxes.isEmpty());
        QByteArray after = before;
        after.replace("LINGUA=Italiano", "lingua=English");
        QCOMPARE(ReadFile(IniPath()).replace("\r\n", "\n"), after);
    }

    void nextStartLoadsTheStoredLanguage() {
        ShipLanguages();
        Start();
        Entry(QStringLiteral("English"))->trigger();
        m_main->close();
        Stop();

        Start();
        QCOMPARE(Caption("Label1"), English("Kestrovia", "pp"));
        QCOMPARE(m_falange->windowTitle(), English("Calcolo Tempi", "falange"));
        QCOMPARE(PaneLines(*m_main).constFirst(), English("Main fleet", "startinfo1"));
        QVERIFY(m_boxes.isEmpty());
    }

    void unwritableIniKeepsTheNewLanguage() {
        ShipLanguages();
        QVERIFY(QDir().mkpath(IniPath())); // a folder where the file should be
        Start();
        Entry(QStringLiteral("English"))->trigger();

        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(m_boxes[0].title, QStringLiteral("Kestrovia"));
        QCOMPARE(m_boxes[0].text,
                 QStringLiteral("Unable to write to ") + IniPath() +
                     QStringLiteral(": Is a directory."));
        QCOMPARE(Caption("Label1"), English("Kestrovia", "pp"));
        QVERIFY(QFileInfo(IniPath()).isDir());
    }
};

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
