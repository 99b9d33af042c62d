/*
 * Fills in the part of a range screen's declaration that order screens share; members not assigned
 * here keep what the caller put in them.
 */
#include "range/OrderRangeDeclaration.h"

namespace qz {

namespace {

constexpr long kOrderEntryName = 22324;

}  // namespace

void DeclareOrderRange(RangeScreenDeclaration& declaration) {
    declaration.rangeSource = "adsOEORDHro";
    declaration.optionalSource = "adsOEORDHOro";
    declaration.applicationOptionalSource = "adsOEOFD";
    declaration.optionalDefinitionSource = "adsCSOPTFD";
    declaration.optionalFieldLocation = 1;
    declaration.userDefinedRangeFields = true;
    declaration.grid = "agOrders";
    declaration.applicationId = "OE";
    declaration.applicationNameText = kOrderEntryName;
}

}  // namespace qz
