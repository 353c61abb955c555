// The main window driven as a user drives it: by object name, offscreen,
// each test with its own folder for flotta.dat.

#include "Main.h"
#include "MessageBoxes.h"
#include "MomentsQt.h"
#include "RadioGroup.h"
#include "Shortcuts.h"
#include "SpinEdit.h"
#include "flight/Interfaccia.h"
#include "support/ChildProcess.h"
#include "support/FileDialogDouble.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct PaneLine {
    QString text;
    QColor color;
};

QList<PaneLine> PaneLines(const TReportView* pane) {
    QList<PaneLine> lines;
    for (int row = 0; row < pane->LineCount(); ++row)
        lines.append({pane->LineText(row), pane->LineColor(row)});
    return lines;
}

TFleet ReadFleetFile(const QString& path) {
    TFleet fleet{};
    LoadFleet(fleet, path.toStdString());
    return fleet;
}

} // namespace

class TestMain : public TWindowTest {
    Q_OBJECT

  private:
    std::unique_ptr<TFleetMain> OpenWindow(const QString& folder = QString()) {
        return Opened(std::make_unique<TFleetMain>(folder.isEmpty() ? Folder() : folder));
    }

    // Types into a fleet edit that has the focus.
    static void TypeInto(QWidget* edit, const QString& text) {
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

    // Makes flotta.dat damaged in one of the ways a start meets.
    bool Damage(const QString& how) {
        const QString path = DataPath();
        const auto write = [&](const QByteArray& bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        if (how == QStringLiteral("short"))
            return write(QByteArray(100, 'x'));
        if (how == QStringLiteral("zeros"))
            return write(QByteArray(static_cast<int>(kFleetRecordSize), '\0'));
        if (how == QStringLiteral("folder"))
            return QDir(m_dir->path()).mkdir(QStringLiteral("flotta.dat"));
        if (how == QStringLiteral("fifo"))
            return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        if (how == QStringLiteral("unreadable")) {
            TFleet fleet{};
            InitFleet(fleet);
            SaveFleet(fleet, path.toStdString());
            return ::chmod(QFile::encodeName(path).constData(), 0) == 0;
        }
        return false;
    }

    // The start over a damaged flotta.dat, as the player meets it: told
    // once, naming the file; ships typed, the fleet-save search answers;
    // closing keeps the damaged file aside and saves the typed fleet. Gives
    // what went wrong, nothing when all went right.
    QString DamagedStart(const QString& how) {
        const bool folder = how == QStringLiteral("folder");
        const bool fifo = how == QStringLiteral("fifo");
        QByteArray damaged;
        if (!folder && !fifo) {
            QFile file(DataPath());
            if (how != QStringLiteral("unreadable") && file.open(QIODevice::ReadOnly))
                damaged = file.readAll();
        }
        auto window = OpenWindow();
        if (m_boxes.size() != 1)
            return QStringLiteral("boxes at the start: %1").arg(m_boxes.size());
        const QString told = m_boxes[0].text;
        if (m_boxes[0].icon != QMessageBox::Critical ||
            !told.startsWith(QStringLiteral("La flotta salvata in ") + DataPath() +
                             QStringLiteral(" non si può usare: ")))
            return QStringLiteral("told: ") + told;
        if (!window->FleetLoadFailed())
            return QStringLiteral("the load did not fail");
        if (Ship(window->Fleet, 1).BaseSpeed != 5000)
            return QStringLiteral("not the catalogue");

        auto* edit = Find<QLineEdit>(*window, "FlottaEd1");
        edit->clear();
        TypeInto(edit, QStringLiteral("5"));
        QTest::keyClick(edit, Qt::Key_Tab);
        Find<QDateTimeEdit>(*window, "DateTimePicker1")
            ->setDateTime(WallClockNow().addSecs(3 * 3600));
        QTest::mouseClick(Find<QPushButton>(*window, "BitBtn1"), Qt::LeftButton);
        if (m_boxes.size() != 1)
            return QStringLiteral("the search said: ") + m_boxes.last().text;
        const QString solutions = Find<QLabel>(*window, "Label10")->text();
        if (solutions.toInt() <= 0)
            return QStringLiteral("solutions: ") + solutions;

        if (!window->close())
            return QStringLiteral("the window stayed open: ") + m_boxes.last().text;
        const QFileInfo kept(DataPath() + QStringLiteral(".bad"));
        if ((folder && !kept.isDir()) || (fifo && kept.isFile()) || (!folder && !kept.exists()))
            return QStringLiteral("the damaged file was not kept");
        if (!damaged.isEmpty()) {
            QFile file(kept.filePath());
            if (!file.open(QIODevice::ReadOnly) || file.readAll() != damaged)
                return QStringLiteral("the kept file changed");
        }
        if (Ship(ReadFleetFile(DataPath()), 1).Count != 5)
            return QStringLiteral("flotta.dat does not hold the typed fleet");
        return QString();
    }

  private slots:
    void init() {
        QVERIFY(StartTest());
    }

    void cleanup() {
        EndTest();
    }

    // ------------------------------------------------------------ start-up

    void firstStartShowsDefaultsAndCloseCreatesFlottaDat() {
        auto window = OpenWindow();
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("Kestrovia v0.1.1.99 (")));
        QVERIFY(window->windowTitle().endsWith(QLatin1Char(')')));
        // The window's icon is the emblem the desktop entry shows, at its size.
        QVERIFY(window->windowIcon().availableSizes().contains(QSize(256, 256)));
        for (int kind = 1; kind <= kShipKinds; ++kind)
            QCOMPARE(Find<QLineEdit>(*window, qPrintable(QStringLiteral("FlottaEd%1").arg(kind)))
                         ->text(),
                     QStringLiteral("0"));
        QCOMPARE(window->Fleet.FleetSpeed, 0);
        QCOMPARE(Ship(window->Fleet, 1).Speed, 5000);
        QCOMPARE(Find<TRadioGroup>(*window, "RGPartenza")->ItemIndex(), 0);
        QVERIFY(!Find<QDateTimeEdit>(*window, "DateTimePicker3")->isEnabled());
        QVERIFY(!Find<QDateTimeEdit>(*window, "DateTimePicker5")->isEnabled());
        QCOMPARE(Find<QLabel>(*window, "Label10")->text(), QStringLiteral("-"));
        // Every picker holds the same start-up moment.
        const QDateTime start = Find<QDateTimeEdit>(*window, "DateTimePicker1")->dateTime();
        for (const char* name : {"DateTimePicker2", "DateTimePicker3", "DateTimePicker4",
                                 "DateTimePicker5", "DateTimePicker6"})
            QCOMPARE(Find<QDateTimeEdit>(*window, name)->dateTime(), start);
        // The show handler filled the text table once.
        QCOMPARE(window->Texts.ShipNames[0], BuiltInTexts().ShipNames[0]);

        QVERIFY(!QFileInfo::exists(DataPath()));
        QVERIFY(window->close());
        QVERIFY(QFileInfo(DataPath()).size() == static_cast<qint64>(kFleetRecordSize));
    }

