// Ship Orders tried as a new user would, through qzdesk on a copy of the demo installation.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo/DemoInstaller.h"
#include "platform/erp/Installation.h"
#include "platform/erp/Locale.h"
#include "platform/os/SystemClock.h"
#include "testsupport/DemoCounts.h"
#include "testsupport/DemoTemplate.h"
#include "testsupport/ScreenDeskRun.h"

namespace shipuse {
namespace {

using testsupport::DemoCopy;
namespace counts = testsupport::democounts;

class ShipOrdersUseTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), ""); }
};

// Plays scripts on Ship Orders.
class DeskRun : public testsupport::ScreenDeskRun {
  public:
    DeskRun() : ScreenDeskRun("QZ6101") {}
};

bool HasLine(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

// Every item line of the shipments a run wrote, as "shipped/outstanding".
std::vector<std::string> ShippedLines(const DemoCopy& demo, const std::string& afterShipment) {
    return demo.Query(
        "SELECT CAST(QTYSHIPPED AS TEXT) || '/' || CAST(QTYORDERED AS TEXT) FROM OESHID "
        "WHERE LINETYPE = 1 AND SHIUNIQ > " +
        afterShipment);
}

std::string LastShipment(const DemoCopy& demo) {
    return demo.Query("SELECT COALESCE(MAX(SHIUNIQ), 0) FROM OESHIH").at(0);
}

TEST_F(ShipOrdersUseTest, OutstandingQuantitiesShipWhatIsOutstanding) {
    DeskRun run;
    // Lines whose outstanding quantity is split between backordered and committed stock.
    ASSERT_FALSE(run.Demo()
                     .Query("SELECT LINENUM FROM OEORDD WHERE LINETYPE = 1 AND COMPLETE = 0 "
                            "AND QTYBACKORD > 0 AND QTYCOMMIT > 0")
                     .empty());
    const std::string last = LastShipment(run.Demo());
    EXPECT_EQ(run.Run("set cboOrderDetailQuantities Outstanding quantities\n"
                      "click cmdLoad\nclick cmdSelectAll\nanswer yes\nclick cmdProcess\n"),
              0)
        << run.Out();
    const auto lines = ShippedLines(run.Demo(), last);
    ASSERT_FALSE(lines.empty()) << run.Out();
    for (const auto& line : lines) {
        const auto slash = line.find('/');
        EXPECT_EQ(line.substr(0, slash), line.substr(slash + 1)) << line;
    }
}

TEST_F(ShipOrdersUseTest, OrderLinesKeepBackorderedAndCommittedWithinWhatRemains) {
    DeskRun run;
    EXPECT_EQ(run.Run("set cboOrderDetailQuantities Committed quantities\n"
                      "click cmdLoad\nclick cmdSelectAll\nanswer yes\nclick cmdProcess\n"
                      "set cboOrderDetailQuantities Outstanding quantities\n"
                      "click cmdLoad\nclick cmdSelectAll\nanswer yes\nclick cmdProcess\n"),
              0)
        << run.Out();
    ASSERT_GT(run.Demo().Count("OESHIH"), 0) << run.Out();
    const auto wrong = run.Demo().Query(
        "SELECT ORDUNIQ || ':' || LINENUM FROM OEORDD WHERE LINETYPE = 1 AND "
        "QTYBACKORD + QTYCOMMIT <> MAX(QTYORDERED - QTYSHPTODT, 0)");
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

// Criteria the filter parser refuses: the Load says why instead of showing an empty grid.
TEST_F(ShipOrdersUseTest, RefusedCriteriaTellTheUserWhy) {
    const std::pair<std::string, std::string> cases[] = {
        {std::string(20000, '(') + "TYPE = 1" + std::string(20000, ')'), "nested deeper"},
        {"NOSUCHFIELD = 1", "NOSUCHFIELD"},
    };
    for (const auto& [criteria, reason] : cases) {
        DeskRun run;
        ASSERT_EQ(run.Run("click cmdLoad\n"), 0) << run.Out();
        for (const char* keyword : {"OE0520.0_FILTER", "CS0100_FILTER"})
            run.SaveProperty(keyword, criteria);
        EXPECT_EQ(run.Run("click cmdLoad\ndump lblRecordsSelected\n"), 0) << run.Out();
        const auto boxes = run.Lines("\"type\":\"msgbox\"");
        ASSERT_EQ(boxes.size(), 1u) << reason << "\n" << run.Out();
        EXPECT_NE(boxes[0].find(reason), std::string::npos) << boxes[0];
    }
}

// A saved count of Select-By fields far above the number of fields is read as that number.
TEST_F(ShipOrdersUseTest, SavedFieldCountIsCappedByTheFields) {
    DeskRun run;
    ASSERT_EQ(run.Run("click cmdLoad\n"), 0) << run.Out();
    run.SaveProperty("agOrders.RLDS", "999999999");
    EXPECT_EQ(run.Run("click cmdLoad\ndump cboItem(0)\n"), 0) << run.Out();
    EXPECT_FALSE(run.Lines("\"control\":\"cboItem(0)\"").empty()) << run.Out();
}

// Each entry of the quantities list says what it ships; the Ship column is titled Ship; the
// Requested Date row of the Select-By list reads as such.
TEST_F(ShipOrdersUseTest, ListsAndColumnsSayWhatTheyHold) {
    DeskRun run;
    EXPECT_EQ(run.Run("dump cboOrderDetailQuantities\ndump agOrders\ndump cboItem(0)\n"), 0)
        << run.Out();
    EXPECT_EQ(run.Dumped("cboOrderDetailQuantities", "List"),
              "Outstanding quantities|Outstanding on backordered lines|Committed quantities|"
              "Filled in by Order Entry");
    EXPECT_NE(run.Dumped("agOrders", "Columns").find("|Row|Ship|"), std::string::npos) << run.Out();
    EXPECT_NE(run.Dumped("cboItem(0)", "List").find("Requested Date"), std::string::npos)
        << run.Out();
}

struct Box {
    double left, top, right, bottom;
    bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// The buttons below the grid each have their own place; Cancel takes Process's place (one of
// the two shows at a time); the password label has its caption.
TEST_F(ShipOrdersUseTest, ButtonsHaveTheirOwnPlaces) {
    const std::vector<std::string> buttons = {
        "cmdSelectAll", "cmdSelectNone", "cmdInvoiceAll",    "cmdInvoiceNone",    "cmdProcess",
        "cmdOpenLog",   "cmdOEForms",    "APP_Close_Button", "lblRecordsSelected"};
    std::string script;
    for (const auto& key : buttons) script += "dump " + key + "\n";
    DeskRun run;
    EXPECT_EQ(run.Run(script + "dump cmdCancel\ndump lblPassword\n"), 0) << run.Out();
    const auto box = [&](const std::string& key) {
        const double left = std::stod("0" + run.Dumped(key, "Left"));
        const double top = std::stod("0" + run.Dumped(key, "Top"));
        return Box{left, top, left + std::stod("0" + run.Dumped(key, "Width")),
                   top + std::stod("0" + run.Dumped(key, "Height"))};
    };
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_GT(box(buttons[i]).right, box(buttons[i]).left) << buttons[i];
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(box(buttons[i]).Overlaps(box(buttons[j])))
                << buttons[i] << " " << buttons[j];
    }
    EXPECT_EQ(run.Dumped("cmdCancel", "Left"), run.Dumped("cmdProcess", "Left"));
    EXPECT_EQ(run.Dumped("cmdCancel", "Top"), run.Dumped("cmdProcess", "Top"));
    EXPECT_EQ(run.Dumped("cmdCancel", "Width"), run.Dumped("cmdProcess", "Width"));
    EXPECT_EQ(run.Dumped("lblPassword", "Caption"), "Password");
}

// The run log shows captions as read and the invoice date as a date.
TEST_F(ShipOrdersUseTest, RunLogShowsCaptionsAndDatesAsTheUserReadsThem) {
    DeskRun run;
    EXPECT_EQ(run.Run("click cmdLoad\ngrid-click agOrders 2 0\nanswer yes\nclick cmdProcess\n"), 0)
        << run.Out();
    const auto log = run.Demo().LogLines();
    ASSERT_TRUE(HasLine(log, std::string(80, '='))) << run.Out();
    for (const auto& line : log) EXPECT_EQ(line.find('&'), std::string::npos) << line;
    EXPECT_TRUE(HasLine(log, "All items"));
    const std::string date =
        platform::erp::Locale::Default().FormatDate(platform::os::SystemClock().Today());
    EXPECT_TRUE(HasLine(log, "Invoice Date: " + date)) << ::testing::PrintToString(log);
}

// Log Files before any run names the folder it cannot open.
TEST_F(ShipOrdersUseTest, LogFilesNamesTheFolderItCannotOpen) {
    DeskRun run;
    EXPECT_EQ(run.Run("menu mnuFile_LogFiles\n"), 0) << run.Out();
    const auto boxes = run.Lines("\"type\":\"msgbox\"");
    ASSERT_EQ(boxes.size(), 1u) << run.Out();
    const std::string company = platform::erp::Installation(run.Demo().Root())
                                    .CompanyFolder(demo::DemoInstaller::kCompanyId);
    EXPECT_NE(boxes[0].find(company), std::string::npos) << boxes[0];
}

// The demo administrator may try File > Import; the documents a run makes take numbers that no
// order names as its earlier shipment or invoice.
TEST_F(ShipOrdersUseTest, DemoAdministratorImportsAndNewDocumentsTakeFreeNumbers) {
    DeskRun run;
    const int invoicesBefore = run.Demo().Count("OEINVH");
    EXPECT_EQ(
        run.Run("dump mnuFile_Import\nclick cmdLoad\nclick cmdSelectAll\nclick cmdInvoiceAll\n"
                "answer yes\nclick cmdProcess\n"),
        0)
        << run.Out();
    EXPECT_EQ(run.Dumped("mnuFile_Import", "Visible"), "True") << run.Out();
    const auto taken = run.Demo().Query(
        "SELECT s.SHINUMBER FROM OESHIH s JOIN OEORDH o ON o.LASTSHINUM = s.SHINUMBER "
        "WHERE o.ORDNUMBER <> s.ORDNUMBER UNION ALL "
        "SELECT i.INVNUMBER FROM OEINVH i JOIN OEORDH o ON o.LASTINVNUM = i.INVNUMBER "
        "WHERE o.ORDNUMBER <> i.ORDNUMBER");
    EXPECT_TRUE(taken.empty()) << ::testing::PrintToString(taken);
    EXPECT_EQ(run.Demo().Count("OEINVH") - invoicesBefore, counts::kShippableOrders) << run.Out();
}

}  // namespace
}  // namespace shipuse
