#pragma once
// The main window's keyboard shortcuts: Enter in a planner's tab runs that
// tab's "Elabora", and every flat button that takes no focus has a key of
// its own. A control's hint shows its shortcut after the hint's text.

#include <QKeySequence>
#include <QString>

class QAbstractButton;
class QWidget;

struct TShortcutControls {
    QWidget* fleetSavePage = nullptr;         // TabSheet1
    QAbstractButton* fleetSaveRun = nullptr;  // BitBtn1
    QWidget* calculatorPage = nullptr;        // TabSheet2
    QAbstractButton* calculatorRun = nullptr; // BitBtn2
    QAbstractButton* save = nullptr;          // SpeedButton1
    QAbstractButton* load = nullptr;          // SpeedButton2
    QAbstractButton* clear = nullptr;         // SpeedButton4
    QAbstractButton* phalanx = nullptr;       // SpeedButton5
};

// The keys of the flat buttons (the platform's keys of Save and Open: Ctrl+S
// and Ctrl+O).
QKeySequence SaveFleetKey();
QKeySequence LoadFleetKey();
QKeySequence ClearFleetKey(); // Ctrl+Shift+Delete
QKeySequence PhalanxKey();    // Ctrl+F

// Creates the shortcuts on window and adds each key to its control's hint.
// Enter (both keys) in any control of a planner page clicks its button.
// Without save and load controls their keys are left to others (the menu).
void InstallShortcuts(QWidget* window, const TShortcutControls& controls);

// Adds key to control's hint, for a key that another object carries.
void MarkShortcut(QWidget* control, const QKeySequence& key);

// The key of "Quit" in the "File" menu (Ctrl+Q).
QKeySequence QuitKey();

// The hint a control shows for hint: hint followed by " (<key>)" when the
// control has a shortcut, the key alone for an empty hint, else hint.
QString HintWithShortcut(const QWidget* control, const QString& hint);
