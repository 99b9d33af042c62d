/*
 * Checks calendar arithmetic on dates held as yyyymmdd integers, the conversions a Variant makes
 * or refuses, and GuardedStep, which turns a thrown exception into a false return.
 */
#include <gtest/gtest.h>

#include "platform/base/DateTime.h"
#include "platform/base/PlatformError.h"
#include "platform/base/Variant.h"

using namespace platform;

TEST(DateTime, CalendarArithmetic) {
    EXPECT_TRUE(IsValidDate(20240229));
    EXPECT_FALSE(IsValidDate(20230229));
    EXPECT_FALSE(IsValidDate(0));
    EXPECT_EQ(AddDays(20231231, 1), 20240101);
    EXPECT_EQ(AddDays(20240301, -1), 20240229);
    // January 31 plus one month has no day 31 to land on, so it is cut back to the end of
    // February.
    EXPECT_EQ(AddMonths(20240131, 1), 20240229);
    EXPECT_EQ(AddMonths(20240115, -13), 20221215);
    EXPECT_EQ(Weekday(20261217), 4);  // a Thursday
    EXPECT_EQ(DateToIso(20261217), "2026-12-17");
    EXPECT_EQ(DateFromIso("2026-02-30"), std::nullopt);
    EXPECT_EQ(TimeToText(130509), "13:05:09");
    // Hours end at 23; a time out of range gives -1 instead of throwing.
    EXPECT_EQ(MakeTime(24, 0, 0), -1);
}

TEST(Variant, Coercions) {
    EXPECT_EQ(Variant().ToText(), "");
    EXPECT_EQ(Variant(std::int32_t{42}).ToText(), "42");
    EXPECT_EQ(Variant(" 12 ").ToInt32(), 12);
    EXPECT_EQ(Variant(2.5).ToInt32(), 2);  // halves go to even
    EXPECT_EQ(Variant(3.5).ToInt32(), 4);
    EXPECT_EQ(Variant("2.5").ToInt32(), 2);
    EXPECT_TRUE(Variant("TRUE").ToBool());
    EXPECT_FALSE(Variant("0").ToBool());
    EXPECT_EQ(Variant("20261217").ToDate(), 20261217);
    EXPECT_THROW(Variant("abc").ToInt32(), PlatformError);
    // 70000 is above 32767, the most an Int16 holds, and is refused instead of cut.
    EXPECT_THROW(Variant(std::int64_t{70000}).ToInt16(), PlatformError);
    EXPECT_THROW(Variant("20261317").ToDate(), PlatformError);
    EXPECT_TRUE(Variant::Null().IsNull());
    auto a = Variant::NewArray(1, 3);
    EXPECT_EQ(a.ToArray()->UpperBound(), 3);
}

TEST(GuardedStep, CatchesEveryFailure) {
    PlatformError failure;
    // The exception has an empty source, so the step's name is filled in.
    EXPECT_FALSE(GuardedStep(
        "Test", [] { throw PlatformError(91, "", "No object"); }, &failure));
    EXPECT_EQ(failure.Number(), 91);
    EXPECT_EQ(failure.Source(), "Test");
    EXPECT_FALSE(GuardedStep(
        "Test", [] { throw std::runtime_error("boom"); }, &failure));
    EXPECT_EQ(failure.Description(), "boom");
    // The failure argument may be left out.
    EXPECT_TRUE(GuardedStep("Test", [] {}));
}
