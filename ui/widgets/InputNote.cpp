#include "InputNote.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The widest a note gets before its text wraps.
constexpr int kNoteWidth = 280;
constexpr int kGap = 2;
} // namespace

TInputNote::TInputNote(QWidget* window) : QFrame(window) {
    setObjectName(QStringLiteral("InputNote"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(6, 4, 6, 4);
    rows->setSpacing(2);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("InputNoteTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("InputNoteText"));
    m_text->setWordWrap(true);
    for (QLabel* label : {m_title, m_text}) {
        label->setForegroundRole(QPalette::ToolTipText);
        label->setTextFormat(Qt::PlainText);
        rows->addWidget(label);
    }
    window->installEventFilter(this);
    hide();
}

void TInputNote::ShowFor(QWidget* field, const QString& title, const QString& text) {
    Show(field, title, text, false);
}

void TInputNote::ShowBeside(QWidget* control, const QString& title, const QString& text) {
    Show(control, title, text, true);
}

void TInputNote::Show(QWidget* field, const QString& title, const QString& text, bool untilInput) {
    if (m_field && m_field != field)
        m_field->removeEventFilter(this);
    m_field = field;
    field->installEventFilter(this);
    if (untilInput && !m_untilInput)
        qApp->installEventFilter(this);
    else if (!untilInput && m_untilInput)
        qApp->removeEventFilter(this);
    m_untilInput = untilInput;
    m_title->setText(title);
    m_text->setText(text);
    Place();
    show();
    raise();
}

QString TInputNote::Title() const {
    return m_title->text();
}

QString TInputNote::Text() const {
    return m_text->text();
}

void TInputNote::Place() {
    QWidget* window = parentWidget();
    // As wide as its words on one line, up to the width where they wrap.
    const QMargins margins = layout()->contentsMargins();
    const int words = qMax(m_title->fontMetrics().horizontalAdvance(m_title->text()),
                           m_text->fontMetrics().horizontalAdvance(m_text->text()));
    const int width =
        qMin(qMin(kNoteWidth, words + margins.left() + margins.right() + 2 * frameWidth() + 2),
             window->width() - 2 * kGap);
    const int height =
        layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : sizeHint().height();
    resize(width, height);
    const QRect field(m_field->mapTo(window, QPoint(0, 0)), m_field->size());
    int y = field.bottom() + 1 + kGap;
    if (y + height > window->height())
        y = qMax(0, field.top() - kGap - height);
    const int x = qBound(0, field.left(), qMax(0, window->width() - width));
    move(x, y);
}

bool TInputNote::eventFilter(QObject* watched, QEvent* event) {
    if (!isVisible())
        return QFrame::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (watched == m_field && (type == QEvent::Hide || (type == QEvent::FocusOut && !m_untilInput)))
        hide();
    else if (watched == parentWidget() && type == QEvent::Resize)
        hide();
    else if (m_untilInput && (type == QEvent::KeyPress || type == QEvent::MouseButtonPress)) {
        // A modifier alone is the start of a key, not an input of its own.
        const auto* key = type == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        const bool modifier =
            key && (key->key() == Qt::Key_Control || key->key() == Qt::Key_Shift ||
                    key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!modifier && widget && widget->window() == window())
            hide();
    }
    if (!isVisible() && m_untilInput) {
        qApp->removeEventFilter(this);
        m_untilInput = false;
    }
    return QFrame::eventFilter(watched, event);
}
