/*
 * Runs the Ship Orders control inside the test process and gives tests short calls to act on it as
 * a user would. The harness copies the demo installation, registers the business rules for it,
 * signs a user on, passes the ticket to the screen and shows it, so a test starts with the screen
 * already opened. Clicks and entries go through the screen's surface, while message boxes, shell
 * calls and modal screens are recorded for the test to read. Answers to message boxes must be
 * queued before the click that raises them.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "deliverables/DeliverableRegistry.h"
#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "frame/CreditApproverCheck.h"
#include "frame/ErpDesktopServices.h"
#include "frame/ErpScreenServices.h"
#include "platform/business/BusinessRules.h"
#include "platform/erp/Installation.h"
#include "platform/erp/SignOnRegistry.h"
#include "platform/os/RecordingShell.h"
#include "platform/os/WindowSystem.h"
#include "platform/store/Database.h"
#include "platform/store/Statement.h"
#include "platform/store/ViewRules.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/HeadlessServices.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageLoop.h"
#include "range/RangeModule.h"
#include "screens/shiporders/ShipOrdersScreen.h"
#include "support/GlobalsApps.h"
#include "testsupport/DemoTemplate.h"

// A demo installation with the project's resources, and the Ship Orders screen opened on it.
namespace shipordertest {

namespace fs = std::filesystem;

// Fixed, so that the sign-on does not depend on the day the tests run.
inline constexpr platform::Date kSessionDate = 20261217;
// The grid column that ticks an order for the run.
inline constexpr int kShip = qz::RangeModule::kColumnInclude;

// Goes up two levels from QZ_TEST_DATA, so /w/tests/data gives /w/resources. A trailing slash
// would count as one of the two levels. With the variable unset the answer is an empty path, which
// does not exist, so a caller's existence check fails.
inline std::string ProjectResources() {
    const char* data = std::getenv("QZ_TEST_DATA");
    if (data == nullptr) return {};
    return (fs::path(data).parent_path().parent_path() / "resources").string();
}

using testsupport::DemoCopy;
using testsupport::DemoTemplateRoot;

// The demo desktop that records the screens launched modally instead of showing them.
class LaunchRecordingDesktop : public qz::ErpDesktopServices {
  public:
    using qz::ErpDesktopServices::ErpDesktopServices;
    std::optional<std::string> RunModalScreen(
        const qz::Globals::ModalScreenRequest& request) override {
        launched.push_back(request);
        // An optional that holds an empty string, which differs from an empty optional.
        return std::string();
    }
    std::vector<qz::Globals::ModalScreenRequest> launched;
};

// The business rules of the demo company's views, with its credit approver check.
inline std::unique_ptr<platform::store::RuleRegistry> DemoRules(const std::string& root) {
    // Kept on the heap because the screen services receive a plain pointer to the registry, which
    // must keep its address while the screen lives.
    auto rules = std::make_unique<platform::store::RuleRegistry>();
    platform::business::RegisterBusinessRules(
        *rules, {qz::MakeCreditApproverCheck(platform::erp::Installation(root),
                                             demo::DemoInstaller::kCompanyId)});
    return rules;
}

// The Ship Orders control opened for a user on a copy of the demo installation.
class ShipOrdersHarness {
  public:
    struct Options {
        std::string user = "ADMIN";
        // Changes the views' rules before the screen opens.
        std::function<void(platform::store::RuleRegistry&)> adjustRules;
        // Runs on the installation after the sign-on, before the screen opens.
        std::function<void(const std::string& root)> beforeShow;
    };

    ShipOrdersHarness() : ShipOrdersHarness(Options{}) {}
    // demo_ is declared before rules_, so the copy already exists when its root is passed to
    // DemoRules.
    explicit ShipOrdersHarness(const Options& options) : rules_(DemoRules(demo_.Root())) {
        if (options.adjustRules) options.adjustRules(*rules_);
        auto services = qz::MakeErpScreenServices(demo_.Root(), ui.Services(), {}, rules_.get());
        // The same object is kept in the public member, so a test can read the launched screens
        // after the services have been moved into the control.
        services.desktop = desktop =
            std::make_shared<LaunchRecordingDesktop>(shell, platform::os::WindowSystem());
        auto control = qz::CreateControlByUiId("QZ6101", std::move(services));
        screen_.reset(dynamic_cast<qz::ShipOrdersScreen*>(control.release()));
        platform::erp::SignOnRegistry registry{platform::erp::Installation(demo_.Root())};
        // The sign-on comes before beforeShow, so what that hook changes in the installation meets
        // a user who is already signed on.
        const auto ticket = registry.SignOn(demo::DemoInstaller::kCompanyId, options.user,
                                            demo::DemoPassword(), kSessionDate);
        if (options.beforeShow) options.beforeShow(demo_.Root());
        screen_->SetObjectHandle(ticket.objectHandle);
        screen_->SetServerName(demo_.Root());
        screen_->SetSessionID(ticket.signonId);
        screen_->Show();
        // Handles the messages queued by Show, so the constructor returns with the opening
        // finished.
        ui.messageLoop.RunUntilIdle();
    }
    // Closes the application before terminating the control, and drops the control last. Both
    // steps run through GuardedStep, and closing is skipped when the screen did not open or has
    // already closed.
    ~ShipOrdersHarness() {
        if (screen_ && screen_->UIAppIsOpen())
            platform::GuardedStep("test", [&] { screen_->CloseUIApp(); });
        if (screen_) platform::GuardedStep("test", [&] { screen_->Terminate(); });
        screen_.reset();
    }

    qz::ShipOrdersScreen& Screen() { return *screen_; }
    qz::RangeModule& Engine() { return *screen_->ApplOE(); }
    const DemoCopy& Demo() const { return demo_; }
    platform::ui::AccpacGrid& Grid() {
        return screen_->Surface().GetAs<platform::ui::AccpacGrid>("agOrders");
    }
    // Does not run the message loop: a test that depends on queued work, such as the rows after
    // cmdLoad, calls RunUntilIdle itself.
    void Click(const std::string& key) { screen_->Surface().GetByKey(key).Click(); }
    void Set(const std::string& key, const std::string& text) {
        screen_->Surface().GetByKey(key).Enter(text);
    }

    int Rows() { return Grid().RowCount(); }
    // A cell's text without the blanks that pad it.
    std::string Cell(int column, int row) {
        std::string text = Grid().CellText(column, row);
        // In a cell of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole text is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    std::vector<std::string> Column(int column) {
        std::vector<std::string> cells;
        for (int row = 0; row < Rows(); ++row) cells.push_back(Cell(column, row));
        return cells;
    }
    std::vector<std::string> Orders() { return Column(screen_->OrderColumn()); }
    // Asks the engine for each grid row instead of reading the tick from the cell's text.
    int Ticked() {
        int ticked = 0;
        for (int row = 0; row < Rows(); ++row) ticked += Engine().Included(row) ? 1 : 0;
        return ticked;
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : ui.messageBoxes.Boxes()) texts.push_back(box.request.text);
        return texts;
    }
    bool BoxShown(const std::string& part) const {
        const auto texts = BoxTexts();
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
            return text.find(part) != std::string::npos;
        });
    }
    // Process with the confirmation answered Yes.
    void Process() {
        // The answer has to be waiting before the click, because the confirmation is asked while
        // the click is handled.
        ui.messageBoxes.Queue(platform::ui::MsgResult::Yes);
        Click("cmdProcess");
        ui.messageLoop.RunUntilIdle();
    }

    // Process with an approver and password; answers the number of shipments the run wrote.
    int ProcessWithApprover(const std::string& approver, const std::string& password) {
        // Counted before and after because the copy may already hold shipments: 5 before and 7
        // after answers 2.
        const int before = demo_.Count("OESHIH");
        Set("afecApprovedBy", approver);
        Set("txtPassword", password);
        Process();
        return demo_.Count("OESHIH") - before;
    }

    // Declared ahead of screen_, and so destroyed after it: the control uses these services until
    // its end.
    platform::ui::HeadlessServices ui;
    // Records what the screen opens instead of starting it.
    std::shared_ptr<platform::os::RecordingShell> shell =
        std::make_shared<platform::os::RecordingShell>();
    std::shared_ptr<LaunchRecordingDesktop> desktop;

  private:
    // The order matters: rules_ is built from demo_, and screen_ uses both. Members are destroyed
    // in reverse, so the screen goes first.
    DemoCopy demo_;
    std::unique_ptr<platform::store::RuleRegistry> rules_;
    std::unique_ptr<qz::ShipOrdersScreen> screen_;
};

// Matches a part of a line, so callers need not know the rest of it.
inline bool HasLine(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

}  // namespace shipordertest
