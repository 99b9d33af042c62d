#include "platform/business/ShipmentBook.h"

#include "platform/business/ViewAccess.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

namespace {

constexpr int kShipmentNumberKey = 1;

const NamedField kNumber("OE0692", "SHINUMBER");
const NamedField kInvoiceNumber("OE0692", "INVNUMBER");
const NamedField kInvoices("OE0692", "NUMINVOICE");

store::ViewPool::ViewSet OpenShipmentViews(store::CompanyDatabase& company) {
    store::ViewPool::ViewSet views;
    views.push_back(company.OpenView("OE0692"));
    views.push_back(company.OpenView("OE0691"));
    views[0]->Compose({views[1].get(), nullptr, nullptr, nullptr, nullptr, nullptr});
    views[1]->Compose({views[0].get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    return views;
}

}  // namespace

ShipmentBook::ShipmentBook(store::CompanyDatabase& company)
    : views_(
          company.Pool().Lend("ShipmentBook", [&company] { return OpenShipmentViews(company); })) {}

void ShipmentBook::Require(const std::string& shipmentNumber) {
    number_ = shipmentNumber;
    if (shipmentNumber.empty()) store::Refuse("Enter a shipment number.");
    if (!ReadBy(Header(), kShipmentNumberKey, kNumber, shipmentNumber)) {
        store::Refuse("Shipment \"" + shipmentNumber + "\" does not exist.");
    }
}

void ShipmentBook::RequireNotInvoiced() {
    const std::string invoice = TextOf(Header(), kInvoiceNumber);
    if (!invoice.empty()) {
        store::Refuse("Shipment " + number_ + " has already been invoiced on invoice " + invoice +
                      ".");
    }
}

void ShipmentBook::MarkInvoiced(const std::string& invoiceNumber) {
    SetField(Header(), kInvoiceNumber, invoiceNumber);
    SetField(Header(), kInvoices, IntOf(Header(), kInvoices) + 1);
    Header().Update();
}

}  // namespace platform::business
