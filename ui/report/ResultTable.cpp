/*
 * Presents the result records of a TReportModel as a sortable table without copying them. The
 * table model keeps only a list of record numbers in display order: Reload rebuilds it when the
 * records change, Order sorts it, and Record leads from a row back to its record. CellText makes
 * the text of each cell for display and for copying alike. The view hides columns the report does
 * not use and fits the widths again after a reset or a change of texts or font.
 */
#include "ResultTable.h"

#include "ReportView.h"
#include "localisation/Lingua.h"
#include "planners/Plan.h"
#include "report/Report.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <numeric>
#include <tuple>

namespace {

// Rows a column's width is measured on: enough for the widest texts, which
// the first rows of a report already show, and quick for any length.
constexpr int kMeasuredRows = 200;

// Absent first, then by value.
template <class T> int Compare(const std::optional<T>& a, const std::optional<T>& b) {
    // An absent value is less than any present one: nothing against 5 gives -1, and 5 against
    // nothing gives 1. In descending order the absent ones therefore come last.
    if (a.has_value() != b.has_value())
        return a.has_value() ? 1 : -1;
    if (!a)
        return 0;
    return *a < *b ? -1 : *b < *a ? 1 : 0;
}

// Needs only operator<. For two optionals the overload above is the more specialised one and is
// chosen, so absent values do not end up here.
template <class T> int Compare(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

// A target's coordinates in order; what it leaves open before any number.
std::optional<std::tuple<int, int, int>> TargetKey(const std::optional<TTarget>& t) {
    if (!t)
        return std::nullopt;
    // The parts are compared from left to right with -1 for an open one: galaxy 2, system 113 and
    // no planet becomes (2, 113, -1), which comes before (2, 113, 4).
    return std::tuple{t->galaxy, t->system.value_or(-1), t->planet.value_or(-1)};
}

// The legend's order: home after, home at or before, a flight, nothing.
int ColorRank(const TColor& color) {
    if (color == clGreen)
        return 0;
    if (color == clMaroon)
        return 1;
    if (color == clBlue)
        return 2;
    return 3;
}

int Compare(const TResultRecord& a, const TResultRecord& b, int column) {
    using M = TResultTableModel;
    switch (column) {
    case M::cTargets: {
        // A record without a single target is placed by its upper one; records equal in that are
        // told apart by the lower one.
        const int first = Compare(TargetKey(a.target ? a.target : a.upper),
                                  TargetKey(b.target ? b.target : b.upper));
        return first != 0 ? first : Compare(TargetKey(a.lower), TargetKey(b.lower));
    }
    case M::cSpeed:
        return Compare(a.percentage, b.percentage);
    case M::cDeparture:
        return Compare(a.departure, b.departure);
    case M::cRecall:
        return Compare(a.recall, b.recall);
    case M::cArrival:
        return Compare(a.arrival, b.arrival);
    case M::cHome:
        return Compare(a.returnMoment, b.returnMoment);
    case M::cDifference:
        return Compare(a.difference, b.difference);
    case M::cDuration:
        return Compare(a.duration, b.duration);
    case M::cDeuterium:
        return Compare(a.deuterium, b.deuterium);
    case M::cMeaning:
        return Compare(ColorRank(a.color), ColorRank(b.color));
    default:
        return 0;
    }
}

// Shared by cells and headers, so that a heading stands over its figures on the same side.
bool RightAligned(int column) {
    using M = TResultTableModel;
    return column == M::cSpeed || column == M::cDifference || column == M::cDuration ||
           column == M::cDeuterium;
}

} // namespace

// ---------------------------------------------------------------- model

TResultTableModel::TResultTableModel(const TReportModel& report, QObject* parent)
    : QAbstractTableModel(parent), m_report(report) {
    // The first load is done by hand, as the report may have had its records before this model was
    // made.
    connect(&report, &TReportModel::recordsChanged, this, &TResultTableModel::Reload);
    Reload();
}

const TLingua& TResultTableModel::Texts() const {
    // Stands in until texts are set, so headings and cells can be built at any time.
    static const TLingua builtIn = BuiltInTexts();
    return m_texts ? *m_texts : builtIn;
}

void TResultTableModel::SetTexts(const TLingua* texts) {
    m_texts = texts;
    // Headings, units and meanings are all made from the texts on demand, so announcing the change
    // is enough; no row is rebuilt. Without rows there is no valid index to name, hence the check.
    emit headerDataChanged(Qt::Horizontal, 0, cCount - 1);
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, cCount - 1), {Qt::DisplayRole});
}

