#include <gtest/gtest.h>

#include "ShipOrdersFixture.h"
#include "desktop/ControlRegistry.h"
#include "desktop/Desk.h"
#include "desktop/ErpSignOn.h"
#include "desktop/screens/ScreenControlHost.h"
#include "platform/erp/PasswordHash.h"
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

// Plays a script with qzdesk on the demo copy as ADMIN; answers the exit code.
int PlayScript(DemoCopy& demo, const std::string& script, std::ostringstream& out,
               std::ostringstream& err) {
    const auto rules = DemoRules(demo.Root());
    qz::desktop::ControlRegistry controls;
    qz::desktop::ScreenControlHost::RegisterScreens(
        controls, [&rules](const qz::desktop::DeskContext& context) {
            return qz::MakeErpScreenServices(context.root, context.ui, {}, rules.get());
        });
    platform::os::FixedClock clock(kSessionDate, 120000);
    qz::desktop::ErpSignOn signOn(demo.Root(), clock);
    return qz::desktop::Desk(controls, signOn, out, err)
        .Run({demo.Root(), "SAMLTD", "ADMIN", "QZ6101", script},
             [] { return std::optional<std::string>(demo::DemoPassword()); });
}

TEST(ShipOrdersDeskTest, DemoScriptShipsTheDemoCompanysOrders) {
    if (ProjectResources().empty() || !fs::exists(DemoScript()))
        GTEST_SKIP() << "no project folder";
    DemoCopy demo;
    std::ostringstream out, err;
    const int before = demo.Count("OESHIH");
    const int exit = PlayScript(demo, DemoScript(), out, err);
    EXPECT_EQ(exit, qz::desktop::kExitDone) << out.str() << err.str();
    EXPECT_GT(demo.Count("OESHIH"), before);
    EXPECT_GT(demo.Count("OEINVH"), 0);
    const std::string printed = out.str();
    EXPECT_NE(printed.find("Ship the selected orders?"), std::string::npos) << printed;
    EXPECT_NE(printed.find("finished"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("\"type\":\"error\""), std::string::npos) << printed;
    EXPECT_TRUE(HasLine(demo.LogLines(), std::string(80, '=')));
}

// The approver is refused with a wrong password; with the right one the run approves every
// document and the password is verified once for the run, not again for each document.
TEST(ShipOrdersDeskTest, ARunChecksTheApproversPasswordOnce) {
    if (ProjectResources().empty()) GTEST_SKIP() << "no project folder";
    DemoCopy demo;
    const std::string script = demo.Root() + "/approver.qzs";
    std::ofstream(script) << "click cmdLoad\n"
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
    std::ostringstream out, err;
    const int before = demo.Count("OESHIH");
    const std::uint64_t verified = platform::erp::PasswordHashVerifications();
    const int exit = PlayScript(demo, script, out, err);
    const std::uint64_t verifications = platform::erp::PasswordHashVerifications() - verified;
    EXPECT_EQ(exit, qz::desktop::kExitDone) << out.str() << err.str();
    EXPECT_NE(out.str().find("The approver password is not correct."), std::string::npos)
        << out.str();
    const int shipped = demo.Count("OESHIH") - before;
    EXPECT_GE(shipped, 2);
    EXPECT_EQ(demo.Query("SELECT count(*) FROM OESHIH WHERE APPROVEBY = 'APPR'").at(0),
              std::to_string(shipped));
    // At most the sign-on, the refused password and the run's one check.
    EXPECT_LE(verifications, 3u);
}

}  // namespace
}  // namespace shipordertest