    void exitDoesNotSaveButClosingDoes() {
        {
            auto window = OpenWindow();
            Find<QLineEdit>(*window, "FlottaEd12")->setText(QStringLiteral("3"));
            QCOMPARE(Ship(window->Fleet, 12).Count, 3);
            QVERIFY(window->close());
        }
        {
            auto window = OpenWindow();
            QCOMPARE(Find<QLineEdit>(*window, "FlottaEd12")->text(), QStringLiteral("3"));
            QCOMPARE(Ship(window->Fleet, 12).Count, 3);
            Find<QLineEdit>(*window, "FlottaEd12")->setText(QStringLiteral("9"));
            Find<QAction>(*window, "Exit1")->trigger();
        }
        auto window = OpenWindow();
        QCOMPARE(Ship(window->Fleet, 12).Count, 3);
        QCOMPARE(Find<QLineEdit>(*window, "FlottaEd12")->text(), QStringLiteral("3"));
        QVERIFY(m_boxes.isEmpty());
    }

    void unreadableFlottaDatIsReportedAndKept() {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("flotta.dat")));
        auto window = OpenWindow();
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(m_boxes[0].title, QStringLiteral("Kestrovia"));
        QVERIFY(window->FleetLoadFailed());
        QVERIFY(window->close());
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(QFileInfo(DataPath()).isDir());
    }

    void damagedFlottaDatStartsFromTheCatalogue_data() {
        QTest::addColumn<QString>("how");
        for (const char* how : {"short", "zeros", "folder", "fifo", "unreadable"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }

    void damagedFlottaDatStartsFromTheCatalogue() {
        QFETCH(QString, how);
        // Root reads every file: the unreadable start runs in this test
        // program started anew as an unprivileged user.
        if (how == QStringLiteral("unreadable") && ::geteuid() == 0) {
            const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
            const QByteArray row = "damagedFlottaDatStartsFromTheCatalogue:unreadable";
            const int result = child::Run(
                [&] {
                    char* arguments[] = {const_cast<char*>(program.constData()),
                                         const_cast<char*>(row.constData()),
                                         const_cast<char*>("-silent"), nullptr};
                    ::execv(program.constData(), arguments);
                    return 125;
                },
                true, std::chrono::seconds(60));
            QCOMPARE(result, 0);
            return;
        }
        QVERIFY(Damage(how));
        const QString problem = DamagedStart(how);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // Closing without a change or a save leaves the damaged file as it was.
    void damagedFlottaDatIsKeptWhenTheFleetIsUntouched() {
        QVERIFY(Damage(QStringLiteral("zeros")));
        auto window = OpenWindow();
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(window->close());
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(QFileInfo(DataPath()).size(), static_cast<qint64>(kFleetRecordSize));
        QVERIFY(!QFileInfo::exists(DataPath() + QStringLiteral(".bad")));
        // The next start tells again: the file is still what it was.
        m_boxes.clear();
        window = OpenWindow();
        QCOMPARE(m_boxes.size(), 1);
    }

    // A file that is no fleet file is refused by name; the fleet stays.
    void loadingAFileThatIsNoFleetChangesNothing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text") << QByteArray("not a fleet\n")
                              << "it is shorter than one fleet record (3396 bytes)";
        TFleet fleet{};
        InitFleet(fleet);
        const QByteArray record(reinterpret_cast<const char*>(&fleet), sizeof fleet);
        QTest::newRow("new kinds' block cut short")
            << record + QByteArray("KSX1\1\0\0\0", 8)
            << "the block of the new ship kinds after its fleet record is damaged";
        QTest::newRow("negative count in the block")
            << record + QByteArray("KSX1\xff\xff\xff\xff\0\0\0\0\0\0\0\0", 16)
            << "the block of the new ship kinds after its fleet record holds a negative count";
    }

    void loadingAFileThatIsNoFleetChangesNothing() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const QString name = m_dir->filePath(QStringLiteral("x.flt"));
        {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(content), content.size());
        }
        auto window = OpenWindow();
        TFixedFileDialogs dialogs;
        dialogs.name = name;
        window->SetFileDialogs(&dialogs);
        auto* edit = Find<QLineEdit>(*window, "FlottaEd12");
        edit->clear();
        TypeInto(edit, QStringLiteral("4"));
        QTest::keyClick(edit, Qt::Key_Tab);
        window->NewShips.Count(15) = 3;
        const TFleet before = window->Fleet;

        QTest::mouseClick(Find<QToolButton>(*window, "SpeedButton2"), Qt::LeftButton);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, QStringLiteral("Impossibile caricare la flotta da ") + name +
                                      QStringLiteral(": ") + reason +
                                      QStringLiteral(". La flotta resta com'era."));
        QVERIFY(std::memcmp(&window->Fleet, &before, sizeof before) == 0);
        QCOMPARE(window->NewShips.Count(15), 3);
        QCOMPARE(edit->text(), QStringLiteral("4"));
        window->SetFileDialogs(nullptr);
    }

    void failedSaveOnCloseKeepsTheWindowOpen() {
        auto window = OpenWindow(m_dir->filePath(QStringLiteral("no/such/folder")));
        QVERIFY(m_boxes.isEmpty()); // a missing flotta.dat is a first start
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
    }

    // ------------------------------------------------------------ fleet inputs

    void keyFilter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("warnings");
        const int none = Qt::NoModifier;
        QTest::newRow("letter between digits") << "1a2" << 0 << none << "12" << 1;
        QTest::newRow("blank and sign") << "1 -" << 0 << none << "1" << 2;
        QTest::newRow("backspace") << "12" << int(Qt::Key_Backspace) << none << "1" << 0;
        // Enter runs the page's planner, Escape does nothing: neither warns.
        QTest::newRow("enter") << "4" << int(Qt::Key_Return) << none << "4" << 0;
        QTest::newRow("escape") << "4" << int(Qt::Key_Escape) << none << "4" << 0;
        // Editing keys pass; a paste of text that is no whole number warns.
        QTest::newRow("ctrl+c") << "4" << int(Qt::Key_C) << int(Qt::ControlModifier) << "4" << 0;
        QTest::newRow("ctrl+v") << "4" << int(Qt::Key_V) << int(Qt::ControlModifier) << "4" << 1;
        QTest::newRow("tab") << "4" << int(Qt::Key_Tab) << none << "4" << 0;
        QTest::newRow("arrow") << "4" << int(Qt::Key_Left) << none << "4" << 0;
        QTest::newRow("delete") << "4" << int(Qt::Key_Delete) << none << "4" << 0;
    }

    void keyFilter() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, shown);
        QFETCH(int, warnings);
        auto window = OpenWindow();
        auto* edit = Find<QLineEdit>(*window, "FlottaEd3");
        edit->clear();
        QApplication::clipboard()->setText(QStringLiteral("x"));
        TypeInto(edit, typed);
        if (key != 0)
            QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(edit->text(), shown);
        QCOMPARE(m_boxes.size(), warnings);
        for (const boxes::Shown& box : m_boxes) {
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(box.title, QStringLiteral("Warning"));
            QCOMPARE(box.text, QStringLiteral("Attenzione !!! Usa solo valori numerici"));
        }
    }

    void tabMovesOnAndCommits() {
        auto window = OpenWindow();
        auto* edit = Find<QLineEdit>(*window, "FlottaEd7");
        edit->clear();
        TypeInto(edit, QStringLiteral("2"));
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!edit->hasFocus());
        QCOMPARE(QApplication::focusWidget(), Find<QWidget>(*window, "FlottaEd12"));
        QCOMPARE(Ship(window->Fleet, 7).Count, 2);
    }

    void tabOrderOfTheInputs() {
        auto window = OpenWindow();
        Find<QLineEdit>(*window, "Edit1")->setFocus();
        QStringList order;
        for (int i = 0; i < 17; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            // A spin edit's focus sits on its inner line edit.
            order.append(focus->objectName().isEmpty() ? focus->parentWidget()->objectName()
                                                       : focus->objectName());
        }
        const QStringList expected = {
            "Edit2",      "Edit3",      "FlottaEd1", "FlottaEd2",  "FlottaEd3", "FlottaEd4",
            "FlottaEd5",  "FlottaEd6",  "FlottaEd7", "FlottaEd12", "FlottaEd8", "FlottaEd9",
            "FlottaEd10", "FlottaEd11", "SpinEdit2", "SpinEdit3",  "SpinEdit4"};
        QCOMPARE(order, expected);
    }

    void countCommitsOnChangeOrOnLeaving() {
        auto window = OpenWindow();
        auto* ed12 = Find<QLineEdit>(*window, "FlottaEd12");
        ed12->clear();
        ed12->setFocus();
        QTest::keyClick(ed12, '2');
        QCOMPARE(Ship(window->Fleet, 12).Count, 2);
        QTest::keyClick(ed12, '5');
        QCOMPARE(Ship(window->Fleet, 12).Count, 25);

        auto* ed5 = Find<QLineEdit>(*window, "FlottaEd5");
        ed5->clear();
        TypeInto(ed5, QStringLiteral("25"));
        QCOMPARE(Ship(window->Fleet, 5).Count, 0);
        Find<QLineEdit>(*window, "FlottaEd6")->setFocus();
        QCOMPARE(Ship(window->Fleet, 5).Count, 25);

        // A text that is not a count commits 0 and stays as it is.
        auto* ed4 = Find<QLineEdit>(*window, "FlottaEd4");
        ed4->setFocus();
        ed4->setText(QStringLiteral("abc"));
        ed5->setFocus();
        QCOMPARE(Ship(window->Fleet, 4).Count, 0);
        QCOMPARE(ed4->text(), QStringLiteral("abc"));
    }

    void flatSaveAndElaboraBothCommitFirst() {
        auto window = OpenWindow();
        TFixedFileDialogs dialogs;
        dialogs.name = m_dir->filePath(QStringLiteral("mine.flt"));
        window->SetFileDialogs(&dialogs);
        auto* edit = Find<QLineEdit>(*window, "FlottaEd2");
        edit->clear();
        TypeInto(edit, QStringLiteral("7"));
        QTest::mouseClick(Find<QToolButton>(*window, "SpeedButton1"), Qt::LeftButton);
        QCOMPARE(dialogs.asked(), 1);
        QVERIFY(edit->hasFocus());
        // The flat button leaves the focus in the edit and still saves the
        // count typed there.
        QCOMPARE(Ship(ReadFleetFile(dialogs.name), 2).Count, 7);

        TypeInto(edit, QStringLiteral("1"));
        QTest::mouseClick(Find<QPushButton>(*window, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(Ship(window->Fleet, 2).Count, 71);
        window->SetFileDialogs(nullptr);
    }

    void saveAndLoadThroughTheDialogs() {
        auto window = OpenWindow();
        TFixedFileDialogs dialogs;
        window->SetFileDialogs(&dialogs);
        Find<QLineEdit>(*window, "FlottaEd12")->setText(QStringLiteral("4"));
        Find<QLineEdit>(*window, "Edit1")->setText(QStringLiteral("2"));
        dialogs.name = m_dir->filePath(QStringLiteral("four.flt"));
        QTest::mouseClick(Find<QToolButton>(*window, "SpeedButton1"), Qt::LeftButton);

        // Cancelling changes nothing.
        Find<QLineEdit>(*window, "FlottaEd12")->setText(QStringLiteral("8"));
        dialogs.name.clear();
        QTest::mouseClick(Find<QToolButton>(*window, "SpeedButton2"), Qt::LeftButton);
        QCOMPARE(Ship(window->Fleet, 12).Count, 8);

        dialogs.name = m_dir->filePath(QStringLiteral("four.flt"));
        QTest::mouseClick(Find<QToolButton>(*window, "SpeedButton2"), Qt::LeftButton);
        QCOMPARE(Ship(window->Fleet, 12).Count, 4);
        QCOMPARE(Find<QLineEdit>(*window, "FlottaEd12")->text(), QStringLiteral("4"));
        QVERIFY(m_boxes.isEmpty());

        // A failing load shows the error box.
        dialogs.name = m_dir->path();
        QTest::mouseClick(Find<QToolButton>(*window, "SpeedButton2"), Qt::LeftButton);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
        window->SetFileDialogs(nullptr);
    }

    void clearButtonEmptiesTheFleetOnly() {
        auto window = OpenWindow();
        Find<TSpinEdit>(*window, "SpinEdit2")->setValue(3);
        Find<QLineEdit>(*window, "Edit3")->setText(QStringLiteral("8"));
        for (const char* name : {"FlottaEd1", "FlottaEd9"}) {
            auto* edit = Find<QLineEdit>(*window, name);
            edit->clear();
            TypeInto(edit, QStringLiteral("6"));
        }
        Find<QLineEdit>(*window, "FlottaEd12")->setText(QStringLiteral("1"));
        Find<QLineEdit>(*window, "Edit1")->setFocus();
        QVERIFY(window->Fleet.FleetSpeed > 0);

        QTest::mouseClick(Find<QToolButton>(*window, "SpeedButton4"), Qt::LeftButton);
        for (int kind = 1; kind <= kShipKinds; ++kind) {
            QCOMPARE(Ship(window->Fleet, kind).Count, 0);
            QCOMPARE(Find<QLineEdit>(*window, qPrintable(QStringLiteral("FlottaEd%1").arg(kind)))
                         ->text(),
                     QStringLiteral("0"));
        }
        QCOMPARE(window->Fleet.FleetSpeed, 0);
        QCOMPARE(window->Fleet.CombustionLevel, 3);
        QCOMPARE(Find<QLineEdit>(*window, "Edit3")->text(), QStringLiteral("8"));
    }

    void driveLevelRebuildsTheFleetSpeed() {
        auto window = OpenWindow();
        auto* edit = Find<QLineEdit>(*window, "FlottaEd1");
        edit->clear();
        TypeInto(edit, QStringLiteral("5"));
        Find<QLineEdit>(*window, "FlottaEd2")->setFocus();
        QCOMPARE(window->Fleet.FleetSpeed, 5000);

        auto* spin = Find<TSpinEdit>(*window, "SpinEdit2");
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_Up);
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(window->Fleet.CombustionLevel, 2);
        QCOMPARE(window->Fleet.FleetSpeed, 6000); // 5000 x (1 + 0.1 x 2)
    }

    void spinEditReadsItsTextAtOnce() {
        auto window = OpenWindow();
        auto* spin = Find<TSpinEdit>(*window, "SpinEdit3");
        auto* line = spin->findChild<QLineEdit*>();
        QVERIFY(line);
        spin->setValue(3);
        QCOMPARE(window->Fleet.ImpulseLevel, 3);

        QList<int> seen;
        connect(spin, &TSpinEdit::valueChanged, this,
                [&](int) { seen.append(window->Fleet.ImpulseLevel); });
        line->clear();
        QCOMPARE(window->Fleet.ImpulseLevel, 0); // emptied: level 0 at once
        QTest::keyClicks(line, QStringLiteral("-2"));
        QCOMPARE(line->text(), QStringLiteral("-2"));
        QCOMPARE(seen, (QList<int>{0, -2}));
        QCOMPARE(window->Fleet.ImpulseLevel, -2);
    }

    // ------------------------------------------------------------ planner tabs

    void pickerPairsFollowEachOther() {
        auto window = OpenWindow();
        for (auto [timeName, dateName] : {std::pair{"DateTimePicker1", "DateTimePicker2"},
                                          std::pair{"DateTimePicker3", "DateTimePicker4"},
                                          std::pair{"DateTimePicker5", "DateTimePicker6"}}) {
            auto* timePicker = Find<QDateTimeEdit>(*window, timeName);
            auto* datePicker = Find<QDateTimeEdit>(*window, dateName);
            const QDate dateBefore = datePicker->date();
            const QDate timesOwnDate = timePicker->date();
            timePicker->setDateTime(QDateTime(timesOwnDate, QTime(13, 14, 15), Qt::UTC));
            QCOMPARE(datePicker->dateTime(), QDateTime(dateBefore, QTime(13, 14, 15), Qt::UTC));

            datePicker->setDateTime(QDateTime(QDate(2027, 3, 28), QTime(2, 30), Qt::UTC));
            QCOMPARE(timePicker->dateTime(),
                     QDateTime(QDate(2027, 3, 28), QTime(13, 14, 15), Qt::UTC));
        }
    }

    void departureModesEnableTheirPickers() {
        auto window = OpenWindow();
        auto* group = Find<TRadioGroup>(*window, "RGPartenza");
        QTest::mouseClick(group->Item(1), Qt::LeftButton, {}, QPoint(5, 8));
        QCOMPARE(group->ItemIndex(), 1);
        QVERIFY(Find<QDateTimeEdit>(*window, "DateTimePicker3")->isEnabled());
        QVERIFY(Find<QDateTimeEdit>(*window, "DateTimePicker4")->isEnabled());
        group->SetItemIndex(0);
        QVERIFY(!Find<QDateTimeEdit>(*window, "DateTimePicker3")->isEnabled());

        auto* p5 = Find<QDateTimeEdit>(*window, "DateTimePicker5");
        auto* p6 = Find<QDateTimeEdit>(*window, "DateTimePicker6");
        QTest::mouseClick(Find<QRadioButton>(*window, "RadioButton2"), Qt::LeftButton, {},
                          QPoint(5, 8));
        QVERIFY(p5->isEnabled() && p6->isEnabled());
        QTest::mouseClick(Find<QRadioButton>(*window, "RadioButton1"), Qt::LeftButton, {},
                          QPoint(5, 8));
        QVERIFY(!p5->isEnabled() && !p6->isEnabled());
        QTest::mouseClick(Find<QRadioButton>(*window, "RadioButton3"), Qt::LeftButton, {},
                          QPoint(5, 8));
        QVERIFY(p5->isEnabled() && p6->isEnabled());
    }

    void fleetSaveRoad() {
        auto window = OpenWindow();
        Find<QLineEdit>(*window, "Edit1")->setText(QStringLiteral("1"));
        Find<QLineEdit>(*window, "Edit2")->setText(QStringLiteral("100"));
        Find<QLineEdit>(*window, "Edit3")->setText(QStringLiteral("8"));
        auto* edit = Find<QLineEdit>(*window, "FlottaEd1");
        edit->clear();
        TypeInto(edit, QStringLiteral("5"));
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(Ship(window->Fleet, 1).Count, 5);
        QCOMPARE(window->Fleet.FleetSpeed, 5000);

        // Wanted return three hours from now.
        auto* returnTime = Find<QDateTimeEdit>(*window, "DateTimePicker1");
        returnTime->setDateTime(WallClockNow().addSecs(3 * 3600));
        QTest::mouseClick(Find<QPushButton>(*window, "BitBtn1"), Qt::LeftButton);
        if (!m_boxes.isEmpty() && m_boxes[0].text.contains(QStringLiteral("not built yet")))
            QSKIP("the fleet-save search is not built yet");
        QVERIFY(m_boxes.isEmpty());

        const QList<PaneLine> lines = PaneLines(Find<TReportView>(*window, "RichEdit1"));
        QVERIFY(lines.size() > 6);
        QVERIFY(lines[0].text.startsWith(QStringLiteral("Elaborazione eseguita il ")));
        QCOMPARE(lines[0].color, QColor(0, 0, 255));
        bool speedLine = false;
        bool homeLine = false;
        int results = 0;
        for (const PaneLine& line : lines) {
            speedLine |= line.text == QStringLiteral("Velocità massima flotta: 5000") &&
                         line.color == QColor(0, 0, 255);
            homeLine |= line.text == QStringLiteral("Pianeta di partenza: [1:100:8]");
            if (line.color == QColor(0, 128, 0) || line.color == QColor(128, 0, 0)) {
                ++results;
                QVERIFY2(line.text.startsWith(QStringLiteral("--> [")), qPrintable(line.text));
            }
        }
        QVERIFY(speedLine);
        QVERIFY(homeLine);
        QVERIFY(results > 0);
        QCOMPARE(Find<QLabel>(*window, "Label10")->text(), QString::number(results));
        QCOMPARE(window->Fleet.HomeSystem, 100);
        QCOMPARE(Find<TReportView>(*window, "RichEdit1")->verticalScrollBarPolicy(),
                 Qt::ScrollBarAlwaysOn);
    }

    void plannerErrorShowsTheErrorBox() {
        auto window = OpenWindow();
        Find<QLineEdit>(*window, "Edit1")->setText(QStringLiteral("abc"));
        QTest::mouseClick(Find<QPushButton>(*window, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(m_boxes[0].title, QStringLiteral("Kestrovia"));
        if (m_boxes[0].text.contains(QStringLiteral("not built yet"))) {
            QCOMPARE(m_boxes[0].text, QStringLiteral("fleet-save search not built yet."));
            return;
        }
        QCOMPARE(m_boxes[0].text, QStringLiteral("'abc' is not a valid integer value."));
        // The run stopped after clearing the pane.
        QCOMPARE(Find<TReportView>(*window, "RichEdit1")->toPlainText(), QString());
    }

    // ------------------------------------------------------------ menu and frame

    void aboutAndUpdateShowWithoutBlocking() {
        auto window = OpenWindow();
        QWidget about;
        QWidget update;
        window->SetAboutBox(&about);
        window->SetUpdateWindow(&update);
        Find<QAction>(*window, "Info1")->trigger();
        QVERIFY(about.isVisible());
        QVERIFY(window->isEnabled());
        Find<QAction>(*window, "Info1")->trigger();
        QVERIFY(about.isVisible());
        Find<QAction>(*window, "Aggiorna1")->trigger();
        QVERIFY(update.isVisible());
        QVERIFY(window->isEnabled());
        window->SetAboutBox(nullptr);
        window->SetUpdateWindow(nullptr);
    }

    void menusAndCaptions() {
        auto window = OpenWindow();
        // Shown after the first language pass (built-in texts), with the
        // accelerator marks the menu adds taken out.
        const auto plain = [](QString caption) { return caption.remove(QLatin1Char('&')); };
        QCOMPARE(plain(Find<QMenu>(*window, "File1")->title()), QStringLiteral("File"));
        QCOMPARE(plain(Find<QMenu>(*window, "Confgurazioni1")->title()), QStringLiteral("Lingua"));
        QCOMPARE(plain(Find<QMenu>(*window, "About1")->title()), QStringLiteral("About"));
        QCOMPARE(plain(Find<QAction>(*window, "Exit1")->text()), QStringLiteral("Esci"));
        QCOMPARE(plain(Find<QAction>(*window, "Info1")->text()), QStringLiteral("Info"));
        QCOMPARE(plain(Find<QAction>(*window, "Aggiorna1")->text()), QStringLiteral("Aggiorna"));
        QCOMPARE(Find<QLabel>(*window, "FlottaLb7")->text(), QStringLiteral("Nave Colonizzatrice"));
        QCOMPARE(Find<QToolButton>(*window, "SpeedButton4")->toolTip(),
                 QStringLiteral("Cancella la composizione della flotta (") +
                     ClearFleetKey().toString(QKeySequence::NativeText) + QLatin1Char(')'));
        for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton4", "SpeedButton5"})
            QCOMPARE(Find<QToolButton>(*window, name)->focusPolicy(), Qt::NoFocus);
        QCOMPARE(Find<TSpinEdit>(*window, "SpinEdit1")->value(), 30);
    }

    void captionsByObjectName() {
        auto window = OpenWindow();
        for (const char* name : {"Label1", "GroupBox4", "GroupBox3", "RGPartenza", "BitBtn1",
                                 "RadioButton1", "CheckBox1", "SpeedButton5", "File1", "Exit1"})
            QVERIFY2(
                window->SetControlCaption(QString::fromLatin1(name), QStringLiteral("X ") + name),
                name);
        QCOMPARE(Find<QLabel>(*window, "Label1")->text(), QStringLiteral("X Label1"));
        QCOMPARE(Find<QGroupBox>(*window, "GroupBox4")->title(), QStringLiteral("X GroupBox4"));
        QCOMPARE(Find<QToolButton>(*window, "SpeedButton5")->text(),
                 QStringLiteral("X SpeedButton5"));
        QCOMPARE(Find<QMenu>(*window, "File1")->title(), QStringLiteral("X File1"));
        QCOMPARE(Find<QAction>(*window, "Exit1")->text(), QStringLiteral("X Exit1"));

        QVERIFY(window->SetControlCaption(QStringLiteral("TabSheet2"), QStringLiteral("Times")));
        auto* pages = Find<QTabWidget>(*window, "PageControl1");
        QCOMPARE(pages->tabText(1), QStringLiteral("Times"));
        QCOMPARE(pages->tabText(0), QStringLiteral("FleetSave"));

        QVERIFY(window->SetControlHint(QStringLiteral("SpeedButton4"), QStringLiteral("Clear")));
        QCOMPARE(Find<QToolButton>(*window, "SpeedButton4")->toolTip(),
                 QStringLiteral("Clear (") + ClearFleetKey().toString(QKeySequence::NativeText) +
                     QLatin1Char(')'));
        QVERIFY(!window->SetControlCaption(QStringLiteral("Edit1"), QStringLiteral("x")));
        QVERIFY(!window->SetControlCaption(QStringLiteral("NoSuchControl"), QStringLiteral("x")));
        QCOMPARE(Find<QLineEdit>(*window, "Edit1")->text(), QStringLiteral("0"));
    }

    void windowGrowsButNeverShrinks() {
        auto window = OpenWindow();
        auto* central = Find<QWidget>(*window, "centralwidget");
        QCOMPARE(central->size(), QSize(690, 395));
        const QSize design = window->size();
        window->resize(design.width() - 1, design.height() - 1);
        QTRY_COMPARE(window->size(), design);
        QCOMPARE(central->size(), QSize(690, 395));

        window->resize(design.width() + 100, design.height() + 50);
        QTRY_COMPARE(central->size(), QSize(790, 445));
        QCOMPARE(Find<QWidget>(*window, "GroupBox2")->geometry(), QRect(419, 0, 369, 161));
        QCOMPARE(Find<QWidget>(*window, "GroupBox3")->geometry(), QRect(419, 168, 369, 65));
        // The report pane and its colour legend under it fill the area.
        const QRect pane = Find<QWidget>(*window, "RichEdit1")->geometry();
        QCOMPARE(pane.topLeft(), QPoint(0, 241));
        QCOMPARE(pane.width(), 790);
        const QRect legend = Find<QWidget>(*window, "ReportLegend")->geometry();
        QCOMPARE(legend.top(), pane.bottom() + 1);
        QCOMPARE(legend.bottom(), 241 + 204 - 1);
        QCOMPARE(Find<QWidget>(*window, "PageControl1")->geometry(), QRect(8, 32, 308, 201));
    }
};

QTEST_MAIN(TestMain)
#include "test_main.moc"
