#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/base/PlatformError.h"
#include "platform/store/Transaction.h"
#include "store/StoreFixture.h"

namespace storetest {
namespace {

using DatabaseTest = StoreTest;

TEST_F(DatabaseTest, MissingFileFailsClearly) {
    Database db;
    try {
        db.Open((dir_ / "nothere.db").string(), OpenMode::ReadWrite);
        FAIL() << "opened a missing file";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.Number(), errors::kDatabase);
        EXPECT_NE(e.Description().find("does not exist"), std::string::npos) << e.Description();
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "nothere.db"));
}

TEST_F(DatabaseTest, NonDatabaseFileFailsClearly) {
    std::string path = (dir_ / "notes.txt").string();
    std::ofstream(path)
        << "This is not a database, only some text that is long enough to look like a header.";
    Database db;
    try {
        db.Open(path, OpenMode::ReadWrite);
        FAIL() << "opened a text file";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.Number(), errors::kDatabase);
        EXPECT_NE(e.Description().find("not a usable database"), std::string::npos)
            << e.Description();
    }
}

TEST_F(DatabaseTest, SettingsAreApplied) {
    Statement mode = db_.Prepare("PRAGMA journal_mode");
    ASSERT_TRUE(mode.Step());
    EXPECT_EQ(mode.Column(0).ToText(), "wal");
    Statement keys = db_.Prepare("PRAGMA foreign_keys");
    ASSERT_TRUE(keys.Step());
    EXPECT_EQ(keys.Column(0).ToInt64(), 1);
    // Double-quoted text is a name, never a string literal.
    EXPECT_THROW(db_.Prepare("SELECT \"no such column\""), PlatformError);
}

TEST_F(DatabaseTest, SecondStatementRefused) {
    EXPECT_THROW(db_.Prepare("SELECT 1; DELETE FROM TTORDH"), PlatformError);
    EXPECT_NO_THROW(db_.Prepare("SELECT 1; "));
}

TEST_F(DatabaseTest, NestedTransactionRollsBackOnlyItsPart) {
    {
        Transaction outer(db_);
        db_.Exec("INSERT INTO TTORDH (ORDUNIQ, ORDNUMBER) VALUES (1, 'A')");
        {
            Transaction inner(db_);
            EXPECT_TRUE(inner.IsNested());
            db_.Exec("INSERT INTO TTORDH (ORDUNIQ, ORDNUMBER) VALUES (2, 'B')");
        }
        outer.Commit();
    }
    Statement count = db_.Prepare("SELECT group_concat(ORDNUMBER) FROM TTORDH");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Column(0).ToText(), "A");
    EXPECT_FALSE(db_.InTransaction());
}

TEST_F(DatabaseTest, BusyDatabaseIsWaitedFor) {
    Database other(path_, OpenMode::ReadWrite);
    std::thread writer;
    {
        auto holder = std::make_unique<Transaction>(other);
        other.Exec("INSERT INTO TTORDH (ORDUNIQ, ORDNUMBER) VALUES (7, 'HELD')");
        writer = std::thread([&holder] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            holder->Commit();
            holder.reset();
        });
        // Waits for the other connection's write to end instead of failing.
        Transaction mine(db_);
        db_.Exec("INSERT INTO TTORDH (ORDUNIQ, ORDNUMBER) VALUES (8, 'MINE')");
        mine.Commit();
        writer.join();
    }
    Statement count = db_.Prepare("SELECT count(*) FROM TTORDH");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Column(0).ToInt64(), 2);
}

// A lock that outlasts the wait is reported as a busy database, never as the raw statement.
TEST_F(DatabaseTest, LockOutlastingTheWaitIsReportedAsBusy) {
    Database other(path_, OpenMode::ReadWrite);
    Transaction holder(other);
    other.Exec("INSERT INTO TTORDH (ORDUNIQ, ORDNUMBER) VALUES (7, 'HELD')");
    db_.SetBusyTimeout(20);
    const std::vector<std::function<void()>> writes = {
        [&] { Transaction mine(db_); },
        [&] { db_.Prepare("INSERT INTO TTORDH (ORDUNIQ, ORDNUMBER) VALUES (8, 'MINE')").Run(); },
    };
    for (const auto& write : writes) {
        try {
            write();
            ADD_FAILURE() << "wrote past another connection's lock";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.Number(), errors::kDatabaseBusy);
            EXPECT_EQ(e.Description(), kBusyMessage);
        }
    }
}

TEST_F(DatabaseTest, ReadOnlyConnectionRefusesWrites) {
    Database reader(path_, OpenMode::ReadOnly);
    EXPECT_THROW(reader.Exec("INSERT INTO TTORDH (ORDUNIQ) VALUES (1)"), PlatformError);
}

int CompiledStatements(Database& db) {
    int count = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.Handle(), nullptr); s != nullptr;
         s = sqlite3_next_stmt(db.Handle(), s))
        ++count;
    return count;
}

std::int64_t CountOrders(Database& db, bool stopAfterFirstRow) {
    Statement count = db.Prepare("SELECT count(*) FROM TTORDH");
    EXPECT_TRUE(count.Step());
    const std::int64_t orders = count.Column(0).ToInt64();
    if (!stopAfterFirstRow) count.Run();
    return orders;
}

TEST_F(DatabaseTest, AStatementIsCompiledOncePerConnectionAndComesBackClean) {
    sqlite3_stmt* first = nullptr;
    {
        Statement query = db_.Prepare("SELECT ?1");
        first = query.Handle();
        query.Bind(1, Variant(std::string("kept")));
        ASSERT_TRUE(query.Step());
    }
    Statement again = db_.Prepare("SELECT ?1");
    EXPECT_EQ(again.Handle(), first);
    // Reset with its values cleared: it runs from the start with no value bound.
    ASSERT_TRUE(again.Step());
    EXPECT_TRUE(again.Column(0).IsNull());
    // A second user of the same text while the first is in use gets its own statement.
    Statement second = db_.Prepare("SELECT ?1");
    EXPECT_NE(second.Handle(), first);
}

TEST_F(DatabaseTest, AnIdleStatementHoldsNoReadSnapshot) {
    Database other(path_, OpenMode::ReadWrite);
    // The read stops after its first row; back in the cache it must not keep that snapshot.
    EXPECT_EQ(CountOrders(db_, true), 0);
    other.Exec("INSERT INTO TTORDH (ORDUNIQ, ORDNUMBER) VALUES (1, 'SEEN')");
    EXPECT_EQ(CountOrders(db_, false), 1);
    // Transaction control runs through the cache as well and leaves nothing open.
    {
        Transaction write(db_);
        db_.Exec("INSERT INTO TTORDH (ORDUNIQ, ORDNUMBER) VALUES (2, 'BACK')");
        write.Commit();
    }
    EXPECT_FALSE(db_.InTransaction());
    EXPECT_EQ(CountOrders(other, false), 2);
}

TEST_F(DatabaseTest, TheStatementCacheIsBoundedAndFinalizedOnClose) {
    for (size_t i = 0; i < StatementCache::kCapacity + 40; ++i)
        db_.Prepare("SELECT " + std::to_string(i)).Run();
    EXPECT_LE(CompiledStatements(db_), static_cast<int>(StatementCache::kCapacity));
    // A statement still in use when the connection closes is finalized when it is let go.
    Statement outstanding = db_.Prepare("SELECT 1");
    db_.Close();
    EXPECT_FALSE(db_.IsOpen());
    outstanding = Statement();
    db_.Open(path_, OpenMode::ReadWrite);
    EXPECT_EQ(CountOrders(db_, false), 0);
}

}  // namespace
}  // namespace storetest
