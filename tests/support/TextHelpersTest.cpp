/*
 * Pins down the exact results of the small text, path, list, date and version helpers, mostly as
 * pairs of input and expected output. The tests share no state and need no files. The edge cases
 * matter most here: empty input, text that is too long or too short, out-of-range dates and values
 * that cannot be converted.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/base/Variant.h"
#include "support/GlobalsDates.h"
#include "support/GlobalsPaths.h"
#include "support/GlobalsText.h"

namespace {

using platform::Variant;
namespace G = qz::Globals;

// The routine's name is there only to label a failure; apply is what runs.
struct EscapeCase {
    const char* routine;
    std::function<std::string(std::string_view)> apply;
    std::string input;
    std::string expected;
};

TEST(EscapingHelpers, GiveTheirDocumentedTexts) {
    const std::vector<EscapeCase> cases = {
        {"EscapeSqlQuotes", G::EscapeSqlQuotes, "O'Brien's", "O''Brien''s"},
        {"QuoteFilterValue", G::QuoteFilterValue, "a\"b\"c", "a\\\"b\\\"c "},
        {"QuoteFilterValue", G::QuoteFilterValue, "", " "},
        {"QuoteFilterValue", G::QuoteFilterValue, "C:\\", "C:\\ "},
        {"QuoteString", G::QuoteString, "", "\"\""},
        {"QuoteString", G::QuoteString, "my file", "\"my file\""},
        {"BracketName", G::BracketName, "Order Lines", "[Order Lines]"},
        {"BracketName", G::BracketName, "a]b", "[a]]b]"},
        {"EscapeBackslashes", G::EscapeBackslashes, "C:\\temp\\", "C:\\\\temp\\\\"},
        {"EscapeLikePattern", G::EscapeLikePattern, "!a[b%c", "!!a![b!%c"},
        {"EscapeLikePattern", G::EscapeLikePattern, "A_1", "A!_1"},
        {"EscapeLikePattern", G::EscapeLikePattern, "x]", "x]"},
        {"UrlEncode", G::UrlEncode, " a1-", "+a1%2D"},
        {"UrlEncode", G::UrlEncode, "_.~", "%5F%2E%7E"},
        {"UrlEncode", G::UrlEncode, "\xC3\xA9", "%C3%A9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.apply(c.input), c.expected) << c.routine << "(" << c.input << ")";
    // The clause must name the same character that EscapeLikePattern puts in, or the escaped
    // patterns would not match literally.
    EXPECT_EQ(G::LikeEscapeClause(), "ESCAPE '!'");
}

TEST(PathHelpers, JoinWithOneSeparator) {
    const std::string s(1, static_cast<char>(std::filesystem::path::preferred_separator));
    EXPECT_EQ(G::JoinPath("", "name"), "name");
    EXPECT_EQ(G::JoinPath("a", "b"), "a" + s + "b");
    EXPECT_EQ(G::JoinPath("a" + s, "b"), "a" + s + "b");
    EXPECT_EQ(G::JoinPath("a", s + "b"), "a" + s + "b");
    // A separator on either side is enough, but when both sides bring one, both are kept.
    EXPECT_EQ(G::JoinPath("a" + s, s + "b"), "a" + s + s + "b");
    EXPECT_EQ(G::AddTrailingBackslash(""), s);
    EXPECT_EQ(G::AddTrailingBackslash("a" + s), "a" + s);
}

TEST(PadsAndWords, CutAndFill) {
    // Text that is too long loses the end being padded: PadLeft keeps the last three characters,
    // PadRight the first three.
    EXPECT_EQ(G::PadLeft("abcde", 3, " "), "cde");
    EXPECT_EQ(G::PadRight("abcde", 3, " "), "abc");
    EXPECT_EQ(G::PadLeft("7", 3, "0"), "007");
    // Only the first character of the fill is used, so "-x" pads with dashes.
    EXPECT_EQ(G::PadRight("7", 3, "-x"), "7--");
    EXPECT_THROW(G::PadLeft("7", 3, ""), platform::PlatformError);
    EXPECT_TRUE(G::ParseBoolean(Variant(" Yes "), false));
    EXPECT_FALSE(G::ParseBoolean(Variant("NO"), true));
    // Text that is neither yes nor no falls back to the second argument, as Null does below.
    EXPECT_TRUE(G::ParseBoolean(Variant("maybe"), true));
    EXPECT_FALSE(G::ParseBoolean(Variant::Null(), false));
    EXPECT_TRUE(G::ParseBoolean(Variant(1), false));
}

TEST(ListHelpers, FlattenAndBytes) {
    Variant pair = Variant::NewArray(0, 2);
    pair.ToArray()->items = {Variant(1), Variant("b")};
    auto flat = G::FlattenToStrings({Variant("a"), pair}).ToArray()->items;
    ASSERT_EQ(flat.size(), 3u);
    EXPECT_EQ(flat[0].ToText(), "a");
    EXPECT_EQ(flat[1].ToText(), "1");
    EXPECT_EQ(flat[2].ToText(), "b");
    // Null cannot become text; the answer is then a single empty string, not an exception.
    auto failed = G::FlattenToStrings({Variant::Null()}).ToArray()->items;
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].ToText(), "");

    // Bytes are read in fours, lowest first: 01 00 00 00 gives 1 and four FF give -1. The ninth
    // byte fills no whole number and is dropped.
    platform::Bytes bytes = {0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x09};
    auto longs = G::BytesToLongs(bytes).ToArray()->items;
    ASSERT_EQ(longs.size(), 2u);
    EXPECT_EQ(longs[0].ToInt32(), 1);
    EXPECT_EQ(longs[1].ToInt32(), -1);
    auto shorts = G::BytesToIntegers({0x34, 0x12, 0xFE, 0xFF}).ToArray()->items;
    ASSERT_EQ(shorts.size(), 2u);
    EXPECT_EQ(shorts[0], Variant(std::int16_t{0x1234}));
    EXPECT_EQ(shorts[1], Variant(std::int16_t{-2}));
}

TEST(DateHelpers, ParseAndWriteYYYYMMDD) {
    EXPECT_TRUE(G::ParseYYYYMMDD("2026121").IsEmpty());
    EXPECT_TRUE(G::ParseYYYYMMDD("2026ab17").IsEmpty());
    // Characters after the eighth are ignored, here a time of day.
    EXPECT_EQ(G::ParseYYYYMMDD("20261217093000").ToDate(), 20261217);
    // Out-of-range parts roll over: month 13 of 2026 is January 2027, and day 0 of March is the
    // last day of February.
    EXPECT_EQ(G::ParseYYYYMMDD("20261301").ToDate(), 20270101);
    EXPECT_EQ(G::ParseYYYYMMDD("20260300").ToDate(), 20260228);
    // An empty value gives a single "0", whereas the date 0 is padded to eight digits. The Number
    // form below never pads.
    EXPECT_EQ(G::DateToYYYYMMDD(Variant()), "0");
    EXPECT_EQ(G::DateToYYYYMMDD(Variant::FromDate(990105)), "00990105");
    EXPECT_EQ(G::DateToYYYYMMDD(Variant::FromDate(0)), "00000000");
    EXPECT_EQ(G::DateToYYYYMMDDNumber(990105), "990105");
    EXPECT_EQ(G::DateToYYYYMMDDNumber(0), "0");
}

TEST(VersionCompare, ComparesNumbersNotTexts) {
    struct VersionCase {
        const char* a;
        const char* b;
        int expected;
    };
    // Parts compare as numbers, then by letter without regard to case: 6.10 beats 6.9 because 10 >
    // 9, and 007 equals 7. A version that ends early is the smaller one, as with 2 and 2.1.
    const std::vector<VersionCase> cases = {
        {"10", "2", 1},    {"2", "10", -1},    {"63A", "61A", 1},  {"62A", "63A", -1},
        {"63a", "63A", 0}, {"100A", "99A", 1}, {"6.10", "6.9", 1}, {"", "2", -1},
        {"2", "2.1", -1},  {"63B", "63A", 1},  {"007", "7", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(G::CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(SmallTests, SignsAndObjects) {
    EXPECT_TRUE(G::IsZero(0));
    EXPECT_TRUE(G::IsPositive(1));
    EXPECT_TRUE(G::IsNotPositive(0));
    EXPECT_TRUE(G::IsNegative(-1));
    Variant list = Variant::NewArray(1, 2);
    // items counts from 0 while the array's indexes start at 1, so this fills index 2 and leaves
    // index 1 without an object.
    list.ToArray()->items[1] = Variant(std::make_shared<platform::Object>());
    EXPECT_TRUE(G::IsNotObjectAt(list, 1));
    EXPECT_FALSE(G::IsNotObjectAt(list, 2));
}

}  // namespace