void TResultTableModel::Reload() {
    // The records have already changed when this runs, and the old record numbers may no longer
    // fit them. The reset makes views drop their indexes and selection.
    beginResetModel();
    const std::vector<TResultRecord>& records = m_report.Records();
    m_rows.resize(records.size());
    std::iota(m_rows.begin(), m_rows.end(), 0);
    // A column counts as used once one record has something to show in it, and FitColumns hides
    // the others. Without records none is used.
    m_used.fill(false);
    for (const TResultRecord& r : records) {
        m_used[cTargets] = m_used[cTargets] || r.target || r.upper || r.lower;
        // These fields are not optional in the record; they are shown only for a found result, so
        // one found record brings in all four columns.
        for (const int column : {cSpeed, cDeparture, cDuration, cDeuterium})
            m_used[std::size_t(column)] = m_used[std::size_t(column)] || r.found;
        m_used[cRecall] = m_used[cRecall] || r.recall;
        m_used[cArrival] = m_used[cArrival] || r.arrival;
        m_used[cHome] = m_used[cHome] || r.returnMoment;
        m_used[cDifference] = m_used[cDifference] || r.difference;
        m_used[cMeaning] = true;
    }
    // A new report keeps the order the header shows.
    Order();
    endResetModel();
}

void TResultTableModel::Order() {
    // Starting from the report's own order makes the result independent of earlier sorts: equal
    // records stay in report order, and column -1 brings that order back.
    std::iota(m_rows.begin(), m_rows.end(), 0);
    if (m_sortColumn < 0 || m_sortColumn >= cCount)
        return;
    const std::vector<TResultRecord>& records = m_report.Records();
    const int column = m_sortColumn;
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](int a, int b) {
        const int order = Compare(records[std::size_t(a)], records[std::size_t(b)], column);
        // Descending turns the comparison round rather than reversing the finished list, so
        // records with equal values keep report order in both directions.
        return descending ? order > 0 : order < 0;
    });
}

