#pragma once
// Moments (days since 1899-12-30, local wall clock) as Qt date/times.
// Qt values are kept in UTC used as a plain wall clock, so no daylight-saving
// shift is ever applied; the pickers hold such values.

#include "flight/Moments.h"
#include "report/MomentTexts.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>
#include <string>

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
class TLocaleMomentTexts final : public IMomentTexts {
  public:
    TLocaleMomentTexts();
    // Reads the system locale and its formats again (once per report, not
    // once per line).
    void Refresh();
    void SetLanguage(const QLocale& language);
    std::string TimeText(TMoment moment) const override;
    std::string DateText(TMoment moment) const override;

  private:
    QLocale m_locale; // writes the texts: the system's, or the window's language
    std::optional<QLocale> m_language;
    QString m_timeFormat;
    QString m_dateFormat;
    // The time format takes nothing from the locale but its pattern (no
    // AM/PM text, Western digits): the C locale writes it the same, faster.
    bool m_plainTime = false;
    // The last date written: a report's lines mostly share a few dates.
    mutable qint64 m_lastDay = 0;
    mutable std::string m_lastDateText;
};
