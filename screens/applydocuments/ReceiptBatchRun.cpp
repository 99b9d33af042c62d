/*
 * Writes the applications held in the model as one batch, with an entry for each apply-from
 * document and a line for each schedule it is applied to. ProcessApplications creates a Run, which
 * makes the batch in Start, writes the documents from DocumentsToWrite in WriteEntries and closes
 * with Finish. A failed entry is counted and the run goes on, while an exception that escapes
 * these steps ends the run through Failed. Entries that were written are moved from applied to
 * pending in the model, so the model and the views have to stay in step.
 */
#include "screens/applydocuments/ReceiptBatchRun.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/store/CompanyDatabase.h"
#include "platform/store/Transaction.h"
#include "platform/store/View.h"

namespace qz {

namespace {

using platform::Variant;
using platform::store::View;

void Put(View& view, int field, const Variant& value) {
    view.GetFields().ByNumber(field).Put(value);
}

// AR0041 batch fields.
constexpr int kBatchType = 1, kBatchNumber = 2, kBatchDate = 3, kBatchDescription = 4;
// AR0042 entry fields.
constexpr int kEntryCustomer = 5, kEntryDate = 6, kEntryDescription = 7, kEntryType = 21,
              kEntryDocument = 42, kEntryCommand = 56;
constexpr std::int16_t kApplyDocument = 4;
// AR0044 line fields.
constexpr int kLineCustomer = 5, kLineDocument = 6, kLinePayment = 7, kLineAmount = 10,
              kLineMethod = 32, kLineCommand = 39;

// One line to write: the schedule and what the document applies to it.
struct ApplyLine {
    cDocument* schedule;
    Currency amount;
};

}  // namespace

// One Process: the batch, its entries and the count of failures.
class ReceiptBatchRun::Run {
  public:
    // The three view pointers are dereferenced here and must not be null. Choices and callbacks
    // are kept by reference, so a Run must not outlive the call that made it.
    Run(const ReceiptBatchViews& views, ApplyModel& model, const BatchChoices& choices,
        const ReceiptRunCallbacks& callbacks)
        : batches_(*views.batches),
          entries_(*views.entries),
          lines_(*views.lines),
          model_(model),
          choices_(choices),
          callbacks_(callbacks) {}

    void Start();
    void WriteEntries(const std::vector<cDocument*>& documents);
    void Finish();
    void Failed(const std::string& failure);
    ReceiptRunResult& Result() { return result_; }

  private:
    bool CreateApplyEntry(int level, cDocument& from);
    void InsertEntry(const cDocument& from, const std::vector<ApplyLine>& lines);
    void Document(const std::function<void()>& write);
    std::vector<ApplyLine> LinesOf(const cDocument& from) const;
    void WriteLine(const ApplyLine& line);
    void Written(cDocument& from, const std::vector<ApplyLine>& lines);
    template <typename F>
    void Guarded(F&& step) {
        try {
            step();
        } catch (const std::exception&) {
            // The run is failing already; the log is best effort.
        }
    }

