/*
 * Runs code that depends on an open session against a real one: the error handler, the saved
 * layout of a grid and the customize box. The fixture signs on as ADMIN for each test and gives
 * the session a message sink built on scripted boxes. The error handler test passes it the same
 * boxes, so what would stop for a user becomes a list to assert on. State carries over between the
 * steps of a test on purpose: a drained message queue, a stored column order or an added text file
 * decides what the next call does.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "erp/ErpFixture.h"
#include "platform/erp/SessionServices.h"
#include "platform/sdk/ACCPACControls.h"
#include "platform/sdk/ACCPACCustCtls.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/sdk/ACCPACUICustomizeBox.h"
#include "platform/sdk/ScriptedCustomizeBox.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/MessageBoxSink.h"
#include "platform/ui/ScriptedMessageBoxes.h"
#include "platform/ui/SessionGridLayoutStore.h"
#include "platform/ui/UserControl.h"

namespace {

using namespace platform;
using namespace platform::sdk;

class SessionServicesTest : public erptest::ErpTest {
  protected:
    void SetUp() override {
        session_ = OpenSession("ADMIN");
        // A failed assertion in SetUp keeps the test body from running, so the tests can use
        // session_ without checking it again.
        ASSERT_TRUE(session_ && session_->IsOpened());
        erp::SessionServices services;
        services.messages = &sink_;
        session_->SetServices(services);
    }
    std::shared_ptr<erp::Session> session_;
    ui::ScriptedMessageBoxes boxes_;
    // Built from boxes_, which must therefore stay declared above it: members are initialized in
    // declaration order.
    ui::MessageBoxSink sink_{boxes_};
};

TEST_F(SessionServicesTest, ErrorHandlerShowsTheSessionsMessagesInsteadOfItsOwnBox) {
    session_->Errors().Put("Order 12 is on hold.", Severity::Error);
    ErrorHandlerContext context{nullptr, session_.get(), nullptr, &boxes_};
    const PlatformError failure(1000, "OE0520", "Insert failed.");
    // The queued text wins over the failure's own "Insert failed.", and showing it empties the
    // queue. That is why the same call with the same arguments takes the other path the second
    // time.
    ACCPACSystemManager::StdACCPACErrorHandler(context, failure, true, true);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_NE(boxes_.Boxes()[0].request.text.find("Order 12 is on hold."), std::string::npos);
    EXPECT_EQ(boxes_.Boxes()[0].request.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(session_->Errors().Count(), 0);
    ACCPACSystemManager::StdACCPACErrorHandler(context, failure, true, true);  // now its own box
    ASSERT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_EQ(boxes_.Boxes()[1].request.text, "Localized resources aren't available.");
}

TEST_F(SessionServicesTest, GridLayoutIsKeptPerUserInThePropertyStore) {
    auto store = std::make_shared<ui::SessionGridLayoutStore>(*session_);
    ui::UserControl surface("AccpacQZ6101UICtrl");
    auto& grid = surface.Add<ui::AccpacGrid>("agOrders");
    grid.SetColumnCount(3);
    grid.BindSession(store);
    // No save is called after the move, so the stored value read next comes from the grid itself.
    grid.UserMoveColumn(2, 0);
    ASSERT_TRUE(store->Get("agOrders_O").has_value());
    EXPECT_EQ(store->Get("agOrders_O")->size(), 12u);

    auto& again = surface.Add<ui::AccpacGrid>("agOrders", 1);
    again.SetColumnCount(3);
    again.BindSession(store);
    // The order lists the column at each position: moving column 2 to the front of 0, 1, 2 gives
    // 2, 0, 1. The second grid has index 1 but the same name, and it picks up what the first one
    // stored.
    EXPECT_EQ(again.DisplayOrder(), (std::vector<int>{2, 0, 1}));
    store->Delete("agOrders_O");
    EXPECT_FALSE(store->Get("agOrders_O").has_value());
}

TEST_F(SessionServicesTest, CustomizeBoxRunsForAnOpenSession) {
    erp::ResourceModule* noTexts = nullptr;
    ui::UserControl surface("ctl");
    auto& button = surface.Add<ui::CommandButton>("cmdLoad");
    ACCPACControls controls;
    ACCPACCustCtls customizable;
    customizable.Add(controls.Add(button));
    ScriptedCustomizeBox script;
    ACCPACUICustomizeBox box(&script);
    EXPECT_FALSE(
        box.Init(customizable, session_.get(), surface, noTexts, ""));  // no template texts
    const testsupport::ScratchFolder folder("qzsdk-");
    std::filesystem::create_directories(std::filesystem::path(folder.Path()) / "ACCPACTmplRes");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(std::filesystem::path(folder.Path()) / "ACCPACTmplRes" / "ENG.txt")
        << "101\tWarning\n";
    const auto texts = erp::ResourceModule::Load(folder.Path(), "ACCPACTmplRes", "ENG");
    ASSERT_TRUE(box.Init(customizable, session_.get(), surface, &texts, "DEFAULT"));
    // Must be queued before Show, because the script answers at once and treats an empty queue as
    // a cancel.
    script.QueueProfile("CLERKS");
    box.Show();
    EXPECT_EQ(box.WorkingProfile(), "CLERKS");
    EXPECT_EQ(script.Boxes().at(0).controlKeys, std::vector<std::string>{"cmdLoad"});
}

}  // namespace
