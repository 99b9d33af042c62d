/*
 * Plays each screen control in-process against its own copy of the demo installation and checks
 * the lifecycle lines that come out. SetUp fills the control registry, Run signs a user on, opens
 * one screen and plays a script whose one command is close, and Printed boils the output down to a
 * list of event and box kinds. The tests compare that list with kOpenedAndClosed, kRefused or a
 * list of their own. The hook tests first register a screen made to fail, because Run finds a
 * screen by its id in the registry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "deliverables/DeliverableRegistry.h"
#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "desktop/ControlRegistry.h"
#include "desktop/Desk.h"
#include "desktop/ErpSignOn.h"
#include "desktop/erpscreens/ShipToLocationsScreen.h"
#include "desktop/screens/ScreenControlHost.h"
#include "frame/ErpScreenServices.h"
#include "frame/TestScreen.h"
#include "platform/erp/Installation.h"
#include "platform/os/FixedClock.h"
#include "testsupport/DemoTemplate.h"

// The screen controls hosted by the headless desktop on a demo installation.
namespace qz::testing {
namespace {

namespace fs = std::filesystem;
using qz::desktop::ControlRegistry;
using qz::desktop::DeskContext;

// Goes two levels up from QZ_TEST_DATA and into resources, so /p/tests/data gives /p/resources.
// The variable must have no trailing slash, since that would use up one of the two steps. When it
// is unset the answer is an empty path, which does not exist, and SetUp stops there.
std::string ProjectResources() {
    const char* data = std::getenv("QZ_TEST_DATA");
    if (data == nullptr) return {};
    return (fs::path(data).parent_path().parent_path() / "resources").string();
}

// A copy of the demo installation with the project's resources for each test.
class DesktopEndToEndTest : public ::testing::Test {
  protected:
    // A failed assertion here keeps the test body from running, so no test meets an empty registry
    // or root.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(ProjectResources())) << "no resources folder";
        demo_ = std::make_unique<testsupport::DemoCopy>();
        root_ = demo_->Root();
        // The platform control Extended Ship-To Locations hosts, as qzdesk holds it.
        desktop::ShipToLocationsScreen::Register();
        // The services are made only when a control is opened, from the context of that run, so
        // one registration serves every later Run of the test.
        desktop::ScreenControlHost::RegisterScreens(controls_, [](const DeskContext& context) {
            return MakeErpScreenServices(context.root, context.ui);
        });
    }
    // A test screen on the desktop under uiId; its hooks fail as `adjust` sets them up.
    void RegisterTestScreen(const std::string& uiId, ScreenConstants constants,
                            std::function<void(TestScreen&)> adjust) {
        // The factory outlives this call, so it captures constants and adjust by value.
        controls_.Register(
            uiId,
            [constants,
             adjust](const DeskContext& context) -> std::unique_ptr<desktop::HostedControl> {
                auto screen = std::make_unique<TestScreen>(
                    MakeErpScreenServices(context.root, context.ui), constants);
                // The hooks must be set before Initialize, so that the failure they ask for is in
                // place when the screen starts its work.
                adjust(*screen);
                screen->Initialize();
                // The host takes ownership of the screen. The events pointer is dereferenced here,
                // so the context must carry one.
                return std::make_unique<desktop::ScreenControlHost>(std::move(screen),
                                                                    *context.events);
            });
    }

    // Runs qzdesk for the user and screen with a script that asks to close; answers the exit code.
    int Run(const std::string& user, const std::string& uiId) {
        const std::string script = root_ + "/script.txt";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the desk reads it.
        std::ofstream(script) << "close\n";
        // A fixed date and time keep the sign-on independent of the day the tests run.
        platform::os::FixedClock clock(platform::MakeDate(2026, 12, 17), 120000);
        desktop::ErpSignOn signOn(root_, clock);
        // Only out_ is emptied, so Printed sees the last run alone. err_ gathers the text of all
        // runs in the test, which matters when reading a failure message from a loop.
        out_.str("");
        return desktop::Desk(controls_, signOn, out_, err_)
            .Run({root_, "SAMLTD", user, uiId, script},
                 [] { return std::optional<std::string>(demo::DemoPassword()); });
    }
    // The kinds of the lines printed: events by name, "msgbox" for a box, "close" for a close.
    std::vector<std::string> Printed() const {
        // Works line by line in the order printed. The event check comes first, and a line that is
        // neither an event, a box nor a close is dropped, so new kinds of output do not disturb
        // the expected lists.
        std::vector<std::string> printed;
        std::istringstream lines(out_.str());
        for (std::string line; std::getline(lines, line);) {
            const auto at = line.find("\"event\":\"");
            if (at != std::string::npos) {
                // The searched text "event":" is 9 characters long. In
                // {"type":"event","event":"OnUIAppOpened"} it is found at 16, because the first
                // "event" is followed by a comma; the name then starts at 25 and runs 13
                // characters to its closing quote at 38.
                const auto start = at + 9;
                const std::string event = line.substr(start, line.find('"', start) - start);
                // OnUIForceSize tells the size the screen's layout resource gives; not a lifecycle
                // step.
                if (event != "CloseSplashScreen" && event != "OnUIForceSize")
                    printed.push_back(event);
            } else if (line.find("\"type\":\"msgbox\"") != std::string::npos) {
                printed.push_back("msgbox");
            } else if (line.find("\"type\":\"close\"") != std::string::npos) {
                printed.push_back("close");
            }
        }
        return printed;
    }
    // Searches the raw output of the last run, so the text must be given as it looks inside a JSON
    // string, with quotes and backslashes escaped.
    bool Printed(const std::string& text) const {
        return out_.str().find(text) != std::string::npos;
    }

    // Holds the copy that root_ points into, so it has to last as long as the fixture. Tests may
    // delete files in it without touching another test's copy.
    std::unique_ptr<testsupport::DemoCopy> demo_;
    std::string root_;
    // Filled by SetUp and, for a test's own id, by RegisterTestScreen. Every Run builds a new Desk
    // over the same registry.
    ControlRegistry controls_;
    std::ostringstream out_;
    std::ostringstream err_;
};

using Lines = std::vector<std::string>;
// The close line stands in the middle because the script asks to close only after the screen has
// opened; the two closing events follow from it.
const Lines kOpenedAndClosed = {"BeforeUIAppOpened", "OnUIAppOpened", "close", "BeforeUIAppClosed",
                                "OnUIAppClosed"};
// A screen that never opened gives no BeforeUIAppClosed, but OnUIAppClosed still ends the list.
const Lines kRefused = {"BeforeUIAppOpened", "msgbox", "OnUIAppClosed"};

// All screens run one after another on the same copy, so what one leaves in the installation is
// there for the next.
TEST_F(DesktopEndToEndTest, EveryScreenOpensForTheAdministrator) {
    for (const std::string& uiId : DeliverableUiIds()) {
        EXPECT_EQ(Run("ADMIN", uiId), desktop::kExitDone) << uiId << err_.str();
        EXPECT_EQ(Printed(), kOpenedAndClosed) << uiId;
    }
}

// The screens open their data sources before they check their own right: a screen whose views
// the approver may not open refuses there, the others with the no-access message.
TEST_F(DesktopEndToEndTest, EveryScreenButConvertContactsRefusesTheApprover) {
    const std::string noAccess = "You have no right to use this screen";
    const std::string noViews = "The screen could not open its data sources.";
    // The number of texts is also the number of boxes expected. Their order is not checked, only
    // that each text was printed.
    const std::map<std::string, std::vector<std::string>> boxes = {
        {"QZ6101",
         {"You have no right to change the documents Q/Z Ship Orders works on.", noViews}},
        {"QZ6102", {noAccess}},
        {"QZ6103", {noAccess}},
        {"QZ6104", {noAccess}},
        {"QZ6105", {noViews}},
        {"QZ6106", {noAccess}},
        {"QZ6107",
         {"You have no right to change the documents Q/Z Delete Orders works on.", noViews}},
        {"QZ6108", {noAccess}},
    };
    for (const std::string& uiId : DeliverableUiIds()) {
        // This screen opens for the approver too, which ConvertContactsAdmitsEveryUser checks.
        if (uiId == "QZ6109") continue;
        EXPECT_EQ(Run("APPR", uiId), desktop::kExitNotOpened) << uiId;
        // at() throws for an id without an entry, so a screen added to the deliverables needs its
        // boxes listed above.
        const std::vector<std::string>& texts = boxes.at(uiId);
        // For QZ6101 with its two texts this builds BeforeUIAppOpened, msgbox, msgbox,
        // OnUIAppClosed.
        Lines expected = {"BeforeUIAppOpened"};
        expected.insert(expected.end(), texts.size(), "msgbox");
        expected.push_back("OnUIAppClosed");
        EXPECT_EQ(Printed(), expected) << uiId;
        for (const std::string& text : texts) EXPECT_TRUE(Printed(text)) << uiId << ": " << text;
    }
}

TEST_F(DesktopEndToEndTest, AUserWithoutTheScreensRightSeesTheNoAccessMessage) {
    EXPECT_EQ(Run("CLERK", "QZ6101"), desktop::kExitNotOpened);
    EXPECT_EQ(Printed(), kRefused);
    EXPECT_TRUE(Printed("[Q/Z Ship Orders]"));
    EXPECT_EQ(Run("APPR", "QZ6102"), desktop::kExitNotOpened);
    EXPECT_EQ(Printed(), kRefused);
    // The clerk opens the screen that just refused the approver, so the right is checked per user
    // and screen, not per user alone.
    EXPECT_EQ(Run("CLERK", "QZ6102"), desktop::kExitDone);
}

TEST_F(DesktopEndToEndTest, ConvertContactsAdmitsEveryUser) {
    EXPECT_EQ(Run("APPR", "QZ6109"), desktop::kExitDone) << err_.str();
    EXPECT_EQ(Printed(), kOpenedAndClosed);
}

// How many boxes the failed links show is left open: the test fixes only the first and last event
// and asks for at least one box between them.
TEST_F(DesktopEndToEndTest, AMissingCompanyDatabaseStopsAtTheCompanyLinks) {
    fs::remove(platform::erp::Installation(root_).CompanyDatabasePath("SAMLTD"));
    EXPECT_EQ(Run("ADMIN", "QZ6103"), desktop::kExitNotOpened);
    const Lines printed = Printed();
    // front and back are undefined on an empty vector, so the test has to stop here if nothing was
    // printed.
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), "BeforeUIAppOpened");
    EXPECT_EQ(printed.back(), "OnUIAppClosed");
    EXPECT_NE(std::find(printed.begin(), printed.end(), "msgbox"), printed.end());
}

// Here the box comes before BeforeUIAppOpened, so that event is missing from the list, unlike in a
// refusal for want of rights.
TEST_F(DesktopEndToEndTest, AMissingTemplateModuleShowsTheResourcesMissingDisplay) {
    fs::remove_all(fs::path(platform::erp::Installation(root_).ResourcesFolder()) /
                   "ACCPACTmplRes");
    EXPECT_EQ(Run("ADMIN", "QZ6104"), desktop::kExitNotOpened);
    EXPECT_EQ(Printed(), (Lines{"msgbox", "OnUIAppClosed"}));
    EXPECT_TRUE(Printed("Localized resource DLL missing: ACCPACTmplResENG.dll"));
}

// One way for a screen to fail while opening: the user who runs it, the security resource that
// replaces the one in the test constants, the change made to the screen's hooks, and the kinds of
// lines then expected.
struct HookFailure {
    const char* name;
    const char* user;
    std::optional<std::string> securityResource;
    std::function<void(TestScreen&)> adjust;
    Lines printed;
};

// The base is already a Test, so the parameter comes in through WithParamInterface; TestWithParam
// would bring in a second Test base.
class DesktopHookFailureTest : public DesktopEndToEndTest,
                               public ::testing::WithParamInterface<HookFailure> {};

TEST_P(DesktopHookFailureTest, ClosesWithItsBoxAndOnUIAppClosed) {
    ScreenConstants constants = TestConstants();
    constants.securityResource = GetParam().securityResource;
    // Must come before Run, which looks the id up in the registry.
    RegisterTestScreen("QZ7001", constants, GetParam().adjust);
    EXPECT_EQ(Run(GetParam().user, "QZ7001"), desktop::kExitNotOpened);
    EXPECT_EQ(Printed(), GetParam().printed);
}

// Stays below kRefused, which it copies during static initialization; objects in one source file
// are initialized from top to bottom.
const HookFailure kHookFailures[] = {
    {"DataSources", "ADMIN", "QZSHIPOE  ", [](TestScreen& s) { s.openDataSourcesFails = true; },
     kRefused},
    {"InitScreenFalse",
     "ADMIN",
     "QZSHIPOE  ",
     [](TestScreen& s) { s.initScreenAnswer = false; },
     {"BeforeUIAppOpened", "OnUIAppClosed"}},
    // The link's own message comes first, then the frame's box.
    {"AccessTestFails",
     "CLERK",
     "QZ-NOT-A-VALID-RIGHT",
     [](TestScreen&) {},
     {"BeforeUIAppOpened", "msgbox", "msgbox", "OnUIAppClosed"}},
};

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Hooks, DesktopHookFailureTest, ::testing::ValuesIn(kHookFailures),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace qz::testing