    View& batches_;
    View& entries_;
    View& lines_;
    ApplyModel& model_;
    const BatchChoices& choices_;
    const ReceiptRunCallbacks& callbacks_;
    ReceiptRunResult result_;
};

// The batch is inserted, named and logged in one transaction: when a step fails, no empty
// batch is left behind.
void ReceiptBatchRun::Run::Start() {
    if (callbacks_.logHeader) callbacks_.logHeader(0);
    Document([&] {
        platform::store::Transaction whole(batches_.Company().Db());
        Put(batches_, kBatchType, std::string("CA"));
        // The batch is inserted by this call, so the fields put after it are stored by Update.
        // Entries and lines pass false instead and call Insert themselves once they are filled.
        batches_.RecordGenerate(true);
        Put(batches_, kBatchDate, Variant::FromDate(choices_.entryDate));
        Put(batches_, kBatchDescription, choices_.batchDescription);
        batches_.Update();
        const auto batch = static_cast<std::int32_t>(
            batches_.GetFields().ByNumber(kBatchNumber).Value().ToInt64());
        // Runs before the commit, so an exception from this callback also abandons the batch.
        if (callbacks_.batchCreated) callbacks_.batchCreated(0, batch);
        whole.Commit();
        // Set only after the commit, so the result never carries the number of a batch that was
        // rolled back.
        result_.batchNumber = batch;
    });
}

void ReceiptBatchRun::Run::Document(const std::function<void()>& write) {
    // The callback has to call `write` itself. If it returns without doing so, nothing is written,
    // and CreateApplyEntry reports the entry as failed.
    if (callbacks_.document) {
        callbacks_.document(write);
    } else {
        write();
    }
}

void ReceiptBatchRun::Run::WriteEntries(const std::vector<cDocument*>& documents) {
    for (cDocument* from : documents) {
        // A failure does not stop the loop, so after it entries and failures add up to the number
        // of documents.
        if (CreateApplyEntry(0, *from)) {
            ++result_.entries;
        } else {
            ++result_.failures;
        }
    }
}

void ReceiptBatchRun::Run::Finish() {
    // Puts the batch's type and number back and reads that record again, so that the batch view
    // stands on this run's batch when the trailer is logged.
    batches_.GetFields().ByNumber(kBatchType).PutWithoutVerification(std::string("CA"));
    batches_.GetFields().ByNumber(kBatchNumber).PutWithoutVerification(result_.batchNumber);
    batches_.Read();
    if (callbacks_.logTrailer) callbacks_.logTrailer(0, result_.failures != 0);
    result_.ending =
        result_.failures == 0 ? ReceiptRunEnding::Completed : ReceiptRunEnding::EntriesFailed;
}

void ReceiptBatchRun::Run::Failed(const std::string& failure) {
    // The result is settled before any callback runs. Each callback then has its own guard, so one
    // that throws does not keep the next from running.
    result_.ending = ReceiptRunEnding::Failed;
    result_.failure = failure;
    Guarded([&] {
        if (callbacks_.logErrors) callbacks_.logErrors(0);
    });
    Guarded([&] {
        if (callbacks_.runFailed) callbacks_.runFailed(0, failure);
    });
    Guarded([&] {
        if (callbacks_.logTrailer) callbacks_.logTrailer(0, result_.failures != 0);
    });
}

// The entry with its lines, inserted in one piece; false after its errors are logged.
bool ReceiptBatchRun::Run::CreateApplyEntry(int level, cDocument& from) {
    const std::vector<ApplyLine> lines = LinesOf(from);
    bool written = false;
    const auto write = [&] {
        if (callbacks_.entryStarted) callbacks_.entryStarted(level, from);
        try {
            InsertEntry(from, lines);
            // Reached only when the entry and all its lines went in. An exception from InsertEntry
            // is caught inside `write`, so the surrounding callback sees a normal return and can
            // still keep the log lines.
            written = true;
        } catch (const std::exception&) {
            if (callbacks_.logErrors) callbacks_.logErrors(level + 1);
        }
    };
    // The entry's line reaches the log with the entry's commit.
    try {
        Document(write);
    } catch (const std::exception&) {
        // InsertEntry may have succeeded before the surrounding callback threw, for example at its
        // commit. Without this reset, Written would clear applications that were not stored.
        written = false;
        if (callbacks_.logErrors) callbacks_.logErrors(level + 1);
    }
    if (written) Written(from, lines);
    return written;
}

void ReceiptBatchRun::Run::InsertEntry(const cDocument& from, const std::vector<ApplyLine>& lines) {
    entries_.RecordGenerate(false);
    Put(entries_, kEntryType, kApplyDocument);
    Put(entries_, kEntryCustomer, from.idcust);
    Put(entries_, kEntryDocument, from.idinvc);
    Put(entries_, kEntryDescription, choices_.entryDescription);
    Put(entries_, kEntryDate, Variant::FromDate(choices_.entryDate));
    Put(entries_, kEntryCommand, std::int16_t{0});
    entries_.Process();
    // The lines go in between the entry's Process and its Insert; the closing Insert stores the
    // entry together with them.
    for (const ApplyLine& line : lines) WriteLine(line);
    entries_.Insert();
}

// The document's non-zero applications to the schedules of its customer (or of the members
// of its national account), customers in list order, schedules in read order.
std::vector<ApplyLine> ReceiptBatchRun::Run::LinesOf(const cDocument& from) const {
    std::vector<std::string> customers{from.idcust};
    if (const std::vector<std::string>* members = model_.FindMembers(from.idcust))
        customers = *members;
    auto rankOf = [&customers](const std::string& idcust) {
        // Case is ignored, and the first match gives the rank. -1 marks a customer outside the
        // list, whose schedules get no line.
        for (std::size_t i = 0; i < customers.size(); ++i)
            if (platform::EqualsNoCase(customers[i], idcust)) return static_cast<int>(i);
        return -1;
    };
    std::vector<std::pair<std::pair<int, int>, ApplyLine>> ranked;
    for (cDocument* schedule : from.appliedSchedules) {
        const Currency amount = ApplyModel::Applied(*schedule, from);
        const int rank = rankOf(schedule->idcust);
        if (amount == Currency() || rank < 0) continue;
        // Rank comes first and position second. With members A and B, schedules B/1, A/7 and A/2
        // get the keys (1,1), (0,7) and (0,2) and are written as A/2, A/7, B/1.
        ranked.push_back({{rank, schedule->position}, {schedule, amount}});
    }
    std::sort(ranked.begin(), ranked.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ApplyLine> lines;
    lines.reserve(ranked.size());
    for (const auto& entry : ranked) lines.push_back(entry.second);
    return lines;
}

void ReceiptBatchRun::Run::WriteLine(const ApplyLine& line) {
    const cDocument& schedule = *line.schedule;
    lines_.RecordGenerate(false);
    // This is the schedule's own customer, which for a national account can differ from the
    // customer on the entry.
    Put(lines_, kLineCustomer, schedule.idcust);
    Put(lines_, kLineDocument, schedule.idinvc);
    Put(lines_, kLinePayment, static_cast<std::int16_t>(schedule.cntpaym));
    Put(lines_, kLineAmount, line.amount);
    // Job schedules need the method and command put and processed before the insert; other lines
    // are inserted directly.
    if (schedule.isJob) {
        Put(lines_, kLineMethod, std::int16_t{0});
        Put(lines_, kLineCommand, std::int16_t{1});
        lines_.Process();
    }
    lines_.Insert();
}

// What an entry wrote is pending now on both sides; it leaves the applications in memory so
// that no later run writes it again.
void ReceiptBatchRun::Run::Written(cDocument& from, const std::vector<ApplyLine>& lines) {
    // Goes through the separate list of lines, so the loop does not depend on what SetApplied does
    // to from.appliedSchedules.
    for (const ApplyLine& line : lines) {
        line.schedule->cyPending = line.schedule->cyPending + line.amount;
        // Subtracted because apply-from amounts are negative. For a line of 40, the schedule's
        // pending rises by 40 and the document's falls by 40. Clearing the application then leaves
        // what remains on both sides unchanged, so the amount cannot be applied a second time.
        from.cyPending = from.cyPending - line.amount;
        model_.SetApplied(*line.schedule, from, Currency());
    }
}

ReceiptRunResult ReceiptBatchRun::ProcessApplications(const BatchChoices& choices,
                                                      const ReceiptRunCallbacks& callbacks) {
    Run run(views_, model_, choices, callbacks);
    try {
        run.Start();
        run.WriteEntries(DocumentsToWrite());
        run.Finish();
    } catch (const std::exception& failure) {
        // Entries already written stay counted in the result, which is returned after a failure as
        // well.
        run.Failed(failure.what());
    }
    return run.Result();
}

std::vector<cDocument*> ReceiptBatchRun::DocumentsToWrite() const {
    std::vector<cDocument*> documents;
    for (const auto& customer : model_.dctCustomers.Entries()) {
        if (customer.item->dctApplyFromDocuments == nullptr) continue;
        for (const auto& document : customer.item->dctApplyFromDocuments->Entries())
            if (document.item->cyTotalApplied != Currency())
                documents.push_back(document.item.get());
    }
    return documents;
}

}  // namespace qz
