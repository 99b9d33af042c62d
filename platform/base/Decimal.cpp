/*
 * Does exact decimal arithmetic on 128-bit counts of millionths, and on 64-bit counts of
 * ten-thousandths for Currency. Decimal results pass through FromMillionths, which checks the
 * range, or through Parse, which makes the same check but returns nullopt instead of throwing.
 * Doubles enter and leave as text, so they share the parsing and printing code. Currency converts
 * through Decimal for rounding, parsing and printing, but adds and subtracts on its own integers
 * with overflow checks.
 */
#include "platform/base/Decimal.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "platform/base/PlatformError.h"

namespace platform {
namespace {

// 128-bit, so products with it are computed wide; in 64 bits, scaling a large whole number would
// overflow.
constexpr __int128 kScale = 1'000'000;

__int128 Pow10(int n) {
    __int128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// Largest count of millionths that keeps 19 digits in all.
const __int128 kLimit = Pow10(Decimal::kMaxDigits + Decimal::kMaxDecimals) - 1;

// The limit is the same on both sides of zero, so negating a value in range cannot overflow.
__int128 Checked(__int128 units) {
    if (units > kLimit || units < -kLimit) {
        throw PlatformError(errors::kOverflow, "Decimal", "Decimal overflow");
    }
    return units;
}

// numerator / denominator rounded half away from zero.
__int128 DivideRounded(__int128 numerator, __int128 denominator) {
    // Integer division truncates toward zero, so the remainder decides whether to step one further
    // out. For -7 / 2, q is -3 and r becomes 1; 2 * 1 >= 2 moves q to -4.
    __int128 q = numerator / denominator;
    __int128 r = numerator % denominator;
    if (r < 0) r = -r;
    __int128 d = denominator < 0 ? -denominator : denominator;
    if (2 * r >= d) q += ((numerator < 0) != (denominator < 0)) ? -1 : 1;
    return q;
}

// The decimal digits of v >= 0, written from the end of a buffer; a value that fits 64 bits
// is divided in 64 bits.
std::string DigitsOf(__int128 v) {
    char digits[40];
    char* first = std::end(digits);
    // 128-bit division is slow, so it runs only until the rest fits 64 bits.
    while (v > std::numeric_limits<std::uint64_t>::max()) {
        *--first = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    }
    auto small = static_cast<std::uint64_t>(v);
    // The test comes after the first digit so that zero prints as "0" and not as an empty string.
    do {
        *--first = static_cast<char>('0' + static_cast<int>(small % 10));
        small /= 10;
    } while (small > 0);
    return std::string(first, std::end(digits));
}

}  // namespace

Decimal Decimal::FromInt(std::int64_t value) {
    return FromMillionths(Checked(__int128{value} * kScale));
}

Decimal Decimal::FromMillionths(__int128 units) {
    Decimal d;
    d.units_ = Checked(units);
    return d;
}

Decimal Decimal::FromDouble(double value) {
    // Refusing large values first also bounds the text: below 1e19 the printed number has at most
    // 20 whole digits and fits the buffer.
    if (!std::isfinite(value) || std::fabs(value) >= 1e19) {
        throw PlatformError(errors::kOverflow, "Decimal", "Decimal overflow");
    }
    // Go through text so that 0.1 becomes exactly 0.1.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    auto parsed = Parse(buffer);
    if (!parsed) throw PlatformError(errors::kOverflow, "Decimal", "Decimal overflow");
    return *parsed;
}

// Collects whole and fraction digits separately, then joins them as millionths. Digit seven
// decides the rounding and later ones are only checked to be digits: "-12.3456785" gives 12345678,
// rounded up to 12345679, then negated.
std::optional<Decimal> Decimal::Parse(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    __int128 whole = 0;
    __int128 fraction = 0;
    int wholeDigits = 0;
    int fractionDigits = 0;
    bool point = false;
    bool roundUp = false;
    for (char c : text) {
        // A second point does not match here and is rejected by the digit test below.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        int digit = c - '0';
        if (!point) {
            // Leading zeros are not counted, so "000123" uses three of the 19 digits.
            if (wholeDigits > 0 || digit != 0) ++wholeDigits;
            if (wholeDigits > kMaxDigits) return std::nullopt;
            whole = whole * 10 + digit;
        } else if (fractionDigits < kMaxDecimals) {
            fraction = fraction * 10 + digit;
            ++fractionDigits;
        } else if (fractionDigits == kMaxDecimals) {
            roundUp = digit >= 5;
            ++fractionDigits;
        }
    }
    // Both counts are also zero for "0", so the text is searched for a digit to tell it from "."
    // or a lone sign.
    if (wholeDigits == 0 && fractionDigits == 0 &&
        text.find_first_of("0123456789") == std::string_view::npos) {
        return std::nullopt;
    }
    // Pads a short fraction to six places: ".5" holds 5 with one digit, times 10^5, which is
    // 500000 millionths.
    __int128 units =
        whole * kScale + fraction * Pow10(kMaxDecimals - std::min(fractionDigits, kMaxDecimals));
    // Done on the magnitude before the sign is applied, so halves move away from zero. The limit
    // is tested afterwards because this step can pass it.
    if (roundUp) ++units;
    if (units > kLimit) return std::nullopt;
    Decimal d;
    d.units_ = negative ? -units : units;
    return d;
}

// Parsing the exact text rounds to a double once; converting the units and then dividing could
// round twice.
double Decimal::ToDouble() const { return std::strtod(ToString().c_str(), nullptr); }

std::int64_t Decimal::ToInt() const { return static_cast<std::int64_t>(units_ / kScale); }

std::string Decimal::ToString(int decimals) const {
    // Rounding happens before the digits are split so that a carry reaches the whole part: 1.999
    // at 2 decimals becomes 2.00. A carry past 19 digits throws.
    __int128 v = decimals >= 0 ? Round(std::min(decimals, kMaxDecimals)).units_ : units_;
    const bool negative = v < 0;
    if (negative) v = -v;
    // The six decimal digits of the millionths, then as many as asked (zeros past six), or
    // without their trailing zeros.
    char fraction[Decimal::kMaxDecimals];
    auto millionths = static_cast<std::uint32_t>(v % kScale);
    for (int i = kMaxDecimals - 1; i >= 0; --i, millionths /= 10)
        fraction[i] = static_cast<char>('0' + millionths % 10);
    size_t kept = static_cast<size_t>(kMaxDecimals);
    // Without a requested count, trailing zeros go: 12.34 is held as fraction 340000 and keeps two
    // digits. A whole number keeps none and gets no point.
    if (decimals < 0) {
        while (kept > 0 && fraction[kept - 1] == '0') --kept;
    } else {
        kept = std::min(kept, static_cast<size_t>(decimals));
    }
    std::string out = negative && (v != 0) ? "-" : "";
    out += DigitsOf(v / kScale);
    if (decimals > 0 || kept > 0) {
        out += '.';
        out.append(fraction, kept);
        if (decimals > kMaxDecimals) out.append(static_cast<size_t>(decimals - kMaxDecimals), '0');
    }
    return out;
}

// Works on the magnitude and restores the sign at the end, so Up and Down, which mean toward plus
// and minus infinity, depend on the sign. At 1 decimal, -1.25 becomes -1.3 with HalfAwayFromZero
// or Down, and -1.2 with Up or Truncate.
Decimal Decimal::Round(int decimals, RoundMode mode) const {
    if (decimals >= kMaxDecimals) return *this;
    if (decimals < 0) decimals = 0;
    __int128 step = Pow10(kMaxDecimals - decimals);
    __int128 magnitude = units_ < 0 ? -units_ : units_;
    __int128 rest = magnitude % step;
    __int128 base = magnitude - rest;
    bool up = false;
    switch (mode) {
        case RoundMode::HalfAwayFromZero:
            up = 2 * rest >= step;
            break;
        case RoundMode::Up:
            up = (units_ > 0 && rest != 0);
            break;
        case RoundMode::Down:
            up = (units_ < 0 && rest != 0);
            break;
        case RoundMode::Truncate:
            up = false;
            break;
    }
    if (up) base += step;
    return FromMillionths(units_ < 0 ? -base : base);
}

int Decimal::IntegerDigits() const {
    __int128 whole = (units_ < 0 ? -units_ : units_) / kScale;
    int n = 0;
    while (whole > 0) {
        ++n;
        whole /= 10;
    }
    return n;
}

int Decimal::Scale() const {
    __int128 f = (units_ < 0 ? -units_ : units_) % kScale;
    // Zero has to leave here, since the loop below would strip zeros from it forever.
    if (f == 0) return 0;
    int scale = kMaxDecimals;
    while (f % 10 == 0) {
        f /= 10;
        --scale;
    }
    return scale;
}

// The whole part may use only the places the decimals leave: with size 9 and decimals 2,
// 12345678.5 needs 8 whole digits where 7 are available and does not fit.
bool Decimal::Fits(int size, int decimals) const {
    return Scale() <= decimals && IntegerDigits() <= size - decimals;
}

Decimal Decimal::Abs() const { return units_ < 0 ? -*this : *this; }
Decimal Decimal::operator-() const { return FromMillionths(-units_); }
Decimal Decimal::operator+(const Decimal& o) const { return FromMillionths(units_ + o.units_); }
Decimal Decimal::operator-(const Decimal& o) const { return FromMillionths(units_ - o.units_); }

Decimal Decimal::operator*(const Decimal& o) const {
    // Both sides hold at most 25 digits; split to stay inside 128 bits.
    __int128 a = units_;
    __int128 b = o.units_;
    // Splits a into whole and millionths so that just the small part is multiplied before
    // dividing. For 1.5 * 2.5, hi * b is 2500000 and lo * b / 1e6 is 1250000, together 3750000.
    // Both parts have the same sign, so rounding the second one rounds the product correctly.
    __int128 hi = a / kScale;
    __int128 lo = a % kScale;
    __int128 whole;
    if (__builtin_mul_overflow(hi, b, &whole) || whole > kLimit || whole < -kLimit) {
        throw PlatformError(errors::kOverflow, "Decimal", "Decimal overflow");
    }
    return FromMillionths(whole + DivideRounded(lo * b, kScale));
}

Decimal Decimal::operator/(const Decimal& o) const {
    if (o.units_ == 0) throw PlatformError(11, "Decimal", "Division by zero");
    // units_ * 1e6 may exceed 128 bits only for values far past 19 digits.
    return FromMillionths(DivideRounded(units_ * kScale, o.units_));
}

Currency Currency::FromTenThousandths(std::int64_t units) {
    Currency c;
    c.units_ = units;
    return c;
}

Currency Currency::FromDecimal(const Decimal& value) {
    // After rounding to 4 decimals the division by 100 is exact: 1.23456 becomes 1234600
    // millionths, then 12346. A Decimal reaches far beyond 64 bits here, hence the range test.
    __int128 units = value.Round(4).Millionths() / 100;
    if (units > std::numeric_limits<std::int64_t>::max() ||
        units < std::numeric_limits<std::int64_t>::min()) {
        throw PlatformError(errors::kOverflow, "Currency", "Currency overflow");
    }
    return FromTenThousandths(static_cast<std::int64_t>(units));
}

std::optional<Currency> Currency::Parse(std::string_view text) {
    auto d = Decimal::Parse(text);
    if (!d) return std::nullopt;
    // A number that is a good Decimal can still be too large for Currency; that overflow becomes
    // nullopt, like bad text.
    try {
        return FromDecimal(*d);
    } catch (const PlatformError&) {
        return std::nullopt;
    }
}

Decimal Currency::ToDecimal() const { return Decimal::FromMillionths(__int128{units_} * 100); }

Currency Currency::operator+(const Currency& o) const {
    std::int64_t r;
    if (__builtin_add_overflow(units_, o.units_, &r))
        throw PlatformError(errors::kOverflow, "Currency", "Currency overflow");
    return FromTenThousandths(r);
}
Currency Currency::operator-(const Currency& o) const {
    std::int64_t r;
    if (__builtin_sub_overflow(units_, o.units_, &r))
        throw PlatformError(errors::kOverflow, "Currency", "Currency overflow");
    return FromTenThousandths(r);
}
// Subtracting from zero brings in the overflow check, which the lowest 64-bit value needs because
// it has no positive counterpart.
Currency Currency::operator-() const { return Currency() - *this; }

}  // namespace platform
