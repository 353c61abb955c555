#include "MomentsQt.h"

#include <QLocale>
#include <QTimeZone>

#include <cmath>

namespace {
constexpr double kMsecsPerDay = 86400000.0;

QDateTime MomentBase() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
}

// Drops the zone fields ("t", "tt", ...) and the blanks before them from a
// Qt date/time format; quoted text is kept as it is.
QString WithoutZone(const QString& format) {
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            result += c;
        } else if (!quoted && c == QLatin1Char('t')) {
            while (!result.isEmpty() && result.back().isSpace())
                result.chop(1);
        } else {
            result += c;
        }
    }
    return result.trimmed();
}
} // namespace

QDateTime MomentToDateTime(TMoment moment) {
    return MomentBase().addMSecs(static_cast<qint64>(std::llround(moment * kMsecsPerDay)));
}

TMoment DateTimeToMoment(const QDateTime& dateTime) {
    const QDateTime wall(dateTime.date(), dateTime.time(), Qt::UTC);
    return static_cast<double>(MomentBase().msecsTo(wall)) / kMsecsPerDay;
}

QDateTime WallClockNow() {
    const QDateTime local = QDateTime::currentDateTime();
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

QString LongTimeFormat() {
    return WithoutZone(QLocale::system().timeFormat(QLocale::LongFormat));
}

QString PickerDateFormat() {
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")) && format.contains(QLatin1String("yy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

TMoment TSystemClock::Now() const {
    return DateTimeToMoment(WallClockNow());
}

TLocaleMomentTexts::TLocaleMomentTexts() {
    Refresh();
}

void TLocaleMomentTexts::SetLanguage(const QLocale& language) {
    m_language = language;
    Refresh();
}

void TLocaleMomentTexts::Refresh() {
    // The formats are the user's, from the system.
    m_timeFormat = LongTimeFormat();
    m_dateFormat = QLocale::system().dateFormat(QLocale::ShortFormat);
    m_locale = m_language.value_or(QLocale::system());
    m_lastDateText.clear();
    m_plainTime = !m_timeFormat.contains(QLatin1Char('a'), Qt::CaseInsensitive) &&
                  m_locale.zeroDigit() == QLatin1String("0");
}

std::string TLocaleMomentTexts::TimeText(TMoment moment) const {
    const QTime time = MomentToDateTime(moment).time();
    if (m_plainTime)
        return QLocale::c().toString(time, m_timeFormat).toStdString();
    return m_locale.toString(time, m_timeFormat).toStdString();
}

std::string TLocaleMomentTexts::DateText(TMoment moment) const {
    const QDate date = MomentToDateTime(moment).date();
    if (m_lastDateText.empty() || date.toJulianDay() != m_lastDay) {
        m_lastDateText = m_locale.toString(date, m_dateFormat).toStdString();
        m_lastDay = date.toJulianDay();
    }
    return m_lastDateText;
}
