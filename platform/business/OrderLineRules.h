#pragma once

#include "platform/store/ViewRules.h"

namespace platform::business {

// Order lines (OE0500) priced for their order header (OE0520, the composed view):
// - ITEM (on an item line): the stored or the formatted item number; an unknown, inactive or
//   unsellable item is refused. Fills the stored number, description, category, stock-item and
//   kit flags, the kit's default number, the price list (the order's, else the item's default)
//   and the stocking unit, priced when a price applies;
// - KITNO: a kit number of the line's kit item (blank allowed); refused on other items;
// - ORDUNIT: the stocking unit or one of the item's units; prices the line (LinePricing):
//   UNITPRICE, PRICEDECS, UNITCONV and PRICEENTRY;
// - PRICEENTRY and UNITPRICE: a price typed in; not negative, rounded to PRICEDECS.
// A line of a scratch order (uniquifier 0) is never kept, inserted or updated.
class OrderLineRules : public store::ViewRules {
  public:
    void OnPut(store::View& view, store::Field& field) override;
    void OnBeforeKeep(store::View& view) override;
    void OnBeforeInsert(store::View& view) override;
    void OnBeforeUpdate(store::View& view) override;
    bool OnlyChecksBefore(store::WriteKind /*kind*/) const override { return true; }
};

}  // namespace platform::business
