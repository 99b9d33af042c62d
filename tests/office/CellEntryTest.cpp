/*
 * Checks both directions between a cell and its text on screen: CellEntry::Parse turns typed text
 * into a value, and CellEntry::Shown turns a stored value into the text displayed. Both depend on
 * the cell's number format, so each table pairs a format with the input and the result.
 */
#include <gtest/gtest.h>

#include "OfficeTestData.h"
#include "platform/office/CellEntry.h"
#include "platform/office/Worksheet.h"

namespace cellentrytest {
namespace {

using officetest::Number;
using platform::office::CellEntry;
using platform::office::CellFormat;
using platform::office::CellValue;
using platform::office::HorizontalAlign;

// What a typed text becomes under a cell's number format.
TEST(CellEntryTest, TypedTextsBecomeTheValuesTheyLookLike) {
    // The format @ keeps text as typed, so 0012 keeps its zeros there and is the number 12 without
    // a format. Commas must group thousands, which makes 1,23 a text, and a date or time that does
    // not exist, such as 2/30/2026 or 25:00, stays text too.
    const struct {
        const char* typed;
        const char* format;
        CellValue value;
    } cases[] = {
        {"0012", "@", CellValue::FromText("0012")},
        {"0012", "", Number("12")},
        {"-1,234.50", "0.00", Number("-1234.5")},
        {"1,23", "", CellValue::FromText("1,23")},
        {"1.5E-3", "0.00E+00", Number("0.0015")},
        {"12/17/2026", "", CellValue::FromDate(20261217)},
        {"2/30/2026", "", CellValue::FromText("2/30/2026")},
        {"2026-12-17", "", CellValue::FromDate(20261217)},
        {"08:30", "hh:mm:ss", CellValue::FromTime(83000)},
        {"25:00", "", CellValue::FromText("25:00")},
        {"true", "", CellValue::FromBool(true)},
        {"True", "@", CellValue::FromText("True")},
        {"", "", CellValue()},
        {"Case of 12", "", CellValue::FromText("Case of 12")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CellEntry::Parse(c.typed, c.format), c.value);
    }
}

TEST(CellEntryTest, CellsShowTheirValuesByTheirFormats) {
    const struct {
        CellValue value;
        const char* format;
        const char* shown;
    } cases[] = {
        {Number("1234567.6"), "#,###", "1,234,568"},
        {Number("0"), "#,###", ""},
        {Number("-2.5"), "0.000", "-2.500"},
        {Number("7"), "0", "7"},
        {Number("0.0015"), "0.00E+00", "1.50E-03"},
        {Number("12.25"), "", "12.25"},
        {CellValue::FromDouble(0.1234567), "", "0.1234567"},
        {CellValue::FromDate(20260105), "", "1/5/2026"},
        {CellValue::FromTime(83000), "hh:mm:ss", "08:30:00"},
        {CellValue::FromBool(false), "", "FALSE"},
        {CellValue::FromText("Items"), "@", "Items"},
    };
    // All cases share one sheet, each in a row of its own, so the format of one case cannot affect
    // the next.
    platform::office::Worksheet sheet("Items");
    int row = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        sheet.SetValue(row, 1, c.value);
        sheet.SetFormat(row, 1, CellFormat{c.format, HorizontalAlign::kGeneral});
        // The row moves on only here, after the value and the format were set in it.
        EXPECT_EQ(CellEntry::Shown(sheet, row++, 1), c.shown);
    }
    // After the eleven cases row is 12, a cell never set, which shows as empty text.
    EXPECT_EQ(CellEntry::Shown(sheet, row, 1), "");
}

}  // namespace
}  // namespace cellentrytest
