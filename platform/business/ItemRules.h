#pragma once

#include "platform/store/ViewRules.h"

namespace platform::business {

// Items (IC0310). Deleting an item is refused while it has quantities at a location (on hand,
// on purchase order, on sales order or committed); otherwise its location records go with it,
// and the store deletes its detail records (every view whose header is IC0310), all in the
// delete's one transaction. An item the database keeps locked for another user longer than the
// wait is refused by the store with its busy message.
class ItemRules : public store::ViewRules {
  public:
    void OnBeforeDelete(store::View& view) override;
};

}  // namespace platform::business
