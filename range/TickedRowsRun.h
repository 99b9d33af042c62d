#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform::ui {
class Label;
}

namespace qz {

class RangeModule;
class ScreenControl;

// A range screen's run over the rows ticked when it starts, with its run log: the header and
// the ranges (under the caption of frmRange), one step per row, and the footer queued as a
// message and shown. During the run the records-included label shows each row's progress; at
// the end it shows its own text again.
class TickedRowsRun {
  public:
    TickedRowsRun(ScreenControl& screen, RangeModule& range, const platform::ui::Label& records);

    // The log's header and ranges; the label's text is kept from here.
    void Start(std::int16_t level);
    // Each row ticked at the start, in grid order: the row becomes the active cell, the message
    // loop runs, a row unticked meanwhile is passed over, and a row whose step returns true is
    // unticked. False when the user cancelled: the log is tidied and nothing more is written.
    bool EachTickedRow(const std::function<bool(int row)>& step);
    // The label's text back, the log tidied and its footer shown.
    void Finish(std::int16_t level);
    // A run that failed: `line` goes into the log, then Finish.
    void Fail(std::int16_t level, const std::string& line);

  private:
    ScreenControl& screen_;
    RangeModule& range_;
    const platform::ui::Label& records_;
    std::string kept_;
};

}  // namespace qz
