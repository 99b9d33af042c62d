#pragma once

#include "platform/store/ViewRules.h"

namespace platform::business {

// CRM contacts (MT0100). A cleared contact is active; Process prepares the contact whose id is
// in field 1 and refuses a blank id or one that another contact holds; Insert refuses the same.
// Deleting a contact that a customer or vendor still links to is refused.
class CrmContactRules : public store::ViewRules {
  public:
    void OnRecordClear(store::View& view) override;
    void OnProcess(store::View& view) override;
    void OnBeforeInsert(store::View& view) override;
    void OnBeforeDelete(store::View& view) override;
};

// The records that link a CRM contact to a customer (AR0222) or a vendor (AP0222): a detail of
// the customer or vendor view, which gives the parent's part of the key. Insert refuses a link
// to a CRM contact that does not exist or to a parent that does not exist.
class CrmContactLinkRules : public store::ViewRules {
  public:
    // `parentView`: AR0024 or AP0015.
    explicit CrmContactLinkRules(const char* parentView) : parentView_(parentView) {}
    void OnBeforeInsert(store::View& view) override;

  private:
    const char* parentView_;
};

}  // namespace platform::business
