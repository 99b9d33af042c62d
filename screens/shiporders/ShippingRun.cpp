#include "screens/shiporders/ShippingRun.h"

#include <utility>

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/os/TextCase.h"
#include "platform/ui/Label.h"
#include "range/RangeModule.h"
#include "support/GlobalsFormat.h"

namespace qz {

void RunInvoiceNumbers::Take(const std::string& number) {
    if (first.empty()) first = number;
    last = number;
}

ShippingRun::ShippingRun(Setup setup, OrderShipper shipper)
    : setup_(std::move(setup)), shipper_(std::move(shipper)) {}

ShipOrderOutcome ShippingRun::ShipRow(std::int16_t level, int row) {
    RangeModule& engine = setup_.engine;
    const Texts& texts = setup_.texts;
    const std::string order(
        platform::os::TrimBlanks(engine.GetCellData(setup_.columns.order, row)));
    const bool wantInvoice =
        platform::os::EqualsNoCase(engine.GetCellData(setup_.columns.invoice, row), texts.yes);
    const std::string kept = engine.SetRecordsIncluded(
        Globals::FormatStringEscaped(texts.progress, texts.result.orderDescription, order));
    engine.LogAppend(level, setup_.progress.Caption());
    const auto deeper = static_cast<std::int16_t>(level + 1);

    const ShipOrderOutcome outcome = shipper_.Ship(order, wantInvoice, level);
    if (const auto line = ResultLine(outcome, texts.result)) engine.LogAppend(deeper, *line);
    if (outcome.kind == ShipOrderOutcome::Kind::Invoiced) {
        setup_.invoices.Take(outcome.invoice);
        engine.SetCellData(setup_.columns.invoiceNumber, row, outcome.invoice);
    }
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

ShipOrderOutcome ShippingRun::ProcessRow(int row) {
    RangeModule& engine = setup_.engine;
    engine.SetActiveCell(RangeModule::ColumnInclude(), row, false);
    if (!engine.Included(row))
        return ShipOrderOutcome::Skipped({}, ShipOrderOutcome::SkipReason::NotTicked);
    ShipOrderOutcome outcome = ShipRow(0, row);
    if (!outcome.Done()) return outcome;
    engine.SetIncluded(RangeModule::ColumnInclude(), row, false);
    engine.SetIncluded(setup_.columns.invoice, row, false);
    // An order with nothing to ship keeps the shipment number it had.
    if (outcome.ShipmentWritten())
        engine.SetCellData(setup_.columns.shipment, row, outcome.shipment);
    return outcome;
}

std::vector<ShipOrderOutcome> ShippingRun::ProcessRows(
    const std::vector<int>& rows, const std::function<bool()>& cancelRequested) {
    std::vector<ShipOrderOutcome> outcomes;
    for (int row : rows) {
        if (cancelRequested()) {
            outcomes.push_back(ShipOrderOutcome::Cancelled());
            break;
        }
        outcomes.push_back(ProcessRow(row));
    }
    return outcomes;
}

}  // namespace qz
