#include "platform/business/ShipmentBook.h"

#include "platform/business/ViewAccess.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

namespace {

constexpr int kShipmentNumberKey = 1;

}  // namespace

ShipmentBook::ShipmentBook(store::CompanyDatabase& company)
    : header_(company.OpenView("OE0692")), lines_(company.OpenView("OE0691")) {
    header_->Compose({lines_.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
    lines_->Compose({header_.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
}

void ShipmentBook::Require(const std::string& shipmentNumber) {
    number_ = shipmentNumber;
    if (shipmentNumber.empty()) store::Refuse("Enter a shipment number.");
    if (!ReadBy(*header_, kShipmentNumberKey, "SHINUMBER", shipmentNumber)) {
        store::Refuse("Shipment \"" + shipmentNumber + "\" does not exist.");
    }
}

void ShipmentBook::RequireNotInvoiced() {
    const std::string invoice = TextOf(*header_, "INVNUMBER");
    if (!invoice.empty()) {
        store::Refuse("Shipment " + number_ + " has already been invoiced on invoice " + invoice +
                      ".");
    }
}

void ShipmentBook::MarkInvoiced(const std::string& invoiceNumber) {
    SetField(*header_, "INVNUMBER", invoiceNumber);
    SetField(*header_, "NUMINVOICE", IntOf(*header_, "NUMINVOICE") + 1);
    header_->Update();
}

}  // namespace platform::business
