/*
 * Turns the values set on the screen into the options of an OrderShipper, and wraps that shipper
 * in a ShippingRun when a grid row is to be shipped and logged. Both objects are built anew for
 * each call, so a call works with the control values of that moment. Invoice numbers made on the
 * way gather in invoices_, which outlives the calls.
 */
#include <utility>

#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "screens/shiporders/ShipOrdersScreen.h"

// The screen's shipping members: they hand over to OrderShipper and ShippingRun, set up from
// the screen's controls and grid columns.
namespace qz {

OrderShipper::Options ShipOrdersScreen::ShippingOptions() {
    OrderShipper::Options options;
    options.quantities = cboQuantities_->ListIndex();
    // List entry 1 means one specific location; with another index the flag is false, though the
    // location text is still passed on.
    options.specificLocation = cboLocation_->ListIndex() == 1;
    options.location = afecLocation_->Value().ToText();
    options.specificItems = optSepecificItems_->Value().ToBool();
    options.itemList = itemList_;
    options.shipmentDate = afecShipmentDate_->Value();
    options.invoiceDate = afecInvoiceDate_->Value();
    options.approver = afecApprovedBy_->Value().ToText();
    // Without an approver ApproverPassword() is not called and the password keeps its default.
    if (!options.approver.empty()) options.approverPassword = ApproverPassword();
    options.mayInvoice = mayInvoice_;
    return options;
}

OrderShipper ShipOrdersScreen::Shipper() {
    return OrderShipper(shipmentViews_, invoiceViews_, ShippingOptions(), *Range(),
                        Constants().className);
}

ShippingRun ShipOrdersScreen::Run() {
    ShippingRun::Texts texts;
    texts.progress = App(26253);
    texts.yes = YesText();
    texts.busy = UI(1016);
    texts.result = {OrderColumnDescription(), UI(1012), UI(1013)};
    // The four columns are plain ints given by position, so they must keep the order of
    // ShippingRun::Columns; a swap would still compile.
    return ShippingRun({.engine = *Range(),
                        .progress = *lblRecordsSelected_,
                        .connection = Connection(),
                        .invoices = invoices_,
                        .columns = {colOrder_, colInvoice_, colShipment_, colInvoiceNumber_},
                        .texts = std::move(texts)},
                       Shipper());
}

bool ShipOrdersScreen::ShipOrder(std::int16_t level, std::int16_t row) {
    return Run().ShipRow(level, row).Done();
}

bool ShipOrdersScreen::ApplyShipCommand() { return Shipper().ApplyShipCommand(); }

void ShipOrdersScreen::SetShipQuantities() { Shipper().SetShipQuantities(); }

std::string ShipOrdersScreen::QuantityToShip() { return Shipper().QuantityToShip(); }

bool ShipOrdersScreen::LineLocationMatches() { return Shipper().LineLocationMatches(); }

bool ShipOrdersScreen::InvoiceShipment(std::int16_t level, const std::string& shipmentNumber) {
    const auto invoice = Shipper().InvoiceShipment(level, shipmentNumber);
    // The first number taken becomes both first and last, later ones replace last: 101 then 102
    // leaves 101 and 102.
    if (invoice) invoices_.Take(*invoice);
    return invoice.has_value();
}

}  // namespace qz
