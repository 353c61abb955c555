#pragma once
// The lines the planners write: the fleet summary, the duration text, the
// calculator's result lines and the fleet-save search's target lines.
// All words come from the text table; only the punctuation is fixed.

#include "flight/Interfaccia.h"
#include "flight/Moments.h"
#include "localisation/Lingua.h"
#include "report/MomentTexts.h"
#include "report/ReportPane.h"

#include <cstdint>
#include <string>

// Removes blanks (character 32 only) from both ends.
std::string TrimSpaces(std::string text);

// The heading `cf`, then one navy line per present kind, in kind order.
void WriteFleetSummary(const TFleet& fleet, const TLingua& texts, IReportPane& pane);

// [d gg ]h:mm:ss
std::string FormatDuration(std::int32_t seconds, const TLingua& texts);

// What every result line ends with; `moment` follows `pa` or `ar`.
struct TResultTail {
    std::int32_t percentage;
    TMoment moment;
    std::int32_t duration;
    std::int32_t consumption;
};

std::string FormatDepartureLine(const TResultTail& tail, const TLingua& texts,
                                const IMomentTexts& moments);
std::string FormatArrivalLine(const TResultTail& tail, const TLingua& texts,
                              const IMomentTexts& moments);

// The targets at difference n from home g:s:p, then the departure tail.
struct THome {
    std::int32_t galaxy, system, planet;
};

std::string FormatPlanetTargets(const THome& home, std::int32_t n, const TResultTail& tail,
                                const TLingua& texts, const IMomentTexts& moments);
std::string FormatSystemTargets(const THome& home, std::int32_t n, const TResultTail& tail,
                                const TLingua& texts, const IMomentTexts& moments);
std::string FormatGalaxyTargets(const THome& home, std::int32_t n, const TResultTail& tail,
                                const TLingua& texts, const IMomentTexts& moments);
