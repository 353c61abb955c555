#include "flight/Checked.h"

#include "flight/Errors.h"

#include <cmath>
#include <limits>

namespace checked {

namespace {
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

std::int32_t FitOrOverflow(std::int64_t v) {
    if (v < kMin || v > kMax)
        throw EIntOverflow();
    return static_cast<std::int32_t>(v);
}
} // namespace

std::int32_t Add(std::int32_t a, std::int32_t b) {
    return FitOrOverflow(std::int64_t{a} + b);
}
std::int32_t Sub(std::int32_t a, std::int32_t b) {
    return FitOrOverflow(std::int64_t{a} - b);
}
std::int32_t Mul(std::int32_t a, std::int32_t b) {
    return FitOrOverflow(std::int64_t{a} * b);
}
std::int32_t Abs(std::int32_t a) {
    return FitOrOverflow(a < 0 ? -std::int64_t{a} : a);
}

std::int32_t Narrow(std::int64_t a) {
    if (a < kMin || a > kMax)
        throw ERangeError();
    return static_cast<std::int32_t>(a);
}

std::int32_t Round(double x) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double r = std::nearbyint(x);
    if (!(r >= static_cast<double>(kMin) && r <= static_cast<double>(kMax)))
        throw ERangeError();
    return static_cast<std::int32_t>(r);
}

namespace {
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
} // namespace

std::int64_t Add64(std::int64_t a, std::int64_t b) {
    if ((b > 0 && a > kMax64 - b) || (b < 0 && a < kMin64 - b))
        throw EIntOverflow();
    return a + b;
}

std::int64_t Mul64(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0)
        return 0;
    const bool over = a > 0 ? (b > 0 ? a > kMax64 / b : b < kMin64 / a)
                            : (b > 0 ? a < kMin64 / b : b < kMax64 / a);
    if (over)
        throw EIntOverflow();
    return a * b;
}

namespace {
// 2^63 as a double; the int64 range is [-2^63, 2^63).
constexpr double kTwoTo63 = 9223372036854775808.0;

std::int64_t FitOrRangeError(double r) {
    if (!(r >= -kTwoTo63 && r < kTwoTo63))
        throw ERangeError();
    return static_cast<std::int64_t>(r);
}
} // namespace

std::int64_t Round64(double x) {
    return FitOrRangeError(std::nearbyint(x));
}

std::int64_t Floor64(double x) {
    return FitOrRangeError(std::floor(x));
}

double Div(double a, double b) {
    if (b == 0.0)
        throw EZeroDivide();
    return a / b;
}

double Sqrt(double x) {
    if (x < 0.0 || std::isnan(x))
        throw EInvalidOp();
    return std::sqrt(x);
}

} // namespace checked
