#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Decimal.h"
#include "platform/business/OrderBook.h"
#include "platform/business/OrderLineStates.h"
#include "platform/business/ShipmentLines.h"
#include "platform/store/View.h"

namespace platform::business {

// What inserting a shipment does inside its transaction, before its rows are written: the
// checks against the order as it stands now (another desktop may have shipped meanwhile), the
// credit test and the new numbers, then the order's lines and header brought up to date. The
// order and its lines are read once (the lines not at all when `seen` still holds them: their
// states for the checks, their rows for the updates); the shipment's lines are the ones about
// to be written.
class ShipmentPosting {
  public:
    // Refuses, writing nothing, when the shipment cannot be made as it stands.
    static void Post(store::View& shipment, OrderLineStates& seen);

  private:
    using OrderLine = OrderLineStates::Line;
    // A line of the shipment: the order line it ships and what it ships of it.
    struct ShippedLine {
        std::int32_t orderLine = 0;
        bool item = false;
        Decimal quantity;
    };

    explicit ShipmentPosting(store::View& shipment);

    void Run(OrderLineStates& seen);
    void ReadOrderLines(const OrderLineStates& seen);
    void CheckDate();
    // Checks every line against the order; what the lines come to.
    ShipmentLines::Totals CheckLines(store::View& lines);
    void CheckItemLine(store::View& line, const OrderLine& ordered);
    void CheckCredit();
    void ApplyToOrder(const std::string& shipmentNumber, store::KeptRows& kept);
    void ApplyLine(const ShippedLine& line, store::KeptRows& kept);

    store::View& shipment_;
    OrderBook order_;
    OrderLineStates::Lines orderLines_;
    std::vector<ShippedLine> shipped_;
};

}  // namespace platform::business
