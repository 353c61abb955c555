#pragma once
// The game shows its server's wall clock, the computer keeps its own. The
// planners work in the computer's wall clock; a front end that lets the
// player type and read the server's moments passes a conversion between the
// two. Converting needs a time zone database, which the core does not carry:
// the window uses Qt's time zones, the command line the C library's, the web
// page the browser's. Each moment is converted on its own, so that a
// daylight-saving change between a departure and a return moves only the
// moments on its far side; a flight's duration stays physical seconds.

#include "flight/Moments.h"

#include <cstdint>

class IServerClock {
  public:
    virtual ~IServerClock() = default;
    // The server's wall clock at the computer's wall-clock moment `local`.
    virtual TMoment ToServer(TMoment local) const = 0;
    // The computer's wall clock at the server's wall-clock moment `server`.
    virtual TMoment ToLocal(TMoment server) const = 0;
};

// Both clocks a fixed number of seconds east of UTC all year round.
class TFixedOffsetServerClock final : public IServerClock {
  public:
    TFixedOffsetServerClock(std::int32_t localOffsetSeconds, std::int32_t serverOffsetSeconds);
    TMoment ToServer(TMoment local) const override;
    TMoment ToLocal(TMoment server) const override;

  private:
    std::int32_t m_shift; // server minus local, in seconds
};

// `moment` moved by whole seconds, keeping any fraction of a second it has.
TMoment ShiftMoment(TMoment moment, std::int64_t seconds);
