/*
 * Shows a report as a list of coloured lines, or its result records as a table in the same place,
 * and copies or saves it. Lines and records enter the model through Replace or Append; its
 * recordsChanged signal leads to UpdateTable, which swaps lines and table, and PlaceNotice then
 * lays out the strips above them. The delegate takes its row width from the model's cached longest
 * line. Copying reads the selected lines, while saving writes the whole report as text from the
 * lines or as CSV from the records.
 */
#include "ReportView.h"

#include "MessageBoxes.h"
#include "ResultTable.h"
#include "flight/FileIo.h"
#include "localisation/Lingua.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStyledItemDelegate>

#include <algorithm>

// ---------------------------------------------------------------- model

int TReportModel::rowCount(const QModelIndex& parent) const {
    // A list has no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant TReportModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const TReportLine& line = m_lines[index.row()];
    switch (role) {
    // The edit role gives the same text as the display role, so an editor opens with the line as
    // it stands.
    case Qt::DisplayRole:
    case Qt::EditRole:
        return line.text;
    case Qt::ForegroundRole:
        return QColor(line.color);
    default:
        return {};
    }
}

Qt::ItemFlags TReportModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

bool TReportModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_lines.size())
        return false;
    // An edit changes only the text of the line. The result records stay as they were, so the
    // table and the CSV export do not show it. The longest row has to be searched again, because
    // the edit may have shortened the line that held that place.
    m_lines[index.row()].text = value.toString();
    m_longestKnown = false;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

void TReportModel::Replace(QVector<TReportLine> lines, std::vector<TResultRecord> records) {
    beginResetModel();
    m_lines = std::move(lines);
    m_records = std::move(records);
    // The cached row is dropped before the reset ends, because views may ask for sizes as soon as
    // they hear of it.
    m_longestKnown = false;
    endResetModel();
    // Sent after the reset, also when the new report has no records, so that a table shown for the
    // last report gives way to the lines.
    emit recordsChanged();
}

// Records and lines are independent: either list may be empty, and recordsChanged is sent only
// when records were added. The records go in first, so listeners to that signal see the new
// records while the lines are still the old ones.
void TReportModel::Append(QVector<TReportLine> lines, std::vector<TResultRecord> records) {
    const bool more = !records.empty();
    m_records.insert(m_records.end(), std::make_move_iterator(records.begin()),
                     std::make_move_iterator(records.end()));
    if (more)
        emit recordsChanged();
    // Qt's row insertion needs a last row not before the first, so an empty list must not get that
    // far.
    if (lines.isEmpty())
        return;
    const int first = int(m_lines.size());
    // The last row is inclusive: 3 lines added to 10 become rows 10 to 12.
    beginInsertRows(QModelIndex(), first, first + int(lines.size()) - 1);
    m_lines.append(std::move(lines));
    m_longestKnown = false;
    endInsertRows();
}

// Searches all lines once after a change and keeps the answer until the next one, since the
// delegate asks on each size hint. The first of equally long lines wins. Starting from length -1
// lets an empty line count, so a report of empty lines gives row 0 and only a report without lines
// gives -1.
int TReportModel::LongestRow() const {
    if (!m_longestKnown) {
        m_longest = -1;
        qsizetype length = -1;
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].text.size() > length) {
                length = m_lines[i].text.size();
                m_longest = int(i);
            }
        m_longestKnown = true;
    }
    return m_longest;
}

// ---------------------------------------------------------------- delegate

// Every line is one text line high; the width is that of the longest line
// (by characters, a little more for safety), measured once per change.
class TReportView::TDelegate final : public QStyledItemDelegate {
  public:
    TDelegate(const TReportModel& model, QObject* parent)
        : QStyledItemDelegate(parent), m_model(model) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        // The view may ask about one row and use the answer for all of them, so the hint has to
        // cover the longest line whichever index is passed. Otherwise sideways scrolling would end
        // too early for longer lines.
        const int longest = m_model.LongestRow();
        int width = base.width();
        // Without lines the row is -1 and must not be used as an index.
        if (longest >= 0) {
            const QFontMetrics metrics(option.font);
            const QString& text = m_model.Lines()[longest].text;
            width = std::max(width, metrics.horizontalAdvance(text) +
                                        metrics.horizontalAdvance(QStringLiteral("WW")));
        }
        return {width, base.height()};
    }

  private:
    const TReportModel& m_model;
};

// ---------------------------------------------------------------- save dialog

QString TQtReportSaveDialog::SaveFileName(QWidget* parent, const QString& textFilter,
                                          const QString& csvFilter, bool offerCsv, bool& csv) {
    QStringList filters{textFilter};
    if (offerCsv)
        filters.append(csvFilter);
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // The suffix added to a name typed without one follows the chosen filter, so "report" becomes
    // report.csv under the CSV filter and report.txt under the text filter.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, csvFilter](const QString& filter) {
                         dialog.setDefaultSuffix(filter == csvFilter ? QStringLiteral("csv")
                                                                     : QStringLiteral("txt"));
                     });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // Set only once a file was accepted; after a cancel the caller's value is untouched and the
    // empty name is the sign to stop.
    csv = offerCsv && dialog.selectedNameFilter() == csvFilter;
    return dialog.selectedFiles().constFirst();
}

