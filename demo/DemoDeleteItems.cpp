/*
 * Inserts a fixed set of sample items and then the rows in other tables that make some of them
 * count as used. Write runs top to bottom: item records first, the detail rows of one item
 * straight after it, a stock row for another, and the referring rows last. The rows go through the
 * shared tables_ object, so they join whatever transaction the caller has open on that database.
 * No random numbers are drawn, so the same rows come out at any scale and the generated data is
 * not shifted.
 */
#include "demo/DemoDeleteItems.h"

#include <string>

#include "demo/DemoMasterData.h"

namespace demo {

namespace {

// The lines that refer to the sample items belong to no document of the demo (uniquifier 0,
// below every number the demo and the screens hand out), so that no screen lists them and no
// count of documents changes.
constexpr std::int64_t kUniquifier = 0;
// A fixed date rather than today's, so that two runs write identical item records.
const platform::Variant kDate = platform::Variant::FromDate(20260301);

// Order, shipment and invoice lines share these columns and differ in the one that holds their
// document's key, so the caller passes that column's name as header. Because the key is 0 for each
// of them, line is what tells two rows in the same table apart.
Row Line(const char* header, std::int64_t line, const std::string& item) {
    return {{header, Quantity(kUniquifier)},
            {"LINENUM", static_cast<std::int32_t>(line)},
            {"LINETYPE", 1},
            {"ITEM", item},
            {"DESC", "Delete Items sample"},
            {"LOCATION", DemoMasterData::Locations().front()},
            {"QTYORDERED", Quantity(1)},
            {"QTYSHPTODT", Quantity(1)},
            {"QTYSHIPPED", Quantity(1)},
            {"COMPLETE", 1}};
}

}  // namespace

// The descriptions state the role each item plays, and the rows written below and in
// WriteReferences must keep agreeing with them.
void DemoDeleteItems::Write() {
    WriteItem("XD-10001", "XD-10001", "Unused item with details");
    WriteDetails("XD-10001");
    WriteItem("XD-10002", "XD-10002", "Unused item");
    WriteItem("XD-10003", "XD-10003", "Unused item");
    WriteItem("XD-10011", "XD-10011", "Item on an order");
    WriteItem("XD-10012", "XD-10012", "Item on a shipment");
    WriteItem("XD-10013", "XD-10013", "Item on an invoice");
    WriteItem("XD-10014", "XD-10014", "Item on a purchase order");
    WriteItem("XD-10015", "XD-10015", "Item with reorder quantities");
    WriteItem("XD-10021", "XD-10021", "Unused item in stock");
    // The one item whose key differs from its formatted number: XD10031 is stored, XD-10031 is
    // shown. The others pass the same text twice.
    WriteItem("XD10031", "XD-10031", "Item on an order by its formatted number");
    // The quantity is what sets this item apart, since no line refers to it. The location row that
    // WriteDetails adds for XD-10001 leaves QTYONHAND out.
    tables_.Insert("IC0290", {{"ITEMNO", "XD-10021"},
                              {"LOCATION", DemoMasterData::Locations().front()},
                              {"ACTIVE", 1},
                              {"QTYONHAND", Quantity(5)}});
    WriteReferences();
}

// The plain number goes to both ITEMNO and SEGMENT1, while the formatted one goes to FMTITEMNO
// alone, so a search by formatted number has to go through that column.
void DemoDeleteItems::WriteItem(const std::string& number, const std::string& formatted,
                                const std::string& description) {
    tables_.Insert("IC0310", {{"ITEMNO", number},
                              {"FMTITEMNO", formatted},
                              {"DESC", description},
                              {"ITEMBRKID", "ITEM"},
                              {"CATEGORY", "FIN"},
                              {"CNTLACCT", "STD"},
                              {"STOCKITEM", 1},
                              {"STOCKUNIT", "EA"},
                              {"DEFPRICLST", "STD"},
                              {"SELLABLE", 1},
                              {"VENDTYPE", 1},
                              {"SEGMENT1", number},
                              {"DATELASTMN", kDate}});
}

// One record of every detail view of an item, and an item location without quantities.
void DemoDeleteItems::WriteDetails(const std::string& item) {
    tables_.Insert("IC0750", {{"ITEMNO", item}, {"UNIT", "EA"}, {"CONVERSION", Quantity(1)}});
    tables_.Insert("IC0313", {{"ITEMNO", item},
                              {"OPTFIELD", "COLOR"},
                              {"VALUE", "BLUE"},
                              {"TYPE", 1},
                              {"LENGTH", 10},
                              {"VALIFTEXT", "BLUE"}});
    // The other rows here are found by ITEMNO as well; a new detail row for the item belongs in
    // this method, so that XD-10001 keeps covering the full set.
    tables_.Insert("IC0340", {{"ITEMNO", item},
                              {"VENDTYPE", 1},
                              {"VENDNUM", "V1000"},
                              {"BUYUNIT", "EA"},
                              {"CONVERSION", Quantity(1)}});
    tables_.Insert("IC0330", {{"ITEMNO", item}, {"SEQ", 1}, {"DESC", "Discontinued"}});
    // The customer's number for the item is built from the item number, as is the manufacturer's
    // below: XD-10001 gives C-XD-10001 and M-XD-10001.
    tables_.Insert("IC0319", {{"ITEMNO", item}, {"CUSTNO", "C00001"}, {"CUSTITEM", "C-" + item}});
    tables_.Insert("IC0314", {{"ITEMNO", item}, {"YEAR", "2025"}, {"PERIOD", 12}});
    tables_.Insert("IC0312", {{"ITEMNO", item}, {"AUTHORITY", "STATE"}});
    tables_.Insert("IC0305", {{"ITEMNO", item}, {"MANITEMNO", "M-" + item}});
    tables_.Insert(
        "IC0290",
        {{"ITEMNO", item}, {"LOCATION", DemoMasterData::Locations().front()}, {"ACTIVE", 1}});
}

// One row per referenced item, each kind of reference standing alone, so that a rule that misses a
// table shows up as exactly one item wrongly treated as unused.
void DemoDeleteItems::WriteReferences() {
    tables_.Insert("OE0500", Line("ORDUNIQ", 1, "XD-10011"));
    // Names the item by its formatted number; a comparison with ITEMNO, which holds XD10031, does
    // not find this line. It takes line number 2 because the order line above has the same
    // document key.
    tables_.Insert("OE0500", Line("ORDUNIQ", 2, "XD-10031"));
    tables_.Insert("OE0691", Line("SHIUNIQ", 1, "XD-10012"));
    tables_.Insert("OE0400", Line("INVUNIQ", 1, "XD-10013"));
    // Purchase order lines use other column names for the key, the line and the quantity, so Line
    // cannot build this row.
    tables_.Insert("PO0630", {{"PORHSEQ", Quantity(kUniquifier)},
                              {"PORLREV", Quantity(1)},
                              {"ITEMNO", "XD-10014"},
                              {"LOCATION", DemoMasterData::Locations().front()},
                              {"OQORDERED", Quantity(1)}});
    tables_.Insert("IC0599", {{"ITEMNO", "XD-10015"}, {"LOCATION", ""}, {"REORDFOR", 2}});
}

}  // namespace demo
