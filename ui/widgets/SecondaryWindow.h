#pragma once
// The about box and the update window live for the whole run: closing one
// only hides it, and hiding it enables the main window again.

#include <QCloseEvent>
#include <QHideEvent>
#include <QWidget>

namespace secondary {

inline void CloseByHiding(QWidget* window, QCloseEvent* event) {
    event->accept();
    window->hide();
}

// A minimised window is not hidden in this sense.
inline void EnableMainWindowOnHide(const QHideEvent* event, QWidget* mainWindow) {
    if (!event->spontaneous() && mainWindow)
        mainWindow->setEnabled(true);
}

} // namespace secondary
