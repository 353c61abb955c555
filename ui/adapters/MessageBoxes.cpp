/*
 * Shows the program's message boxes or hands them to a recorder. Each box is described by a Shown;
 * if a sink is set, it receives that and nothing is displayed, so the call doesn't wait. Otherwise
 * a modal QMessageBox runs until answered. Sink and answer are shared by the whole process.
 */
#include "MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

namespace boxes {

namespace {
std::function<void(const Shown&)>& Sink() {
    static std::function<void(const Shown&)> sink;
    return sink;
}

int& Answer() {
    static int answer = -1;
    return answer;
}

// Messages name elements of documents (<serverData>) and hold what came
// from files and servers: never markup.
void Plain(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
}

// The error box stands over the active window; the warning is centred on
// the screen, as a box without a parent is.
void Present(const Shown& box, QWidget* parent) {
    if (Sink()) {
        Sink()(box);
        return;
    }
    QMessageBox message(box.icon, box.title, box.text, QMessageBox::Ok, parent);
    Plain(message);
    message.exec();
}
} // namespace

QString ErrorText(const QString& message) {
    // Compares character codes: "Disk full" gets a full stop, a text ending in "." or "!" stays as
    // it is.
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

int AskAfterError(const QString& message, const QStringList& choices) {
    const Shown box{QMessageBox::Critical, QStringLiteral("Kestrovia"), ErrorText(message)};
    if (Sink()) {
        Sink()(box);
        const int answer = Answer();
        // With three choices, an answer of 1 is returned as it is, while -1 or 5 gives 2.
        return answer >= 0 && answer < choices.size() ? answer : int(choices.size()) - 1;
    }
    QMessageBox question(box.icon, box.title, box.text, QMessageBox::NoButton,
                         QApplication::activeWindow());
    Plain(question);
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices)
        buttons.append(question.addButton(choice, QMessageBox::AcceptRole));
    if (!buttons.isEmpty()) {
        // All buttons have the accept role, so Qt could not pick one for Esc by itself.
        question.setEscapeButton(buttons.last());
        question.setDefaultButton(qobject_cast<QPushButton*>(buttons.last()));
    }
    question.exec();
    const int chosen = int(buttons.indexOf(question.clickedButton()));
    return chosen >= 0 ? chosen : int(choices.size()) - 1;
}

ScopedRecorder::ScopedRecorder(std::function<void(const Shown&)> sink) : m_previous(Sink()) {
    Sink() = std::move(sink);
}

ScopedRecorder::~ScopedRecorder() {
    Sink() = std::move(m_previous);
    // Unlike the sink, the answer is not restored: an outer recorder must set its own again.
    Answer() = -1;
}

void ScopedRecorder::SetAnswer(int choice) {
    Answer() = choice;
}

} // namespace boxes
