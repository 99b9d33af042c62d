// View rights as users meet them at the desktop, through the qzdesk program on a copy of the
// demo installation: VIEWER may look at the documents but change none, so every screen that
// writes refuses it; CLERK still runs every screen but Ship Orders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "desktop/Desk.h"
#include "testsupport/ScreenDeskRun.h"

namespace rightsdesk {
namespace {

using testsupport::ScreenDeskRun;
namespace desktop = qz::desktop;
namespace fs = std::filesystem;

// The title and text of every message box qzdesk printed, in order.
std::vector<std::string> Boxes(const std::string& out) {
    std::vector<std::string> boxes;
    const std::string start = R"j({"type":"msgbox",)j";
    const std::string end = R"j(,"icon":)j";
    for (auto at = out.find(start); at != std::string::npos; at = out.find(start, at + 1)) {
        const auto from = at + start.size();
        boxes.push_back(out.substr(from, out.find(end, from) - from));
    }
    return boxes;
}

// The boxes of a refused opening: each a title "Error" and a text.
std::vector<std::string> Errors(const std::vector<std::string>& texts) {
    std::vector<std::string> boxes;
    for (const std::string& text : texts)
        boxes.push_back(R"j("title":"Error","text":")j" + text + "\"");
    return boxes;
}

// A screen, the demo script that writes with it and the table that script changes.
struct ScreenRun {
    const char* name;
    const char* ui;
    const char* script;
    const char* table;
    // The texts of the boxes VIEWER sees, in order.
    std::vector<std::string> viewerSees;
};

const ScreenRun kRuns[] = {
    {"StockReorder",
     "QZ6102",
     "stockreorder",
     "PORQNH",
     {"You may not create requisitions or purchase orders in this company."}},
    {"ApplyDocuments",
     "QZ6104",
     "applydocuments",
     "ARBTA",
     {"You have no right to change receipt batches."}},
    // The screen queues nothing of its own: only the frame's failed-step box.
    {"DeleteItems",
     "QZ6105",
     "deleteitems",
     "ICITEM",
     {R"([Q/Z Delete Items]\r\n\r\nThe screen could not open its data sources.)"}},
    {"CreditNotes",
     "QZ6106",
     "creditnotes",
     "OECRDH",
     {"You have no right to change the documents Q/Z Create O/E Credit Notes works on."}},
};

class ViewRightsDeskTest : public ::testing::TestWithParam<ScreenRun> {
  protected:
    std::string Count(ScreenDeskRun& desk) {
        return desk.Sql(std::string("SELECT COUNT(*) FROM ") + GetParam().table + ";");
    }
};

TEST_P(ViewRightsDeskTest, TheViewerIsRefusedAndNothingIsWritten) {
    ASSERT_EQ(ScreenDeskRun::Missing(), "");
    const std::string script = testsupport::DemoScriptText(GetParam().script);
    ASSERT_FALSE(script.empty()) << "no project folder";
    ScreenDeskRun desk{GetParam().ui, "VIEWER"};
    const std::string before = Count(desk);
    EXPECT_EQ(desk.Run(script), desktop::kExitNotOpened) << desk.Out();
    EXPECT_EQ(Boxes(desk.Out()), Errors(GetParam().viewerSees)) << desk.Out();
    EXPECT_FALSE(desk.Printed("OnUIAppOpened")) << desk.Out();
    EXPECT_TRUE(desk.Printed("OnUIAppClosed")) << desk.Out();
    EXPECT_EQ(Count(desk), before);
}

TEST_P(ViewRightsDeskTest, TheClerkStillRunsTheDemoScript) {
    ASSERT_EQ(ScreenDeskRun::Missing(), "");
    const std::string script = testsupport::DemoScriptText(GetParam().script);
    ASSERT_FALSE(script.empty()) << "no project folder";
    ScreenDeskRun desk{GetParam().ui, "CLERK"};
    const std::string before = Count(desk);
    EXPECT_EQ(desk.Run(script), desktop::kExitDone) << desk.Out();
    EXPECT_NE(Count(desk), before) << desk.Out();
    EXPECT_FALSE(desk.Printed("You have no right")) << desk.Out();
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewRightsDeskTest, ::testing::ValuesIn(kRuns),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ShipOrdersRightsDeskTest, TheViewerMayNotChangeShipmentsAndIsRefused) {
    ASSERT_EQ(ScreenDeskRun::Missing(), "");
    ScreenDeskRun desk{"QZ6101", "VIEWER"};
    EXPECT_EQ(desk.Run("dump\n"), desktop::kExitNotOpened) << desk.Out();
    EXPECT_EQ(Boxes(desk.Out()),
              Errors({"You have no right to change the documents Q/Z Ship Orders works on.",
                      R"([Q/Z Ship Orders]\r\n\r\nThe screen could not open its data sources.)"}))
        << desk.Out();
    EXPECT_FALSE(desk.Printed("OnUIAppOpened")) << desk.Out();
}

// A user who may change shipments but only look at invoices ships without invoicing: the
// screen opens without its invoice controls.
TEST(ShipOrdersRightsDeskTest, AUserWhoMayNotChangeInvoicesGetsNoInvoiceControls) {
    ASSERT_EQ(ScreenDeskRun::Missing(), "");
    ScreenDeskRun desk{"QZ6101", "VIEWER"};
    ASSERT_EQ(desk.SystemSql("UPDATE SYVIEWSEC SET RIGHTS = 15 WHERE PROFILEID = 'VIEWER' AND "
                             "VIEWID IN ('OE0520', 'OE0500', 'OE0692', 'OE0691');"),
              "");
    ASSERT_EQ(desk.Run("dump afecInvoiceDate\ndump cmdInvoiceAll\ndump cmdInvoiceNone\n"),
              desktop::kExitDone)
        << desk.Out();
    for (const char* control : {"afecInvoiceDate", "cmdInvoiceAll", "cmdInvoiceNone"})
        EXPECT_EQ(desk.Dumped(control, "Visible"), "False") << control << "\n" << desk.Out();
    ScreenDeskRun admin{"QZ6101", "ADMIN"};
    ASSERT_EQ(admin.Run("dump afecInvoiceDate\n"), desktop::kExitDone) << admin.Out();
    EXPECT_EQ(admin.Dumped("afecInvoiceDate", "Visible"), "True") << admin.Out();
}

// A user who may change requisition lines and purchase orders but only look at requisition
// headers opens Stock Reorder; its Create is refused and writes nothing.
TEST(StockReorderRightsDeskTest, CreateIsRefusedWithoutTheRightToChangeRequisitions) {
    ASSERT_EQ(ScreenDeskRun::Missing(), "");
    const std::string script = testsupport::DemoScriptText("stockreorder");
    ASSERT_FALSE(script.empty()) << "no project folder";
    ScreenDeskRun desk{"QZ6102", "VIEWER"};
    ASSERT_EQ(desk.SystemSql("UPDATE SYVIEWSEC SET RIGHTS = 15 WHERE PROFILEID = 'VIEWER' AND "
                             "VIEWID IN ('PO0770', 'PO0620');"),
              "");
    const std::string before = desk.Sql("SELECT COUNT(*) FROM PORQNH;");
    EXPECT_EQ(desk.Run(script), desktop::kExitDone) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("text":"You may not create requisitions in this company.")j"))
        << desk.Out();
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM PORQNH;"), before);
}

// Everything the run logs of the installation hold.
std::string RunLogs(const ScreenDeskRun& desk) {
    std::string text;
    const fs::path folder = fs::path(desk.Demo().Root()) / "SharedData";
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".log") continue;
        std::ifstream file(entry.path());
        text.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return text;
}

