/*
 * Checks how statements in the screens' SQL dialect are rewritten for SQLite and how a view opened
 * as CS0120 runs them. The first two tests call TranslateSql directly, comparing its text or
 * expecting a PlatformError. The others share a fixture with three orders: they give a statement
 * to Browse or BrowseWithValues, then read its rows through Fetch and GetFields. Several of them
 * change the schema or reopen the connection between two runs of one statement, since its result
 * must follow the database as it is now. Trace callbacks on the connection count the schema
 * questions SQLite is asked along the way.
 */
#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/store/ReadTransaction.h"
#include "platform/store/SqlTranslator.h"
#include "platform/store/TableWriter.h"
#include "store/StoreFixture.h"

namespace storetest {
namespace {

// One statement and the exact text it must become, spacing included; the name only labels a
// failure.
struct TranslateCase {
    const char* name;
    const char* sql;
    const char* expected;
};

TEST(SqlTranslator, TranslatesTheDialect) {
    // The columns taken as text decide what "+" means: between ADDR1 and ADDR2, or NAME and a
    // literal, it becomes "||", while QTY is not in the set and keeps its "+".
    const std::set<std::string> text = {"ADDR1", "ADDR2", "NAME"};
    const std::vector<TranslateCase> cases = {
        {"top", "SELECT TOP 1 [A] FROM [T] WHERE [B]='x' ORDER BY [A] DESC",
         "SELECT \"A\" FROM \"T\" WHERE \"B\"='x' ORDER BY \"A\" DESC LIMIT 1"},
        {"top after distinct", "SELECT DISTINCT TOP 5 X FROM T",
         "SELECT DISTINCT X FROM T LIMIT 5"},
        {"plus between text columns", "SELECT [ADDR1]+[ADDR2] FROM T",
         "SELECT \"ADDR1\"||\"ADDR2\" FROM T"},
        {"plus with a literal", "SELECT NAME + ', ' + NAME FROM T",
         "SELECT NAME || ', ' || NAME FROM T"},
        {"plus between numbers stays", "SELECT QTY + 1 FROM T", "SELECT QTY + 1 FROM T"},
        {"comment removed", "SELECT COUNT(*) /*ACCPAC TYPE 1 FT_LONG */ as RECORDCOUNT FROM T",
         "SELECT COUNT(*) as RECORDCOUNT FROM T"},
        {"compared text loses trailing blanks",
         "SELECT 1 FROM T WHERE R='OECREDIT  ' AND S IN ('A ', 'B  ')",
         "SELECT 1 FROM T WHERE R='OECREDIT' AND S IN ('A', 'B')"},
        {"other text keeps its blanks", "SELECT REPLACE(P,' ','') FROM T WHERE N LIKE 'A %'",
         "SELECT REPLACE(P,' ','') FROM T WHERE N LIKE 'A %'"},
        {"doubled quote kept", "SELECT 1 FROM T WHERE N='O''Brien'",
         "SELECT 1 FROM T WHERE N='O''Brien'"},
        {"trailing semicolon", "SELECT 1;  ", "SELECT 1"},
    };
    for (const TranslateCase& c : cases) EXPECT_EQ(TranslateSql(c.sql, text), c.expected) << c.name;
}

TEST(SqlTranslator, RefusesWhatItCannotTranslate) {
    // In order: a second statement, a TOP inside a subquery, a TOP without a number, then a quote,
    // a bracket and a comment left open. Each must throw rather than yield some SQL.
    const std::vector<const char*> bad = {
        "SELECT 1; DELETE FROM T", "SELECT * FROM T WHERE A IN (SELECT TOP 1 A FROM T)",
        "SELECT TOP X A FROM T",   "SELECT 'unterminated FROM T",
        "SELECT [A FROM T",        "SELECT 1 /* open comment",
    };
    for (const char* sql : bad) EXPECT_THROW(TranslateSql(sql, {}), PlatformError) << sql;
}

class QueryViewTest : public StoreTest {
  protected:
    // The base SetUp comes first because the writer needs db_. Two orders share customer 1300 and
    // one has 1200, so a filter on the customer gives a different count for each.
    void SetUp() override {
        StoreTest::SetUp();
        TableWriter writer(db_, OrderHeader());
        writer.Insert(
            {{"ORDUNIQ", 1}, {"ORDNUMBER", "ORD1"}, {"CUSTOMER", "1200"}, {"SALESPER1", "AB"}});
        writer.Insert(
            {{"ORDUNIQ", 2}, {"ORDNUMBER", "ORD2"}, {"CUSTOMER", "1300"}, {"SALESPER1", "CD"}});
        writer.Insert(
            {{"ORDUNIQ", 3}, {"ORDNUMBER", "ORD3"}, {"CUSTOMER", "1300"}, {"SALESPER1", "EF"}});
        company_ = std::make_unique<CompanyDatabase>(db_, errors_);
        query_ = company_->OpenView("CS0120");
    }

