/*
 * Holds the item range-field table and sets up the item finder, choosing the finder's view by
 * whether Inventory Control is active.
 */
#include "range/views/ICITEM.h"

#include "platform/ui/AccpacFieldEditControl.h"
#include "range/views/ViewCatalogue.h"
#include "support/GlobalsApps.h"

namespace qz::ICITEM {

const DictionaryPtr& ItemRangeFields() {
    // Keys follow the row order, FMTITEMNO 0 to INACTIVE 6. LOCATION has no field number (IDX -1)
    // yet offers a finder; INACTIVE is the one row with allowall true and showto false.
    static const DictionaryPtr catalogue = ViewCatalogue::BuildCatalogue({
        {"FMTITEMNO", 7, "IC0310", 0, true, false},
        {"ITEMBRKID", 6, "IC0320", 0, true, false},
        {"CATEGORY", 8, "IC0210", 0, true, false},
        {"CNTLACCT", 9, "IC0100", 0, true, false},
        {"DEFPRICLST", 12, "IC0390", 0, true, false},
        {"LOCATION", -1, "IC0370", 0, true, false},
        {"INACTIVE", 5, "", 0, false, true},
    });
    return catalogue;
}

void SetupItemFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder,
                     platform::erp::DatabaseLink* company) {
    const bool inventory = company == nullptr || Globals::IsAppActive(*company, "IC");
    // The same field numbers serve IC0310 and PO0124, so a change here affects both.
    const ViewCatalogue::FinderLists lists{{7, 3, 5, 6, 8, 9, 10, 11, 14, 12, 44, 15, 74}, {}, {7}};
    ViewCatalogue::SetupFinder(control, inventory ? "IC0310" : "PO0124", viewOrder, 0, lists);
    control.Finder().SearchFieldIDs.clear();
}

}  // namespace qz::ICITEM
