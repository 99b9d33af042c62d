/*
 * Exercises RecordDrillDown on a demo company: ReadKey turns the text of a grid cell into the key
 * of its record, and Target names the screen to open for it. The fixture inserts a requisition and
 * an order straight into the database, then signs on, and the first test reads them back through
 * views linked to that connection. The second test rewrites menu switches in the settings file the
 * connection names and asks the same connection for the target again after each change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "demo/DemoInstaller.h"
#include "frame/AccpacConnection.h"
#include "frame/ErpScreenServices.h"
#include "platform/erp/Installation.h"
#include "platform/os/ProfileStrings.h"
#include "platform/store/Database.h"
#include "platform/ui/AccpacDataSource.h"
#include "range/RecordDrillDown.h"
#include "testsupport/DemoConnection.h"
#include "testsupport/DemoTemplate.h"

namespace qz::testing {
namespace {

// A signed-on connection on a demo copy holding one requisition and one purchase order.
class RecordDrillDownTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string& root = demo_.Root();
        platform::erp::Installation installation(root);
        {
            // The inner block ends the life of the writing handle before the services and the
            // connection are made.
            platform::store::Database db(
                installation.CompanyDatabasePath(demo::DemoInstaller::kCompanyId),
                platform::store::OpenMode::ReadWrite);
            db.Exec("INSERT INTO PORQNH (RQNHSEQ, RQNNUMBER) VALUES (700001, 'RQ-TEST-1')");
            db.Exec("INSERT INTO POPORH1 (PORHSEQ, PONUMBER) VALUES (800001, 'PO-TEST-1')");
        }
        services = MakeErpScreenServices(root, nullptr);
        connection = testsupport::DemoConnection(services, root, "QZ6102", 20261217);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // connection that did not sign on.
        ASSERT_TRUE(connection->INICreate());
    }
    // The view and the link are set before SetActive, which needs both. The caller owns the
    // source, and as a local of the test it is destroyed before the fixture's connection whose
    // link it uses.
    std::unique_ptr<platform::ui::AccpacDataSource> Source(const std::string& viewId) {
        auto source = std::make_unique<platform::ui::AccpacDataSource>("ds" + viewId, -1);
        source->SetViewID(viewId);
        source->SetDBLink(connection->CompanyDBLinkRO()->ViewOpener());
        source->SetActive(true);
        return source;
    }
    void Switch(const char* uiId, const char* value) {
        // Null and "" must stay apart: null becomes nullopt and means no such key, while "" is a
        // key that is present with an empty value.
        const std::optional<std::string_view> given =
            value != nullptr ? std::optional<std::string_view>(value) : std::nullopt;
        platform::os::WritePrivateProfileString("MENU", uiId, given,
                                                connection->Paths().SettingsFilePath());
    }

    // Members are destroyed in reverse order, so the connection goes first, then the services, and
    // the demo copy they work on goes last.
    testsupport::DemoCopy demo_;
    ScreenServices services;
    std::unique_ptr<AccpacConnection> connection;
};

TEST_F(RecordDrillDownTest, ReadsTheRecordOfTheCellAndPassesItsKey) {
    auto requisitions = Source("PO0760");
    auto orders = Source("PO0620");
    auto items = Source("IC0310");
    const std::string item =
        demo_.Query("SELECT ITEMNO FROM ICITEM ORDER BY ITEMNO LIMIT 1").front();
    // The cell holds the number people see, and the key is the record's sequence: RQ-TEST-1 gives
    // 700001. An item is its own key.
    EXPECT_EQ(RecordDrillDown::kRequisition.ReadKey(*requisitions, "RQ-TEST-1"), "700001");
    EXPECT_EQ(RecordDrillDown::kPurchaseOrder.ReadKey(*orders, "PO-TEST-1"), "800001");
    EXPECT_EQ(RecordDrillDown::kItem.ReadKey(*items, item), item);
    // A blank cell and a number that no longer reads open nothing.
    EXPECT_EQ(RecordDrillDown::kRequisition.ReadKey(*requisitions, "  "), std::nullopt);
    EXPECT_EQ(RecordDrillDown::kPurchaseOrder.ReadKey(*orders, "PO-GONE"), std::nullopt);
    EXPECT_EQ(std::string(RecordDrillDown::kItem.parameter), "ITEMNO");
}

TEST_F(RecordDrillDownTest, TheFamilyScreenOpensWhileItsMenuSwitchIsOn) {
    struct Case {
        const RecordDrillDown& drillDown;
        const char* uiId;
        const char* value;  // nullptr: no such key
        const char* target;
    };
    // "No" in either letter case leads to the other screen, such as PO1210. "Yes", an empty value
    // and a missing key all give the QZ screen. The requisition gives PO1110 even with QZ6202 set
    // to "Yes".
    const Case cases[] = {
        {RecordDrillDown::kPurchaseOrder, "QZ6202", "No", "PO1210"},
        {RecordDrillDown::kPurchaseOrder, "QZ6202", "Yes", "QZ6202"},
        {RecordDrillDown::kPurchaseOrder, "QZ6202", nullptr, "QZ6202"},
        {RecordDrillDown::kItem, "QZ6201", "no", "IC1110"},
        {RecordDrillDown::kItem, "QZ6201", "", "QZ6201"},
        {RecordDrillDown::kRequisition, "QZ6202", "Yes", "PO1110"},
    };
    for (const Case& c : cases) {
        // The connection stays the same throughout, so Target has to follow the file as it is now:
        // QZ6202 goes from "No" to "Yes" and the answer from PO1210 to QZ6202.
        Switch(c.uiId, c.value);
        EXPECT_EQ(c.drillDown.Target(*connection), c.target)
            << c.uiId << "=" << (c.value ? c.value : "(missing)");
    }
}

}  // namespace
}  // namespace qz::testing
