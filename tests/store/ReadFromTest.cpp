#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/CompanyDatabase.h"
#include "platform/store/Transaction.h"
#include "platform/store/ViewImpl.h"
#include "store/StoreFixture.h"

namespace storetest {
namespace {

std::vector<Variant> RecordOf(View& view) {
    std::vector<Variant> values;
    for (int index = 0; index < view.GetFields().Count(); ++index)
        values.push_back(view.GetFields()[index].Value());
    return values;
}

void PutOrder(View& orders, const std::string& number) {
    Fields& fields = orders.GetFields();
    fields.ByName("ORDUNIQ").Put(7);
    fields.ByName("ORDNUMBER").Put(number);
    fields.ByName("CUSTOMER").Put("  C1");
    fields.ByName("ORDDATE").Put(Variant::FromDate(20261218));
    fields.ByName("ONHOLD").Put(true);
    fields.ByName("TOTAL").Put(Variant(*Decimal::Parse("12.5")));
}

struct StaleCase {
    const char* name;
    const char* sql;     // run between the insert and ReadFrom, in the insert's transaction
    bool rolledBack;     // `sql` runs in a savepoint that is rolled back
    bool ended;          // the transaction ends and another begins before ReadFrom
    const char* number;  // the order number asked for
    bool taken;          // ReadFrom takes the row
};

class ReadFromTest : public StoreTest, public ::testing::WithParamInterface<StaleCase> {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        company_ = std::make_unique<CompanyDatabase>(db_, errors_, nullptr);
    }
    void TearDown() override {
        company_.reset();
        StoreTest::TearDown();
    }

    std::unique_ptr<CompanyDatabase> company_;
};

// A row kept as its insert wrote it is the record a Read gives while its table stands still
// in the same transaction; a write to the table, a rollback, the transaction's end or another
// key leaves the Read to the database.
TEST_P(ReadFromTest, AKeptRowIsTheRecordAReadGivesWhileItsTableStands) {
    const StaleCase& stale = GetParam();
    std::unique_ptr<View> orders = company_->OpenView(OrderHeader());
    std::optional<Transaction> transaction(std::in_place, db_);
    orders->RecordClear();
    PutOrder(*orders, "ORD1");
    orders->Insert();
    const std::vector<Variant> row = RecordOf(*orders);
    const Database::DataStamp stamp = db_.Stamp(db_.TableChanges(OrderHeader().table));
    if (stale.sql != nullptr) {
        std::optional<Transaction> savepoint;
        if (stale.rolledBack) savepoint.emplace(db_);
        db_.Exec(stale.sql);
    }
    if (stale.ended) {
        transaction->Commit();
        transaction.emplace(db_);
    }
    orders->RecordClear();
    orders->SetOrder(1);
    orders->GetFields().ByName("ORDNUMBER").Put(std::string(stale.number));
    ASSERT_EQ(orders->impl().ReadFrom(row, stamp), stale.taken);
    if (!stale.taken) return;
    std::unique_ptr<View> read = company_->OpenView(OrderHeader());
    read->SetOrder(1);
    read->GetFields().ByName("ORDNUMBER").Put(std::string(stale.number));
    ASSERT_TRUE(read->Read());
    EXPECT_EQ(RecordOf(*orders), RecordOf(*read));
    // The record is the row: an update writes it as one read from the table would be.
    orders->GetFields().ByName("TYPE").Put(3);
    orders->Update();
    ASSERT_TRUE(read->Read());
    EXPECT_EQ(read->GetFields().ByName("TYPE").Value().ToInt32(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFromTest,
    ::testing::Values(
        StaleCase{"NothingWritten", nullptr, false, false, "ORD1", true},
        StaleCase{"OtherTableWritten", "INSERT INTO TTORDD (ORDUNIQ, LINENUM) VALUES (7, 1)", false,
                  false, "ORD1", true},
        StaleCase{"AnotherKey", nullptr, false, false, "ORD2", false},
        StaleCase{"RowUpdated", "UPDATE TTORDH SET CUSTOMER = 'C2'", false, false, "ORD1", false},
        StaleCase{"RowDeleted", "DELETE FROM TTORDH", false, false, "ORD1", false},
        StaleCase{"RowInserted", "INSERT INTO TTORDH (ORDUNIQ, ORDNUMBER) VALUES (8, 'ORD8')",
                  false, false, "ORD1", false},
        StaleCase{"SavepointRolledBack", "UPDATE TTORDH SET CUSTOMER = 'C2'", true, false, "ORD1",
                  false},
        StaleCase{"TransactionEnded", nullptr, false, true, "ORD1", false}),
    [](const ::testing::TestParamInfo<StaleCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace storetest
