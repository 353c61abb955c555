#pragma once
// The report pane of the main window (RichEdit1) behind the core's seam.
//
// Inside a batch the lines go into a document built apart from the pane,
// which is handed to the pane in one go when the batch ends; Qt then lays it
// out incrementally. Outside a batch every call acts on the pane at once.

#include "report/ReportPane.h"

#include <QColor>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextEdit;
class QTextDocument;

class TReportPaneAdapter final : public IReportPane {
  public:
    explicit TReportPaneAdapter(QTextEdit* pane);
    ~TReportPaneAdapter() override;
    TReportPaneAdapter(const TReportPaneAdapter&) = delete;
    TReportPaneAdapter& operator=(const TReportPaneAdapter&) = delete;

    void Clear() override;
    void SetColor(TColor color) override;
    void AppendLine(const std::string& line) override;
    void SetVerticalScrollBar(bool on) override;

    // Batches nest; the outermost end hands the document to the pane.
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

  private:
    QTextDocument* Target();
    QTextDocument* NewDocument() const;
    void StartPending(QTextDocument* document, bool fresh);
    void Flush();

    QPointer<QTextEdit> m_pane;
    QTextDocument* m_pending = nullptr; // the document being built in a batch
    QTextCursor m_cursor;               // its end, inside one edit block
    int m_batchDepth = 0;
    bool m_fresh = false; // the target holds no line yet
    bool m_pendingFresh = false;
    QColor m_color = Qt::black;
    QTextCharFormat m_format;
};
