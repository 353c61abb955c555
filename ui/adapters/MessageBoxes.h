#pragma once
// The program's two modal boxes. Every box goes through here, so tests can
// record boxes instead of waiting for a person to click OK.

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

namespace boxes {

// The application's error box: title "Kestrovia", error icon, one OK button,
// the message with a full stop added when its last character sorts after ".".
void ShowError(const QString& message);

// The numeric-input warning of the fleet edits.
void ShowWarning(const QString& text, const QString& title);

// An error box that asks what to do: one button per choice, the last one
// also what Esc does. Gives the index of the choice. A recorded box (see
// ScopedRecorder) gives the recorder's answer, else the last choice.
int AskAfterError(const QString& message, const QStringList& choices);

// The error box's text for a message.
QString ErrorText(const QString& message);

struct Shown {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// While one exists, boxes are handed to it instead of being shown.
class ScopedRecorder {
  public:
    explicit ScopedRecorder(std::function<void(const Shown&)> sink);
    ~ScopedRecorder();
    ScopedRecorder(const ScopedRecorder&) = delete;
    ScopedRecorder& operator=(const ScopedRecorder&) = delete;

    // The choice a recorded AskAfterError gives (-1: its last one).
    static void SetAnswer(int choice);

  private:
    std::function<void(const Shown&)> m_previous;
};

// Runs an event handler's body; an error that escapes it ends the handler and
// shows the error box.
template <class Body> void Guarded(Body&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

} // namespace boxes
