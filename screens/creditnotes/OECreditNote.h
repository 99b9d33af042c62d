#pragma once

#include <string>
#include <vector>

#include "frame/ViewSet.h"

namespace qz {

// The Order Entry credit-note views as one set.
class OECreditNote : public ViewSet {
  public:
    static constexpr const char* kHeader = "OE0240";
    static constexpr const char* kDetail = "OE0220";

    // The set's view ids in opening order (also the order of composition).
    static const std::vector<std::string>& ViewIds();

    OECreditNote() : ViewSet("OECreditNote", ViewIds()) {}
};

}  // namespace qz