    // Fetches until no row is left, so the result is used up: a second call needs a new Browse
    // before it.
    std::vector<std::string> Column(int index) {
        std::vector<std::string> values;
        while (query_->Fetch()) values.push_back(query_->GetFields()[index].Value().ToText());
        return values;
    }

    // Declared before query_ so that the view opened from it is destroyed first.
    std::unique_ptr<CompanyDatabase> company_;
    std::unique_ptr<View> query_;
};

TEST_F(QueryViewTest, RunsTheScreensStatements) {
    // The blanks after 1300 are dropped from the compared literal, so ORD2 and ORD3 match; TOP 2
    // becomes a LIMIT after the descending order, which puts ORD3 first.
    query_->Browse(
        "SELECT TOP 2 [ORDNUMBER] FROM [TTORDH] WHERE [CUSTOMER]='1300  ' ORDER BY [ORDNUMBER] "
        "DESC",
        true);
    ASSERT_EQ(query_->GetFields().Count(), 1);
    EXPECT_EQ(query_->GetFields()[0].Name(), "ORDNUMBER");
    EXPECT_EQ(query_->GetFields()[0].Type(), FieldType::Text);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"ORD3", "ORD2"}));

    // The lower-case 'ord1' finds ORD1, so this comparison ignores case. Both "+" join text here,
    // giving ORD1/AB.
    query_->Browse("SELECT [ORDNUMBER]+'/'+[SALESPER1] FROM [TTORDH] WHERE [ORDNUMBER]='ord1'",
                   true);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"ORD1/AB"}));

    query_->Browse(
        "SELECT COUNT(*) /*ACCPAC TYPE 1 FT_LONG */ as RECORDCOUNT FROM TTORDH WHERE CUSTOMER LIKE "
        "'13%'",
        true);
    ASSERT_EQ(query_->GetFields().Count(), 1);
    // The alias after the removed comment still names the column, so a caller can find the count
    // by name.
    EXPECT_EQ(query_->GetFields().ByName("RECORDCOUNT").Index(), 0);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"2"}));
}

TEST_F(QueryViewTest, RefusesSecondStatementAndWrites) {
    const std::vector<const char*> refused = {
        "SELECT 1; DELETE FROM TTORDH",       "DELETE FROM TTORDH",
        "UPDATE [TTORDH] SET [CUSTOMER]='X'", "DROP TABLE TTORDH",
        "SELECT NOSUCH FROM TTORDH",
    };
    for (const char* sql : refused) {
        // Clearing before each statement makes the count below that of this statement alone: one
        // error for each refusal.
        errors_.Clear();
        EXPECT_THROW(query_->Browse(sql, true), PlatformError) << sql;
        EXPECT_EQ(errors_.Count(), 1) << sql;
    }
    // All three rows must still be there with their own customers, which shows that neither the
    // deletes nor the update ran before the throw.
    Statement count = db_.Prepare("SELECT count(*) FROM TTORDH WHERE CUSTOMER <> 'X'");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Column(0).ToInt64(), 3);
}

