#pragma once

#include "platform/business/CreditApproval.h"
#include "platform/business/OrderLineStates.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

// The shipment header view OE0692. Process runs the commands set on the record: the credit
// approval (APPROVECMD 6) alone, else filling the lines from the order (GETORDER 1) and then
// setting every item line's quantity to ship to its outstanding quantity (SHIPALL 1); each
// command is cleared once done. Insert checks and numbers the shipment and updates the order,
// all in the insert's transaction.
class ShipmentRules : public store::ViewRules {
  public:
    explicit ShipmentRules(ApproverCheck approverCheck) : approval_(std::move(approverCheck)) {}

    void OnPut(store::View& view, store::Field& field) override;
    void OnRecordClear(store::View& view) override;
    void OnProcess(store::View& view) override;
    void OnBeforeInsert(store::View& view) override;
    void OnAfterInsert(store::View& view) override;
    Variant ComputeField(store::View& view, const store::Field& field) override;

    static const ApprovalFields kApprovalFields;

  private:
    static void TakeOrder(store::View& view);
    void FillFromOrder(store::View& view);

    CreditApproval approval_;
    // The order lines as the last fill found them, for the insert's checks.
    OrderLineStates orderLines_;
};

}  // namespace platform::business
