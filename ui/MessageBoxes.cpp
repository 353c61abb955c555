#include "MessageBoxes.h"

#include <QApplication>

namespace boxes {

namespace {
std::function<void(const Shown&)>& Sink() {
    static std::function<void(const Shown&)> sink;
    return sink;
}

// The error box stands over the active window; the warning is centred on
// the screen, as a box without a parent is.
void Present(const Shown& box, QWidget* parent) {
    if (Sink()) {
        Sink()(box);
        return;
    }
    QMessageBox message(box.icon, box.title, box.text, QMessageBox::Ok, parent);
    message.exec();
}
} // namespace

QString ErrorText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ShowError(const QString& message) {
    Present({QMessageBox::Critical, QStringLiteral("Kestrovia"), ErrorText(message)},
            QApplication::activeWindow());
}

void ShowWarning(const QString& text, const QString& title) {
    Present({QMessageBox::Warning, title, text}, nullptr);
}

ScopedRecorder::ScopedRecorder(std::function<void(const Shown&)> sink) : m_previous(Sink()) {
    Sink() = std::move(sink);
}

ScopedRecorder::~ScopedRecorder() {
    Sink() = std::move(m_previous);
}

} // namespace boxes
