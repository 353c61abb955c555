#pragma once
// The results of a report as CSV text: a header row, then one row per result,
// in RFC 4180 form (comma separated, CRLF line ends, a field quoted when it
// holds a comma, a quote or a line break, quotes doubled). Moments are written
// "YYYY-MM-DD hh:mm:ss" on the same wall clock as the report; seconds and
// deuterium are plain numbers.

#include "flight/Moments.h"
#include "report/ReportPane.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One result, as the planners give it beside its line.
struct TResultRow {
    enum class TKind { FleetSave, Arrival, Departure, Recall };
    TKind kind = TKind::FleetSave;
    // "g:s:p" with "xx" for what a fleet-save target leaves open; empty when
    // the line names no such target.
    std::string upperTarget, lowerTarget; // fleet save, recall
    std::string target;                   // calculator
    std::optional<std::int32_t> percentage;
    std::optional<TMoment> departure, arrival, returnMoment, recall;
    std::optional<std::int32_t> duration; // seconds
    std::optional<std::int32_t> deuterium;
    TColor color = clBlack;
    friend bool operator==(const TResultRow&, const TResultRow&) = default;
};

// The kind as the CSV names it: "fleetsave", "arrival", "departure", "recall".
std::string ResultKindName(TResultRow::TKind kind);

// A moment as "YYYY-MM-DD hh:mm:ss", rounded to the second.
std::string CsvMoment(TMoment moment);

// One field as RFC 4180 wants it.
std::string CsvField(std::string_view text);
// Fields joined by commas, ended by CRLF.
std::string CsvRow(const std::vector<std::string>& fields);

// The header's field names, in column order.
std::vector<std::string> ResultCsvHeader();
// One result's fields, in column order.
std::vector<std::string> ResultCsvFields(const TResultRow& row);
// The whole table: the header row and one row per result.
std::string ResultsCsv(const std::vector<TResultRow>& rows);
