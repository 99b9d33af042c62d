#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "screens/deleteitems/DeleteApplication.h"

namespace platform::erp {
struct ActiveApplication;
}

namespace qz {

class DBLink;

// One table the probe asks, with the application version whose rules name it.
struct ProbeTable {
    std::string applicationId;
    std::string version;
    const DeleteRecordTable* rule = nullptr;  // owned by the catalogue
};

// The tables to probe, in order: those of Inventory Control at icVersion (none when empty),
// then those of every other application of the list whose active flag is set and whose
// selector equals its id (any case), each at its version as the catalogue covers it. A rule
// naming a table and column already planned (any case) is left out: each is asked once.
std::vector<ProbeTable> PlanProbeTables(
    const DeleteApplication& rules, const std::string& icVersion,
    const std::vector<platform::erp::ActiveApplication>& applications);

// Both forms of an item number.
struct ProbeItem {
    std::string item;       // as stored (IC0310 ITEMNO)
    std::string formatted;  // as shown (FMTITEMNO); may be empty
};

enum class ProbeOutcome {
    kNotReferenced,
    kReferenced,  // a table holds the item
    kRefused,     // a statement was refused or could not be read: counts as in use
    kCancelled,   // the user asked to cancel: counts as in use
};

struct ProbeResult {
    ProbeOutcome outcome = ProbeOutcome::kNotReferenced;
    const ProbeTable* table = nullptr;  // the table that answered, when one did
    bool InUse() const { return outcome != ProbeOutcome::kNotReferenced; }
};

// What the probe tells its caller while it works.
struct ProbeHooks {
    std::function<bool()> cancelRequested;               // polled before every table
    std::function<void(const ProbeTable&)> beforeTable;  // progress line
};

// Asks the company database whether any planned table holds an item: one read-only statement
// per table (quoted names, the item's values bound to parameters), stopping at the first table
// that holds it; a batch asks each table once for all its items still unanswered. Every query
// is freed when it has been read. A table whose statement is refused answers "in use" for every
// item from then on without being asked again: make one probe per run. Nothing here throws.
class ItemReferenceProbe {
  public:
    // Items a Load probes at once: one statement per table and batch.
    static constexpr std::size_t kBatchSize = 500;

    ItemReferenceProbe(DBLink& link, std::vector<ProbeTable> tables);

    const std::vector<ProbeTable>& Tables() const { return tables_; }

    ProbeResult Probe(const ProbeItem& item, const ProbeHooks& hooks = {});
    // One result per item, in order; a cancel marks every item not yet cleared as cancelled.
    std::vector<ProbeResult> ProbeBatch(const std::vector<ProbeItem>& items,
                                        const ProbeHooks& hooks = {});

    // Tables whose statement was refused since the last call, each table once per probe's
    // life, for the caller to report.
    std::vector<ProbeTable> TakeNewRefusals();

    // The name in double quotes, every double quote inside it doubled.
    static std::string QuoteIdentifier(const std::string& name);

  private:
    std::vector<ProbeResult> ProbeItems(std::span<const ProbeItem> items, const ProbeHooks& hooks);
    static bool AnyPending(const std::vector<ProbeResult>& results, std::size_t first,
                           std::size_t last);
    // Asks table t for the items of [first, last) not yet found in use (`values`: each item's
    // values, by ItemValues).
    void AskTable(std::size_t t, const std::vector<std::vector<std::string>>& values,
                  std::vector<ProbeResult>& results, std::size_t first, std::size_t last);
    // The values of one item, or of the pending items of a batch, that table t holds.
    std::optional<std::vector<std::string>> ReadItem(std::size_t t,
                                                     const std::vector<std::string>& values);
    std::optional<std::vector<std::string>> ReadBatch(
        std::size_t t, const std::vector<std::vector<std::string>>& values,
        const std::vector<std::size_t>& pending);
    // "col FROM table WHERE col = ?" (or "IN (?, ...)" for more values) of table t.
    std::string Asked(std::size_t t, std::size_t count) const;
    // The values the statement finds; none when it was refused or could not be read (then and
    // afterwards, for the probe's life).
    std::optional<std::vector<std::string>> ReadTable(std::size_t t, const std::string& statement,
                                                      const std::vector<std::string>& values);
    void Refuse(std::size_t t);
    static void MarkPending(std::vector<ProbeResult>& results, std::size_t first, std::size_t last,
                            const ProbeResult& outcome);

    DBLink& link_;
    std::vector<ProbeTable> tables_;
    std::vector<bool> refused_;
    std::vector<std::size_t> unreported_;
    std::vector<std::array<std::string, 2>> itemStatements_;  // per table: by one value, by two
};

}  // namespace qz
