#pragma once
// A moment is local wall-clock time held as days since 1899-12-30 00:00,
// the fraction being the time of day. No time zone is ever applied.

#include <cstdint>

using TMoment = double;

// Days between 1899-12-30 and 1970-01-01.
constexpr double kUnixEpochMoment = 25569.0;
constexpr std::int64_t kSecondsPerDay = 86400;

// round((d - 25569) * 86400), halves to even.
std::int64_t MomentToSeconds(TMoment d);
TMoment SecondsToMoment(std::int64_t seconds);

// A date of the proleptic Gregorian calendar.
struct TCivilDate {
    std::int64_t year;
    unsigned month, day;
};
// The date `days` days after 1970-01-01 (before it when negative).
TCivilDate CivilFromDays(std::int64_t days);

// "Now" as a moment; the window passes the wall clock, tests a fixed instant.
class IClock {
  public:
    virtual ~IClock() = default;
    virtual TMoment Now() const = 0;
};

// The same moment at every call: the command line's --now, and the tests.
class TFixedClock final : public IClock {
  public:
    explicit TFixedClock(TMoment now) : m_now(now) {}
    TMoment Now() const override { return m_now; }

  private:
    TMoment m_now;
};
