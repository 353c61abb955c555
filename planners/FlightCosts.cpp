#include "planners/FlightCosts.h"

#include "flight/Checked.h"
#include "flight/IntText.h"
#include "report/Report.h"

bool IsClassicFlight(const TUniverse& universe, TMission mission, std::int32_t holdHours) {
    return IsClassicUniverse(universe) && mission == TMission::Peaceful && holdHours == 0;
}

TFlightCosts::TFlightCosts(const TFleet& f, const TNewShips& newShips, const TUniverse& universe,
                           TMission m, std::int32_t hold)
    : fleet(FlightFleet(f, newShips, universe)), mission(m), u(FleetSpeedFactor(universe, m)),
      holdHours(hold), holdSeconds(checked::Mul(hold, 3600)) {}

std::int32_t TFlightCosts::Duration(std::int32_t step, std::int32_t distance) const {
    return MissionDuration(fleet.fleetSpeed, step, distance, u);
}

std::int64_t TFlightCosts::Deuterium(std::int32_t distance, std::int32_t oneWay) const {
    const std::int64_t flight = MissionConsumption(fleet, distance, oneWay, u);
    return holdSeconds == 0 ? flight : checked::Add64(flight, HoldDeuterium(fleet, holdHours));
}

void Append(IReportPane& pane, TColor color, const std::string& line) {
    pane.SetColor(color);
    pane.AppendLine(line);
}

void WriteFleetLines(const TFlightFleet& fleet, const TLingua& texts, IReportPane& pane) {
    pane.SetColor(clBlue);
    WriteFleetSummary(fleet, texts, pane);
    Append(pane, clBlue, texts.PlannerTexts[ptMaxVelFlotta] + Dec(fleet.fleetSpeed));
}
