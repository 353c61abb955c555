#include "planners/Planners.h"

#include "flight/Checked.h"
#include "flight/FormuleOgame.h"
#include "flight/IntText.h"
#include "report/Report.h"

#include <cstdlib>

namespace {

using checked::Add;
using checked::Mul;
using checked::Sub;

// The game universe: planets 1..15, systems 1..499, galaxies 1..9.
struct TSearch {
    std::int32_t (*duration)(std::int32_t speed, std::int32_t s, std::int32_t a, std::int32_t b);
    std::int32_t (*consumption)(TFleet fleet, std::int32_t n, std::int32_t s);
    std::string (*line)(const THome&, std::int32_t, const TResultTail&, const TLingua&,
                        const IMomentTexts&);
    std::int32_t THome::*coordinate;
    std::int32_t upperLimit;
    std::int32_t largestDifference;
};

const TSearch kSearches[] = {
    {DurationForPlanets, ConsumptionForPlanets, FormatPlanetTargets, &THome::planet, 15, 14},
    {DurationForSystems, ConsumptionForSystems, FormatSystemTargets, &THome::system, 499, 498},
    {DurationForGalaxies, ConsumptionForGalaxies, FormatGalaxyTargets, &THome::galaxy, 9, 8},
};

constexpr std::int32_t kFastest = 10;
constexpr std::int32_t kSlowest = 1;

std::string Dec(std::int64_t n) {
    return std::to_string(n);
}

void Append(IReportPane& pane, TColor color, const std::string& line) {
    pane.SetColor(color);
    pane.AppendLine(line);
}

// Clears what the conversions left and writes the header line.
void WriteHeader(const TPlannerContext& c) {
    c.pane.Clear();
    const TMoment now = c.clock.Now();
    Append(c.pane, clBlue,
           c.texts.PlannerTexts[ptEl1] + c.moments.DateText(now) + " " + c.moments.TimeText(now));
}

// The fleet summary and the fleet speed, in blue.
void WriteFleet(const TPlannerContext& c, std::int32_t fleetSpeed) {
    c.pane.SetColor(clBlue);
    WriteFleetSummary(c.fleet, c.texts, c.pane);
    Append(c.pane, clBlue, c.texts.PlannerTexts[ptMaxVelFlotta] + Dec(fleetSpeed));
}

void ReportNoSolution(const TPlannerContext& c) {
    Append(c.pane, clRed, c.texts.PlannerTexts[ptNoSolTrov]);
    c.showSolutions(c.texts.PlannerTexts[ptNessuna]);
}

std::int32_t SecondsOf(TMoment moment) {
    return checked::Narrow(MomentToSeconds(moment));
}

// Reads the three home coordinates (all three before storing any) and stores them.
THome ReadHome(const std::string& galaxy, const std::string& system, const std::string& planet) {
    THome home;
    home.galaxy = StrToInt(galaxy);
    home.system = StrToInt(system);
    home.planet = StrToInt(planet);
    return home;
}

void StoreHome(TFleet& fleet, const THome& home) {
    fleet.HomeGalaxy = home.galaxy;
    fleet.HomeSystem = home.system;
    fleet.HomePlanet = home.planet;
}

// One of the three searches of the fleet-save planner.
struct TSearchRun {
    const TPlannerContext& c;
    const THome& home;
    std::int32_t fleetSpeed;
    std::int32_t departure;
    std::int32_t wanted;
    std::int32_t available;
    std::int32_t tolerance;
    std::int32_t& solutions;

    void Run(const TSearch& search) {
        const std::int32_t h = home.*search.coordinate;
        for (std::int32_t n = 1;; n = Add(n, 1)) {
            const std::int32_t target = Add(h, n);
            const std::int32_t fastest = search.duration(fleetSpeed, kFastest, h, target);
            if (Mul(2, fastest) > Add(available, tolerance))
                return;
            if (Sub(h, n) < 1 && target > search.upperLimit)
                return;
            const std::int32_t slowest = search.duration(fleetSpeed, kSlowest, h, target);
            if (Mul(2, slowest) < Sub(available, tolerance))
                continue;
            for (std::int32_t v = kSlowest; v <= kFastest; ++v) {
                const std::int32_t oneWay = search.duration(fleetSpeed, v, h, target);
                const std::int32_t roundTrip = Mul(2, oneWay);
                if (checked::Abs(Sub(available, roundTrip)) > tolerance ||
                    n > search.largestDifference)
                    continue;
                solutions = Add(solutions, 1);
                c.showSolutions(Dec(solutions));
                const std::int32_t back = Add(departure, roundTrip);
                const TResultTail tail{Mul(v, 10), SecondsToMoment(back), roundTrip / 2,
                                       search.consumption(c.fleet, n, v)};
                Append(c.pane, back > wanted ? clGreen : clMaroon,
                       search.line(home, n, tail, c.texts, c.moments));
            }
        }
    }
};

// `prefix` + "g:s:p]" with the coordinates as typed.
std::string CoordinatesLine(const std::string& prefix, const std::string& g, const std::string& s,
                            const std::string& p) {
    return prefix + g + ":" + s + ":" + p + "]";
}

std::string AvailableTimeLine(const TLingua& texts, std::int32_t a) {
    const std::string hms =
        Dec(SecondsToHours(a)) + ":" + Dec(SecondsToMinutes(a)) + ":" + Dec(a % 60);
    const std::int32_t days = SecondsToDays(a);
    if (days != 0)
        return texts.PlannerTexts[ptDurAR] + Dec(days) + texts.PlannerTexts[ptGg] + hms;
    return texts.PlannerTexts[ptDurAR] + hms;
}

} // namespace

