#include "planners/Planners.h"

#include <stdexcept>

// Placeholder definitions until the planners land.
void RunFleetSaveSearch(const TFleetSaveInput&, const TPlannerContext&) {
    throw std::logic_error("fleet-save search not built yet");
}
void RunFlightTimeCalculator(const TCalculatorInput&, const TPlannerContext&) {
    throw std::logic_error("flight time calculator not built yet");
}
TMoment PhalanxArrival(const std::string&, const std::string&, const std::string&, TMoment now) {
    return now;
}
