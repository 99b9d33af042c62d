#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "screens/applydocuments/ApplyModel.h"

namespace qz {

// One row of the apply-from grid: its customer and document in the model.
struct ApplyFromRef {
    cCustomer* customer = nullptr;
    cDocument* document = nullptr;
};

struct AutoApplyCallbacks {
    // Before a row is applied: read the schedules it applies to (LoadApplyToDocuments).
    std::function<void(int row)> loadSchedules;
    // After a row was applied: its applied cell and Apply cell follow the document.
    std::function<void(int row)> applied;
};

enum class RowApplyOutcome {
    Applied,      // applied as far as both sides allow (maybe nothing, all schedules skipped)
    NoSchedules,  // none of the customers it applies to has open schedules
    NothingLeft,  // the document's balance is fully applied or pending
};

// Automatic application: spreads what an apply-from document has left over the open
// schedules of its customer (or of every member of its national account) in the chosen
// order. Applications are made only while both the document and the schedule have something
// left above zero, so none is ever negative and none is 0. Pending amounts stay open on both
// sides. The walk of the sorted schedules is kept between documents and resumes after the
// schedules already paid in full, so each document costs what it touches.
class AutoApplication {
  public:
    explicit AutoApplication(ApplyModel& model) : model_(model) {}

    // Applies one document of `customer`; returns the amount applied by this call.
    Currency AutoApplyDocument(cCustomer& customer, cDocument& from, DocumentOrder order);
    // The Auto Apply button: every row not skipped and not fully applied, in grid order.
    void AutoApplyAll(const std::vector<ApplyFromRef>& rows, DocumentOrder order,
                      const AutoApplyCallbacks& callbacks);
    // Ticking a row's Apply cell: applies to the schedules the apply-to grid lists for it (a
    // national account's, those of its members). The row's own Skip is not looked at.
    RowApplyOutcome ApplyFromRow(cCustomer& customer, cDocument& from, DocumentOrder order);
    // Unticking it: every application of the document is taken back.
    void UnapplyFromRow(cDocument& from) { model_.Unapply(from); }

  private:
    // The sorted schedules of one customer list in one order, and how far from the start
    // every schedule is paid in full.
    struct Walk {
        std::vector<cDocument*> schedules;
        std::size_t firstOpen = 0;
        std::uint64_t version = 0;
    };
    Walk& WalkFor(const std::vector<cCustomer*>& customers, DocumentOrder order);

    ApplyModel& model_;
    std::map<std::pair<std::string, int>, Walk> walks_;
};

// What is left to apply: of a schedule, balance - pending - applied; of an apply-from
// document, the same turned positive.
Currency RemainingTo(const cDocument& schedule);
Currency RemainingFrom(const cDocument& from);

}  // namespace qz
