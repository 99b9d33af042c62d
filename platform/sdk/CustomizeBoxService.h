#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::sdk {

// Shows the Customize box over the customizable controls (by key) with the working profile;
// answers the profile the user left it with, or nothing when cancelled.
class CustomizeBoxService {
  public:
    virtual ~CustomizeBoxService() = default;
    virtual std::optional<std::string> Run(const std::vector<std::string>& controlKeys,
                                           const std::string& workingProfile) = 0;
};

}  // namespace platform::sdk
