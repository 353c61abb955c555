#pragma once
// Checked arithmetic, 32-bit unless named 64: every step that can leave the range throws the
// program's error for it instead of wrapping or producing inf/NaN.

#include <cstdint>

namespace checked {

std::int32_t Add(std::int32_t a, std::int32_t b); // EIntOverflow
std::int32_t Sub(std::int32_t a, std::int32_t b); // EIntOverflow
std::int32_t Mul(std::int32_t a, std::int32_t b); // EIntOverflow
std::int32_t Abs(std::int32_t a);                 // EIntOverflow for INT32_MIN
std::int32_t Narrow(std::int64_t a);              // ERangeError
std::int32_t Round(double x);                     // halves to even; ERangeError
double Div(double a, double b);                   // EZeroDivide
// The 64-bit steps of the current rules' large fleets.
std::int64_t Add64(std::int64_t a, std::int64_t b); // EIntOverflow
std::int64_t Mul64(std::int64_t a, std::int64_t b); // EIntOverflow
std::int64_t Round64(double x);                     // halves to even; ERangeError
std::int64_t Floor64(double x);                     // ERangeError
double Sqrt(double x);                            // EInvalidOp for x < 0

} // namespace checked
