#pragma once

#include <optional>
#include <vector>

#include "platform/ui/ViewFinder.h"

namespace platform::ui {

// Shows a finder's records and answers the position of the one the user chose, or nothing
// when the finder was cancelled.
class FinderService {
  public:
    virtual ~FinderService() = default;
    virtual std::optional<int> Choose(const ViewFinder& finder,
                                      const std::vector<FinderRow>& rows) = 0;
};

}  // namespace platform::ui
