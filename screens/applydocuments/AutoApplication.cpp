/*
 * Spreads what apply-from documents have left over open schedules by writing the amounts into the
 * model. AutoApplyAll picks the grid rows that qualify and ApplyFromRow tests a single one; both
 * then hand over to AutoApplyDocument, which gets its sorted schedules from WalkFor. The walks
 * kept in walks_ are tied to the model's version and are sorted again once it differs.
 */
#include "screens/applydocuments/AutoApplication.h"

#include <algorithm>

namespace qz {

Currency RemainingTo(const cDocument& schedule) {
    return schedule.cyBalance - schedule.cyPending - schedule.cyTotalApplied;
}

// Apply-from amounts count as negative here: balance -100, pending -30 and applied -20 leave 50.
Currency RemainingFrom(const cDocument& from) {
    return -(from.cyBalance - from.cyPending - from.cyTotalApplied);
}

AutoApplication::Walk& AutoApplication::WalkFor(const std::vector<cCustomer*>& customers,
                                                DocumentOrder order) {
    std::string key;
    for (const cCustomer* customer : customers)
        key += platform::AsciiUpper(customer->idcust) + '\0';
    Walk& walk = walks_[{key, static_cast<int>(order)}];
    if (walk.version != model_.Version() || walk.schedules.empty()) {
        walk.schedules = SortedSchedules(customers, order);
        walk.firstOpen = 0;
        walk.version = model_.Version();
    }
    return walk;
}

Currency AutoApplication::AutoApplyDocument(cCustomer& customer, cDocument& from,
                                            DocumentOrder order) {
    Walk& walk = WalkFor(model_.ApplyToCustomers(customer), order);
    Currency applied;
    bool paidPrefix = true;  // every schedule before this one is paid in full
    for (std::size_t i = walk.firstOpen; i < walk.schedules.size(); ++i) {
        const Currency remainingFrom = RemainingFrom(from);
        if (remainingFrom <= Currency()) break;
        cDocument& schedule = *walk.schedules[i];
        const Currency remainingTo = RemainingTo(schedule);
        if (remainingTo <= Currency()) {
            if (paidPrefix) walk.firstOpen = i + 1;
            continue;
        }
        // A schedule that is still open ends the prefix even when it is skipped, because its Skip
        // may be cleared before the next document resumes at firstOpen.
        paidPrefix = false;
        if (schedule.skip) continue;
        const Currency amount = std::min(remainingTo, remainingFrom);
        // SetApplied takes the pair's new total, not an increment. With 100 left and schedules
        // open for 60 and 70, the first gets 60 and the second 40.
        model_.SetApplied(schedule, from, ApplyModel::Applied(schedule, from) + amount);
        applied = applied + amount;
    }
    return applied;
}

void AutoApplication::AutoApplyAll(const std::vector<ApplyFromRef>& rows, DocumentOrder order,
                                   const AutoApplyCallbacks& callbacks) {
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const ApplyFromRef& ref = rows[static_cast<std::size_t>(row)];
        if (ref.customer == nullptr || ref.document == nullptr) continue;
        cDocument& from = *ref.document;
        if (from.skip || !(from.cyTotalApplied > from.cyBalance)) continue;
        // Must come before AutoApplyDocument, which sorts the schedules the model holds at that
        // moment.
        if (callbacks.loadSchedules) callbacks.loadSchedules(row);
        AutoApplyDocument(*ref.customer, from, order);
        if (callbacks.applied) callbacks.applied(row);
    }
}

RowApplyOutcome AutoApplication::ApplyFromRow(cCustomer& customer, cDocument& from,
                                              DocumentOrder order) {
    if (!AnySchedule(model_.ApplyToCustomers(customer))) return RowApplyOutcome::NoSchedules;
    if (RemainingFrom(from) <= Currency()) return RowApplyOutcome::NothingLeft;
    AutoApplyDocument(customer, from, order);
    return RowApplyOutcome::Applied;
}

}  // namespace qz
