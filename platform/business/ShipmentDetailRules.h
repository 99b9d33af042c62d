#pragma once

#include "platform/store/ViewRules.h"

namespace platform::business {

// The shipment detail view OE0691: the quantity to ship of an item line lies between 0 and the
// line's outstanding quantity and sets the line's extended amount and what stays backordered;
// other lines ship whole.
class ShipmentDetailRules : public store::ViewRules {
  public:
    void OnPut(store::View& view, store::Field& field) override;
    void OnAfterInsert(store::View& view) override;
};

}  // namespace platform::business
