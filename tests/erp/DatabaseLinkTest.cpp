/*
 * Checks what a database link lets a signed-on user do: resource rights, rights per view, option
 * and currency lookups, and reads of system tables through a company link. The fixture writes its
 * rows straight into the company database, and Link then opens a session and a link for a named
 * user. Rights come from the system database, so the view tests add their profiles and grants
 * there before they open a link. Refusals show up twice, as a PlatformError and as an entry on the
 * session's error stack, which is why several tests count or clear that stack.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "ErpFixture.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/store/Catalogue.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/TableWriter.h"

namespace erptest {
namespace {

class DatabaseLinkTest : public ErpTest {
  protected:
    // The rows are written and the database is closed again before any test opens a link. The
    // multicurrency switch and the decimals (2 for USD, 0 for JPY) are what the lookup tests
    // expect to read back.
    void SetUp() override {
        store::Database company(installation_.CompanyDatabasePath(kCompany),
                                store::OpenMode::ReadWrite);
        const store::Catalogue& catalogue = store::Catalogue::Instance();
        store::InsertRow(company, *catalogue.Find("AR0001"),
                         {{"OPTIONID", "ARSYS"}, {"SWMULTCURN", 1}});
        store::InsertRow(company, *catalogue.Find("CS0003"),
                         {{"CURID", "USD"}, {"CURNAME", "US Dollar"}, {"DECIMALS", 2}});
        store::InsertRow(company, *catalogue.Find("CS0003"),
                         {{"CURID", "JPY"}, {"CURNAME", "Yen"}, {"DECIMALS", 0}});
    }

    // Database 1 is the company and 0 the system; flag 1 opens read-only. Each call replaces
    // session_, so the error stack the tests look at is that of the latest link.
    std::unique_ptr<DatabaseLink> Link(const std::string& user, int database = 1, int flags = 0) {
        session_ = OpenSession(user);
        return session_->OpenDBLink(database, flags);
    }

    std::shared_ptr<Session> session_;
};

TEST_F(DatabaseLinkTest, AccessRightsByProfileAndActiveVersion) {
    struct Case {
        const char* user;
        const char* resource;
        bool held;
    } cases[] = {
        {"ADMIN", "**ADMIN**", true},   {"CLERK", "**ADMIN**", false},
        {"CLERK", "QZDELOE   ", true},  // exact width, trailing blanks included
        {"CLERK", "qzdeloe", true},     {"CLERK", "QZSHIPOE  ", false},
        {"CLERK", "QZSTOCKR  ", false},  // granted for a version that is not active
        {"APPR", "OECREDIT", true},     {"APPR", "QZDELOE", false},
        {"CLERK", "", false},
    };
    // One link for each user, opened up front. Only the last session stays in session_, so the
    // links of ADMIN and CLERK are asked after the fixture has let go of theirs.
    std::map<std::string, std::unique_ptr<DatabaseLink>> links;
    for (const char* user : {"ADMIN", "CLERK", "APPR"}) links[user] = Link(user);
    for (const Case& c : cases)
        EXPECT_EQ(links[c.user]->HasAccessRight(c.resource), c.held) << c.user << " " << c.resource;
}

// The rules of a view opened on the link ask the signed-on user's rights; ADMIN holds them all.
TEST_F(DatabaseLinkTest, ViewsAskTheSignedOnUsersRights) {
    const struct {
        const char* user;
        const char* resource;
        bool held;
    } cases[] = {
        {"ADMIN", "OECRDNOTE", true}, {"APPR", "OECREDIT", true},   {"APPR", "OECRDNOTE", false},
        {"CLERK", "QZDELOE", true},   {"CLERK", "OECREDIT", false},
    };
    for (const auto& c : cases) {
        auto link = Link(c.user);
        std::unique_ptr<store::View> view = link->OpenView("AR0001");
        // Goes through the opened view instead of the link, the way a view's own rules ask.
        EXPECT_EQ(view->Company().HoldsRight(c.resource), c.held) << c.user << " " << c.resource;
    }
}

class ViewRightsTest : public DatabaseLinkTest {
  protected:
    // The grants are laid out so that each can fail for one reason. OE0520 and OE0500 count for
    // CLERK, with different access. IC0310 is granted for a version that is not the active one.
    // OE0692 goes to APPROVE, a group CLERK is not in.
    void SetUp() override {
        DatabaseLinkTest::SetUp();
        store::Database system = SystemDb();
        AssignProfile(system, "CLERK", kCompany, "OE", "CLERKS");
        GrantViewAccess(system, "OE", "61A", "CLERKS", "OE0520", ViewAccess::Change);
        GrantViewAccess(system, "OE", "61A", "CLERKS", "OE0500", ViewAccess::Inquire);
        AssignProfile(system, "CLERK", kCompany, "IC", "CLERKS");
        GrantViewAccess(system, "IC", "60A", "CLERKS", "IC0310", ViewAccess::Change);
        GrantViewAccess(system, "OE", "61A", "APPROVE", "OE0692", ViewAccess::Inquire);
        // A group the user is not in for the application grants nothing.
        GrantViewAccess(system, "CS", "61A", "CLERKS", "CS0003", ViewAccess::Change);
    }

    // Counts by browsing with an empty filter to the end. That moves the view off its current
    // record, so a caller has to Read again before it relies on the fields.
    static size_t Currencies(store::View& view) {
        size_t count = 0;
        view.RecordClear();
        view.Browse("", true);
        while (view.Fetch()) ++count;
        return count;
    }
};

// Change access gives 15, as does ADMIN without a grant; Inquire gives 1 and no valid grant 0. The
// lower-case "oe0500" shows that the case of the id does not matter. Link and opened view must
// agree.
TEST_F(ViewRightsTest, ComeFromTheGroupsOfTheViewsApplicationAtItsActiveVersion) {
    const struct {
        const char* user;
        const char* view;
        long rights;
    } cases[] = {
        {"ADMIN", "OE0520", 15}, {"ADMIN", "IC0310", 15}, {"CLERK", "OE0520", 15},
        {"CLERK", "oe0500", 1},  {"CLERK", "OE0692", 0},  {"CLERK", "IC0310", 0},
        {"CLERK", "CS0003", 0},  {"APPR", "OE0692", 1},   {"APPR", "OE0520", 0},
    };
    for (const auto& c : cases) {
        auto link = Link(c.user);
        EXPECT_EQ(link->UserViewRights(c.view), c.rights) << c.user << " " << c.view;
        EXPECT_EQ(link->OpenView(c.view)->Rights(), c.rights) << c.user << " " << c.view;
    }
}

TEST_F(ViewRightsTest, AGroupGrantsOnlyItsOwnApplicationsViews) {
    store::Database system = SystemDb();
    // IC0310 belongs to another application. OE9999 below carries the right prefix and is refused
    // all the same.
    EXPECT_THROW(GrantViewAccess(system, "OE", "61A", "CLERKS", "IC0310", ViewAccess::Change),
                 PlatformError);
    EXPECT_THROW(GrantViewAccess(system, "OE", "61A", "CLERKS", "OE9999", ViewAccess::Change),
                 PlatformError);
}

// Without the right nothing is written and the refusal is on the error stack.
TEST_F(ViewRightsTest, WritesWithoutTheRightAreRefused) {
    auto link = Link("CLERK");
    std::unique_ptr<store::View> currencies = link->OpenView("CS0003");
    ASSERT_EQ(Currencies(*currencies), 2u);
    // A failed ASSERT_TRUE inside one of these lambdas leaves only the lambda. Its write is then
    // never tried, nothing is thrown, and the EXPECT_THROW in the loop reports it.
    const struct {
        const char* operation;
        std::function<void(store::View&)> write;
    } cases[] = {
        {"Insert",
         [](store::View& view) {
             view.RecordClear();
             view.GetFields().ByName("CURID").PutWithoutVerification("EUR");
             view.Insert();
         }},
        {"Update",
         [](store::View& view) {
             view.GetFields().ByName("CURID").PutWithoutVerification("USD");
             ASSERT_TRUE(view.Read());
             view.GetFields().ByName("CURNAME").PutWithoutVerification("Dollar");
             view.Update();
         }},
        {"Delete",
         [](store::View& view) {
             view.GetFields().ByName("CURID").PutWithoutVerification("JPY");
             ASSERT_TRUE(view.Read());
             view.Delete();
         }},
    };
    for (const auto& c : cases) {
        // Cleared for each operation, so that the count of 1 belongs to this refusal alone.
        session_->Errors().Clear();
        EXPECT_THROW(c.write(*currencies), PlatformError) << c.operation;
        ASSERT_EQ(session_->Errors().Count(), 1) << c.operation;
        // The operation is compared as a std::string, since == on two char pointers would compare
        // addresses, not text.
        EXPECT_EQ(session_->Errors().Text(0),
                  std::string("You have no right to ") +
                      (c.operation == std::string("Insert")   ? "add to"
                       : c.operation == std::string("Update") ? "change"
                                                              : "delete from") +
                      " Currency Codes (CS0003).")
            << c.operation;
    }
    // The refused update left its changed name in the view's fields. Browsing and then reading USD
    // by its key brings back what is stored.
    EXPECT_EQ(Currencies(*currencies), 2u);
    currencies->GetFields().ByName("CURID").PutWithoutVerification("USD");
    ASSERT_TRUE(currencies->Read());
    EXPECT_EQ(currencies->GetFields().ByName("CURNAME").Value().ToText(), "US Dollar");
}

TEST_F(ViewRightsTest, WritesWithTheRightGoThrough) {
    {
        // The grant on CS0003 is already there from SetUp; only the membership was lacking. The
        // inner block closes the system database before the link is opened.
        store::Database system = SystemDb();
        AssignProfile(system, "CLERK", kCompany, "CS", "CLERKS");
    }
    auto link = Link("CLERK");
    std::unique_ptr<store::View> currencies = link->OpenView("CS0003");
    currencies->RecordClear();
    currencies->GetFields().ByName("CURID").PutWithoutVerification("EUR");
    currencies->Insert();
    EXPECT_EQ(Currencies(*currencies), 3u);
}

TEST_F(DatabaseLinkTest, ResourceIdLongerThanTenIsRefusedOnTheStack) {
    auto link = Link("CLERK");
    // The id is 12 characters long, and its first ten are a right CLERK does hold. Cutting it to
    // size would answer yes, so it has to be refused.
    EXPECT_THROW(link->HasAccessRight("QZDELOE    X"), PlatformError);
    EXPECT_EQ(session_->Errors().Count(), 1);
}

TEST_F(DatabaseLinkTest, SystemLinkAnswersRightsToo) {
    auto link = Link("ADMIN", 0, 1);
    EXPECT_TRUE(link->HasAccessRight("**ADMIN**"));
}

TEST_F(DatabaseLinkTest, ActiveApplicationsInOrder) {
    auto link = Link("CLERK");
    // The positions matter: OE comes second. Applications that are not active are listed too, with
    // active set to false, as the fifth one shows.
    std::vector<ActiveApplication> applications = link->ActiveApplications();
    ASSERT_EQ(applications.size(), 6u);
    EXPECT_EQ(applications[1].code, "OE");
    EXPECT_EQ(applications[1].version, "61A");
    EXPECT_EQ(applications[1].secondCode, "OE");
    EXPECT_TRUE(applications[1].active);
    EXPECT_FALSE(applications[4].active);
}

TEST_F(DatabaseLinkTest, ParamGetReadsOptionsAndRefusesUnknownFields) {
    auto link = Link("CLERK");
    // Values come back in the order asked, not in field order: 6 is the multicurrency switch, 1
    // the option id.
    std::vector<Variant> values = link->ParamGet("AR0001", {6, 1});
    ASSERT_EQ(values.size(), 2u);
    EXPECT_TRUE(values[0].ToBool());
    EXPECT_EQ(values[1].ToText(), "ARSYS");
    // One unknown field fails the whole call although field 6 exists. An unknown view fails as
    // well, which makes the two errors counted below.
    EXPECT_THROW(link->ParamGet("AR0001", {6, 99}), PlatformError);
    EXPECT_THROW(link->ParamGet("ZZ0001", {1}), PlatformError);
    EXPECT_EQ(session_->Errors().Count(), 2);
    EXPECT_EQ(link->ParamGet("AR0002", {62})[0].ToInt32(), 0);  // options not set up yet
}

TEST_F(DatabaseLinkTest, CompanyAndCurrencies) {
    auto link = Link("CLERK");
    EXPECT_TRUE(link->GetCompany().MultiCurrency);
    // Codes are found in either case. A code without a row gives nullopt, while "DOLLARS", too
    // long for a currency code, throws.
    EXPECT_EQ(link->GetCurrency("USD")->decimals, 2);
    EXPECT_EQ(link->GetCurrency("jpy")->decimals, 0);
    EXPECT_EQ(link->GetCurrency("jpy")->description, "Yen");
    EXPECT_FALSE(link->GetCurrency("EUR").has_value());
    EXPECT_THROW(link->GetCurrency("DOLLARS"), PlatformError);
}

TEST_F(DatabaseLinkTest, CompanyLinkQueriesSystemTables) {
    auto link = Link("CLERK");
    std::unique_ptr<store::View> query = link->OpenView("CS0120");
    // CS0120 takes a whole SQL statement as its browse text, whereas CSAUTH below takes a filter
    // expression. Both reach a system table through a company link.
    query->Browse("SELECT [PROFILEID] FROM [CSAUTH] WHERE [USERID]='APPR' AND PGMID='OE'");
    ASSERT_TRUE(query->Fetch());
    EXPECT_EQ(query->GetFields()[0].Value().ToText(), "APPROVE");
    std::unique_ptr<store::View> authorizations = link->OpenView("CSAUTH");
    authorizations->Browse("USERID = \"APPR\"");
    ASSERT_TRUE(authorizations->Fetch());
    EXPECT_EQ(authorizations->GetFields().ByName("PROFILEID").Value().ToText(), "APPROVE");
}

TEST_F(DatabaseLinkTest, ReadOnlyLinkRefusesWrites) {
    auto link = Link("CLERK", 1, 1);
    std::unique_ptr<store::View> currencies = link->OpenView("CS0003");
    currencies->RecordClear();
    currencies->GetFields().ByName("CURID").Put("EUR");
    EXPECT_THROW(currencies->Insert(), PlatformError);
    // The view is released before Link replaces the session it was opened under. A second,
    // writable link then shows that the insert left no row.
    currencies.reset();
    auto writer = Link("CLERK");
    EXPECT_FALSE(writer->GetCurrency("EUR").has_value());
}

TEST_F(DatabaseLinkTest, BadLinkArgumentsAndClosedLink) {
    session_ = OpenSession("CLERK");
    // There is no database 2, and 5 is not an accepted flag value; both are refused before any
    // link exists.
    EXPECT_THROW(session_->OpenDBLink(2, 0), PlatformError);
    EXPECT_THROW(session_->OpenDBLink(1, 5), PlatformError);
    auto link = session_->OpenDBLink(1, 0);
    link->Close();
    EXPECT_THROW(link->OpenView("CS0003"), PlatformError);
    // The link is closed by now, so the file can go. The stack still holds the earlier refusals
    // and is cleared, so that the last count covers the missing file only.
    fs::remove(installation_.CompanyDatabasePath(kCompany));
    session_->Errors().Clear();
    EXPECT_THROW(session_->OpenDBLink(1, 1), PlatformError);
    EXPECT_EQ(session_->Errors().Count(), 1);
}

}  // namespace
}  // namespace erptest
