#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "deliverables/DeliverableRegistry.h"
#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "frame/CreditApproverCheck.h"
#include "frame/ErpScreenServices.h"
#include "platform/business/BusinessRules.h"
#include "platform/erp/Installation.h"
#include "platform/erp/SignOnRegistry.h"
#include "platform/store/ViewRules.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/HeadlessServices.h"
#include "range/RangeModule.h"
#include "screens/shiporders/ShipOrdersScreen.h"
#include "testsupport/DemoTemplate.h"
#include "testsupport/FaultyRules.h"
#include "testsupport/ScreenDeskRun.h"

// Ship Orders' runs under faults of the views that no user can cause (testsupport/FaultyRules.h),
// in-process: the control opened on a copy of the demo installation whose rules carry the
// fault, and a run of its first rows. What a user does is played through qzdesk instead.
namespace shipordertest {

namespace fs = std::filesystem;

using testsupport::DemoCopy;
using testsupport::DemoTemplateRoot;

inline constexpr platform::Date kSessionDate = 20261217;

// The Ship Orders control on a demo copy, its rules changed before it opens.
class FaultyShipOrders {
  public:
    using AdjustRules = std::function<void(platform::store::RuleRegistry&)>;
    // Runs on the installation after the sign-on, before the screen opens.
    using BeforeShow = std::function<void(const std::string& root)>;

    explicit FaultyShipOrders(const AdjustRules& adjustRules = {},
                              const BeforeShow& beforeShow = {}) {
        platform::business::RegisterBusinessRules(
            rules_, {qz::MakeCreditApproverCheck(platform::erp::Installation(demo_.Root()),
                                                 demo::DemoInstaller::kCompanyId)});
        if (adjustRules) adjustRules(rules_);
        auto control = qz::CreateControlByUiId(
            "QZ6101", qz::MakeErpScreenServices(demo_.Root(), ui.Services(), {}, &rules_));
        screen_.reset(dynamic_cast<qz::ShipOrdersScreen*>(control.release()));
        platform::erp::SignOnRegistry registry{platform::erp::Installation(demo_.Root())};
        const auto ticket = registry.SignOn(demo::DemoInstaller::kCompanyId, "ADMIN",
                                            demo::DemoPassword(), kSessionDate);
        if (beforeShow) beforeShow(demo_.Root());
        screen_->SetObjectHandle(ticket.objectHandle);
        screen_->SetServerName(demo_.Root());
        screen_->SetSessionID(ticket.signonId);
        screen_->Show();
        ui.messageLoop.RunUntilIdle();
    }
    ~FaultyShipOrders() {
        if (screen_->UIAppIsOpen()) platform::GuardedStep("test", [&] { screen_->CloseUIApp(); });
        platform::GuardedStep("test", [&] { screen_->Terminate(); });
    }

    qz::ShipOrdersScreen& Screen() { return *screen_; }
    const DemoCopy& Demo() const { return demo_; }
    // Loads and ticks the first `count` rows.
    void LoadAndTick(int count) {
        Click("cmdLoad");
        for (int row = 0; row < count && row < Rows(); ++row)
            Grid().UserClickCell(qz::RangeModule::kColumnInclude, row);
    }
    // LoadAndTick, and the ticked rows' invoices asked for.
    void LoadAndTickForInvoices(int count) {
        LoadAndTick(count);
        Click("cmdInvoiceAll");
    }
    // Process with the confirmation answered Yes.
    void Process() {
        ui.messageBoxes.Queue(platform::ui::MsgResult::Yes);
        Click("cmdProcess");
    }
    int Rows() { return Grid().RowCount(); }
    bool Ticked(int row) { return screen_->ApplOE()->Included(row); }
    // A cell's text without the blanks that pad it.
    std::string Cell(int column, int row) {
        std::string text = Grid().CellText(column, row);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    std::vector<std::string> Logged() const { return demo_.LogLines(); }

    platform::ui::HeadlessServices ui;

  private:
    platform::ui::AccpacGrid& Grid() {
        return screen_->Surface().GetAs<platform::ui::AccpacGrid>("agOrders");
    }
    void Click(const std::string& key) {
        screen_->Surface().GetByKey(key).Click();
        ui.messageLoop.RunUntilIdle();
    }

    DemoCopy demo_;
    platform::store::RuleRegistry rules_;
    std::unique_ptr<qz::ShipOrdersScreen> screen_;
};

// Each test opens the screen with one view's rules replaced by wrap(its business rules).
class ShipOrdersFaultFixture : public ::testing::Test {
  protected:
    using Wrap =
        std::function<std::shared_ptr<platform::store::ViewRules>(platform::store::ViewRules*)>;

    void SetUp() override { ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), ""); }
    void OpenWithRules(const std::string& viewId, const Wrap& wrap) {
        screen_ = std::make_unique<FaultyShipOrders>(
            [this, viewId, wrap](platform::store::RuleRegistry& rules) {
                testsupport::WrapViewRules(rules, keptRules_, viewId, wrap);
            });
        ASSERT_TRUE(Faulty().Screen().UIAppIsOpen());
    }
    FaultyShipOrders& Faulty() { return *screen_; }

  private:
    platform::store::RuleRegistry keptRules_;
    std::unique_ptr<FaultyShipOrders> screen_;
};

inline bool HasLine(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

}  // namespace shipordertest
