/*
 * Follows a user from sign-on to a working session and checks what the session offers.
 * SignOnRegistry checks the password and issues a handle with a sign-on id, and SessionManager
 * accepts just that pair to create a Session. The session then answers for active modules, hidden
 * controls, launches, queued messages, print settings and stored properties. Message boxes and the
 * print dialog are replaced by small classes that record or answer, passed in through SetServices.
 */
#include <gtest/gtest.h>

#include "ErpFixture.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/ErrorDisplay.h"
#include "platform/erp/MessageSink.h"
#include "platform/erp/PrintDialog.h"
#include "platform/erp/PrintSetup.h"
#include "platform/erp/PropertyStore.h"
#include "platform/store/Statement.h"

namespace erptest {
namespace {

class SignOnTest : public ErpTest {};

TEST_F(SignOnTest, IssuedPairOpensSessionOfThatUser) {
    std::shared_ptr<Session> session = OpenSession("APPR");
    ASSERT_TRUE(session->IsOpened());
    EXPECT_EQ(session->UserID(), "APPR");
    EXPECT_EQ(session->CompanyID(), kCompany);
    // The language comes from the user's own row, where APPR has FRA, and not from the manager.
    EXPECT_EQ(session->Language(), "FRA");
    EXPECT_EQ(session->SessionDate(), 20261217);
    EXPECT_EQ(session->AppID(), "QZ");
    EXPECT_EQ(session->AppVersion(), "61A");
    EXPECT_EQ(session->ProgramName(), "QZ6101");
    EXPECT_EQ(session->ServerName(), "server");
    EXPECT_EQ(session->SharedDataFolder(), installation_.SharedDataFolder());
    // The help folder must end in a separator, because callers append the file name directly.
    EXPECT_EQ(session->HelpFolder() + "QZ61AENG.chm",
              (fs::path(installation_.HelpFolder()) / "QZ61AENG.chm").string());
}

// The answer must not reveal which user ids exist, so both failures carry the same description.
TEST_F(SignOnTest, WrongPasswordAndUnknownUserGiveTheSameAnswer) {
    SignOnRegistry registry(installation_);
    std::string wrongPassword, unknownUser;
    try {
        registry.SignOn(kCompany, "CLERK", "wrong", 20261217);
    } catch (const PlatformError& e) {
        wrongPassword = e.Description();
    }
    try {
        registry.SignOn(kCompany, "NOBODY", kPassword, 20261217);
    } catch (const PlatformError& e) {
        unknownUser = e.Description();
    }
    // Needed because both strings would also be equal if neither call had thrown.
    EXPECT_FALSE(wrongPassword.empty());
    EXPECT_EQ(wrongPassword, unknownUser);
    EXPECT_EQ(wrongPassword.find("wrong"), std::string::npos);
}

TEST_F(SignOnTest, PairsNeverIssuedOrMixedAreRefused) {
    SignOnTicket clerk = SignOn("CLERK");
    SignOnTicket admin = SignOn("ADMIN");
    SessionManager manager(installation_);
    // The last two cases join a valid handle with the valid id of another sign-on: it is not
    // enough that each half exists.
    struct Case {
        std::string handle;
        std::int32_t signonId;
    } cases[] = {{"", clerk.signonId},
                 {clerk.objectHandle, 0},
                 {"0123456789abcdef0123456789abcdef", clerk.signonId},
                 {clerk.objectHandle, admin.signonId},
                 {admin.objectHandle, clerk.signonId}};
    for (Case& c : cases) {
        EXPECT_THROW(manager.CreateSession(c.handle, c.signonId), PlatformError) << c.handle;
    }
}

TEST_F(SignOnTest, SignOffEndsEveryHandleOfTheSignOn) {
    SignOnTicket ticket = SignOn("CLERK");
    // This is another object than the one SignOn() used, so it works only because sign-ons are
    // kept in the installation and not in the registry's memory.
    SignOnRegistry registry(installation_);
    // A second handle for the same sign-on, as a launched program receives it. Signing off must
    // end this one together with the first, and no further handle may be issued afterwards.
    std::string launched = registry.IssueHandle(ticket.signonId);
    ASSERT_TRUE(registry.Find(launched, ticket.signonId).has_value());
    registry.SignOff(ticket.signonId);
    EXPECT_FALSE(registry.Find(ticket.objectHandle, ticket.signonId).has_value());
    EXPECT_FALSE(registry.Find(launched, ticket.signonId).has_value());
    EXPECT_THROW(registry.IssueHandle(ticket.signonId), PlatformError);
}

TEST_F(SignOnTest, HandleIsKeptOnlyAsItsHash) {
    SignOnTicket ticket = SignOn("CLERK");
    store::Database db = SystemDb();
    store::Statement query = db.Prepare("SELECT HANDLEHASH FROM SYSIGNON");
    ASSERT_TRUE(query.Step());
    // The handle given to the user must not be readable from the table.
    EXPECT_NE(query.Column(0).ToText(), ticket.objectHandle);
}

TEST_F(SignOnTest, UnknownCompanyIsRefused) {
    // User and password are right here, so the company alone causes the refusal.
    EXPECT_THROW(SignOnRegistry(installation_).SignOn("NOCO", "CLERK", kPassword, 20261217),
                 PlatformError);
}

class SessionTest : public ErpTest {};

TEST_F(SessionTest, SystemVersionAnswersAlsoUnopened) {
    Session scratch(installation_);
    // Init without a handle leaves the session unopened. It can still read the system version, but
    // opening a database link throws and GetPropertyStore returns null, which callers must test
    // for.
    scratch.Init("", "QZ", "QZ6299", "61A");
    EXPECT_FALSE(scratch.IsOpened());
    SystemVersion version = scratch.GetSystemVersion();
    EXPECT_EQ(version.major, 7);
    EXPECT_EQ(version.minor, 1);
    EXPECT_EQ(version.third, 0);
    EXPECT_EQ(scratch.LevelCode(), 3);
    EXPECT_THROW(scratch.OpenDBLink(1, 0), PlatformError);
    EXPECT_EQ(scratch.GetPropertyStore(), nullptr);
}

TEST_F(SessionTest, ModuleTestFollowsActiveApplications) {
    std::shared_ptr<Session> session = OpenSession("CLERK");
    // 0 means active and 1 not active. Small letters match too, and an application that is not
    // listed at all, such as OB, gets the same 1 as an inactive one.
    EXPECT_EQ(session->ModuleTest("OE", ""), 0);
    EXPECT_EQ(session->ModuleTest("oe", ""), 0);
    EXPECT_EQ(session->ModuleTest("PM", ""), 1);  // listed but not active
    EXPECT_EQ(session->ModuleTest("OB", ""), 1);
}

TEST_F(SessionTest, HiddenControlsOfGivenOrAssignedProfile) {
    {
        // The inner block limits this connection's life to the set-up, so it is gone before the
        // session is opened.
        store::Database db = SystemDb();
        SetHiddenControls(db, "SHORT", "QZShipOrders", {"cmdImport", "chkInvoice"});
        SetUserProfile(db, "CLERK", "QZShipOrders", "SHORT");
    }
    std::shared_ptr<Session> session = OpenSession("CLERK");
    // The names come back sorted and not in the order in which they were set above.
    std::vector<std::string> expected{"chkInvoice", "cmdImport"};
    EXPECT_EQ(session->HiddenControlNames("QZShipOrders", "SHORT"), expected);
    // With an empty profile name the session uses the profile assigned to its user for that
    // screen. No profile is assigned for QZDeleteOrders, so nothing is hidden there.
    EXPECT_EQ(session->HiddenControlNames("QZShipOrders", ""), expected);
    EXPECT_TRUE(session->HiddenControlNames("QZShipOrders", "OTHER").empty());
    EXPECT_TRUE(session->HiddenControlNames("QZDeleteOrders", "").empty());
}

TEST_F(SessionTest, LaunchIssuesAHandleThatOpensASessionOfTheSameUser) {
    std::shared_ptr<Session> session = OpenSession("CLERK");
    ASSERT_TRUE(session->LookupUI("OE1100").has_value());
    EXPECT_FALSE(session->LookupUI("OE9999").has_value());
    LaunchTicket ticket = session->PrepareLaunch("OE1100", "ORDNUMBER=ORD1\n");
    EXPECT_EQ(ticket.className, "AccpacOE1100UICtrl");
    std::int32_t signonId = session->SignonID();
    std::shared_ptr<Session> launched =
        SessionManager(installation_).CreateSession(ticket.objectHandle, signonId);
    EXPECT_EQ(launched->UserID(), "CLERK");
    EXPECT_THROW(session->PrepareLaunch("OE9999", ""), PlatformError);
    // Besides throwing, the refused launch leaves a message in the session's queue for the user to
    // see.
    EXPECT_EQ(session->Errors().Count(), 1);
}

// Stands in for the message box: it keeps each call in order so that tests can count boxes and
// read them.
class RecordingSink : public MessageSink {
  public:
    void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) override {
        boxes.push_back({text, title, icon});
    }
    struct Box {
        std::string text, title;
        MessageIcon icon;
    };
    std::vector<Box> boxes;
};

TEST_F(SessionTest, ErrorDisplayShowsQueuedMessagesInOneBoxThenClears) {
    std::shared_ptr<Session> session = OpenSession("CLERK");
    RecordingSink sink;
    // The session gets a bare pointer, so the sink must live as long as messages may be shown.
    session->SetServices({&sink, nullptr, nullptr});
    ErrorDisplay().Put(*session, "", 1, "Loaded 3 orders.", "", "", 0);
    ErrorDisplay().Put(*session, "", 2, "Order ORD2 is on hold.", "", "", 0);
    // The queue counts from 0, so this is the second message, and its severity number 2 stands for
    // Warning.
    EXPECT_EQ(session->Errors().SeverityOf(1), Severity::Warning);
    ErrorDisplay().Show(*session);
    ASSERT_EQ(sink.boxes.size(), 1u);
    // Both messages share one box, joined by a Windows line end. The icon is that of the second
    // message, the warning, and not that of the first.
    EXPECT_EQ(sink.boxes[0].text, "Loaded 3 orders.\r\nOrder ORD2 is on hold.");
    EXPECT_EQ(sink.boxes[0].icon, MessageIcon::Warning);
    EXPECT_EQ(session->Errors().Count(), 0);
    // Show emptied the queue, and with nothing queued it opens no box, so the count stays at one.
    ErrorDisplay().Show(*session);
    EXPECT_EQ(sink.boxes.size(), 1u);
    ErrorDisplay().Put(*session, "", 3, "Failed.");
    ErrorDisplay().Clear(*session);
    EXPECT_EQ(session->Errors().Count(), 0);
}

class ScriptedPrintDialog : public PrintDialog {
  public:
    // Like a user pressing OK or Cancel: on Cancel it returns false and leaves the settings
    // untouched.
    bool Choose(std::intptr_t, std::string& settings) override {
        if (!confirm) return false;
        settings = "Printer=Office";
        return true;
    }
    bool confirm = true;
};

TEST_F(SessionTest, PrintSetupKeepsConfirmedSettings) {
    std::shared_ptr<Session> session = OpenSession("CLERK");
    ScriptedPrintDialog dialog;
    session->SetServices({nullptr, &dialog, nullptr});
    dialog.confirm = false;
    EXPECT_FALSE(session->GetPrintSetup("QZ6101", "QZ6101")->Show(0));
    dialog.confirm = true;
    // Kept in a variable because Save must be called on the object whose Show received the choice;
    // each GetPrintSetup call below asks anew and must find the saved text.
    auto setup = session->GetPrintSetup("QZ6101", "QZ6101");
    ASSERT_TRUE(setup->Show(0));
    setup->Save();
    EXPECT_EQ(session->GetPrintSetup("QZ6101", "QZ6101")->Settings(), "Printer=Office");
    // Another program has no settings of its own yet and gets empty text, not those of QZ6101.
    EXPECT_EQ(session->GetPrintSetup("QZ6102", "QZ6102")->Settings(), "");
}

TEST_F(SessionTest, ClosedSessionRefusesWork) {
    std::shared_ptr<Session> session = OpenSession("CLERK");
    // After Close the session behaves like one never opened: database links throw and the property
    // store is null.
    session->Close();
    EXPECT_FALSE(session->IsOpened());
    EXPECT_THROW(session->OpenDBLink(1, 0), PlatformError);
    EXPECT_EQ(session->GetPropertyStore(), nullptr);
}

}  // namespace
}  // namespace erptest
