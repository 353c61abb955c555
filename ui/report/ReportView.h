#pragma once
// The report pane of the main window (RichEdit1): one coloured line per row
// of a list model, all rows of one height, so that only the lines in sight
// are ever laid out, however long the report.
//
// Lines are selected with the mouse and the keyboard (Shift, Ctrl, Ctrl+A),
// Ctrl+C copies them as text, and the context menu offers Copy, Select all
// and "Save report…" as UTF-8 text or, when the report has result records,
// as CSV. A double click or F2 edits a line.

#include "planners/ResultCsv.h"

#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QString>
#include <QVector>

#include <functional>
#include <vector>

class QLabel;
class QMenu;
struct TLingua;

struct TReportLine {
    QString text;
    QRgb color = qRgb(0, 0, 0);
};

class TReportModel final : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    const QVector<TReportLine>& Lines() const { return m_lines; }
    const std::vector<TResultRecord>& Records() const { return m_records; }

    // Replaces everything shown (one model reset).
    void Replace(QVector<TReportLine> lines, std::vector<TResultRecord> records);
    // Adds after what is shown (one insertion).
    void Append(QVector<TReportLine> lines, std::vector<TResultRecord> records);
    // The row whose text is longest in characters (-1 when empty).
    int LongestRow() const;

  private:
    QVector<TReportLine> m_lines;
    std::vector<TResultRecord> m_records;
    mutable int m_longest = -1;
    mutable bool m_longestKnown = true;
};

// Where "Save report…" asks for a file: a name (empty when cancelled) and
// whether the CSV filter was chosen.
class IReportSaveDialog {
  public:
    virtual ~IReportSaveDialog() = default;
    virtual QString SaveFileName(QWidget* parent, const QString& textFilter,
                                 const QString& csvFilter, bool offerCsv, bool& csv) = 0;
};

class TQtReportSaveDialog final : public IReportSaveDialog {
  public:
    QString SaveFileName(QWidget* parent, const QString& textFilter, const QString& csvFilter,
                         bool offerCsv, bool& csv) override;
};

class TReportView final : public QListView {
    Q_OBJECT
  public:
    explicit TReportView(QWidget* parent = nullptr);
    ~TReportView() override;

    TReportModel& Model() { return m_model; }
    const TReportModel& Model() const { return m_model; }

    // The lines as plain text, joined by line breaks (as a text pane gives them).
    QString toPlainText() const;
    // One line per text line, black.
    void setPlainText(const QString& text);
    void clear();
    int LineCount() const { return m_model.rowCount(); }
    QString LineText(int row) const;
    QColor LineColor(int row) const;

    // The lines can be edited by the user (a double click or F2).
    bool isReadOnly() const { return false; }
    // Tab moves the focus on rather than from line to line.
    bool tabChangesFocus() const { return !tabKeyNavigation(); }
    void setTabChangesFocus(bool on) { setTabKeyNavigation(!on); }

    // The selected lines in report order, joined by line breaks.
    QString SelectedText() const;
    void CopySelection();

    // The texts of the menu and the save dialog come from here; not owned.
    void SetTexts(const TLingua* texts) { m_texts = texts; }
    // Not owned; null restores the Qt dialog.
    void SetSaveDialog(IReportSaveDialog* dialog);
    // Builds the context menu (Copy, Select all, Save report…) as a child
    // of the view; the caller deletes it.
    QMenu* CreateContextMenu();
    // Asks for a file and writes the report there: as text, or as CSV of the
    // result records, the way the fleet files are saved. Failures show the
    // error box and leave the old file whole.
    void SaveReport();
    // The two exports, as the saved files hold them.
    QByteArray ReportText() const;
    QByteArray ReportCsv() const;

    // A note about the report as a whole (that its inputs have changed, say),
    // shown above its first line and never part of it; empty hides it.
    void SetNotice(const QString& text);
    QString Notice() const;
    // A strip above the notice and the lines (the plan), shown while it is
    // visible; the view places it and keeps its lines below it. Not owned.
    void SetHeader(QWidget* header);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void UpdateItemWidth();
    void PlaceNotice();

    TReportModel m_model;
    class TDelegate;
    TDelegate* m_delegate;
    const TLingua* m_texts = nullptr;
    TQtReportSaveDialog m_qtDialog;
    IReportSaveDialog* m_dialog = &m_qtDialog;
    QLabel* m_notice = nullptr; // ReportNotice, made when first needed
    QWidget* m_header = nullptr;
};
