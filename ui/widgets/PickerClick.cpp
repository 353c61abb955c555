#include "PickerClick.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

class TSectionOnClick final : public QObject {
  public:
    TSectionOnClick(QDateTimeEdit* picker, QLineEdit* text)
        : QObject(picker), m_picker(picker), m_text(text) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The press has placed the cursor (and so the current section) by now.
        if (watched == m_text && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            !m_text->hasSelectedText())
            m_picker->setSelectedSection(m_picker->currentSection());
        return false;
    }

  private:
    QDateTimeEdit* m_picker;
    QLineEdit* m_text;
};

} // namespace

void SelectSectionOnClick(QDateTimeEdit* picker) {
    auto* text = picker->findChild<QLineEdit*>();
    if (!text)
        return;
    text->installEventFilter(new TSectionOnClick(picker, text));
}
