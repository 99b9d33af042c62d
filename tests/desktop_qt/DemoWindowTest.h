#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "desktop/ControlRegistry.h"
#include "desktop/ErpSignOn.h"
#include "desktop/qt/WindowDesk.h"
#include "desktop/screens/ScreenControlHost.h"
#include "frame/CreditApproverCheck.h"
#include "frame/ErpScreenServices.h"
#include "platform/base/DateTime.h"
#include "platform/business/BusinessRules.h"
#include "platform/erp/Installation.h"
#include "platform/os/FixedClock.h"
#include "platform/store/ViewRules.h"
#include "platform/ui/UserControl.h"
#include "testsupport/DemoTemplate.h"

namespace qz::desktop::qt::testing {

// A copy of the demo installation with the nine screens registered as qzdesk registers them,
// and the one screen a test opens in its window.
class DemoWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        demo_ = std::make_unique<testsupport::DemoCopy>();
        root_ = demo_->Root();
        signOn_ = std::make_unique<ErpSignOn>(root_, clock_);
        platform::business::RegisterBusinessRules(
            rules_, {qz::MakeCreditApproverCheck(platform::erp::Installation(root_),
                                                 demo::DemoInstaller::kCompanyId)});
        ScreenControlHost::RegisterScreens(controls_, [this](const DeskContext& context) {
            return qz::MakeErpScreenServices(context.root, context.ui, {}, &rules_);
        });
    }

    // Opens the screen as ADMIN in its window and shows it.
    ScreenWindow& Open(const std::string& ui) {
        desk_ = std::make_unique<WindowDesk>(controls_, *signOn_, err_);
        EXPECT_TRUE(desk_->Open({root_, demo::DemoInstaller::kCompanyId, "ADMIN", ui}, [] {
            return std::optional<std::string>(demo::DemoPassword());
        })) << err_.str();
        desk_->Window()->show();
        QCoreApplication::processEvents();
        return *desk_->Window();
    }
    platform::ui::UserControl& Surface() {
        return dynamic_cast<platform::ui::UserControl&>(desk_->Control()->Surface());
    }

    std::unique_ptr<testsupport::DemoCopy> demo_;
    std::string root_;
    platform::store::RuleRegistry rules_;
    ControlRegistry controls_;
    std::ostringstream err_;
    platform::os::FixedClock clock_{platform::MakeDate(2026, 12, 17), 120000};
    std::unique_ptr<ErpSignOn> signOn_;
    std::unique_ptr<WindowDesk> desk_;
};

}  // namespace qz::desktop::qt::testing
