#pragma once

#include <optional>
#include <string>

namespace qz {

// What shipping one grid row came to: the value a shipping run hands back for each order, in
// place of a done flag plus an out-flag. Rows whose order is done are unticked; only an
// inserted shipment writes its number into the row.
struct ShipOrderOutcome {
    enum class Kind {
        Shipped,    // a shipment was inserted and no invoice made for it
        Invoiced,   // a shipment was inserted and invoiced, by the shipment view or afterwards
        Skipped,    // nothing was written; `reason` says why
        Failed,     // the views refused the order; `message` holds the failure's text
        Cancelled,  // the run stopped before this row
    };
    enum class SkipReason { None, NothingToShip, NotTicked };

    static ShipOrderOutcome Shipped(std::string orderNumber, std::string shipmentNumber);
    static ShipOrderOutcome Invoiced(std::string orderNumber, std::string shipmentNumber,
                                     std::string invoiceNumber);
    static ShipOrderOutcome Skipped(std::string orderNumber, SkipReason why);
    static ShipOrderOutcome Failed(std::string orderNumber, std::string text, long number);
    static ShipOrderOutcome Cancelled();

    // The order needs no more work: shipped, invoiced, or nothing to ship.
    bool Done() const;
    // A shipment was inserted, so the row's shipment column takes its number.
    bool ShipmentWritten() const;

    Kind kind = Kind::Skipped;
    SkipReason reason = SkipReason::None;
    std::string order;
    std::string shipment;
    std::string invoice;
    std::string message;
    // The failure's number (platform::errors), 0 for the other kinds.
    long errorNumber = 0;
};

// The texts of an order's result line in the run log ("%s" placeholders).
struct ShipOrderResultTexts {
    std::string orderDescription;
    // Order description, order number, shipment number.
    std::string shipped;
    // Order description, order number, shipment number, invoice number.
    std::string invoiced;
};

// The order's result line of the run log; none when no shipment was inserted.
std::optional<std::string> ResultLine(const ShipOrderOutcome& outcome,
                                      const ShipOrderResultTexts& texts);

}  // namespace qz
