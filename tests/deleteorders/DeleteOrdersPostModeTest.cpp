// The [Vantrell Delete Orders] PostMode switch of the shared settings file sets post mode 10 on
// every view of the order set; off, missing or in another section, no view is touched.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "deliverables/DeliverableRegistry.h"
#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "frame/ErpScreenServices.h"
#include "platform/business/BusinessRules.h"
#include "platform/erp/Installation.h"
#include "platform/erp/SignOnRegistry.h"
#include "platform/os/ProfileStrings.h"
#include "platform/store/View.h"
#include "platform/store/ViewRules.h"
#include "platform/ui/HeadlessServices.h"
#include "screens/deleteorders/DeleteOrdersScreen.h"
#include "testsupport/DemoTemplate.h"

namespace {

// Passed to the sign-on below, written as year, month and day: 20261217 is 17 December 2026.
constexpr platform::Date kSessionDate = 20261217;

// The post modes of the order set's views once the screen has opened with that switch.
std::vector<int> PostModesWithSwitch(const char* section, const char* value) {
    // Each call works on a new copy of the demo, so the switch written for one case cannot reach
    // the next.
    testsupport::DemoCopy demo;
    // The settings file is written before the screen is created and opened, so the switch is in
    // place whenever the screen reads it.
    platform::os::WritePrivateProfileString(
        std::string(section), std::string("PostMode"), std::string(value),
        demo.Root() + "/SharedData/COMPANY/VantrellProductivityTools.ini");
    platform::ui::HeadlessServices ui;
    // Declared before the control, which is handed its address: locals are destroyed in reverse
    // order, so the registry outlives the control.
    platform::store::RuleRegistry rules;
    platform::business::RegisterBusinessRules(rules);
    auto control = qz::CreateControlByUiId(
        "QZ6107", qz::MakeErpScreenServices(demo.Root(), ui.Services(), {}, &rules));
    auto* screen = dynamic_cast<qz::DeleteOrdersScreen*>(control.get());
    if (screen == nullptr) return {};
    platform::erp::SignOnRegistry registry{platform::erp::Installation(demo.Root())};
    const auto ticket = registry.SignOn(demo::DemoInstaller::kCompanyId, "ADMIN",
                                        demo::DemoPassword(), kSessionDate);
    screen->SetObjectHandle(ticket.objectHandle);
    screen->SetServerName(demo.Root());
    screen->SetSessionID(ticket.signonId);
    screen->Show();
    // Runs what Show left queued, so the modes are read only once the opening has settled.
    ui.messageLoop.RunUntilIdle();
    // Filled before the screen is closed. An absent order set or view adds no entry, so it shows
    // up as a list shorter than 13.
    std::vector<int> modes;
    if (const qz::OEOrder* set = screen->OrderSet())
        for (const std::string& id : qz::OEOrder::ViewIds())
            if (const platform::store::View* view = set->view(id))
                modes.push_back(view->PostMode());
    platform::GuardedStep("test", [&] { screen->CloseUIApp(); });
    platform::GuardedStep("test", [&] { screen->Terminate(); });
    return modes;
}

TEST(DeleteOrdersPostModeTest, TheSwitchSetsPostModeOnEveryOrderView) {
    // The last case has the right key and a value that means on, but in another section, so it
    // expects 0 like No and the empty value.
    const struct {
        const char* section;
        const char* value;
        int expected;
    } cases[] = {{"Vantrell Delete Orders", "Yes", 10}, {"Vantrell Delete Orders", "true", 10},
                 {"Vantrell Delete Orders", "1", 10},   {"Vantrell Delete Orders", "No", 0},
                 {"Vantrell Delete Orders", "", 0},     {"ShipOrders", "Yes", 0}};
    for (const auto& c : cases) {
        const std::vector<int> modes = PostModesWithSwitch(c.section, c.value);
        // Stops on a short list; with an empty one the loop below would pass without comparing a
        // single mode.
        ASSERT_EQ(modes.size(), 13u) << c.section << " " << c.value;
        for (int mode : modes) EXPECT_EQ(mode, c.expected) << c.section << " " << c.value;
    }
}

}  // namespace
