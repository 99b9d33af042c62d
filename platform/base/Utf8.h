#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, std::uint32_t code);

}  // namespace platform
