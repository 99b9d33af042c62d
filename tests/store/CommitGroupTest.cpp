#include <sqlite3.h>

#include <chrono>
#include <string>

#include "platform/store/CommitGroup.h"
#include "platform/store/Transaction.h"
#include "store/StoreFixture.h"

namespace storetest {
namespace {

using namespace std::chrono_literals;

class CommitGroupTest : public StoreTest {
  protected:
    // One document: its own scope inside the group, kept or rolled back.
    void Document(int id, bool keep) {
        Transaction document(db_);
        db_.Run("INSERT INTO TTORDH (ORDUNIQ, ORDNUMBER) VALUES (" + std::to_string(id) + ", '" +
                std::to_string(id) + "')");
        if (keep) document.Commit();
    }

    // The orders another connection sees.
    std::string Committed() {
        sqlite3* other = nullptr;
        EXPECT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(other,
                           "SELECT COALESCE(group_concat(ORDUNIQ, ','), '') FROM "
                           "(SELECT ORDUNIQ FROM TTORDH ORDER BY ORDUNIQ)",
                           -1, &query, nullptr);
        std::string ids;
        if (sqlite3_step(query) == SQLITE_ROW)
            ids = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        sqlite3_finalize(query);
        sqlite3_close(other);
        return ids;
    }
};

TEST_F(CommitGroupTest, DocumentsAreSeenTogetherAtTheCommitEachWholeOrNotAtAll) {
    CommitGroup group(db_, 10, 1h);
    for (int id = 1; id <= 3; ++id) {
        ASSERT_TRUE(group.Join());
        Document(id, id != 2);
        EXPECT_FALSE(group.Ended());
    }
    EXPECT_EQ(Committed(), "");
    group.Commit();
    EXPECT_FALSE(group.Open());
    EXPECT_EQ(Committed(), "1,3");
    EXPECT_FALSE(db_.InTransaction());
}

TEST_F(CommitGroupTest, DueAfterItsDocumentsOrItsTime) {
    CommitGroup byCount(db_, 2, 1h);
    ASSERT_TRUE(byCount.Join());
    Document(1, true);
    byCount.Ended();
    EXPECT_FALSE(byCount.Due());
    Document(2, true);
    byCount.Ended();
    EXPECT_TRUE(byCount.Due());
    byCount.Commit();
    EXPECT_FALSE(byCount.Due());

    CommitGroup byTime(db_, 100, 0ms);
    ASSERT_TRUE(byTime.Join());
    EXPECT_TRUE(byTime.Due());
    byTime.Commit();
}

TEST_F(CommitGroupTest, NoGroupWhileTheDatabaseIsLockedOrInsideAnotherTransaction) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    CommitGroup group(db_, 10, 1h);
    EXPECT_FALSE(group.Join());
    EXPECT_EQ(db_.TransactionDepth(), 0);
    EXPECT_EQ(db_.BusyTimeout(), Database::kBusyTimeoutMs);  // a document alone still waits
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    Transaction callers(db_);
    EXPECT_FALSE(group.Join());
}

// After some failures SQLite rolls back the whole transaction: the group says so, and the next
// document starts a transaction of its own, not a savepoint of a transaction that is gone.
TEST_F(CommitGroupTest, ATransactionSQLiteEndedIsReportedAndLeavesNothingOpen) {
    CommitGroup group(db_, 10, 1h);
    ASSERT_TRUE(group.Join());
    Document(1, true);
    EXPECT_FALSE(group.Ended());
    db_.Run("ROLLBACK");  // what SQLite does after a full disk, say
    EXPECT_TRUE(group.Ended());
    EXPECT_FALSE(group.Open());
    EXPECT_EQ(db_.TransactionDepth(), 0);
    Document(2, true);
    EXPECT_EQ(Committed(), "2");
}

}  // namespace
}  // namespace storetest
