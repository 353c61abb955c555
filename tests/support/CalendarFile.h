/*
 * Turns the bytes of a calendar into a TCalendarFile in two passes and stops at the first fault.
 * The first pass cuts the bytes at CRLF and joins folded lines; the second walks the joined lines
 * with a stack of open components, collecting properties until an END has them checked by the
 * component's kind. A VEVENT that passes becomes a TCalendarEvent, its words decoded by Unescaped,
 * while calendars and alarms are only checked. Callers should look at the error before the events.
 */
#pragma once
// A strict reader of the iCalendar files (RFC 5545) the plans are saved as:
// CRLF line ends, lines of at most 75 octets folded with a blank, UTF-8,
// well-formed content lines, BEGIN and END nested, the properties a
// calendar, an event and an alarm must have exactly once, floating local
// start times, a UTC stamp and TEXT values escaped. What it reads back is
// each event's start and words.

#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <map>
#include <vector>

struct TCalendarEvent {
    QDateTime start; // the wall clock, as written
    QString summary, description;
};

// A fault empties the events, so a partly read list is never returned. Both members are empty for
// a sound calendar without events.
struct TCalendarFile {
    QString error; // empty when the file is sound
    std::vector<TCalendarEvent> events;
};

namespace calendar_detail {

// A TEXT value unescaped; false when a backslash escapes something else or a
// comma or semicolon stands unescaped.
inline bool Unescaped(const QString& value, QString& text) {
    // On false the text keeps what was decoded before the fault, so it is of use only after true.
    // For example, a\,b\n gives "a,b" and a line break.
    text.clear();
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == ',' || c == ';')
            return false;
        if (c != '\\') {
            text += c;
            continue;
        }
        // This steps onto the escaped character, and the loop's own step then moves past it, so
        // the second backslash of a pair does not start another escape. A lone backslash at the
        // end has nothing to escape.
        if (++i == value.size())
            return false;
        const QChar e = value[i];
        if (e == 'n' || e == 'N')
            text += '\n';
        else if (e == '\\' || e == ',' || e == ';')
            text += e;
        else
            return false;
    }
    return true;
}

} // namespace calendar_detail