// ---------------------------------------------------------------- view

TReportView::TReportView(QWidget* parent)
    : QListView(parent), m_delegate(new TDelegate(m_model, this)) {
    setModel(&m_model);
    setItemDelegate(m_delegate);
    // The view takes one size for all rows instead of measuring each, which keeps long reports
    // quick. It relies on the delegate giving the same width for any row.
    setUniformItemSizes(true);
    setLayoutMode(QListView::SinglePass);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // The choice between lines and table depends on whether there are records, so it is made again
    // whenever they change.
    connect(&m_model, &TReportModel::recordsChanged, this, &TReportView::UpdateTable);
}

TReportView::~TReportView() = default;

QString TReportView::toPlainText() const {
    QStringList lines;
    lines.reserve(m_model.Lines().size());
    for (const TReportLine& line : m_model.Lines())
        lines.append(line.text);
    return lines.join(QLatin1Char('\n'));
}

void TReportView::setPlainText(const QString& text) {
    QVector<TReportLine> lines;
    // An empty text still gives one empty line, whereas clear() leaves no lines at all. Either way
    // the records go too, and a shown table with them.
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.append({line, qRgb(0, 0, 0)});
    m_model.Replace(std::move(lines), {});
}

void TReportView::clear() {
    m_model.Replace({}, {});
}

void TReportView::SetNotice(const QString& text) {
    // Hiding a notice that was never made needs no label.
    if (text.isEmpty() && !m_notice)
        return;
    if (!m_notice) {
        m_notice = new QLabel(this);
        m_notice->setObjectName(QStringLiteral("ReportNotice"));
        m_notice->setWordWrap(true);
        m_notice->setAutoFillBackground(true);
        QPalette palette = m_notice->palette();
        palette.setColor(QPalette::Window, QColor(255, 243, 196));
        palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
        m_notice->setPalette(palette);
        m_notice->setContentsMargins(4, 2, 4, 2);
    }
    m_notice->setText(text);
    // The visibility is set before the layout, because PlaceNotice leaves out hidden strips and so
    // gives the room back to the lines.
    m_notice->setVisible(!text.isEmpty());
    PlaceNotice();
}

QString TReportView::Notice() const {
    // isHidden() tells whether the label itself was hidden, so the notice is reported even while
    // the window is not on screen.
    return m_notice && !m_notice->isHidden() ? m_notice->text() : QString();
}

void TReportView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    PlaceNotice();
}

void TReportView::SetHeader(QWidget* header) {
    m_header = header;
    if (header) {
        header->setParent(this);
        // The header shows, hides and changes its layout on its own; the filter lets the view
        // notice this and move the lines accordingly.
        header->installEventFilter(this);
    }
    PlaceNotice();
}

// Only watches: the event is passed on, so the header still handles it.
bool TReportView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_header && (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
                                event->type() == QEvent::LayoutRequest))
        PlaceNotice();
    return QListView::eventFilter(watched, event);
}

// Texts, moment texts and the save action given to the view before the table existed are handed
// over here; later changes go through the setters. It starts hidden, and UpdateTable decides when
// it appears.
TResultTable& TReportView::Table() {
    if (!m_table) {
        m_table = new TResultTable(m_model, this);
        // The window's font: the lines' fixed-width one is for lining up
        // columns that the table has already.
        m_table->setFont(window()->font());
        m_table->setFrameShape(QFrame::NoFrame); // inside the view's own frame
        m_table->SetTexts(m_texts);
        m_table->SetMomentTexts(m_moments);
        m_table->SetSaveReport([this] { SaveReport(); });
        m_table->hide();
        PlaceNotice();
    }
    return *m_table;
}

void TReportView::SetTexts(const TLingua* texts) {
    m_texts = texts;
    if (m_table)
        m_table->SetTexts(texts);
}

void TReportView::SetMomentTexts(const IMomentTexts* moments) {
    m_moments = moments;
    if (m_table)
        m_table->SetMomentTexts(moments);
}

void TReportView::SetTableWanted(bool on) {
    m_tableWanted = on;
    UpdateTable();
}

bool TReportView::TableShown() const {
    return m_table && !m_table->isHidden();
}

void TReportView::UpdateTable() {
    const bool show = m_tableWanted && !m_model.Records().empty();
    // With no change there is nothing to swap and no signal to send. It also keeps the table from
    // being built before it is first to be shown, as a missing table counts as not shown.
    if (show == TableShown())
        return;
    // Read before the swap, since hiding a focused widget moves the focus elsewhere.
    const bool focused = hasFocus() || (m_table && m_table->hasFocus());
    Table().setVisible(show);
    // Whatever gives the report the focus gives it to what it shows.
    setFocusProxy(show ? m_table : nullptr);
    // Comes after the proxy was set or cleared: with the table still the proxy, giving the view
    // the focus would send it to the table just hidden.
    if (focused)
        (show ? static_cast<QWidget*>(m_table) : this)->setFocus(Qt::OtherFocusReason);
    PlaceNotice();
    emit tableShownChanged(show);
}

