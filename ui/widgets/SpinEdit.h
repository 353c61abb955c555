#pragma once
// A spin edit for whole numbers without bounds: the arrows step by 1 and the
// value is the text read as a whole number, 0 where the text is not one
// (empty, a lone "-", letters). Every change of text that changes the value
// emits valueChanged at once; the text is never rewritten.

#include <QAbstractSpinBox>

#include <cstdint>

class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
  public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    std::int32_t value() const { return m_value; }
    // Shows the value's decimal text (nothing happens when it is shown already).
    void setValue(std::int32_t value);

    void stepBy(int steps) override;

  signals:
    void valueChanged(int value);

  protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;

  private:
    void TextEdited(const QString& text);

    std::int32_t m_value = 0;
};
