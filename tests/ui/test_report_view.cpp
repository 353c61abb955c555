// The report pane as a user works with it: selecting lines with the mouse and
// the keyboard, copying them, the context menu, scrolling, the focus and the
// counter after a failed run.

#include "Main.h"
#include "MessageBoxes.h"
#include "MomentsQt.h"
#include "SpinEdit.h"
#include "flight/Errors.h"
#include "localisation/Lingua.h"
#include "planners/Planners.h"
#include "planners/ResultCsv.h"
#include "support/ReportViewTest.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

namespace {

QPoint RowCentre(const TReportView& view, int row) {
    return view.visualRect(view.model()->index(row, 0)).center();
}

} // namespace

class TestReportView : public TReportViewTest {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(StartReportTest()); }
    void cleanup() { EndReportTest(); }

    void mouseSelectsWithShiftAndCtrl() {
        QWidget* lines = m_view->viewport();
        QTest::mouseClick(lines, Qt::LeftButton, {}, RowCentre(*m_view, 1));
        QTest::mouseClick(lines, Qt::LeftButton, Qt::ShiftModifier, RowCentre(*m_view, 3));
        QTest::mouseClick(lines, Qt::LeftButton, Qt::ControlModifier, RowCentre(*m_view, 5));
        QTest::keySequence(m_view.get(), QKeySequence::Copy);
        QTRY_COMPARE(QApplication::clipboard()->text(),
                     QStringLiteral("line 1\nline 2 velocità\nline 3\nline 5"));
        // Ctrl on a selected line takes it out again.
        QTest::mouseClick(lines, Qt::LeftButton, Qt::ControlModifier, RowCentre(*m_view, 2));
        QTest::keySequence(m_view.get(), QKeySequence::Copy);
        QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("line 1\nline 3\nline 5"));
    }

    void keyboardSelects() {
        m_view->setFocus();
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, RowCentre(*m_view, 4));
        QTest::keyClick(m_view.get(), Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(m_view.get(), Qt::Key_Up, Qt::ShiftModifier);
        QTest::keySequence(m_view.get(), QKeySequence::Copy);
        QTRY_COMPARE(QApplication::clipboard()->text(),
                     QStringLiteral("line 2 velocità\nline 3\nline 4"));
        QTest::keySequence(m_view.get(), QKeySequence::SelectAll);
        QTest::keySequence(m_view.get(), QKeySequence::Copy);
        QTRY_COMPARE(QApplication::clipboard()->text(), m_view->toPlainText());
        QCOMPARE(m_view->toPlainText().count(QLatin1Char('\n')), 5);
    }

    void copyWithoutSelectionLeavesTheClipboard() {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        m_view->clearSelection();
        QTest::keySequence(m_view.get(), QKeySequence::Copy);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    }

    void menuTextsFollowTheLanguage_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("built-in") << false
                                  << QStringList{"Copia", "Seleziona tutto", "Salva il report…"};
        QTest::newRow("English") << true << QStringList{"Copy", "Select all", "Save report…"};
    }

    void menuTextsFollowTheLanguage() {
        QFETCH(bool, english);
        QFETCH(QStringList, captions);
        TLingua texts = BuiltInTexts();
        if (english) {
            texts.PaneTexts[pnCopy] = "Copy";
            texts.PaneTexts[pnSelectAll] = "Select all";
            texts.PaneTexts[pnSave] = "Save report…";
        }
        m_view->SetTexts(&texts);
        std::unique_ptr<QMenu> menu(m_view->CreateContextMenu());
        QStringList shown;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                shown.append(action->text());
        QCOMPARE(shown, captions);
        m_view->SetTexts(nullptr);
    }

    void menuCopyAndSelectAll() {
        std::unique_ptr<QMenu> menu(m_view->CreateContextMenu());
        auto* copy = menu->findChild<QAction*>(QStringLiteral("ReportCopy"));
        QVERIFY(copy);
        QVERIFY(!copy->isEnabled()); // nothing selected yet
        menu->findChild<QAction*>(QStringLiteral("ReportSelectAll"))->trigger();
        QCOMPARE(m_view->selectionModel()->selectedRows().size(), 6);

        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          RowCentre(*m_view, 0));
        menu.reset(m_view->CreateContextMenu());
        copy = menu->findChild<QAction*>(QStringLiteral("ReportCopy"));
        QVERIFY(copy->isEnabled());
        copy->trigger();
        QTRY_COMPARE(QApplication::clipboard()->text(),
                     QStringLiteral("line 1\nline 2 velocità\nline 3\nline 4\nline 5"));
    }

    void rightClickOpensTheMenu() {
        QContextMenuEvent event(QContextMenuEvent::Mouse, RowCentre(*m_view, 1),
                                m_view->viewport()->mapToGlobal(RowCentre(*m_view, 1)));
        QApplication::sendEvent(m_view->viewport(), &event);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = m_view->findChild<QMenu*>(QStringLiteral("ReportMenu"))) &&
                    menu->isVisible());
        QCOMPARE(menu->actions().size(), 4); // three entries and a separator
        menu->close();
        QTRY_VERIFY(!m_view->findChild<QMenu*>(QStringLiteral("ReportMenu")));
    }

    void longLinesScrollSideways() {
        for (const int length : {10, 400, 10}) {
            {
                const TReportPaneAdapter::Batch batch(*m_adapter);
                m_adapter->SetVerticalScrollBar(false);
                QCOMPARE(m_view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
                m_adapter->Clear();
                m_adapter->AppendLine(std::string(length, 'x'));
                m_adapter->AppendLine("short");
                m_adapter->SetVerticalScrollBar(true);
            }
            QCOMPARE(m_view->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
            QTRY_COMPARE(m_view->horizontalScrollBar()->maximum() > 0, length == 400);
            QCOMPARE(m_view->visualRect(m_view->model()->index(0, 0)).height(),
                     m_view->visualRect(m_view->model()->index(1, 0)).height());
        }
    }

    void tabMovesTheFocusOn() {
        QTemporaryDir dir;
        TFleetMain window(dir.path(), dir.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        auto* pane = window.Control<TReportView>(QStringLiteral("RichEdit1"));
        pane->setFocus();
        QTRY_VERIFY(pane->hasFocus());
        QTest::keyClick(pane, Qt::Key_Tab);
        QTRY_VERIFY(!pane->hasFocus());
        QVERIFY(window.focusWidget() != pane);
    }

    // The counter shows the planner's last count once the report is on
    // screen, also when the run ends in an error half-way through.
    void counterAfterAnErrorMidReport() {
        QTemporaryDir dir;
        TFleetMain window(dir.path(), dir.path());
        const TFixedClock clock(46371.5);
        window.SetClock(&clock);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // So many battleships that the deuterium of the farther targets no
        // longer fits a whole number.
        window.Control<QLineEdit>(QStringLiteral("FlottaEd6"))->setText(QStringLiteral("1000000"));
        window.FlottaEdExit(6);
        for (const char* name : {"Edit1", "Edit2", "Edit3"})
            window.Control<QLineEdit>(QString::fromLatin1(name))->setText(QStringLiteral("1"));
        constexpr int kMinutes = 16 * 24 * 60;
        window.Control<TSpinEdit>(QStringLiteral("SpinEdit1"))->setValue(kMinutes);
        window.Control<QDateTimeEdit>(QStringLiteral("DateTimePicker1"))
            ->setDateTime(MomentToDateTime(clock.Now() + 16));
        QTest::mouseClick(window.Control<QPushButton>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, QStringLiteral("Range check error."));

        // The same run through the core alone.
        TFleet fleet = window.Fleet();
        const TLingua texts = BuiltInTexts();
        const PlainMoments moments;
        RecordingPane pane;
        std::string last;
        const TPlannerContext context{fleet,   texts, clock,
                                      moments, pane,  [&last](const std::string& c) { last = c; }};
        TFleetSaveInput input;
        input.galaxy = input.system = input.planet = "1";
        input.wantedReturn = clock.Now() + 16;
        input.toleranceMinutes = kMinutes;
        QVERIFY_THROWS_EXCEPTION(EKestrovia, RunFleetSaveSearch(input, context));
        QVERIFY(pane.lines.size() > 100);
        QCOMPARE(window.Control<QLabel>(QStringLiteral("Label10"))->text(),
                 QString::fromStdString(last));
        QCOMPARE(window.Control<TReportView>(QStringLiteral("RichEdit1"))->LineCount(),
                 static_cast<int>(pane.lines.size()));
    }
};

QTEST_MAIN(TestReportView)
#include "test_report_view.moc"
