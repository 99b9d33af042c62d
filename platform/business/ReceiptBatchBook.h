#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Decimal.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/View.h"

namespace platform::business {

// A receipt batch by its type ("CA") and number.
struct BatchKey {
    std::string type;
    std::int32_t batch = 0;
};

struct EntryKey {
    BatchKey batch;
    std::int32_t entry = 0;
};

// The key of the batch, or of the entry, that the current record of a batch, entry or line
// view belongs to.
BatchKey BatchKeyOf(store::View& view);
EntryKey EntryKeyOf(store::View& view);

// A batch as stored (AR0041).
struct StoredBatch {
    int status = 0;
    std::int64_t entries = 0;
    Decimal receipts;
    Decimal applied;
};

// An entry as stored (AR0042).
struct StoredEntry {
    int type = 0;
    std::string customer;
    std::string document;  // the apply-from document of an apply-document entry
    Decimal receipt;       // the receipt amount of a receipt
    Decimal applied;       // the total of its lines
};

// The stored receipt batches and entries, and the totals the rules keep on them: a batch's
// entry count, receipt total and applied total, an entry's applied total. Callers hold the
// write transaction.
class ReceiptBatchBook {
  public:
    static constexpr int kOpen = 1;
    static constexpr int kPosted = 2;
    static constexpr int kReceiptEntry = 1;
    static constexpr int kApplyDocumentEntry = 4;

    explicit ReceiptBatchBook(store::CompanyDatabase& company) : company_(company) {}

    // One above the highest number of the type in the batches, entries and apply lines (the
    // order prepayments' lines name batches of their own).
    std::int32_t NextBatchNumber(const std::string& type);
    std::optional<StoredBatch> FindBatch(const BatchKey& key);
    // Refuses a batch that does not exist or is posted; returns it.
    StoredBatch RequireOpenBatch(const BatchKey& key);
    std::optional<StoredEntry> FindEntry(const EntryKey& key);
    // The sum of the entry's stored lines.
    Decimal LinesTotal(const EntryKey& key);
    // The stored amount of one line (0 when it is not stored).
    Decimal LineAmount(const EntryKey& key, std::int32_t line);
    // The entry's stored lines for this schedule other than `line`.
    int OtherLinesFor(const EntryKey& key, std::int32_t line, const std::string& customer,
                      const std::string& document, int payment);
    // What the entry may apply: the apply-from document's open balance (as a positive amount),
    // or the receipt amount.
    Decimal Available(const StoredEntry& entry);

    // Deletes what the entries of the batch hold (apply lines and the other members of the
    // entry set); the store deletes the entries themselves with their batch.
    void DeleteEntryDetails(const BatchKey& key);

    void AddToBatch(const BatchKey& key, int entries, const Decimal& receipts,
                    const Decimal& applied);
    // Changes the entry's applied total, and its batch's, by `applied`.
    void AddToEntry(const EntryKey& key, const Decimal& applied);
    // Sets the entry's applied total to the sum of its lines; refuses a sum above what the
    // entry may apply. Returns the sum.
    Decimal RecountEntry(const EntryKey& key);
    // Refuses a stored apply-document entry whose lines, with those of every other entry of an
    // open batch that applies from the same document, apply more than the document's balance.
    void RequireWithinBalance(const EntryKey& key, const StoredEntry& entry);

  private:
    store::CompanyDatabase& company_;
};

}  // namespace platform::business
