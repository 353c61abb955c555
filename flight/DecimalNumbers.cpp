#include "flight/DecimalNumbers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A non-negative whole number of any size, little-endian limbs in `base`.
struct TBig {
    std::vector<std::uint32_t> limbs;
    std::uint64_t base;

    explicit TBig(std::uint64_t b = std::uint64_t{1} << 32) : base(b) {}

    bool Zero() const { return limbs.empty(); }

    void MulAdd(std::uint32_t factor, std::uint32_t add) {
        std::uint64_t carry = add;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t x = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(x % base);
            carry = x / base;
        }
        while (carry != 0) {
            limbs.push_back(static_cast<std::uint32_t>(carry % base));
            carry /= base;
        }
        Trim();
    }

    void Trim() {
        while (!limbs.empty() && limbs.back() == 0)
            limbs.pop_back();
    }
};

// Binary limbs only from here to Divide.
TBig ShiftedLeft(const TBig& a, int bits) {
    TBig r;
    if (a.Zero())
        return r;
    const int words = bits / 32;
    const int rest = bits % 32;
    r.limbs.assign(static_cast<std::size_t>(words), 0);
    std::uint32_t carry = 0;
    for (std::uint32_t limb : a.limbs) {
        r.limbs.push_back(rest == 0 ? limb : (limb << rest) | carry);
        carry = rest == 0 ? 0 : limb >> (32 - rest);
    }
    if (carry != 0)
        r.limbs.push_back(carry);
    return r;
}

int Compare(const TBig& a, const TBig& b) {
    if (a.limbs.size() != b.limbs.size())
        return a.limbs.size() < b.limbs.size() ? -1 : 1;
    for (std::size_t i = a.limbs.size(); i-- > 0;)
        if (a.limbs[i] != b.limbs[i])
            return a.limbs[i] < b.limbs[i] ? -1 : 1;
    return 0;
}

// a -= b, where a >= b.
void Subtract(TBig& a, const TBig& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.limbs.size(); ++i) {
        std::int64_t x = std::int64_t{a.limbs[i]} - borrow - (i < b.limbs.size() ? std::int64_t{b.limbs[i]} : 0);
        borrow = x < 0 ? 1 : 0;
        if (x < 0)
            x += std::int64_t{1} << 32;
        a.limbs[i] = static_cast<std::uint32_t>(x);
    }
    a.Trim();
}

int BitLength(const TBig& a) {
    if (a.Zero())
        return 0;
    return static_cast<int>(32 * (a.limbs.size() - 1)) + std::bit_width(a.limbs.back());
}

// The whole quotient of a / b when it is below 2^63; a keeps the remainder.
std::uint64_t Divide(TBig& a, const TBig& b, int quotientBits) {
    std::uint64_t q = 0;
    for (int bit = quotientBits - 1; bit >= 0; --bit) {
        const TBig shifted = ShiftedLeft(b, bit);
        if (Compare(a, shifted) >= 0) {
            Subtract(a, shifted);
            q |= std::uint64_t{1} << bit;
        }
    }
    return q;
}

constexpr int kMantissaBits = 53;
constexpr int kMinExponent = -1074; // of the smallest denormal's last bit
// More significant digits than any double needs to round right (767); the
// digits past them only tell whether the rest is zero.
constexpr std::size_t kMaxDigits = 800;

// digits (no leading zeros, not empty) * 10^exponent, rounded to the
// nearest double, ties to even; infinity beyond the largest double.
double Nearest(std::string_view digits, int exponent) {
    // Exactly: one multiplication or division of exact doubles.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (digits.size() <= 15 && exponent >= -22 && exponent <= 22) {
        std::int64_t n = 0;
        for (char c : digits)
            n = n * 10 + (c - '0');
        const double d = static_cast<double>(n);
        return exponent >= 0 ? d * kPowers[exponent] : d / kPowers[-exponent];
    }
    // Beyond the largest double, below half the smallest: no big numbers.
    const int magnitude = static_cast<int>(digits.size()) + exponent; // 10^(m-1) <= value < 10^m
    if (magnitude > 310)
        return INFINITY;
    if (magnitude < -330)
        return 0.0;
    // value = a / b * 2^binary exactly.
    TBig a;
    for (char c : digits)
        a.MulAdd(10, static_cast<std::uint32_t>(c - '0'));
    TBig b;
    b.MulAdd(1, 1);
    for (int i = 0; i < std::abs(exponent); ++i)
        (exponent >= 0 ? a : b).MulAdd(5, 0);
    int binary = exponent;
    // Scale so that a / b has kMantissaBits + 1 bits (one to round with),
    // but no bits below the smallest denormal's half bit.
    int shift = kMantissaBits + 1 - (BitLength(a) - BitLength(b));
    if (binary - shift < kMinExponent - 1)
        shift = binary - (kMinExponent - 1);
    if (shift > 0)
        a = ShiftedLeft(a, shift);
    else if (shift < 0)
        b = ShiftedLeft(b, -shift);
    binary -= shift;
    std::uint64_t q = Divide(a, b, kMantissaBits + 3);
    // q may have one bit too many when the bit lengths misjudged it.
    bool sticky = !a.Zero();
    while (q >> (kMantissaBits + 1) != 0) {
        sticky = sticky || (q & 1) != 0;
        q >>= 1;
        ++binary;
    }
    const bool half = (q & 1) != 0;
    std::uint64_t mantissa = q >> 1;
    ++binary;
    if (half && (sticky || (mantissa & 1) != 0))
        ++mantissa;
    return std::ldexp(static_cast<double>(mantissa), binary);
}

