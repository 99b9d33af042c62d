#pragma once

#include <string>

#include "screens/applydocuments/ApplyModel.h"

namespace qz {

enum class ManualOutcome {
    Applied,      // amount is now what the document applies to the schedule
    NothingLeft,  // `document` has nothing left to give or take (screen text 1006)
    AboveLimit,   // amount is above `limit`, set by `document` (screen text 1008)
    Negative,     // a negative amount is refused
};

struct ManualResult {
    ManualOutcome outcome = ManualOutcome::Applied;
    Currency amount;            // Applied: the amount now applied
    Currency limit;             // AboveLimit: the most that may be applied
    std::string document;       // the document the message names, without blanks around it
    bool scheduleSide = false;  // NothingLeft/AboveLimit: the schedule sets it (else `from`)
};

// Application by hand on the apply-to grid, for the apply-from document of the active row
// and one schedule. Ticking and typed amounts alike never apply more than is left on either
// side once the pending amounts of open batches are held back.
class ManualApplication {
  public:
    explicit ManualApplication(ApplyModel& model) : model_(model) {}

    // Ticking the schedule's Apply cell: as much as both sides allow.
    ManualResult ApplyToSchedule(cDocument& schedule, cDocument& from);
    // Unticking it.
    ManualResult UnapplyToSchedule(cDocument& schedule, cDocument& from) {
        return SetApplyAmount(schedule, from, Currency());
    }
    // A typed amount; refused when negative or above what either side has left.
    ManualResult SetApplyAmount(cDocument& schedule, cDocument& from, Currency amount);

  private:
    ApplyModel& model_;
};

}  // namespace qz
