#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform::office {

// Text of an .xlsx string item (<si> of the shared strings, <is> of an inline string): its
// own <t>, or its rich-text runs joined; phonetic runs are left out. "_xHHHH_" escapes are
// decoded.
std::string StringItemText(pugi::xml_node item);

// Every <si> of a shared strings part, in order.
std::vector<std::string> SharedStringTexts(pugi::xml_node sharedStringsRoot);

// Text with each "_xHHHH_" (a UTF-16 code unit) turned into the character it stands for.
std::string DecodeXmlEscapes(std::string_view text);

}  // namespace platform::office
