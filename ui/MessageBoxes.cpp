#include "MessageBoxes.h"

#include <QApplication>

namespace boxes {

namespace {
std::function<void(const Shown&)>& Sink() {
    static std::function<void(const Shown&)> sink;
    return sink;
}

void Present(const Shown& box) {
    if (Sink()) {
        Sink()(box);
        return;
    }
    QMessageBox message(box.icon, box.title, box.text, QMessageBox::Ok,
                        QApplication::activeWindow());
    message.exec();
}
} // namespace

QString ErrorText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ShowError(const QString& message) {
    Present({QMessageBox::Critical, QStringLiteral("Kestrovia"), ErrorText(message)});
}

void ShowWarning(const QString& text, const QString& title) {
    Present({QMessageBox::Warning, title, text});
}

ScopedRecorder::ScopedRecorder(std::function<void(const Shown&)> sink) : m_previous(Sink()) {
    Sink() = std::move(sink);
}

ScopedRecorder::~ScopedRecorder() {
    Sink() = std::move(m_previous);
}

} // namespace boxes
