/*
 * Registers the views of items, locations and Inventory Control set-up in the catalogue.
 * AddInventoryViews is the entry point; its helpers describe each view with a ViewBuilder, or with
 * InertView where a field or two is enough, and hand the definition to Catalogue::Add. Field rows
 * that an I/C view shares with its P/O counterpart come from ItemRows and LocationRows, so the two
 * cannot drift apart. Views refer to each other by id strings, and an id may be named before its
 * view has been added. AddInventoryViews also runs AddStockingViews and AddPricingViews, so their
 * views arrive with it.
 */
#include "platform/store/Catalogue.h"
#include "platform/store/CatalogueContent.h"
#include "platform/store/ViewBuilder.h"

namespace platform::store {

namespace {

using namespace fieldtypes;

// The item record of Inventory Control; Purchase Orders keeps its own items in the same shape.
std::vector<FieldRow> ItemRows() {
    // A row gives number, name, type, size, decimals and title. The number is written out because
    // the numbering has gaps, so a row's place in the list says nothing about it: SEGMENTn has
    // number 25 + n, which puts SEGMENT10 at 35, and KITITEM follows at 41. A row changed here
    // changes both IC0310 and PO0124.
    return {
        {1, "ITEMNO", Txt, 24, 0, "Item Number"},
        {3, "DESC", Txt, 60, 0, "Description"},
        {4, "DATELASTMN", Dat, 0, 0, "Last Maintained"},
        {5, "INACTIVE", YN, 0, 0, "Inactive"},
        {6, "ITEMBRKID", Txt, 6, 0, "Structure Code"},
        {7, "FMTITEMNO", Txt, 24, 0, "Item Number"},
        {8, "CATEGORY", Txt, 6, 0, "Category"},
        {9, "CNTLACCT", Txt, 6, 0, "Account Set"},
        {10, "STOCKITEM", YN, 0, 0, "Stock Item"},
        {11, "STOCKUNIT", Txt, 10, 0, "Stocking Unit of Measure"},
        {12, "DEFPRICLST", Txt, 6, 0, "Default Price List"},
        {13, "UNITWGT", Dec, 15, 4, "Unit Weight"},
        {14, "PICKINGSEQ", Txt, 10, 0, "Picking Sequence"},
        {15, "SELLABLE", YN, 0, 0, "Sellable"},
        {26, "SEGMENT1", Txt, 15, 0, "Segment 1"},
        {27, "SEGMENT2", Txt, 15, 0, "Segment 2"},
        {28, "SEGMENT3", Txt, 15, 0, "Segment 3"},
        {29, "SEGMENT4", Txt, 15, 0, "Segment 4"},
        {30, "SEGMENT5", Txt, 15, 0, "Segment 5"},
        {31, "SEGMENT6", Txt, 15, 0, "Segment 6"},
        {32, "SEGMENT7", Txt, 15, 0, "Segment 7"},
        {33, "SEGMENT8", Txt, 15, 0, "Segment 8"},
        {34, "SEGMENT9", Txt, 15, 0, "Segment 9"},
        {35, "SEGMENT10", Txt, 15, 0, "Segment 10"},
        {41, "KITITEM", YN, 0, 0, "Kit Item"},
        {43, "DEFKITNO", Txt, 6, 0, "Default Kit Number"},
        {44, "KITTING", YN, 0, 0, "Kitting Item"},
        {74, "SERIALNO", YN, 0, 0, "Serial Numbers"},
    };
}

// LOCTYPE gets no list of values here; each view that uses these rows must add it, as both do in
// AddLocations.
std::vector<FieldRow> LocationRows() {
    return {
        {1, "LOCATION", Txt, 6, 0, "Location"},
        {2, "DESC", Txt, 60, 0, "Description"},
        {3, "ADDRESS1", Txt, 60, 0, "Address 1"},
        {4, "ADDRESS2", Txt, 60, 0, "Address 2"},
        {5, "ADDRESS3", Txt, 60, 0, "Address 3"},
        {6, "ADDRESS4", Txt, 60, 0, "Address 4"},
        {7, "CITY", Txt, 30, 0, "City"},
        {8, "STATE", Txt, 30, 0, "State/Prov."},
        {9, "ZIP", Txt, 20, 0, "Zip/Postal Code"},
        {10, "COUNTRY", Txt, 30, 0, "Country"},
        {11, "PHONE", Txt, 30, 0, "Phone"},
        {12, "FAX", Txt, 30, 0, "Fax"},
        {13, "CONTACT", Txt, 60, 0, "Contact"},
        {14, "LOCTYPE", I16, 0, 0, "Location Type"},
        {16, "INACTIVE", YN, 0, 0, "Inactive"},
        {17, "DATEINACT", Dat, 0, 0, "Inactive Date"},
        {18, "DATELASTMN", Dat, 0, 0, "Last Maintained"},
        // Left out of the all-locations reorder walk; the location finder shows it.
        {40, "NOREORDER", YN, 0, 0, "Excluded from Reordering"},
    };
}

void AddItems(Catalogue& catalogue) {
    ViewBuilder items("IC0310", "ICITEM", "I/C Items");
    items.Fields(ItemRows()).Mask("FMTITEMNO", "%-24C");
    // Added outside ItemRows so that IC0310 has it and PO0124 stays without.
    items.Fields({{107, "VENDTYPE", I16, 0, 0, "Vendor Type"}});
    // Besides the item number, items can be walked by description or category; both of these keys
    // end in ITEMNO so that items with equal descriptions or categories still have a definite
    // order.
    items.Key({"ITEMNO"}).Key({"DESC", "ITEMNO"}).Key({"CATEGORY", "ITEMNO"});
    // The item's detail views; the item locations (IC0290) have a place but are not a detail.
    items.Composes(
        {"IC0750", "IC0330", "IC0313", "IC0340", "IC0319", "IC0314", "IC0312", "IC0305", "IC0290"});
    catalogue.Add(items.Build());

    ViewBuilder poItems("PO0124", "POITEM", "P/O Items");
    poItems.Fields(ItemRows()).Key({"ITEMNO"});
    catalogue.Add(poItems.Build());

    ViewBuilder values("IC0313", "ICITEMO", "I/C Item Optional Field Values");
    // The argument 2 is the number after ITEMNO's 1, and OPTFIELD, the second half of the key
    // below, comes from these rows. Adding a field before them means raising the argument too.
    values.Fields({{1, "ITEMNO", Txt, 24, 0, "Item Number"}}).Fields(OptionalFieldValueRows(2));
    // The link is kept in both directions: IC0310 lists IC0313 among its composed views, and this
    // view names IC0310.
    values.Key({"ITEMNO", "OPTFIELD"}).Header("IC0310").Composes({"IC0310"});
    catalogue.Add(values.Build());

    ViewBuilder setup("IC0377", "ICOFD", "I/C Optional Field Set-up");
    setup.Fields(OptionalFieldSetupRows());
    catalogue.Add(setup.Key({"LOCATION", "OPTFIELD"}).Build());
}

void AddLocations(Catalogue& catalogue) {
    ViewBuilder locations("IC0370", "ICLOC", "I/C Locations");
    locations.Fields(LocationRows()).List("LOCTYPE", {{1, "Physical"}, {2, "Logical"}});
    catalogue.Add(locations.Key({"LOCATION"}).Build());

    ViewBuilder poLocations("PO0145", "POLOC", "P/O Locations");
    poLocations.Fields(LocationRows()).List("LOCTYPE", {{1, "Physical"}, {2, "Logical"}});
    catalogue.Add(poLocations.Key({"LOCATION"}).Build());
}

void AddSetup(Catalogue& catalogue) {
    ViewBuilder options("IC0380", "ICOPT", "I/C Options");
    options.Fields({
        {1, "OPTIONID", Txt, 6, 0, "Options Key"},
        {5, "SWDECQTY", YN, 0, 0, "Quantities with Decimals"},
        {6, "HOMECURN", Txt, 3, 0, "Home Currency"},
        {25, "ALLOWNEG", YN, 0, 0, "Allow Negative Inventory Levels"},
        {54, "ALLLOC", YN, 0, 0, "Allow Items at All Locations"},
    });
    catalogue.Add(options.Key({"OPTIONID"}).Build());

    catalogue.Add(InertView("IC0100", "ICACCT", "I/C Account Sets",
                            {{1, "CNTLACCT", Txt, 6, 0, "Account Set"}}));
    ViewBuilder categories("IC0210", "ICCATG", "I/C Categories");
    categories.Fields({{1, "CATEGORY", Txt, 6, 0, "Category"},
                       {2, "DESC", Txt, 60, 0, "Description"},
                       {7, "DEFPRICLST", Txt, 6, 0, "Default Price List"},
                       {9, "INACTIVE", YN, 0, 0, "Inactive"}});
    catalogue.Add(categories.Key({"CATEGORY"}).Build());
    catalogue.Add(InertView("IC0320", "ICSTRUC", "I/C Item Structures",
                            {{1, "ITEMBRKID", Txt, 6, 0, "Structure Code"}}));
}

}  // namespace

void AddInventoryViews(Catalogue& catalogue) {
    AddItems(catalogue);
    AddLocations(catalogue);
    AddSetup(catalogue);
    // Covered by this call, so a caller of AddInventoryViews must not run AddStockingViews as
    // well, or the same view ids would be added twice.
    AddStockingViews(catalogue);
    AddPricingViews(catalogue);
}

}  // namespace platform::store
