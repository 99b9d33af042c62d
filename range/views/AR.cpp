/*
 * Both answers go through OptionValue, so a company that is not open raises PlatformError instead
 * of giving false.
 */
#include "range/views/AR.h"

#include "range/views/OptionValues.h"

namespace qz::AR {

bool IsMultiCurrency(AccpacConnection& connection) {
    return OptionValue(connection, "AR0001", 6).ToBool();
}

bool UsesRetainage(AccpacConnection& connection) {
    return OptionValue(connection, "AR0002", 62).ToDecimal() > platform::Decimal();
}

}  // namespace qz::AR
