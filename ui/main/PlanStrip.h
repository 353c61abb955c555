#pragma once
// The answer first: the strip above the fleet-save report's lines that says
// what to do (the recommended plan and the rule that chose it), with "Copy
// plan", "Save to calendar…", the switch that lists the recall plans too and
// the plan's reminders. It is never a line of the report.

#include "planners/Planners.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class TPlanReminder;
struct TLingua;

// Where "Save to calendar…" asks for a file; empty when cancelled.
class ICalendarDialog {
  public:
    virtual ~ICalendarDialog() = default;
    virtual QString SaveCalendarName(QWidget* parent, const QString& filter) = 0;
};

// The Qt save dialog, adding ".ics" to a name without an extension.
class TQtCalendarDialog final : public ICalendarDialog {
  public:
    QString SaveCalendarName(QWidget* parent, const QString& filter) override;
};

class TPlanStrip final : public QWidget {
    Q_OBJECT
  public:
    explicit TPlanStrip(QWidget* parent = nullptr);

    // The captions in the language of `texts` (kept; not owned).
    void ApplyTexts(const TLingua& texts);
    // The run's nearest recall plan where no round trip fits (no line shows
    // it); kept for the plan of the records that follow.
    void SetNearestRecall(const std::optional<TResultRecord>& record) { m_nearest = record; }
    // Shows the plan of a fleet-save run's records, written with `moments`.
    void ShowPlan(const std::vector<TResultRecord>& records, const IMomentTexts& moments);
    // Hides the strip; a report that is no fleet-save run has no plan.
    void Clear();

    const std::optional<TResultRecord>& Plan() const { return m_plan; }
    // The plan as the copy gives it (empty without a plan).
    QString PlanText() const { return m_planText; }
    bool RecallPlansWanted() const;

    // Not owned; null restores the Qt dialog.
    void SetCalendarDialog(ICalendarDialog* dialog);
    // Copies the plan as text for a chat.
    void CopyPlan();
    // Asks for a file and writes the plan's calendar there; a failure shows
    // the error box and leaves the old file whole.
    void SaveCalendar();

    // "Remind me N min before" and the notifications of the shown plan.
    TPlanReminder& Reminder() { return *m_reminder; }

  signals:
    // The switch of the recall plans was turned.
    void recallPlansToggled(bool on);

  private:
    const TLingua* m_texts = nullptr;
    QLabel* m_label;         // PlanLabel
    QPushButton* m_copy;     // PlanCopy
    QPushButton* m_calendar; // PlanCalendar
    QCheckBox* m_recalls;    // PlanRecalls
    TPlanReminder* m_reminder;
    std::optional<TResultRecord> m_plan;
    std::optional<TResultRecord> m_nearest;
    QString m_planText;
    std::string m_calendarText; // made with the plan, written on demand
    TQtCalendarDialog m_qtDialog;
    ICalendarDialog* m_dialog = &m_qtDialog;
};
