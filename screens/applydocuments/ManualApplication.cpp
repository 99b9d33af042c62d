/*
 * Sets what one apply-from document applies to one schedule, within what both sides have left.
 * ApplyToSchedule works out the largest amount and passes it to SetApplyAmount, which checks the
 * limits and is the one place here that writes to the model. A refusal changes nothing and names
 * the document that caused it.
 */
#include "screens/applydocuments/ManualApplication.h"

#include <algorithm>

#include "screens/applydocuments/AutoApplication.h"

namespace qz {

namespace {

ManualResult Refused(ManualOutcome outcome, const cDocument& document, bool scheduleSide,
                     Currency limit = Currency()) {
    ManualResult result;
    result.outcome = outcome;
    result.limit = limit;
    result.document = std::string(platform::Trim(document.idinvc, platform::kSpaces));
    result.scheduleSide = scheduleSide;
    return result;
}

}  // namespace

ManualResult ManualApplication::ApplyToSchedule(cDocument& schedule, cDocument& from) {
    const Currency old = ApplyModel::Applied(schedule, from);
    // The remainder already counts this pair's own application, so it is added back: 70 left with
    // 30 applied gives room for 100.
    const Currency roomTo = RemainingTo(schedule) + old;
    const Currency roomFrom = RemainingFrom(from) + old;
    if (roomFrom <= Currency()) return Refused(ManualOutcome::NothingLeft, from, false);
    if (roomTo <= Currency()) return Refused(ManualOutcome::NothingLeft, schedule, true);
    return SetApplyAmount(schedule, from, std::min(roomTo, roomFrom));
}

// Taking an application back (0) is always allowed, even where open batches meanwhile hold
// more than the balance.
ManualResult ManualApplication::SetApplyAmount(cDocument& schedule, cDocument& from,
                                               Currency amount) {
    if (amount < Currency()) return Refused(ManualOutcome::Negative, schedule, true);
    const Currency old = ApplyModel::Applied(schedule, from);
    // Raised to 0 so that taking back passes: a remainder of -20 with 5 applied would give -15 and
    // refuse even an amount of 0.
    const Currency limitTo = std::max(RemainingTo(schedule) + old, Currency());
    const Currency limitFrom = std::max(RemainingFrom(from) + old, Currency());
    if (amount > limitTo) return Refused(ManualOutcome::AboveLimit, schedule, true, limitTo);
    if (amount > limitFrom) return Refused(ManualOutcome::AboveLimit, from, false, limitFrom);
    model_.SetApplied(schedule, from, amount);
    ManualResult result;
    result.amount = amount;
    return result;
}

}  // namespace qz
