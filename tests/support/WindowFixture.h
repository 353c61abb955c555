#pragma once
// What a window test starts from: a temporary folder of its own, the message
// boxes that would have been shown (recorded, never shown, so no test waits
// on a modal box), the window under test, opened, and its controls by object
// name.

#include "MessageBoxes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <QtGlobal>

#include <utility>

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
    template <class T> T* find(const char* name) {
        T* child = window.template findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
};
