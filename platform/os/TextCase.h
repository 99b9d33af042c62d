#pragma once

#include <string>
#include <string_view>

namespace platform::os {

// Letter case of names the operating system compares without case (registry keys, INI
// sections and keys). Only ASCII letters fold; other bytes compare as they are.
std::string AsciiUpper(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// Text without leading and trailing blanks, tabs and line ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace platform::os
