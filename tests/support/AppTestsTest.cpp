/*
 * Tests the helpers that ask whether an application is active, what rights a data source has, and
 * how a screen is launched. Each test prepares the system database or a recording target, opens a
 * session and compares the helper's answer with it. Rights are tested twice, once with a mask
 * forced on the view and once through the profiles of several users. The launch tests read the
 * ordered list of calls that the target has recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "erp/ErpFixture.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/SystemSetup.h"
#include "platform/ui/AccpacDataSource.h"
#include "support/GlobalsApps.h"

namespace {

using namespace erptest;
namespace G = qz::Globals;

class AppTests : public ErpTest {
  protected:
    std::unique_ptr<DatabaseLink> LinkWith(std::vector<ActiveApplication> applications) {
        {
            // The inner block closes this connection before the session is opened, so the sign-on
            // comes after the list has been written.
            store::Database db = SystemDb();
            SetActiveApplications(db, kCompany, applications);
        }
        session_ = OpenSession("CLERK");
        return session_->OpenDBLink(Session::kCompanyDatabase, 0);
    }
    std::shared_ptr<Session> session_;
};

TEST_F(AppTests, IsAppActiveSkipsInactiveEntriesAndComparesVersions) {
    auto link = LinkWith({{"AS", "63A", "AS", false},
                          {"AS", "62A", "AS", true},
                          {"OE", "100A", "OE", true},
                          {"IC", "61A", "IC", true}});
    EXPECT_TRUE(G::IsAppActive(*link, "as"));
    EXPECT_FALSE(G::IsAppActive(*link, "AS", std::string("63A")));  // the active entry is 62A
    // A plain text comparison would put "100A" below "56A", because "1" sorts before "5"; the
    // number must be compared as a number.
    EXPECT_TRUE(G::IsAppActive(*link, "OE", std::string("56A")));   // 100A is above 56A
    EXPECT_TRUE(G::IsAppActive(*link, "IC", std::string("61A")));
    EXPECT_FALSE(G::IsAppActive(*link, "PM"));
}

TEST_F(AppTests, IsAppActiveWithoutAnyListAnswersFalse) {
    auto link = LinkWith({});
    EXPECT_FALSE(G::IsAppActive(*link, "OE"));
}

// A data source bound to a link of ADMIN (all rights) whose views keep only `rights`.
class ViewRights : public AppTests {
  protected:
    void Bind(platform::ui::AccpacDataSource& ds, long rights) {
        session_ = OpenSession("ADMIN");
        link_ = session_->OpenDBLink(Session::kCompanyDatabase, 0);
        ds.SetActive(false);
        ds.SetViewID("OE0520");
        // The function reads link_ when it is called, not when it is set, so the fixture and its
        // current link must be alive whenever the data source opens its view.
        ds.SetDBLink([this, rights](const std::string& viewId) {
            auto view = link_->OpenView(viewId);
            view->LimitRights(rights);
            return view;
        });
        // Activation comes last because it needs both the view ID and the link function; an
        // unbound source reports rights of 0.
        ds.SetActive(true);
    }
    std::unique_ptr<DatabaseLink> link_;
};

TEST_F(ViewRights, MasksMustBeWhollySet) {
    platform::ui::AccpacDataSource ds("adsOEORD", 0);
    EXPECT_EQ(ds.Security(), 0);  // not bound
    // Change rights need bits 1, 2 and 4 together. 15 passes because the extra bit 8 does no harm,
    // while 6, 5 and 3 each lack one of the three bits.
    const std::vector<std::pair<long, bool>> cases = {{7, true},  {15, true}, {6, false},
                                                      {5, false}, {3, false}, {0, false}};
    for (auto [security, canChange] : cases) {
        Bind(ds, security);
        EXPECT_EQ(ds.Security(), security);
        EXPECT_EQ(G::CanChangeView(ds), canChange) << security;
        // An empty mask asks for nothing, so it is met even by rights of 0.
        EXPECT_TRUE(G::HasViewRights(ds, 0));
    }
    Bind(ds, 8);
    EXPECT_TRUE(G::HasSecurityBit8(ds));
    EXPECT_FALSE(G::HasSecurityBit16(ds));  // no group grants it
    ds.SetActive(false);
}

// What the data source reports is what the user's groups hold for its view.
TEST_F(ViewRights, TheDataSourceReportsTheSignedOnUsersRights) {
    {
        store::Database db = SystemDb();
        AssignProfile(db, "CLERK", kCompany, "OE", "CLERKS");
        GrantViewAccess(db, "OE", "61A", "CLERKS", "OE0520", ViewAccess::Inquire);
        GrantViewAccess(db, "OE", "61A", "CLERKS", "OE0692", ViewAccess::Change);
    }
    // The grants above reach only CLERK. Inquire on OE0520 is not enough to change it, OE0420 has
    // no grant at all, and APPR is not given the profile here. ADMIN may change the view without
    // any grant made in this test.
    const struct {
        const char* user;
        const char* view;
        bool canChange;
    } cases[] = {{"CLERK", "OE0520", false},
                 {"CLERK", "OE0692", true},
                 {"CLERK", "OE0420", false},
                 {"ADMIN", "OE0520", true},
                 {"APPR", "OE0692", false}};
    for (const auto& c : cases) {
        session_ = OpenSession(c.user);
        link_ = session_->OpenDBLink(Session::kCompanyDatabase, 0);
        platform::ui::AccpacDataSource ds("ads", 0);
        ds.SetViewID(c.view);
        ds.SetDBLink([this](const std::string& viewId) { return link_->OpenView(viewId); });
        ds.SetActive(true);
        EXPECT_EQ(G::CanChangeView(ds), c.canChange) << c.user << " " << c.view;
        // The view is closed before the next round replaces the link it was opened from.
        ds.SetActive(false);
    }
}

// Stands in for the window that launches screens and writes down each event in order. With nested
// set, it launches a second modal screen from inside the first and returns that call's answer as
// its own result.
class RecordingTarget : public G::LaunchTarget {
  public:
    explicit RecordingTarget(std::shared_ptr<Session> session) : session_(std::move(session)) {}
    void FireCloseSplashScreen() override { calls.push_back("CloseSplashScreen"); }
    Session& UISession() override { return *session_; }
    std::string ServerName() const override { return "server"; }
    long hWnd() const override { return 4711; }
    void FireOnLaunchObject(const std::string& className, const std::string& codeBase,
                            const std::string& objectHandle) override {
        // Only the presence of a handle is recorded, since its text can differ from run to run.
        calls.push_back("OnLaunchObject " + className + " " + codeBase +
                        (objectHandle.empty() ? "" : " handle"));
    }
    std::string RunModalScreen(const G::ModalScreenRequest& request) override {
        calls.push_back("Modal " + request.className + " parent " +
                        std::to_string(request.parentWindow));
        if (nested)
            return G::LaunchUI("OE1100", "", *this, true, 0);  // a click while the popup is open
        return "RESULT";
    }
    std::vector<std::string> calls;
    bool nested = false;

  private:
    std::shared_ptr<Session> session_;
};

TEST_F(AppTests, LaunchUIModalAndNot) {
    RecordingTarget target(OpenSession("CLERK"));
    // A parent of 0 falls back to the target's own window, 4711. The modal call returns the
    // screen's result, the other one an empty string.
    EXPECT_EQ(G::LaunchUI("OE1100", "ORDNUMBER=1\n", target, true, 0), "RESULT");
    EXPECT_EQ(G::LaunchUI("OE1100", "", target, false, 0), "");
    std::vector<std::string> expected = {
        "CloseSplashScreen", "Modal AccpacOE1100UICtrl parent 4711", "CloseSplashScreen",
        "OnLaunchObject AccpacOE1100UICtrl oe1100.ocx handle"};
    EXPECT_EQ(target.calls, expected);
}

TEST_F(AppTests, LaunchUISecondModalCallAnswersEmptyAtOnce) {
    RecordingTarget target(OpenSession("CLERK"));
    target.nested = true;
    EXPECT_EQ(G::LaunchUI("OE1100", "", target, true, 99), "");
    // The inner call leaves no trace, not even a second splash screen event: it is turned away
    // before it touches the target. The given parent 99 is used in place of the target's window.
    std::vector<std::string> expected = {"CloseSplashScreen", "Modal AccpacOE1100UICtrl parent 99"};
    EXPECT_EQ(target.calls, expected);
}

TEST_F(AppTests, LaunchUIUnknownIdRaisesAndClearsTheFlag) {
    RecordingTarget target(OpenSession("CLERK"));
    try {
        G::LaunchUI("OE9999", "", target, true, 0);
        // FAIL returns from the test rather than throwing, so the handler below sees only errors
        // raised by LaunchUI.
        FAIL();
    } catch (const platform::PlatformError& e) {
        EXPECT_EQ(e.Number(), G::kErrorLaunch);
        EXPECT_EQ(e.Source(), "Globals.LaunchUI");
        EXPECT_EQ(e.Description(), "Internal error.\r\nCannot start \"OE9999\"!");
    }
    // If the failed launch had left the modal flag set, this call would answer an empty string
    // like the nested one.
    EXPECT_EQ(G::LaunchUI("OE1100", "", target, true, 0), "RESULT");
}

}  // namespace