void TResultTableModel::sort(int column, Qt::SortOrder order) {
    if (column == m_sortColumn && order == m_sortOrder)
        return;
    // Has to be sent before the order changes: views then store their selection and current cell
    // as persistent indexes, which are moved below.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Kept because Order overwrites m_rows, and the old rows are needed to tell which record each
    // index stood for.
    const std::vector<int> before = m_rows;
    m_sortColumn = column;
    m_sortOrder = order;
    Order();
    // The selection and the current row follow their records.
    std::vector<int> rowOf(m_rows.size());
    // Inverts the new order, from record number to row. If the rows went from records 0, 1, 2 to
    // 2, 0, 1, then rowOf is 1, 2, 0, and an index on row 0, which showed record 0, moves to row
    // 1.
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        rowOf[std::size_t(m_rows[row])] = int(row);
    const QModelIndexList old = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(old.size());
    for (const QModelIndex& index : old)
        moved.append(
            this->index(rowOf[std::size_t(before[std::size_t(index.row())])], index.column()));
    changePersistentIndexList(old, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int TResultTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TResultTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cCount;
}

// Two steps: the row gives a record number, and that gives the record. Neither is checked, so the
// row must lie within rowCount().
const TResultRecord& TResultTableModel::Record(int row) const {
    return m_report.Records()[std::size_t(m_rows[std::size_t(row)])];
}

QString TResultTableModel::CellText(int row, int column) const {
    const TResultRecord& r = Record(row);
    const TLingua& texts = Texts();
    // Gives an empty cell when the moment is absent or no moment texts have been set yet.
    const auto moment = [this](const std::optional<TMoment>& m) {
        if (!m || !m_moments)
            return QString();
        return QString::fromStdString(m_moments->DateText(*m) + " " + m_moments->TimeText(*m));
    };
    const auto q = [](const std::string& text) { return QString::fromStdString(text); };
    switch (column) {
    case cTargets: {
        if (r.target)
            return q(TargetText(*r.target));
        // Without a single target, the upper and lower ones that are present are named, upper
        // first, with the "or" text between them. With only one of them no joining text appears.
        QStringList named;
        for (const auto& t : {r.upper, r.lower})
            if (t)
                named.append(q(TargetText(*t)));
        return named.join(q(texts.TargetLineTexts[tlOr]));
    }
    case cSpeed:
        // For a record that found nothing the cell stays empty, rather than showing whatever
        // number the field holds.
        return r.found ? QString::number(r.percentage) + QStringLiteral(" %") : QString();
    case cDeparture:
        return r.found ? moment(r.departure) : QString();
    case cRecall:
        return moment(r.recall);
    case cArrival:
        return moment(r.arrival);
    case cHome:
        return moment(r.returnMoment);
    case cDifference:
        return r.difference ? q(FormatSignedDifference(*r.difference, texts)) : QString();
    case cDuration:
        return r.found ? q(FormatDuration(r.duration, texts)) : QString();
    case cDeuterium:
        return r.found ? q(GroupedNumber(r.deuterium, texts)) : QString();
    case cMeaning: {
        // The search's own recall is no flight at one speed: it says what to do.
        if (r.kind == TResultKind::Recall && r.found)
            return q(texts.PlanTexts[plEventRecall]);
        // In the order of ColorRank: green 0, maroon 1, blue 2, anything else 3.
        const TWindowText legend[] = {wtLegendGreen, wtLegendMaroon, wtLegendBlue, wtLegendRed};
        return q(texts.WindowTexts[legend[ColorRank(r.color)]]);
    }
    default:
        return QString();
    }
}

QVariant TResultTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index.row(), index.column());
    case Qt::ForegroundRole: {
        // The whole row takes the colour of its record, as the colour does not depend on the
        // column.
        const TColor& c = Record(index.row()).color;
        return QColor(c.r, c.g, c.b);
    }
    case Qt::TextAlignmentRole:
        return int((RightAligned(index.column()) ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= cCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The heading texts are reached by counting on from plColTargets, so they must stand in the
    // same order as the column constants.
    if (role == Qt::DisplayRole)
        return QString::fromStdString(Texts().PlanTexts[plColTargets + section]);
    if (role == Qt::TextAlignmentRole)
        return int((RightAligned(section) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TResultTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No editable flag, unlike the report's lines: the cells are derived from the records.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// ---------------------------------------------------------------- view

TResultTable::TResultTable(const TReportModel& report, QWidget* parent)
    : QTableView(parent), m_model(report) {
    setObjectName(QStringLiteral("ResultTable"));
    setModel(&m_model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    verticalHeader()->hide();
    // One text line per row, never measured row by row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Limits how many rows are looked at when sizes are fitted to contents, so that a long report
    // does not slow down each refit.
    verticalHeader()->setResizeContentsPrecision(kMeasuredRows);
    horizontalHeader()->setResizeContentsPrecision(kMeasuredRows);
    // Every column as wide as its texts; a wide table scrolls sideways.
    horizontalHeader()->setStretchLastSection(false);
    // A heading can be clicked back to no sorting, which reaches the model as column -1 and
    // restores the report order.
    horizontalHeader()->setSortIndicatorClearable(true);
    // Must come before sorting is enabled, because enabling it sorts at once by whatever the
    // indicator shows; -1 leaves the report order alone.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    // Sorting causes no reset, so the column widths stay put when a heading is clicked.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &TResultTable::FitColumns);
    // The model loaded its records in its own constructor, before the connection above existed, so
    // the first fit is made here.
    FitColumns();
}

void TResultTable::SetTexts(const TLingua* texts) {
    // Kept here as well for the context menu; the model uses its own pointer for cells and
    // headings.
    m_texts = texts;
    m_model.SetTexts(texts);
    FitColumns();
}

void TResultTable::SetMomentTexts(const IMomentTexts* moments) {
    m_model.SetMomentTexts(moments);
    FitColumns();
}

void TResultTable::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // The row height and column widths are measured in the font, which TReportView::Table sets
    // only after construction.
    if (event->type() == QEvent::FontChange)
        FitColumns();
}

void TResultTable::FitColumns() {
    // One text line and 4 pixels: a font 16 pixels high gives rows of 20.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    for (int column = 0; column < TResultTableModel::cCount; ++column)
        setColumnHidden(column, !m_model.ColumnUsed(column));
    resizeColumnsToContents();
}

QString TResultTable::SelectedText() const {
    // A row counts when any of its cells is selected, hidden columns or not.
    std::vector<bool> selected(std::size_t(m_model.rowCount()), false);
    // Marking rows in a list puts them in display order and counts a row once, even when several
    // ranges touch it or come in another order.
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            selected[std::size_t(row)] = true;
    QList<int> rows;
    for (std::size_t row = 0; row < selected.size(); ++row)
        if (selected[row])
            rows.append(int(row));
    QList<int> columns;
    // Goes by the position on screen rather than the column number, so the copied cells stand in
    // the order they are seen. Columns hidden as unused are left out.
    for (int visual = 0; visual < horizontalHeader()->count(); ++visual) {
        const int column = horizontalHeader()->logicalIndex(visual);
        if (!isColumnHidden(column))
            columns.append(column);
    }
    QStringList lines;
    lines.reserve(rows.size());
    for (const int row : rows) {
        QStringList cells;
        for (const int column : columns)
            cells.append(m_model.CellText(row, column));
        // Cells are parted by tabs and rows by line breaks, so the text can be pasted into a
        // spreadsheet; an empty cell still keeps its place.
        lines.append(cells.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n'));
}

void TResultTable::CopySelection() {
    if (!selectionModel()->hasSelection())
        return;
    QApplication::clipboard()->setText(SelectedText());
}

void TResultTable::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        CopySelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QMenu* TResultTable::CreateContextMenu() {
    static const TLingua builtIn = BuiltInTexts();
    const TLingua& texts = m_texts ? *m_texts : builtIn;
    const auto text = [&texts](TPaneText entry) {
        return QString::fromStdString(texts.PaneTexts[entry]);
    };
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("TableMenu"));
    QAction* copy = menu->addAction(text(pnCopy), this, &TResultTable::CopySelection);
    copy->setObjectName(QStringLiteral("TableCopy"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(selectionModel()->hasSelection());
    QAction* all = menu->addAction(text(pnSelectAll), this, &QTableView::selectAll);
    all->setObjectName(QStringLiteral("TableSelectAll"));
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(m_model.rowCount() > 0);
    menu->addSeparator();
    // The function is looked up when the entry is chosen, not when the menu is built. TReportView
    // sets it to its own SaveReport, so the whole report is saved, not the selected rows or the
    // sorted order.
    QAction* save = menu->addAction(text(pnSave), this, [this] {
        if (m_save)
            m_save();
    });
    save->setObjectName(QStringLiteral("TableSave"));
    return menu;
}

void TResultTable::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateContextMenu();
    // The menu is a child of the table and would otherwise stay in memory until the table goes,
    // one for each right click.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}
