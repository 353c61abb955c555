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
