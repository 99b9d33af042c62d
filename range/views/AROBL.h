#pragma once

#include "support/Dictionary.h"

// Receivables documents (view AR0036).
namespace qz::AROBL {

// The document catalogue of range-field records (24 records, keys 0 to 23); built once.
// IDNATACCT has no field number of its own (IDX -1): the screen makes that range itself.
const DictionaryPtr& RangeFields();

}  // namespace qz::AROBL