// The exact digits of a finite v > 0 and the place of the point: v = 0.D * 10^point.
std::string ExactDigits(double v, int& point) {
    int binary = 0;
    const double fraction = std::frexp(v, &binary);
    // Whole mantissa: v = m * 2^binary.
    auto m = static_cast<std::uint64_t>(std::ldexp(fraction, kMantissaBits));
    binary -= kMantissaBits;
    while (m != 0 && (m & 1) == 0) {
        m >>= 1;
        ++binary;
    }
    TBig n(1000000000);
    for (std::uint64_t rest = m; rest != 0; rest /= 1000000000)
        n.limbs.push_back(static_cast<std::uint32_t>(rest % 1000000000));
    // m * 2^binary = m * 5^-binary * 10^binary when binary < 0.
    for (int i = 0; i < std::abs(binary); ++i)
        n.MulAdd(binary > 0 ? 2 : 5, 0);
    std::string digits = std::to_string(n.limbs.back());
    for (std::size_t i = n.limbs.size() - 1; i-- > 0;) {
        const std::string part = std::to_string(n.limbs[i]);
        digits += std::string(9 - part.size(), '0') + part;
    }
    point = static_cast<int>(digits.size()) + std::min(binary, 0);
    while (digits.back() == '0') // when binary > 0
        digits.pop_back();
    return digits;
}

// The digits in fixed notation: 0.D * 10^point.
std::string Laid(const std::string& digits, int point) {
    const int count = static_cast<int>(digits.size());
    if (point <= 0)
        return "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    if (point >= count)
        return digits + std::string(static_cast<std::size_t>(point - count), '0');
    return digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
}

// The first `count` digits, rounded up (carrying into point when all are 9).
std::string RoundedUp(std::string digits, std::size_t count, int& point) {
    digits.resize(count);
    std::size_t i = count;
    while (i > 0 && digits[i - 1] == '9')
        --i;
    if (i == 0) {
        ++point;
        return "1";
    }
    ++digits[i - 1];
    digits.resize(i);
    return digits;
}

} // namespace

std::optional<double> ReadFixedDecimal(std::string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    std::string digits; // significant digits, at most kMaxDigits (+ one for the rest)
    int exponent = 0;   // of the last digit kept
    bool point = false;
    bool any = false;
    bool restNonZero = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        any = true;
        if (point)
            --exponent;
        if (digits.empty() && c == '0')
            continue;
        if (digits.size() < kMaxDigits) {
            digits += c;
        } else {
            ++exponent; // the digit is dropped: the kept ones move up a place
            restNonZero = restNonZero || c != '0';
        }
    }
    if (!any)
        return std::nullopt;
    if (restNonZero) {
        digits += '1';
        --exponent;
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    double v = digits.empty() ? 0.0 : Nearest(digits, exponent);
    if (std::isinf(v) || (v == 0 && !digits.empty()))
        return std::nullopt;
    return negative ? -v : v;
}

std::string FixedDecimalText(double v) {
    if (std::isnan(v))
        return "nan";
    const std::string sign = std::signbit(v) ? "-" : "";
    if (std::isinf(v))
        return sign + "inf";
    if (v == 0)
        return sign + "0";
    const double magnitude = std::fabs(v);
    int point = 0;
    const std::string exact = ExactDigits(magnitude, point);
    // From 2^53 on, every double is whole and its exact digits are as short
    // as any other text of it, and nearest.
    if (magnitude >= 9007199254740992.0)
        return sign + Laid(exact, point);
    int binary = 0;
    const bool powerOfTwo = std::frexp(magnitude, &binary) == 0.5;
    for (std::size_t count = 1; count < exact.size(); ++count) {
        // Nearest with `count` digits, ties to even.
        int roundedPoint = point;
        std::string rounded;
        const char next = exact[count];
        const bool tail = exact.find_first_not_of('0', count + 1) != std::string::npos;
        const bool up = next > '5' || (next == '5' && (tail || (exact[count - 1] - '0') % 2 == 1));
        rounded = up ? RoundedUp(exact, count, roundedPoint) : exact.substr(0, count);
        if (ReadFixedDecimal(Laid(rounded, roundedPoint)) == magnitude)
            return sign + Laid(rounded, roundedPoint);
        // Below a power of two the doubles lie twice as close: the nearest
        // text below may miss while the one above still reads back.
        if (powerOfTwo && !up) {
            roundedPoint = point;
            rounded = RoundedUp(exact, count, roundedPoint);
            if (ReadFixedDecimal(Laid(rounded, roundedPoint)) == magnitude)
                return sign + Laid(rounded, roundedPoint);
        }
    }
    return sign + Laid(exact, point);
}
