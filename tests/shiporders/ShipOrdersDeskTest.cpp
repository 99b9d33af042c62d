#include <gtest/gtest.h>

#include "ShipOrdersDeskRun.h"
#include "platform/erp/PasswordHash.h"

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

// The approver is refused with a wrong password; with the right one the run approves every
// document and the password is verified once for the run, not again for each document.
TEST(ShipOrdersDeskTest, ARunChecksTheApproversPasswordOnce) {
    if (ProjectResources().empty()) GTEST_SKIP() << "no project folder";
    DeskRun run;
    const DemoCopy& demo = run.demo;
    std::ostringstream script;
    script << "click cmdLoad\n"
              "click cmdSelectAll\n"
              "click cmdInvoiceAll\n"
              "set afecApprovedBy APPR\n"
              "set txtPassword not-the-password\n"
              "answer yes\n"
              "click cmdProcess\n"
              "set txtPassword "
           << demo::DemoPassword()
           << "\n"
              "answer yes\n"
              "click cmdProcess\n";
    const int before = demo.Count("OESHIH");
    const std::uint64_t verified = platform::erp::PasswordHashVerifications();
    const int exit = run.Play(script.str());
    const std::uint64_t verifications = platform::erp::PasswordHashVerifications() - verified;
    EXPECT_EQ(exit, qz::desktop::kExitDone) << run.printed;
    EXPECT_TRUE(run.Printed("The approver password is not correct.")) << run.printed;
    const int shipped = demo.Count("OESHIH") - before;
    EXPECT_GE(shipped, 2);
    EXPECT_EQ(demo.Query("SELECT count(*) FROM OESHIH WHERE APPROVEBY = 'APPR'").at(0),
              std::to_string(shipped));
    // At most the sign-on, the refused password and the run's one check.
    EXPECT_LE(verifications, 3u);
}

}  // namespace
}  // namespace shipordertest
