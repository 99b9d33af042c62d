#pragma once

#include "range/RangeScreenDeclaration.h"

namespace qz {

// What the range screens over the order headers declare alike: the range source adsOEORDHro
// (OE0520) with its optional fields in adsOEORDHOro, the Order Entry optional-field definitions
// in adsOEOFD and their values in adsCSOPTFD at location 1, the user's own Select-By fields,
// the grid agOrders and the application Order Entry. The screen lists the sources itself, in
// its binding order.
void DeclareOrderRange(RangeScreenDeclaration& declaration);

}  // namespace qz
