/*
 * Checks a quantity to ship as it is put on a shipment line, then derives the line's backordered
 * quantity and extended amount from it. Puts of other fields pass through without effect.
 */
#include "platform/business/ShipmentDetailRules.h"

#include "platform/business/ShipmentLines.h"
#include "platform/business/ViewAccess.h"
#include "platform/store/FieldValue.h"

namespace platform::business {

void ShipmentDetailRules::OnPut(store::View& view, store::Field& field) {
    if (store::UpperCase(field.Name()) != "QTYSHIPPED") return;
    using Line = ShipmentLines::Fields;
    const Decimal wanted = DecimalOf(view, Line::kToShip);
    // A zero is accepted on other lines without recomputing, so the amount brought over from the
    // order stays as it is.
    if (!ShipmentLines::IsItem(view)) {
        if (!wanted.IsZero()) store::Refuse("Only item lines take a quantity to ship.");
        return;
    }
    if (wanted.Sign() < 0) store::Refuse("The quantity to ship cannot be negative.");
    const Decimal outstanding = DecimalOf(view, Line::kOrdered);
    if (wanted > outstanding) {
        store::Refuse("The quantity to ship (" + wanted.ToString() + ") of line " +
                      std::to_string(IntOf(view, Line::kOrderLine)) +
                      " is more than its outstanding quantity (" + outstanding.ToString() + ").");
    }
    // With 10 outstanding and 4 to ship at 2.50, 6 stays backordered and the amount is 10.000.
    SetField(view, Line::kBackordered, outstanding - wanted);
    SetField(view, Line::kAmount, ShipmentLines::ExtendedAmount(view));
}

}  // namespace platform::business
