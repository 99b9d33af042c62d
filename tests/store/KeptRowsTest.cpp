#include <sqlite3.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/KeptRows.h"
#include "platform/store/TableWriter.h"
#include "platform/store/Transaction.h"
#include "store/StoreFixture.h"

namespace storetest {
namespace {

// The statements a connection steps while it is watched, with their texts.
class StatementLog {
  public:
    explicit StatementLog(Database& db) : handle_(db.Handle()) {
        sqlite3_trace_v2(
            handle_, SQLITE_TRACE_STMT,
            [](unsigned, void* texts, void* statement, void*) {
                static_cast<std::vector<std::string>*>(texts)->push_back(
                    sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
                return 0;
            },
            &texts_);
    }
    ~StatementLog() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;
    const std::vector<std::string>& Texts() const { return texts_; }

  private:
    sqlite3* handle_;
    std::vector<std::string> texts_;
};

// An order's lines browsed and kept as the shipment's fill keeps them, then found by line
// number from the kept rows or the database.
class KeptRowsTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        company_ = std::make_unique<CompanyDatabase>(db_, errors_);
        std::tie(orders_, lines_) = OpenOrder();
        AddRows();
    }

    std::pair<std::unique_ptr<View>, std::unique_ptr<View>> OpenOrder() {
        auto orders = company_->OpenView(OrderHeader());
        auto lines = company_->OpenView(OrderDetail());
        orders->Compose({lines.get()});
        return {std::move(orders), std::move(lines)};
    }

    void AddRows() {
        db_.Exec("DELETE FROM TTORDH; DELETE FROM TTORDD");
        TableWriter orders(db_, OrderHeader());
        orders.Insert({{"ORDUNIQ", 1}, {"ORDNUMBER", "A"}, {"CUSTOMER", "100"}});
        orders.Insert({{"ORDUNIQ", 2}, {"ORDNUMBER", "B"}, {"CUSTOMER", "200"}});
        TableWriter lines(db_, OrderDetail());
        for (int line = 1; line <= 3; ++line) {
            lines.Insert({{"ORDUNIQ", 1},
                          {"LINENUM", line},
                          {"ITEM", "ITEM" + std::to_string(line)},
                          {"QTY", Variant(*Decimal::Parse(std::to_string(line) + ".5"))},
                          {"LOCATION", "WH" + std::to_string(line)}});
        }
        lines.Insert({{"ORDUNIQ", 2}, {"LINENUM", 2}, {"ITEM", "OTHER"}});
    }

    static Field& F(View& view, const char* name) { return view.GetFields().ByName(name); }

    static void ReadOrder(View& orders, int id) {
        orders.RecordClear();
        orders.SetOrder(0);
        F(orders, "ORDUNIQ").PutWithoutVerification(id);
        ASSERT_TRUE(orders.Read());
    }

    // Browses the lines of order `order`, keeping each; how many statements that stepped.
    size_t KeepLines(KeptRows& kept, int order = 1) {
        ReadOrder(*orders_, order);
        StatementLog log(db_);
        kept.Begin(*lines_);
        lines_->RecordClear();
        lines_->Browse("", true);
        while (lines_->Fetch()) kept.Keep(*lines_);
        return log.Texts().size();
    }

    // Finds line `line` of the current order as ShipmentPosting does; the statements it
    // stepped, or -1 when there is no such line.
    static int StatementsOfFinding(KeptRows& kept, View& lines, int line) {
        StatementLog log(lines.Company().Db());
        lines.RecordClear();
        lines.SetOrder(0);
        F(lines, "LINENUM").PutWithoutVerification(line);
        return kept.Read(lines) ? static_cast<int>(log.Texts().size()) : -1;
    }

    // Every field of `lines` is what a new view reads for that line.
    void ExpectAsRead(View& lines, int order, int line) {
        auto [orders, fresh] = OpenOrder();
        ReadOrder(*orders, order);
        fresh->RecordClear();
        F(*fresh, "LINENUM").PutWithoutVerification(line);
        ASSERT_TRUE(fresh->Read());
        for (int i = 0; i < fresh->GetFields().Count(); ++i)
            EXPECT_EQ(lines.GetFields()[i].Value(), fresh->GetFields()[i].Value()) << i;
        EXPECT_FALSE(lines.Dirty());
    }

