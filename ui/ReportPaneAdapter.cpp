#include "ReportPaneAdapter.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

TReportPaneAdapter::TReportPaneAdapter(QTextEdit* pane) : m_pane(pane) {
    m_format.setForeground(m_color);
    m_fresh = m_pane->document()->isEmpty();
}

TReportPaneAdapter::~TReportPaneAdapter() {
    if (m_pending) {
        m_cursor.endEditBlock();
        m_cursor = QTextCursor();
        delete m_pending;
    }
}

QTextDocument* TReportPaneAdapter::NewDocument() const {
    auto* document = new QTextDocument;
    document->setUndoRedoEnabled(false);
    if (m_pane) {
        const QTextDocument* current = m_pane->document();
        document->setDefaultFont(m_pane->font());
        document->setDocumentMargin(current->documentMargin());
        document->setDefaultTextOption(current->defaultTextOption());
    }
    return document;
}

QTextDocument* TReportPaneAdapter::Target() {
    if (m_batchDepth == 0)
        return m_pane->document();
    if (!m_pending) {
        // Lines added to what the pane already shows: start from a copy.
        QTextDocument* copy = m_pane->document()->clone();
        copy->setUndoRedoEnabled(false);
        StartPending(copy, m_fresh);
    }
    return m_pending;
}

void TReportPaneAdapter::StartPending(QTextDocument* document, bool fresh) {
    if (m_pending) {
        m_cursor.endEditBlock();
        m_cursor = QTextCursor();
        delete m_pending;
    }
    m_pending = document;
    m_pendingFresh = fresh;
    // One edit block for the whole batch: the document is told of the
    // change once, not line by line.
    m_cursor = QTextCursor(m_pending);
    m_cursor.movePosition(QTextCursor::End);
    m_cursor.beginEditBlock();
}

void TReportPaneAdapter::Clear() {
    if (!m_pane)
        return;
    if (m_batchDepth > 0) {
        StartPending(NewDocument(), true);
        return;
    }
    m_pane->clear();
    m_fresh = true;
}

void TReportPaneAdapter::SetColor(TColor color) {
    m_color = QColor(color.r, color.g, color.b);
    m_format.setForeground(m_color);
}

void TReportPaneAdapter::AppendLine(const std::string& line) {
    if (!m_pane)
        return;
    QTextDocument* document = Target();
    bool& fresh = m_batchDepth > 0 ? m_pendingFresh : m_fresh;
    const QTextCharFormat& format = m_format;
    QTextCursor direct;
    if (m_batchDepth == 0) {
        direct = QTextCursor(document);
        direct.movePosition(QTextCursor::End);
    }
    QTextCursor& cursor = m_batchDepth > 0 ? m_cursor : direct;
    if (!fresh)
        cursor.insertBlock(QTextBlockFormat(), format);
    else
        cursor.setBlockCharFormat(format);
    cursor.insertText(QString::fromStdString(line), format);
    fresh = false;
}

void TReportPaneAdapter::SetVerticalScrollBar(bool on) {
    if (!m_pane)
        return;
    m_pane->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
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

void TReportPaneAdapter::Flush() {
    if (!m_pending)
        return;
    m_cursor.endEditBlock();
    m_cursor = QTextCursor();
    QTextDocument* document = m_pending;
    m_pending = nullptr;
    m_fresh = m_pendingFresh;
    if (!m_pane) {
        delete document;
        return;
    }
    document->setUndoRedoEnabled(true);
    // The pane owns the documents handed to it; the one it held before goes.
    // (The pane deletes its own first document itself.)
    const QPointer<QTextDocument> previous = m_pane->document();
    document->setParent(m_pane);
    m_pane->setDocument(document);
    if (previous && previous->parent() == m_pane.data())
        delete previous.data();
    // The caret stays at the top: moving it to the end would lay out the
    // whole report at once instead of as the pane scrolls.
    m_pane->setTextColor(m_color);
}
