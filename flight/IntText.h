#pragma once
// Reading whole numbers from texts, by the one rule used everywhere:
// blanks before the number are skipped, then an optional sign and decimal
// digits, or a hexadecimal number after "$", "x" or "0x"; nothing may follow
// and the value must fit a signed 32-bit integer.

#include <cstdint>
#include <optional>
#include <string>

std::optional<std::int32_t> TryStrToInt(const std::string& text);

// Throws EConvertError ("'text' is not a valid integer value").
std::int32_t StrToInt(const std::string& text);

// Gives `fallback` where the text does not follow the rule.
std::int32_t StrToIntDef(const std::string& text, std::int32_t fallback);

// Plain signed decimal: no leading zeros, no group separators.
std::string Dec(std::int64_t n);
// The same digits written at the end of `out`, without a text of their own.
void AppendDec(std::string& out, std::int64_t n);
// At least `width` digits of a number >= 0, zeros in front (a clock's "07").
void AppendZeroPadded(std::string& out, std::int64_t n, int width);
