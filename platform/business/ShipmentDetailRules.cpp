#include "platform/business/ShipmentDetailRules.h"

#include "platform/business/ShipmentLines.h"
#include "platform/business/ViewAccess.h"
#include "platform/store/FieldValue.h"

namespace platform::business {

void ShipmentDetailRules::OnPut(store::View& view, store::Field& field) {
    if (store::UpperCase(field.Name()) != "QTYSHIPPED") return;
    const Decimal wanted = DecimalOf(view, "QTYSHIPPED");
    if (!ShipmentLines::IsItem(view)) {
        if (!wanted.IsZero()) store::Refuse("Only item lines take a quantity to ship.");
        return;
    }
    if (wanted.Sign() < 0) store::Refuse("The quantity to ship cannot be negative.");
    const Decimal outstanding = DecimalOf(view, "QTYORDERED");
    if (wanted > outstanding) {
        store::Refuse("The quantity to ship (" + wanted.ToString() + ") of line " +
                      std::to_string(IntOf(view, "ORDLINENUM")) +
                      " is more than its outstanding quantity (" + outstanding.ToString() + ").");
    }
    SetField(view, "QTYBACKORD", outstanding - wanted);
    SetField(view, "EXTINVMISC", ShipmentLines::ExtendedAmount(view));
}

}  // namespace platform::business
