#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/ErrorStack.h"

namespace platform::ui {
class AccpacFieldEditControl;
}

namespace qz {

class RangeContext;
class RangeFilterBuilder;
struct RangeModuleSetup;

// The range engine's part of the run log: header, the selection, the session's messages and
// the footer whose text is the run's summary.
class RangeRunLog {
  public:
    RangeRunLog(RangeContext& context, RangeFilterBuilder& filter);

    void LogAppend(std::int16_t iLogLevel, const std::string& sMessage);
    void LogHeader(std::int16_t iLogLevel);
    void LogRanges(std::int16_t iLogLevel, const std::string& sTitle);
    void LogErrors(std::int16_t iLevel);
    // The session's messages, taken off its error stack to be logged later.
    std::vector<platform::ErrorStack::Entry> TakeErrors();
    void LogErrors(std::int16_t iLevel, const std::vector<platform::ErrorStack::Entry>& entries);
    std::string LogFooter(std::int16_t iLogLevel, bool bCanceled);
    // While held, lines wait in memory (what a run wrote is logged once it is durable):
    // ReleaseLog writes them in order, DropHeldLog forgets them.
    void HoldLog() { holding_ = true; }
    void ReleaseLog();
    void DropHeldLog();

  private:
    std::string LogValue(const platform::ui::AccpacFieldEditControl& control) const;
    std::string RangeLine(int index) const;

    RangeContext& cx_;
    RangeModuleSetup& setup_;
    RangeFilterBuilder& filter_;
    std::int32_t errorsReported_ = 0;
    bool holding_ = false;
    std::vector<std::pair<std::int16_t, std::string>> held_;
};

}  // namespace qz
