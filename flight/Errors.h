#pragma once
// The errors of the program. Each carries the exact text the user sees;
// the window layer catches them at the edge of every event handler. Outside
// text stands in them as QuotedText gives it.

#include "flight/TextHelpers.h"

#include <stdexcept>
#include <string>
#include <string_view>

class EKestrovia : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class EIntOverflow : public EKestrovia {
  public:
    EIntOverflow() : EKestrovia("Integer overflow") {}
};

class ERangeError : public EKestrovia {
  public:
    ERangeError() : EKestrovia("Range check error") {}
};

class EZeroDivide : public EKestrovia {
  public:
    EZeroDivide() : EKestrovia("Floating point division by zero") {}
};

class EInvalidOp : public EKestrovia {
  public:
    EInvalidOp() : EKestrovia("Invalid floating point operation") {}
};

// A text that is not a whole number where one is read by conversion.
class EConvertError : public EKestrovia {
  public:
    explicit EConvertError(const std::string& text)
        : EKestrovia("'" + text + "' is not a valid integer value") {}
};

// A file operation failed; the message is the system's text for the error.
class EInOutError : public EKestrovia {
  public:
    explicit EInOutError(int errorCode);
    // An error whose text is not the C library's (a Windows error, or a file
    // that is not a regular file).
    EInOutError(int errorCode, const std::string& message);
    int ErrorCode() const { return m_errorCode; }

  private:
    int m_errorCode;
};

// The name of a fleet or settings file leads to something other than a
// regular file (a pipe, a device): it is neither read nor replaced.
class ENotRegularFile : public EInOutError {
  public:
    explicit ENotRegularFile(const std::string& path);
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};
