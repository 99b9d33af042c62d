/*
 * Drives a logged run over the ticked rows of a range grid. The caller calls Start, then
 * EachTickedRow with the work for one row, then Finish, or Fail when the run broke off. Start
 * saves the label's text in `kept_`, which Finish and Fail put back, so neither may come before
 * Start.
 */
#include "range/TickedRowsRun.h"

#include <vector>

#include "frame/AccpacConnection.h"
#include "frame/ScreenControl.h"
#include "platform/ui/Label.h"
#include "platform/ui/UserControl.h"
#include "range/RangeModule.h"
#include "support/GlobalsText.h"

namespace qz {

TickedRowsRun::TickedRowsRun(ScreenControl& screen, RangeModule& range,
                             const platform::ui::Label& records)
    : screen_(screen), range_(range), records_(records) {}

void TickedRowsRun::Start(std::int16_t level) {
    range_.LogHeader(level);
    range_.LogRanges(level, Globals::CaptionText(screen_.Surface().Get("frmRange").Caption()));
    kept_ = records_.Caption();
}

bool TickedRowsRun::EachTickedRow(const std::function<bool(int row)>& step) {
    const DictionaryPtr selected = range_.RowsSelected();
    // Row numbers are copied out first, so unticking rows during the run cannot disturb the walk
    // over them.
    std::vector<int> rows;
    for (int i = 0; i < selected->Count(); ++i) rows.push_back(selected->KeyAt(i).ToInt32());
    for (int row : rows) {
        // Checked between rows, so a step that has begun is completed before a cancel takes
        // effect.
        if (screen_.CheckCancel()) {
            range_.TidyLog();
            return false;
        }
        range_.SetActiveCell(RangeModule::ColumnInclude(), row, false);
        screen_.YieldToMessageLoop();
        // The message loop above may have let the user untick this row, so the tick is read again.
        if (!range_.Included(row)) continue;
        // A row whose step returns false keeps its tick and can be run again.
        if (step(row)) range_.SetIncluded(RangeModule::ColumnInclude(), row, false);
    }
    return true;
}

void TickedRowsRun::Finish(std::int16_t level) {
    range_.SetRecordsIncluded(kept_);
    range_.TidyLog();
    screen_.Connection().PutMessage(range_.LogFooter(level, false));
    screen_.Connection().ShowErrors();
}

void TickedRowsRun::Fail(std::int16_t level, const std::string& line) {
    range_.SetRecordsIncluded(kept_);
    // The line must be logged before Finish tidies the log and writes the footer.
    range_.LogAppend(level, line);
    Finish(level);
}

}  // namespace qz
