#pragma once

#include "platform/base/DateTime.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

// Location quantities (IC0374): put the item and the location, then Process fills the
// quantities from the item's location records. The view is never written.
class LocationQuantityRules : public store::ViewRules {
  public:
    void OnProcess(store::View& view) override;
};

// Reorder seasons (IC0600): start and end dates are kept with year 1900, so a season recurs every
// year and compares with "1900" followed by a date's month and day.
class SeasonRules : public store::ViewRules {
  public:
    void OnPut(store::View& view, store::Field& field) override;
    void OnBeforeInsert(store::View& view) override;
    void OnBeforeUpdate(store::View& view) override;

    // The date moved to year 1900; 0 stays 0; refuses 29 February, which 1900 lacks.
    static Date InSeasonYear(Date date);

  private:
    static void KeepSeasonYear(store::View& view, const char* field);
};

}  // namespace platform::business
