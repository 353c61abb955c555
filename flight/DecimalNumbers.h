#pragma once
// Decimal numbers in fixed notation, read and written without the C locale
// and with the same results on every compiler and standard library.

#include <optional>
#include <string>
#include <string_view>

// The whole text as an optional "-", then digits with at most one point and
// at least one digit ("12", "-0.5", ".5", "5."), no blanks, no exponent.
// The value is the double nearest to the text (ties to even); nothing when
// the text has another form or its value is beyond the doubles' range
// (too large, or so small but not zero that it reads as 0).
std::optional<double> ReadFixedDecimal(std::string_view text);

// The shortest text in fixed notation that reads back as `v` (for values of
// 2^53 and more, whole numbers all, their exact digits): "1", "1.5",
// "0.0009", "-0". Infinities and NaN are "inf", "-inf" and "nan".
std::string FixedDecimalText(double v);
