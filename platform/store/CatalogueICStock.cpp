/*
 * Registers the views that hang from an item or record its stock: vendors, units, smaller details,
 * quantities per location and reorder levels. AddStockingViews runs four helpers, each of which
 * builds its definitions and passes them to Catalogue::Add. Details of an item name IC0310 both as
 * header and as composed view, matching the list that IC0310 itself gives; the reorder views form
 * a set of their own under IC0599. Item locations stand apart, with no header, and a second view,
 * IC0374, presents the same table as quantities with totals.
 */
#include "platform/store/Catalogue.h"
#include "platform/store/CatalogueContent.h"
#include "platform/store/ViewBuilder.h"

namespace platform::store {

namespace {

using namespace fieldtypes;

// Field 1 of each view below, copied into each row list. Its name and size agree with ITEMNO in
// ItemRows; a change on one side alone would leave details whose key no longer fits that of their
// item.
const FieldRow kItem{1, "ITEMNO", Txt, 24, 0, "Item Number"};

void AddItemVendorsAndUnits(Catalogue& catalogue) {
    ViewBuilder vendors("IC0340", "ICITMV", "I/C Item Vendors");
    vendors.Fields({
        kItem,
        {2, "VENDTYPE", I16, 0, 0, "Vendor Type"},
        {3, "VENDNUM", Txt, 12, 0, "Vendor Number"},
        {5, "VENDITEM", Txt, 24, 0, "Vendor Item Number"},
        {7, "CURRENCY", Txt, 3, 0, "Currency"},
        {8, "COST", Dec, 19, 6, "Vendor Cost"},
        {10, "CONVERSION", Dec, 19, 6, "Conversion Factor"},
        {11, "BUYUNIT", Txt, 10, 0, "Vendor Unit of Measure"},
        {12, "MINQTY", Dec, 19, 4, "Vendor Minimum Quantity"},
    });
    // The first key tells an item's vendors apart by vendor type, not by vendor number, so the
    // type serves as the vendor's place, 1 to 5 in the list below. The other two keys lead from a
    // vendor to its items, one starting with the vendor number, the other with the type.
    vendors.Key({"ITEMNO", "VENDTYPE"})
        .Key({"VENDNUM", "ITEMNO", "VENDTYPE"})
        .Key({"VENDTYPE", "VENDNUM", "ITEMNO"})
        .Header("IC0310")
        .Composes({"IC0310"});
    vendors.List("VENDTYPE", {{1, "Vendor Type 1"},
                              {2, "Vendor Type 2"},
                              {3, "Vendor Type 3"},
                              {4, "Vendor Type 4"},
                              {5, "Vendor Type 5"}});
    catalogue.Add(vendors.Build());

    ViewBuilder units("IC0750", "ICUNIT", "I/C Item Units of Measure");
    units.Fields({kItem,
                  {2, "UNIT", Txt, 10, 0, "Unit of Measure"},
                  {3, "CONVERSION", Dec, 19, 6, "Conversion Factor"},
                  {4, "UNITWGT", Dec, 15, 4, "Unit Weight"}});
    catalogue.Add(units.Key({"ITEMNO", "UNIT"}).Header("IC0310").Composes({"IC0310"}).Build());
}

// Details of an item that no screen works with yet; each goes with its item.
void AddItemDetails(Catalogue& catalogue) {
    const std::vector<std::string> item = {"IC0310"};
    catalogue.Add(InertView("IC0330", "ICITMC", "I/C Item Comments",
                            {kItem, {2, "SEQ", I32, 0, 0, "Comment Number"}}, "IC0310", item));
    ViewBuilder customerItems("IC0319", "ICCUSI", "I/C Customer Item Numbers");
    customerItems.Fields({kItem,
                          {2, "CUSTNO", Txt, 12, 0, "Customer Number"},
                          {4, "CUSTITEM", Txt, 24, 0, "Customer Item Number"},
                          {5, "CUSTDESC", Txt, 60, 0, "Customer Item Description"}});
    customerItems.Key({"ITEMNO", "CUSTNO"}).Header("IC0310").Composes(item);
    catalogue.Add(customerItems.Build());
    catalogue.Add(
        InertView("IC0314", "ICITMS", "I/C Item Statistics",
                  {kItem, {2, "YEAR", Txt, 4, 0, "Year"}, {3, "PERIOD", I16, 0, 0, "Period"}},
                  "IC0310", item));
    catalogue.Add(InertView("IC0312", "ICITMX", "I/C Item Tax Authorities",
                            {kItem, {2, "AUTHORITY", Txt, 12, 0, "Tax Authority"}}, "IC0310",
                            item));
    catalogue.Add(InertView("IC0305", "ICITMN", "I/C Item Manufacturer Numbers",
                            {kItem, {2, "MANITEMNO", Txt, 24, 0, "Manufacturer's Item Number"}},
                            "IC0310", item));
}

void AddItemLocations(Catalogue& catalogue) {
    ViewBuilder itemLocations("IC0290", "ICILOC", "I/C Item Locations");
    itemLocations.Fields({
        kItem,
        {2, "LOCATION", Txt, 6, 0, "Location"},
        {3, "PICKINGSEQ", Txt, 10, 0, "Picking Sequence"},
        {4, "ACTIVE", YN, 0, 0, "Item Used at Location"},
        {5, "QTYONHAND", Dec, 19, 4, "Quantity on Hand"},
        {6, "QTYONORDER", Dec, 19, 4, "Quantity on Purchase Order"},
        {7, "QTYSALORDR", Dec, 19, 4, "Quantity on Sales Order"},
        {8, "QTYCOMMIT", Dec, 19, 4, "Quantity Committed"},
    });
    // Two orders serve two walks: the locations of one item, and the items of one location.
    catalogue.Add(itemLocations.Key({"ITEMNO", "LOCATION"}).Key({"LOCATION", "ITEMNO"}).Build());

    // Over the item locations: Process fills the quantities of one item at one location, and
    // the totals over all its locations. Never written.
    ViewBuilder quantities("IC0374", "ICILOC", "I/C Location Quantities");
    // The numbers are this view's own, although the table is that of IC0290: QTYONHAND is 5 there
    // and 3 here, QTYCOMMIT is 8 there and 12 here. A number taken from one view reads another
    // field in the other.
    quantities.Fields({
        kItem,
        {2, "LOCATION", Txt, 6, 0, "Location"},
        {3, "QTYONHAND", Dec, 19, 4, "Quantity on Hand"},
        {4, "QTYONORDER", Dec, 19, 4, "Quantity on Purchase Order"},
        {5, "QTYSALORDR", Dec, 19, 4, "Quantity on Sales Order"},
        {6, "QTYAVAIL", Dec, 19, 4, "Quantity Available"},
        {7, "TQTYONHAND", Dec, 19, 4, "Total Quantity on Hand"},
        {8, "TQTYONORDR", Dec, 19, 4, "Total Quantity on Purchase Order"},
        {9, "TQTYSALORD", Dec, 19, 4, "Total Quantity on Sales Order"},
        {10, "TQTYAVAIL", Dec, 19, 4, "Total Quantity Available"},
        {12, "QTYCOMMIT", Dec, 19, 4, "Quantity Committed"},
        {13, "TQTYCOMMIT", Dec, 19, 4, "Total Quantity Committed"},
    });
    // These are what the item location's row has no field for: the available quantity and the
    // totals. The four plain quantities of the one location are left out because IC0290 has fields
    // of the same names.
    quantities.Computed(
        {"QTYAVAIL", "TQTYONHAND", "TQTYONORDR", "TQTYSALORD", "TQTYAVAIL", "TQTYCOMMIT"});
    catalogue.Add(quantities.Key({"ITEMNO", "LOCATION"}).ReadOnly().Build());
}

void AddReorderLevels(Catalogue& catalogue) {
    const FieldRow location{2, "LOCATION", Txt, 6, 0, "Location"};
    ViewBuilder headers("IC0599", "ICREOR", "I/C Reorder Quantities");
    headers.Fields({kItem, location, {3, "REORDFOR", I16, 0, 0, "Reorder For"}});
    headers.List("REORDFOR", {{1, "Location"}, {2, "All Locations"}});
    // REORDFOR is part of the key, so an item's levels for a location (1) and for all locations
    // (2) are separate headers, each with its own seasons.
    headers.Key({"ITEMNO", "LOCATION", "REORDFOR"}).Composes({"IC0600", "IC0601"});
    catalogue.Add(headers.Build());

    // Season dates keep year 1900: a season recurs every year.
    ViewBuilder seasons("IC0600", "ICREORD", "I/C Reorder Quantity Seasons");
    seasons.Fields({
        kItem,
        location,
        {3, "STARTDATE", Dat, 0, 0, "Season Start"},
        {4, "MINQTY", Dec, 19, 4, "Minimum Quantity"},
        {5, "MAXQTY", Dec, 19, 4, "Maximum Quantity"},
        {6, "REORDQTY", Dec, 19, 4, "Reorder Quantity"},
        {7, "SALESEST", Dec, 19, 4, "Estimated Sales"},
        {8, "ENDDATE", Dat, 0, 0, "Season End"},
        {9, "REORDFOR", I16, 0, 0, "Reorder For"},
        {10, "SEASON", I32, 0, 0, "Season Number"},
        {11, "DESC", Txt, 60, 0, "Season Description"},
    });
    // Keys go by field name, not number: REORDFOR is 9 here but 3 in the header, and still takes
    // third place. The season number, not the start date, ends the key, so moving a season's dates
    // leaves its key alone.
    seasons.Key({"ITEMNO", "LOCATION", "REORDFOR", "SEASON"}).Header("IC0599");
    catalogue.Add(seasons.Build());

    ViewDef values = InertView("IC0601", "ICREORO", "I/C Reorder Quantity Optional Fields",
                               {kItem,
                                location,
                                {3, "REORDFOR", I16, 0, 0, "Reorder For"},
                                {4, "OPTFIELD", Txt, 12, 0, "Optional Field"}},
                               "IC0599");
    // InertView was called without composed ids, so the link back to the header is set on the
    // finished definition.
    values.composes = {"IC0599"};
    catalogue.Add(values);
}

}  // namespace

void AddStockingViews(Catalogue& catalogue) {
    AddItemVendorsAndUnits(catalogue);
    AddItemDetails(catalogue);
    AddItemLocations(catalogue);
    AddReorderLevels(catalogue);
}

}  // namespace platform::store
