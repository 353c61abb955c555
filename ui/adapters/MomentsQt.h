#pragma once
// Moments (days since 1899-12-30, local wall clock) as Qt date/times.
// Qt values are kept in UTC used as a plain wall clock, so no daylight-saving
// shift is ever applied; the pickers hold such values.

#include "flight/Moments.h"
#include "report/MomentTexts.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The wall-clock date/time of a moment, in UTC spec.
QDateTime MomentToDateTime(TMoment moment);
// The moment of a date/time's wall clock (its own spec's date and time).
TMoment DateTimeToMoment(const QDateTime& dateTime);

// The local wall clock now, as a UTC-spec date/time with the same reading.
QDateTime WallClockNow();

// The user's long time format without a zone name, and short date format
// with four-digit years (for the pickers).
QString LongTimeFormat();
QString PickerDateFormat();

// "Now" from the local wall clock.
class TSystemClock final : public IClock {
  public:
    TMoment Now() const override;
};

// The time and date of a moment in the system locale's long time and short
// date formats, as they were when made or last refreshed. Month and day
// names (and AM/PM) are those of the window's language once it is set, so
// that a date reads in the language of the report around it; without one,
// the system's.
//
// A report writes thousands of these texts, so the formats are taken apart
// once: a time made of hours, minutes, seconds, AM/PM and quoted text is
// written here digit by digit, and the texts of the last few days are kept.
// Anything else is left to QLocale, which gives the same texts either way.
class TLocaleMomentTexts final : public IMomentTexts {
  public:
    TLocaleMomentTexts();
    // Fixed formats, written with the words of `words`; Refresh keeps them.
    TLocaleMomentTexts(const QLocale& words, const QString& timeFormat, const QString& dateFormat);
    // Reads the system locale and its formats again (once per report, not
    // once per line).
    void Refresh();
    void SetLanguage(const QLocale& language);
    std::string TimeText(TMoment moment) const override;
    std::string DateText(TMoment moment) const override;
    // Whether times are written without QLocale (for the tests that hold
    // both ways to the same texts).
    bool WritesTimesItself() const { return m_fastTime; }

  private:
    // One piece of a time format: text as it stands, or a field.
    struct TTimePiece {
        enum TKind { Text, Hour, Hour12, Minute, Second, AmPm } kind = Text;
        int width = 1;    // digits at least (1 or 2)
        std::string text; // Text; AmPm: the morning's text
        std::string pmText;
    };
    void TakeFormats();
    bool SplitTimeFormat();

    QLocale m_locale; // writes the texts: the system's, or the window's language
    std::optional<QLocale> m_language;
    bool m_fixedFormats = false;
    QString m_timeFormat;
    QString m_dateFormat;
    bool m_fastTime = false;
    std::vector<TTimePiece> m_timePieces;
    // The last days written: a report's lines alternate between a few
    // departure and return dates.
    struct TDayText {
        qint64 day = 0;
        std::string text;
    };
    static constexpr std::size_t kKeptDays = 8;
    mutable std::array<TDayText, kKeptDays> m_days{};
    mutable std::size_t m_keptDays = 0; // filled entries
    mutable std::size_t m_nextDay = 0;  // the entry the next new day replaces
};
