/*
 * Tests the AR1600 screen control on a copy of the demo installation. The fixture signs ADMIN on,
 * installs the control class in the copy's registry, creates the screen by ProgID on a headless
 * host and gives it the sign-on ticket. The tests then drive the screen through its data sources
 * and the controls it places on the host, and compare the outcome with values read by SQL from the
 * company database. Raised events collect in one list, which tests clear before the step they
 * examine. The last test leaves the screen aside and looks the class up through a session.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "desktop/erpscreens/ShipToLocationsScreen.h"
#include "platform/erp/Installation.h"
#include "platform/erp/ScreenClasses.h"
#include "platform/erp/Session.h"
#include "platform/erp/SessionManager.h"
#include "platform/erp/SignOnRegistry.h"
#include "platform/os/Registry.h"
#include "platform/sdk/ControlClasses.h"
#include "platform/sdk/ControlInstaller.h"
#include "platform/store/Database.h"
#include "platform/store/Statement.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/HeadlessServices.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/UserControl.h"
#include "testsupport/DemoTemplate.h"

namespace {

using qz::desktop::ShipToLocationsScreen;
namespace ui = platform::ui;

// The AR1600 class created by its ProgID on a host surface of a signed-on demo copy; every
// event it raises is kept, and BeforeCtlClick answers `status`.
class ShipToLocationsScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ShipToLocationsScreen::Register();
        host.SetServices(headless.Services());
        platform::erp::Installation installation(demo.Root());
        // The ticket's object handle and sign-on id go to the screen below, and the last test uses
        // the same pair to create a session of its own.
        ticket =
            platform::erp::SignOnRegistry(installation)
                .SignOn(demo::DemoInstaller::kCompanyId, "ADMIN", demo::DemoPassword(), 20261217);
        platform::os::Registry registry(platform::os::Registry::InstallationFile(demo.Root()));
        // The class goes into the registry of the demo copy, the same registry object that
        // CreateByProgId receives next. A failed install ends the set-up here, because ASSERT
        // returns from the function.
        ASSERT_TRUE(platform::sdk::ControlInstaller(registry).Install(
            platform::erp::kShipToLocationsClassId, "AR1600.ocx#Version=6", 0));
        screen = platform::sdk::ControlClasses::CreateByProgId(
            registry, platform::erp::kShipToLocationsProgId, host, extender);
        ASSERT_NE(screen, nullptr);
        // The sink reads `status` at the moment of each event, so a test can change the answer
        // between two clicks. The answer travels back to the screen in the pStatus parameter.
        screen->SetEventSink([this](const std::string& event, platform::sdk::EventParameters& p) {
            events.push_back(event);
            if (event == "BeforeCtlClick") {
                clicked.push_back(p.Get("strCtlName").ToText());
                p.Set("pStatus", platform::Variant(status));
            }
        });
        // Handle, sign-on id and server name are all in place before a test calls
        // SetVisible(true), the call after which the tests expect the screen to be open.
        screen->SetObjectHandle(ticket.objectHandle);
        screen->SetSessionID(ticket.signonId);
        screen->SetServerName(demo.Root());
    }
    // Runs the query on a fresh read-only connection to the company database and returns the first
    // column of the first row as text. A query without rows gives an empty string, the same as an
    // empty value.
    std::string Value(const std::string& sql) const {
        platform::store::Database db(platform::erp::Installation(demo.Root())
                                         .CompanyDatabasePath(demo::DemoInstaller::kCompanyId),
                                     platform::store::OpenMode::ReadOnly);
        auto statement = db.Prepare(sql);
        return statement.Step() ? statement.Column(0).ToText() : std::string();
    }

    // Members are destroyed in reverse order, so the screen goes before the host that carries its
    // controls, and the demo copy goes last.
    testsupport::DemoCopy demo;
    ui::HeadlessServices headless;
    ui::UserControl host{"AccpacQZ6108UICtrl"};
    ui::Control& extender = host.Add<ui::PictureBox>("AccpacWrappedControl");
    platform::erp::SignOnTicket ticket;
    std::unique_ptr<platform::sdk::HostedUI> screen;
    std::vector<std::string> events;
    std::vector<std::string> clicked;
    // Answer given to BeforeCtlClick: 0 lets the click run, 1 makes the screen drop it.
    int status = 0;
};

TEST_F(ShipToLocationsScreenTest, OpensLoadsACustomerAndItsLocations) {
    screen->SetVisible(true);
    EXPECT_EQ(events, (std::vector<std::string>{"OnUIForceSize", "OnUIAppOpened"}));
    // The customer comes from ARCSP, not ARCUS, so it has at least one location and ItemAt(0)
    // below has an item to return.
    const std::string customer = Value("SELECT IDCUST FROM ARCSP ORDER BY IDCUST LIMIT 1");
    std::vector<int> reasons;
    // Attached after opening, so `reasons` holds just the changes that setting the customer
    // causes.
    screen->UIDSControl("dsARCUS")->OnRecordChanged = [&](int reason) {
        reasons.push_back(reason);
    };
    // Setting the field's value is enough to load the customer and fill the list; no button is
    // clicked.
    screen->UIAppControl("fecARCSP_Idcust")->SetValue(platform::Variant(customer));
    EXPECT_TRUE(screen->UIDSControl("dsARCUS")->Exists());
    EXPECT_EQ(reasons.back(), ui::AccpacDataSource::kRecordRead);
    const auto& list = dynamic_cast<ui::ListView&>(*screen->UIAppControl("vlARCSP"));
    EXPECT_EQ(std::to_string(list.Count()),
              Value("SELECT COUNT(*) FROM ARCSP WHERE IDCUST = '" + customer + "'"));
    // After the load the location data source stands on the record of the first list item.
    EXPECT_EQ(screen->UIDSControl("dsARCSP")->Field("IDCUSTSHPT").Value().ToText(),
              list.ItemAt(0).key);
    EXPECT_EQ(host.Get("txtNamecust").Text(),
              Value("SELECT NAMECUST FROM ARCUS WHERE IDCUST = '" + customer + "'"));
}

TEST_F(ShipToLocationsScreenTest, TheHostMayDropACommandAndCloseEndsTheScreen) {
    screen->SetVisible(true);
    events.clear();
    // Both clicks are refused, the one on cmdClose too: each raises its Before event, and neither
    // OnUIAppClosed nor AfterCtlClick follows.
    status = 1;
    host.Get("cmdOpen").Click();
    host.Get("cmdClose").Click();
    EXPECT_EQ(clicked, (std::vector<std::string>{"cmdOpen", "cmdClose"}));
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeCtlClick", "BeforeCtlClick"}));
    status = 0;
    events.clear();
    // Now the click is allowed, and the closing event falls between the Before and After events of
    // the same click.
    host.Get("cmdClose").Click();
    EXPECT_EQ(events,
              (std::vector<std::string>{"BeforeCtlClick", "OnUIAppClosed", "AfterCtlClick"}));
}

TEST_F(ShipToLocationsScreenTest, ItsControlsLeaveTheHostWithIt) {
    // More than 8 controls shows that the screen did fill the host, which gives the drop to 1
    // after the reset its meaning.
    const std::size_t before = host.Controls().size();
    EXPECT_GT(before, 8u);
    screen.reset();
    EXPECT_EQ(host.Controls().size(), 1u);  // the extender, which the host owns
    EXPECT_EQ(host.Find("vlARCSP"), nullptr);
}

TEST_F(ShipToLocationsScreenTest, AnUnknownCustomerIsShownAndAHandleNotIssuedOpensNothing) {
    screen->SetVisible(true);
    screen->UIAppControl("fecARCSP_Idcust")->SetValue(platform::Variant(std::string("NOSUCH")));
    EXPECT_FALSE(screen->UIDSControl("dsARCUS")->Exists());
    ASSERT_EQ(headless.messageBoxes.Boxes().size(), 1u);
    EXPECT_EQ(host.Get("lblMessage").Caption(), "There is no customer \"NOSUCH\".");
    // The screen is closed first, so that showing it again is a new attempt to open, this time
    // with a handle no sign-on issued. Hiding it before showing it makes the visibility really
    // change. The expected list is empty: not even OnUIAppOpened may be raised.
    screen->UIAppControl("cmdClose")->Click();
    events.clear();
    screen->SetObjectHandle("forged");
    screen->SetVisible(false);
    screen->SetVisible(true);
    EXPECT_EQ(events, std::vector<std::string>{});
}

TEST_F(ShipToLocationsScreenTest, TheSessionFindsTheClassInTheScreenTable) {
    platform::erp::Installation installation(demo.Root());
    auto session = platform::erp::SessionManager(installation)
                       .CreateSession(ticket.objectHandle, ticket.signonId);
    const auto found = session->LookupUIClass("AR1600");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->classId, platform::erp::kShipToLocationsClassId);
    // The code base is the programs folder, then AR61A, then the control file, with the version
    // appended after a # sign.
    EXPECT_EQ(found->CodeBase(),
              platform::erp::JoinPath(
                  platform::erp::JoinPath(installation.ProgramsFolder(), "AR61A"), "AR1600.ocx") +
                  "#Version=6,1,0,0");
    // Neither a known prefix with another number nor a known number with another prefix finds a
    // class; the lookup answers with an empty optional.
    EXPECT_FALSE(session->LookupUIClass("AR1300").has_value());
    EXPECT_FALSE(session->LookupUIClass("XX1600").has_value());
}

}  // namespace
