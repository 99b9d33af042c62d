/*
 * Checks the modules that describe single views: their tables of range fields, the finders they
 * set up on an edit control, and the answers they read from a company's data. The catalogue and
 * finder tests work without a database, while the RangeTest cases open screens on a demo company
 * and change its installed applications. Company answers are remembered per session, so those
 * tests depend on when a session is opened and closed. The email test puts a fake launcher in
 * place of the modal screen and checks both what is sent to it and what is made of its answer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RangeFixture.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "range/views/AR.h"
#include "range/views/ARCUS.h"
#include "range/views/AROBL.h"
#include "range/views/IC.h"
#include "range/views/ICITEM.h"
#include "range/views/OEINVH.h"
#include "range/views/OEMSG.h"
#include "range/views/OEORDH.h"
#include "support/GlobalsApps.h"

namespace rangetest {
namespace {

TEST(ViewCatalogues, AreBuiltOnceInTableOrder) {
    const auto& orders = qz::OEORDH::OrderRangeFields();
    // Compares addresses, not contents: a second call must hand back the very same catalogue.
    EXPECT_EQ(orders.get(), qz::OEORDH::OrderRangeFields().get());
    ASSERT_EQ(orders->Count(), 27);
    EXPECT_EQ(orders->KeyAt(26).ToInt32(), 26);
    // The whole text is compared, so a changed flag, a missing part or another order of the parts
    // fails. This entry ends with an IDS part, which the document entries in the next test do not
    // have.
    EXPECT_EQ(
        orders->ItemAt(16).ToText(),
        "{'Name':'REQUESDATE','IDX':416,'bFinder':false,'viewid':'','allowall':false,'showto':true,"
        "'optfield':false,'order':0,'sellist':false,'defaultrange':true,'IDS':22155}");
    EXPECT_EQ(qz::ICITEM::ItemRangeFields()->Count(), 7);
    EXPECT_EQ(qz::OEINVH::InvoiceRangeFields()->Count(), 22);
    EXPECT_EQ(qz::OEORDH::AddressFieldIndexes()->Count(), 8);
}

TEST(ViewCatalogues, DocumentsOfferTheirRangesWithFinders) {
    const auto& documents = qz::AROBL::RangeFields();
    ASSERT_EQ(documents->Count(), 24);
    // An entry with a finder names its view in viewid; entry 5 below has no finder and leaves
    // viewid empty.
    EXPECT_EQ(documents->ItemAt(2).ToText(),
              "{'Name':'IDNATACCT','IDX':-1,'bFinder':true,'viewid':'AR0028','allowall':false,"
              "'showto':true,'optfield':false,'order':0,'sellist':false,'defaultrange':true}");
    EXPECT_EQ(documents->ItemAt(5).ToText(),
              "{'Name':'IDCUSTPO','IDX':5,'bFinder':false,'viewid':'','allowall':false,"
              "'showto':true,'optfield':false,'order':0,'sellist':false,'defaultrange':true}");
    // Position 1 is just after the opening brace, so the entry must begin with this name and
    // index.
    EXPECT_EQ(documents->ItemAt(23).ToText().find("'Name':'SRCEAPPL','IDX':113"), 1u);
}

TEST(ViewFinders, ListsOnlyAtTheirOrder) {
    // One control serves the whole test, so each set-up must replace what the one before left in
    // the finder.
    platform::ui::AccpacFieldEditControl control("afe", -1);
    qz::OEORDH::SetupOrderFinder(control, 1);
    EXPECT_EQ(control.Finder().DisplayFieldIDs.size(), 46u);
    EXPECT_EQ(control.Finder().ReturnFieldIDs, std::vector<int>{2});
    // Order 0 must empty the lists that order 1 has just filled, not merely leave them alone.
    qz::OEORDH::SetupOrderFinder(control, 0);
    EXPECT_TRUE(control.Finder().DisplayFieldIDs.empty());
    EXPECT_TRUE(control.Finder().ReturnFieldIDs.empty());

    qz::ARCUS::SetupCustomerFinder(control, 0, false, false, false);
    const auto& display = control.Finder().DisplayFieldIDs;
    EXPECT_EQ(display.size(), 22u);
    // With the three flags false, field 32 must be missing from the display list and field 4 from
    // the search list.
    EXPECT_EQ(std::count(display.begin(), display.end(), 32), 0);
    EXPECT_EQ(std::count(control.Finder().SearchFieldIDs.begin(),
                         control.Finder().SearchFieldIDs.end(), 4),
              0);

    // The value is set first because the finder takes its starting key from it: WELCOME comes back
    // as key value 1. The 2 passed below ends up in the filter as MSGTYPE=2.
    control.SetValue(platform::Variant("WELCOME"));
    qz::OEMSG::SetupMessageFinder(control, 0, 2);
    EXPECT_EQ(control.Finder().Filter, "(MSGTYPE=2) AND (ACTIVESW=1)");
    EXPECT_EQ(control.Finder().InitKeyType, 3);
    EXPECT_EQ(control.Finder().InitKeyValue.at(1).ToText(), "WELCOME");
}

TEST_F(RangeTest, OptionReadersAndCompanyKeyedAnswers) {
    CopyCompany(folder_.Path(), "OTHER");
    // IC is switched off for the copied company only, so the two connections have to give
    // different answers.
    SetApplication(folder_.Path(), "IC", false, "OTHER");
    auto& sample = Screen();
    RangeScreen other(folder_.Path(), "ADMIN", "OTHER");
    EXPECT_EQ(qz::IC::ActiveVersion(sample.connection), "61A");
    EXPECT_EQ(qz::IC::ActiveVersion(other.connection), "") << "each company keeps its own answer";
    // Asked again after the other company, to show that its empty answer did not replace this one.
    EXPECT_EQ(qz::IC::ActiveVersion(sample.connection), "61A");
    EXPECT_EQ(qz::IC::QuantityDecimals(sample.connection), 0);
    EXPECT_FALSE(qz::AR::IsMultiCurrency(sample.connection));
    EXPECT_FALSE(qz::IC::HasCostRight(sample.connection));

    platform::ui::AccpacFieldEditControl control("afe", -1);
    // The view behind the item finder depends on the company: PO0124 where IC is off, IC0310 where
    // it is active.
    qz::ICITEM::SetupItemFinder(control, 0, other.connection.CompanyDBLinkRW()->Platform());
    EXPECT_EQ(control.Finder().ViewID, "PO0124");
    qz::ICITEM::SetupItemFinder(control, 0, sample.connection.CompanyDBLinkRW()->Platform());
    EXPECT_EQ(control.Finder().ViewID, "IC0310");
}

TEST_F(RangeTest, CompanyAnswersGoWithTheSessionTheyWereReadThrough) {
    auto first = Reopen();
    EXPECT_EQ(qz::IC::ActiveVersion(first->connection), "61A");
    SetApplication(folder_.Path(), "IC", true, demo::DemoInstaller::kCompanyId, "62A");
    EXPECT_EQ(qz::IC::ActiveVersion(first->connection), "61A") << "kept while the session lives";
    // Closes the session before the next one opens. Until then 61A is still returned, although the
    // installation already says 62A.
    first.reset();
    EXPECT_EQ(qz::IC::ActiveVersion(Reopen()->connection), "62A") << "read afresh once it closed";
}

// The screen control as the launcher of modal platform screens; the screen answers `answer`.
class FakeLauncher : public qz::Globals::LaunchTarget {
  public:
    // Keeps only a pointer, so the session must outlive the launcher.
    explicit FakeLauncher(platform::erp::Session& session) : session_(&session) {}
    void FireCloseSplashScreen() override {}
    platform::erp::Session& UISession() override { return *session_; }
    std::string ServerName() const override { return "server"; }
    long hWnd() const override { return 1; }
    void FireOnLaunchObject(const std::string&, const std::string&, const std::string&) override {}
    // Stores what the caller sent before answering, so a test can look at the request after the
    // call.
    std::string RunModalScreen(const qz::Globals::ModalScreenRequest& request) override {
        parameters = request.parameters;
        return answer;
    }
    std::string answer;
    std::string parameters;

  private:
    platform::erp::Session* session_;
};

TEST_F(RangeTest, EmailMessageOfTheAskedTypeOnly) {
    {
        // The database object goes out of scope at the end of this block, before the screen is
        // opened.
        auto db = platform::erp::OpenSystemDatabase(platform::erp::Installation(folder_.Path()));
        platform::erp::RegisterUI(db, {"OE4700", "AccpacOE4700UICtrl", "oe4700.ocx"});
    }
    auto& screen = Screen();
    FakeLauncher launcher(*screen.connection.Session()->Platform());
    // Stays the same for the next two calls: the message is of type 2, so asking for type 2 gives
    // THANKS and asking for type 1 gives an empty text.
    launcher.answer =
        platform::sdk::ACCPACSystemManager::PackParameters({"MSGTYPE", "MSGID"}, {"2", "THANKS"});
    EXPECT_EQ(qz::OEMSG::PickEmailMessage(screen.connection, 2, "OLD", launcher), "THANKS");
    EXPECT_NE(launcher.parameters.find("MSGID=OLD"), std::string::npos);
    EXPECT_EQ(qz::OEMSG::PickEmailMessage(screen.connection, 1, "OLD", launcher), "")
        << "another type";
    launcher.answer.clear();
    // An empty answer gives an empty text, not the old message ID that was passed in.
    EXPECT_EQ(qz::OEMSG::PickEmailMessage(screen.connection, 2, "OLD", launcher), "");
}

}  // namespace
}  // namespace rangetest
