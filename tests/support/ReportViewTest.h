#pragma once
// The base of the report pane's tests: a report view with its pane adapter,
// six coloured lines written, "Save report…" answered by the test, and the
// core's doubles a planner run in these tests takes.

#include "MomentsQt.h"
#include "ReportPaneAdapter.h"
#include "ReportView.h"
#include "report/ReportPane.h"
#include "support/CoreDoubles.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QString>
#include <QTest>

#include <memory>
#include <string>

// "Save report…" answers with a name and a filter given by the test.
class FixedSaveDialog : public IReportSaveDialog {
  public:
    QString name;
    bool chooseCsv = false;
    int asked = 0;
    bool offeredCsv = false;
    QString SaveFileName(QWidget*, const QString&, const QString&, bool offerCsv,
                         bool& csv) override {
        ++asked;
        offeredCsv = offerCsv;
        csv = chooseCsv;
        return name;
    }
};

class PlainMoments : public IMomentTexts {
  public:
    std::string TimeText(TMoment) const override { return "T"; }
    std::string DateText(TMoment) const override { return "D"; }
};

inline const TColor kColors[] = {clBlue, clNavy, clGreen, clMaroon, clRed};

// Six lines in five colours, one with an accented letter.
inline void WriteLines(TReportPaneAdapter& adapter) {
    const TReportPaneAdapter::Batch batch(adapter);
    adapter.Clear();
    for (int i = 0; i < 6; ++i) {
        adapter.SetColor(kColors[i % 5]);
        adapter.AppendLine("line " + std::to_string(i) + (i == 2 ? " velocità" : ""));
    }
}

class TReportViewTest : public TWindowTest {
  protected:
    std::unique_ptr<TReportView> m_view;
    std::unique_ptr<TReportPaneAdapter> m_adapter;
    FixedSaveDialog m_dialog;

    // StartTest, and the view shown with its six lines and an empty
    // clipboard; false when the view could not be shown.
    bool StartReportTest() {
        if (!StartTest())
            return false;
        m_view = std::make_unique<TReportView>();
        m_view->resize(400, 300);
        m_view->SetSaveDialog(&m_dialog);
        m_adapter = std::make_unique<TReportPaneAdapter>(m_view.get());
        m_dialog = FixedSaveDialog();
        WriteLines(*m_adapter);
        m_view->show();
        if (!QTest::qWaitForWindowExposed(m_view.get()))
            return false;
        QApplication::clipboard()->clear();
        return true;
    }

    void EndReportTest() {
        m_adapter.reset();
        m_view.reset();
        EndTest();
    }
};
