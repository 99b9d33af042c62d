/*
 * Checks that a pool hands out sets of open views and takes them back when a loan goes out of
 * scope. The fixture stores three orders and counts in opened_ how often the pool had to call its
 * opening function, so an unchanged count proves reuse. A second, raw SQLite connection tells
 * whether a returned view still pins a read snapshot.
 */
#include <sqlite3.h>

#include <memory>
#include <string>

#include "platform/store/TableWriter.h"
#include "platform/store/ViewPool.h"
#include "store/StoreFixture.h"

namespace storetest {
namespace {

class ViewPoolTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        company_ = std::make_unique<CompanyDatabase>(db_, errors_);
        for (int id = 1; id <= 3; ++id)
            InsertRow(db_, OrderHeader(), {{"ORDUNIQ", id}, {"ORDNUMBER", std::to_string(id)}});
    }

    ViewPool::Loan LendOrders() {
        return company_->Pool().Lend("orders", [this] {
            ++opened_;
            ViewPool::ViewSet views;
            views.push_back(company_->OpenView(OrderHeader()));
            return views;
        });
    }

    // A checkpoint that must wait for every reader of the log: busy while a connection still
    // holds a read snapshot.
    bool CheckpointBlocked() {
        sqlite3* raw = nullptr;
        EXPECT_EQ(sqlite3_open(path_.c_str(), &raw), SQLITE_OK);
        sqlite3_stmt* checkpoint = nullptr;
        sqlite3_prepare_v2(raw, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &checkpoint, nullptr);
        const bool stepped = sqlite3_step(checkpoint) == SQLITE_ROW;
        // The first result column is SQLite's busy flag; a step that yields no row also counts as
        // blocked.
        const bool blocked = !stepped || sqlite3_column_int(checkpoint, 0) != 0;
        sqlite3_finalize(checkpoint);
        sqlite3_close(raw);
        return blocked;
    }

    std::unique_ptr<CompanyDatabase> company_;
    int opened_ = 0;
};

TEST_F(ViewPoolTest, AGivenBackSetIsLentAgainOneStillOutIsNot) {
    View* first = nullptr;
    {
        // Both loans are out at once, so the second call must open its own set. Leaving the block
        // returns both, giving two idle sets.
        const ViewPool::Loan loan = LendOrders();
        first = &loan[0];
        const ViewPool::Loan second = LendOrders();
        EXPECT_NE(&second[0], first);
        EXPECT_EQ(opened_, 2);
    }
    EXPECT_EQ(company_->Pool().IdleCount("orders"), 2u);
    const ViewPool::Loan again = LendOrders();
    EXPECT_EQ(opened_, 2);
    EXPECT_EQ(company_->Pool().IdleCount("orders"), 1u);
}

TEST_F(ViewPoolTest, AGivenBackViewHoldsNoReadSnapshotAndStartsOver) {
    {
        const ViewPool::Loan loan = LendOrders();
        View& orders = loan[0];
        orders.SetOrder(1);
        orders.RecordClear();
        orders.Browse("", true);
        ASSERT_TRUE(orders.Fetch());
        Database other(path_, OpenMode::ReadWrite);
        // The write from another connection moves the log past the snapshot of the browse, which
        // is what makes the checkpoint wait.
        InsertRow(other, OrderHeader(), {{"ORDUNIQ", 4}, {"ORDNUMBER", "4"}});
        ASSERT_TRUE(CheckpointBlocked());  // the open browse reads an older snapshot
    }
    EXPECT_FALSE(CheckpointBlocked());
    const ViewPool::Loan again = LendOrders();
    EXPECT_EQ(opened_, 1);
    // The set is the same one, yet the order chosen by the first borrower is gone.
    EXPECT_EQ(again[0].Order(), 0);
}

}  // namespace
}  // namespace storetest
