/*
 * Checks how a workbook is offered as a set of tables: which names the sheets get, how the header
 * row becomes column names, and which requests are answered. Each test writes its own workbook
 * through XlsxWriter and opens it with ImportProvider, so a fault in the writer can fail these
 * tests as well. The request cases reuse that same workbook through a derived fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/office/ImportProvider.h"
#include "platform/office/WorkbookError.h"
#include "platform/office/XlsxWriter.h"
#include "testsupport/ScratchFolder.h"

namespace platform::office {
namespace {

// A workbook the tests write: "Orders" (a header with a blank and a repeated name, data
// from B2), "Odd name" and an empty sheet.
class ImportProviderTest : public ::testing::Test {
  protected:
    // The used range of Orders is B2 to E5: the header in row 2, records in rows 3 and 5, and row
    // 4 left blank between them.
    void SetUp() override {
        Workbook workbook;
        Worksheet& orders = workbook.AddSheet("Orders");
        const std::vector<std::string> header = {"ORDNUMBER", "", "Qty", "QTY"};
        for (int column = 0; column < 4; ++column) {
            // A blank name sets no cell at all, so column C of the header is truly empty. Index 0
            // goes to column 2.
            if (!header[column].empty())
                orders.SetValue(2, column + 2, CellValue::FromText(header[column]));
        }
        orders.SetValue(3, 2, CellValue::FromText("ORD1"));
        orders.SetValue(3, 4, CellValue::FromDecimal(Decimal::FromInt(5)));
        orders.SetValue(5, 2, CellValue::FromDecimal(Decimal::FromInt(1002)));
        orders.SetValue(5, 5, CellValue::FromDate(20261217));
        workbook.AddSheet("Odd name").SetValue(1, 1, CellValue::FromText("KEY"));
        workbook.AddSheet("Blank");
        XlsxWriter().Write(workbook, path_.string());
    }

    testsupport::ScratchFolder folder_;
    // Must be declared after folder_, because members are initialized in that order. The
    // upper-case extension also checks that Open accepts it in either case.
    std::filesystem::path path_ = folder_ / "orders.XLSX";
};

TEST_F(ImportProviderTest, ListsSheetsAsTablesAndNamesColumnsFromTheHeaderRow) {
    ImportProvider provider = ImportProvider::Open(path_.string());
    EXPECT_EQ(provider.TableNames(), (std::vector<std::string>{"Orders$", "Odd name$", "Blank$"}));
    // A blank header is named by its position in the range, so column C, the second one, becomes
    // F2. QTY repeats Qty when case is ignored and gets a number.
    EXPECT_EQ(provider.Columns("Orders$"),
              (std::vector<std::string>{"ORDNUMBER", "F2", "Qty", "QTY1"}));
    EXPECT_TRUE(provider.Columns("Blank$").empty());
    WorkbookTable table = provider.FirstTable();
    // Column positions count from 0 and names are found without regard to case.
    EXPECT_EQ(table.ColumnIndex("ordnumber"), 0u);
    EXPECT_EQ(table.ColumnIndex("SHIPVIA"), std::nullopt);
    ASSERT_EQ(table.RowCount(), 3u);
    EXPECT_EQ(table.Row(0)[0], Variant("ORD1"));
    EXPECT_EQ(table.Row(0)[2].ToText(), "5");
    EXPECT_TRUE(table.Row(1)[0].IsNull()) << "a blank row inside the range is a record of Nulls";
    EXPECT_EQ(table.Row(2)[0].ToText(), "1002");
    EXPECT_EQ(table.Row(2)[3], Variant::FromDate(20261217));
    // The records are 0 to 2, so 3 is the first index outside.
    EXPECT_THROW(table.Row(3), PlatformError);
}

struct RequestCase {
    std::string request;
    std::string table;  // the table answered, or empty when refused
    // Used only when table is empty, as is detail.
    WorkbookProblem problem = WorkbookProblem::kBadQuery;
    std::string detail = {};
};

// ImportProviderTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class ImportRequests : public ImportProviderTest,
                       public ::testing::WithParamInterface<RequestCase> {};

TEST_P(ImportRequests, AnswerOnlySelectAllFromOneNamedSheet) {
    const RequestCase& test = GetParam();
    ImportProvider provider = ImportProvider::Open(path_.string());
    // The name compared is the sheet's own spelling, so a request for [orders$] must answer as
    // Orders$.
    if (!test.table.empty()) {
        EXPECT_EQ(provider.Query(test.request).Name(), test.table);
        return;
    }
    try {
        provider.Query(test.request);
        FAIL() << "answered " << test.request;
    } catch (const WorkbookError& error) {
        EXPECT_EQ(error.Problem(), test.problem) << error.Description();
        EXPECT_NE(error.Description().find(test.detail), std::string::npos) << error.Description();
    }
}

// Requests cannot serve as test names, so the cases are numbered, and one inserted in the middle
// renumbers those after it. Spaces, a tab, one closing semicolon, quotes inside the brackets and a
// missing $ are accepted. A name without brackets works for Blank$ but not for Odd name$, which
// has a space, and a second statement is refused because the name would then hold a bracket.
INSTANTIATE_TEST_SUITE_P(
    Requests, ImportRequests,
    ::testing::Values(
        RequestCase{"SELECT * FROM [Orders$]", "Orders$"},
        RequestCase{"  select *\tfrom [orders$] ; ", "Orders$"},
        RequestCase{"SELECT * FROM [Odd name$]", "Odd name$"},
        RequestCase{"SELECT * FROM ['Odd name$']", "Odd name$"},
        RequestCase{"SELECT * FROM Blank$", "Blank$"},
        RequestCase{"SELECT * FROM [Orders]", "Orders$"},
        RequestCase{"SELECT * FROM [Orders$]x]", "", WorkbookProblem::kBadQuery, "cannot hold ]"},
        RequestCase{"SELECT * FROM [Orders$]; DELETE FROM [Orders$]", "",
                    WorkbookProblem::kBadQuery, "cannot hold ]"},
        RequestCase{"SELECT * FROM [Orders$", "", WorkbookProblem::kBadQuery, "no closing ]"},
        RequestCase{"SELECT ORDNUMBER FROM [Orders$]", "", WorkbookProblem::kBadQuery,
                    "SELECT * FROM"},
        RequestCase{"SELECT * FROM Odd name$", "", WorkbookProblem::kBadQuery, "SELECT * FROM"},
        RequestCase{"SELECT * FROM []", "", WorkbookProblem::kBadQuery, "no table"},
        RequestCase{"", "", WorkbookProblem::kBadQuery, "SELECT * FROM"},
        RequestCase{"SELECT * FROM [Missing$]", "", WorkbookProblem::kTableNotFound, "Missing$"}),
    [](const auto& testCase) { return "Case" + std::to_string(testCase.index); });

}  // namespace
}  // namespace platform::office
