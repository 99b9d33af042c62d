#pragma once

#include <functional>
#include <string>

#include "platform/store/Transaction.h"
#include "screens/deleteitems/ItemReferenceProbe.h"

namespace platform::store {
class View;
}

namespace qz {

// What became of one item of a deletion run.
struct ItemDeletionOutcome {
    enum class Kind {
        Deleted,
        NotFound,  // no such item (any more)
        InUse,     // a table refers to it now: not deleted
        Refused,   // the platform refused the deletion; its messages are on the error stack
    };
    Kind kind = Kind::NotFound;
    // For InUse: what the probe answered.
    ProbeResult probe;
};

// Deletes items one at a time through the item view (IC0310 of the item view set), asking the
// reference probe again just before each deletion, so that an item that became referenced
// since it was listed stays. Read, probe and deletion of one item run in one write transaction
// (BEGIN IMMEDIATE): another connection cannot write between the probe and the deletion.
class ItemDeletion {
  public:
    using Probe = std::function<ProbeResult(const ProbeItem&)>;

    ItemDeletion(platform::store::View& items, Probe probe);

    // The item by its stored number. Nothing here throws.
    ItemDeletionOutcome Delete(const std::string& item);

  private:
    platform::store::Transaction WriteScope();

    platform::store::View& items_;
    Probe probe_;
};

}  // namespace qz
