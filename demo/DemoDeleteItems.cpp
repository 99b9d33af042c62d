#include "demo/DemoDeleteItems.h"

#include <string>

#include "demo/DemoMasterData.h"

namespace demo {

namespace {

// Uniquifiers far above the ones the demo and the screens hand out.
constexpr std::int64_t kUniquifier = 900001;
const platform::Variant kDate = platform::Variant::FromDate(20260301);

Row Line(const char* header, std::int64_t line, const std::string& item) {
    return {{header, Quantity(kUniquifier)},
            {"LINENUM", static_cast<std::int32_t>(line)},
            {"LINETYPE", 1},
            {"ITEM", item},
            {"DESC", "Delete Items sample"},
            {"LOCATION", DemoMasterData::Locations().front()},
            {"QTYORDERED", Quantity(1)},
            {"COMPLETE", 1}};
}

}  // namespace

void DemoDeleteItems::Write() {
    WriteItem("DI-10001", "DI-10001", "Unused item with details");
    WriteDetails("DI-10001");
    WriteItem("DI-10002", "DI-10002", "Unused item");
    WriteItem("DI-10003", "DI-10003", "Unused item");
    WriteItem("DI-10011", "DI-10011", "Item on an order");
    WriteItem("DI-10012", "DI-10012", "Item on a shipment");
    WriteItem("DI-10013", "DI-10013", "Item on an invoice");
    WriteItem("DI-10014", "DI-10014", "Item on a purchase order");
    WriteItem("DI-10015", "DI-10015", "Item on a requisition");
    WriteItem("DI-10016", "DI-10016", "Item with reorder quantities");
    WriteItem("DI-10021", "DI-10021", "Unused item in stock");
    WriteItem("DI10031", "DI-10031", "Item on an order by its formatted number");
    tables_.Insert("IC0290", {{"ITEMNO", "DI-10021"},
                              {"LOCATION", DemoMasterData::Locations().front()},
                              {"ACTIVE", 1},
                              {"QTYONHAND", Quantity(5)}});
    tables_.Insert("IC0599", {{"ITEMNO", "DI-10016"}, {"LOCATION", ""}, {"REORDFOR", 2}});
    WriteDocuments();
}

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
    tables_.Insert("IC0340", {{"ITEMNO", item}, {"VENDTYPE", 1}, {"VENDNUM", "DI-VENDOR"}});
    tables_.Insert("IC0330", {{"ITEMNO", item}, {"SEQ", 1}, {"DESC", "Discontinued"}});
    tables_.Insert("IC0319", {{"ITEMNO", item}, {"CUSTNO", "C00001"}, {"CUSTITEM", "C-" + item}});
    tables_.Insert("IC0314", {{"ITEMNO", item}, {"YEAR", "2025"}, {"PERIOD", 12}});
    tables_.Insert("IC0312", {{"ITEMNO", item}, {"AUTHORITY", "STATE"}});
    tables_.Insert("IC0305", {{"ITEMNO", item}, {"MANITEMNO", "M-" + item}});
    tables_.Insert(
        "IC0290",
        {{"ITEMNO", item}, {"LOCATION", DemoMasterData::Locations().front()}, {"ACTIVE", 1}});
}

void DemoDeleteItems::WriteDocuments() {
    const platform::Variant uniquifier = Quantity(kUniquifier);
    tables_.Insert("OE0520", {{"ORDUNIQ", uniquifier},
                              {"ORDNUMBER", "ORDDI0001"},
                              {"CUSTOMER", "C00001"},
                              {"TYPE", 1},
                              {"ORDDATE", kDate},
                              {"DESC", "Delete Items sample order"},
                              {"CURRENCY", "USD"},
                              {"COMPLETE", 3}});
    tables_.Insert("OE0500", Line("ORDUNIQ", 1, "DI-10011"));
    tables_.Insert("OE0500", Line("ORDUNIQ", 2, "DI-10031"));
    tables_.Insert("OE0692", {{"SHIUNIQ", uniquifier},
                              {"SHINUMBER", "SHDI0001"},
                              {"ORDNUMBER", "ORDDI0001"},
                              {"ORDUNIQ", uniquifier},
                              {"CUSTOMER", "C00001"},
                              {"ORDDATE", kDate},
                              {"SHIDATE", kDate}});
    tables_.Insert("OE0691", Line("SHIUNIQ", 1, "DI-10012"));
    tables_.Insert("OE0420", {{"INVUNIQ", uniquifier},
                              {"INVNUMBER", "INDI0001"},
                              {"SHINUMBER", "SHDI0001"},
                              {"ORDNUMBER", "ORDDI0001"},
                              {"ORDUNIQ", uniquifier},
                              {"CUSTOMER", "C00001"},
                              {"ORDDATE", kDate},
                              {"SHIPDATE", kDate},
                              {"INVDATE", kDate}});
    tables_.Insert("OE0400", Line("INVUNIQ", 1, "DI-10013"));
    tables_.Insert("PO0620", {{"PORHSEQ", uniquifier}, {"PONUMBER", "PODI0001"}, {"DATE", kDate}});
    tables_.Insert("PO0630", {{"PORHSEQ", uniquifier},
                              {"PORLREV", Quantity(1)},
                              {"ITEMNO", "DI-10014"},
                              {"OQORDERED", Quantity(1)}});
    tables_.Insert("PO0760", {{"RQNHSEQ", uniquifier}, {"RQNNUMBER", "RQDI0001"}, {"DATE", kDate}});
    tables_.Insert("PO0770", {{"RQNHSEQ", uniquifier},
                              {"RQNLREV", Quantity(1)},
                              {"ITEMNO", "DI-10015"},
                              {"OQORDERED", Quantity(1)}});
}

}  // namespace demo
