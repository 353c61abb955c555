#pragma once
// The results of a report as CSV text: a header row, then one row per result
// record, in RFC 4180 form (comma separated, CRLF line ends, a field quoted
// when it holds a comma, a quote or a line break, quotes doubled). Moments are
// written "YYYY-MM-DD hh:mm:ss" on the same wall clock as the report; seconds
// and deuterium are plain numbers; what a record leaves open is empty.

#include "planners/Planners.h"

#include <string>
#include <string_view>
#include <vector>

// The kind as the CSV names it: "fleetsave", "arrival", "departure", "recall",
// "recallplan".
std::string ResultKindName(TResultKind kind);

// A moment as "YYYY-MM-DD hh:mm:ss", rounded to the second.
std::string CsvMoment(TMoment moment);

// One field as RFC 4180 wants it.
std::string CsvField(std::string_view text);
// Fields joined by commas, ended by CRLF.
std::string CsvRow(const std::vector<std::string>& fields);

// The header's field names, in column order.
std::vector<std::string> ResultCsvHeader();
// One record's fields, in column order.
std::vector<std::string> ResultCsvFields(const TResultRecord& record);
// The whole table: the header row and one row per record.
std::string ResultsCsv(const std::vector<TResultRecord>& records);
