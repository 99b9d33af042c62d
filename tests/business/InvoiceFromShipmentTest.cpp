#include <sqlite3.h>

#include <optional>
#include <string>

#include "OrderEntryFixture.h"
#include "platform/store/Transaction.h"

namespace businesstest {
namespace {

using InvoiceFromShipmentTest = OrderEntryTest;

// The reads of the shipment's header and lines (OESHIH, OESHID) while they are counted.
struct ShipmentReads {
    int count = 0;

    static int Count(unsigned, void* reads, void* statement, void*) {
        const std::string sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql.rfind("SELECT", 0) == 0 && (sql.find("FROM \"OESHIH\"") != std::string::npos ||
                                            sql.find("FROM \"OESHID\"") != std::string::npos))
            ++static_cast<ShipmentReads*>(reads)->count;
        return 0;
    }
};

// Invoices the shipment, counting its reads.
std::string InvoiceCountingReads(Desk& desk, const std::string& shipment, ShipmentReads& reads) {
    sqlite3_trace_v2(desk.Db().Handle(), SQLITE_TRACE_STMT, ShipmentReads::Count, &reads);
    struct TraceOff {
        Desk& desk;
        ~TraceOff() { sqlite3_trace_v2(desk.Db().Handle(), 0, nullptr, nullptr); }
    } off{desk};
    return desk.InvoiceShipment(shipment);
}

// Every row of the table, each column quoted as SQLite holds it (type and value).
std::string Rows(Database& db, const std::string& table) {
    std::string columns;
    Statement names = db.Prepare("SELECT name FROM pragma_table_info(?)");
    names.Bind(1, table);
    while (names.Step())
        columns += (columns.empty() ? "quote(\"" : " || '|' || quote(\"") +
                   names.Column(0).ToText() + "\")";
    std::string rows;
    Statement query = db.Prepare("SELECT " + columns + " FROM " + table + " ORDER BY rowid");
    while (query.Step()) rows += query.Column(0).ToText() + "\n";
    return rows;
}

// Ships 4 of item A and the charge, inserts the shipment and invoices it in the same
// transaction, or (`readBack`) commits the shipment first so that the invoice reads it.
void ShipAndInvoice(Desk& desk, bool readBack) {
    std::optional<Transaction> transaction(std::in_place, desk.Db());
    desk.StartShipment("ORD1");
    desk.SetQuantity(1, "4");
    const std::string shipment = desk.InsertShipment();
    if (readBack) {
        transaction->Commit();
        transaction.emplace(desk.Db());
    }
    ShipmentReads reads;
    EXPECT_EQ(InvoiceCountingReads(desk, shipment, reads), "IN000001");
    if (readBack) {
        EXPECT_GT(reads.count, 0);
    } else {
        EXPECT_EQ(reads.count, 0);
    }
    transaction->Commit();
}

// The invoice of a shipment inserted in the same transaction takes the shipment as its insert
// wrote it: every row of the company ends as when the invoice reads the shipment back.
TEST_F(InvoiceFromShipmentTest, ShipmentTakenFromItsInsertMakesTheRowsOfAReadOne) {
    const std::string copy = (dir_ / "copy.db").string();
    Exec("VACUUM INTO '" + copy + "'");
    ShipAndInvoice(*desk, false);
    Desk other(copy);
    ShipAndInvoice(other, true);
    for (const char* table :
         {"OEINVH", "OEINVD", "OESHIH", "OESHID", "OEORDH", "OEORDD", "OEOPT"}) {
        SCOPED_TRACE(table);
        const std::string rows = Rows(desk->Db(), table);
        EXPECT_FALSE(rows.empty());
        EXPECT_EQ(rows, Rows(other.Db(), table));
    }
}

struct StaleCase {
    const char* name;
    const char* sql;       // run on the desk's connection between the insert and the invoice
    bool commitFirst;      // the shipment's transaction ends before `sql`, run by another desk
    bool rolledBack;       // the shipment is inserted in a savepoint that is rolled back
    const char* check;     // what the invoice shows, when it is made
    const char* expected;  // else nullptr: the invoice is refused with this text
};

class StaleShipmentTest : public OrderEntryTest, public ::testing::WithParamInterface<StaleCase> {};

// A write to the shipment's tables after its insert, a rollback or another desk's commit in
// between: the invoice reads the shipment again and sees it as it stands.
TEST_P(StaleShipmentTest, InvoiceReadsTheShipmentAsItStands) {
    const StaleCase& stale = GetParam();
    std::optional<Transaction> transaction(std::in_place, desk->Db());
    std::string shipment;
    {
        std::optional<Transaction> savepoint;
        if (stale.rolledBack) savepoint.emplace(desk->Db());
        desk->StartShipment("ORD1");
        desk->SetQuantity(1, "4");
        shipment = desk->InsertShipment();
    }
    if (stale.commitFirst) {
        transaction->Commit();
        Exec(stale.sql);
        transaction.emplace(desk->Db());
    } else if (stale.sql != nullptr) {
        desk->Db().Exec(stale.sql);
    }
    ShipmentReads reads;
    if (stale.expected == nullptr) {
        EXPECT_THROW(InvoiceCountingReads(*desk, shipment, reads), PlatformError);
        EXPECT_TRUE(desk->ErrorsMention(stale.check));
    } else {
        EXPECT_EQ(InvoiceCountingReads(*desk, shipment, reads), "IN000001");
        transaction->Commit();
        EXPECT_EQ(Scalar(stale.check).ToText(), stale.expected);
    }
    EXPECT_GT(reads.count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaleShipmentTest,
    ::testing::Values(
        StaleCase{"HeaderUpdated", "UPDATE OESHIH SET SHPNAME = 'Changed'", false, false,
                  "SELECT SHPNAME FROM OEINVH", "Changed"},
        StaleCase{"LineUpdated", "UPDATE OESHID SET \"DESC\" = 'Changed' WHERE LINENUM = 1", false,
                  false, "SELECT \"DESC\" FROM OEINVD WHERE LINENUM = 1", "Changed"},
        StaleCase{"LineDeleted", "DELETE FROM OESHID WHERE LINETYPE = 2", false, false,
                  "SELECT COUNT(*) FROM OEINVD", "1"},
        StaleCase{"ShipmentDeleted", "DELETE FROM OESHIH", false, false, "does not exist", nullptr},
        StaleCase{"SavepointRolledBack", nullptr, false, true, "does not exist", nullptr},
        StaleCase{"AnotherDeskCommitted", "UPDATE OESHIH SET SHPNAME = 'Changed'", true, false,
                  "SELECT SHPNAME FROM OEINVH", "Changed"}),
    [](const ::testing::TestParamInfo<StaleCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace businesstest