void RunFleetSaveSearch(const TFleetSaveInput& input, const TPlannerContext& c) {
    const TLingua& t = c.texts;
    c.pane.SetVerticalScrollBar(false);
    c.pane.Clear();

    const std::int32_t fleetSpeed = c.fleet.FleetSpeed;
    const THome home = ReadHome(input.galaxy, input.system, input.planet);
    StoreHome(c.fleet, home);

    const std::int32_t tolerance = Mul(input.toleranceMinutes, 60);
    std::int32_t solutions = 0;
    const std::int32_t departure =
        SecondsOf(input.departureItem == 0 ? c.clock.Now() : input.delayedDeparture);
    const std::int32_t wanted = SecondsOf(input.wantedReturn);
    const std::int32_t available = checked::Narrow(std::int64_t{wanted} - departure);

    WriteHeader(c);
    if (fleetSpeed == 0) {
        Append(c.pane, clRed, t.PlannerTexts[ptNonSelFlotta]);
    } else if (available < 0) {
        Append(c.pane, clRed, t.PlannerTexts[ptErrTime]);
    } else {
        WriteFleet(c, fleetSpeed);
        const TMoment from = SecondsToMoment(Sub(wanted, tolerance));
        const TMoment to = SecondsToMoment(Add(wanted, tolerance));
        Append(c.pane, clBlue,
               t.PlannerTexts[ptFl1] + c.moments.TimeText(from) + t.PlannerTexts[ptFl2] +
                   c.moments.DateText(from) + " " + t.PlannerTexts[ptFl3] + c.moments.TimeText(to) +
                   t.PlannerTexts[ptFl4] + c.moments.DateText(to));
        Append(c.pane, clBlue, AvailableTimeLine(t, available));
        Append(
            c.pane, clBlue,
            CoordinatesLine(t.PlannerTexts[ptPianPart], input.galaxy, input.system, input.planet));

        TSearchRun run{c, home, fleetSpeed, departure, wanted, available, tolerance, solutions};
        for (const TSearch& search : kSearches)
            run.Run(search);
    }

    if (solutions == 0)
        ReportNoSolution(c);
    c.pane.SetVerticalScrollBar(true);
}

void RunFlightTimeCalculator(const TCalculatorInput& input, const TPlannerContext& c) {
    const TLingua& t = c.texts;
    c.pane.SetVerticalScrollBar(false);
    c.pane.Clear();

    const std::int32_t fleetSpeed = c.fleet.FleetSpeed;
    const THome home = ReadHome(input.galaxy, input.system, input.planet);
    const THome target = ReadHome(input.targetGalaxy, input.targetSystem, input.targetPlanet);
    StoreHome(c.fleet, home);

    WriteHeader(c);
    if (fleetSpeed == 0) {
        Append(c.pane, clRed, t.PlannerTexts[ptNonSelFlotta]);
        c.pane.SetVerticalScrollBar(true);
        return;
    }

    WriteFleet(c, fleetSpeed);
    const std::int32_t distance = FlightDistance(home.galaxy, home.system, home.planet,
                                                 target.galaxy, target.system, target.planet);
    Append(c.pane, clBlue, t.PlannerTexts[ptDist] + Dec(distance));
    Append(c.pane, clBlue,
           CoordinatesLine(t.PlannerTexts[ptPianPart], input.galaxy, input.system, input.planet));
    Append(c.pane, clBlue,
           CoordinatesLine(t.PlannerTexts[ptPianBers], input.targetGalaxy, input.targetSystem,
                           input.targetPlanet));

    std::int32_t lines = 0;
    auto duration = [&](std::int32_t v) {
        const std::int32_t oneWay = FlightDuration(fleetSpeed, v, distance);
        return input.roundTrip ? Mul(oneWay, 2) : oneWay;
    };
    auto consumption = [&](std::int32_t v) {
        return FlightConsumption(c.fleet, v, home.galaxy, home.system, home.planet, target.galaxy,
                                 target.system, target.planet);
    };
    auto append = [&](const std::string& line) {
        c.pane.AppendLine(line);
        lines = Add(lines, 1);
        c.showSolutions(Dec(lines));
    };

    if (input.mode != TCalculatorMode::FixedArrival) {
        const std::int32_t departure = SecondsOf(
            input.mode == TCalculatorMode::ImmediateDeparture ? c.clock.Now() : input.moment);
        for (std::int32_t v = kSlowest; v <= kFastest; ++v) {
            const std::int32_t d = duration(v);
            const std::int32_t fuel = consumption(v);
            append(FormatArrivalLine({Mul(v, 10), SecondsToMoment(Add(departure, d)), d, fuel}, t,
                                     c.moments));
        }
    } else {
        const std::int32_t arrival = SecondsOf(input.moment);
        for (std::int32_t v = kSlowest; v <= kFastest; ++v) {
            const std::int32_t d = duration(v);
            const TMoment start = SecondsToMoment(Sub(arrival, d));
            if (c.clock.Now() > start)
                continue;
            const std::int32_t fuel = consumption(v);
            append(FormatDepartureLine({Mul(v, 10), start, d, fuel}, t, c.moments));
        }
    }

    if (lines == 0)
        ReportNoSolution(c);
    c.pane.SetVerticalScrollBar(true);
}

TMoment PhalanxArrival(const std::string& hours, const std::string& minutes,
                       const std::string& seconds, TMoment now) {
    const std::int32_t h = StrToInt(hours);
    const std::int32_t m = StrToInt(minutes);
    const std::int32_t s = StrToInt(seconds);
    const std::int32_t remaining = Add(Add(Mul(h, 3600), Mul(m, 60)), s);
    const std::int32_t target = checked::Narrow(MomentToSeconds(now) + remaining);
    return SecondsToMoment(target);
}
