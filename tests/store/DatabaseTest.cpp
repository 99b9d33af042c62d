#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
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

// Rows kept with a stamp are known by their connection: a stamp of one connection never stands
// for another's, even where both have made the same writes (a connection opened where a closed
// one stood included).
TEST_F(DatabaseTest, StampsOfTwoConnectionsNeverCompareEqual) {
    std::optional<Database> first(std::in_place, path_, OpenMode::ReadWrite);
    first->BeginTransaction(false);
    const Database::DataStamp stamp = first->Stamp();
    first.reset();
    Database second(path_, OpenMode::ReadWrite);
    second.BeginTransaction(false);
    EXPECT_NE(second.Stamp(), stamp);
    EXPECT_FALSE(second.Unchanged(stamp));
}

// A table's stamp moves with the rows written to it and to no other table: after a table is
// watched that was written before, after tables are dropped and made again (SQLite's names
// move), and with more tables written in turn than the connection remembers by name.
TEST_F(DatabaseTest, EachTableCountsItsOwnRowsWritten) {
    const auto name = [](int table) { return "TTCOUNT" + std::to_string(table); };
    const auto make = [&](int table) {
        db_.Exec("CREATE TABLE " + name(table) + " (ID INTEGER PRIMARY KEY, N INTEGER)");
    };
    const auto write = [&](int table) {
        db_.Exec("INSERT INTO " + name(table) + " (N) VALUES (1)");
    };
    constexpr int kTables = 20;
    for (int table = 0; table < kTables; ++table) make(table);
    db_.BeginTransaction(false);
    write(kTables - 1);  // not watched yet
    std::vector<const std::uint64_t*> counts;
    for (int table = 0; table < kTables; ++table) counts.push_back(db_.TableChanges(name(table)));
    const auto stamps = [&] {
        std::vector<Database::DataStamp> all;
        for (const std::uint64_t* count : counts) all.push_back(db_.Stamp(count));
        return all;
    };
    const auto expectOnlyMoved = [&](int written, const std::string& when) {
        const std::vector<Database::DataStamp> before = stamps();
        write(written);
        const std::vector<Database::DataStamp> after = stamps();
        for (int table = 0; table < kTables; ++table)
            EXPECT_EQ(before[static_cast<size_t>(table)] == after[static_cast<size_t>(table)],
                      table != written)
                << when << ": wrote " << written << ", looked at " << table;
    };
    for (int round = 0; round < 2; ++round)
        for (int table = 0; table < kTables; ++table) expectOnlyMoved(table, "in turn");
    expectOnlyMoved(kTables - 1, "watched after a write");
    db_.CommitTransaction();
    db_.Exec("DROP TABLE " + name(0) + "; DROP TABLE " + name(1));
    make(1);
    make(0);
    db_.BeginTransaction(false);
    expectOnlyMoved(0, "made again");
    expectOnlyMoved(1, "made again");
    db_.CommitTransaction();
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

bool HoldsStatement(Database& db, const std::string& sql) {
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.Handle(), nullptr); s != nullptr;
         s = sqlite3_next_stmt(db.Handle(), s))
        if (sql == sqlite3_sql(s)) return true;
    return false;
}

// The cache finalizes the statement idle longest, counted from when it was last given back.
TEST_F(DatabaseTest, TheStatementCacheFinalizesTheOneIdleLongest) {
    db_.Prepare("SELECT 'first'").Run();
    db_.Prepare("SELECT 'second'").Run();
    db_.Prepare("SELECT 'first'").Run();  // idle again: now the newer of the two
    for (size_t i = 0; i + 1 < StatementCache::kCapacity; ++i)
        db_.Prepare("SELECT " + std::to_string(i)).Run();
    EXPECT_TRUE(HoldsStatement(db_, "SELECT 'first'"));
    EXPECT_FALSE(HoldsStatement(db_, "SELECT 'second'"));
    // Two idle statements of one text are both kept and both found.
    {
        Statement a = db_.Prepare("SELECT 'twice'");
        Statement b = db_.Prepare("SELECT 'twice'");
    }
    Statement a = db_.Prepare("SELECT 'twice'");
    Statement b = db_.Prepare("SELECT 'twice'");
    const int compiled = CompiledStatements(db_);
    Statement c = db_.Prepare("SELECT 'twice'");
    EXPECT_EQ(CompiledStatements(db_), compiled + 1);
    EXPECT_NE(a.Handle(), b.Handle());
}

