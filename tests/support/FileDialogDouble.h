#pragma once
// The main window's Save and Load dialogs, answered by the test: each gives
// the name the test set (empty: the player cancelled) and counts the asking.

#include "FleetFileDialogs.h"

#include <QString>

class TFixedFileDialogs : public IFleetFileDialogs {
  public:
    QString name;
    int saves = 0;
    int opens = 0;
    QString SaveFileName(QWidget*) override {
        ++saves;
        return name;
    }
    QString OpenFileName(QWidget*) override {
        ++opens;
        return name;
    }
    // How often either dialog was asked.
    int asked() const { return saves + opens; }
};

#include "PlanStrip.h"

// The plan's "Save to calendar…" dialog, answered by the test the same way.
class TFixedCalendarDialog : public ICalendarDialog {
  public:
    QString name;
    QString filter; // what the dialog was asked to offer
    int asked = 0;
    QString SaveCalendarName(QWidget*, const QString& offered) override {
        ++asked;
        filter = offered;
        return name;
    }
};
