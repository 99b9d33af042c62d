#pragma once

#include <cstdint>
#include <string>

#include "range/RangeEvents.h"
#include "range/RangeModuleSetup.h"
#include "range/RangeServices.h"

namespace platform::erp {
class DatabaseLink;
}
namespace platform::sdk {
class ACCPACControls;
}

namespace qz {

class AccpacConnection;

// What every part of a range engine shares: the screen's services and connection, the set-up,
// the screen's events, and the small helpers they all use (texts, control wrappers, setting
// keywords).
class RangeContext {
  public:
    explicit RangeContext(RangeServices given) : services(given) {}

    RangeServices services;
    AccpacConnection* connection = nullptr;
    platform::sdk::ACCPACControls* appControls = nullptr;
    std::string logFile;
    RangeModuleSetup setup;
    RangeEvents events;
    // The records' name in messages; the range view's description when empty.
    std::string description;

    // An application text; empty without resources.
    std::string ResApp(long number) const;
    bool IsNoneEntry(const std::string& text) const;
    std::string Description() const;
    // The prefix of the range view's five salesperson fields; empty for views without them.
    std::string SalespersonFieldPrefix() const;
    // Saved settings are named after the grid: "<grid>.<setting>" and "<grid>.<setting>.<n>".
    std::string SettingKeyWord(const std::string& setting) const;
    std::string PropertyKeyWord(const std::string& setting, int index) const;

    platform::erp::DatabaseLink* CompanyLink() const;
    void ClearSessionErrors() const;
    // Through the screen's control wrapper when it has one.
    void SetControlVisible(platform::ui::Control& control, bool visible) const;
    void SetControlEnabled(platform::ui::Control& control, bool enabled) const;
    void ShowErrorBox(const std::string& text) const;
    void DoEvents() const;
};

}  // namespace qz
