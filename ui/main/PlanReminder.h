#pragma once
// "Remind me N min before" in the plan strip: while the program runs, a
// desktop notification N minutes before the plan's send moment (and before
// its recall, when it has one), and one when the fleet is home again. The
// moments are the window's clock; nothing is reminded twice.

#include "MomentsQt.h"
#include "Notifications.h"
#include "flight/Moments.h"
#include "localisation/Lingua.h"
#include "planners/Planners.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QSpinBox;

class TPlanReminder final : public QWidget {
    Q_OBJECT
  public:
    explicit TPlanReminder(QWidget* parent = nullptr);
    ~TPlanReminder() override;

    // The captions in the language of `texts` (kept; not owned).
    void ApplyTexts(const TLingua& texts);
    // The plan to remind of, with its text as the plan strip shows it; none
    // forgets the reminders that were due.
    void SetPlan(const std::optional<TResultRecord>& plan, const QString& planText);

    // Not owned; null restores the wall clock.
    void SetClock(const IClock* clock);
    // Not owned; null restores the desktop's notification service.
    void SetNotifications(INotifications* notifications);

    bool IsOn() const;
    int Minutes() const;
    // What the strip says about the reminders (empty when all is well).
    QString Note() const;

    // What the timer calls: every reminder whose moment the clock has
    // reached is shown, then the timer is set for the next one.
    void Tick();

  private:
    // One moment of the plan to remind of: the send and the recall a few
    // minutes before, the home moment when it comes.
    struct TEvent {
        TPlanText summary;
        std::int64_t at; // seconds, the plan's moment
        bool before;     // reminded N minutes before `at`
    };
    std::vector<TEvent> Events() const;
    std::int64_t Now() const;
    // The plan, the switch or the minutes changed: moments already past are
    // not reminded of, and the timer is set again.
    void Arm();
    void Schedule();
    void Notify(const TEvent& event, std::int64_t now);
    INotifications& Notifications();
    void SayNoService();
    void Toggled(bool on);

    const TLingua* m_texts = nullptr;
    QCheckBox* m_on;     // PlanRemind
    QSpinBox* m_minutes; // PlanRemindMinutes
    QLabel* m_note;      // PlanRemindNote
    QTimer m_timer;
    std::optional<TResultRecord> m_plan;
    QString m_planText;
    // What was reminded of, or passed unreminded: (summary, moment).
    std::set<std::pair<int, std::int64_t>> m_done;
    TSystemClock m_systemClock;
    const IClock* m_clock = &m_systemClock;
    INotifications* m_notifications = nullptr;
    std::unique_ptr<TDBusNotifications> m_desktop; // made when first needed
};
