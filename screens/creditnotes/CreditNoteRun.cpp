/*
 * Turns a list of ticked invoices into credit notes, one after another, and logs the run as it
 * goes. Run drives the loop: it checks for a cancel, then for the tick, then has CreateCreditNote
 * build a draft in the header view, adjust its lines through the detail view and insert or drop
 * it. The same two views serve the whole run, so what one draft leaves in them must not reach the
 * next. A refused invoice becomes an outcome and the loop goes on, while an exception that reaches
 * Run itself ends the run as Broken.
 */
#include "screens/creditnotes/CreditNoteRun.h"

#include <algorithm>
#include <utility>

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "platform/store/View.h"
#include "support/GlobalsFormat.h"

namespace qz {

using platform::Decimal;
using platform::Variant;
using platform::store::View;

namespace {

constexpr const char* kSource = "CreditNoteRun";

// Credit-note header (OE0240) fields.
constexpr int kDocumentType = 181;
constexpr int kInvoiceNumber = 3;
constexpr int kCreditNoteDate = 46;
constexpr int kLinesToCredit = 49;
constexpr int kCreditNoteNumber = 4;
constexpr int kCreditNote = 1;
// Credit-note detail (OE0220) fields.
constexpr int kLineType = 3;
// The return type is written to item lines only, while the discount can also go to miscellaneous
// lines.
constexpr int kReturnType = 45;
constexpr int kDiscount = 116;
constexpr int kItemLine = 1;
constexpr int kMiscellaneousLine = 2;
constexpr int kPriceAdjustment = 3;

constexpr std::size_t kTrailerWidth = 80;

platform::store::Field& FieldOf(View& view, int number) {
    return view.GetFields().ByNumber(number);
}

// Carries the row and invoice number into the outcome whatever its kind, so the caller can match
// it to the grid row.
CreditNoteOutcome OutcomeFor(const CreditNoteInvoice& invoice, CreditNoteOutcome::Kind kind) {
    CreditNoteOutcome outcome;
    outcome.kind = kind;
    outcome.row = invoice.row;
    outcome.invoice = invoice.invoiceNumber;
    return outcome;
}

}  // namespace

// The options and texts are held by value, so the run works with the choices it was given; the
// views are only referenced.
CreditNoteRun::CreditNoteRun(Setup setup) : setup_(std::move(setup)) {}

CreditNoteRunResult CreditNoteRun::Run(const std::vector<CreditNoteInvoice>& invoices) {
    CreditNoteRunResult result;
    bool failed = false;
    try {
        WriteLogHeader(0);
        Log(0, "");
        for (const CreditNoteInvoice& invoice : invoices) {
            // Asked before the tick, because the hook lets window events run and one of them may
            // untick this row. With five invoices and a cancel seen before the third, the result
            // holds three outcomes, the last one Cancelled; the fourth and fifth get none.
            if (CancelRequested()) {
                result.outcomes.push_back(OutcomeFor(invoice, CreditNoteOutcome::Kind::Cancelled));
                result.end = CreditNoteRunResult::End::Cancelled;
                return result;
            }
            CreditNoteOutcome outcome =
                StillTicked(invoice.row) ? CreateCreditNote(0, invoice)
                                         : OutcomeFor(invoice, CreditNoteOutcome::Kind::NotTicked);
            // One failure marks the whole run, but later invoices are still worked. A row that was
            // unticked does not count as a failure.
            failed = failed || outcome.Failed();
            // Must come before the move below, which empties the outcome. The hook is also called
            // for rows that were not ticked.
            if (setup_.hooks.invoiceDone) setup_.hooks.invoiceDone(outcome);
            result.outcomes.push_back(std::move(outcome));
        }
        result.end =
            failed ? CreditNoteRunResult::End::Failed : CreditNoteRunResult::End::Completed;
        // A cancel asked for during the last invoice comes too late to stop the run; the trailer
        // says so.
        WriteLogTrailer(0, CancelRequested() ? CreditNoteRunResult::End::Cancelled : result.end);
    } catch (...) {
        // Taken first, while the exception is still the current one. The steps after it are
        // guarded one by one, so a log that fails in one of them does not keep the next from being
        // tried. Outcomes gathered before the failure stay in the result.
        const platform::PlatformError failure = platform::CurrentError(kSource);
        platform::GuardedStep(kSource, [&] { LogSessionMessages(0); });
        platform::GuardedStep(kSource, [&] {
            Log(0, Globals::FormatString(setup_.texts.runFailed, failure.Description()));
        });
        // A broken run failed; it was not cancelled.
        platform::GuardedStep(kSource,
                              [&] { WriteLogTrailer(0, CreditNoteRunResult::End::Failed); });
        result.end = CreditNoteRunResult::End::Broken;
    }
    return result;
}

CreditNoteOutcome CreditNoteRun::CreateCreditNote(std::int16_t level,
                                                  const CreditNoteInvoice& invoice) {
    using Kind = CreditNoteOutcome::Kind;
    try {
        Log(level,
            Globals::FormatString(setup_.texts.progress, invoice.customer, invoice.invoiceNumber));
        // Inside the try, so a failure while the draft is being filled gives a Refused outcome
        // just as a failed insert does.
        BuildCreditNote(invoice);
        View& header = setup_.header;
        // Read only after the lines have been given their return type and discount, so it reflects
        // the finished draft. Zero means there is nothing to insert.
        if (FieldOf(header, kLinesToCredit).Value().ToDecimal().Sign() > 0) {
            CreditNoteOutcome outcome = OutcomeFor(invoice, Kind::Credited);
            // Kept as one callable so that the document hook can wrap the insert and its log lines
            // together. It captures the outcome by reference, so a hook has to call it before
            // returning or the credit note number stays empty.
            const auto insert = [&] {
                header.Insert();
                LogSessionMessages(level + 1);
                // Read after Insert, from the record just written, and stripped of trailing blanks
                // for the log and the outcome.
                const std::string number = FieldOf(header, kCreditNoteNumber).Value().ToText();
                outcome.creditNote = std::string(platform::TrimRight(number));
                Log(level, Globals::FormatString(setup_.texts.credited, outcome.creditNote,
                                                 invoice.customer, invoice.invoiceNumber));
            };
            if (setup_.hooks.document) {
                setup_.hooks.document(insert);
            } else {
                insert();
            }
            return outcome;
        }
        Log(level + 1, setup_.texts.nothingToCredit);
        // The draft still sits in the header view here, so it is cleared before the next invoice
        // is built.
        DropDraft();
        return OutcomeFor(invoice, Kind::NothingToCredit);
    } catch (...) {
        const platform::PlatformError failure = platform::CurrentError(kSource);
        // The pending messages are logged before the draft is dropped, so that any message from
        // the clearing does not mix with those that explain the refusal.
        platform::GuardedStep(kSource, [&] { LogSessionMessages(level + 1); });
        DropDraft();
        CreditNoteOutcome outcome = OutcomeFor(invoice, Kind::Refused);
        outcome.message = failure.Description();
        return outcome;
    }
}

// A new credit note for the invoice, filled by the views, with the date, return type and
// discount of the options; not inserted.
void CreditNoteRun::BuildCreditNote(const CreditNoteInvoice& invoice) {
    View& header = setup_.header;
    // The order matters: the old record is cleared and a new one generated before any field is
    // put, and the document type goes in ahead of the invoice number.
    header.RecordClear();
    header.RecordGenerate(false);
    FieldOf(header, kDocumentType).Put(Variant(kCreditNote));
    FieldOf(header, kInvoiceNumber).Put(Variant(invoice.invoiceNumber));
    const CreditNoteOptions& options = setup_.options;
    // Put after the invoice number, so that the chosen date stands over what the views fill in
    // from the invoice.
    FieldOf(header, kCreditNoteDate)
        .Put(options.invoiceDate ? invoice.invoiceDate : options.creditNoteDate);
    // Comes last because it walks the lines, which the draft has only once the invoice number is
    // set.
    ApplyReturnTypeAndDiscount();
}

// The note that was not inserted, with its lines, is dropped at once.
void CreditNoteRun::DropDraft() {
    // Guarded because it also runs inside a catch block, where a second exception would escape
    // CreateCreditNote and hide the first failure.
    platform::GuardedStep(kSource, [&] { setup_.header.RecordClear(); });
}

// Walks the draft's lines and writes back only those it changed. With a percentage of 15, a line
// already at 10 goes to 25, and one at 90 would reach 105 and is held at 100. With return types 1
// and 2 the existing discounts stay as they are.
void CreditNoteRun::ApplyReturnTypeAndDiscount() {
    View& lines = setup_.detail;
    const CreditNoteOptions& options = setup_.options;
    lines.RecordClear();
    lines.Browse("", true);
    while (lines.Fetch()) {
        const int type = FieldOf(lines, kLineType).Value().ToInt32();
        const Decimal current = FieldOf(lines, kDiscount).Value().ToDecimal();
        Decimal discount;
        if (type == kItemLine) {
            FieldOf(lines, kReturnType).Put(Variant(options.returnType));
            // Reads the type back from the view instead of trusting the option, so the discount
            // follows what the line really holds.
            if (FieldOf(lines, kReturnType).Value().ToInt32() == kPriceAdjustment)
                discount = options.discountPercentage + current;
        } else if (type == kMiscellaneousLine && options.returnType == kPriceAdjustment &&
                   options.discountMiscellaneousCharges) {
            discount = options.discountPercentage + current;
        }
        // Zero stands for no discount to set, so a line that does not qualify keeps its current
        // one.
        if (discount.Sign() != 0) {
            discount = std::min(discount, Decimal::FromInt(100));
            // A line already at 100 stays untouched: 100 plus 5 is cut back to 100, which equals
            // the current value.
            if (discount != current) FieldOf(lines, kDiscount).Put(Variant(discount));
        }
        if (lines.Dirty()) lines.Update();
    }
}

void CreditNoteRun::WriteLogHeader(std::int16_t level) {
    if (setup_.hooks.logHeader) setup_.hooks.logHeader(level);
    const CreditNoteOptions& options = setup_.options;
    const CreditNoteRunTexts& texts = setup_.texts;
    const auto sub = static_cast<std::int16_t>(level + 1);
    Log(sub, OptionLine(ReturnTypeDescription(), ReturnTypeName(options.returnType)));
    Log(sub, OptionLine(texts.setDateCaption, YesNo(options.invoiceDate)));
    // Only options that take effect are logged: the date when the invoice's own is not used, and
    // the two discount options for a price adjustment.
    if (!options.invoiceDate)
        Log(sub, OptionLine(texts.creditNoteDateCaption, options.creditNoteDateText));
    if (options.returnType == kPriceAdjustment) {
        Log(sub,
            OptionLine(texts.discountMiscCaption, YesNo(options.discountMiscellaneousCharges)));
        Log(sub, OptionLine(texts.percentageCaption, options.discountPercentage.ToString()));
    }
    Log(level, "");
}

void CreditNoteRun::WriteLogTrailer(std::int16_t level, CreditNoteRunResult::End end) {
    const CreditNoteRunTexts& texts = setup_.texts;
    // Failed is the starting value, so an end without a text of its own, such as Broken, also
    // reads as failed.
    std::string result = texts.resultFailed;
    if (end == CreditNoteRunResult::End::Cancelled) result = texts.resultCancelled;
    if (end == CreditNoteRunResult::End::Completed) result = texts.resultDone;
    Log(level, "");
    Log(level, result);
    Log(level, std::string(kTrailerWidth, '='));
}

// Can be const although FieldOf needs a changeable view, because a const method does not make the
// object behind a reference member const.
std::string CreditNoteRun::ReturnTypeDescription() const {
    return FieldOf(setup_.detail, kReturnType).Description();
}

// The name of the return type in the detail view's list; the number when the list lacks it.
std::string CreditNoteRun::ReturnTypeName(int returnType) const {
    for (const auto& entry : FieldOf(setup_.detail, kReturnType).Def().list)
        if (entry.value == returnType) return entry.text;
    return std::to_string(returnType);
}

std::string CreditNoteRun::OptionLine(const std::string& caption, const std::string& value) {
    return caption + " [" + value + "]";
}

std::string CreditNoteRun::YesNo(bool ticked) const {
    return ticked ? setup_.texts.yes : setup_.texts.no;
}

void CreditNoteRun::Log(std::int16_t level, const std::string& text) {
    if (setup_.hooks.log) setup_.hooks.log(level, text);
}

void CreditNoteRun::LogSessionMessages(std::int16_t level) {
    if (setup_.hooks.logSessionMessages) setup_.hooks.logSessionMessages(level);
}

// Without a hook the run cannot be cancelled.
bool CreditNoteRun::CancelRequested() {
    return setup_.hooks.cancelRequested && setup_.hooks.cancelRequested();
}

// Without a hook the row counts as ticked, so a caller with no grid can still run the whole list.
bool CreditNoteRun::StillTicked(int row) {
    return !setup_.hooks.stillTicked || setup_.hooks.stillTicked(row);
}

}  // namespace qz
