#include <gtest/gtest.h>

#include "ShipOrdersDeskRun.h"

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
    DeskRun run;
    const DemoCopy& demo = run.demo;
    const int before = demo.Count("OESHIH");
    const int invoicesBefore = demo.Count("OEINVH");
    const int exit = run.PlayFile(DemoScript());
    EXPECT_EQ(exit, qz::desktop::kExitDone) << run.printed;
    EXPECT_GT(demo.Count("OESHIH"), before);
    EXPECT_GT(demo.Count("OEINVH"), invoicesBefore);
    const std::string& printed = run.printed;
    EXPECT_NE(printed.find("Ship the selected orders?"), std::string::npos) << printed;
    EXPECT_NE(printed.find("finished"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("\"type\":\"error\""), std::string::npos) << printed;
    EXPECT_TRUE(HasLine(demo.LogLines(), std::string(80, '=')));
}

}  // namespace
}  // namespace shipordertest
