#include "flight/ServerClock.h"

TFixedOffsetServerClock::TFixedOffsetServerClock(std::int32_t localOffsetSeconds,
                                                 std::int32_t serverOffsetSeconds)
    : m_shift(serverOffsetSeconds - localOffsetSeconds) {}

TMoment TFixedOffsetServerClock::ToServer(TMoment local) const {
    return ShiftMoment(local, m_shift);
}

TMoment TFixedOffsetServerClock::ToLocal(TMoment server) const {
    return ShiftMoment(server, -std::int64_t{m_shift});
}

TMoment ShiftMoment(TMoment moment, std::int64_t seconds) {
    // A zero shift returns the very same double: a clock that changes
    // nothing must change no byte of a report.
    if (seconds == 0)
        return moment;
    return moment + static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay);
}
