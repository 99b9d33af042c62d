#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "screens/applydocuments/ApplyModel.h"

namespace platform::store {
class View;
}

namespace qz {

// The receipt views, opened and composed by the screen (batch with entries, entry with batch
// and lines, lines with entry).
struct ReceiptBatchViews {
    platform::store::View* batches = nullptr;  // AR0041
    platform::store::View* entries = nullptr;  // AR0042
    platform::store::View* lines = nullptr;    // AR0044
};

// The choices of the batch-information dialog.
struct BatchChoices {
    std::string batchDescription;
    std::string entryDescription;
    platform::Date entryDate = platform::kBlankDate;
};

// How the screen writes the run's log; the screen supplies the texts. Each may be empty.
struct ReceiptRunCallbacks {
    std::function<void(int level)> logHeader;                            // before the batch
    std::function<void(int level, std::int32_t batch)> batchCreated;     // screen text 1000
    std::function<void(int level, const cDocument& from)> entryStarted;  // screen text 1002
    // The session's error messages one level deeper, then cleared.
    std::function<void(int level)> logErrors;
    std::function<void(int level, const std::string& failure)> runFailed;  // screen text 1001
    std::function<void(int level, bool errors)> logTrailer;
    // Runs the writing of the batch or of one entry with the lines that log it, which are kept
    // with its commit; when missing it is written directly.
    std::function<void(const std::function<void()>& write)> document;
};

enum class ReceiptRunEnding {
    Completed,      // every entry written (screen text 1005)
    EntriesFailed,  // some entries failed and were logged (1004 and 1009)
    Failed,         // the run itself failed (creating the batch, a log write): 1001 shown
};

struct ReceiptRunResult {
    ReceiptRunEnding ending = ReceiptRunEnding::Failed;
    std::int32_t batchNumber = 0;  // 0 when no batch was created
    int entries = 0;               // entries written
    int failures = 0;              // entries abandoned
    std::string failure;           // Failed: the failure's description
};

// Process: one new open receipt batch with one apply-document entry per apply-from document
// that has an applied total, customers in load order and their documents in load order, each
// entry with one line per schedule it applies to (customers in member order, schedules in
// read order). Each entry is written whole with its lines or not at all; a failing entry is
// logged with the session's errors and the run goes on. The applications of every entry
// written are cleared and become pending amounts on both sides (as a reload would read
// them), so a second run never writes them again; those of failed entries stay for a retry.
class ReceiptBatchRun {
  public:
    ReceiptBatchRun(ReceiptBatchViews views, ApplyModel& model) : views_(views), model_(model) {}

    // The whole run; catches its own failures.
    ReceiptRunResult ProcessApplications(const BatchChoices& choices,
                                         const ReceiptRunCallbacks& callbacks);
    // The apply-from documents with an applied total, in entry order.
    std::vector<cDocument*> DocumentsToWrite() const;

  private:
    class Run;
    ReceiptBatchViews views_;
    ApplyModel& model_;
};

}  // namespace qz
