/*
 * Tests the about form against fake platform services. A virtual clock drives the timers of its
 * two links, a scripted modal host takes the place of showing the form, and the fake desktop
 * records shell requests and saved placements. Most tests build the form directly and hand it the
 * connection, from which it takes its texts; one goes through the connection's ShowAboutBox.
 */
#include <gtest/gtest.h>

#include "frame/AccpacConnection.h"
#include "frame/FrameFakes.h"
#include "frame/PeripheryFakes.h"
#include "frame/frmAbout.h"
#include "platform/ui/ScriptedModalHost.h"
#include "platform/ui/VirtualClock.h"

namespace qz::testing {
namespace {

namespace ui = platform::ui;

class AboutBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clock, modal host and desktop are plugged into the fakes before Services() is called for
        // the connection.
        fakes.ui.clock = &clock;
        fakes.ui.modalForms = &modal;
        fakes.desktop = desktop;
        connection = std::make_unique<AccpacConnection>(fakes.Services());
        connection->SetSession(fakes.managers->session);
        // Texts are looked up by number. The form's caption is text 22018 with %s replaced by text
        // 101, which gives "About Q/Z Tools".
        connection->SetResApp(std::make_shared<FakeResource>(
            "QZ61AENGClient",
            std::map<long, std::string>{{101, "Q/Z Tools"}, {22018, "About %s"}}));
        connection->SetResUI(std::make_shared<FakeResource>("AccpacQZ6101ENG"));
        connection->SetResTmpl(std::make_shared<FakeResource>("ACCPACTmplResENG"));
    }
    ui::VirtualClock clock;
    ui::ScriptedModalHost modal;
    FakePlatform fakes;
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    std::unique_ptr<AccpacConnection> connection;
};

TEST_F(AboutBoxTest, ALinkUnderlinesUnderTheMouseAndTurnsPlainOnceTheMouseHasLeft) {
    frmAbout about(&fakes.ui);
    about.SetConAccpac(connection.get());
    EXPECT_EQ(about.Caption(), "About Q/Z Tools");
    std::pair<double, double> mouse{2000, 950};
    // The lambda captures `mouse` by reference, so assigning to it later moves the mouse the form
    // sees.
    about.mousePosition = [&] { return std::optional(mouse); };
    ui::TextBox& link = about.HomePageLink();
    about.LinkMouseMove(link);
    EXPECT_TRUE(about.IsUnderlined(link));
    EXPECT_FALSE(about.IsUnderlined(about.LatestVersionLink()));
    // The first tick comes at 100 with the mouse still over the link, so the underline stays.
    // After the mouse moves away nothing changes until the next tick: at 199 the link is still
    // underlined, at 200 it turns plain and its timer stops.
    clock.Advance(100);
    EXPECT_TRUE(about.IsUnderlined(link));
    mouse = {2000, 1400};
    clock.Advance(99);
    EXPECT_TRUE(about.IsUnderlined(link));
    clock.Advance(1);
    EXPECT_FALSE(about.IsUnderlined(link));
    EXPECT_FALSE(about.Get("timerHomePage").Enabled());
}

TEST_F(AboutBoxTest, LosingTheFocusLeavesTheLinkPlainWithItsTimerStopped) {
    frmAbout about(&fakes.ui);
    about.SetConAccpac(connection.get());
    ui::TextBox& link = about.LatestVersionLink();
    about.LinkMouseMove(link);
    // Losing the focus acts at once, without waiting for a tick. The 500 added afterwards would
    // bring out a tick that was still pending.
    about.LinkLostFocus(link);
    EXPECT_FALSE(about.IsUnderlined(link));
    EXPECT_FALSE(about.Get("timerLatestVersion").Enabled());
    clock.Advance(500);
    EXPECT_FALSE(about.IsUnderlined(link));
}

TEST_F(AboutBoxTest, WithoutProductTextsOneMessageIsShownAndTheDesignTextsStay) {
    // The resource is removed before the form gets the connection, so the form finds no texts to
    // load and reports this once.
    connection->SetResApp(nullptr);
    frmAbout about(&fakes.ui);
    about.SetConAccpac(connection.get());
    const auto shown = fakes.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "frmAbout: conAccpac.ResApp is set to nothing in conAccpac. Cannot load language "
              "translations.");
    EXPECT_EQ(about.HomePageLink().Text(), "");
}

TEST_F(AboutBoxTest, TheCloseBoxActsAsOkAndThePlacementIsSaved) {
    // Nothing is queued for the first showing, while the second has a click on cmdOK scripted;
    // both must return. The placement is looked up under the key QZ/frmAbout.
    connection->ShowAboutBox();
    EXPECT_EQ(modal.Shown(), (std::vector<std::string>{"frmAbout"}));
    EXPECT_EQ(desktop->saved.count("QZ/frmAbout"), 1u);
    modal.Queue("frmAbout", [](ui::Form& form) { form.Get("cmdOK").Click(); });
    connection->ShowAboutBox();
    EXPECT_EQ(modal.Shown().size(), 2u);
}

TEST_F(AboutBoxTest, ClickingALinkOpensItsPage) {
    frmAbout about(&fakes.ui);
    about.SetConAccpac(connection.get());
    connection->SetResApp(std::make_shared<FakeResource>(
        "QZ61AENGClient", std::map<long, std::string>{{110, "https://home.example.com"},
                                                      {111, "latest.example.com"}}));
    about.LinkClick(about.LatestVersionLink());
    about.LinkClick(about.HomePageLink());
    ASSERT_EQ(desktop->shell.Requests().size(), 2u);
    EXPECT_EQ(desktop->shell.Requests()[0].path, "http://latest.example.com");
    EXPECT_EQ(desktop->shell.Requests()[1].path, "https://home.example.com");
}

}  // namespace
}  // namespace qz::testing
