#pragma once

#include <string>

#include "platform/store/CompanyDatabase.h"
#include "platform/store/View.h"

namespace platform::business {

// A written shipment and its lines as the invoice rules read and update them: the shipment
// header view OE0692 composed with its detail view OE0691, borrowed from the company.
class ShipmentBook {
  public:
    explicit ShipmentBook(store::CompanyDatabase& company);

    // Makes the shipment with this number current, refusing when there is none.
    void Require(const std::string& shipmentNumber);
    // Refuses when the current shipment has an invoice already.
    void RequireNotInvoiced();
    // Records the invoice on the shipment.
    void MarkInvoiced(const std::string& invoiceNumber);

    store::View& Header() { return views_[0]; }
    store::View& Lines() { return views_[1]; }
    const std::string& Number() const { return number_; }

  private:
    store::ViewPool::Loan views_;
    std::string number_;
};

}  // namespace platform::business
