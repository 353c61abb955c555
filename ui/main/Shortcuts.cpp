#include "Shortcuts.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

namespace {
const char* const ShortcutProperty = "shortcutText";

// button is clicked as a click of the mouse does; a disabled button stays.
void ClickOn(QShortcut* shortcut, QAbstractButton* button) {
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled() && button->isVisible())
            button->click();
    });
}

void RunOnEnter(QWidget* page, QAbstractButton* run) {
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(QKeySequence(key), page);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        ClickOn(shortcut, run);
    }
    MarkShortcut(run, QKeySequence(Qt::Key_Return));
}

void ButtonKey(QWidget* window, QAbstractButton* button, const QKeySequence& key) {
    auto* shortcut = new QShortcut(key, window);
    shortcut->setContext(Qt::WindowShortcut);
    ClickOn(shortcut, button);
    MarkShortcut(button, key);
}
} // namespace

void MarkShortcut(QWidget* control, const QKeySequence& key) {
    control->setProperty(ShortcutProperty, key.toString(QKeySequence::NativeText));
    control->setToolTip(HintWithShortcut(control, control->toolTip()));
}

QKeySequence QuitKey() {
    return QKeySequence(Qt::CTRL | Qt::Key_Q);
}

QKeySequence SaveFleetKey() {
    return QKeySequence(QKeySequence::Save);
}

QKeySequence LoadFleetKey() {
    return QKeySequence(QKeySequence::Open);
}

QKeySequence ClearFleetKey() {
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete);
}

QKeySequence PhalanxKey() {
    return QKeySequence(Qt::CTRL | Qt::Key_F);
}

void InstallShortcuts(QWidget* window, const TShortcutControls& controls) {
    RunOnEnter(controls.fleetSavePage, controls.fleetSaveRun);
    RunOnEnter(controls.calculatorPage, controls.calculatorRun);
    if (controls.save)
        ButtonKey(window, controls.save, SaveFleetKey());
    if (controls.load)
        ButtonKey(window, controls.load, LoadFleetKey());
    ButtonKey(window, controls.clear, ClearFleetKey());
    ButtonKey(window, controls.phalanx, PhalanxKey());
}

QString HintWithShortcut(const QWidget* control, const QString& hint) {
    const QString key = control->property(ShortcutProperty).toString();
    if (key.isEmpty())
        return hint;
    const QString suffix = QStringLiteral(" (") + key + QLatin1Char(')');
    // Already shown: the hint was set before with its key.
    if (hint.endsWith(suffix))
        return hint;
    return hint.isEmpty() ? key : hint + suffix;
}
