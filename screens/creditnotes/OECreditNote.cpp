/*
 * Supplies the fixed view ids from which the credit-note set is opened and composed, header and
 * detail first.
 */
#include "screens/creditnotes/OECreditNote.h"

namespace qz {

const std::vector<std::string>& OECreditNote::ViewIds() {
    static const std::vector<std::string> ids = {"OE0240", "OE0220", "OE0140", "OE0226",
                                                 "OE0227", "OE0242", "OE0221", "OE0222",
                                                 "OE0225", "OE0224", "OE0223"};
    return ids;
}

}  // namespace qz
