#pragma once
// Test doubles for the core's seams: a report pane that records its lines
// and fixed date and time texts (the fixed clock is the core's TFixedClock).

#include "flight/Interfaccia.h"
#include "flight/Moments.h"
#include "report/MomentTexts.h"
#include "report/ReportPane.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The catalogue's fleet in a record whose every byte is set (padding too),
// so that records compare byte by byte.
inline TFleet NewFleet() {
    TFleet fleet;
    std::memset(&fleet, 0, sizeof fleet);
    InitFleet(fleet);
    return fleet;
}

struct RecordedLine {
    TColor color;
    std::string text;
    friend bool operator==(const RecordedLine&, const RecordedLine&) = default;
};

class RecordingPane : public IReportPane {
  public:
    std::vector<RecordedLine> lines;
    std::vector<std::string> calls; // "clear", "bar off", "bar on"
    TColor color = clBlack;
    bool verticalBar = false;

    void Clear() override {
        lines.clear();
        calls.push_back("clear");
    }
    void SetColor(TColor c) override { color = c; }
    void AppendLine(const std::string& line) override { lines.push_back({color, line}); }
    void SetVerticalScrollBar(bool on) override {
        verticalBar = on;
        calls.push_back(on ? "bar on" : "bar off");
    }
};

// "hh:mm:ss" and "dd/mm/yyyy" of the moment's wall clock.
class FixedMomentTexts : public IMomentTexts {
  public:
    std::string TimeText(TMoment m) const override {
        const std::int64_t s = Seconds(m);
        const std::int64_t t = ((s % 86400) + 86400) % 86400;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", int(t / 3600), int(t / 60 % 60),
                      int(t % 60));
        return buf;
    }
    std::string DateText(TMoment m) const override {
        std::int64_t days = Seconds(m) / 86400;
        if (Seconds(m) < 0 && Seconds(m) % 86400 != 0)
            --days;
        const TCivilDate date = CivilFromDays(days);
        const std::int64_t d = date.day, mo = date.month, y = date.year;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", int(d), int(mo), int(y));
        return buf;
    }

  private:
    static std::int64_t Seconds(TMoment m) { return MomentToSeconds(m); }
};

// 2026-12-15 12:00:00 as a moment.
inline TMoment NoonOfTestDay() {
    return SecondsToMoment(1797336000);
}

// A fixed clock that the test moves on, as time would go on.
class SteppingClock : public IClock {
  public:
    explicit SteppingClock(TMoment now) : m_now(now) {}
    TMoment Now() const override { return m_now; }
    void Advance(std::int64_t seconds) {
        m_now = SecondsToMoment(MomentToSeconds(m_now) + seconds);
    }

  private:
    TMoment m_now;
};

// The catalogue with the given (kind, count) pairs set in order.
inline TFleet FleetOf(std::initializer_list<std::pair<int, int>> counts) {
    TFleet fleet{};
    InitFleet(fleet);
    for (auto [kind, count] : counts)
        SetShipCount(fleet, kind, count);
    return fleet;
}
