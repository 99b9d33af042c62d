#pragma once

#include <string>

namespace platform::store {
class View;
}

namespace qz {

// What became of one order of a deletion.
enum class OrderDeletionOutcome {
    Deleted,
    NotFound,      // no such order (any more)
    HasShipments,  // shipped, before the read or since: not deleted
    Refused,       // the platform refused the deletion; its messages are on the error stack
};

// Deletes one order by its unique key through the order header view (OE0520 of the order
// set): reads it by key order 0, leaves an order with shipments, and deletes the others. The
// view's delete checks the shipments again inside its transaction, so an order shipped after
// the read is refused there and told apart from one deleted meanwhile and from other failures.
class OrderDeletion {
  public:
    explicit OrderDeletion(platform::store::View& header) : header_(header) {}

    // Nothing here throws.
    OrderDeletionOutcome Delete(const std::string& orderKey);

  private:
    platform::store::View& header_;
};

}  // namespace qz
