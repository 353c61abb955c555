#include "MomentsQt.h"

#include <QLocale>
#include <QTimeZone>

#include <algorithm>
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

namespace {
// Moments this far from the base are written by QLocale alone (a moment is
// read to the millisecond in a 64-bit count well inside this range).
constexpr double kDirectDays = 2.5e6;
constexpr qint64 kMsecsPerDayWhole = 86400000;

// The day (as a Julian day) and the milliseconds into it of a moment, as
// MomentToDateTime reads them.
struct TDayAndTime {
    qint64 julianDay;
    qint64 msecs;
};
TDayAndTime SplitMoment(TMoment moment) {
    static const qint64 baseDay = QDate(1899, 12, 30).toJulianDay();
    const qint64 ms = static_cast<qint64>(std::llround(moment * kMsecsPerDay));
    qint64 day = ms / kMsecsPerDayWhole;
    qint64 rest = ms % kMsecsPerDayWhole;
    if (rest < 0) {
        rest += kMsecsPerDayWhole;
        --day;
    }
    return {baseDay + day, rest};
}

// Quoted text of a Qt date/time format from the quote at `i`, which moves
// past it: '' alone is a quote, '' inside quotes too.
QString QuotedText(const QString& format, qsizetype& i) {
    ++i;
    if (i == format.size())
        return QString();
    if (format.at(i) == QLatin1Char('\'')) {
        ++i;
        return QStringLiteral("'");
    }
    QString text;
    while (i < format.size()) {
        if (format.at(i) == QLatin1Char('\'')) {
            if (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('\'')) {
                text += QLatin1Char('\'');
                i += 2;
                continue;
            }
            break;
        }
        text += format.at(i++);
    }
    if (i < format.size())
        ++i;
    return text;
}

void AppendNumber(std::string& out, qint64 value, int width) {
    if (width >= 2 && value < 10)
        out += '0';
    if (value >= 10)
        out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}
} // namespace

TLocaleMomentTexts::TLocaleMomentTexts() {
    Refresh();
}

TLocaleMomentTexts::TLocaleMomentTexts(const QLocale& words, const QString& timeFormat,
                                       const QString& dateFormat)
    : m_language(words), m_fixedFormats(true), m_timeFormat(timeFormat), m_dateFormat(dateFormat) {
    TakeFormats();
}

void TLocaleMomentTexts::SetLanguage(const QLocale& language) {
    m_language = language;
    Refresh();
}

void TLocaleMomentTexts::Refresh() {
    // The formats are the user's, from the system.
    if (!m_fixedFormats) {
        m_timeFormat = LongTimeFormat();
        m_dateFormat = QLocale::system().dateFormat(QLocale::ShortFormat);
    }
    TakeFormats();
}

void TLocaleMomentTexts::TakeFormats() {
    m_locale = m_language.value_or(QLocale::system());
    m_keptDays = 0;
    m_nextDay = 0;
    m_fastTime = SplitTimeFormat();
}

// Takes the time format apart as QLocale reads it; false when it holds
// anything but hours, minutes, seconds, AM/PM and text, or the locale writes
// other digits than 0-9.
bool TLocaleMomentTexts::SplitTimeFormat() {
    m_timePieces.clear();
    if (m_locale.zeroDigit() != QLatin1String("0"))
        return false;
    const QString& format = m_timeFormat;
    // Any "a" outside quotes makes the hours of "h" run from 1 to 12.
    bool twelveHours = false;
    for (qsizetype i = 0; i < format.size();) {
        if (format.at(i) == QLatin1Char('\'')) {
            QuotedText(format, i);
            continue;
        }
        if (format.at(i).toLower() == QLatin1Char('a'))
            twelveHours = true;
        ++i;
    }
    const auto addText = [this](const QString& text) {
        if (text.isEmpty())
            return;
        if (m_timePieces.empty() || m_timePieces.back().kind != TTimePiece::Text)
            m_timePieces.push_back({});
        m_timePieces.back().text += text.toStdString();
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            addText(QuotedText(format, i));
            continue;
        }
        if (c.isLetter() && c.unicode() < 128) {
            const char letter = static_cast<char>(c.unicode());
            qsizetype run = 1;
            while (i + run < format.size() && format.at(i + run) == c)
                ++run;
            TTimePiece piece;
            piece.width = run >= 2 ? 2 : 1;
            switch (letter) {
            case 'h':
                piece.kind = twelveHours ? TTimePiece::Hour12 : TTimePiece::Hour;
                break;
            case 'H':
                piece.kind = TTimePiece::Hour;
                break;
            case 'm':
                piece.kind = TTimePiece::Minute;
                break;
            case 's':
                piece.kind = TTimePiece::Second;
                break;
            case 'a':
            case 'A': {
                // "a", "ap", "A", "AP" and their mixed forms: the locale's
                // own texts for the morning and the afternoon.
                const bool withP =
                    i + 1 < format.size() && format.at(i + 1).toLower() == QLatin1Char('p');
                const QString token = format.mid(i, withP ? 2 : 1);
                piece.kind = TTimePiece::AmPm;
                piece.text = m_locale.toString(QTime(0, 0), token).toStdString();
                piece.pmText = m_locale.toString(QTime(12, 0), token).toStdString();
                m_timePieces.push_back(std::move(piece));
                i += withP ? 2 : 1;
                continue;
            }
            default:
                return false; // a field written here would need QLocale's rules
            }
            i += piece.width;
            m_timePieces.push_back(std::move(piece));
            continue;
        }
        addText(QString(c));
        ++i;
    }
    return true;
}

std::string TLocaleMomentTexts::TimeText(TMoment moment) const {
    if (!m_fastTime || !(std::fabs(moment) < kDirectDays))
        return m_locale.toString(MomentToDateTime(moment).time(), m_timeFormat).toStdString();
    const qint64 msecs = SplitMoment(moment).msecs;
    const qint64 seconds = msecs / 1000;
    const qint64 hour = seconds / 3600;
    std::string text;
    text.reserve(16);
    for (const TTimePiece& piece : m_timePieces) {
        switch (piece.kind) {
        case TTimePiece::Text:
            text += piece.text;
            break;
        case TTimePiece::Hour:
            AppendNumber(text, hour, piece.width);
            break;
        case TTimePiece::Hour12:
            AppendNumber(text, hour % 12 == 0 ? 12 : hour % 12, piece.width);
            break;
        case TTimePiece::Minute:
            AppendNumber(text, seconds / 60 % 60, piece.width);
            break;
        case TTimePiece::Second:
            AppendNumber(text, seconds % 60, piece.width);
            break;
        case TTimePiece::AmPm:
            text += hour < 12 ? piece.text : piece.pmText;
            break;
        }
    }
    return text;
}

std::string TLocaleMomentTexts::DateText(TMoment moment) const {
    if (!(std::fabs(moment) < kDirectDays))
        return m_locale.toString(MomentToDateTime(moment).date(), m_dateFormat).toStdString();
    const qint64 day = SplitMoment(moment).julianDay;
    for (std::size_t i = 0; i < m_keptDays; ++i)
        if (m_days[i].day == day)
            return m_days[i].text;
    // The oldest day gives way.
    TDayText& kept = m_days[m_nextDay];
    m_nextDay = (m_nextDay + 1) % kKeptDays;
    m_keptDays = std::min(m_keptDays + 1, kKeptDays);
    kept.day = day;
    kept.text = m_locale.toString(QDate::fromJulianDay(day), m_dateFormat).toStdString();
    return kept.text;
}
