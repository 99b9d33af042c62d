/*
 * Runs the order and shipment record screens without a display and compares what they show with
 * rows read straight from the demo database. A launch goes from the fixture through a signed-on
 * Launcher and LaunchUI to RunModalScreen, then through the desktop services to the host the
 * fixture installed, which calls OrderEntryRecordScreen::RunModal. Results come back by two side
 * channels: the ScreenLaunched arguments kept in events_ and the message texts kept in ui_. Both
 * pile up, so a test that launches repeatedly clears them in between. The last two tests drive the
 * control or RunModal directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "desktop/ContainerEvents.h"
#include "desktop/ControlRegistry.h"
#include "desktop/erpscreens/OrderEntryRecordScreen.h"
#include "frame/ErpDesktopServices.h"
#include "platform/erp/Installation.h"
#include "platform/erp/Session.h"
#include "platform/erp/SessionManager.h"
#include "platform/erp/SignOnRegistry.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/store/Database.h"
#include "platform/store/Statement.h"
#include "platform/ui/HeadlessServices.h"
#include "platform/ui/TextBox.h"
#include "support/GlobalsApps.h"
#include "testsupport/DemoTemplate.h"

namespace {

namespace fs = std::filesystem;
using qz::desktop::EventArguments;
using qz::desktop::OrderEntryRecordScreen;

constexpr const char* kShipmentKey = "900001";
constexpr const char* kShipmentNumber = "SH-TEST-1";
constexpr platform::Date kSessionDate = 20261217;

// A copy of the demo installation, made once for the program (the tests only read it), with
// one shipment of two lines for the first order.
class DemoInstallation {
  public:
    // The static is built on the first call, so the copy and the shipment exist before a caller
    // gets the reference. If the constructor throws, the next call tries again.
    static const DemoInstallation& Get() {
        static DemoInstallation instance;
        return instance;
    }
    const std::string& Root() const { return copy_.Root(); }

    // The first column of the first row of a query on the company database.
    std::string Value(const std::string& sql) const {
        // Each query opens a read-only connection of its own. No row gives an empty string, which
        // looks the same as an empty column.
        platform::store::Database db(CompanyDatabase(), platform::store::OpenMode::ReadOnly);
        auto statement = db.Prepare(sql);
        return statement.Step() ? statement.Column(0).ToText() : std::string();
    }

  private:
    DemoInstallation() { AddShipment(); }
    std::string CompanyDatabase() const {
        return platform::erp::Installation(Root()).CompanyDatabasePath(
            demo::DemoInstaller::kCompanyId);
    }
    void AddShipment() {
        platform::store::Database db(CompanyDatabase(), platform::store::OpenMode::ReadWrite);
        // INSERT from SELECT takes the order fields from the row with the lowest ORDUNIQ. The
        // shipment test finds its expected values with the same ORDER BY, so the two must stay in
        // step. An empty OEORDH would insert no shipment.
        db.Exec(
            std::string(
                "INSERT INTO OESHIH (SHIUNIQ, SHINUMBER, ORDNUMBER, ORDUNIQ, CUSTOMER, SHIDATE) ") +
            "SELECT " + kShipmentKey + ", '" + kShipmentNumber +
            "', ORDNUMBER, ORDUNIQ, CUSTOMER, ORDDATE " + "FROM OEORDH ORDER BY ORDUNIQ LIMIT 1");
        // These two rows are what the hosted screen later reports as "2" in txtLines.
        for (int line : {1, 2})
            db.Exec(std::string("INSERT INTO OESHID (SHIUNIQ, LINENUM) VALUES (") + kShipmentKey +
                    ", " + std::to_string(line) + ")");
    }
    testsupport::DemoCopy copy_;
};

class RecordingEvents : public qz::desktop::ContainerEvents {
  public:
    // Other events are dropped. The arguments are copied, so they can be read after the modal
    // screen has gone.
    void Notify(const std::string& event, const EventArguments& arguments) override {
        if (event == "ScreenLaunched") launched.push_back(arguments);
    }
    std::int32_t BeforeCtlClick(const std::string&, const std::string&) override { return 0; }
    std::vector<EventArguments> launched;
};

// A screen of the demo company signed on, launching others through the platform.
class Launcher : public qz::Globals::LaunchTarget {
  public:
    // Signing on comes first: the session is created from the handle and sign-on id of the ticket
    // it issues.
    explicit Launcher(qz::ErpDesktopServices& desktop) : desktop_(desktop) {
        platform::erp::Installation installation(DemoInstallation::Get().Root());
        auto ticket = platform::erp::SignOnRegistry(installation)
                          .SignOn(demo::DemoInstaller::kCompanyId, "ADMIN", demo::DemoPassword(),
                                  kSessionDate);
        session_ = platform::erp::SessionManager(installation)
                       .CreateSession(ticket.objectHandle, ticket.signonId);
    }
    void FireCloseSplashScreen() override {}
    platform::erp::Session& UISession() override { return *session_; }
    std::string ServerName() const override { return DemoInstallation::Get().Root(); }
    long hWnd() const override { return 1; }
    void FireOnLaunchObject(const std::string&, const std::string&, const std::string&) override {}
    std::string RunModalScreen(const qz::Globals::ModalScreenRequest& request) override {
        // An empty optional means no host took the request. Turning it into "no screen" makes a
        // launch that is expected to return "" fail visibly.
        return desktop_.RunModalScreen(request).value_or("no screen");
    }

  private:
    qz::ErpDesktopServices& desktop_;
    std::shared_ptr<platform::erp::Session> session_;
};

class OrderEntryRecordScreenTest : public ::testing::Test {
  protected:
    OrderEntryRecordScreenTest() : desktop_(nullptr, platform::os::WindowSystem()) {
        const qz::desktop::DeskContext context{DemoInstallation::Get().Root(), ui_.Services(),
                                               &events_};
        // The lambda keeps its own copy of the context, but that copy still points at events_, so
        // the host must not be called after the fixture is gone.
        desktop_.SetModalScreenHost([context](const qz::Globals::ModalScreenRequest& request) {
            return OrderEntryRecordScreen::RunModal(request, context);
        });
    }

    // Launches the screen modally with that key, as a drill-down does.
    std::string Launch(const std::string& uiId, const std::string& key) {
        Launcher launcher(desktop_);
        const std::string parameters = platform::sdk::ACCPACSystemManager::PackParameters(
            std::vector<std::string>{"KEY"}, std::vector<std::string>{key});
        return qz::Globals::LaunchUI(uiId, parameters, launcher, true, 0);
    }
    std::string Argument(const std::string& name) const {
        if (events_.launched.size() != 1)
            return "<" + std::to_string(events_.launched.size()) + " launches>";
        for (const auto& [key, value] : events_.launched[0])
            if (key == name) return value;
        return "<none>";
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& box : ui_.messageBoxes.Boxes()) texts.push_back(box.request.text);
        return texts;
    }

    // Declared before desktop_, whose host refers to this object and to events_: members are
    // destroyed in reverse order, so desktop_ goes first.
    platform::ui::HeadlessServices ui_;
    RecordingEvents events_;
    qz::ErpDesktopServices desktop_;
};

TEST_F(OrderEntryRecordScreenTest, TheOrderScreenShowsTheOrderOfTheKey) {
    const auto& demo = DemoInstallation::Get();
    // The highest ORDUNIQ, whereas the added shipment belongs to the lowest.
    const std::string key = demo.Value("SELECT ORDUNIQ FROM OEORDH ORDER BY ORDUNIQ DESC LIMIT 1");
    EXPECT_EQ(Launch("OE1100", key), "");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Argument("ui"), "OE1100");
    EXPECT_EQ(Argument("key"), key);
    EXPECT_EQ(Argument("ORDNUMBER"),
              demo.Value("SELECT ORDNUMBER FROM OEORDH WHERE ORDUNIQ = " + key));
    EXPECT_EQ(Argument("CUSTOMER"),
              demo.Value("SELECT CUSTOMER FROM OEORDH WHERE ORDUNIQ = " + key));
    EXPECT_FALSE(Argument("ORDDATE").empty());
    EXPECT_EQ(Argument("lines"), demo.Value("SELECT COUNT(*) FROM OEORDD WHERE ORDUNIQ = " + key));
}

TEST_F(OrderEntryRecordScreenTest, TheShipmentScreenShowsTheShipmentOfTheKey) {
    const auto& demo = DemoInstallation::Get();
    EXPECT_EQ(Launch("OE2200", kShipmentKey), "");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Argument("SHINUMBER"), kShipmentNumber);
    EXPECT_EQ(Argument("ORDNUMBER"),
              demo.Value("SELECT ORDNUMBER FROM OEORDH ORDER BY ORDUNIQ LIMIT 1"));
    EXPECT_EQ(Argument("CUSTOMER"),
              demo.Value("SELECT CUSTOMER FROM OEORDH ORDER BY ORDUNIQ LIMIT 1"));
}

TEST_F(OrderEntryRecordScreenTest, AKeyOfNoRecordIsShownAndTheFieldsStayEmpty) {
    struct Case {
        const char* uiId;
        std::string key;
        std::string message;
    };
    // The key with a quote and SQL text must be treated as a plain value and come back unaltered
    // in the message; an empty key is reported like an unknown one.
    const std::vector<Case> cases = {
        {"OE1100", "424242", "There is no order with the key \"424242\"."},
        {"OE1100", "12a'; DROP TABLE OEORDH",
         "There is no order with the key \"12a'; DROP TABLE OEORDH\"."},
        {"OE1100", "", "There is no order with the key \"\"."},
        {"OE2200", "424242", "There is no shipment with the key \"424242\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.uiId) + " " + c.key);
        // Argument accepts a single launch and Boxes is compared as a whole list, so leftovers
        // from the previous case would fail this one.
        events_.launched.clear();
        ui_.messageBoxes.Clear();
        EXPECT_EQ(Launch(c.uiId, c.key), "");
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.message});
        EXPECT_EQ(Argument("CUSTOMER"), "");
    }
}

TEST_F(OrderEntryRecordScreenTest, AHostedScreenShowsTheRecordAsReadOnlyFieldsAndCloses) {
    const auto& demo = DemoInstallation::Get();
    qz::desktop::ControlRegistry registry;
    OrderEntryRecordScreen::Register(registry);
    ASSERT_TRUE(registry.Has("OE1100"));
    // The lower-case id must still find the screen, and the cast below proves which class was
    // built.
    std::unique_ptr<qz::desktop::HostedControl> control =
        registry.Create("oe2200", {demo.Root(), ui_.Services(), &events_});
    auto* screen = dynamic_cast<OrderEntryRecordScreen*>(control.get());
    ASSERT_NE(screen, nullptr);
    platform::erp::Installation installation(demo.Root());
    auto ticket =
        platform::erp::SignOnRegistry(installation)
            .SignOn(demo::DemoInstaller::kCompanyId, "ADMIN", demo::DemoPassword(), kSessionDate);
    // Without a Launcher the test hands over the ticket, server and parameters itself, before Show
    // opens the screen with them.
    screen->SetObjectHandle(ticket.objectHandle);
    screen->SetServerName(demo.Root());
    screen->SetSessionID(ticket.signonId);
    screen->SetParameters(platform::sdk::ACCPACSystemManager::PackParameters(
        std::vector<std::string>{"KEY"}, std::vector<std::string>{kShipmentKey}));
    screen->Show();
    ASSERT_TRUE(screen->UIAppIsOpen());
    auto& surface = screen->Surface();
    EXPECT_EQ(surface.Get("lblShipmentNumber").Caption(), "Shipment Number");
    EXPECT_EQ(surface.Get("txtShipmentNumber").Text(), kShipmentNumber);
    EXPECT_TRUE(surface.GetAs<platform::ui::TextBox>("txtShipmentNumber").Locked());
    EXPECT_EQ(surface.Get("txtLines").Text(), "2");
    EXPECT_EQ(surface.Get("lblMessage").Caption(), "");
    surface.Get("cmdClose").Click();
    EXPECT_FALSE(screen->UIAppIsOpen());
}

TEST_F(OrderEntryRecordScreenTest, AnotherClassIsLeftToOtherHostsAndAHandleNotIssuedOpensNothing) {
    qz::Globals::ModalScreenRequest request;
    request.className = "AccpacOE1200UICtrl";
    // No value tells the caller that this class is not handled here, unlike an empty string, which
    // means the request was taken.
    EXPECT_FALSE(OrderEntryRecordScreen::RunModal(request, {}).has_value());
    request.className = "ACCPACOE1100UICTRL";
    // No sign-on issued this handle. The request still counts as handled: it returns an empty
    // string, shows one message box and reports an empty order number.
    request.objectHandle = "forged";
    request.serverName = DemoInstallation::Get().Root();
    request.parameters = "KEY=1\n";
    EXPECT_EQ(OrderEntryRecordScreen::RunModal(request, {"", ui_.Services(), &events_}),
              std::optional<std::string>(""));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Argument("ORDNUMBER"), "");
}

}  // namespace
