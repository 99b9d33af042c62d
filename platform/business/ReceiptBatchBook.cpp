/*
 * Reads and updates stored receipt batches, entries and lines with direct SQL, and keeps the
 * totals on entries and batches in step with the lines. Changes travel upwards as differences:
 * RecountEntry sums the stored lines, checks the sum, and gives the change to AddToEntry, which
 * updates the entry and passes the same change to AddToBatch. Each difference must therefore be
 * applied exactly once. Totals are read and written back in separate statements, so the caller's
 * transaction is what stops another writer from changing them in between.
 */
#include "platform/business/ReceiptBatchBook.h"

#include <algorithm>

#include "platform/business/ReceivableDocuments.h"
#include "platform/business/ViewAccess.h"
#include "platform/store/Statement.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

namespace {

// The placeholders must stay in the order in which the BindKey overloads fill them.
const std::string kBatchWhere = " WHERE CODEPYMTYP = ? AND CNTBTCH = ?";
const std::string kEntryWhere = " WHERE CODEPYMTYP = ? AND CNTBTCH = ? AND CNTITEM = ?";

// `first` is the position of the key's first placeholder, for statements that have other values
// ahead of the WHERE clause.
void BindKey(store::Statement& query, const BatchKey& key, int first = 1) {
    query.Bind(first, key.type);
    query.Bind(first + 1, key.batch);
}

// The entry key takes three positions, so with the default `first` any further condition is bound
// from 4 on.
void BindKey(store::Statement& query, const EntryKey& key, int first = 1) {
    BindKey(query, key.batch, first);
    query.Bind(first + 2, key.entry);
}

std::string BatchName(const BatchKey& key) { return "Batch " + std::to_string(key.batch); }

std::string EntryName(const EntryKey& key) {
    return "entry " + std::to_string(key.entry) + " of batch " + std::to_string(key.batch.batch);
}

}  // namespace

BatchKey BatchKeyOf(store::View& view) {
    return {TextOf(view, "CODEPYMTYP"), IntOf(view, "CNTBTCH")};
}

EntryKey EntryKeyOf(store::View& view) { return {BatchKeyOf(view), IntOf(view, "CNTITEM")}; }

std::int32_t ReceiptBatchBook::NextBatchNumber(const std::string& type) {
    std::int32_t highest = 0;
    // If the batches go up to 7 but the lines up to 9, the next number is 10. Going by batches
    // alone would give 8 and then 9, and that batch would pick up lines already stored under its
    // number. A type with no rows anywhere starts at 1.
    for (const char* viewId : {"AR0041", "AR0042", "AR0044"}) {
        store::Statement query =
            company_.Db().Prepare("SELECT COALESCE(MAX(CNTBTCH), 0) FROM " +
                                  TableOf(company_, viewId) + " WHERE CODEPYMTYP = ?");
        query.Bind(1, type);
        query.Step();
        highest = std::max(highest, query.Column(0).ToInt32());
    }
    return highest + 1;
}

std::optional<StoredBatch> ReceiptBatchBook::FindBatch(const BatchKey& key) {
    store::Statement query =
        company_.Db().Prepare("SELECT BTCHSTTS, CNTENTRY, AMTENTR, AMTAPPLTC FROM " +
                              TableOf(company_, "AR0041") + kBatchWhere);
    BindKey(query, key);
    if (!query.Step()) return std::nullopt;
    return StoredBatch{query.Column(0).ToInt32(), query.Column(1).ToInt64(),
                       AmountOf(query.Column(2)), AmountOf(query.Column(3))};
}

StoredBatch ReceiptBatchBook::RequireOpenBatch(const BatchKey& key) {
    std::optional<StoredBatch> batch = FindBatch(key);
    if (!batch) store::Refuse(BatchName(key) + " does not exist.");
    // Any status other than kOpen counts as posted here.
    if (batch->status != kOpen) store::Refuse(BatchName(key) + " is posted; it cannot be changed.");
    return *batch;
}

std::optional<StoredEntry> ReceiptBatchBook::FindEntry(const EntryKey& key) {
    store::Statement query =
        company_.Db().Prepare("SELECT RMITTYPE, IDCUST, IDINVCMTCH, AMTRMIT, AMTAPPLTC FROM " +
                              TableOf(company_, "AR0042") + kEntryWhere);
    BindKey(query, key);
    if (!query.Step()) return std::nullopt;
    return StoredEntry{query.Column(0).ToInt32(), query.Column(1).ToText(),
                       query.Column(2).ToText(), AmountOf(query.Column(3)),
                       AmountOf(query.Column(4))};
}

Decimal ReceiptBatchBook::LinesTotal(const EntryKey& key) {
    store::Statement query = company_.Db().Prepare("SELECT SUM(AMTPAYM) FROM " +
                                                   TableOf(company_, "AR0044") + kEntryWhere);
    BindKey(query, key);
    // An aggregate without GROUP BY always yields one row, so Step is not tested. For an entry
    // without lines that row holds NULL, which is passed to AmountOf.
    query.Step();
    return AmountOf(query.Column(0));
}

Decimal ReceiptBatchBook::LineAmount(const EntryKey& key, std::int32_t line) {
    store::Statement query = company_.Db().Prepare(
        "SELECT AMTPAYM FROM " + TableOf(company_, "AR0044") + kEntryWhere + " AND CNTLINE = ?");
    BindKey(query, key);
    query.Bind(4, line);
    return query.Step() ? AmountOf(query.Column(0)) : Decimal();
}