inline TCalendarFile ReadCalendarFile(const QByteArray& bytes) {
    using namespace calendar_detail;
    TCalendarFile file;
    auto fail = [&file](const QString& why) {
        file.error = why;
        file.events.clear();
        return file;
    };
    // Invalid sequences decode to replacement characters, which encode to other bytes than the
    // original, so the round trip shows them.
    if (QString::fromUtf8(bytes).toUtf8() != bytes)
        return fail("not UTF-8");
    // With a CRLF at the very end, the search in the loop below always finds one and never returns
    // -1. Empty input is refused here as well.
    if (!bytes.endsWith("\r\n"))
        return fail("the last line does not end in CRLF");
    // Physical lines, then unfolded content lines.
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf("\r\n", start);
        const QByteArray line = bytes.mid(start, end - start);
        // The line was cut at the first CRLF, so a CR or LF still in it is not part of a pair.
        if (line.contains('\r') || line.contains('\n'))
            return fail("a bare CR or LF");
        // The size is in bytes, not characters: an accented letter counts as two, and the blank of
        // a continuation counts too.
        if (line.size() > 75)
            return fail("a line of more than 75 octets: " + QString::fromUtf8(line));
        if (line.startsWith(' ') || line.startsWith('\t')) {
            if (lines.isEmpty())
                return fail("a continuation before any line");
            // Only the one blank that marks the fold is dropped: "SUMMARY:Att" and " ack" join to
            // "SUMMARY:Attack". A second blank would belong to the value.
            lines.back() += QString::fromUtf8(line.mid(1));
        } else {
            lines.append(QString::fromUtf8(line));
        }
        start = end + 2;
    }
    // The groups are the name, the parameters with their leading semicolons, and the value. In
    // DTSTART;TZID=X:20240101T120000 the second group is ";TZID=X". A quoted parameter may contain
    // colons and semicolons without ending early.
    static const QRegularExpression contentLine(
        QStringLiteral("^([A-Za-z0-9-]+)((?:;[A-Za-z0-9-]+=(?:\"[^\"]*\"|[^\";:,]*))*):(.*)$"));
    static const QRegularExpression utc(QStringLiteral("^\\d{8}T\\d{6}Z$"));
    static const QRegularExpression floating(QStringLiteral("^\\d{8}T\\d{6}$"));
    // Accepts durations such as -PT15M or P1DT2H, but no plus sign.
    static const QRegularExpression trigger(QStringLiteral("^-?P(T?\\d+[WDHMS])+$"));
    struct TComponent {
        QString name;
        // Values are kept as lists so that a repeated property can be counted.
        std::map<QString, QStringList> properties; // name: values
        QStringList parameters;                    // of DTSTART
    };
    std::vector<TComponent> open;
    if (lines.isEmpty() || lines.front() != "BEGIN:VCALENDAR" || lines.back() != "END:VCALENDAR")
        return fail("not one VCALENDAR");
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = contentLine.match(line);
        if (!m.hasMatch())
            return fail("not a content line: " + line);
        for (const QChar c : m.captured(3))
            if (c.unicode() < 0x20 && c != '\t')
                return fail("a control character in " + line);
        // Names are compared without regard to case, so "dtstart" counts as DTSTART. Component
        // names are values and must be written in capitals.
        const QString name = m.captured(1).toUpper();
        const QString value = m.captured(3);
        if (name == "BEGIN") {
            if (!m.captured(2).isEmpty())
                return fail("BEGIN with parameters");
            open.push_back({value, {}, {}});
            continue;
        }
        // Besides refusing stray lines, this guarantees an innermost component for the uses of
        // open.back() below.
        if (open.empty())
            return fail("a property outside the calendar: " + line);
        if (name == "END") {
            if (value != open.back().name)
                return fail("END:" + value + " closes " + open.back().name);
            // A copy is needed because pop_back destroys the original. After it, open.back() is
            // the parent, which the nesting checks below look at.
            const TComponent done = open.back();
            open.pop_back();
            auto once = [&done](const char* property) {
                const auto it = done.properties.find(property);
                return it != done.properties.end() && it->second.size() == 1;
            };
            // Throws when the property is absent, so each use has to come after a successful
            // once().
            auto one = [&done](const char* property) {
                return done.properties.at(property).front();
            };
            if (done.name == "VCALENDAR") {
                if (!once("VERSION") || one("VERSION") != "2.0" || !once("PRODID"))
                    return fail("VERSION:2.0 and PRODID once each");
            } else if (done.name == "VEVENT") {
                if (open.empty() || open.back().name != "VCALENDAR")
                    return fail("a VEVENT outside the VCALENDAR");
                if (!once("UID") || !once("DTSTAMP") || !once("DTSTART"))
                    return fail("UID, DTSTAMP and DTSTART once each");
                if (!utc.match(one("DTSTAMP")).hasMatch())
                    return fail("DTSTAMP not in UTC: " + one("DTSTAMP"));
                // Any parameter is refused, since a TZID would tie the time to a zone.
                if (!floating.match(one("DTSTART")).hasMatch() || !done.parameters.isEmpty())
                    return fail("DTSTART not a floating time: " + one("DTSTART"));
                TCalendarEvent event;
                event.start = QDateTime::fromString(one("DTSTART"), "yyyyMMdd'T'HHmmss");
                // This relabels the clock reading and does not convert it, so 12:00 stays 12:00.
                event.start.setTimeZone(QTimeZone::utc());
                // The pattern checks only the shape: 20240230T120000 matches it but names no day.
                if (!event.start.isValid())
                    return fail("DTSTART is no moment: " + one("DTSTART"));
                // The pairs hold pointers into the event, so Unescaped writes straight into it.
                // The event is stored only after both texts pass.
                for (const auto& [property, target] :
                     {std::pair{"SUMMARY", &event.summary},
                      std::pair{"DESCRIPTION", &event.description}}) {
                    if (!once(property) || !Unescaped(one(property), *target))
                        return fail(QString(property) + " missing or badly escaped");
                }
                file.events.push_back(event);
            } else if (done.name == "VALARM") {
                if (open.empty() || open.back().name != "VEVENT")
                    return fail("a VALARM outside a VEVENT");
                QString text;
                if (!once("ACTION") || !once("TRIGGER") ||
                    !trigger.match(one("TRIGGER")).hasMatch())
                    return fail("ACTION and a TRIGGER duration once each");
                // The alarm's text is checked and then dropped. It belongs to the alarm's own
                // component and cannot stand in for the event's DESCRIPTION.
                if (one("ACTION") == "DISPLAY" &&
                    (!once("DESCRIPTION") || !Unescaped(one("DESCRIPTION"), text)))
                    return fail("a DISPLAY alarm without its DESCRIPTION");
            } else {
                return fail("an unexpected component " + done.name);
            }
            continue;
        }
        open.back().properties[name].append(value);
        if (name == "DTSTART" && !m.captured(2).isEmpty())
            open.back().parameters.append(m.captured(2));
    }
    // A wrong END has already failed above; this catches a missing one, such as a second
    // BEGIN:VCALENDAR inside the first with a single END.
    if (!open.empty())
        return fail(open.back().name + " is not ended");
    return file;
}
