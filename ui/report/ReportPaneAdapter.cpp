/*
 * Passes the core's report calls on to the list model of a TReportView, at once or gathered per
 * batch. BeginBatch and EndBatch count the nesting depth; while it is above zero, lines and
 * records collect in pending lists, and Flush hands them over as one model change when it returns
 * to zero. The pane is held through a QPointer, so once it is destroyed the calls do nothing or
 * return empty values.
 */
#include "ReportPaneAdapter.h"

TReportPaneAdapter::TReportPaneAdapter(TReportView* pane) : m_pane(pane) {}

TReportPaneAdapter::~TReportPaneAdapter() = default;

void TReportPaneAdapter::Clear() {
    if (!m_pane)
        return;
    // Drops what the batch has gathered so far and makes its end a Replace instead of an Append.
    // The pane keeps showing the old report until then.
    if (m_batchDepth > 0) {
        m_pendingReplaces = true;
        m_pendingLines.clear();
        m_pendingRecords.clear();
        return;
    }
    m_pane->Model().Replace({}, {});
}

void TReportPaneAdapter::SetColor(TColor color) {
    m_color = qRgb(color.r, color.g, color.b);
}

void TReportPaneAdapter::AppendLine(const std::string& line) {
    if (!m_pane)
        return;
    TReportLine entry{QString::fromStdString(line), m_color};
    if (m_batchDepth > 0) {
        m_pendingLines.append(std::move(entry));
        return;
    }
    m_pane->Model().Append({std::move(entry)}, {});
}

void TReportPaneAdapter::AppendRecord(const TResultRecord& record) {
    if (!m_pane)
        return;
    if (m_batchDepth > 0) {
        m_pendingRecords.push_back(record);
        return;
    }
    m_pane->Model().Append({}, {record});
}

void TReportPaneAdapter::SetVerticalScrollBar(bool on) {
    if (!m_pane)
        return;
    m_pane->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Lines are not wrapped: a line wider than the pane scrolls sideways.
    m_pane->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TReportPaneAdapter::BeginBatch() {
    ++m_batchDepth;
}

void TReportPaneAdapter::EndBatch() {
    if (m_batchDepth == 0)
        return;
    if (--m_batchDepth == 0)
        Flush();
}

// Takes the pending state out and resets it before touching the pane, so the next batch starts
// empty even when the pane is gone or the model's signals lead back here.
void TReportPaneAdapter::Flush() {
    QVector<TReportLine> lines = std::move(m_pendingLines);
    std::vector<TResultRecord> records = std::move(m_pendingRecords);
    const bool replaces = m_pendingReplaces;
    m_pendingLines = {};
    m_pendingRecords = {};
    m_pendingReplaces = false;
    if (!m_pane)
        return;
    if (replaces) {
        m_pane->Model().Replace(std::move(lines), std::move(records));
        // A new report is shown from its first line.
        m_pane->scrollToTop();
    } else {
        m_pane->Model().Append(std::move(lines), std::move(records));
    }
}

int TReportPaneAdapter::LineCount() const {
    return m_pane ? m_pane->LineCount() : 0;
}

QString TReportPaneAdapter::LineText(int row) const {
    return m_pane ? m_pane->LineText(row) : QString();
}

QColor TReportPaneAdapter::LineColor(int row) const {
    return m_pane ? m_pane->LineColor(row) : QColor();
}