// Transaction control is compiled once per connection and kept out of the statement cache; it
// still keeps each depth's part whole, after a schema change and after the connection is moved
// or opened again.
TEST_F(DatabaseTest, TransactionControlIsCompiledOncePerConnection) {
    const auto orders = [this] {
        Statement query = db_.Prepare("SELECT group_concat(ORDNUMBER, '') FROM TTORDH");
        EXPECT_TRUE(query.Step());
        return query.Column(0).IsNull() ? std::string() : query.Column(0).ToText();
    };
    // Writes A, then B at depth 2 and C at depth 3, keeping the depths up to `kept`.
    const auto write = [this](int kept, int uniq) {
        Transaction outer(db_);
        db_.Exec("INSERT INTO TTORDH (ORDUNIQ, ORDNUMBER) VALUES (" + std::to_string(uniq) +
                 ", 'A')");
        {
            Transaction second(db_);
            db_.Exec("INSERT INTO TTORDH (ORDUNIQ, ORDNUMBER) VALUES (" + std::to_string(uniq + 1) +
                     ", 'B')");
            {
                Transaction third(db_);
                db_.Exec("INSERT INTO TTORDH (ORDUNIQ, ORDNUMBER) VALUES (" +
                         std::to_string(uniq + 2) + ", 'C')");
                if (kept >= 3) third.Commit();
            }
            if (kept >= 2) second.Commit();
        }
        if (kept >= 1) outer.Commit();
    };
    struct Case {
        int kept;
        const char* written;
    };
    const std::vector<Case> cases = {{0, ""}, {1, "A"}, {2, "AB"}, {3, "ABC"}};
    int uniq = 0;
    for (const Case& c : cases) {
        db_.Exec("DELETE FROM TTORDH");
        write(c.kept, uniq += 10);
        EXPECT_EQ(orders(), c.written) << c.kept;
        EXPECT_FALSE(db_.InTransaction());
        EXPECT_EQ(db_.TransactionDepth(), 0);
    }
    const int compiled = CompiledStatements(db_);
    write(3, uniq += 10);
    EXPECT_EQ(CompiledStatements(db_), compiled);
    // A schema change between two uses: the kept statements compile again by themselves.
    db_.Exec("CREATE TABLE LATER (A INTEGER)");
    db_.Exec("DELETE FROM TTORDH");
    write(2, uniq += 10);
    EXPECT_EQ(orders(), "AB");
    Database moved = std::move(db_);
    db_ = std::move(moved);
    db_.Exec("DELETE FROM TTORDH");
    write(1, uniq += 10);
    EXPECT_EQ(orders(), "A");
    db_.Close();
    db_.Open(path_, OpenMode::ReadWrite);
    db_.Exec("DELETE FROM TTORDH");
    write(3, uniq += 10);
    EXPECT_EQ(orders(), "ABC");
}

// A decimal is bound as SQLite would keep its text: INTEGER when whole within 18 digits, else
// the REAL nearest to it.
TEST_F(DatabaseTest, DecimalsAreBoundAsTheirNearestNumber) {
    const std::vector<const char*> cases = {"0",
                                            "42",
                                            "-42",
                                            "0.1",
                                            "-0.000001",
                                            "12345.678901",
                                            "9007199254.740991",
                                            "9007199254.740992",
                                            "9007199254.740993",
                                            "-9007199254.740993",
                                            "123456789012345.5",
                                            "-9999999999999.999999",
                                            "9007199254",
                                            "999999999999999999",
                                            "-999999999999999999",
                                            "1000000000000000000",
                                            "0.3",
                                            "2.675"};
    Statement query = db_.Prepare("SELECT typeof(?1), ?1");
    for (const char* text : cases) {
        const std::optional<Decimal> value = Decimal::Parse(text);
        ASSERT_TRUE(value) << text;
        query.Reset();
        query.Bind(1, Variant(*value));
        ASSERT_TRUE(query.Step()) << text;
        const bool whole = value->Scale() == 0 && value->IntegerDigits() <= 18;
        EXPECT_EQ(query.ColumnText(0), whole ? "integer" : "real") << text;
        if (whole) {
            EXPECT_EQ(query.ColumnInt64(1), value->ToInt()) << text;
        } else {
            EXPECT_EQ(query.ColumnDouble(1), std::strtod(value->ToString().c_str(), nullptr))
                << text;
        }
    }
    query.Reset();
    query.Bind(1, Variant(Currency::FromTenThousandths(-12345)));
    ASSERT_TRUE(query.Step());
    EXPECT_EQ(query.ColumnDouble(1), -1.2345);
}

}  // namespace
}  // namespace storetest
