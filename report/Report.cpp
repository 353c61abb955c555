#include "report/Report.h"

#include "flight/Checked.h"
#include "flight/FormuleOgame.h"

namespace {

constexpr std::int32_t kLastPlanet = 15;
constexpr std::int32_t kLastSystem = 499;
constexpr std::int32_t kLastGalaxyNamed = 100;

std::string Dec(std::int32_t n) {
    return std::to_string(n);
}

std::string TwoDigits(std::int32_t n) {
    return (n < 10 ? "0" : "") + Dec(n);
}

std::string Line(const std::string& label, const TResultTail& tail, const TLingua& texts,
                 const IMomentTexts& moments) {
    return texts.ReportTexts[rtPv] + Dec(tail.percentage) + " " + label +
           moments.TimeText(tail.moment) + texts.ReportTexts[rtDel] +
           moments.DateText(tail.moment) + " " + texts.ReportTexts[rtDv] +
           FormatDuration(tail.duration, texts) + texts.ReportTexts[rtCd] + Dec(tail.consumption);
}

// "--> " and the targets at n on either side of `home`, the upper one only up
// to `last`, the lower one only from 1; the joiner only when both are named.
template <class Name>
std::string Targets(std::int32_t home, std::int32_t n, std::int32_t last, const char* joiner,
                    Name name) {
    const std::int32_t upper = checked::Add(home, n);
    const std::int32_t lower = checked::Sub(home, n);
    std::string line = "--> ";
    if (upper <= last) {
        line += name(upper) + " ";
        if (lower > 0)
            line += joiner;
    }
    if (lower > 0)
        line += name(lower) + "  ";
    return line;
}

} // namespace

std::string TrimSpaces(std::string text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

void WriteFleetSummary(const TFleet& fleet, const TLingua& texts, IReportPane& pane) {
    pane.AppendLine(texts.ReportTexts[rtCf]);
    for (int kind = 1; kind <= kShipKinds; ++kind) {
        const TShip& ship = Ship(fleet, kind);
        if (ship.Count == 0)
            continue;
        const std::string line = Dec(ship.Count) + " " + TrimSpaces(texts.ShipNames[kind - 1]) +
                                 texts.ReportTexts[rtMv] + Dec(ship.Speed) +
                                 texts.ReportTexts[rtCc] + Dec(ship.TotalCapacity);
        pane.SetColor(clNavy);
        pane.AppendLine(line);
    }
}

std::string FormatDuration(std::int32_t seconds, const TLingua& texts) {
    std::string text;
    if (const std::int32_t days = SecondsToDays(seconds); days != 0)
        text += Dec(days) + texts.ReportTexts[rtGg];
    text += Dec(SecondsToHours(seconds)) + ":";
    text += TwoDigits(SecondsToMinutes(seconds)) + ":";
    text += TwoDigits(SecondsRemainder(seconds));
    return text;
}

std::string FormatDepartureLine(const TResultTail& tail, const TLingua& texts,
                                const IMomentTexts& moments) {
    return Line(texts.ReportTexts[rtPa], tail, texts, moments);
}

std::string FormatArrivalLine(const TResultTail& tail, const TLingua& texts,
                              const IMomentTexts& moments) {
    return Line(texts.ReportTexts[rtAr], tail, texts, moments);
}

std::string FormatPlanetTargets(const THome& home, std::int32_t n, const TResultTail& tail,
                                const TLingua& texts, const IMomentTexts& moments) {
    const std::string prefix = "[" + Dec(home.galaxy) + ":" + Dec(home.system) + ":";
    return Targets(home.planet, n, kLastPlanet, " o  ",
                   [&](std::int32_t planet) { return prefix + Dec(planet) + "]"; }) +
           FormatDepartureLine(tail, texts, moments);
}

std::string FormatSystemTargets(const THome& home, std::int32_t n, const TResultTail& tail,
                                const TLingua& texts, const IMomentTexts& moments) {
    const std::string prefix = "[" + Dec(home.galaxy) + ":";
    return Targets(home.system, n, kLastSystem, " o ",
                   [&](std::int32_t system) { return prefix + Dec(system) + ":xx]"; }) +
           FormatDepartureLine(tail, texts, moments);
}

std::string FormatGalaxyTargets(const THome& home, std::int32_t n, const TResultTail& tail,
                                const TLingua& texts, const IMomentTexts& moments) {
    // Above galaxy 100 the upper target is left out, as at the planet and
    // system bounds, and the lower one is still named.
    return Targets(home.galaxy, n, kLastGalaxyNamed, " o ",
                   [](std::int32_t galaxy) { return "[" + Dec(galaxy) + ":xx:xx]"; }) +
           FormatDepartureLine(tail, texts, moments);
}
