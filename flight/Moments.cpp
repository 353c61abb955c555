#include "flight/Moments.h"

#include <cmath>

std::int64_t MomentToSeconds(TMoment d) {
    return static_cast<std::int64_t>(std::nearbyint((d - kUnixEpochMoment) * 86400.0));
}

TMoment SecondsToMoment(std::int64_t seconds) {
    return static_cast<double>(seconds) / 86400.0 + kUnixEpochMoment;
}
