#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/store/FieldValue.h"
#include "platform/store/TableLayout.h"
#include "platform/store/UpdateStatements.h"
#include "platform/store/View.h"
#include "store/StoreFixture.h"

namespace storetest {
namespace {

constexpr int kId = 0;
constexpr int kNumber = 1;
constexpr int kCustomer = 2;

// A record of the test orders with its texts set; a text field may hold another value.
std::vector<Variant> OrderRecord(int id, const std::string& number, const Variant& customer) {
    std::vector<Variant> record;
    for (const FieldDef& field : OrderHeader().fields) record.push_back(DefaultFieldValue(field));
    record[kId] = Variant(id);
    record[kNumber] = Variant(number);
    record[kCustomer] = customer;
    return record;
}

// What the statement would run with its values now: NULL for every value left unbound.
std::string BoundSql(const Statement& statement) {
    char* sql = sqlite3_expanded_sql(statement.Handle());
    std::string text = sql != nullptr ? sql : "";
    sqlite3_free(sql);
    return text;
}

class HeldBindsTest : public StoreTest {
  protected:
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        Statement query =
            db_.Prepare("SELECT ORDUNIQ, ORDNUMBER, quote(CUSTOMER) FROM TTORDH ORDER BY ORDUNIQ");
        while (query.Step()) {
            rows.push_back(query.ColumnText(0) + "|" + query.ColumnText(1) + "|" +
                           query.ColumnText(2));
        }
        return rows;
    }

    TableLayout layout_{OrderHeader()};
};

struct WrittenText {
    const char* number;
    Variant customer;
    const char* row;  // as stored
};

const std::vector<WrittenText>& WrittenTexts() {
    static const std::vector<WrittenText> cases = {
        {"N1", Variant(std::string("C1")), "N1|'C1'"},
        {"N2 blanks   ", Variant(std::string("C2  ")), "N2 blanks|'C2'"},
        {"", Variant(std::string("")), "|''"},
        {"N4", Variant(42), "N4|'42'"},  // a number in a text field: bound as its text
        {"N5", Variant(), "N5|''"},
    };
    return cases;
}

// One record bound without copies, written, then changed (its texts given new buffers) and
// written again by the same statement: each row is the record as it was at its write, and
// between writes the statement holds no value.
TEST_F(HeldBindsTest, ARecordWrittenAgainAndAgainByOneStatementWritesEachRowAsItWas) {
    Statement insert = db_.Prepare(layout_.InsertSql());
    std::vector<Variant> record;
    std::vector<std::string> expected;
    int id = 0;
    for (const WrittenText& written : WrittenTexts()) {
        record = OrderRecord(++id, written.number, written.customer);
        {
            Statement::HeldBinds binds(insert);
            layout_.BindRecord(binds, record);
            insert.Run();
        }
        EXPECT_EQ(BoundSql(insert).find('\''), std::string::npos) << BoundSql(insert);
        record[kNumber] = Variant(std::string(200, 'x'));
        record[kCustomer] = Variant(std::string(300, 'y'));
        expected.push_back(std::to_string(id) + "|" + written.row);
    }
    EXPECT_EQ(Rows(), expected);

    UpdateStatements updates(layout_);
    const std::vector<int> changed = {kNumber, kCustomer};
    expected.clear();
    id = 0;
    for (auto it = WrittenTexts().rbegin(); it != WrittenTexts().rend(); ++it) {
        record = OrderRecord(++id, it->number, it->customer);
        Statement& update = updates.For(db_, changed);
        {
            Statement::HeldBinds binds(update);
            layout_.BindFields(binds, record, changed, 1);
            binds.Bind(3, record[kId]);
            update.Run();
            EXPECT_EQ(db_.Changes(), 1);
        }
        EXPECT_EQ(BoundSql(update).find('\''), std::string::npos) << BoundSql(update);
        record[kNumber] = Variant(std::string(200, 'x'));
        expected.push_back(std::to_string(id) + "|" + it->row);
    }
    EXPECT_EQ(Rows(), expected);
}

// A step that fails (a duplicate key) leaves the statement holding nothing of the record once
// the scope has ended, though the record is gone; the statement then runs again.
TEST_F(HeldBindsTest, AFailedStepLeavesNoValueOfTheRecordBound) {
    Statement insert = db_.Prepare(layout_.InsertSql());
    auto record =
        std::make_unique<std::vector<Variant>>(OrderRecord(1, "FIRST", Variant(std::string("C"))));
    {
        Statement::HeldBinds binds(insert);
        layout_.BindRecord(binds, *record);
        insert.Run();
    }
    *record = OrderRecord(1, "DUPLICATE", Variant(std::string("C")));
    try {
        Statement::HeldBinds binds(insert);
        layout_.BindRecord(binds, *record);
        insert.Run();
        FAIL() << "a duplicate key was written";
    } catch (const PlatformError& e) {
        EXPECT_TRUE(db_.LastErrorIsDuplicateKey()) << e.Description();
    }
    record.reset();
    EXPECT_EQ(BoundSql(insert).find('\''), std::string::npos) << BoundSql(insert);

    record =
        std::make_unique<std::vector<Variant>>(OrderRecord(2, "SECOND", Variant(std::string("D"))));
    {
        Statement::HeldBinds binds(insert);
        layout_.BindRecord(binds, *record);
        insert.Run();
    }
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1|FIRST|'C'", "2|SECOND|'D'"}));
}

// Through a view: the view's insert and update statements are kept and bound from its record
// each time; every row keeps what the record held at its write.
TEST_F(HeldBindsTest, AViewWritingItsRecordAgainAndAgainWritesEachRowAsItWas) {
    CompanyDatabase company(db_, errors_);
    std::unique_ptr<View> orders = company.OpenView(OrderHeader());
    auto put = [&](const char* name, const Variant& value) {
        orders->GetFields().ByName(name).PutWithoutVerification(value);
    };
    std::vector<std::string> expected;
    int id = 0;
    for (const WrittenText& written : WrittenTexts()) {
        orders->RecordClear();
        put("ORDUNIQ", ++id);
        put("ORDNUMBER", std::string(written.number));
        if (!written.customer.IsEmpty()) put("CUSTOMER", written.customer.ToText());
        orders->Insert();
        put("SALESPER1", std::string("REP") + std::to_string(id) + "  ");
        orders->Update();
        expected.push_back(std::to_string(id) + "|" + written.row + "|REP" + std::to_string(id));
    }
    std::vector<std::string> rows;
    Statement query = db_.Prepare(
        "SELECT ORDUNIQ, ORDNUMBER, quote(CUSTOMER), SALESPER1 FROM TTORDH ORDER BY ORDUNIQ");
    while (query.Step()) {
        rows.push_back(query.ColumnText(0) + "|" + query.ColumnText(1) + "|" + query.ColumnText(2) +
                       "|" + query.ColumnText(3));
    }
    EXPECT_EQ(rows, expected);
}

}  // namespace
}  // namespace storetest
