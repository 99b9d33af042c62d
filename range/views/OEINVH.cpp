/*
 * Holds the invoice range-field table and sets up the invoice finder. The two are independent: the
 * table is built once and shared, while the finder lists are put together at each call.
 */
#include "range/views/OEINVH.h"

#include "range/views/ViewCatalogue.h"

namespace qz::OEINVH {

using ViewCatalogue::Join;
using ViewCatalogue::Span;

const DictionaryPtr& InvoiceRangeFields() {
    // Keys follow the rows from left to right, so INVNUMBER is 0, CUSTOMER 1 and ENTEREDBY 21.
    // SALESPEOPL, key 17, has IDX -1 because it has no single field, unlike SALESPER1 to SALESPER5
    // at keys 12 to 16.
    static const DictionaryPtr catalogue = ViewCatalogue::BuildCatalogue({
        {"INVNUMBER", 191, "OE0420", 6, true, false}, {"CUSTOMER", 4, "AR0024", 0, true, false},
        {"SHINUMBER", 188, "OE0692", 1, true, false}, {"SHIPDATE", 46, "", 0, true, false},
        {"ORDNUMBER", 2, "OE0520", 1, true, false},   {"ORDDATE", 38, "", 0, true, false},
        {"INVDATE", 47, "", 0, true, false},          {"PONUMBER", 32, "", 0, true, false},
        {"SHIPTO", 17, "", 0, true, false},           {"TERRITORY", 33, "", 0, true, false},
        {"SHIPTRACK", 234, "", 0, true, false},       {"CUSACCTSET", 352, "AR0013", 0, true, false},
        {"SALESPER1", 83, "AR0018", 0, true, false},  {"SALESPER2", 84, "AR0018", 0, true, false},
        {"SALESPER3", 85, "AR0018", 0, true, false},  {"SALESPER4", 86, "AR0018", 0, true, false},
        {"SALESPER5", 87, "AR0018", 0, true, false},  {"SALESPEOPL", -1, "AR0018", 0, true, false},
        {"SHIPVIA", 39, "OE0760", 0, true, false},    {"LOCATION", 43, "IC0370", 0, true, false},
        {"TAXGROUP", 94, "TX0003", 0, true, false},   {"ENTEREDBY", 354, "", 0, true, false},
    });
    return catalogue;
}

void SetupInvoiceFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder) {
    // The display list has 40 fields and the search list 36: fields 47, 49, 38 and 73 are shown
    // but not searched. The spans 6 to 16 and 18 to 29 leave out field 17.
    const ViewCatalogue::FinderLists lists{
        Join({{191, 44, 47, 48, 49, 4, 5, 2, 38},
              Span(6, 16),
              Span(18, 29),
              {32, 37, 73},
              Span(83, 87)}),
        Join({{191, 44, 48, 4, 5, 2}, Span(6, 16), Span(18, 29), {32, 37}, Span(83, 87)}),
        {191}};
    ViewCatalogue::SetupFinder(control, "OE0420", viewOrder, 6, lists);
}

}  // namespace qz::OEINVH
