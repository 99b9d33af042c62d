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
    const char* sql;  // run between the insert and ReadFrom, in the insert's transaction
    bool rolledBack;  // `sql` runs in a savepoint that is rolled back
    bool ended;       // the transaction ends and another begins before ReadFrom
    bool byNumber;    // asked by order number, a key several rows may share; else by ORDUNIQ
    int uniquifier;   // the ORDUNIQ asked for
    bool taken;       // ReadFrom takes the row
};

void PutKey(View& orders, const StaleCase& stale) {
    orders.SetOrder(stale.byNumber ? 1 : 0);
    if (stale.byNumber) {
        orders.GetFields().ByName("ORDNUMBER").Put(std::string("ORD1"));
    } else {
        orders.GetFields().ByName("ORDUNIQ").Put(stale.uniquifier);
    }
}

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
// in the same transaction; a write to the table, a rollback, the transaction's end, another key
// or a key order that several rows may share leaves the Read to the database.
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
    PutKey(*orders, stale);
    ASSERT_EQ(orders->impl().ReadFrom(row, stamp), stale.taken);
    if (!stale.taken) return;
    std::unique_ptr<View> read = company_->OpenView(OrderHeader());
    PutKey(*read, stale);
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
        StaleCase{"NothingWritten", nullptr, false, false, false, 7, true},
        StaleCase{"OtherTableWritten", "INSERT INTO TTORDD (ORDUNIQ, LINENUM) VALUES (7, 1)", false,
                  false, false, 7, true},
        StaleCase{"AnotherKey", nullptr, false, false, false, 8, false},
        StaleCase{"KeyOfSeveralRows", nullptr, false, false, true, 7, false},
        StaleCase{"RowUpdated", "UPDATE TTORDH SET CUSTOMER = 'C2'", false, false, false, 7, false},
        StaleCase{"RowDeleted", "DELETE FROM TTORDH", false, false, false, 7, false},
        StaleCase{"RowInserted", "INSERT INTO TTORDH (ORDUNIQ, ORDNUMBER) VALUES (8, 'ORD8')",
                  false, false, false, 7, false},
        StaleCase{"SavepointRolledBack", "UPDATE TTORDH SET CUSTOMER = 'C2'", true, false, false, 7,
                  false},
        StaleCase{"TransactionEnded", nullptr, false, true, false, 7, false}),
    [](const ::testing::TestParamInfo<StaleCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace storetest
