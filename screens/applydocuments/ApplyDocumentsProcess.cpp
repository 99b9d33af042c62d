/*
 * Turns the applications in the model into a receipt batch. The click checks that something is
 * applied, makes the screen busy and runs ProcessApplications, which asks for the batch details,
 * hands the views and the model to ReceiptBatchRun and shows how the run ended. The run reports
 * its progress through callbacks that write the log. Afterwards the pending amounts are read again
 * so that the grid agrees with the open batches.
 */
#include <memory>

#include "frame/AccpacConnection.h"
#include "frame/FormHelpers.h"
#include "platform/erp/Locale.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/View.h"
#include "screens/applydocuments/ApplyDocumentsScreen.h"
#include "screens/applydocuments/ReceiptBatchRun.h"
#include "screens/applydocuments/frmCreateBatch.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace {

constexpr long kBatchTitle = 1022;
constexpr long kBatchDescription = 1021;
constexpr long kEntryDate = 1023;
constexpr long kEntryDescription = 1024;
constexpr long kCancelled = 26015;
constexpr size_t kRuleWidth = 80;

}  // namespace

void ApplyDocumentsScreen::cmdProcess_Click() {
    if (!BeforeClick("cmdProcess_Click")) return;
    bool applied = false;
    // If the check itself fails, applied stays false and the click ends without a batch.
    platform::GuardedStep(Constants().className, [&] { applied = AnythingApplied(); });
    if (!applied) return;
    platform::GuardedStep(Constants().className, [&] { EnterBusy(); });
    // Guarded shows a failure and returns, so LeaveBusy below still runs and the screen does not
    // stay disabled.
    Guarded([&] { ProcessApplications(); });
    platform::GuardedStep(Constants().className, [&] { LeaveBusy(); });
    Connection().ClearErrors();
    AfterClick("cmdProcess_Click");
}

bool ApplyDocumentsScreen::AnythingApplied() {
    if (model_.AnythingApplied()) return true;
    PutErrorAndShow(UI(applytext::kNothingApplied));
    return false;
}

// The batch-information dialog; nothing when the user cancels it.
std::optional<BatchChoices> ApplyDocumentsScreen::AskBatchChoices() {
    std::unique_ptr<platform::ui::Form> form = std::make_unique<frmCreateBatch>();
    auto& dialog = static_cast<frmCreateBatch&>(*form);
    dialog.SetServices(Services().ui);
    // A dialog that cannot be prepared counts as cancelled: the caller gets no choices and creates
    // no batch.
    if (!QZ::PrepareForm(&Connection(), dialog, {3, QZ::StartUpPosition::CenterOwner}))
        return std::nullopt;
    dialog.SetconAccpac(&Connection());
    // Taken from the batch view, so views_ has to be open before the dialog is shown.
    dialog.SetCompany(&views_.Find("AR0041")->Company());
    dialog.Show(true);
    std::optional<BatchChoices> choices;
    // The values are copied out before SaveFormAndUnload, since the dialog is not to be read after
    // that.
    if (!dialog.Cancelled())
        choices =
            BatchChoices{dialog.BatchDescription(), dialog.EntryDescription(), dialog.EntryDate()};
    QZ::SaveFormAndUnload(&Connection(), form);
    return choices;
}

void ApplyDocumentsScreen::ProcessApplications() {
    const std::optional<BatchChoices> choices = AskBatchChoices();
    if (!choices) return;
    // Saved only once the dialog is confirmed; a cancelled one leaves the stored options, the log
    // and the batches untouched.
    SaveOptions();
    ReceiptBatchViews views{views_.Find("AR0041"), views_.Find("AR0042"), views_.Find("AR0044")};
    // The log journal uses the database of the entries view and has to be set before the run,
    // whose callbacks start writing to the log.
    if (views.entries != nullptr) Range()->SetLogJournal(&views.entries->Company().Db());
    const ReceiptRunResult result =
        ReceiptBatchRun(views, model_).ProcessApplications(*choices, RunCallbacks(*choices));
    Range()->TidyLog();
    // Batch number 0 means no batch was made, so pending amounts have not changed through this
    // run. The number is tested and not the ending, so a failed run that did leave a batch is
    // refreshed as well.
    if (result.batchNumber != 0) ShowPendingAmounts();
    ShowRunResult(result);
}

// What open batches hold now, this run's entries and other desks' alike, shows as pending;
// the applications of entries that failed stay for a retry.
void ApplyDocumentsScreen::ShowPendingAmounts() {
    // The reader updates the amounts first and queues its failures; only then is the grid redrawn
    // from them.
    Reader().RefreshPendingAmounts();
    Reader().ReportPendingFailures();
    applyFrom_.ShowPending();
}

