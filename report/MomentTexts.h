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
};
