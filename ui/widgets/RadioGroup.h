#pragma once
// A framed group of radio buttons built from a list of item texts, with the
// selected item as an index (-1: none). The items can be replaced at run time;
// they take the group's place in the tab order.

#include <QGroupBox>
#include <QList>

class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    void ClearItems();
    void AddItem(const QString& text);
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    QString ItemText(int index) const;
    QRadioButton* Item(int index) const { return m_items.value(index); }

    int ItemIndex() const { return m_index; }
    // Selects an item (-1 for none); emits itemIndexChanged when it changes.
    void SetItemIndex(int index);

  signals:
    void itemIndexChanged(int index);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PlaceItems();
    void PlaceInTabOrder(QRadioButton* item);
    void ItemToggled(int index, bool checked);

    QList<QRadioButton*> m_items;
    int m_index = -1;
};
