#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Variant.h"
#include "screens/shiporders/ShipOrderOutcome.h"
#include "support/Dictionary.h"

namespace platform::store {
class View;
class Database;
}  // namespace platform::store

namespace qz {

class RangeModule;

// Ships one order through the shipment view set (header OE0692, lines OE0691) and, when asked,
// invoices the shipment through the invoice view set (OE0420); the shipment and its invoice
// commit together. Knows nothing of the grid: the caller logs the outcome and updates the row.
// The views and the log must outlive it.
class OrderShipper {
  public:
    // The run's choices, read from the screen's controls.
    struct Options {
        // Quantities option: 0 all, 1 backordered, 2 committed, 3 filled by the view.
        int quantities = 0;
        // Only lines at `location` (compared without case) are shipped.
        bool specificLocation = false;
        std::string location;
        // Only lines whose item number is a key of `itemList` are shipped.
        bool specificItems = false;
        DictionaryPtr itemList;
        platform::Variant shipmentDate;
        platform::Variant invoiceDate;
        // Empty: no approval fields are set.
        std::string approver;
        std::string approverPassword;
        bool mayInvoice = false;
    };
    using ViewSet = std::vector<std::unique_ptr<platform::store::View>>;

    // `source` names the failures' source; `log` takes the session's messages of an invoice.
    OrderShipper(const ViewSet& shipmentViews, const ViewSet& invoiceViews, Options options,
                 RangeModule& log, std::string source);

    // Ships the order and, when `wantInvoice`, invoices it; never throws. The messages of an
    // invoice attempt are logged two levels below `level`.
    ShipOrderOutcome Ship(const std::string& order, bool wantInvoice, std::int16_t level);
    // The company database the documents are written to.
    platform::store::Database& Db() const;

    // Quantities option 3: the view fills the lines; true when there is something to ship.
    bool ApplyShipCommand();
    // The quantity to ship of every item line, for the other options.
    void SetShipQuantities();
    // The quantity to ship of the current line.
    std::string QuantityToShip();
    // The current line is at the chosen location (always, under all locations).
    bool LineLocationMatches();
    // Invoices the shipment; the new invoice number, none when no invoice was made. The
    // session's messages go to the log at `level` + 1.
    std::optional<std::string> InvoiceShipment(std::int16_t level,
                                               const std::string& shipmentNumber);

  private:
    platform::store::View& Header() const;
    platform::store::View& Lines() const;
    // Reads the order's lines and sets what to ship; true when there is something to ship.
    bool PrepareShipment(const std::string& order);
    void ApplyDateAndApprover();
    ShipOrderOutcome InsertAndInvoice(const std::string& order, bool wantInvoice,
                                      std::int16_t level);
    // QuantityToShip as the line's field holds it.
    platform::Variant QuantityValue();
    // The current line is an item line the options ship.
    bool LineListed();

    const ViewSet& shipmentViews_;
    const ViewSet& invoiceViews_;
    Options options_;
    RangeModule& log_;
    std::string source_;
};

}  // namespace qz
