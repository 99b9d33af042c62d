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

}  // namespace
}  // namespace storetest
