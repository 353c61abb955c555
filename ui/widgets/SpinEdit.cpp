#include "SpinEdit.h"

#include "flight/IntText.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::TextEdited);
}

void TSpinEdit::setValue(std::int32_t value) {
    if (value == m_value && StrToIntDef(text().toStdString(), 0) == value)
        return;
    lineEdit()->setText(QString::number(value));
}

void TSpinEdit::TextEdited(const QString& text) {
    const std::int32_t value = StrToIntDef(text.toStdString(), 0);
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged(value);
}

void TSpinEdit::stepBy(int steps) {
    const std::int64_t next = std::clamp<std::int64_t>(static_cast<std::int64_t>(m_value) + steps,
                                                       std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
    lineEdit()->setText(QString::number(next));
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State TSpinEdit::validate(QString&, int&) const {
    return QValidator::Acceptable;
}
