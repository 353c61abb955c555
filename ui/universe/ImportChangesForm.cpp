#include "ImportChangesForm.h"

#include "QtText.h"
#include "WindowFont.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidgetItem* Cell(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled);
    return cell;
}

} // namespace

TImportChangesForm::TImportChangesForm(const TLingua& texts, const QList<TImportChangeRow>& rows,
                                       QWidget* parent)
    : QDialog(parent), m_rows(rows) {
    setObjectName(QStringLiteral("ImportChangesForm"));
    setFont(WindowFont(11));
    const auto& t = texts.UniverseFormTexts;
    setWindowTitle(Q(t[ufChangesTitle]));

    m_heading = new QLabel(Q(t[Empty() ? ufNoChanges : ufChangesHeading]), this);
    m_heading->setObjectName(QStringLiteral("ChangesLbl"));

    m_grid = new QTableWidget(static_cast<int>(rows.size()), 3, this);
    m_grid->setObjectName(QStringLiteral("ChangesGrid"));
    m_grid->setHorizontalHeaderLabels({Q(t[ufSetting]), Q(t[ufFrom]), Q(t[ufTo])});
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < rows.size(); ++row) {
        m_grid->setItem(row, 0, Cell(rows[row].setting));
        m_grid->setItem(row, 1, Cell(rows[row].before));
        m_grid->setItem(row, 2, Cell(rows[row].after));
    }
    // The whole list shows without scrolling.
    m_grid->resizeColumnsToContents();
    m_grid->resizeRowsToContents();
    int width = 2 * m_grid->frameWidth();
    for (int column = 0; column < 3; ++column) {
        m_grid->setColumnWidth(column, m_grid->columnWidth(column) + 12);
        width += m_grid->columnWidth(column);
    }
    int height = 2 * m_grid->frameWidth() + m_grid->horizontalHeader()->sizeHint().height();
    for (int row = 0; row < m_grid->rowCount(); ++row)
        height += m_grid->rowHeight(row);
    m_grid->setFixedSize(width, height);
    m_grid->setVisible(!Empty());

    m_kept = new QLabel(Q(t[ufKept]), this);
    m_kept->setObjectName(QStringLiteral("KeptLbl"));
    m_kept->setWordWrap(true);

    m_apply = new QPushButton(Q(t[ufApply]), this);
    m_apply->setObjectName(QStringLiteral("ApplyButton"));
    m_apply->setDefault(true);
    m_apply->setVisible(!Empty());
    m_cancel = new QPushButton(Q(t[ufCancel]), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setAutoDefault(Empty());
    connect(m_apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_apply);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_grid);
    layout->addWidget(m_kept);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The note wraps within the width of the list (or of a heading alone).
    m_kept->setMinimumWidth(qMax(Empty() ? m_heading->sizeHint().width() : width, 320));
    m_kept->setMaximumWidth(m_kept->minimumWidth());
}
