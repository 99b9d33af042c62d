#include "screens/shiporders/ShippingRun.h"

#include <chrono>
#include <utility>

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/os/TextCase.h"
#include "platform/store/CommitGroup.h"
#include "platform/ui/Label.h"
#include "range/RangeModule.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace {

// A commit group stays open at most this long.
constexpr std::chrono::milliseconds kGroupWindow{50};
constexpr const char* kSource = "ShippingRun";

}  // namespace

void RunInvoiceNumbers::Take(const std::string& number) {
    if (first.empty()) first = number;
    last = number;
}

ShippingRun::ShippingRun(Setup setup, OrderShipper shipper)
    : setup_(std::move(setup)), shipper_(std::move(shipper)) {}

ShipOrderOutcome ShippingRun::ShipRow(std::int16_t level, int row) {
    const ShipOrderOutcome outcome = ShipAndJournal(level, row);
    ShowInvoice(row, outcome);
    return outcome;
}

// The progress line, the shipment, the order's result line and the session's messages in the
// log; the row is not changed.
ShipOrderOutcome ShippingRun::ShipAndLog(std::int16_t level, int row) {
    RangeModule& engine = setup_.engine;
    const Texts& texts = setup_.texts;
    const std::string order = OrderOf(row);
    const bool wantInvoice =
        platform::os::EqualsNoCase(engine.GetCellData(setup_.columns.invoice, row), texts.yes);
    const std::string kept = engine.SetRecordsIncluded(
        Globals::FormatStringEscaped(texts.progress, texts.result.orderDescription, order));
    engine.LogAppend(level, setup_.progress.Caption());
    const auto deeper = static_cast<std::int16_t>(level + 1);

    const ShipOrderOutcome outcome = shipper_.Ship(order, wantInvoice, level);
    if (const auto line = ResultLine(outcome, texts.result)) engine.LogAppend(deeper, *line);
    engine.SetRecordsIncluded(kept);
    if (outcome.kind == ShipOrderOutcome::Kind::Failed &&
        outcome.errorNumber == platform::errors::kDatabaseBusy) {
        setup_.connection.ClearErrors();
        setup_.connection.PutError(
            Globals::FormatStringEscaped(texts.busy, texts.result.orderDescription, order));
    }
    engine.LogErrors(deeper);
    return outcome;
}

// ShipAndLog on its own: the lines are kept with the order's commit.
ShipOrderOutcome ShippingRun::ShipAndJournal(std::int16_t level, int row) {
    ShipOrderOutcome outcome;
    setup_.engine.LogDocument([&] { outcome = ShipAndLog(level, row); });
    return outcome;
}

std::string ShippingRun::OrderOf(int row) const {
    return std::string(
        platform::os::TrimBlanks(setup_.engine.GetCellData(setup_.columns.order, row)));
}

void ShippingRun::ShowInvoice(int row, const ShipOrderOutcome& outcome) {
    if (outcome.kind != ShipOrderOutcome::Kind::Invoiced) return;
    setup_.invoices.Take(outcome.invoice);
    setup_.engine.SetCellData(setup_.columns.invoiceNumber, row, outcome.invoice);
}

// A row whose order is done is unticked and takes the number of an inserted shipment.
void ShippingRun::ShowDone(int row, const ShipOrderOutcome& outcome) {
    ShowInvoice(row, outcome);
    if (!outcome.Done()) return;
    RangeModule& engine = setup_.engine;
    engine.SetIncluded(RangeModule::ColumnInclude(), row, false);
    engine.SetIncluded(setup_.columns.invoice, row, false);
    // An order with nothing to ship keeps the shipment number it had.
    if (outcome.ShipmentWritten())
        engine.SetCellData(setup_.columns.shipment, row, outcome.shipment);
}

// The row becomes the active one; true when it is ticked.
bool ShippingRun::Ticked(int row) {
    setup_.engine.SetActiveCell(RangeModule::ColumnInclude(), row, false);
    return setup_.engine.Included(row);
}

ShipOrderOutcome ShippingRun::ShipAndShow(int row) {
    ShipOrderOutcome outcome = ShipAndJournal(0, row);
    ShowDone(row, outcome);
    return outcome;
}

ShipOrderOutcome ShippingRun::ProcessRow(int row) {
    if (!Ticked(row)) return ShipOrderOutcome::Skipped({}, ShipOrderOutcome::SkipReason::NotTicked);
    return ShipAndShow(row);
}

// Orders are written in commit groups: each order whole or not at all, one disk flush per
// group. What an order's row and log show waits for its group's commit; a commit that fails
// (or a transaction SQLite gave up) turns every order of the group into a failure.
std::vector<ShipOrderOutcome> ShippingRun::ProcessRows(
    const std::vector<int>& rows, const std::function<bool()>& cancelRequested) {
    std::vector<ShipOrderOutcome> outcomes;
    platform::store::CommitGroup group(shipper_.Db(), kOrdersPerCommit, kGroupWindow);
    std::vector<Waiting> waiting;
    for (int row : rows) {
        if (cancelRequested()) {
            EndGroup(group, waiting, outcomes);
            outcomes.push_back(ShipOrderOutcome::Cancelled());
            return outcomes;
        }
        if (!Ticked(row)) {
            outcomes.push_back(
                ShipOrderOutcome::Skipped({}, ShipOrderOutcome::SkipReason::NotTicked));
            continue;
        }
        if (!group.Join()) {
            outcomes.push_back(ShipAndShow(row));
            continue;
        }
        setup_.engine.HoldLog();
        waiting.push_back({row, outcomes.size()});
        outcomes.push_back(ShipAndLog(0, row));
        if (group.Ended()) {
            LoseGroup(waiting, outcomes, outcomes.back().message);
        } else if (group.Due()) {
            EndGroup(group, waiting, outcomes);
        }
    }
    EndGroup(group, waiting, outcomes);
    return outcomes;
}

// Commits the open group, then shows its orders; shows them as failed when the commit fails.
void ShippingRun::EndGroup(platform::store::CommitGroup& group, std::vector<Waiting>& waiting,
                           std::vector<ShipOrderOutcome>& outcomes) {
    if (waiting.empty()) return;
    platform::PlatformError failure;
    // The orders' lines are journalled with them: a program ended after the commit loses none.
    if (!platform::GuardedStep(
            kSource,
            [&] {
                setup_.engine.JournalHeldLog();
                group.Commit();
            },
            &failure)) {
        LoseGroup(waiting, outcomes, failure.Description());
        return;
    }
    setup_.engine.ReleaseLog();
    for (const Waiting& order : waiting) ShowDone(order.row, outcomes[order.outcome]);
    waiting.clear();
}

// The group's orders were not written: their held log lines go, each order is logged and
// counted as failed (with its own failure, or `reason`), and its row stays as it was.
void ShippingRun::LoseGroup(std::vector<Waiting>& waiting, std::vector<ShipOrderOutcome>& outcomes,
                            const std::string& reason) {
    RangeModule& engine = setup_.engine;
    engine.DropHeldLog();
    for (const Waiting& order : waiting) {
        ShipOrderOutcome& outcome = outcomes[order.outcome];
        const std::string number = OrderOf(order.row);
        const std::string why =
            outcome.kind == ShipOrderOutcome::Kind::Failed ? outcome.message : reason;
        engine.LogAppend(
            0, Globals::FormatStringEscaped(setup_.texts.progress,
                                            setup_.texts.result.orderDescription, number));
        engine.LogAppend(1, why);
        outcome = ShipOrderOutcome::Failed(number, why, platform::errors::kDatabase);
    }
    waiting.clear();
}

}  // namespace qz
