/*
 * Checks a grid against its row limit and tells the user when it is reached.
 */
#include "range/RowLimit.h"

#include "frame/AccpacConnection.h"
#include "range/RangeModule.h"
#include "range/RangeTexts.h"
#include "support/GlobalsFormat.h"

namespace qz::RowLimit {

// Exactly kMaxRows rows already count as reached.
bool Reached(const RangeModule& range) { return range.RowsCount() >= RangeModule::kMaxRows; }

void Show(RangeModule& range, AccpacConnection& connection) {
    connection.PutMessage(Globals::FormatStringEscaped(range.ResApp(RangeTexts::kRowLimit),
                                                       range.RowsCount(), range.Description()));
    connection.ShowErrors();
}

bool StopAt(RangeModule& range, AccpacConnection& connection) {
    if (!Reached(range)) return false;
    // The label and active row are updated before the message is shown; below the limit nothing is
    // touched.
    range.DisplayRecordsIncluded();
    range.SetActiveRow(RangeModule::FirstRow());
    Show(range, connection);
    return true;
}

}  // namespace qz::RowLimit
