/*
 * Drives MSXL, through which workbooks are named, formatted, saved and opened, against a fake
 * platform instead of a real desktop. A test first registers an application version in a scratch
 * registry, then builds an MSXL, and queues a path or a cancel ahead of the save or open whose
 * dialog will take it. Results are read from the workbook itself, from the requests the dialogs
 * recorded and from the messages. Messages land in the session's error display when a connection
 * is passed and in a message box when it is null.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/AccpacConnection.h"
#include "frame/FrameFakes.h"
#include "frame/MSXL.h"
#include "frame/ServiceFixtures.h"
#include "office/OfficeTestData.h"
#include "platform/office/SpreadsheetApplication.h"
#include "platform/os/FileSystem.h"
#include "platform/ui/ScriptedFileDialogs.h"
#include "testsupport/DemoTemplate.h"
#include "testsupport/ScratchFolder.h"

namespace qz {
namespace {

using platform::office::HorizontalAlign;
using platform::office::SpreadsheetApplication;
using platform::office::Worksheet;

// The spreadsheet application of the version given, installed in a scratch registry, with
// scripted file dialogs and a session for the messages.
class MSXLTest : public ::testing::Test {
  protected:
    // The body runs once all members are built, which lets it hook up the dialogs and the registry
    // although both are declared after fakes. The connection already took its services before
    // these assignments; the tests call fakes.Services() again for each MSXL.
    MSXLTest() {
        fakes.ui.fileDialogs = &dialogs;
        fakes.registry = registry;
        connection.SetSession(fakes.managers->session);
    }
    // The assertion returns from this helper alone, so after a failed registration the calling
    // test still runs on.
    void Install(int version) {
        ASSERT_TRUE(SpreadsheetApplication::Register(registry->registry, version));
    }
    std::vector<std::string> Shown() const { return fakes.errorDisplay->shown; }

    testsupport::ScratchFolder folder;
    testing::FakePlatform fakes;
    platform::ui::ScriptedFileDialogs dialogs;
    // The path is built from folder, which therefore has to stay declared above this member.
    std::shared_ptr<testing::FileRegistry> registry =
        std::make_shared<testing::FileRegistry>(folder / "registry.qzr");
    AccpacConnection connection{fakes.Services()};
};

TEST_F(MSXLTest, AvailableOnlyWhileTheApplicationIsInstalled) {
    EXPECT_FALSE(MSXL::Available(fakes.Services()));
    // Without a registration the constructor throws instead of giving an unusable object, so
    // Available is the question to ask first.
    EXPECT_THROW(MSXL{fakes.Services()}, platform::PlatformError);
    Install(16);
    EXPECT_TRUE(MSXL::Available(fakes.Services()));
    // The registration made by Install is still in the fixture's file. Swapping the registry
    // behind fakes is enough to change the answer, so an earlier true is not remembered.
    fakes.registry = std::make_shared<testing::FakeRegistry>();  // no installation registry
    EXPECT_FALSE(MSXL::Available(fakes.Services()));
}

TEST_F(MSXLTest, TheDemoInstallationHasTheApplication) {
    // Install is not called here: the version has to come from the registry file that the demo
    // template carries.
    fakes.registry = std::make_shared<testing::FileRegistry>(
        platform::os::Registry::InstallationFile(testsupport::DemoTemplateRoot()));
    ASSERT_TRUE(MSXL::Available(fakes.Services()));
    EXPECT_EQ(MSXL(fakes.Services()).Version().ToString(), "16");
}

TEST_F(MSXLTest, NewWorkbookSheetsAreNamedAddedAndFound) {
    Install(16);
    MSXL msxl(fakes.Services());
    EXPECT_EQ(msxl.Version().ToString(), "16");
    EXPECT_TRUE(msxl.MeetsMinimumVersion());
    Worksheet& options = *msxl.WorkSheet(1);
    msxl.NameWorkSheet(options, "Options");
    // The first argument is the sheet to stand before, the second the sheet to stand after.
    // Starting from the renamed first sheet, this call gives Items, Options; the next one adds a
    // third sheet, which keeps its default name Sheet3.
    Worksheet& items = msxl.AddWorkSheet(&options, nullptr);
    msxl.NameWorkSheet(items, "Items");
    msxl.AddWorkSheet(&options, &items);  // after wins: between Items and Options
    EXPECT_EQ(msxl.Workbook().SheetNames(),
              (std::vector<std::string>{"Items", "Sheet3", "Options"}));
    // Lookup by position gives a null pointer past the end, while lookup by name gives a reference
    // and has to throw when nothing matches. Names match without regard to case, and the address
    // comparison shows that the reference taken before another sheet was added still points at the
    // same sheet.
    EXPECT_EQ(msxl.WorkSheet(5), nullptr);
    EXPECT_EQ(&msxl.WorkSheet("items"), &items);
    EXPECT_THROW(msxl.WorkSheet("Customer"), platform::PlatformError);
    EXPECT_TRUE(msxl.WorkSheetExists("OPTIONS"));
    EXPECT_FALSE(msxl.WorkSheetExists("Customer"));
    EXPECT_FALSE(msxl.WorkSheetExists(""));
}

// Each format operation: the value written, the format it leaves, the text and value read back
// after a save and an open.
TEST_F(MSXLTest, FormatsValuesAndTextsSurviveASaveAndAnOpen) {
    Install(16);
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must stay without captures.
        void (*write)(Worksheet&, int, const std::string&);
        const char* written;
        // An empty string means that the format is not compared for this case.
        const char* format;
        const char* text;
        platform::Variant value;
    };
    // The written text, the stored value and the shown text differ on purpose. With two decimals
    // "1,234.5" loses its comma, is stored as the decimal 1234.5 and shows as 1234.50; with none,
    // 1234567 gets the grouping format and shows as 1,234,567. The text case keeps the leading
    // zeros of 0012, which a number would drop. Dates and times compare as packed digits, 20261217
    // and 134510.
    const Case cases[] = {
        {"text", [](Worksheet& s, int r, const std::string& v) { MSXL::FormatText(s, r, 1, v); },
         "0012", "@", "0012", platform::Variant(std::string("0012"))},
        {"number 2",
         [](Worksheet& s, int r, const std::string& v) { MSXL::FormatNumber(s, r, 1, 2, v); },
         "1,234.5", "0.00", "1234.50", platform::Variant(*platform::Decimal::Parse("1234.5"))},
        {"number 0",
         [](Worksheet& s, int r, const std::string& v) { MSXL::FormatNumber(s, r, 1, 0, v); },
         "1234567", "#,###", "1,234,567", platform::Variant(platform::Decimal::FromInt(1234567))},
        {"number 3",
         [](Worksheet& s, int r, const std::string& v) { MSXL::FormatNumber(s, r, 1, 3, v); },
         "-2.5", "0.000", "-2.500", platform::Variant(*platform::Decimal::Parse("-2.5"))},
        {"date", [](Worksheet& s, int r, const std::string& v) { MSXL::FormatDate(s, r, 1, v); },
         "12/17/2026", "", "12/17/2026", platform::Variant::FromDate(20261217)},
        {"time", [](Worksheet& s, int r, const std::string& v) { MSXL::FormatTime(s, r, 1, v); },
         "13:45:10", "hh:mm:ss", "13:45:10", platform::Variant::FromTime(134510)},
        {"real", [](Worksheet& s, int r, const std::string& v) { MSXL::FormatReal(s, r, 1, v); },
         "0.0015", "0.00E+00", "1.50E-03", platform::Variant(*platform::Decimal::Parse("0.0015"))},
        {"plain", [](Worksheet& s, int r, const std::string& v) { MSXL::SetValue(s, r, 1, v); },
         "Case of 12", "", "Case of 12", platform::Variant(std::string("Case of 12"))},
    };
    const std::string path = folder.File("worksheet.xlsx");
    {
        // This object is gone at the end of the block, before a second MSXL opens the path, so the
        // later checks depend on what the file holds.
        MSXL msxl(fakes.Services());
        Worksheet& sheet = *msxl.WorkSheet(1);
        msxl.NameWorkSheet(sheet, "Items");
        int row = 1;
        // Cases go to rows 1 to 8 in table order, and the reading loop below counts rows the same
        // way.
        for (const Case& c : cases) c.write(sheet, row++, c.written);
        // Alignment is set after the formatted values are written and must leave the number format
        // alone: rows 1 and 2 are checked for both. Row 3 gets no alignment and serves as the
        // comparison.
        MSXL::JustifyRight(sheet, 2, 1);
        MSXL::JustifyCenter(sheet, 1, 1);
        msxl.NameWorkSheet(msxl.AddWorkSheet(nullptr, &sheet), "Options");
        dialogs.QueuePath(path);
        EXPECT_EQ(msxl.Save(&connection, "", false), path);
        EXPECT_EQ(Shown(),
                  std::vector<std::string>{"Vantrell Productivity Tools saved to " + path + "."});
    }
    // Stops the test here if no dialog was asked for, since the next lines index the first
    // request.
    ASSERT_EQ(dialogs.Requests().size(), 1U);
    EXPECT_TRUE(dialogs.Requests()[0].save);
    EXPECT_EQ(dialogs.Requests()[0].filter,
              "Excel 97-2003 Workbook (*.xls)|*.xls|Excel Workbook (*.xlsx)|*.xlsx");
    // Filter positions count from 1, so 2 is the xlsx entry although xls is listed first.
    EXPECT_EQ(dialogs.Requests()[0].filterIndex, 2);
    EXPECT_EQ(dialogs.Requests()[0].title, "Vantrell Productivity Tools");

    MSXL msxl(fakes.Services());
    dialogs.QueuePath(path);
    ASSERT_EQ(msxl.OpenWorkBook(&connection, path), path);
    EXPECT_EQ(dialogs.Requests().back().filterIndex, 2);
    EXPECT_EQ(msxl.Workbook().SheetNames(), (std::vector<std::string>{"Items", "Options"}));
    const Worksheet& sheet = msxl.WorkSheet("Items");
    EXPECT_EQ(MSXL::Rows(sheet), 8);
    EXPECT_EQ(MSXL::Columns(sheet), 1);
    int row = 1;
    for (const Case& c : cases) {
        // Names the case in a failure message, as the row number alone would say little.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MSXL::Text(sheet, row, 1), c.text);
        EXPECT_EQ(MSXL::Value(sheet, row, 1), c.value);
        if (std::string(c.format) != "") {
            EXPECT_EQ(sheet.Find(row, 1)->format.numberFormat, c.format);
        }
        ++row;
    }
    EXPECT_EQ(sheet.Find(1, 1)->format.align, HorizontalAlign::kCenter);
    EXPECT_EQ(sheet.Find(2, 1)->format.align, HorizontalAlign::kRight);
    EXPECT_EQ(sheet.Find(3, 1)->format.align, HorizontalAlign::kGeneral);
}

TEST_F(MSXLTest, OpensAnXlsWorkbookAndOffersItsFormatFirst) {
    Install(16);
    MSXL msxl(fakes.Services());
    dialogs.QueuePath(OfficeFixture("orders.xls"));
    // The suggested name only steers the dialog: its xls ending selects filter 1, but the workbook
    // opened and the path returned are those the dialog answered with. A null connection is
    // accepted.
    EXPECT_EQ(msxl.OpenWorkBook(nullptr, "C:\\Data\\Reorder.xls"), OfficeFixture("orders.xls"));
    EXPECT_EQ(dialogs.Requests().back().filterIndex, 1);
    ASSERT_TRUE(msxl.WorkSheetExists("Orders"));
    EXPECT_EQ(MSXL::Text(msxl.WorkSheet("Orders"), 2, 1), "ORD0001234");
}

// A refused or unreadable workbook: a clear message, an empty answer, the blank workbook kept.
TEST_F(MSXLTest, BadWorkbooksAreRefusedWithAClearMessage) {
    Install(16);
    // The content begins with the zip signature and the extension is a known one, so this file
    // gets past the extension check and fails when it is read.
    const std::string damaged = folder.Write("damaged.xlsx", "PK\x03\x04 not a zip");
    const std::string csv = folder.Write("report.csv", "a,b\n");
    MSXL msxl(fakes.Services());
    dialogs.QueuePath(csv);
    EXPECT_EQ(msxl.OpenWorkBook(&connection, ""), "");
    dialogs.QueuePath(damaged);
    EXPECT_EQ(msxl.OpenWorkBook(&connection, ""), "");
    dialogs.QueueCancel();
    EXPECT_EQ(msxl.OpenWorkBook(&connection, ""), "");
    // Three attempts but two messages: a cancelled dialog returns an empty path and says nothing.
    ASSERT_EQ(Shown().size(), 2U);
    EXPECT_EQ(Shown()[0], "Cannot open spreadsheet " + csv + ". Unknown file extension.");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the error detail after it open.
    EXPECT_EQ(Shown()[1].rfind("Cannot open spreadsheet. Error=", 0), 0U) << Shown()[1];
    EXPECT_NE(Shown()[1].find(damaged), std::string::npos) << Shown()[1];
    // None of the three attempts may replace or empty the workbook that was there before.
    EXPECT_EQ(msxl.Workbook().SheetNames(), std::vector<std::string>{"Sheet1"});
}

TEST_F(MSXLTest, SavesRefusedAreReportedWithoutAConnectionInABox) {
    Install(16);
    MSXL msxl(fakes.Services());
    dialogs.QueuePath(folder.File("list.txt"));
    EXPECT_EQ(msxl.Save(nullptr, "", false), "");
    dialogs.QueuePath(folder.File("old.xls"));
    EXPECT_EQ(msxl.Save(nullptr, "", false), "");
    // These are the message boxes of the fake platform, not the error display that the fixture's
    // own Shown reads.
    const auto boxes = fakes.Shown();
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[0].text,
              "Cannot save spreadsheet " + folder.File("list.txt") + ". Unknown file extension.");
    EXPECT_EQ(boxes[0].icon, platform::ui::MsgIcon::Critical);
    // The xls ending passes the extension check, so this refusal comes from the save itself and
    // has a different text from the first box.
    EXPECT_EQ(boxes[1].text.rfind("Unable to save Vantrell Productivity Tools to " +
                                      folder.File("old.xls") + ".Error=",
                                  0),
              0U)
        << boxes[1].text;
    EXPECT_FALSE(platform::os::FileExists(folder.File("old.xls")));
}

TEST_F(MSXLTest, OldVersionsOfferOnlyXlsAndVersionsBelowNineDoNotSave) {
    Install(11);
    {
        MSXL msxl(fakes.Services());
        dialogs.QueueCancel();
        EXPECT_EQ(msxl.OpenWorkBook(nullptr, ""), "");
        EXPECT_EQ(dialogs.Requests().back().filter, "Excel Files (*.xls)|*.xls");
    }
    // Registers again in the same registry file, and the version 8 in the message below shows that
    // the later registration counts.
    Install(8);
    MSXL msxl(fakes.Services());
    // An MSXL can be built on a version that is too old; it is the save that is turned down, with
    // an empty path and a message naming both versions.
    EXPECT_EQ(msxl.Save(&connection, "", false), "");
    EXPECT_EQ(Shown(), std::vector<std::string>{
                           "Cannot save spreadsheet because Excel does not meet the minimum "
                           "version requirements which is version 9. This version of Excel is "
                           "version 8."});
}

}  // namespace
}  // namespace qz
