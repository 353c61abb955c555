#pragma once
// What a window test starts from: a temporary folder of its own, the message
// boxes that would have been shown (recorded, never shown, so no test waits
// on a modal box), the window under test, opened, and its controls by object
// name.
//
// Two shapes of the same setup:
// - TWindowFixture<Window>: one object per test that makes the window at
//   once;
// - TWindowTest: the base of a test class whose tests make their windows
//   themselves, once they have prepared the files a window reads at its
//   start (a fleet file, kestrovia.ini, a lang folder); its init() calls
//   StartTest() and its cleanup() EndTest().

#include "MessageBoxes.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <utility>

// A control of a window by object name; a missing one ends the test run.
template <class T> T* FindControl(const QObject& window, const char* name) {
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

// Shows a window as the program would and waits until it is the active one,
// so that key presses reach it.
inline void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("window %s not active", qPrintable(window.objectName()));
}

// Runs the application's event loop after start has been queued, as the
// program does; false when the loop had to be ended from outside (after ten
// seconds).
inline bool RunEventLoop(const std::function<void()>& start) {
    bool forced = false;
    QTimer::singleShot(0, start);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        forced = true;
        QCoreApplication::exit(1);
    });
    guard.start(10000);
    QApplication::exec();
    return !forced;
}

template <class Window> class TWindowFixture {
  public:
    QTemporaryDir folder;
    QList<boxes::Shown> shown;
    boxes::ScopedRecorder recorder{[this](const boxes::Shown& box) { shown << box; }};
    Window window;

    template <class... Arguments>
    explicit TWindowFixture(Arguments&&... arguments)
        : window(std::forward<Arguments>(arguments)...) {}

    // A file in the temporary folder.
    QString path(const QString& name) const { return folder.filePath(name); }

    // Shows the window as the program would.
    void open() { window.show(); }

    // A control of the window; a missing one ends the test run.
    template <class T> T* find(const char* name) { return FindControl<T>(window, name); }
};

class TWindowTest : public QObject {
  protected:
    // The test's folder and the boxes shown since the test began.
    std::unique_ptr<QTemporaryDir> m_dir;
    QList<boxes::Shown> m_boxes;

    // A new folder and an empty list of boxes; false when the folder could
    // not be made.
    bool StartTest() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_boxes.clear();
        m_recorder = std::make_unique<boxes::ScopedRecorder>(
            [this](const boxes::Shown& box) { m_boxes.append(box); });
        return m_dir->isValid();
    }
    // Boxes are no longer recorded; the folder goes.
    void EndTest() {
        m_recorder.reset();
        m_dir.reset();
    }

    QString Folder() const { return m_dir->path(); }
    // The program's fleet file in the test's folder.
    QString DataPath() const { return m_dir->filePath(QStringLiteral("flotta.dat")); }

    // Shows a window made by the test (after setting it up) and waits until
    // it is active.
    template <class Window> static std::unique_ptr<Window> Opened(std::unique_ptr<Window> window) {
        ShowActive(*window);
        return window;
    }

    template <class T> static T* Find(const QObject& window, const char* name) {
        return FindControl<T>(window, name);
    }

  private:
    std::unique_ptr<boxes::ScopedRecorder> m_recorder;
};
