/*
 * Converts text to 32-bit integers and integers to decimal text. TryStrToInt does the parsing;
 * StrToInt and StrToIntDef differ only in turning its empty answer into an EConvertError or the
 * fallback.
 */
#include "flight/IntText.h"

#include "flight/Errors.h"

#include <charconv>
#include <cstdint>

namespace {

int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::int32_t> TryStrToInt(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    // $1F, x1F and 0x1F all mean 31, and a sign may stand before the prefix.
    if (i < n && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i < n && (text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Blank text, a lone sign or a lone prefix is no number.
    if (i >= n)
        return std::nullopt;

    const std::uint64_t base = hex ? 16 : 10;
    std::uint64_t value = 0;
    for (; i < n; ++i) {
        const int d = DigitValue(text[i], hex);
        if (d < 0)
            return std::nullopt;
        value = value * base + static_cast<std::uint64_t>(d);
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }

    const std::int64_t v =
        negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
    // Hexadecimal gets no wraparound: $FFFFFFFF is 4294967295 and is refused, while -$80000000
    // just fits.
    if (v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::int32_t StrToInt(const std::string& text) {
    if (auto v = TryStrToInt(text))
        return *v;
    throw EConvertError(text);
}

std::int32_t StrToIntDef(const std::string& text, std::int32_t fallback) {
    return TryStrToInt(text).value_or(fallback);
}

std::string Dec(std::int64_t n) {
    return std::to_string(n);
}

void AppendDec(std::string& out, std::int64_t n) {
    // The longest 64-bit number takes 20 characters with its sign.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

void AppendZeroPadded(std::string& out, std::int64_t n, int width) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    // The width is a minimum: with width 2, 7 becomes 07 and 123 stays whole.
    for (auto written = end - digits; written < width; ++written)
        out.push_back('0');
    out.append(digits, end);
}
