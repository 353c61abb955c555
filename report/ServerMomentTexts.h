#pragma once
// The moments of a report written in the server's wall clock: each moment
// converted on its own, then written by the user's formats.

#include "flight/ServerClock.h"
#include "report/MomentTexts.h"

class TServerMomentTexts final : public IMomentTexts {
  public:
    TServerMomentTexts(const IMomentTexts& formats, const IServerClock& clock)
        : m_formats(formats), m_clock(clock) {}
    std::string TimeText(TMoment moment) const override {
        return m_formats.TimeText(m_clock.ToServer(moment));
    }
    std::string DateText(TMoment moment) const override {
        return m_formats.DateText(m_clock.ToServer(moment));
    }
    void AppendTimeText(std::string& line, TMoment moment) const override {
        m_formats.AppendTimeText(line, m_clock.ToServer(moment));
    }
    void AppendDateText(std::string& line, TMoment moment) const override {
        m_formats.AppendDateText(line, m_clock.ToServer(moment));
    }

  private:
    const IMomentTexts& m_formats;
    const IServerClock& m_clock;
};
