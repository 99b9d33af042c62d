#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class RoundMode { HalfAwayFromZero, Down, Up, Truncate };

// Exact decimal of up to 19 digits with up to 6 decimals, as the platform keeps amounts and
// quantities. Held as a count of millionths. Arithmetic past 19 digits throws an overflow.
class Decimal {
  public:
    static constexpr int kMaxDigits = 19;
    static constexpr int kMaxDecimals = 6;

    constexpr Decimal() = default;
    static Decimal FromInt(std::int64_t value);
    static Decimal FromMillionths(__int128 units);
    // Nearest decimal to value at 6 decimals; throws on NaN, infinity or overflow.
    static Decimal FromDouble(double value);
    // "-12.345", "+3", ".5", "1e3" not accepted; surrounding blanks allowed. nullopt when bad.
    static std::optional<Decimal> Parse(std::string_view text);

    __int128 Millionths() const { return units_; }
    double ToDouble() const;
    // Whole part, truncated toward zero.
    std::int64_t ToInt() const;
    // Shortest text, or exactly `decimals` decimals when decimals >= 0 (rounded half away).
    std::string ToString(int decimals = -1) const;

    Decimal Round(int decimals, RoundMode mode = RoundMode::HalfAwayFromZero) const;
    // Digits before the decimal point (0 for |x| < 1).
    int IntegerDigits() const;
    // Decimals actually used (0..6).
    int Scale() const;
    // Fits a field of `size` total digits of which `decimals` are decimals.
    bool Fits(int size, int decimals) const;

    bool IsZero() const { return units_ == 0; }
    int Sign() const { return units_ < 0 ? -1 : (units_ > 0 ? 1 : 0); }
    Decimal Abs() const;

    Decimal operator-() const;
    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    // Product rounded half away from zero to 6 decimals.
    Decimal operator*(const Decimal& other) const;
    // Quotient rounded half away from zero to 6 decimals; throws on division by zero.
    Decimal operator/(const Decimal& other) const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

    friend bool operator==(const Decimal&, const Decimal&) = default;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return a.units_ <=> b.units_;
    }

  private:
    __int128 units_ = 0;
};

// The platform's Currency: a signed 64-bit count of ten-thousandths.
class Currency {
  public:
    constexpr Currency() = default;
    static Currency FromTenThousandths(std::int64_t units);
    // Rounded half away from zero to 4 decimals; throws on overflow.
    static Currency FromDecimal(const Decimal& value);
    static std::optional<Currency> Parse(std::string_view text);

    std::int64_t TenThousandths() const { return units_; }
    Decimal ToDecimal() const;
    std::string ToString(int decimals = -1) const { return ToDecimal().ToString(decimals); }

    Currency operator+(const Currency& other) const;
    Currency operator-(const Currency& other) const;
    Currency operator-() const;
    friend bool operator==(const Currency&, const Currency&) = default;
    friend std::strong_ordering operator<=>(const Currency& a, const Currency& b) {
        return a.units_ <=> b.units_;
    }

  private:
    std::int64_t units_ = 0;
};

}  // namespace platform
