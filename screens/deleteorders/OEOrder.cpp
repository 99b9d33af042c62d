/*
 * Supplies the view ids of the order set from one list, built on first use and shared by later
 * calls.
 */
#include "screens/deleteorders/OEOrder.h"

namespace qz {

const std::vector<std::string>& OEOrder::ViewIds() {
    static const std::vector<std::string> ids = {"OE0520", "OE0500", "OE0740", "OE0180", "OE0526",
                                                 "OE0522", "OE0508", "OE0507", "OE0501", "OE0502",
                                                 "OE0504", "OE0506", "OE0503"};
    return ids;
}

}  // namespace qz
