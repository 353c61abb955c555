#pragma once
// The report pane of the main window (RichEdit1): one coloured line per row
// of a list model, all rows of one height, so that only the lines in sight
// are ever laid out, however long the report.
//
// Lines are selected with the mouse and the keyboard (Shift, Ctrl, Ctrl+A),
// Ctrl+C copies them as text, and the context menu offers Copy, Select all
// and "Save report…" as UTF-8 text or, when the report has result records,
// as CSV. A double click or F2 edits a line. In place of the lines, the
// result records can be shown as a sortable table (TResultTable).

#include "planners/ResultCsv.h"
#include "report/MomentTexts.h"

#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QString>
#include <QVector>

#include <functional>
#include <vector>

class QLabel;
class QMenu;
class TResultTable;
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

  signals:
    // The result records were replaced or added to.
    void recordsChanged();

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
    void SetTexts(const TLingua* texts);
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

    // The result records as a table below the strips, in place of the
    // lines, while the report has records; the lines otherwise. The choice
    // holds for the reports that follow.
    void SetTableWanted(bool on);
    bool TableWanted() const { return m_tableWanted; }
    bool TableShown() const;
    // Made when first needed.
    TResultTable& Table();
    // The table's date and time texts; not owned.
    void SetMomentTexts(const IMomentTexts* moments);

  signals:
    // The table took the lines' place, or gave it back.
    void tableShownChanged(bool shown);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void UpdateItemWidth();
    void PlaceNotice();
    void UpdateTable();

    TReportModel m_model;
    class TDelegate;
    TDelegate* m_delegate;
    const TLingua* m_texts = nullptr;
    TQtReportSaveDialog m_qtDialog;
    IReportSaveDialog* m_dialog = &m_qtDialog;
    QLabel* m_notice = nullptr; // ReportNotice, made when first needed
    QWidget* m_header = nullptr;
    TResultTable* m_table = nullptr; // ResultTable
    const IMomentTexts* m_moments = nullptr;
    bool m_tableWanted = false;
};
