/*
 * Checks that XlsxReader turns hand-written sheet XML into the right typed cells. Each ReaderCase
 * pairs a package description with the cells expected from it; the one parameterised test writes
 * the package to a scratch folder, reads it back and compares sheet names, the cell count of the
 * first sheet and the listed values. The small helpers at the top build the expected values and
 * the packages that several cases share. To cover another input, add an entry to ReaderCases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OfficeTestData.h"
#include "XlsxBuilder.h"
#include "platform/office/XlsxReader.h"
#include "testsupport/ScratchFolder.h"

namespace platform::office {
namespace {

CellValue Text(const char* text) { return CellValue::FromText(text); }
using officetest::Number;
CellValue Real(double number) { return CellValue::FromDouble(number); }
// Dates are written as yyyymmdd and times as hhmmss, so 180000 is six in the evening.
CellValue Day(Date date, Time time = 0) { return CellValue::FromDate(date, time); }

// Rows and columns count from 1: A1 is (1, 1) and AB9 is (9, 28), since AB is 1 * 26 + 2. A
// default CellValue as the value states that the cell reads as empty.
struct Expected {
    std::string sheet;
    int row;
    int column;
    CellValue value;
};

struct ReaderCase {
    std::string name;
    XlsxParts parts;
    std::vector<Expected> cells;
    // Catches surplus cells that the list of expected values would miss. Empty and error cells
    // don't count, but an inline string of length zero does, which is why
    // EmptyAndErrorCellsLeftOut expects 1 from five cells.
    std::size_t cellCount;  // cells of the first sheet
};

// A cell's s attribute is a position in this list, counted from 0: s="1" means format 14, a
// built-in date, and s="6" means format 20, a built-in time. Inserting an entry anywhere but at
// the end shifts the styles of the cases below. The case with s="99" points past the list and
// expects a plain number.
const char* kStyles =
    "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/>"
    "<xf numFmtId=\"166\"/><xf numFmtId=\"22\"/><xf numFmtId=\"20\"/><xf numFmtId=\"167\"/>"
    "<xf numFmtId=\"168\"/>";
// Formats 164 and 168 are dates, the latter with a locale tag and a text section. The others must
// stay numbers although two of them look like dates: 166 shows elapsed hours, so 1.5 stays 1.5,
// and the "day" in 167 is quoted text, whose letters d and y are no date codes.
const char* kFormats =
    "<numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd\"/><numFmt numFmtId=\"165\" "
    "formatCode=\"0.00\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"[h]:mm\"/><numFmt numFmtId=\"167\" "
    "formatCode=\"&quot;day&quot; 0\"/>"
    "<numFmt numFmtId=\"168\" formatCode=\"[$-409]mmm d, yyyy;@\"/>";

// The date system decides what a serial means: 46373 counted from 1900 and 44911 counted from 1904
// are both 2026-12-17, 1462 days apart in numbering. Serial 0 is a real day, 1904-01-01, in the
// second system.
XlsxParts Styled(std::string sheetData, bool date1904 = false) {
    XlsxParts parts = OneSheet(std::move(sheetData));
    parts.numFmts = kFormats;
    parts.cellXfs = kStyles;
    parts.date1904 = date1904;
    return parts;
}

XlsxParts WithStrings(std::string sheetData, std::string strings) {
    XlsxParts parts = OneSheet(std::move(sheetData));
    parts.sharedStrings = std::move(strings);
    return parts;
}

// The fragments carry the x: themselves because XlsxParts adds the prefix just to the elements it
// writes around them.
XlsxParts Prefixed() {
    XlsxParts parts = WithStrings("<x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c></x:row>",
                                  "<x:si><x:t>Prefixed</x:t></x:si>");
    parts.prefix = "x:";
    return parts;
}

// The empty sheet in the middle must keep its place in the tab order even though it has no cells.
XlsxParts ThreeSheets() {
    XlsxParts parts;
    parts.sheets = {{"Orders", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"},
                    {"Empty", ""},
                    {"Last one", "<row r=\"2\"><c r=\"C2\"><v>3</v></c></row>"}};
    return parts;
}

// Some expectations need a reason. In shared strings the runs "Bo" and "ld" join while phonetic
// text is dropped, and _x005F_ stands for an underscore, so _x005F_x0041_ reads as the literal
// _x0041_. Serial 60 is the 29 February 1900 that Excel counts but that didn't exist; it reads as
// the 28th, like 59, and 61 is 1 March. A cell without a reference follows the one before it, so
// the cell after B2 is C2, and a row without a number after row 2 is row 3.
std::vector<ReaderCase> ReaderCases() {
    return {
        {"SharedStrings",
         WithStrings(
             "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" t=\"s\"><v>0</v></c></row>",
             "<si><t>Alpha</t></si><si><t xml:space=\"preserve\"> Beta </t></si>"),
         {{"Sheet1", 1, 1, Text(" Beta ")}, {"Sheet1", 1, 2, Text("Alpha")}},
         2},
        {"RichAndEscapedSharedStrings",
         WithStrings(
             "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>",
             "<si><r><t>Bo</t></r><r><rPr><b/></rPr><t>ld</t></r><rPh sb=\"0\" "
             "eb=\"1\"><t>x</t></rPh></si>"
             "<si><t>Line_x000D_two _x005F_x0041_ &amp; &#233;</t></si>"),
         {{"Sheet1", 1, 1, Text("Bold")}, {"Sheet1", 1, 2, Text("Line\rtwo _x0041_ & \xC3\xA9")}},
         2},
        {"InlineAndFormulaStrings",
         OneSheet(
             "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Inline</t></is></c>"
             "<c r=\"B1\" t=\"inlineStr\"><is><r><t>Ri</t></r><r><t>ch</t></r></is></c>"
             "<c r=\"C1\" t=\"str\"><f>A1</f><v>Formula</v></c><c r=\"D1\" t=\"b\"><v>1</v></c>"
             "<c r=\"E1\" t=\"b\"><v>0</v></c></row>"),
         {{"Sheet1", 1, 1, Text("Inline")},
          {"Sheet1", 1, 2, Text("Rich")},
          {"Sheet1", 1, 3, Text("Formula")},
          {"Sheet1", 1, 4, CellValue::FromBool(true)},
          {"Sheet1", 1, 5, CellValue::FromBool(false)}},
         5},
        {"NumbersExactWhereTheyFit",
         OneSheet(
             "<row r=\"1\"><c r=\"A1\"><v>12.5</v></c><c r=\"B1\"><v>0.30000000000000004</v></c>"
             "<c r=\"C1\"><v>1E-3</v></c><c r=\"D1\"><v>0.1234567</v></c><c "
             "r=\"E1\"><v>12345678901234567890</v></c>"
             "<c r=\"F1\"><v>-42</v></c><c r=\"G1\" t=\"n\"><v>1.5E+3</v></c></row>"),
         {{"Sheet1", 1, 1, Number("12.5")},
          {"Sheet1", 1, 2, Number("0.3")},
          {"Sheet1", 1, 3, Number("0.001")},
          {"Sheet1", 1, 4, Real(0.1234567)},
          {"Sheet1", 1, 5, Real(12345678901234567890.0)},
          {"Sheet1", 1, 6, Number("-42")},
          {"Sheet1", 1, 7, Number("1500")}},
         7},
        {"DatesByNumberFormat",
         Styled(
             "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>46373</v></c><c r=\"B1\" s=\"2\"><v>46373</v></c>"
             "<c r=\"C1\" s=\"3\"><v>46373</v></c><c r=\"D1\" s=\"4\"><v>1.5</v></c><c r=\"E1\" "
             "s=\"5\"><v>46373.75</v></c>"
             "<c r=\"F1\" s=\"6\"><v>0.5</v></c><c r=\"G1\" s=\"7\"><v>5</v></c><c r=\"H1\" "
             "s=\"8\"><v>46374</v></c>"
             "<c r=\"I1\" s=\"99\"><v>7</v></c></row>"),
         {{"Sheet1", 1, 1, Day(20261217)},
          {"Sheet1", 1, 2, Day(20261217)},
          {"Sheet1", 1, 3, Number("46373")},
          {"Sheet1", 1, 4, Number("1.5")},
          {"Sheet1", 1, 5, Day(20261217, 180000)},
          {"Sheet1", 1, 6, CellValue::FromTime(120000)},
          {"Sheet1", 1, 7, Number("5")},
          {"Sheet1", 1, 8, Day(20261218)},
          {"Sheet1", 1, 9, Number("7")}},
         9},
        {"EarlySerialsOf1900",
         Styled("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>1</v></c><c r=\"B1\" s=\"1\"><v>59</v></c>"
                "<c r=\"C1\" s=\"1\"><v>60</v></c><c r=\"D1\" s=\"1\"><v>61</v></c><c r=\"E1\" "
                "s=\"1\"><v>-1</v></c></row>"),
         {{"Sheet1", 1, 1, Day(19000101)},
          {"Sheet1", 1, 2, Day(19000228)},
          {"Sheet1", 1, 3, Day(19000228)},
          {"Sheet1", 1, 4, Day(19000301)},
          {"Sheet1", 1, 5, Number("-1")}},
         5},
        {"DateSystem1904",
         Styled("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>44911</v></c><c r=\"B1\" "
                "s=\"1\"><v>0</v></c></row>",
                true),
         {{"Sheet1", 1, 1, Day(20261217)}, {"Sheet1", 1, 2, Day(19040101)}},
         2},
        {"ReferencesWithGaps",
         OneSheet(
             "<row r=\"2\"><c r=\"B2\"><v>1</v></c><c><v>2</v></c><c r=\"F2\"><v>3</v></c></row>"
             "<row><c><v>4</v></c></row><row r=\"9\"><c r=\"AB9\"><v>5</v></c></row>"),
         {{"Sheet1", 2, 2, Number("1")},
          {"Sheet1", 2, 3, Number("2")},
          {"Sheet1", 2, 6, Number("3")},
          {"Sheet1", 3, 1, Number("4")},
          {"Sheet1", 9, 28, Number("5")},
          {"Sheet1", 2, 4, CellValue()}},
         5},
        {"EmptyAndErrorCellsLeftOut",
         OneSheet("<row r=\"1\"><c r=\"A1\" s=\"0\"/><c r=\"B1\" t=\"s\"/><c r=\"C1\" "
                  "t=\"e\"><v>#N/A</v></c>"
                  "<c r=\"D1\"><v></v></c><c r=\"E1\" t=\"inlineStr\"><is><t></t></is></c></row>"),
         {{"Sheet1", 1, 1, CellValue()}, {"Sheet1", 1, 3, CellValue()}, {"Sheet1", 1, 5, Text("")}},
         1},
        {"PrefixedElements", Prefixed(), {{"Sheet1", 1, 1, Text("Prefixed")}}, 1},
        {"SheetsInTabOrder",
         ThreeSheets(),
         {{"Orders", 1, 1, Number("1")}, {"Last one", 2, 3, Number("3")}},
         1},
    };
}

class XlsxReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(XlsxReaderCases, ReadsEveryCellAsWritten) {
    const ReaderCase& test = GetParam();
    testsupport::ScratchFolder folder;
    const auto path = folder / "book.xlsx";
    WriteZip(path, test.parts.Entries());
    Workbook workbook = XlsxReader().Read(path.string());
    // Stops the test on a mismatch, since the loop below uses the expected count to index the
    // sheets that were read.
    ASSERT_EQ(workbook.SheetCount(), test.parts.sheets.size());
    for (std::size_t i = 0; i < test.parts.sheets.size(); ++i) {
        EXPECT_EQ(workbook.SheetAt(i).Name(), test.parts.sheets[i].name);
    }
    EXPECT_EQ(workbook.SheetAt(0).CellCount(), test.cellCount);
    for (const auto& expected : test.cells) {
        const Worksheet* sheet = workbook.FindSheet(expected.sheet);
        // Stops before the pointer is used if the sheet is missing.
        ASSERT_NE(sheet, nullptr) << expected.sheet;
        EXPECT_EQ(sheet->Value(expected.row, expected.column), expected.value)
            << expected.sheet << " (" << expected.row << ", " << expected.column << ") reads as "
            << sheet->Value(expected.row, expected.column).ToVariant().ToText();
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Xlsx, XlsxReaderCases, ::testing::ValuesIn(ReaderCases()),
                         [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace platform::office
