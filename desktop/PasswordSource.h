#pragma once

#include <optional>
#include <string>

namespace qz::desktop {

// The sign-on password: the environment variable QZ_PASSWORD (removed from the environment
// once read, so no program started later inherits it), else asked on the terminal without
// echo. nullopt when there is neither.
std::optional<std::string> ReadPassword(const std::string& prompt);

}  // namespace qz::desktop
