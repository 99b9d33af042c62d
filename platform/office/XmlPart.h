#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform::office {

// One XML part of a package, parsed. Elements and attributes are found by their local name,
// whatever namespace prefix the writing program chose ("sheet", "x:sheet"). No DTD is
// processed and no entity but the predefined ones is expanded.
class XmlPart {
  public:
    // Throws WorkbookError (damaged) naming the part when the text is not well-formed XML.
    XmlPart(std::string text, const std::string& partName, const std::string& workbookPath);
    XmlPart(const XmlPart&) = delete;
    XmlPart& operator=(const XmlPart&) = delete;

    pugi::xml_node Root() const { return document_.document_element(); }

    static std::string_view LocalName(const char* name);
    static pugi::xml_node Child(pugi::xml_node parent, std::string_view localName);
    static std::vector<pugi::xml_node> Children(pugi::xml_node parent, std::string_view localName);
    static pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view localName);
    // The attribute's local name with a namespace prefix ("r:id"), for relationship ids.
    static pugi::xml_attribute PrefixedAttribute(pugi::xml_node node, std::string_view localName);

  private:
    std::string text_;
    pugi::xml_document document_;
};

}  // namespace platform::office
