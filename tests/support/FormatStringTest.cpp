/*
 * Pins the results and errors of a printf-like formatter that works on variants. A table of worked
 * examples runs through FormatStringAs in its Delivered kind, and separate tests cover the escaped
 * variant, the error numbers and the error descriptions. The two build kinds differ in strictness:
 * where Delivered hands back a text with too few arguments or an unknown pattern unchanged,
 * Development raises an error. A closing test feeds random formats to both kinds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RandomTexts.h"
#include "VariantLists.h"
#include "platform/base/PlatformError.h"
#include "platform/base/Variant.h"
#include "support/GlobalsFormat.h"

namespace {

using platform::PlatformError;
using platform::Variant;
using qz::Globals::BuildKind;
using qz::Globals::FormatStringAs;
using qz::Globals::VariantList;

using supporttest::List;

// One row of the example table. The name becomes part of the test's name, so it must be unique and
// consist of letters, digits or underscores.
struct FormatCase {
    const char* name;
    std::string text;
    VariantList args;
    std::string expected;
};

class FormatStringExamples : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatStringExamples, GivesTheWorkedResult) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatStringAs(BuildKind::Delivered, c.text, c.args), c.expected);
}

// The 16-bit type is the point here: %x prints as many digits as the value's own width gives, ffff
// for this one. A plain -1 in the table would be an int.
const std::int16_t kMinusOne16 = -1;

// A right-aligned result that does not fit its width becomes all #, so "%3d" of 12345 gives ###,
// while left-aligned text is never cut. Zero fill uses up the whole width and leaves no place for
// a sign, so "%05d" of -42 overflows too. In "%8.4X" the precision fills 255 to 00FF before blanks
// pad it to eight. Arguments are inserted before escapes are resolved, so the backslashes of a
// path turn into a tab and a line break. A list as first argument supplies all the values, and
// later arguments are dropped.
INSTANTIATE_TEST_SUITE_P(
    Globals, FormatStringExamples,
    ::testing::Values(
        FormatCase{"TwoTexts", "Order %s of %s", {5, 9}, "Order 5 of 9"},
        FormatCase{"TooFewArgumentsUnchanged", "Order %s of %s\\n", {5}, "Order %s of %s\\n"},
        FormatCase{"PercentAfterNumber", "%d%%", {50}, "50%"},
        FormatCase{"OnlyDoublePercent", "%%", {}, "%"},
        FormatCase{"EscapesWithoutPlaceholders", "a\\nb", {}, "a\r\nb"},
        FormatCase{"UpperCaseEscape", "a\\Nb", {}, "a\r\nb"},
        FormatCase{"EscapedTab", "a\\tb\\rc", {}, "a\tb\rc"},
        FormatCase{"DoubledBackslashThenN", "a\\\\nb", {}, "a\\nb"},
        FormatCase{"UnknownEscapeDropsBackslash", "a\\qb\\", {}, "aqb"},
        FormatCase{"WidthRightAligns", "%5d", {42}, "   42"},
        FormatCase{"LeftAlignedText", "%-5s", {"ab"}, "ab   "},
        FormatCase{"WidthOverflow", "%3d", {12345}, "###"},
        FormatCase{"TextOverflow", "%5s", {"abcdefg"}, "#####"},
        FormatCase{"LeftAlignedNeverCut", "%-3s", {"abcdefg"}, "abcdefg"},
        FormatCase{"ZeroFill", "%05d", {42}, "00042"},
        FormatCase{"MinusThenZeroIsLeftAligned", "%-05d", {42}, "42   "},
        FormatCase{"LiteralPercentDropsBetween", "a%-%b", {1, 2}, "a%b"},
        FormatCase{"ZeroFillNegativeOverflows", "%05d", {-42}, "#####"},
        FormatCase{"HexLower", "%x", {255}, "ff"}, FormatCase{"HexUpper", "%X", {255}, "FF"},
        FormatCase{"HexZeroFill", "%08x", {255}, "000000ff"},
        FormatCase{"HexWidth", "%6x", {255}, "    ff"},
        FormatCase{"HexWidthPrecision", "%8.4X", {255}, "    00FF"},
        FormatCase{"Hex16BitMinusOne", "%x", {kMinusOne16}, "ffff"},
        FormatCase{"FloatWidthPrecision", "%8.2f", {3.14159}, "    3.14"},
        FormatCase{"FloatNarrow", "%4.2f", {3.14159}, "3.14"},
        FormatCase{"FloatOverflow", "%4.2f", {123.456}, "####"},
        FormatCase{"FloatNegative", "%8.2f", {-3.14159}, "   -3.14"},
        FormatCase{"IntegerWithoutPicture", "%d", {2.5}, "2.5"},
        FormatCase{"IntegerWidthPrecision", "%3.1d", {2.5}, "  3"},
        FormatCase{"LongInteger", "%ld items", {7}, "7 items"},
        FormatCase{"UpperCaseLetters", "%D %LD %S", {1, 2, "x"}, "1 2 x"},
        FormatCase{"BooleanLowerCasedByD", "%d", {true}, "true"},
        FormatCase{"BooleanTextKeepsCase", "%s", {true}, "True"},
        FormatCase{"EmptyText", "", {1, 2}, ""},
        FormatCase{"FirstListExpands", "%s-%s", {List({"a", "b"}), "dropped"}, "a-b"},
        FormatCase{
            "BrowseFilter", "(LINETYPE=%s) AND (COMPLETE=0)", {1}, "(LINETYPE=1) AND (COMPLETE=0)"},
        FormatCase{"PathLosesBackslashes", "%s", {"C:\\temp\\new"}, "C:\temp\r\new"},
        FormatCase{"EmptyValue", "[%s]", {Variant()}, "[]"},
        FormatCase{"LongWithoutDUnchanged", "%lx", {1}, "%lx"}),
    [](const ::testing::TestParamInfo<FormatCase>& param) {
        return std::string(param.param.name);
    });

// Here escapes inside the arguments are left alone. The path that loses its backslashes in the
// table above comes through whole, which makes this the variant for paths and quoted filter
// values.
TEST(FormatStringEscaped, KeepsBackslashesOfArguments) {
    EXPECT_EQ(qz::Globals::FormatStringEscaped("NAME=\"%s\"", "a\\\"b"), "NAME=\"a\\\"b\"");
    EXPECT_EQ(qz::Globals::FormatStringEscaped("%s", "C:\\temp\\new"), "C:\\temp\\new");
    EXPECT_EQ(qz::Globals::FormatStringEscaped("", "x"), "");
    // Numeric pictures read numeric texts back as numbers.
    EXPECT_EQ(qz::Globals::FormatStringEscaped("%05d", 42), "00042");
}

TEST(FormatStringErrors, RaiseTheirNumbers) {
    struct ErrorCase {
        BuildKind build;
        std::string text;
        VariantList args;
        long number;
    };
    // The same "%lx" that Delivered returns unchanged raises 93 in Development. A list is expanded
    // only as the first argument, so one in second place fails with 13. The value 5000000000 does
    // not fit 32 bits, whose signed maximum is 2147483647, and %x refuses it.
    const std::vector<ErrorCase> cases = {
        {BuildKind::Delivered, "100%", {1}, 93},      // no conversion letter before the end
        {BuildKind::Development, "%s %s", {1}, 450},  // argument count differs
        {BuildKind::Development, "%lx", {1}, 93},     // l not followed by d
        {BuildKind::Delivered, "%.2f", {1.5}, 5},     // precision without room
        {BuildKind::Delivered, "%s", {Variant::Null()}, 94},
        {BuildKind::Delivered, "%s %s", {1, List({1})}, 13},
        {BuildKind::Delivered, "%x", {std::int64_t{5000000000}}, 6},
    };
    for (const auto& c : cases) {
        // Catching the error by hand gives access to its number. ADD_FAILURE, unlike FAIL, lets
        // the loop go on to the remaining cases.
        try {
            FormatStringAs(c.build, c.text, c.args);
            ADD_FAILURE() << c.text << " did not fail";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.Number(), c.number) << c.text;
        }
    }
}

TEST(FormatStringErrors, MismatchDescriptionNamesBothCounts) {
    try {
        FormatStringAs(BuildKind::Development, "Order %s of %s", {5});
        FAIL();
    } catch (const PlatformError& e) {
        // The description quotes the format as passed in, then the number of placeholders and the
        // number of arguments.
        EXPECT_EQ(e.Description(),
                  "Mismatch of parameters for string Order %s of %s.  Expected 2 but received 1.");
    }
}

TEST(FormatStringErrors, UnrecognizedPatternQuotesThreeCharacters) {
    try {
        FormatStringAs(BuildKind::Development, "a %lx b", {1});
        FAIL();
    } catch (const PlatformError& e) {
        // The quoted pattern is the percent sign and the two characters after it; the rest of the
        // format appears only in the full text behind it.
        EXPECT_EQ(e.Description(), "Unrecognized pattern %lx in a %lx b");
    }
}

}  // namespace

namespace {

// Random formats either give a text or fail with a PlatformError, never anything else.
TEST(FormatStringErrors, RandomFormatsFailOnlyWithPlatformErrors) {
    int round = 0;
    // The characters are the ones formats are built from, so the random texts reach flags, widths,
    // precisions, escapes and letters instead of mostly plain text.
    for (const std::string& text : RandomTexts("%-+0 #123.lLdsxXfeg\\nab", 777, 2000, 12)) {
        // The arguments cycle through none, one and two values of 3.25. The counter moves once per
        // text, so both build kinds get the same arguments for it.
        VariantList args(static_cast<std::size_t>(round++ % 3), Variant(3.25));
        for (BuildKind build : {BuildKind::Delivered, BuildKind::Development}) {
            try {
                // Returning a text and raising a PlatformError are both fine; the result is not
                // looked at. Any other exception is reported with the format that caused it.
                FormatStringAs(build, text, args);
            } catch (const PlatformError&) {
            } catch (...) {
                ADD_FAILURE() << text;
            }
        }
    }
}

}  // namespace
