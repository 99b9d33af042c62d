#pragma once

#include "platform/store/View.h"

namespace platform::business {

class OrderBook;

// What inserting a shipment does inside its transaction: before the rows are written, the
// checks against the order as it stands now (another desktop may have shipped meanwhile), the
// credit test and the new numbers; after, the order's lines and header are brought up to date.
class ShipmentPosting {
  public:
    // Refuses, writing nothing, when the shipment cannot be made as it stands.
    static void Prepare(store::View& shipment);
    // Applies the written shipment to its order.
    static void Apply(store::View& shipment);

  private:
    static void CheckDate(store::View& shipment, OrderBook& order);
    static void CheckLines(store::View& lines, OrderBook& order);
    static void CheckItemLine(store::View& line, OrderBook& order);
    static void CheckCredit(store::View& shipment, OrderBook& order);
    static void ApplyLine(store::View& line, OrderBook& order);
};

}  // namespace platform::business
