#pragma once
// The report pane of the main window (RichEdit1) behind the core's seam.
//
// Inside a batch the lines (and the result records beside them) are gathered
// apart from the pane and handed to it in one go when the batch ends; the
// pane then lays out only the lines in sight. Outside a batch every call acts
// on the pane at once.

#include "ReportView.h"
#include "report/ReportPane.h"

#include <QPointer>

class TReportPaneAdapter final : public IReportPane {
  public:
    explicit TReportPaneAdapter(TReportView* pane);
    ~TReportPaneAdapter() override;
    TReportPaneAdapter(const TReportPaneAdapter&) = delete;
    TReportPaneAdapter& operator=(const TReportPaneAdapter&) = delete;

    void Clear() override;
    void SetColor(TColor color) override;
    void AppendLine(const std::string& line) override;
    void SetVerticalScrollBar(bool on) override;

    // A result of the report being written, for the CSV export.
    void AppendRecord(const TResultRecord& record);

    // Batches nest; the outermost end hands the lines to the pane.
    void BeginBatch();
    void EndBatch();

    // Ends a batch however the scope is left (a planner may throw).
    class Batch {
      public:
        explicit Batch(TReportPaneAdapter& adapter) : m_adapter(adapter) { m_adapter.BeginBatch(); }
        ~Batch() { m_adapter.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        TReportPaneAdapter& m_adapter;
    };

    // What the pane shows, for tests and the benchmark.
    TReportView* Pane() const { return m_pane; }
    int LineCount() const;
    QString LineText(int row) const;
    QColor LineColor(int row) const;

  private:
    void Flush();

    QPointer<TReportView> m_pane;
    int m_batchDepth = 0;
    bool m_pendingReplaces = false; // the batch cleared the pane
    QVector<TReportLine> m_pendingLines;
    std::vector<TResultRecord> m_pendingRecords;
    QRgb m_color = qRgb(0, 0, 0);
};