ReceiptRunCallbacks ApplyDocumentsScreen::RunCallbacks(const BatchChoices& choices) {
    ReceiptRunCallbacks callbacks;
    // The choices are captured by value, so the header does not depend on the caller's object. The
    // other callbacks need only the screen, which has to outlive the run.
    callbacks.logHeader = [this, choices](int level) { WriteLogHeader(level, choices); };
    callbacks.batchCreated = [this](int level, std::int32_t batch) {
        Range()->LogAppend(static_cast<std::int16_t>(level), BatchCreatedText(batch));
    };
    callbacks.entryStarted = [this](int level, const cDocument& from) {
        Range()->LogAppend(
            static_cast<std::int16_t>(level),
            Globals::FormatString(UI(applytext::kEntryProgress), from.idcust, from.idinvc));
    };
    callbacks.logErrors = [this](int level) {
        Range()->LogErrors(static_cast<std::int16_t>(level));
    };
    callbacks.runFailed = [this](int level, const std::string& failure) {
        Range()->LogAppend(static_cast<std::int16_t>(level),
                           Globals::FormatString(UI(applytext::kRunFailed), failure));
    };
    callbacks.logTrailer = [this](int level, bool errors) { WriteLogTrailer(level, errors); };
    // The run passes in a function that writes one document, and LogDocument decides how its log
    // lines are kept together.
    callbacks.document = [this](const std::function<void()>& write) {
        Range()->LogDocument(write);
    };
    return callbacks;
}

std::string ApplyDocumentsScreen::BatchCreatedText(std::int32_t batch) const {
    return Globals::FormatString(UI(applytext::kBatchCreated), batch);
}

// The summary of the run; a run that failed as a whole says why.
void ApplyDocumentsScreen::ShowRunResult(const ReceiptRunResult& result) {
    // A run that made its batch names it even when some entries failed, and then points to the
    // log. A run that failed as a whole puts an error with the reason instead.
    switch (result.ending) {
        case ReceiptRunEnding::Completed:
            Connection().PutMessage(BatchCreatedText(result.batchNumber));
            Connection().PutMessage(UI(applytext::kRunCompleted));
            break;
        case ReceiptRunEnding::EntriesFailed:
            Connection().PutMessage(BatchCreatedText(result.batchNumber));
            Connection().PutMessage(UI(applytext::kEntriesFailed) + " " + UI(applytext::kSeeLog));
            break;
        case ReceiptRunEnding::Failed:
            Connection().PutError(Globals::FormatString(UI(applytext::kRunFailed), result.failure));
            break;
    }
    // One call after the switch shows the queued lines together, the batch number first.
    Connection().ShowErrors();
}

void ApplyDocumentsScreen::WriteLogHeader(int level, const BatchChoices& choices) {
    // The log takes 16-bit levels while the run counts in int; the lambda keeps the narrowing
    // explicit.
    const auto at = [](int value) { return static_cast<std::int16_t>(value); };
    Range()->LogHeader(at(level));
    // Details go one level below their heading: with level 0, the batch title is at 0 and the
    // choices, descriptions and date are at 1.
    choices_.Log(*Range(), at(level + 1));
    Range()->LogAppend(at(level), UI(kBatchTitle));
    Range()->LogAppend(at(level + 1), Globals::FormatString("%s: %s", UI(kBatchDescription),
                                                            choices.batchDescription));
    Range()->LogAppend(at(level + 1), Globals::FormatString("%s: %s", UI(kEntryDescription),
                                                            choices.entryDescription));
    Range()->LogAppend(
        at(level + 1),
        Globals::FormatString("%s: %s", UI(kEntryDate),
                              platform::erp::Locale::Default().FormatDate(choices.entryDate)));
    // An empty line closes the header and sets it apart from the entries.
    Range()->LogAppend(at(level), {});
}

void ApplyDocumentsScreen::WriteLogTrailer(int level, bool errors) {
    const auto at = static_cast<std::int16_t>(level);
    Range()->LogAppend(at, {});
    std::string result;
    // Cancelling is tested first, so a cancelled run is logged as cancelled even when some entries
    // had failed before.
    if (CancelRequested()) {
        result = Globals::FormatString(App(kCancelled), UI(101));
    } else {
        result = UI(errors ? applytext::kEntriesFailed : applytext::kRunCompleted);
    }
    Range()->LogAppend(at, result);
    // A rule of 80 equals signs marks the end of this run in the log.
    Range()->LogAppend(at, std::string(kRuleWidth, '='));
}

}  // namespace qz
