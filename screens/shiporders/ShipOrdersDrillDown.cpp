#include "platform/ui/AccpacGrid.h"
#include "screens/shiporders/OrderGridLinks.h"
#include "screens/shiporders/ShipOrdersScreen.h"

// The screen's grid links: they hand over to OrderGridLinks, set up from the grid, its columns
// and the screen's order and shipment views.
namespace qz {

OrderGridLinks ShipOrdersScreen::Links() {
    platform::store::View* shipments =
        shipmentViews_.empty() ? nullptr : shipmentViews_.front().get();
    return OrderGridLinks(
        {.screen = *this,
         .grid = *agOrders_,
         .gridSource = Range() ? Range()->Setup().ds : nullptr,
         .orders = orderView_.get(),
         .shipments = shipments,
         .columns = {colOrder_, colShipment_, colAddress_, colEmail1_, colEmail2_}});
}

void ShipOrdersScreen::GridCustomButton(int column, int row) {
    if (!Range() || row < 0) return;
    platform::PlatformError failure;
    const bool done = platform::GuardedStep(
        Constants().className, [&] { Links().Open(column, row); }, &failure);
    if (!done) PutErrorAndShow(failure.Description());
}

}  // namespace qz
