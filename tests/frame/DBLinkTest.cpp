/*
 * Runs SQL through DBLink against a real database file and checks what its handles, rows and
 * failing calls answer. The fixture fills a CSUSER table with two users, puts the database behind
 * a company link on an AccpacConnection and opens dbLink on that connection. A query then goes
 * from DBLink through the link's view opener to the database, and its rows come back by handle:
 * run, fetch, read values, free. The link counts how often its opener is asked for, which the last
 * test uses to see when queries share a view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/AccpacConnection.h"
#include "frame/DBLink.h"
#include "frame/ServiceFixtures.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "support/GlobalsText.h"

namespace qz::testing {
namespace {

// A company link whose views come from a real database in a scratch folder.
struct DatabaseLink : FakeLink {
    explicit DatabaseLink(const std::string& path)
        : db(path, platform::store::OpenMode::Create), company(db, errors) {}
    platform::ui::ViewOpener ViewOpener() override {
        // Counts requests for an opener, not views opened through it. The returned function
        // captures this, so the link must outlive it.
        ++opened;
        return [this](const std::string& viewId) { return company.OpenView(viewId); };
    }
    // The order matters: members are built as declared, and company is constructed from db and
    // errors.
    platform::store::Database db;
    platform::ErrorStack errors;
    platform::store::CompanyDatabase company;
    int opened = 0;
};

class DBLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        link = std::make_shared<DatabaseLink>(dir / "company.db");
        link->db.Exec("CREATE TABLE CSUSER (USERID TEXT, NAME TEXT, LIMIT_ INTEGER)");
        // The doubled quotes are SQL escapes, so the stored user is O'NEIL, which the quoting
        // tests look up.
        link->db.Exec(
            "INSERT INTO CSUSER VALUES ('ADMIN', 'Administrator', 5), ('O''NEIL', 'Pat O''Neil', "
            "7)");
        connection = std::make_unique<AccpacConnection>(fakes.Services());
        connection->SetSession(fakes.managers->session);
        connection->SetCompanyDBLinkRW(link);
        dbLink.OPEN_(*connection);
    }

    // Declared first and so destroyed last: the folder outlives the link whose database file lies
    // in it.
    testsupport::ScratchFolder dir;
    FakePlatform fakes;
    std::shared_ptr<DatabaseLink> link;
    std::unique_ptr<AccpacConnection> connection;
    DBLink dbLink;
};

TEST_F(DBLinkTest, RunsAQueryAndReadsItsRows) {
    std::int32_t h = -1;
    ASSERT_TRUE(dbLink.QueryRun("SELECT USERID, NAME FROM CSUSER ORDER BY USERID", h));
    EXPECT_EQ(h, 0);
    ASSERT_EQ(dbLink.QueryFields(h), 2);
    // Columns count from 0, so index 1 is NAME, the second column. Its Offset is 0 all the same.
    const auto field = dbLink.QueryField(h, 1);
    ASSERT_TRUE(field.has_value());
    EXPECT_EQ(field->Name(), "NAME");
    EXPECT_EQ(field->Offset, 0);
    ASSERT_TRUE(dbLink.QueryFetch(h));
    EXPECT_EQ(dbLink.QueryFieldValue(h, 0), "ADMIN");
    EXPECT_EQ(dbLink.QueryFieldValue(h, 1), "Administrator");
    EXPECT_EQ(dbLink.QueryFieldValue(h, 2), "");  // past the last column
    EXPECT_FALSE(dbLink.QueryField(h, 2).has_value());
    // The table has two rows: this fetch takes the second one, and the next answers false.
    ASSERT_TRUE(dbLink.QueryFetch(h));
    EXPECT_FALSE(dbLink.QueryFetch(h));
    // QueryFree answers false even for a handle that was open, so its result does not tell whether
    // anything was freed.
    EXPECT_FALSE(dbLink.QueryFree(h));
}

TEST_F(DBLinkTest, HandlesCountOnAndAreNeverReused) {
    std::int32_t h = -1;
    ASSERT_TRUE(dbLink.QueryRun("SELECT USERID FROM CSUSER", h));
    ASSERT_TRUE(dbLink.QueryRun("SELECT NAME FROM CSUSER", h));
    EXPECT_EQ(h, 1);
    // Freeing handle 0 does not put it back in use: with 0 and 1 handed out, the next query gets
    // 2.
    dbLink.QueryFree(0);
    ASSERT_TRUE(dbLink.QueryRun("SELECT NAME FROM CSUSER", h));
    EXPECT_EQ(h, 2);
}

TEST_F(DBLinkTest, FreedUnknownAndFailedQueriesAnswerFalseOrZero) {
    // 7 is a marker: a query that fails must leave the caller's variable as it was.
    std::int32_t h = 7;
    EXPECT_FALSE(dbLink.QueryRun("   ", h));
    EXPECT_EQ(h, 7);
    EXPECT_FALSE(dbLink.QueryRun("SELECT NOSUCH FROM CSUSER", h));
    // A statement that changes data is refused like a faulty one, without a handle.
    EXPECT_FALSE(dbLink.QueryRun("DELETE FROM CSUSER", h));
    EXPECT_EQ(h, 7);
    ASSERT_TRUE(dbLink.QueryRun("SELECT USERID FROM CSUSER", h));
    EXPECT_EQ(h, 0);  // failed statements took no handle
    dbLink.QueryFree(h);
    // Tries a handle already freed, a negative one and one never handed out; all three must give
    // the same empty answers.
    for (std::int32_t handle : {h, -1, 99}) {
        EXPECT_FALSE(dbLink.QueryFetch(handle));
        EXPECT_EQ(dbLink.QueryFields(handle), 0);
        EXPECT_FALSE(dbLink.QueryField(handle, 0).has_value());
        EXPECT_EQ(dbLink.QueryFieldValue(handle, 0), "");
        EXPECT_FALSE(dbLink.QueryFree(handle));
    }
}

TEST_F(DBLinkTest, EscapedLiteralsStayLiterals) {
    std::int32_t h = -1;
    const std::string id = "O'NEIL";
    ASSERT_TRUE(dbLink.QueryRun(
        "SELECT NAME FROM CSUSER WHERE USERID = '" + Globals::EscapeSqlQuotes(id) + "'", h));
    ASSERT_TRUE(dbLink.QueryFetch(h));
    EXPECT_EQ(dbLink.QueryFieldValue(h, 0), "Pat O'Neil");
    // Unescaped, this would end the literal and add a condition true for every row. Escaped, it is
    // one literal equal to no USERID, so the query runs but the first fetch finds nothing.
    const std::string forged = "x' OR '1'='1";
    ASSERT_TRUE(dbLink.QueryRun(
        "SELECT NAME FROM CSUSER WHERE USERID = '" + Globals::EscapeSqlQuotes(forged) + "'", h));
    EXPECT_FALSE(dbLink.QueryFetch(h));
}

TEST_F(DBLinkTest, FreedQueriesHoldNothingAndHandlesAreNotReused) {
    std::int32_t h = -1;
    // Each round frees its query before the next, so the handles climb from 0 to 499 while the
    // number of open queries falls back to 0.
    for (std::int32_t expected = 0; expected < 500; ++expected) {
        ASSERT_TRUE(dbLink.QueryRun("SELECT USERID FROM CSUSER", h));
        EXPECT_EQ(h, expected);
        dbLink.QueryFree(h);
        EXPECT_EQ(dbLink.OpenQueries(), 0u);
    }
    ASSERT_TRUE(dbLink.QueryRun("SELECT USERID FROM CSUSER", h));
    EXPECT_EQ(dbLink.OpenQueries(), 1u);
    // The open query now has handle 500; handle 0, valid in the first round, must not reach it.
    EXPECT_FALSE(dbLink.QueryFetch(0));
}

TEST_F(DBLinkTest, BindsValuesToParametersAsTheyAre) {
    std::int32_t h = -1;
    // Pasted into the text, the second value would close the IN list and select both users, and
    // Administrator would come first by NAME. Bound as a value it matches nobody, so Pat O'Neil is
    // the one row.
    ASSERT_TRUE(dbLink.QueryRun("SELECT NAME FROM CSUSER WHERE USERID IN (?, ?) ORDER BY NAME",
                                {"O'NEIL", "X') OR ('1'='1"}, h));
    ASSERT_TRUE(dbLink.QueryFetch(h));
    EXPECT_EQ(dbLink.QueryFieldValue(h, 0), "Pat O'Neil");
    EXPECT_FALSE(dbLink.QueryFetch(h));
}

TEST_F(DBLinkTest, CloseFreesEverythingAndReopens) {
    std::int32_t h = -1;
    ASSERT_TRUE(dbLink.QueryRun("SELECT USERID FROM CSUSER", h));
    dbLink.CLOSE_();
    EXPECT_FALSE(dbLink.QueryFetch(0));
    EXPECT_FALSE(dbLink.QueryRun("SELECT USERID FROM CSUSER", h));  // no connection any more
    dbLink.OPEN_(*connection);
    ASSERT_TRUE(dbLink.QueryRun("SELECT USERID FROM CSUSER", h));
    // Numbering goes on across CLOSE_ and OPEN_: the first query had 0 and the refused one took
    // none, so a handle from before the close cannot name a new query.
    EXPECT_EQ(h, 1);
}

TEST_F(DBLinkTest, ConnectionWithoutCompanyLinkDoesNotOpen) {
    AccpacConnection noCompany(fakes.Services());  // no session: no company to link to
    DBLink other;
    EXPECT_FALSE(other.OPEN_(noCompany));
    std::int32_t h = 5;
    EXPECT_FALSE(other.QueryRun("SELECT USERID FROM CSUSER", h));
    EXPECT_EQ(h, 5);
    EXPECT_TRUE(other.OPEN_(*connection));  // nothing held from the failed opening
    EXPECT_TRUE(other.QueryRun("SELECT USERID FROM CSUSER", h));
}

TEST(DBLinkWithoutConnection, AnswersFalse) {
    DBLink dbLink;
    std::int32_t h = 3;
    EXPECT_FALSE(dbLink.QueryRun("SELECT 1", h));
    EXPECT_EQ(h, 3);
    DBField field;
    // SetName drops the blanks on both sides of the name.
    field.SetName("  NAME  ");
    EXPECT_EQ(field.Name(), "NAME");
}

// Inside ReadTogether, queries run and freed one after the other (a refused one too) run on the
// scope's one query view; a query run while another is held opens its own.
TEST_F(DBLinkTest, QueriesOneAfterTheOtherInsideReadTogetherShareOneView) {
    // Taken here so that openings made during SetUp do not count.
    const int before = link->opened;
    // A failing ASSERT in the lambda leaves only the lambda; the checks after the scope still run.
    dbLink.ReadTogether([&] {
        std::int32_t h = -1;
        // Begins with a refused query, to show that a failure neither costs the scope its view nor
        // spoils it for the queries that follow.
        EXPECT_FALSE(dbLink.QueryRun("SELECT NOSUCH FROM CSUSER", h));
        for (const char* user : {"ADMIN", "O'NEIL", "ADMIN"}) {
            ASSERT_TRUE(dbLink.QueryRun("SELECT NAME FROM CSUSER WHERE USERID = ?", {user}, h));
            ASSERT_TRUE(dbLink.QueryFetch(h));
            EXPECT_EQ(dbLink.QueryFieldValue(h, 0),
                      user[0] == 'A' ? "Administrator" : "Pat O'Neil");
            EXPECT_FALSE(dbLink.QueryFetch(h));
            dbLink.QueryFree(h);
        }
        // Both queries are open at once: names can use the scope's view, which the loop left free,
        // while limits needs its own. The fetches alternate to show that neither query disturbs
        // the other's position.
        std::int32_t names = -1, limits = -1;
        ASSERT_TRUE(dbLink.QueryRun("SELECT NAME FROM CSUSER ORDER BY USERID", names));
        ASSERT_TRUE(dbLink.QueryRun("SELECT USERID, LIMIT_ FROM CSUSER ORDER BY USERID", limits));
        ASSERT_EQ(dbLink.QueryFields(names), 1);
        ASSERT_EQ(dbLink.QueryFields(limits), 2);
        ASSERT_TRUE(dbLink.QueryFetch(names));
        ASSERT_TRUE(dbLink.QueryFetch(limits));
        EXPECT_EQ(dbLink.QueryFieldValue(names, 0), "Administrator");
        EXPECT_EQ(dbLink.QueryFieldValue(limits, 1), "5");
        dbLink.QueryFree(names);
        dbLink.QueryFree(limits);
    });
    EXPECT_EQ(link->opened - before, 2);  // the scope's view and the one held beside it
    EXPECT_EQ(dbLink.OpenQueries(), 0u);
    std::int32_t h = -1;
    ASSERT_TRUE(dbLink.QueryRun("SELECT USERID FROM CSUSER ORDER BY USERID", h));
    ASSERT_TRUE(dbLink.QueryFetch(h));
    EXPECT_EQ(dbLink.QueryFieldValue(h, 0), "ADMIN");
    EXPECT_EQ(link->opened - before, 3);  // outside the scope a query opens its view
}

}  // namespace
}  // namespace qz::testing
