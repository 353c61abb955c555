#pragma once
// The time and the date of a moment in the user's formats (long time format
// with seconds, short date format). The window passes one built on the
// system locale; tests pass a fixed one.

#include "flight/Moments.h"

#include <string>

class IMomentTexts {
  public:
    virtual ~IMomentTexts() = default;
    virtual std::string TimeText(TMoment moment) const = 0;
    virtual std::string DateText(TMoment moment) const = 0;
    // The same texts written at the end of a line being built; a kind that
    // can write its digits in place saves a text per moment.
    virtual void AppendTimeText(std::string& line, TMoment moment) const {
        line += TimeText(moment);
    }
    virtual void AppendDateText(std::string& line, TMoment moment) const {
        line += DateText(moment);
    }
};
