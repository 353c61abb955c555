#pragma once
// What the reminders' tests put in place of the world: a fixed clock that the
// test moves on, and a notification service that records what it was asked
// to show (or answers that there is none).

#include "Notifications.h"
#include "flight/Moments.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Stands still until the test sets or moves it.
class TMovableClock final : public IClock {
  public:
    explicit TMovableClock(TMoment now) : m_now(now) {}
    TMoment Now() const override { return m_now; }
    void Set(TMoment now) { m_now = now; }
    void SetSeconds(std::int64_t seconds) { m_now = SecondsToMoment(seconds); }

  private:
    TMoment m_now;
};

class TRecordedNotifications final : public INotifications {
  public:
    struct TShown {
        QString summary, body;
    };
    // False: no service answers; probes say so and every notification fails.
    bool answers = true;
    int probes = 0;
    std::vector<TShown> shown; // only those a service took

    void Probe(std::function<void(bool)> answer) override {
        ++probes;
        answer(answers);
    }
    void Show(const QString& summary, const QString& body, std::function<void()> failed) override {
        if (!answers) {
            failed();
            return;
        }
        shown.push_back({summary, body});
    }
};
