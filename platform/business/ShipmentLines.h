#pragma once

#include "platform/base/Decimal.h"
#include "platform/business/ViewAccess.h"
#include "platform/store/View.h"

namespace platform::business {

class OrderBook;
class OrderLineStates;

// The lines of a shipment that is being entered (detail view OE0691 under OE0692).
class ShipmentLines {
  public:
    static constexpr int kItemLine = 1;

    // Fields of a shipment line read or set for every line.
    struct Fields {
        static const NamedField kOrderLine, kType, kOrdered, kToShip, kBackordered, kCommitted,
            kUnitPrice, kAmount;
    };

    struct Totals {
        // Counts the current line of `lines`.
        void Add(store::View& lines);

        Decimal quantity;    // quantity to ship over the item lines
        int otherLines = 0;  // lines that are not item lines (they ship whole)
        Decimal amount;      // extended amount of what ships
    };

    // Replaces the shipment's lines by the open lines of the current order of `order`: item lines
    // with an outstanding quantity and open lines of other types. Quantity ordered (15) holds
    // the outstanding quantity (ordered minus shipped to date), quantity to ship (23) is 0,
    // backordered (24) what stays outstanding after this shipment (the detail rules keep it at
    // 15 minus 23), committed (25) the order's committed quantity, never above 15.
    // `seen` keeps what the browse found of every order line (OrderLineStates).
    static void FillFromOrder(store::View& lines, OrderBook& order, OrderLineStates& seen);
    // Quantity to ship := the outstanding quantity on every item line.
    static void ShipOutstanding(store::View& lines);
    static Totals Sum(store::View& lines);
    // Extended amount of an item line: quantity to ship times unit price.
    static Decimal ExtendedAmount(store::View& line);
    static bool IsItem(store::View& line);

  private:
    static void RemoveAll(store::View& lines);
    static void AddLine(store::View& lines, OrderBook& order);
};

}  // namespace platform::business
