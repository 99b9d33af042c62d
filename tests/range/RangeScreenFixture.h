/*
 * Runs a complete range screen, with its real start, events and shutdown, on a copy of the demo
 * installation. OrdersRangeScreen supplies the declaration and the hooks its base class calls, and
 * notes what it saw in public members that tests read. The fixture signs on, gives the screen its
 * session and shows it before each test, then closes it afterwards. Work is queued on a message
 * loop, so the helpers run the loop until idle before they return.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demo/DemoInstaller.h"
#include "demo/SystemSeed.h"
#include "frame/ErpScreenServices.h"
#include "frame/FrameFakes.h"
#include "frame/ScreenEvents.h"
#include "frame/ScreenRequests.h"
#include "frame/TestScreen.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/Installation.h"
#include "platform/erp/SignOnRegistry.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/HeadlessServices.h"
#include "range/RangeScreen.h"
#include "range/views/OEORDH.h"
#include "testsupport/DemoTemplate.h"

// The smallest range screen: the demo orders by the order Select-By fields, a grid of order
// number and customer, Load, Select All/None, Process (which does nothing) and the Log button;
// it records what its Load and Select-By hooks saw.
namespace rangetest {

class OrdersRangeScreen : public qz::RangeScreen {
  public:
    // The base class is built first and needs the declaration then, which is why Declaration is
    // static and uses no member of this class.
    explicit OrdersRangeScreen(qz::ScreenServices services)
        : RangeScreen(qz::testing::TestConstants(), std::move(services), Declaration()) {}

    void cmdProcess_Click() override {}

    // Whether each Load ran inside the busy state; the next Load fails when `loadFails`.
    std::vector<bool> loadsBusy;
    bool loadFails = false;
    int busyEnded = 0;
    // The Select-By rows' hooks that ran, in order.
    std::vector<std::string> selectBy;

  protected:
    void CreateRangeFields() override {
        Range()->CreateRangeFields(*qz::OEORDH::OrderRangeFields());
    }
    void OpenScreenViews() override {
        // Both directions are composed: the order view gets the optional-field view in its second
        // place, and that one gets the order view in its first.
        RangeSource().Compose({nullptr, &Source("dsOptional")->View()});
        Source("dsOptional")->Compose({&RangeSource().View()});
    }
    void LoadRows() override {
        // Busy is read from what the user would see: Cancel is visible and Load is disabled. The
        // result is stored before the possible throw, so a failing load leaves an entry too.
        loadsBusy.push_back(qz::ScreenRequests::VisibleFlag(*this, "cmdCancel") &&
                            !qz::ScreenRequests::EnabledFlag(*this, "cmdLoad"));
        if (loadFails) throw platform::PlatformError(5, "OrdersRangeScreen", "The load failed.");
        qz::RangeModule& range = *Range();
        range.ClearGrid();
        // Order and minimum key are set before Browse, so that reading starts from the low end of
        // that index.
        RangeSource().SetOrder(1);
        range.PutMinKey();
        RangeSource().Browse(range.BrowseFilter(), true);
        while (RangeSource().Fetch())
            if (range.FilterByOptionalField({})) range.InsertRow();
    }
    void SelectByValidated(platform::ui::AccpacFieldEditControl& edit, int row) override {
        // The entry holds the control's name and the row, so a test can tell From from To as well
        // as one row from another.
        selectBy.push_back("validated " + edit.Name() + " " + std::to_string(row));
    }
    void SelectByClicking() override { selectBy.push_back("clicking"); }
    void SelectByGuarded(const std::function<void()>& work) override {
        selectBy.push_back("guarded");
        // The hook wraps the step and must run it; without this call the guarded Select-By work
        // would not happen at all.
        work();
    }
    void AfterBusyHook() override {
        // The base class finishes its own work first, so the count rises after that work and not
        // at all if it throws.
        RangeScreen::AfterBusyHook();
        ++busyEnded;
    }

  private:
    static qz::RangeScreenDeclaration Declaration() {
        qz::RangeScreenDeclaration d;
        // The last value names the source a view depends on: dsOptional belongs to dsOrders, and
        // the others stand alone. The names are used again below and in the hooks, so a change
        // here has to be made there too.
        d.sources = {{"dsOrders", "OE0520", "OEORDH_", nullptr},
                     {"dsOptional", "OE0522", "OEORDHO_", "dsOrders"},
                     {"dsValues", "CS0012", "CSOPTFD_", nullptr},
                     {"dsSetup", "OE0470", "OEOFD_", nullptr}};
        d.readOnly = {true, true, false, false};
        d.rangeSource = "dsOrders";
        d.optionalSource = "dsOptional";
        d.applicationOptionalSource = "dsSetup";
        d.optionalDefinitionSource = "dsValues";
        d.optionalFieldLocation = 1;
        d.selectByRows = 3;
        d.grid = "agOrders";
        d.resultButtons = {"cmdSelectAll", "cmdSelectNone", "cmdProcess", "cmdOpenLog"};
        d.columns = {{2, 120, 0, 0, ""}, {3, 100, 0, 0, ""}};
        d.applicationId = "OE";
        d.logPrefix = "OrdersRange";
        // cmdLoad is listed here and LoadRows checks that it is disabled, so taking it out would
        // make the entries in loadsBusy false.
        d.busy = {.disabled = {"cmdLoad", "frmRange", "cmdOpenLog"},
                  .needRows = {"agOrders", "cmdSelectAll", "cmdSelectNone", "cmdProcess"},
                  .hidden = {"cmdProcess"}};
        return d;
    }
};

// The screen opened for ADMIN on a copy of the demo installation.
class RangeScreenTest : public ::testing::Test {
  protected:
    static constexpr platform::Date kSessionDate = 20260831;

    void SetUp() override { Open(); }
    void TearDown() override { Close(); }

    // A new screen on the same installation.
    void Open() {
        screen = std::make_unique<OrdersRangeScreen>(
            qz::MakeErpScreenServices(demo.Root(), ui.Services()));
        // The sign-on is made outside the screen, and its ticket is passed in through the handle
        // and session id below.
        platform::erp::SignOnRegistry registry{platform::erp::Installation(demo.Root())};
        const auto ticket = registry.SignOn(demo::DemoInstaller::kCompanyId, "ADMIN",
                                            demo::DemoPassword(), kSessionDate);
        screen->Initialize();
        screen->SetEventSink(&clicks);
        // Handle, server name and session id are set before Show, because opening the screen needs
        // them to reach the company.
        screen->SetObjectHandle(ticket.objectHandle);
        screen->SetServerName(demo.Root());
        screen->SetSessionID(ticket.signonId);
        screen->Show();
        // Opening is finished through the message loop, so the checks below would come too early
        // without this. If one fails within SetUp, the test body is not run.
        ui.messageLoop.RunUntilIdle();
        ASSERT_TRUE(screen->UIAppIsOpen());
        ASSERT_NE(screen->Range(), nullptr);
        // Opening ends a busy state too.
        screen->busyEnded = 0;
        // Clicks raised during opening are dropped as well, so a test's own events start from an
        // empty log.
        clicks.events.clear();
    }
    // Can be called again after the screen is gone, since the pointer is tested first. A test may
    // therefore call Close and Open to start a later session, and TearDown still works.
    void Close() {
        if (screen && screen->UIAppIsOpen())
            platform::GuardedStep("test", [&] { screen->CloseUIApp(); });
        // Terminate follows the closing of the application and also runs when the screen did not
        // open fully. Each step is guarded by itself, apart from the reset.
        if (screen) platform::GuardedStep("test", [&] { screen->Terminate(); });
        screen.reset();
    }

    platform::ui::Control& Get(const std::string& key) { return screen->Surface().GetByKey(key); }
    void Click(const std::string& key) {
        Get(key).Click();
        // Work that the click put on the loop is finished here, so a test can check rows, buttons
        // and messages on the next line.
        ui.messageLoop.RunUntilIdle();
    }
    int Rows() { return screen->Range()->RowsCount(); }
    bool Enabled(const std::string& key) { return qz::ScreenRequests::EnabledFlag(*screen, key); }
    size_t QueuedErrors() { return screen->Connection().Session()->Errors().Entries().size(); }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : ui.messageBoxes.Boxes()) texts.push_back(box.request.text);
        return texts;
    }

    // demo, ui and clicks are declared before screen because the screen uses them, so they are
    // destroyed after it.
    testsupport::DemoCopy demo;
    platform::ui::HeadlessServices ui;
    qz::testing::ClickLog clicks;
    std::unique_ptr<OrdersRangeScreen> screen;
};

}  // namespace rangetest
