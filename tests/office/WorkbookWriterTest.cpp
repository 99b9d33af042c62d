/*
 * Tests the workbook model and the writer that saves it. The model tests cover sheet names, sheet
 * order, cell addresses and the used range; the writer tests save a workbook, read it back with
 * XlsxReader and look at the styles part directly. The last test makes writing fail and checks
 * that the file already at that path is untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/PlatformError.h"
#include "platform/office/WorkbookError.h"
#include "platform/office/XlsxReader.h"
#include "platform/office/XlsxWriter.h"
#include "platform/office/ZipPackage.h"
#include "testsupport/ScratchFolder.h"

namespace platform::office {
namespace {

TEST(WorkbookModelTest, KeepsSheetsInOrderWithNamesThatDoNotRepeat) {
    Workbook workbook;
    workbook.AddSheet("Sheet1");
    workbook.RenameSheet(0, "Options");
    // Inserting at 0 moves Options to index 1. The reference is kept on purpose: it must still be
    // valid after the next sheet is added, which the address comparison below checks.
    Worksheet& items = workbook.InsertSheet(0, "Items");
    items.SetValue(3, 2, CellValue::FromText("x"));
    workbook.AddSheet("Third");
    EXPECT_EQ(workbook.SheetNames(), (std::vector<std::string>{"Items", "Options", "Third"}));
    EXPECT_EQ(workbook.FindSheet("ITEMS"), &items);
    EXPECT_EQ(workbook.SheetIndex("third"), 2u);
    EXPECT_EQ(workbook.FindSheet("Missing"), nullptr);
    // Names are compared without regard to case, so options collides with Options.
    EXPECT_THROW(workbook.AddSheet("options"), PlatformError);
    EXPECT_THROW(workbook.AddSheet(""), PlatformError);
    EXPECT_THROW(workbook.RenameSheet(2, "ITEMS"), PlatformError);
    // A sheet may change the case of its own name, so the check for repeats must leave out the
    // sheet being renamed.
    workbook.RenameSheet(2, "THIRD");
    EXPECT_EQ(workbook.SheetAt(2).Name(), "THIRD");
    EXPECT_THROW(workbook.SheetAt(3), PlatformError);
    EXPECT_EQ(items.Value(3, 2), CellValue::FromText("x"));
}

TEST(WorkbookModelTest, AddressesCellsInsideTheSheetAndKnowsItsUsedRange) {
    Worksheet sheet("Data");
    // Rows and columns count from 1, which leaves 0 free to mean that the sheet has no cells.
    EXPECT_EQ(sheet.LastRow(), 0);
    EXPECT_EQ(sheet.FirstColumn(), 0);
    sheet.SetValue(4, 7, CellValue::FromBool(true));
    sheet.SetValue(2, 3, CellValue::FromText("a"));
    sheet.SetValue(4, 1, CellValue::FromText("b"));
    // A format alone makes a cell: it counts as the fourth one and moves the last row to 9,
    // although its value stays empty.
    sheet.SetFormat(9, 2, {"0.00", HorizontalAlign::kRight});
    // Setting a cell again replaces its value and does not raise the count.
    sheet.SetValue(2, 3, CellValue::FromText("replaced"));
    EXPECT_EQ(sheet.CellCount(), 4u);
    EXPECT_EQ(sheet.FirstRow(), 2);
    EXPECT_EQ(sheet.LastRow(), 9);
    EXPECT_EQ(sheet.FirstColumn(), 1);
    EXPECT_EQ(sheet.LastColumn(), 7);
    EXPECT_EQ(sheet.Value(2, 3), CellValue::FromText("replaced"));
    EXPECT_TRUE(sheet.Value(9, 2).IsEmpty());
    // The three calls are each one step outside the sheet: row 0, then one past the last column
    // and one past the last row.
    EXPECT_THROW(sheet.SetValue(0, 1, CellValue()), PlatformError);
    EXPECT_THROW(sheet.SetValue(1, Worksheet::kMaxColumns + 1, CellValue()), PlatformError);
    EXPECT_THROW(sheet.SetValue(Worksheet::kMaxRows + 1, 1, CellValue()), PlatformError);
}

TEST(XlsxWriterTest, WritesValuesAndFormatsThatReadBackTheSame) {
    testsupport::ScratchFolder folder;
    const std::string path = (folder / "reorder.xlsx").string();
    Workbook workbook;
    Worksheet& options = workbook.AddSheet("Options");
    // Items goes in front of Options, and the reference to Options is used again after that
    // insertion.
    Worksheet& items = workbook.InsertSheet(0, "Items");
    items.SetValue(1, 1, CellValue::FromText("ITEMNO"));
    items.SetFormat(1, 1, {"@", HorizontalAlign::kCenter});
    items.SetValue(2, 1, CellValue::FromText("A-100 \xE2\x82\xAC"));
    items.SetValue(2, 2, CellValue::FromDecimal(*Decimal::Parse("12.345")));
    items.SetFormat(2, 2, {"0.00", HorizontalAlign::kRight});
    // This date gets no format here; the writer has to supply yyyy-mm-dd, looked for in the styles
    // below, since the file would otherwise show a plain day number.
    items.SetValue(2, 3, CellValue::FromDate(20261217));
    items.SetValue(2, 4, CellValue::FromTime(83015));
    items.SetFormat(2, 4, {"hh:mm:ss", HorizontalAlign::kGeneral});
    // Noon on the first day of the 1900 system, serial 1.5, so both the date and the time have to
    // survive.
    items.SetValue(2, 5, CellValue::FromDate(19000101, 120000));
    items.SetFormat(2, 5, {"dd.mm.yyyy hh:mm", HorizontalAlign::kGeneral});
    items.SetValue(2, 6, CellValue::FromDouble(1.5e-9));
    items.SetValue(2, 7, CellValue::FromBool(false));
    items.SetFormat(3, 1, {"#,###", HorizontalAlign::kGeneral});
    // The word must come back as text and not as a boolean.
    options.SetValue(7, 3, CellValue::FromText("True"));
    XlsxWriter().Write(workbook, path);

    Workbook read = XlsxReader().Read(path);
    EXPECT_EQ(read.SheetNames(), (std::vector<std::string>{"Items", "Options"}));
    const Worksheet& back = read.SheetAt(0);
    for (int column = 1; column <= 7; ++column) {
        EXPECT_EQ(back.Value(2, column), items.Value(2, column)) << "column " << column;
    }
    EXPECT_EQ(back.Value(1, 1), CellValue::FromText("ITEMNO"));
    // One header cell and seven in row 2 make 8. The model counts the formatted cell in row 3, but
    // reading does not bring it back.
    EXPECT_EQ(back.CellCount(), 8u) << "a cell with a format and no value holds nothing";
    EXPECT_EQ(read.SheetAt(1).Value(7, 3), CellValue::FromText("True"));

    // The comparison above covers values only, so the formats and alignments are looked up in the
    // XML itself.
    auto styles = ZipPackage(path, WorkbookLimits{}).Read("xl/styles.xml");
    ASSERT_TRUE(styles);
    for (const char* expected :
         {"formatCode=\"0.00\"", "formatCode=\"#,###\"", "horizontal=\"right\"",
          "horizontal=\"center\"", "formatCode=\"yyyy-mm-dd\""}) {
        EXPECT_NE(styles->find(expected), std::string::npos) << expected;
    }
}

TEST(XlsxWriterTest, LeavesTheOldFileWhenTheWorkbookCannotBeWritten) {
    testsupport::ScratchFolder folder;
    const std::string path = (folder / "old.xlsx").string();
    folder.Write("old.xlsx", "old content");
    // The model accepts a bracket in a sheet name, so this fault comes to light only when writing.
    // The other two are a text over the 32767 characters a cell can hold and a workbook without
    // sheets.
    Workbook badName;
    badName.AddSheet("Items]").SetValue(1, 1, CellValue::FromText("x"));
    Workbook longText;
    longText.AddSheet("Items").SetValue(1, 1, CellValue::FromText(std::string(40000, 'x')));
    Workbook noSheet;
    for (const Workbook* workbook : {&badName, &longText, &noSheet}) {
        try {
            XlsxWriter().Write(*workbook, path);
            ADD_FAILURE() << "written";
        } catch (const WorkbookError& error) {
            EXPECT_EQ(error.Problem(), WorkbookProblem::kWriteFailed);
            EXPECT_NE(error.Description().find("old.xlsx"), std::string::npos)
                << error.Description();
        }
        EXPECT_EQ(folder.Read("old.xlsx"), "old content");
        // A single entry in the folder means that the failed attempt left no temporary file beside
        // the old one.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    }
    Workbook good;
    good.AddSheet("Items");
    // The workbook itself is valid here; only the missing folder makes the write fail.
    EXPECT_THROW(XlsxWriter().Write(good, (folder / "no-such-folder" / "x.xlsx").string()),
                 WorkbookError);
}

}  // namespace
}  // namespace platform::office
