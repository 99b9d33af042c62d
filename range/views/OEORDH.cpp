/*
 * Holds the order range-field table, sets up the order finder and supplies the ship-to address
 * field numbers. The table and the address set are built at their first use and then shared; the
 * finder lists are made anew at each call.
 */
#include "range/views/OEORDH.h"

#include "range/views/ViewCatalogue.h"

namespace qz::OEORDH {

using ViewCatalogue::Join;
using ViewCatalogue::Span;

const DictionaryPtr& OrderRangeFields() {
    // Keys are row positions, ORDNUMBER 0 to SHIPTRACK 26, so new rows belong at the end unless
    // the users of the keys change too. SALESPEOPL, PRINTSTAT and ORDERCONF have no field number
    // (IDX -1). TYPE, PRINTSTAT, ONHOLD and ORDERCONF have showto false. REQUESDATE alone gives a
    // text number, so its record is the one with an IDS key.
    static const DictionaryPtr catalogue = ViewCatalogue::BuildCatalogue({
        {"ORDNUMBER", 2, "OE0520", 1, true, false},
        {"ORDDATE", 40, "", 0, true, false},
        {"CUSTOMER", 3, "AR0024", 0, true, false},
        {"TYPE", 39, "", 0, false, false},
        {"SHIPTO", 17, "", 0, true, false},
        {"PONUMBER", 32, "", 0, true, false},
        {"CUSTGROUP", 4, "AR0025", 0, true, false},
        {"CUSACCTSET", 394, "AR0013", 0, true, false},
        {"SALESPER1", 78, "AR0018", 0, true, false},
        {"SALESPER2", 79, "AR0018", 0, true, false},
        {"SALESPER3", 80, "AR0018", 0, true, false},
        {"SALESPER4", 81, "AR0018", 0, true, false},
        {"SALESPER5", 82, "AR0018", 0, true, false},
        {"SALESPEOPL", -1, "AR0018", 0, true, false},
        {"PRINTSTAT", -1, "", 0, false, false},
        {"EXPDATE", 41, "", 0, true, false},
        {"REQUESDATE", 416, "", 0, true, false, 22155},
        {"SHIPVIA", 45, "OE0760", 0, true, false},
        {"LOCATION", 51, "IC0370", 0, true, false},
        {"ONHOLD", 52, "", 0, false, false},
        {"TAXGROUP", 90, "TX0003", 0, true, false},
        {"ENTEREDBY", 396, "", 0, true, false},
        {"ORDERCONF", -1, "", 0, false, false},
        {"TERMS", 34, "AR0016", 0, true, false},
        {"FOB", 49, "", 0, true, false},
        {"TERRITORY", 33, "", 0, true, false},
        {"SHIPTRACK", 264, "", 0, true, false},
    });
    return catalogue;
}

void SetupOrderFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder) {
    // Joined, the display list has 15 + 11 + 12 + 8 = 46 fields, and field 17 falls between the
    // two spans. The search list is empty and field 2 is returned.
    const ViewCatalogue::FinderLists lists{
        Join({{2, 53, 40, 39, 3, 5, 32, 38, 41, 243, 42, 52, 226, 55, 129},
              Span(6, 16),
              Span(18, 29),
              {45, 221, 155, 78, 79, 80, 81, 82}}),
        {},
        {2}};
    ViewCatalogue::SetupFinder(control, "OE0520", viewOrder, 1, lists);
}

const DictionaryPtr& AddressFieldIndexes() {
    static const DictionaryPtr fields = ViewCatalogue::AddressFieldSet(19, 26);
    return fields;
}

}  // namespace qz::OEORDH
