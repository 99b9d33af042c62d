#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "desktop/ControlRegistry.h"
#include "desktop/ErpSignOn.h"
#include "desktop/deskcontrols/DeskControls.h"
#include "desktop/qt/WindowDesk.h"
#include "platform/base/DateTime.h"
#include "platform/os/FixedClock.h"
#include "platform/store/ViewRules.h"
#include "platform/ui/UserControl.h"
#include "testsupport/DemoTemplate.h"

namespace qz::desktop::qt::testing {

// A copy of the demo installation with the controls registered as qzdesk registers them,
// and the one screen a test opens in its window.
class DemoWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        demo_ = std::make_unique<testsupport::DemoCopy>();
        root_ = demo_->Root();
        signOn_ = std::make_unique<ErpSignOn>(root_, clock_);
        RegisterDeskControls(controls_, rules_, root_, demo::DemoInstaller::kCompanyId);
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
    // Pictures go beside the demo copy, or to QZ_PICTURES when it names a folder to keep them
    // (made when missing).
    std::string PictureFolder() const {
        const char* kept = std::getenv("QZ_PICTURES");
        if (kept == nullptr) return root_ + "/../";
        std::filesystem::create_directories(kept);
        return std::string(kept) + "/";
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
