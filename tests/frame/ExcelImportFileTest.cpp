/*
 * Drives cExcelImportFile from the choice of a file to its last row. A scripted dialog answers
 * with a path, SelectImportFile accepts or refuses the workbook, and OPEN_, Fetch, StringValue and
 * CLOSE_ then read the first sheet row by row. ReaderFixture sets the reader up over a fake
 * session, and the texts the reader displays collect in the fake error display, where Shown()
 * finds them. Refused files form a table of cases that each write their own file into the scratch
 * folder; the accepted ones come from WriteSheets or from fixtures on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame/AccpacConnection.h"
#include "frame/FrameFakes.h"
#include "frame/cExcelImportFile.h"
#include "office/OfficeTestData.h"
#include "office/XlsxBuilder.h"
#include "platform/office/Workbook.h"
#include "platform/office/XlsxWriter.h"
#include "platform/os/FileSystem.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedFileDialogs.h"
#include "testsupport/ScratchFolder.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using platform::office::CellValue;
using platform::office::Workbook;

// The message texts by number, given to the fake resource so that tests can compare real wording.
// The %s places are filled in order: 26316 with 2, Orders and a path gives "2 Orders were imported
// from" and the path.
const std::map<long, std::string> kTexts = {
    {22727, "Excel 97-2003 workbooks (*.xls)|*.xls|Excel workbooks (*.xlsx)|*.xlsx"},
    {26093, "The file %s does not exist."},
    {26311, "The workbook %s is open in another program."},
    {26312, "The workbook %s cannot be read."},
    {26313, "The column %s is missing from %s."},
    {26315, "No %s were imported from %s."},
    {26316, "%s %s were imported from %s."},
    {26317, "%s %s were not imported; see %s."},
};

// A sheet of rows of texts; the first row is the header.
void WriteSheets(
    const fs::path& path,
    const std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>>& sheets) {
    Workbook workbook;
    for (const auto& [name, rows] : sheets) {
        auto& sheet = workbook.AddSheet(name);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                // An empty text writes no cell, so the reader meets a real gap and not a cell
                // holding an empty string. Rows and columns of the sheet count from 1, hence the
                // added ones.
                if (!rows[r][c].empty())
                    sheet.SetValue(static_cast<int>(r + 1), static_cast<int>(c + 1),
                                   CellValue::FromText(rows[r][c]));
            }
        }
    }
    platform::office::XlsxWriter().Write(workbook, path.string());
}

// A reader of ORDNUMBER (and any other required columns) over a fake session.
class ReaderFixture : public ::testing::Test {
  protected:
    ReaderFixture() {
        fakes.ui.fileDialogs = &dialogs;
        form.SetServices(&fakes.ui);
        connection.SetSession(fakes.managers->session);
        connection.SetResApp(std::make_shared<testing::FakeResource>("QZ61A", kTexts));
        // Text 101 is the screen title that ends up in the import message as "see Ship Orders".
        connection.SetResUI(std::make_shared<testing::FakeResource>(
            "UI", std::map<long, std::string>{{101, "Ship Orders"}}));
        reader.Initialize(connection, "ORDER_IMPORT_FILE",
                          form.Add<platform::ui::CommonDialog>("cdlg"));
        reader.AddSchemaField("ORDNUMBER");
    }
    bool Select(const fs::path& path) {
        // The path has to be queued first, as the scripted dialog answers from its queue when
        // SelectImportFile opens it.
        dialogs.QueuePath(path.string());
        return reader.SelectImportFile();
    }
    // The list grows through the whole test, as showing errors adds to it and nothing empties it.
    std::vector<std::string> Shown() const { return fakes.errorDisplay->shown; }
    // Opens and closes the file on each call, so a test can read several columns one after the
    // other and each starts at the first data row.
    std::vector<std::string> ReadColumn(const std::string& column) {
        std::vector<std::string> values;
        reader.OPEN_();
        while (reader.Fetch()) values.push_back(reader.StringValue(column));
        reader.CLOSE_();
        return values;
    }

    // Stands before connection, whose initializer calls fakes.Services().
    testing::FakePlatform fakes;
    platform::ui::ScriptedFileDialogs dialogs;
    platform::ui::Form form{"frmTest"};
    AccpacConnection connection{fakes.Services()};
    cExcelImportFile reader;
    testsupport::ScratchFolder folder;
};

// One file that must be refused. The name becomes part of the test's name, so it may hold only
// letters and digits and must be unique; make receives the full path in the scratch folder and
// writes the file there, or nothing.
struct RefusedCase {
    std::string name;
    std::string fileName;
    std::function<void(const fs::path&)> make;
    std::vector<std::string> messages;  // texts the one display must hold, in order
};

std::vector<RefusedCase> RefusedCases() {
    // Returns a function that writes the content as it stands. The content is captured by value
    // because the function runs long after RefusedCases has returned.
    auto text = [](std::string content) {
        return
            [content](const fs::path& path) { std::ofstream(path, std::ios::binary) << content; };
    };
    // A workbook with nothing but the required header. The Encrypted and ZipBomb cases start from
    // it and change one thing each, so the refusal can only come from that change.
    const XlsxParts good =
        OneSheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>ORDNUMBER</t></is></c></row>");
    return {
        {"Missing", "none.xlsx", [](const fs::path&) {}, {"none.xlsx does not exist."}},
        {"NotAWorkbook",
         "orders.xlsx",
         text("ORDNUMBER;CUSTOMER\n"),
         {"cannot be read", "not a workbook"}},
        {"OtherExtension",
         "orders.csv",
         text("ORDNUMBER\nORD1\n"),
         {"orders.csv cannot be read", ".xlsx and .xls"}},
        {"Encrypted",
         "locked.xlsx",
         [good](const fs::path& path) {
             // Marks just the last entry of the archive as encrypted; that is enough for the whole
             // workbook to be refused.
             auto entries = good.Entries();
             entries.back().encrypt = true;
             WriteZip(path, entries);
         },
         {"cannot be read", "password"}},
        {"Corrupt",
         "cut.xls",
         [](const fs::path& path) {
             // Keeps the first 1536 bytes of an .xls fixture, so the file begins like a workbook
             // and breaks off.
             std::ofstream(path, std::ios::binary)
                 << platform::os::ReadWholeFile(OfficeFixture("orders.xls"))
                        .value_or("")
                        .substr(0, 1536);
         },
         {"cannot be read", "damaged"}},
        {"ZipBomb",
         "bomb.xlsx",
         [good](const fs::path& path) {
             // 5u << 20 is 5,242,880 blanks, which shrink to very little when packed, so the sheet
             // unpacks to many times its stored size.
             WriteZip(path,
                      good.EntriesWith("xl/worksheets/sheet1.xml", std::string(5u << 20, ' ')));
         },
         {"cannot be read", "compressed beyond"}},
        {"SheetNameWithBracket",
         "bracket.xlsx",
         [](const fs::path& path) {
             // The header is the right one here, so the bracket in the sheet's name is the reason
             // for the refusal, and the second message must quote it.
             XlsxParts parts;
             parts.sheets = {
                 {"Orders]x",
                  "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>ORDNUMBER</t></is></c></row>"}};
             WriteZip(path, parts.Entries());
         },
         {"cannot be read", "]"}},
        {"MissingColumns",
         "columns.xlsx",
         [](const fs::path& path) {
             // Similar headers do not count: Order is not ORDNUMBER and Customer is not Customer
             // No. Each absent column gets a message of its own, with the column's name in
             // capitals.
             WriteSheets(path, {{"Orders", {{"Order", "Customer"}, {"ORD1", "C1"}}}});
         },
         {"The column ORDNUMBER is missing from ", "The column CUSTOMER NO is missing from "}},
        {"OpenInSpreadsheet",
         "busy.xlsx",
         [](const fs::path& path) {
             WriteSheets(path, {{"Orders", {{"ORDNUMBER"}, {"ORD1"}}}});
             // The workbook can be read; what stops the import is the lock file beside it, named
             // ".~lock.", the file's name and "#", as a spreadsheet program leaves it while the
             // file is open.
             std::ofstream(path.parent_path() / ".~lock.busy.xlsx#") << "user";
         },
         {"busy.xlsx is open in another program."}},
    };
}

class RefusedWorkbooks : public ReaderFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedWorkbooks, ShowOneClearDisplayAndChooseNothing) {
    const RefusedCase& test = GetParam();
    // A second required column, so that MissingColumns can expect two messages.
    reader.AddSchemaField("Customer No");
    const fs::path path = folder / test.fileName;
    test.make(path);
    EXPECT_FALSE(Select(path));
    EXPECT_EQ(reader.ImportFile(), "");
    const auto shown = Shown();
    // More texts may follow, but the expected ones must come first: text i is searched for in
    // entry i, which for an unreadable file means the refusal and then its cause.
    ASSERT_GE(shown.size(), test.messages.size()) << test.name;
    for (std::size_t i = 0; i < test.messages.size(); ++i)
        EXPECT_NE(shown[i].find(test.messages[i]), std::string::npos) << shown[i];
    // Showing the errors must also clear them, or they would turn up again in the next display.
    EXPECT_TRUE(fakes.Session().errors.Entries().empty());
    // With no file chosen OPEN_ throws, whereas Fetch merely answers false.
    EXPECT_THROW(reader.OPEN_(), platform::PlatformError);
    EXPECT_FALSE(reader.Fetch());
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedWorkbooks, ::testing::ValuesIn(RefusedCases()),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_F(ReaderFixture, ReadsTheFirstSheetRowByRowWithColumnsInAnyCase) {
    const fs::path path = folder / "Orders.XLSX";
    // Covers several rules at once: a header in small letters matches the field ORDNUMBER, the
    // second sheet is ignored, and a row without an order number still counts as a row.
    WriteSheets(
        path, {{"List", {{"ordnumber", "Note"}, {"ORD1", "a"}, {"", "blank order"}, {"ORD3", ""}}},
               {"Other", {{"X"}, {"1"}}}});
    ASSERT_TRUE(Select(path));
    EXPECT_EQ(reader.ImportFile(), path.string());
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(ReadColumn("ORDNUMBER"), (std::vector<std::string>{"ORD1", "", "ORD3"}));
    EXPECT_EQ(ReadColumn("note"), (std::vector<std::string>{"a", "blank order", ""}));
    // An unknown column is no error; it reads as an empty text in each of the three rows.
    EXPECT_EQ(ReadColumn("NOSUCH"), (std::vector<std::string>{"", "", ""}));
}

TEST_F(ReaderFixture, ReadsTheSpreadsheetProgramsFixturesOfBothFormats) {
    // The same reader takes both files in turn, so a new choice must replace the one before.
    for (const char* name : {"orders.xlsx", "orders.xls"}) {
        ASSERT_TRUE(Select(OfficeFixture(name))) << name;
        const auto orders = ReadColumn("ORDNUMBER");
        EXPECT_EQ(orders.size(), 3u) << name;
        EXPECT_FALSE(orders.front().empty()) << name;
    }
}

TEST_F(ReaderFixture, CancelAnswersFalseSilentlyAndFetchWithoutOpenIsFalse) {
    dialogs.QueueCancel();
    EXPECT_FALSE(reader.SelectImportFile());
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(reader.Fetch());
    EXPECT_EQ(reader.StringValue("ORDNUMBER"), "");
    // CLOSE_ may be called with nothing open, and twice in a row.
    reader.CLOSE_();
    reader.CLOSE_();
}

TEST_F(ReaderFixture, DialogStartsOnTheEntryOfTheRememberedExtension) {
    // The fake session keeps no saved properties: the dialog starts on the .xlsx entry.
    dialogs.QueueCancel();
    reader.SelectImportFile();
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    // Entries count from 1, and text 22727 lists .xls first and .xlsx second, so 2 is the .xlsx
    // entry.
    EXPECT_EQ(dialogs.Requests()[0].filterIndex, 2);
    EXPECT_EQ(dialogs.Requests()[0].flags, 2052);
}

TEST_F(ReaderFixture, SchemaFieldsAreAddedOnce) {
    reader.AddSchemaField("ORDNUMBER");
    reader.AddSchemaField("ordnumber");
    // Only an exact repeat is dropped. The fixture already added ORDNUMBER; ordnumber differs in
    // case and stays as a second field, although column headers are matched in any case.
    EXPECT_EQ(reader.SchemaFields(), (std::vector<std::string>{"ORDNUMBER", "ordnumber"}));
}

TEST_F(ReaderFixture, ImportMessageCountsTakenAndRefusedRows) {
    const fs::path path = folder / "o.xlsx";
    WriteSheets(path, {{"Orders", {{"ORDNUMBER"}, {"ORD1"}}}});
    ASSERT_TRUE(Select(path));
    reader.OPEN_();
    // The caller keeps these counters. With 2 and 1 the two sentences join into one text; with
    // both at 0 the message changes to "No Orders" and the second sentence is left out.
    reader.lImported = 2;
    reader.lNotImported = 1;
    reader.DisplayImportMessage("Orders");
    reader.lImported = 0;
    reader.lNotImported = 0;
    reader.DisplayImportMessage("Orders");
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "2 Orders were imported from " + path.string() +
                            ". 1 Orders were not imported; see Ship Orders.");
    EXPECT_EQ(shown[1], "No Orders were imported from " + path.string() + ".");
}

}  // namespace
}  // namespace qz
