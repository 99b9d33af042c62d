#pragma once

#include <string>

namespace platform::store {
class View;
}

namespace qz {

// What an imported sheet row's order number comes to.
enum class ImportedOrder {
    Qualifies,  // an order Load would list: not a quote, no shipments
    Refused,    // unknown, a quote or shipped: counted as refused
    Skipped,    // a blank cell: neither listed nor counted
};

// Checks an imported order number on the order headers (OE0520) by key order 1 (the order
// number), with the same conditions as the Load's static filter.
class ImportedOrderCheck {
  public:
    explicit ImportedOrderCheck(platform::store::View& orders) : orders_(orders) {}

    // Leaves the order read current when it qualifies.
    ImportedOrder Check(const std::string& orderNumber);

  private:
    platform::store::View& orders_;
};

}  // namespace qz
