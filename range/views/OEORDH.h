#pragma once

#include "support/Dictionary.h"

namespace platform::ui {
class AccpacFieldEditControl;
}

// Order Entry orders (view OE0520).
namespace qz::OEORDH {

// The order catalogue of range-field records (27 records, keys 0 to 26); built once.
const DictionaryPtr& OrderRangeFields();
// A finder on OE0520; order 1 lists the orders, any other order clears the lists.
void SetupOrderFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder);
// Field numbers 19 to 26 of OE0520 (the ship-to address).
const DictionaryPtr& AddressFieldIndexes();

}  // namespace qz::OEORDH
