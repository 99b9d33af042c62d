#pragma once

#include <string>

#include "platform/store/ViewRules.h"

namespace platform::business {

// The header of a requisition (PO0760) or purchase order (PO0620). Generate leaves the
// uniquifier and number blank; Insert assigns both, in the same transaction that writes the
// header with the lines entered so far.
class PurchaseHeaderRules : public store::ViewRules {
  public:
    struct Fields {
        const char* uniquifier;
        const char* number;
        const char* numberPrefix;
        // Purchase orders: put an unknown vendor without refusal and show it in this yes/no
        // field; Insert refuses it. Requisitions (nullptr): an unknown vendor is refused.
        const char* vendorExists;
    };
    static const Fields kRequisition;
    static const Fields kPurchaseOrder;

    explicit PurchaseHeaderRules(const Fields& fields) : fields_(fields) {}

    void OnPut(store::View& view, store::Field& field) override;
    void OnBeforeInsert(store::View& view) override;
    void OnBeforeUpdate(store::View& view) override;
    void OnProcess(store::View& view) override;

  private:
    void TakeVendor(store::View& view);
    void RequireComplete(store::View& view);

    Fields fields_;
};

// A line of a requisition (PO0770) or purchase order (PO0630): item, location, unit and
// quantity are checked when put and again at Insert.
class PurchaseLineRules : public store::ViewRules {
  public:
    // `headerView` is the document header the line reads its vendor from (purchase orders), or
    // empty when the line carries its own vendor (requisitions, field VDCODE).
    explicit PurchaseLineRules(std::string headerView) : headerView_(std::move(headerView)) {}

    void OnPut(store::View& view, store::Field& field) override;
    void OnBeforeInsert(store::View& view) override;
    void OnBeforeUpdate(store::View& view) override;
    void OnProcess(store::View& view) override;

  private:
    void TakeItem(store::View& view);
    void RequireComplete(store::View& view);
    void Extend(store::View& view);

    std::string headerView_;
};

}  // namespace platform::business
