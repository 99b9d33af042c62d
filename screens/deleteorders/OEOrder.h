#pragma once

#include <string>
#include <vector>

#include "frame/ViewSet.h"

namespace qz {

// The Order Entry order views as one set; deleting an order through the header takes every
// record of the set with it.
class OEOrder : public ViewSet {
  public:
    static constexpr const char* kHeader = "OE0520";

    // The set's view ids in opening order (also the order of composition).
    static const std::vector<std::string>& ViewIds();

    OEOrder() : ViewSet("OEOrder", ViewIds()) {}
};

}  // namespace qz
