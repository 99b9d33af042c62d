/*
 * Checks the SQL generated for the test tables, the way decimals are stored and compared, the
 * checks of TableWriter and the free OpenView function. Each test works on the new database file
 * that the fixture creates, so row counts start from zero.
 */
#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/store/FieldValue.h"
#include "platform/store/TableWriter.h"
#include "store/StoreFixture.h"

namespace storetest {
namespace {

using SchemaTest = StoreTest;

TEST_F(SchemaTest, DeclaresColumnsAStockSqliteUnderstands) {
    std::string sql = CreateTableSql(OrderHeader());
    EXPECT_NE(sql.find("\"ORDNUMBER\" TEXT COLLATE NOCASE NOT NULL DEFAULT ''"), std::string::npos)
        << sql;
    EXPECT_NE(sql.find("\"ORDDATE\" INTEGER"), std::string::npos) << sql;
    EXPECT_NE(sql.find("\"TOTAL\" NUMERIC"), std::string::npos) << sql;
    EXPECT_EQ(sql.find("\"LINES\""), std::string::npos) << "a computed field has no column";
    EXPECT_NE(sql.find("PRIMARY KEY (\"ORDUNIQ\")"), std::string::npos) << sql;
    // Three key orders give two indexes, since the first is the primary key. Element 1 therefore
    // belongs to the third key, named K2.
    ASSERT_EQ(CreateIndexSql(OrderHeader()).size(), 2u);
    EXPECT_NE(CreateIndexSql(OrderHeader())[1].find(
                  "\"TTORDH_K2\" ON \"TTORDH\" (\"CUSTOMER\", \"ORDNUMBER\")"),
              std::string::npos);
}

TEST_F(SchemaTest, DecimalsRoundTripExactlyAndCompareAsNumbers) {
    const std::vector<const char*> values = {
        "0", "0.125", "-5", "12345678901.125", "999999999999.999", "-0.001", "7"};
    TableWriter writer(db_, OrderHeader());
    for (size_t i = 0; i < values.size(); ++i) {
        // ORDUNIQ counts up from 1, so the browse below returns the values in the order of the
        // list.
        writer.Insert({{"ORDUNIQ", static_cast<int>(i) + 1}, {"TOTAL", values[i]}});
    }
    ErrorStack errors;
    CompanyDatabase company(db_, errors);
    auto orders = company.OpenView(OrderHeader());
    orders->Browse("", true);
    for (const char* value : values) {
        ASSERT_TRUE(orders->Fetch());
        EXPECT_EQ(orders->GetFields().ByName("TOTAL").Value(), Variant(*Decimal::Parse(value)))
            << value;
    }
    // Only 12345678901.125 and 999999999999.999 lie between the bounds; the count would differ if
    // amounts were compared as text.
    Statement sum =
        db_.Prepare("SELECT count(*) FROM TTORDH WHERE TOTAL > 10 AND TOTAL < 1000000000000");
    ASSERT_TRUE(sum.Step());
    EXPECT_EQ(sum.Column(0).ToInt64(), 2);
}

TEST_F(SchemaTest, TableWriterChecksNamesAndValues) {
    TableWriter writer(db_, OrderHeader());
    EXPECT_THROW(writer.Insert({{"NOSUCH", 1}}), PlatformError);
    // The customer has 23 characters and the field takes 12.
    EXPECT_THROW(writer.Insert({{"ORDUNIQ", 1}, {"CUSTOMER", "far too long a customer"}}),
                 PlatformError);
    // Field names match in any case, and the trailing blanks are cut before storing, hence length
    // 2 below.
    writer.Insert({{"orduniq", 1}, {"CUSTOMER", "C1   "}});
    EXPECT_THROW(writer.Insert({{"ORDUNIQ", 1}}), PlatformError);  // duplicate key
    Statement row = db_.Prepare("SELECT CUSTOMER, length(CUSTOMER), ORDNUMBER FROM TTORDH");
    ASSERT_TRUE(row.Step());
    EXPECT_EQ(row.Column(0).ToText(), "C1");
    EXPECT_EQ(row.Column(1).ToInt64(), 2);
    EXPECT_EQ(row.Column(2).ToText(), "");
    // A single row shows that none of the three refused inserts left anything behind.
    EXPECT_FALSE(row.Step());
}

TEST_F(SchemaTest, FreeOpenViewKeepsItsCompany) {
    InsertRow(db_, OrderHeader(), {{"ORDUNIQ", 5}, {"ORDNUMBER", "X"}});
    ErrorStack errors;
    // No CompanyDatabase is held here; the view has to work without one from the caller.
    std::unique_ptr<View> query = OpenView(db_, "CS0120", errors);
    query->Browse("SELECT [ORDNUMBER] FROM [TTORDH]", true);
    ASSERT_TRUE(query->Fetch());
    EXPECT_EQ(query->GetFields()[0].Value().ToText(), "X");
    EXPECT_THROW(OpenView(db_, "NO0000", errors), PlatformError);
    // The one message comes from the failed open; the query before it added none.
    EXPECT_EQ(errors.Count(), 1);
}

}  // namespace
}  // namespace storetest