TEST_F(QueryViewTest, OneUpdateWhenAllowed) {
    // The permission covers an UPDATE only: the DELETE below is still refused with it on.
    company_->SetAllowQueryUpdate(true);
    query_->Browse("UPDATE [TTORDH] SET [SALESPER2]='ZZ' WHERE [ORDNUMBER]='ORD2'", true);
    // An update yields no rows, so the first Fetch already ends.
    EXPECT_FALSE(query_->Fetch());
    EXPECT_THROW(query_->Browse("DELETE FROM TTORDH", true), PlatformError);
    Statement count = db_.Prepare("SELECT count(*) FROM TTORDH WHERE SALESPER2 = 'ZZ'");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Column(0).ToInt64(), 1);
}

// A failed Browse leaves the view without fields, never with those of the statement before.
TEST_F(QueryViewTest, AFailedBrowseLeavesNoFields) {
    query_->Browse("SELECT ORDNUMBER, CUSTOMER FROM TTORDH", true);
    // Two fields are there first, so the zero after the failed Browse shows that they were taken
    // away.
    ASSERT_EQ(query_->GetFields().Count(), 2);
    EXPECT_THROW(query_->Browse("SELECT NOSUCH FROM TTORDH", true), PlatformError);
    EXPECT_EQ(query_->GetFields().Count(), 0);
    EXPECT_FALSE(query_->Fetch());
}

// Counts the statements that look a table's columns up.
int CountColumnLookups(unsigned, void* count, void*, void* sql) {
    // For SQLITE_TRACE_STMT the last argument is the statement's SQL text, and the second is the
    // pointer given at registration, here the test's counter.
    if (std::string(static_cast<const char*>(sql)).find("pragma_table_info") != std::string::npos)
        ++*static_cast<int*>(count);
    return 0;
}

// A statement run again with other values is not looked up in the schema again; once the schema
// changes it is: "+" follows the columns' types as they are now.
TEST_F(QueryViewTest, LooksAStatementsTablesUpOnceWhileTheSchemaStays) {
    db_.Exec("CREATE TABLE PAIR (A INTEGER, B INTEGER); INSERT INTO PAIR VALUES (1, 2)");
    const std::string sum = "SELECT A + B FROM PAIR WHERE A = ?";
    int lookups = 0;
    sqlite3_trace_v2(db_.Handle(), SQLITE_TRACE_STMT, CountColumnLookups, &lookups);
    query_->BrowseWithValues(sum, {Variant(1)});
    EXPECT_EQ(Column(0), std::vector<std::string>{"3"});
    const int first = lookups;
    // At least one lookup must be seen, or the equality after the repeated runs would hold even if
    // the callback never matched.
    EXPECT_GT(first, 0);
    for (int i = 0; i < 3; ++i) query_->BrowseWithValues(sum, {Variant(1)});
    EXPECT_EQ(lookups, first);
    // The TEXT columns store 1 and 2 as '1' and '2', so the same statement must now join them to
    // 12 instead of adding them to 3.
    db_.Exec("DROP TABLE PAIR; CREATE TABLE PAIR (A TEXT, B TEXT); INSERT INTO PAIR VALUES (1, 2)");
    query_->BrowseWithValues(sum, {Variant("1")});
    EXPECT_EQ(Column(0), std::vector<std::string>{"12"});
    EXPECT_GT(lookups, first);
    // The callback holds the address of a local counter, so it is removed before that counter goes
    // out of scope.
    sqlite3_trace_v2(db_.Handle(), 0, nullptr, nullptr);
}

// Counts the statements that ask the schema's version.
int CountVersionQuestions(unsigned, void* count, void*, void* sql) {
    if (std::string(static_cast<const char*>(sql)).find("schema_version") != std::string::npos)
        ++*static_cast<int*>(count);
    return 0;
}

