// Which of a run's typed moments already lie in the past, to the second the
// planners count in.
#include "planners/Planners.h"

#include <vector>

namespace {

bool IsPast(TMoment moment, TMoment now) {
    return MomentToSeconds(moment) < MomentToSeconds(now);
}

// A moment as the planners use it: to the nearest second.
TMoment ToSecond(TMoment moment) {
    return SecondsToMoment(MomentToSeconds(moment));
}

} // namespace

std::vector<TPastMoment> PastMoments(const TFleetSaveInput& input, TMoment now) {
    std::vector<TPastMoment> past;
    if (input.departureItem != 0 && IsPast(input.delayedDeparture, now))
        past.push_back({TMomentRole::Departure, ToSecond(input.delayedDeparture)});
    if (IsPast(input.wantedReturn, now))
        past.push_back({TMomentRole::WantedReturn, ToSecond(input.wantedReturn)});
    return past;
}

std::vector<TPastMoment> PastMoments(const TCalculatorInput& input, TMoment now) {
    if (input.mode == TCalculatorMode::ImmediateDeparture || !IsPast(input.moment, now))
        return {};
    return {{input.mode == TCalculatorMode::DelayedDeparture ? TMomentRole::Departure
                                                             : TMomentRole::FixedArrival,
             ToSecond(input.moment)}};
}
