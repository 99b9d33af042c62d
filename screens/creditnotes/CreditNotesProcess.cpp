/*
 * Turns the ticked invoice rows into credit notes when the user starts processing. The click
 * handler checks the selection and asks for consent, then CreateCreditNotes copies the ticked rows
 * and the option controls into plain structs and hands them to a CreditNoteRun. While it works,
 * the run reaches the screen through hooks that write the log, ask for cancellation and read or
 * clear ticks. The range module must exist and the credit-note views must be open before the run
 * is set up, because both are dereferenced without a test.
 */
#include "frame/AccpacConnection.h"
#include "platform/base/Text.h"
#include "platform/erp/Locale.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/UiServices.h"
#include "screens/creditnotes/CreditNotesScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

using platform::Decimal;

namespace {

// Inclusive bound: a percentage of exactly 100 passes the check in ConfirmProcess.
constexpr std::int64_t kMostDiscount = 100;

}  // namespace

// Busy before the question; a refused question or precondition raises no AfterCtlClick.
void CreditNotesScreen::cmdProcess_Click() {
    if (!BeforeClick("cmdProcess_Click")) return;
    const std::string& cls = Constants().className;
    platform::GuardedStep(cls, [&] { EnterBusy(); });
    // Stays false unless the guarded step reaches its assignment, so a check that breaks off
    // counts as a refusal. Range() is tested first because ConfirmProcess dereferences it at once.
    bool confirmed = false;
    platform::GuardedStep(cls, [&] { confirmed = Range() != nullptr && ConfirmProcess(); });
    if (!confirmed) {
        platform::GuardedStep(cls, [&] { LeaveBusy(); });
        return;
    }
    platform::GuardedStep(cls, [&] { CreateCreditNotes(); });
    // A step of its own, so that the busy state entered above is left after the run as well as
    // after a refusal.
    platform::GuardedStep(cls, [&] { LeaveBusy(); });
    Connection().ClearErrors();
    FireAfterCtlClick(cls, "cmdProcess_Click");
}

// The preconditions come before the question, so the user is asked only about a run that can
// start. Each refusal shows its own message.
bool CreditNotesScreen::ConfirmProcess() {
    if (Range()->RecordsIncluded() == 0) {
        PutErrorAndShow(App(26332));
        return false;
    }
    if (ReturnTypeIsPriceAdjustment()) {
        const Decimal percentage = afecDiscountPercentage_->Value().ToDecimal();
        // Zero and negative values are refused, as is anything above the bound: 0.01 and 100 pass,
        // 100.01 does not. For other return types the percentage is not checked, though RunOptions
        // still passes it on.
        if (percentage.Sign() <= 0 || percentage > Decimal::FromInt(kMostDiscount)) {
            PutErrorAndShow(
                Globals::FormatStringEscaped(UI(1006), afecDiscountPercentage_->Caption()));
            return false;
        }
    }
    return AskYesNo(App(26333), UI(101));
}

// One credit note per ticked invoice; credited rows lose their tick. A cancelled run leaves at
// once; any other run ends with its summary (none when the run itself failed) and a new Load,
// from which the credited invoices have gone.
void CreditNotesScreen::CreateCreditNotes() {
    SaveOptions();
    // A snapshot taken before the run, because the invoiceDone hook clears ticks while the run is
    // still going through its list.
    const std::vector<CreditNoteInvoice> invoices = TickedInvoices();
    CreditNoteRun run(RunSetup());
    // Set before Run, since the hooks append to the log while it works; TidyLog follows once they
    // have finished.
    Range()->SetLogJournal(&CreditNoteHeader()->Company().Db());
    const CreditNoteRunResult result = run.Run(invoices);
    Range()->TidyLog();
    // Leaving here skips the reset and the reload, so invoices the run did not reach keep their
    // ticks and stay in the grid.
    if (result.end == CreditNoteRunResult::End::Cancelled) return;
    Range()->SetRecordsIncluded({});
    ShowRunSummary(result.end);
    cmdLoad_Click();
}

// Cancelled does not get this far, as CreateCreditNotes returns first. That leaves Failed, which
// joins two texts with a blank, and the success text for the rest.
void CreditNotesScreen::ShowRunSummary(CreditNoteRunResult::End end) {
    if (end == CreditNoteRunResult::End::Broken) return;
    Connection().PutMessage(end == CreditNoteRunResult::End::Failed ? UI(1002) + " " + UI(1004)
                                                                    : UI(1003));
    Connection().ShowErrors();
}

