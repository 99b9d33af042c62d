/*
 * Tests the conversions underneath cell values: telling date formats from number formats, turning
 * serial day numbers into dates and back, parsing numbers from text, and decoding escaped
 * characters in workbook XML. The tables concentrate on the edges, where a small change of a rule
 * would alter imported data.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/office/DateFormats.h"
#include "platform/office/XlsxText.h"

namespace platform::office {
namespace {

// Date letters count only outside quotes, brackets and backslash escapes: the d in [Red], in
// "days" or in \d0 makes no date. Elapsed hours, [h]:mm, are expected to count as a number.
TEST(DateFormatsTest, TellsDateAndTimeFormatsFromNumberFormats) {
    struct Case {
        const char* code;
        bool date;
    } cases[] = {
        {"yyyy-mm-dd", true},
        {"d/m/yy", true},
        {"hh:mm:ss", true},
        {"[$-409]mmm d, yyyy;@", true},
        {"DD.MM.YYYY", true},
        {"General", false},
        {"0.00", false},
        {"#,##0 \"days\"", false},
        {"0.00E+00", false},
        {"[h]:mm", false},
        {"[Red]0.00;[Blue]-0.00", false},
        {"\\d0", false},
        {"0;\"yes\";\"dm\"", false},
        {"@", false},
    };
    for (const auto& test : cases) EXPECT_EQ(IsDateFormatCode(test.code), test.date) << test.code;
    for (int id : {14, 18, 22, 45, 47}) EXPECT_TRUE(IsBuiltInDateFormat(id)) << id;
    // The ids sit right beside the accepted ranges: 13 and 23 around 14 to 22, 44 and 48 around 45
    // to 47.
    for (int id : {0, 2, 13, 23, 44, 48, 49}) EXPECT_FALSE(IsBuiltInDateFormat(id)) << id;
}

TEST(DateFormatsTest, SerialsAndDatesConvertBothWays) {
    // Times are written as HHMMSS, so 46373.5 is noon, 120000, and 0.25 is 60000 with date 0. The
    // 1900 system counts a February 29 that did not exist, which is why serial 59 is February 28
    // and 61 is March 1.
    struct Case {
        double serial;
        CellDate date;
    } cases[] = {
        {1, {19000101, 0}},
        {59, {19000228, 0}},
        {61, {19000301, 0}},
        {46373, {20261217, 0}},
        {46373.5, {20261217, 120000}},
        {0.25, {0, 60000}},
        {2958465, {99991231, 0}},
        {36526.99998, {20000101, 235958}},
    };
    for (const auto& test : cases) {
        auto date = SerialToCellDate(test.serial, false);
        ASSERT_TRUE(date) << test.serial;
        EXPECT_EQ(*date, test.date) << test.serial;
        // Dates keep whole seconds, so the way back may differ by up to one: 0.99998 of a day is
        // 86398.27 seconds and is kept as 23:59:58.
        EXPECT_NEAR(CellDateToSerial(test.date), test.serial, 1.0 / 86400) << test.serial;
    }
    EXPECT_EQ(SerialToCellDate(0.99999999, false), (CellDate{19000101, 0}))
        << "rounds to the next midnight";
    // In the 1904 system day 0 is January 1, 1904, and 1461 days are exactly four years with one
    // leap day.
    EXPECT_EQ(SerialToCellDate(1461, true), (CellDate{19080101, 0}));
    EXPECT_FALSE(SerialToCellDate(-1, false));
    EXPECT_FALSE(SerialToCellDate(2958466, false));
}

TEST(CellValueTest, KeepsNumbersExactWhereADecimalHoldsThem) {
    // Texts beyond what the decimal holds, such as 1e21 and 0.0000001, are still accepted but
    // become doubles.
    struct Case {
        const char* text;
        CellValue::Kind kind;
        const char* shown;
    } cases[] = {
        {"12.5", CellValue::Kind::kDecimal, "12.5"},
        {" +7 ", CellValue::Kind::kDecimal, "7"},
        {"2.675", CellValue::Kind::kDecimal, "2.675"},
        {"4.35E+2", CellValue::Kind::kDecimal, "435"},
        {"1e21", CellValue::Kind::kDouble, "1e+21"},
        {"0.0000001", CellValue::Kind::kDouble, "1e-07"},
        {"9999999999999999999", CellValue::Kind::kDecimal, "9999999999999999999"},
    };
    for (const auto& test : cases) {
        auto value = CellValue::NumberFromText(test.text);
        ASSERT_TRUE(value) << test.text;
        EXPECT_EQ(value->GetKind(), test.kind) << test.text;
        EXPECT_EQ(value->ToVariant().ToText(), test.shown) << test.text;
    }
    for (const char* bad : {"", "abc", "1,5", "12.5x", "nan", "inf"})
        EXPECT_FALSE(CellValue::NumberFromText(bad)) << bad;
    EXPECT_TRUE(CellValue().ToVariant().IsNull());
    EXPECT_EQ(CellValue::FromTime(83000).ToVariant(), Variant::FromTime(83000));
}

TEST(XlsxTextTest, DecodesEscapedCharacters) {
    EXPECT_EQ(DecodeXmlEscapes("a_x000D__x000A_b"), "a\r\nb");
    EXPECT_EQ(DecodeXmlEscapes("_xD83D__xDE00_"), "\xF0\x9F\x98\x80");
    // An escape needs exactly four hex digits; anything else is kept as plain text.
    EXPECT_EQ(DecodeXmlEscapes("_x00e9_ _x12_ _xZZZZ_"), "\xC3\xA9 _x12_ _xZZZZ_");
    EXPECT_EQ(DecodeXmlEscapes("_xD83D_"), "") << "a lone surrogate is dropped";
}

}  // namespace
}  // namespace platform::office