// Inside one read transaction the schema's version is asked once, however many statements run;
// a schema another connection changed between two read transactions is seen, as is one this
// connection changes inside a transaction that writes.
TEST_F(QueryViewTest, AsksTheSchemaVersionOncePerReadTransaction) {
    db_.Exec("CREATE TABLE PAIR (A INTEGER, B INTEGER); INSERT INTO PAIR VALUES (1, 2)");
    const std::string sum = "SELECT A + B FROM PAIR WHERE A = ?";
    int asked = 0;
    sqlite3_trace_v2(db_.Handle(), SQLITE_TRACE_STMT, CountVersionQuestions, &asked);
    {
        ReadTransaction read(db_);
        for (int i = 0; i < 3; ++i) {
            query_->BrowseWithValues(sum, {Variant(1)});
            EXPECT_EQ(Column(0), std::vector<std::string>{"3"});
        }
    }
    EXPECT_EQ(asked, 1);
    // A second connection to the same database file changes the column types, which db_ can learn
    // only by asking for the version again.
    Database other(path_, OpenMode::ReadWrite);
    other.Exec(
        "DROP TABLE PAIR; CREATE TABLE PAIR (A TEXT, B TEXT); INSERT INTO PAIR VALUES (1, 2)");
    {
        ReadTransaction read(db_);
        Statement count = db_.Prepare("SELECT count(*) FROM PAIR");  // the snapshot begins here
        ASSERT_TRUE(count.Step());
        for (int i = 0; i < 2; ++i) {
            query_->BrowseWithValues(sum, {Variant("1")});
            EXPECT_EQ(Column(0), std::vector<std::string>{"12"});
        }
    }
    // Two runs in the second read transaction add one question, not two.
    EXPECT_EQ(asked, 2);
    other.Close();
    db_.Exec("BEGIN");
    query_->BrowseWithValues(sum, {Variant("1")});
    EXPECT_EQ(Column(0), std::vector<std::string>{"12"});
    // The table changes between two runs in one open transaction, so the result must go from 12
    // back to 3 before any commit.
    db_.Exec(
        "DROP TABLE PAIR; CREATE TABLE PAIR (A INTEGER, B INTEGER); INSERT INTO PAIR VALUES (1, "
        "2)");
    query_->BrowseWithValues(sum, {Variant(1)});
    EXPECT_EQ(Column(0), std::vector<std::string>{"3"});
    db_.Exec("COMMIT");
    sqlite3_trace_v2(db_.Handle(), 0, nullptr, nullptr);
}

// A statement kept compiled runs on the connection open now: one compiled on a connection
// closed since is not used (it would not see this connection's own writes).
TEST_F(QueryViewTest, RunsOnTheConnectionOpenNow) {
    const std::string sql = "SELECT ORDNUMBER FROM TTORDH WHERE CUSTOMER = ? ORDER BY ORDNUMBER";
    query_->BrowseWithValues(sql, {Variant("1200")});
    EXPECT_EQ(Column(0), std::vector<std::string>{"ORD1"});
    db_.Close();
    db_.Open(path_, OpenMode::ReadWrite);
    // ORD4 is inserted but not committed, so only a statement running on this connection can
    // return it; the ROLLBACK then takes it out again.
    db_.Exec("BEGIN");
    TableWriter(db_, OrderHeader())
        .Insert({{"ORDUNIQ", 4}, {"ORDNUMBER", "ORD4"}, {"CUSTOMER", "1200"}});
    query_->BrowseWithValues(sql, {Variant("1200")});
    EXPECT_EQ(Column(0), (std::vector<std::string>{"ORD1", "ORD4"}));
    db_.Exec("ROLLBACK");
}

// A view keeps the fields of its statement when the statement is forgotten (the schema changed
// and another view ran a statement).
TEST_F(QueryViewTest, KeepsItsFieldsWhenItsStatementIsForgotten) {
    query_->Browse("SELECT ORDNUMBER, CUSTOMER FROM TTORDH WHERE ORDUNIQ = 1", true);
    // Changes the schema after query_ has its statement but before it has fetched a row; the
    // second view's Browse follows, and query_ must still deliver ORD1.
    db_.Exec("CREATE TABLE OTHER (A INTEGER)");
    std::unique_ptr<View> other = company_->OpenView("CS0120");
    other->Browse("SELECT A FROM OTHER", true);
    ASSERT_EQ(query_->GetFields().Count(), 2);
    EXPECT_EQ(query_->GetFields()[1].Name(), "CUSTOMER");
    ASSERT_TRUE(query_->Fetch());
    EXPECT_EQ(query_->GetFields()[0].Value().ToText(), "ORD1");
}

}  // namespace
}  // namespace storetest
