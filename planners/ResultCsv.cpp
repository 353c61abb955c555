#include "planners/ResultCsv.h"

#include <algorithm>

#include <chrono>
#include <cstdio>

std::string ResultKindName(TResultKind kind) {
    switch (kind) {
    case TResultKind::FleetSave:
        return "fleetsave";
    case TResultKind::Arrival:
        return "arrival";
    case TResultKind::Departure:
        return "departure";
    case TResultKind::Recall:
        return "recall";
    case TResultKind::RecallPlan:
        return "recallplan";
    }
    return {};
}

std::string CsvMoment(TMoment moment) {
    using namespace std::chrono;
    const std::int64_t seconds = MomentToSeconds(moment);
    const sys_seconds instant{std::chrono::seconds{seconds}};
    const sys_days day = floor<days>(instant);
    const year_month_day date{day};
    const hh_mm_ss<std::chrono::seconds> time{instant - day};
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return text;
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string CsvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            row += ',';
        row += CsvField(fields[i]);
    }
    row += "\r\n";
    return row;
}

std::vector<std::string> ResultCsvHeader() {
    return {"kind",          "upper_target",     "lower_target", "target",
            "speed_percent", "departure",        "arrival",      "return",
            "recall",        "duration_seconds", "deuterium",    "colour"};
}

namespace {
std::string Target(const std::optional<TTarget>& target) {
    return target ? TargetText(*target) : std::string();
}

std::string Moment(const std::optional<TMoment>& m) {
    return m ? CsvMoment(*m) : std::string();
}

std::string Colour(TColor c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned(c.r), unsigned(c.g), unsigned(c.b));
    return text;
}
} // namespace

std::vector<std::string> ResultCsvFields(const TResultRecord& r) {
    // A recall that finds no flight names no target, speed, duration or deuterium.
    auto number = [&r](std::int64_t n) { return r.found ? std::to_string(n) : std::string(); };
    return {ResultKindName(r.kind), Target(r.upper),        Target(r.lower),
            Target(r.target),       number(r.percentage),   CsvMoment(r.departure),
            Moment(r.arrival),      Moment(r.returnMoment), Moment(r.recall),
            number(r.duration),     number(r.deuterium),    Colour(r.color)};
}

std::string ResultsCsv(const std::vector<TResultRecord>& records) {
    // The map's places get a last column, only when some line names any.
    const bool named = std::any_of(records.begin(), records.end(),
                                   [](const TResultRecord& r) { return !r.named.empty(); });
    std::vector<std::string> header = ResultCsvHeader();
    if (named)
        header.push_back("named_targets");
    std::string csv = CsvRow(header);
    for (const TResultRecord& record : records) {
        std::vector<std::string> fields = ResultCsvFields(record);
        if (named)
            fields.push_back(NamedTargetsText(record.named));
        csv += CsvRow(fields);
    }
    return csv;
}
