#include "flight/Moments.h"

#include <cmath>

std::int64_t MomentToSeconds(TMoment d) {
    return static_cast<std::int64_t>(std::nearbyint((d - kUnixEpochMoment) * 86400.0));
}

TMoment SecondsToMoment(std::int64_t seconds) {
    return static_cast<double>(seconds) / 86400.0 + kUnixEpochMoment;
}

TCivilDate CivilFromDays(std::int64_t days) {
    days += 719468; // from 0000-03-01, so that a leap day ends its year
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const auto day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
    const auto month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2), month, day};
}