int ReceiptBatchBook::OtherLinesFor(const EntryKey& key, std::int32_t line,
                                    const std::string& customer, const std::string& document,
                                    int payment) {
    // Leaving out `line` itself lets a stored line be changed without counting as its own
    // duplicate.
    store::Statement query =
        company_.Db().Prepare("SELECT COUNT(*) FROM " + TableOf(company_, "AR0044") + kEntryWhere +
                              " AND CNTLINE <> ? AND IDCUST = ? AND IDINVC = ? AND CNTPAYM = ?");
    BindKey(query, key);
    query.Bind(4, line);
    query.Bind(5, customer);
    query.Bind(6, document);
    query.Bind(7, payment);
    query.Step();
    return query.Column(0).ToInt32();
}

Decimal ReceiptBatchBook::Available(const StoredEntry& entry) {
    // Every type except apply-document is limited by its receipt amount.
    if (entry.type != kApplyDocumentEntry) return entry.receipt;
    std::optional<ReceivableDocument> document =
        FindReceivableDocument(company_, entry.customer, entry.document);
    // A document that can be applied from has a negative balance: -120 gives 120 to apply. One
    // that is not found gives 0, so any positive total is refused.
    return document ? -document->balance : Decimal();
}

void ReceiptBatchBook::DeleteEntryDetails(const BatchKey& key) {
    // The condition names only the batch, so the details of all its entries go at once.
    for (const char* viewId : {"AR0043", "AR0044", "AR0045", "AR0406"}) {
        store::Statement remove =
            company_.Db().Prepare("DELETE FROM " + TableOf(company_, viewId) + kBatchWhere);
        BindKey(remove, key);
        remove.Run();
    }
}

// The amounts and the count are signed changes, so taking an entry out means passing -1 and
// negated amounts.
void ReceiptBatchBook::AddToBatch(const BatchKey& key, int entries, const Decimal& receipts,
                                  const Decimal& applied) {
    std::optional<StoredBatch> batch = FindBatch(key);
    if (!batch) store::Refuse(BatchName(key) + " does not exist.");
    store::Statement write =
        company_.Db().Prepare("UPDATE " + TableOf(company_, "AR0041") +
                              " SET CNTENTRY = ?, AMTENTR = ?, AMTAPPLTC = ?" + kBatchWhere);
    // These are finished totals, not increments in SQL, so they are right only while the row is
    // still as FindBatch read it.
    write.Bind(1, batch->entries + entries);
    write.Bind(2, Variant(batch->receipts + receipts));
    write.Bind(3, Variant(batch->applied + applied));
    // The three SET values take positions 1 to 3, so the key starts at 4.
    BindKey(write, key, 4);
    write.Run();
}

void ReceiptBatchBook::AddToEntry(const EntryKey& key, const Decimal& applied) {
    // The entry is read again here, so the change is added to the total now stored and not to a
    // copy the caller may hold.
    std::optional<StoredEntry> entry = FindEntry(key);
    if (!entry) store::Refuse("There is no " + EntryName(key) + ".");
    store::Statement write = company_.Db().Prepare("UPDATE " + TableOf(company_, "AR0042") +
                                                   " SET AMTAPPLTC = ?" + kEntryWhere);
    write.Bind(1, Variant(entry->applied + applied));
    BindKey(write, key, 2);
    write.Run();
    // Only the applied amount moves; the batch's entry count and receipt total stay as they are.
    AddToBatch(key.batch, 0, Decimal(), applied);
}

Decimal ReceiptBatchBook::RecountEntry(const EntryKey& key) {
    std::optional<StoredEntry> entry = FindEntry(key);
    if (!entry) store::Refuse("There is no " + EntryName(key) + ".");
    // The sum comes from stored lines, so a line has to be written or deleted before the recount.
    // With lines of 40 and 35, a receipt of 100 and a stored total of 60, the sum 75 is allowed
    // and 15 is added to both entry and batch.
    const Decimal total = LinesTotal(key);
    const Decimal available = Available(*entry);
    if (total > available) {
        store::Refuse("The lines of " + EntryName(key) + " apply " + total.ToString(2) +
                      ", more than the " + available.ToString(2) + " that " +
                      (entry->type == kApplyDocumentEntry ? "document " + entry->document
                                                          : std::string("the receipt")) +
                      " has to apply.");
    }
    // The test above looks at this entry alone; this one also counts other entries drawing on the
    // same document. Both come before the write, so a refusal leaves the totals untouched.
    RequireWithinBalance(key, *entry);
    AddToEntry(key, total - entry->applied);
    return total;
}

void ReceiptBatchBook::RequireWithinBalance(const EntryKey& key, const StoredEntry& entry) {
    // A receipt is not shared with other entries, so there is nothing more to compare.
    if (entry.type != kApplyDocumentEntry) return;
    const Decimal balance = Available(entry);
    const Decimal held =
        FindPendingAmounts(company_, entry.customer, entry.document, 1).appliedFrom;
    // Using up the balance exactly is allowed.
    if (held <= balance) return;
    const Decimal total = LinesTotal(key);
    // `held` includes this entry's own lines, so held - total is what the others take. With a
    // balance of 100, 120 held and 50 from this entry, the others take 70, and the message says
    // that 50 is more than the 30 left.
    store::Refuse("The lines of " + EntryName(key) + " apply " + total.ToString(2) +
                  " from document " + entry.document + ", more than the " +
                  (balance - (held - total)).ToString(2) + " left of its balance of " +
                  balance.ToString(2) + " once open batches are counted.");
}

}  // namespace platform::business
