#pragma once

#include <cstdint>
#include <string>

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
    std::string LogFooter(std::int16_t iLogLevel, bool bCanceled);

  private:
    std::string LogValue(const platform::ui::AccpacFieldEditControl& control) const;
    std::string RangeLine(int index) const;

    RangeContext& cx_;
    RangeModuleSetup& setup_;
    RangeFilterBuilder& filter_;
    std::int32_t errorsReported_ = 0;
};

}  // namespace qz
