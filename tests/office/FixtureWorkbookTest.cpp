/*
 * Reads workbooks saved by a real spreadsheet program, once as .xlsx and once as .xls, and expects
 * the same content from both formats. One suite compares single cells and the import's table view
 * of the orders files, the other checks dates in workbooks that count days from 1904.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OfficeTestData.h"
#include "platform/office/ImportProvider.h"

namespace platform::office {
namespace {

using officetest::Number;

// Row and column count from 1, with the header in row 1.
struct FixtureCell {
    const char* sheet;
    int row;
    int column;
    CellValue value;
};

// What the spreadsheet program put into orders.fods, the same for its .xlsx and .xls.
const std::vector<FixtureCell>& OrdersCells() {
    // Made on the first call and shared by both formats. A default CellValue() in the list states
    // that the cell must be empty, as in row 3, column 4 of Orders.
    static const std::vector<FixtureCell> cells = {
        {"Orders", 1, 1, CellValue::FromText("ORDNUMBER")},
        {"Orders", 2, 1, CellValue::FromText("ORD0001234")},
        {"Orders", 2, 2, CellValue::FromText("M\xC3\xBCller & S\xC3\xB6hne")},
        {"Orders", 3, 2, CellValue::FromText("M\xC3\xBCller & S\xC3\xB6hne")},
        {"Orders", 2, 3, Number("12.5")},
        {"Orders", 2, 4, CellValue::FromDate(20261217)},
        {"Orders", 2, 5, CellValue::FromTime(83000)},
        {"Orders", 3, 1, CellValue::FromText("0001235")},
        {"Orders", 3, 3, Number("-3")},
        {"Orders", 3, 4, CellValue()},
        {"Orders", 4, 1, Number("1236")},
        {"Orders", 4, 2, CellValue()},
        {"Orders", 4, 3, CellValue::FromDouble(0.1234567)},
        {"Orders", 4, 4, CellValue::FromDate(19000301)},
        {"Items", 2, 2, Number("19.99")},
        {"Items", 3, 1, CellValue()},
        {"Items", 4, 2, Number("1000000")},
        {"Notes", 2, 2, CellValue::FromText("starts at B2")},
    };
    return cells;
}

class FixtureWorkbooks : public ::testing::TestWithParam<std::string> {};

TEST_P(FixtureWorkbooks, ReadWhatTheSpreadsheetProgramWrote) {
    ImportProvider provider = ImportProvider::Open(OfficeFixture(GetParam()));
    const Workbook& workbook = provider.GetWorkbook();
    EXPECT_EQ(workbook.SheetNames(), (std::vector<std::string>{"Orders", "Items", "Notes"}));
    for (const auto& cell : OrdersCells()) {
        const Worksheet* sheet = workbook.FindSheet(cell.sheet);
        // Stops the test here because the next lines use the pointer.
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->Value(cell.row, cell.column), cell.value)
            << cell.sheet << " (" << cell.row << ", " << cell.column << ") reads as "
            << sheet->Value(cell.row, cell.column).ToVariant().ToText();
    }
    // The list above names 12 filled cells of this sheet, so the count also catches cells that are
    // lost or invented elsewhere.
    EXPECT_EQ(workbook.SheetAt(0).CellCount(), 19u);
}

// Asks the way the import does, with the first table name placed in the request. Sheet row 1 gives
// the column names, so record 0 is sheet row 2 and the three records end at row 4.
TEST_P(FixtureWorkbooks, AnswerTheImportRequestWithHeaderAndRecords) {
    ImportProvider provider = ImportProvider::Open(OfficeFixture(GetParam()));
    WorkbookTable table = provider.Query("SELECT * FROM [" + provider.TableNames().front() + "]");
    EXPECT_EQ(table.Name(), "Orders$");
    EXPECT_EQ(table.ColumnNames(), (std::vector<std::string>{"ORDNUMBER", "Customer", "QTY",
                                                             "ORDDATE", "SHIPTIME", "NOTE"}));
    ASSERT_EQ(table.RowCount(), 3u);
    EXPECT_EQ(table.Row(0)[0], Variant("ORD0001234"));
    // The key in this record is a text and keeps its leading zeros, while the one in the next
    // record is a number; both must give a usable key as text.
    EXPECT_EQ(table.Row(1)[0].ToText(), "0001235");
    EXPECT_EQ(table.Row(2)[0].ToText(), "1236");
    EXPECT_TRUE(table.Row(1)[5].IsNull());
    EXPECT_EQ(table.Row(0)[3], Variant::FromDate(20261217));
}

INSTANTIATE_TEST_SUITE_P(LibreOffice, FixtureWorkbooks,
                         ::testing::Values("orders.xlsx", "orders.xls"), [](const auto& testCase) {
                             std::string name = testCase.param;
                             // Test names cannot hold a dot. Replacing it, and not cutting the
                             // name there, keeps orders_xlsx and orders_xls apart.
                             return name.replace(name.find('.'), 1, "_");
                         });

class Fixtures1904 : public ::testing::TestWithParam<std::string> {};

// The two date systems lie 1462 days apart, so a reader that ignored the workbook's setting would
// give a date about four years too early.
TEST_P(Fixtures1904, ReadDatesOfThe1904System) {
    ImportProvider provider = ImportProvider::Open(OfficeFixture(GetParam()));
    EXPECT_EQ(provider.FirstTable().Row(0)[1], Variant::FromDate(20261217));
}

INSTANTIATE_TEST_SUITE_P(LibreOffice, Fixtures1904,
                         ::testing::Values("dates1904.xlsx", "dates1904.xls"),
                         [](const auto& testCase) {
                             std::string name = testCase.param;
                             // As above, the extension stays in the name because both files share
                             // the part before the dot.
                             return name.replace(name.find('.'), 1, "_");
                         });

}  // namespace
}  // namespace platform::office
