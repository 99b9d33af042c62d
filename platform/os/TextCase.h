#pragma once

#include <string>
#include <string_view>

#include "platform/base/Text.h"

namespace platform::os {

// Letter case of names the operating system compares without case (registry keys, INI
// sections and keys): the text module's one rule, only ASCII letters fold.
using platform::AsciiUpper;
using platform::EqualsNoCase;
// Text without leading and trailing blanks, tabs and line ends.
inline std::string_view TrimBlanks(std::string_view text) { return Trim(text, kWhiteSpace); }

}  // namespace platform::os
