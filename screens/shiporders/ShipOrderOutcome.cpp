/*
 * Builds the value that says what became of one order and turns it into the order's line for the
 * run log. The factory functions are the way in: each sets the kind and the fields that go with
 * it, and the other fields keep the defaults from the struct. Readers therefore go by the kind
 * first, as Done, ShipmentWritten and ResultLine do, and take an empty number as "not set".
 */
#include "screens/shiporders/ShipOrderOutcome.h"

#include <utility>

#include "support/GlobalsFormat.h"

namespace qz {

ShipOrderOutcome ShipOrderOutcome::Shipped(std::string orderNumber, std::string shipmentNumber) {
    ShipOrderOutcome outcome;
    outcome.kind = Kind::Shipped;
    outcome.order = std::move(orderNumber);
    outcome.shipment = std::move(shipmentNumber);
    return outcome;
}

// Starts from Shipped so that the order and shipment numbers are filled in one place, then
// replaces the kind. An invoiced order thus still carries its shipment number.
ShipOrderOutcome ShipOrderOutcome::Invoiced(std::string orderNumber, std::string shipmentNumber,
                                            std::string invoiceNumber) {
    ShipOrderOutcome outcome = Shipped(std::move(orderNumber), std::move(shipmentNumber));
    outcome.kind = Kind::Invoiced;
    outcome.invoice = std::move(invoiceNumber);
    return outcome;
}

ShipOrderOutcome ShipOrderOutcome::Skipped(std::string orderNumber, SkipReason why) {
    ShipOrderOutcome outcome;
    outcome.kind = Kind::Skipped;
    outcome.reason = why;
    outcome.order = std::move(orderNumber);
    return outcome;
}

ShipOrderOutcome ShipOrderOutcome::Failed(std::string orderNumber, std::string text, long number) {
    ShipOrderOutcome outcome;
    outcome.kind = Kind::Failed;
    outcome.order = std::move(orderNumber);
    outcome.message = std::move(text);
    outcome.errorNumber = number;
    return outcome;
}

ShipOrderOutcome ShipOrderOutcome::Cancelled() {
    ShipOrderOutcome outcome;
    outcome.kind = Kind::Cancelled;
    return outcome;
}

// A skipped row counts as done just for NothingToShip; one skipped as NotTicked gives false and so
// keeps its state for a later run.
bool ShipOrderOutcome::Done() const {
    switch (kind) {
        case Kind::Shipped:
        case Kind::Invoiced:
            return true;
        case Kind::Skipped:
            return reason == SkipReason::NothingToShip;
        case Kind::Failed:
        case Kind::Cancelled:
            return false;
    }
    // Reached just when kind holds a value outside the enum. The switch has no default, so a
    // compiler can point out a newly added kind.
    return false;
}

bool ShipOrderOutcome::ShipmentWritten() const {
    return kind == Kind::Shipped || kind == Kind::Invoiced;
}

std::optional<std::string> ResultLine(const ShipOrderOutcome& outcome,
                                      const ShipOrderResultTexts& texts) {
    switch (outcome.kind) {
        case ShipOrderOutcome::Kind::Shipped:
            return Globals::FormatStringEscaped(texts.shipped, texts.orderDescription,
                                                outcome.order, outcome.shipment);
        case ShipOrderOutcome::Kind::Invoiced:
            return Globals::FormatStringEscaped(texts.invoiced, texts.orderDescription,
                                                outcome.order, outcome.shipment, outcome.invoice);
        default:
            return std::nullopt;
    }
}

}  // namespace qz
