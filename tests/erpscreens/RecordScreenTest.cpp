/*
 * Tests RecordScreen for orders, shipments, purchasing documents, items and ship-to locations,
 * opened by one key or by a pair. Records with known keys are added to a shared demo copy, and
 * other expected values are looked up there with SQL, so they follow the data. Launch and
 * LaunchWith pack the parameters, sign on through a Launcher and pass the request by LaunchUI and
 * the desktop services to RecordScreen::RunModal. The outcome is then read from events_ through
 * Argument and from the headless message boxes through Boxes. Those two collect until cleared,
 * which decides where the loops reset them.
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
#include "desktop/erpscreens/RecordScreen.h"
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
using qz::desktop::RecordScreen;

constexpr const char* kShipmentKey = "900001";
constexpr const char* kShipmentNumber = "SH-TEST-1";
constexpr platform::Date kSessionDate = 20261217;

// A copy of the demo installation, made once for the program (the tests only read it), with
// one shipment of two lines for the first order.
class DemoInstallation {
  public:
    static const DemoInstallation& Get() {
        static DemoInstallation instance;
        return instance;
    }
    const std::string& Root() const { return copy_.Root(); }

    // The first column of the first row of a query on the company database.
    std::string Value(const std::string& sql) const {
        platform::store::Database db(CompanyDatabase(), platform::store::OpenMode::ReadOnly);
        auto statement = db.Prepare(sql);
        return statement.Step() ? statement.Column(0).ToText() : std::string();
    }

  private:
    DemoInstallation() {
        AddShipment();
        AddPurchasingDocuments();
    }
    std::string CompanyDatabase() const {
        return platform::erp::Installation(Root()).CompanyDatabasePath(
            demo::DemoInstaller::kCompanyId);
    }
    void AddShipment() {
        platform::store::Database db(CompanyDatabase(), platform::store::OpenMode::ReadWrite);
        // The shipment inherits order number, customer and date from the order with the lowest
        // ORDUNIQ; tests that expect those values must pick the same order. The leading
        // std::string is needed because two string literals cannot be joined with +.
        db.Exec(
            std::string(
                "INSERT INTO OESHIH (SHIUNIQ, SHINUMBER, ORDNUMBER, ORDUNIQ, CUSTOMER, SHIDATE) ") +
            "SELECT " + kShipmentKey + ", '" + kShipmentNumber +
            "', ORDNUMBER, ORDUNIQ, CUSTOMER, ORDDATE " + "FROM OEORDH ORDER BY ORDUNIQ LIMIT 1");
        for (int line : {1, 2})
            db.Exec(std::string("INSERT INTO OESHID (SHIUNIQ, LINENUM) VALUES (") + kShipmentKey +
                    ", " + std::to_string(line) + ")");
    }
    // A requisition of three lines and a purchase order of one.
    void AddPurchasingDocuments() {
        platform::store::Database db(CompanyDatabase(), platform::store::OpenMode::ReadWrite);
        // Vendor V1 here and V2 on the purchase order keep the two documents apart when VDCODE is
        // compared.
        db.Exec(
            "INSERT INTO PORQNH (RQNHSEQ, RQNNUMBER, VDCODE, DATE) VALUES "
            "(700001, 'RQ-TEST-1', 'V1', 20261201)");
        // The number of rows is what matters: the drill-down test expects "3" as the lines
        // argument for this requisition.
        for (int line : {1, 2, 3})
            db.Exec("INSERT INTO PORQNL (RQNHSEQ, RQNLREV) VALUES (700001, " +
                    std::to_string(line) + ")");
        db.Exec(
            "INSERT INTO POPORH1 (PORHSEQ, PONUMBER, VDCODE, DATE) VALUES "
            "(800001, 'PO-TEST-1', 'V2', 20261202)");
        // One line, so both screens that open 800001, PO1210 and QZ6202, must report "1".
        db.Exec("INSERT INTO POPORL (PORHSEQ, PORLREV) VALUES (800001, 1)");
    }
    testsupport::DemoCopy copy_;
};

class RecordingEvents : public qz::desktop::ContainerEvents {
  public:
    void Notify(const std::string& event, const EventArguments& arguments) override {
        if (event == "ScreenLaunched") launched.push_back(arguments);
    }
    std::int32_t BeforeCtlClick(const std::string&, const std::string&) override { return 0; }
    std::vector<EventArguments> launched;
};

// A screen of the demo company signed on, launching others through the platform.
class Launcher : public qz::Globals::LaunchTarget {
  public:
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
        // RunModalScreen gives no value when no host accepts the request; the substitute text
        // keeps that apart from the empty string a finished screen returns.
        return desktop_.RunModalScreen(request).value_or("no screen");
    }

  private:
    qz::ErpDesktopServices& desktop_;
    std::shared_ptr<platform::erp::Session> session_;
};

class RecordScreenTest : public ::testing::Test {
  protected:
    RecordScreenTest() : desktop_(nullptr, platform::os::WindowSystem()) {
        const qz::desktop::DeskContext context{DemoInstallation::Get().Root(), ui_.Services(),
                                               &events_};
        desktop_.SetModalScreenHost([context](const qz::Globals::ModalScreenRequest& request) {
            return RecordScreen::RunModal(request, context);
        });
    }

    // Launches the screen modally with that key, as a drill-down does.
    std::string Launch(const std::string& uiId, const std::string& key,
                       const std::string& parameter = "KEY") {
        // The common case of one parameter. The item screens replace the default name with ITEMNO.
        return LaunchWith(uiId, {parameter}, {key});
    }
    // keys and values are parallel lists: entry i of one names entry i of the other, as CUSTOMER
    // and SHIPTO do for the ship-to screen.
    std::string LaunchWith(const std::string& uiId, const std::vector<std::string>& keys,
                           const std::vector<std::string>& values) {
        Launcher launcher(desktop_);
        const std::string parameters =
            platform::sdk::ACCPACSystemManager::PackParameters(keys, values);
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

    // The order of these members matters: desktop_ holds a host that uses the other two, so it is
    // declared last and destroyed first.
    platform::ui::HeadlessServices ui_;
    RecordingEvents events_;
    qz::ErpDesktopServices desktop_;
};

TEST_F(RecordScreenTest, TheOrderScreenShowsTheOrderOfTheKey) {
    const auto& demo = DemoInstallation::Get();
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

TEST_F(RecordScreenTest, TheShipmentScreenShowsTheShipmentOfTheKey) {
    const auto& demo = DemoInstallation::Get();
    EXPECT_EQ(Launch("OE2200", kShipmentKey), "");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Argument("SHINUMBER"), kShipmentNumber);
    EXPECT_EQ(Argument("ORDNUMBER"),
              demo.Value("SELECT ORDNUMBER FROM OEORDH ORDER BY ORDUNIQ LIMIT 1"));
    EXPECT_EQ(Argument("CUSTOMER"),
              demo.Value("SELECT CUSTOMER FROM OEORDH ORDER BY ORDUNIQ LIMIT 1"));
}

TEST_F(RecordScreenTest, TheDrillDownScreensShowTheRecordOfTheirKey) {
    const auto& demo = DemoInstallation::Get();
    // The value goes between quotes in the next query and must therefore contain no apostrophe.
    const std::string item = demo.Value("SELECT ITEMNO FROM ICITEM ORDER BY ITEMNO LIMIT 1");
    const std::string description =
        demo.Value("SELECT DESC FROM ICITEM WHERE ITEMNO = '" + item + "'");
    struct Case {
        const char* uiId;
        const char* parameter;
        std::string key;
        const char* field;
        std::string shown;
        std::string lines;
    };
    const std::vector<Case> cases = {
        {"PO1110", "KEY", "700001", "RQNNUMBER", "RQ-TEST-1", "3"},
        {"PO1210", "KEY", "800001", "PONUMBER", "PO-TEST-1", "1"},
        {"QZ6202", "KEY", "800001", "VDCODE", "V2", "1"},
        {"IC1110", "ITEMNO", item, "DESC", description, "<none>"},
        {"QZ6201", "ITEMNO", item, "DESC", description, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uiId);
        // The message boxes need no reset here: no case may show one, and a box from one case
        // would fail the later ones too.
        events_.launched.clear();
        EXPECT_EQ(Launch(c.uiId, c.key, c.parameter), "");
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(Argument("ui"), c.uiId);
        EXPECT_EQ(Argument(c.field), c.shown);
        EXPECT_EQ(Argument("lines"), c.lines);
    }
}

TEST_F(RecordScreenTest, TheFamilyShipToScreenShowsTheLocationOrOpensEmpty) {
    const auto& demo = DemoInstallation::Get();
    const std::string customer = demo.Value("SELECT IDCUST FROM ARCSP ORDER BY IDCUST LIMIT 1");
    // ORDER BY 1 sorts by the first selected column, so this is the customer's lowest ship-to
    // code.
    const std::string code = demo.Value("SELECT IDCUSTSHPT FROM ARCSP WHERE IDCUST = '" + customer +
                                        "' ORDER BY 1 LIMIT 1");
    EXPECT_EQ(LaunchWith("QZ6207", {"CUSTOMER", "SHIPTO"}, {customer, code}), "");
    EXPECT_TRUE(Boxes().empty());
    // The two parts are joined by a slash, which is why two empty parts below give "/".
    EXPECT_EQ(Argument("key"), customer + "/" + code);
    EXPECT_EQ(Argument("NAMELOCN"), demo.Value("SELECT NAMELOCN FROM ARCSP WHERE IDCUST = '" +
                                               customer + "' AND IDCUSTSHPT = '" + code + "'"));
    // Argument needs a single launch again. The boxes can stay, since none was shown.
    events_.launched.clear();
    EXPECT_EQ(LaunchWith("QZ6207", {"CUSTOMER", "SHIPTO"}, {"", ""}), "");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Argument("key"), "/");
    EXPECT_EQ(Argument("IDCUST"), "");
    // A customer without a code gives no message. events_ is not cleared from here on, so Argument
    // would answer "<2 launches>" and just the boxes are checked.
    EXPECT_EQ(LaunchWith("QZ6207", {"CUSTOMER", "SHIPTO"}, {customer, ""}), "");  // a new one
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(LaunchWith("QZ6207", {"CUSTOMER", "SHIPTO"}, {customer, "NOSUCH"}), "");
    // The list holds this one message, so it also confirms that the three launches before it
    // showed none.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"There is no ship-to location with the key \"" +
                                                customer + "/NOSUCH\"."});
}

TEST_F(RecordScreenTest, AKeyOfNoRecordIsShownAndTheFieldsStayEmpty) {
    struct Case {
        const char* uiId;
        std::string key;
        std::string message;
    };
    // Unknown, malformed and empty keys end alike: one message quoting the key exactly as given.
    // The quote and SQL text must stay data and not become part of a query.
    const std::vector<Case> cases = {
        {"OE1100", "424242", "There is no order with the key \"424242\"."},
        {"OE1100", "12a'; DROP TABLE OEORDH",
         "There is no order with the key \"12a'; DROP TABLE OEORDH\"."},
        {"OE1100", "", "There is no order with the key \"\"."},
        {"OE2200", "424242", "There is no shipment with the key \"424242\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.uiId) + " " + c.key);
        events_.launched.clear();
        ui_.messageBoxes.Clear();
        EXPECT_EQ(Launch(c.uiId, c.key), "");
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.message});
        EXPECT_EQ(Argument("CUSTOMER"), "");
    }
    // The purchasing screens alike, with their own fields.
    for (const auto& [uiId, key, message] :
         {Case{"PO1110", "424242", "There is no requisition with the key \"424242\"."},
          Case{"PO1210", "x", "There is no purchase order with the key \"x\"."}}) {
        // PO1210 gets the key "x", which is no number, and must still answer with the ordinary
        // message.
        events_.launched.clear();
        ui_.messageBoxes.Clear();
        EXPECT_EQ(Launch(uiId, key), "");
        EXPECT_EQ(Boxes(), std::vector<std::string>{message});
        EXPECT_EQ(Argument("VDCODE"), "");
    }
}

TEST_F(RecordScreenTest, AHostedScreenShowsTheRecordAsReadOnlyFieldsAndCloses) {
    const auto& demo = DemoInstallation::Get();
    qz::desktop::ControlRegistry registry;
    RecordScreen::Register(registry);
    ASSERT_TRUE(registry.Has("OE1100"));
    // Created by a lower-case id, so the lookup must ignore case. The unique_ptr owns the control;
    // the screen pointer below is just a view of it and must not outlive it.
    std::unique_ptr<qz::desktop::HostedControl> control =
        registry.Create("oe2200", {demo.Root(), ui_.Services(), &events_});
    auto* screen = dynamic_cast<RecordScreen*>(control.get());
    ASSERT_NE(screen, nullptr);
    platform::erp::Installation installation(demo.Root());
    auto ticket =
        platform::erp::SignOnRegistry(installation)
            .SignOn(demo::DemoInstaller::kCompanyId, "ADMIN", demo::DemoPassword(), kSessionDate);
    // Handle, server, sign-on id and parameters are set before Show, which needs them to open the
    // session and read the record.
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
    // Locked is asked of the TextBox type, so the control is fetched with GetAs instead of Get.
    EXPECT_TRUE(surface.GetAs<platform::ui::TextBox>("txtShipmentNumber").Locked());
    EXPECT_EQ(surface.Get("txtLines").Text(), "2");
    EXPECT_EQ(surface.Get("lblMessage").Caption(), "");
    surface.Get("cmdClose").Click();
    EXPECT_FALSE(screen->UIAppIsOpen());
}

TEST_F(RecordScreenTest, AnotherClassIsLeftToOtherHostsAndAHandleNotIssuedOpensNothing) {
    qz::Globals::ModalScreenRequest request;
    request.className = "AccpacOE1200UICtrl";
    // An empty optional leaves the class to another host, and the desktop services pass that
    // answer on to the launcher.
    EXPECT_FALSE(RecordScreen::RunModal(request, {}).has_value());
    request.className = "ACCPACOE1100UICTRL";
    // A handle that no sign-on issued does not turn the request away: RunModal returns an engaged
    // but empty string, with one message box and an empty ORDNUMBER in the single launch event.
    request.objectHandle = "forged";
    request.serverName = DemoInstallation::Get().Root();
    request.parameters = "KEY=1\n";
    EXPECT_EQ(RecordScreen::RunModal(request, {"", ui_.Services(), &events_}),
              std::optional<std::string>(""));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Argument("ORDNUMBER"), "");
}

}  // namespace