// The header and the notice take strips at the top inside the frame; the
// lines, or the table in their place, start below them, so that they never
// hide one.
void TReportView::PlaceNotice() {
    // With a frame of 1, a view 400 wide, a header 30 high and a notice 20 high, the strips are
    // 398 wide and start at y 1 and y 31. The viewport gets a top margin of 50 and the table
    // starts at y 51. Hidden strips take no room.
    const int frame = frameWidth();
    const int width = std::max(1, this->width() - 2 * frame);
    int top = 0;
    for (QWidget* strip : {m_header, static_cast<QWidget*>(m_notice)}) {
        if (!strip || strip->isHidden())
            continue;
        // Wrapped text needs more height in a narrow view. Widgets whose height does not depend on
        // their width answer -1, and their size hint is used instead.
        const int height = strip->heightForWidth(width);
        strip->setGeometry(frame, frame + top, width,
                           height > 0 ? height : strip->sizeHint().height());
        strip->raise();
        top += strip->height();
    }
    setViewportMargins(0, top, 0, 0);
    if (m_table)
        m_table->setGeometry(frame, frame + top, width, std::max(1, height() - 2 * frame - top));
}

QString TReportView::LineText(int row) const {
    // value() gives a default line for a row out of range, so the text is then empty and the
    // colour black.
    return m_model.Lines().value(row).text;
}

QColor TReportView::LineColor(int row) const {
    return QColor(m_model.Lines().value(row).color);
}

QString TReportView::SelectedText() const {
    // The selection model lists indexes in no set order, so the rows are sorted to bring the
    // copied lines into report order, and duplicates dropped.
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList lines;
    for (const int row : rows)
        lines.append(LineText(row));
    return lines.join(QLatin1Char('\n'));
}

void TReportView::CopySelection() {
    if (!selectionModel()->hasSelection())
        return;
    QApplication::clipboard()->setText(SelectedText());
}

void TReportView::keyPressEvent(QKeyEvent* event) {
    // While a line is being edited, Ctrl+C is left to the editor, which copies its own selection
    // rather than whole lines.
    if (state() != QAbstractItemView::EditingState && event == QKeySequence::Copy) {
        CopySelection();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void TReportView::SetSaveDialog(IReportSaveDialog* dialog) {
    m_dialog = dialog ? dialog : &m_qtDialog;
}

namespace {
QString PaneText(const TLingua* texts, TPaneText entry) {
    // Used while no language texts are set; built once, on the first call.
    static const TLingua builtIn = BuiltInTexts();
    return QString::fromStdString(texts ? texts->PaneTexts[entry] : builtIn.PaneTexts[entry]);
}
} // namespace

QMenu* TReportView::CreateContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ReportMenu"));
    QAction* copy = menu->addAction(PaneText(m_texts, pnCopy), this, &TReportView::CopySelection);
    copy->setObjectName(QStringLiteral("ReportCopy"));
    copy->setShortcut(QKeySequence::Copy);
    // The enabled states are those of the moment the menu is built, so a menu is made anew for
    // each request.
    copy->setEnabled(selectionModel()->hasSelection());
    QAction* all = menu->addAction(PaneText(m_texts, pnSelectAll), this, &QListView::selectAll);
    all->setObjectName(QStringLiteral("ReportSelectAll"));
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(m_model.rowCount() > 0);
    menu->addSeparator();
    QAction* save = menu->addAction(PaneText(m_texts, pnSave), this, &TReportView::SaveReport);
    save->setObjectName(QStringLiteral("ReportSave"));
    return menu;
}

void TReportView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateContextMenu();
    // popup() returns at once, so the menu has to outlive this call and deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

// Ends each line with a line break, the last one too, unlike toPlainText(): lines "a" and "b" give
// "a\nb\n" here and "a\nb" there. Edited lines are saved as edited.
QByteArray TReportView::ReportText() const {
    QByteArray text;
    for (const TReportLine& line : m_model.Lines()) {
        text += line.text.toUtf8();
        text += '\n';
    }
    return text;
}

QByteArray TReportView::ReportCsv() const {
    return QByteArray::fromStdString(ResultsCsv(m_model.Records()));
}

void TReportView::SaveReport() {
    boxes::Guarded([this] {
        bool csv = false;
        // CSV is offered only when there are records to write. The content is built after the
        // dialog returns, so it is the report as it stands at that moment.
        const QString name =
            m_dialog->SaveFileName(this, PaneText(m_texts, pnTextFilter),
                                   PaneText(m_texts, pnCsvFilter), !m_model.Records().empty(), csv);
        if (name.isEmpty())
            return;
        const QByteArray content = csv ? ReportCsv() : ReportText();
        // Saved as the fleet files are: beside the old file, then in its place.
        ReplaceFileContent(name.toStdString(),
                           std::string_view(content.constData(), std::size_t(content.size())));
    });
}
