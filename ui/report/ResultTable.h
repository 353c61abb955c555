#pragma once
// The results beside the report: the report's result records as a table, one
// row per record, sorted by any column the player clicks (the report's order
// again on the third click). Only the rows in sight are drawn and their texts
// are made when drawn, so that ten thousand rows stay quick.
//
// Rows are selected as the report's lines are (mouse, Shift, Ctrl, Ctrl+A);
// Ctrl+C copies them in the order shown, one line per row and the cells
// separated by tabs, so that they paste into a spreadsheet; the context menu
// offers Copy, Select all and the report's "Save report…".

#include "planners/Planners.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <array>
#include <functional>
#include <vector>

class QMenu;
class TReportModel;
struct TLingua;

class TResultTableModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    // In the order of the captions in the text table.
    enum TColumn {
        cTargets,
        cSpeed,
        cDeparture,
        cRecall,
        cArrival,
        cHome,
        cDifference,
        cDuration,
        cDeuterium,
        cMeaning,
        cCount
    };

    // Follows the records of `report`, which outlives it.
    explicit TResultTableModel(const TReportModel& report, QObject* parent = nullptr);

    // The captions and words; not owned (null: the built-in texts).
    void SetTexts(const TLingua* texts);
    // The moments' date and time texts; not owned (null: none shown).
    void SetMomentTexts(const IMomentTexts* moments) { m_moments = moments; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Stable: equal values keep the report's order; column -1 is that order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    const TResultRecord& Record(int row) const;
    QString CellText(int row, int column) const;
    // Whether any record has a value in the column (a recall, an arrival...).
    bool ColumnUsed(int column) const { return m_used[std::size_t(column)]; }

  private:
    void Reload();
    void Order();
    const TLingua& Texts() const;

    const TReportModel& m_report;
    const TLingua* m_texts = nullptr;
    const IMomentTexts* m_moments = nullptr;
    std::vector<int> m_rows; // the record of each row, in the order shown
    std::array<bool, cCount> m_used{};
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

class TResultTable final : public QTableView {
    Q_OBJECT
  public:
    explicit TResultTable(const TReportModel& report, QWidget* parent = nullptr);

    TResultTableModel& Model() { return m_model; }
    const TResultTableModel& Model() const { return m_model; }

    void SetTexts(const TLingua* texts);
    void SetMomentTexts(const IMomentTexts* moments);
    // What "Save report…" in the menu does.
    void SetSaveReport(std::function<void()> save) { m_save = std::move(save); }

    // The selected rows in the order shown, cells joined by tabs.
    QString SelectedText() const;
    void CopySelection();
    // Copy, Select all and Save report… as a child of the table; the caller
    // deletes it.
    QMenu* CreateContextMenu();

  protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // The columns as wide as their texts and captions; those no record
    // fills are hidden.
    void FitColumns();

    TResultTableModel m_model;
    const TLingua* m_texts = nullptr;
    std::function<void()> m_save;
};