// The rows the user ticked, in row order, with the invoice date as the Load read it.
std::vector<CreditNoteInvoice> CreditNotesScreen::TickedInvoices() {
    std::vector<CreditNoteInvoice> invoices;
    const DictionaryPtr& rows = Range()->RowsSelected();
    // The dictionary's keys are the grid row numbers. A null dictionary ends the loop at once and
    // gives an empty list.
    for (int i = 0; rows && i < rows->Count(); ++i) {
        const int row = rows->KeyAt(i).ToInt32();
        CreditNoteInvoice invoice;
        invoice.row = row;
        invoice.customer = CellText(Column(kCustomerColumn), row);
        invoice.invoiceNumber = CellText(Column(kInvoiceColumn), row);
        // The dates are indexed by grid row. With 20 dates, row 19 gets the last one and row 20
        // keeps the default value; a negative row turns into a huge size_t and fails the test too.
        if (static_cast<size_t>(row) < invoiceDates_.size())
            invoice.invoiceDate = invoiceDates_[static_cast<size_t>(row)];
        invoices.push_back(std::move(invoice));
    }
    return invoices;
}

// A cell's text without the blanks its field's mask pads it with.
std::string CreditNotesScreen::CellText(int column, int row) const {
    return std::string(platform::TrimRight(Range()->GetCellData(column, row), platform::kSpaces));
}

// The hooks capture this screen, so the setup and the run built from it must not outlive it.
// CreateCreditNotes keeps the run as a local for that reason.
CreditNoteRun::Setup CreditNotesScreen::RunSetup() {
    CreditNoteRunHooks hooks;
    hooks.log = [this](std::int16_t level, const std::string& text) {
        Range()->LogAppend(level, text);
    };
    hooks.logSessionMessages = [this](std::int16_t level) { Range()->LogErrors(level); };
    hooks.logHeader = [this](std::int16_t level) { Range()->LogHeader(level); };
    hooks.cancelRequested = [this] { return CheckCancel(); };
    hooks.stillTicked = [this](int row) {
        // The message loop gets its turn before the tick is read, so a click that is still waiting
        // can untick the row in time. Reading first would credit an invoice the user has just
        // taken out.
        Range()->SetActiveCell(RangeModule::ColumnInclude(), row, false);
        YieldToMessageLoop();
        return Range()->Included(row);
    };
    hooks.invoiceDone = [this](const CreditNoteOutcome& outcome) {
        // An invoice that was not credited keeps its tick.
        if (outcome.Done()) Range()->SetIncluded(RangeModule::ColumnInclude(), outcome.row, false);
    };
    hooks.document = [this](const std::function<void()>& insert) { Range()->LogDocument(insert); };
    return CreditNoteRun::Setup{*CreditNoteHeader(), *CreditNoteDetail(), RunOptions(), RunTexts(),
                                std::move(hooks)};
}

CreditNoteOptions CreditNotesScreen::RunOptions() const {
    CreditNoteOptions options;
    options.returnType = afecReturnType_->Value().ToInt32();
    options.invoiceDate = chkSetCreditNoteDate_->State() == 1;
    options.creditNoteDate = afecCreditNoteDate_->Value();
    // The date value is already stored; only its text depends on this step and stays empty when
    // the conversion does not complete.
    platform::GuardedStep(Constants().className, [&] {
        options.creditNoteDateText =
            platform::erp::Locale::Default().FormatDate(options.creditNoteDate.ToDate());
    });
    options.discountMiscellaneousCharges = chkDiscountMiscellaneousCharges_->State() == 1;
    options.discountPercentage = afecDiscountPercentage_->Value().ToDecimal();
    return options;
}

CreditNoteRunTexts CreditNotesScreen::RunTexts() const {
    CreditNoteRunTexts texts;
    texts.progress = UI(1001);
    texts.credited = UI(1005);
    texts.nothingToCredit = UI(1007);
    texts.runFailed = UI(1000);
    // The same text numbers as in ShowRunSummary, so the run's result and the summary on screen
    // agree; change them together.
    texts.resultFailed = UI(1002);
    texts.resultDone = UI(1003);
    texts.resultCancelled = Globals::FormatStringEscaped(App(26015), UI(101));
    texts.setDateCaption = chkSetCreditNoteDate_->Caption();
    texts.creditNoteDateCaption = afecCreditNoteDate_->Caption();
    texts.discountMiscCaption = chkDiscountMiscellaneousCharges_->Caption();
    texts.percentageCaption = afecDiscountPercentage_->Caption();
    texts.yes = App(20006);
    texts.no = App(20002);
    return texts;
}

}  // namespace qz
