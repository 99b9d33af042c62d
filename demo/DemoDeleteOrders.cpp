/*
 * Writes six sample orders with their lines, one shipment, and the extra records that hang on the
 * first order. Write looks up at most two items that regular orders already use, then gives each
 * order the next uniquifier and passes the same items to WriteOrder. Because of that lookup, the
 * regular orders and their committed stock must be in the database before Write runs.
 * WriteRecordsOfFirstOrder comes last and finds its order by uniquifier alone.
 */
#include "demo/DemoDeleteOrders.h"

#include "platform/base/Variant.h"
#include "platform/store/Statement.h"

namespace demo {

using platform::Variant;

namespace {

// Orders are numbered upwards from here in array order, so ORDX00001 gets 9000001 and ORDX00006
// gets 9000006.
constexpr int kFirstUniquifier = 9000001;
// Dates are written as year, month and day digits. The same value serves as order date, expected
// date and, where there is one, shipment date.
constexpr platform::Date kOld = 20250515;
constexpr platform::Date kRecent = 20261125;
// These numbers are stored unchanged in the order's TYPE column.
constexpr int kActive = 1, kFuture = 2, kStanding = 3, kQuote = 4;
const char* const kLocation = "WH1";
// A Receivables customer of the demo that has no other orders, so no other screen's list of a
// customer's orders changes.
const char* const kCustomer = "R3000";
const char* const kCustomerName = "Quarry Road Supply";

}  // namespace

// ORDX00001 has to stay first in the array: WriteOrder recognises it by its number to give it two
// lines, while WriteRecordsOfFirstOrder is handed the first uniquifier.
void DemoDeleteOrders::Write() {
    const Order orders[] = {
        {"ORDX00001", kStanding, false, false, kOld}, {"ORDX00002", kFuture, false, false, kOld},
        {"ORDX00003", kActive, true, false, kOld},    {"ORDX00004", kActive, true, true, kOld},
        {"ORDX00005", kQuote, false, false, kOld},    {"ORDX00006", kFuture, false, false, kRecent},
    };
    const std::vector<CommittedItem> items = ItemsWithCommittedStock();
    int uniquifier = kFirstUniquifier;
    for (const Order& order : orders) WriteOrder(uniquifier++, order, items);
    WriteRecordsOfFirstOrder(kFirstUniquifier);
}

// Picks items from the data already written instead of naming them, because the generated item
// numbers depend on the random sequence. The condition on ORDUNIQ leaves out the order lines that
// DemoDeleteItems writes under uniquifier 0, and sorting by item number makes the choice of two
// repeatable.
std::vector<DemoDeleteOrders::CommittedItem> DemoDeleteOrders::ItemsWithCommittedStock() {
    platform::store::Statement query = tables_.Db().Prepare(
        "SELECT l.ITEMNO FROM ICILOC l WHERE l.LOCATION = ? AND l.QTYCOMMIT >= 4 AND EXISTS "
        "(SELECT 1 FROM OEORDD d WHERE d.ITEM = l.ITEMNO AND d.ORDUNIQ > 0) ORDER BY l.ITEMNO "
        "LIMIT 2");
    // The SQL names database tables directly, whereas Insert takes codes such as OE0500. The
    // location is bound as parameter 1.
    query.Bind(1, Variant(kLocation));
    std::vector<CommittedItem> items;
    // The first item found gets a quantity of 3 and the second 4, so the two lines of ORDX00001
    // can be told apart by quantity.
    std::int64_t committed = 3;
    while (query.Step()) items.push_back({query.Column(0).ToText(), committed++});
    return items;
}

// Writes the lines, then the order header, then a shipment if the order has one. With an empty
// items list the header is still written, but without lines.
void DemoDeleteOrders::WriteOrder(int uniquifier, const Order& order,
                                  const std::vector<CommittedItem>& items) {
    const Variant date = Variant::FromDate(order.date);
    int line = 0;
    for (const CommittedItem& item : items) {
        // A quote commits nothing: what it orders stays backordered.
        const std::int64_t committed = order.type == kQuote ? 0 : item.committed;
        // For the first item, an ordinary order has 3 ordered, 3 committed, 0 backordered and an
        // extended price of 3000 cents; the quote has 3 ordered, 0 committed and 3 backordered at
        // the same price. Ordered is the sum of the other two in both cases.
        tables_.Insert("OE0500", {{"ORDUNIQ", Quantity(uniquifier)},
                                  {"LINENUM", ++line},
                                  {"LINETYPE", 1},
                                  {"ITEM", item.item},
                                  {"DESC", "Delete Orders sample"},
                                  {"LOCATION", kLocation},
                                  {"EXPDATE", date},
                                  {"STOCKITEM", 1},
                                  {"QTYORDERED", Quantity(item.committed)},
                                  {"UNITCONV", Quantity(1)},
                                  {"QTYBACKORD", Quantity(item.committed - committed)},
                                  {"QTYCOMMIT", Quantity(committed)},
                                  {"UNITPRICE", Cents(1000)},
                                  {"EXTINVMISC", Cents(1000 * item.committed)}});
        // The number is a plain character pointer, so one side is made a std::string; otherwise
        // the addresses would be compared and not the text.
        if (order.number != std::string("ORDX00001")) break;  // one line each but the first
    }
    // The shipment count and the last shipment number both follow from the shipped flag and must
    // agree with the shipment row written below.
    tables_.Insert("OE0520", {{"ORDUNIQ", Quantity(uniquifier)},
                              {"ORDNUMBER", order.number},
                              {"CUSTOMER", kCustomer},
                              {"TYPE", order.type},
                              {"ORDDATE", date},
                              {"EXPDATE", date},
                              {"LOCATION", kLocation},
                              {"ONHOLD", order.onHold ? 1 : 0},
                              {"DESC", "Delete Orders sample"},
                              {"CURRENCY", "USD"},
                              {"COMPLETE", 1},
                              {"NUMSHPMENT", order.shipped ? 1 : 0},
                              {"LASTSHINUM", order.shipped ? "SH990004" : ""},
                              {"BILNAME", kCustomerName}});
    // ORDX00004 is the one order that gets past this. Its shipment borrows the order's uniquifier,
    // 9000004, as its own key, and the shipment number is fixed, so a second shipped order would
    // need a number of its own.
    if (!order.shipped) return;
    tables_.Insert("OE0692", {{"SHIUNIQ", Quantity(uniquifier)},
                              {"SHINUMBER", "SH990004"},
                              {"ORDNUMBER", order.number},
                              {"ORDUNIQ", Quantity(uniquifier)},
                              {"CUSTOMER", kCustomer},
                              {"ORDDATE", date},
                              {"SHIDATE", date}});
}

// An optional field on the order and on its first line, a comment and an instruction.
void DemoDeleteOrders::WriteRecordsOfFirstOrder(int uniquifier) {
    // One value is used as the key in all four rows, which is what ties them to ORDX00001.
    const Variant order = Quantity(uniquifier);
    tables_.Insert("OE0522", {{"ORDUNIQ", order},
                              {"OPTFIELD", "REGION"},
                              {"VALUE", "NORTH"},
                              {"TYPE", 1},
                              {"LENGTH", 10},
                              {"VALIDATE", 1},
                              {"SWSET", 1},
                              {"VALIFTEXT", "NORTH"}});
    // LINENUM 1 is the number WriteOrder gives to an order's first line. The value differs from
    // the order's own, NORTH, so a mix-up between the two levels is visible.
    tables_.Insert("OE0501", {{"ORDUNIQ", order},
                              {"LINENUM", 1},
                              {"OPTFIELD", "REGION"},
                              {"VALUE", "SOUTH"},
                              {"TYPE", 1},
                              {"LENGTH", 10},
                              {"SWSET", 1},
                              {"VALIFTEXT", "SOUTH"}});
    // Both texts go into the same table under the same order; UNIQUIFIER keeps the rows apart and
    // COINTYPE tells the comment from the instruction.
    tables_.Insert("OE0180", {{"ORDUNIQ", order},
                              {"UNIQUIFIER", 1},
                              {"COINTYPE", 1},
                              {"COIN", "Standing order, stopped by the customer."}});
    tables_.Insert("OE0180", {{"ORDUNIQ", order},
                              {"UNIQUIFIER", 2},
                              {"COINTYPE", 2},
                              {"COIN", "Ask before shipping again."}});
}

}  // namespace demo
