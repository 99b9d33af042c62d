/*
 * Checks receipt batches, entries and apply lines as they are put and written, and keeps the
 * running totals of entries and batches in step. Each rule class reads and sets fields on the view
 * it is handed and leaves the stored batch, entry and line figures to ReceiptBatchBook. Inserting
 * an entry runs in three steps: the entry is checked and its applied amount zeroed, its lines are
 * written and each one verified, then the batch takes the entry's count and receipt amount. Lines
 * are checked after they are written, so sums over the tables already include them.
 */
#include "platform/business/ReceiptRules.h"

#include <string>

#include "platform/base/Text.h"
#include "platform/business/FiscalCalendar.h"
#include "platform/business/ReceiptBatchBook.h"
#include "platform/business/ReceivableDocuments.h"
#include "platform/business/ViewAccess.h"
#include "platform/store/CompanyDatabase.h"

namespace platform::business {

namespace {

bool Named(const store::Field& field, const char* name) { return EqualsNoCase(field.Name(), name); }

// Runs when the type is put and again before the entry is written, so a type that reached the
// record without a put is still refused.
void RequireEntryType(int type) {
    if (type == ReceiptBatchBook::kReceiptEntry || type == ReceiptBatchBook::kApplyDocumentEntry)
        return;
    store::Refuse("Entry type " + std::to_string(type) +
                  " cannot be entered here: only receipts (1) and apply-document entries (4).");
}

std::string ScheduleName(const std::string& document, int payment) {
    return "payment " + std::to_string(payment) + " of document " + document;
}

}  // namespace

// ---- batches -----------------------------------------------------------------------------

void ReceiptBatchRules::OnRecordClear(store::View& view) {
    SetField(view, "CODEPYMTYP", "CA");
    SetField(view, "BTCHSTTS", ReceiptBatchBook::kOpen);
}

// Numbers are drawn per batch type, so a blank type is refused before one is taken. The count,
// totals and status are overwritten here, whatever the caller put in them.
void ReceiptBatchRules::OnBeforeInsert(store::View& view) {
    const std::string type = TextOf(view, "CODEPYMTYP");
    if (type.empty()) store::Refuse("A batch type is required.");
    SetField(view, "CNTBTCH", ReceiptBatchBook(view.Company()).NextBatchNumber(type));
    SetField(view, "CNTENTRY", 0);
    SetField(view, "AMTENTR", Decimal());
    SetField(view, "AMTAPPLTC", Decimal());
    SetField(view, "BTCHSTTS", ReceiptBatchBook::kOpen);
}

// RequireOpenBatch hands back the stored batch, and its figures replace those in the view. Without
// this, a view read before some entries were added would write its old count and totals over the
// newer ones.
void ReceiptBatchRules::OnBeforeUpdate(store::View& view) {
    const StoredBatch stored = ReceiptBatchBook(view.Company()).RequireOpenBatch(BatchKeyOf(view));
    SetField(view, "CNTENTRY", static_cast<std::int32_t>(stored.entries));
    SetField(view, "AMTENTR", stored.receipts);
    SetField(view, "AMTAPPLTC", stored.applied);
    SetField(view, "BTCHSTTS", stored.status);
}

// The open check comes first, so a refused delete leaves the entry details untouched.
void ReceiptBatchRules::OnBeforeDelete(store::View& view) {
    ReceiptBatchBook book(view.Company());
    book.RequireOpenBatch(BatchKeyOf(view));
    book.DeleteEntryDetails(BatchKeyOf(view));
}

// ---- entries -----------------------------------------------------------------------------

void ReceiptEntryRules::OnPut(store::View& view, store::Field& field) {
    // Only the customer's existence is checked here; a document number already in the record is
    // not looked up again until Process or the write.
    if (Named(field, "IDCUST")) {
        RequireCustomer(view.Company(), TextOf(view, "IDCUST"));
    } else if (Named(field, "IDINVCMTCH")) {
        // The lookup uses the type and customer already in the record, so both have to be put
        // before the document number. On a receipt the number is taken without a lookup.
        if (IntOf(view, "RMITTYPE") == ReceiptBatchBook::kApplyDocumentEntry) TakeDocument(view);
    } else if (Named(field, "DATERMIT")) {
        TakeFiscalPeriod(view);
    } else if (Named(field, "RMITTYPE")) {
        RequireEntryType(IntOf(view, "RMITTYPE"));
    }
}

// Copies the document's type and balance into the entry. The balance is below zero, because
// RequireApplyFromDocument refuses zero and above.
void ReceiptEntryRules::TakeDocument(store::View& view) {
    const ReceivableDocument document = RequireApplyFromDocument(
        view.Company(), TextOf(view, "IDCUST"), TextOf(view, "IDINVCMTCH"));
    SetField(view, "DOCTYPE", document.type);
    SetField(view, "AMTDOCBAL", document.balance);
}

void ReceiptEntryRules::TakeFiscalPeriod(store::View& view) {
    const Date date = DateOf(view, "DATERMIT");
    // A date of 0 means none was entered; it gets its own message instead of the one about the
    // fiscal calendar.
    if (date == 0) store::Refuse("The entry date is required.");
    std::optional<FiscalPeriod> period = FindFiscalPeriod(view.Company(), date);
    if (!period) {
        store::Refuse("The entry date " + std::to_string(date) +
                      " lies in no fiscal period of the company's fiscal calendar.");
    }
    SetField(view, "FISCYR", period->year);
    SetField(view, "FISCPER", period->period);
}

// Command 0, the only one: take the apply-from document of an apply-document entry.
void ReceiptEntryRules::OnProcess(store::View& view) {
    const int command = IntOf(view, "PROCESSCMD");
    if (command != 0) store::Refuse("Unknown process command " + std::to_string(command) + ".");
    if (IntOf(view, "RMITTYPE") == ReceiptBatchBook::kApplyDocumentEntry) TakeDocument(view);
}

// Shared by insert and update. It repeats the checks made on put and takes the fiscal period and
// document afresh, since fields may have been put in another order or the document's balance may
// have changed since. The batch is checked first, so nothing else is looked up for a closed one.
void ReceiptEntryRules::RequireComplete(store::View& view) {
    store::CompanyDatabase& company = view.Company();
    ReceiptBatchBook(company).RequireOpenBatch(BatchKeyOf(view));
    const int type = IntOf(view, "RMITTYPE");
    RequireEntryType(type);
    RequireCustomer(company, TextOf(view, "IDCUST"));
    TakeFiscalPeriod(view);
    // An apply-document entry draws on its document, so only a receipt needs an amount above 0.
    if (type == ReceiptBatchBook::kApplyDocumentEntry) {
        TakeDocument(view);
    } else if (DecimalOf(view, "AMTRMIT").Sign() <= 0) {
        store::Refuse("The receipt amount must be more than 0.");
    }
}

void ReceiptEntryRules::OnBeforeInsert(store::View& view) {
    RequireComplete(view);
    SetField(view, "AMTAPPLTC", Decimal());  // each line adds its amount when written
}

// The lines are written by now; they have added their amounts to the entry and the batch.
void ReceiptEntryRules::OnAfterInsert(store::View& view) {
    ReceiptBatchBook book(view.Company());
    const EntryKey key = EntryKeyOf(view);
    // The applied amount is passed as zero because the lines have already added theirs; passing it
    // again would count it twice. The count goes up by 1 here, once per entry.
    book.AddToBatch(key.batch, 1, DecimalOf(view, "AMTRMIT"), Decimal());
    SetField(view, "AMTAPPLTC", book.LinesTotal(key));
}

// Compares the stored entry with the one about to replace it and moves the batch by the
// difference. With a stored receipt of 100 changed to 120, the batch's receipts grow by 20 and its
// count stays the same.
void ReceiptEntryRules::OnBeforeUpdate(store::View& view) {
    RequireComplete(view);
    ReceiptBatchBook book(view.Company());
    const EntryKey key = EntryKeyOf(view);
    std::optional<StoredEntry> stored = book.FindEntry(key);
    if (!stored) store::Refuse("Entry " + std::to_string(key.entry) + " does not exist.");
    // Built from the new field values but with the applied amount summed from the stored lines, so
    // the caller's AMTAPPLTC has no say.
    StoredEntry changed{IntOf(view, "RMITTYPE"), TextOf(view, "IDCUST"), TextOf(view, "IDINVCMTCH"),
                        DecimalOf(view, "AMTRMIT"), book.LinesTotal(key)};
    const Decimal available = book.Available(changed);
    // Lowering the receipt or changing the document can leave less available than the lines
    // already use. If 50 is available and the lines total 80, the update is refused; equal amounts
    // pass.
    if (changed.applied > available) {
        store::Refuse("The lines of entry " + std::to_string(key.entry) + " apply " +
                      changed.applied.ToString(2) + ", more than the " + available.ToString(2) +
                      " the entry may apply.");
    }
    SetField(view, "AMTAPPLTC", changed.applied);
    // This must run before the row is written, while the stored entry still holds the old amounts
    // to subtract.
    book.AddToBatch(key.batch, 0, changed.receipt - stored->receipt,
                    changed.applied - stored->applied);
}

// Written now under its (maybe new) document: the open batches stay within its balance.
void ReceiptEntryRules::OnAfterUpdate(store::View& view) {
    ReceiptBatchBook book(view.Company());
    const EntryKey key = EntryKeyOf(view);
    // The entry is read back, so the check works on what was stored and not on the view's fields.
    if (std::optional<StoredEntry> stored = book.FindEntry(key))
        book.RequireWithinBalance(key, *stored);
}

// Takes the stored amounts off the batch, not those in the view, which may hold unsaved changes.
// If no entry is stored under the key, the batch is left as it is.
void ReceiptEntryRules::OnBeforeDelete(store::View& view) {
    ReceiptBatchBook book(view.Company());
    const EntryKey key = EntryKeyOf(view);
    book.RequireOpenBatch(key.batch);
    std::optional<StoredEntry> stored = book.FindEntry(key);
    if (stored) book.AddToBatch(key.batch, -1, -stored->receipt, -stored->applied);
}

// ---- apply lines -------------------------------------------------------------------------

void ReceiptLineRules::OnPut(store::View& view, store::Field& field) {
    // Zero is let through while the line is being filled in; Verify refuses it once the line is
    // written.
    if (Named(field, "AMTPAYM") && DecimalOf(view, "AMTPAYM").Sign() < 0)
        store::Refuse("The applied amount cannot be negative.");
}

// Command 1: take the schedule's job-related flag.
void ReceiptLineRules::OnProcess(store::View& view) {
    const int command = IntOf(view, "PROCESSCMD");
    if (command == 0) return;
    if (command != 1) store::Refuse("Unknown process command " + std::to_string(command) + ".");
    std::optional<ScheduledPayment> schedule = FindScheduledPayment(
        view.Company(), TextOf(view, "IDCUST"), TextOf(view, "IDINVC"), IntOf(view, "CNTPAYM"));
    // A schedule that is not found gives false, not a refusal; Verify reports the missing schedule
    // later.
    SetField(view, "SWJOB", schedule.has_value() && schedule->job);
    // Back to 0, so that a further Process without a new command does nothing.
    SetField(view, "PROCESSCMD", 0);
}

// Goes from the batch to the entry, the schedule and the amounts, each step relying on the one
// before. The Refuse calls must not return, since the values they guard are dereferenced right
// after.
void ReceiptLineRules::Verify(store::View& view) {
    store::CompanyDatabase& company = view.Company();
    ReceiptBatchBook book(company);
    const EntryKey key = EntryKeyOf(view);
    book.RequireOpenBatch(key.batch);
    std::optional<StoredEntry> entry = book.FindEntry(key);
    if (!entry) store::Refuse("Entry " + std::to_string(key.entry) + " does not exist.");
    // The owner is the entry's customer and the member is the line's; they differ when a payment
    // by one customer settles a document of another in the same national account.
    const CustomerAccount owner = RequireCustomer(company, entry->customer);
    const CustomerAccount member = RequireCustomer(company, TextOf(view, "IDCUST"));
    const std::string document = TextOf(view, "IDINVC");
    const int payment = IntOf(view, "CNTPAYM");
    const std::string name = ScheduleName(document, payment);
    std::optional<ScheduledPayment> schedule =
        FindScheduledPayment(company, member.id, document, payment);
    if (!schedule) store::Refuse("There is no " + name + " of customer " + member.id + ".");
    if (!receivables::IsApplyToType(schedule->type)) {
        store::Refuse("Document " + document +
                      " is not an invoice, debit note or interest charge; nothing can be applied "
                      "to it.");
    }
    if (schedule->paid) store::Refuse("The " + name + " is fully paid.");
    if (!InCustomerAccount(owner, member)) {
        store::Refuse("Document " + document + " belongs to customer " + member.id +
                      ", which is neither customer " + owner.id +
                      " nor a member of its national account.");
    }
    const Decimal amount = DecimalOf(view, "AMTPAYM");
    if (amount.Sign() <= 0)
        store::Refuse("The amount applied to " + name + " must be more than 0.");
    // Tests this line alone against the balance, which gives a plainer message than the check that
    // counts other open batches.
    if (amount > schedule->balance) {
        store::Refuse("The amount applied to " + name + ", " + amount.ToString(2) +
                      ", is more than its balance of " + schedule->balance.ToString(2) + ".");
    }
    // The line's own number is passed so that it is not taken for a duplicate of itself when it is
    // updated.
    if (book.OtherLinesFor(key, IntOf(view, "CNTLINE"), member.id, document, payment) > 0)
        store::Refuse("Entry " + std::to_string(key.entry) + " already applies to " + name + ".");
    RequireScheduleLeft(view, *schedule, name);
}

// The line is written: with every other line of an open batch on the schedule (discounts
// included) it stays within the schedule's balance.
void ReceiptLineRules::RequireScheduleLeft(store::View& view, const ScheduledPayment& schedule,
                                           const std::string& name) {
    const PendingAmounts pending = FindPendingAmounts(
        view.Company(), TextOf(view, "IDCUST"), TextOf(view, "IDINVC"), IntOf(view, "CNTPAYM"));
    const Decimal held = pending.appliedTo + pending.discount;
    if (held <= schedule.balance) return;
    const Decimal amount = DecimalOf(view, "AMTPAYM");
    // Held includes this line, so its amount and discount are taken off to find what the others
    // use. With a balance of 100, this line at 60 without discount and others at 50, held is 110
    // and the message says 50 is left.
    const Decimal others = held - amount - DecimalOf(view, "AMTERNDISC");
    store::Refuse("The amount applied to " + name + ", " + amount.ToString(2) +
                  ", is more than the " + (schedule.balance - others).ToString(2) +
                  " left of its balance of " + schedule.balance.ToString(2) +
                  " once open batches are counted.");
}

void ReceiptLineRules::OnAfterInsert(store::View& view) {
    Verify(view);
    // Follows Verify, so a refused line never reaches the recount. No old amount is passed, which
    // lets updates take the same path.
    ReceiptBatchBook(view.Company()).RecountEntry(EntryKeyOf(view));
}

void ReceiptLineRules::OnAfterUpdate(store::View& view) { OnAfterInsert(view); }

void ReceiptLineRules::OnBeforeDelete(store::View& view) {
    ReceiptBatchBook book(view.Company());
    const EntryKey key = EntryKeyOf(view);
    book.RequireOpenBatch(key.batch);
    // The line is still stored at this point, so its amount can be read and taken off: a line of
    // 25 adds -25 to the entry.
    book.AddToEntry(key, -book.LineAmount(key, IntOf(view, "CNTLINE")));
}

// ---- pending amounts ---------------------------------------------------------------------

// Kind 1, receipts, is the only kind the stand-ins keep: another kind finds nothing pending.
void PendingAmountRules::OnProcess(store::View& view) {
    // Starts at zero and all three result fields are set below for every kind, so no figures of an
    // earlier Process remain.
    PendingAmounts pending;
    if (IntOf(view, "PNDTYPE") == 1) {
        pending = FindPendingAmounts(view.Company(), TextOf(view, "IDCUST"), TextOf(view, "IDINVC"),
                                     IntOf(view, "CNTPAYM"));
    }
    SetField(view, "PNDAPPLTO", pending.appliedTo);
    SetField(view, "PNDDISC", pending.discount);
    SetField(view, "PNDAPPLFR", pending.appliedFrom);
}

}  // namespace platform::business
