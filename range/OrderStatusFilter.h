#pragma once

#include <string>

#include "support/Dictionary.h"

namespace qz {

class RangeModule;

// The order status rows of the order catalogue over OE0520: Printed status (PRINTSTAT) and
// Order confirmation (ORDERCONF), each a Not printed/Printed list over the order's print status
// (field 55). Printed is status 3; confirmed is status 2 or 3. A screen's FieldRange and
// FieldFilter handlers hand over to these.
namespace OrderStatusFilter {

// Makes the range field of a PRINTSTAT or ORDERCONF record; false for any other record.
bool FieldRange(RangeModule& engine, Dictionary& record);

// The clause of row `row` (from 0) on one of the two fields when its From is 0 or 1; false,
// and the clause untouched, otherwise.
bool FieldFilter(RangeModule& engine, int row, std::string& clause);

}  // namespace OrderStatusFilter
}  // namespace qz
