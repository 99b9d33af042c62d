#pragma once

#include <string>

#include "platform/business/CreditApproval.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

class ShipmentBook;

// The invoice header view OE0420. A shipment number put on it must name a shipment without an
// invoice; Process runs the credit approval (APPROVECMD 6) alone, else fills the invoice from the
// shipment (GETSHIPMNT 1). Insert numbers the invoice, writes its lines and marks the shipment
// and its order invoiced, in the insert's transaction.
class InvoiceRules : public store::ViewRules {
  public:
    explicit InvoiceRules(ApproverCheck approverCheck) : approval_(std::move(approverCheck)) {}

    void OnPut(store::View& view, store::Field& field) override;
    void OnProcess(store::View& view) override;
    void OnBeforeInsert(store::View& view) override;

    static const ApprovalFields kApprovalFields;

  private:
    static void TakeShipment(store::View& view, ShipmentBook& shipment);
    static void FillFromShipment(store::View& view);
    static void UpdateOrder(store::View& view, const std::string& invoiceNumber);

    CreditApproval approval_;
};

}  // namespace platform::business
