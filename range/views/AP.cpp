/*
 * Answers the multicurrency question from an option field, without caching it.
 */
#include "range/views/AP.h"

#include "range/views/OptionValues.h"

namespace qz::AP {

bool IsMulticurrency(AccpacConnection& connection) {
    return OptionValue(connection, "AP0001", 3).ToBool();
}

}  // namespace qz::AP
