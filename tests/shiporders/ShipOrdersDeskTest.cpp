#include <gtest/gtest.h>

#include "ShipOrdersFixture.h"
#include "desktop/ControlRegistry.h"
#include "desktop/Desk.h"
#include "desktop/ErpSignOn.h"
#include "desktop/screens/ScreenControlHost.h"
#include "platform/os/FixedClock.h"

// The main job: the demo script played by the headless desktop on the demo company.
namespace shipordertest {
namespace {

std::string DemoScript() {
    const char* data = std::getenv("QZ_TEST_DATA");
    return data == nullptr
               ? std::string()
               : (fs::path(data).parent_path().parent_path() / "demo" / "shiporders.qzs").string();
}

TEST(ShipOrdersDeskTest, DemoScriptShipsTheDemoCompanysOrders) {
    if (ProjectResources().empty() || !fs::exists(DemoScript()))
        GTEST_SKIP() << "no project folder";
    DemoCopy demo;
    const auto rules = DemoRules(demo.Root());
    qz::desktop::ControlRegistry controls;
    qz::desktop::ScreenControlHost::RegisterScreens(
        controls, [&rules](const qz::desktop::DeskContext& context) {
            return qz::MakeErpScreenServices(context.root, context.ui, {}, rules.get());
        });
    platform::os::FixedClock clock(kSessionDate, 120000);
    qz::desktop::ErpSignOn signOn(demo.Root(), clock);
    std::ostringstream out, err;
    const int before = demo.Count("OESHIH");
    const int exit = qz::desktop::Desk(controls, signOn, out, err)
                         .Run({demo.Root(), "SAMLTD", "ADMIN", "QZ6101", DemoScript()},
                              [] { return std::optional<std::string>(demo::DemoPassword()); });
    EXPECT_EQ(exit, qz::desktop::kExitDone) << out.str() << err.str();
    EXPECT_GT(demo.Count("OESHIH"), before);
    EXPECT_GT(demo.Count("OEINVH"), 0);
    const std::string printed = out.str();
    EXPECT_NE(printed.find("Ship the selected orders?"), std::string::npos) << printed;
    EXPECT_NE(printed.find("finished"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("\"type\":\"error\""), std::string::npos) << printed;
    EXPECT_TRUE(HasLine(demo.LogLines(), std::string(80, '=')));
}

}  // namespace
}  // namespace shipordertest