// The views check the right when they write: a user who may change receipt batches but only
// look at their entries and applications gets the batch, and each entry is refused whole.
TEST(ApplyDocumentsRightsDeskTest, EntriesWithoutTheRightAreRefusedByTheViews) {
    ASSERT_EQ(ScreenDeskRun::Missing(), "");
    const std::string script = testsupport::DemoScriptText("applydocuments");
    ASSERT_FALSE(script.empty()) << "no project folder";
    ScreenDeskRun desk{"QZ6104", "VIEWER"};
    ASSERT_EQ(desk.SystemSql("UPDATE SYVIEWSEC SET RIGHTS = 15 WHERE PROFILEID = 'VIEWER' AND "
                             "VIEWID = 'AR0041';"),
              "");
    const std::string kWritten = "SELECT COUNT(*) FROM ARTCR; SELECT COUNT(*) FROM ARTCP;";
    const std::string before = desk.Sql(kWritten);
    EXPECT_EQ(desk.Run(script), desktop::kExitDone) << desk.Out();
    EXPECT_TRUE(desk.Printed("Some entries could not be written.")) << desk.Out();
    EXPECT_EQ(desk.Sql(kWritten), before);
    EXPECT_NE(RunLogs(desk).find("You have no right to add to A/R Receipt Entry Applied Documents "
                                 "(AR0044)."),
              std::string::npos);
}

}  // namespace
}  // namespace rightsdesk
