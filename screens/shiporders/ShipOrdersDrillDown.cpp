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
         .gridSource = applOE_ ? applOE_->ds : nullptr,
         .orders = orderView_.get(),
         .shipments = shipments,
         .columns = {colOrder_, colShipment_, colAddress_, colEmail1_, colEmail2_}});
}

void ShipOrdersScreen::GridCustomButton(int column, int row) {
    if (!applOE_ || row < 0) return;
    platform::PlatformError failure;
    const bool done = platform::GuardedStep(
        Constants().className, [&] { Links().Open(column, row); }, &failure);
    if (!done) PutErrorAndShow(failure.Description());
}

void ShipOrdersScreen::DrillDownOrder(int row) { Links().DrillDownOrder(row); }

void ShipOrdersScreen::DrillDownShipment(int row) { Links().DrillDownShipment(row); }

DictionaryPtr ShipOrdersScreen::GridViewFields(const platform::ui::AccpacGrid& grid,
                                               platform::ui::AccpacDataSource* dataSource) {
    return OrderGridLinks::GridViewFields(grid, dataSource);
}

DictionaryPtr ShipOrdersScreen::AddressParts(const platform::ui::AccpacGrid& grid,
                                             const Dictionary& columns,
                                             const Dictionary& addressFields, int row) {
    return OrderGridLinks::AddressParts(grid, columns, addressFields, row);
}

}  // namespace qz
