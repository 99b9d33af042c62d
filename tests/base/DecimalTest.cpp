/*
 * Checks that Decimal and Currency parse, round and calculate in exact decimal steps, and that bad
 * text gives no value while overflow and division by zero throw.
 */
#include <gtest/gtest.h>

#include "platform/base/Decimal.h"
#include "platform/base/PlatformError.h"

using platform::Decimal;

// Six decimals are kept: 1.0000004 drops to 1 and 1.0000005 rises to 1.000001. Nineteen nines
// still parse, twenty do not.
TEST(Decimal, ParsesAndPrints) {
    struct Case {
        const char* text;
        const char* shortest;
        const char* two;
    };
    const Case cases[] = {
        {"0", "0", "0.00"},
        {"-12.345", "-12.345", "-12.35"},
        {" 3 ", "3", "3.00"},
        {".5", "0.5", "0.50"},
        {"1.0000004", "1", "1.00"},
        {"1.0000005", "1.000001", "1.00"},
        {"9999999999999999999", "9999999999999999999", "9999999999999999999.00"},
    };
    for (const auto& c : cases) {
        auto d = Decimal::Parse(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->ToString(), c.shortest) << c.text;
        EXPECT_EQ(d->ToString(2), c.two) << c.text;
    }
    for (const char* bad : {"", "abc", "1.2.3", "1e3", "-", "99999999999999999999"}) {
        EXPECT_FALSE(Decimal::Parse(bad)) << bad;
    }
}

TEST(Decimal, ArithmeticIsExact) {
    auto d = [](const char* t) { return Decimal::Parse(t).value(); };
    EXPECT_EQ((d("0.1") + d("0.2")).ToString(), "0.3");
    EXPECT_EQ((d("2.5") * d("1.5")).ToString(), "3.75");
    EXPECT_EQ((d("1") / d("3")).ToString(), "0.333333");
    EXPECT_EQ((d("2") / d("3")).ToString(), "0.666667");
    // Halves move away from zero, so both signs end at 2.35 in size; Up lifts even 2.341.
    EXPECT_EQ(d("2.345").Round(2).ToString(), "2.35");
    EXPECT_EQ(d("-2.345").Round(2).ToString(), "-2.35");
    EXPECT_EQ(d("2.341").Round(2, platform::RoundMode::Up).ToString(), "2.35");
    EXPECT_THROW(d("1") / d("0"), platform::PlatformError);
    EXPECT_THROW(d("9999999999999999999") * d("10"), platform::PlatformError);
    // Fits(5, 2) leaves 5 - 2 = 3 digits before the point, so 1234.5 has one too many.
    EXPECT_TRUE(d("123.45").Fits(5, 2));
    EXPECT_FALSE(d("123.456").Fits(6, 2));
    EXPECT_FALSE(d("1234.5").Fits(5, 2));
}

TEST(Currency, TenThousandths) {
    auto c = platform::Currency::Parse("12.34565").value();
    // 12.34565 is 123456.5 ten-thousandths, rounded to 123457.
    EXPECT_EQ(c.TenThousandths(), 123457);
    EXPECT_EQ((c - c).TenThousandths(), 0);
    EXPECT_EQ(c.ToString(2), "12.35");
}