    static void PutQuantity(View& lines, const char* quantity) {
        F(lines, "QTY").PutWithoutVerification(Variant(*Decimal::Parse(quantity)));
    }

    std::unique_ptr<CompanyDatabase> company_;
    std::unique_ptr<View> orders_;
    std::unique_ptr<View> lines_;
};

// A kept line stands for a read while nothing wrote the lines' table since, but the updates
// the kept rows were told of, each of one other line; after any other write, a rollback, or
// outside a transaction, the line is read again. Either way the view holds what a read gives.
TEST_F(KeptRowsTest, AKeptRowStandsForARead_OnlyWhileItsTableProvablyStandsStill) {
    struct Case {
        const char* what;
        bool inTransaction;
        std::function<void(KeptRows& kept)> between;
        int statements;  // of finding line 2 of order 1
        const char* quantity;
    };
    const auto updateLine = [](KeptRows& kept, View& lines, int line, const char* quantity) {
        ASSERT_GE(StatementsOfFinding(kept, lines, line), 0);
        PutQuantity(lines, quantity);
        kept.Update(lines);
    };
    const std::vector<Case> cases = {
        {"nothing in between", true, [](KeptRows&) {}, 0, "2.5"},
        {"no transaction", false, [](KeptRows&) {}, 1, "2.5"},
        {"another table is written", true,
         [this](KeptRows&) { db_.Run("UPDATE TTORDH SET CUSTOMER = 'RAW' WHERE ORDUNIQ = 2"); }, 0,
         "2.5"},
        {"another line updated through the kept rows", true,
         [&](KeptRows& kept) { updateLine(kept, *lines_, 1, "7"); }, 0, "2.5"},
        {"two other lines updated through the kept rows", true,
         [&](KeptRows& kept) {
             updateLine(kept, *lines_, 3, "8");
             updateLine(kept, *lines_, 1, "7");
         },
         0, "2.5"},
        {"the line itself updated through the kept rows", true,
         [&](KeptRows& kept) { updateLine(kept, *lines_, 2, "9"); }, 1, "9"},
        {"another line updated by its view alone", true,
         [this](KeptRows& kept) {
             ASSERT_GE(StatementsOfFinding(kept, *lines_, 1), 0);
             PutQuantity(*lines_, "7");
             lines_->Update();
         },
         1, "2.5"},
        {"a statement writes the line", true,
         [this](KeptRows&) {
             db_.Run("UPDATE TTORDD SET QTY = 6 WHERE ORDUNIQ = 1 AND LINENUM = 2");
         },
         1, "6"},
        {"another view inserts a line", true,
         [this](KeptRows&) {
             auto [orders, lines] = OpenOrder();
             ReadOrder(*orders, 1);
             lines->RecordClear();
             F(*lines, "LINENUM").PutWithoutVerification(4);
             lines->Insert();
         },
         1, "2.5"},
        {"its view deletes another line", true,
         [this](KeptRows& kept) {
             ASSERT_GE(StatementsOfFinding(kept, *lines_, 3), 0);
             lines_->Delete();
         },
         1, "2.5"},
        {"the line updated through other kept rows", true,
         [&](KeptRows&) {
             KeptRows others;
             KeepLines(others);
             updateLine(others, *lines_, 2, "5");
         },
         1, "5"},
        {"an update through the kept rows in a savepoint rolled back", true,
         [&](KeptRows& kept) {
             Transaction inner(db_);
             updateLine(kept, *lines_, 1, "7");
         },
         1, "2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddRows();
        std::optional<Transaction> transaction;
        if (c.inTransaction) transaction.emplace(db_);
        KeptRows kept;
        KeepLines(kept);
        c.between(kept);
        ReadOrder(*orders_, 1);
        EXPECT_EQ(StatementsOfFinding(kept, *lines_, 2), c.statements);
        EXPECT_EQ(F(*lines_, "QTY").Value(), Variant(*Decimal::Parse(c.quantity)));
        ExpectAsRead(*lines_, 1, 2);
        // A line of another order is read, whatever was kept.
        ReadOrder(*orders_, 2);
        EXPECT_EQ(StatementsOfFinding(kept, *lines_, 2), 1);
        EXPECT_EQ(F(*lines_, "ITEM").Value().ToText(), "OTHER");
        // A line that is not there is not found.
        ReadOrder(*orders_, 1);
        EXPECT_EQ(StatementsOfFinding(kept, *lines_, 9), -1);
    }
}

// Each Begin keeps the rows of its browse alone: rows of an earlier browse, taken, updated or
// left, never stand for a read again, and a row kept later holds none of their values.
TEST_F(KeptRowsTest, ABrowseKeptAgainStandsForItsOwnRowsAlone) {
    const auto updateLine = [this](KeptRows& kept, int line, const char* quantity) {
        ASSERT_EQ(StatementsOfFinding(kept, *lines_, line), 0);
        PutQuantity(*lines_, quantity);
        kept.Update(*lines_);
    };
    struct Found {
        int order;
        int line;
        int statements;  // of finding it after the second browse
    };
    struct Case {
        const char* what;
        std::function<void(KeptRows& kept)> between;  // after the first browse, of order 1
        int order;                                    // of the second browse
        std::vector<Found> found;
    };
    const std::vector<Case> cases = {
        {"another order's fewer lines",
         [](KeptRows&) {},
         2,
         {{2, 2, 0}, {1, 1, 1}, {1, 2, 1}, {1, 3, 1}}},
        {"another order's after a line was taken",
         [this](KeptRows& kept) { ASSERT_EQ(StatementsOfFinding(kept, *lines_, 3), 0); },
         2,
         {{2, 2, 0}, {1, 3, 1}, {1, 1, 1}}},
        {"another order's after lines were updated",
         [&](KeptRows& kept) {
             updateLine(kept, 2, "7");
             updateLine(kept, 1, "8");
         },
         2,
         {{2, 2, 0}, {1, 3, 1}, {1, 2, 1}}},
        {"the same order's after lines were taken and updated",
         [&](KeptRows& kept) {
             updateLine(kept, 3, "7");
             ASSERT_EQ(StatementsOfFinding(kept, *lines_, 1), 0);
         },
         1,
         {{1, 3, 0}, {1, 1, 0}, {1, 2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddRows();
        // The first rows hold longer texts than the later ones.
        db_.Run(
            "UPDATE TTORDD SET ITEM = 'A LONGER ITEM OF ORDER ONE, LINE ' || LINENUM "
            "WHERE ORDUNIQ = 1");
        Transaction transaction(db_);
        KeptRows kept;
        KeepLines(kept);
        c.between(kept);
        KeepLines(kept, c.order);
        for (const Found& found : c.found) {
            SCOPED_TRACE(found.line);
            ReadOrder(*orders_, found.order);
            EXPECT_EQ(StatementsOfFinding(kept, *lines_, found.line), found.statements);
            ExpectAsRead(*lines_, found.order, found.line);
        }
    }
}

// A row taken from memory, kept or set aside by a clear, replaces the stored fields alone, as a
// read from the table does: the field without a column (LINES) stays as put after the clear.
TEST_F(KeptRowsTest, ARowTakenFromMemoryLeavesTheFieldWithoutAColumnAsAReadDoes) {
    struct Case {
        const char* what;
        bool fromKept;
        int order;
        size_t statements;
    };
    const std::vector<Case> cases = {
        {"the row set aside", false, 2, 0},
        {"a kept row", true, 1, 0},
        {"the kept row of the row set aside", true, 2, 0},
        {"the table", false, 1, 1},
    };
    const auto recordOf = [](View& view) {
        std::vector<Variant> values;
        for (int i = 0; i < view.GetFields().Count(); ++i)
            values.push_back(view.GetFields()[i].Value());
        return values;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddRows();
        Transaction transaction(db_);
        KeptRows kept;
        kept.Begin(*orders_);
        orders_->RecordClear();
        orders_->Browse("", true);
        while (orders_->Fetch()) kept.Keep(*orders_);
        ReadOrder(*orders_, 2);
        F(*orders_, "LINES").PutWithoutVerification(3);
        orders_->RecordClear();
        F(*orders_, "LINES").PutWithoutVerification(5);
        F(*orders_, "ORDUNIQ").PutWithoutVerification(c.order);
        {
            StatementLog log(db_);
            ASSERT_TRUE(c.fromKept ? kept.Read(*orders_) : orders_->Read());
            EXPECT_EQ(log.Texts().size(), c.statements);
        }
        auto [read, readLines] = OpenOrder();
        read->RecordClear();
        F(*read, "LINES").PutWithoutVerification(5);
        F(*read, "ORDUNIQ").PutWithoutVerification(c.order);
        ASSERT_TRUE(read->Read());
        EXPECT_EQ(recordOf(*orders_), recordOf(*read));
        EXPECT_EQ(F(*orders_, "LINES").Value().ToInt32(), 5);
        // A clear after it leaves what a clear of a new view leaves.
        orders_->RecordClear();
        auto [cleared, clearedLines] = OpenOrder();
        cleared->RecordClear();
        EXPECT_EQ(recordOf(*orders_), recordOf(*cleared));
    }
}

// Rows kept in one transaction are read again in the next: another desk may have written them.
TEST_F(KeptRowsTest, RowsKeptInOneTransactionAreReadAgainInTheNext) {
    KeptRows kept;
    {
        Transaction first(db_);
        KeepLines(kept);
        first.Commit();
    }
    Database otherDesk;
    otherDesk.Open(path_, OpenMode::ReadWrite);
    otherDesk.Run("UPDATE TTORDD SET ITEM = 'DESK' WHERE LINENUM = 2");
    otherDesk.Close();
    Transaction second(db_);
    ReadOrder(*orders_, 1);
    EXPECT_EQ(StatementsOfFinding(kept, *lines_, 2), 1);
    EXPECT_EQ(F(*lines_, "ITEM").Value().ToText(), "DESK");
}

// A line taken from the kept rows holds the row as read: its update writes the fields changed
// since, as the update of a line read from the database does, and the row holds what it wrote.
TEST_F(KeptRowsTest, ALineTakenFromTheKeptRowsUpdatesWhatChangedAsAReadLineDoes) {
    const auto updateStatements = [this](bool fromKept) {
        AddRows();
        Transaction transaction(db_);
        KeptRows kept;
        KeepLines(kept);
        KeptRows none;
        EXPECT_EQ(StatementsOfFinding(fromKept ? kept : none, *lines_, 2), fromKept ? 0 : 1);
        PutQuantity(*lines_, "4");
        F(*lines_, "ITEM").PutWithoutVerification("ITEM2");  // as it was
        StatementLog log(db_);
        kept.Update(*lines_);
        std::vector<std::string> texts = log.Texts();
        ExpectAsRead(*lines_, 1, 2);
        EXPECT_EQ(F(*lines_, "QTY").Value(), Variant(*Decimal::Parse("4")));
        return texts;
    };
    const std::vector<std::string> fromKept = updateStatements(true);
    EXPECT_EQ(fromKept, updateStatements(false));
    ASSERT_EQ(fromKept.size(), 1U);
    EXPECT_NE(fromKept[0].find("SET \"QTY\" = ?"), std::string::npos) << fromKept[0];
    EXPECT_EQ(fromKept[0].find("ITEM"), std::string::npos) << fromKept[0];
}

// Kept rows are whole: a browse whose rows are kept selects every field, so its end reads no
// row again, and the last row shows every field as a read gives it.
TEST_F(KeptRowsTest, ABrowseOfKeptRowsReadsNoRowAgainAtItsEnd) {
    Transaction transaction(db_);
    KeptRows kept;
    KeepLines(kept);  // the first fields asked for beyond the browse's are read once
    EXPECT_EQ(KeepLines(kept), 1U);
    ExpectAsRead(*lines_, 1, 3);
    EXPECT_EQ(StatementsOfFinding(kept, *lines_, 3), 0);
    ExpectAsRead(*lines_, 1, 3);
}

}  // namespace
}  // namespace storetest
