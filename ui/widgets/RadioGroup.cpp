#include "RadioGroup.h"

#include <QRadioButton>

#include <algorithm>

namespace {
constexpr int kItemLeft = 5;
constexpr int kTopMargin = 14; // below the frame's caption
constexpr int kBottomMargin = 4;
constexpr int kItemHeight = 17;
} // namespace

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent) {}

void TRadioGroup::ClearItems() {
    const bool hadSelection = m_index != -1;
    m_index = -1;
    qDeleteAll(m_items);
    m_items.clear();
    if (hadSelection)
        emit itemIndexChanged(-1);
}

void TRadioGroup::AddItem(const QString& text) {
    auto* item = new QRadioButton(text, this);
    const int index = static_cast<int>(m_items.size());
    item->setObjectName(objectName() + QStringLiteral("Item%1").arg(index));
    item->setAutoExclusive(false);
    connect(item, &QRadioButton::toggled, this,
            [this, index](bool checked) { ItemToggled(index, checked); });
    PlaceInTabOrder(item);
    m_items.append(item);
    PlaceItems();
    item->show();
}

void TRadioGroup::PlaceInTabOrder(QRadioButton* item) {
    // Tab reaches the items where it reaches the group, in their order; a new
    // child would otherwise come last in the window's focus chain. Qt places
    // a widget only after one that takes the focus, which the frame does not.
    if (!m_items.isEmpty()) {
        QWidget::setTabOrder(m_items.last(), item);
        return;
    }
    const Qt::FocusPolicy own = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(this, item);
    setFocusPolicy(own);
}

QString TRadioGroup::ItemText(int index) const {
    return index >= 0 && index < m_items.size() ? m_items[index]->text() : QString();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= m_items.size() || index == m_index)
        return;
    m_index = index;
    for (int i = 0; i < m_items.size(); ++i) {
        const QSignalBlocker block(m_items[i]);
        m_items[i]->setChecked(i == index);
    }
    emit itemIndexChanged(index);
}

void TRadioGroup::ItemToggled(int index, bool checked) {
    if (checked) {
        SetItemIndex(index);
    } else if (index == m_index) {
        // A radio item is not unchecked by clicking it again.
        const QSignalBlocker block(m_items[index]);
        m_items[index]->setChecked(true);
    }
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    PlaceItems();
}

void TRadioGroup::PlaceItems() {
    if (m_items.isEmpty())
        return;
    // The items share the room below the caption evenly, one row each.
    const int room = height() - kTopMargin - kBottomMargin;
    const int row = room / static_cast<int>(m_items.size());
    for (int i = 0; i < m_items.size(); ++i) {
        const int top = kTopMargin + i * row + (row - kItemHeight) / 2;
        const int itemWidth = std::min(m_items[i]->sizeHint().width(), width() - 2 * kItemLeft);
        m_items[i]->setGeometry(kItemLeft, top, itemWidth, kItemHeight);
    }
}
